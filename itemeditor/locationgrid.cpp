#include "itemeditor/locationgrid.h"

namespace tallowby {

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
}

void LocationGrid::Cover(int column, int row, DiabloItem* item) {
    if (!Holds(column, row)) return;
    auto& cell = cells_[static_cast<std::size_t>(index(column, row))];
    cell.item = item;
    ++cell.count;
}

}  // namespace tallowby
