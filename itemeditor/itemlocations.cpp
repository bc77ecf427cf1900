// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/itemlocations.h"

#include "base/text.h"
#include "items/catalogue.h"

namespace tallowby {

namespace {
// Held cells and the game's own area of each grid (columns, rows).
constexpr int kStashColumns = 7, kStashRealColumns = 6;
constexpr int kInventoryColumns = 11, kInventoryRealColumns = 10;
constexpr int kCubeColumns = 4, kCubeRealColumns = 3;
constexpr int kGridRows = 5, kGridRealRows = 4;
constexpr int kBeltSize = 4;
}  // namespace

Footprint GameFootprint(const DiabloItem& item, LocationKind kind) {
    return kind == LocationKind::Belt ? Footprint{1, 1} : ItemFootprint(item, false);
}

ItemLocations::ItemLocations()
    : stash_(kStashColumns, kGridRows, kStashRealColumns, kGridRealRows),
      inventory_(kInventoryColumns, kGridRows, kInventoryRealColumns, kGridRealRows),
      cube_(kCubeColumns, kGridRows, kCubeRealColumns, kGridRealRows),
      belt_(kBeltSize, kBeltSize, kBeltSize, kBeltSize) {
    for (auto& row : corpseRows_) row = MessageTable::English(MessageId::EmptyCorpseRow);
}

void ItemLocations::Rebuild(ItemList& items, const ItemList& corpseItems, bool oneSquareItems) {
    stash_.Clear();
    inventory_.Clear();
    cube_.Clear();
    belt_.Clear();
    bodySlots_.fill({});

    for (auto& item : items) {
        if (!item) continue;
        if (item->IsEar()) item->SetDescription(Text(MessageId::EarName, {item->GetEarName()}).English());
        place(*item, oneSquareItems);
    }

    for (int i = 0; i < kCorpseRows; ++i) {
        const auto index = static_cast<std::size_t>(i);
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
        if (at.row >= 0 && at.row < kBodySlotCount) {
            auto& slot = bodySlots_[static_cast<std::size_t>(at.row)];
            slot.item = &item;
            ++slot.count;
        }
        break;
    case LocationKind::Socket:
    case LocationKind::Corpse: break;
    }
}

LocationGrid* ItemLocations::grid(LocationKind kind) {
    switch (kind) {
    case LocationKind::Stash: return &stash_;
    case LocationKind::Inventory: return &inventory_;
    case LocationKind::Cube: return &cube_;
    case LocationKind::Belt: return &belt_;
    default: return nullptr;
    }
}

const LocationGrid* ItemLocations::Grid(LocationKind kind) const {
    return const_cast<ItemLocations*>(this)->grid(kind);
}

DiabloItem* ItemLocations::BodySlotItem(int slot) const {
    return slot >= 0 && slot < kBodySlotCount ? bodySlots_[static_cast<std::size_t>(slot)].item : nullptr;
}

int ItemLocations::BodySlotCount(int slot) const {
    return slot >= 0 && slot < kBodySlotCount ? bodySlots_[static_cast<std::size_t>(slot)].count : 0;
}

const std::string& ItemLocations::CorpseRowText(int row) const {
    static const std::string kNone;
    return row >= 0 && row < kCorpseRows ? corpseRows_[static_cast<std::size_t>(row)] : kNone;
}

}  // namespace tallowby
