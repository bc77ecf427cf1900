// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/locationgrid.h"

namespace tallowby {

// Keeps two views of the same items: a row-by-row array of cells for quick lookup, and a list of
// placements that still knows items hidden under others. Place fills both, through Cover for the
// cells, and Clear empties both, so they agree as long as items are laid through Place. The held
// size bounds the cell lookups; the real size only answers InRealArea.
LocationGrid::LocationGrid(int columns, int rows, int realColumns, int realRows)
    : columns_(columns),
      rows_(rows),
      realColumns_(realColumns),
      realRows_(realRows),
      cells_(static_cast<std::size_t>(columns * rows)) {}

bool LocationGrid::Holds(int column, int row) const {
    return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

bool LocationGrid::InRealArea(int column, int row) const {
    return column >= 0 && column < realColumns_ && row >= 0 && row < realRows_;
}

DiabloItem* LocationGrid::CellItem(int column, int row) const {
    return Holds(column, row) ? cells_[static_cast<std::size_t>(index(column, row))].item : nullptr;
}

int LocationGrid::CellCount(int column, int row) const {
    return Holds(column, row) ? cells_[static_cast<std::size_t>(index(column, row))].count : 0;
}

void LocationGrid::Clear() {
    for (auto& cell : cells_) cell = Cell{};
    placements_.clear();
}

// The footprint may start or end outside the grid. With 7 columns, an item 2 wide at column 6
// covers column 6 and skips column 7, yet its placement keeps the full width of 2.
void LocationGrid::Place(DiabloItem* item, int column, int row, int columns, int rows) {
    bool reachesHeldCell = false;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            if (!Holds(column + j, row + i)) continue;
            Cover(column + j, row + i, item);
            reachesHeldCell = true;
        }
    }
    if (reachesHeldCell) placements_.push_back({item, column, row, columns, rows});
}

std::vector<DiabloItem*> LocationGrid::ItemsAt(int column, int row) const {
    std::vector<DiabloItem*> items;
    // Also turns away places outside the held cells, whose count is 0. An unclipped placement
    // could otherwise claim to cover them.
    if (CellCount(column, row) == 0) return items;
    for (const Placement& p : placements_)
        if (p.Covers(column, row)) items.push_back(p.item);
    return items;
}

// Compares addresses, not contents. The pointer leads into the placement list, so the next Place
// or Clear may invalidate it.
const LocationGrid::Placement* LocationGrid::PlacementOf(const DiabloItem* item) const {
    if (!item) return nullptr;
    for (const Placement& p : placements_)
        if (p.item == item) return &p;
    return nullptr;
}

void LocationGrid::Cover(int column, int row, DiabloItem* item) {
    if (!Holds(column, row)) return;
    auto& cell = cells_[static_cast<std::size_t>(index(column, row))];
    cell.item = item;
    ++cell.count;
}

}  // namespace tallowby
