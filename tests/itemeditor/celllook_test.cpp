// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/celllook.h"

#include <gtest/gtest.h>

#include "base/scripteddialogs.h"
#include "itemeditor/itemeditormodel.h"
#include "tests/itemeditor/editorfixture.h"

namespace tallowby {

// Found by argument lookup when an expectation fails.
std::ostream& operator<<(std::ostream& out, const CellLook& look) {
    // The insets come out as top/left/bottom/right, the same order in which the tables below write
    // them in braces. The colour is cast because a scoped enum has no stream output of its own.
    return out << "{colour " << static_cast<int>(look.colour) << ", insets " << look.insets.top << "/"
               << look.insets.left << "/" << look.insets.bottom << "/" << look.insets.right << "}";
}

namespace {

using test::Add;
using test::AddToCorpse;
using test::MakeItemAt;

// A short name so that the tables stay readable: in {M, 0, 0, M} the margin is at the top and the
// right, the sides where the cell lies on the item's outer edge.
constexpr int M = kHighlightMargin;
constexpr CellInsets kAllRound{M, M, M, M};

// A cell outside the selected place: the last member is false and, unless given, there are no
// margins. Sel sets that member to true, so a comparison fails when a cell has the right colour
// but the wrong selection state.
CellLook Look(CellColour colour, CellInsets insets = {}) { return {colour, insets, false}; }
// A cell of the selected place.
CellLook Sel(CellColour colour, CellInsets insets) { return {colour, insets, true}; }

TEST(CellColours, TableGivesTheSixColours) {
    struct Case {
        CellColour colour;
        Rgb rgb;
    };
    for (const Case& c : {Case{CellColour::Black, {0, 0, 0}}, Case{CellColour::Yellow, {255, 255, 0}},
                          Case{CellColour::Gray, {128, 128, 128}}, Case{CellColour::Navy, {0, 0, 128}},
                          Case{CellColour::Silver, {192, 192, 192}}, Case{CellColour::Red, {255, 0, 0}}})
        EXPECT_EQ(ColourRgb(c.colour), c.rgb) << static_cast<int>(c.colour);
}

// Each test gets its own empty document. Items are added before the model is built over it; a test
// that adds one later has to call RebuildLocationGrids before it looks at the cells.
class CellLookTest : public ::testing::Test {
protected:
    CharacterDocument doc = test::MakeDocument();
    ScriptedDialogs dialogs;
};

TEST_F(CellLookTest, SelectedItemShowsAsOneBlockWithItsOutlineMargin) {
    Add(doc, MakeItemAt(test::kAxe, LocationKind::Stash, 0, 1));  // columns 1-2, rows 0-2
    ItemEditorModel model(doc);
    // MakeItemAt takes row, then column, but SelectGridCell and GridCellLook take column, then
    // row. This is column 2, row 1: a cell in the middle of the axe's right side, which must
    // select the whole item and not only itself.
    model.SelectGridCell(LocationKind::Stash, 2, 1);

    struct Case {
        int column, row;
        CellLook look;
    };
    // Only sides on the item's outer edge carry a margin, so the six cells join into one block.
    // The middle row has just a left or a right margin. The last three cells touch the block from
    // outside and must stay plain.
    const Case cases[] = {
        {1, 0, Sel(CellColour::Yellow, {M, M, 0, 0})},
        {2, 0, Sel(CellColour::Yellow, {M, 0, 0, M})},
        {1, 1, Sel(CellColour::Yellow, {0, M, 0, 0})},
        {2, 1, Sel(CellColour::Yellow, {0, 0, 0, M})},
        {1, 2, Sel(CellColour::Yellow, {0, M, M, 0})},
        {2, 2, Sel(CellColour::Yellow, {0, 0, M, M})},
        {0, 0, Look(CellColour::Silver)},
        {3, 1, Look(CellColour::Silver)},
        {1, 3, Look(CellColour::Silver)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridCellLook(model, LocationKind::Stash, c.column, c.row), c.look) << c.column << "," << c.row;
}

TEST_F(CellLookTest, OneSquareOutlineCoversOneCell) {
    Add(doc, MakeItemAt(test::kAxe, LocationKind::Inventory, 1, 2));
    // The second argument turns on one-square items. The axe at row 1, column 2 would otherwise
    // cover column 3 and the rows below as well; here those neighbours are plain silver and its
    // single cell has all four margins.
    ItemEditorModel model(doc, true);
    model.SelectGridCell(LocationKind::Inventory, 2, 1);
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 2, 1), Sel(CellColour::Yellow, kAllRound));
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 3, 1), Look(CellColour::Silver));
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 2, 2), Look(CellColour::Silver));
}

TEST_F(CellLookTest, EmptyCurrentCellIsGrayOnlyInTheSelectedGrid) {
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 0));
    ItemEditorModel model(doc);
    model.SelectGridCell(LocationKind::Stash, 3, 2);

    // An empty place has no footprint, so the highlight is one cell, gray instead of yellow, with
    // margins on all four sides.
    EXPECT_EQ(GridCellLook(model, LocationKind::Stash, 3, 2), Sel(CellColour::Gray, kAllRound));
    EXPECT_EQ(GridCellLook(model, LocationKind::Stash, 0, 0), Look(CellColour::Silver));
    // The inventory's current cell (0, 0) is not highlighted while the place is in the stash.
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 0, 0), Look(CellColour::Navy));
    EXPECT_EQ(GridCellLook(model, LocationKind::Cube, 0, 0), Look(CellColour::Silver));

    // Row 4 clicked: the place, and so the highlight, is row 3, where a new item would go.
    model.SelectGridCell(LocationKind::Stash, 5, 4);
    // The requested row 4 is past the last real row, 3, so the model holds the place at row 3. The
    // cell that was clicked gets no highlight.
    EXPECT_EQ(model.SelectedRow(), 3);
    EXPECT_EQ(GridCellLook(model, LocationKind::Stash, 5, 3), Sel(CellColour::Gray, kAllRound));
    EXPECT_EQ(GridCellLook(model, LocationKind::Stash, 5, 4), Look(CellColour::Silver));
}

TEST_F(CellLookTest, HighlightFollowsTheSelectedItemIntoAnotherGrid) {
    // The first potion goes to the inventory while the place is still kind 0.
    ItemEditorModel model(doc);
    // No cell was selected before, so the highlight has to come from the newly made item and its
    // location, not from an earlier click.
    model.NewPotionInSelectedSlot(dialogs, 1);
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 0, 0), Sel(CellColour::Yellow, kAllRound));
}

TEST_F(CellLookTest, OverlapsAndCellsPastTheRealAreaAreRed) {
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Cube, 1, 1));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Cube, 1, 1));
    // Four rows tall and starting at row 3, so only its first cell lies in the real rows 0 to 3;
    // the rest, from row 4 on, are past the edge.
    Add(doc, MakeItemAt(test::kTwoHandedSword, LocationKind::Inventory, 3, 0));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 10));
    Add(doc, MakeItemAt(test::kWand, LocationKind::Stash, 0, 6));
    ItemEditorModel model(doc);

    struct Case {
        const char* what;
        LocationKind kind;
        int column, row;
        CellLook look;
    };
    // Red needs an item: two on one cell, or one on a cell past the real area, which begins at
    // column 10 in the inventory, 6 in the stash, 3 in the cube and at row 4. An empty cell out
    // there stays silver. The wand is looked at in its second cell, row 1.
    const Case cases[] = {
        {"overlap", LocationKind::Cube, 1, 1, Look(CellColour::Red)},
        {"tall item inside", LocationKind::Inventory, 0, 3, Look(CellColour::Navy)},
        {"tall item in row 4", LocationKind::Inventory, 0, 4, Look(CellColour::Red)},
        {"extra inventory column", LocationKind::Inventory, 10, 0, Look(CellColour::Red)},
        {"extra stash column", LocationKind::Stash, 6, 1, Look(CellColour::Red)},
        {"empty extra column", LocationKind::Inventory, 10, 2, Look(CellColour::Silver)},
        {"empty row 4", LocationKind::Stash, 2, 4, Look(CellColour::Silver)},
        {"empty extra cube column", LocationKind::Cube, 3, 0, Look(CellColour::Silver)},
    };
    for (const Case& c : cases) EXPECT_EQ(GridCellLook(model, c.kind, c.column, c.row), c.look) << c.what;

    // Highlighting does not hide an overlap: the margin stays, the colour is red.
    model.SelectGridCell(LocationKind::Cube, 1, 1);
    EXPECT_EQ(GridCellLook(model, LocationKind::Cube, 1, 1), Sel(CellColour::Red, kAllRound));
    // Nor a cell past the edge.
    model.SelectGridCell(LocationKind::Inventory, 0, 4);
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 0, 3), Sel(CellColour::Yellow, {M, M, 0, M}));
    // No bottom margin, since the sword goes on into row 5. Its margins follow the whole
    // footprint, not the part inside the real area.
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 0, 4), Sel(CellColour::Red, {0, M, 0, M}));
}

TEST_F(CellLookTest, EveryCellOfTheSelectedItemShowsTheSelectionUnderAnotherItem) {
    constexpr unsigned kShortSword = 0x19;  // 3 rows x 1 column
    // The pointer is kept to prove below which of the two swords is selected. This one covers rows
    // 0 to 2 of column 3 and the next one rows 1 to 3, so they share rows 1 and 2.
    DiabloItem* under = Add(doc, MakeItemAt(kShortSword, LocationKind::Inventory, 0, 3));
    Add(doc, MakeItemAt(kShortSword, LocationKind::Inventory, 1, 3));  // later: on top in rows 1 and 2
    ItemEditorModel model(doc);
    // Row 0 belongs to the lower sword alone, so clicking it is a sure way to select that one.
    model.SelectGridCell(LocationKind::Inventory, 3, 0);
    ASSERT_EQ(model.SelectedItem(), under);

    struct Case {
        int row;
        CellLook look;
    };
    // In the shared rows the overlap sets the colour, red, while the margins still trace the
    // selected sword: row 2 closes it with a bottom margin. Row 3 holds only the other sword and
    // stays navy.
    for (const Case& c : {Case{0, Sel(CellColour::Yellow, {M, M, 0, M})}, Case{1, Sel(CellColour::Red, {0, M, 0, M})},
                          Case{2, Sel(CellColour::Red, {0, M, M, M})}, Case{3, Look(CellColour::Navy)}})
        EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 3, c.row), c.look) << c.row;

    // The item on top, once selected, is the one highlighted; the one under it is not.
    model.SelectGridCell(LocationKind::Inventory, 3, 3);
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 3, 0), Look(CellColour::Navy));
    // The same red cell now has a top margin, because row 1 is the first row of the sword that is
    // selected now. The margins change with the selection; the colour does not.
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 3, 1), Sel(CellColour::Red, {M, M, 0, M}));
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 3, 3), Sel(CellColour::Yellow, {0, M, M, M}));

    // A corpse item is no item of the inventory, whatever its cleared location reads.
    AddToCorpse(doc, MakeItemAt(test::kPotion, LocationKind::Corpse, 0, 0));
    // The corpse item was added after the model was built, so the grids are brought up to date
    // before a corpse row is selected.
    model.RebuildLocationGrids();
    model.SelectCorpseRow(0);
    EXPECT_EQ(GridCellLook(model, LocationKind::Inventory, 0, 0), Look(CellColour::Silver));
}

TEST_F(CellLookTest, EveryItemOnAGridHasItsFootprintOutlined) {
    Add(doc, MakeItemAt(test::kAxe, LocationKind::Stash, 0, 0));
    Add(doc, MakeItemAt(test::kAxe, LocationKind::Stash, 0, 2));             // a neighbour of the same size
    Add(doc, MakeItemAt(test::kTwoHandedSword, LocationKind::Stash, 3, 6));  // reaches past the held rows
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Belt, 1, 2));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Head, 0));
    ItemEditorModel model(doc);

    // An outline is column, row, columns wide, rows high, listed in the order the items were
    // added. Two axes side by side give two outlines, not one of width 4, and the sword at row 3
    // keeps its full height of 4 although it runs past the last row.
    EXPECT_EQ(GridOutlines(model, LocationKind::Stash),
              (std::vector<FootprintOutline>{{0, 0, 2, 3}, {2, 0, 2, 3}, {6, 3, 1, 4}}));
    EXPECT_EQ(GridOutlines(model, LocationKind::Belt), (std::vector<FootprintOutline>{{2, 1, 1, 1}}));
    EXPECT_TRUE(GridOutlines(model, LocationKind::Inventory).empty());
    // The potion on the head is left out: a body slot is not a grid cell, so the equipped place
    // gives no outlines even when it holds an item.
    EXPECT_TRUE(GridOutlines(model, LocationKind::Equipped).empty());

    // With one-square items every outline is one cell.
    model.SetOneSquareItems(true);
    model.RebuildLocationGrids();
    EXPECT_EQ(GridOutlines(model, LocationKind::Stash),
              (std::vector<FootprintOutline>{{0, 0, 1, 1}, {2, 0, 1, 1}, {6, 3, 1, 1}}));
}

TEST_F(CellLookTest, RemovingOneOfTwoOverlappingItemsTurnsTheCellNavy) {
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 2, 2));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 2, 2));
    ItemEditorModel model(doc);
    model.SelectGridCell(LocationKind::Stash, 2, 2);
    // One potion remains on the cell, so it is no longer an overlap: red must give way to navy,
    // not to the silver of an empty cell.
    model.RemoveSelectedItem();
    model.SelectBodySlot(bodyslot::Head);  // move the highlight away
    EXPECT_EQ(GridCellLook(model, LocationKind::Stash, 2, 2), Look(CellColour::Navy));
}

TEST_F(CellLookTest, BeltHighlightsOnlyItsCurrentCell) {
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Belt, 2, 1));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Belt, 0, 3));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Belt, 0, 3));
    ItemEditorModel model(doc);

    // BeltCellLook takes column, then row, so the potion placed at row 2, column 1 is asked for as
    // 1, 2. The two potions on row 0, column 3 make cell 3, 0 red.
    EXPECT_EQ(BeltCellLook(model, 1, 2), Look(CellColour::Navy));
    EXPECT_EQ(BeltCellLook(model, 0, 0), Look(CellColour::Silver));  // current cell, but the place is elsewhere
    EXPECT_EQ(BeltCellLook(model, 3, 0), Look(CellColour::Red));

    model.SelectBeltCell(1, 2);
    EXPECT_EQ(BeltCellLook(model, 1, 2), Sel(CellColour::Yellow, kAllRound));
    EXPECT_EQ(BeltCellLook(model, 0, 0), Look(CellColour::Silver));

    // An empty belt cell is highlighted in gray like an empty grid cell, and the cell selected
    // before goes back to its plain navy.
    model.SelectBeltCell(2, 2);
    EXPECT_EQ(BeltCellLook(model, 2, 2), Sel(CellColour::Gray, kAllRound));
    EXPECT_EQ(BeltCellLook(model, 1, 2), Look(CellColour::Navy));

    model.SelectBeltCell(3, 0);
    EXPECT_EQ(BeltCellLook(model, 3, 0), Sel(CellColour::Red, kAllRound));

    // The highlight goes with the place, not with the selected item.
    model.SelectBeltCell(1, 2);
    // This is the belt worn on the body, a slot of its own and not a cell of the belt grid, so
    // selecting it takes the highlight off the grid.
    model.SelectBodySlot(bodyslot::Belt);
    EXPECT_EQ(BeltCellLook(model, 1, 2), Look(CellColour::Navy));
}

TEST_F(CellLookTest, BodySlotColoursAndOutlines) {
    Add(doc, MakeItemAt(test::kAxe, LocationKind::Equipped, bodyslot::Weapon, 0));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Ring1, 0));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Ring1, 0));
    ItemEditorModel model(doc);

    struct Case {
        int selected;  // -1: nothing on the body selected
        int slot;
        // A slot has no insets; selection shows in the width of its outline, 5 instead of 1. The
        // colours follow the grid's rules: yellow for a selected item, gray for a selected empty
        // slot, and red for two items whether selected or not.
        SlotLook look;
    };
    const Case cases[] = {
        {-1, bodyslot::Weapon, {CellColour::Navy, 1}},
        {-1, bodyslot::Head, {CellColour::Silver, 1}},
        {-1, bodyslot::Ring1, {CellColour::Red, 1}},
        {bodyslot::Weapon, bodyslot::Weapon, {CellColour::Yellow, 5}},
        {bodyslot::Weapon, bodyslot::Head, {CellColour::Silver, 1}},
        {bodyslot::Head, bodyslot::Head, {CellColour::Gray, 5}},
        {bodyslot::Head, bodyslot::Weapon, {CellColour::Navy, 1}},
        {bodyslot::Ring1, bodyslot::Ring1, {CellColour::Red, 5}},
    };
    // All cases share one model, so each sets the selection itself before looking. For -1 a stash
    // cell is selected, which takes the place off the body and clears what an earlier case left.
    for (const Case& c : cases) {
        if (c.selected < 0)
            model.SelectGridCell(LocationKind::Stash, 0, 0);
        else
            model.SelectBodySlot(c.selected);
        const SlotLook look = BodySlotLook(model, c.slot);
        EXPECT_EQ(look.colour, c.look.colour) << c.selected << " " << c.slot;
        EXPECT_EQ(look.outlineWidth, c.look.outlineWidth) << c.selected << " " << c.slot;
    }

    // A stash place on row 1 is not body slot 1.
    model.SelectGridCell(LocationKind::Stash, 0, bodyslot::Head);
    EXPECT_EQ(BodySlotLook(model, bodyslot::Head).colour, CellColour::Silver);
    EXPECT_EQ(BodySlotLook(model, bodyslot::Head).outlineWidth, 1);
}

}  // namespace
}  // namespace tallowby
