// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <string>

#include "itemeditor/locationgrid.h"
#include "items/catalogue.h"
#include "items/diabloitem.h"

namespace tallowby {

// The cells an item covers where the game lays it in a grid of `kind`: 1 by 1
// in the belt, else its base type's footprint (1 by 1 for an ear), whatever
// the one-square display option shows. What the game refuses (items
// overlapping or lying past its area) and where an item fits are decided by
// this footprint.
Footprint GameFootprint(const DiabloItem& item, LocationKind kind);

// Where the items of a character lie, as the item editor shows them: the
// stash, inventory, cube and belt grids, the body slots and the texts of the
// corpse list. Everything here is rebuilt from the document's two lists; the
// tables point into those lists and own nothing.
class ItemLocations {
public:
    // Body slots 0 to 10; slots 1 to 10 have a place on screen.
    static constexpr int kBodySlotCount = 11;
    static constexpr int kFirstShownBodySlot = 1;
    // Rows of the corpse list.
    static constexpr int kCorpseRows = 15;

    ItemLocations();

    // Rebuilds every table: gives each ear of `items` its "'s ear"
    // description, lays the items of `items` over their cells in list order
    // (so a later item wins a shared cell), with footprints 1 by 1 when
    // `oneSquareItems` is on, and fills the corpse list from `corpseItems`.
    // Equipped items whose slot lies past the slot table, socketed items and
    // grid items whose corner lies past the held columns are placed nowhere.
    void Rebuild(ItemList& items, const ItemList& corpseItems, bool oneSquareItems);

    // The grid of a Stash, Inventory, Cube or Belt location; none for the
    // other kinds.
    const LocationGrid* Grid(LocationKind kind) const;

    // The item of body slot `slot` and the number of items that name it; none
    // and 0 outside slots 0 to 10.
    DiabloItem* BodySlotItem(int slot) const;
    int BodySlotCount(int slot) const;

    // The text of corpse list row `row` (0 to 14): the base type's text, an
    // ear's name followed by "'s ear" (the corpse ear keeps its own
    // description), or "Empty space"; empty outside the list.
    const std::string& CorpseRowText(int row) const;

private:
    LocationGrid* grid(LocationKind kind);
    void place(DiabloItem& item, bool oneSquareItems);

    LocationGrid stash_;
    LocationGrid inventory_;
    LocationGrid cube_;
    LocationGrid belt_;
    std::array<LocationGrid::Cell, kBodySlotCount> bodySlots_{};
    std::array<std::string, kCorpseRows> corpseRows_;
};

}  // namespace tallowby
