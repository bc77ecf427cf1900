// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/itemeditormodel.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "base/scripteddialogs.h"
#include "tests/itemeditor/editorfixture.h"

namespace tallowby {
namespace {

using test::Add;
using test::AddToCorpse;
using test::MakeEarAt;
using test::MakeItemAt;

// Drives an ItemEditorModel over a character document without a window. A typical test fills the
// document, builds the model, selects a place and runs a command such as paste, cut, remove or new
// potion. It then compares the document's item lists and Modified flag, the model's selection, and
// the location tables built from the document. A selection finds its item through those tables, so
// items go in before the model is built or the tables are rebuilt afterwards. Later tests edit a
// selected axe through its number boxes, magic values, quality, set and gem rows, and check which
// controls each kind of record offers.
constexpr std::time_t kSeed = 1000000;
// Messages are compared as whole strings, so this text and the next must match the model's wording
// to the letter.
const std::string kCorpseWarning =
    "WARNING: If you die while you have a corpse there is no second corpse produced. (you can lose stuff)";
const std::string kCorpseFull = "Error: Corpse is full -- can't add more items to it";

// The selection as one comparable value.
struct Selection {
    // Null when the chosen place holds no item. The document owns the item, so this pointer must
    // not be read after the item is removed.
    DiabloItem* item;
    LocationKind kind;
    // For a body slot this holds the slot number and for the corpse the position in the list; the
    // column is 0 in both cases.
    int row;
    int column;

    // Items are compared by address, so two items with equal bytes at the same place still count
    // as different selections.
    friend bool operator==(const Selection&, const Selection&) = default;
};

// The braces fill the fields in order: item, kind, row, column. The model's select calls take
// column before row, which is easy to mix up when an expected value is written.
Selection SelectionOf(const ItemEditorModel& model) {
    return {model.SelectedItem(), model.SelectedLocation(), model.SelectedRow(), model.SelectedColumn()};
}

// GoogleTest finds this printer by the namespace of Selection and uses it in failure messages.
// Moved to another namespace, it would no longer be picked up.
std::ostream& operator<<(std::ostream& out, const Selection& s) {
    return out << "{item " << s.item << ", kind " << static_cast<int>(s.kind) << ", row " << s.row << ", column "
               << s.column << "}";
}

// Gives the addresses in list order without taking ownership. Comparing two such lists shows that
// the same objects are still there in the same order, which a comparison of the bytes could not
// show.
std::vector<const DiabloItem*> Pointers(const ItemList& list) {
    std::vector<const DiabloItem*> out;
    for (const auto& item : list) out.push_back(item.get());
    return out;
}

// GoogleTest builds a new fixture for each test, so the document and the dialogs start afresh.
// Tests that loop over cases share them between the cases, unless the loop makes its own.
class ItemEditorModelTest : public ::testing::Test {
protected:
    CharacterDocument doc = test::MakeDocument();
    // Collects what the model would have shown to the user. Loops that check the messages clear it
    // before each case or use a local one.
    ScriptedDialogs dialogs;
};

TEST_F(ItemEditorModelTest, StartsWithNothingSelected) {
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 0));
    ItemEditorModel model(doc);
    // The Socket kind with no item stands for "no place chosen yet". It is not a place that can be
    // clicked, and a put in this state goes to the inventory corner.
    EXPECT_EQ(SelectionOf(model), (Selection{nullptr, LocationKind::Socket, 0, 0}));
    for (LocationKind kind : {LocationKind::Stash, LocationKind::Inventory, LocationKind::Cube, LocationKind::Belt})
        EXPECT_EQ(model.CurrentCell(kind), (GridCell{0, 0}));
    // The tables are built on creation.
    EXPECT_EQ(model.Locations().Grid(LocationKind::Inventory)->CellCount(0, 0), 1);
    EXPECT_FALSE(doc.Modified());
}

// Clicks are given as column and row, and the selection is checked as row and column. Where an
// item lies under the click, the selection takes the corner stored in the item.
TEST_F(ItemEditorModelTest, SelectingAGridCellMovesToTheItemsOwnCorner) {
    // The axe is three rows high and two columns wide, so from row 1, column 2 it covers rows 1 to
    // 3 and columns 2 to 3. A click on column 3, row 3 still hits it.
    DiabloItem* axe = Add(doc, MakeItemAt(test::kAxe, LocationKind::Stash, 1, 2));
    DiabloItem* sword = Add(doc, MakeItemAt(test::kTwoHandedSword, LocationKind::Inventory, 3, 6));
    DiabloItem* ear = Add(doc, MakeEarAt("Kashya", LocationKind::Cube, 1, 1));
    // From row 2 of the cube the axe reaches down to row 4, and its second column falls outside
    // the cells that can be selected there.
    DiabloItem* overHang = Add(doc, MakeItemAt(test::kAxe, LocationKind::Cube, 2, 3));
    struct Case {
        const char* what;
        LocationKind kind;
        int column, row;
        Selection expected;
    };
    // An empty cell names itself, except on row 4, which names row 3: a click on column 0, row 4
    // gives row 3, column 0. On an item's cell the corner wins: column 3, row 3 gives the axe's
    // row 1, column 2.
    const Case cases[] = {
        {"empty cell", LocationKind::Stash, 5, 2, {nullptr, LocationKind::Stash, 2, 5}},
        {"empty cell of row 4 names row 3", LocationKind::Stash, 0, 4, {nullptr, LocationKind::Stash, 3, 0}},
        {"empty extra column", LocationKind::Inventory, 10, 1, {nullptr, LocationKind::Inventory, 1, 10}},
        {"corner of the axe", LocationKind::Stash, 2, 1, {axe, LocationKind::Stash, 1, 2}},
        {"lower right of the axe", LocationKind::Stash, 3, 3, {axe, LocationKind::Stash, 1, 2}},
        {"row 4 of a tall item", LocationKind::Inventory, 6, 4, {sword, LocationKind::Inventory, 3, 6}},
        {"an ear", LocationKind::Cube, 1, 1, {ear, LocationKind::Cube, 1, 1}},
        {"row 4 of an item in the cube's extra column", LocationKind::Cube, 3, 4, {overHang, LocationKind::Cube, 2, 3}},
    };
    ItemEditorModel model(doc);
    // One model runs through all the cases, so each click must also replace the item and place
    // left by the click before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(model.SelectGridCell(c.kind, c.column, c.row));
        EXPECT_EQ(SelectionOf(model), c.expected);
        EXPECT_EQ(model.CurrentCell(c.kind), (GridCell{c.column, c.row}));  // the clicked cell
    }
    EXPECT_FALSE(doc.Modified());
}

TEST_F(ItemEditorModelTest, CellsTheGridDoesNotHoldCannotBeSelected) {
    // The item lies in column 12, past the last inventory column that can be selected, which is
    // 10. It must neither make that column selectable nor get lost.
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 12));
    ItemEditorModel model(doc);
    model.SelectGridCell(LocationKind::Stash, 1, 1);
    // Taken after a valid click, so a refused click that cleared or moved the selection would show
    // up as a difference.
    const Selection before = SelectionOf(model);
    struct Case {
        LocationKind kind;
        int column, row;
    };
    // The columns stop before 11 in the inventory, 7 in the stash and 4 in the cube, and the rows
    // before 5. The other kinds are refused whatever the cell: belt, body and corpse have their
    // own select calls, and a socket has none.
    for (const Case& c :
         {Case{LocationKind::Inventory, 12, 0}, Case{LocationKind::Inventory, 11, 0}, Case{LocationKind::Stash, 7, 0},
          Case{LocationKind::Cube, 4, 0}, Case{LocationKind::Stash, 0, 5}, Case{LocationKind::Stash, -1, 0},
          Case{LocationKind::Belt, 0, 0}, Case{LocationKind::Equipped, 1, 0}, Case{LocationKind::Corpse, 0, 0},
          Case{LocationKind::Socket, 0, 0}}) {
        EXPECT_FALSE(model.SelectGridCell(c.kind, c.column, c.row));
        EXPECT_EQ(SelectionOf(model), before);
    }
    // The refused inventory clicks leave the grid's current cell alone as well as the selection.
    EXPECT_EQ(model.CurrentCell(LocationKind::Inventory), (GridCell{0, 0}));
    EXPECT_FALSE(model.SelectBeltCell(4, 0));
    EXPECT_FALSE(model.SelectBodySlot(11));
    EXPECT_FALSE(model.SelectBodySlot(-1));
    // Rows past the end of the list can be selected while they are below 15. Row 15 is refused,
    // although a corpse may hold sixteen items.
    EXPECT_FALSE(model.SelectCorpseRow(15));
    EXPECT_EQ(SelectionOf(model), before);
    // The item past the held columns is still the character's.
    EXPECT_EQ(doc.Items().size(), 1u);
}

TEST_F(ItemEditorModelTest, BeltAndBodySlotsNeverReadTheLocationBack) {
    // Stored as row 2, column 1, and therefore selected below as column 1, row 2.
    DiabloItem* belted = Add(doc, MakeItemAt(test::kPotion, LocationKind::Belt, 2, 1));
    DiabloItem* helm = Add(doc, MakeItemAt(test::kAxe, LocationKind::Equipped, bodyslot::Head, 0));
    // Slot 0 is a body slot like the others, so 0 must not be taken to mean "no slot".
    DiabloItem* slot0 = Add(doc, MakeItemAt(test::kPotion, LocationKind::Equipped, 0, 0));
    ItemEditorModel model(doc);

    EXPECT_TRUE(model.SelectBeltCell(1, 2));
    EXPECT_EQ(SelectionOf(model), (Selection{belted, LocationKind::Belt, 2, 1}));
    EXPECT_EQ(model.CurrentCell(LocationKind::Belt), (GridCell{1, 2}));
    EXPECT_TRUE(model.SelectBeltCell(3, 3));
    // An empty belt cell keeps its own row. The shift from the bottom row to the one above belongs
    // to the other grids.
    EXPECT_EQ(SelectionOf(model), (Selection{nullptr, LocationKind::Belt, 3, 3}));

    EXPECT_TRUE(model.SelectBodySlot(bodyslot::Head));
    EXPECT_EQ(SelectionOf(model), (Selection{helm, LocationKind::Equipped, bodyslot::Head, 0}));
    EXPECT_TRUE(model.SelectBodySlot(bodyslot::Hands));
    // An empty slot is still a chosen place: the slot number is kept in the row, so that a later
    // put knows where to go.
    EXPECT_EQ(SelectionOf(model), (Selection{nullptr, LocationKind::Equipped, bodyslot::Hands, 0}));
    EXPECT_TRUE(model.SelectBodySlot(0));
    EXPECT_EQ(SelectionOf(model), (Selection{slot0, LocationKind::Equipped, 0, 0}));
    // The belt's current cell stays where it was.
    EXPECT_EQ(model.CurrentCell(LocationKind::Belt), (GridCell{3, 3}));
}

TEST_F(ItemEditorModelTest, ChoosingASharedBodySlotAgainSelectsItsItemsInTurn) {
    // Three items share one slot. They are stacked in the order in which they were added, so the
    // last one lies on top.
    DiabloItem* first = Add(doc, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Ring1, 0));
    DiabloItem* second = Add(doc, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Ring1, 0));
    DiabloItem* third = Add(doc, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Ring1, 0));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Head, 0));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 0, 0));
    ItemEditorModel model(doc);
    // The top item first, then the ones under it, then the top one again.
    for (const auto& [item, which] :
         {std::pair{third, 1}, std::pair{second, 2}, std::pair{first, 3}, std::pair{third, 1}}) {
        EXPECT_TRUE(model.SelectNextInBodySlot(bodyslot::Ring1));
        // The place stays the same on each turn and only the item changes, in the order third,
        // second, first and then third again.
        EXPECT_EQ(SelectionOf(model), (Selection{item, LocationKind::Equipped, bodyslot::Ring1, 0}));
        // The position counts from the top and starts at 1: the third item gives 1, the second 2
        // and the first 3.
        EXPECT_EQ(model.SelectedInBodySlot(), which);
    }
    EXPECT_EQ(model.SelectedItems(), std::vector<DiabloItem*>{third});
    // Another place in between starts again at the top; a slot of one item keeps it.
    model.SelectNextInBodySlot(bodyslot::Ring1);
    // The turn stood at the second item here. Choosing a stash cell ends it, and the position
    // becomes 0 because the selection is no longer on a body slot.
    model.SelectGridCell(LocationKind::Stash, 0, 0);
    EXPECT_EQ(model.SelectedInBodySlot(), 0);
    // An empty slot selects no item, and none of those selected before.
    model.SelectGridCell(LocationKind::Stash, 0, 0);
    ASSERT_EQ(model.SelectedItems().size(), 1u);
    model.SelectNextInBodySlot(bodyslot::Chest);
    EXPECT_EQ(model.SelectedItem(), nullptr);
    EXPECT_TRUE(model.SelectedItems().empty());
    model.SelectNextInBodySlot(bodyslot::Ring1);
    // The top item again, not the next one under the item chosen last: the visits to the stash and
    // to the empty slot have reset the turn.
    EXPECT_EQ(model.SelectedItem(), third);
    model.SelectNextInBodySlot(bodyslot::Head);
    const DiabloItem* head = model.SelectedItem();
    model.SelectNextInBodySlot(bodyslot::Head);
    // With one item in the slot, the next one is the same item, so a repeated click does not
    // deselect it.
    EXPECT_EQ(model.SelectedItem(), head);
    // The count itself is one past the last slot number and is refused like any other slot that
    // does not exist.
    EXPECT_FALSE(model.SelectNextInBodySlot(ItemLocations::kBodySlotCount));
    EXPECT_FALSE(doc.Modified());
}

TEST_F(ItemEditorModelTest, SelectingACorpseRow) {
    // Both items store the same location. A corpse row is the position in the corpse list and does
    // not come from the item.
    AddToCorpse(doc, MakeItemAt(test::kPotion, LocationKind::Corpse, 0, 0));
    DiabloItem* second = AddToCorpse(doc, MakeItemAt(test::kAxe, LocationKind::Corpse, 0, 0));
    ItemEditorModel model(doc);
    // Leaves row 2, column 3 in the selection first, so the check below also proves that choosing
    // a corpse row sets the column back to 0.
    model.SelectGridCell(LocationKind::Stash, 3, 2);

    EXPECT_TRUE(model.SelectCorpseRow(1));
    EXPECT_EQ(SelectionOf(model), (Selection{second, LocationKind::Corpse, 1, 0}));
    EXPECT_TRUE(model.SelectCorpseRow(9));
    // A row past the end of the list is a valid empty place, and a put there appends.
    EXPECT_EQ(SelectionOf(model), (Selection{nullptr, LocationKind::Corpse, 9, 0}));
}

TEST_F(ItemEditorModelTest, PasteIntoTheCorpseInsertsAtTheRowOrAppends) {
    struct Case {
        const char* what;
        int row;
        // Where the pasted item must end up. It differs from the chosen row only when that row
        // lies past the end, as with row 9 of a list of three, which gives index 3.
        std::size_t expectedIndex;
        std::size_t expectedSize;
    };
    // With three items, rows 3 and 9 are empty, so the paste appends and the list grows to four.
    // Rows 0 to 2 hold an item, which the paste takes out before the new one goes in at the same
    // index, so the size stays three.
    const Case cases[] = {
        {"empty row 9 appends as row 3", 9, 3, 4}, {"empty row 3 appends as row 3", 3, 3, 4},
        {"row 1 replaces in place", 1, 1, 3},      {"row 0 replaces in place", 0, 0, 3},
        {"row 2 replaces in place", 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterDocument character = test::MakeDocument();
        std::vector<DiabloItem*> before;
        // The different fill values give the three potions different bytes. They are told apart
        // below by address.
        for (const std::uint8_t fill : std::initializer_list<std::uint8_t>{0x10, 0x20, 0x30})
            before.push_back(AddToCorpse(character, MakeItemAt(test::kPotion, LocationKind::Corpse, 0, 0, fill)));
        const auto held = MakeItemAt(test::kWand, LocationKind::Stash, 1, 1, 0x77);
        ItemEditorModel model(character);
        // A dialog recorder of its own for each case, so the check for no messages covers this
        // paste alone.
        ScriptedDialogs shown;

        model.SelectCorpseRow(c.row);
        model.PasteIntoSelectedSlot(held.get(), shown);

        const ItemList& corpse = character.CorpseItems();
        ASSERT_EQ(corpse.size(), c.expectedSize);
        const DiabloItem* pasted = corpse[c.expectedIndex].get();
        // The paste puts in a copy. The held item stays with its owner and can be pasted again.
        EXPECT_NE(pasted, held.get());
        EXPECT_EQ(pasted->GetItemType(), test::kWand);
        EXPECT_EQ(model.SelectedItem(), pasted);
        // The others keep their order around it.
        std::vector<const DiabloItem*> others;
        for (std::size_t i = 0; i < corpse.size(); ++i)
            if (i != c.expectedIndex) others.push_back(corpse[i].get());
        std::vector<const DiabloItem*> expectedOthers;
        // With four items expected, nothing was replaced and all three old pointers count. With
        // three, the replaced one is left out; its pointer is skipped and not read, as that item
        // is gone.
        for (std::size_t i = 0; i < before.size(); ++i)
            if (c.expectedSize == 4 || static_cast<int>(i) != c.row) expectedOthers.push_back(before[i]);
        EXPECT_EQ(others, expectedOthers);
        // The row text is already new although no listener was set to rebuild the tables, so the
        // paste must have done it.
        EXPECT_EQ(model.Locations().CorpseRowText(static_cast<int>(c.expectedIndex)), "Wand (0x0a):2x1");
        EXPECT_TRUE(character.Modified());
        EXPECT_TRUE(shown.Messages().empty());
        // A corpse paste must touch the corpse list alone and leave the carried items empty.
        EXPECT_TRUE(character.Items().empty());
    }
}

TEST_F(ItemEditorModelTest, CorpseWarnsWhenEmptyAndRefusesFromFifteenItems) {
    struct Case {
        std::size_t corpseItems;
        std::vector<std::string> messages;
        bool added;
    };
    // An empty corpse gives a warning and still takes the item. From one to fourteen items the put
    // is silent, and from fifteen on it is refused with the error.
    const Case cases[] = {
        {0, {kCorpseWarning}, true}, {1, {}, true}, {14, {}, true}, {15, {kCorpseFull}, false},
        {16, {kCorpseFull}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corpseItems);
        CharacterDocument character = test::MakeDocument();
        for (std::size_t i = 0; i < c.corpseItems; ++i)
            AddToCorpse(character, MakeItemAt(test::kPotion, LocationKind::Corpse, 0, 0));
        ItemEditorModel model(character);
        ScriptedDialogs shown;
        model.SelectCorpseRow(2);
        // Drops the item and keeps the corpse as the chosen place. Nothing is left to be replaced,
        // so the put has to find free room: fourteen items become fifteen, and fifteen refuse.
        model.ClearSelectedItem();  // as after the Remove button
        int shows = 0;
        // Set after the selection above, so the count covers the put alone. Rebuilding inside the
        // callback is what a window's refresh would do.
        model.OnSelectionChanged([&] {
            ++shows;
            model.RebuildLocationGrids();
        });

        DiabloItem* placed = model.PutItemIntoSelectedSlot(MakeItemAt(test::kAxe, LocationKind::Stash, 0, 0), shown);

        EXPECT_EQ(shown.Messages(), c.messages);
        EXPECT_EQ(character.CorpseItems().size(), c.corpseItems + (c.added ? 1 : 0));
        EXPECT_EQ(placed != nullptr, c.added);
        // After a refusal both sides are null: no item was placed and none is selected.
        EXPECT_EQ(model.SelectedItem(), placed);
        // The callback runs once whether the put was accepted or refused.
        EXPECT_EQ(shows, 1);
        EXPECT_EQ(character.Modified(), c.added) << "a put is a change of the document";
    }
}

TEST_F(ItemEditorModelTest, ACommandThatAFullCorpseRefusesLeavesTheListAsItWas) {
    // Sixteen items (a file may bring more than fifteen) and a row selected:
    // removing the selected item would still leave no room.
    const auto held = MakeItemAt(test::kAxe, LocationKind::Stash, 0, 0);
    struct Case {
        const char* what;
        // Takes the model as an argument because each case builds its own. The commands record
        // into the fixture's dialogs, which are therefore cleared for each case.
        std::function<void(ItemEditorModel&)> command;
    };
    const Case cases[] = {
        {"paste", [&](ItemEditorModel& m) { m.PasteIntoSelectedSlot(held.get(), dialogs); }},
        {"new potion", [&](ItemEditorModel& m) { EXPECT_EQ(m.NewPotionInSelectedSlot(dialogs, kSeed), nullptr); }},
        {"replace",
         [&](ItemEditorModel& m) {
             // The new item is handed over by unique pointer, and null comes back when the corpse
             // refuses it.
             EXPECT_EQ(m.ReplaceSelectedItem(MakeItemAt(test::kWand, LocationKind::Stash, 0, 0), dialogs), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterDocument character = test::MakeDocument();
        for (int i = 0; i < 16; ++i) AddToCorpse(character, MakeItemAt(test::kPotion, LocationKind::Corpse, 0, 0));
        // Kept as addresses, so removing the selected item and adding an equal one later would be
        // noticed.
        const std::vector<const DiabloItem*> before = Pointers(character.CorpseItems());
        ItemEditorModel model(character);
        model.SelectCorpseRow(4);
        // Replacing frees one place: sixteen less one is fifteen, which is still full.
        EXPECT_TRUE(model.CorpseRefuses());
        dialogs.shown.clear();

        c.command(model);

        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kCorpseFull});
        // Room has to be checked before the selected item is taken out. In the other order the
        // refusal would cost the user that item.
        EXPECT_EQ(Pointers(character.CorpseItems()), before);
        EXPECT_EQ(SelectionOf(model), (Selection{character.CorpseItems()[4].get(), LocationKind::Corpse, 4, 0}));
        EXPECT_FALSE(character.Modified());
    }

    // With fifteen, the selected item makes room: the new one takes its row.
    for (int i = 0; i < 15; ++i) AddToCorpse(doc, MakeItemAt(test::kPotion, LocationKind::Corpse, 0, 0));
    ItemEditorModel model(doc);
    model.SelectCorpseRow(4);
    // Fifteen less the selected one is fourteen, so there is room. The same list would refuse a
    // put with no item selected.
    EXPECT_FALSE(model.CorpseRefuses());
    dialogs.shown.clear();
    model.PasteIntoSelectedSlot(held.get(), dialogs);
    ASSERT_EQ(doc.CorpseItems().size(), 15u);
    EXPECT_EQ(doc.CorpseItems()[4]->GetItemType(), test::kAxe);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ItemEditorModelTest, TheSelectedPlaceFollowsAPutItemToWhereItLies) {
    struct Case {
        const char* what;
        std::function<void(ItemEditorModel&)> select;
        bool ear;
        Selection expected;  // item filled in below
    };
    // An ear does not stay on the body or the belt, so it lands in the inventory. From a body slot
    // its row is the low two bits of the slot number; from the belt it keeps row 2, column 3. The
    // item put on row 9 of a corpse of one becomes row 1.
    const Case cases[] = {
        {"ear pasted on a body slot",
         [](ItemEditorModel& m) { m.SelectBodySlot(bodyslot::Weapon); },
         true,
         {nullptr, LocationKind::Inventory, bodyslot::Weapon & 3, 0}},
        {"ear pasted on the belt",
         [](ItemEditorModel& m) { m.SelectBeltCell(3, 2); },
         true,
         {nullptr, LocationKind::Inventory, 2, 3}},
        {"item on a body slot stays there",
         [](ItemEditorModel& m) { m.SelectBodySlot(bodyslot::Head); },
         false,
         {nullptr, LocationKind::Equipped, bodyslot::Head, 0}},
        {"item before any place was chosen", [](ItemEditorModel&) {}, false, {nullptr, LocationKind::Inventory, 0, 0}},
        {"empty corpse row appends and selects the new last row",
         [](ItemEditorModel& m) { m.SelectCorpseRow(9); },
         false,
         {nullptr, LocationKind::Corpse, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterDocument character = test::MakeDocument();
        // One item in the corpse beforehand makes the appended one row 1 and avoids the warning
        // for an empty corpse.
        AddToCorpse(character, MakeItemAt(test::kPotion, LocationKind::Corpse, 0, 0));
        ItemEditorModel model(character);
        c.select(model);
        const auto held =
            c.ear ? MakeEarAt("Akara", LocationKind::Stash, 0, 0) : MakeItemAt(test::kWand, LocationKind::Stash, 0, 0);
        model.PasteIntoSelectedSlot(held.get(), dialogs);

        Selection expected = c.expected;
        // The paste makes a copy whose address cannot be known beforehand, so the pointer is
        // filled in from the model. The comparison then really tests kind, row and column.
        expected.item = model.SelectedItem();
        ASSERT_NE(expected.item, nullptr);
        EXPECT_EQ(SelectionOf(model), expected);
        // When an item lands in the inventory, the grid's current cell has to follow it, or the
        // highlighted cell and the selected item would differ.
        if (expected.kind == LocationKind::Inventory) {
            EXPECT_EQ(model.CurrentCell(LocationKind::Inventory), (GridCell{expected.column, expected.row}));
        }
        // Left out for the corpse, whose row is a list position and not something the item stores.
        if (expected.kind != LocationKind::Corpse) {
            const ItemLocation at = expected.item->GetLocation();
            EXPECT_EQ(at.kind, expected.kind);
            EXPECT_EQ(at.row, expected.row);
        }
    }
}

TEST_F(ItemEditorModelTest, PutStoresTheSelectedPlaceInTheItem) {
    struct Case {
        const char* what;
        bool ear;
        LocationKind kind;
        int row, column;
        // The stored place is listed apart from the chosen one because an ear on the belt ends up
        // in the inventory with the same row and column.
        LocationKind storedKind;
        int storedRow, storedColumn;
    };
    const Case cases[] = {
        {"stash", false, LocationKind::Stash, 2, 5, LocationKind::Stash, 2, 5},
        {"cube", false, LocationKind::Cube, 1, 2, LocationKind::Cube, 1, 2},
        {"inventory extra column", false, LocationKind::Inventory, 3, 10, LocationKind::Inventory, 3, 10},
        {"belt", false, LocationKind::Belt, 3, 2, LocationKind::Belt, 3, 2},
        {"body slot", false, LocationKind::Equipped, bodyslot::Feet, 0, LocationKind::Equipped, bodyslot::Feet, 0},
        {"ear into the stash", true, LocationKind::Stash, 1, 3, LocationKind::Stash, 1, 3},
        {"ear onto the belt goes to the inventory", true, LocationKind::Belt, 2, 3, LocationKind::Inventory, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterDocument character = test::MakeDocument();
        ItemEditorModel model(character);
        // Each kind of place needs its own call, since SelectGridCell refuses the belt and the
        // body. For a body slot the row of the case carries the slot number.
        if (c.kind == LocationKind::Belt)
            model.SelectBeltCell(c.column, c.row);
        else if (c.kind == LocationKind::Equipped)
            model.SelectBodySlot(c.row);
        else
            model.SelectGridCell(c.kind, c.column, c.row);
        // Both items start at the inventory corner, so a put that forgot to write the new location
        // would show in the stored values.
        ItemPtr item = c.ear ? MakeEarAt("Akara", LocationKind::Inventory, 0, 0)
                             : MakeItemAt(test::kAxe, LocationKind::Inventory, 0, 0);

        // The item is moved in, so the local pointer is empty afterwards. The returned pointer
        // refers to the item the document now owns.
        DiabloItem* placed = model.PutItemIntoSelectedSlot(std::move(item), dialogs);

        ASSERT_EQ(character.Items().size(), 1u);
        EXPECT_EQ(character.Items()[0].get(), placed);
        const ItemLocation at = placed->GetLocation();
        EXPECT_EQ(at.kind, c.storedKind);
        EXPECT_EQ(at.row, c.storedRow);
        EXPECT_EQ(at.column, c.storedColumn);
        EXPECT_EQ(model.SelectedItem(), placed);
        EXPECT_TRUE(character.Modified()) << "a put is a change of the document";
    }
}

TEST_F(ItemEditorModelTest, NewPotionBeforeAnySelectionGoesToTheInventoryCorner) {
    ItemEditorModel model(doc);
    // No place was chosen, so the inventory corner is used.
    DiabloItem* potion = model.NewPotionInSelectedSlot(dialogs, kSeed);

    ASSERT_NE(potion, nullptr);
    ASSERT_EQ(Pointers(doc.Items()), std::vector<const DiabloItem*>{potion});
    EXPECT_EQ(potion->GetItemType(), test::kPotion);
    EXPECT_EQ(potion->GetMagicStrength(), 99u);
    const ItemLocation at = potion->GetLocation();
    EXPECT_EQ(at.kind, LocationKind::Inventory);
    EXPECT_EQ(at.row, 0);
    EXPECT_EQ(at.column, 0);
    // The selected place follows the potion to the inventory corner.
    EXPECT_EQ(SelectionOf(model), (Selection{potion, LocationKind::Inventory, 0, 0}));
    // No listener is set here, so the put itself must have rebuilt the tables.
    EXPECT_EQ(model.Locations().Grid(LocationKind::Inventory)->CellItem(0, 0), potion);
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ItemEditorModelTest, NewPotionGoesIntoTheSelectedPlace) {
    struct Case {
        const char* what;
        LocationKind kind;
        int column, row;
        LocationKind storedKind;
        int storedRow, storedColumn;
    };
    // Cases give column before row and the stored values row before column: column 10, row 0 is
    // stored as row 0, column 10. For a body slot the row carries the slot number.
    const Case cases[] = {
        {"empty row 4 of the stash lands on row 3", LocationKind::Stash, 4, 4, LocationKind::Stash, 3, 4},
        {"extra inventory column", LocationKind::Inventory, 10, 0, LocationKind::Inventory, 0, 10},
        {"empty body slot", LocationKind::Equipped, 0, bodyslot::Weapon, LocationKind::Equipped, bodyslot::Weapon, 0},
        {"belt", LocationKind::Belt, 3, 1, LocationKind::Belt, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterDocument character = test::MakeDocument();
        ItemEditorModel model(character);
        if (c.kind == LocationKind::Equipped)
            model.SelectBodySlot(c.row);
        else if (c.kind == LocationKind::Belt)
            model.SelectBeltCell(c.column, c.row);
        else
            model.SelectGridCell(c.kind, c.column, c.row);

        DiabloItem* potion = model.NewPotionInSelectedSlot(dialogs, kSeed);

        const ItemLocation at = potion->GetLocation();
        EXPECT_EQ(at.kind, c.storedKind);
        EXPECT_EQ(at.row, c.storedRow);
        EXPECT_EQ(at.column, c.storedColumn);
        EXPECT_EQ(model.SelectedItem(), potion);
        EXPECT_TRUE(character.Modified());
        // Body slots are looked up by number, and the grids, the belt included, by column and row.
        // The lookup uses the stored place, since a potion put on row 4 is found on row 3.
        if (c.kind == LocationKind::Equipped) {
            EXPECT_EQ(model.Locations().BodySlotItem(c.row), potion);
        } else {
            EXPECT_EQ(model.Locations().Grid(c.storedKind)->CellItem(c.storedColumn, c.storedRow), potion);
        }
    }
}

// A place chosen on the extra bottom row names the row above: a put there
// that would lie over another item is refused, with nothing changed; one
// where the row above is free lies there, as does an item chosen there.
TEST_F(ItemEditorModelTest, APutOnTheExtraBottomRowNeverLiesOverAnotherItem) {
    // Stored at row 3, column 2 of the inventory, directly above the bottom cell that is clicked
    // first.
    DiabloItem* ring = Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 3, 2));
    DiabloItem* wand = Add(doc, MakeItemAt(test::kWand, LocationKind::Stash, 2, 0));  // rows 2 and 3
    ItemEditorModel model(doc);
    const std::string taken =
        "Error: An item put on the extra bottom row lies one row higher, and another item lies there: nothing was put";

    struct Case {
        const char* what;
        LocationKind kind;
        // The row is not part of a case because each one clicks row 4.
        int column;
    };
    for (const Case& c :
         {Case{"a potion above", LocationKind::Inventory, 2}, Case{"a wand above", LocationKind::Stash, 0}}) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        ASSERT_TRUE(model.SelectGridCell(c.kind, c.column, 4));
        // The clicked cell itself is free, so nothing is selected and a put has no item to
        // replace.
        EXPECT_EQ(model.SelectedItem(), nullptr);
        // The place where a put would go is already one row higher than the click: row 4 becomes
        // row 3, which the other item covers.
        EXPECT_EQ(model.PutPlace(), (ItemPlace{c.kind, c.column, 3}));
        EXPECT_EQ(model.NewPotionInSelectedSlot(dialogs, kSeed), nullptr);
        const auto held = std::make_unique<DiabloItem>(test::MakeRecord(test::kPotion));
        model.PasteIntoSelectedSlot(held.get(), dialogs);
        // The new potion and the paste are each refused once, which gives the same text twice.
        EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{taken, taken}));
        EXPECT_EQ(doc.Items().size(), 2u);
        EXPECT_FALSE(doc.Modified());
    }
    // Both items keep the row they were given: a refused put does not push them aside.
    EXPECT_EQ(ring->GetLocation().row, 3);
    EXPECT_EQ(wand->GetLocation().row, 2);

    // Row 4 under a free cell: the potion lies on row 3.
    dialogs.shown.clear();
    ASSERT_TRUE(model.SelectGridCell(LocationKind::Inventory, 5, 4));
    DiabloItem* potion = model.NewPotionInSelectedSlot(dialogs, kSeed);
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->GetLocation().row, 3);
    EXPECT_TRUE(dialogs.shown.empty());
    // A cell of an item selects the item, which a put replaces.
    ASSERT_TRUE(model.SelectGridCell(LocationKind::Stash, 0, 3));
    EXPECT_EQ(model.SelectedItem(), wand);
    EXPECT_NE(model.NewPotionInSelectedSlot(dialogs, kSeed), nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ItemEditorModelTest, NewPotionReplacesTheSelectedItemInItsPlace) {
    DiabloItem* keep = Add(doc, MakeItemAt(test::kWand, LocationKind::Stash, 0, 0));
    Add(doc, MakeItemAt(test::kAxe, LocationKind::Stash, 1, 3));
    ItemEditorModel model(doc);
    // The axe's corner is row 1, column 3. The click lies two rows and one column away from it,
    // yet the potion must land on the corner.
    model.SelectGridCell(LocationKind::Stash, 4, 3);  // lower right of the axe

    DiabloItem* potion = model.NewPotionInSelectedSlot(dialogs, kSeed);

    EXPECT_EQ(Pointers(doc.Items()), (std::vector<const DiabloItem*>{keep, potion}));
    const ItemLocation at = potion->GetLocation();
    EXPECT_EQ(at.kind, LocationKind::Stash);
    EXPECT_EQ(at.row, 1);
    EXPECT_EQ(at.column, 3);
    // The axe covered this cell and the smaller potion does not, so a count of 0 shows that the
    // tables were rebuilt after the replacement.
    EXPECT_EQ(model.Locations().Grid(LocationKind::Stash)->CellCount(4, 3), 0);
}

TEST_F(ItemEditorModelTest, NothingSelectedLeavesRemoveCutAndCopyWithoutEffect) {
    // One item in each list, so a command that took some item without a selection would be caught
    // in either.
    Add(doc, MakeItemAt(test::kAxe, LocationKind::Stash, 0, 0));
    AddToCorpse(doc, MakeItemAt(test::kPotion, LocationKind::Corpse, 0, 0));
    ItemEditorModel model(doc);
    model.SelectGridCell(LocationKind::Stash, 5, 3);  // an empty cell
    const Selection before = SelectionOf(model);
    const auto items = Pointers(doc.Items());
    const auto corpse = Pointers(doc.CorpseItems());

    EXPECT_FALSE(model.RemoveSelectedItem());
    EXPECT_EQ(model.CopySelectedItem(), nullptr);
    EXPECT_EQ(model.CutSelectedItem(), nullptr);
    // Pasting with nothing held does nothing and shows no message.
    model.PasteIntoSelectedSlot(nullptr, dialogs);

    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(Pointers(doc.Items()), items);
    EXPECT_EQ(Pointers(doc.CorpseItems()), corpse);
    EXPECT_EQ(SelectionOf(model), before);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ItemEditorModelTest, RemoveTakesTheItemOutByIdentityAndKeepsThePlace) {
    // Two equal records at the same place: removal must take the selected one.
    DiabloItem* first = Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 2, 2));
    Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 2, 2));
    DiabloItem* other = Add(doc, MakeItemAt(test::kWand, LocationKind::Cube, 0, 0));
    ItemEditorModel model(doc);
    // The reference is held across the removal, so the rebuild has to refill this same grid object
    // and not put another in its place.
    const LocationGrid& stash = *model.Locations().Grid(LocationKind::Stash);
    ASSERT_EQ(stash.CellCount(2, 2), 2);

    model.SelectGridCell(LocationKind::Stash, 2, 2);
    // The item added later is the one selected. Removing by equal bytes or by place could take the
    // first one instead.
    ASSERT_NE(model.SelectedItem(), first);
    int shows = 0;
    model.OnSelectionChanged([&] { ++shows; });
    EXPECT_TRUE(model.RemoveSelectedItem());

    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(Pointers(doc.Items()), (std::vector<const DiabloItem*>{first, other}));
    // The item is gone but the place remains, so a paste straight afterwards goes back to row 2,
    // column 2.
    EXPECT_EQ(SelectionOf(model), (Selection{nullptr, LocationKind::Stash, 2, 2}));
    EXPECT_EQ(stash.CellCount(2, 2), 1);  // rebuilt without the window's refresh
    EXPECT_EQ(stash.CellItem(2, 2), first);
    // Removal does not run the callback. A window has to refresh itself after calling it.
    EXPECT_EQ(shows, 0);
}

TEST_F(ItemEditorModelTest, RemoveFromTheCorpseList) {
    DiabloItem* a = AddToCorpse(doc, MakeItemAt(test::kPotion, LocationKind::Corpse, 0, 0));
    AddToCorpse(doc, MakeItemAt(test::kAxe, LocationKind::Corpse, 0, 0));
    DiabloItem* c = AddToCorpse(doc, MakeItemAt(test::kWand, LocationKind::Corpse, 0, 0));
    // Carried items are a separate list, which a removal from the corpse must leave alone.
    DiabloItem* carried = Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 0));
    ItemEditorModel model(doc);
    model.SelectCorpseRow(1);

    EXPECT_TRUE(model.RemoveSelectedItem());

    EXPECT_EQ(Pointers(doc.CorpseItems()), (std::vector<const DiabloItem*>{a, c}));
    EXPECT_EQ(Pointers(doc.Items()), std::vector<const DiabloItem*>{carried});
    // The rows close up: the wand moves from row 2 to row 1, and row 2 becomes empty.
    EXPECT_EQ(model.Locations().CorpseRowText(1), "Wand (0x0a):2x1");
    EXPECT_EQ(model.Locations().CorpseRowText(2), "Empty space");
}

TEST_F(ItemEditorModelTest, CopyIsADeepCopyAndChangesNothing) {
    DiabloItem* host = Add(doc, MakeItemAt(test::kAxe, LocationKind::Stash, 0, 0, 0x5A));
    host->SetSocketed(true);
    host->AddGem(test::MakeGemRecordOf(0x13C));
    host->AddGem(test::MakeGemRecordOf(0x141));
    host->SetDescription("my axe");
    ItemEditorModel model(doc);
    // Column 1, row 2 is the far corner of the axe, so the copy starts from the item and not from
    // the clicked cell.
    model.SelectGridCell(LocationKind::Stash, 1, 2);

    const ItemPtr copy = model.CopySelectedItem();

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), host);
    EXPECT_EQ(copy->Raw(), host->Raw());
    EXPECT_EQ(copy->GetDescription(), "my axe");
    ASSERT_EQ(copy->GetGems().size(), 2u);
    // The gems must be copied too. If they were shared with the original, a change to one item's
    // gem would show in the other.
    EXPECT_NE(copy->GetGems()[0].get(), host->GetGems()[0].get());
    EXPECT_EQ(copy->GetGems()[1]->Raw(), host->GetGems()[1]->Raw());
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(model.SelectedItem(), host);
    EXPECT_EQ(doc.Items().size(), 1u);
}

TEST_F(ItemEditorModelTest, CutThenPasteInTheSamePlacePutsTheItemBack) {
    DiabloItem* host = Add(doc, MakeItemAt(test::kAxe, LocationKind::Inventory, 1, 4, 0x33));
    host->AddGem(test::MakeGemRecordOf(0x13D));
    // A copy of the bytes taken before the cut, because the host pointer is not used once the cut
    // has taken the item out.
    const ItemRecord original = host->Raw();
    DiabloItem* other = Add(doc, MakeItemAt(test::kPotion, LocationKind::Inventory, 0, 0));
    ItemEditorModel model(doc);
    model.SelectGridCell(LocationKind::Inventory, 5, 3);

    const ItemPtr held = model.CutSelectedItem();

    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(Pointers(doc.Items()), std::vector<const DiabloItem*>{other});
    // The axe covers rows 1 to 3 and columns 4 to 5. The click was on column 5, row 3, but the
    // place kept is the axe's corner, so the paste below restores its location.
    EXPECT_EQ(SelectionOf(model), (Selection{nullptr, LocationKind::Inventory, 1, 4}));

    // Resets the Modified flag and does not bring the cut item back: after the paste the document
    // holds two items, not three. The next Modified check therefore speaks for the paste alone.
    doc.DiscardChanges();
    model.PasteIntoSelectedSlot(held.get(), dialogs);

    EXPECT_TRUE(doc.Modified());
    ASSERT_EQ(doc.Items().size(), 2u);
    // The item comes back at the end of the list. It was first before the cut, so its place in the
    // grid is restored but its position in the list is not.
    const DiabloItem* back = doc.Items()[1].get();
    EXPECT_EQ(back->Raw(), original);
    EXPECT_EQ(back->GetGems().size(), 1u);
    EXPECT_EQ(model.Locations().Grid(LocationKind::Inventory)->CellItem(5, 3), back);
}

TEST_F(ItemEditorModelTest, PastingTwiceReplacesTheFirstCopy) {
    const auto held = MakeItemAt(test::kWand, LocationKind::Inventory, 2, 2, 0x42);
    ItemEditorModel model(doc);
    model.SelectGridCell(LocationKind::Stash, 3, 1);

    model.PasteIntoSelectedSlot(held.get(), dialogs);
    ASSERT_EQ(doc.Items().size(), 1u);
    // After the first paste the new copy is selected, so the second paste replaces it instead of
    // laying another on top.
    model.PasteIntoSelectedSlot(held.get(), dialogs);

    ASSERT_EQ(doc.Items().size(), 1u);
    EXPECT_NE(doc.Items()[0].get(), held.get());
    EXPECT_EQ(model.SelectedItem(), doc.Items()[0].get());
    EXPECT_EQ(held->GetLocation().kind, LocationKind::Inventory);  // the held item is not touched
    EXPECT_EQ(held->GetLocation().row, 2);
    const ItemLocation at = doc.Items()[0]->GetLocation();
    EXPECT_EQ(at.kind, LocationKind::Stash);
    EXPECT_EQ(at.row, 1);
    EXPECT_EQ(at.column, 3);
}

TEST_F(ItemEditorModelTest, OverlappingItemsSelectTheLaterAndRemovalRevealsTheOther) {
    DiabloItem* under = Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 1, 1));
    DiabloItem* over = Add(doc, MakeItemAt(test::kPotion, LocationKind::Stash, 1, 1));
    ItemEditorModel model(doc);

    model.SelectGridCell(LocationKind::Stash, 1, 1);
    EXPECT_EQ(model.SelectedItem(), over);
    model.RemoveSelectedItem();
    // The removal left the place chosen with no item. The uncovered item is selected only when its
    // cell is clicked again.
    model.SelectGridCell(LocationKind::Stash, 1, 1);
    EXPECT_EQ(model.SelectedItem(), under);
}

TEST_F(ItemEditorModelTest, EquippedItemsPastTheSlotTableStayInTheDocument) {
    DiabloItem* odd = Add(doc, MakeItemAt(test::kPotion, LocationKind::Equipped, 13, 0));
    // Makes sure the record really stores 13. Were the number cut down to a valid slot, the loop
    // below would prove nothing.
    ASSERT_EQ(odd->GetLocation().row, 13);
    ItemEditorModel model(doc);
    // The item appears in none of the slots, so it cannot be chosen here, but it must stay in the
    // document and be kept on saving.
    for (int slot = 0; slot < ItemLocations::kBodySlotCount; ++slot) {
        model.SelectBodySlot(slot);
        EXPECT_EQ(model.SelectedItem(), nullptr) << slot;
    }
    EXPECT_EQ(Pointers(doc.Items()), std::vector<const DiabloItem*>{odd});
    EXPECT_FALSE(doc.Modified());
}

TEST_F(ItemEditorModelTest, ShowSelectedItemRunsAfterEverySelectionAndPut) {
    ItemEditorModel model(doc);
    std::vector<Selection> seen;
    // Reading the model inside the callback shows what a window would see at that moment. The
    // rebuild in it must not run the callback again, or this would never end.
    model.OnSelectionChanged([&] {
        seen.push_back(SelectionOf(model));
        model.RebuildLocationGrids();
    });

    model.SelectGridCell(LocationKind::Cube, 2, 2);
    model.SelectBeltCell(0, 1);
    model.SelectBodySlot(bodyslot::Amulet);
    model.SelectCorpseRow(0);
    // Exactly one call for each of the four select calls, in the same order.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (Selection{nullptr, LocationKind::Cube, 2, 2}));
    EXPECT_EQ(seen[3], (Selection{nullptr, LocationKind::Corpse, 0, 0}));

    // Chooses the empty slot and then forgets the call this caused, so what is seen next comes
    // from the potion alone.
    model.SelectBodySlot(bodyslot::Amulet);
    seen.clear();
    DiabloItem* potion = model.NewPotionInSelectedSlot(dialogs, kSeed);
    // The refresh sees the new item already selected and in the document.
    EXPECT_EQ(seen, std::vector<Selection>{(Selection{potion, LocationKind::Equipped, bodyslot::Amulet, 0})});
    EXPECT_EQ(model.Locations().BodySlotItem(bodyslot::Amulet), potion);
}

TEST_F(ItemEditorModelTest, OneSquareOptionTakesEffectAtTheNextRebuild) {
    Add(doc, MakeItemAt(test::kAxe, LocationKind::Stash, 0, 0));
    ItemEditorModel model(doc);
    // Kept over the later rebuild, which has to update this same object.
    const LocationGrid& stash = *model.Locations().Grid(LocationKind::Stash);
    EXPECT_EQ(stash.CellCount(1, 2), 1);
    // Rows come before columns in a footprint, while the cell calls take the column first: column
    // 1, row 2 is the last cell of the three by two axe.
    EXPECT_EQ(model.FootprintOf(*doc.Items()[0]), (Footprint{3, 2}));

    // The footprint answers with the new size at once. The tables keep the old cells until they
    // are rebuilt.
    model.SetOneSquareItems(true);
    EXPECT_EQ(model.FootprintOf(*doc.Items()[0]), (Footprint{1, 1}));
    model.RebuildLocationGrids();
    EXPECT_EQ(stash.CellCount(1, 2), 0);
    EXPECT_EQ(stash.CellCount(0, 0), 1);

    // A click on a former part of the axe now finds nothing.
    model.SelectGridCell(LocationKind::Stash, 1, 1);
    EXPECT_EQ(model.SelectedItem(), nullptr);

    // Given to the constructor, the option already counts for the first build, so no extra rebuild
    // is needed.
    ItemEditorModel oneSquareFromTheStart(doc, true);
    EXPECT_EQ(oneSquareFromTheStart.Locations().Grid(LocationKind::Stash)->CellCount(1, 2), 0);
}

// The bits of a 31-byte record that say where it lies: worn slot, placement,
// grid position and container.
bool OnlyLocationBitsDiffer(const ItemRecord& a, const ItemRecord& b) {
    // A location field that is not listed here would be reported as a change to the item itself.
    const BitField location[] = {kExtendedLayout.bodySlot, kExtendedLayout.placement, kExtendedLayout.gridPosition,
                                 kExtendedLayout.container};
    if (a.size() != b.size()) return false;
    // Goes through the records one bit at a time. Each bit outside the listed fields must be
    // equal, so a put that touched a neighbouring field by a single bit is caught.
    for (unsigned bit = 0; bit < 8 * a.size(); ++bit) {
        bool owned = false;
        // A field runs from its first bit up to, but not including, first plus width: a field of
        // width 4 that starts at bit 8 owns bits 8 to 11.
        for (const BitField f : location) owned = owned || (bit >= f.first && bit < f.first + f.width);
        if (!owned && GetBits(a, {bit, 1}) != GetBits(b, {bit, 1})) return false;
    }
    return true;
}

// A 31-byte item cut from one grid and pasted into another, and copied into
// a second character, changes nothing but its location bits; its gems come
// along unchanged.
TEST_F(ItemEditorModelTest, MovingAnExtendedItemChangesOnlyItsLocationBits) {
    ItemRecord raw = test::MakeExtendedRecord("lsd", 0, 0x5A);
    // Clears bits 243 to 247, the last five of the 248 bits in 31 bytes.
    SetBits(raw, {243, 5}, 0);
    auto sword = std::make_unique<DiabloItem>(raw);
    sword->AddGem(test::MakeSimpleGemRecord("gcv"));
    sword->SetLocation(LocationKind::Stash, 1, 2);
    // Taken before the move below, which leaves the local pointer empty.
    const ItemRecord original = sword->Raw();
    Add(doc, std::move(sword));
    ItemEditorModel model(doc);
    ASSERT_TRUE(model.SelectGridCell(LocationKind::Stash, 2, 1));
    ASSERT_TRUE(model.SelectedItem());

    struct Place {
        LocationKind kind;
        int row, column;
    };
    // The test owns the cut item from here on and pastes it six times, into three places in each
    // of two characters.
    const ItemPtr held = model.CutSelectedItem();
    ASSERT_TRUE(held);
    CharacterDocument other = test::MakeDocument();
    ItemEditorModel otherModel(other);
    for (const Place p : {Place{LocationKind::Inventory, 0, 4}, Place{LocationKind::Cube, 1, 1},
                          Place{LocationKind::Equipped, bodyslot::Weapon, 0}}) {
        // The same held item goes into both documents. That works only because each paste makes
        // its own copy.
        for (ItemEditorModel* m : {&model, &otherModel}) {
            if (p.kind == LocationKind::Equipped)
                ASSERT_TRUE(m->SelectBodySlot(p.row));
            else
                ASSERT_TRUE(m->SelectGridCell(p.kind, p.column, p.row));
            m->PasteIntoSelectedSlot(held.get(), dialogs);
            const DiabloItem* placed = m->SelectedItem();
            ASSERT_TRUE(placed);
            const ItemLocation at = placed->GetLocation();
            EXPECT_EQ(at.kind, p.kind);
            EXPECT_EQ(at.row, p.row);
            EXPECT_EQ(at.column, p.column);
            EXPECT_TRUE(OnlyLocationBitsDiffer(placed->Raw(), original)) << static_cast<int>(p.kind);
            ASSERT_EQ(placed->GetGems().size(), 1u);
            EXPECT_EQ(placed->GetGems()[0]->Raw(), test::MakeSimpleGemRecord("gcv"));
            // Empties the place again, so the next paste is a plain put and not a replacement.
            m->RemoveSelectedItem();
        }
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

// A potion of 1.04-1.06 has no worn slot: a body slot refuses it and the
// item there stays.
TEST_F(ItemEditorModelTest, ABodySlotRefusesARecordWithoutAWornSlot) {
    DiabloItem* ring = Add(doc, MakeItemAt(test::kPotion, LocationKind::Equipped, bodyslot::Ring1, 0));
    ItemEditorModel model(doc);
    ASSERT_TRUE(model.SelectBodySlot(bodyslot::Ring1));
    // Lives on the stack and is passed by address. The paste reads it and does not take it over.
    const DiabloItem potion(test::MakeSimpleRecord("hp1"));
    model.PasteIntoSelectedSlot(&potion, dialogs);
    ASSERT_EQ(doc.Items().size(), 1u);
    // The same object is still worn, so the refusal came before the old item was taken out.
    EXPECT_EQ(doc.Items()[0].get(), ring);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<std::string>{"Error: This item cannot be worn: its record has no body slot"}));
}

}  // namespace
}  // namespace tallowby

namespace tallowby {
namespace {

// The rules of the property controls, without a window.
class PropertyRulesTest : public ItemEditorModelTest {
protected:
    // GoogleTest runs this before each test, and the number box test calls it again for each case.
    // It may therefore only add to the document and must not rely on an empty one.
    void SetUp() override {
        axe = Add(doc, MakeItemAt(test::kAxe, LocationKind::Inventory, 0, 0));
        axe->SetCurrentDurability(10);
        axe->SetMaxDurability(20);
        axe->SetQuantity(5);
        axe->SetMagicStrength(3);
        // The model is a member built while the document was still empty, so its tables do not
        // know the axe until this rebuild.
        model.RebuildLocationGrids();
        model.SelectGridCell(LocationKind::Inventory, 0, 0);
        ASSERT_EQ(model.SelectedItem(), axe);
        // Clears the flag that the preparation may have set, so that Modified in a test speaks for
        // the test's own change.
        doc.DiscardChanges();
    }
    // The document owns the axe. The pointer is stale once the items are cleared, until SetUp runs
    // again.
    DiabloItem* axe = nullptr;
    // The base class builds the document first, so the model can be bound to it here, and the
    // model is destroyed before the document.
    ItemEditorModel model{doc};
};

// What each control offers for each kind of record and for an empty place:
// the model decides it, the window only follows.
TEST(ControlStatesTest, EachKindOffersTheControlsOfTheFieldsItsRecordHolds) {
    using C = ItemEditorModel::Control;
    using S = ItemEditorModel::ControlState;
    const S on{true, false};
    const S off{false, false};
    // Differs from off in the second flag: the record has no field for this control at all, while
    // off means that it cannot be used just now.
    const S lacking{false, true};
    DiabloItem sword(test::MakeRecord(0x19));
    DiabloItem gemmed(test::MakeRecord(0x19));
    gemmed.SetSocketed(true);
    gemmed.AddGem(test::MakeGemRecordOf(0x150));
    DiabloItem ear27(test::MakeEarRecord("Zed"));
    DiabloItem ear26(test::MakeEar26Record("Zed", 1, 30));
    DiabloItem potion(test::MakeSimpleRecord("hp1"));
    DiabloItem extended(test::MakeExtendedRecord("lsd"));
    DiabloItem set(test::MakeRecord(0x19));
    set.SetQuality(5);
    struct Case {
        const char* what;
        const DiabloItem* item;
        // Lists the controls worth checking for the case. A control that is not listed is not
        // tested, and nothing is said about its state.
        std::vector<std::pair<C, S>> states;
    };
    // An empty place offers only Load. An item holding a gem can be saved, but neither loaded over
    // nor made unsocketed while the gem is in it. The ears differ: a control that is off for the
    // 27-byte one can be lacking for the 26-byte one.
    const Case cases[] = {
        {"an empty place",
         nullptr,
         {{C::CurrentDurability, off},
          {C::Quantity, off},
          {C::Socketed, off},
          {C::Identified, off},
          {C::Description, off},
          {C::ItemType, off},
          {C::Quality, off},
          {C::Unique, off},
          {C::Set, off},
          {C::MagicValue1, off},
          {C::MagicValue2, off},
          {C::Gems, off},
          {C::Save, off},
          {C::Remove, off},
          {C::Load, on}}},
        {"a plain item",
         &sword,
         {{C::CurrentDurability, on},
          {C::Quantity, on},
          {C::Socketed, on},
          {C::ItemType, on},
          {C::Quality, on},
          {C::Unique, on},
          {C::Set, off},
          {C::LevelRestriction, on},
          {C::MagicValue2, on},
          {C::Gems, off},
          {C::Load, on}}},
        {"an item holding a gem", &gemmed, {{C::Socketed, off}, {C::Gems, on}, {C::Load, off}, {C::Save, on}}},
        {"a set item", &set, {{C::Set, on}}},
        {"a 27-byte ear: its flags, description, unique list and magic values over its name",
         &ear27,
         {{C::CurrentDurability, off},
          {C::Quantity, off},
          {C::Socketed, off},
          {C::ItemType, off},
          {C::Quality, off},
          {C::LevelRestriction, off},
          {C::Identified, on},
          {C::Newbie, on},
          {C::Description, on},
          {C::Unique, on},
          {C::MagicValue1, on},
          {C::MagicValue2, on},
          {C::Set, off},
          {C::Load, on}}},
        {"a 26-byte ear lacks what it has no field for",
         &ear26,
         {{C::CurrentDurability, lacking},
          {C::Quantity, lacking},
          {C::Quality, lacking},
          {C::Unique, lacking},
          {C::MagicValue1, lacking},
          {C::MagicValue2, lacking},
          {C::LevelRestriction, lacking},
          {C::ItemType, off},
          {C::Identified, on},
          {C::Newbie, on},
          {C::Remove, on}}},
        {"a simple item", &potion, {{C::CurrentDurability, lacking}, {C::Socketed, off}, {C::ItemType, on}}},
        {"an extended item", &extended, {{C::CurrentDurability, on}, {C::Quality, on}, {C::Socketed, on}}},
    };
    // StateOf needs only the control and the item, so neither a model nor a document is built
    // here.
    for (const Case& c : cases)
        for (const auto& [control, expected] : c.states)
            EXPECT_EQ(ItemEditorModel::StateOf(control, c.item), expected)
                << c.what << ", control " << static_cast<int>(control);
}

TEST_F(PropertyRulesTest, NumberBoxesTakeNumbersWithinTheirLimits) {
    using B = ItemEditorModel::NumberBox;
    using T = ItemEditorModel::Typed;
    struct Case {
        B box;
        const char* typed;
        T outcome;
        // For a refused text this is the value SetUp gave: 10 and 20 for the durabilities, 5 for
        // the quantity and 3 for the level.
        unsigned stored;  // the box's field afterwards
    };
    // A durability takes up to 255 and a quantity up to 524287. "-1" is accepted and fills the
    // field with ones: 255 for the durability and 0xFFFFF for the quantity, which is above its
    // typed limit. The level takes 1 to 127. The whole text must be a number, so "5x" and the
    // empty text fail.
    const Case cases[] = {
        {B::CurrentDurability, "255", T::Stored, 255}, {B::CurrentDurability, "256", T::TooBig, 10},
        {B::CurrentDurability, "-1", T::Stored, 255},  {B::MaxDurability, "256", T::TooBig, 20},
        {B::MaxDurability, "0", T::Stored, 0},         {B::Quantity, "524287", T::Stored, 524287},
        {B::Quantity, "524288", T::TooBig, 5},         {B::Quantity, "-1", T::Stored, 0xFFFFF},
        {B::Quantity, "5x", T::NotANumber, 5},         {B::Quantity, "", T::NotANumber, 5},
        {B::LevelRestriction, "1", T::Stored, 1},      {B::LevelRestriction, "127", T::Stored, 127},
        {B::LevelRestriction, "0", T::OutOfRange, 3},  {B::LevelRestriction, "128", T::OutOfRange, 3},
    };
    // Captures the fixture and not the axe, so it reads the axe that SetUp has just made for the
    // current case.
    auto field = [this](B box) -> unsigned {
        switch (box) {
        case B::CurrentDurability: return axe->GetCurrentDurability();
        case B::MaxDurability: return axe->GetMaxDurability();
        case B::Quantity: return axe->GetQuantity();
        case B::LevelRestriction: return axe->GetMagicStrength();
        }
        return 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Gives each case a new axe with the starting values. In the first round the axe from
        // GoogleTest's own call is still there, and the later one, lying on top, is selected.
        SetUp();
        const Bytes before = doc.SaveToBytes();
        EXPECT_EQ(model.SetNumber(c.box, c.typed), c.outcome);
        EXPECT_EQ(field(c.box), c.stored);
        // A refused text changes nothing at all.
        if (c.outcome != T::Stored) {
            // Compares the whole saved document, so a side effect outside the box's own field
            // would be noticed too.
            EXPECT_EQ(doc.SaveToBytes(), before);
        }
        EXPECT_EQ(doc.Modified(), c.outcome == T::Stored);
        // Frees the axe of this case. The flag is then reset and the tables are rebuilt, so that
        // they no longer refer to the freed item.
        doc.Change([&](CharacterEdit& set) { set.Items().clear(); });
        doc.DiscardChanges();
        model.RebuildLocationGrids();
    }
    // Nothing selected: nothing to store.
    model.SelectGridCell(LocationKind::Inventory, 5, 3);
    // The reason is reported as a missing item, although the text itself would be valid.
    EXPECT_EQ(model.SetNumber(B::Quantity, "7"), T::NoItem);
    EXPECT_EQ(model.SetMagicValue(1, "7"), T::NoItem);
    EXPECT_FALSE(doc.Modified());
}

TEST_F(PropertyRulesTest, MagicValuesAreHexadecimalWordsOfAtMost32Bits) {
    using T = ItemEditorModel::Typed;
    // Upper and lower case digits may be mixed.
    EXPECT_EQ(model.SetMagicValue(1, "DeadBeef"), T::Stored);
    EXPECT_EQ(axe->GetMagicDWORD1(), 0xDEADBEEFu);
    // The limit is on the value and not on the length: twelve digits with leading zeros are
    // accepted.
    EXPECT_EQ(model.SetMagicValue(2, "0000000000FF"), T::Stored);
    EXPECT_EQ(axe->GetMagicDWORD2(), 0xFFu);
    // "100000000" is 2 to the power of 32, one more than fits. "-1" is refused here, although the
    // durability and quantity boxes accept it.
    for (const char* refused : {"100000000", "12G4", "", "-1"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(model.SetMagicValue(1, refused), T::NotANumber);
        EXPECT_EQ(axe->GetMagicDWORD1(), 0xDEADBEEFu);
    }
}

TEST_F(PropertyRulesTest, UniqueQualityLooksForAUniqueOfTheItemsType) {
    // A type with uniques: the search starts at the item's present id.
    const unsigned type = UniqueBaseType(0);
    const auto first = FindUniqueOfType(type, 0);
    ASSERT_TRUE(first);
    axe->SetItemType(type);
    // The id already names a unique of this type. The search starts there and must find it at once
    // instead of moving on to another.
    axe->SetUniqueSetId(*first);
    EXPECT_TRUE(model.SetQuality(quality::Unique));
    EXPECT_EQ(axe->GetQuality(), quality::Unique);
    EXPECT_EQ(axe->GetUniqueSetId(), *first) << "a unique of its type is kept";
    EXPECT_EQ(ItemEditorModel::UniqueListEntry(*axe), *first);

    // A type without one: nothing changes, Modified included.
    axe->SetItemType(test::kPotion);
    axe->SetQuality(quality::Magic);
    // Checks the starting point: if the potion type had a unique, the refusal below would not be
    // tested.
    ASSERT_FALSE(FindUniqueOfType(test::kPotion, 0));
    doc.DiscardChanges();
    const Bytes before = doc.SaveToBytes();
    EXPECT_FALSE(model.SetQuality(quality::Unique));
    // The quality stays magic and the id is untouched, so the search has to come before the first
    // write.
    EXPECT_EQ(doc.SaveToBytes(), before);
    EXPECT_FALSE(doc.Modified());
    // An item that is not unique shows the list's "not a unique" entry, which is different from
    // showing no entry at all.
    EXPECT_EQ(ItemEditorModel::UniqueListEntry(*axe), kNotAUniqueIndex);

    // Choosing a unique makes the item that unique, of its base type.
    model.ChooseUnique(0);
    // The item was a potion, so choosing the unique had to change its type as well as its quality.
    EXPECT_EQ(axe->GetItemType(), UniqueBaseType(0));
    EXPECT_EQ(axe->GetQuality(), quality::Unique);
    // The "not a unique" entry works as a choice too and brings the quality down to normal.
    model.ChooseUnique(kNotAUniqueIndex);
    EXPECT_EQ(axe->GetQuality(), quality::Normal);
    // A unique of another base type than the item's names nothing the list shows.
    axe->SetQuality(quality::Unique);
    axe->SetUniqueSetId(0);
    // Picks a type that is certain to differ from the base type of unique 0, whichever that is.
    axe->SetItemType(UniqueBaseType(0) == test::kAxe ? test::kWand : test::kAxe);
    EXPECT_EQ(ItemEditorModel::UniqueListEntry(*axe), std::nullopt);
}

TEST_F(PropertyRulesTest, SetListShowsTheSetOfSetItemsOnly) {
    axe->SetQuality(quality::Set);
    axe->SetUniqueSetId(0x13);
    // The id 0x13 is 19, yet the entry is 3, so the stored number is not used whole.
    EXPECT_EQ(ItemEditorModel::SetListEntry(*axe), 3u);
    model.ChooseSet(7);
    EXPECT_EQ(ItemEditorModel::SetListEntry(*axe), 7u);
    axe->SetQuality(quality::Rare);
    // The stored id is left as it was. The quality alone decides that there is no set to show.
    EXPECT_EQ(ItemEditorModel::SetListEntry(*axe), std::nullopt);
}

TEST_F(PropertyRulesTest, AGemRowPutsAGemWithTheGradeItShowsOrTheDefaults) {
    axe->SetSocketed(true);
    // A row that never showed a gem gives the defaults.
    model.ChooseGemKind(0, 2, std::nullopt, std::nullopt);
    ASSERT_EQ(axe->GetGems().size(), 1u);
    EXPECT_EQ(axe->GetGems()[0]->GetItemType(), GemItemType(2, ItemEditorModel::kNewGemGrade));
    EXPECT_EQ(axe->GetGems()[0]->GetQuality(), ItemEditorModel::kNewGemSubQuality);
    // A row showing a grade and sub-quality keeps them for the new kind.
    model.ChooseGemKind(0, 4, 3u, 1u);
    // Still one gem: a new kind in a filled row replaces the gem there instead of adding a second.
    ASSERT_EQ(axe->GetGems().size(), 1u);
    EXPECT_EQ(axe->GetGems()[0]->GetItemType(), GemItemType(4, 3));
    EXPECT_EQ(axe->GetGems()[0]->GetQuality(), 1u);
    // The kind is passed again because kind and grade together give the gem's item type. The
    // sub-quality is set apart from them.
    model.ChooseGemGrade(0, 4, 1);
    model.ChooseGemSubQuality(0, 3);
    EXPECT_EQ(axe->GetGems()[0]->GetItemType(), GemItemType(4, 1));
    EXPECT_EQ(axe->GetGems()[0]->GetQuality(), 3u);
    // A row without a gem takes no grade; kind 0 removes the gem.
    const Bytes before = doc.SaveToBytes();
    // The axe has a gem in row 0 only, so rows 1 and 2 are empty. The calls must neither create a
    // gem there nor change the one in row 0.
    model.ChooseGemGrade(1, 4, 1);
    model.ChooseGemSubQuality(2, 1);
    EXPECT_EQ(doc.SaveToBytes(), before);
    model.ChooseGemKind(0, 0, std::nullopt, std::nullopt);
    EXPECT_TRUE(axe->GetGems().empty());
}

}  // namespace
}  // namespace tallowby
