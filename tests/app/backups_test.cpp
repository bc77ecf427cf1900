// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// Backups seen from the main window: the saves it makes keep what they
// replace, a failed backup asks, the Keep Backups option, and File > Restore
// from Backup with its real modal dialog.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "app/restorebackupdialog.h"
#include "app/settingsdialog.h"
#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "base/settingnames.h"
#include "character/tmdichild.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/support/savebuilder.h"
#include "tests/support/scopedenv.h"
#include "tests/support/tempdir.h"
#include "tests/support/whenmodal.h"
#include "tests/support/windowchecks.h"

namespace tallowby {
namespace {

using test::SaveBuilder;
using test::ScopedEnv;
using test::TempDir;
using Kind = ScriptedDialogs::Shown::Kind;
// The settings key the tests read and write directly, past the form.
const std::string kOwn(SettingNames::kOwnKey);

// A Sorceress of `level` with the experience that level starts at, which the game's check accepts.
std::vector<std::uint8_t> Character(std::uint32_t gold, std::uint8_t level = 3) {
    // Looked up by level - 1, so the level must be 1 to 9. Level 7 takes entry 6, 22680, which the
    // restore test expects in the experience column.
    static constexpr std::uint32_t kLevelStarts[] = {0, 500, 1500, 3750, 7875, 14175, 22680, 32886, 44396};
    SaveBuilder b;
    b.Level(level);
    b.header[34] = 1;  // Sorceress
    b.Present(test::statbit::Gold, gold).Present(test::statbit::Experience, kLevelStarts[level - 1]);
    // Equal arguments must give equal bytes: the tests compare whole files on disk with a fresh
    // call of this function.
    return b.Build();
}

// Answers the next modal dialog once it is shown, as a user would. A dialog
// the answer leaves open fails the test and is closed, so no test hangs.
void WhenModal(std::function<void(QWidget&)> answer) {
    // The call that opens a modal dialog blocks until it closes, so the timer is set going before
    // that call. It then fires from the dialog's own event loop and looks every 10 ms for a modal
    // widget.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before the answer runs: an answer may process events itself, and a running
            // timer would then call it a second time. deleteLater keeps the timer and the lambda
            // connected to it alive until this call has ended.
            timer->stop();
            timer->deleteLater();
            answer(*modal);
            // A failed ASSERT inside the answer returns from the answer alone and leaves the
            // dialog open; closing it here lets the blocked caller go on. With the dialog as
            // context, the check is dropped if the dialog is destroyed first.
            QTimer::singleShot(2000, modal, [modal] {
                if (modal->isVisible()) {
                    ADD_FAILURE() << "the dialog is still open";
                    modal->close();
                }
            });
        }
    });
    timer->start();
}

// Runs a real main window on settings, dialogs and a clipboard held in memory, with its files and
// backups in a temporary folder. A test calls Start, opens a character, queues the answers to
// coming questions in the scripted dialogs, then triggers a command and compares files, backups
// and fields. Whatever answers a question or a modal dialog has to be in place before the command
// that shows it.
class MainFormBackupTest : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir, whose path it uses, and in force before Start creates the form, so that
    // backups land in the temporary folder.
    ScopedEnv data{test::kDataHomeVariable, dir.File("data")};
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    // Declared after the services it works on, so that it is destroyed before them.
    std::unique_ptr<TMainForm> form;
    // A second view of the folder the form keeps its backups in: tests plant backups through it
    // and read back what the form's saves took.
    BackupStore store{dir.File("data/Tallowby/backups")};

    // Has to run before Open and before any use of form, which is null until then.
    TMainForm& Start() {
        form = std::make_unique<TMainForm>(
            MainFormServices{settings, dialogs, clipboard, dir.Write("newbie.d2s", Character(0))});
        form->show();
        QApplication::setActiveWindow(form.get());
        return *form;
    }
    TMDIChild& Open(const std::string& file) {
        TMDIChild* window = form->CharacterWindowOpen(file, false);
        EXPECT_TRUE(window);
        return *window;
    }
    // Plants a backup with a chosen time, in seconds since the epoch. Different times give the
    // list a known order, and the bytes need not be a readable save, which is how the damaged
    // backups get in.
    void Keep(const std::string& file, const std::vector<std::uint8_t>& bytes, std::int64_t at) {
        ASSERT_EQ(store.Take(file, bytes, std::chrono::system_clock::time_point{std::chrono::seconds{at}}).outcome,
                  BackupStore::TakeResult::Outcome::Taken);
    }
    // The contents of a file's backups, newest first, so that index 0 is what the latest save
    // replaced.
    std::vector<std::vector<std::uint8_t>> Copies(const std::string& file) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& c : store.List(file)) out.push_back(TempDir::Read(c.path));
        return out;
    }
    // Drops unsaved changes before the form goes, as several tests end with a modified character.
    // The cast passes over sub windows that hold something other than a character.
    void TearDown() override {
        if (form) {
            for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
                if (auto* c = qobject_cast<TMDIChild*>(sub->widget())) c->Document().DiscardChanges();
            form.reset();
        }
    }
};

// Follows one character through two files. Saving gold 20 over 10 leaves one backup with 10; Save
// As then replaces Tester.d2s, and from there on Save writes to that file.
TEST_F(MainFormBackupTest, SavesKeepWhatTheyReplaceUnlessSwitchedOff) {
    Start();
    const std::string file = dir.Write("char.d2s", Character(10));
    TMDIChild& w = Open(file);
    // The gold is set by a Change that runs inside another one, whose own edit object is left
    // unused.
    w.Document().Change([&](CharacterEdit&) { w.Document().Change([&](CharacterEdit& set) { set.SetGold(20); }); });
    form->FileSaveItemClick();
    EXPECT_EQ(TempDir::Read(file), Character(20));
    ASSERT_EQ(Copies(file).size(), 1u);
    EXPECT_EQ(Copies(file)[0], Character(10));

    const std::string other = dir.Write("Tester.d2s", Character(77));
    // Queued first, as the answer to the file dialog that Save As opens.
    dialogs.fileNames.push_back(other);
    form->FileSaveAsItemClick();
    EXPECT_EQ(Copies(other).size(), 1u) << "Save As over another file keeps that file";

    // Options > Keep Backups reads the setting as the menu opens and switches it.
    emit form->Options1->aboutToShow();
    // No value has been stored yet, so this is the default: backups are on.
    EXPECT_TRUE(form->KeepBackupsItem->isChecked());
    form->KeepBackupsItem->trigger();
    EXPECT_FALSE(form->KeepBackupsItem->isChecked());
    EXPECT_EQ(settings.Get(kOwn, SettingNames::kBackups), MemorySettings::Value(std::int32_t{0}));
    w.Document().Change([&](CharacterEdit&) { w.Document().Change([&](CharacterEdit& set) { set.SetGold(30); }); });
    form->FileSaveItemClick();
    // Save writes to Tester.d2s since the Save As above; its one backup still holds the 77 it had
    // before.
    EXPECT_EQ(TempDir::Read(other), Character(30));
    EXPECT_EQ(Copies(other).size(), 1u) << "no backup while switched off";

    form->KeepBackupsItem->trigger();
    EXPECT_EQ(settings.Get(kOwn, SettingNames::kBackups), MemorySettings::Value(std::int32_t{1}));
    // Written behind the running form, so the number must be read when a save needs it, not once
    // at the start.
    settings.Put(kOwn, SettingNames::kBackupsKept, std::int32_t{1});
    // The file holds 30 here. The three saves take backups of 30, 40 and 50 in turn; with one
    // kept, 50 pushes out 40 as 40 did 30. The first copy, 77, stays beside the limit, which makes
    // two.
    for (std::uint32_t gold : {40u, 50u, 60u}) {
        w.Document().Change(
            [&](CharacterEdit&) { w.Document().Change([&](CharacterEdit& set) { set.SetGold(gold); }); });
        form->FileSaveItemClick();
    }
    const auto copies = Copies(other);
    ASSERT_EQ(copies.size(), 2u) << "\"backups kept\" 1: the newest and the first";
    EXPECT_EQ(copies[0], Character(50));
    EXPECT_EQ(copies[1], Character(77));
}

TEST_F(MainFormBackupTest, AFailedBackupAsksWhetherToSaveWithoutOne) {
    // A plain file stands where the data folder should be, so no backup folder can be made below
    // it. The local variable overrides the fixture's for this test and has to be set before Start.
    dir.Write("blocked", {1});
    ScopedEnv blocked(test::kDataHomeVariable, dir.File("blocked"));
    Start();
    const std::string file = dir.Write("char.d2s", Character(10));
    TMDIChild& w = Open(file);
    w.Document().Change([&](CharacterEdit&) { w.Document().Change([&](CharacterEdit& set) { set.SetGold(20); }); });
    // No to saving without a backup gives up the whole save: the file keeps gold 10 and the
    // document stays modified.
    dialogs.answers = {Answer::No};
    form->FileSaveItemClick();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, Kind::YesNo);
    EXPECT_EQ(dialogs.shown[0].caption, MessageTable::English(MessageId::BackupFailedCaption));
    // Exactly one question was asked, and No is its default, so Return alone does not replace the
    // file without a backup.
    EXPECT_EQ(dialogs.defaults, std::vector<Answer>{Answer::No});
    EXPECT_EQ(TempDir::Read(file), Character(10));
    EXPECT_TRUE(w.Document().Modified());

    // Closing asks to save; the save asks again, and Yes saves without a backup.
    dialogs.answers = {Answer::Yes, Answer::Yes};
    form->FileCloseItemClick();
    // Lets the events left over from closing run before the list of sub windows is checked.
    QApplication::processEvents();
    EXPECT_EQ(TempDir::Read(file), Character(20));
    EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainFormBackupTest, RestoreIsOfferedForTheCharacterThatSaveWorksOn) {
    Start();
    EXPECT_FALSE(form->RestoreBackupItem->isEnabled());
    TMDIChild& w = Open(dir.Write("char.d2s", Character(10)));
    EXPECT_TRUE(form->RestoreBackupItem->isEnabled());
    form->OpenItemEditor(&w);
    EXPECT_TRUE(form->RestoreBackupItem->isEnabled()) << "the item editor of the character is active";
    // Restore has to stand right after Save As. Were it missing from the menu, indexOf would give
    // -1, which cannot equal an index plus one.
    const int fileItems = static_cast<int>(form->File1->actions().indexOf(form->RestoreBackupItem));
    EXPECT_EQ(fileItems, form->File1->actions().indexOf(form->FileSaveAsItem) + 1);
}

TEST_F(MainFormBackupTest, TheSettingsDialogShowsAndStoresWhatTheProgramKeeps) {
    Start();
    ASSERT_TRUE(form->SettingsItem);
    EXPECT_TRUE(form->Options1->actions().contains(form->SettingsItem));
    // The folder is used in two forms: the dialogs show what DialogFolder makes of it, while the
    // form and the settings hold it with its trailing slash.
    const std::string saves = dir.File("saves/");
    std::filesystem::create_directories(saves);
    dialogs.fileNames.push_back(DialogFolder(saves));
    // Tells that the handler met the right dialog. Without it, a dialog that did not open would go
    // unnoticed until the later checks, as a failed ASSERT in the handler leaves only the handler.
    bool shown = false;
    test::WhenModalShows([&](QWidget& modal) {
        auto* dialog = qobject_cast<SettingsDialog*>(&modal);
        ASSERT_TRUE(dialog);
        shown = true;
        EXPECT_TRUE(dialog->BackupsCheckBox->isChecked()) << "backups are on unless switched off";
        EXPECT_EQ(dialog->BackupsKeptSpinBox->value(), SettingNames::kDefaultBackupsKept);
        EXPECT_FALSE(dialog->OneSquareCheckBox->isChecked());
        EXPECT_TRUE(test::ControlsWithoutAccessibleName(*dialog).empty());
        dialog->BrowseButton->click();
        EXPECT_EQ(dialog->SaveFolderEdit->text().toStdString(), DialogFolder(saves));
        dialog->BackupsKeptSpinBox->setValue(7);
        dialog->BackupsCheckBox->setChecked(false);
        // Switching backups off disables the number but does not discard it: the 7 is still stored
        // on accept.
        EXPECT_FALSE(dialog->BackupsKeptSpinBox->isEnabled());
        dialog->OneSquareCheckBox->setChecked(true);
        dialog->accept();
    });
    form->SettingsItem->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(form->D2sDirectory(), saves);
    EXPECT_EQ(settings.Get(kOwn, SettingNames::kD2sDirectory), MemorySettings::Value(saves));
    EXPECT_EQ(settings.Get(kOwn, SettingNames::kBackups), MemorySettings::Value(std::int32_t{0}));
    EXPECT_EQ(settings.Get(kOwn, SettingNames::kBackupsKept), MemorySettings::Value(std::int32_t{7}));
    EXPECT_TRUE(form->OneSquareItems());
    EXPECT_TRUE(form->OneSquareMenuItem->isChecked());
    EXPECT_FALSE(form->KeepBackupsItem->isChecked());

    // Cancel changes nothing.
    test::WhenModalShows([&](QWidget& modal) {
        auto* dialog = qobject_cast<SettingsDialog*>(&modal);
        ASSERT_TRUE(dialog);
        // The dialog opened anew starts from the stored values, here the 7 accepted before.
        EXPECT_EQ(dialog->BackupsKeptSpinBox->value(), 7);
        dialog->OneSquareCheckBox->setChecked(false);
        dialog->reject();
    });
    form->SettingsItem->trigger();
    EXPECT_TRUE(form->OneSquareItems());
}

TEST_F(MainFormBackupTest, ALoneBackupIsTheFirstCopy) {
    Start();
    const std::string file = dir.Write("char.d2s", Character(300, 9));
    Keep(file, Character(100, 4), 1797607812);
    // Built directly and not run as modal, so its list can be checked without an answering timer.
    RestoreBackupDialog dialog(file, store, true);
    auto* list = dialog.findChild<QTreeWidget*>("BackupList");
    ASSERT_TRUE(list);
    // The single row is the newest and the oldest at once; the mark for the oldest must win
    // through.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_TRUE(list->topLevelItem(0)->text(1).endsWith(" (first copy)"))
        << list->topLevelItem(0)->text(1).toStdString();
}

TEST_F(MainFormBackupTest, RestoreLoadsTheChosenBackupAndSaveKeepsTheCurrentFile) {
    Start();
    const std::string file = dir.Write("char.d2s", Character(300, 9));
    // One second apart, so the rows are fixed: 0 is level 7 with gold 200, 1 the damaged one, 2
    // level 4 with gold 100.
    Keep(file, Character(100, 4), 1797607812);
    Keep(file, {0x55, 0xAA, 0x55, 0xAA, 1}, 1797607813);  // damaged
    Keep(file, Character(200, 7), 1797607814);
    TMDIChild& w = Open(file);
    // The item editor is opened so that the restore has one to close; the character's window is
    // then made active again.
    form->OpenItemEditor(&w);
    form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w.parentWidget()));
    ASSERT_TRUE(form->RestoreBackupItem->isEnabled());

    std::vector<std::string> problems;
    WhenModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<RestoreBackupDialog*>(&modal);
        ASSERT_TRUE(dialog);
        problems = test::ControlsWithoutAccessibleName(*dialog);
        auto* list = dialog->findChild<QTreeWidget*>("BackupList");
        auto* restore = dialog->findChild<QPushButton*>("RestoreButton");
        ASSERT_TRUE(list && restore);
        ASSERT_EQ(list->topLevelItemCount(), 3);
        // Number (as tallowby-cli counts), time, name, class, level,
        // experience, gold, stash gold, items, size in bytes.
        const QTreeWidgetItem* newest = list->topLevelItem(0);
        // The time is formatted from the same second in local time and the size taken from the
        // same bytes, so neither depends on the machine's time zone or on a size written down
        // here.
        const QStringList expected = {
            "1",      QDateTime::fromSecsSinceEpoch(1797607814).toString("yyyy-MM-dd HH:mm:ss"),
            "Tester", "Sorceress",
            "7",      "22680",
            "200",    "0",
            "0",      QString::number(Character(200, 7).size())};
        for (int column = 0; column < expected.size(); ++column)
            EXPECT_EQ(newest->text(column).toStdString(), expected[column].toStdString()) << "column " << column;
        EXPECT_TRUE(newest->isSelected()) << "the newest readable one is chosen at first";
        EXPECT_TRUE(restore->isEnabled()) << "and can be restored without a click";
        // What the newest would change in the character as it is now.
        auto* differences = dialog->findChild<QListWidget*>("DifferencesList");
        ASSERT_TRUE(differences);
        // Compared with the open character, level 9 and gold 300, not with the neighbouring
        // backup.
        QStringList told;
        for (int i = 0; i < differences->count(); ++i) told << differences->item(i)->text();
        EXPECT_TRUE(told.contains("Level: 9 now, 7 in the backup")) << told.join(" | ").toStdString();
        EXPECT_TRUE(told.contains("Gold on person: 300 now, 200 in the backup")) << told.join(" | ").toStdString();
        QTreeWidgetItem* damaged = list->topLevelItem(1);
        // A damaged backup still takes up a number, so the numbers match the positions in the
        // list.
        EXPECT_EQ(damaged->text(0), "2");
        EXPECT_EQ(damaged->text(2), "cannot be read");
        EXPECT_TRUE(list->topLevelItem(2)->text(1).endsWith(" (first copy)")) << "the oldest is the first copy ever";
        EXPECT_FALSE(newest->text(1).endsWith(" (first copy)"));
        EXPECT_FALSE(damaged->flags() & Qt::ItemIsSelectable);
        // A click on the damaged row chooses nothing.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(damaged).center());
        EXPECT_TRUE(newest->isSelected());
        const QRect oldest = list->visualItemRect(list->topLevelItem(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, oldest.center());
        ASSERT_TRUE(list->topLevelItem(2)->isSelected());
        EXPECT_TRUE(restore->isEnabled());
        // Closes the dialog, which lets the trigger call below return.
        QTest::mouseClick(restore, Qt::LeftButton);
    });
    // No answers are queued: the character is unmodified and backups are on, so the restore has
    // nothing to ask.
    form->RestoreBackupItem->trigger();
    EXPECT_EQ(problems, std::vector<std::string>{});

    EXPECT_EQ(w.GoldPersonEdit->text(), "100");
    EXPECT_EQ(w.LevelEdit->text(), "4");
    EXPECT_TRUE(w.Document().Modified()) << "restored, not yet saved";
    EXPECT_EQ(w.ItemEditorWindow(), nullptr) << "the item editor of the replaced lists closed";
    EXPECT_EQ(TempDir::Read(file), Character(300, 9)) << "the file is untouched until Save";

    form->FileSaveItemClick();
    EXPECT_EQ(TempDir::Read(file), Character(100, 4));
    const auto copies = Copies(file);
    // The three planted backups and the one this save took of the file with gold 300.
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[0], Character(300, 9)) << "the file the restore replaced is a backup";
}

TEST_F(MainFormBackupTest, WithBackupsOffTheRestoreSaysTheCurrentFileIsNotKept) {
    Start();
    const std::string file = dir.Write("char.d2s", Character(300));
    Keep(file, Character(100), 1797607812);
    TMDIChild& w = Open(file);
    // The first round restores with backups on, the second with them off, on the same window.
    for (const bool on : {true, false}) {
        if (!on) form->KeepBackupsItem->trigger();
        QString intro;
        WhenModal([&](QWidget& modal) {
            intro = modal.findChild<QLabel*>("IntroLabel")->text();
            QTest::keyClick(&modal, Qt::Key_Return);
        });
        dialogs.shown.clear();
        // Queued in both rounds but used in the second alone; the first must show no question at
        // all.
        dialogs.answers = {Answer::No};
        form->RestoreBackupItemClick();
        EXPECT_EQ(intro.contains("keeping the file as it is now among the backups"), on) << intro.toStdString();
        EXPECT_EQ(intro.contains("is not kept"), !on) << intro.toStdString();
        if (on) {
            EXPECT_TRUE(dialogs.shown.empty()) << "nothing to warn of";
            EXPECT_EQ(w.GoldPersonEdit->text(), "100");
            // Puts gold 300 back, which the second round expects to find untouched.
            w.History().Undo();
        } else {
            // The restore warns before it loads anything, and No leaves all.
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].kind, Kind::YesNo);
            EXPECT_NE(dialogs.shown[0].text.find("not kept"), std::string::npos);
            EXPECT_EQ(w.GoldPersonEdit->text(), "300");
        }
    }
}

TEST_F(MainFormBackupTest, TheRestoreListOpensAtItsTop) {
    Start();
    const std::string file = dir.Write("char.d2s", Character(300));
    for (int i = 0; i < 40; ++i) Keep(file, Character(static_cast<std::uint32_t>(i)), 1797607812 + i);
    Open(file);
    // Starts at -1 so that a handler that did not run cannot pass for a list at its top.
    int scrolled = -1;
    WhenModal([&](QWidget& modal) {
        auto* list = modal.findChild<QTreeWidget*>("BackupList");
        // Lets pending layout and scrolling happen before the position is read.
        QApplication::processEvents();
        scrolled = list->verticalScrollBar()->value();
        EXPECT_TRUE(list->topLevelItem(0)->isSelected());
        // Without a range to scroll, position 0 would prove nothing.
        EXPECT_LT(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum()) << "it scrolls at all";
        QTest::keyClick(&modal, Qt::Key_Escape);
    });
    form->RestoreBackupItemClick();
    EXPECT_EQ(scrolled, 0);
}

TEST_F(MainFormBackupTest, RestoreOverUnsavedChangesAsksFirstAndCancelLeavesAll) {
    Start();
    const std::string file = dir.Write("char.d2s", Character(300));
    Keep(file, Character(100), 1797607812);
    TMDIChild& w = Open(file);
    // Changes strength and leaves gold at 300, so the gold field alone tells whether a restore
    // took place.
    w.Document().Change([&](CharacterEdit&) { w.Document().Change([&](CharacterEdit& set) { set.SetStrength(5); }); });

    WhenModal([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    form->RestoreBackupItemClick();
    EXPECT_EQ(w.GoldPersonEdit->text(), "300");
    // Escape ends it in the list dialog, before the question about unsaved changes comes up.
    EXPECT_TRUE(dialogs.shown.empty());

    WhenModal([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Return); });  // Restore is the default
    dialogs.answers = {Answer::No};
    form->RestoreBackupItemClick();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, Kind::YesNo);
    // One entry over both attempts so far: the cancelled one asked nothing.
    EXPECT_EQ(dialogs.defaults, std::vector<Answer>{Answer::No});
    EXPECT_EQ(w.GoldPersonEdit->text(), "300");

    WhenModal([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Return); });
    dialogs.answers = {Answer::Yes};
    form->RestoreBackupItemClick();
    EXPECT_EQ(w.GoldPersonEdit->text(), "100");
}

// The first readable backup is chosen as the dialog opens, for real: Restore
// is enabled at once and Return restores it. The restore is one step of the
// character's history, so Undo takes a wrong pick back.
TEST_F(MainFormBackupTest, TheFirstReadableBackupIsChosenAtOnceAndTheRestoreCanBeUndone) {
    Start();
    const std::string file = dir.Write("char.d2s", Character(300, 9));
    Keep(file, Character(100, 4), 1797607812);
    Keep(file, {0x55, 0xAA, 0x55, 0xAA, 1}, 1797607813);  // damaged, the newest
    TMDIChild& w = Open(file);
    w.GoldPersonEdit->setFocus();
    // Selected first, so that the typed digits replace 300 instead of being added to it.
    w.GoldPersonEdit->selectAll();
    QTest::keyClicks(w.GoldPersonEdit, "350");
    w.GoldPersonEdit->clearFocus();
    ASSERT_TRUE(w.Document().Modified());

    WhenModal([](QWidget& modal) {
        auto* list = modal.findChild<QTreeWidget*>("BackupList");
        auto* restore = modal.findChild<QPushButton*>("RestoreButton");
        ASSERT_TRUE(list && restore);
        // Row 0 is the damaged newest backup, so the choice falls on row 1. It must be the current
        // row as well as the selected one.
        EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
        EXPECT_TRUE(list->topLevelItem(1)->isSelected());
        EXPECT_TRUE(restore->isEnabled()) << "the row shown as chosen can be restored without a click";
        QTest::keyClick(&modal, Qt::Key_Return);
    });
    dialogs.answers = {Answer::Yes};  // replace the unsaved change
    form->RestoreBackupItemClick();
    ASSERT_EQ(w.GoldPersonEdit->text(), "100");
    EXPECT_TRUE(w.Document().Modified());

    // Stands in for opening the Edit menu, which brings the Undo item's state and text up to date.
    emit form->Edit1->aboutToShow();
    ASSERT_TRUE(form->UndoItem->isEnabled());
    EXPECT_EQ(form->UndoItem->text(), "&Undo Restore from Backup");
    form->UndoItem->trigger();
    EXPECT_EQ(w.GoldPersonEdit->text(), "350") << "the unsaved change is back";
    EXPECT_EQ(w.LevelEdit->text(), "9");
    EXPECT_TRUE(w.Document().Modified());
    // The three typed digits go back in one step, straight from 350 to 300.
    form->UndoItem->trigger();
    EXPECT_EQ(w.GoldPersonEdit->text(), "300");
    EXPECT_FALSE(w.Document().Modified()) << "back at the file as read";

    // The first redo types 350 again, the second restores the backup.
    form->RedoItem->trigger();
    form->RedoItem->trigger();
    EXPECT_EQ(w.GoldPersonEdit->text(), "100") << "and redo restores the backup again";
    form->FileSaveItemClick();
    EXPECT_EQ(TempDir::Read(file), Character(100, 4));
}

}  // namespace
}  // namespace tallowby
