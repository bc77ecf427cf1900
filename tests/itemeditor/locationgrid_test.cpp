// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/locationgrid.h"

#include <gtest/gtest.h>

#include "items/diabloitem.h"
#include "tests/itemeditor/editorfixture.h"

namespace tallowby {
namespace {

// Covers cells of small grids by hand and reads them back, to pin three rules: a cell counts what
// covers it and names the latest item, places outside the held cells are ignored and read as
// empty, and the real area is smaller than the held one. Each test owns its grid and items.
TEST(LocationGrid, CoverCountsEveryItemAndKeepsTheLastOne) {
    // Held columns and rows first, then the real ones, so (6, 4) is the last held cell.
    LocationGrid grid(7, 5, 6, 4);
    auto first = test::MakeItemAt(test::kPotion, LocationKind::Stash, 0, 0);
    auto second = test::MakeItemAt(test::kPotion, LocationKind::Stash, 0, 0);

    grid.Cover(2, 3, first.get());
    grid.Cover(2, 3, second.get());
    grid.Cover(6, 4, first.get());

    EXPECT_EQ(grid.CellCount(2, 3), 2);
    EXPECT_EQ(grid.CellItem(2, 3), second.get());
    EXPECT_EQ(grid.CellCount(6, 4), 1);
    EXPECT_EQ(grid.CellItem(6, 4), first.get());
    EXPECT_EQ(grid.CellCount(3, 2), 0);
    EXPECT_EQ(grid.CellItem(3, 2), nullptr);

    grid.Clear();
    EXPECT_EQ(grid.CellCount(2, 3), 0);
    EXPECT_EQ(grid.CellItem(2, 3), nullptr);
    EXPECT_EQ(grid.CellCount(6, 4), 0);
}

TEST(LocationGrid, PlacesOutsideTheHeldCellsAreSkippedAndReadEmpty) {
    LocationGrid grid(4, 5, 3, 4);
    auto item = test::MakeItemAt(test::kPotion, LocationKind::Cube, 0, 0);
    for (auto [c, r] : {std::pair{4, 0}, {0, 5}, {-1, 0}, {0, -1}, {31, 3}}) {
        grid.Cover(c, r, item.get());
        EXPECT_FALSE(grid.Holds(c, r)) << c << "," << r;
        EXPECT_EQ(grid.CellCount(c, r), 0) << c << "," << r;
        EXPECT_EQ(grid.CellItem(c, r), nullptr) << c << "," << r;
    }
    // Reads the whole 4 by 5 grid as well, since a skipped place must not land in another cell, as
    // (4, 0) would in (0, 1) by a plain row * columns + column index.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.CellCount(c, r), 0) << c << "," << r;
}

TEST(LocationGrid, RealAreaIsTheGamesOwnPart) {
    LocationGrid grid(11, 5, 10, 4);
    EXPECT_TRUE(grid.InRealArea(0, 0));
    EXPECT_TRUE(grid.InRealArea(9, 3));
    EXPECT_FALSE(grid.InRealArea(10, 0));
    EXPECT_FALSE(grid.InRealArea(0, 4));
    EXPECT_TRUE(grid.Holds(10, 4));
    EXPECT_FALSE(grid.Holds(11, 4));
}

}  // namespace
}  // namespace tallowby
