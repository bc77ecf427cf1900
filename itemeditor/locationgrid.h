// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <vector>

namespace tallowby {

class DiabloItem;

// One area of the item editor (stash, inventory, cube or belt): a rectangle of
// cells addressed by (column, row). Each cell remembers the last item placed
// over it and how many items cover it. The grid holds more cells than the game
// has (its `RealArea`), so that items lying past the edge can still be seen.
// The cells are derived data, filled from the item list on every rebuild.
class LocationGrid {
public:
    // The contents of one cell: the item placed over it last (not owned), and
    // the number of items covering it.
    struct Cell {
        DiabloItem* item = nullptr;
        int count = 0;
    };
    // An item laid over the grid: its top-left cell and its footprint, as
    // placed (cells past the held ones included).
    struct Placement {
        DiabloItem* item = nullptr;
        int column = 0;
        int row = 0;
        int columns = 1;
        int rows = 1;

        bool Covers(int c, int r) const { return c >= column && c < column + columns && r >= row && r < row + rows; }
    };

    LocationGrid(int columns, int rows, int realColumns, int realRows);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int RealColumns() const { return realColumns_; }
    int RealRows() const { return realRows_; }

    // Whether (column, row) is one of the held cells.
    bool Holds(int column, int row) const;
    // Whether (column, row) lies inside the area that exists in the game.
    bool InRealArea(int column, int row) const;

    // The cell's item and count; none and 0 for a place outside the held cells.
    DiabloItem* CellItem(int column, int row) const;
    int CellCount(int column, int row) const;

    // Empties every cell.
    void Clear();
    // Places `item` over the cell: it becomes the cell's item and the count
    // grows by one. A place outside the held cells is skipped.
    void Cover(int column, int row, DiabloItem* item);
    // Lays `item` over its footprint from (column, row): covers every held
    // cell of it and remembers the placement when it reaches a held cell.
    void Place(DiabloItem* item, int column, int row, int columns, int rows);

    // Every placement, in the order the items were placed.
    const std::vector<Placement>& Placements() const { return placements_; }
    // The items covering a cell, in the order they were placed (the last is
    // the cell's item).
    std::vector<DiabloItem*> ItemsAt(int column, int row) const;
    // The placement of `item`, or none when it is not on this grid.
    const Placement* PlacementOf(const DiabloItem* item) const;

private:
    int index(int column, int row) const { return row * columns_ + column; }

    int columns_;
    int rows_;
    int realColumns_;
    int realRows_;
    std::vector<Cell> cells_;
    std::vector<Placement> placements_;
};

}  // namespace tallowby
