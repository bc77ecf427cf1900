// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "app/tmainform.h"
#include "character/tmdichild.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/support/focusingdialogs.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::FocusingDialogs;
using test::SaveBuilder;
using test::TempDir;

// The main window with one character window, driven as a user drives it:
// the mouse on the boxes, the menus and the tool bar, and dialogs that take
// the focus as real modal dialogs do.
class SavePathTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the form goes before the services it was given,
    // and the directory with the saved files goes last.
    TempDir dir;
    MemorySettings settings;
    FocusingDialogs dialogs;
    MemoryClipboardTransport clipboard;
    std::unique_ptr<TMainForm> form;
    // Not owned here: the form's MDI area holds it. It dangles once the window closes or the form
    // is reset, until SetUp assigns it again.
    TMDIChild* window = nullptr;
    std::string path;

    void SetUp() override {
        path = dir.Write("hero.d2s", SaveBuilder().Build());
        form = std::make_unique<TMainForm>(MainFormServices{settings, dialogs, clipboard, dir.File("newbie.d2s")});
        dialogs.SetParent(form.get());
        form->show();
        QApplication::setActiveWindow(form.get());
        window = form->CharacterWindowOpen(path, false);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
            if (auto* c = qobject_cast<TMDIChild*>(sub->widget())) c->Document().DiscardChanges();
        form.reset();
    }

    // Clicks into a box and types, without leaving it.
    void TypeInto(QLineEdit* edit, const QString& text) {
        // The focus stays in the box afterwards, so the new text is still an edit in progress when
        // the caller picks a command.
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
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
    }

    // Reads the value back from disk through a fresh document. Its own dialogs keep the load from
    // using up answers queued for the test.
    static std::int32_t StrengthIn(const std::string& file) {
        CharacterDocument document(file, false);
        ScriptedDialogs quiet;
        EXPECT_TRUE(document.LoadCharacterData(quiet));
        return document.GetStrength();
    }
};

TEST_F(SavePathTest, AnEditInProgressIsStoredOnEveryPathThatSaves) {
    struct Case {
        const char* path;
        std::function<void()> choose;
        std::vector<Answer> answers;
        std::string saveAs;  // the Save As dialog's choice, or empty
    };
    const std::string other = dir.File("Tester.d2s");  // named as the character, so the game finds it
    const Case cases[] = {
        {"File > Close > Yes", [this] { ChooseWithMouse(form->File1, form->FileCloseItem); }, {Answer::Yes}, ""},
        {"File > Exit > Yes", [this] { ChooseWithMouse(form->File1, form->FileExitItem); }, {Answer::Yes}, ""},
        {"File > Save As...", [this] { ChooseWithMouse(form->File1, form->FileSaveAsItem); }, {}, other},
        {"File > Save", [this] { ChooseWithMouse(form->File1, form->FileSaveItem); }, {}, ""},
        {"the tool bar's Save", [this] { QTest::mouseClick(form->SaveBtn, Qt::LeftButton); }, {}, ""},
        {"the window's close button, Yes", [this] { window->parentWidget()->close(); }, {Answer::Yes}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TearDown();
        SetUp();
        dialogs = FocusingDialogs(form.get());
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        if (!c.saveAs.empty()) dialogs.fileNames.push_back(c.saveAs);

        TypeInto(window->StrengthEdit, "42");
        c.choose();
        EXPECT_EQ(dialogs.unfocused, 0) << "every dialog took the focus";
        EXPECT_TRUE(dialogs.answers.empty() && dialogs.fileNames.empty()) << "every dialog came up";
        EXPECT_EQ(StrengthIn(c.saveAs.empty() ? path : c.saveAs), 42);
        if (form->isVisible() && !form->MdiArea()->subWindowList().isEmpty()) {
            EXPECT_EQ(window->StrengthEdit->text(), "42");
            EXPECT_FALSE(window->Document().Modified());
        }
    }
}

TEST_F(SavePathTest, AConversionErrorDuringTheCloseQueryKeepsTheWindowAndItsText) {
    // A box whose text is no number cannot be stored: the error box comes up,
    // the changes stay unsaved and the close query asks again.
    dialogs.answers = {Answer::Yes, Answer::Cancel};
    TypeInto(window->StrengthEdit, "4x");
    ChooseWithMouse(form->File1, form->FileCloseItem);
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Diablo II Character Editor: '4x' is not a valid integer value"});
    ASSERT_EQ(form->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window->StrengthEdit->text(), "4x");
    EXPECT_TRUE(window->Document().Modified());
    EXPECT_EQ(StrengthIn(path), 0);
}

TEST_F(SavePathTest, ABoxWhoseTextIsRefusedTakesTheFocusBackToBePutRight) {
    // The error box comes up as the focus leaves for another control; once
    // it is closed, the box with the refused text holds the focus again, its
    // text selected, and what is typed next goes into it, not into the box the
    // focus was on its way to.
    struct Case {
        const char* box;
        QLineEdit* edit;
        const char* typed;
        const char* message;
        std::function<std::string()> stored;
    };
    const Case cases[] = {
        {"Strength", window->StrengthEdit, "abc", "'abc' is not a valid integer value",
         [this] { return std::to_string(window->Document().GetStrength()); }},
        {"MaxMana", window->MaxManaEdit, "1x", "'1x' is not a valid integer value",
         [this] { return std::to_string(window->Document().GetMaxMana()); }},
        {"Experience", window->ExperienceEdit, "lots", "'lots' is not a valid floating point value",
         [this] { return std::to_string(window->Document().GetExperience()); }},
        {"Gold in stash", window->GoldStashEdit, "1.5", "'1.5' is not a valid integer value",
         [this] { return std::to_string(window->Document().GetStashGold()); }},
    };
    const std::pair<const char*, std::function<void(QLineEdit*)>> leaves[] = {
        {"Tab", [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Tab); }},
        {"a click on the name box", [this](QLineEdit*) { QTest::mouseClick(window->CharNameEdit, Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        for (const auto& [leave, how] : leaves) {
            SCOPED_TRACE(std::string(c.box) + ", left by " + leave);
            dialogs.shown.clear();
            TypeInto(c.edit, c.typed);
            how(c.edit);
            // The window manager gives the main window back the focus it had
            // when the error box closed; the platform here leaves that to us.
            QApplication::processEvents();
            QApplication::setActiveWindow(form.get());
            QApplication::processEvents();
            EXPECT_EQ(dialogs.Messages(),
                      std::vector<std::string>{std::string("Diablo II Character Editor: ") + c.message});
            EXPECT_EQ(dialogs.unfocused, 0) << "the error box took the focus";
            EXPECT_EQ(QApplication::focusWidget(), c.edit);
            EXPECT_EQ(c.edit->selectedText(), c.typed);
            QTest::keyClicks(QApplication::focusWidget(), "7");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(c.stored(), "7") << "the next typing put the box right";
            EXPECT_EQ(c.edit->text(), "7");
        }
    }
}

TEST_F(SavePathTest, TheBoxBeingTypedInKeepsTheFocusThroughSaveCheckAndUndo) {
    // A command that stores the typing in progress first leaves the focus
    // where it was: what is typed next goes on into the same box.
    struct Case {
        const char* command;
        std::function<void()> choose;
        const char* stored;  // Strength afterwards
    };
    const Case cases[] = {
        {"Ctrl+S", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }, "42"},
        {"the tool bar's Save", [this] { QTest::mouseClick(form->SaveBtn, Qt::LeftButton); }, "42"},
        {"File > Save", [this] { ChooseWithMouse(form->File1, form->FileSaveItem); }, "42"},
        {"Edit > Check Character", [this] { ChooseWithMouse(form->Edit1, form->CheckCharacterItem); }, "42"},
        {"Edit > Undo", [this] { ChooseWithMouse(form->Edit1, form->UndoItem); }, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        TypeInto(window->StrengthEdit, "42");
        c.choose();
        QApplication::processEvents();
        QApplication::setActiveWindow(form.get());  // as the window manager does when a message box closes
        QApplication::processEvents();
        EXPECT_EQ(dialogs.unfocused, 0);
        EXPECT_EQ(std::to_string(window->Document().GetStrength()), c.stored);
        EXPECT_EQ(QApplication::focusWidget(), window->StrengthEdit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), "5");
        EXPECT_EQ(window->StrengthEdit->text().toStdString(), std::string(c.stored) + "5");
        // Back to the file as it was, for the next case.
        window->StrengthEdit->selectAll();
        QTest::keyClicks(window->StrengthEdit, "0");
        QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
        ASSERT_EQ(window->Document().GetStrength(), 0);
    }
}

TEST_F(SavePathTest, TheChildWindowFrameShowsTheMarkOfUnsavedChanges) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_TRUE(frame);
    // windowTitle() returns the raw text with Qt's [*] placeholder; whether a mark is drawn there
    // depends on isWindowModified().
    EXPECT_TRUE(frame->windowTitle().endsWith("[*]"));
    EXPECT_FALSE(frame->isWindowModified());
    TypeInto(window->StrengthEdit, "42");
    EXPECT_TRUE(frame->isWindowModified()) << "typing is a change";
    QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
    EXPECT_FALSE(frame->isWindowModified());
    // Emitting the signal by hand runs what is connected to the menu's opening, so the list can be
    // read without showing a popup.
    emit form->Window1->aboutToShow();
    bool listed = false;
    for (QAction* a : form->Window1->actions())
        if (a->isCheckable()) listed = listed || a->text().endsWith("hero.d2s");
    EXPECT_TRUE(listed) << "the Window menu lists the caption without the mark";
}

}  // namespace
}  // namespace tallowby
