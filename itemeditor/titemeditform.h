// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "character/itemeditorowner.h"
#include "itemeditor/itemeditormodel.h"
#include "itemeditor/itemhint.h"
#include "itemeditor/locationgridwidget.h"
#include "itemeditor/slotshape.h"
#include "items/itemfile.h"
#include "platform/boxtexts.h"

namespace Ui {
class TItemEditForm;
}

namespace tallowby {

class ItemEditorHost;

// The item editor window of one character: the stash, inventory, cube and
// belt grids on the left, the ten body slots and the corpse list top right,
// and the controls that show and change the selected item's fields below
// them, laid out by the Designer form titemeditform.ui inside a scroll area.
// It works on its owner's document through an ItemEditorModel; every change
// goes through the owner's history as one step (the description alone is
// none), and the window shows the document again when the history announces
// a change. Edit boxes commit when the focus leaves them; lists and check boxes
// at once. Ctrl+C, Ctrl+V and Ctrl+X go to the main window's clipboard
// commands before any control sees them, except in an edit box, where they
// copy, cut and paste its text. Every item place tells what it holds in its
// hint and in the status bar.
//
// An item is dragged, with its gems, from any place that shows it and dropped
// on a grid cell, a body slot or the corpse list of this editor or another
// (also of another running copy, which gets the clipboard's payload): a move,
// or with Ctrl held a copy, one step "Move Item" in each character it
// changes. The footprint under the pointer shows whether it fits; a drop
// where it does not fit does nothing. A drag out leaves an item file for
// file managers, and item files dropped here are loaded where they fit.
class TItemEditForm : public QWidget {
    Q_OBJECT
public:
    TItemEditForm(ItemEditorOwner& owner, ItemEditorHost& host, QWidget* parent = nullptr);
    ~TItemEditForm() override;

    ItemEditorOwner& Owner() const { return owner_; }
    // The whole form, unscrolled.
    QSize sizeHint() const override;
    ItemEditorModel& Model() { return model_; }

    // Rebuilds the location tables (under the host's present one-square
    // option) and repaints the grids, the body slots and the corpse list.
    void RebuildLocationGrids();
    // Fills and enables every property control from the selected item, then
    // rebuilds and repaints the locations.
    void ShowSelectedItem();

    // The clipboard commands of the main window act through these, on the
    // place whose focus frame shows while a place of this window has the
    // focus.
    ItemPtr CopySelectedItem();
    ItemPtr CutSelectedItem();
    void PasteIntoSelectedSlot(const DiabloItem* held);
    // The same for every selected item: copies of them all, and copies
    // taken before they are removed as one step.
    std::vector<ItemPtr> CopySelectedItems();
    std::vector<ItemPtr> CutSelectedItems();
    // Pastes several items at the selected place as one step, where they fit
    // (ItemEditorModel::PasteItems); no room for them all: a message, and
    // nothing changes.
    void PasteItems(const std::vector<const DiabloItem*>& held);
    // Puts a copy of an item file's item in the first free place of the
    // inventory, stash or cube as one step "Load Item" and selects it
    // (ItemEditorModel::PutCopyInFreePlace); no room: a message, and nothing
    // changes. True when it was put.
    bool LoadItemCopy(const DiabloItem& item);

    // Edit > Move to Stash, Move to Inventory and Move to Cube: whether a
    // selected item lies elsewhere than in the stash, inventory or cube
    // `grid`, and the move of each such item to the first free place there,
    // as one step "Move Item"; no room for them all: a message, and nothing
    // changes. The items stay selected at their new places.
    bool CanMoveSelectedTo(LocationKind grid) const;
    void MoveSelectedTo(LocationKind grid);
    // The edit box of this window that has the focus and takes typing, if
    // any: the clipboard commands of the menu and the tool bar then act on
    // its text, as its keys do.
    QLineEdit* TextBoxInUse() const;

    // Stores the value typed into the window's own last focus widget, when
    // that is an edit box the user has typed in, as leaving the box does. A
    // save or a close runs it while the focus is a menu's or a dialog's.
    // Returns false when the typed text could not be stored (its error has
    // been shown; the box keeps the text to be put right).
    bool CommitPendingEdit();

    // Sets the window's Designer form up on `form`: the fonts, the grids'
    // cells, the lists' entries and the widths fitted to their texts, the
    // lists' drop-down style; all that decides the window's size, and nothing
    // that needs a character. Every item editor starts so, and the main
    // window measures its first size on a form set up alone.
    static void SetUpForm(Ui::TItemEditForm& ui, QWidget& form);
    // The whole form, unscrolled, of a form set up so.
    static QSize FormSizeHint(const Ui::TItemEditForm& ui, const QWidget& form);

    // --- Drag and drop ---
    // The data a drag of the selected item carries: the clipboard's payload,
    // the marker of this editor and this drag, and an item file as a local
    // URL; none when no item is selected. The pointer holds the item's cell
    // (grabColumn, grabRow) from its top-left corner. The drag is this
    // process's current one until EndItemDrag.
    // With several items selected, the drag carries them all: their list
    // under the clipboard's list type, an item file for each, and the cell
    // held counted from the top-left corner of the cells they cover.
    std::unique_ptr<QMimeData> BeginItemDrag(int grabColumn = 0, int grabRow = 0);
    // The current drag, begun here, ended with `action`: a move that no
    // editor of this process made takes the items away here when the
    // program that took them (another running copy) said it took them.
    void EndItemDrag(Qt::DropAction action);

    // The words of the item hints in the user's language.
    static ItemHintWords TranslatedHintWords();
    // "Error opening file", with why the file was refused beneath it.
    static std::string ReadFailedText(ItemFileProblem problem);

    // --- Locations ---
    LocationGridWidget* StashGrid = nullptr;
    LocationGridWidget* InventoryGrid = nullptr;
    LocationGridWidget* CubeGrid = nullptr;
    LocationGridWidget* BeltGrid = nullptr;
    QGroupBox* EquippedGroupBox = nullptr;
    SlotShape* HeadShape = nullptr;
    SlotShape* AmuletShape = nullptr;
    SlotShape* ChestShape = nullptr;
    SlotShape* WeaponShape = nullptr;
    SlotShape* ShieldShape = nullptr;
    SlotShape* RingShape1 = nullptr;
    SlotShape* RingShape2 = nullptr;
    SlotShape* BeltShape = nullptr;
    SlotShape* FeetShape = nullptr;
    SlotShape* HandShape = nullptr;
    QTableWidget* CorpseStringGrid = nullptr;
    QPushButton* NewItemButton = nullptr;
    QPushButton* RemoveButton = nullptr;

    // --- Properties ---
    QLineEdit* CurrentDurabilityEdit = nullptr;
    QLineEdit* MaxDurabilityEdit = nullptr;
    QLineEdit* QuantityEdit = nullptr;
    QCheckBox* SocketedCheckBox = nullptr;
    QCheckBox* IdentifiedCheckBox = nullptr;
    QCheckBox* NewbieCheckBox = nullptr;
    QLabel* RowsLabel = nullptr;
    QLabel* ColumnsLabel = nullptr;
    QLineEdit* ItemDescriptionEdit = nullptr;
    QComboBox* ItemTypeComboBox = nullptr;
    QComboBox* NameColorComboBox = nullptr;
    QComboBox* UniqueItemComboBox = nullptr;
    QComboBox* SetSelectComboBox = nullptr;
    QGroupBox* GemmingGroupBox = nullptr;
    QComboBox* GemTypeComboBox0 = nullptr;
    QComboBox* GemTypeComboBox1 = nullptr;
    QComboBox* GemTypeComboBox2 = nullptr;
    QComboBox* GemQualComboBox0 = nullptr;
    QComboBox* GemQualComboBox1 = nullptr;
    QComboBox* GemQualComboBox2 = nullptr;
    QComboBox* GemSubQualComboBox0 = nullptr;
    QComboBox* GemSubQualComboBox1 = nullptr;
    QComboBox* GemSubQualComboBox2 = nullptr;
    QLineEdit* MagicStrengthEdit = nullptr;
    QLineEdit* MagicDWORD1Edit = nullptr;
    QLineEdit* MagicDWORD2Box = nullptr;
    QLabel* RawDataLabel = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* LoadButton = nullptr;

signals:
    // The selection has been shown (the main window's Move commands follow it).
    void selectionShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using ExitHandler = void (TItemEditForm::*)();
    struct GemRow {
        QComboBox* type;
        QComboBox* grade;
        QComboBox* subQuality;
    };

    // The lists: a choice in the drop-down is applied at once, the entries
    // that the keys and the wheel show on a closed list only once the user
    // settles on one (Return, or the focus leaving the list).
    void ListActivated(QComboBox* list, int index);
    void ApplyChoice(QComboBox* list, int index);
    // Whether a key shows another entry of a closed list.
    static bool BrowsesList(const QKeyEvent& key);
    // Lets `list` handle a key or the wheel that shows another entry.
    bool Browse(QComboBox* list, QEvent* event);
    // Applies the entry the keys have shown; false when there is none.
    bool SettleChoice();
    // Forgets it, the list showing the item's own entry again.
    void DropChoice();
    struct PendingChoice {
        QPointer<QComboBox> list;
        int index = -1;
        const DiabloItem* item = nullptr;  // the item it was shown for
    };

    void BindControls();
    void SetUpLocations();
    void SetUpBodySlots();
    void SetUpProperties();
    void SetUpHints();
    // The labels whose text follows the selection get the size of their
    // longest text, so that a new selection lays nothing out anew.
    static void FitChangingLabels(Ui::TItemEditForm& ui);
    static void FitLongLists(Ui::TItemEditForm& ui);
    static void FillLists(Ui::TItemEditForm& ui, QWidget& form);
    void InstallKeyPreview();
    static int CorpseColumnWidth(const QFont& font);
    static bool EditsText(const QObject* watched);
    GemRow Gems(int row) const;
    // The property controls by the model's names (ItemEditorModel::StateOf).
    std::vector<std::pair<ItemEditorModel::Control, QWidget*>> ControlWidgets() const;
    // Why a control is disabled for `item`, in its hint.
    static QString LackingHint(const DiabloItem& item);
    // Empties a control of a field the selected record lacks and puts `why`
    // in its hint; an empty `why` gives the control its own hint back.
    void ShowLacking(QWidget* control, const QString& why);
    void RunExitHandler(ExitHandler handler);
    // Makes one change of the character, the undo step `step`.
    // Returns whether the character changed (a step was recorded).
    bool Store(const char* step, const std::function<void()>& edit);
    // The history announced a change: the controls show the document again.
    void ShowDocument(bool restored);
    // After an undo or redo: the place the user last chose, with whatever
    // item lies there now.
    void SelectPlaceAgain();
    void ShowText(QLineEdit* edit, const QString& text);
    void ShowPropertyValues(const DiabloItem& item);
    // The Rows and Columns labels: the item's footprint under the one-square option.
    void ShowFootprint(const DiabloItem& item);
    void ClearPropertyValues();
    void ShowGems(const DiabloItem& item);
    // An item's hint: the tool tip and the status bar's line.
    LocationGridWidget::CellHint HintOf(const DiabloItem& item, std::optional<int> corpseRow) const;
    LocationGridWidget::CellHint GridCellHint(LocationKind kind, int column, int row) const;
    // The hints of several items covering one place, the one on top first.
    LocationGridWidget::CellHint HintOfItems(const std::vector<DiabloItem*>& items) const;
    // The widget that shows a place: a grid, a body slot's shape, the corpse list.
    QWidget* PlaceWidget(LocationKind kind, int row) const;
    // The status bar's line for the selected place: the hint of its grid
    // cell, slot or corpse row, with which of a slot's items is selected.
    QString SelectionStatus() const;
    // Tells the selection to the status bar, when its place has the focus,
    // and to screen readers (each grid's description: its current cell).
    void AnnounceSelection();
    // Tells the hint of a grid's cell to the status bar and screen readers.
    void ShowCellStatus(LocationGridWidget* grid, int column, int row);
    // Shows the selection's hint in the status bar (SelectionStatus).
    void ShowSelectionStatus();
    // Whether `widget` shows places: a grid, a body slot, the corpse list.
    bool IsPlaceWidget(const QWidget* widget) const;
    // The place whose focus frame shows, when a place of this window has the
    // focus and the selection lies elsewhere: the grid's current cell, the
    // body slot (its row), the corpse list's current row.
    struct FocusedPlace {
        LocationKind kind;
        GridCell cell;
    };
    std::optional<FocusedPlace> FocusedPlaceElsewhere() const;
    // Selects the place whose focus frame shows, when a place of this window
    // has the focus and the selection lies elsewhere: the grid's current
    // cell, the slot, the corpse list's current row. Every command that acts
    // on the selected place runs it first, so that it acts where the user
    // sees the focus (Tab moves the focus without selecting).
    void SelectFocusedPlace();
    void ShowCorpseSelection();
    void ColourBodySlots();
    void FillCorpseList();
    // Gives a corpse row its own colours: red past the game's 15 items.
    void MarkCorpseRow(int row);
    // Gives the corpse list `rows` rows (kCorpseRows, or one per corpse item).
    static void FitCorpseRows(QTableWidget& list, int rows);
    bool FormKeyDown(QKeyEvent* event);

    // Drag and drop.
    // What a drag over this window brings: items dragged in this process
    // (the very items of their editor), the payload or list of another
    // process, or item files (their items, or none for a file that cannot
    // be read); and the cell the pointer holds them by.
    struct Incoming {
        TItemEditForm* source = nullptr;
        std::vector<DiabloItem*> sourceItems;
        ItemList payloadItems;
        std::vector<std::string> files;
        std::vector<ItemPtr> fileItems;
        std::vector<ItemFileProblem> fileProblems;  // why each file without an item was refused
        std::optional<QString> ackFolder;           // where another copy of the program expects word of a move
        int grabColumn = 0;
        int grabRow = 0;

        // The items the drag brings (a file that cannot be read brings none).
        std::vector<const DiabloItem*> Items() const;
        bool IsOwnDrag() const { return source != nullptr; }
        bool IsFiles() const { return !files.empty(); }
    };
    struct DropTarget {
        ItemPlace place;
        Qt::DropAction action = Qt::MoveAction;
        bool fits = false;
        bool samePlace = false;  // the item's own place in its own editor
        // The cells each item would cover in a grid.
        std::vector<FootprintOutline> cells;
    };
    void SetUpDragAndDrop();
    // BeginItemDrag, the drag itself, then EndItemDrag.
    void StartItemDrag(int grabColumn, int grabRow);
    void StartGridDrag(LocationKind kind, int column, int row);
    // The drop targets' events; true when the event was handled.
    bool DragEvent(QWidget* target, QEvent* event);
    static std::optional<Incoming> ReadIncoming(const QMimeData& data);
    // What a drop at `at` of a drop target would do, or none where the
    // control offers no place.
    std::optional<DropTarget> TargetAt(QWidget* target, QPoint at, Qt::KeyboardModifiers keys) const;
    // The place under `at`: for a grid the top-left cell of what is dragged.
    std::optional<ItemPlace> PlaceAt(QWidget* target, QPoint at) const;
    void ShowDropPreview(QWidget* target, const std::optional<DropTarget>& drop);
    void ClearDropPreview();
    // Makes the drop's change (DropHere) and warns of a first corpse item;
    // false when the drop did nothing.
    bool Drop(const DropTarget& drop);
    bool DropHere(const DropTarget& drop);

    // Selection handlers.
    void StashGridSelectCell(int column, int row);
    void InventoryGridSelectCell(int column, int row);
    void CubeGridSelectCell(int column, int row);
    void BeltGridSelectCell(int column, int row);
    void CorpseStringGridSelectCell(int row);
    void BodySlotMouseDown(int slot);
    void NewItemButtonClick();
    void RemoveButtonClick();

    // Property handlers.
    void CurrentDurabilityEditExit();
    void MaxDurabilityEditExit();
    void QuantityEditExit();
    void SocketedCheckBoxClick();
    void IdentifiedCheckBoxClick();
    void NewbieCheckBoxClick();
    void ItemDescriptionEditExit();
    void ItemTypeComboBoxChange(int index);
    void NameColorComboBoxChange(int index);
    void UniqueItemComboBoxExit(int index);
    void SetSelectComboBoxChange(int index);
    void GemTypeComboBoxChange(int row, int index);
    void GemQualComboBoxChange(int row, int index);
    void GemSubQualComboBoxChange(int row, int index);
    void MagicStrengthEditExit();
    void MagicDWORD1EditExit();
    void MagicDWORD2BoxExit();
    void SaveButtonClick();
    void LoadButtonClick();

    // The number boxes and the magic values: stored by the model's rules,
    // its refusals worded here.
    void NumberEditExit(QLineEdit* edit, ItemEditorModel::NumberBox box, const char* step);
    void DwordEditExit(QLineEdit* edit, int which, const char* step);
    // The folder of a chosen item file, remembered for the next dialog.
    void RememberIteDirectory(const std::string& fileName);
    std::string DialogFolder() const;

    std::unique_ptr<Ui::TItemEditForm> ui_;
    ItemEditorOwner& owner_;
    QPointer<QWidget> ownerAlive_;
    ItemEditorHost& host_;
    ItemEditorModel model_;
    // The own hints (tool tip, status tip) of the controls ShowLacking changes.
    std::map<QWidget*, std::pair<QString, QString>> ownHints_;
    bool refreshing_ = false;
    bool exiting_ = false;     // an exit handler runs (its message box takes the focus)
    bool keepTyping_ = false;  // a box with typing not yet stored keeps it
    BoxTexts boxTexts_;
    std::array<SlotShape*, ItemLocations::kBodySlotCount> slotShapes_{};
    std::vector<std::pair<QLineEdit*, ExitHandler>> exitHandlers_;
    ItemHintWords hintWords_;
    // This editor among the editors of the process, for the drag marker.
    std::uint64_t editorId_ = 0;
    std::optional<Incoming> incoming_;
    QPointer<QWidget> previewTarget_;
    std::optional<int> corpsePreviewRow_;
    bool refusalShown_ = false;  // the status bar says the dragged item does not fit
    std::map<QComboBox*, std::function<void(int)>> listHandlers_;
    QPointer<QComboBox> browsingList_;
    std::optional<PendingChoice> pendingChoice_;
    // The selected place (kind, row) the last AnnounceSelection saw.
    std::optional<std::pair<LocationKind, int>> announcedPlace_;
    // Where the left button went down on the corpse list, and its row.
    std::optional<std::pair<QPoint, int>> corpsePress_;
};

}  // namespace tallowby
