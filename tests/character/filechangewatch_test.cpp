// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// The character window notices when another program changes its file.
#include "character/filechangewatch.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "base/scripteddialogs.h"
#include "character/tmdichild.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::SaveBuilder;
using test::TempDir;
using Kind = ScriptedDialogs::Shown::Kind;

std::vector<std::uint8_t> Gold(std::uint32_t gold) {
    SaveBuilder b;  // level 1, experience 0
    b.Present(test::statbit::Gold, gold);
    return b.Build();
}

class FileChangeWatchTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    std::string path = dir.Write("char.d2s", Gold(100));
    std::unique_ptr<TMDIChild> window;

    FileChangeWatch& Open() {
        window = std::make_unique<TMDIChild>(path, false, dialogs);
        window->show();
        return *window->FileWatch();
    }
    // Writes the file as the game does, its time surely later than before.
    void ChangeOutside(const std::vector<std::uint8_t>& bytes) {
        const auto before = std::filesystem::last_write_time(path);
        dir.Write("char.d2s", bytes);
        std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
    }
    static bool NoticeShown(const FileChangeWatch& watch) {
        return QTest::qWaitFor([&] { return watch.Notice()->isVisible(); }, 5000);
    }
    // The notice lies inside the window, below the form, and covers none of
    // the form's controls (the last line of the quest note, the groups'
    // borders): the window made room for it.
    void ExpectCoversNothing(const FileChangeWatch& watch) {
        QApplication::processEvents();
        const QRect notice = watch.Notice()->geometry();
        EXPECT_TRUE(window->rect().contains(notice)) << "inside the window";
        EXPECT_GT(notice.height(), 0);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || control == watch.Notice() || watch.Notice()->isAncestorOf(control)) continue;
            const QRect at(control->mapTo(window.get(), QPoint(0, 0)), control->size());
            EXPECT_FALSE(at.intersects(notice)) << control->objectName().toStdString() << " is covered";
        }
    }
    // Events settle: long enough for a notice to go up if one were coming.
    static void Settle() { QTest::qWait(600); }
    void TearDown() override {
        if (window) window->Document().DiscardChanges();
    }
};

TEST_F(FileChangeWatchTest, AnOutsideChangeIsToldAndReloadReadsIt) {
    FileChangeWatch& watch = Open();
    EXPECT_FALSE(watch.Notice()->isVisible());
    ChangeOutside(Gold(555));
    ASSERT_TRUE(NoticeShown(watch));
    EXPECT_EQ(watch.NoticeText()->text(), "Another program has changed char.d2s since Tallowby read it.");
    EXPECT_TRUE(watch.ReloadButton()->isVisible());
    ExpectCoversNothing(watch);

    QTest::mouseClick(watch.ReloadButton(), Qt::LeftButton);
    EXPECT_EQ(window->GoldPersonEdit->text(), "555");
    EXPECT_FALSE(window->Document().Modified());
    EXPECT_FALSE(watch.Notice()->isVisible());

    ChangeOutside(Gold(777));  // the file is still watched after the reload
    ASSERT_TRUE(NoticeShown(watch));
    QTest::mouseClick(watch.DismissButton(), Qt::LeftButton);
    EXPECT_FALSE(watch.Notice()->isVisible());
    EXPECT_EQ(window->GoldPersonEdit->text(), "555") << "dismissed, not reloaded";
}

TEST_F(FileChangeWatchTest, TheNoticesButtonsGiveTheFocusBackAsTheUserLeftIt) {
    // The user was in the gold box; Dismiss or Reload, clicked or pressed,
    // leaves the focus there again, its text not selected for the next key
    // to replace.
    for (const bool reload : {false, true}) {
        FileChangeWatch& watch = Open();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->GoldPersonEdit->setFocus(Qt::MouseFocusReason);
        window->GoldPersonEdit->setCursorPosition(1);
        ChangeOutside(Gold(reload ? 444 : 333));
        ASSERT_TRUE(NoticeShown(watch));
        QPushButton* button = reload ? watch.ReloadButton() : watch.DismissButton();
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_FALSE(watch.Notice()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), window->GoldPersonEdit) << (reload ? "Reload" : "Dismiss");
        EXPECT_FALSE(window->GoldPersonEdit->hasSelectedText()) << (reload ? "Reload" : "Dismiss");
        window->Document().DiscardChanges();
    }
}

TEST_F(FileChangeWatchTest, TheNoticesButtonsComeFirstInTheTabOrderWhileShown) {
    // The controls Tab reaches from the window, in order.
    auto tabOrder = [this] {
        std::vector<QWidget*> out;
        for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) out.push_back(w);
        return out;
    };
    FileChangeWatch& watch = Open();
    const std::vector<QWidget*> before = tabOrder();
    ASSERT_FALSE(before.empty());
    EXPECT_NE(before.front(), watch.ReloadButton()) << "hidden, the notice is passed by";
    ChangeOutside(Gold(555));
    ASSERT_TRUE(NoticeShown(watch));
    std::vector<QWidget*> shown = tabOrder();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], watch.ReloadButton());
    EXPECT_EQ(shown[1], watch.DismissButton());
    EXPECT_EQ(std::vector<QWidget*>(shown.begin() + 2, shown.end()), before) << "then the form as before";
    // From the keyboard: Shift+Tab from the form's first control goes back
    // to Dismiss; Tab from Dismiss on to the form.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    before.front()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before.front(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), watch.DismissButton());
    QTest::keyClick(watch.DismissButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), before.front());
}

TEST_F(FileChangeWatchTest, TheWindowsOwnSavesAreNotOutsideChanges) {
    FileChangeWatch& watch = Open();
    window->Document().Change(
        [&](CharacterEdit&) { window->Document().Change([&](CharacterEdit& set) { set.SetGold(200); }); });
    ASSERT_TRUE(window->SaveCharacterData(""));
    Settle();
    EXPECT_FALSE(watch.Notice()->isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
    // The save put a new file in place; that one is watched now.
    ChangeOutside(Gold(300));
    EXPECT_TRUE(NoticeShown(watch));
}

TEST_F(FileChangeWatchTest, WithUnsavedChangesNoReloadIsOfferedAndSaveAsks) {
    FileChangeWatch& watch = Open();
    window->Document().Change(
        [&](CharacterEdit&) { window->Document().Change([&](CharacterEdit& set) { set.SetStrength(50); }); });
    ChangeOutside(Gold(555));
    ASSERT_TRUE(NoticeShown(watch));
    EXPECT_FALSE(watch.ReloadButton()->isVisible());
    EXPECT_NE(watch.NoticeText()->text().indexOf("unsaved changes of its own"), -1);

    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(window->SaveCharacterData(""));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, Kind::YesNo);
    EXPECT_EQ(dialogs.shown[0].caption, MessageTable::English(MessageId::ChangedOnDiskCaption));
    EXPECT_FALSE(watch.Notice()->isVisible()) << "the file is this window's again";
}

TEST_F(FileChangeWatchTest, TheNoticeFollowsTheUnsavedStateAndReloadAsksBeforeDiscarding) {
    FileChangeWatch& watch = Open();
    QApplication::setActiveWindow(window.get());
    // Strength typed and committed, then undone: back to the state read.
    window->StrengthEdit->setFocus();
    window->StrengthEdit->selectAll();
    QTest::keyClicks(window->StrengthEdit, "77");
    window->CharNameEdit->setFocus();
    ASSERT_TRUE(window->Document().Modified());
    ChangeOutside(Gold(555));
    ASSERT_TRUE(NoticeShown(watch));
    EXPECT_FALSE(watch.ReloadButton()->isVisible());
    window->History().Undo();
    ASSERT_FALSE(window->Document().Modified());
    QApplication::processEvents();
    EXPECT_TRUE(watch.ReloadButton()->isVisible()) << "nothing unsaved any more: Reload is offered again";
    EXPECT_EQ(watch.NoticeText()->text(), "Another program has changed char.d2s since Tallowby read it.");

    // Gold typed and not yet committed: the click on Reload commits it (the
    // focus goes to the button), and Reload asks before throwing it away.
    window->GoldPersonEdit->setFocus();
    window->GoldPersonEdit->selectAll();
    QTest::keyClicks(window->GoldPersonEdit, "999");
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        dialogs.shown.clear();
        dialogs.answers = {answer};
        QTest::mousePress(watch.ReloadButton(), Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseRelease(watch.ReloadButton(), Qt::LeftButton);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, Kind::YesNo);
        EXPECT_NE(dialogs.shown[0].text.find("unsaved changes"), std::string::npos);
        if (answer == Answer::No) {
            EXPECT_EQ(window->GoldPersonEdit->text(), "999") << "kept";
            EXPECT_TRUE(window->Document().Modified());
            EXPECT_TRUE(watch.Notice()->isVisible());
        }
    }
    EXPECT_EQ(window->GoldPersonEdit->text(), "555") << "read again";
    EXPECT_FALSE(window->Document().Modified());
    EXPECT_FALSE(watch.Notice()->isVisible());
}

TEST_F(FileChangeWatchTest, ATouchThatKeepsTheBytesIsNoChange) {
    FileChangeWatch& watch = Open();
    ChangeOutside(Gold(100));  // the same bytes, a later time
    Settle();
    EXPECT_FALSE(watch.Notice()->isVisible());
    window->Document().Change(
        [&](CharacterEdit&) { window->Document().Change([&](CharacterEdit& set) { set.SetStrength(50); }); });
    ASSERT_TRUE(window->SaveCharacterData(""));
    EXPECT_TRUE(dialogs.shown.empty()) << "nobody else changed the file: nothing to ask";
}

TEST_F(FileChangeWatchTest, TheNoticeIsAtTheTopInTheStatusBarAndAnAlert) {
    FileChangeWatch& watch = Open();
    ChangeOutside(Gold(555));
    ASSERT_TRUE(NoticeShown(watch));
    // At the top of the window: above every control of the sheet.
    const int top = watch.Notice()->mapTo(window.get(), QPoint(0, 0)).y();
    EXPECT_LT(top, window->CharNameEdit->mapTo(window.get(), QPoint(0, 0)).y());
    EXPECT_LT(top, window->ActsGroupBox->mapTo(window.get(), QPoint(0, 0)).y() + window->ActsGroupBox->height());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(watch.Notice());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->role(), QAccessible::AlertMessage);
    EXPECT_EQ(a->text(QAccessible::Description), watch.NoticeText()->text());
}

TEST(FileChangeWatchFrame, TheStatusBarRepeatsTheNotice) {
    TempDir dir;
    ScriptedDialogs dialogs;
    const std::string path = dir.Write("char.d2s", Gold(100));
    QMainWindow frame;
    auto* window = new TMDIChild(path, false, dialogs);
    frame.setCentralWidget(window);
    frame.statusBar();
    frame.show();
    const auto before = std::filesystem::last_write_time(path);
    dir.Write("char.d2s", Gold(555));
    std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->FileWatch()->Notice()->isVisible(); }, 5000));
    EXPECT_EQ(frame.statusBar()->currentMessage(), window->FileWatch()->NoticeText()->text());
    EXPECT_EQ(frame.statusBar()->accessibleDescription(), window->FileWatch()->NoticeText()->text());
    // The copy goes with the notice: once reloaded the file is as read.
    window->FileWatch()->ReloadButton()->click();
    EXPECT_FALSE(window->FileWatch()->Notice()->isVisible());
    EXPECT_EQ(frame.statusBar()->currentMessage(), "");
    // And with the window: the message of a window closed is no longer true.
    dir.Write("char.d2s", Gold(777));
    std::filesystem::last_write_time(path, before + std::chrono::seconds(4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->FileWatch()->Notice()->isVisible(); }, 5000));
    EXPECT_FALSE(frame.statusBar()->currentMessage().isEmpty());
    delete window;
    EXPECT_EQ(frame.statusBar()->currentMessage(), "");
}

TEST(FileChangeWatchTwoWindows, ASaveOfAnotherWindowIsNotAnotherProgram) {
    TempDir dir;
    ScriptedDialogs dialogs;
    const std::string path = dir.Write("char.d2s", Gold(100));
    TMDIChild first(path, false, dialogs);
    TMDIChild second(path, false, dialogs);
    first.show();
    second.show();
    first.Document().Change(
        [&](CharacterEdit&) { first.Document().Change([&](CharacterEdit& set) { set.SetGold(300); }); });
    ASSERT_TRUE(first.SaveCharacterData(""));
    FileChangeWatch& watch = *second.FileWatch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.Notice()->isVisible(); }, 5000));
    EXPECT_EQ(watch.NoticeText()->text(), "Another window of Tallowby has saved char.d2s since this window read it.");
    EXPECT_FALSE(first.FileWatch()->Notice()->isVisible());
}

TEST_F(FileChangeWatchTest, ARemovedFileIsToldAndItsReturnFollowed) {
    FileChangeWatch& watch = Open();
    const std::string aside = dir.File("aside.d2s");
    std::filesystem::rename(path, aside);
    ASSERT_TRUE(NoticeShown(watch));
    EXPECT_NE(watch.NoticeText()->text().indexOf("char.d2s is no longer on disk"), -1);
    EXPECT_FALSE(watch.ReloadButton()->isVisible());

    // Renamed back as it was: the notice goes, for nothing differs any more.
    std::filesystem::rename(aside, path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.Notice()->isVisible(); }, 5000)) << "the file is back as read";

    // Removed and written anew by another program (a game that saves through
    // a new file): the notice tells of the new version and offers Reload.
    std::filesystem::remove(path);
    ASSERT_TRUE(NoticeShown(watch));
    dir.Write("char.d2s", Gold(777));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return watch.NoticeText()->text().indexOf("Another program has changed char.d2s") != -1; }, 5000))
        << watch.NoticeText()->text().toStdString();
    EXPECT_TRUE(watch.ReloadButton()->isVisible());
    // Watched again as a file: a further change is seen too.
    EXPECT_TRUE(watch.Watcher().files().contains(QString::fromStdString(path)));
}

TEST_F(FileChangeWatchTest, AWindowWhoseFileIsGoneCountsAsUnsavedUntilASaveWritesIt) {
    // Another program removes the saved character: the window is the only
    // copy left, so it counts as unsaved and closing asks; a Cancel keeps
    // it, a Yes writes the file again.
    FileChangeWatch& watch = Open();
    ASSERT_FALSE(window->Document().Modified());
    const std::string aside = dir.File("aside.d2s");
    std::filesystem::rename(path, aside);
    ASSERT_TRUE(NoticeShown(watch));
    EXPECT_TRUE(window->Document().Modified());
    EXPECT_TRUE(window->isWindowModified()) << "the caption's mark";

    // Back as it was: nothing differs any more.
    std::filesystem::rename(aside, path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.Notice()->isVisible(); }, 5000));
    EXPECT_FALSE(window->Document().Modified());

    std::filesystem::remove(path);
    ASSERT_TRUE(NoticeShown(watch));
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(window->close());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().kind, Kind::Question);
    EXPECT_EQ(dialogs.answers.size(), 0u) << "asked once";
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(TempDir::Read(path), Gold(100)) << "written again";
    EXPECT_FALSE(window->Document().Modified());
}

TEST(FileChangeWatchNew, ACharacterFromTheTemplateWatchesNothing) {
    TempDir dir;
    ScriptedDialogs dialogs;
    TMDIChild window(dir.Write("newbie.d2s", Gold(0)), true, dialogs);
    EXPECT_TRUE(window.FileWatch()->Watcher().files().isEmpty());
}

}  // namespace
}  // namespace tallowby
