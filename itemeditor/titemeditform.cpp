// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/titemeditform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "base/dialogs.h"
#include "character/characterhistory.h"
#include "itemeditor/itemdrag.h"
#include "itemeditor/itemeditorhost.h"
#include "itemeditor/listpopupstyle.h"
#include "items/catalogue.h"
#include "items/clipboardpayload.h"
#include "items/itemfile.h"
#include "platform/accessiblelists.h"
#include "platform/coretexts.h"
#include "platform/filenames.h"
#include "platform/filetextvalidator.h"
#include "platform/itemclipboard.h"
#include "platform/widgettext.h"
#include "savefile/characterdocument.h"
#include "savefile/numberconversion.h"
#include "savefile/skilltables.h"
#include "ui_titemeditform.h"

namespace tallowby {

namespace {

// The corpse list's column is at least this wide; its rows are this high.
constexpr int kCorpseColumnWidth = 95;
constexpr int kCorpseRowHeight = 15;
// The raw dump: 27 bytes of two digits and a blank each.
constexpr int kRawDumpLength = 81;
// The base type list drops down with this many rows.
constexpr int kTypeListRows = 15;

constexpr int kGemRows = 3;

namespace message {
constexpr const char* MaxDurability = QT_TRANSLATE_NOOP("TItemEditForm", "Max durability is 255");
constexpr const char* NumberTooBig = QT_TRANSLATE_NOOP("TItemEditForm", "Number too big");
constexpr const char* MaxQuantity = QT_TRANSLATE_NOOP("TItemEditForm", "Max quantity is %1");
constexpr const char* LevelRestriction =
    QT_TRANSLATE_NOOP("TItemEditForm", "Level restriction must be between 1 and 127");
constexpr const char* ValueOutOfRange = QT_TRANSLATE_NOOP("TItemEditForm", "Value out of range");
constexpr const char* NoUniqueOfType = QT_TRANSLATE_NOOP("TItemEditForm", "There is no unique item of this type");
constexpr const char* Error = QT_TRANSLATE_NOOP("TItemEditForm", "Error");
constexpr const char* GemmedNotice =
    QT_TRANSLATE_NOOP("TItemEditForm", "Selected item is gemmed, and the gems will NOT be saved with it");
constexpr const char* NoticeCaption = QT_TRANSLATE_NOOP("TItemEditForm", "Notice:");
constexpr const char* WriteFailed = QT_TRANSLATE_NOOP("TItemEditForm", "Failed to open file");
constexpr const char* ReadFailed = QT_TRANSLATE_NOOP("TItemEditForm", "Error opening file");
constexpr const char* SaveTitle = QT_TRANSLATE_NOOP("TItemEditForm", "Save item as...");
constexpr const char* LoadTitle = QT_TRANSLATE_NOOP("TItemEditForm", "Choose an item file to put in the selected slot");
constexpr const char* SaveFilter = QT_TRANSLATE_NOOP("TItemEditForm", "Item files (*.item,*.ite)");
constexpr const char* LoadFilter = QT_TRANSLATE_NOOP("TItemEditForm", "item files (*.item;*.ite)");
constexpr const char* AllFiles = QT_TRANSLATE_NOOP("TItemEditForm", "All files (*.*)");
constexpr const char* NoRoomInStash =
    QT_TRANSLATE_NOOP("TItemEditForm", "The stash has no free place for the selected items: nothing was moved");
constexpr const char* NoRoomInInventory =
    QT_TRANSLATE_NOOP("TItemEditForm", "The inventory has no free place for the selected items: nothing was moved");
constexpr const char* NoRoomInCube =
    QT_TRANSLATE_NOOP("TItemEditForm", "The Horadric cube has no free place for the selected items: nothing was moved");
constexpr const char* NoRoomForLoaded = QT_TRANSLATE_NOOP(
    "TItemEditForm", "The inventory, the stash and the cube have no free place for the item: nothing was loaded");
constexpr const char* NoRoomToPaste =
    QT_TRANSLATE_NOOP("TItemEditForm", "There is no room here for the items on the clipboard: nothing was pasted");
}  // namespace message

// A message text of this window in the user's language, as the dialogs take it.
std::string Tr(const char* text) { return QCoreApplication::translate("TItemEditForm", text).toStdString(); }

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

// The record's bytes in hexadecimal, each followed by a space.
QString SpacedDump(const ItemRecord& raw) {
    QString dump;
    for (const std::uint8_t byte : raw) dump += QStringLiteral("%1 ").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return dump;
}

// The record as the label along the bottom shows it: byte by byte where that
// fits its 81 characters, else (a 31-byte record) in words of four bytes.
QString RawDump(const ItemRecord& raw) {
    if (3 * raw.size() <= static_cast<std::size_t>(kRawDumpLength)) return SpacedDump(raw);
    QString dump;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        dump += QStringLiteral("%1").arg(raw[i], 2, 16, QLatin1Char('0')).toUpper();
        if (i % 4 == 3) dump += QLatin1Char(' ');
    }
    return dump;
}

// The width of a list's widest entry in its font. The lists of every editor
// hold the same entries, so each list and font is measured once.
int WidestEntry(const QComboBox& list) {
    static std::map<std::pair<QString, QString>, int> measured;
    const std::pair<QString, QString> key{list.objectName(), list.font().key()};
    if (const auto found = measured.find(key); found != measured.end()) return found->second;
    const QFontMetrics metrics(list.font());
    int widest = 0;
    for (int i = 0; i < list.count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(list.itemText(i)));
    measured.emplace(key, widest);
    return widest;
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

TItemEditForm::TItemEditForm(ItemEditorOwner& owner, ItemEditorHost& host, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TItemEditForm>()),
      owner_(owner),
      ownerAlive_(owner.OwnerWindow()),
      host_(host),
      model_(owner.Document(), host.OneSquareItems()) {
    SetUpForm(*ui_, *this);
    BindControls();
    SetUpLocations();
    SetUpBodySlots();
    SetUpProperties();
    SetUpHints();
    SetUpDragAndDrop();
    AnnounceListValues(*this);

    model_.OnSelectionChanged([this] { ShowSelectedItem(); });
    // Nothing is selected: the controls offer what an empty place offers.
    ShowSelectedItem();
    InstallKeyPreview();
    // This window's changes are steps of its character's history, and every
    // change of the character, whichever window made it, is shown here.
    CharacterHistory& history = owner_.History();
    history.AddTypingCommit(this, [this] { return CommitPendingEdit(); });
    for (const auto& [edit, handler] : exitHandlers_) history.LetBoxKeepItsUndo(edit);
    connect(&history, &CharacterHistory::documentChanged, this, &TItemEditForm::ShowDocument);
}

TItemEditForm::~TItemEditForm() = default;

// --- Building the window ----------------------------------------------------

void TItemEditForm::SetUpForm(Ui::TItemEditForm& ui, QWidget& form) {
    // The font comes first, so that the controls are made in it rather than
    // told of a new one.
    form.setFont(WindowFont());
    ui.setupUi(&form);
    // The grids have the locations' fixed numbers of cells.
    const ItemLocations fixed;
    for (const auto& [grid, kind] :
         {std::pair{ui.InventoryGrid, LocationKind::Inventory}, std::pair{ui.StashGrid, LocationKind::Stash},
          std::pair{ui.CubeGrid, LocationKind::Cube}, std::pair{ui.BeltGrid, LocationKind::Belt}}) {
        const LocationGrid& cells = *fixed.Grid(kind);
        grid->SetCellCount(cells.Columns(), cells.Rows());
    }
    // The corpse list: one column of 15 rows, 15 pixels each, no headers; a
    // click selects a whole row. The column is wide enough for the longest
    // base type text, so no row is cut. A corpse holding more items (a file
    // made elsewhere) gets a row for each, and the list scrolls.
    QTableWidget& corpses = *ui.CorpseStringGrid;
    corpses.setFont(WindowFont());
    corpses.setColumnWidth(0, CorpseColumnWidth(corpses.font()));
    FitCorpseRows(corpses, ItemLocations::kCorpseRows);

    const QFont narrow = NarrowFont();
    for (QComboBox* list :
         {ui.GemTypeComboBox0, ui.GemTypeComboBox1, ui.GemTypeComboBox2, ui.GemQualComboBox0, ui.GemQualComboBox1,
          ui.GemQualComboBox2, ui.GemSubQualComboBox0, ui.GemSubQualComboBox1, ui.GemSubQualComboBox2})
        list->setFont(narrow);
    for (QLabel* label : {ui.GemLabel0, ui.GemLabel1, ui.GemLabel2}) label->setFont(narrow);
    // The gem rows keep their room while hidden, so showing another item
    // moves no control.
    QSizePolicy gemPolicy = ui.GemmingGroupBox->sizePolicy();
    gemPolicy.setRetainSizeWhenHidden(true);
    ui.GemmingGroupBox->setSizePolicy(gemPolicy);
    // The raw record along the bottom, wide enough for its 81 characters.
    // It and the footprint labels keep one size whatever they show, so that
    // a new selection lays nothing out anew.
    ui.RawDataLabel->setFont(FixedFont());
    FitChangingLabels(ui);
    FillLists(ui, form);
}

void TItemEditForm::BindControls() {
    // The form's controls under the names the rest of the program uses.
    StashGrid = ui_->StashGrid;
    InventoryGrid = ui_->InventoryGrid;
    CubeGrid = ui_->CubeGrid;
    BeltGrid = ui_->BeltGrid;
    EquippedGroupBox = ui_->EquippedGroupBox;
    HeadShape = ui_->HeadShape;
    AmuletShape = ui_->AmuletShape;
    ChestShape = ui_->ChestShape;
    WeaponShape = ui_->WeaponShape;
    ShieldShape = ui_->ShieldShape;
    RingShape1 = ui_->RingShape1;
    RingShape2 = ui_->RingShape2;
    BeltShape = ui_->BeltShape;
    FeetShape = ui_->FeetShape;
    HandShape = ui_->HandShape;
    CorpseStringGrid = ui_->CorpseStringGrid;
    NewItemButton = ui_->NewItemButton;
    RemoveButton = ui_->RemoveButton;
    CurrentDurabilityEdit = ui_->CurrentDurabilityEdit;
    MaxDurabilityEdit = ui_->MaxDurabilityEdit;
    QuantityEdit = ui_->QuantityEdit;
    SocketedCheckBox = ui_->SocketedCheckBox;
    IdentifiedCheckBox = ui_->IdentifiedCheckBox;
    NewbieCheckBox = ui_->NewbieCheckBox;
    RowsLabel = ui_->RowsLabel;
    ColumnsLabel = ui_->ColumnsLabel;
    ItemDescriptionEdit = ui_->ItemDescriptionEdit;
    ItemTypeComboBox = ui_->ItemTypeComboBox;
    NameColorComboBox = ui_->NameColorComboBox;
    UniqueItemComboBox = ui_->UniqueItemComboBox;
    SetSelectComboBox = ui_->SetSelectComboBox;
    GemmingGroupBox = ui_->GemmingGroupBox;
    GemTypeComboBox0 = ui_->GemTypeComboBox0;
    GemTypeComboBox1 = ui_->GemTypeComboBox1;
    GemTypeComboBox2 = ui_->GemTypeComboBox2;
    GemQualComboBox0 = ui_->GemQualComboBox0;
    GemQualComboBox1 = ui_->GemQualComboBox1;
    GemQualComboBox2 = ui_->GemQualComboBox2;
    GemSubQualComboBox0 = ui_->GemSubQualComboBox0;
    GemSubQualComboBox1 = ui_->GemSubQualComboBox1;
    GemSubQualComboBox2 = ui_->GemSubQualComboBox2;
    MagicStrengthEdit = ui_->MagicStrengthEdit;
    MagicDWORD1Edit = ui_->MagicDWORD1Edit;
    MagicDWORD2Box = ui_->MagicDWORD2Box;
    RawDataLabel = ui_->RawDataLabel;
    SaveButton = ui_->SaveButton;
    LoadButton = ui_->LoadButton;
}

void TItemEditForm::SetUpLocations() {
    struct GridPlace {
        LocationGridWidget* grid;
        LocationKind kind;
    };
    for (const GridPlace& g :
         {GridPlace{InventoryGrid, LocationKind::Inventory}, GridPlace{StashGrid, LocationKind::Stash},
          GridPlace{CubeGrid, LocationKind::Cube}, GridPlace{BeltGrid, LocationKind::Belt}}) {
        LocationGridWidget* grid = g.grid;
        const LocationKind kind = g.kind;
        if (kind == LocationKind::Belt)
            grid->SetLookSource([this](int column, int row) { return BeltCellLook(model_, column, row); });
        else
            grid->SetLookSource([this, kind](int column, int row) { return GridCellLook(model_, kind, column, row); });
        // The focus frame: the current cell, or where Ctrl with an arrow
        // key has moved it.
        grid->SetCurrentCellSource([this, kind] { return model_.FocusCell(kind); });
        connect(grid, &LocationGridWidget::focusMoved, this, [this, kind, grid](int column, int row) {
            model_.MoveFocusCell(kind, column, row);
            // The status bar and screen readers hear the cell under the frame.
            ShowCellStatus(grid, column, row);
        });
        grid->SetOutlineSource([this, kind] { return GridOutlines(model_, kind); });
        grid->SetLabelSource([this, kind] { return GridLabels(model_, kind, hintWords_.ear); });
        grid->SetHintSource([this, kind](int column, int row) { return GridCellHint(kind, column, row); });
        // Ctrl+click and Shift+click select several items of the grid.
        connect(grid, &LocationGridWidget::cellToggled, this,
                [this, kind](int column, int row) { model_.ToggleCell(kind, column, row); });
        connect(grid, &LocationGridWidget::rangeSelected, this,
                [this, kind](int column, int row) { model_.SelectRange(kind, column, row); });
    }
    connect(StashGrid, &LocationGridWidget::cellSelected, this, &TItemEditForm::StashGridSelectCell);
    connect(InventoryGrid, &LocationGridWidget::cellSelected, this, &TItemEditForm::InventoryGridSelectCell);
    connect(CubeGrid, &LocationGridWidget::cellSelected, this, &TItemEditForm::CubeGridSelectCell);
    connect(BeltGrid, &LocationGridWidget::cellSelected, this, &TItemEditForm::BeltGridSelectCell);

    // The corpse list starts with a current row and no selection, so that the focus
    // coming to it selects nothing. A click selects the row even when it is
    // already the current one; the keyboard moves the current row.
    CorpseStringGrid->selectionModel()->setCurrentIndex(CorpseStringGrid->model()->index(0, 0),
                                                        QItemSelectionModel::NoUpdate);
    connect(CorpseStringGrid, &QTableWidget::cellPressed, this,
            [this](int row, int) { CorpseStringGridSelectCell(row); });
    connect(CorpseStringGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0) CorpseStringGridSelectCell(row);
    });

    connect(NewItemButton, &QPushButton::clicked, this, &TItemEditForm::NewItemButtonClick);
    connect(RemoveButton, &QPushButton::clicked, this, &TItemEditForm::RemoveButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &TItemEditForm::SaveButtonClick);
    connect(LoadButton, &QPushButton::clicked, this, &TItemEditForm::LoadButtonClick);
}

void TItemEditForm::SetUpBodySlots() {
    using Kind = SlotShape::Kind;
    struct SlotPlace {
        SlotShape* shape;
        int slot;
        const char* hint;
        bool showHint;
        Kind kind;
    };
    const SlotPlace places[] = {
        {HeadShape, bodyslot::Head, QT_TR_NOOP("Head slot"), true, Kind::Circle},
        {AmuletShape, bodyslot::Amulet, QT_TR_NOOP("Amulet slot"), true, Kind::Rectangle},
        {ChestShape, bodyslot::Chest, QT_TR_NOOP("Chest slot"), true, Kind::RoundRect},
        {WeaponShape, bodyslot::Weapon, QT_TR_NOOP("Weapon slot"), false, Kind::Rectangle},
        {ShieldShape, bodyslot::Shield, QT_TR_NOOP("Shield Slot"), false, Kind::Rectangle},
        {RingShape1, bodyslot::Ring1, QT_TR_NOOP("Ring Slot"), true, Kind::Rectangle},
        {RingShape2, bodyslot::Ring2, QT_TR_NOOP("Ring slot"), true, Kind::Rectangle},
        {BeltShape, bodyslot::Belt, QT_TR_NOOP("Belt slot"), false, Kind::Rectangle},
        {FeetShape, bodyslot::Feet, QT_TR_NOOP("Feet Slot"), false, Kind::Rectangle},
        {HandShape, bodyslot::Hands, QT_TR_NOOP("Hand slot"), false, Kind::Rectangle},
    };
    for (const SlotPlace& s : places) {
        s.shape->SetShapeKind(s.kind);
        s.shape->SetHint(tr(s.hint), s.showHint);
        const int slot = s.slot;
        connect(s.shape, &SlotShape::pressed, this, [this, slot] { BodySlotMouseDown(slot); });
        slotShapes_[static_cast<std::size_t>(slot)] = s.shape;
    }
}

void TItemEditForm::SetUpProperties() {
    const std::pair<QLineEdit*, ExitHandler> edits[] = {
        {CurrentDurabilityEdit, &TItemEditForm::CurrentDurabilityEditExit},
        {MaxDurabilityEdit, &TItemEditForm::MaxDurabilityEditExit},
        {QuantityEdit, &TItemEditForm::QuantityEditExit},
        {MagicStrengthEdit, &TItemEditForm::MagicStrengthEditExit},
        {MagicDWORD1Edit, &TItemEditForm::MagicDWORD1EditExit},
        {MagicDWORD2Box, &TItemEditForm::MagicDWORD2BoxExit},
        {ItemDescriptionEdit, &TItemEditForm::ItemDescriptionEditExit},
    };
    for (const auto& [edit, exit] : edits) {
        const ExitHandler handler = exit;
        connect(edit, &QLineEdit::returnPressed, this, [this, handler] { RunExitHandler(handler); });
        exitHandlers_.emplace_back(edit, handler);
    }
    // What the box shows is what an item file stores: only the file's 8-bit
    // characters can be typed.
    ItemDescriptionEdit->setValidator(new FileTextValidator(ItemDescriptionEdit));
    ItemDescriptionEdit->setEnabled(false);

    connect(SocketedCheckBox, &QCheckBox::clicked, this, &TItemEditForm::SocketedCheckBoxClick);
    connect(IdentifiedCheckBox, &QCheckBox::clicked, this, &TItemEditForm::IdentifiedCheckBoxClick);
    connect(NewbieCheckBox, &QCheckBox::clicked, this, &TItemEditForm::NewbieCheckBoxClick);

    listHandlers_ = {
        {NameColorComboBox, [this](int index) { NameColorComboBoxChange(index); }},
        {ItemTypeComboBox, [this](int index) { ItemTypeComboBoxChange(index); }},
        {UniqueItemComboBox, [this](int index) { UniqueItemComboBoxExit(index); }},
        {SetSelectComboBox, [this](int index) { SetSelectComboBoxChange(index); }},
    };
    for (int i = 0; i < kGemRows; ++i) {
        const GemRow row = Gems(i);
        listHandlers_.emplace(row.type, [this, i](int index) { GemTypeComboBoxChange(i, index); });
        listHandlers_.emplace(row.grade, [this, i](int index) { GemQualComboBoxChange(i, index); });
        listHandlers_.emplace(row.subQuality, [this, i](int index) { GemSubQualComboBoxChange(i, index); });
    }
    for (const auto& [list, handler] : listHandlers_) {
        QComboBox* const chosen = list;
        connect(chosen, &QComboBox::activated, this, [this, chosen](int index) { ListActivated(chosen, index); });
    }
}

void TItemEditForm::ListActivated(QComboBox* list, int index) {
    // The arrow keys, type-ahead and the wheel on a closed list only show
    // the entries passed on the way: the choice is applied once, as one
    // step, when the user settles on one (Return, or the focus leaving);
    // a choice in the list's drop-down is settled at once.
    if (list == browsingList_) {
        pendingChoice_ = PendingChoice{list, index, model_.SelectedItem()};
        return;
    }
    pendingChoice_.reset();
    ApplyChoice(list, index);
}

void TItemEditForm::ApplyChoice(QComboBox* list, int index) {
    const auto handler = listHandlers_.find(list);
    if (handler != listHandlers_.end()) handler->second(index);
}

bool TItemEditForm::SettleChoice() {
    if (!pendingChoice_) return false;
    const PendingChoice choice = *pendingChoice_;
    pendingChoice_.reset();
    // A choice made for an item that is no longer the selected one (the
    // selection moved meanwhile) is no choice for the item shown now.
    if (!choice.list || choice.item != model_.SelectedItem()) return false;
    ApplyChoice(choice.list, choice.index);
    return true;
}

void TItemEditForm::DropChoice() {
    if (!pendingChoice_) return;
    pendingChoice_.reset();
    ShowSelectedItem();
}

void TItemEditForm::FitChangingLabels(Ui::TItemEditForm& ui) {
    const QFontMetrics fixed(ui.RawDataLabel->font());
    ui.RawDataLabel->setFixedSize(fixed.horizontalAdvance(QString(kRawDumpLength, 'F')) + 2, fixed.height() + 2);
    for (const auto& [label, longest] :
         {std::pair{ui.RowsLabel, tr("Rows: %1").arg(88)}, std::pair{ui.ColumnsLabel, tr("Columns: %1").arg(88)}}) {
        const QFontMetrics metrics(label->font());
        label->setFixedSize(metrics.horizontalAdvance(longest) + 4, metrics.height() + 2);
    }
}

void TItemEditForm::FitLongLists(Ui::TItemEditForm& ui) {
    // The long lists take the width of their widest entry, measured once for
    // each font, rather than measuring all their entries in every window;
    // their drop-downs show every entry whole.
    for (QComboBox* list : {ui.ItemTypeComboBox, ui.UniqueItemComboBox}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        const int widest = WidestEntry(*list);
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QSize box = list->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                          QSize(widest + 4, list->fontMetrics().height()), list);
        list->setMinimumWidth(box.width());
        list->view()->setMinimumWidth(widest + 32);
    }
}

void TItemEditForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && RowsLabel) {
        FitChangingLabels(*ui_);
        FitLongLists(*ui_);
    }
    QWidget::changeEvent(event);
}

void TItemEditForm::SetUpHints() {
    // Every hint shows beside the pointer and, in one line, in the main
    // window's status bar.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->statusTip().isEmpty() && !w->toolTip().isEmpty()) w->setStatusTip(w->toolTip());
    hintWords_ = TranslatedHintWords();
}

ItemHintWords TItemEditForm::TranslatedHintWords() {
    auto t = [](const char* text) { return tr(text).toStdString(); };
    ItemHintWords w;
    w.ear = t(QT_TR_NOOP("%1's ear"));
    w.quality = t(QT_TR_NOOP("Quality: %1"));
    w.unique = t(QT_TR_NOOP("Unique: %1"));
    w.set = t(QT_TR_NOOP("Set: %1"));
    w.unknownUnique = t(QT_TR_NOOP("unknown (%1)"));
    w.durability = t(QT_TR_NOOP("Durability: %1 / %2"));
    w.quantity = t(QT_TR_NOOP("Quantity: %1"));
    w.gemLine = t(QT_TR_NOOP("Gem %1: %2"));
    //: A gem's name in an item's hint: %1 its grade, %2 its kind ("Flawless Ruby").
    w.gemName = t(QT_TR_NOOP("%1 %2"));
    w.outsideArea = t(QT_TR_NOOP("Drawn red: it lies outside the game's own area"));
    w.overlapping = t(QT_TR_NOOP("Drawn red: it shares its place with another item"));
    w.slotItem = t(QT_TR_NOOP("Item %1 of %2 in this slot"));
    w.nextInSlot = t(QT_TR_NOOP("Choose the slot again for the next item"));
    for (unsigned q = 0; q < kQualityCount; ++q)
        w.qualities[q] = CoreTexts::Translate(QualityListEntry(q)).toStdString();
    for (unsigned g = 0; g < kGemGradeCount; ++g)
        w.gemGrades[g] = CoreTexts::Translate(GemGradeListEntry(g)).toStdString();
    w.gridPlace = t(QT_TR_NOOP("%1, row %2, column %3"));
    w.wornPlace = t(QT_TR_NOOP("Worn: %1"));
    w.corpsePlace = t(QT_TR_NOOP("Corpse, row %1"));
    w.stash = t(QT_TR_NOOP("Stash"));
    w.inventory = t(QT_TR_NOOP("Inventory"));
    w.cube = t(QT_TR_NOOP("Horadric Cube"));
    w.belt = t(QT_TR_NOOP("Belt"));
    const char* const slotNames[] = {QT_TR_NOOP("no slot"), QT_TR_NOOP("Head"),   QT_TR_NOOP("Amulet"),
                                     QT_TR_NOOP("Chest"),   QT_TR_NOOP("Weapon"), QT_TR_NOOP("Shield"),
                                     QT_TR_NOOP("Ring 1"),  QT_TR_NOOP("Ring 2"), QT_TR_NOOP("Belt"),
                                     QT_TR_NOOP("Feet"),    QT_TR_NOOP("Hands")};
    for (std::size_t i = 0; i < w.bodySlots.size(); ++i) w.bodySlots[i] = t(slotNames[i]);
    w.unknownSlot = t(QT_TR_NOOP("slot %1"));
    w.earOwner = t(QT_TR_NOOP("%1, level %2"));
    w.unknownClass = t(QT_TR_NOOP("class %1"));
    for (std::size_t i = 0; i < w.classes.size(); ++i)
        w.classes[i] = CoreTexts::Translate(SkillTables::ClassNames()[i]).toStdString();
    return w;
}

int TItemEditForm::CorpseColumnWidth(const QFont& font) {
    // Measured once for the program: the widest text a corpse row can show.
    static const int widest = [&font] {
        const QFontMetrics metrics(font);
        int width = metrics.horizontalAdvance(CoreTexts::Translate(MessageId::EmptyCorpseRow));
        for (unsigned type = 0; type < kItemTypeCount; ++type)
            width = std::max(width, metrics.horizontalAdvance(FromFileText(ItemTypeText(type))));
        return width;
    }();
    // The cell's own margins on either side of the text.
    return std::max(kCorpseColumnWidth, widest + 12);
}

QSize TItemEditForm::sizeHint() const { return FormSizeHint(*ui_, *this); }

QSize TItemEditForm::FormSizeHint(const Ui::TItemEditForm& ui, const QWidget& form) {
    // The whole form without scrolling; the scroll area alone would offer
    // far less.
    const QMargins margins = form.layout() ? form.layout()->contentsMargins() : QMargins();
    return ui.FormContents->sizeHint() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void TItemEditForm::FillLists(Ui::TItemEditForm& ui, QWidget& form) {
    // Filled once; each list then starts with no entry chosen.
    // The catalogue's texts are turned into list entries once for the program;
    // every editor fills its lists from them in one step each.
    // The game's names stay as the catalogue holds them; the entries that are
    // the program's own words are shown in the user's language.
    auto texts = [](unsigned count, auto text) {
        QStringList list;
        list.reserve(static_cast<qsizetype>(count));
        for (unsigned i = 0; i < count; ++i) list.push_back(CoreTexts::Translate(Text(text(i)), &FromFileText));
        return list;
    };
    static const QStringList types = texts(kItemTypeCount, ItemTypeText);
    static const QStringList qualities = texts(kQualityCount, QualityListEntry);
    static const QStringList uniques = texts(kUniqueListSize, UniqueListEntry);
    static const QStringList sets = texts(kSetListSize, SetName);
    static const QStringList gemKinds = texts(kGemKindCount, GemKindListEntry);
    static const QStringList gemGrades = texts(kGemGradeCount, GemGradeListEntry);
    static const QStringList gemQualities = texts(kGemQualityCount, GemQualityListEntry);
    ui.ItemTypeComboBox->addItems(types);
    ui.NameColorComboBox->addItems(qualities);
    ui.UniqueItemComboBox->addItems(uniques);
    ui.SetSelectComboBox->addItems(sets);
    for (QComboBox* list : {ui.GemTypeComboBox0, ui.GemTypeComboBox1, ui.GemTypeComboBox2}) list->addItems(gemKinds);
    for (QComboBox* list : {ui.GemQualComboBox0, ui.GemQualComboBox1, ui.GemQualComboBox2}) list->addItems(gemGrades);
    for (QComboBox* list : {ui.GemSubQualComboBox0, ui.GemSubQualComboBox1, ui.GemSubQualComboBox2})
        list->addItems(gemQualities);
    ui.ItemTypeComboBox->setMaxVisibleItems(kTypeListRows);
    FitLongLists(ui);
    // Made after the lists, so that it outlives them when the window goes.
    auto* popupStyle = new ListPopupStyle;
    popupStyle->setParent(&form);
    for (QComboBox* list : form.findChildren<QComboBox*>()) {
        list->setStyle(popupStyle);
        // A list takes the wheel only once it has the focus (see eventFilter),
        // and the wheel does not give it the focus.
        list->setFocusPolicy(Qt::StrongFocus);
        list->setCurrentIndex(-1);
        // A list longer than its drop-down shows its scroll bar, so the user
        // sees at once that there is more.
        if (list->count() > list->maxVisibleItems()) list->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        // The grids, the body slots and the corpse list take dropped items.
        if (auto* target = qobject_cast<QWidget*>(watched); target && target->acceptDrops() && target != this)
            if (DragEvent(target, event)) return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // A corpse row's item is dragged once the pointer has moved far
        // enough with the left button held.
        if (watched == CorpseStringGrid->viewport()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (event->type() == QEvent::MouseButtonPress) {
                corpsePress_.reset();
                if (mouse->button() == Qt::LeftButton) corpsePress_.emplace(at, CorpseStringGrid->rowAt(at.y()));
            } else if (event->type() == QEvent::MouseButtonRelease) {
                corpsePress_.reset();
            } else if (corpsePress_ && (mouse->buttons() & Qt::LeftButton)) {
                // The row pressed stays the selected one: the list does not
                // follow the pointer to the next row while a drag may start.
                if ((at - corpsePress_->first).manhattanLength() < QApplication::startDragDistance()) return true;
                const int row = corpsePress_->second;
                corpsePress_.reset();
                if (model_.SelectedLocation() == LocationKind::Corpse && model_.SelectedRow() == row &&
                    model_.SelectedItem())
                    StartItemDrag(0, 0);
                return true;
            }
        }
        break;
    case QEvent::ShortcutOverride:
        // Claim the clipboard keys, so that no menu shortcut takes them; the
        // key press then comes here. An edit box keeps them for its text.
        if (IsClipboardKey(static_cast<QKeyEvent*>(event)) && !EditsText(watched)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (auto* list = qobject_cast<QComboBox*>(watched)) {
            // Return settles the entry the keys have shown; Escape goes back
            // to the item's own; any other key browses the closed list.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (SettleChoice()) return true;
            } else if (key->key() == Qt::Key_Escape && pendingChoice_ && pendingChoice_->list == list) {
                DropChoice();
                return true;
            } else if (BrowsesList(*key)) {
                return Browse(list, event);
            }
        }
        if (!EditsText(watched) && FormKeyDown(key)) return true;
        break;
    }
    case QEvent::Wheel:
        // A wheel turned over a list the user is not working in scrolls the
        // window: a list that took it would change the item under the
        // pointer while the user only meant to reach the lower controls.
        if (auto* list = qobject_cast<QComboBox*>(watched)) {
            if (!list->hasFocus()) {
                QCoreApplication::sendEvent(ui_->FormScrollArea->viewport(), event);
                return true;
            }
            return Browse(list, event);
        }
        break;
    case QEvent::FocusOut: {
        // A list the focus leaves applies the entry its keys have shown.
        if (qobject_cast<QComboBox*>(watched) && pendingChoice_ && pendingChoice_->list == watched &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            SettleChoice();
            break;
        }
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

bool TItemEditForm::EditsText(const QObject* watched) {
    // While an edit box has the focus, Ctrl+C, Ctrl+X and Ctrl+V copy, cut
    // and paste its text; everywhere else they act on items. The definition's
    // key preview gave them to the items everywhere, so Ctrl+V in a text box
    // replaced the selected item by the held one.
    const auto* edit = qobject_cast<const QLineEdit*>(watched);
    return edit && edit->isEnabled() && !edit->isReadOnly();
}

bool TItemEditForm::FormKeyDown(QKeyEvent* key) {
    // Delete removes the selected item, as the Remove button does, in the
    // place whose focus frame shows.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        SelectFocusedPlace();
        if (!model_.SelectedItem()) return false;
        RemoveButtonClick();
        return true;
    }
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

bool TItemEditForm::BrowsesList(const QKeyEvent& key) {
    // The keys a closed list takes to show another entry: the arrows, the
    // page keys, Home and End, and type-ahead.
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: break;
    }
    const QString text = key.text();
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !text.isEmpty() &&
           text.front().isPrint() && key.key() != Qt::Key_Space;
}

bool TItemEditForm::Browse(QComboBox* list, QEvent* event) {
    // The list handles the event here, marked as browsed while it does, so
    // that what it reports showing is no settled choice.
    browsingList_ = list;
    static_cast<QObject*>(list)->event(event);
    browsingList_ = nullptr;
    return true;
}

bool TItemEditForm::CommitPendingEdit() {
    if (exiting_) return true;
    // An entry shown in a list by its keys is the user's choice too.
    SettleChoice();
    auto* edit = qobject_cast<QLineEdit*>(focusWidget());
    if (!edit || !edit->isModified()) return true;
    // With no item selected the text belongs to no item: nothing to store.
    if (!model_.SelectedItem()) {
        edit->setModified(false);
        return true;
    }
    for (const auto& [box, handler] : exitHandlers_) {
        if (box != edit) continue;
        RunExitHandler(handler);
        // A stored value is shown again, which clears the box's modified
        // state; text that could not be stored stays as typed.
        return !edit->isModified();
    }
    return true;
}

void TItemEditForm::closeEvent(QCloseEvent* event) {
    // The items stay with the document; only the link to this window goes.
    if (ownerAlive_) owner_.ItemEditorClosed(this);
    event->accept();
}

// --- Locations ----------------------------------------------------------------

void TItemEditForm::RebuildLocationGrids() {
    model_.SetOneSquareItems(host_.OneSquareItems());
    model_.RebuildLocationGrids();
    // The one-square option changes the selected item's footprint too.
    if (const DiabloItem* item = model_.SelectedItem()) ShowFootprint(*item);
    ColourBodySlots();
    for (LocationGridWidget* grid : {StashGrid, InventoryGrid, CubeGrid, BeltGrid}) grid->update();
    FillCorpseList();
}

LocationGridWidget::CellHint TItemEditForm::HintOf(const DiabloItem& item, std::optional<int> corpseRow) const {
    // A corpse row is never drawn red; a place tells why it draws its item so.
    const ItemLocations::RedReasons red =
        corpseRow ? ItemLocations::RedReasons{} : model_.Locations().RedReasonsOf(item);
    const ItemHint hint(item, corpseRow, hintWords_, red);
    return {QString::fromStdString(hint.ToolTip()), QString::fromStdString(hint.StatusLine())};
}

LocationGridWidget::CellHint TItemEditForm::GridCellHint(LocationKind kind, int column, int row) const {
    // Every item covering the cell, the one on top first.
    const LocationGrid* grid = model_.Locations().Grid(kind);
    if (!grid) return {};
    return HintOfItems(grid->ItemsAt(column, row));
}

LocationGridWidget::CellHint TItemEditForm::HintOfItems(const std::vector<DiabloItem*>& items) const {
    // The one on top (placed last) first.
    LocationGridWidget::CellHint hint;
    const QString itemSeparator = QString::fromStdString(hintWords_.itemSeparator);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!hint.toolTip.isEmpty()) {
            hint.toolTip += QStringLiteral("\n\n");
            hint.statusTip += itemSeparator;
        }
        const LocationGridWidget::CellHint one = HintOf(**it, std::nullopt);
        hint.toolTip += one.toolTip;
        hint.statusTip += one.statusTip;
    }
    return hint;
}

void TItemEditForm::ColourBodySlots() {
    for (int slot = ItemLocations::kFirstShownBodySlot; slot < ItemLocations::kBodySlotCount; ++slot) {
        SlotShape* shape = slotShapes_[static_cast<std::size_t>(slot)];
        shape->SetLook(BodySlotLook(model_, slot));
        // An occupied slot tells what it holds, every item when a file names
        // it for several, and how to reach them; an empty one shows its own
        // hint where it has one.
        const std::vector<DiabloItem*>& worn = model_.Locations().BodySlotItems(slot);
        const QString own = shape->ShowsHint() ? shape->Hint() : QString();
        LocationGridWidget::CellHint hint = worn.empty() ? LocationGridWidget::CellHint{own, own} : HintOfItems(worn);
        if (worn.size() > 1) {
            const QString next = QString::fromStdString(hintWords_.nextInSlot);
            hint.toolTip += QStringLiteral("\n\n") + next;
            hint.statusTip += QString::fromStdString(hintWords_.itemSeparator) + next;
        }
        shape->setToolTip(hint.toolTip);
        shape->setStatusTip(hint.statusTip);
        shape->setAccessibleDescription(worn.empty() ? shape->Hint() : hint.statusTip);
    }
}

QWidget* TItemEditForm::PlaceWidget(LocationKind kind, int row) const {
    switch (kind) {
    case LocationKind::Stash: return StashGrid;
    case LocationKind::Inventory: return InventoryGrid;
    case LocationKind::Cube: return CubeGrid;
    case LocationKind::Belt: return BeltGrid;
    case LocationKind::Equipped:
        return row >= 0 && row < ItemLocations::kBodySlotCount ? slotShapes_[static_cast<std::size_t>(row)] : nullptr;
    case LocationKind::Corpse: return CorpseStringGrid;
    case LocationKind::Socket: break;
    }
    return nullptr;
}

QString TItemEditForm::SelectionStatus() const {
    const LocationKind kind = model_.SelectedLocation();
    const DiabloItem* item = model_.SelectedItem();
    if (kind == LocationKind::Equipped) {
        // Which of the items a slot holds is the selected one.
        const int count = model_.Locations().BodySlotCount(model_.SelectedRow());
        if (item && count > 1)
            return QString::fromStdString(
                       FillHintPattern(hintWords_.slotItem,
                                       {std::to_string(model_.SelectedInBodySlot()), std::to_string(count)}) +
                       hintWords_.lineSeparator) +
                   HintOf(*item, std::nullopt).statusTip;
    }
    if (kind == LocationKind::Corpse) return item ? HintOf(*item, model_.SelectedRow()).statusTip : QString();
    if (auto* grid = qobject_cast<LocationGridWidget*>(PlaceWidget(kind, model_.SelectedRow()))) {
        const GridCell cell = model_.CurrentCell(kind);
        return grid->HintAt(cell.column, cell.row).statusTip;
    }
    const QWidget* place = PlaceWidget(kind, model_.SelectedRow());
    return place ? place->statusTip() : QString();
}

bool TItemEditForm::IsPlaceWidget(const QWidget* widget) const {
    if (!widget) return false;
    if (widget == CorpseStringGrid) return true;
    for (const QWidget* grid : {StashGrid, InventoryGrid, CubeGrid, BeltGrid})
        if (widget == grid) return true;
    return std::find(slotShapes_.begin(), slotShapes_.end(), widget) != slotShapes_.end();
}

std::optional<TItemEditForm::FocusedPlace> TItemEditForm::FocusedPlaceElsewhere() const {
    // The place whose focus frame the user sees is the one the commands act
    // on; a place already selected stays as it is (a slot keeps the item of
    // its several that was chosen).
    QWidget* focus = focusWidget();
    if (!IsPlaceWidget(focus)) return std::nullopt;
    const LocationKind selected = model_.SelectedLocation();
    if (focus == CorpseStringGrid) {
        const int row = std::max(CorpseStringGrid->currentRow(), 0);
        if (selected == LocationKind::Corpse && model_.SelectedRow() == row) return std::nullopt;
        return FocusedPlace{LocationKind::Corpse, {0, row}};
    }
    for (const auto& [grid, kind] :
         {std::pair{StashGrid, LocationKind::Stash}, std::pair{InventoryGrid, LocationKind::Inventory},
          std::pair{CubeGrid, LocationKind::Cube}, std::pair{BeltGrid, LocationKind::Belt}}) {
        if (focus != grid) continue;
        // The grid's current cell is the one last selected there.
        if (selected == kind) return std::nullopt;
        return FocusedPlace{kind, model_.CurrentCell(kind)};
    }
    const auto slot = static_cast<int>(std::find(slotShapes_.begin(), slotShapes_.end(), focus) - slotShapes_.begin());
    if (selected == LocationKind::Equipped && model_.SelectedRow() == slot) return std::nullopt;
    return FocusedPlace{LocationKind::Equipped, {0, slot}};
}

void TItemEditForm::SelectFocusedPlace() {
    const std::optional<FocusedPlace> focused = FocusedPlaceElsewhere();
    if (!focused) return;
    const GridCell cell = focused->cell;
    switch (focused->kind) {
    case LocationKind::Corpse: model_.SelectCorpseRow(cell.row); break;
    case LocationKind::Equipped: model_.SelectBodySlot(cell.row); break;
    case LocationKind::Belt: model_.SelectBeltCell(cell.column, cell.row); break;
    default: model_.SelectGridCell(focused->kind, cell.column, cell.row); break;
    }
}

void TItemEditForm::AnnounceSelection() {
    // A screen reader hears what each grid's current cell holds.
    for (const auto& [grid, kind] :
         {std::pair{StashGrid, LocationKind::Stash}, std::pair{InventoryGrid, LocationKind::Inventory},
          std::pair{CubeGrid, LocationKind::Cube}, std::pair{BeltGrid, LocationKind::Belt}}) {
        const GridCell cell = model_.FocusCell(kind);
        const QString description = grid->HintAt(cell.column, cell.row).statusTip;
        if (grid->accessibleDescription() != description) grid->setAccessibleDescription(description);
    }
    // While a place has the focus, the focus goes with a selection that
    // moves elsewhere (a found item chosen, an ear put on a slot that lies in
    // the inventory), so that the keyboard's commands act where it shows. A
    // selection that stays where it was leaves the focus where the user put
    // it: a grid's mnemonic pressed in a box stores the box's value, which
    // shows the selection again, and the focus stays on the grid named.
    QWidget* place = PlaceWidget(model_.SelectedLocation(), model_.SelectedRow());
    const std::pair<LocationKind, int> selectedPlace{model_.SelectedLocation(), model_.SelectedRow()};
    const bool placeMoved = announcedPlace_ != selectedPlace;
    announcedPlace_ = selectedPlace;
    if (QWidget* focus = focusWidget(); placeMoved && place && focus != place && IsPlaceWidget(focus))
        place->setFocus(Qt::OtherFocusReason);
    // A place chosen from the keyboard (or clicked, which gives it the focus)
    // shows the selection's hint in the status bar, as the pointer's hints do.
    if (place && place->hasFocus()) ShowSelectionStatus();
}

void TItemEditForm::ShowCellStatus(LocationGridWidget* grid, int column, int row) {
    const QString hint = grid->HintAt(column, row).statusTip;
    if (grid->accessibleDescription() != hint) grid->setAccessibleDescription(hint);
    QStatusTipEvent status(hint);
    QCoreApplication::sendEvent(grid, &status);
}

void TItemEditForm::ShowSelectionStatus() {
    QWidget* place = PlaceWidget(model_.SelectedLocation(), model_.SelectedRow());
    if (!place) return;
    QStatusTipEvent status(SelectionStatus());
    QCoreApplication::sendEvent(place, &status);
}

void TItemEditForm::FitCorpseRows(QTableWidget& list, int rows) {
    if (list.rowCount() == rows && list.item(rows - 1, 0)) return;
    list.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        if (list.item(row, 0)) continue;
        auto* cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        list.setItem(row, 0, cell);
    }
    // Fifteen rows show at once; the scroll bar, when there are more, takes
    // room beside the column rather than from it.
    const int frame = 2 * list.frameWidth();
    const int scrollBar =
        rows > ItemLocations::kCorpseRows ? list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list) : 0;
    list.setFixedSize(list.columnWidth(0) + frame + scrollBar, ItemLocations::kCorpseRows * kCorpseRowHeight + frame);
}

void TItemEditForm::FillCorpseList() {
    const ItemList& corpse = owner_.Document().CorpseItems();
    FitCorpseRows(*CorpseStringGrid, model_.Locations().CorpseRowCount());
    for (int row = 0; row < CorpseStringGrid->rowCount(); ++row) {
        QTableWidgetItem* cell = CorpseStringGrid->item(row, 0);
        const auto index = static_cast<std::size_t>(row);
        const DiabloItem* item = index < corpse.size() ? corpse[index].get() : nullptr;
        // A corpse ear is listed by its name.
        QString text;
        if (!item)
            text = CoreTexts::Translate(MessageId::EmptyCorpseRow);
        else if (item->IsEar())
            text = CoreTexts::Translate(Text(MessageId::EarName, {item->GetEarName()}), &FromFileText);
        else
            text = FromFileText(model_.Locations().CorpseRowText(row));
        cell->setText(text);
        LocationGridWidget::CellHint hint = item ? HintOf(*item, row) : LocationGridWidget::CellHint{};
        if (item && index >= ItemLocations::kCorpseCapacity) {
            const QString past = tr("Drawn red: the game's corpse holds 15 items at most");
            hint.toolTip += QStringLiteral("\n") + past;
            hint.statusTip += QString::fromStdString(hintWords_.lineSeparator) + past;
        }
        cell->setToolTip(hint.toolTip);
        cell->setStatusTip(hint.statusTip);
        MarkCorpseRow(row);
    }
    ShowCorpseSelection();
}

void TItemEditForm::MarkCorpseRow(int row) {
    // A row past the items the game's corpse holds (a file made elsewhere)
    // is drawn red, as the grids draw what the game refuses.
    QTableWidgetItem* cell = CorpseStringGrid->item(row, 0);
    if (!cell) return;
    const bool past = static_cast<std::size_t>(row) >= ItemLocations::kCorpseCapacity &&
                      static_cast<std::size_t>(row) < owner_.Document().CorpseItems().size();
    if (past) {
        const Rgb red = ColourRgb(CellColour::Red);
        cell->setBackground(QColor(red.red, red.green, red.blue));
        cell->setForeground(Qt::white);
    } else {
        cell->setData(Qt::BackgroundRole, QVariant());
        cell->setData(Qt::ForegroundRole, QVariant());
    }
}

void TItemEditForm::ShowCorpseSelection() {
    // The list's highlight shows the selected place only while it is on the
    // corpse, on the row the selection names; a change made here is no
    // user's choice of a row.
    // A row that holds another item than the selected one (the row of an
    // item just removed holds the next) is not highlighted: the next command
    // would not act on what it shows.
    const QSignalBlocker blocker(CorpseStringGrid);
    QItemSelectionModel* selection = CorpseStringGrid->selectionModel();
    const ItemList& corpse = owner_.Document().CorpseItems();
    const int selectedRow = model_.SelectedRow();
    const bool rowShowsSelection =
        selectedRow >= 0 && (static_cast<std::size_t>(selectedRow) < corpse.size()
                                 ? corpse[static_cast<std::size_t>(selectedRow)].get() == model_.SelectedItem()
                                 : model_.SelectedItem() == nullptr);
    if (model_.SelectedLocation() == LocationKind::Corpse && rowShowsSelection &&
        selectedRow < CorpseStringGrid->rowCount()) {
        const QModelIndex row = CorpseStringGrid->model()->index(model_.SelectedRow(), 0);
        if (selection->currentIndex() != row || !selection->isSelected(row))
            selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else if (selection->hasSelection()) {
        selection->clearSelection();
    }
}

void TItemEditForm::StashGridSelectCell(int column, int row) {
    model_.SelectGridCell(LocationKind::Stash, column, row);
}
void TItemEditForm::InventoryGridSelectCell(int column, int row) {
    model_.SelectGridCell(LocationKind::Inventory, column, row);
}
void TItemEditForm::CubeGridSelectCell(int column, int row) { model_.SelectGridCell(LocationKind::Cube, column, row); }
void TItemEditForm::BeltGridSelectCell(int column, int row) { model_.SelectBeltCell(column, row); }
// A slot chosen again chooses the next item a file made elsewhere put there.
void TItemEditForm::BodySlotMouseDown(int slot) { model_.SelectNextInBodySlot(slot); }
void TItemEditForm::CorpseStringGridSelectCell(int row) { model_.SelectCorpseRow(row); }

void TItemEditForm::NewItemButtonClick() {
    // From its key (Alt+N) while a place has the focus: that place.
    SelectFocusedPlace();
    Store(QT_TR_NOOP("New Potion"), [this] { model_.NewPotionInSelectedSlot(host_.DialogsService()); });
}

void TItemEditForm::RemoveButtonClick() {
    SelectFocusedPlace();
    if (model_.SelectedItems().size() > 1) {
        Store(QT_TR_NOOP("Remove Items"), [this] { model_.RemoveSelectedItems(); });
        return;
    }
    Store(QT_TR_NOOP("Remove Item"), [this] {
        model_.RemoveSelectedItem();
        model_.ClearSelectedItem();
    });
}

QLineEdit* TItemEditForm::TextBoxInUse() const {
    auto* edit = qobject_cast<QLineEdit*>(focusWidget());
    return EditsText(edit) ? edit : nullptr;
}

// The clipboard commands, from the keys, the menu or the tool bar, act on the
// place whose focus frame shows while a place has the focus.
ItemPtr TItemEditForm::CopySelectedItem() {
    SelectFocusedPlace();
    return model_.CopySelectedItem();
}

ItemPtr TItemEditForm::CutSelectedItem() {
    SelectFocusedPlace();
    // The place is empty then: the controls show it so, not the item cut.
    ItemPtr copy;
    Store(QT_TR_NOOP("Cut Item"), [&] { copy = model_.CutSelectedItem(); });
    return copy;
}

void TItemEditForm::PasteIntoSelectedSlot(const DiabloItem* held) {
    SelectFocusedPlace();
    Store(QT_TR_NOOP("Paste Item"), [&] { model_.PasteIntoSelectedSlot(held, host_.DialogsService()); });
}

std::vector<ItemPtr> TItemEditForm::CopySelectedItems() {
    SelectFocusedPlace();
    return model_.CopySelectedItems();
}

std::vector<ItemPtr> TItemEditForm::CutSelectedItems() {
    SelectFocusedPlace();
    if (model_.SelectedItems().size() <= 1) {
        std::vector<ItemPtr> one;
        if (ItemPtr copy = CutSelectedItem()) one.push_back(std::move(copy));
        return one;
    }
    std::vector<ItemPtr> copies = model_.CopySelectedItems();
    Store(QT_TR_NOOP("Cut Items"), [this] { model_.RemoveSelectedItems(); });
    return copies;
}

void TItemEditForm::PasteItems(const std::vector<const DiabloItem*>& held) {
    if (held.empty()) return;
    SelectFocusedPlace();
    // The first items a corpse gets carry the warning a single item's put shows.
    const bool emptyCorpse =
        model_.SelectedLocation() == LocationKind::Corpse && owner_.Document().CorpseItems().empty();
    bool placed = false;
    Store(QT_TR_NOOP("Paste Items"), [&] { placed = !model_.PasteItems(held).empty(); });
    Dialogs& dialogs = host_.DialogsService();
    if (!placed)
        dialogs.Message(Tr(message::NoRoomToPaste), Tr(message::Error));
    else if (emptyCorpse)
        dialogs.Message(MessageId::CorpseWarning, MessageId::CorpseWarningCaption);
}

bool TItemEditForm::LoadItemCopy(const DiabloItem& item) {
    DiabloItem* placed = nullptr;
    Store(QT_TR_NOOP("Load Item"), [&] { placed = model_.PutCopyInFreePlace(item); });
    if (!placed) {
        host_.DialogsService().Message(Tr(message::NoRoomForLoaded), Tr(message::Error));
        return false;
    }
    return true;
}

bool TItemEditForm::CanMoveSelectedTo(LocationKind grid) const {
    // Read through the document's lists: the menu may ask between an undo,
    // which replaces the item objects, and this window's showing it.
    const CharacterDocument& document = owner_.Document();
    // The command acts on the place the focus frame shows (MoveSelectedTo
    // selects it first), so it is enabled by the item that lies there.
    if (const std::optional<FocusedPlace> focused = FocusedPlaceElsewhere()) {
        const GridCell cell = focused->cell;
        if (focused->kind == LocationKind::Corpse)
            return static_cast<std::size_t>(cell.row) < document.CorpseItems().size();
        const DiabloItem* item = nullptr;
        if (focused->kind == LocationKind::Equipped)
            item = model_.Locations().BodySlotItem(cell.row);
        else if (const LocationGrid* shown = model_.Locations().Grid(focused->kind))
            item = shown->CellItem(cell.column, cell.row);
        const ItemList& items = document.Items();
        return std::any_of(items.begin(), items.end(),
                           [&](const ItemPtr& own) { return own.get() == item && own->GetLocation().kind != grid; });
    }
    const auto elsewhere = [&](const ItemList& list, bool corpse) {
        return std::any_of(list.begin(), list.end(), [&](const ItemPtr& item) {
            return model_.IsSelected(item.get()) && (corpse || item->GetLocation().kind != grid);
        });
    };
    return elsewhere(document.Items(), false) || elsewhere(document.CorpseItems(), true);
}

void TItemEditForm::MoveSelectedTo(LocationKind grid) {
    SelectFocusedPlace();
    if (!CanMoveSelectedTo(grid)) return;
    const std::vector<DiabloItem*> items = model_.SelectedItems();
    bool moved = false;
    Store(QT_TR_NOOP("Move Item"), [&] { moved = model_.MoveItemsToGrid(items, grid); });
    if (moved) {
        // The status bar may still show the pointer's hint of the place the
        // items left; it tells where they lie now, wherever the focus is.
        ShowSelectionStatus();
        return;
    }
    const char* text = grid == LocationKind::Stash       ? message::NoRoomInStash
                       : grid == LocationKind::Inventory ? message::NoRoomInInventory
                                                         : message::NoRoomInCube;
    host_.DialogsService().Message(Tr(text), Tr(message::Error));
}

// --- Changes and the history ----------------------------------------------------

bool TItemEditForm::Store(const char* step, const std::function<void()>& edit) {
    return owner_.History().Change(tr(step), edit);
}

void TItemEditForm::ShowDocument(bool restored) {
    if (restored) {
        SelectPlaceAgain();
        return;
    }
    // A box of this window with typing not yet stored keeps it while a change
    // made elsewhere is shown.
    {
        const FlagScope keep(keepTyping_);
        ShowSelectedItem();
    }
    boxTexts_.Shown();
}

void TItemEditForm::SelectPlaceAgain() {
    // The tables and the selection still point at the replaced items.
    model_.ClearSelectedItem();
    RebuildLocationGrids();
    const LocationKind kind = model_.SelectedLocation();
    switch (kind) {
    case LocationKind::Stash:
    case LocationKind::Inventory:
    case LocationKind::Cube: {
        const GridCell cell = model_.CurrentCell(kind);
        if (model_.SelectGridCell(kind, cell.column, cell.row)) return;
        break;
    }
    case LocationKind::Belt: {
        const GridCell cell = model_.CurrentCell(kind);
        if (model_.SelectBeltCell(cell.column, cell.row)) return;
        break;
    }
    case LocationKind::Equipped:
        if (model_.SelectBodySlot(model_.SelectedRow())) return;
        break;
    case LocationKind::Corpse:
        if (model_.SelectCorpseRow(model_.SelectedRow())) return;
        break;
    case LocationKind::Socket: break;
    }
    ShowSelectedItem();
}

void TItemEditForm::ShowText(QLineEdit* edit, const QString& text) {
    // A text this window did not put there and did not store stays until its
    // box commits it.
    if (boxTexts_.Keeps(edit, keepTyping_)) return;
    boxTexts_.Showing(edit, text);
    edit->setText(text);
}

// --- Showing the selected item ------------------------------------------------

void TItemEditForm::ShowSelectedItem() {
    if (refreshing_) return;
    const FlagScope refreshing(refreshing_);

    model_.SetOneSquareItems(host_.OneSquareItems());
    const DiabloItem* item = model_.SelectedItem();
    const bool has = item != nullptr;
    // An empty place shows the controls as the window opens with them, not
    // the values of the item shown last.
    if (has)
        ShowPropertyValues(*item);
    else
        ClearPropertyValues();
    // A list the user is going through keeps the entry its keys have shown.
    if (pendingChoice_ && pendingChoice_->list && pendingChoice_->item == item && has)
        pendingChoice_->list->setCurrentIndex(pendingChoice_->index);
    else
        pendingChoice_.reset();

    // The model says which controls the item offers; a control of a field
    // its record lacks (a simple item's durability, a short ear's magic
    // values) is disabled and empty, and its hint says why.
    for (const auto& [control, widget] : ControlWidgets()) {
        const ItemEditorModel::ControlState state = ItemEditorModel::StateOf(control, item);
        widget->setEnabled(state.enabled);
        ShowLacking(widget, state.lacking ? LackingHint(*item) : QString());
    }

    if (has)
        ShowGems(*item);
    else
        GemmingGroupBox->setEnabled(false);
    RebuildLocationGrids();
    AnnounceSelection();
    emit selectionShown();
}

void TItemEditForm::ClearPropertyValues() {
    // Emptied as shown values, not as typing (which clear() would be), and
    // whatever was typed belongs to no item now.
    for (QLineEdit* edit : {CurrentDurabilityEdit, MaxDurabilityEdit, QuantityEdit, ItemDescriptionEdit,
                            MagicStrengthEdit, MagicDWORD1Edit, MagicDWORD2Box}) {
        boxTexts_.Showing(edit, QString());
        edit->setText(QString());
        edit->setModified(false);
    }
    for (QCheckBox* box : {SocketedCheckBox, IdentifiedCheckBox, NewbieCheckBox}) box->setChecked(false);
    for (QComboBox* list : findChildren<QComboBox*>()) list->setCurrentIndex(-1);
    RowsLabel->setText(tr("Rows:"));
    ColumnsLabel->setText(tr("Columns:"));
    RawDataLabel->clear();
    GemmingGroupBox->setVisible(true);
    for (int i = 0; i < kGemRows; ++i) {
        const GemRow row = Gems(i);
        row.grade->setEnabled(false);
        row.subQuality->setEnabled(false);
    }
}

void TItemEditForm::ShowFootprint(const DiabloItem& item) {
    const Footprint size = model_.FootprintOf(item);
    RowsLabel->setText(tr("Rows: %1").arg(size.rows));
    ColumnsLabel->setText(tr("Columns: %1").arg(size.columns));
}

void TItemEditForm::ShowPropertyValues(const DiabloItem& item) {
    ShowText(CurrentDurabilityEdit, QString::number(item.GetCurrentDurability()));
    ShowText(MaxDurabilityEdit, QString::number(item.GetMaxDurability()));
    ShowText(QuantityEdit, QString::number(item.GetQuantity()));
    IdentifiedCheckBox->setChecked(item.IsIdentified());
    SocketedCheckBox->setChecked(item.IsSocketed());
    ShowFootprint(item);
    ShowText(ItemDescriptionEdit, FromFileText(item.GetDescription()));
    // A base code the catalogue does not know selects no entry.
    if (const auto type = item.CatalogueType())
        ShowEntry(ItemTypeComboBox, *type);
    else
        ItemTypeComboBox->setCurrentIndex(-1);
    RawDataLabel->setText(RawDump(item.Raw()));
    RawDataLabel->setToolTip(item.Raw().size() > kItemRecordSize ? SpacedDump(item.Raw()) : QString());
    NewbieCheckBox->setChecked(item.IsNewbie());
    ShowEntry(NameColorComboBox, item.GetQuality());
    if (const auto unique = ItemEditorModel::UniqueListEntry(item))
        ShowEntry(UniqueItemComboBox, *unique);
    else
        UniqueItemComboBox->setCurrentIndex(-1);
    // An item of another quality names no set: the greyed list shows none
    // rather than the set of the item shown before.
    const auto set = ItemEditorModel::SetListEntry(item);
    if (set)
        ShowEntry(SetSelectComboBox, *set);
    else
        SetSelectComboBox->setCurrentIndex(-1);
    ShowText(MagicStrengthEdit, QString::number(item.GetMagicStrength()));
    ShowText(MagicDWORD1Edit, Hex8(item.GetMagicDWORD1()));
    ShowText(MagicDWORD2Box, Hex8(item.GetMagicDWORD2()));
}

std::vector<std::pair<ItemEditorModel::Control, QWidget*>> TItemEditForm::ControlWidgets() const {
    using C = ItemEditorModel::Control;
    return {{C::CurrentDurability, CurrentDurabilityEdit},
            {C::MaxDurability, MaxDurabilityEdit},
            {C::Quantity, QuantityEdit},
            {C::Socketed, SocketedCheckBox},
            {C::Identified, IdentifiedCheckBox},
            {C::Newbie, NewbieCheckBox},
            {C::Description, ItemDescriptionEdit},
            {C::ItemType, ItemTypeComboBox},
            {C::Quality, NameColorComboBox},
            {C::Unique, UniqueItemComboBox},
            {C::Set, SetSelectComboBox},
            {C::LevelRestriction, MagicStrengthEdit},
            {C::MagicValue1, MagicDWORD1Edit},
            {C::MagicValue2, MagicDWORD2Box},
            {C::Save, SaveButton},
            {C::Remove, RemoveButton},
            {C::Load, LoadButton}};
}

QString TItemEditForm::LackingHint(const DiabloItem& item) {
    return tr("This item's record (%1 bytes, as releases 1.04 to 1.06 write it) has no such field")
        .arg(item.Raw().size());
}

void TItemEditForm::ShowLacking(QWidget* control, const QString& why) {
    // The control's own hint, kept the first time it is replaced.
    const auto own = ownHints_.try_emplace(control, control->toolTip(), control->statusTip()).first->second;
    if (why.isEmpty()) {
        control->setToolTip(own.first);
        control->setStatusTip(own.second);
        return;
    }
    control->setToolTip(why);
    control->setStatusTip(why);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Emptied as a shown value: the field is not there to hold typing.
        boxTexts_.Showing(edit, QString());
        edit->setText(QString());
        edit->setModified(false);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        list->setCurrentIndex(-1);
    }
}

void TItemEditForm::ShowGems(const DiabloItem& item) {
    // An ear and a simple item hold no gems.
    const bool socketed = item.IsSocketed() && item.TakesGems();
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
            // A 15-byte gem has no quality of its own.
            row.subQuality->setEnabled(gem.Has(&RecordLayout::quality));
            if (!gem.Has(&RecordLayout::quality)) row.subQuality->setCurrentIndex(-1);
        } else {
            row.type->setCurrentIndex(0);
            row.grade->setEnabled(false);
            row.subQuality->setEnabled(false);
        }
    }
}

// --- Property handlers ----------------------------------------------------------
// Each handler makes its change through Store, by the model's rules; the
// history's announcement then shows the item as stored (ShowDocument). A text
// that is not stored stays in its box to be put right.

void TItemEditForm::NumberEditExit(QLineEdit* edit, ItemEditorModel::NumberBox box, const char* step) {
    using Typed = ItemEditorModel::Typed;
    if (!model_.SelectedItem()) return;
    const std::string typed = edit->text().toStdString();
    Typed outcome = Typed::NoItem;
    Store(step, [&] {
        outcome = model_.SetNumber(box, typed);
        // A number beyond the limit is not stored: the box shows the stored value again.
        if (outcome != Typed::NoItem && outcome != Typed::NotANumber) boxTexts_.Stored(edit);
    });
    Dialogs& dialogs = host_.DialogsService();
    switch (outcome) {
    case Typed::NotANumber: dialogs.ConversionError(InvalidIntegerText(typed)); break;
    case Typed::TooBig: {
        const std::string limit = box == ItemEditorModel::NumberBox::Quantity
                                      ? tr(message::MaxQuantity).arg(model_.MaxOf(box)).toStdString()
                                      : Tr(message::MaxDurability);
        dialogs.Message(limit, Tr(message::NumberTooBig));
        break;
    }
    case Typed::OutOfRange: dialogs.Message(Tr(message::LevelRestriction), Tr(message::ValueOutOfRange)); break;
    case Typed::Stored:
    case Typed::NoItem: break;
    }
}

void TItemEditForm::CurrentDurabilityEditExit() {
    NumberEditExit(CurrentDurabilityEdit, ItemEditorModel::NumberBox::CurrentDurability, QT_TR_NOOP("Durability"));
}

void TItemEditForm::MaxDurabilityEditExit() {
    NumberEditExit(MaxDurabilityEdit, ItemEditorModel::NumberBox::MaxDurability, QT_TR_NOOP("Max Durability"));
}

void TItemEditForm::QuantityEditExit() {
    NumberEditExit(QuantityEdit, ItemEditorModel::NumberBox::Quantity, QT_TR_NOOP("Quantity"));
}

void TItemEditForm::MagicStrengthEditExit() {
    NumberEditExit(MagicStrengthEdit, ItemEditorModel::NumberBox::LevelRestriction, QT_TR_NOOP("Level Restriction"));
}

void TItemEditForm::SocketedCheckBoxClick() {
    if (refreshing_) return;
    Store(QT_TR_NOOP("Socketed"), [this] { model_.SetSocketed(SocketedCheckBox->isChecked()); });
}

void TItemEditForm::IdentifiedCheckBoxClick() {
    if (refreshing_) return;
    Store(QT_TR_NOOP("Identified"), [this] { model_.SetIdentified(IdentifiedCheckBox->isChecked()); });
}

void TItemEditForm::NewbieCheckBoxClick() {
    if (refreshing_) return;
    Store(QT_TR_NOOP("Newbie"), [this] { model_.SetNewbie(NewbieCheckBox->isChecked()); });
}

void TItemEditForm::ItemDescriptionEditExit() {
    // Only item files keep the description: it is no change of the character.
    if (DiabloItem* item = model_.SelectedItem()) item->SetDescription(ToFileText(ItemDescriptionEdit->text()));
    boxTexts_.Showing(ItemDescriptionEdit, ItemDescriptionEdit->text());
    ItemDescriptionEdit->setModified(false);  // stored
}

void TItemEditForm::ItemTypeComboBoxChange(int index) {
    if (refreshing_ || index < 0) return;
    Store(QT_TR_NOOP("Item Type"), [&] { model_.SetItemType(static_cast<unsigned>(index)); });
}

void TItemEditForm::NameColorComboBoxChange(int index) {
    if (refreshing_ || !model_.SelectedItem() || index < 0) return;
    bool set = true;
    Store(QT_TR_NOOP("Quality"), [&] { set = model_.SetQuality(static_cast<unsigned>(index)); });
    if (!set) host_.DialogsService().Message(Tr(message::NoUniqueOfType), Tr(message::Error));
}

void TItemEditForm::UniqueItemComboBoxExit(int index) {
    if (refreshing_ || index < 0) return;
    Store(QT_TR_NOOP("Unique Item"), [&] { model_.ChooseUnique(static_cast<unsigned>(index)); });
}

void TItemEditForm::SetSelectComboBoxChange(int index) {
    if (refreshing_ || index < 0) return;
    Store(QT_TR_NOOP("Set Item"), [&] { model_.ChooseSet(static_cast<unsigned>(index)); });
}

namespace {
std::optional<unsigned> Shown(const QComboBox* list) {
    if (list->currentIndex() < 0) return std::nullopt;
    return static_cast<unsigned>(list->currentIndex());
}
}  // namespace

void TItemEditForm::GemTypeComboBoxChange(int row, int index) {
    if (refreshing_ || index < 0) return;
    const GemRow lists = Gems(row);
    Store(QT_TR_NOOP("Gem"), [&] {
        model_.ChooseGemKind(row, static_cast<unsigned>(index), Shown(lists.grade), Shown(lists.subQuality));
    });
}

void TItemEditForm::GemQualComboBoxChange(int row, int index) {
    if (refreshing_ || index < 0) return;
    const unsigned kind = Shown(Gems(row).type).value_or(0);
    Store(QT_TR_NOOP("Gem"), [&] { model_.ChooseGemGrade(row, kind, static_cast<unsigned>(index)); });
}

void TItemEditForm::GemSubQualComboBoxChange(int row, int index) {
    if (refreshing_ || index < 0) return;
    Store(QT_TR_NOOP("Gem"), [&] { model_.ChooseGemSubQuality(row, static_cast<unsigned>(index)); });
}

void TItemEditForm::DwordEditExit(QLineEdit* edit, int which, const char* step) {
    using Typed = ItemEditorModel::Typed;
    if (!model_.SelectedItem()) return;
    const std::string digits = edit->text().toStdString();
    Typed outcome = Typed::NoItem;
    Store(step, [&] {
        outcome = model_.SetMagicValue(which, digits);
        if (outcome == Typed::Stored) boxTexts_.Stored(edit);
    });
    if (outcome == Typed::NotANumber) host_.DialogsService().ConversionError(InvalidIntegerText("0x" + digits));
}

void TItemEditForm::MagicDWORD1EditExit() { DwordEditExit(MagicDWORD1Edit, 1, QT_TR_NOOP("Magic Value 1")); }
void TItemEditForm::MagicDWORD2BoxExit() { DwordEditExit(MagicDWORD2Box, 2, QT_TR_NOOP("Magic Value 2")); }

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
    SelectFocusedPlace();
    const DiabloItem* item = model_.SelectedItem();
    if (!item) return;
    Dialogs& dialogs = host_.DialogsService();
    if (item->GetGemCount() > 0) dialogs.Message(Tr(message::GemmedNotice), Tr(message::NoticeCaption));

    FileDialogOptions options;
    options.title = Tr(message::SaveTitle);
    options.initialFolder = DialogFolder();
    options.initialFileName = "*.ite";
    options.defaultExtension = "ite";
    options.filters = {{Tr(message::SaveFilter), "*.item;*.ite"}, {Tr(message::AllFiles), "*.*"}};
    options.confirmOverwrite = true;
    const auto name = dialogs.SaveFileName(options);
    if (!name) return;

    // The folder is remembered before the file is written, whatever the write gives.
    RememberIteDirectory(*name);
    if (!WriteItemFile(*name, *item, host_.OneSquareItems()))
        dialogs.Message(Tr(message::WriteFailed), Tr(message::Error));
}

std::string TItemEditForm::ReadFailedText(ItemFileProblem problem) {
    // The defined message, and beneath it why the file was refused.
    QString why;
    switch (problem) {
    case ItemFileProblem::Unreadable:
        why = tr("The file cannot be read: it is missing, no regular file, or far larger than an item file.");
        break;
    case ItemFileProblem::Empty: why = tr("The file is empty."); break;
    case ItemFileProblem::CutShort: why = tr("The file ends before the item's record does: it is damaged."); break;
    case ItemFileProblem::None: break;
    }
    const QString text = tr(message::ReadFailed);
    return (why.isEmpty() ? text : text + QStringLiteral("\n\n") + why).toStdString();
}

void TItemEditForm::LoadButtonClick() {
    SelectFocusedPlace();
    Dialogs& dialogs = host_.DialogsService();
    FileDialogOptions options;
    options.title = Tr(message::LoadTitle);
    options.initialFolder = DialogFolder();
    options.defaultExtension = "item";
    options.filters = {{Tr(message::LoadFilter), "*.item;*.ite"}, {Tr(message::AllFiles), "*.*"}};
    options.mustExist = true;
    options.readOnlyBoxTicked = true;
    const auto name = dialogs.OpenFileName(options);
    if (!name) return;

    RememberIteDirectory(*name);
    ItemFileProblem problem = ItemFileProblem::None;
    ItemPtr item = ReadItemFile(*name, problem);
    if (!item) {
        dialogs.Message(ReadFailedText(problem), Tr(message::ReadFailed));
        return;
    }
    // The loaded item replaces whatever the selected place held and becomes
    // the selected item; a full corpse refuses it and keeps what it holds.
    Store(QT_TR_NOOP("Load Item"), [&] { model_.ReplaceSelectedItem(std::move(item), dialogs); });
}

}  // namespace tallowby

// --- Drag and drop ----------------------------------------------------------------

namespace tallowby {

namespace {

// The drag this process has under way: its number, the editor it started
// from and the items, which stay that editor's while the drag lasts.
struct CurrentDrag {
    std::uint64_t id = 0;
    QPointer<TItemEditForm> source;
    std::vector<DiabloItem*> items;
    std::optional<QString> folder;  // the folder of the item files the drag offers
    bool handled = false;           // an editor of this process made the move
};

CurrentDrag& TheDrag() {
    static CurrentDrag drag;
    return drag;
}

std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

// Another running copy of the program that took the items as a move leaves
// this file in the folder of the drag's item files; a file manager that
// moves or copies the files leaves none, so the items stay here then.
constexpr const char* kMovedMark = "moved";
// How long the source waits for that word: 60 looks, 50 ms apart.
constexpr int kMoveWordTries = 60;
constexpr std::chrono::milliseconds kMoveWordInterval{50};

// A folder of a drag's item files, as WriteDragFiles makes them: a numbered
// folder in a "tallowby-drag-" folder of the temporary folder.
bool IsDragFolder(const QString& folder) {
    const QFileInfo drag(folder);
    const QFileInfo base(drag.path());
    return drag.fileName().toUInt() > 0 && base.fileName().startsWith(QLatin1String("tallowby-drag-")) &&
           QFileInfo(base.path()) == QFileInfo(QDir::tempPath()) && drag.isDir() && !drag.isSymLink() &&
           OwnedByUser(drag) && OwnedByUser(base);
}

std::vector<const DiabloItem*> Const(const std::vector<DiabloItem*>& items) { return {items.begin(), items.end()}; }

}  // namespace

std::vector<const DiabloItem*> TItemEditForm::Incoming::Items() const {
    if (!sourceItems.empty()) return Const(sourceItems);
    std::vector<const DiabloItem*> items;
    for (const ItemList* list : {&payloadItems, &fileItems})
        for (const ItemPtr& item : *list)
            if (item) items.push_back(item.get());
    return items;
}

void TItemEditForm::SetUpDragAndDrop() {
    editorId_ = NextSerial();
    for (LocationGridWidget* grid : {StashGrid, InventoryGrid, CubeGrid, BeltGrid}) grid->setAcceptDrops(true);
    for (SlotShape* shape : slotShapes_)
        if (shape) shape->setAcceptDrops(true);
    CorpseStringGrid->viewport()->setAcceptDrops(true);

    const std::pair<LocationGridWidget*, LocationKind> grids[] = {{StashGrid, LocationKind::Stash},
                                                                  {InventoryGrid, LocationKind::Inventory},
                                                                  {CubeGrid, LocationKind::Cube},
                                                                  {BeltGrid, LocationKind::Belt}};
    for (const auto& [grid, kind] : grids) {
        const LocationKind k = kind;
        connect(grid, &LocationGridWidget::dragStarted, this,
                [this, k](int column, int row) { StartGridDrag(k, column, row); });
        // A press on one of several selected items keeps them selected
        // until the button comes up without a drag, so that they can be
        // dragged together.
        const LocationGrid* cells = model_.Locations().Grid(k);
        grid->SetPressKeepsSelectionSource([this, cells](int column, int row) {
            return model_.SelectedItems().size() > 1 && cells->Holds(column, row) &&
                   model_.IsSelected(cells->CellItem(column, row));
        });
    }
    for (int slot = 0; slot < ItemLocations::kBodySlotCount; ++slot) {
        SlotShape* shape = slotShapes_[static_cast<std::size_t>(slot)];
        if (!shape) continue;
        connect(shape, &SlotShape::dragStarted, this, [this] { StartItemDrag(0, 0); });
        // A press on the selected slot keeps the item shown there selected,
        // so that a drag takes it; a click goes on to the next item there.
        shape->SetPressKeepsSelectionSource([this, slot] { return model_.PressKeepsSlotSelection(slot); });
    }
}

void TItemEditForm::StartGridDrag(LocationKind kind, int column, int row) {
    // The press selected the item under the pointer (or kept the several
    // selected); the pointer holds them by the cell pressed, counted from
    // the top-left corner of the cells they cover.
    const std::vector<DiabloItem*>& items = model_.SelectedItems();
    if (items.empty() || !model_.SelectedItem()) return;
    if (kind == LocationKind::Belt && items.size() == 1) return StartItemDrag(0, 0);
    // Items of several grids keep no arrangement: the pointer holds none of them.
    if (!ItemEditorModel::LieInOneGrid(Const(items))) return StartItemDrag(0, 0);
    int left = column;
    int top = row;
    for (const DiabloItem* item : items) {
        const ItemLocation at = item->GetLocation();
        left = std::min(left, at.column);
        top = std::min(top, at.row);
    }
    StartItemDrag(column - left, row - top);
}

std::unique_ptr<QMimeData> TItemEditForm::BeginItemDrag(int grabColumn, int grabRow) {
    if (!model_.SelectedItem()) return nullptr;
    // A box being typed in stores its text first, as a click elsewhere would.
    if (!CommitPendingEdit()) return nullptr;
    if (!model_.SelectedItem()) return nullptr;
    std::vector<DiabloItem*> items = model_.SelectedItems();
    if (items.empty()) items = {model_.SelectedItem()};

    CurrentDrag& drag = TheDrag();
    drag = CurrentDrag{NextSerial(), this, items, std::nullopt, false};
    // One item goes as the clipboard's payload, several as its list.
    std::unique_ptr<QMimeData> carried;
    if (items.size() == 1) {
        carried.reset(MakeItemMimeData(MakeClipboardPayload(*items.front())));
    } else {
        carried.reset(MakeItemListMimeData(MakeClipboardList(Const(items))));
    }
    carried->setData(QString::fromLatin1(DragMarker::kMimeType),
                     DragMarker::Here(editorId_, drag.id, grabColumn, grabRow).Bytes());
    const std::vector<QString> files = WriteDragFiles(Const(items), host_.OneSquareItems());
    if (!files.empty()) {
        drag.folder = QFileInfo(files.front()).path();
        QList<QUrl> urls;
        for (const QString& file : files) urls.push_back(QUrl::fromLocalFile(file));
        carried->setUrls(urls);
    }
    return carried;
}

void TItemEditForm::EndItemDrag(Qt::DropAction action) {
    CurrentDrag& drag = TheDrag();
    if (drag.source != this) return;
    const CurrentDrag ended = drag;
    drag = CurrentDrag{};
    if (ended.handled || action != Qt::MoveAction || !ended.folder) return;
    // Another running copy took the items as a move: it says so beside the
    // item files. They are taken away here as a step of its own, those that
    // are still this character's and unchanged.
    const QString mark = QDir(*ended.folder).filePath(QString::fromLatin1(kMovedMark));
    const auto owned = [this](const std::vector<DiabloItem*>& items) {
        std::vector<DiabloItem*> own;
        std::copy_if(items.begin(), items.end(), std::back_inserter(own),
                     [this](const DiabloItem* item) { return model_.IsOwn(item); });
        return own;
    };
    const std::vector<DiabloItem*> items = owned(ended.items);
    if (items.empty()) return;
    std::vector<ItemRecord> raws;
    raws.reserve(items.size());
    for (const DiabloItem* item : items) raws.push_back(item->Raw());
    const auto takeAway = [this, items, raws, owned, mark] {
        QFile::remove(mark);
        std::vector<DiabloItem*> still;
        for (DiabloItem* item : owned(items)) {
            const auto index = static_cast<std::size_t>(std::find(items.begin(), items.end(), item) - items.begin());
            if (item->Raw() == raws[index]) still.push_back(item);
        }
        if (still.empty()) return;
        Store(QT_TR_NOOP("Move Item"), [&] { model_.TakeItems(still); });
    };
    if (QFileInfo::exists(mark)) return takeAway();
    // The other program makes the drop once the drag has ended here, so its
    // word may come a moment later.
    auto* wait = new QTimer(this);
    auto tries = std::make_shared<int>(0);
    connect(wait, &QTimer::timeout, this, [wait, tries, mark, takeAway] {
        const bool told = QFileInfo::exists(mark);
        if (told || ++*tries >= kMoveWordTries) {
            wait->stop();
            wait->deleteLater();
        }
        if (told) takeAway();
    });
    wait->start(kMoveWordInterval);
}

void TItemEditForm::StartItemDrag(int grabColumn, int grabRow) {
    std::unique_ptr<QMimeData> carried = BeginItemDrag(grabColumn, grabRow);
    if (!carried) return;
    // The pointer carries no picture of the items: where the window system
    // cannot show it see-through, it would hide the footprint drawn under it.
    // An item file holds no gems: the user hears so before one is dropped
    // in a folder (the items here keep them).
    const std::vector<DiabloItem*>& dragged = model_.SelectedItems();
    if (std::any_of(dragged.begin(), dragged.end(), [](const DiabloItem* i) { return i->GetGemCount() > 0; })) {
        QStatusTipEvent tip(tr("Dropped in a folder, an item file holds the item without its gems: they stay here "
                               "with it"));
        QCoreApplication::sendEvent(this, &tip);
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(carried.release());
    const QPointer<TItemEditForm> alive(this);
    const Qt::DropAction action = drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    if (alive) EndItemDrag(action);
}

std::optional<TItemEditForm::Incoming> TItemEditForm::ReadIncoming(const QMimeData& data) {
    Incoming in;
    const auto marker = DragMarker::Of(data);
    if (marker) {
        in.grabColumn = marker->grabColumn;
        in.grabRow = marker->grabRow;
    }
    const auto payload = ItemPayloadOf(data);
    const auto listPayload = ItemListPayloadOf(data);
    if (payload || listPayload) {
        const CurrentDrag& drag = TheDrag();
        if (marker && marker->FromThisProcess() && marker->drag == drag.id && drag.source && !drag.items.empty()) {
            in.source = drag.source;
            in.sourceItems = drag.items;
            return in;
        }
        if (listPayload) {
            if (auto list = ReadClipboardList(*listPayload)) in.payloadItems = std::move(*list);
        } else if (ItemPtr item = ReadClipboardPayload(*payload)) {
            in.payloadItems.push_back(std::move(item));
        }
        if (in.payloadItems.empty()) return std::nullopt;
        // Another copy of the program dragged it: the folder of its item files.
        if (marker)
            for (const std::string& file : DroppedItemFiles(data)) {
                const QString folder = QFileInfo(FileNameToDisplay(file)).path();
                if (IsDragFolder(folder)) in.ackFolder = folder;
            }
        return in;
    }
    in.files = DroppedItemFiles(data);
    if (in.files.empty()) return std::nullopt;
    for (const std::string& file : in.files) {
        ItemFileProblem problem = ItemFileProblem::None;
        in.fileItems.push_back(ReadItemFile(file, problem));
        in.fileProblems.push_back(problem);
    }
    return in;
}

std::optional<ItemPlace> TItemEditForm::PlaceAt(QWidget* target, QPoint at) const {
    for (const auto& [grid, kind] :
         {std::pair{StashGrid, LocationKind::Stash}, std::pair{InventoryGrid, LocationKind::Inventory},
          std::pair{CubeGrid, LocationKind::Cube}, std::pair{BeltGrid, LocationKind::Belt}}) {
        if (target != grid) continue;
        // A point on a grid line counts for the cell to its lower right.
        constexpr int kPitch = LocationGridWidget::kCellSize + LocationGridWidget::kLineWidth;
        const int column = std::clamp(at.x() / kPitch, 0, grid->Columns() - 1);
        const int row = std::clamp(at.y() / kPitch, 0, grid->Rows() - 1);
        if (!incoming_ || (kind == LocationKind::Belt && incoming_->Items().size() <= 1))
            return ItemPlace{kind, column, row};
        // The pointer holds the items by one of their cells.
        return ItemPlace{kind, std::max(column - incoming_->grabColumn, 0), std::max(row - incoming_->grabRow, 0)};
    }
    for (int slot = ItemLocations::kFirstShownBodySlot; slot < ItemLocations::kBodySlotCount; ++slot)
        if (target == slotShapes_[static_cast<std::size_t>(slot)]) return ItemPlace{LocationKind::Equipped, 0, slot};
    if (target == CorpseStringGrid->viewport()) {
        // A row past the list's items appends.
        const int rows = static_cast<int>(owner_.Document().CorpseItems().size());
        int row = CorpseStringGrid->rowAt(at.y());
        if (row < 0 || row > rows) row = rows;
        return ItemPlace{LocationKind::Corpse, 0, row};
    }
    return std::nullopt;
}

std::optional<TItemEditForm::DropTarget> TItemEditForm::TargetAt(QWidget* target, QPoint at,
                                                                 Qt::KeyboardModifiers keys) const {
    if (!incoming_) return std::nullopt;
    const auto place = PlaceAt(target, at);
    if (!place) return std::nullopt;
    DropTarget drop;
    drop.place = *place;
    // Files are read, never moved; items move unless Ctrl asks for a copy.
    drop.action = incoming_->IsFiles() || (keys & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
    const std::vector<const DiabloItem*> items = incoming_->Items();
    const bool own = incoming_->source == this;
    const bool moving = own && drop.action == Qt::MoveAction;
    Placing placing = Placing::Arranged;
    if (incoming_->IsFiles() && items.size() > 1) placing = Placing::FreePlaces;
    // Items of several grids have no arrangement: each goes where it fits.
    if (items.size() > 1 && !ItemEditorModel::LieInOneGrid(items)) placing = Placing::ArrangedOrFreePlaces;
    const auto places =
        items.empty() ? std::nullopt
                      : model_.PlacesFor(items, drop.place, placing, moving ? items : std::vector<const DiabloItem*>{});
    // An unreadable file is dropped all the same, so that its message shows.
    drop.fits = places.has_value() || (incoming_->IsFiles() && items.empty());
    if (items.empty()) {
        if (!incoming_->IsFiles()) return std::nullopt;
        drop.cells = {{drop.place.column, drop.place.row, 1, 1}};
        return drop;
    }
    if (moving && items.size() == 1) {
        drop.samePlace = model_.LiesAt(*items.front(), *place);
        drop.fits = drop.fits || drop.samePlace;
    }
    // The cells each item covers where it would go, or, where they do not
    // fit, where their arrangement would put them.
    if (place->kind == LocationKind::Equipped || place->kind == LocationKind::Corpse) return drop;
    if (places) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Footprint size = GameFootprint(*items[i], (*places)[i].kind);
            drop.cells.push_back({(*places)[i].column, (*places)[i].row, size.columns, size.rows});
        }
        return drop;
    }
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    for (const DiabloItem* item : items) {
        left = std::min(left, item->GetLocation().column);
        top = std::min(top, item->GetLocation().row);
    }
    for (const DiabloItem* item : items) {
        const Footprint size = GameFootprint(*item, place->kind);
        const ItemLocation lies = item->GetLocation();
        const bool arranged = items.size() > 1 && placing == Placing::Arranged;
        drop.cells.push_back({place->column + (arranged ? lies.column - left : 0),
                              place->row + (arranged ? lies.row - top : 0), size.columns, size.rows});
        if (!arranged) break;
    }
    return drop;
}

void TItemEditForm::ShowDropPreview(QWidget* target, const std::optional<DropTarget>& drop) {
    if (previewTarget_ && previewTarget_ != target) ClearDropPreview();
    if (!drop) return ClearDropPreview();
    previewTarget_ = target;
    if (auto* grid = qobject_cast<LocationGridWidget*>(target)) {
        grid->SetDropPreview(LocationGridWidget::DropPreview{drop->cells, drop->fits});
    } else if (auto* shape = qobject_cast<SlotShape*>(target)) {
        shape->SetDropPreview(drop->fits);
    } else if (target == CorpseStringGrid->viewport()) {
        const int row = std::min(drop->place.row, CorpseStringGrid->rowCount() - 1);
        if (corpsePreviewRow_ != row) ClearDropPreview();
        previewTarget_ = target;
        corpsePreviewRow_ = row;
        const Rgb rgb = drop->fits ? kDropFitsRgb : kDropRefusedRgb;
        if (QTableWidgetItem* cell = CorpseStringGrid->item(row, 0)) {
            cell->setBackground(QColor(rgb.red, rgb.green, rgb.blue));
            cell->setForeground(drop->fits ? Qt::black : Qt::white);
        }
    }
    // Where it does not fit, the status bar says so, until the pointer
    // moves on.
    refusalShown_ = !drop->fits;
    QStatusTipEvent tip(drop->fits ? QString() : tr("The item does not fit here"));
    QCoreApplication::sendEvent(target, &tip);
}

void TItemEditForm::ClearDropPreview() {
    QWidget* target = previewTarget_;
    previewTarget_ = nullptr;
    if (!target) return;
    if (refusalShown_) {
        // A refusal shown here is no longer true once the pointer has left.
        refusalShown_ = false;
        QStatusTipEvent tip{QString()};
        QCoreApplication::sendEvent(target, &tip);
    }
    if (auto* grid = qobject_cast<LocationGridWidget*>(target))
        grid->SetDropPreview(std::nullopt);
    else if (auto* shape = qobject_cast<SlotShape*>(target))
        shape->SetDropPreview(std::nullopt);
    if (corpsePreviewRow_) {
        MarkCorpseRow(*corpsePreviewRow_);
        corpsePreviewRow_.reset();
    }
}

bool TItemEditForm::DragEvent(QWidget* target, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (event->type() == QEvent::DragEnter) {
            incoming_ = ReadIncoming(*move->mimeData());
            if (!incoming_) return false;
        }
        if (!incoming_) return false;
        const auto drop = TargetAt(target, move->position().toPoint(), move->modifiers());
        ShowDropPreview(target, drop);
        if (!drop) {
            move->ignore();
            return true;
        }
        move->setDropAction(drop->action);
        // The enter is taken whatever the place, so that the moves over this
        // control come here; each move says whether a drop there would do
        // anything.
        if (drop->fits || event->type() == QEvent::DragEnter)
            move->accept();
        else
            move->ignore();
        return true;
    }
    case QEvent::DragLeave:
        ClearDropPreview();
        incoming_.reset();
        return true;
    case QEvent::Drop: {
        auto* dropEvent = static_cast<QDropEvent*>(event);
        ClearDropPreview();
        if (!incoming_) incoming_ = ReadIncoming(*dropEvent->mimeData());
        if (!incoming_) return false;
        const auto drop = TargetAt(target, dropEvent->position().toPoint(), dropEvent->modifiers());
        if (drop && drop->fits && Drop(*drop)) {
            dropEvent->setDropAction(drop->action);
            dropEvent->accept();
        } else {
            dropEvent->ignore();
        }
        incoming_.reset();
        return true;
    }
    default: return false;
    }
}

bool TItemEditForm::Drop(const DropTarget& drop) {
    // The first item on a corpse brings the warning that a paste there shows.
    const bool firstOnCorpse =
        drop.place.kind == LocationKind::Corpse && owner_.Document().CorpseItems().empty() && !drop.samePlace;
    const bool done = DropHere(drop);
    // The status bar still shows the hint the pointer left where the drag
    // began; it tells where the items lie now.
    if (done) ShowSelectionStatus();
    // Shown once the drop has ended: the program the item came from waits
    // for the drop's answer.
    if (done && firstOnCorpse && !owner_.Document().CorpseItems().empty())
        QTimer::singleShot(0, this, [this] {
            host_.DialogsService().Message(MessageId::CorpseWarning, MessageId::CorpseWarningCaption);
        });
    return done;
}

bool TItemEditForm::DropHere(const DropTarget& drop) {
    Incoming& in = *incoming_;
    const bool move = drop.action == Qt::MoveAction;
    const std::vector<const DiabloItem*> items = in.Items();
    if (in.IsFiles()) {
        // As Load item into selected slot: a file that cannot be read says so.
        Dialogs& dialogs = host_.DialogsService();
        for (std::size_t i = 0; i < in.fileItems.size(); ++i)
            if (!in.fileItems[i]) dialogs.Message(ReadFailedText(in.fileProblems[i]), Tr(message::ReadFailed));
        if (items.empty()) return false;
        bool put = false;
        Store(QT_TR_NOOP("Load Item"), [&] {
            put = !model_.PutCopies(items, drop.place, items.size() > 1 ? Placing::FreePlaces : Placing::Arranged)
                       .empty();
        });
        return put;
    }
    if (drop.samePlace) return true;
    if (in.IsOwnDrag()) {
        TheDrag().handled = true;
        const std::vector<DiabloItem*> sourceItems = in.sourceItems;
        if (in.source == this) {
            bool done = false;
            Store(move ? QT_TR_NOOP("Move Item") : QT_TR_NOOP("Copy Item"), [&] {
                done = move ? model_.MoveItems(sourceItems, drop.place) : !model_.PutCopies(items, drop.place).empty();
            });
            return done;
        }
        // Into another character: copies here, and for a move the items
        // taken away there, one step in each, the two linked so that undo
        // and redo take them together.
        bool put = false;
        const bool here = Store(move ? QT_TR_NOOP("Move Item") : QT_TR_NOOP("Copy Item"),
                                [&] { put = !model_.PutCopies(items, drop.place).empty(); });
        if (put && move && in.source) {
            TItemEditForm* source = in.source;
            const bool there = source->Store(QT_TR_NOOP("Move Item"), [&] { source->model_.TakeItems(sourceItems); });
            if (here && there) CharacterHistory::LinkLastSteps(owner_.History(), source->owner_.History());
        }
        return put;
    }
    // From another running copy of the program, or another program.
    bool put = false;
    Store(move ? QT_TR_NOOP("Move Item") : QT_TR_NOOP("Copy Item"),
          [&] { put = !model_.PutCopies(items, drop.place).empty(); });
    if (put && move && in.ackFolder) {
        QFile mark(QDir(*in.ackFolder).filePath(QString::fromLatin1(kMovedMark)));
        // A new file only: a name already there (a link planted in the
        // folder, say) is never written through.
        if (mark.open(QIODevice::WriteOnly | QIODevice::NewOnly)) mark.close();
    }
    return put;
}

}  // namespace tallowby
