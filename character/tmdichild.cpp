#include "character/tmdichild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QProxyStyle>
#include <QSignalBlocker>

#include "character/checkreport.h"
#include "character/filechangewatch.h"
#include "platform/dialogs.h"
#include "platform/widgettext.h"
#include "savefile/skilltables.h"

namespace tallowby {

namespace {

void FillCombo(QComboBox* combo, std::span<const char* const> items) {
    for (const char* item : items) combo->addItem(item);
}

// The window's fonts: Arial where the system has it, else a family of the same
// widths (Liberation Sans), else the system's sans serif.
QFont SheetFont(int pixelSize) {
    QFont font;
    font.setFamilies({"Arial", "Liberation Sans", "Arimo", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// Check box captions sit close to their boxes, so that the longest ones fit
// their defined widths. A style of its own for the check boxes costs far less
// than a style sheet, which would restyle every control of the window.
class CompactCheckBoxStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing) return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QCheckBox* MakeCheckBox(const QString& caption, QWidget* parent) {
    static CompactCheckBoxStyle* const style = [] {
        auto* s = new CompactCheckBoxStyle;
        s->setParent(qApp);  // lives as long as the application
        return s;
    }();
    auto* box = new QCheckBox(caption, parent);
    box->setStyle(style);
    return box;
}

}  // namespace

TMDIChild::TMDIChild(const std::string& fileName, bool isNew, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), document_(fileName, isNew), sheet_(document_, dialogs) {
    setObjectName("TMDIChild");
    setFont(SheetFont(11));
    resize(687, 454);
    CreateSheet();
    CreateSkillRow();
    CreateActsGroup();
    SetFocusOrder();
    LoadCharacterData();
    setCaption();
    // Undo and redo start from the loaded character.
    history_.Reset();
    history_.Watch(this, [this] { ShowRestoredValues(); });
    if (loaded_) fileWatch_ = new FileChangeWatch(*this, document_, [this] { Reload(); });
}

TMDIChild::~TMDIChild() = default;

QString TMDIChild::CaptionFor(const std::string& fileName) { return QString::fromStdString(fileName); }

void TMDIChild::setCaption() {
    setWindowTitle(CaptionFor(document_.FileName()));
    emit captionChanged(windowTitle());
}

QLabel* TMDIChild::MakeLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLineEdit* TMDIChild::MakeEdit(QWidget* parent, const char* name, QRect bounds, int maxLength,
                               void (TMDIChild::*exit)()) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(bounds);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    edit->setTextMargins(0, 0, 0, 0);
    connect(edit, &QLineEdit::textChanged, this, &TMDIChild::editChanged);
    if (exit) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::returnPressed, this, exit);
        exitHandlers_.emplace_back(edit, exit);
    }
    return edit;
}

bool TMDIChild::eventFilter(QObject* watched, QEvent* event) {
    // An edit box commits when the focus leaves it for another control.
    if (event->type() == QEvent::FocusOut && !exiting_) {
        if (FocusLossCommitsEdit(*static_cast<QFocusEvent*>(event))) {
            for (const auto& [edit, handler] : exitHandlers_) {
                if (edit == watched) {
                    exiting_ = true;
                    (this->*handler)();
                    exiting_ = false;
                    break;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMDIChild::CreateSheet() {
    MakeLabel(this, "Character Name:", 4, 11);
    CharNameEdit = MakeEdit(this, "CharNameEdit", {95, 7, 121, 22}, static_cast<int>(layout::kCharNameMaxLength), nullptr);
    disconnect(CharNameEdit, &QLineEdit::textChanged, this, &TMDIChild::editChanged);
    connect(CharNameEdit, &QLineEdit::textChanged, this, &TMDIChild::CharNameEditChange);

    MakeLabel(this, "Difficulty allowed:", 5, 36);
    DifficultyComboBox = new QComboBox(this);
    DifficultyComboBox->setObjectName("DifficultyComboBox");
    DifficultyComboBox->setGeometry(95, 32, 122, 22);
    FillCombo(DifficultyComboBox, SkillTables::DifficultyNames());
    connect(DifficultyComboBox, &QComboBox::activated, this, &TMDIChild::DifficultyComboBoxChange);

    MakeLabel(this, "Class:", 5, 62);
    ClassComboBox = new QComboBox(this);
    ClassComboBox->setObjectName("ClassComboBox");
    ClassComboBox->setGeometry(95, 57, 123, 22);
    FillCombo(ClassComboBox, SkillTables::ClassNames());
    connect(ClassComboBox, &QComboBox::activated, this, &TMDIChild::UpdateSkillComboBox);

    MakeLabel(this, "Hardcore:", 225, 14);
    HardcoreComboBox = new QComboBox(this);
    HardcoreComboBox->setObjectName("HardcoreComboBox");
    HardcoreComboBox->setGeometry(225, 31, 94, 22);
    FillCombo(HardcoreComboBox, SkillTables::HardcoreNames());
    connect(HardcoreComboBox, &QComboBox::activated, this, &TMDIChild::HardcoreComboBoxChange);

    MakeLabel(this, "Level shown on char select screen:", 329, 12);
    CharSelectLevelEdit = MakeEdit(this, "CharSelectLevelEdit", {505, 7, 63, 22}, 3, &TMDIChild::CharSelectLevelEditChange);
    MakeLabel(this, "Level:", 574, 12);
    LevelEdit = MakeEdit(this, "LevelEdit", {605, 8, 60, 22}, 0, &TMDIChild::LevelEditExit);
    MakeLabel(this, "Experience:", 329, 35);
    ExperienceEdit = MakeEdit(this, "ExperienceEdit", {389, 31, 85, 22}, 0, &TMDIChild::ExperienceEditExit);
    auto* note = new QLabel("Note: exp and level must match or game will crash when you kill something", this);
    // Three lines in the substitute font; the box reaches down to the acts group.
    note->setGeometry(477, 29, 192, 40);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    MakeLabel(this, "Available Stat Points", 4, 84);
    StatPointsEdit = MakeEdit(this, "StatPointsEdit", {108, 81, 34, 22}, 15, &TMDIChild::StatPointsEditExit);

    StatsPanel = new QFrame(this);
    StatsPanel->setObjectName("StatsPanel");
    StatsPanel->setFrameShape(QFrame::Panel);
    StatsPanel->setFrameShadow(QFrame::Sunken);
    StatsPanel->setGeometry(1, 105, 314, 129);
    struct PanelBox {
        QLineEdit** member;
        const char* name;
        const char* label;
        QRect bounds;
        int labelX;
    };
    const PanelBox boxes[] = {
        {&StrengthEdit, "StrengthEdit", "Strength:", {59, 4, 91, 22}, 6},
        {&EnergyEdit, "EnergyEdit", "Energy:", {59, 28, 91, 22}, 6},
        {&DexterityEdit, "DexterityEdit", "Dexterity:", {59, 52, 91, 22}, 6},
        {&VitalityEdit, "VitalityEdit", "Vitality:", {59, 76, 91, 22}, 6},
        {&LifeEdit, "LifeEdit", "Life:", {218, 4, 91, 22}, 160},
        {&MaxLifeEdit, "MaxLifeEdit", "MaxLife:", {218, 29, 91, 22}, 160},
        {&ManaEdit, "ManaEdit", "Mana:", {218, 53, 91, 22}, 160},
        {&MaxManaEdit, "MaxManaEdit", "MaxMana:", {218, 75, 91, 22}, 160},
        {&StaminaEdit, "StaminaEdit", "Stamina:", {59, 102, 42, 22}, 6},
        {&MaxStaminaEdit, "MaxStaminaEdit", nullptr, {113, 102, 41, 22}, 0},
    };
    for (const auto& b : boxes) {
        *b.member = MakeEdit(StatsPanel, b.name, b.bounds, 10, &TMDIChild::statsUpdated);
        if (b.label) MakeLabel(StatsPanel, b.label, b.labelX, b.bounds.y() + 4);
    }
    MakeLabel(StatsPanel, "/", 105, 106);

    MakeLabel(this, "Gold on person:", 6, 240);
    GoldPersonEdit = MakeEdit(this, "GoldPersonEdit", {87, 236, 121, 22}, 0, &TMDIChild::GoldPersonEditExit);
    MakeLabel(this, "Gold in stash:", 7, 266);
    GoldStashEdit = MakeEdit(this, "GoldStashEdit", {86, 262, 121, 22}, 0, &TMDIChild::GoldStashEditExit);
    MakeLabel(this, "Available Skill Points:", 6, 289);
    SkillPointsEdit = MakeEdit(this, "SkillPointsEdit", {109, 286, 69, 22}, 15, &TMDIChild::SkillPointsEditExit);

    ItemCountCaption = new QLabel(this);
    ItemCountCaption->setObjectName("ItemCountCaption");
    ItemCountCaption->setGeometry(6, 341, 125, 15);
    ItemEditButton = new QPushButton("Edit Items", this);
    ItemEditButton->setObjectName("ItemEditButton");
    ItemEditButton->setGeometry(133, 337, 75, 25);
    connect(ItemEditButton, &QPushButton::clicked, this, &TMDIChild::ItemEditButtonClick);
}

void TMDIChild::CreateSkillRow() {
    auto* label = new QLabel("Current Skill Levels:", this);
    label->setObjectName("Label19");
    label->setGeometry(6, 315, 97, 15);
    SkillComboBox = new QComboBox(this);
    SkillComboBox->setObjectName("SkillComboBox");
    SkillComboBox->setGeometry(103, 310, 118, 22);
    for (int i = 0; i < CharacterDocument::kSkillCount; ++i) SkillComboBox->addItem(QString::number(i));
    SkillComboBox->setCurrentIndex(-1);
    connect(SkillComboBox, &QComboBox::activated, this, &TMDIChild::UpdateSkillEdit);
    SkillEdit = MakeEdit(this, "SkillEdit", {222, 310, 27, 22}, 2, &TMDIChild::SkillEditExit);
    MaxSkillsButton = new QPushButton("Max Skills", this);
    MaxSkillsButton->setObjectName("MaxSkillsButton");
    MaxSkillsButton->setGeometry(252, 309, 60, 25);
    connect(MaxSkillsButton, &QPushButton::clicked, this, &TMDIChild::MaxSkillsButtonClick);
}

void TMDIChild::CreateActsGroup() {
    ActsGroupBox = new QGroupBox("Acts and Waypoints", this);
    ActsGroupBox->setObjectName("ActsGroupBox");
    ActsGroupBox->setGeometry(323, 62, 346, 344);

    MakeLabel(ActsGroupBox, "Act:", 11, 20);
    ActComboBox = new QComboBox(ActsGroupBox);
    ActComboBox->setObjectName("ActComboBox");
    ActComboBox->setGeometry(34, 16, 47, 22);
    FillCombo(ActComboBox, QuestTables::ActNames());
    connect(ActComboBox, &QComboBox::activated, this, &TMDIChild::UpdateActCheckBoxes);

    MakeLabel(ActsGroupBox, "Difficulty:", 88, 18);
    ActDifficultyComboBox = new QComboBox(ActsGroupBox);
    ActDifficultyComboBox->setObjectName("ActDifficultyComboBox");
    ActDifficultyComboBox->setGeometry(135, 13, 87, 22);
    FillCombo(ActDifficultyComboBox, QuestTables::ActDifficultyNames());
    connect(ActDifficultyComboBox, &QComboBox::activated, this, &TMDIChild::UpdateActCheckBoxes);

    ActEnabledCheckBox = MakeCheckBox("Enabled", ActsGroupBox);
    ActEnabledCheckBox->setObjectName("ActEnabledCheckBox");
    ActEnabledCheckBox->setGeometry(232, 17, 90, 17);
    connect(ActEnabledCheckBox, &QCheckBox::clicked, this, &TMDIChild::ActEnabledCheckBoxClick);

    const QRect waypointBounds[QuestTables::kMaxWaypoints] = {
        {34, 38, 146, 17},  {34, 53, 146, 17},  {34, 68, 146, 17},  {34, 84, 146, 17}, {181, 35, 160, 17},
        {181, 50, 160, 17}, {181, 65, 160, 17}, {181, 81, 160, 17}, {35, 99, 129, 17}};
    for (int k = 0; k < QuestTables::kMaxWaypoints; ++k) {
        auto* box = MakeCheckBox(QString(), ActsGroupBox);
        box->setObjectName(QString("WayPoint%1CheckBox").arg(k + 1));
        box->setGeometry(waypointBounds[k]);
        connect(box, &QCheckBox::clicked, this, &TMDIChild::WayPoint5CheckBoxClick);
        WayPointCheckBoxes[static_cast<std::size_t>(k)] = box;
    }

    SetWaypointsButton = new QPushButton(ActsGroupBox);
    SetWaypointsButton->setObjectName("SetWaypointsButton");
    SetWaypointsButton->setGeometry(70, 115, 199, 24);
    connect(SetWaypointsButton, &QPushButton::clicked, this, &TMDIChild::SetWaypointsButtonClick);

    QuestStatusGroupBox = new QGroupBox("Quest Status", ActsGroupBox);
    QuestStatusGroupBox->setObjectName("QuestStatusGroupBox");
    QuestStatusGroupBox->setGeometry(4, 142, 335, 197);
    MakeLabel(QuestStatusGroupBox, "Quest:", 8, 17);
    QuestSelectionComboBox = new QComboBox(QuestStatusGroupBox);
    QuestSelectionComboBox->setObjectName("QuestSelectionComboBox");
    QuestSelectionComboBox->setGeometry(47, 14, 180, 22);
    connect(QuestSelectionComboBox, &QComboBox::activated, this, &TMDIChild::QuestSelectionComboBoxChange);

    using F = QuestTables::QuestFlag;
    auto bounds = [](F flag) -> QRect {
        switch (flag) {
        case F::QuestStarted: return {8, 37, 89, 17};
        case F::CompletionFlag1: return {97, 37, 105, 17};
        case F::CompletionFlag2: return {202, 37, 128, 17};
        case F::Reward: return {8, 53, 266, 17};
        case F::Stage1: return {8, 69, 186, 17};
        case F::Stage2: return {8, 85, 86, 17};
        case F::Stage3: return {8, 99, 86, 17};
        case F::Stage4: return {195, 70, 130, 17};
        case F::Stage5: return {195, 84, 130, 17};
        case F::Stage6: return {194, 99, 130, 17};
        case F::MultiplayerDone: return {46, 112, 190, 17};
        }
        return {};
    };
    for (const auto& info : QuestTables::QuestFlags()) {
        auto* box = MakeCheckBox(info.caption, QuestStatusGroupBox);
        box->setObjectName(info.checkBoxName);
        box->setGeometry(bounds(info.flag));
        connect(box, &QCheckBox::clicked, this, &TMDIChild::QuestStatusCheckBoxClicked);
        QuestCheckBoxes[static_cast<std::size_t>(info.flag)] = box;
    }
    CowButton = new QPushButton("COW LEVEL", QuestStatusGroupBox);
    CowButton->setObjectName("CowButton");
    CowButton->setGeometry(96, 87, 75, 21);
    connect(CowButton, &QPushButton::clicked, this, &TMDIChild::CowButtonClick);
    // The stage 1 caption runs under the COW LEVEL button's left part; keep the button on top.
    CowButton->raise();
    CompleteQuestsButton = new QPushButton(QuestStatusGroupBox);
    CompleteQuestsButton->setObjectName("CompleteQuestsButton");
    CompleteQuestsButton->setGeometry(66, 129, 200, 22);
    connect(CompleteQuestsButton, &QPushButton::clicked, this, &TMDIChild::CompleteQuestsButtonClick);
    auto* note = new QLabel(
        "Note: many quests have consistency checks.  You may have to undo some completion flags for rewards or stage "
        "checkboxes may check/uncheck themselves after running the game",
        QuestStatusGroupBox);
    note->setGeometry(2, 159, 331, 36);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note->setFont(SheetFont(9));
}

void TMDIChild::SetFocusOrder() {
    std::vector<QWidget*> order = {CharNameEdit, DifficultyComboBox, ClassComboBox, StatPointsEdit, StrengthEdit,
                                   EnergyEdit, DexterityEdit, VitalityEdit, StaminaEdit, MaxStaminaEdit, LifeEdit,
                                   MaxLifeEdit, ManaEdit, MaxManaEdit, GoldPersonEdit, GoldStashEdit, SkillPointsEdit,
                                   SkillComboBox, SkillEdit, MaxSkillsButton, CharSelectLevelEdit, LevelEdit,
                                   ExperienceEdit, ActComboBox, ActDifficultyComboBox, ActEnabledCheckBox};
    for (QCheckBox* box : WayPointCheckBoxes) order.push_back(box);
    order.push_back(SetWaypointsButton);
    order.push_back(QuestSelectionComboBox);
    for (QCheckBox* box : QuestCheckBoxes) order.push_back(box);
    order.push_back(CowButton);
    order.push_back(CompleteQuestsButton);
    order.push_back(ItemEditButton);
    order.push_back(HardcoreComboBox);
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// --- Loading, saving, closing ---------------------------------------------

void TMDIChild::LoadCharacterData() {
    loaded_ = document_.LoadCharacterData(dialogs_);
    if (!loaded_) return;
    ShowLoadedValues();
    // Filling the controls counts as editing; a fresh load has no changes.
    document_.SetModified(false);
}

void TMDIChild::ShowText(QLineEdit* edit, const QString& text) {
    // Only a write-back that changes the text counts as a change.
    if (edit->text() != text) edit->setText(text);
}

void TMDIChild::ShowLoadedValues() {
    CharNameEdit->setText(FromFileText(document_.GetCharName()));
    HardcoreComboBox->setCurrentIndex(sheet_.HardcoreIndex());
    DifficultyComboBox->setCurrentIndex(sheet_.DifficultyIndex());
    ActDifficultyComboBox->setCurrentIndex(sheet_.ActDifficultyIndex());
    ClassComboBox->setCurrentIndex(sheet_.ClassIndex().value_or(-1));
    UpdateSkillComboBox(ClassComboBox->currentIndex());
    ShowText(CharSelectLevelEdit, QString::number(document_.GetSelectLevel()));
    ActComboBox->setCurrentIndex(0);
    UpdateActCheckBoxes();
    using B = CharacterSheet::PanelBox;
    const std::pair<QLineEdit*, B> panel[] = {
        {StrengthEdit, B::Strength}, {EnergyEdit, B::Energy},   {DexterityEdit, B::Dexterity},
        {VitalityEdit, B::Vitality}, {LifeEdit, B::Life},       {MaxLifeEdit, B::MaxLife},
        {ManaEdit, B::Mana},         {MaxManaEdit, B::MaxMana}, {StaminaEdit, B::Stamina},
        {MaxStaminaEdit, B::MaxStamina}};
    for (const auto& [edit, box] : panel) ShowText(edit, QString::number(sheet_.PanelValue(box)));
    ShowText(StatPointsEdit, QString::number(document_.GetStatPoints()));
    ShowText(SkillPointsEdit, QString::number(document_.GetSkillPoints()));
    ShowText(LevelEdit, QString::number(static_cast<std::int32_t>(document_.GetLevel())));
    ShowText(ExperienceEdit, QString::number(document_.GetExperience()));
    ShowText(GoldPersonEdit, QString::number(static_cast<std::int32_t>(document_.GetGold())));
    ShowText(GoldStashEdit, QString::number(static_cast<std::int32_t>(document_.GetStashGold())));
    ItemCountCaption->setText(QString("Number of items: %1").arg(document_.ItemCount()));
}

void TMDIChild::EndEditing() {
    // The box with the focus commits its value as it loses the focus.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
}

bool TMDIChild::SaveCharacterData(const std::string& name) {
    // The check sees the edit in progress; a No to its question saves nothing.
    EndEditing();
    if (!CheckReport::ConfirmSave(document_, dialogs_)) return false;
    SaveHooks hooks;
    hooks.endEditing = [this] { EndEditing(); };
    hooks.headerWritten = [this] {
        const QSignalBlocker block(CharNameEdit);
        CharNameEdit->setText(FromFileText(document_.GetCharName()));
    };
    if (backupPolicy_) hooks.keepReplaced = backupPolicy_();
    const bool saved = document_.SaveCharacterData(name, dialogs_, hooks);
    if (saved) {
        setCaption();
        history_.MarkSaved();
    }
    if (saved && fileWatch_) fileWatch_->Follow();
    return saved;
}

bool TMDIChild::Reload() {
    if (!document_.LoadCharacterData(dialogs_)) return false;
    ContentsReplaced(false);
    return true;
}

void TMDIChild::ContentsReplaced(bool modified) {
    // The item editor shows the lists being replaced.
    if (itemEditor_) {
        QWidget* editor = itemEditor_;
        itemEditor_ = nullptr;
        if (QWidget* frame = editor->parentWidget()) frame->close(); else editor->close();
    }
    ShowLoadedValues();
    UpdateSkillEdit();
    // Undo never reaches past contents read from a file.
    history_.Reset(modified);
    document_.SetModified(modified);
}

bool TMDIChild::FormCloseQuery() {
    return document_.FormCloseQuery(dialogs_, [this] { return SaveCharacterData(""); });
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (loaded_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMDIChild::FormClose() {
    if (itemEditor_) {
        QWidget* editor = itemEditor_;
        itemEditor_ = nullptr;
        if (QWidget* frame = editor->parentWidget()) frame->close(); else editor->close();
    }
    document_.Items().clear();
    document_.CorpseItems().clear();
}

// --- The character sheet ----------------------------------------------------

void TMDIChild::CharNameEditChange(const QString& text) { sheet_.CharNameEditChange(ToFileText(text)); }

void TMDIChild::DifficultyComboBoxChange(int index) {
    sheet_.DifficultyComboBoxChange(index);
    // The act difficulty selector keeps its choice; the buttons follow it.
}

void TMDIChild::HardcoreComboBoxChange(int index) { sheet_.HardcoreComboBoxChange(index); }

void TMDIChild::editChanged() { sheet_.editChanged(); }

void TMDIChild::CharSelectLevelEditChange() {
    if (const auto shown = sheet_.CharSelectLevelEditChange(ToFileText(CharSelectLevelEdit->text())))
        ShowText(CharSelectLevelEdit, QString::number(*shown));
}

void TMDIChild::statsUpdated() {
    QLineEdit* const boxes[CharacterSheet::kPanelBoxCount] = {StrengthEdit, EnergyEdit, DexterityEdit, VitalityEdit,
                                                              LifeEdit,     MaxLifeEdit, ManaEdit,    MaxManaEdit,
                                                              StaminaEdit,  MaxStaminaEdit};
    std::array<std::string, CharacterSheet::kPanelBoxCount> texts;
    CharacterSheet::PanelTexts views;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = ToFileText(boxes[i]->text());
        views[i] = texts[i];
    }
    const auto update = sheet_.statsUpdated(views);
    for (std::size_t i = 0; i < update.committed; ++i) ShowText(boxes[i], QString::number(update.shown[i]));
}

void TMDIChild::StatPointsEditExit() {
    if (const auto shown = sheet_.StatPointsEditExit(ToFileText(StatPointsEdit->text())))
        ShowText(StatPointsEdit, QString::number(*shown));
}

void TMDIChild::SkillPointsEditExit() {
    if (const auto shown = sheet_.SkillPointsEditExit(ToFileText(SkillPointsEdit->text())))
        ShowText(SkillPointsEdit, QString::number(*shown));
}

void TMDIChild::ExperienceEditExit() {
    if (const auto shown = sheet_.ExperienceEditExit(ToFileText(ExperienceEdit->text()))) {
        ShowText(ExperienceEdit, QString::number(shown->experience));
        ShowText(LevelEdit, QString::number(shown->level));
    }
}

void TMDIChild::LevelEditExit() {
    if (const auto shown = sheet_.LevelEditExit(ToFileText(LevelEdit->text()))) {
        ShowText(LevelEdit, QString::number(shown->level));
        ShowText(ExperienceEdit, QString::number(shown->experience));
    }
}

void TMDIChild::GoldPersonEditExit() {
    if (const auto shown = sheet_.GoldPersonEditExit(ToFileText(GoldPersonEdit->text())))
        ShowText(GoldPersonEdit, QString::number(*shown));
}

void TMDIChild::GoldStashEditExit() {
    if (const auto shown = sheet_.GoldStashEditExit(ToFileText(GoldStashEdit->text())))
        ShowText(GoldStashEdit, QString::number(*shown));
}

void TMDIChild::ItemEditButtonClick() {
    // The main frame opens the editor, or brings the open one forward.
    emit itemEditorRequested(this);
}

// --- The skill row ----------------------------------------------------------

void TMDIChild::UpdateSkillComboBox(int index) {
    const auto names = sheet_.UpdateSkillComboBox(index);
    for (std::size_t i = 0; i < names.size() && static_cast<int>(i) < SkillComboBox->count(); ++i)
        SkillComboBox->setItemText(static_cast<int>(i), names[i]);
}

void TMDIChild::UpdateSkillEdit() {
    if (const auto level = sheet_.UpdateSkillEdit(SkillComboBox->currentIndex()))
        ShowText(SkillEdit, QString::number(*level));
}

void TMDIChild::SkillEditExit() {
    if (const auto shown = sheet_.SkillEditExit(SkillComboBox->currentIndex(), ToFileText(SkillEdit->text())))
        ShowText(SkillEdit, QString::number(*shown));
}

void TMDIChild::MaxSkillsButtonClick() {
    sheet_.MaxSkillsButtonClick();
    UpdateSkillEdit();
}

// --- Acts, waypoints and quests --------------------------------------------

void TMDIChild::UpdateActCheckBoxes() {
    const int d = ActDifficultyComboBox->currentIndex();
    const int a = ActComboBox->currentIndex();
    actPageGuard_ = true;
    struct ClearGuard {
        bool& guard;
        ~ClearGuard() { guard = false; }
    } clear{actPageGuard_};
    const CharacterSheet::ActPage page = sheet_.UpdateActCheckBoxes(d, a);
    ActEnabledCheckBox->setChecked(page.open);
    for (int k = 0; k < QuestTables::kMaxWaypoints; ++k) {
        QCheckBox* box = WayPointCheckBoxes[static_cast<std::size_t>(k)];
        box->setEnabled(page.open && k < page.waypointCount);
        box->setVisible(k < page.waypointCount);
        box->setChecked(page.waypoints[static_cast<std::size_t>(k)]);
        box->setText(k < static_cast<int>(page.waypointNames.size()) ? page.waypointNames[static_cast<std::size_t>(k)]
                                                                     : "");
    }
    QuestSelectionComboBox->clear();
    for (const char* name : page.questNames) QuestSelectionComboBox->addItem(name);
    QuestSelectionComboBox->setCurrentIndex(page.questNames.empty() ? -1 : 0);
    actPageGuard_ = false;
    ShowQuestFlags();
    const QString difficulty = ActDifficultyComboBox->currentText();
    SetWaypointsButton->setText(QuestTables::kSetWaypointsPrefix + difficulty);
    CompleteQuestsButton->setText(QuestTables::kCompleteQuestsPrefix + difficulty);
}

void TMDIChild::ShowQuestFlags() {
    const auto flags = sheet_.QuestSelectionComboBoxChange(ActDifficultyComboBox->currentIndex(),
                                                           ActComboBox->currentIndex(),
                                                           QuestSelectionComboBox->currentIndex());
    questBoxGuard_ = true;
    for (std::size_t i = 0; i < flags.size(); ++i) QuestCheckBoxes[i]->setChecked(flags[i]);
    questBoxGuard_ = false;
}

void TMDIChild::QuestSelectionComboBoxChange() { ShowQuestFlags(); }

void TMDIChild::ActEnabledCheckBoxClick() {
    if (actPageGuard_) return;
    sheet_.ActEnabledCheckBoxClick(ActDifficultyComboBox->currentIndex(), ActComboBox->currentIndex(),
                                   ActEnabledCheckBox->isChecked());
    UpdateActCheckBoxes();
}

void TMDIChild::WayPoint5CheckBoxClick() {
    if (actPageGuard_) return;
    CharacterSheet::WaypointBoxes boxes{};
    for (std::size_t k = 0; k < boxes.size(); ++k) boxes[k] = WayPointCheckBoxes[k]->isChecked();
    sheet_.WayPoint5CheckBoxClick(ActDifficultyComboBox->currentIndex(), ActComboBox->currentIndex(), boxes);
}

void TMDIChild::QuestStatusCheckBoxClicked() {
    if (questBoxGuard_) return;
    CharacterSheet::QuestBoxes boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = QuestCheckBoxes[i]->isChecked();
    sheet_.QuestStatusCheckBoxClicked(ActDifficultyComboBox->currentIndex(), ActComboBox->currentIndex(),
                                      QuestSelectionComboBox->currentIndex(), boxes);
}

void TMDIChild::SetWaypointsButtonClick() {
    sheet_.SetWaypointsButtonClick(ActDifficultyComboBox->currentIndex());
    UpdateActCheckBoxes();
}

void TMDIChild::CompleteQuestsButtonClick() {
    sheet_.CompleteQuestsButtonClick(ActDifficultyComboBox->currentIndex());
    UpdateActCheckBoxes();
}

void TMDIChild::CowButtonClick() {
    const auto place = sheet_.CowButtonClick(ActDifficultyComboBox->currentIndex());
    if (!place) return;
    ActComboBox->setCurrentIndex(place->act);
    UpdateActCheckBoxes();
    QuestSelectionComboBox->setCurrentIndex(place->quest);
    ShowQuestFlags();
}

// --- Undo and redo ------------------------------------------------------------

void TMDIChild::ShowRestoredValues() {
    // The document went back or forward a step: every box shows it again, and
    // the act page, quest and skill the user was looking at stay chosen.
    const int actDifficulty = ActDifficultyComboBox->currentIndex();
    const int act = ActComboBox->currentIndex();
    const int quest = QuestSelectionComboBox->currentIndex();
    ShowLoadedValues();
    ActDifficultyComboBox->setCurrentIndex(actDifficulty);
    ActComboBox->setCurrentIndex(act);
    UpdateActCheckBoxes();
    QuestSelectionComboBox->setCurrentIndex(quest);
    ShowQuestFlags();
    UpdateSkillEdit();
}

}  // namespace tallowby
