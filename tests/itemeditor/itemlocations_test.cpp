// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/itemlocations.h"

#include <gtest/gtest.h>

#include "items/catalogue.h"
#include "tests/itemeditor/editorfixture.h"

namespace tallowby {
namespace {

using test::Add;
using test::MakeEarAt;
using test::MakeItemAt;

// Every (column, row) with a non-zero count in a grid, as "c,r:n".
std::vector<std::string> CoveredCells(const LocationGrid& grid) {
    // The cells come out row by row, and by column within a row, so an expected list must be
    // written in that order. The walk takes in the held cells outside the game's own area too.
    std::vector<std::string> out;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c)
            if (grid.CellCount(c, r) > 0)
                out.push_back(std::to_string(c) + "," + std::to_string(r) + ":" + std::to_string(grid.CellCount(c, r)));
    return out;
}

using Cells = std::vector<std::string>;

// A footprint is rows first, then columns: the axe is 3 high and 2 wide. The cell lists in the
// tests below are worked out from these sizes, so if the catalogue changes, this test tells the
// reader why the others fail.
TEST(ItemLocations, FootprintsTheTestsRelyOn) {
    EXPECT_EQ(CatalogueFootprint(test::kPotion), (Footprint{1, 1}));
    EXPECT_EQ(CatalogueFootprint(test::kAxe), (Footprint{3, 2}));
    EXPECT_EQ(CatalogueFootprint(test::kTwoHandedSword), (Footprint{4, 1}));
    EXPECT_EQ(CatalogueFootprint(test::kWand), (Footprint{2, 1}));
}

// The spare column and row let an item lying just outside the game's area still be held and shown.
// The inventory has 10 real columns, 0 to 9, and column 10 is the spare one. The belt is the
// exception: its held and real sizes are both 4 by 4.
TEST(ItemLocations, AreasHoldOneColumnAndRowMoreThanTheGame) {
    struct Case {
        LocationKind kind;
        int columns, rows, realColumns, realRows;
    };
    const ItemLocations places;
    for (const Case& c : {Case{LocationKind::Stash, 7, 5, 6, 4}, Case{LocationKind::Inventory, 11, 5, 10, 4},
                          Case{LocationKind::Cube, 4, 5, 3, 4}, Case{LocationKind::Belt, 4, 4, 4, 4}}) {
        const LocationGrid* grid = places.Grid(c.kind);
        // This has to be an ASSERT, because the pointer is dereferenced in the lines that follow.
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->Columns(), c.columns);
        EXPECT_EQ(grid->Rows(), c.rows);
        EXPECT_EQ(grid->RealColumns(), c.realColumns);
        EXPECT_EQ(grid->RealRows(), c.realRows);
    }
    // Kinds without a grid give a null pointer, so a caller with an arbitrary kind must check
    // before using the result.
    EXPECT_EQ(places.Grid(LocationKind::Equipped), nullptr);
    EXPECT_EQ(places.Grid(LocationKind::Socket), nullptr);
    EXPECT_EQ(places.Grid(LocationKind::Corpse), nullptr);
}

// An item's row and column are its top left corner, and the footprint runs down and to the right
// from there. Cells beyond the held ones are dropped, and the item is not shifted back to fit.
TEST(ItemLocations, ItemsCoverTheirFootprintClippedToTheHeldCells) {
    struct Case {
        const char* what;
        unsigned type;
        LocationKind kind;
        int row, column;
        Cells covered;
    };
    // Each case gives the row before the column, while the covered cells read "column,row:count".
    // The sword is 4 high, so from row 3 it would need rows 3 to 6; the inventory holds rows 0 to
    // 4, which leaves 3 and 4. The axe at column 10 loses its second column in the same way. A
    // corner outside the held cells covers nothing at all.
    const Case cases[] = {
        {"potion", test::kPotion, LocationKind::Stash, 2, 3, {"3,2:1"}},
        {"axe in the stash",
         test::kAxe,
         LocationKind::Stash,
         1,
         1,
         {"1,1:1", "2,1:1", "1,2:1", "2,2:1", "1,3:1", "2,3:1"}},
        {"tall item from row 3 reaches row 4 only",
         test::kTwoHandedSword,
         LocationKind::Inventory,
         3,
         4,
         {"4,3:1", "4,4:1"}},
        {"axe in the last held column", test::kAxe, LocationKind::Inventory, 0, 10, {"10,0:1", "10,1:1", "10,2:1"}},
        {"axe in the cube's extra column", test::kAxe, LocationKind::Cube, 2, 3, {"3,2:1", "3,3:1", "3,4:1"}},
        {"corner past the held columns", test::kPotion, LocationKind::Inventory, 0, 12, {}},
        {"corner past the stash's held columns", test::kAxe, LocationKind::Stash, 0, 7, {}},
        {"belt ignores the footprint", test::kAxe, LocationKind::Belt, 2, 1, {"1,2:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemList items;
        DiabloItem* item = Add(items, MakeItemAt(c.type, c.kind, c.row, c.column));
        ItemLocations places;
        // The empty braces stand for a corpse without items, and false asks for full footprints
        // rather than one square per item.
        places.Rebuild(items, {}, false);

        EXPECT_EQ(CoveredCells(*places.Grid(c.kind)), c.covered);
        // An item must leave no trace in the other three grids, even where its row and column
        // would fit them.
        for (LocationKind other :
             {LocationKind::Stash, LocationKind::Inventory, LocationKind::Cube, LocationKind::Belt}) {
            if (other != c.kind) {
                EXPECT_EQ(CoveredCells(*places.Grid(other)), Cells{});
            }
        }
        // With nothing covered, the corner itself lies outside the grid, so there is no cell to
        // ask about.
        if (!c.covered.empty()) {
            // The grid hands back the very pointer from the list, not a copy, so the list and its
            // items must stay alive while the places are in use.
            EXPECT_EQ(places.Grid(c.kind)->CellItem(c.column, c.row), item);
        }
    }
}

// The axe takes columns 0 and 1 of rows 0 to 2, and the wand takes column 1 of rows 1 and 2. The
// two cells they share count 2 and belong to whichever item comes later in the list.
TEST(ItemLocations, OverlappingItemsCountBothAndTheLaterWins) {
    ItemList items;
    DiabloItem* axe = Add(items, MakeItemAt(test::kAxe, LocationKind::Stash, 0, 0));
    DiabloItem* wand = Add(items, MakeItemAt(test::kWand, LocationKind::Stash, 1, 1));
    ItemLocations places;
    places.Rebuild(items, {}, false);
    // The reference is taken once and read again after the second Rebuild(), so the test relies on
    // the grid being refilled in place rather than replaced by a new one.
    const LocationGrid& stash = *places.Grid(LocationKind::Stash);

    EXPECT_EQ(CoveredCells(stash), (Cells{"0,0:1", "1,0:1", "0,1:1", "1,1:2", "0,2:1", "1,2:2"}));
    EXPECT_EQ(stash.CellItem(1, 1), wand);
    EXPECT_EQ(stash.CellItem(1, 2), wand);
    EXPECT_EQ(stash.CellItem(0, 2), axe);

    // Reversing the list order reverses the winner.
    std::swap(items[0], items[1]);
    places.Rebuild(items, {}, false);
    EXPECT_EQ(stash.CellItem(1, 1), axe);
    // The order decides who owns a shared cell but has no effect on how many items are counted
    // there.
    EXPECT_EQ(stash.CellCount(1, 1), 2);
}

// In one-square mode an overlap means that two corners coincide. The axe and the sword, in
// neighbouring columns, no longer collide, while the wand and the potion still do.
TEST(ItemLocations, OneSquareItemsCoverOnlyTheirCorner) {
    ItemList items;
    Add(items, MakeItemAt(test::kAxe, LocationKind::Inventory, 0, 0));
    Add(items, MakeItemAt(test::kTwoHandedSword, LocationKind::Inventory, 0, 1));  // beside the axe's corner
    Add(items, MakeItemAt(test::kWand, LocationKind::Inventory, 2, 5));
    Add(items, MakeItemAt(test::kPotion, LocationKind::Inventory, 2, 5));  // same corner as the wand
    ItemLocations places;

    places.Rebuild(items, {}, true);
    EXPECT_EQ(CoveredCells(*places.Grid(LocationKind::Inventory)), (Cells{"0,0:1", "1,0:1", "5,2:2"}));

    // Switching back needs only a rebuild.
    places.Rebuild(items, {}, false);
    // At full size the axe covers columns 0 and 1 of rows 0 to 2, and the sword covers column 1 of
    // rows 0 to 3. Column 1 therefore counts 2 in rows 0 to 2 and 1 in row 3. The wand adds row 3
    // below the potion's cell in column 5.
    EXPECT_EQ(CoveredCells(*places.Grid(LocationKind::Inventory)),
              (Cells{"0,0:1", "1,0:2", "0,1:1", "1,1:2", "0,2:1", "1,2:2", "5,2:2", "1,3:1", "5,3:1"}));
}

// Rebuild() does more than fill the places: it also writes to the items, setting the description
// of ears in the item list. Ears in the corpse list keep the text they have.
TEST(ItemLocations, EarsAreOneSquareAndDescribedOnEveryRebuild) {
    ItemList items;
    DiabloItem* ear = Add(items, MakeEarAt("Griswold", LocationKind::Stash, 2, 4));
    ItemList corpse;
    DiabloItem* corpseEar = Add(corpse, MakeEarAt("Wirt", LocationKind::Inventory, 0, 0));
    corpseEar->SetDescription("kept");
    ItemLocations places;

    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        SCOPED_TRACE(rebuild);
        places.Rebuild(items, corpse, false);
        EXPECT_EQ(ear->GetDescription(), "Griswold's ear");
        EXPECT_EQ(CoveredCells(*places.Grid(LocationKind::Stash)), Cells{"4,2:1"});
        EXPECT_EQ(corpseEar->GetDescription(), "kept");
        // The text is spoiled here so that the second pass fails if Rebuild() describes an ear
        // just once.
        ear->SetDescription("something else");
    }
}

TEST(ItemLocations, BodySlotsCountEachSlotAndIgnoreSlotsPastTheTable) {
    ItemList items;
    // An axe on the head is accepted: places go by the stored slot and do not ask whether the item
    // suits it.
    DiabloItem* helm = Add(items, MakeItemAt(test::kAxe, LocationKind::Equipped, bodyslot::Head, 0));
    DiabloItem* ring1 = Add(items, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Ring1, 0));
    // A second item in the same slot behaves like an overlap in a grid: the count goes to 2 and
    // the later item is the one shown.
    DiabloItem* ring2 = Add(items, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Ring1, 0));
    // Slot 0 is an ordinary entry of the table, so an item there is kept and counted.
    DiabloItem* slot0 = Add(items, MakeItemAt(test::kPotion, LocationKind::Equipped, 0, 0));
    for (int slot = 11; slot <= 15; ++slot) Add(items, MakeItemAt(test::kPotion, LocationKind::Equipped, slot, 0));
    ItemLocations places;
    places.Rebuild(items, {}, false);

    EXPECT_EQ(places.BodySlotItem(bodyslot::Head), helm);
    EXPECT_EQ(places.BodySlotCount(bodyslot::Head), 1);
    EXPECT_EQ(places.BodySlotItem(bodyslot::Ring1), ring2);
    EXPECT_EQ(places.BodySlotCount(bodyslot::Ring1), 2);
    EXPECT_NE(places.BodySlotItem(bodyslot::Ring1), ring1);
    EXPECT_EQ(places.BodySlotItem(0), slot0);
    EXPECT_EQ(places.BodySlotCount(0), 1);
    // The sum is one for the head, two for the ring slot and one for slot 0. A stray count written
    // to some other valid slot would raise it above 4.
    int counted = 0;
    for (int slot = 0; slot < ItemLocations::kBodySlotCount; ++slot) counted += places.BodySlotCount(slot);
    EXPECT_EQ(counted, 4);  // slots 11-15 land nowhere
    // Slots outside the table, negative ones included, are answered with a null pointer and a
    // count of 0, so callers may pass on whatever slot an item has stored.
    for (int slot : {11, 15, -1}) {
        EXPECT_EQ(places.BodySlotItem(slot), nullptr);
        EXPECT_EQ(places.BodySlotCount(slot), 0);
    }
    // Worn items also carry a column, 0 here, but it must not put them into a grid.
    for (LocationKind kind : {LocationKind::Stash, LocationKind::Inventory, LocationKind::Cube, LocationKind::Belt})
        EXPECT_EQ(CoveredCells(*places.Grid(kind)), Cells{});
    // Four placed items and five with slots past the table make nine: an item that lands nowhere
    // is still kept in the list.
    EXPECT_EQ(items.size(), 9u);
}

TEST(ItemLocations, RedItemsSayWhyAsTheirCellsAreDrawn) {
    ItemList items;
    // The stash has real rows 0 to 3, so row 4 is the spare one. One covered cell out there is
    // enough to mark the whole item as outside.
    DiabloItem* past = Add(items, MakeItemAt(test::kAxe, LocationKind::Stash, 2, 0));  // rows 2 to 4
    DiabloItem* under = Add(items, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 9));
    // The wand shares row 0 with the potion and has row 1 to itself; a single shared cell makes it
    // overlapping.
    DiabloItem* over = Add(items, MakeItemAt(test::kWand, LocationKind::Inventory, 0, 9));  // reaches row 1
    // Column 10 is the inventory's spare column, so even a one-square item there is outside.
    DiabloItem* edge = Add(items, MakeItemAt(test::kPotion, LocationKind::Inventory, 3, 10));
    DiabloItem* alone = Add(items, MakeItemAt(test::kPotion, LocationKind::Cube, 0, 0));
    DiabloItem* belt1 = Add(items, MakeItemAt(test::kPotion, LocationKind::Belt, 1, 1));
    DiabloItem* belt2 = Add(items, MakeItemAt(test::kPotion, LocationKind::Belt, 1, 1));
    DiabloItem* ring1 = Add(items, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Ring1, 0));
    DiabloItem* ring2 = Add(items, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Ring1, 0));
    DiabloItem* head = Add(items, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Head, 0));
    ItemLocations places;
    places.Rebuild(items, {}, false);
    using Why = std::pair<bool, bool>;  // outside the game's area, sharing a place
    // Putting both flags into a pair lets one comparison check them together, and a failure shows
    // both values.
    const auto why = [&](const DiabloItem* item) {
        const auto r = places.RedReasonsOf(*item);
        return Why{r.outsideArea, r.overlapping};
    };
    EXPECT_EQ(why(past), Why(true, false));
    // The item underneath is red as well, although the cell now belongs to the later one. The
    // reason therefore has to come from the cell's count and not from its owner.
    EXPECT_EQ(why(under), Why(false, true));
    EXPECT_EQ(why(over), Why(false, true));
    EXPECT_EQ(why(edge), Why(true, false));
    EXPECT_EQ(why(alone), Why(false, false));
    EXPECT_EQ(why(belt1), Why(false, true));
    EXPECT_EQ(why(belt2), Why(false, true));
    EXPECT_EQ(why(ring1), Why(false, true));
    EXPECT_EQ(why(ring2), Why(false, true));
    EXPECT_EQ(why(head), Why(false, false));
    // The full list of a slot keeps the order of the item list, and the single item shown is its
    // last entry.
    EXPECT_EQ(places.BodySlotItems(bodyslot::Ring1), (std::vector<DiabloItem*>{ring1, ring2}));
    EXPECT_EQ(places.BodySlotItem(bodyslot::Ring1), ring2);
}

TEST(ItemLocations, SocketedItemsArePlacedNowhere) {
    ItemList items;
    auto gem = std::make_unique<DiabloItem>(test::MakeGemRecordOf(0x13C));
    // The rest of the test proves nothing unless the gem really carries the socket kind, so that
    // is checked first.
    ASSERT_EQ(gem->GetLocation().kind, LocationKind::Socket);
    Add(items, std::move(gem));
    ItemLocations places;
    places.Rebuild(items, {}, false);
    for (LocationKind kind : {LocationKind::Stash, LocationKind::Inventory, LocationKind::Cube, LocationKind::Belt})
        EXPECT_EQ(CoveredCells(*places.Grid(kind)), Cells{});
    // The body slots are checked as well as the grids, because a socketed item must not end up as
    // a worn one either.
    for (int slot = 0; slot < ItemLocations::kBodySlotCount; ++slot) EXPECT_EQ(places.BodySlotCount(slot), 0);
}

TEST(ItemLocations, CorpseListShowsEarsCatalogueTextsAndEmptyRows) {
    ItemList corpse;
    // A row is the item's index in the corpse list. The location stored in the item plays no part:
    // this ear says inventory, and all three store row 0.
    Add(corpse, MakeEarAt("Wirt", LocationKind::Inventory, 0, 0));
    Add(corpse, MakeItemAt(test::kPotion, LocationKind::Corpse, 0, 0));
    Add(corpse, MakeItemAt(test::kAxe, LocationKind::Corpse, 0, 0));
    ItemList items;
    ItemLocations places;
    places.Rebuild(items, corpse, false);

    EXPECT_EQ(places.CorpseRowText(0), "Wirt's ear");  // an ear by its name
    EXPECT_EQ(places.CorpseRowText(1), "Full Rejuvenation potion (0x113):1x1");
    // The text is the name, the type in hex with at least two digits, and the footprint as rows by
    // columns.
    EXPECT_EQ(places.CorpseRowText(2), "Axe (0x01):3x2");
    for (int row = 3; row < ItemLocations::kCorpseRows; ++row) EXPECT_EQ(places.CorpseRowText(row), "Empty space");
    // Row 15 is past the last row and gives an empty text, unlike an unused row inside the list,
    // which reads "Empty space".
    EXPECT_EQ(places.CorpseRowText(15), "");

    // Corpse items occupy no grid.
    for (LocationKind kind : {LocationKind::Stash, LocationKind::Inventory, LocationKind::Cube, LocationKind::Belt})
        EXPECT_EQ(CoveredCells(*places.Grid(kind)), Cells{});

    // A shorter list empties the rows it no longer reaches.
    corpse.pop_back();
    places.Rebuild(items, corpse, false);
    EXPECT_EQ(places.CorpseRowText(2), "Empty space");
}

TEST(ItemLocations, ACorpseOfMoreThanFifteenItemsHasARowForEach) {
    ItemList corpse;
    // The last of the 17 differs from the rest, so row 16 can have the right text only if the
    // final item got a row of its own.
    for (int i = 0; i < 17; ++i)
        Add(corpse, MakeItemAt(i == 16 ? test::kAxe : test::kPotion, LocationKind::Corpse, 0, 0));
    ItemList items;
    ItemLocations places;
    places.Rebuild(items, corpse, false);
    // The row count is the larger of the corpse's size and fifteen: 17 items give 17 rows, and the
    // 3 left further down give 15.
    ASSERT_EQ(places.CorpseRowCount(), 17);
    for (int row = 0; row < 16; ++row) EXPECT_EQ(places.CorpseRowText(row), "Full Rejuvenation potion (0x113):1x1");
    EXPECT_EQ(places.CorpseRowText(16), "Axe (0x01):3x2");
    EXPECT_EQ(places.CorpseRowText(17), "");
    // Fewer items again: fifteen rows, the last ones empty.
    corpse.resize(3);
    places.Rebuild(items, corpse, false);
    EXPECT_EQ(places.CorpseRowCount(), ItemLocations::kCorpseRows);
    EXPECT_EQ(places.CorpseRowText(14), "Empty space");
}

TEST(ItemLocations, RebuildForgetsItemsNoLongerInTheList) {
    ItemList items;
    Add(items, MakeItemAt(test::kAxe, LocationKind::Cube, 0, 0));
    Add(items, MakeItemAt(test::kPotion, LocationKind::Belt, 1, 1));
    Add(items, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Chest, 0));
    ItemLocations places;
    places.Rebuild(items, {}, false);
    // The places are not told of the change and must not be read until the next Rebuild(), since
    // the pointers they hold came from the old contents.
    items.clear();
    places.Rebuild(items, {}, false);
    EXPECT_EQ(CoveredCells(*places.Grid(LocationKind::Cube)), Cells{});
    EXPECT_EQ(CoveredCells(*places.Grid(LocationKind::Belt)), Cells{});
    // A slot that was filled before must go back to a null pointer; otherwise it would still lead
    // to an item no longer in the list.
    EXPECT_EQ(places.BodySlotItem(bodyslot::Chest), nullptr);
}

}  // namespace
}  // namespace tallowby
