// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string_view>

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
    // Drops the selected item and keeps the place (as after removing it).
    void ClearSelectedItem() { selectedItem_ = nullptr; }

    // The cell last selected in the grid of `kind` (Stash, Inventory, Cube or
    // Belt), (0, 0) before the first selection there and for other kinds.
    GridCell CurrentCell(LocationKind kind) const;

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
    // Which of the selected body slot's items is selected, counted from its
    // top item (1); 0 when no worn item is selected.
    int SelectedInBodySlot() const;
    // Selects row `row` of the corpse list (0 up to its CorpseRowCount); false
    // outside.
    bool SelectCorpseRow(int row);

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

    // A deep copy of the selected item, or none; nothing changes.
    ItemPtr CopySelectedItem() const;
    // A deep copy of the selected item, or none; the selected item is then
    // removed as by RemoveSelectedItem.
    ItemPtr CutSelectedItem();
    // Puts a deep copy of `held` into the selected place, replacing the
    // selected item, and sets Modified. The caller keeps `held`. Nothing
    // happens when `held` is none.
    void PasteIntoSelectedSlot(const DiabloItem* held, Dialogs& dialogs);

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
    // Shows the cannot-be-worn message and refreshes when `item` cannot lie
    // in the selected place (a record without a worn slot given a body slot).
    bool RefuseUnwearable(const DiabloItem& item, Dialogs& dialogs);
    GridCell* currentCell(LocationKind kind);

    CharacterDocument& document_;
    bool oneSquareItems_;
    ItemLocations locations_;
    std::function<void()> selectionChanged_;

    DiabloItem* selectedItem_ = nullptr;
    LocationKind selectedLocation_ = LocationKind::Socket;
    int selectedRow_ = 0;
    int selectedColumn_ = 0;

    GridCell stashCell_;
    GridCell inventoryCell_;
    GridCell cubeCell_;
    GridCell beltCell_;
};

}  // namespace tallowby
