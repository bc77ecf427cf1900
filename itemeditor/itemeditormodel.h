// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "itemeditor/itemlocations.h"
#include "items/catalogue.h"
#include "items/diabloitem.h"

namespace tallowby {

class CharacterDocument;
class Dialogs;

// A cell of a grid, by column and row.
struct GridCell {
    int column = 0;
    int row = 0;

    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// A place an item can be moved to: a cell (the footprint's top-left) of the
// stash, inventory, cube or belt, a body slot (kind Equipped, `row` the slot,
// `column` 0) or a row of the corpse list (kind Corpse, `column` 0).
struct ItemPlace {
    LocationKind kind = LocationKind::Inventory;
    int column = 0;
    int row = 0;

    friend bool operator==(const ItemPlace&, const ItemPlace&) = default;
};

// How several items are laid at a place (see ItemEditorModel::PlacesFor):
// keeping their arrangement or not at all; keeping it where it fits, else
// each in the first free place of the grid; or each in the first free place.
enum class Placing { Arranged, ArrangedOrFreePlaces, FreePlaces };

// The item editor without its window: the location tables of one character's
// items, the one selected place (and the item there, if any), the operations
// that select places and move items into and out of the document's lists, and
// the rules of the property controls (the limits of the number boxes, the
// unique a quality change looks for, what a new gem gets). The window draws
// what this holds, feeds it clicks and typing, and words what it refuses.
//
// The selected place exists even when no item is there; every put uses it.
// Wherever a selection change or a put ends, the model rebuilds its tables
// and then tells its selection listener (the window, which shows the place).
// Its changes of the document go through CharacterDocument::Change.
class ItemEditorModel {
public:
    // Builds the tables from the document's lists; nothing is selected
    // (kind Socket, row 0, column 0).
    explicit ItemEditorModel(CharacterDocument& document, bool oneSquareItems = false);

    ItemEditorModel(const ItemEditorModel&) = delete;
    ItemEditorModel& operator=(const ItemEditorModel&) = delete;

    CharacterDocument& Document() const { return document_; }

    // --- Footprints and tables ----------------------------------------------

    // The one-square display option, read whenever a footprint is needed. The
    // tables follow a change at the next RebuildLocationGrids.
    void SetOneSquareItems(bool on) { oneSquareItems_ = on; }
    bool OneSquareItems() const { return oneSquareItems_; }
    // The cells `item` covers under the current option.
    Footprint FootprintOf(const DiabloItem& item) const { return ItemFootprint(item, oneSquareItems_); }

    // Rebuilds every table from the document's lists.
    void RebuildLocationGrids();
    const ItemLocations& Locations() const { return locations_; }

    // Told whenever the selection has moved or a put has ended, with the
    // tables already rebuilt.
    void OnSelectionChanged(std::function<void()> listener) { selectionChanged_ = std::move(listener); }

    // --- Selection --------------------------------------------------------------

    // The selected item (an item of Items or CorpseItems, not owned), or none.
    DiabloItem* SelectedItem() const { return selectedItem_; }
    LocationKind SelectedLocation() const { return selectedLocation_; }
    // Grid row, body slot or corpse list row.
    int SelectedRow() const { return selectedRow_; }
    // Grid column; 0 for body slots and the corpse list.
    int SelectedColumn() const { return selectedColumn_; }
    // Drops the selected item (and every other selected one) and keeps the
    // place (as after removing it).
    void ClearSelectedItem() {
        selectedItem_ = nullptr;
        selectedItems_.clear();
    }

    // Every selected item, in the order they were selected: the selected
    // item, which the property controls show, and those added to it with
    // ToggleCell and SelectRange, all of one grid; the selected item alone
    // after any other selection, and empty when none is selected.
    const std::vector<DiabloItem*>& SelectedItems() const { return selectedItems_; }
    bool IsSelected(const DiabloItem* item) const;

    // The cell last selected in the grid of `kind` (Stash, Inventory, Cube or
    // Belt), (0, 0) before the first selection there and for other kinds.
    GridCell CurrentCell(LocationKind kind) const;

    // Where the grid's focus frame shows (the cell the keyboard acts on):
    // its current cell, or the cell Ctrl with an arrow key has moved the
    // frame to since without selecting it (MoveFocusCell). Every selection
    // in the grid brings it back to the current cell.
    GridCell FocusCell(LocationKind kind) const;
    // Moves the focus frame of a grid to a cell it holds, selecting nothing;
    // false, with nothing changed, for another kind or another cell.
    bool MoveFocusCell(LocationKind kind, int column, int row);

    // Selects a cell of the stash, inventory or cube. Row 4 names row 3 as the
    // place; a cell that an item covers moves the place to that item's own
    // kind and top-left corner. False, with nothing changed, for another kind
    // or a cell the grid does not hold.
    bool SelectGridCell(LocationKind kind, int column, int row);
    // Selects a belt cell (columns and rows 0 to 3); false outside.
    bool SelectBeltCell(int column, int row);
    // Selects body slot `slot` (0 to 10); false outside.
    bool SelectBodySlot(int slot);
    // Selects the next item of body slot `slot` when the slot is already the
    // selected place: the items worn there (a file made elsewhere may name
    // one slot for several) are chosen in turn, the top one first, then the
    // ones under it, then the top one again. Another place selects the slot
    // as SelectBodySlot does. False outside slots 0 to 10.
    bool SelectNextInBodySlot(int slot);
    // Whether a press on body slot `slot` leaves the selection as it is
    // until it proves a click (no drag): the slot is the selected place and
    // holds several items, so that a drag takes the item selected there and
    // only a click goes on to the next one.
    bool PressKeepsSlotSelection(int slot) const;
    // Which of the selected body slot's items is selected, counted from its
    // top item (1); 0 when no worn item is selected.
    int SelectedInBodySlot() const;
    // Selects row `row` of the corpse list (0 up to its CorpseRowCount); false
    // outside.
    bool SelectCorpseRow(int row);

    // Adds the item at a cell of the stash, inventory, cube or belt to the
    // selected items, or takes it out when it is one (as a click with Ctrl
    // held does, or Ctrl+Space at the focus frame); the item added becomes
    // the selected item, and one taken out hands that part to the item
    // selected before it. The selected items may lie in several of the
    // grids; while the selection is a body slot's or a corpse row's item,
    // the cell selects as SelectGridCell or SelectBeltCell do. False, with
    // nothing changed, for an empty cell or one the grid does not hold.
    bool ToggleCell(LocationKind kind, int column, int row);
    // Selects every item shown in the rectangle from the grid's current cell
    // (where the last click without Shift was) to (column, row), as a click
    // with Shift held does; the item at (column, row), or else the last item
    // found row by row, becomes the selected item. False, with nothing
    // changed, for a cell the grid does not hold.
    bool SelectRange(LocationKind kind, int column, int row);

    // --- Moving items ----------------------------------------------------------

    // Puts a new item into the selected place, removing the selected item
    // first, and selects it; the selected place follows the item to where its
    // record puts it (an ear given the belt or a body slot lies in the
    // inventory; a corpse item appended lies on the list's last row). A corpse
    // place shows the empty-corpse warning when the corpse has no items, and
    // refuses (with a message, releasing the new item and removing nothing)
    // when it would hold more than the game's 15 (kCorpseCapacity); a body slot refuses (with a message,
    // the same way) an item whose record has no worn slot, a simple item or
    // an ear of 1.04-1.06. Returns the placed item, or none when it was
    // refused. Part of a change: callers make it inside
    // CharacterDocument::Change (ReplaceSelectedItem does), which sets Modified.
    DiabloItem* PutItemIntoSelectedSlot(ItemPtr item, Dialogs& dialogs);

    // Replaces whatever is selected with `item` in the selected place and
    // sets Modified, as new potions, pastes and loaded item files do. A
    // refusing corpse changes nothing, Modified included.
    DiabloItem* ReplaceSelectedItem(ItemPtr item, Dialogs& dialogs);

    // Whether the selected place is on a corpse that has no room left once
    // the selected item is gone.
    bool CorpseRefuses() const;

    // The place a put into the selected place lays an item at: the selected
    // place, computed once when it was chosen (a grid cell of row 4, the
    // extra bottom row no record's row reaches, names row 3).
    ItemPlace PutPlace() const;
    // Whether a put of `item` into the selected place is refused because the
    // place was chosen on the extra bottom row and the row above, where the
    // item would lie, holds another item there (no item was selected to be
    // replaced).
    bool ExtraRowRefuses(const DiabloItem& item) const;

    // Removes the selected item from its list and releases it; the place
    // stays selected. Sets Modified. False, with nothing changed, when no
    // item is selected.
    bool RemoveSelectedItem();

    // Replaces whatever is selected with a new Full Rejuvenation potion in
    // the selected place. Sets Modified. Returns the potion, or none when the
    // corpse refused it. The overload takes the seed of the potion's magic
    // values; the other seeds with the current time.
    DiabloItem* NewPotionInSelectedSlot(Dialogs& dialogs);
    DiabloItem* NewPotionInSelectedSlot(Dialogs& dialogs, std::time_t seconds);

    // Deep copies of every selected item, in the order of SelectedItems;
    // nothing changes.
    std::vector<ItemPtr> CopySelectedItems() const;
    // Removes every selected item as one change; the place stays selected.
    // False, with nothing changed, when none is selected.
    bool RemoveSelectedItems();
    // Puts copies of several items (or of one, see PasteIntoSelectedSlot) at
    // the selected place of a grid, keeping their arrangement where it fits,
    // else each in the first free place of that grid, on a body slot (one
    // item) or on the corpse; never over an item. Returns the copies, or
    // none, with nothing changed, when there is no room for them all.
    std::vector<DiabloItem*> PasteItems(const std::vector<const DiabloItem*>& held);

    // A deep copy of the selected item, or none; nothing changes.
    ItemPtr CopySelectedItem() const;
    // A deep copy of the selected item, or none; the selected item is then
    // removed as by RemoveSelectedItem.
    ItemPtr CutSelectedItem();
    // Puts a deep copy of `held` into the selected place, replacing the
    // selected item, and sets Modified. The caller keeps `held`. Nothing
    // happens when `held` is none.
    void PasteIntoSelectedSlot(const DiabloItem* held, Dialogs& dialogs);

    // --- Where items fit, and moves -------------------------------------------
    // Where an item fits is decided from the game's footprint (GameFootprint),
    // whatever the one-square option shows, and from the document's lists, so
    // that a move never makes what the game check reports.

    // Whether `item` may lie at (column, row) of the stash, inventory, cube or
    // belt: its footprint from that top-left cell inside the game's area of
    // the grid (ItemLocations' RealArea), over no item of this character but
    // those in `moving`, and its record able to store the place (an ear reads
    // back in the inventory when given the belt, so it does not fit there).
    // Kind Equipped (`row` the body slot): a slot 1 to 10 that no item but
    // those in `moving` occupies, for a record that can be worn (CanLieAt)
    // and is no ear. Kind Corpse: while the corpse holds fewer than 15 items
    // once those in `moving` have left it, at any row from 0 (a row past the
    // list appends). `item` need not be an item of this character; one of
    // its items covers its own place unless it is in `moving`.
    bool Fits(const DiabloItem& item, LocationKind kind, int column, int row,
              const std::vector<const DiabloItem*>& moving = {}) const;
    bool Fits(const DiabloItem& item, const ItemPlace& place, const std::vector<const DiabloItem*>& moving = {}) const {
        return Fits(item, place.kind, place.column, place.row, moving);
    }

    // The first place of the stash, inventory, cube or belt where `item` fits
    // (row by row, each from left to right), or none when it fits nowhere
    // there; none for the other kinds.
    std::optional<GridCell> FreePlace(const DiabloItem& item, LocationKind grid,
                                      const std::vector<const DiabloItem*>& moving = {}) const;

    // Where each of `items` would lie when laid at `place`, in their order,
    // or none when they do not all fit. In a grid, Arranged keeps the
    // arrangement of items that lie in one grid (their places as their
    // records give them, the group's top-left corner at `place`); items
    // from several places have none, so only one of them is laid so.
    // ArrangedOrFreePlaces puts each item in turn in the first free place of
    // the grid of `place` where the arrangement does not fit; FreePlaces
    // does so at once. A body slot takes one item; the corpse takes the
    // items from the row of `place` on while it has room. The items of this
    // character in `moving` make room (they leave their places; a move
    // names the moved items there, a copy none); each item laid makes room
    // for no other.
    std::optional<std::vector<ItemPlace>> PlacesFor(const std::vector<const DiabloItem*>& items, const ItemPlace& place,
                                                    Placing placing = Placing::Arranged,
                                                    const std::vector<const DiabloItem*>& moving = {}) const;

    // Moves items of this character (of Items or CorpseItems) to where
    // PlacesFor lays them, as one change of the document; the items stay the
    // same objects, and an item that moves between the lists keeps its gems.
    // An item of the grids or body slots keeps its place in Items, so only its
    // location fields change. The selected item, when it moves, stays selected
    // at its new place. Returns false, with nothing changed, when they do not
    // fit; true when they moved, and true with nothing changed (no change of
    // the document at all) when each is already where it would go.
    bool MoveItems(const std::vector<DiabloItem*>& items, const ItemPlace& place, Placing placing = Placing::Arranged);

    // Moves each of `items` that does not lie in the stash, inventory or cube
    // `grid` to the first free place there, as one change; those already in
    // `grid` stay. False, with nothing changed, when one has no room.
    bool MoveItemsToGrid(const std::vector<DiabloItem*>& items, LocationKind grid);

    // Puts deep copies of `items`, which come from elsewhere (another
    // character, the clipboard, a file), where PlacesFor lays them, as one
    // change, and selects the first. Returns the copies in the order of
    // `items`, or none, with nothing changed, when they do not fit.
    std::vector<DiabloItem*> PutCopies(const std::vector<const DiabloItem*>& items, const ItemPlace& place,
                                       Placing placing = Placing::Arranged);

    // Puts a deep copy of `item`, which comes from elsewhere (an item file),
    // in the first free place of the inventory, else of the stash, else of
    // the cube, as one change, and selects it. Returns the copy, or none,
    // with nothing changed, when it fits in none of them.
    DiabloItem* PutCopyInFreePlace(const DiabloItem& item);

    // Takes items of this character away (the side a move to another
    // character leaves), as one change: they are removed from their lists and
    // released; the selected place stays. False, with nothing changed, when
    // none of them is an item of this character.
    bool TakeItems(const std::vector<DiabloItem*>& items);

    // Whether `items` all lie in one of the grids (their arrangement there
    // can be kept).
    static bool LieInOneGrid(const std::vector<const DiabloItem*>& items);

    // Whether `item` is an item of this character (of Items or CorpseItems).
    bool IsOwn(const DiabloItem* item) const;
    // Whether `item`, an item of this character, lies at `place` already, so
    // that a move there changes nothing: a body slot whatever the record's
    // column; a corpse row its row of the list, or for the list's last item
    // also the row after it (which appends).
    bool LiesAt(const DiabloItem& item, const ItemPlace& place) const;

    // --- The selected item's properties ---------------------------------------
    // Each change goes through CharacterDocument::Change; with no item
    // selected nothing changes.

    static constexpr std::int64_t kMaxDurability = 255;
    static constexpr std::int64_t kMaxQuantity = 524287;
    static constexpr std::int64_t kMinLevelRestriction = 1;
    static constexpr std::int64_t kMaxLevelRestriction = 127;
    // The grade and sub-quality a new gem gets when its row's lists show no
    // entry (a row that never showed a gem): "Chipped", "Normal".
    static constexpr unsigned kNewGemGrade = 0;
    static constexpr unsigned kNewGemSubQuality = 2;

    // The number boxes of the selected item.
    enum class NumberBox { CurrentDurability, MaxDurability, Quantity, LevelRestriction };
    // What became of a typed number: stored (also when it equals the stored
    // value), or refused with the field as it was.
    enum class Typed { Stored, NoItem, NotANumber, TooBig, OutOfRange };
    // Durability and quantity take numbers up to their limit, a negative one
    // stored in the field's width as the record holds it; the level
    // restriction 1 to 127.
    Typed SetNumber(NumberBox box, std::string_view typed);
    // The largest number a box takes for the selected item: its limit, or
    // less where the item's kind has a narrower field (the 9-bit quantity of
    // a 31-byte record).
    std::int64_t MaxOf(NumberBox box) const;
    // A magic value (1 or 2) typed as hexadecimal digits, at most 32 bits.
    Typed SetMagicValue(int which, std::string_view digits);

    void SetItemType(unsigned type);
    void SetSocketed(bool on);
    void SetIdentified(bool on);
    void SetNewbie(bool on);
    // A quality of the quality list. Unique needs a unique of the item's base
    // type: one the item already names is kept, else the next after its
    // present id; without one nothing changes and the result is false.
    bool SetQuality(unsigned itemQuality);
    // An entry of the unique list: "Not a unique item" makes the item a
    // normal one; a unique makes it that unique, of the unique's base type.
    void ChooseUnique(unsigned index);
    void ChooseSet(unsigned index);
    // Gem row `row` (0-2) chose gem kind `kind`: 0 removes the row's gem;
    // another kind puts a gem there (a new one at the end when the row has
    // none) with the grade and sub-quality the row's lists show, or
    // kNewGemGrade and kNewGemSubQuality where they show none.
    void ChooseGemKind(int row, unsigned kind, std::optional<unsigned> shownGrade,
                       std::optional<unsigned> shownSubQuality);
    // The row's grade or sub-quality list chose an entry; a row without a gem
    // changes nothing.
    void ChooseGemGrade(int row, unsigned kind, unsigned grade);
    void ChooseGemSubQuality(int row, unsigned subQuality);

    // The property controls, and what each offers for a selected item (none
    // for an empty place): whether it is usable, and whether it stands for
    // a field the item's record lacks (a simple item's durability, the
    // magic values of an ear of 1.04-1.06), which then shows nothing.
    enum class Control {
        CurrentDurability,
        MaxDurability,
        Quantity,
        Socketed,
        Identified,
        Newbie,
        Description,
        ItemType,
        Quality,
        Unique,
        Set,
        LevelRestriction,
        MagicValue1,
        MagicValue2,
        Gems,
        Save,
        Remove,
        Load,
    };
    struct ControlState {
        bool enabled = false;
        bool lacking = false;

        friend bool operator==(const ControlState&, const ControlState&) = default;
    };
    // An empty place offers only Load (and New potion, which is always
    // usable): no control there would act on anything. An ear offers its
    // flags, its description and the fields its record holds (the unique
    // list and the magic values of a 27-byte ear, which overlap its name);
    // another item every field its record holds, the socketed box while it
    // takes gems and holds none, the set list while it is a set item.
    static ControlState StateOf(Control control, const DiabloItem* item);

    // The entry the unique list shows for `item`: its unique while that
    // unique is of the item's base type (an ear shows its id), "Not a unique
    // item" for another quality, none otherwise.
    static std::optional<unsigned> UniqueListEntry(const DiabloItem& item);
    // The entry the set list shows: the item's set while it is a set item;
    // none (the list greyed) otherwise.
    static std::optional<unsigned> SetListEntry(const DiabloItem& item);

private:
    void selectionChanged();
    // Runs `edit` on the selected item as one change; false without one.
    bool changeSelected(const std::function<void(DiabloItem&)>& edit);
    // Shows the full-corpse message and refreshes when CorpseRefuses.
    bool RefuseFullCorpse(Dialogs& dialogs);
    // Shows the extra-row message and refreshes when ExtraRowRefuses.
    bool RefuseExtraRow(const DiabloItem& item, Dialogs& dialogs);
    // Shows the cannot-be-worn message and refreshes when `item` cannot lie
    // in the selected place (a record without a worn slot given a body slot).
    bool RefuseUnwearable(const DiabloItem& item, Dialogs& dialogs);
    // The cell last chosen in a grid, const as `self` is; null for the places that are no grid.
    template <class Self>
    static auto* currentCellOf(Self& self, LocationKind kind) {
        using Cell = std::remove_reference_t<decltype((self.stashCell_))>;
        switch (kind) {
        case LocationKind::Stash: return &self.stashCell_;
        case LocationKind::Inventory: return &self.inventoryCell_;
        case LocationKind::Cube: return &self.cubeCell_;
        case LocationKind::Belt: return &self.beltCell_;
        default: return static_cast<Cell*>(nullptr);
        }
    }
    GridCell* currentCell(LocationKind kind) { return currentCellOf(*this, kind); }
    // Selects a grid or belt cell as SelectGridCell and SelectBeltCell do,
    // without telling the listener.
    bool selectCell(LocationKind kind, int column, int row);
    // Fits, with `laid` (places already given to other items) taken too.
    bool fitsAmong(const DiabloItem& item, const ItemPlace& place, const std::vector<const DiabloItem*>& moving,
                   const std::vector<ItemPlace>& laid, const std::vector<const DiabloItem*>& laidItems) const;
    std::optional<GridCell> freePlaceAmong(const DiabloItem& item, LocationKind grid,
                                           const std::vector<const DiabloItem*>& moving,
                                           const std::vector<ItemPlace>& laid,
                                           const std::vector<const DiabloItem*>& laidItems) const;
    // Lays items of this character, or new ones not yet in any list, at
    // `places` as one change (none when each already lies there); the
    // selected item follows its move.
    void lay(const std::vector<DiabloItem*>& items, std::vector<ItemPtr> newItems,
             const std::vector<ItemPlace>& places);
    // Makes `select` (when given) the selected item and the selected place
    // follow the selected item to its place among `places`; then tells the
    // selection listener.
    void followSelected(const std::vector<DiabloItem*>& items, const std::vector<ItemPlace>& places,
                        DiabloItem* select = nullptr);

    CharacterDocument& document_;
    bool oneSquareItems_;
    ItemLocations locations_;
    std::function<void()> selectionChanged_;

    DiabloItem* selectedItem_ = nullptr;
    std::vector<DiabloItem*> selectedItems_;
    // Where SelectRange starts: the cell of the last click without Shift.
    LocationKind anchorKind_ = LocationKind::Socket;
    GridCell anchor_;
    LocationKind selectedLocation_ = LocationKind::Socket;
    int selectedRow_ = 0;
    int selectedColumn_ = 0;

    GridCell stashCell_;
    GridCell inventoryCell_;
    GridCell cubeCell_;
    GridCell beltCell_;
    // Where Ctrl with an arrow key has moved a grid's focus frame, by kind.
    std::array<std::optional<GridCell>, 7> focusCells_{};
};

}  // namespace tallowby
