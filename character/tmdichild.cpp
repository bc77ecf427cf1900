// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "character/tmdichild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFont>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>

#include "base/dialogs.h"
#include "character/checkreport.h"
#include "character/filechangewatch.h"
#include "character/operationdialog.h"
#include "character/skilltreedialog.h"
#include "character/typinglimit.h"
#include "platform/accessiblelists.h"
#include "platform/coretexts.h"
#include "platform/filenames.h"
#include "platform/filetextvalidator.h"
#include "platform/widgettext.h"
#include "savefile/skilltables.h"
#include "ui_tmdichild.h"

namespace tallowby {

namespace {

// A typing limit of the sheet as the box's length limit.
constexpr int Typing(std::size_t limit) { return static_cast<int>(limit); }

// The window's fonts: Arial where the system has it, else a family of the same
// widths (Liberation Sans), else the system's sans serif. A form can name one
// family in points only, so the fonts are set here.
QFont SheetFont(int pixelSize) {
    QFont font;
    font.setFamilies({"Arial", "Liberation Sans", "Arimo", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// Gives an edit box the width that shows `widest`, the widest value it can
// hold, whole in the box's font.
void FitWidth(QLineEdit* edit, const QString& widest) {
    const QFontMetrics metrics = edit->fontMetrics();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps 2 pixels on either side of its text, and the cursor needs one more.
    const int text = metrics.horizontalAdvance(widest) + 2 * 2 + 1 + margins.left() + margins.right();
    const QSize size =
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, metrics.height()), edit);
    edit->setFixedWidth(size.width());
}

// The text of `texts` that is widest in `widget`'s font.
QString Widest(const QWidget* widget, const QStringList& texts) {
    const QFontMetrics metrics = widget->fontMetrics();
    QString widest;
    int width = -1;
    for (const QString& text : texts) {
        if (const int w = metrics.horizontalAdvance(text); w > width) {
            width = w;
            widest = text;
        }
    }
    return widest;
}

// The widest of the texts a button or check box shows in turn decides its
// minimum width, so that the window keeps its size when they change.
void FitToTexts(QAbstractButton* button, const QStringList& texts) {
    const QString kept = button->text();
    button->setText(Widest(button, texts));
    button->setMinimumWidth(button->sizeHint().width());
    button->setText(kept);
}

// The same for a drop-down list whose entries change: the width its widest
// entry needs, measured as QComboBox measures its contents.
void FitToTexts(QComboBox* combo, const QStringList& texts) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QFontMetrics metrics = combo->fontMetrics();
    const QSize text(metrics.horizontalAdvance(Widest(combo, texts)), metrics.height());
    combo->setMinimumWidth(combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width());
}

QStringList Texts(std::span<const char* const> names) {
    QStringList out;
    for (const char* name : names) out << QString::fromLatin1(name);
    return out;
}

// The widest value each kind of number box shows.
const QString kSigned32 = QStringLiteral("-2147483648");
const QString kUnsigned32 = QStringLiteral("4294967295");
const QString kSigned16 = QStringLiteral("-32768");
const QString kUnsigned16 = QStringLiteral("65535");
const QString kUnsigned8 = QStringLiteral("255");

// The waypoint boxes of the acts group, in the order of the act's waypoints.
std::array<QCheckBox*, QuestTables::kMaxWaypoints> WaypointBoxes(const Ui::TMDIChild& ui) {
    return {ui.WayPoint1CheckBox, ui.WayPoint2CheckBox, ui.WayPoint3CheckBox,
            ui.WayPoint4CheckBox, ui.WayPoint5CheckBox, ui.WayPoint6CheckBox,
            ui.WayPoint7CheckBox, ui.WayPoint8CheckBox, ui.WayPoint9CheckBox};
}

}  // namespace

TMDIChild::TMDIChild(const std::string& fileName, bool isNew, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TMDIChild>()),
      dialogs_(dialogs),
      document_(fileName, isNew),
      sheet_(document_, dialogs),
      templateFile_(isNew ? fileName : std::string()) {
    SetUpForm(*ui_, *this);
    TakeFormControls();
    ConnectControls();
    AnnounceListValues(*this);
    modifiedHeard_ = document_.OnModifiedMoved([this](bool modified) {
        setWindowModified(modified);
        emit captionChanged(windowTitle());
    });
    setCaption();
    LoadCharacterData();
    // Undo and redo start from the loaded character.
    history_.Reset();
    history_.AddTypingCommit(this, [this] { return CommitPendingEdits(); });
    connect(&history_, &CharacterHistory::documentChanged, this, &TMDIChild::ShowDocument);
    // A note of the status bar holds until the character next changes.
    connect(&history_, &CharacterHistory::documentChanged, this, [this] { statusNote_.Withdraw(); });
    if (loaded_)
        fileWatch_ = new FileChangeWatch(*this, *ui_->sheetLayout, document_, history_, dialogs_, [this] { Reload(); });
}

TMDIChild::~TMDIChild() {
    modifiedHeard_.Drop();
    // The name box reports the focus leaving it while the base class deletes
    // it, when this window's part of the object is gone.
    CharNameEdit->disconnect(this);
}

QString TMDIChild::CaptionFor(const std::string& fileName) {
    // A "[*]" in the name itself is doubled, which the caption shows as it is.
    return QString::fromStdString(fileName).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) +
           QStringLiteral("[*]");
}

void TMDIChild::SetUpForm(Ui::TMDIChild& ui, QWidget& form) {
    form.setFont(SheetFont(11));
    ui.setupUi(&form);
    ui.QuestNoteLabel->setFont(SheetFont(9));
    // The skill list holds one entry for each skill; the character's class
    // names them.
    for (int i = 0; i < CharacterDocument::kSkillCount; ++i) ui.SkillComboBox->addItem(QString::number(i));
    ui.SkillComboBox->setCurrentIndex(-1);
    // Act IV hides six waypoint boxes; the group keeps their room, so nothing moves.
    for (QCheckBox* box : WaypointBoxes(ui)) {
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
    }
    ui.ItemCountCaption->setText(ItemCountText(0));
    FitControlsToTexts(ui, form);
}

QString TMDIChild::ItemCountText(int count) { return tr("Number of items: ") + QString::number(count); }

QString TMDIChild::NewCharacterName() { return tr("New character"); }

QString TMDIChild::ShownName() const {
    return IsUnsavedNew() ? NewCharacterName() : FileNameToDisplay(document_.FileName());
}

bool TMDIChild::IsUnsavedNew() const { return !document_.HasOwnName() && document_.FileName() == templateFile_; }

void TMDIChild::setCaption() {
    // A new character is not its template: the template's path would pass
    // for the file a save writes.
    setWindowTitle(IsUnsavedNew() ? NewCharacterName() + QStringLiteral("[*]") : CaptionFor(document_.FileName()));
    emit captionChanged(windowTitle());
}

void TMDIChild::TakeFormControls() {
    Ui::TMDIChild& f = *ui_;
    CharNameEdit = f.CharNameEdit;
    DifficultyComboBox = f.DifficultyComboBox;
    ClassComboBox = f.ClassComboBox;
    HardcoreComboBox = f.HardcoreComboBox;
    CharSelectLevelEdit = f.CharSelectLevelEdit;
    LevelEdit = f.LevelEdit;
    ExperienceEdit = f.ExperienceEdit;
    StatPointsEdit = f.StatPointsEdit;
    StatsPanel = f.StatsPanel;
    StrengthEdit = f.StrengthEdit;
    EnergyEdit = f.EnergyEdit;
    DexterityEdit = f.DexterityEdit;
    VitalityEdit = f.VitalityEdit;
    LifeEdit = f.LifeEdit;
    MaxLifeEdit = f.MaxLifeEdit;
    ManaEdit = f.ManaEdit;
    MaxManaEdit = f.MaxManaEdit;
    StaminaEdit = f.StaminaEdit;
    MaxStaminaEdit = f.MaxStaminaEdit;
    GoldPersonEdit = f.GoldPersonEdit;
    GoldStashEdit = f.GoldStashEdit;
    SkillPointsEdit = f.SkillPointsEdit;
    ItemCountCaption = f.ItemCountCaption;
    ItemEditButton = f.ItemEditButton;
    SkillComboBox = f.SkillComboBox;
    SkillEdit = f.SkillEdit;
    MaxSkillsButton = f.MaxSkillsButton;
    ActsGroupBox = f.ActsGroupBox;
    ActComboBox = f.ActComboBox;
    ActDifficultyComboBox = f.ActDifficultyComboBox;
    ActEnabledCheckBox = f.ActEnabledCheckBox;
    WayPointCheckBoxes = WaypointBoxes(f);
    SetWaypointsButton = f.SetWaypointsButton;
    QuestStatusGroupBox = f.QuestStatusGroupBox;
    QuestSelectionComboBox = f.QuestSelectionComboBox;
    using F = QuestTables::QuestFlag;
    const std::pair<F, QCheckBox*> questBoxes[] = {{F::CompletionFlag1, f.QuestCompleteCheckBox1},
                                                   {F::Reward, f.RewardCheckBox},
                                                   {F::QuestStarted, f.QuestStartedCheckBox},
                                                   {F::Stage4, f.Stage4CheckBox},
                                                   {F::Stage1, f.Stage1CheckBox},
                                                   {F::Stage2, f.Stage2CheckBox},
                                                   {F::Stage3, f.Stage3CheckBox},
                                                   {F::Stage5, f.Stage5CheckBox},
                                                   {F::Stage6, f.Stage6CheckBox},
                                                   {F::CompletionFlag2, f.QuestCompleteCheckBox2},
                                                   {F::MultiplayerDone, f.MultiplayerDoneCheckBox}};
    for (const auto& [flag, box] : questBoxes) QuestCheckBoxes[static_cast<std::size_t>(flag)] = box;
    CowButton = f.CowButton;
    CompleteQuestsButton = f.CompleteQuestsButton;
}

void TMDIChild::WatchEdit(QLineEdit* edit, int maxLength, ExitHandler exit, const char* step) {
    if (maxLength > 0) edit->setValidator(new TypingLimit(maxLength, nullptr, edit));
    connect(edit, &QLineEdit::textChanged, this, &TMDIChild::editChanged);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::returnPressed, this, [this, edit] { CommitEdit(edit); });
    exitHandlers_.push_back({edit, exit, step});
    history_.LetBoxKeepItsUndo(edit);
}

void TMDIChild::ConnectControls() {
    // The name box holds the file's 8-bit text and commits on every change.
    auto* characters = new FileTextValidator(CharNameEdit);
    CharNameEdit->setValidator(new TypingLimit(static_cast<int>(layout::kCharNameMaxLength), characters, CharNameEdit));
    connect(CharNameEdit, &QLineEdit::textChanged, this, &TMDIChild::CharNameEditChange);
    // The name is stored as it is typed; the typing until the box is left is one step.
    connect(CharNameEdit, &QLineEdit::editingFinished, this, &TMDIChild::EndNameTyping);
    history_.LetBoxKeepItsUndo(CharNameEdit);
    connect(DifficultyComboBox, &QComboBox::activated, this, &TMDIChild::DifficultyComboBoxChange);
    connect(ClassComboBox, &QComboBox::activated, this, &TMDIChild::UpdateSkillComboBox);
    connect(HardcoreComboBox, &QComboBox::activated, this, &TMDIChild::HardcoreComboBoxChange);

    WatchEdit(CharSelectLevelEdit, Typing(CharacterSheet::kSelectLevelTyping), &TMDIChild::CharSelectLevelEditChange,
              QT_TR_NOOP("Select Screen Level"));
    WatchEdit(LevelEdit, 0, &TMDIChild::LevelEditExit, QT_TR_NOOP("Level"));
    WatchEdit(ExperienceEdit, 0, &TMDIChild::ExperienceEditExit, QT_TR_NOOP("Experience"));
    WatchEdit(StatPointsEdit, Typing(CharacterSheet::kPointsTyping), &TMDIChild::StatPointsEditExit,
              QT_TR_NOOP("Stat Points"));
    const std::pair<QLineEdit*, const char*> panel[] = {
        {StrengthEdit, QT_TR_NOOP("Strength")},   {EnergyEdit, QT_TR_NOOP("Energy")},
        {DexterityEdit, QT_TR_NOOP("Dexterity")}, {VitalityEdit, QT_TR_NOOP("Vitality")},
        {LifeEdit, QT_TR_NOOP("Life")},           {MaxLifeEdit, QT_TR_NOOP("Max Life")},
        {ManaEdit, QT_TR_NOOP("Mana")},           {MaxManaEdit, QT_TR_NOOP("Max Mana")},
        {StaminaEdit, QT_TR_NOOP("Stamina")},     {MaxStaminaEdit, QT_TR_NOOP("Max Stamina")}};
    for (const auto& [edit, step] : panel)
        WatchEdit(edit, Typing(CharacterSheet::kPanelTyping), &TMDIChild::statsUpdated, step);
    WatchEdit(GoldPersonEdit, 0, &TMDIChild::GoldPersonEditExit, QT_TR_NOOP("Gold on person"));
    WatchEdit(GoldStashEdit, 0, &TMDIChild::GoldStashEditExit, QT_TR_NOOP("Gold in stash"));
    WatchEdit(SkillPointsEdit, Typing(CharacterSheet::kPointsTyping), &TMDIChild::SkillPointsEditExit,
              QT_TR_NOOP("Skill Points"));
    connect(ItemEditButton, &QPushButton::clicked, this, &TMDIChild::ItemEditButtonClick);

    connect(SkillComboBox, &QComboBox::activated, this, [this] {
        // A skill chosen shows its own level.
        skillShown_.reset();
        UpdateSkillEdit();
    });
    WatchEdit(SkillEdit, Typing(CharacterSheet::kSkillLevelTyping), &TMDIChild::SkillEditExit,
              QT_TR_NOOP("Skill Level"));
    connect(MaxSkillsButton, &QPushButton::clicked, this, &TMDIChild::MaxSkillsButtonClick);

    connect(ActComboBox, &QComboBox::activated, this, &TMDIChild::UpdateActCheckBoxes);
    connect(ActDifficultyComboBox, &QComboBox::activated, this, &TMDIChild::UpdateActCheckBoxes);
    connect(ActEnabledCheckBox, &QCheckBox::clicked, this, &TMDIChild::ActEnabledCheckBoxClick);
    for (QCheckBox* box : WayPointCheckBoxes)
        connect(box, &QCheckBox::clicked, this, &TMDIChild::WayPoint5CheckBoxClick);
    connect(SetWaypointsButton, &QPushButton::clicked, this, &TMDIChild::SetWaypointsButtonClick);
    connect(QuestSelectionComboBox, &QComboBox::activated, this, &TMDIChild::QuestSelectionComboBoxChange);
    for (QCheckBox* box : QuestCheckBoxes)
        connect(box, &QCheckBox::clicked, this, &TMDIChild::QuestStatusCheckBoxClicked);
    connect(CowButton, &QPushButton::clicked, this, &TMDIChild::CowButtonClick);
    connect(CompleteQuestsButton, &QPushButton::clicked, this, &TMDIChild::CompleteQuestsButtonClick);
}

// The two buttons of the acts group name the difficulty chosen; a language
// may put it inside its sentence.
QString TMDIChild::SetWaypointsText(const QString& difficulty) {
    return tr("Set all waypoints for %1").arg(difficulty);
}
QString TMDIChild::CompleteQuestsText(const QString& difficulty) {
    return tr("Complete all quests for %1").arg(difficulty);
}

void TMDIChild::FitControlsToTexts(Ui::TMDIChild& ui, QWidget& form) {
    ui.CharNameEdit->setMinimumWidth(ui.CharNameEdit->fontMetrics().horizontalAdvance(QString(15, QLatin1Char('D'))));
    FitWidth(ui.CharSelectLevelEdit, kUnsigned16);
    FitWidth(ui.LevelEdit, kSigned32);
    FitWidth(ui.ExperienceEdit, kUnsigned32);
    for (QLineEdit* edit :
         {ui.StatPointsEdit, ui.SkillPointsEdit, ui.GoldPersonEdit, ui.GoldStashEdit, ui.StrengthEdit, ui.EnergyEdit,
          ui.DexterityEdit, ui.VitalityEdit, ui.LifeEdit, ui.MaxLifeEdit, ui.ManaEdit, ui.MaxManaEdit})
        FitWidth(edit, kSigned32);
    FitWidth(ui.StaminaEdit, kSigned16);
    FitWidth(ui.MaxStaminaEdit, kSigned16);
    FitWidth(ui.SkillEdit, kUnsigned8);

    // Texts that change with the class, the act or the difficulty: the
    // widest of them decides the width.
    QStringList skills;
    for (int c = 0; c < static_cast<int>(SkillTables::ClassNames().size()); ++c)
        skills << Texts(SkillTables::SkillNames(c));
    QStringList quests;
    std::array<QStringList, QuestTables::kMaxWaypoints> waypoints;
    for (int a = 0; a < QuestTables::kActCount; ++a) {
        quests << Texts(QuestTables::QuestNames(a));
        const auto names = Texts(QuestTables::WaypointNames(a));
        for (qsizetype k = 0; k < names.size(); ++k) waypoints[static_cast<std::size_t>(k)] << names[k];
    }
    FitToTexts(ui.SkillComboBox, skills);
    FitToTexts(ui.QuestSelectionComboBox, quests);
    const auto waypointBoxes = WaypointBoxes(ui);
    for (std::size_t k = 0; k < waypoints.size(); ++k) FitToTexts(waypointBoxes[k], waypoints[k]);
    QStringList setWaypoints, completeQuests;
    for (int d = 0; d < ui.ActDifficultyComboBox->count(); ++d) {
        setWaypoints << SetWaypointsText(ui.ActDifficultyComboBox->itemText(d));
        completeQuests << CompleteQuestsText(ui.ActDifficultyComboBox->itemText(d));
    }
    FitToTexts(ui.SetWaypointsButton, setWaypoints);
    FitToTexts(ui.CompleteQuestsButton, completeQuests);

    // A word-wrapped note reckons with one line only; at the width it has in
    // the smallest window it may need several. Laid out at that size once,
    // each note keeps the height of its lines there, so nothing is pressed
    // together in any language.
    const std::array notes = {ui.LevelNoteLabel, ui.QuestNoteLabel};
    for (QLabel* note : notes) note->setMinimumHeight(0);
    form.layout()->activate();
    form.layout()->setGeometry(QRect(QPoint(0, 0), form.layout()->totalMinimumSize()));
    // A hidden group lays out its own controls only when asked.
    ui.ActsGroupBox->layout()->activate();
    ui.QuestStatusGroupBox->layout()->activate();
    // The new heights ask for a new layout; the sizes measured meanwhile stay valid.
    for (QLabel* note : notes) note->setMinimumHeight(note->heightForWidth(note->width()));
}

void TMDIChild::changeEvent(QEvent* event) {
    // Widths measured in the window's font follow a new font, once every
    // control has taken it.
    if (event->type() == QEvent::FontChange && CharNameEdit) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The layout keeps the controls' sizes it measured until they
                // say they changed; a drop-down list measures its smallest
                // size again only on a change of style.
                for (QComboBox* combo : findChildren<QComboBox*>()) {
                    QEvent restyled(QEvent::StyleChange);
                    QCoreApplication::sendEvent(combo, &restyled);
                }
                for (QWidget* control : findChildren<QWidget*>()) control->updateGeometry();
                FitControlsToTexts(*ui_, *this);
            },
            Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

bool TMDIChild::eventFilter(QObject* watched, QEvent* event) {
    // An edit box commits when the focus leaves it for another control.
    if (auto* edit = qobject_cast<QLineEdit*>(watched);
        edit && event->type() == QEvent::FocusOut && FocusLossCommitsEdit(*static_cast<QFocusEvent*>(event)))
        CommitEdit(edit);
    return QWidget::eventFilter(watched, event);
}

bool TMDIChild::CommitEdit(QLineEdit* edit) {
    // A box the user has not typed in since the program showed its value
    // commits nothing: tabbing through leaves every value as it was loaded.
    if (exiting_ || !edit->isModified()) return true;
    for (const CommittingBox& box : exitHandlers_) {
        if (box.edit != edit) continue;
        exiting_ = true;  // the handler's message box takes the focus
        committingStep_ = box.step;
        struct ClearGuard {
            bool& guard;
            const char*& step;
            ~ClearGuard() {
                guard = false;
                step = nullptr;
            }
        } clear{exiting_, committingStep_};
        refusedBox_ = nullptr;
        const QString typed = edit->text();
        (this->*box.exit)();
        // With no skill chosen, the skill level box's text belongs to no
        // skill and is dropped.
        if (edit == SkillEdit && SkillComboBox->currentIndex() < 0) SkillEdit->setModified(false);
        // A stored value is written back into its box, which clears the box's
        // modified state; text that could not be stored stays as typed.
        if (!edit->isModified()) {
            NoteStoredOtherwise(box, typed);
            return true;
        }
        // The box whose text was refused takes the focus back once its error
        // box has closed, so that what is typed next puts it right instead of
        // going into the box the focus was on its way to. Of the panel, that
        // is the first box that did not convert, which may be another than
        // the one left.
        const QPointer<QLineEdit> refused(refusedBox_ ? refusedBox_ : edit);
        QMetaObject::invokeMethod(
            this,
            [refused] {
                if (!refused || !refused->isVisible()) return;
                refused->setFocus(Qt::OtherFocusReason);
                refused->selectAll();
            },
            Qt::QueuedConnection);
        return false;
    }
    return true;  // the name box stores every change at once
}

// --- Loading, saving, closing ---------------------------------------------

void TMDIChild::LoadCharacterData() {
    loaded_ = document_.LoadCharacterData(dialogs_);
    if (!loaded_) return;
    ShowLoadedValues();
}

void TMDIChild::Stored(QLineEdit* edit) { boxTexts_.Stored(edit); }

void TMDIChild::ShowText(QLineEdit* edit, const QString& text) {
    // A text the window did not put there and did not store (typing, or one
    // that did not convert) stays until its box commits it.
    if (boxTexts_.Keeps(edit, keepTyping_)) return;
    boxTexts_.Showing(edit, text);
    // The value is shown whole, however long; the typing limit holds for typing only.
    // The limit is the box's child (SetUpBox), found there as an object the window may change.
    if (auto* limit = edit->findChild<TypingLimit*>(QString(), Qt::FindDirectChildrenOnly)) limit->Shown(text.size());
    // Only a write-back that changes the text counts as a change.
    if (edit->text() != text) edit->setText(text);
    edit->setModified(false);
}

void TMDIChild::ShowCharName() {
    // The name as the file holds it, all 16 bytes when no NUL ends it; showing
    // it is no edit.
    const QSignalBlocker block(CharNameEdit);
    ShowText(CharNameEdit, FromFileText(document_.GetCharName()));
}

void TMDIChild::ShowSkillNames() {
    const int index = ClassComboBox->currentIndex();
    if (!SkillTables::IsKnownClass(index)) return;  // the list keeps its texts
    const auto names = SkillTables::SkillNames(index);
    for (std::size_t i = 0; i < names.size() && static_cast<int>(i) < SkillComboBox->count(); ++i)
        SkillComboBox->setItemText(static_cast<int>(i), names[i]);
}

void TMDIChild::ShowLoadedValues(bool keepTyping) {
    keepTyping_ = keepTyping;
    struct ClearKeep {
        bool& keep;
        ~ClearKeep() { keep = false; }
    } clearKeep{keepTyping_};
    ShowCharName();
    HardcoreComboBox->setCurrentIndex(sheet_.HardcoreIndex());
    DifficultyComboBox->setCurrentIndex(sheet_.DifficultyIndex());
    ClassComboBox->setCurrentIndex(sheet_.ClassIndex().value_or(-1));
    ShowSkillNames();
    ShowText(CharSelectLevelEdit, QString::number(document_.GetSelectLevel()));
    // A change keeps the act page the user looks at; a load starts on act I.
    if (!keepTyping) {
        ActDifficultyComboBox->setCurrentIndex(sheet_.ActDifficultyIndex());
        ActComboBox->setCurrentIndex(0);
        UpdateActCheckBoxes();
    }
    using B = CharacterSheet::PanelBox;
    const std::pair<QLineEdit*, B> panel[] = {{StrengthEdit, B::Strength},   {EnergyEdit, B::Energy},
                                              {DexterityEdit, B::Dexterity}, {VitalityEdit, B::Vitality},
                                              {LifeEdit, B::Life},           {MaxLifeEdit, B::MaxLife},
                                              {ManaEdit, B::Mana},           {MaxManaEdit, B::MaxMana},
                                              {StaminaEdit, B::Stamina},     {MaxStaminaEdit, B::MaxStamina}};
    for (const auto& [edit, box] : panel) ShowText(edit, QString::number(sheet_.PanelValue(box)));
    ShowText(StatPointsEdit, QString::number(document_.GetStatPoints()));
    ShowText(SkillPointsEdit, QString::number(document_.GetSkillPoints()));
    ShowText(LevelEdit, QString::number(static_cast<std::int32_t>(document_.GetLevel())));
    ShowText(ExperienceEdit, QString::number(document_.GetExperience()));
    ShowText(GoldPersonEdit, QString::number(static_cast<std::int32_t>(document_.GetGold())));
    ShowText(GoldStashEdit, QString::number(static_cast<std::int32_t>(document_.GetStashGold())));
    // The items the character has now, which a save writes as its count:
    // the count as read goes stale with the first item put or taken away.
    ItemCountCaption->setText(ItemCountText(static_cast<int>(document_.Items().size())));
}

void TMDIChild::EndEditing() {
    // The window's own last focus widget holds the edit in progress. By the
    // time a save runs, the application's focus may be a menu's or a dialog's
    // (File > Close chosen with the mouse, the close query's box, the Save As
    // dialog), so that box is committed itself rather than through its focus loss.
    CommitPendingEdits();
}

void TMDIChild::NoteStoredOtherwise(const CommittingBox& box, const QString& typed) {
    const QString shown = box.edit->text();
    bool typedNumber = false;
    const qlonglong typedValue = typed.trimmed().toLongLong(&typedNumber);
    bool shownNumber = false;
    const qlonglong shownValue = shown.toLongLong(&shownNumber);
    if (typed.trimmed().isEmpty() || (typedNumber && shownNumber && typedValue == shownValue)) return;
    QString note = tr("%1: %2 was stored as %3").arg(tr(box.step), typed.trimmed(), shown);
    // The level follows the experience.
    if (box.edit == ExperienceEdit) note = tr("%1, level %2").arg(note, LevelEdit->text());
    statusNote_.Show(*this, note);
}

void TMDIChild::EndNameTyping() {
    CharNameEdit->setModified(false);
    ++nameSession_;
}

bool TMDIChild::CommitPendingEdits() {
    QWidget* focused = focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(focused); edit && !CommitEdit(edit))
        return false;  // not stored: the box keeps the focus to be put right
    // The box keeps the focus, so that what is typed after a save, the check
    // or an undo goes on into it; the name typed so far is a step of its own.
    if (focused == CharNameEdit) EndNameTyping();
    // A box left with text that could not be stored tries again, so that its
    // error comes up again; one error at a time.
    for (const CommittingBox& box : exitHandlers_)
        if (!CommitEdit(box.edit)) return false;
    return true;
}

bool TMDIChild::SaveCharacterData(const std::string& name) {
    // A typed value that cannot be stored (its error box has just said so)
    // stops the save: the file never differs from what the windows show.
    // Each edit just stored is a step of its own; the check sees it, and a
    // No to its question saves nothing.
    if (!CommitTyping()) return false;
    if (!CheckReport::ConfirmSave(document_, dialogs_)) return false;
    // A file that would not come back as it was read (a save of another
    // release, a record cut short) is saved only on a Yes, asked again at
    // every save until one has written it.
    if (const auto& problem = document_.WriteBackProblem()) {
        const QString question =
            tr("This file would not be written back exactly as it was read (%1). Saving it may damage the "
               "character.\n\nSave it all the same?")
                .arg(CoreTexts::Translate(*problem));
        if (dialogs_.YesNo(question.toStdString(), MessageId::WarningCaption, Answer::No) != Answer::Yes) return false;
    }
    SaveHooks hooks;
    hooks.endEditing = [this] { EndEditing(); };
    hooks.headerWritten = [this] { ShowCharName(); };
    if (backupPolicy_) hooks.keepReplaced = backupPolicy_();
    const bool saved = document_.SaveCharacterData(name, dialogs_, hooks);
    if (saved) {
        setCaption();
        history_.MarkSaved();
        const QString file = QFileInfo(FileNameToDisplay(document_.FileName())).fileName();
        statusNote_.Show(*this, document_.SaveWroteNothing()
                                    ? tr("Saved %1: the file held these bytes already, nothing was written").arg(file)
                                    : tr("Saved %1").arg(file));
    }
    if (saved && fileWatch_) fileWatch_->Saved();
    return saved;
}

bool TMDIChild::Reload() {
    if (!document_.LoadCharacterData(dialogs_)) return false;
    ContentsReplaced(false);
    return true;
}

void TMDIChild::CloseItemEditor() {
    if (!itemEditor_) return;
    QWidget* editor = itemEditor_;
    itemEditor_ = nullptr;
    if (QWidget* frame = editor->parentWidget())
        frame->close();
    else
        editor->close();
}

void TMDIChild::ContentsReplaced(bool modified) {
    // The item editor shows the lists being replaced.
    CloseItemEditor();
    skillShown_.reset();
    ShowLoadedValues();
    UpdateSkillEdit();
    // Undo never reaches past contents read from a file.
    history_.Reset(modified);
}

bool TMDIChild::FormCloseQuery() {
    // Typing in the item editor changes nothing until the value is stored;
    // a value that cannot be stored keeps the window open to be put right.
    // Typing here marks the character modified at once, so the question
    // comes up and its Yes stores this window's value with the save.
    if (!history_.CommitTyping(this)) return false;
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

void TMDIChild::FormClose() { CloseItemEditor(); }

// --- The character sheet ----------------------------------------------------
// Every change goes through the history, which stores it and announces it;
// ShowDocument then shows what was stored.

void TMDIChild::StoreTyped(const std::function<void()>& store) {
    history_.Change(committingStep_ ? tr(committingStep_) : tr("Edit"), store);
}

void TMDIChild::CharNameEditChange(const QString& text) {
    // Stored as typed: the box shows what the document holds.
    boxTexts_.Showing(CharNameEdit, text);
    history_.Change(
        tr("Character Name"), [&] { sheet_.SetName(ToFileText(text)); }, nameSession_);
}

void TMDIChild::DifficultyComboBoxChange(int index) {
    // The act difficulty selector keeps its choice; the buttons follow it.
    history_.Change(tr("Difficulty allowed"), [&] { sheet_.SetDifficulty(index); });
}

void TMDIChild::HardcoreComboBoxChange(int index) {
    history_.Change(tr("Hardcore"), [&] { sheet_.SetHardcore(index); });
}

void TMDIChild::editChanged() {
    // Typing not yet stored is an unsaved change; typing taken back is none.
    // The name box stores what is typed at once.
    const auto typed = std::find_if(exitHandlers_.begin(), exitHandlers_.end(),
                                    [](const CommittingBox& box) { return box.edit->isModified(); });
    history_.SetTyping(typed == exitHandlers_.end() ? QString() : tr(typed->step));
}

void TMDIChild::CharSelectLevelEditChange() {
    StoreTyped([&] {
        if (sheet_.SetSelectLevel(ToFileText(CharSelectLevelEdit->text()))) Stored(CharSelectLevelEdit);
    });
}

void TMDIChild::statsUpdated() {
    QLineEdit* const boxes[CharacterSheet::kPanelBoxCount] = {StrengthEdit, EnergyEdit,    DexterityEdit, VitalityEdit,
                                                              LifeEdit,     MaxLifeEdit,   ManaEdit,      MaxManaEdit,
                                                              StaminaEdit,  MaxStaminaEdit};
    std::array<std::string, CharacterSheet::kPanelBoxCount> texts;
    CharacterSheet::PanelTexts views;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = ToFileText(boxes[i]->text());
        views[i] = texts[i];
    }
    StoreTyped([&] {
        // The boxes up to the first that does not convert are stored.
        const auto update = sheet_.SetPanelValues(views);
        for (std::size_t i = 0; i < update.committed; ++i) Stored(boxes[i]);
        if (!update.Complete()) refusedBox_ = boxes[update.committed];
    });
}

void TMDIChild::StatPointsEditExit() {
    StoreTyped([&] {
        if (sheet_.SetStatPoints(ToFileText(StatPointsEdit->text()))) Stored(StatPointsEdit);
    });
}

void TMDIChild::SkillPointsEditExit() {
    StoreTyped([&] {
        if (sheet_.SetSkillPoints(ToFileText(SkillPointsEdit->text()))) Stored(SkillPointsEdit);
    });
}

void TMDIChild::ExperienceEditExit() {
    StoreTyped([&] {
        if (sheet_.SetExperience(ToFileText(ExperienceEdit->text()))) Stored(ExperienceEdit);
    });
}

void TMDIChild::LevelEditExit() {
    StoreTyped([&] {
        if (sheet_.SetLevel(ToFileText(LevelEdit->text()))) Stored(LevelEdit);
    });
}

void TMDIChild::GoldPersonEditExit() {
    StoreTyped([&] {
        if (sheet_.SetGoldOnPerson(ToFileText(GoldPersonEdit->text()))) Stored(GoldPersonEdit);
    });
}

void TMDIChild::GoldStashEditExit() {
    StoreTyped([&] {
        if (sheet_.SetGoldInStash(ToFileText(GoldStashEdit->text()))) Stored(GoldStashEdit);
    });
}

void TMDIChild::ItemEditButtonClick() {
    // The main frame opens the editor, or brings the open one forward.
    emit itemEditorRequested(this);
}

// --- The skill row ----------------------------------------------------------

void TMDIChild::UpdateSkillComboBox(int index) {
    // The class list: the skill names follow the class stored.
    history_.Change(tr("Class"), [&] { sheet_.SetClass(index); });
}

void TMDIChild::UpdateSkillEdit() {
    if (skillShown_) {
        ShowText(SkillEdit, QString::number(*skillShown_));
        return;
    }
    if (const auto level = sheet_.SkillLevel(SkillComboBox->currentIndex()))
        ShowText(SkillEdit, QString::number(*level));
}

void TMDIChild::SkillEditExit() {
    StoreTyped([&] {
        // The number stays as typed until a skill is chosen again.
        if (const auto shown = sheet_.SetSkillLevel(SkillComboBox->currentIndex(), ToFileText(SkillEdit->text()))) {
            skillShown_ = *shown;
            Stored(SkillEdit);
        }
    });
}

void TMDIChild::MaxSkillsButtonClick() {
    skillShown_.reset();
    history_.Change(tr("Max Skills"), [&] { sheet_.MaxAllSkills(); });
}

// --- Character commands ---------------------------------------------------

SkillTreeDialog* TMDIChild::ShowSkillTree() {
    if (!skillTree_) skillTree_ = new SkillTreeDialog(document_, history_, dialogs_, this);
    skillTree_->show();
    skillTree_->raise();
    skillTree_->activateWindow();
    return skillTree_;
}

bool TMDIChild::RunOperation(CharacterOperation operation) {
    // The values typed and not yet stored are part of the character it works on.
    if (!CommitTyping()) return false;
    OperationRequest request{operation, 0};
    if (operation == CharacterOperation::LevelUp) request.level = document_.GetLevel() + 1;
    if (const auto refusal = CharacterOperations::Refusal(document_, request)) {
        dialogs_.Message(*refusal, Text(OperationDialog::StepName(request).toStdString()));
        return false;
    }
    OperationDialog dialog(document_, request, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    request = dialog.Request();
    return history_.Change(OperationDialog::StepName(request),
                           [&](CharacterEdit& e) { CharacterOperations::ApplyTo(e, request); });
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
    const CharacterSheet::ActPage page = sheet_.PageOfAct(d, a);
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
    SetWaypointsButton->setText(SetWaypointsText(difficulty));
    CompleteQuestsButton->setText(CompleteQuestsText(difficulty));
}

void TMDIChild::ShowQuestFlags() {
    const auto flags = sheet_.QuestFlags(ActDifficultyComboBox->currentIndex(), ActComboBox->currentIndex(),
                                         QuestSelectionComboBox->currentIndex());
    questBoxGuard_ = true;
    for (std::size_t i = 0; i < flags.size(); ++i) QuestCheckBoxes[i]->setChecked(flags[i]);
    questBoxGuard_ = false;
}

void TMDIChild::QuestSelectionComboBoxChange() { ShowQuestFlags(); }

void TMDIChild::ActEnabledCheckBoxClick() {
    if (actPageGuard_) return;
    history_.Change(tr("Act Enabled"), [&] {
        sheet_.SetActOpen(ActDifficultyComboBox->currentIndex(), ActComboBox->currentIndex(),
                          ActEnabledCheckBox->isChecked());
    });
}

void TMDIChild::WayPoint5CheckBoxClick() {
    if (actPageGuard_) return;
    CharacterSheet::WaypointBoxes boxes{};
    for (std::size_t k = 0; k < boxes.size(); ++k) boxes[k] = WayPointCheckBoxes[k]->isChecked();
    history_.Change(tr("Waypoint"), [&] {
        sheet_.SetWaypoints(ActDifficultyComboBox->currentIndex(), ActComboBox->currentIndex(), boxes);
    });
}

void TMDIChild::QuestStatusCheckBoxClicked() {
    if (questBoxGuard_) return;
    CharacterSheet::QuestBoxes boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = QuestCheckBoxes[i]->isChecked();
    history_.Change(tr("Quest Status"), [&] {
        sheet_.SetQuestFlags(ActDifficultyComboBox->currentIndex(), ActComboBox->currentIndex(),
                             QuestSelectionComboBox->currentIndex(), boxes);
    });
}

void TMDIChild::SetWaypointsButtonClick() {
    history_.Change(tr("Set all waypoints"), [&] { sheet_.SetAllWaypoints(ActDifficultyComboBox->currentIndex()); });
}

void TMDIChild::CompleteQuestsButtonClick() {
    history_.Change(tr("Complete all quests"),
                    [&] { sheet_.CompleteAllQuests(ActDifficultyComboBox->currentIndex()); });
}

void TMDIChild::CowButtonClick() {
    std::optional<CharacterSheet::QuestPlace> place;
    history_.Change(tr("COW LEVEL"), [&] { place = sheet_.OpenCowLevel(ActDifficultyComboBox->currentIndex()); });
    // The act page goes to the quest that changed most.
    if (!place) return;
    ActComboBox->setCurrentIndex(place->act);
    UpdateActCheckBoxes();
    QuestSelectionComboBox->setCurrentIndex(place->quest);
    ShowQuestFlags();
}

// --- Showing the document ---------------------------------------------------

void TMDIChild::ShowDocument(bool restored) {
    // The document changed, went back or forward a step: every box shows it
    // again but one with typing not yet stored, and the act page, quest and
    // skill the user was looking at stay chosen.
    if (restored) skillShown_.reset();
    const int quest = QuestSelectionComboBox->currentIndex();
    ShowLoadedValues(true);
    UpdateActCheckBoxes();
    QuestSelectionComboBox->setCurrentIndex(quest);
    ShowQuestFlags();
    keepTyping_ = true;
    UpdateSkillEdit();
    keepTyping_ = false;
    boxTexts_.Shown();
    editChanged();
}

}  // namespace tallowby
