// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <string>
#include <type_traits>
#include <vector>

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
    // Rows the corpse list shows at least ("Empty space" where it holds no
    // item), and the items the game's corpse holds. A file made elsewhere may
    // hold more; the list then has a row for each of them.
    static constexpr int kCorpseRows = 15;
    static constexpr std::size_t kCorpseCapacity = 15;

    ItemLocations();

    // Rebuilds every table: gives each ear of `items` its "'s ear"
    // description, lays the items of `items` over their cells in list order
    // (so a later item wins a shared cell), with footprints 1 by 1 when
    // `oneSquareItems` is on, and fills the corpse list from `corpseItems`.
    // Equipped items whose slot lies past the slot table, socketed items and
    // grid items whose corner lies past the held columns are placed nowhere.
    void Rebuild(const ItemList& items, const ItemList& corpseItems, bool oneSquareItems);

    // The grid of a Stash, Inventory, Cube or Belt location; none for the
    // other kinds.
    const LocationGrid* Grid(LocationKind kind) const;

    // The item of body slot `slot` (the last of the list that names it) and
    // the number of items that name it; none and 0 outside slots 0 to 10.
    DiabloItem* BodySlotItem(int slot) const;
    int BodySlotCount(int slot) const;
    // Every item that names body slot `slot`, in list order (the last is
    // BodySlotItem); empty outside slots 0 to 10.
    const std::vector<DiabloItem*>& BodySlotItems(int slot) const;

    // Why `item`, shown in one of the places, is drawn red: it covers a cell
    // outside the game's own area of its grid, or it shares a cell, belt cell
    // or body slot with another item. Both false for an item shown nowhere.
    struct RedReasons {
        bool outsideArea = false;
        bool overlapping = false;
    };
    RedReasons RedReasonsOf(const DiabloItem& item) const;

    // The rows of the corpse list: kCorpseRows, or one per corpse item when
    // it holds more.
    int CorpseRowCount() const { return static_cast<int>(corpseRows_.size()); }
    // The text of corpse list row `row`: the base type's text, an ear's name
    // followed by "'s ear" (the corpse ear keeps its own description), or
    // "Empty space"; empty outside the list.
    const std::string& CorpseRowText(int row) const;

private:
    // The grid of a kind, const as `self` is; null for the places that are no grid.
    template <class Self>
    static auto* gridOf(Self& self, LocationKind kind) {
        using Grid = std::remove_reference_t<decltype((self.stash_))>;
        switch (kind) {
        case LocationKind::Stash: return &self.stash_;
        case LocationKind::Inventory: return &self.inventory_;
        case LocationKind::Cube: return &self.cube_;
        case LocationKind::Belt: return &self.belt_;
        default: return static_cast<Grid*>(nullptr);
        }
    }
    LocationGrid* grid(LocationKind kind) { return gridOf(*this, kind); }
    void place(DiabloItem& item, bool oneSquareItems);

    LocationGrid stash_;
    LocationGrid inventory_;
    LocationGrid cube_;
    LocationGrid belt_;
    std::array<std::vector<DiabloItem*>, kBodySlotCount> bodySlots_{};
    std::vector<std::string> corpseRows_;
};

}  // namespace tallowby
