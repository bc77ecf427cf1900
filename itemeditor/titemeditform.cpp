#include "itemeditor/titemeditform.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

#include "character/tmdichild.h"
#include "itemeditor/itemeditorhost.h"
#include "itemeditor/listpopupstyle.h"
#include "items/catalogue.h"
#include "items/itemfile.h"
#include "platform/dialogs.h"
#include "platform/widgettext.h"
#include "savefile/characterdocument.h"
#include "savefile/numberconversion.h"

namespace tallowby {

namespace {

constexpr const char* kCaption = "Warning: Item editing has a high chance of your character getting hosed.  BACKUP FIRST";

// The client area inside the 681 x 540 child window frame.
constexpr int kClientWidth = 673;
constexpr int kClientHeight = 510;

constexpr int kRowHeight = 21;  // edit boxes and drop-down lists

// Limits the property edits enforce.
constexpr std::int64_t kMaxDurability = 255;
constexpr std::int64_t kMaxQuantity = 524287;
constexpr std::int64_t kMinMagicStrength = 1;
constexpr std::int64_t kMaxMagicStrength = 127;

constexpr unsigned kUniqueQuality = 7;
constexpr unsigned kSetQuality = 5;
constexpr unsigned kNormalQuality = 2;
constexpr int kGemRows = 3;

namespace message {
constexpr const char* MaxDurability = "Max durability is 255";
constexpr const char* NumberTooBig = "Number too big";
constexpr const char* LevelRestriction = "Level restriction must be between 1 and 127";
constexpr const char* ValueOutOfRange = "Value out of range";
constexpr const char* NoUniqueOfType = "There is no unique item of this type";
constexpr const char* Error = "Error";
constexpr const char* GemmedNotice = "Selected item is gemmed, and the gems will NOT be saved with it";
constexpr const char* NoticeCaption = "Notice:";
constexpr const char* WriteFailed = "Failed to open file";
constexpr const char* ReadFailed = "Error opening file";
}  // namespace message

// Where the platform separates folders in a path chosen in a file dialog.
constexpr std::string_view kSeparators = std::filesystem::path::preferred_separator == '\\' ? "\\/" : "/";

QFont FontOf(const QStringList& families, QFont::StyleHint hint) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(11);
    return font;
}
// The window's own font, the narrow one of the gem rows and the fixed one of
// the raw dump, each with families of the same widths where the first is missing.
QFont WindowFont() { return FontOf({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}, QFont::SansSerif); }
QFont NarrowFont() {
    return FontOf({"Arial Narrow", "Liberation Sans Narrow", "DejaVu Sans Condensed"}, QFont::SansSerif);
}
QFont FixedFont() { return FontOf({"Courier New", "Liberation Mono", "DejaVu Sans Mono"}, QFont::TypeWriter); }

QString Hex8(std::uint32_t value) { return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper(); }

// The 27 record bytes, each as two hexadecimal digits and a blank.
QString RawDump(const ItemRecord& raw) {
    QString dump;
    for (const std::uint8_t byte : raw) dump += QStringLiteral("%1 ").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return dump;
}

// "0x" followed by hexadecimal digits of either case, with a value that fits
// in 32 bits.
std::optional<std::uint32_t> HexToDword(std::string_view text) {
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text.substr(2)) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Shows entry `index` of a list, or no entry when the value lies beyond it.
void ShowEntry(QComboBox* list, unsigned index) {
    list->setCurrentIndex(index < static_cast<unsigned>(list->count()) ? static_cast<int>(index) : -1);
}

// Sets a guard flag for as long as the scope lasts, and clears it when the
// scope ends, also when an exception ends it.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

bool IsClipboardKey(const QKeyEvent* key) {
    return (key->modifiers() & Qt::ControlModifier) &&
           (key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_X);
}

}  // namespace

TItemEditForm::TItemEditForm(TMDIChild& owner, ItemEditorHost& host, QWidget* parent)
    : QWidget(parent),
      owner_(owner),
      ownerAlive_(&owner),
      host_(host),
      model_(owner.Document(), host.OneSquareItems()) {
    setObjectName("TItemEditForm");
    setWindowTitle(kCaption);
    setFont(WindowFont());
    resize(kClientWidth, kClientHeight);

    CreateLocations();
    CreateBodySlots();
    CreateProperties();
    CreateGemRows();
    FillLists();

    model_.SetShowSelectedItem([this] { ShowSelectedItem(); });
    RebuildLocationGrids();
    InstallKeyPreview();
    // Undo and redo: this window's changes join its character's history.
    owner_.History().WatchItemEditor(this);
}

TItemEditForm::~TItemEditForm() {
    if (ownerAlive_ && (owner_.ItemEditorWindow() == this || owner_.ItemEditorWindow() == parentWidget()))
        owner_.SetItemEditorWindow(nullptr);
}

// --- Building the window ----------------------------------------------------

QLabel* TItemEditForm::MakeLabel(QWidget* parent, const QString& caption, int x, int y) {
    auto* label = new QLabel(caption, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLineEdit* TItemEditForm::MakeEdit(QWidget* parent, const char* name, QRect bounds, int maxLength, const char* hint,
                                   ExitHandler exit) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(bounds);
    edit->setTextMargins(0, 0, 0, 0);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    if (hint) edit->setToolTip(hint);
    connect(edit, &QLineEdit::returnPressed, this, [this, exit] { RunExitHandler(exit); });
    exitHandlers_.emplace_back(edit, exit);
    return edit;
}

QComboBox* TItemEditForm::MakeList(QWidget* parent, const char* name, QRect bounds, const char* hint) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(bounds);
    if (hint) list->setToolTip(hint);
    return list;
}

QCheckBox* TItemEditForm::MakeCheckBox(QWidget* parent, const char* name, const QString& caption, QRect bounds,
                                       const char* hint, void (TItemEditForm::*click)()) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(bounds);
    if (hint) box->setToolTip(hint);
    connect(box, &QCheckBox::clicked, this, click);
    return box;
}

void TItemEditForm::CreateLocations() {
    struct GridPlace {
        LocationGridWidget** member;
        const char* name;
        LocationKind kind;
        const char* label;
        const char* hint;
        int x;
        int y;
    };
    const GridPlace grids[] = {
        {&InventoryGrid, "InventoryGrid", LocationKind::Inventory, "Inventory:", "Inventory slots", 4, 17},
        {&StashGrid, "StashGrid", LocationKind::Stash, "Stash:", "Stash slots", 4, 167},
        {&CubeGrid, "CubeGrid", LocationKind::Cube, "Horadric Cube:", "Horadric cube slots", 193, 167},
        {&BeltGrid, "BeltGrid", LocationKind::Belt, "Belt:", "Belt slots", 4, 317},
    };
    for (const GridPlace& g : grids) {
        const LocationGrid& cells = *model_.Locations().Grid(g.kind);
        auto* grid = new LocationGridWidget(cells.Columns(), cells.Rows(), this);
        grid->setObjectName(g.name);
        grid->move(g.x, g.y);
        grid->setToolTip(g.hint);
        const LocationKind kind = g.kind;
        if (kind == LocationKind::Belt)
            grid->SetLookSource([this](int column, int row) { return BeltCellLook(model_, column, row); });
        else
            grid->SetLookSource(
                [this, kind](int column, int row) { return GridCellLook(model_, kind, column, row); });
        grid->SetCurrentCellSource([this, kind] { return model_.CurrentCell(kind); });
        MakeLabel(this, g.label, g.x, g.y - 14);
        *g.member = grid;
    }
    connect(StashGrid, &LocationGridWidget::cellSelected, this, &TItemEditForm::StashGridSelectCell);
    connect(InventoryGrid, &LocationGridWidget::cellSelected, this, &TItemEditForm::InventoryGridSelectCell);
    connect(CubeGrid, &LocationGridWidget::cellSelected, this, &TItemEditForm::CubeGridSelectCell);
    connect(BeltGrid, &LocationGridWidget::cellSelected, this, &TItemEditForm::BeltGridSelectCell);

    // The corpse list: one 95-pixel column of 15 rows, 15 pixels each, no
    // headers and no scrolling; a click selects a whole row.
    MakeLabel(this, "Items on corpse:", 570, 3);
    CorpseStringGrid = new QTableWidget(ItemLocations::kCorpseRows, 1, this);
    CorpseStringGrid->setObjectName("CorpseStringGrid");
    CorpseStringGrid->horizontalHeader()->hide();
    CorpseStringGrid->verticalHeader()->hide();
    CorpseStringGrid->setColumnWidth(0, 95);
    CorpseStringGrid->verticalHeader()->setMinimumSectionSize(15);
    CorpseStringGrid->verticalHeader()->setDefaultSectionSize(15);
    CorpseStringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CorpseStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CorpseStringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CorpseStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CorpseStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CorpseStringGrid->setWordWrap(false);
    CorpseStringGrid->setFont(WindowFont());
    for (int row = 0; row < ItemLocations::kCorpseRows; ++row) {
        auto* cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        CorpseStringGrid->setItem(row, 0, cell);
    }
    const int frame = 2 * CorpseStringGrid->frameWidth();
    CorpseStringGrid->setGeometry(570, 17, 95 + frame, ItemLocations::kCorpseRows * 15 + frame);
    // The list starts with a current row and no selection, so that the focus
    // coming to it selects nothing. A click selects the row even when it is
    // already the current one; the keyboard moves the current row.
    CorpseStringGrid->selectionModel()->setCurrentIndex(CorpseStringGrid->model()->index(0, 0),
                                                        QItemSelectionModel::NoUpdate);
    connect(CorpseStringGrid, &QTableWidget::cellPressed, this,
            [this](int row, int) { CorpseStringGridSelectCell(row); });
    connect(CorpseStringGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0) CorpseStringGridSelectCell(row);
    });

    NewItemButton = new QPushButton("New potion in selected slot", this);
    NewItemButton->setObjectName("NewItemButton");
    NewItemButton->setGeometry(4, 434, 145, 24);
    NewItemButton->setToolTip("Create a new potion, then change it to the item you want");
    connect(NewItemButton, &QPushButton::clicked, this, &TItemEditForm::NewItemButtonClick);

    RemoveButton = new QPushButton("Remove selected item", this);
    RemoveButton->setObjectName("RemoveButton");
    RemoveButton->setGeometry(153, 434, 145, 24);
    connect(RemoveButton, &QPushButton::clicked, this, &TItemEditForm::RemoveButtonClick);

    SaveButton = new QPushButton("Save selected item", this);
    SaveButton->setObjectName("SaveButton");
    SaveButton->setGeometry(4, 462, 145, 24);
    connect(SaveButton, &QPushButton::clicked, this, &TItemEditForm::SaveButtonClick);

    LoadButton = new QPushButton("Load item into selected slot", this);
    LoadButton->setObjectName("LoadButton");
    LoadButton->setGeometry(153, 462, 145, 24);
    connect(LoadButton, &QPushButton::clicked, this, &TItemEditForm::LoadButtonClick);
}

void TItemEditForm::CreateBodySlots() {
    EquippedGroupBox = new QGroupBox("Equipped Items", this);
    EquippedGroupBox->setObjectName("EquippedGroupBox");
    EquippedGroupBox->setGeometry(304, 2, 259, 214);

    using Kind = SlotShape::Kind;
    struct SlotPlace {
        SlotShape** member;
        const char* name;
        int slot;
        const char* hint;
        bool showHint;
        Kind kind;
        QRect bounds;
    };
    const SlotPlace places[] = {
        {&HeadShape, "HeadShape", bodyslot::Head, "Head slot", true, Kind::Circle, {101, 14, 47, 47}},
        {&AmuletShape, "AmuletShape", bodyslot::Amulet, "Amulet slot", true, Kind::Rectangle, {147, 49, 24, 23}},
        {&ChestShape, "ChestShape", bodyslot::Chest, "Chest slot", true, Kind::RoundRect, {95, 76, 64, 88}},
        {&WeaponShape, "WeaponShape", bodyslot::Weapon, "Weapon slot", false, Kind::Rectangle, {51, 66, 36, 97}},
        {&ShieldShape, "ShieldShape", bodyslot::Shield, "Shield Slot", false, Kind::Rectangle, {175, 64, 35, 98}},
        {&RingShape1, "RingShape1", bodyslot::Ring1, "Ring Slot", true, Kind::Rectangle, {58, 166, 24, 23}},
        {&RingShape2, "RingShape2", bodyslot::Ring2, "Ring slot", true, Kind::Rectangle, {182, 168, 24, 23}},
        {&BeltShape, "BeltShape", bodyslot::Belt, "Belt slot", false, Kind::Rectangle, {96, 170, 65, 24}},
        {&FeetShape, "FeetShape", bodyslot::Feet, "Feet Slot", false, Kind::Rectangle, {212, 163, 41, 45}},
        {&HandShape, "HandShape", bodyslot::Hands, "Hand slot", false, Kind::Rectangle, {6, 159, 41, 45}},
    };
    for (const SlotPlace& s : places) {
        auto* shape = new SlotShape(s.kind, EquippedGroupBox);
        shape->setObjectName(s.name);
        shape->setGeometry(s.bounds);
        shape->SetHint(s.hint, s.showHint);
        const int slot = s.slot;
        connect(shape, &SlotShape::pressed, this, [this, slot] { BodySlotMouseDown(slot); });
        slotShapes_[static_cast<std::size_t>(slot)] = shape;
        *s.member = shape;
    }
}

void TItemEditForm::CreateProperties() {
    // Right of the grids, below the body slots: one line each for the
    // quality, base type, unique and set lists, the numbers, the magic values
    // and the description.
    constexpr int left = 304;
    constexpr int field = 396;
    constexpr int right = 669;
    constexpr int pitch = 25;
    auto lineY = [](int line) { return 221 + line * pitch; };
    auto labelAt = [this](const char* caption, int x, int line) {
        MakeLabel(this, caption, x, 221 + line * pitch + 4);
    };

    labelAt("Item Quality:", left, 0);
    NameColorComboBox = MakeList(this, "NameColorComboBox", {field, lineY(0), 160, kRowHeight},
                                 "Set the name color of an item in game (getting prefix(es) or suffix depending on "
                                 "random bytes).  For gems this can affect strength when socketed.");
    connect(NameColorComboBox, &QComboBox::activated, this, &TItemEditForm::NameColorComboBoxChange);

    labelAt("Item base type:", left, 1);
    ItemTypeComboBox = MakeList(this, "ItemTypeComboBox", {field, lineY(1), right - field, kRowHeight}, nullptr);
    ItemTypeComboBox->setMaxVisibleItems(15);
    connect(ItemTypeComboBox, &QComboBox::activated, this, &TItemEditForm::ItemTypeComboBoxChange);

    labelAt("Unique items:", left, 2);
    UniqueItemComboBox = MakeList(this, "UniqueItemComboBox", {field, lineY(2), 150, kRowHeight},
                                  "Change any item into the selected unique item.  NOTE: quest stuff works better if "
                                  "you select it as an item base type, with Quality menu on normal superior magic or "
                                  "rare.");
    connect(UniqueItemComboBox, &QComboBox::activated, this, &TItemEditForm::UniqueItemComboBoxExit);
    labelAt("Set ID:", 556, 2);
    SetSelectComboBox = MakeList(this, "SetSelectComboBox", {594, lineY(2), right - 594, kRowHeight},
                                 "Set items must have this option set properly for them to all work together to give "
                                 "an extra bonus");
    connect(SetSelectComboBox, &QComboBox::activated, this, &TItemEditForm::SetSelectComboBoxChange);

    labelAt("Durability:", left, 3);
    CurrentDurabilityEdit = MakeEdit(this, "CurrentDurabilityEdit", {field, lineY(3), 32, kRowHeight}, 3,
                                     "current durability, 0-255", &TItemEditForm::CurrentDurabilityEditExit);
    labelAt(" / ", field + 34, 3);
    MaxDurabilityEdit = MakeEdit(this, "MaxDurabilityEdit", {field + 48, lineY(3), 32, kRowHeight}, 3,
                                 "max durability, 0-255, 0=indestructible", &TItemEditForm::MaxDurabilityEditExit);
    labelAt("Quantity:", 500, 3);
    QuantityEdit = MakeEdit(this, "QuantityEdit", {548, lineY(3), 60, kRowHeight}, 7,
                            "quantity (if item is stackable) up to 524287", &TItemEditForm::QuantityEditExit);

    labelAt("Modifier level restriction:", left, 4);
    MagicStrengthEdit = MakeEdit(this, "MagicStrengthEdit", {428, lineY(4), 40, kRowHeight}, 4,
                                 "maximum level requirement of prefixes/suffixes that come up",
                                 &TItemEditForm::MagicStrengthEditExit);
    RowsLabel = MakeLabel(this, "Rows:", 500, lineY(4) + 4);
    RowsLabel->setObjectName("RowsLabel");
    RowsLabel->setFixedWidth(64);
    ColumnsLabel = MakeLabel(this, "Columns:", 570, lineY(4) + 4);
    ColumnsLabel->setObjectName("ColumnsLabel");
    ColumnsLabel->setFixedWidth(right - 570);

    labelAt("Magic DWORD 1:", left, 5);
    MagicDWORD1Edit = MakeEdit(this, "MagicDWORD1Edit", {field, lineY(5), 72, kRowHeight}, 8,
                               "1st magic dword tends to effect defense, damage, or magnitude of magical effects to a "
                               "small degree && also effects spell selection on wands && staves",
                               &TItemEditForm::MagicDWORD1EditExit);
    labelAt("Magic DWORD 2:", 500, 5);
    MagicDWORD2Box = MakeEdit(this, "MagicDWORD2Box", {594, lineY(5), right - 594, kRowHeight}, 0,
                              "2nd magic DWORD tends to effect prefix(es)/suffix on magic && rare items",
                              &TItemEditForm::MagicDWORD2BoxExit);

    labelAt("Item Description:", left, 6);
    ItemDescriptionEdit =
        MakeEdit(this, "ItemDescriptionEdit", {field, lineY(6), right - field, kRowHeight}, 0,
                 "This field will be saved in an .ite file with the item, but not in the .d2s file.",
                 &TItemEditForm::ItemDescriptionEditExit);
    ItemDescriptionEdit->setEnabled(false);

    // Beside the belt: the flags and the footprint.
    SocketedCheckBox = MakeCheckBox(this, "SocketedCheckBox", "Socketed", {116, 317, 180, 18},
                                    "Flag any wearable item as socketed so you can gem it even magic stuff.  Gems "
                                    "only have an effect on weapons, helms, and shields",
                                    &TItemEditForm::SocketedCheckBoxClick);
    IdentifiedCheckBox = MakeCheckBox(this, "IdentifiedCheckBox", "Identified", {116, 338, 180, 18}, nullptr,
                                      &TItemEditForm::IdentifiedCheckBoxClick);
    NewbieCheckBox = MakeCheckBox(this, "NewbieCheckBox", "Newbie Item (1gp repairs)", {116, 359, 180, 18},
                                  "The stuff you start with has this flag, making it repairable for 1gp but it also "
                                  "only sells for 1gp",
                                  &TItemEditForm::NewbieCheckBoxClick);

    // The raw record along the bottom, wide enough for its 81 characters.
    RawDataLabel = new QLabel(this);
    RawDataLabel->setObjectName("RawDataLabel");
    RawDataLabel->setFont(FixedFont());
    RawDataLabel->setGeometry(4, 491, 665, 16);
    RawDataLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TItemEditForm::CreateGemRows() {
    GemmingGroupBox = new QGroupBox("Gemming Info", this);
    GemmingGroupBox->setObjectName("GemmingGroupBox");
    GemmingGroupBox->setGeometry(304, 396, 365, 92);

    QComboBox** types[kGemRows] = {&GemTypeComboBox0, &GemTypeComboBox1, &GemTypeComboBox2};
    QComboBox** grades[kGemRows] = {&GemQualComboBox0, &GemQualComboBox1, &GemQualComboBox2};
    QComboBox** subQualities[kGemRows] = {&GemSubQualComboBox0, &GemSubQualComboBox1, &GemSubQualComboBox2};
    constexpr int kGemRowHeight = 21;
    const QFont narrow = NarrowFont();
    for (int i = 0; i < kGemRows; ++i) {
        const int y = 18 + i * (kGemRowHeight + 3);
        const std::string n = std::to_string(i);
        MakeLabel(GemmingGroupBox, QStringLiteral("gem%1:").arg(i + 1), 8, y + 3)->setFont(narrow);
        *types[i] = MakeList(GemmingGroupBox, ("GemTypeComboBox" + n).c_str(), {44, y, 102, kGemRowHeight},
                             "be careful not to add more gems than the item has sockets -- D2 will most likely "
                             "newbify you if you do");
        *grades[i] = MakeList(GemmingGroupBox, ("GemQualComboBox" + n).c_str(), {152, y, 100, kGemRowHeight}, nullptr);
        *subQualities[i] =
            MakeList(GemmingGroupBox, ("GemSubQualComboBox" + n).c_str(), {258, y, 100, kGemRowHeight}, nullptr);
        for (QComboBox* list : {*types[i], *grades[i], *subQualities[i]}) list->setFont(narrow);
        connect(*types[i], &QComboBox::activated, this, [this, i](int index) { GemTypeComboBoxChange(i, index); });
        connect(*grades[i], &QComboBox::activated, this, [this, i](int index) { GemQualComboBoxChange(i, index); });
        connect(*subQualities[i], &QComboBox::activated, this,
                [this, i](int index) { GemSubQualComboBoxChange(i, index); });
    }
}

void TItemEditForm::FillLists() {
    // Filled once; each list then starts with no entry chosen.
    // The catalogue's texts are turned into list entries once for the program;
    // every editor fills its lists from them in one step each.
    auto texts = [](unsigned count, const std::string& (*text)(unsigned)) {
        QStringList list;
        list.reserve(static_cast<qsizetype>(count));
        for (unsigned i = 0; i < count; ++i) list.push_back(FromFileText(text(i)));
        return list;
    };
    static const QStringList types = texts(kItemTypeCount, ItemTypeText);
    static const QStringList qualities = texts(kQualityCount, QualityText);
    static const QStringList uniques = texts(kUniqueListSize, UniqueName);
    static const QStringList sets = texts(kSetListSize, SetName);
    static const QStringList gemKinds = texts(kGemKindCount, GemKindText);
    static const QStringList gemGrades = texts(kGemGradeCount, GemGradeText);
    static const QStringList gemQualities = texts(kGemQualityCount, GemQualityText);
    ItemTypeComboBox->addItems(types);
    NameColorComboBox->addItems(qualities);
    UniqueItemComboBox->addItems(uniques);
    SetSelectComboBox->addItems(sets);
    for (int i = 0; i < kGemRows; ++i) {
        const GemRow row = Gems(i);
        row.type->addItems(gemKinds);
        row.grade->addItems(gemGrades);
        row.subQuality->addItems(gemQualities);
    }
    // The base type entries are wider than their list; the drop-down shows
    // them whole. Their widest text is measured once for the program.
    static const int typesWidth = [this] {
        const QFontMetrics metrics(ItemTypeComboBox->view()->font());
        int widest = 0;
        for (const QString& type : types) widest = std::max(widest, metrics.horizontalAdvance(type));
        return widest;
    }();
    ItemTypeComboBox->view()->setMinimumWidth(typesWidth + 32);
    // Made after the lists, so that it outlives them when the window goes.
    popupStyle_ = new ListPopupStyle;
    popupStyle_->setParent(this);
    for (QComboBox* list : findChildren<QComboBox*>()) {
        list->setStyle(popupStyle_);
        list->setCurrentIndex(-1);
    }
}

void TItemEditForm::InstallKeyPreview() {
    // Every key reaches the window before its controls (Ctrl+C, Ctrl+V and
    // Ctrl+X among them, which an edit box would otherwise take), and every
    // edit box reports the focus leaving it.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

TItemEditForm::GemRow TItemEditForm::Gems(int row) const {
    switch (row) {
    case 0: return {GemTypeComboBox0, GemQualComboBox0, GemSubQualComboBox0};
    case 1: return {GemTypeComboBox1, GemQualComboBox1, GemSubQualComboBox1};
    default: return {GemTypeComboBox2, GemQualComboBox2, GemSubQualComboBox2};
    }
}

// --- Events -------------------------------------------------------------------

bool TItemEditForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim the clipboard keys, so that neither an edit box nor a menu
        // shortcut takes them; the key press then comes here.
        if (IsClipboardKey(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (FormKeyDown(static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::FocusOut: {
        // An edit box commits when the focus leaves it for another control;
        // controls the refresh disables lose the focus without committing.
        if (exiting_ || refreshing_) break;
        if (!FocusLossCommitsEdit(*static_cast<QFocusEvent*>(event))) break;
        for (const auto& [edit, handler] : exitHandlers_) {
            if (edit == watched) {
                RunExitHandler(handler);
                break;
            }
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

bool TItemEditForm::FormKeyDown(QKeyEvent* key) {
    if (!IsClipboardKey(key)) return false;
    switch (key->key()) {
    case Qt::Key_C: host_.CopyClick(); break;
    case Qt::Key_V: host_.PasteClick(); break;
    default: host_.CutClick(); break;
    }
    return true;
}

void TItemEditForm::RunExitHandler(ExitHandler handler) {
    if (exiting_) return;
    const FlagScope exiting(exiting_);
    (this->*handler)();
}

void TItemEditForm::closeEvent(QCloseEvent* event) {
    // The items stay with the document; only the link to this window goes.
    if (ownerAlive_) owner_.SetItemEditorWindow(nullptr);
    event->accept();
}

// --- Locations ----------------------------------------------------------------

void TItemEditForm::RebuildLocationGrids() {
    model_.SetOneSquareItems(host_.OneSquareItems());
    model_.RebuildLocationGrids();
    ColourBodySlots();
    for (LocationGridWidget* grid : {StashGrid, InventoryGrid, CubeGrid, BeltGrid}) grid->update();
    FillCorpseList();
}

void TItemEditForm::ColourBodySlots() {
    for (int slot = ItemLocations::kFirstShownBodySlot; slot < ItemLocations::kBodySlotCount; ++slot)
        slotShapes_[static_cast<std::size_t>(slot)]->SetLook(BodySlotLook(model_, slot));
}

void TItemEditForm::FillCorpseList() {
    for (int row = 0; row < ItemLocations::kCorpseRows; ++row)
        CorpseStringGrid->item(row, 0)->setText(FromFileText(model_.Locations().CorpseRowText(row)));
}

void TItemEditForm::StashGridSelectCell(int column, int row) { model_.SelectGridCell(LocationKind::Stash, column, row); }
void TItemEditForm::InventoryGridSelectCell(int column, int row) {
    model_.SelectGridCell(LocationKind::Inventory, column, row);
}
void TItemEditForm::CubeGridSelectCell(int column, int row) { model_.SelectGridCell(LocationKind::Cube, column, row); }
void TItemEditForm::BeltGridSelectCell(int column, int row) { model_.SelectBeltCell(column, row); }
void TItemEditForm::BodySlotMouseDown(int slot) { model_.SelectBodySlot(slot); }
void TItemEditForm::CorpseStringGridSelectCell(int row) { model_.SelectCorpseRow(row); }

void TItemEditForm::NewItemButtonClick() { model_.NewPotionInSelectedSlot(host_.DialogsService()); }

void TItemEditForm::RemoveButtonClick() {
    model_.RemoveSelectedItem();
    model_.ClearSelectedItem();
    ShowSelectedItem();
}

ItemPtr TItemEditForm::CopySelectedItem() { return model_.CopySelectedItem(); }

ItemPtr TItemEditForm::CutSelectedItem() {
    ItemPtr copy = model_.CutSelectedItem();
    RebuildLocationGrids();
    owner_.History().Commit(tr("Cut Item"));
    return copy;
}

void TItemEditForm::PasteIntoSelectedSlot(const DiabloItem* held) {
    model_.PasteIntoSelectedSlot(held, host_.DialogsService());
    owner_.History().Commit(tr("Paste Item"));
}

// --- Showing the selected item ------------------------------------------------

void TItemEditForm::ShowSelectedItem() {
    if (refreshing_) return;
    const FlagScope refreshing(refreshing_);

    model_.SetOneSquareItems(host_.OneSquareItems());
    const DiabloItem* item = model_.SelectedItem();
    const bool has = item != nullptr;
    const bool plain = has && !item->IsEar();
    if (has) ShowPropertyValues(*item);

    for (QWidget* control : std::initializer_list<QWidget*>{CurrentDurabilityEdit, MaxDurabilityEdit, QuantityEdit,
                                                            ItemTypeComboBox, NameColorComboBox, MagicStrengthEdit})
        control->setEnabled(plain);
    for (QWidget* control : std::initializer_list<QWidget*>{IdentifiedCheckBox, SaveButton, RemoveButton,
                                                            NewbieCheckBox, ItemDescriptionEdit})
        control->setEnabled(has);
    SocketedCheckBox->setEnabled(plain && item->GetGemCount() == 0);

    if (has) {
        ShowGems(*item);
        LoadButton->setEnabled(item->GetGemCount() == 0 || item->IsEar());
    } else {
        GemmingGroupBox->setEnabled(false);
        LoadButton->setEnabled(true);
    }
    RebuildLocationGrids();
}

void TItemEditForm::ShowPropertyValues(const DiabloItem& item) {
    CurrentDurabilityEdit->setText(QString::number(item.GetCurrentDurability()));
    MaxDurabilityEdit->setText(QString::number(item.GetMaxDurability()));
    QuantityEdit->setText(QString::number(item.GetQuantity()));
    IdentifiedCheckBox->setChecked(item.IsIdentified());
    SocketedCheckBox->setChecked(item.IsSocketed());
    const Footprint size = model_.FootprintOf(item);
    RowsLabel->setText(QStringLiteral("Rows: %1").arg(size.rows));
    ColumnsLabel->setText(QStringLiteral("Columns: %1").arg(size.columns));
    ItemDescriptionEdit->setText(FromFileText(item.GetDescription()));
    ShowEntry(ItemTypeComboBox, item.GetItemType());
    RawDataLabel->setText(RawDump(item.Raw()));
    NewbieCheckBox->setChecked(item.IsNewbie());
    const unsigned quality = item.GetQuality();
    ShowEntry(NameColorComboBox, quality);
    ShowEntry(UniqueItemComboBox, quality == kUniqueQuality ? item.GetUniqueSetId() : kNotAUniqueIndex);
    const bool setItem = !item.IsEar() && quality == kSetQuality;
    SetSelectComboBox->setEnabled(setItem);
    if (setItem) ShowEntry(SetSelectComboBox, item.GetUniqueSetId() & 15);
    MagicStrengthEdit->setText(QString::number(item.GetMagicStrength()));
    MagicDWORD1Edit->setText(Hex8(item.GetMagicDWORD1()));
    MagicDWORD2Box->setText(Hex8(item.GetMagicDWORD2()));
}

void TItemEditForm::ShowGems(const DiabloItem& item) {
    const bool socketed = item.IsSocketed();
    GemmingGroupBox->setVisible(socketed);
    GemmingGroupBox->setEnabled(socketed);
    const unsigned count = item.GetGemCount();
    const ItemList& gems = item.GetGems();
    for (int i = 0; i < kGemRows; ++i) {
        const GemRow row = Gems(i);
        const auto index = static_cast<unsigned>(i);
        // The first empty row stays open for a new gem.
        row.type->setEnabled(index <= count);
        if (index < count && index < gems.size()) {
            const DiabloItem& gem = *gems[index];
            const DecodedGem code = DecodeGem(gem.GetItemType());
            ShowEntry(row.type, code.kind);
            ShowEntry(row.grade, code.grade);
            ShowEntry(row.subQuality, gem.GetQuality());
            row.grade->setEnabled(true);
            row.subQuality->setEnabled(true);
        } else {
            row.type->setCurrentIndex(0);
            row.grade->setEnabled(false);
            row.subQuality->setEnabled(false);
        }
    }
}

// --- Property handlers ----------------------------------------------------------

void TItemEditForm::NumberEditExit(QLineEdit* edit, std::int64_t limit, const std::string& tooBig,
                                   const std::function<std::uint32_t(const DiabloItem&)>& get,
                                   const std::function<void(DiabloItem&, std::uint32_t)>& set) {
    DiabloItem* item = model_.SelectedItem();
    if (!item) return;
    const QString typed = edit->text();
    const auto value = ToInteger(typed.toStdString());
    if (!value) {
        host_.DialogsService().ConversionError(InvalidIntegerText(typed.toStdString()));
        return;
    }
    if (*value > limit) {
        host_.DialogsService().Message(tooBig, message::NumberTooBig);
    } else if (*value != static_cast<std::int64_t>(get(*item))) {
        // A negative number is stored in the field's width, as the record holds it.
        set(*item, static_cast<std::uint32_t>(*value));
        owner_.Document().SetModified();
    }
    edit->setText(QString::number(get(*item)));
    ShowSelectedItem();
}

void TItemEditForm::CurrentDurabilityEditExit() {
    NumberEditExit(
        CurrentDurabilityEdit, kMaxDurability, message::MaxDurability,
        [](const DiabloItem& item) { return static_cast<std::uint32_t>(item.GetCurrentDurability()); },
        [](DiabloItem& item, std::uint32_t v) { item.SetCurrentDurability(v); });
}

void TItemEditForm::MaxDurabilityEditExit() {
    NumberEditExit(
        MaxDurabilityEdit, kMaxDurability, message::MaxDurability,
        [](const DiabloItem& item) { return static_cast<std::uint32_t>(item.GetMaxDurability()); },
        [](DiabloItem& item, std::uint32_t v) { item.SetMaxDurability(v); });
}

void TItemEditForm::QuantityEditExit() {
    NumberEditExit(
        QuantityEdit, kMaxQuantity, "Max quantity is " + std::to_string(kMaxQuantity),
        [](const DiabloItem& item) { return item.GetQuantity(); },
        [](DiabloItem& item, std::uint32_t v) { item.SetQuantity(v); });
}

void TItemEditForm::SocketedCheckBoxClick() {
    DiabloItem* item = model_.SelectedItem();
    if (refreshing_ || !item) return;
    item->SetSocketed(SocketedCheckBox->isChecked());
    owner_.Document().SetModified();
    ShowSelectedItem();
}

void TItemEditForm::IdentifiedCheckBoxClick() {
    DiabloItem* item = model_.SelectedItem();
    if (refreshing_ || !item) return;
    item->SetIdentified(IdentifiedCheckBox->isChecked());
    owner_.Document().SetModified();
    ShowSelectedItem();
}

void TItemEditForm::NewbieCheckBoxClick() {
    DiabloItem* item = model_.SelectedItem();
    if (refreshing_ || !item) return;
    item->SetNewbie(NewbieCheckBox->isChecked());
    owner_.Document().SetModified();
    ShowSelectedItem();
}

void TItemEditForm::ItemDescriptionEditExit() {
    // Only item files keep the description, so the character is not modified.
    if (DiabloItem* item = model_.SelectedItem()) item->SetDescription(ToFileText(ItemDescriptionEdit->text()));
}

void TItemEditForm::ItemTypeComboBoxChange(int index) {
    DiabloItem* item = model_.SelectedItem();
    if (refreshing_ || !item || index < 0) return;
    item->SetItemType(static_cast<unsigned>(index));
    owner_.Document().SetModified();
    ShowSelectedItem();
}

void TItemEditForm::NameColorComboBoxChange(int index) {
    DiabloItem* item = model_.SelectedItem();
    if (refreshing_ || !item || index < 0) return;
    const unsigned formerQuality = item->GetQuality();
    const auto quality = static_cast<unsigned>(index);
    item->SetQuality(quality);
    if (quality == kUniqueQuality) {
        // An item that already names a unique of its type keeps it; otherwise
        // the next unique of its base type after its present id.
        if (const auto unique = FindUniqueOfType(item->GetItemType(), item->GetUniqueSetId())) {
            item->SetUniqueSetId(*unique);
            owner_.Document().SetModified();
            ShowSelectedItem();
            return;
        }
        host_.DialogsService().Message(message::NoUniqueOfType, message::Error);
        item->SetQuality(formerQuality);
    }
    owner_.Document().SetModified();
    ShowSelectedItem();
}

void TItemEditForm::UniqueItemComboBoxExit(int index) {
    DiabloItem* item = model_.SelectedItem();
    if (refreshing_ || !item || index < 0) return;
    const auto unique = static_cast<unsigned>(index);
    if (unique == kNotAUniqueIndex) {
        item->SetQuality(kNormalQuality);
    } else {
        // Whatever the item was, it becomes the unique's base type.
        item->SetItemType(UniqueBaseType(unique));
        item->SetUniqueSetId(unique);
        item->SetQuality(kUniqueQuality);
    }
    ShowSelectedItem();
    owner_.Document().SetModified();
}

void TItemEditForm::SetSelectComboBoxChange(int index) {
    DiabloItem* item = model_.SelectedItem();
    if (refreshing_ || !item || index < 0) return;
    item->SetUniqueSetId(static_cast<unsigned>(index));
    owner_.Document().SetModified();
    ShowSelectedItem();
}

void TItemEditForm::GemTypeComboBoxChange(int row, int index) {
    DiabloItem* item = model_.SelectedItem();
    if (refreshing_ || !item || index < 0) return;
    if (index == 0) {
        item->RemoveGem(row);
    } else {
        const auto at = static_cast<std::size_t>(row);
        if (item->GetGems().size() <= at) item->AddGem(MakeGemRecord());
        DiabloItem& gem = *item->GetGems()[std::min(at, item->GetGems().size() - 1)];
        // The new kind with the grade and sub-quality the row shows; a row
        // that never showed a gem gives the defaults.
        const GemRow lists = Gems(row);
        const int grade = lists.grade->currentIndex() >= 0 ? lists.grade->currentIndex() : kNewGemGrade;
        const int subQuality =
            lists.subQuality->currentIndex() >= 0 ? lists.subQuality->currentIndex() : kNewGemSubQuality;
        gem.SetItemType(GemItemType(static_cast<unsigned>(index), static_cast<unsigned>(grade)));
        gem.SetQuality(static_cast<unsigned>(subQuality));
    }
    ShowSelectedItem();
    owner_.Document().SetModified();
}

void TItemEditForm::GemQualComboBoxChange(int row, int index) {
    DiabloItem* item = model_.SelectedItem();
    const auto at = static_cast<std::size_t>(row);
    if (refreshing_ || !item || index < 0 || at >= item->GetGems().size()) return;
    const int kind = std::max(Gems(row).type->currentIndex(), 0);
    item->GetGems()[at]->SetItemType(GemItemType(static_cast<unsigned>(kind), static_cast<unsigned>(index)));
    owner_.Document().SetModified();
}

void TItemEditForm::GemSubQualComboBoxChange(int row, int index) {
    DiabloItem* item = model_.SelectedItem();
    const auto at = static_cast<std::size_t>(row);
    if (refreshing_ || !item || index < 0 || at >= item->GetGems().size()) return;
    item->GetGems()[at]->SetQuality(static_cast<unsigned>(index));
    owner_.Document().SetModified();
}

void TItemEditForm::MagicStrengthEditExit() {
    DiabloItem* item = model_.SelectedItem();
    if (!item) return;
    const std::string typed = MagicStrengthEdit->text().toStdString();
    const auto value = ToInteger(typed);
    if (!value) {
        host_.DialogsService().ConversionError(InvalidIntegerText(typed));
        return;
    }
    if (*value < kMinMagicStrength || *value > kMaxMagicStrength) {
        host_.DialogsService().Message(message::LevelRestriction, message::ValueOutOfRange);
    } else {
        item->SetMagicStrength(static_cast<unsigned>(*value));
        owner_.Document().SetModified();
    }
    ShowSelectedItem();
}

void TItemEditForm::DwordEditExit(QLineEdit* edit, void (DiabloItem::*set)(std::uint32_t)) {
    DiabloItem* item = model_.SelectedItem();
    if (!item) return;
    const std::string typed = "0x" + edit->text().toStdString();
    const auto value = HexToDword(typed);
    if (!value) {
        host_.DialogsService().ConversionError(InvalidIntegerText(typed));
        return;
    }
    (item->*set)(*value);
    owner_.Document().SetModified();
    ShowSelectedItem();
}

void TItemEditForm::MagicDWORD1EditExit() { DwordEditExit(MagicDWORD1Edit, &DiabloItem::SetMagicDWORD1); }
void TItemEditForm::MagicDWORD2BoxExit() { DwordEditExit(MagicDWORD2Box, &DiabloItem::SetMagicDWORD2); }

// --- Item files -----------------------------------------------------------------

std::string TItemEditForm::DialogFolder() const {
    // The remembered folder ends with a separator; the dialog takes it without
    // one, except for a root folder.
    std::string folder = host_.IteDirectory();
    const bool root = folder.size() == 1 || (folder.size() == 3 && folder[1] == ':');
    if (!folder.empty() && !root && kSeparators.find(folder.back()) != std::string_view::npos) folder.pop_back();
    return folder;
}

void TItemEditForm::RememberIteDirectory(const std::string& fileName) {
    const auto last = fileName.find_last_of(kSeparators);
    host_.SetIteDirectory(last == std::string::npos ? std::string() : fileName.substr(0, last + 1));
}

void TItemEditForm::SaveButtonClick() {
    const DiabloItem* item = model_.SelectedItem();
    if (!item) return;
    Dialogs& dialogs = host_.DialogsService();
    if (item->GetGemCount() > 0) dialogs.Message(message::GemmedNotice, message::NoticeCaption);

    FileDialogOptions options;
    options.title = "Save item as...";
    options.initialFolder = DialogFolder();
    options.initialFileName = "*.ite";
    options.defaultExtension = "ite";
    options.filters = {{"Item files (*.item,*.ite)", "*.item;*.ite"}, {"All files (*.*)", "*.*"}};
    options.confirmOverwrite = true;
    const auto name = dialogs.SaveFileName(options);
    if (!name) return;

    // The folder is remembered before the file is written, whatever the write gives.
    RememberIteDirectory(*name);
    if (!WriteItemFile(*name, *item, host_.OneSquareItems())) dialogs.Message(message::WriteFailed, message::Error);
}

void TItemEditForm::LoadButtonClick() {
    Dialogs& dialogs = host_.DialogsService();
    FileDialogOptions options;
    options.title = "Choose an item file to put in the selected slot";
    options.initialFolder = DialogFolder();
    options.defaultExtension = "item";
    options.filters = {{"item files (*.item;*.ite)", "*.item;*.ite"}, {"All files (*.*)", "*.*"}};
    options.mustExist = true;
    options.readOnlyBoxTicked = true;
    const auto name = dialogs.OpenFileName(options);
    if (!name) return;

    RememberIteDirectory(*name);
    ItemPtr item = ReadItemFile(*name);
    if (!item) {
        dialogs.Message(message::ReadFailed, message::ReadFailed);
        return;
    }
    // The loaded item replaces whatever the selected place held and becomes
    // the selected item.
    owner_.Document().SetModified();
    model_.RemoveSelectedItem();
    model_.PutItemIntoSelectedSlot(std::move(item), dialogs);
}

}  // namespace tallowby
