// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Where items fit and how they move: the item editor model's fit rules, free
// places, and moves inside one character and between two.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/scripteddialogs.h"
#include "itemeditor/itemeditormodel.h"
#include "tests/itemeditor/editorfixture.h"

namespace tallowby {

// Found by argument-dependent lookup, as the test's messages print places.
std::ostream& operator<<(std::ostream& out, const ItemPlace& p);
std::ostream& operator<<(std::ostream& out, const ItemPlace& p) {
    return out << "{kind " << static_cast<int>(p.kind) << ", column " << p.column << ", row " << p.row << "}";
}

namespace {

using test::Add;
using test::AddToCorpse;
using test::MakeEarAt;
using test::MakeItemAt;

constexpr unsigned kSword = 0x19;  // Short Sword, 3 rows by 1 column
constexpr unsigned kChippedAmethyst = 0x13C;

// Counts the changes that reach a document, as the undo history hears them.
struct ChangeCounter {
    explicit ChangeCounter(CharacterDocument& document)
        : heard(document.OnChanged([this](const DocumentChange& change) {
              ++changes;
              EXPECT_TRUE(change.items) << "a move changes the items";
          })) {}
    int changes = 0;
    Connection heard;
};

class ItemMovesTest : public ::testing::Test {
protected:
    CharacterDocument doc = test::MakeDocument();
};

TEST_F(ItemMovesTest, FitsInsideTheGamesAreaOverNoOtherItem) {
    // An axe (3 rows by 2 columns) at inventory column 2, row 0; a potion in
    // the stash's corner; a helm worn on the head; a potion in the belt.
    DiabloItem* axe = Add(doc, MakeItemAt(test::kAxe, LocationKind::Inventory, 0, 2));
    DiabloItem* stashed = Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 0, 0));
    DiabloItem* helm = Add(doc, MakeItemAt(kSword, LocationKind::Equipped, bodyslot::Head, 0));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Belt, 1, 1));
    ASSERT_EQ(ItemFootprint(*axe, false), (Footprint{3, 2}));
    ItemEditorModel model(doc);

    const DiabloItem potion(test::MakeRecord(test::kPotion));
    const DiabloItem bigAxe(test::MakeRecord(test::kAxe));
    const DiabloItem sword(test::MakeRecord(kSword));
    const DiabloItem newPotion(test::MakeSimpleRecord("hp1"));  // 1.04-1.06: no worn slot
    const auto ear = MakeEarAt("Ann", LocationKind::Inventory, 0, 0);

    struct Case {
        const char* what;
        const DiabloItem* item;
        LocationKind kind;
        int column, row;
        std::vector<const DiabloItem*> moving;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"inventory corner", &potion, LocationKind::Inventory, 0, 0, {}, true},
        {"inventory's last cell of the game", &potion, LocationKind::Inventory, 9, 3, {}, true},
        {"column past the game's inventory", &potion, LocationKind::Inventory, 10, 0, {}, false},
        {"row past the game's inventory", &potion, LocationKind::Inventory, 0, 4, {}, false},
        {"negative column", &potion, LocationKind::Inventory, -1, 0, {}, false},
        {"axe at the right edge", &bigAxe, LocationKind::Inventory, 8, 1, {}, true},
        {"axe one column past the edge", &bigAxe, LocationKind::Inventory, 9, 1, {}, false},
        {"axe one row past the bottom", &bigAxe, LocationKind::Inventory, 6, 2, {}, false},
        {"over the axe's last cell", &potion, LocationKind::Inventory, 3, 2, {}, false},
        {"beside the axe", &potion, LocationKind::Inventory, 4, 0, {}, true},
        {"axe over an axe", &bigAxe, LocationKind::Inventory, 1, 1, {}, false},
        {"the axe over itself, not moving", axe, LocationKind::Inventory, 2, 1, {}, false},
        {"the axe over itself while moving", axe, LocationKind::Inventory, 2, 1, {axe}, true},
        {"the axe one cell on, moving", axe, LocationKind::Inventory, 3, 0, {axe}, true},
        {"stash corner, taken", &potion, LocationKind::Stash, 0, 0, {}, false},
        {"stash corner, its item moving", &potion, LocationKind::Stash, 0, 0, {stashed}, true},
        {"stash's last cell", &potion, LocationKind::Stash, 5, 3, {}, true},
        {"stash's held column past the game's", &potion, LocationKind::Stash, 6, 0, {}, false},
        {"cube's last cell", &potion, LocationKind::Cube, 2, 3, {}, true},
        {"cube's held column past the game's", &potion, LocationKind::Cube, 3, 0, {}, false},
        {"axe in the cube", &bigAxe, LocationKind::Cube, 1, 1, {}, true},
        {"axe past the cube's bottom", &bigAxe, LocationKind::Cube, 1, 2, {}, false},
        {"belt's last cell", &potion, LocationKind::Belt, 3, 3, {}, true},
        {"belt cell taken", &potion, LocationKind::Belt, 1, 1, {}, false},
        {"past the belt", &potion, LocationKind::Belt, 4, 0, {}, false},
        {"an axe lies in the belt as one cell", &bigAxe, LocationKind::Belt, 3, 3, {}, true},
        {"ear in the inventory", ear.get(), LocationKind::Inventory, 9, 3, {}, true},
        {"ear in the belt", ear.get(), LocationKind::Belt, 0, 0, {}, false},
        {"ear worn", ear.get(), LocationKind::Equipped, 0, bodyslot::Weapon, {}, false},
        {"sword in the free weapon slot", &sword, LocationKind::Equipped, 0, bodyslot::Weapon, {}, true},
        {"the head slot is worn", &sword, LocationKind::Equipped, 0, bodyslot::Head, {}, false},
        {"the head slot, its item moving", &sword, LocationKind::Equipped, 0, bodyslot::Head, {helm}, true},
        {"slot 0 names no slot", &sword, LocationKind::Equipped, 0, 0, {}, false},
        {"no slot 11", &sword, LocationKind::Equipped, 0, ItemLocations::kBodySlotCount, {}, false},
        {"a record without a worn slot", &newPotion, LocationKind::Equipped, 0, bodyslot::Weapon, {}, false},
        {"a record without a worn slot in the belt", &newPotion, LocationKind::Belt, 0, 0, {}, true},
        {"the corpse with room", &sword, LocationKind::Corpse, 0, 0, {}, true},
        {"a socket is no place", &potion, LocationKind::Socket, 0, 0, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(model.Fits(*c.item, c.kind, c.column, c.row, c.moving), c.fits) << c.what;
}

TEST_F(ItemMovesTest, TheCorpseTakesItemsWhileItHasRoom) {
    for (int i = 0; i < 14; ++i) AddToCorpse(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 0));
    ItemEditorModel model(doc);
    const DiabloItem potion(test::MakeRecord(test::kPotion));
    EXPECT_TRUE(model.Fits(potion, LocationKind::Corpse, 0, 3));
    EXPECT_TRUE(model.Fits(potion, LocationKind::Corpse, 0, 40));  // appended
    // One more fits, two do not.
    EXPECT_TRUE(model.PlacesFor({&potion}, {LocationKind::Corpse, 0, 14}));
    EXPECT_FALSE(model.PlacesFor({&potion, &potion}, {LocationKind::Corpse, 0, 14}));

    AddToCorpse(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 0));
    EXPECT_FALSE(model.Fits(potion, LocationKind::Corpse, 0, 0)) << "a corpse of 15 is full";
    EXPECT_TRUE(model.Fits(potion, LocationKind::Corpse, 0, 0, {doc.CorpseItems()[2].get()}))
        << "an item leaving the corpse makes room";
}

TEST_F(ItemMovesTest, FreePlaceIsTheFirstRowByRowFromTheLeft) {
    ItemEditorModel model(doc);
    const DiabloItem potion(test::MakeRecord(test::kPotion));
    const DiabloItem axe(test::MakeRecord(test::kAxe));
    EXPECT_EQ(model.FreePlace(axe, LocationKind::Inventory), (GridCell{0, 0}));

    // Row 0 of the stash full but its last cell; rows 1 and 2 start taken.
    for (int column = 0; column < 5; ++column) Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 0, column));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 1, 0));
    EXPECT_EQ(model.FreePlace(potion, LocationKind::Stash), (GridCell{5, 0}));
    // The axe needs 3 rows and 2 columns: from row 1, right of the potion.
    EXPECT_EQ(model.FreePlace(axe, LocationKind::Stash), (GridCell{1, 1}));
    EXPECT_EQ(model.FreePlace(potion, LocationKind::Belt), (GridCell{0, 0}));
    EXPECT_EQ(model.FreePlace(potion, LocationKind::Equipped), std::nullopt);

    // A full cube has no place; the cube's own item moving frees its cells.
    std::vector<const DiabloItem*> cube;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            cube.push_back(Add(doc, MakeItemAt(test::kPotion, LocationKind::Cube, row, column)));
    EXPECT_EQ(model.FreePlace(potion, LocationKind::Cube), std::nullopt);
    EXPECT_EQ(model.FreePlace(potion, LocationKind::Cube, {cube[7]}), (GridCell{1, 2}));
}

TEST_F(ItemMovesTest, SeveralItemsKeepTheirArrangementOrTakeFreePlaces) {
    const DiabloItem* a = Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 1, 2));
    const DiabloItem* b = Add(doc, MakeItemAt(test::kWand, LocationKind::Stash, 2, 3));  // 2 rows by 1
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 3, 9));
    ItemEditorModel model(doc);
    using P = std::vector<ItemPlace>;
    const auto inventory = [](int column, int row) { return ItemPlace{LocationKind::Inventory, column, row}; };

    // The group's top-left corner (column 2, row 1) goes to the place.
    EXPECT_EQ(model.PlacesFor({a, b}, inventory(0, 0)), (P{inventory(0, 0), inventory(1, 1)}));
    // At (8, 2) the wand would lie over the potion at (9, 3).
    EXPECT_EQ(model.PlacesFor({a, b}, inventory(8, 2)), std::nullopt);
    EXPECT_EQ(model.PlacesFor({a, b}, inventory(8, 2), Placing::ArrangedOrFreePlaces),
              (P{inventory(0, 0), inventory(1, 0)}));
    EXPECT_EQ(model.PlacesFor({a, b}, inventory(8, 2), Placing::FreePlaces), (P{inventory(0, 0), inventory(1, 0)}));
    // Inside the stash the group makes room for itself when it moves.
    const std::vector<const DiabloItem*> both = {a, b};
    // (one row up, the wand over its own lower cell).
    EXPECT_EQ(model.PlacesFor(both, {LocationKind::Stash, 2, 0}, Placing::Arranged, both),
              (P{{LocationKind::Stash, 2, 0}, {LocationKind::Stash, 3, 1}}));
    EXPECT_EQ(model.PlacesFor(both, {LocationKind::Stash, 2, 0}), std::nullopt) << "a copy needs room of its own";
    // A body slot takes one item.
    EXPECT_EQ(model.PlacesFor({a, b}, {LocationKind::Equipped, 0, bodyslot::Weapon}), std::nullopt);
}

TEST_F(ItemMovesTest, AMoveIsOneChangeAndTheSelectionFollows) {
    DiabloItem* axe = Add(doc, MakeItemAt(test::kAxe, LocationKind::Inventory, 0, 0));
    DiabloItem* potion = Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 5));
    ChangeCounter counter(doc);
    ItemEditorModel model(doc);
    ASSERT_TRUE(model.SelectGridCell(LocationKind::Inventory, 1, 2));
    ASSERT_EQ(model.SelectedItem(), axe);

    // Onto its own place: nothing changes.
    EXPECT_TRUE(model.MoveItems({axe}, {LocationKind::Inventory, 0, 0}));
    EXPECT_EQ(counter.changes, 0);
    // Where it does not fit (over the potion): nothing changes.
    EXPECT_FALSE(model.MoveItems({axe}, {LocationKind::Inventory, 4, 0}));
    EXPECT_EQ(counter.changes, 0);
    EXPECT_EQ(axe->GetLocation().column, 0);

    // To the stash: the same object, the same place in the list, selected there.
    EXPECT_TRUE(model.MoveItems({axe}, {LocationKind::Stash, 4, 1}));
    EXPECT_EQ(counter.changes, 1);
    ASSERT_EQ(doc.Items().size(), 2u);
    EXPECT_EQ(doc.Items()[0].get(), axe);
    const ItemLocation at = axe->GetLocation();
    EXPECT_EQ(at.kind, LocationKind::Stash);
    EXPECT_EQ(at.column, 4);
    EXPECT_EQ(at.row, 1);
    EXPECT_EQ(model.SelectedItem(), axe);
    EXPECT_EQ(model.SelectedLocation(), LocationKind::Stash);
    EXPECT_EQ(model.CurrentCell(LocationKind::Stash), (GridCell{4, 1}));
    EXPECT_EQ(model.Locations().Grid(LocationKind::Stash)->CellItem(5, 3), axe);

    // To the corpse and back: it moves between the lists, keeping its gems.
    axe->AddGem(test::MakeGemRecordOf(kChippedAmethyst));
    EXPECT_TRUE(model.MoveItems({axe}, {LocationKind::Corpse, 0, 0}));
    ASSERT_EQ(doc.CorpseItems().size(), 1u);
    EXPECT_EQ(doc.CorpseItems()[0].get(), axe);
    EXPECT_EQ(model.SelectedLocation(), LocationKind::Corpse);
    // The corpse's last item onto its own row, or the row after it that
    // appends: nothing changes.
    EXPECT_TRUE(model.MoveItems({axe}, {LocationKind::Corpse, 0, 0}));
    EXPECT_TRUE(model.MoveItems({axe}, {LocationKind::Corpse, 0, 1}));
    EXPECT_EQ(counter.changes, 2);
    EXPECT_TRUE(model.MoveItemsToGrid({axe, potion}, LocationKind::Inventory));
    EXPECT_TRUE(doc.CorpseItems().empty());
    EXPECT_EQ(doc.Items().back().get(), axe);
    EXPECT_EQ(axe->GetGems().size(), 1u);
    EXPECT_EQ(axe->GetLocation().kind, LocationKind::Inventory);
    EXPECT_EQ(axe->GetLocation().column, 0) << "the first free place";
    EXPECT_EQ(potion->GetLocation().column, 5) << "an item already in the grid stays";
    EXPECT_EQ(counter.changes, 3);
}

TEST_F(ItemMovesTest, AMoveToAFullGridChangesNothing) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) Add(doc, MakeItemAt(test::kPotion, LocationKind::Cube, row, column));
    DiabloItem* sword = Add(doc, MakeItemAt(kSword, LocationKind::Inventory, 0, 0));
    ItemEditorModel model(doc);
    const std::vector<std::uint8_t> before = doc.TakeSnapshot().bytes;
    EXPECT_FALSE(model.MoveItemsToGrid({sword}, LocationKind::Cube));
    EXPECT_EQ(doc.TakeSnapshot().bytes, before);
    EXPECT_FALSE(doc.Modified());
}

TEST_F(ItemMovesTest, AMoveBetweenCharactersIsOneChangeInEach) {
    DiabloItem* sword = Add(doc, MakeItemAt(kSword, LocationKind::Stash, 0, 0));
    sword->AddGem(test::MakeGemRecordOf(kChippedAmethyst));
    DiabloItem* potion = Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 0, 1));
    CharacterDocument other = test::MakeDocument();
    Add(other, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 0));
    ChangeCounter sourceChanges(doc);
    ChangeCounter targetChanges(other);
    ItemEditorModel source(doc);
    ItemEditorModel target(other);

    // Laid at the target's corner, the group would cover its potion.
    EXPECT_TRUE(target.PutCopies({sword, potion}, {LocationKind::Inventory, 0, 0}).empty());
    EXPECT_EQ(targetChanges.changes, 0);
    const std::vector<DiabloItem*> copies = target.PutCopies({sword, potion}, {LocationKind::Inventory, 1, 0});
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(source.TakeItems({sword, potion}));
    EXPECT_EQ(sourceChanges.changes, 1);
    EXPECT_EQ(targetChanges.changes, 1);

    EXPECT_TRUE(doc.Items().empty());
    ASSERT_EQ(other.Items().size(), 3u);
    EXPECT_EQ(other.Items()[1].get(), copies[0]);
    EXPECT_EQ(copies[0]->GetGems().size(), 1u);
    EXPECT_EQ(copies[0]->GetLocation().column, 1);
    EXPECT_EQ(copies[1]->GetLocation().column, 2);
    EXPECT_EQ(target.SelectedItem(), copies[0]);
    EXPECT_EQ(target.CurrentCell(LocationKind::Inventory), (GridCell{1, 0}));
    // Taking away what is not this character's changes nothing.
    EXPECT_FALSE(source.TakeItems({copies[0]}));
    EXPECT_EQ(sourceChanges.changes, 1);
}

using Items = std::vector<DiabloItem*>;

TEST_F(ItemMovesTest, CtrlAndShiftSelectSeveralItemsOfOneGridOrSeveral) {
    DiabloItem* axe = Add(doc, MakeItemAt(test::kAxe, LocationKind::Stash, 0, 0));  // columns 0-1, rows 0-2
    DiabloItem* potion = Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 0, 3));
    DiabloItem* wand = Add(doc, MakeItemAt(test::kWand, LocationKind::Stash, 2, 4));  // rows 2-3
    DiabloItem* far = Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 3, 5));
    DiabloItem* carried = Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 0));
    DiabloItem* belted = Add(doc, MakeItemAt(test::kPotion, LocationKind::Belt, 0, 0));
    DiabloItem* belted2 = Add(doc, MakeItemAt(test::kPotion, LocationKind::Belt, 0, 2));
    ItemEditorModel model(doc);

    ASSERT_TRUE(model.SelectGridCell(LocationKind::Stash, 1, 1));
    EXPECT_EQ(model.SelectedItems(), (Items{axe}));
    // Ctrl adds; the item added is the one the controls show.
    EXPECT_TRUE(model.ToggleCell(LocationKind::Stash, 3, 0));
    EXPECT_EQ(model.SelectedItems(), (Items{axe, potion}));
    EXPECT_EQ(model.SelectedItem(), potion);
    EXPECT_TRUE(model.ToggleCell(LocationKind::Stash, 4, 3));
    EXPECT_EQ(model.SelectedItems(), (Items{axe, potion, wand}));
    // Ctrl on a selected item takes it out; the one before shows.
    EXPECT_TRUE(model.ToggleCell(LocationKind::Stash, 4, 2));
    EXPECT_EQ(model.SelectedItems(), (Items{axe, potion}));
    EXPECT_EQ(model.SelectedItem(), potion);
    EXPECT_EQ(model.SelectedColumn(), 3);
    EXPECT_TRUE(model.ToggleCell(LocationKind::Stash, 3, 0));
    EXPECT_EQ(model.SelectedItem(), axe);
    EXPECT_EQ(model.SelectedColumn(), 0);
    // An empty cell changes nothing; a cell of another grid adds its item,
    // which is then the selected place.
    EXPECT_FALSE(model.ToggleCell(LocationKind::Stash, 5, 0));
    EXPECT_EQ(model.SelectedItems(), (Items{axe}));
    EXPECT_TRUE(model.ToggleCell(LocationKind::Inventory, 0, 0));
    EXPECT_EQ(model.SelectedItems(), (Items{axe, carried}));
    EXPECT_EQ(model.SelectedLocation(), LocationKind::Inventory);
    EXPECT_FALSE(ItemEditorModel::LieInOneGrid({axe, carried}));
    // Taken out again, the place goes back to the stash's axe.
    EXPECT_TRUE(model.ToggleCell(LocationKind::Inventory, 0, 0));
    EXPECT_EQ(model.SelectedItems(), (Items{axe}));
    EXPECT_EQ(model.SelectedLocation(), LocationKind::Stash);
    // A body slot's selection starts anew.
    ASSERT_TRUE(model.SelectBodySlot(bodyslot::Head));
    EXPECT_TRUE(model.ToggleCell(LocationKind::Inventory, 0, 0));
    EXPECT_EQ(model.SelectedItems(), (Items{carried}));

    // Shift: every item of the rectangle from the last plain click.
    ASSERT_TRUE(model.SelectGridCell(LocationKind::Stash, 0, 0));
    EXPECT_TRUE(model.SelectRange(LocationKind::Stash, 4, 2));
    EXPECT_EQ(model.SelectedItems(), (Items{axe, potion, wand}));
    EXPECT_EQ(model.SelectedItem(), wand);
    EXPECT_EQ(model.CurrentCell(LocationKind::Stash), (GridCell{4, 2}));
    // The rectangle starts where it did: a smaller one drops the wand.
    EXPECT_TRUE(model.SelectRange(LocationKind::Stash, 3, 1));
    EXPECT_EQ(model.SelectedItems(), (Items{axe, potion}));
    EXPECT_EQ(model.SelectedItem(), potion) << "the clicked cell is empty: the last item found";
    EXPECT_TRUE(model.SelectRange(LocationKind::Stash, 5, 3));
    EXPECT_EQ(model.SelectedItems(), (Items{axe, potion, wand, far}));
    // The belt too.
    ASSERT_TRUE(model.SelectBeltCell(0, 0));
    EXPECT_TRUE(model.SelectRange(LocationKind::Belt, 2, 0));
    EXPECT_EQ(model.SelectedItems(), (Items{belted, belted2}));
    // Any other selection selects one item.
    ASSERT_TRUE(model.SelectBodySlot(bodyslot::Head));
    EXPECT_TRUE(model.SelectedItems().empty());
}

TEST_F(ItemMovesTest, SeveralSelectedItemsAreCopiedRemovedAndMovedTogether) {
    DiabloItem* a = Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 0));
    DiabloItem* b = Add(doc, MakeItemAt(test::kWand, LocationKind::Inventory, 1, 1));
    DiabloItem* other = Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 5));
    ChangeCounter counter(doc);
    ItemEditorModel model(doc);
    model.SelectGridCell(LocationKind::Inventory, 0, 0);
    model.ToggleCell(LocationKind::Inventory, 1, 2);

    const std::vector<ItemPtr> copies = model.CopySelectedItems();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->Raw(), a->Raw());
    EXPECT_EQ(copies[1]->Raw(), b->Raw());

    // Both to the stash in one change, still selected.
    EXPECT_TRUE(model.MoveItemsToGrid(model.SelectedItems(), LocationKind::Stash));
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(a->GetLocation().kind, LocationKind::Stash);
    EXPECT_EQ(b->GetLocation().kind, LocationKind::Stash);
    EXPECT_EQ(b->GetLocation().column, 1) << "beside the potion, the first free place";
    EXPECT_EQ(model.SelectedItems().size(), 2u);
    EXPECT_EQ(model.SelectedItem(), b);
    EXPECT_EQ(model.SelectedLocation(), LocationKind::Stash);

    EXPECT_TRUE(model.RemoveSelectedItems());
    EXPECT_EQ(counter.changes, 2);
    ASSERT_EQ(doc.Items().size(), 1u);
    EXPECT_EQ(doc.Items()[0].get(), other);
    EXPECT_TRUE(model.SelectedItems().empty());
    EXPECT_FALSE(model.SelectedItem());
    EXPECT_FALSE(model.RemoveSelectedItems());
    EXPECT_EQ(counter.changes, 2);
}

TEST_F(ItemMovesTest, PastingSeveralKeepsTheirArrangementOrTakesFreePlacesAndNeverReplaces) {
    auto bRecord = MakeItemAt(test::kWand, LocationKind::Stash, 1, 1);
    auto aRecord = MakeItemAt(test::kPotion, LocationKind::Stash, 0, 0);
    const std::vector<const DiabloItem*> held = {aRecord.get(), bRecord.get()};
    DiabloItem* blocker = Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 2, 6));
    ItemEditorModel model(doc);

    // At an empty cell where the group fits: their arrangement from it.
    model.SelectGridCell(LocationKind::Inventory, 4, 0);
    std::vector<DiabloItem*> placed = model.PasteItems(held);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->GetLocation().column, 4);
    EXPECT_EQ(placed[1]->GetLocation().column, 5);
    EXPECT_EQ(placed[1]->GetLocation().row, 1);
    EXPECT_EQ(model.SelectedItems().size(), 2u);
    // On an item: nothing is replaced, the copies take free places.
    model.SelectGridCell(LocationKind::Inventory, 6, 2);
    ASSERT_EQ(model.SelectedItem(), blocker);
    placed = model.PasteItems(held);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->GetLocation().column, 0);
    EXPECT_EQ(placed[1]->GetLocation().column, 1);
    EXPECT_EQ(doc.Items().size(), 5u);
    EXPECT_EQ(doc.Items()[0].get(), blocker);
    // A body slot takes one item only: nothing changes.
    model.SelectBodySlot(bodyslot::Weapon);
    EXPECT_TRUE(model.PasteItems(held).empty());
    EXPECT_EQ(doc.Items().size(), 5u);
    // The corpse takes them in order from the row.
    model.SelectCorpseRow(0);
    placed = model.PasteItems(held);
    ASSERT_EQ(doc.CorpseItems().size(), 2u);
    EXPECT_EQ(doc.CorpseItems()[0].get(), placed[0]);
    EXPECT_EQ(doc.CorpseItems()[1].get(), placed[1]);
}

}  // namespace
}  // namespace tallowby
