// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "app/tmainform.h"
#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/support/focusingdialogs.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::FocusingDialogs;
using test::MakeRecord;
using test::SaveBuilder;
using test::TempDir;

// The main window with a character whose corpse holds one item, its item
// editor opened by "Edit Items" and that item chosen with the mouse, driven
// as a user drives it: the mouse on the boxes, the menus and the tool bar,
// and dialogs that take the focus as real modal dialogs do.
class ItemEditorSavePathTest : public ::testing::Test {
protected:
    TempDir dir;
    MemorySettings settings;
    FocusingDialogs dialogs;
    MemoryClipboardTransport clipboard;
    std::unique_ptr<TMainForm> form;
    TMDIChild* window = nullptr;
    TItemEditForm* editor = nullptr;
    std::string path;

    void SetUp() override {
        SaveBuilder save;
        save.corpse = true;
        save.corpseGroups = {{MakeRecord(3)}};
        path = dir.Write("hero.d2s", save.Build());
        form = std::make_unique<TMainForm>(MainFormServices{settings, dialogs, clipboard, dir.File("newbie.d2s")});
        dialogs = FocusingDialogs(form.get());
        form->show();
        QApplication::setActiveWindow(form.get());
        window = form->CharacterWindowOpen(path, false);
        ASSERT_TRUE(window);
        QTest::mouseClick(window->ItemEditButton, Qt::LeftButton);
        editor = qobject_cast<TItemEditForm*>(window->ItemEditorWindow());
        ASSERT_TRUE(editor);
        ASSERT_EQ(form->ActiveItemEditor(), editor);
        QTableWidget* list = editor->CorpseStringGrid;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 0)).center());
        ASSERT_TRUE(editor->CurrentDurabilityEdit->isEnabled()) << "the corpse item is chosen";
    }
    void TearDown() override {
        for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
            if (auto* c = qobject_cast<TMDIChild*>(sub->widget())) c->Document().DiscardChanges();
        form.reset();
    }

    // Clicks into a box and types, without leaving it.
    static void TypeInto(QLineEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Opens a menu of the menu bar with the mouse and clicks one of its commands.
    void ChooseWithMouse(QMenu* menu, QAction* command) {
        QMenuBar* bar = form->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(menu->isVisible()) << "the menu opened";
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        ASSERT_TRUE(command->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
    }

    static unsigned DurabilityIn(const std::string& file) {
        CharacterDocument document(file, false);
        ScriptedDialogs quiet;
        EXPECT_TRUE(document.LoadCharacterData(quiet));
        if (document.CorpseItems().size() != 1) return 0;
        return document.CorpseItems().front()->GetCurrentDurability();
    }
};

TEST_F(ItemEditorSavePathTest, AValueTypedInTheItemEditorIsStoredOnEveryPathThatSavesOrCloses) {
    struct Case {
        const char* path;
        std::function<void()> choose;
        std::vector<Answer> answers;  // the close query's answers
        std::string saveAs;           // the Save As dialog's choice, or empty
    };
    const std::string other = dir.File("Tester.d2s");  // named as the character, so the game finds it
    const Case cases[] = {
        {"File > Exit > Yes", [this] { ChooseWithMouse(form->File1, form->FileExitItem); }, {Answer::Yes}, ""},
        {"the main window's close button, Yes", [this] { form->close(); }, {Answer::Yes}, ""},
        {"the character window's close button, Yes", [this] { window->parentWidget()->close(); }, {Answer::Yes}, ""},
        {"File > Save", [this] { ChooseWithMouse(form->File1, form->FileSaveItem); }, {}, ""},
        {"File > Save As...", [this] { ChooseWithMouse(form->File1, form->FileSaveAsItem); }, {}, other},
        {"the tool bar's Save", [this] { QTest::mouseClick(form->SaveBtn, Qt::LeftButton); }, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TearDown();
        SetUp();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        if (!c.saveAs.empty()) dialogs.fileNames.push_back(c.saveAs);

        TypeInto(editor->CurrentDurabilityEdit, "4");
        c.choose();
        EXPECT_EQ(dialogs.unfocused, 0) << "every dialog took the focus";
        EXPECT_TRUE(dialogs.answers.empty()) << "the close query asked \"Save before closing?\"";
        EXPECT_TRUE(dialogs.fileNames.empty()) << "the Save As dialog came up";
        EXPECT_EQ(DurabilityIn(c.saveAs.empty() ? path : c.saveAs), 4u);
        if (c.answers.empty()) {
            // Saved and still open: the box shows the stored value, the
            // character is saved, and the edit is one step to undo.
            EXPECT_EQ(editor->CurrentDurabilityEdit->text(), "4");
            EXPECT_FALSE(window->Document().Modified());
            EXPECT_EQ(window->History().Stack().count(), 1);
            EXPECT_EQ(window->History().Stack().undoText(), "Durability");
        }
    }
}

TEST_F(ItemEditorSavePathTest, ExitAsksAboutATypedValueAndNoLeavesTheFileAsItWas) {
    const std::vector<std::uint8_t> before = TempDir::Read(path);
    dialogs.answers = {Answer::No};
    TypeInto(editor->QuantityEdit, "7");
    ChooseWithMouse(form->File1, form->FileExitItem);
    EXPECT_TRUE(dialogs.answers.empty()) << "the close query asked";
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(TempDir::Read(path), before);
}

TEST_F(ItemEditorSavePathTest, ATypedValueThatCannotBeStoredKeepsEverythingOpen) {
    // The error comes up; the program, both windows and the typed text stay,
    // to be put right, and nothing is written.
    const std::vector<std::uint8_t> before = TempDir::Read(path);
    TypeInto(editor->CurrentDurabilityEdit, "4x");
    ChooseWithMouse(form->File1, form->FileExitItem);
    EXPECT_EQ(dialogs.unfocused, 0);
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Diablo II Character Editor: '4x' is not a valid integer value"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(editor->CurrentDurabilityEdit->text(), "4x");
    EXPECT_EQ(TempDir::Read(path), before);
}

TEST_F(ItemEditorSavePathTest, TheItemDescriptionIsStoredBeforeTheSave) {
    // Only item files keep the description; the save goes on, and the item
    // holds the typed text.
    TypeInto(editor->ItemDescriptionEdit, "Sword of the test");
    ChooseWithMouse(form->File1, form->FileSaveItem);
    EXPECT_EQ(dialogs.unfocused, 0);
    EXPECT_TRUE(dialogs.Messages().empty());
    ASSERT_EQ(window->Document().CorpseItems().size(), 1u);
    EXPECT_EQ(window->Document().CorpseItems().front()->GetDescription(), "Sword of the test");
    EXPECT_FALSE(editor->ItemDescriptionEdit->isModified());
}

TEST_F(ItemEditorSavePathTest, TheItemEditorsCharacterHasTheCharacterCommands) {
    // With the item editor the active child window, the commands of its
    // character are there, as Save and Save As are.
    ASSERT_EQ(form->ActiveItemEditor(), editor);
    EXPECT_EQ(form->SaveTarget(), window);
    for (QAction* command :
         {form->FileSaveItem, form->FileSaveAsItem, form->RestoreBackupItem, form->CheckCharacterItem})
        EXPECT_TRUE(command->isEnabled()) << command->text().toStdString();
    TypeInto(editor->CurrentDurabilityEdit, "4");
    ChooseWithMouse(form->Edit1, form->CheckCharacterItem);
    EXPECT_EQ(window->History().Stack().undoText(), "Durability") << "the check saw the typed value";
    EXPECT_TRUE(form->UndoItem->isEnabled());
}

}  // namespace
}  // namespace tallowby
