// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/itemeditormodel.h"

#include <algorithm>
#include <limits>

#include "base/dialogs.h"
#include "savefile/characterdocument.h"
#include "savefile/numberconversion.h"

namespace tallowby {

namespace {
// An item's top-left corner lies in rows 0 to 3 (the record's row field has
// 2 bits); a click on row 4 names row 3 as the place.
constexpr int kLastCornerRow = 3;
// The corpse takes no more items once it holds this many.
constexpr std::size_t kCorpseCapacity = ItemLocations::kCorpseCapacity;

// Hexadecimal digits of either case with a value that fits in 32 bits.
std::optional<std::uint32_t> HexToDword(std::string_view digits) {
    // An empty text is refused rather than read as zero.
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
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
        // Testing after each digit keeps the 64-bit sum from overflowing on long input. "FFFFFFFF"
        // is accepted, "100000000" is refused at its ninth digit, and leading zeros do no harm.
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

bool Contains(const std::vector<const DiabloItem*>& items, const DiabloItem* item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The four kinds whose places are cells with a column and a row. Body slots and the corpse use the
// row alone, and a socket is no place that items are laid in here.
bool IsGrid(LocationKind kind) {
    return kind == LocationKind::Stash || kind == LocationKind::Inventory || kind == LocationKind::Cube ||
           kind == LocationKind::Belt;
}

// Whether two footprints laid from their top-left cells share a cell.
bool Overlap(int column, int row, Footprint size, int otherColumn, int otherRow, Footprint otherSize) {
    // The ranges are half open, so items that only touch do not overlap: one 2 wide at column 0
    // and another at column 2 fail the test 2 < 0 + 2.
    return column < otherColumn + otherSize.columns && otherColumn < column + size.columns &&
           row < otherRow + otherSize.rows && otherRow < row + size.rows;
}

// Whether the record of `item` stores (kind, row, column) as given and reads
// it back so: an ear given the belt or a body slot would lie in the
// inventory, and a record without a worn slot cannot be worn.
bool StoresPlace(const DiabloItem& item, LocationKind kind, int column, int row) {
    // The trial runs on a copy made from the raw record, so the item itself is left untouched
    // whatever the answer.
    DiabloItem probe(item.Raw());
    if (!probe.SetLocation(kind, row, column)) return false;
    const ItemLocation at = probe.GetLocation();
    return at.kind == kind && at.row == row && at.column == column;
}

std::optional<std::size_t> IndexIn(const ItemList& list, const DiabloItem* item) {
    // Only addresses are compared and the item is not read, so a pointer to an item that has
    // already been deleted can be looked up.
    const auto found = std::find_if(list.begin(), list.end(), [item](const ItemPtr& i) { return i.get() == item; });
    if (found == list.end()) return std::nullopt;
    return static_cast<std::size_t>(found - list.begin());
}

// A number box: its field and the range it takes.
struct NumberRule {
    std::int64_t min;
    std::int64_t max;
    // The answer SetNumber returns when the typed number lies outside the range.
    ItemEditorModel::Typed outside;
    unsigned (*get)(const DiabloItem&);
    void (*set)(DiabloItem&, std::uint32_t);
};

const NumberRule& RuleOf(ItemEditorModel::NumberBox box) {
    using M = ItemEditorModel;
    // Stands for no lower limit; the first three boxes refuse a number only for being too big.
    constexpr auto kAny = std::numeric_limits<std::int64_t>::min();
    // The rows are picked by the value of NumberBox, so their order must follow that enumeration.
    static const NumberRule rules[] = {
        {kAny, M::kMaxDurability, M::Typed::TooBig,
         [](const DiabloItem& i) { return static_cast<unsigned>(i.GetCurrentDurability()); },
         [](DiabloItem& i, std::uint32_t v) { i.SetCurrentDurability(v); }},
        {kAny, M::kMaxDurability, M::Typed::TooBig,
         [](const DiabloItem& i) { return static_cast<unsigned>(i.GetMaxDurability()); },
         [](DiabloItem& i, std::uint32_t v) { i.SetMaxDurability(v); }},
        {kAny, M::kMaxQuantity, M::Typed::TooBig,
         [](const DiabloItem& i) { return static_cast<unsigned>(i.GetQuantity()); },
         [](DiabloItem& i, std::uint32_t v) { i.SetQuantity(v); }},
        {M::kMinLevelRestriction, M::kMaxLevelRestriction, M::Typed::OutOfRange,
         [](const DiabloItem& i) { return static_cast<unsigned>(i.GetMagicStrength()); },
         [](DiabloItem& i, std::uint32_t v) { i.SetMagicStrength(v); }},
    };
    return rules[static_cast<std::size_t>(box)];
}
}  // namespace

// The document is held by reference and must outlive the model. The grids are built at once, so
// the model can answer questions before the first selection.
ItemEditorModel::ItemEditorModel(CharacterDocument& document, bool oneSquareItems)
    : document_(document), oneSquareItems_(oneSquareItems) {
    RebuildLocationGrids();
}

// The grids are derived from the document's lists and hand out plain pointers to its items. They
// have to be rebuilt after items are added, removed or moved, before a cell is read again.
void ItemEditorModel::RebuildLocationGrids() {
    locations_.Rebuild(document_.Items(), document_.CorpseItems(), oneSquareItems_);
}

// The last step of the selecting methods. It drops pointers to items that have left the lists,
// restores the link between the selected item and the selected items, and rebuilds the grids
// before the callback runs, so that a listener reads current cells.
void ItemEditorModel::selectionChanged() {
    // Items taken out of the lists are no longer selected; the selected item
    // is always one of the selected items.
    std::erase_if(selectedItems_, [this](const DiabloItem* item) { return !IsOwn(item); });
    if (selectedItem_ && !IsOwn(selectedItem_)) selectedItem_ = nullptr;
    // Several methods clear the selected items and set only the selected item; this line then
    // makes it the whole selection. A list that already holds the item is left as it is.
    if (selectedItem_ && !IsSelected(selectedItem_)) selectedItems_ = {selectedItem_};
    RebuildLocationGrids();
    if (selectionChanged_) selectionChanged_();
}

// A kind without a remembered cell answers with a default GridCell rather than an error.
GridCell ItemEditorModel::CurrentCell(LocationKind kind) const {
    const GridCell* cell = currentCellOf(*this, kind);
    return cell ? *cell : GridCell{};
}

GridCell ItemEditorModel::FocusCell(LocationKind kind) const {
    // A focus cell set by MoveFocusCell overrides the clicked cell until a selection in that grid
    // resets it.
    const auto& moved = focusCells_[static_cast<std::size_t>(kind)];
    return moved ? *moved : CurrentCell(kind);
}

// Only the focus moves: the selection, the clicked cell and the range anchor stay, and the
// callback is not run.
bool ItemEditorModel::MoveFocusCell(LocationKind kind, int column, int row) {
    const LocationGrid* grid = locations_.Grid(kind);
    if (!grid || !grid->Holds(column, row)) return false;
    focusCells_[static_cast<std::size_t>(kind)] = GridCell{column, row};
    return true;
}

// The shared part of the cell selections. It sets the place, the item, the clicked cell and the
// anchor, but does not notify; each caller adjusts the result if it needs to and then calls
// selectionChanged. On a cell outside the grid it returns false before changing anything.
bool ItemEditorModel::selectCell(LocationKind kind, int column, int row) {
    const LocationGrid* grid = locations_.Grid(kind);
    if (!grid || !grid->Holds(column, row)) return false;

    *currentCell(kind) = {column, row};
    focusCells_[static_cast<std::size_t>(kind)].reset();
    anchorKind_ = kind;
    anchor_ = {column, row};
    // Left empty here on purpose: selectionChanged fills it with the selected item, while
    // ToggleCell and SelectRange store their own list first.
    selectedItems_.clear();
    selectedLocation_ = kind;
    selectedColumn_ = column;
    selectedItem_ = grid->CellItem(column, row);
    // The belt keeps the row that was clicked and skips both the limit of row 3 and the move to
    // the item's corner below.
    if (kind == LocationKind::Belt) {
        selectedRow_ = row;
        return true;
    }
    // Only the place is limited; the clicked cell keeps its real row, which ExtraRowRefuses needs
    // to recognise a click on row 4.
    selectedRow_ = std::min(row, kLastCornerRow);
    if (selectedItem_) {
        // The place becomes the item's stored corner, not the cell clicked. A click on cell (3, 2)
        // of an item stored at column 2, row 1 selects the place (2, 1), while the clicked cell
        // stays (3, 2).
        const ItemLocation at = selectedItem_->GetLocation();
        selectedLocation_ = at.kind;
        selectedRow_ = at.row;
        selectedColumn_ = at.column;
    }
    return true;
}

bool ItemEditorModel::SelectGridCell(LocationKind kind, int column, int row) {
    if (kind != LocationKind::Stash && kind != LocationKind::Inventory && kind != LocationKind::Cube) return false;
    if (!selectCell(kind, column, row)) return false;
    selectionChanged();
    return true;
}

bool ItemEditorModel::SelectBeltCell(int column, int row) {
    if (!selectCell(LocationKind::Belt, column, row)) return false;
    selectionChanged();
    return true;
}

bool ItemEditorModel::IsSelected(const DiabloItem* item) const {
    return item && std::find(selectedItems_.begin(), selectedItems_.end(), item) != selectedItems_.end();
}

// Adds the item under the cell to the selection or takes it out again, and returns false for an
// empty cell. The item added last becomes the primary one; when one is taken out, the last of
// those remaining does.
bool ItemEditorModel::ToggleCell(LocationKind kind, int column, int row) {
    const LocationGrid* grid = locations_.Grid(kind);
    if (!grid || !grid->Holds(column, row)) return false;
    DiabloItem* item = grid->CellItem(column, row);
    if (!item) return false;
    // The selected items may lie in any of the grids; a selection of a body
    // slot or a corpse row starts anew.
    const bool inGrids = !selectedItems_.empty() &&
                         std::all_of(selectedItems_.begin(), selectedItems_.end(), [this](const DiabloItem* i) {
                             // An item must be in the document's main list as well as in a grid by
                             // its record. A corpse item's record could name a grid too, so the
                             // kind alone does not decide.
                             return IndexIn(document_.Items(), i) && IsGrid(i->GetLocation().kind);
                         });
    if (!inGrids) {
        selectCell(kind, column, row);
        selectionChanged();
        return true;
    }
    // Worked out on a copy, because selectCell below clears the member list.
    std::vector<DiabloItem*> items = selectedItems_;
    if (IsSelected(item))
        std::erase(items, item);
    else
        items.push_back(item);
    DiabloItem* const primary = items.empty() ? nullptr : items.back();
    if (primary) {
        // The place is the selected item's, in whichever grid it lies.
        const ItemLocation at = primary->GetLocation();
        // This sets the place to the primary item's corner. Another item may lie over that corner
        // and be picked by selectCell, so the primary item is stored again further down.
        selectCell(at.kind, at.column, at.row);
    } else {
        selectCell(kind, column, row);
        // The last selected item was just taken out, but selectCell has picked it up again from
        // the cell. Clearing it leaves the place selected with no item.
        selectedItem_ = nullptr;
    }
    *currentCell(kind) = {column, row};
    focusCells_[static_cast<std::size_t>(kind)].reset();
    anchor_ = {column, row};
    // Stored only after selectCell, which would have emptied the list.
    selectedItems_ = items;
    selectedItem_ = primary;
    selectionChanged();
    return true;
}

// Selects the items met in the rectangle between the anchor and this cell, replacing the earlier
// selection. A rectangle without items is still a valid selection: it leaves the clicked place
// with no item.
bool ItemEditorModel::SelectRange(LocationKind kind, int column, int row) {
    const LocationGrid* grid = locations_.Grid(kind);
    if (!grid || !grid->Holds(column, row)) return false;
    // An anchor belongs to one grid. When it was set in another, the range starts at this grid's
    // own clicked cell.
    const GridCell from = anchorKind_ == kind ? anchor_ : CurrentCell(kind);
    std::vector<DiabloItem*> items;
    // The corners may come in either order: from (3, 2) to (1, 0) the loops cover columns 1 to 3
    // and rows 0 to 2. An item that covers several of these cells is added once.
    for (int r = std::min(from.row, row); r <= std::max(from.row, row); ++r)
        for (int c = std::min(from.column, column); c <= std::max(from.column, column); ++c)
            if (DiabloItem* item = grid->CellItem(c, r);
                item && std::find(items.begin(), items.end(), item) == items.end())
                items.push_back(item);

    // The item under the clicked cell is preferred as the primary one. If that cell is empty, the
    // last item found takes its part, so that a range with items also has a selected item.
    DiabloItem* primary = grid->CellItem(column, row);
    if (!primary && !items.empty()) primary = items.back();
    if (primary) {
        const ItemLocation at = primary->GetLocation();
        selectCell(kind, at.column, at.row);
    } else {
        selectCell(kind, column, row);
    }
    *currentCell(kind) = {column, row};
    // The rectangle stays anchored where it started, for the next Shift+click.
    anchorKind_ = kind;
    // selectCell has moved the anchor to the new place, so the one read at the start is put back.
    anchor_ = from;
    selectedItems_ = items;
    selectedItem_ = primary;
    selectionChanged();
    return true;
}

// An empty slot can be selected as well; the item is then null and the slot remains the place
// where a new item goes.
bool ItemEditorModel::SelectBodySlot(int slot) {
    if (slot < 0 || slot >= ItemLocations::kBodySlotCount) return false;

    selectedItems_.clear();
    selectedLocation_ = LocationKind::Equipped;
    selectedRow_ = slot;
    selectedColumn_ = 0;
    selectedItem_ = locations_.BodySlotItem(slot);
    selectionChanged();
    return true;
}

bool ItemEditorModel::SelectNextInBodySlot(int slot) {
    if (slot < 0 || slot >= ItemLocations::kBodySlotCount) return false;
    // The list runs from the bottom item to the top one, so its last entry is the one on top.
    const std::vector<DiabloItem*>& worn = locations_.BodySlotItems(slot);
    const auto at = std::find(worn.begin(), worn.end(), selectedItem_);
    // From the slot's top item on, through the ones under it, back to the top.
    DiabloItem* next = nullptr;
    // Stepping goes on only from an item already selected in this slot; otherwise it starts at the
    // top. With A, B, C worn and C on top, repeated calls give C, B, A and then C again.
    if (selectedLocation_ == LocationKind::Equipped && selectedRow_ == slot && at != worn.end())
        next = at == worn.begin() ? worn.back() : *(at - 1);
    else
        next = worn.empty() ? nullptr : worn.back();
    selectedItems_.clear();
    selectedLocation_ = LocationKind::Equipped;
    selectedRow_ = slot;
    selectedColumn_ = 0;
    selectedItem_ = next;
    selectionChanged();
    return true;
}

bool ItemEditorModel::PressKeepsSlotSelection(int slot) const {
    return selectedLocation_ == LocationKind::Equipped && selectedRow_ == slot && selectedItem_ &&
           locations_.BodySlotCount(slot) > 1;
}

// Counts from the top, starting at 1: with A, B, C worn and C on top, C gives 1 and A gives 3.
// Zero means that no item worn in a slot is selected.
int ItemEditorModel::SelectedInBodySlot() const {
    if (selectedLocation_ != LocationKind::Equipped || !selectedItem_) return 0;
    const std::vector<DiabloItem*>& worn = locations_.BodySlotItems(selectedRow_);
    const auto at = std::find(worn.rbegin(), worn.rend(), selectedItem_);
    return at == worn.rend() ? 0 : static_cast<int>(at - worn.rbegin()) + 1;
}

bool ItemEditorModel::SelectCorpseRow(int row) {
    if (row < 0 || row >= locations_.CorpseRowCount()) return false;

    const ItemList& corpse = document_.CorpseItems();
    const auto index = static_cast<std::size_t>(row);
    selectedItems_.clear();
    selectedLocation_ = LocationKind::Corpse;
    // A shown row may lie past the end of the list. It can be selected without an item, and
    // PutItemIntoSelectedSlot then appends there.
    selectedItem_ = index < corpse.size() ? corpse[index].get() : nullptr;
    selectedRow_ = row;
    selectedColumn_ = 0;
    selectionChanged();
    return true;
}

bool ItemEditorModel::CorpseRefuses() const {
    if (selectedLocation_ != LocationKind::Corpse) return false;
    const ItemList& corpse = document_.CorpseItems();
    // A selected item on the corpse is about to be replaced, so it is left out of the count and a
    // full corpse still allows the exchange. The subtraction below cannot wrap, as finding the
    // item means the list is not empty.
    const bool selectedOnCorpse = selectedItem_ && std::any_of(corpse.begin(), corpse.end(), [this](const ItemPtr& i) {
                                      return i.get() == selectedItem_;
                                  });
    // What the corpse holds once the selected item has made room.
    return corpse.size() - (selectedOnCorpse ? 1 : 0) >= kCorpseCapacity;
}

// The three Refuse methods share one pattern: test, show the message, run selectionChanged so that
// listeners show the unchanged state again, and return true to make the caller stop.
bool ItemEditorModel::RefuseFullCorpse(Dialogs& dialogs) {
    if (!CorpseRefuses()) return false;
    dialogs.Message(MessageId::CorpseFull, MessageId::ErrorCaption);
    selectionChanged();
    return true;
}

ItemPlace ItemEditorModel::PutPlace() const { return {selectedLocation_, selectedColumn_, selectedRow_}; }

bool ItemEditorModel::ExtraRowRefuses(const DiabloItem& item) const {
    // Only an empty place in the stash, inventory or cube is in question; an item that is selected
    // gives up its own room.
    if (selectedItem_ || !IsGrid(selectedLocation_) || selectedLocation_ == LocationKind::Belt) return false;
    // Up to row 3 the place is the clicked cell itself. From row 4 the place moves up to row 3,
    // where an item may lie although the clicked cell was empty, so only that case is tested.
    if (CurrentCell(selectedLocation_).row <= kLastCornerRow) return false;
    const ItemPlace place = PutPlace();
    // Both footprints come from GameFootprint and the stored corners, not from the grid, so the
    // one-square display has no say in the answer.
    const Footprint size = GameFootprint(item, place.kind);
    const ItemList& items = document_.Items();
    return std::any_of(items.begin(), items.end(), [&](const ItemPtr& other) {
        const ItemLocation at = other->GetLocation();
        return at.kind == place.kind &&
               Overlap(place.column, place.row, size, at.column, at.row, GameFootprint(*other, place.kind));
    });
}

bool ItemEditorModel::RefuseExtraRow(const DiabloItem& item, Dialogs& dialogs) {
    if (!ExtraRowRefuses(item)) return false;
    dialogs.Message(MessageId::ExtraRowTaken, MessageId::ErrorCaption);
    selectionChanged();
    return true;
}

bool ItemEditorModel::RefuseUnwearable(const DiabloItem& item, Dialogs& dialogs) {
    if (item.CanLieAt(selectedLocation_)) return false;
    dialogs.Message(MessageId::CannotBeWorn, MessageId::ErrorCaption);
    selectionChanged();
    return true;
}

// Takes ownership of the item and returns a plain pointer to it in its new list, or null when it
// was refused. A refused item is destroyed together with the parameter.
DiabloItem* ItemEditorModel::PutItemIntoSelectedSlot(ItemPtr item, Dialogs& dialogs) {
    if (!item) return nullptr;
    // A full corpse, and a body slot the item's record cannot name, refuse
    // before anything is removed, so the lists stay as they were.
    if (RefuseFullCorpse(dialogs) || RefuseUnwearable(*item, dialogs) || RefuseExtraRow(*item, dialogs)) return nullptr;
    if (selectedItem_) RemoveSelectedItem();

    // Read after the removal, which clears the selected item but keeps the place, so the new item
    // goes where the old one was.
    const ItemPlace place = PutPlace();
    item->SetLocation(place.kind, place.row, place.column);
    // The item is moved into a list below; this pointer stays valid, since moving a unique_ptr
    // does not move the object it owns.
    DiabloItem* const placed = item.get();
    document_.Change([&](CharacterEdit& e) {
        if (selectedLocation_ == LocationKind::Corpse) {
            ItemList& corpse = e.CorpseItems();
            if (corpse.empty()) dialogs.Message(MessageId::CorpseWarning, MessageId::CorpseWarningCaption);
            const auto index = static_cast<std::size_t>(selectedRow_);
            // Inserting at the selected row pushes the items from there on down by one. With three
            // items and row 1 selected, the new one gets index 1 and the old second item index 2.
            if (selectedRow_ >= 0 && index < corpse.size()) {
                corpse.insert(corpse.begin() + selectedRow_, std::move(item));
            } else {
                corpse.push_back(std::move(item));
                // The selected row follows the item to the end of the list.
                selectedRow_ = static_cast<int>(corpse.size() - 1);
            }
        } else {
            e.Items().push_back(std::move(item));
            // The selected place follows the item to where its record puts it:
            // an ear given the belt or a body slot lies in the inventory, and an
            // item put before any place was chosen keeps its own corner.
            const ItemLocation at = placed->GetLocation();
            selectedLocation_ = at.kind;
            selectedRow_ = at.row;
            selectedColumn_ = at.column;
            if (GridCell* cell = currentCell(at.kind)) *cell = {at.column, at.row};
        }
    });

    // Only the placed item is stored; selectionChanged then makes it the sole selected item.
    selectedItems_.clear();
    selectedItem_ = placed;
    selectionChanged();
    return placed;
}

DiabloItem* ItemEditorModel::ReplaceSelectedItem(ItemPtr item, Dialogs& dialogs) {
    if (!item) return nullptr;
    // The refusals are tested while the old item is still in place. CorpseRefuses answers the same
    // after the removal, since it leaves the selected item out of its count.
    if (RefuseFullCorpse(dialogs) || RefuseUnwearable(*item, dialogs) || RefuseExtraRow(*item, dialogs)) return nullptr;
    DiabloItem* placed = nullptr;
    // One enclosing Change spans the removal and the insertion, which both open a Change of their
    // own.
    document_.Change([&](CharacterEdit&) {
        RemoveSelectedItem();
        placed = PutItemIntoSelectedSlot(std::move(item), dialogs);
    });
    return placed;
}

// Removes the primary item only and keeps its place selected. The grids are rebuilt here, but the
// callback is not run, so a caller whose listeners must redraw has to see to that.
bool ItemEditorModel::RemoveSelectedItem() {
    if (!selectedItem_) return false;

    document_.Change([&](CharacterEdit& e) {
        // The selected place tells which list owns the item, so place and item must agree when
        // this is called.
        ItemList& list = selectedLocation_ == LocationKind::Corpse ? e.CorpseItems() : e.Items();
        const auto found =
            std::find_if(list.begin(), list.end(), [this](const ItemPtr& item) { return item.get() == selectedItem_; });
        if (found != list.end()) list.erase(found);  // releases the item and its gems
        selectedItem_ = nullptr;
        selectedItems_.clear();
        RebuildLocationGrids();
    });
    return true;
}

DiabloItem* ItemEditorModel::NewPotionInSelectedSlot(Dialogs& dialogs) {
    // Passes the current time on; the overload with a time given lets a caller choose the value
    // handed to MakeNewPotion.
    return NewPotionInSelectedSlot(dialogs, std::time(nullptr));
}

DiabloItem* ItemEditorModel::NewPotionInSelectedSlot(Dialogs& dialogs, std::time_t seconds) {
    return ReplaceSelectedItem(MakeNewPotion(seconds), dialogs);
}

std::vector<ItemPtr> ItemEditorModel::CopySelectedItems() const {
    std::vector<ItemPtr> copies;
    // The copies follow the order of the selection, in which the primary item comes last after
    // toggling or moving.
    for (const DiabloItem* item : selectedItems_) copies.push_back(item->Clone());
    return copies;
}

bool ItemEditorModel::RemoveSelectedItems() {
    if (selectedItems_.empty()) return false;
    // TakeItems receives its list by reference and ends by pruning the member list, so it is given
    // a separate copy.
    const std::vector<DiabloItem*> items = selectedItems_;
    return TakeItems(items);
}

std::vector<DiabloItem*> ItemEditorModel::PasteItems(const std::vector<const DiabloItem*>& held) {
    // In a grid the items are laid from the cell last clicked (row 4 names
    // row 3), whatever item lies there.
    ItemPlace place{selectedLocation_, selectedColumn_, selectedRow_};
    if (IsGrid(place.kind)) {
        const GridCell cell = CurrentCell(place.kind);
        place = {place.kind, cell.column,
                 place.kind == LocationKind::Belt ? cell.row : std::min(cell.row, kLastCornerRow)};
    }
    // The group keeps its arrangement if it fits there, otherwise each item goes to a free place
    // of the same grid. An empty result means that nothing was pasted.
    return PutCopies(held, place, Placing::ArrangedOrFreePlaces);
}

ItemPtr ItemEditorModel::CopySelectedItem() const { return selectedItem_ ? selectedItem_->Clone() : nullptr; }

ItemPtr ItemEditorModel::CutSelectedItem() {
    // The copy has to come before the removal, which destroys the original. With no item selected
    // the copy is null and the removal does nothing.
    ItemPtr copy = CopySelectedItem();
    RemoveSelectedItem();
    return copy;
}

void ItemEditorModel::PasteIntoSelectedSlot(const DiabloItem* held, Dialogs& dialogs) {
    if (!held) return;
    // The held item is cloned and stays with the caller, so it can be pasted again.
    ReplaceSelectedItem(held->Clone(), dialogs);
}

// --- Where items fit, and moves -------------------------------------------------

bool ItemEditorModel::LieInOneGrid(const std::vector<const DiabloItem*>& items) {
    // An empty list or one with a null entry gives false; the null test must come before the first
    // item's location is read.
    if (items.empty() || !items.front()) return false;
    const LocationKind common = items.front()->GetLocation().kind;
    return IsGrid(common) && std::all_of(items.begin(), items.end(), [common](const DiabloItem* i) {
               return i && i->GetLocation().kind == common;
           });
}

bool ItemEditorModel::IsOwn(const DiabloItem* item) const {
    return IndexIn(document_.Items(), item) || IndexIn(document_.CorpseItems(), item);
}

// The one test behind Fits, FreePlace and PlacesFor. Items in `moving` count as already gone;
// `laid` and `laidItems` run in parallel and hold the places given out so far in the same
// operation, which the document does not show yet.
bool ItemEditorModel::fitsAmong(const DiabloItem& item, const ItemPlace& place,
                                const std::vector<const DiabloItem*>& moving, const std::vector<ItemPlace>& laid,
                                const std::vector<const DiabloItem*>& laidItems) const {
    // Every item that stays where it lies, and every item already laid.
    const auto staying = [&](const DiabloItem* other) { return other && !Contains(moving, other); };
    switch (place.kind) {
    case LocationKind::Stash:
    case LocationKind::Inventory:
    case LocationKind::Cube:
    case LocationKind::Belt: {
        const LocationGrid& grid = *locations_.Grid(place.kind);
        const Footprint size = GameFootprint(item, place.kind);
        // The real area is a rectangle, so testing the top-left and bottom-right cells covers the
        // whole footprint. An item 2 wide and 3 high at (4, 1) is tested at (4, 1) and (5, 3).
        if (!grid.InRealArea(place.column, place.row) ||
            !grid.InRealArea(place.column + size.columns - 1, place.row + size.rows - 1))
            return false;
        if (!StoresPlace(item, place.kind, place.column, place.row)) return false;
        // The comparison goes through the document's items rather than the grid cells, because
        // moving items must be skipped and sizes must be the game's, whatever the display option.
        for (const ItemPtr& other : document_.Items()) {
            if (!staying(other.get())) continue;
            const ItemLocation at = other->GetLocation();
            if (at.kind == place.kind &&
                Overlap(place.column, place.row, size, at.column, at.row, GameFootprint(*other, place.kind)))
                return false;
        }
        // Without this, two items of one group could be given the same cells, as neither lies
        // there in the document yet.
        for (std::size_t i = 0; i < laid.size(); ++i)
            if (laid[i].kind == place.kind && Overlap(place.column, place.row, size, laid[i].column, laid[i].row,
                                                      GameFootprint(*laidItems[i], place.kind)))
                return false;
        return true;
    }
    case LocationKind::Equipped: {
        const int slot = place.row;
        // A worn item has no column, so a place with one is refused, as are slots before the first
        // shown one.
        if (slot < ItemLocations::kFirstShownBodySlot || slot >= ItemLocations::kBodySlotCount || place.column != 0)
            return false;
        // An ear is turned away here before the trial, and other items must have a record that can
        // name this slot.
        if (item.IsEar() || !StoresPlace(item, LocationKind::Equipped, 0, slot)) return false;
        const auto wornThere = [slot](const ItemLocation& at) {
            return at.kind == LocationKind::Equipped && at.row == slot;
        };
        for (const ItemPtr& other : document_.Items())
            if (staying(other.get()) && wornThere(other->GetLocation())) return false;
        return std::none_of(laid.begin(), laid.end(),
                            [slot](const ItemPlace& p) { return p.kind == LocationKind::Equipped && p.row == slot; });
    }
    case LocationKind::Corpse: {
        if (place.row < 0 || place.column != 0) return false;
        const ItemList& corpse = document_.CorpseItems();
        // Corpse items have no cells to collide in, so only their number counts: those staying
        // plus those already laid must leave room for one more.
        const auto held =
            std::count_if(corpse.begin(), corpse.end(), [&](const ItemPtr& i) { return staying(i.get()); }) +
            std::count_if(laid.begin(), laid.end(), [](const ItemPlace& p) { return p.kind == LocationKind::Corpse; });
        return static_cast<std::size_t>(held) < kCorpseCapacity;
    }
    // Items in sockets belong to their host and are handled by the gem methods, so no item fits
    // here as a place.
    case LocationKind::Socket: break;
    }
    return false;
}

bool ItemEditorModel::Fits(const DiabloItem& item, LocationKind kind, int column, int row,
                           const std::vector<const DiabloItem*>& moving) const {
    return fitsAmong(item, {kind, column, row}, moving, {}, {});
}

std::optional<GridCell> ItemEditorModel::freePlaceAmong(const DiabloItem& item, LocationKind grid,
                                                        const std::vector<const DiabloItem*>& moving,
                                                        const std::vector<ItemPlace>& laid,
                                                        const std::vector<const DiabloItem*>& laidItems) const {
    if (!IsGrid(grid)) return std::nullopt;
    const LocationGrid& area = *locations_.Grid(grid);
    // Searches row by row from the top-left cell, so the topmost free place wins and, within a
    // row, the leftmost. Only corners inside the real area are tried.
    for (int row = 0; row < area.RealRows(); ++row)
        for (int column = 0; column < area.RealColumns(); ++column)
            if (fitsAmong(item, {grid, column, row}, moving, laid, laidItems)) return GridCell{column, row};
    return std::nullopt;
}

std::optional<GridCell> ItemEditorModel::FreePlace(const DiabloItem& item, LocationKind grid,
                                                   const std::vector<const DiabloItem*>& moving) const {
    return freePlaceAmong(item, grid, moving, {}, {});
}

// Works out a place for each item without changing anything. The places come back in the order of
// `items`, and it is all or nothing: one item that fits nowhere gives no result.
std::optional<std::vector<ItemPlace>> ItemEditorModel::PlacesFor(const std::vector<const DiabloItem*>& items,
                                                                 const ItemPlace& place, Placing placing,
                                                                 const std::vector<const DiabloItem*>& moving) const {
    std::vector<ItemPlace> laid;
    std::vector<const DiabloItem*> laidItems;
    // Tries one way of placing the whole group, testing each item against those laid before it.
    // Both lists are cleared first, so a failed arrangement leaves nothing behind for the search
    // of free places.
    const auto layEach = [&](const std::function<std::optional<ItemPlace>(const DiabloItem&, std::size_t)>& placeOf) {
        laid.clear();
        laidItems.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::optional<ItemPlace> at = placeOf(*items[i], i);
            if (!at || !fitsAmong(*items[i], *at, moving, laid, laidItems)) return false;
            laid.push_back(*at);
            laidItems.push_back(items[i]);
        }
        return true;
    };
    if (std::find(items.begin(), items.end(), nullptr) != items.end()) return std::nullopt;

    if (place.kind == LocationKind::Equipped) {
        // A body slot takes a single item, so a group is refused before its places are tried.
        if (items.size() > 1) return std::nullopt;
        if (!layEach([&](const DiabloItem&, std::size_t) { return place; })) return std::nullopt;
        return laid;
    }
    if (place.kind == LocationKind::Corpse) {
        // The items take successive rows from the given one: three items put at row 2 get rows 2,
        // 3 and 4.
        if (!layEach([&](const DiabloItem&, std::size_t i) {
                return ItemPlace{LocationKind::Corpse, 0, place.row + static_cast<int>(i)};
            }))
            return std::nullopt;
        return laid;
    }
    if (!IsGrid(place.kind)) return std::nullopt;

    if (placing != Placing::FreePlaces && !items.empty()) {
        // The arrangement: each item's offset from the group's top-left
        // corner, when the items lie in one grid; a single item has none.
        const LocationKind common = items.front()->GetLocation().kind;
        const bool oneGrid = IsGrid(common) && std::all_of(items.begin(), items.end(), [common](const DiabloItem* i) {
                                 return i->GetLocation().kind == common;
                             });
        // Offsets mean something only among items of one grid. A single item from elsewhere goes
        // exactly to the given place.
        if (oneGrid || items.size() == 1) {
            int left = std::numeric_limits<int>::max();
            int top = std::numeric_limits<int>::max();
            for (const DiabloItem* item : items) {
                const ItemLocation at = item->GetLocation();
                left = std::min(left, oneGrid ? at.column : 0);
                top = std::min(top, oneGrid ? at.row : 0);
            }
            if (layEach([&](const DiabloItem& item, std::size_t) {
                    const ItemLocation at = item.GetLocation();
                    // Items at (4, 1) and (6, 2) have the corner left 4, top 1 and so the offsets
                    // (0, 0) and (2, 1). Put at (1, 0), they go to (1, 0) and (3, 1).
                    const int column = oneGrid ? at.column - left : 0;
                    const int row = oneGrid ? at.row - top : 0;
                    return ItemPlace{place.kind, place.column + column, place.row + row};
                }))
                return laid;
        }
        // A strict arrangement ends here; with ArrangedOrFreePlaces the search below follows.
        if (placing == Placing::Arranged) return std::nullopt;
    }
    // The items are placed greedily in their given order, and an earlier one is not moved to make
    // room for a later one. A different order can therefore give different places, or none.
    if (!layEach([&](const DiabloItem& item, std::size_t) -> std::optional<ItemPlace> {
            const auto cell = freePlaceAmong(item, place.kind, moving, laid, laidItems);
            if (!cell) return std::nullopt;
            return ItemPlace{place.kind, cell->column, cell->row};
        }))
        return std::nullopt;
    return laid;
}

bool ItemEditorModel::LiesAt(const DiabloItem& item, const ItemPlace& place) const {
    if (place.kind == LocationKind::Corpse) {
        const ItemList& corpse = document_.CorpseItems();
        const auto index = IndexIn(corpse, &item);
        if (!index || place.row < 0) return false;
        const auto row = static_cast<std::size_t>(place.row);
        // A row equal to the list's size means the end. With three items, the one at index 2
        // already lies at row 3 as well as at row 2, so such a move changes nothing.
        return row == *index || (row == corpse.size() && *index + 1 == corpse.size());
    }
    const ItemLocation at = item.GetLocation();
    // The kind in the record is not enough, since a corpse item's record has a location too; the
    // item must also be in the main list. A worn item is compared by slot alone.
    return IndexIn(document_.Items(), &item) && at.kind == place.kind && at.row == place.row &&
           (place.kind == LocationKind::Equipped || at.column == place.column);
}

// Carries out places already found by PlacesFor, so it does not test whether they are free.
// `items` and `places` run in parallel, and `newItems` owns those items that are not in the
// document yet.
void ItemEditorModel::lay(const std::vector<DiabloItem*>& items, std::vector<ItemPtr> newItems,
                          const std::vector<ItemPlace>& places) {
    // When nothing is new and each item already lies at its place, the document is not changed at
    // all.
    bool same = newItems.empty();
    for (std::size_t i = 0; same && i < items.size(); ++i) same = LiesAt(*items[i], places[i]);
    if (same) return;

    document_.Change([&](CharacterEdit& e) {
        ItemList& worn = e.Items();
        ItemList& corpse = e.CorpseItems();
        // Takes the item out of the list it is in (or out of `newItems`).
        const auto takeOut = [&](DiabloItem* item) -> ItemPtr {
            for (ItemList* list : {&worn, &corpse}) {
                if (const auto index = IndexIn(*list, item)) {
                    // Ownership is taken out first and only then is the emptied entry erased;
                    // erasing first would destroy the item.
                    ItemPtr taken = std::move((*list)[*index]);
                    list->erase(list->begin() + static_cast<std::ptrdiff_t>(*index));
                    return taken;
                }
            }
            // Copies are not in either list, so they come from `newItems`. An item found nowhere
            // gives null and is skipped by the loop.
            const auto index = IndexIn(newItems, item);
            return index ? std::move(newItems[*index]) : nullptr;
        };
        for (std::size_t i = 0; i < items.size(); ++i) {
            DiabloItem* item = items[i];
            const ItemPlace& place = places[i];
            // Checked against the list, not the record: an item coming off the corpse must change
            // lists even if its record already names the new place.
            if (place.kind != LocationKind::Corpse && IndexIn(worn, item)) {
                // An item of the grids and body slots keeps its place in the list.
                if (!LiesAt(*item, place)) item->SetLocation(place.kind, place.row, place.column);
                continue;
            }
            ItemPtr taken = takeOut(item);
            if (!taken) continue;
            taken->SetLocation(place.kind, place.row, place.column);
            if (place.kind == LocationKind::Corpse) {
                // Taking the item out may have shortened the list, so the row is limited to its
                // end. With three items, moving the first to row 3 leaves two, and min(3, 2) puts
                // it last.
                const auto index = std::min(static_cast<std::size_t>(place.row), corpse.size());
                corpse.insert(corpse.begin() + static_cast<std::ptrdiff_t>(index), std::move(taken));
            } else {
                worn.push_back(std::move(taken));
            }
        }
        // Done as soon as the lists have changed, so that the old cells are not read once the
        // change is over.
        RebuildLocationGrids();
    });
}

bool ItemEditorModel::MoveItems(const std::vector<DiabloItem*>& items, const ItemPlace& place, Placing placing) {
    // Items that do not belong to this document refuse the whole move before anything is worked
    // out.
    if (!std::all_of(items.begin(), items.end(), [this](const DiabloItem* i) { return IsOwn(i); })) return false;
    const std::vector<const DiabloItem*> moving(items.begin(), items.end());
    // The same items are passed as the ones moving, so the group does not block itself: an item 2
    // wide can shift by one column onto a cell it covers now.
    const auto places = PlacesFor(moving, place, placing, moving);
    if (!places) return false;
    lay(items, {}, *places);
    // The selection follows only after the items lie in their new places, because a corpse row is
    // read from the finished list.
    followSelected(items, *places);
    return true;
}

bool ItemEditorModel::MoveItemsToGrid(const std::vector<DiabloItem*>& items, LocationKind grid) {
    if (grid != LocationKind::Stash && grid != LocationKind::Inventory && grid != LocationKind::Cube) return false;
    std::vector<DiabloItem*> leaving;
    for (DiabloItem* item : items) {
        if (!IsOwn(item)) return false;
        // Items already in this grid are left out and keep their cells; they stay in the way of
        // the others, as they are not in the moving list. If nothing is left to move, the call
        // still succeeds.
        const bool there = IndexIn(document_.Items(), item) && item->GetLocation().kind == grid;
        if (!there) leaving.push_back(item);
    }
    // With FreePlaces the column and row are not used, so zeros do.
    return MoveItems(leaving, {grid, 0, 0}, Placing::FreePlaces);
}

std::vector<DiabloItem*> ItemEditorModel::PutCopies(const std::vector<const DiabloItem*>& items, const ItemPlace& place,
                                                    Placing placing) {
    // The places are found before a single clone is made, so a group that does not fit costs
    // nothing and leaves the document and the selection alone.
    const auto places = PlacesFor(items, place, placing);
    if (!places || items.empty()) return {};
    std::vector<ItemPtr> copies;
    std::vector<DiabloItem*> placed;
    for (const DiabloItem* item : items) {
        copies.push_back(item->Clone());
        // The plain pointers are noted before ownership passes to lay; they then name the copies
        // in the document and become the result.
        placed.push_back(copies.back().get());
    }
    lay(placed, std::move(copies), *places);
    selectedItem_ = nullptr;
    // The copies become the selection, with the first one as the selected item.
    followSelected(placed, *places, placed.front());
    return placed;
}

DiabloItem* ItemEditorModel::PutCopyInFreePlace(const DiabloItem& item) {
    // The inventory is tried first, then the stash, then the cube; the belt is not used. Null
    // means that none of the three has room.
    for (const LocationKind grid : {LocationKind::Inventory, LocationKind::Stash, LocationKind::Cube}) {
        const std::optional<GridCell> cell = FreePlace(item, grid);
        if (!cell) continue;
        const std::vector<DiabloItem*> placed = PutCopies({&item}, ItemPlace{grid, cell->column, cell->row});
        if (!placed.empty()) return placed.front();
    }
    return nullptr;
}

bool ItemEditorModel::TakeItems(const std::vector<DiabloItem*>& items) {
    // One item of this document is enough to go on; foreign pointers in the list match nothing and
    // are passed over.
    if (std::none_of(items.begin(), items.end(), [this](const DiabloItem* i) { return IsOwn(i); })) return false;
    document_.Change([&](CharacterEdit& e) {
        // Both lists are searched, so a group may mix corpse items with others.
        for (ItemList* list : {&e.Items(), &e.CorpseItems()})
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [&](const ItemPtr& i) {
                                           return std::find(items.begin(), items.end(), i.get()) != items.end();
                                       }),
                        list->end());
        // Cleared inside the change, together with the deletion, so the pointer does not outlive
        // the item it names.
        if (std::find(items.begin(), items.end(), selectedItem_) != items.end()) selectedItem_ = nullptr;
        RebuildLocationGrids();
    });
    selectionChanged();
    return true;
}

// Brings the selection in line after items were laid. Without `select`, the selection moves along
// only if the selected item is among them; moving other items leaves it as it was, though
// selectionChanged still runs.
void ItemEditorModel::followSelected(const std::vector<DiabloItem*>& items, const std::vector<ItemPlace>& places,
                                     DiabloItem* select) {
    // The items laid are the selected items then.
    if (select) selectedItem_ = select;
    if (selectedItem_ && std::find(items.begin(), items.end(), selectedItem_) != items.end()) {
        selectedItems_ = items;
        // The selected item last, as after the clicks that selected them.
        if (std::erase(selectedItems_, selectedItem_) > 0) selectedItems_.push_back(selectedItem_);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] != selectedItem_) continue;
        const ItemPlace& place = places[i];
        selectedLocation_ = place.kind;
        selectedColumn_ = place.column;
        selectedRow_ = place.row;
        if (place.kind == LocationKind::Corpse) {
            // lay may have limited the row, so the true index is looked up: a place with row 5 on
            // a corpse that ends up with two items becomes row 1.
            const auto index = IndexIn(document_.CorpseItems(), items[i]);
            selectedRow_ = index ? static_cast<int>(*index) : 0;
        }
        // For a grid, the clicked cell follows the item, so that a later paste starts at its new
        // corner. Kinds without such a cell give null.
        if (GridCell* cell = currentCell(place.kind)) *cell = {place.column, place.row};
    }
    selectionChanged();
}

}  // namespace tallowby

namespace tallowby {

// --- The selected item's properties ---------------------------------------------

bool ItemEditorModel::changeSelected(const std::function<void(DiabloItem&)>& edit) {
    // The property setters pass through here, so with nothing selected they do nothing. The true
    // returned means that an item was selected; an edit is skipped when Own gives no item.
    if (!selectedItem_) return false;
    document_.Change([&](CharacterEdit& e) {
        if (DiabloItem* item = e.Own(selectedItem_)) edit(*item);
    });
    return true;
}

std::int64_t ItemEditorModel::MaxOf(NumberBox box) const {
    const std::int64_t max = RuleOf(box).max;
    // The 31-byte record's quantity has 9 bits: a larger number would not be
    // stored as typed.
    if (box != NumberBox::Quantity || !selectedItem_) return max;
    // The limit follows the width of the selected item's own field: with 9 bits it is 511 at most,
    // so 512 is refused in such a record.
    return std::min<std::int64_t>(max, selectedItem_->Layout().quantity.LowBits());
}

ItemEditorModel::Typed ItemEditorModel::SetNumber(NumberBox box, std::string_view typed) {
    if (!selectedItem_) return Typed::NoItem;
    const auto value = ToInteger(typed);
    if (!value) return Typed::NotANumber;
    const NumberRule& rule = RuleOf(box);
    // The test uses MaxOf instead of rule.max, because the quantity limit depends on the selected
    // record.
    if (*value < rule.min || *value > MaxOf(box)) return rule.outside;
    // A number equal to the one stored is not written again, but still counts as stored.
    changeSelected([&](DiabloItem& item) {
        if (*value != static_cast<std::int64_t>(rule.get(item))) rule.set(item, static_cast<std::uint32_t>(*value));
    });
    return Typed::Stored;
}

// `which` 1 means the first value and any other number the second. Text that is not hexadecimal or
// needs more than 32 bits gives NotANumber, and the item stays as it is.
ItemEditorModel::Typed ItemEditorModel::SetMagicValue(int which, std::string_view digits) {
    if (!selectedItem_) return Typed::NoItem;
    const auto value = HexToDword(digits);
    if (!value) return Typed::NotANumber;
    changeSelected([&](DiabloItem& item) {
        if (which == 1)
            item.SetMagicDWORD1(*value);
        else
            item.SetMagicDWORD2(*value);
    });
    return Typed::Stored;
}

void ItemEditorModel::SetItemType(unsigned type) {
    changeSelected([&](DiabloItem& item) { item.SetItemType(type); });
}
void ItemEditorModel::SetSocketed(bool on) {
    changeSelected([&](DiabloItem& item) { item.SetSocketed(on); });
}
void ItemEditorModel::SetIdentified(bool on) {
    changeSelected([&](DiabloItem& item) { item.SetIdentified(on); });
}
void ItemEditorModel::SetNewbie(bool on) {
    changeSelected([&](DiabloItem& item) { item.SetNewbie(on); });
}

bool ItemEditorModel::SetQuality(unsigned itemQuality) {
    if (!selectedItem_) return false;
    std::optional<unsigned> unique;
    if (itemQuality == quality::Unique) {
        // A unique item needs an entry that matches its type, so one is looked up before anything
        // is changed. If there is none, the quality stays and false is returned.
        unique = FindUniqueOfType(selectedItem_->GetItemType(), selectedItem_->GetUniqueSetId());
        if (!unique) return false;
    }
    changeSelected([&](DiabloItem& item) {
        item.SetQuality(itemQuality);
        if (unique) item.SetUniqueSetId(*unique);
    });
    return true;
}

void ItemEditorModel::ChooseUnique(unsigned index) {
    changeSelected([&](DiabloItem& item) {
        // This entry only takes the unique quality away; the item's type and the stored unique
        // number stay.
        if (index == kNotAUniqueIndex) {
            item.SetQuality(quality::Normal);
            return;
        }
        // Whatever the item was, it becomes the unique's base type.
        item.SetItemType(UniqueBaseType(index));
        item.SetUniqueSetId(index);
        item.SetQuality(quality::Unique);
    });
}

void ItemEditorModel::ChooseSet(unsigned index) {
    changeSelected([&](DiabloItem& item) { item.SetUniqueSetId(index); });
}

void ItemEditorModel::ChooseGemKind(int row, unsigned kind, std::optional<unsigned> shownGrade,
                                    std::optional<unsigned> shownSubQuality) {
    if (row < 0) return;
    changeSelected([&](DiabloItem& item) {
        // Kind 0 stands for no gem and removes the one in this row.
        if (kind == 0) {
            item.RemoveGem(row);
            return;
        }
        const auto at = static_cast<std::size_t>(row);
        // A 31-byte host of 1.04-1.06 gets a 15-byte gem record, as the game
        // of those releases writes gems.
        if (item.GetGems().size() <= at) item.AddGem(MakeGemRecordFor(item.Kind(), std::time(nullptr)));
        // A row past the end adds one gem only and uses that one: row 5 on an item with two gems
        // adds a third, and min(5, 2) gives index 2.
        DiabloItem& gem = *item.GetGems()[std::min(at, item.GetGems().size() - 1)];
        // The grade and sub-quality shown are kept when only the kind changes; a row that showed
        // none gets the defaults for a new gem.
        gem.SetItemType(GemItemType(kind, shownGrade.value_or(kNewGemGrade)));
        gem.SetQuality(shownSubQuality.value_or(kNewGemSubQuality));
    });
}

void ItemEditorModel::ChooseGemGrade(int row, unsigned kind, unsigned grade) {
    const auto at = static_cast<std::size_t>(row);
    // A negative row turns into a huge index in the cast above, so the sign is tested before the
    // index is used.
    if (row < 0 || !selectedItem_ || at >= selectedItem_->GetGems().size()) return;
    changeSelected([&](DiabloItem& item) { item.GetGems()[at]->SetItemType(GemItemType(kind, grade)); });
}

void ItemEditorModel::ChooseGemSubQuality(int row, unsigned subQuality) {
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || !selectedItem_ || at >= selectedItem_->GetGems().size()) return;
    changeSelected([&](DiabloItem& item) { item.GetGems()[at]->SetQuality(subQuality); });
}

// The first value tells whether the control can be used, the second whether it shows nothing. It
// reads only the item given, so it can be asked about an item that is not selected. Without an
// item, only Load is usable.
ItemEditorModel::ControlState ItemEditorModel::StateOf(Control control, const DiabloItem* item) {
    if (!item) return {control == Control::Load, false};
    const bool ear = item->IsEar();
    // A control of a field: usable where the record holds the field (and,
    // for `itemsOnly`, the item is no ear), showing nothing where it lacks it.
    const auto field = [item, ear](Field RecordLayout::*f, bool itemsOnly) {
        const bool has = item->Has(f);
        // An ear whose record has the field still shows its value, but an items-only control
        // cannot be used on it.
        return ControlState{has && !(itemsOnly && ear), !has};
    };
    switch (control) {
    case Control::CurrentDurability: return field(&RecordLayout::currentDurability, true);
    case Control::MaxDurability: return field(&RecordLayout::maxDurability, true);
    case Control::Quantity: return field(&RecordLayout::quantity, true);
    case Control::Quality: return field(&RecordLayout::quality, true);
    case Control::LevelRestriction: return field(&RecordLayout::magicStrength, true);
    case Control::Unique: return field(&RecordLayout::uniqueSetId, false);
    case Control::MagicValue1: return field(&RecordLayout::magicDWORD1, false);
    case Control::MagicValue2: return field(&RecordLayout::magicDWORD2, false);
    case Control::ItemType: return {!ear, false};
    // The socket mark can be changed only while no gems are inside; otherwise it could be switched
    // off with gems still in the item.
    case Control::Socketed: return {!ear && item->TakesGems() && item->GetGemCount() == 0, false};
    case Control::Set: return {SetListEntry(*item).has_value(), false};
    // Gems can be chosen only once the item is marked as socketed, so that control has to come
    // first.
    case Control::Gems: return {!ear && item->TakesGems() && item->IsSocketed(), false};
    case Control::Identified:
    case Control::Newbie:
    case Control::Description:
    case Control::Save:
    case Control::Remove: return {true, false};
    // An item that holds gems has to be emptied before another is loaded over it; an ear is exempt
    // from this.
    case Control::Load: return {item->GetGemCount() == 0 || ear, false};
    }
    return {};
}

// Three answers: the entry for "not a unique" when the quality is another one, the unique's own
// number when it matches, and no entry when the stored number does not fit the item's type.
std::optional<unsigned> ItemEditorModel::UniqueListEntry(const DiabloItem& item) {
    if (item.GetQuality() != quality::Unique) return kNotAUniqueIndex;
    // After a change of type, a unique of another type is no longer what the item is.
    const unsigned unique = item.GetUniqueSetId();
    // The number is tested against the count before UniqueBaseType is asked, so that lookup gets
    // only numbers within the list. An ear's number is returned without either test.
    if (item.IsEar() || (unique < kUniqueCount && UniqueBaseType(unique) == item.GetItemType())) return unique;
    return std::nullopt;
}

std::optional<unsigned> ItemEditorModel::SetListEntry(const DiabloItem& item) {
    if (item.IsEar() || item.GetQuality() != quality::Set) return std::nullopt;
    // Only the low four bits choose the entry, so the result lies between 0 and 15: a stored 18
    // gives 2.
    return item.GetUniqueSetId() & 15;
}

}  // namespace tallowby
