// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/itemfileview.h"
#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "items/clipboardpayload.h"
#include "items/itemfile.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "savefile/savelayout.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

// Two characters, each with its item editor open: the first holds a gemmed
// sword at inventory 0,0 and an ear at inventory 5,0; the second holds nothing.
class ItemClipboardTest : public ::testing::Test {
protected:
    // The services are declared before the form, and members are destroyed in reverse order, so
    // the form never outlives the settings, dialogs and in-memory clipboard it was given.
    TempDir dir;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport memory;
    // Start() hands the form whatever this points to, so a derived fixture that wants another
    // transport must repoint it before SetUp() runs.
    ClipboardTransport* clipboard = &memory;
    std::unique_ptr<TMainForm> form;
    TMDIChild* first = nullptr;
    TMDIChild* second = nullptr;
    TItemEditForm* firstEditor = nullptr;
    TItemEditForm* secondEditor = nullptr;
    ItemRecord sword = MakeRecord(0x19);
    ItemRecord ear = MakeEarRecord("Zed");

    void SetUp() override {
        // The bits go into the records before the builder takes them: the gem count of 2 has to
        // agree with the two gem records that follow the sword in its group, and column 5 is where
        // the tests look for the ear.
        SetBits(sword, field::Socketed, 1);
        SetBits(sword, field::GemCount, 2);
        SetBits(ear, field::EarColumn, 5);
        SaveBuilder a;
        a.groups.push_back({sword, MakeGemRecordOf(0x150), MakeGemRecordOf(0x164)});
        a.groups.push_back({ear});
        Start();
        first = form->CharacterWindowOpen(dir.Write("a.d2s", a.Build()), false);
        second = form->CharacterWindowOpen(dir.Write("b.d2s", SaveBuilder().Build()), false);
        // A failed assertion here ends SetUp() and the test body is skipped, but TearDown() still
        // runs; the window pointers may then be null, which is why it checks them.
        ASSERT_TRUE(first && second);
        firstEditor = form->OpenItemEditor(first);
        secondEditor = form->OpenItemEditor(second);
        ASSERT_TRUE(firstEditor && secondEditor);
    }
    void Start() {
        form = std::make_unique<TMainForm>(MainFormServices{settings, dialogs, *clipboard, dir.File("newbie.d2s")});
        form->show();
    }
    void TearDown() override {
        // Changes are dropped while the windows still exist, so no document is left modified when
        // the form is destroyed.
        for (TMDIChild* c : {first, second})
            if (c) c->Document().DiscardChanges();
        // Destroyed here and not left to the destructor: a transport owned by a derived fixture
        // goes before the members of this class, and the form must not be alive by then.
        form.reset();
    }
    void Activate(QWidget* editor) {
        // The editor's parent is the MDI subwindow that wraps it. If the cast failed it would pass
        // null, and Qt would then deactivate the active subwindow instead of activating one.
        form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    }
    void SelectInventory(TItemEditForm* editor, int column, int row) {
        Activate(editor);
        // SelectGridCell takes the column first, while SetLocation on an item takes the row first;
        // mixing them up still compiles.
        editor->Model().SelectGridCell(LocationKind::Inventory, column, row);
    }
};

// An item file given to the program opens as the item, by its name or by its
// bytes; Copy puts the defined payload (gem count 0, then the record) on the
// clipboard, and Load into puts the item into the chosen character as one
// step that undoes.
TEST_F(ItemClipboardTest, AnItemFileOpensAsTheItemWithCopyAndLoadInto) {
    // The record says two gems, but this item is built from the record alone and has no gem
    // objects. The view must therefore show a gem count of 0, and the copied record must carry 0
    // as well.
    DiabloItem held(sword);
    held.SetDescription("Mine");
    const std::string ite = dir.File("sword.ite");
    const std::string bare = dir.File("sword.bin");
    ASSERT_TRUE(WriteItemFile(ite, held, false));
    ASSERT_TRUE(WriteItemFile(bare, held, false));
    const std::size_t windows = form->CharacterWindows().size();
    // The first way in: the path comes from the command line and ends in .ite.
    form->OpenCommandLineFiles({ite});
    ItemFileView* view = form->findChild<ItemFileView*>();
    ASSERT_TRUE(view) << "the item opens in its view";
    EXPECT_EQ(form->CharacterWindows().size(), windows) << "no character opens for an item file";
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(view->Item().GetDescription(), "Mine");
    EXPECT_EQ(view->Item().GetGemCount(), 0u);

    view->CopyButton()->click();
    ASSERT_TRUE(memory.payload);
    ItemRecord stored = sword;
    SetBits(stored, field::GemCount, 0);
    // The payload starts with a four-byte gem count, all zero here, and the record follows
    // directly.
    Bytes expected{0, 0, 0, 0};
    expected.insert(expected.end(), stored.begin(), stored.end());
    EXPECT_EQ(*memory.payload, expected);

    QMenu* menu = view->RefreshLoadMenu();
    ASSERT_EQ(menu->actions().size(), 2) << "one entry for each open character";
    // The entries follow the order in which the characters were opened, so index 1 is the second
    // character.
    menu->actions()[1]->trigger();
    const ItemList& items = second->Document().Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetItemType(), held.GetItemType());
    EXPECT_EQ(items[0]->GetLocation().kind, LocationKind::Inventory);
    EXPECT_EQ(first->Document().Items().size(), 2u) << "the other character is left alone";
    EXPECT_EQ(second->History().Stack().count(), 1) << "one step";
    second->History().Undo();
    EXPECT_TRUE(second->Document().Items().empty());
    view->close();

    // Chosen in File > Open without the extension: its bytes tell.
    form->OpenFiles({bare});
    EXPECT_TRUE(form->findChild<ItemFileView*>());
    EXPECT_EQ(form->CharacterWindows().size(), windows);
}

// With no free place in the inventory, stash or cube, Load into says so and
// changes nothing; one free cell anywhere takes the item.
TEST_F(ItemClipboardTest, LoadIntoAFullCharacterSaysSoAndChangesNothing) {
    const DiabloItem potion(MakeRecord(0x113));
    // Ends up as the last cube cell filled. The cube is the last grid in the loop, so the item in
    // that cell is also the last in the document's list.
    std::optional<GridCell> spare;
    // The whole filling runs inside one history change, which is why the stack holds exactly one
    // step afterwards.
    second->History().Change("Fill", [&] {
        for (const LocationKind grid : {LocationKind::Inventory, LocationKind::Stash, LocationKind::Cube})
            while (const std::optional<GridCell> cell = secondEditor->Model().FreePlace(potion, grid)) {
                auto filler = potion.Clone();
                // Row before column here, although the cell is drawn from a model that selects by
                // column and row.
                filler->SetLocation(grid, cell->row, cell->column);
                second->Document().Change([&](CharacterEdit& set) { set.Items().push_back(std::move(filler)); });
                // FreePlace answers from the editor's grids, and the document was changed behind
                // the editor's back. Without the rebuild the same cell would be offered again and
                // the loop would not end.
                secondEditor->RebuildLocationGrids();
                if (grid == LocationKind::Cube) spare = cell;
            }
    });
    ASSERT_TRUE(spare);
    const std::size_t held = second->Document().Items().size();
    EXPECT_FALSE(form->LoadItemOfFileInto(second, potion));
    EXPECT_EQ(second->Document().Items().size(), held);
    EXPECT_EQ(second->History().Stack().count(), 1) << "no step beside the filling";
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Error: The inventory, the stash and the cube have no "
                                                            "free place for the item: nothing was loaded"}));

    // Removes the last item, which is the potion at the spare cell, so that cell becomes the one
    // free place in all three grids.
    second->History().Change("Free",
                             [&] { second->Document().Change([&](CharacterEdit& set) { set.Items().pop_back(); }); });
    secondEditor->RebuildLocationGrids();
    EXPECT_TRUE(form->LoadItemOfFileInto(second, potion));
    // One item was taken out and one loaded, so the count is back at its full value, and the
    // loaded item is at the end of the list.
    ASSERT_EQ(second->Document().Items().size(), held);
    const ItemLocation at = second->Document().Items().back()->GetLocation();
    EXPECT_EQ(at.kind, LocationKind::Cube);
    EXPECT_EQ(at.row, spare->row);
    EXPECT_EQ(at.column, spare->column);
}

TEST_F(ItemClipboardTest, ADamagedItemFileIsRefusedWithItsMessage) {
    // Ten bytes are fewer than the 27 of this record, so reading has to stop in the middle of it.
    const std::string cut = dir.Write("cut.ite", Bytes(sword.begin(), sword.begin() + 10));
    const std::size_t windows = form->CharacterWindows().size();
    form->OpenCommandLineFiles({cut});
    // A refused item file must not fall through to being opened as a character either, hence both
    // checks.
    EXPECT_FALSE(form->findChild<ItemFileView*>());
    EXPECT_EQ(form->CharacterWindows().size(), windows);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("ends before the item's record does"), std::string::npos)
        << dialogs.shown[0].text;
}

TEST_F(ItemClipboardTest, CopyAGemmedItemIntoAnotherCharacter) {
    SelectInventory(firstEditor, 0, 0);
    form->CopyClick();
    ASSERT_TRUE(memory.payload);
    // 4 bytes of gem count and three records of 27 bytes, the sword and its two gems: 4 + 3 * 27 =
    // 85.
    EXPECT_EQ(memory.payload->size(), 85u);

    // Copy and Paste act on the active editor, so the target has to be activated before its cell
    // is chosen and Paste is called.
    Activate(secondEditor);
    secondEditor->Model().SelectGridCell(LocationKind::Stash, 2, 1);
    form->PasteClick();
    const ItemList& items = second->Document().Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetGems().size(), 2u);
    EXPECT_EQ(items[0]->GetGems()[1]->GetItemType(), 0x164u);
    const ItemLocation at = items[0]->GetLocation();
    EXPECT_EQ(at.kind, LocationKind::Stash);
    EXPECT_EQ(at.row, 1);
    EXPECT_EQ(at.column, 2);
    // The expected record is made by moving a copy of the source record to row 1, column 2. Only
    // the records are compared; the gems were checked separately above.
    ItemRecord expected = sword;
    DiabloItem placed(expected);
    placed.SetLocation(LocationKind::Stash, 1, 2);
    placed.SetGemCount(2);
    EXPECT_EQ(items[0]->Raw(), placed.Raw()) << "the record is the same but for its location";
    EXPECT_TRUE(second->Document().Modified());
    // Copying must not count as a change to the character the item came from.
    EXPECT_FALSE(first->Document().Modified());
}

TEST_F(ItemClipboardTest, CutThenPasteBackAndPasteTwice) {
    SelectInventory(firstEditor, 0, 0);
    form->CutClick();
    // The ear is what remains.
    EXPECT_EQ(first->Document().Items().size(), 1u);
    EXPECT_TRUE(first->Document().Modified());
    form->PasteClick();  // the same slot is still selected
    ASSERT_EQ(first->Document().Items().size(), 2u);
    // A pasted item is appended to the list. It returns to the slot it was cut from, so even the
    // location bits match and the record equals the original byte for byte.
    EXPECT_EQ(first->Document().Items().back()->Raw(), sword);

    Activate(secondEditor);
    // The two pastes go to different columns so that neither finds its place taken by the other.
    secondEditor->Model().SelectGridCell(LocationKind::Inventory, 3, 0);
    form->PasteClick();
    secondEditor->Model().SelectGridCell(LocationKind::Inventory, 6, 0);
    form->PasteClick();
    EXPECT_EQ(second->Document().Items().size(), 2u) << "one held item pastes many times";
}

TEST_F(ItemClipboardTest, AnEarTravelsAsThirtyOneBytes) {
    SelectInventory(firstEditor, 5, 0);
    form->CopyClick();
    ASSERT_TRUE(memory.payload);
    // An ear has no gems, so the payload is the 4-byte count and one 27-byte record: 4 + 27 = 31.
    EXPECT_EQ(memory.payload->size(), 31u);
    EXPECT_EQ(ReadLE(memory.payload->data(), {0, 4}), 0u);
}

// A 31-byte item with a 15-byte gem, put on the clipboard by another running
// copy, is pasted with its gem; copied again, it travels at its own lengths,
// the same bytes but for its location.
TEST_F(ItemClipboardTest, AnExtendedItemWithItsGemTravelsUnchanged) {
    ItemRecord lance = test::MakeExtendedRecord("lsd", 0, 0x3C);
    SetBits(lance, kExtendedLayout.container, container::Inventory);
    SetBits(lance, {243, 5}, 0);
    DiabloItem held(lance);
    held.AddGem(test::MakeSimpleGemRecord("gcv"));
    // Written straight to the transport without a Copy, so the form holds no item and the paste
    // has nothing but these bytes to work from.
    memory.payload = MakeClipboardPayload(held);
    // The lengths differ from the 27-byte records of the other tests: the item takes 31 bytes and
    // its gem 15, so a reader that assumed one fixed size would split the payload wrongly.
    ASSERT_EQ(memory.payload->size(), 4u + 31 + 15);
    const Bytes sent = *memory.payload;

    SelectInventory(secondEditor, 4, 1);
    form->PasteClick();
    const ItemList& items = second->Document().Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->Raw().size(), 31u);
    ASSERT_EQ(items[0]->GetGems().size(), 1u);
    EXPECT_EQ(items[0]->GetGems()[0]->Raw(), test::MakeSimpleGemRecord("gcv"));
    // Row 1, column 4 is the cell selected above as column 4, row 1; the gem count of 1 matches
    // the single gem that came along.
    DiabloItem placed(held.Raw());
    placed.SetLocation(LocationKind::Inventory, 1, 4);
    placed.SetGemCount(1);
    EXPECT_EQ(items[0]->Raw(), placed.Raw()) << "the record is the same but for its location";

    // Emptied first, so that whatever is found after the Copy was put there by the Copy and is not
    // left from the paste.
    memory.payload.reset();
    SelectInventory(secondEditor, 4, 1);
    form->CopyClick();
    ASSERT_TRUE(memory.payload);
    ASSERT_EQ(memory.payload->size(), sent.size());
    // The first 35 bytes, count and record, are left out because the record now has another
    // location. Comparing to the end of the sent bytes is in bounds because the sizes were
    // asserted equal just before.
    EXPECT_TRUE(std::equal(sent.begin() + 4 + 31, sent.end(), memory.payload->begin() + 4 + 31)) << "the gem";
    const ItemPtr back = ReadClipboardPayload(*memory.payload);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Raw(), placed.Raw());
}

TEST_F(ItemClipboardTest, HeldGemsWinOverAPayloadWithTheSameRecord) {
    SelectInventory(firstEditor, 0, 0);
    form->CopyClick();
    // Keeps the count and the sword's record and drops both gem records, then sets the count to 0.
    // The record still equals that of the held item, so two gems after the paste can only have
    // come from the held item.
    Bytes bare(memory.payload->begin(), memory.payload->begin() + 31);
    WriteLE(bare.data(), {0, 4}, 0);
    memory.payload = bare;
    SelectInventory(secondEditor, 0, 0);
    form->PasteClick();
    ASSERT_EQ(second->Document().Items().size(), 1u);
    EXPECT_EQ(second->Document().Items()[0]->GetGems().size(), 2u);
}

TEST_F(ItemClipboardTest, PayloadsOfOtherPrograms) {
    Activate(secondEditor);
    struct Case {
        const char* name;
        Bytes payload;
        // Counts everything in the character, not what one case added: the cases share one
        // document, so their order matters.
        std::size_t items;  // in the second character afterwards
        std::size_t gems;
    };
    DiabloItem three(MakeRecord(0x19));
    for (unsigned i = 0; i < 3; ++i) three.AddGem(MakeGemRecordOf(0x150 + i));
    // Starts as a well-formed payload of an item and three gems, 4 + 4 * 27 = 112 bytes. It then
    // claims 7 gems and is padded to 400 bytes; three gems are expected all the same, and the
    // padding must not turn into more.
    Bytes oversized = MakeClipboardPayload(three);
    WriteLE(oversized.data(), {0, 4}, 7);
    oversized.resize(400, 0xEE);
    // The 30 bytes of the first case are one short of the smallest payload used here, 4 + 27 = 31,
    // so nothing is pasted, and no message is shown.
    const Case cases[] = {
        {"shorter than a record", Bytes(30, 0x4A), 0, 0},
        {"count above 3, oversized", oversized, 1, 3},
    };
    for (const auto& c : cases) {
        memory.payload = c.payload;
        secondEditor->Model().SelectGridCell(LocationKind::Inventory, 0, 0);
        form->PasteClick();
        ASSERT_EQ(second->Document().Items().size(), c.items) << c.name;
        // The list is empty after the first case, and calling back() on an empty list is
        // undefined.
        if (c.items) {
            EXPECT_EQ(second->Document().Items().back()->GetGems().size(), c.gems) << c.name;
        }
        EXPECT_TRUE(dialogs.Messages().empty()) << c.name;
    }
}

TEST_F(ItemClipboardTest, CommandsActOnlyInAnItemEditor) {
    // Makes the character window the active one instead of its item editor, so Copy has no editor
    // to act on.
    form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    form->CopyClick();
    EXPECT_FALSE(memory.payload);
    EXPECT_EQ(form->HeldItem(), nullptr);

    // Nothing selected: the held item goes, the clipboard keeps what it had.
    SelectInventory(firstEditor, 0, 0);
    form->CopyClick();
    // Column 9, row 3 is an empty cell, so this Copy has no item to take.
    SelectInventory(firstEditor, 9, 3);
    form->CopyClick();
    EXPECT_EQ(form->HeldItem(), nullptr);
    ASSERT_TRUE(memory.payload);
    // Still the 85 bytes of the gemmed sword from the Copy before.
    EXPECT_EQ(memory.payload->size(), 85u);
    SelectInventory(secondEditor, 1, 1);
    form->PasteClick();
    // Nothing is held any more, so the item was rebuilt from the payload bytes.
    EXPECT_EQ(second->Document().Items().size(), 1u) << "paste takes the item from the clipboard again";
}

// Several items selected with Ctrl+click travel as a list to another
// character, keeping their arrangement; Shift+click selects a rectangle, and
// Cut takes the items away in one step.
TEST_F(ItemClipboardTest, SeveralItemsTravelAsAListToAnotherCharacter) {
    Activate(firstEditor);
    LocationGridWidget* grid = firstEditor->InventoryGrid;
    // This is the sword's second cell, not its corner: a click on a cell that an item covers
    // selects the whole item.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(0, 1).center());
    QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, grid->CellRect(5, 0).center());
    ASSERT_EQ(firstEditor->Model().SelectedItems().size(), 2u);
    EXPECT_TRUE(firstEditor->Model().SelectedItem()->IsEar()) << "the controls show the item clicked last";
    form->CopyClick();
    ASSERT_TRUE(memory.list);
    // Several items are offered as a list alone and not also as a single item.
    EXPECT_FALSE(memory.payload);
    const auto listed = ReadClipboardList(*memory.list);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ((*listed)[0]->Raw(), first->Document().Items()[0]->Raw());

    // The sword, at 0,0 in the source, goes to the selected cell, and the ear keeps its distance
    // of five columns: 2 + 5 = column 7, both in row 1.
    SelectInventory(secondEditor, 2, 1);
    form->PasteClick();
    // A reference to the document's own list, so the size checked after the second paste already
    // includes the new copies.
    const ItemList& items = second->Document().Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetGems().size(), 2u);
    EXPECT_EQ(items[0]->GetLocation().column, 2);
    EXPECT_EQ(items[0]->GetLocation().row, 1);
    EXPECT_EQ(items[1]->GetLocation().column, 7);
    EXPECT_EQ(items[1]->GetLocation().row, 1);
    EXPECT_EQ(secondEditor->Model().SelectedItems().size(), 2u);
    // The text of the Undo entry is read after this signal, which is emitted by hand because the
    // menu is never really opened.
    emit form->Edit1->aboutToShow();
    EXPECT_EQ(form->UndoItem->text(), "&Undo Paste Items");
    // Pasted again on them: nothing is replaced; the copies take free places.
    form->PasteClick();
    EXPECT_EQ(items.size(), 4u);
    EXPECT_TRUE(dialogs.Messages().empty());
    // Onto an empty corpse: both, with the corpse's warning.
    secondEditor->Model().SelectCorpseRow(0);
    form->PasteClick();
    EXPECT_EQ(second->Document().CorpseItems().size(), 2u);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].rfind("WARNING: If you die", 0), 0u) << dialogs.Messages()[0];

    Activate(firstEditor);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(0, 0).center());
    // The rectangle spans columns 0 to 6 and rows 0 to 2, which takes in the sword at column 0 and
    // the ear at 5,0.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::ShiftModifier, grid->CellRect(6, 2).center());
    EXPECT_EQ(firstEditor->Model().SelectedItems().size(), 2u);
    // Both drawn as selected (looked at below the name each shows at the top).
    const QImage look = grid->grab().toImage();
    for (const QPoint cell : {QPoint(0, 2), QPoint(5, 0)})
        EXPECT_EQ(look.pixelColor(grid->CellRect(cell.x(), cell.y()).bottomRight() - QPoint(6, 6)), QColor(255, 255, 0))
            << cell.x();
    form->CutClick();
    EXPECT_TRUE(first->Document().Items().empty());
    emit form->Edit1->aboutToShow();
    EXPECT_EQ(form->UndoItem->text(), "&Undo Cut Items");
    // A single undo has to bring both items back, which shows that the cut was one step.
    form->UndoItem->trigger();
    EXPECT_EQ(first->Document().Items().size(), 2u);
}

TEST_F(ItemClipboardTest, ADamagedListIsRefusedAndChangesNothing) {
    // A list begins with its item count, here 2, and puts a four-byte length before each item. The
    // first item claims 31 bytes but just 3 follow, so the list ends too early.
    memory.list = Bytes{2, 0, 0, 0, 31, 0, 0, 0, 1, 2, 3};
    SelectInventory(secondEditor, 0, 0);
    form->PasteClick();
    EXPECT_TRUE(second->Document().Items().empty());
    EXPECT_FALSE(second->Document().Modified());
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<std::string>{"Error: The items on the clipboard are damaged and cannot be "
                                        "pasted: nothing was changed"}));
}

// Edit > Move to Stash, Inventory and Cube, each with its key.
TEST_F(ItemClipboardTest, MoveCommandsPutTheSelectedItemInTheFirstFreePlace) {
    EXPECT_EQ(form->MoveToStashItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    EXPECT_EQ(form->MoveToInventoryItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_2));
    EXPECT_EQ(form->MoveToCubeItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_3));
    SelectInventory(firstEditor, 0, 0);
    EXPECT_TRUE(form->MoveToStashItem->isEnabled());
    EXPECT_FALSE(form->MoveToInventoryItem->isEnabled()) << "the sword lies in the inventory";
    EXPECT_TRUE(form->MoveToCubeItem->isEnabled());

    form->MoveToStashItem->trigger();
    // Taken after the move and good only until the undo below, which replaces the item objects;
    // from there on the item is looked up in the document again.
    DiabloItem* moved = first->Document().Items()[0].get();
    EXPECT_EQ(moved->GetLocation().kind, LocationKind::Stash);
    EXPECT_EQ(moved->GetLocation().column, 0);
    EXPECT_EQ(firstEditor->Model().SelectedItem(), moved) << "it stays selected";
    EXPECT_FALSE(form->MoveToStashItem->isEnabled());
    EXPECT_TRUE(form->MoveToInventoryItem->isEnabled());
    emit form->Edit1->aboutToShow();
    EXPECT_EQ(form->UndoItem->text(), "&Undo Move Item");
    // Undo replaces the item objects while the sword is selected; the menu
    // follows without reading the old ones.
    form->UndoItem->trigger();
    EXPECT_EQ(first->Document().Items()[0]->GetLocation().kind, LocationKind::Inventory);
    EXPECT_FALSE(form->MoveToStashItem->isEnabled()) << "the stash's corner is empty again";

    // The second character's cube is full: a message, and nothing changes.
    second->History().Change("Fill", [&] {
        // Four rows of three columns, one potion in each cell, fill the cube completely.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column) {
                auto potion = std::make_unique<DiabloItem>(MakeRecord(0x113));
                potion->SetLocation(LocationKind::Cube, row, column);
                second->Document().Change([&](CharacterEdit& set) { set.Items().push_back(std::move(potion)); });
            }
        // The ring is the item to be moved. It is added last, so the check below finds it at the
        // end of the list.
        auto ring = std::make_unique<DiabloItem>(MakeRecord(0x119));
        ring->SetLocation(LocationKind::Inventory, 0, 0);
        second->Document().Change([&](CharacterEdit& set) { set.Items().push_back(std::move(ring)); });
    });
    // The document was changed directly, so the editor's grids must catch up before a cell is
    // selected and a free place is sought.
    secondEditor->RebuildLocationGrids();
    SelectInventory(secondEditor, 0, 0);
    form->MoveToCubeItem->trigger();
    EXPECT_EQ(second->Document().Items().back()->GetLocation().kind, LocationKind::Inventory);
    EXPECT_EQ(second->History().Stack().count(), 1) << "no step beside the filling";
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<std::string>{"Error: The Horadric cube has no free place for the selected "
                                        "items: nothing was moved"}));
}

// Tab moves the focus frame onto the sword while an empty cube cell stays
// selected: the Move commands and their keys act on the sword at once.
TEST_F(ItemClipboardTest, MoveCommandsFollowTheFocusFrame) {
    Activate(firstEditor);
    form->activateWindow();
    // Focus and key shortcuts need an active window; without this wait the rest would depend on
    // how fast the window system is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    firstEditor->Model().SelectGridCell(LocationKind::Cube, 0, 0);
    firstEditor->CubeGrid->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(firstEditor->Model().SelectedItem(), nullptr);
    EXPECT_FALSE(form->MoveToStashItem->isEnabled()) << "the frame is on the empty cube cell";

    firstEditor->InventoryGrid->setFocus(Qt::TabFocusReason);
    // The selection has not moved from the cube, so the enabled state checked next can only come
    // from the focus frame.
    ASSERT_EQ(firstEditor->Model().SelectedLocation(), LocationKind::Cube);
    EXPECT_TRUE(form->MoveToStashItem->isEnabled());
    EXPECT_FALSE(form->MoveToInventoryItem->isEnabled()) << "the sword lies in the inventory";
    EXPECT_TRUE(form->MoveToCubeItem->isEnabled());
    QTest::keyClick(firstEditor->InventoryGrid, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(first->Document().Items()[0]->GetLocation().kind, LocationKind::Stash);

    // The focus frame on a corpse row: enabled by the row's item, not the selection.
    firstEditor->Model().SelectGridCell(LocationKind::Cube, 0, 0);
    firstEditor->CorpseStringGrid->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(form->MoveToStashItem->isEnabled()) << "the corpse is empty";
}

// The keys of the Move commands are no mnemonic of the item editor: with the
// gemmed sword selected the gem rows' labels are enabled, and each key still
// moves it.
TEST_F(ItemClipboardTest, TheMoveKeysWorkWhileTheGemRowsAreEnabled) {
    Activate(firstEditor);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    LocationGridWidget* inventory = firstEditor->InventoryGrid;
    QTest::mouseClick(inventory, Qt::LeftButton, {}, inventory->CellRect(0, 0).center());
    ASSERT_TRUE(firstEditor->GemmingGroupBox->isEnabled());
    // The pointer stays usable through all three moves, since a Move command changes the item in
    // place; an undo would not keep it.
    const DiabloItem* moved = first->Document().Items()[0].get();
    // The order matters: every target differs from the grid the sword is in at that moment, so
    // each command is enabled when its key is pressed. The sword starts in the inventory and ends
    // there.
    for (const auto& [action, grid] :
         {std::pair{form->MoveToStashItem, LocationKind::Stash}, std::pair{form->MoveToCubeItem, LocationKind::Cube},
          std::pair{form->MoveToInventoryItem, LocationKind::Inventory}}) {
        // Sent to whichever widget has the focus at the time, as real typing would be, so a label
        // that claimed the key would show up here.
        QTest::keySequence(QApplication::focusWidget(), action->shortcut());
        EXPECT_EQ(moved->GetLocation().kind, grid) << action->text().toStdString();
        // Checked again after each move, or the next key might be tried with the gem rows disabled
        // and prove nothing.
        ASSERT_TRUE(firstEditor->GemmingGroupBox->isEnabled());
    }
}

// The pointer rests where the sword lay while a Move command takes it away:
// the status bar tells where it lies now, and a pointer that comes into a
// grid shows the hint of the cell it is over.
TEST_F(ItemClipboardTest, TheStatusBarFollowsAMovedItem) {
    Activate(firstEditor);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const auto status = [&] { return form->statusBar()->currentMessage().toStdString(); };
    const std::string swordHint = "Short Sword; Quality: Cracked; Gem 1: Chipped Ruby; Gem 2: Chipped Skull; ";
    LocationGridWidget* inventory = firstEditor->InventoryGrid;
    QTest::mouseClick(inventory, Qt::LeftButton, {}, inventory->CellRect(0, 0).center());
    QTest::mouseMove(inventory, inventory->CellRect(0, 1).center());
    // The pointer is over the second cell, but the hint gives the place of the item, its top left
    // cell counted from 1, and so says row 1.
    ASSERT_EQ(status(), swordHint + "Inventory, row 1, column 1");
    // Takes the focus off the grid while the pointer stays, so the hint below does not depend on
    // the grid being focused.
    firstEditor->IdentifiedCheckBox->setFocus(Qt::TabFocusReason);

    form->MoveToStashItem->trigger();
    ASSERT_EQ(first->Document().Items()[0]->GetLocation().kind, LocationKind::Stash);
    EXPECT_EQ(status(), swordHint + "Stash, row 1, column 1");

    LocationGridWidget* stash = firstEditor->StashGrid;
    // Row 2 of column 0 is the lowest cell the sword covers in its new place, so the hint must
    // again name the sword and its corner.
    const QPointF over = stash->CellRect(0, 2).center();
    QEnterEvent enter(over, stash->mapToGlobal(over), stash->mapToGlobal(over));
    // The enter event is delivered without a mouse move, so the hint has to come from entering the
    // grid alone.
    QApplication::sendEvent(stash, &enter);
    EXPECT_EQ(status(), swordHint + "Stash, row 1, column 1");
    const QPointF beside = stash->CellRect(5, 5).center();
    QEnterEvent enterEmpty(beside, stash->mapToGlobal(beside), stash->mapToGlobal(beside));
    QApplication::sendEvent(stash, &enterEmpty);
    EXPECT_EQ(status(), "Stash slots");
}

// The system clipboard of the platform: the item replaces whatever was there.
class SystemClipboardTest : public ItemClipboardTest {
protected:
    // Destroyed before the members of the base fixture, which is possible because the base
    // TearDown() has already destroyed the form that uses it.
    QtClipboardTransport system;
    void SetUp() override {
        // Has to come before the base SetUp(), which builds the form with whatever transport is
        // set at that point.
        clipboard = &system;
        ItemClipboardTest::SetUp();
    }
};

TEST_F(SystemClipboardTest, CopyLeavesOnlyTheItemOnTheClipboard) {
    // Text is put there first, so that its absence after the Copy shows it was replaced and not
    // merely never present.
    QGuiApplication::clipboard()->setText("some text");
    SelectInventory(firstEditor, 0, 0);
    form->CopyClick();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->hasText());
    EXPECT_EQ(data->data(QtClipboardTransport::kMimeType).size(), 85);
    SelectInventory(secondEditor, 0, 0);
    form->PasteClick();
    ASSERT_EQ(second->Document().Items().size(), 1u);
    EXPECT_EQ(second->Document().Items()[0]->GetGems().size(), 2u);
}

TEST_F(SystemClipboardTest, SeveralItemsGoUnderTheListTypeAlone) {
    QGuiApplication::clipboard()->setText("some text");
    SelectInventory(firstEditor, 0, 0);
    // Adds the ear to the selection, leaving the sword selected, which makes this a copy of two
    // items.
    firstEditor->Model().ToggleCell(LocationKind::Inventory, 5, 0);
    form->CopyClick();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->hasText());
    EXPECT_FALSE(data->hasFormat(QtClipboardTransport::kMimeType));
    // The item count, then a length and a payload for each item: 4 + (4 + 85) + (4 + 31) = 128
    // bytes.
    EXPECT_EQ(data->data(QtClipboardTransport::kListMimeType).size(), 4 + 4 + 85 + 4 + 31);
    SelectInventory(secondEditor, 0, 0);
    form->PasteClick();
    EXPECT_EQ(second->Document().Items().size(), 2u);
}

}  // namespace
}  // namespace tallowby
