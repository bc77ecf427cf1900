// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/characterhistory.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "character/tmdichild.h"
#include "itemeditor/itemeditormodel.h"
#include "itemeditor/titemeditform.h"
#include "items/itemfile.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/itemeditor/editorfixture.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::MakeRecord;
using test::SaveBuilder;
using test::TempDir;

// Drives the undo history through a real main window, a character window and an item editor, with
// keys, clicks and menu commands, and compares the stored character with what the windows show. A
// change goes from a control into the CharacterDocument and becomes a step on the stack of that
// character's CharacterHistory; undo and redo put contents back and both windows follow. The
// fixture's helpers share one form, child and editor, and editor is null until Editor() has run.
// The last test does without windows, using two documents with a history and a model each.
constexpr unsigned kHandAxe = 0x00;  // 3 rows by 1 column

// A level 1 character without findings: a hand axe at the inventory's top
// left corner, socketed, with room for gems.
SaveBuilder Character() {
    SaveBuilder b;
    DiabloItem axe(MakeRecord(kHandAxe));
    axe.SetLocation(LocationKind::Inventory, 0, 0);
    axe.SetSocketed(true);
    // Raw() is read last, once the place and the socket flag are set, so the saved record carries
    // both.
    b.groups.push_back({axe.Raw()});
    return b;
}

// Opens one character file in a shown main window for each test. The dialogs object is declared
// before the form and so outlives it; tests queue answers in it and read back what was shown.
// child and editor are plain pointers to windows that go with the form: a test that closes the
// character window sets child to null, and one that rebuilds the form sets editor to null.
class HistoryTest : public ::testing::Test {
public:
    TempDir dir;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    std::unique_ptr<TMainForm> form;
    TMDIChild* child = nullptr;
    TItemEditForm* editor = nullptr;
    std::string path;

    void SetUp() override {
        form = std::make_unique<TMainForm>(MainFormServices{settings, dialogs, clipboard, dir.File("newbie.d2s")});
        form->show();
        // Focus changes and shortcut keys work only in an active window, and the tests send both.
        QApplication::setActiveWindow(form.get());
        path = dir.Write("char.d2s", Character().Build());
        child = form->CharacterWindowOpen(path, false);
        ASSERT_TRUE(child);
    }
    // Also called in the middle of tests that rebuild the form for each of their cases. child is
    // null when a test has closed the window itself; otherwise its changes are discarded first, so
    // the form goes down with nothing unsaved in that character.
    void TearDown() override {
        if (child) child->Document().DiscardChanges();
        form.reset();
    }
    CharacterDocument& Doc() { return child->Document(); }
    QUndoStack& Steps() { return child->History().Stack(); }
    void ActivateCharacter() {
        form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
    }
    // Opens the item editor on the first call and makes it the active window on each call, so some
    // tests call it only to switch windows. The pointer is kept, which is why it must be null
    // again after the form has been rebuilt.
    TItemEditForm& Editor() {
        if (!editor) editor = form->OpenItemEditor(child);
        form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
        return *editor;
    }
    void SelectInventory(int column, int row) { Editor().Model().SelectGridCell(LocationKind::Inventory, column, row); }
    // Types `text` into the box and moves the focus on, as a user does.
    void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // A box such as StrengthEdit stores its text when it loses the focus; without this the
        // document would still hold the old value.
        edit->clearFocus();
    }
    // Qt sends activated only when a user chooses, not for setCurrentIndex, so the signal is
    // emitted by hand for code that listens to it.
    void Choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // What both windows show of the character in the controls a user can
    // change; with `page`, also the act page's boxes. The item editor's
    // controls count while an item is selected.
    std::string Shown(bool page = true) {
        QStringList out;
        const bool item = editor && editor->Model().SelectedItem();
        for (QWidget* window : {static_cast<QWidget*>(child), static_cast<QWidget*>(editor)}) {
            if (!window) continue;
            if (window == editor && !item) {
                out.push_back("no item selected");
                continue;
            }
            // Only enabled controls are listed, each with its object name, so a control that is
            // switched on or off changes the result just as a changed value does.
            for (QLineEdit* e : window->findChildren<QLineEdit*>())
                if (e->isEnabled()) out.push_back(e->objectName() + "=" + e->text());
            for (QComboBox* c : window->findChildren<QComboBox*>())
                if (c->isEnabled() && (page || !c->objectName().startsWith("Quest")))
                    out.push_back(c->objectName() + "=" + QString::number(c->currentIndex()));
            // Without page the character window's check boxes are all left out, while the item
            // editor's still count.
            for (QCheckBox* b : window->findChildren<QCheckBox*>())
                if (b->isEnabled() && (page || window != child))
                    out.push_back(b->objectName() + "=" + (b->isChecked() ? "1" : "0"));
        }
        if (item) out.push_back(editor->RawDataLabel->text());
        return out.join('\n').toStdString();
    }
};

// Runs each row on a new form, so that the one step expected on the stack is the row's own. The
// document's bytes and the visible controls are recorded before and after the change; undo must
// bring back the first pair and redo the second. Comparing both catches a history that restores
// the data but leaves a window showing the old state, or the reverse.
TEST_F(HistoryTest, EachKindOfChangeIsOneStepThatUndoesAndRedoesInBothWindows) {
    struct Case {
        const char* step;
        std::function<void(HistoryTest&)> prepare;  // selects what the change works on
        std::function<void(HistoryTest&)> change;
        // Rows that leave this out compare everything; only the COW LEVEL row gives false.
        bool samePage = true;  // the change leaves the act page where it was
    };
    auto none = [](HistoryTest&) {};
    auto axe = [](HistoryTest& t) { t.SelectInventory(0, 0); };
    const Case cases[] = {
        // The character window.
        {"Strength", none, [](HistoryTest& t) { t.Type(t.child->StrengthEdit, "77"); }},
        {"Character Name", none, [](HistoryTest& t) { t.Type(t.child->CharNameEdit, "Renamed"); }},
        {"Level", none, [](HistoryTest& t) { t.Type(t.child->LevelEdit, "12"); }},
        {"Gold on person", none, [](HistoryTest& t) { t.Type(t.child->GoldPersonEdit, "999"); }},
        {"Skill Level", [](HistoryTest& t) { t.Choose(t.child->SkillComboBox, 3); },
         [](HistoryTest& t) { t.Type(t.child->SkillEdit, "7"); }},
        {"Class", none, [](HistoryTest& t) { t.Choose(t.child->ClassComboBox, 4); }},
        {"Hardcore", none, [](HistoryTest& t) { t.Choose(t.child->HardcoreComboBox, 1); }},
        {"Waypoint", none, [](HistoryTest& t) { t.child->WayPointCheckBoxes[2]->click(); }},
        {"Quest Status", none, [](HistoryTest& t) { t.child->QuestCheckBoxes[1]->click(); }},
        {"Max Skills", none, [](HistoryTest& t) { t.child->MaxSkillsButton->click(); }},
        {"Set all waypoints", none, [](HistoryTest& t) { t.child->SetWaypointsButton->click(); }},
        {"Complete all quests", none, [](HistoryTest& t) { t.child->CompleteQuestsButton->click(); }},
        {"COW LEVEL", none, [](HistoryTest& t) { t.child->CowButton->click(); }, false},
        // The item editor.
        {"Durability", axe, [](HistoryTest& t) { t.Type(t.editor->CurrentDurabilityEdit, "42"); }},
        {"Identified", axe, [](HistoryTest& t) { t.editor->IdentifiedCheckBox->click(); }},
        {"Item Type", axe, [](HistoryTest& t) { t.Choose(t.editor->ItemTypeComboBox, 5); }},
        {"Quality", axe, [](HistoryTest& t) { t.Choose(t.editor->NameColorComboBox, 3); }},
        {"Unique Item", axe, [](HistoryTest& t) { t.Choose(t.editor->UniqueItemComboBox, 0); }},
        {"Gem", axe, [](HistoryTest& t) { t.Choose(t.editor->GemTypeComboBox0, 2); }},
        {"New Potion", [](HistoryTest& t) { t.SelectInventory(5, 0); },
         [](HistoryTest& t) { t.editor->NewItemButton->click(); }},
        {"Remove Item", axe, [](HistoryTest& t) { t.editor->RemoveButton->click(); }},
        {"Cut Item", axe, [](HistoryTest& t) { t.form->CutClick(); }},
        {"Paste Item",
         [](HistoryTest& t) {
             // Copying belongs to the preparation, so that only the paste is measured; it must
             // leave the stack empty.
             t.SelectInventory(0, 0);
             t.form->CopyClick();
             t.SelectInventory(6, 0);
         },
         [](HistoryTest& t) { t.form->PasteClick(); }},
        {"Load Item",
         [](HistoryTest& t) {
             DiabloItem ring(MakeRecord(0x119));
             ASSERT_TRUE(WriteItemFile(t.dir.File("ring.ite"), ring, false));
             // Queues the path as the answer to the file dialog that the Load button will ask for.
             t.dialogs.fileNames.push_back(t.dir.File("ring.ite"));
             t.SelectInventory(8, 1);
         },
         [](HistoryTest& t) { t.editor->LoadButton->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // The fixture has already set up once before the loop, so each row first takes that form
        // down. The editor pointer is cleared in between because its window went with the form,
        // and Editor() would otherwise hand out the old one.
        TearDown();
        editor = nullptr;
        SetUp();
        c.prepare(*this);
        // Taken after the preparation, so that selecting a skill or an item belongs to the
        // starting state. The empty stack below shows that preparing made no step.
        const Bytes before = Doc().SaveToBytes();
        const auto shownBefore = Shown(c.samePage);
        ASSERT_EQ(Steps().count(), 0);

        c.change(*this);
        const Bytes after = Doc().SaveToBytes();
        const auto shownAfter = Shown(c.samePage);
        // If the change altered nothing, the byte comparisons after undo and redo would pass
        // without proving anything.
        ASSERT_NE(after, before);
        EXPECT_EQ(Steps().count(), 1);
        EXPECT_TRUE(Doc().Modified());
        EXPECT_TRUE(form->UndoItem->isEnabled());
        // The ampersand marks the menu's shortcut letter in Qt; the rest is the step's name, which
        // must be the row's own text.
        EXPECT_EQ(form->UndoItem->text(), QString("&Undo ") + c.step);

        form->UndoItem->trigger();
        EXPECT_EQ(Doc().SaveToBytes(), before);
        EXPECT_FALSE(Doc().Modified());
        EXPECT_EQ(Shown(c.samePage), shownBefore);
        // The row's step was the only one, so undoing it must switch the command off.
        EXPECT_FALSE(form->UndoItem->isEnabled());
        EXPECT_EQ(form->RedoItem->text(), QString("&Redo ") + c.step);

        form->RedoItem->trigger();
        EXPECT_EQ(Doc().SaveToBytes(), after);
        EXPECT_TRUE(Doc().Modified());
        EXPECT_EQ(Shown(c.samePage), shownAfter);
        EXPECT_EQ(Steps().count(), 1);
    }
}

TEST_F(HistoryTest, AnItemThatDisappearsLeavesTheEditorOnAValidPlace) {
    TItemEditForm& e = Editor();
    SelectInventory(0, 0);
    ASSERT_NE(e.Model().SelectedItem(), nullptr);
    e.RemoveButton->click();
    ASSERT_EQ(e.Model().SelectedItem(), nullptr);

    form->UndoItem->trigger();  // the axe is back, in the selected place
    ASSERT_NE(e.Model().SelectedItem(), nullptr);
    // Compared with the item the document holds now: a pointer kept from before the removal need
    // not be valid any more.
    EXPECT_EQ(e.Model().SelectedItem(), Doc().Items().front().get());
    EXPECT_TRUE(e.RemoveButton->isEnabled());

    form->RedoItem->trigger();  // gone again: nothing selected, nothing points at it
    EXPECT_EQ(e.Model().SelectedItem(), nullptr);
    EXPECT_FALSE(e.RemoveButton->isEnabled());
    // The grid holds item pointers of its own, so it has to be emptied along with the selection.
    EXPECT_EQ(e.Model().Locations().Grid(LocationKind::Inventory)->CellItem(0, 0), nullptr);

    // A change in the character window, undone while the editor shows the axe.
    form->UndoItem->trigger();
    ActivateCharacter();
    child->MaxSkillsButton->click();
    Editor();
    form->UndoItem->trigger();
    // The undone step concerned skills only, yet the editor's selection must still be the item
    // that the document holds afterwards.
    EXPECT_EQ(e.Model().SelectedItem(), Doc().Items().front().get());
    EXPECT_EQ(Doc().GetSkillLevel(0), 0);
}

// Strength goes from 0 to 20 to 30 and is saved at 30. One undo gives 20 and a modified document,
// the redo 30 and a clean one. Two undos lead to 0, and the save there moves the clean state to 0,
// so redoing to 20 is now a change and undoing it is clean again.
TEST_F(HistoryTest, ModifiedFollowsTheHistoryAndTheSavedState) {
    Type(child->StrengthEdit, "20");
    Type(child->StrengthEdit, "30");
    ASSERT_TRUE(child->SaveCharacterData(""));
    EXPECT_FALSE(Doc().Modified());
    EXPECT_TRUE(Steps().canUndo());  // the history stays after a save

    form->UndoItem->trigger();
    EXPECT_EQ(Doc().GetStrength(), 20);
    EXPECT_TRUE(Doc().Modified());
    form->RedoItem->trigger();  // back at what was saved
    EXPECT_EQ(Doc().GetStrength(), 30);
    EXPECT_FALSE(Doc().Modified());

    // Undoing past the saved state is a change; saving there moves the clean state.
    form->UndoItem->trigger();
    form->UndoItem->trigger();
    EXPECT_EQ(Doc().GetStrength(), 0);
    EXPECT_TRUE(Doc().Modified());
    ASSERT_TRUE(child->SaveCharacterData(""));
    form->RedoItem->trigger();
    EXPECT_TRUE(Doc().Modified());
    form->UndoItem->trigger();
    EXPECT_FALSE(Doc().Modified());

    // Undoing back to what was saved needs no close question.
    Type(child->EnergyEdit, "5");
    form->UndoItem->trigger();
    EXPECT_FALSE(Doc().Modified());
    const std::size_t shown = dialogs.shown.size();
    QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    EXPECT_TRUE(sub->close());
    // The count is compared with the one taken before closing, so a question that was asked would
    // show even if it had been answered.
    EXPECT_EQ(dialogs.shown.size(), shown);
    // The closed window must not be touched again, and TearDown skips a null child.
    child = nullptr;
}

TEST_F(HistoryTest, AnEditThatTheSaveStoresIsAStepOfItsOwn) {
    // Typed, and the focus then went to another window: the box has not committed.
    child->StrengthEdit->setFocus();
    child->StrengthEdit->selectAll();
    QTest::keyClicks(child->StrengthEdit, "66");
    // A box outside the form takes the focus, like another window on the user's desktop. The
    // assertion below confirms that 66 is still only typed and the document still holds 0.
    QLineEdit elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    elsewhere.setFocus();
    ASSERT_EQ(Doc().GetStrength(), 0);

    // The save first stores the typing as a step and then writes, so the clean state lies after
    // that step: undoing it makes the document modified, redoing it makes it clean.
    ASSERT_TRUE(child->SaveCharacterData(""));
    EXPECT_EQ(Doc().GetStrength(), 66);
    EXPECT_EQ(Steps().count(), 1);
    EXPECT_EQ(Steps().undoText(), "Strength");
    child->History().Undo();
    EXPECT_EQ(Doc().GetStrength(), 0);
    EXPECT_TRUE(Doc().Modified());
    child->History().Redo();
    EXPECT_FALSE(Doc().Modified());
}

TEST_F(HistoryTest, UndoNeverReachesPastTheLoad) {
    const Bytes loaded = Doc().SaveToBytes();
    EXPECT_FALSE(form->UndoItem->isEnabled());
    Type(child->StrengthEdit, "11");
    child->MaxSkillsButton->click();
    SelectInventory(0, 0);
    // The selection above has opened the item editor, so the pointer is set by now.
    editor->RemoveButton->click();
    // Five undos for three steps; the two left over must do nothing.
    for (int i = 0; i < 5; ++i) child->History().Undo();
    EXPECT_EQ(Doc().SaveToBytes(), loaded);
    EXPECT_FALSE(Steps().canUndo());
    EXPECT_FALSE(Doc().Modified());
    // The stack's count includes undone steps that can still be redone, so it stays at three.
    EXPECT_EQ(Steps().count(), 3);
}

TEST_F(HistoryTest, EachCharacterHasAHistoryOfItsOwn) {
    TMDIChild* first = child;
    // The newly opened window becomes the active one, which is why the undo command first names
    // the step of this character.
    TMDIChild* second = form->CharacterWindowOpen(dir.Write("other.d2s", Character().Build()), false);
    ASSERT_TRUE(second);
    Type(first->StrengthEdit, "21");
    Type(second->EnergyEdit, "22");
    EXPECT_EQ(form->UndoItem->text(), "&Undo Energy");  // the active window's step
    ActivateCharacter();
    EXPECT_EQ(form->UndoItem->text(), "&Undo Strength");
    form->UndoItem->trigger();
    EXPECT_EQ(first->Document().GetStrength(), 0);
    EXPECT_EQ(second->Document().GetEnergy(), 22);
    EXPECT_TRUE(second->Document().Modified());
    // child is still the first character, and TearDown discards changes only there, so the second
    // is cleared here.
    second->Document().DiscardChanges();
}

TEST_F(HistoryTest, ContentsReadAgainStartANewHistory) {
    Type(child->StrengthEdit, "11");
    ASSERT_TRUE(Steps().canUndo());
    ASSERT_TRUE(child->Reload());  // the file as it is on disk
    EXPECT_FALSE(Steps().canUndo());
    EXPECT_FALSE(form->UndoItem->isEnabled());
    EXPECT_EQ(Doc().GetStrength(), 0);
    EXPECT_FALSE(Doc().Modified());

    // Contents put back that are not on disk stay unsaved, also after undoing every later step.
    Doc().Change([&](CharacterEdit& set) { set.SetStrength(33); });
    // The strength was set straight in the document, past the history. After this call the stack
    // is empty and the contents count as unsaved, even with all later steps undone: the energy
    // goes back, the strength stays at 33.
    child->ContentsReplaced(true);
    EXPECT_FALSE(Steps().canUndo());
    Type(child->EnergyEdit, "4");
    form->UndoItem->trigger();
    EXPECT_EQ(Doc().GetStrength(), 33);
    EXPECT_TRUE(Doc().Modified());
}

TEST_F(HistoryTest, KeepsAtLeastTwoHundredStepsWithinItsLimit) {
    CharacterHistory& history = child->History();
    const std::int32_t loaded = Doc().GetStrength();
    // Each round stores a new value, 1001 to 1250, so each is a real change. The count of 250
    // shows that steps with the same name, made one after another, are not merged.
    for (int i = 1; i <= 250; ++i) {
        ASSERT_TRUE(
            history.Change("Strength", [&] { Doc().Change([&](CharacterEdit& set) { set.SetStrength(1000 + i); }); }));
    }
    EXPECT_EQ(Steps().count(), 250);
    for (int i = 0; i < 250; ++i) history.Undo();
    EXPECT_EQ(Doc().GetStrength(), loaded);

    // All earlier steps are undone here, so the first new change throws them away. The values run
    // from 5001 up, and 20 more steps are made than the stack keeps. The first 20 are dropped, so
    // the oldest step left is the one that set 5021, and undoing it stops at 5020.
    for (int i = 1; i <= CharacterHistory::kUndoLimit + 20; ++i) {
        history.Change("Strength", [&] { Doc().Change([&](CharacterEdit& set) { set.SetStrength(5000 + i); }); });
    }
    EXPECT_EQ(Steps().count(), CharacterHistory::kUndoLimit);
    while (Steps().canUndo()) history.Undo();
    EXPECT_EQ(Doc().GetStrength(), 5020);  // the oldest steps were dropped
}

TEST_F(HistoryTest, AChangeThatStoresNothingIsNoStep) {
    // The box is filled with the number it already shows, so leaving it stores nothing new.
    Type(child->StrengthEdit, child->StrengthEdit->text());
    SelectInventory(3, 3);  // selecting places changes nothing
    SelectInventory(0, 0);
    Choose(child->SkillComboBox, 2);
    EXPECT_EQ(Steps().count(), 0);
    // The description is kept by item files only: no step, and kept by a later undo.
    Type(editor->ItemDescriptionEdit, "my axe");
    EXPECT_EQ(Steps().count(), 0);
    editor->IdentifiedCheckBox->click();
    // The undo brings back the item as it was before the click; the description was typed before
    // that and must come through.
    form->UndoItem->trigger();
    EXPECT_EQ(Doc().Items().front()->GetDescription(), "my axe");
}

TEST_F(HistoryTest, ADescriptionTypedAfterAStepStaysThroughItsUndoAndRedo) {
    // The description belongs to the item, not to the step before it.
    SelectInventory(0, 0);
    Type(editor->CurrentDurabilityEdit, "42");
    Type(editor->ItemDescriptionEdit, "my axe");
    ASSERT_EQ(Steps().count(), 1);
    // Undo runs first and redo on what it leaves, so the description is checked in both
    // directions, in the item and in its box.
    for (QAction* command : {form->UndoItem, form->RedoItem}) {
        SCOPED_TRACE(command->text().toStdString());
        command->trigger();
        EXPECT_EQ(Doc().Items().front()->GetDescription(), "my axe");
        EXPECT_EQ(editor->ItemDescriptionEdit->text(), "my axe");
    }
    // The redo brought the durability back, which shows that the two commands did work on the
    // step.
    EXPECT_EQ(Doc().Items().front()->GetCurrentDurability(), 42u);
    EXPECT_EQ(Steps().count(), 1);
    EXPECT_TRUE(Doc().Modified());
}

TEST_F(HistoryTest, UndoChosenWithTheMouseTakesBackTheTypingAndRedoBringsItBack) {
    // Typed in a box that keeps the focus, then Edit > Undo with the mouse in
    // either window: the typing is a step of its own, which the undo takes
    // back; the step before it stays, and redo brings the typing back.
    struct Case {
        const char* window;
        std::function<QLineEdit*(HistoryTest&)> box;
        // One unsigned type for both rows: the signed energy is cast so that it can be compared
        // like the quantity.
        std::function<std::uint32_t(HistoryTest&)> stored;
    };
    const Case cases[] = {
        {"character window", [](HistoryTest& t) { return t.child->EnergyEdit; },
         [](HistoryTest& t) { return static_cast<std::uint32_t>(t.Doc().GetEnergy()); }},
        {"item editor", [](HistoryTest& t) { return t.editor->QuantityEdit; },
         [](HistoryTest& t) { return t.Doc().Items().front()->GetQuantity(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        TearDown();
        editor = nullptr;
        SetUp();
        Type(child->StrengthEdit, "20");
        SelectInventory(0, 0);
        // Selecting the item left the item editor active. The energy row needs the character
        // window in front, so that its box can take the focus and the typing.
        if (c.box(*this) == child->EnergyEdit) ActivateCharacter();
        QLineEdit* box = c.box(*this);
        const std::uint32_t before = c.stored(*this);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "55");

        QMenuBar* bar = form->menuBar();
        // Opens the menu by a click on its place in the bar, the way a user would. Triggering the
        // action directly would leave out what the menu does to the focus and to text not yet
        // stored.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(form->Edit1->menuAction()).center());
        ASSERT_TRUE(form->Edit1->isVisible());
        if (box == child->EnergyEdit) {
            EXPECT_EQ(form->UndoItem->text(), "&Undo Energy") << "Undo names what it takes back";
        }
        // Strength is on the stack and 55 is typed in the box. The typing has to become a step
        // before the undo runs; otherwise the undo would take back the strength of 20 instead.
        QTest::mouseClick(form->Edit1, Qt::LeftButton, {}, form->Edit1->actionGeometry(form->UndoItem).center());
        EXPECT_EQ(Doc().GetStrength(), 20) << "the step before the typing stays";
        EXPECT_EQ(c.stored(*this), before);
        EXPECT_EQ(box->text(), QString::number(before));

        form->RedoItem->trigger();
        EXPECT_EQ(c.stored(*this), 55u);
        EXPECT_EQ(box->text(), "55");
        // The strength and the typing: undoing and redoing through the menu must not add a step.
        EXPECT_EQ(Steps().count(), 2);
    }
}

TEST_F(HistoryTest, TypingTakenBackInTheBoxLeavesNothingToSave) {
    auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    child->EnergyEdit->setFocus();
    QTest::keyClicks(child->EnergyEdit, "9");
    EXPECT_TRUE(frame->isWindowModified()) << "typing is a change";
    // The box undoes its own text and is back at the stored 0, so the frame must lose its mark
    // again.
    QTest::keyClick(child->EnergyEdit, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(child->EnergyEdit->text(), "0");
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_FALSE(Doc().Modified());
    const std::size_t shown = dialogs.shown.size();
    QPointer<QMdiSubWindow> sub = frame;
    EXPECT_TRUE(sub->close());
    EXPECT_EQ(dialogs.shown.size(), shown) << "no question";
    child = nullptr;
}

TEST_F(HistoryTest, ASaveAfterUndoingAnItemEditorsStepsStillSaves) {
    // A new potion with its quantity typed, both undone while the editor is
    // open: the emptied boxes hold no typing that could keep a save back.
    TItemEditForm& e = Editor();
    SelectInventory(5, 0);
    e.NewItemButton->click();
    e.QuantityEdit->setFocus();
    e.QuantityEdit->selectAll();
    QTest::keyClicks(e.QuantityEdit, "5");
    // Tab leaves the box, which stores the 5 as the second step.
    QTest::keyClick(e.QuantityEdit, Qt::Key_Tab);
    ASSERT_EQ(Steps().count(), 2);
    ASSERT_EQ(Steps().undoText(), "Quantity");
    form->UndoItem->trigger();
    form->UndoItem->trigger();
    // Only the axe from the file is left, as the first undo took back the quantity and the second
    // the potion.
    ASSERT_EQ(Doc().Items().size(), 1u);

    ActivateCharacter();
    Type(child->StrengthEdit, "33");
    ASSERT_TRUE(Doc().Modified());
    // The save is started with the item editor in front, so it must find the character behind that
    // window.
    Editor();
    form->FileSaveItemClick();
    // A separate document reads the file back, so the check is on what was written and not on what
    // is in memory.
    CharacterDocument saved(path, false);
    ScriptedDialogs quiet;
    ASSERT_TRUE(saved.LoadCharacterData(quiet));
    EXPECT_EQ(saved.GetStrength(), 33);
    EXPECT_FALSE(Doc().Modified());
}

TEST_F(HistoryTest, AfterUndoingAnItemEditorsStepsEverySaveAndClosePathActs) {
    // The same steps as above; then, with the item editor still open, Check
    // Character reports, Save As writes the file chosen, and the close query
    // of Close asks and saves on Yes.
    TItemEditForm& e = Editor();
    SelectInventory(5, 0);
    e.NewItemButton->click();
    e.QuantityEdit->setFocus();
    e.QuantityEdit->selectAll();
    QTest::keyClicks(e.QuantityEdit, "5");
    QTest::keyClick(e.QuantityEdit, Qt::Key_Tab);
    form->UndoItem->trigger();
    form->UndoItem->trigger();
    ActivateCharacter();
    Type(child->StrengthEdit, "33");
    ASSERT_TRUE(Doc().Modified());
    Editor();

    // Cleared so that the single entry expected next can only come from this command.
    dialogs.shown.clear();
    form->CheckCharacterItem->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u) << "Check Character says what it found";
    EXPECT_EQ(dialogs.shown[0].caption, "Check Character");

    const std::string copy = dir.File("Tester.d2s");
    // The name that the Save As dialog will return.
    dialogs.fileNames.push_back(copy);
    form->FileSaveAsItemClick();
    CharacterDocument saved(copy, false);
    ScriptedDialogs quiet;
    ASSERT_TRUE(saved.LoadCharacterData(quiet)) << "Save As wrote the file";
    EXPECT_EQ(saved.GetStrength(), 33);

    Type(child->StrengthEdit, "34");
    Editor();
    ASSERT_TRUE(Doc().Modified());
    dialogs.shown.clear();
    // One answer is enough: the close query takes the Yes, and the save that follows must ask
    // nothing more.
    dialogs.answers = {Answer::Yes};
    const QPointer<TMDIChild> window(child);
    ActivateCharacter();
    form->FileCloseItemClick();
    ASSERT_EQ(dialogs.shown.size(), 1u) << "the close query asks";
    // Read from the copy, because after Save As the character's saves go to that file.
    CharacterDocument closed(copy, false);
    ASSERT_TRUE(closed.LoadCharacterData(quiet));
    EXPECT_EQ(closed.GetStrength(), 34) << "Yes saved";
    // Windows deleted later wait for the event loop, which is not running here. Sending these
    // events by hand carries the deletion out, and the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "and the window closed";
    child = nullptr;
}

TEST_F(HistoryTest, UndoKeysReachTheHistoryUnlessTheBoxHasTypingToUndo) {
    Type(child->StrengthEdit, "44");
    ASSERT_EQ(Doc().GetStrength(), 44);
    child->EnergyEdit->setFocus();
    // Nothing is typed in the energy box, so the key passes on to the history and undoes the
    // strength, although that belongs to another box.
    QTest::keyClick(child->EnergyEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().GetStrength(), 0);
    QTest::keyClick(child->EnergyEdit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Doc().GetStrength(), 44);

    // Typing in progress: the box takes the key back for itself.
    QTest::keyClicks(child->EnergyEdit, "9");
    QTest::keyClick(child->EnergyEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().GetStrength(), 44);
    EXPECT_EQ(child->EnergyEdit->text(), "0");
}

TEST_F(HistoryTest, UndoInABoxWhoseTypingIsAStepUndoesThatStepOnceAndRedoEndsWhereTheUserWas) {
    // 100 typed in Gold and stored by leaving the box (Tab); back in it with
    // Shift+Tab, Ctrl+Z takes the step back once, as a whole, and leaves
    // nothing unsaved; a second Ctrl+Z has nothing left; redo ends at 100.
    auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    QLineEdit* gold = child->GoldPersonEdit;
    gold->setFocus();
    QTest::keyClicks(gold, "100");
    QTest::keyClick(gold, Qt::Key_Tab);
    ASSERT_EQ(Doc().GetGold(), 100u);
    ASSERT_NE(QApplication::focusWidget(), gold);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // The rest depends on really being back in the same box; otherwise the keys would be sent to a
    // box without the focus.
    ASSERT_EQ(QApplication::focusWidget(), gold);

    QTest::keyClick(gold, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(gold->text(), "0");
    EXPECT_EQ(Doc().GetGold(), 0u);
    EXPECT_FALSE(frame->isWindowModified());
    QTest::keyClick(gold, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(gold->text(), "0");
    EXPECT_EQ(Doc().GetGold(), 0u);
    EXPECT_FALSE(frame->isWindowModified()) << "no typing of its own to take back";

    QTest::keyClick(gold, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(gold->text(), "100");
    EXPECT_EQ(Doc().GetGold(), 100u);
    // There was one step to redo, so the second key must leave text and document alone.
    QTest::keyClick(gold, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(gold->text(), "100");
    EXPECT_EQ(Steps().count(), 1);
    EXPECT_TRUE(frame->isWindowModified());

    // Typed again, the Edit menu opened and closed on the way (the menu bar
    // took the focus, which stores the typing): Ctrl+Z takes that typing
    // back once, the next Ctrl+Z the step before, and redo ends at the typing.
    QTest::keyClicks(gold, "7");
    // The redo put 100 back with the cursor at its end, so the 7 is added to it rather than
    // replacing it.
    ASSERT_EQ(gold->text(), "1007");
    QMenuBar* bar = form->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(form->Edit1->menuAction()).center());
    ASSERT_TRUE(form->Edit1->isVisible());
    QTest::keyClick(form->Edit1, Qt::Key_Escape);  // the menu closes, the bar stays active
    ASSERT_FALSE(form->Edit1->isVisible());
    // The menu bar may keep the focus after its menu has closed; only then is a second Escape
    // needed to give it back to the box.
    if (QApplication::focusWidget() != gold) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), gold);
    QTest::keyClick(gold, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(gold->text(), "100");
    EXPECT_EQ(Doc().GetGold(), 100u);
    // 100 is a step too and was never saved, so the document is still changed here; only the next
    // undo reaches the loaded 0.
    EXPECT_TRUE(frame->isWindowModified());
    QTest::keyClick(gold, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(gold->text(), "0");
    EXPECT_EQ(Doc().GetGold(), 0u);
    EXPECT_FALSE(frame->isWindowModified());
    // Three redos for two steps: from 0 to 100, from 100 to 1007, and one more that must do
    // nothing.
    QTest::keyClick(gold, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(gold, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(gold, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(gold->text(), "1007");
    EXPECT_EQ(Doc().GetGold(), 1007u);
}

TEST_F(HistoryTest, TwoSeparateTypingsOfTheNameAreTwoSteps) {
    // The name is stored at every key; the keys of one typing, until the box
    // is left, are one step, and the next typing is a step of its own.
    QLineEdit* name = child->CharNameEdit;
    const QString loaded = name->text();
    name->setFocus();
    // Puts the cursor behind the name and drops a selection, so that the keys are added to it.
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "ab");
    // Leaving the box ends the first typing. Without this change of focus all four letters would
    // belong to one step.
    child->StrengthEdit->setFocus();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "cd");
    child->StrengthEdit->setFocus();
    ASSERT_EQ(Doc().GetCharName(), (loaded + "abcd").toStdString());
    EXPECT_EQ(Steps().count(), 2);

    form->UndoItem->trigger();
    EXPECT_EQ(Doc().GetCharName(), (loaded + "ab").toStdString());
    EXPECT_EQ(name->text(), loaded + "ab");
    form->UndoItem->trigger();
    EXPECT_EQ(Doc().GetCharName(), loaded.toStdString());
    EXPECT_FALSE(Doc().Modified());
}

TEST_F(HistoryTest, TheFramesAccessibleNameCarriesTheModifiedMark) {
    auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    TItemEditForm& items = Editor();
    auto* editorFrame = qobject_cast<QMdiSubWindow*>(items.parentWidget());
    // Read while nothing is changed, so the later checks compare with it and need not know its
    // wording.
    const QString name = frame->accessibleName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.endsWith('*'));
    Type(child->StrengthEdit, "20");
    EXPECT_EQ(frame->accessibleName(), name + "*");
    // The change was made in the character window, but the item editor shows the same document, so
    // its frame is marked as well.
    EXPECT_TRUE(editorFrame->accessibleName().endsWith('*')) << editorFrame->accessibleName().toStdString();
    form->UndoItem->trigger();
    EXPECT_EQ(frame->accessibleName(), name);
    EXPECT_FALSE(editorFrame->accessibleName().endsWith('*'));
}

TEST_F(HistoryTest, SaveAsksWhenTheCheckFindsSomethingAndNoSavesNothing) {
    const Bytes onDisk = *ReadWholeFile(path);
    Type(child->GoldStashEdit, "1");
    // Set through the history instead of a box, so that the experience is wrong for the level
    // while still being a step.
    child->History().Change("Experience", [&] {
        Doc().Change([&](CharacterEdit& set) { set.SetExperience(90000); });
    });  // does not match level 1

    // Answers are queued before the command, as the scripted dialogs reply from this list as soon
    // as they are asked.
    dialogs.answers.push_back(Answer::No);
    form->FileSaveItemClick();
    ASSERT_EQ(dialogs.shown.back().kind, ScriptedDialogs::Shown::Kind::YesNo);
    EXPECT_EQ(dialogs.shown.back().caption, "Check Character");
    EXPECT_NE(dialogs.shown.back().text.find("Level 1 does not match Experience 90000"), std::string::npos);
    EXPECT_NE(dialogs.shown.back().text.find("Save anyway?"), std::string::npos);
    EXPECT_EQ(dialogs.defaults.back(), Answer::No) << "Return keeps the file as it is";
    EXPECT_EQ(*ReadWholeFile(path), onDisk);
    EXPECT_TRUE(Doc().Modified());

    // The close query's Yes goes through the same question; No to it asks to close again.
    dialogs.answers.insert(dialogs.answers.end(), {Answer::Yes, Answer::No, Answer::Cancel});
    QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    EXPECT_FALSE(sub->close());
    EXPECT_EQ(*ReadWholeFile(path), onDisk);
    EXPECT_TRUE(dialogs.answers.empty());

    dialogs.answers.push_back(Answer::Yes);
    form->FileSaveItemClick();
    EXPECT_EQ(*ReadWholeFile(path), Doc().SaveToBytes());
    EXPECT_FALSE(Doc().Modified());

    // Without findings nothing is asked.
    child->History().Change("Experience", [&] { Doc().Change([&](CharacterEdit& set) { set.SetExperience(0); }); });
    const std::size_t shown = dialogs.shown.size();
    form->FileSaveItemClick();
    EXPECT_EQ(dialogs.shown.size(), shown);
    EXPECT_FALSE(Doc().Modified());
}

TEST_F(HistoryTest, CheckCharacterListsTheFindingsOrSaysThereAreNone) {
    EXPECT_TRUE(form->CheckCharacterItem->isEnabled());
    form->CheckCharacterItem->trigger();
    EXPECT_EQ(dialogs.Messages().back(), "Check Character: No problems found");

    // Level 5 without experience does not match; the level typed and not yet
    // committed brings the experience into its band, and the check sees that.
    child->History().Change("Level", [&] { Doc().Change([&](CharacterEdit& set) { set.SetLevel(5); }); });
    Editor();
    // Put straight into the document, as only the finding matters here. The clone keeps its place,
    // so two axes lie on row 1, column 1.
    Doc().Change([&](CharacterEdit& set) {
        set.Items().push_back(Doc().Items().front()->Clone());
    });  // a second axe on the first
    ActivateCharacter();
    child->LevelEdit->setFocus();
    child->LevelEdit->selectAll();
    QTest::keyClicks(child->LevelEdit, "2");
    ASSERT_EQ(Doc().GetLevel(), 5u);
    // The check first stores the typed level 2, which sets the experience to 501. Level and
    // experience then match, so of the two findings prepared above only the overlap is reported.
    form->CheckCharacterItem->trigger();
    EXPECT_EQ(Doc().GetExperience(), 501u);
    EXPECT_EQ(dialogs.Messages().back(), "Check Character: The game is known to refuse or crash on this character:\n\n"
                                         "\u2022 Hand Axe (0x00) overlaps Hand Axe (0x00), inventory row 1, column 1");

    dialogs.answers.push_back(Answer::No);  // close without saving
    for (QMdiSubWindow* sub : form->MdiArea()->subWindowList()) sub->close();
    // Lets events left over from closing run before the menu is updated for a form without
    // windows.
    QApplication::processEvents();
    child = nullptr;
    form->UpdateMenuItems();
    EXPECT_FALSE(form->CheckCharacterItem->isEnabled());
    EXPECT_FALSE(form->UndoItem->isEnabled());
}

// A move is one step "Move Item" in each character it changes, which undo
// takes back and redo brings back; a move onto the item's own place is none.
TEST(MoveItemHistory, AMoveIsOneStepInEachCharacter) {
    CharacterDocument first = test::MakeDocument();
    CharacterDocument second = test::MakeDocument();
    test::Add(first, test::MakeItemAt(kHandAxe, LocationKind::Inventory, 0, 0));
    CharacterHistory firstHistory(first);
    CharacterHistory secondHistory(second);
    ItemEditorModel firstModel(first);
    ItemEditorModel secondModel(second);
    // Reads the first item only, and at() throws when there is none, so it is called only where
    // the document must hold an item.
    const auto placeOf = [](const CharacterDocument& doc) {
        const ItemLocation at = doc.Items().at(0)->GetLocation();
        return ItemPlace{at.kind, at.column, at.row};
    };

    // Change returns whether a step was made. The axe already lies in the top left cell, so the
    // move stores nothing and the result is false.
    EXPECT_FALSE(firstHistory.Change("Move Item", [&] {
        firstModel.MoveItems({first.Items()[0].get()}, {LocationKind::Inventory, 0, 0});
    }));
    EXPECT_EQ(firstHistory.Stack().count(), 0);

    EXPECT_TRUE(firstHistory.Change("Move Item", [&] {
        firstModel.MoveItems({first.Items()[0].get()}, {LocationKind::Stash, 3, 1});
    }));
    EXPECT_EQ(firstHistory.Stack().count(), 1);
    EXPECT_EQ(firstHistory.UndoText(), "Move Item");
    firstHistory.Undo();
    EXPECT_EQ(placeOf(first), (ItemPlace{LocationKind::Inventory, 0, 0}));
    EXPECT_FALSE(first.Modified());
    firstHistory.Redo();
    EXPECT_EQ(placeOf(first), (ItemPlace{LocationKind::Stash, 3, 1}));
    // Undo and redo changed the document without going through the model, so its grids are rebuilt
    // before the model is used again.
    firstModel.RebuildLocationGrids();

    // To the other character: a copy put there, the item taken away here.
    DiabloItem* axe = first.Items()[0].get();
    // The copy is made before the item is taken away, because PutCopies reads it through a pointer
    // that need not be valid once TakeItems has run.
    EXPECT_TRUE(secondHistory.Change("Move Item", [&] { secondModel.PutCopies({axe}, {LocationKind::Cube, 1, 0}); }));
    EXPECT_TRUE(firstHistory.Change("Move Item", [&] { firstModel.TakeItems({axe}); }));
    EXPECT_EQ(firstHistory.Stack().count(), 2);
    EXPECT_EQ(secondHistory.Stack().count(), 1);
    EXPECT_TRUE(first.Items().empty());
    EXPECT_EQ(placeOf(second), (ItemPlace{LocationKind::Cube, 1, 0}));
    // Each history takes back only its own half of the move. Undoing just the first would leave
    // the axe in both characters, undoing just the second in neither.
    firstHistory.Undo();
    secondHistory.Undo();
    EXPECT_EQ(placeOf(first), (ItemPlace{LocationKind::Stash, 3, 1}));
    EXPECT_TRUE(second.Items().empty());
}

}  // namespace
}  // namespace tallowby
