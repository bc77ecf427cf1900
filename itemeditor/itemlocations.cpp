// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/itemlocations.h"

#include <algorithm>

#include "base/text.h"
#include "items/catalogue.h"

namespace tallowby {

namespace {
// Held cells and the game's own area of each grid (columns, rows).
constexpr int kStashColumns = 7, kStashRealColumns = 6;
constexpr int kInventoryColumns = 11, kInventoryRealColumns = 10;
constexpr int kCubeColumns = 4, kCubeRealColumns = 3;
constexpr int kGridRows = 5, kGridRealRows = 4;
// The belt has no cells past the game's area, so a belt item, placed as 1 by 1, either lies inside
// that area or gets no placement; outsideArea cannot come up there.
constexpr int kBeltSize = 4;
}  // namespace

Footprint GameFootprint(const DiabloItem& item, LocationKind kind) {
    return kind == LocationKind::Belt ? Footprint{1, 1} : ItemFootprint(item, false);
}

// The corpse rows get their text here so that CorpseRowCount and CorpseRowText already give 15
// empty rows before the first Rebuild.
ItemLocations::ItemLocations()
    : stash_(kStashColumns, kGridRows, kStashRealColumns, kGridRealRows),
      inventory_(kInventoryColumns, kGridRows, kInventoryRealColumns, kGridRealRows),
      cube_(kCubeColumns, kGridRows, kCubeRealColumns, kGridRealRows),
      belt_(kBeltSize, kBeltSize, kBeltSize, kBeltSize),
      corpseRows_(static_cast<std::size_t>(kCorpseRows), MessageTable::English(MessageId::EmptyCorpseRow)) {}

// The tables take raw pointers from `items`, so they go stale as soon as an item is deleted and
// must be rebuilt before the next use. Clearing comes first because placing adds to the cell
// counts and slot lists: without it a second call would count each item twice and show it as
// overlapping.
void ItemLocations::Rebuild(const ItemList& items, const ItemList& corpseItems, bool oneSquareItems) {
    stash_.Clear();
    inventory_.Clear();
    cube_.Clear();
    belt_.Clear();
    for (auto& slot : bodySlots_) slot.clear();

    for (const auto& item : items) {
        if (!item) continue;
        if (item->IsEar()) item->SetDescription(Text(MessageId::EarName, {item->GetEarName()}).English());
        place(*item, oneSquareItems);
    }

    // 3 corpse items give 15 rows and 20 give 20; a later, shorter list shrinks the table back to
    // 15.
    corpseRows_.resize(std::max(static_cast<std::size_t>(kCorpseRows), corpseItems.size()));
    for (std::size_t index = 0; index < corpseRows_.size(); ++index) {
        // The size test comes first and guards the indexing. An empty entry keeps its row, so a
        // row number stays the same as the index in `corpseItems`.
        if (index >= corpseItems.size() || !corpseItems[index])
            corpseRows_[index] = MessageTable::English(MessageId::EmptyCorpseRow);
        else if (corpseItems[index]->IsEar())
            corpseRows_[index] = Text(MessageId::EarName, {corpseItems[index]->GetEarName()}).English();
        else
            corpseRows_[index] = ItemTypeTextOf(*corpseItems[index]);
    }
}

void ItemLocations::place(DiabloItem& item, bool oneSquareItems) {
    const ItemLocation at = item.GetLocation();
    switch (at.kind) {
    case LocationKind::Stash:
    case LocationKind::Inventory:
    case LocationKind::Cube: {
        LocationGrid& area = *grid(at.kind);
        const Footprint size = ItemFootprint(item, oneSquareItems);
        area.Place(&item, at.column, at.row, size.columns, size.rows);
        break;
    }
    case LocationKind::Belt: belt_.Place(&item, at.column, at.row, 1, 1); break;
    case LocationKind::Equipped:
        // The worn-slot field has room for slots 11 to 15, which no place
        // shows; such items stay in the document but occupy nothing.
        if (at.row >= 0 && at.row < kBodySlotCount) bodySlots_[static_cast<std::size_t>(at.row)].push_back(&item);
        break;
    case LocationKind::Socket:
    case LocationKind::Corpse: break;
    }
}

const LocationGrid* ItemLocations::Grid(LocationKind kind) const { return gridOf(*this, kind); }

const std::vector<DiabloItem*>& ItemLocations::BodySlotItems(int slot) const {
    // Returned by reference, so the empty list has to outlive the call.
    static const std::vector<DiabloItem*> kNone;
    return slot >= 0 && slot < kBodySlotCount ? bodySlots_[static_cast<std::size_t>(slot)] : kNone;
}

DiabloItem* ItemLocations::BodySlotItem(int slot) const {
    const auto& items = BodySlotItems(slot);
    return items.empty() ? nullptr : items.back();
}

int ItemLocations::BodySlotCount(int slot) const { return static_cast<int>(BodySlotItems(slot).size()); }

// The item is looked up by its address, so it must be the object given to the last Rebuild; a copy
// finds no placement and gets both reasons false. An item two columns by three rows at column 5,
// row 2 of the stash reaches column 6 and row 4, both past the 6 by 4 area, so outsideArea is set.
ItemLocations::RedReasons ItemLocations::RedReasonsOf(const DiabloItem& item) const {
    RedReasons why;
    const ItemLocation at = item.GetLocation();
    switch (at.kind) {
    case LocationKind::Stash:
    case LocationKind::Inventory:
    case LocationKind::Cube:
    case LocationKind::Belt: {
        const LocationGrid& area = *Grid(at.kind);
        const LocationGrid::Placement* p = area.PlacementOf(&item);
        if (!p) break;
        // The cells as they are drawn: a held cell that another item also
        // covers, or one past the game's area; cells past the held ones lie
        // outside the game's area too.
        for (int r = p->row; r < p->row + p->rows; ++r) {
            for (int c = p->column; c < p->column + p->columns; ++c) {
                why.outsideArea = why.outsideArea || !area.InRealArea(c, r);
                why.overlapping = why.overlapping || area.CellCount(c, r) > 1;
            }
        }
        break;
    }
    case LocationKind::Equipped: {
        const auto& worn = BodySlotItems(at.row);
        // The search keeps an item that was never placed from being called overlapping just
        // because its slot holds two others.
        why.overlapping = worn.size() > 1 && std::find(worn.begin(), worn.end(), &item) != worn.end();
        break;
    }
    case LocationKind::Socket:
    case LocationKind::Corpse: break;
    }
    return why;
}

const std::string& ItemLocations::CorpseRowText(int row) const {
    static const std::string kNone;
    return row >= 0 && row < CorpseRowCount() ? corpseRows_[static_cast<std::size_t>(row)] : kNone;
}

}  // namespace tallowby
