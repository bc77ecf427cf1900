// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "app/tmainform.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/taboutbox.h"
#include "base/scripteddialogs.h"
#include "base/settingnames.h"
#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "platform/qtsettings.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::SaveBuilder;
using test::TempDir;
// Kept as std::string so that expected log lines can be put together with +, as in "open " + kOwn
// + " nocreate -> false".
const std::string kOwn(SettingNames::kOwnKey);
const std::string kGame(SettingNames::kGameKey);

class MainFormTest : public ::testing::Test {
protected:
    TempDir dir;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    std::unique_ptr<TMainForm> form;

    // Writes a save into the test's folder and returns its path. The character's name does not
    // follow the file's: SaveFile("hero.d2s") holds "Tester". A name with a folder in it, such as
    // "saves/hero.d2s", is used after that folder has been created.
    std::string SaveFile(const std::string& name, const std::string& charName = "Tester") {
        SaveBuilder b;
        b.SetName(charName);
        return dir.Write(name, b.Build());
    }
    // Builds and shows the form, by default with a template whose character is called "Newbie".
    // The form reads its settings while it is constructed, so a test puts them in place before
    // this call. The new form is built before the assignment destroys an old one; a test that
    // starts twice therefore resets form in between.
    TMainForm& Start(std::string templatePath = {}) {
        if (templatePath.empty()) templatePath = SaveFile("newbie.d2s", "Newbie");
        form = std::make_unique<TMainForm>(MainFormServices{settings, dialogs, clipboard, templatePath});
        form->show();
        return *form;
    }
    void TearDown() override {
        if (form) {
            // A test may end with edited characters. Their changes are dropped before the form
            // goes, so that none is still modified then. The area also holds item editors, which
            // the cast passes over.
            for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
                if (auto* c = qobject_cast<TMDIChild*>(sub->widget())) c->Document().DiscardChanges();
            form.reset();
        }
    }
    // The texts come back as the menu holds them, with the "&" before the key and every ampersand
    // of a path doubled.
    std::vector<std::string> RecentMenu() const {
        std::vector<std::string> out;
        for (QAction* a : form->RecentFiles1->actions()) out.push_back(a->text().toStdString());
        return out;
    }
};

TEST_F(MainFormTest, CommandsFollowTheNumberOfChildWindows) {
    TMainForm& f = Start();
    const std::vector<QAction*> childCommands = {
        f.FileCloseItem, f.FileSaveItem,      f.FileSaveAsItem, f.CutItem,           f.CopyItem,
        f.PasteItem,     f.WindowCascadeItem, f.WindowTileItem, f.WindowArrangeItem, f.WindowMinimizeItem};
    const std::vector<QToolButton*> childButtons = {f.SaveBtn, f.CutBtn, f.CopyBtn, f.PasteBtn};
    // Only the empty start is brought up to date by hand. After New and after closing, the test
    // makes no such call, so the form has to follow the number of windows by itself.
    f.UpdateMenuItems();
    for (QAction* a : childCommands) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b : childButtons) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // These need no child window: with none open they are the ways to get one, to leave, to set
    // the option or to read about the program.
    for (QAction* a : {f.New1, f.FileOpenItem, f.FileExitItem, f.OneSquareMenuItem, f.HelpAboutItem})
        EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(f.OpenBtn->isEnabled());
    EXPECT_TRUE(f.ExitBtn->isEnabled());

    f.New1Click();
    ASSERT_EQ(f.MdiArea()->subWindowList().size(), 1);
    for (QAction* a : childCommands) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b : childButtons) EXPECT_TRUE(b->isEnabled());

    f.MdiArea()->subWindowList().front()->close();
    // Closing a sub window may leave work in the event queue, so events are run before the windows
    // are counted and the commands looked at.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(f.MdiArea()->subWindowList().isEmpty());
    for (QAction* a : childCommands) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(MainFormTest, MenusAndHintsAsDefined) {
    TMainForm& f = Start();
    EXPECT_EQ(f.windowTitle(), "Diablo II Editor");
    EXPECT_EQ(f.File1->title(), "&File");
    EXPECT_EQ(f.FileSaveAsItem->text(), "Save &As...");
    EXPECT_EQ(f.FileExitItem->text(), "E&xit");
    EXPECT_EQ(f.CutItem->text(), "Cu&t");
    EXPECT_EQ(f.WindowArrangeItem->text(), "&Arrange Icons");
    EXPECT_EQ(f.OpenBtn->toolTip(), "Open");
    EXPECT_EQ(f.PasteBtn->geometry(), QRect(112, 2, 25, 25));
    ASSERT_EQ(f.RecentFiles1->actions().size(), 1);
    EXPECT_TRUE(f.RecentFiles1->actions()[0]->text().isEmpty()) << "one blank entry before the first rebuild";

    // showStatusText sends the form a status tip event, the same one Qt sends when the pointer
    // rests on the item, so no menu has to be opened here.
    f.FileOpenItem->showStatusText(&f);
    EXPECT_EQ(f.StatusBar->currentMessage(), "Open an existing file");
    f.Window1->menuAction()->showStatusText(&f);
    EXPECT_EQ(f.StatusBar->currentMessage(), "Window related commands such as Tile and Cascade");
    // The status bar still shows the Window menu's hint at this point. An Enter event sent by hand
    // stands for the pointer moving onto the tool button, and the old hint has to go.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.CopyBtn, &enter);
    EXPECT_EQ(f.StatusBar->currentMessage(), "") << "the tool bar's hints clear the status bar";
}

TEST_F(MainFormTest, TheStandardKeysRunTheMenuCommandsAndShowThere) {
    TMainForm& f = Start();
    const std::pair<QAction*, QKeySequence::StandardKey> keys[] = {{f.New1, QKeySequence::New},
                                                                   {f.FileOpenItem, QKeySequence::Open},
                                                                   {f.FileCloseItem, QKeySequence::Close},
                                                                   {f.FileSaveItem, QKeySequence::Save},
                                                                   {f.FileSaveAsItem, QKeySequence::SaveAs},
                                                                   {f.FileExitItem, QKeySequence::Quit},
                                                                   {f.UndoItem, QKeySequence::Undo},
                                                                   {f.RedoItem, QKeySequence::Redo},
                                                                   {f.CutItem, QKeySequence::Cut},
                                                                   {f.CopyItem, QKeySequence::Copy},
                                                                   {f.PasteItem, QKeySequence::Paste},
                                                                   {f.FindItemsItem, QKeySequence::Find}};
    for (const auto& [action, key] : keys) {
        // Every item has a key; the platform's own where it names one.
        ASSERT_FALSE(action->shortcut().isEmpty()) << action->objectName().toStdString();
        // A platform may name no key at all for a command. The list is then empty and the check
        // above, that the item has some key, is all that is asked. Where there are several
        // bindings, any one of them will do.
        const auto standard = QKeySequence::keyBindings(key);
        if (!standard.isEmpty()) {
            EXPECT_TRUE(standard.contains(action->shortcut())) << action->objectName().toStdString();
        }
    }
    // Pressed, the keys do what the menu items do.
    QApplication::setActiveWindow(&f);
    // Looks up the action of a standard key in the table and types that action's own shortcut, so
    // the test holds whichever binding was chosen. The keys go to the widget with the focus, or to
    // the form when there is none, and Qt finds the shortcut from there. That works in the active
    // window only, hence setActiveWindow above.
    auto press = [&](QKeySequence::StandardKey key) {
        for (const auto& [action, standard] : keys) {
            if (standard != key) continue;
            QWidget* focus = QApplication::focusWidget();
            QTest::keySequence(focus ? focus : &f, action->shortcut());
        }
        QApplication::processEvents();
    };
    const std::string path = SaveFile("hero.d2s");
    dialogs.fileNames.push_back(path);
    press(QKeySequence::Open);
    ASSERT_EQ(f.MdiArea()->subWindowList().size(), 1);
    TMDIChild* hero = f.SaveTarget();
    ASSERT_TRUE(hero);
    // The strength is changed in the document and not typed into a box. Save then has to clear the
    // modified mark and write the 99, which is read back below from the file through a second
    // document.
    hero->Document().Change(
        [&](CharacterEdit&) { hero->Document().Change([&](CharacterEdit& set) { set.SetStrength(99); }); });
    hero->ItemEditButton->setFocus();
    press(QKeySequence::Save);
    EXPECT_FALSE(hero->Document().Modified());
    CharacterDocument saved(path, false);
    ASSERT_TRUE(saved.LoadCharacterData(dialogs));
    EXPECT_EQ(saved.GetStrength(), 99);
    press(QKeySequence::New);
    ASSERT_EQ(f.MdiArea()->subWindowList().size(), 2);
    // A QPointer turns null when its object is destroyed, so it can tell that the window is really
    // gone and not just hidden.
    const QPointer<QMdiSubWindow> fresh = f.MdiArea()->activeSubWindow();
    press(QKeySequence::Close);
    // processEvents leaves deferred deletions in the queue when no event loop is running, so they
    // are delivered by hand before the pointer is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fresh.isNull()) << "the new, unchanged character closed";
    EXPECT_EQ(f.SaveTarget(), hero);
}

TEST_F(MainFormTest, RecentEntriesAreNumberedForTheirKeys) {
    Start();
    for (int i = 0; i < 10; ++i) {
        // The files are opened from f9 down to f0, and each new one goes to the front. The last, i
        // = 9, is "f0&x.d2s", so the menu ends up in the order of the digits: f0 first, f8 ninth
        // and f9 tenth.
        dialogs.fileNames.push_back(SaveFile("f" + std::to_string(9 - i) + (i == 9 ? "&x" : "") + ".d2s"));
        form->FileOpenItemClick();
    }
    const auto menu = RecentMenu();
    ASSERT_EQ(menu.size(), 10u);
    EXPECT_EQ(menu[0], "&1 " + dir.File("f0&&x.d2s")) << "an ampersand of the name stays one";
    EXPECT_EQ(menu[8], "&9 " + dir.File("f8.d2s"));
    // The tenth entry marks its second digit, as "1&0", so its key is 0 and does not clash with
    // the 1 of the first entry.
    EXPECT_EQ(menu[9], "1&0 " + dir.File("f9.d2s"));
    // The entry still opens its file.
    for (QMdiSubWindow* sub : form->MdiArea()->subWindowList()) sub->close();
    // With the windows closed, the entry has to open its file anew. The path it opens has the
    // single ampersand of the file name, so it cannot be taken from the menu text, where the
    // ampersand is doubled.
    form->RecentFiles1->actions()[0]->trigger();
    ASSERT_NE(form->SaveTarget(), nullptr);
    EXPECT_EQ(form->SaveTarget()->Document().FileName(), dir.File("f0&x.d2s"));
}

TEST_F(MainFormTest, FirstStartWithoutAnyKeyWritesNothing) {
    Start();
    // The whole log is compared, so it also proves what did not happen: both keys are looked for
    // without being created, and nothing is read or written after that.
    EXPECT_EQ(settings.log, (std::vector<std::string>{"open " + kOwn + " nocreate -> false",
                                                      "open " + kGame + " nocreate -> false"}));
    EXPECT_EQ(form->D2sDirectory(), "");
    EXPECT_FALSE(form->OneSquareItems());
}

TEST_F(MainFormTest, FirstStartTakesTheGamesSaveFolder) {
    settings.Put(kGame, "Save Path", std::string("/games/save/"));
    Start();
    EXPECT_EQ(form->D2sDirectory(), "/games/save/");
    EXPECT_EQ(form->IteDirectory(), "/games/save/");
    // The order counts here. The program's own key is tried first, and only when it is missing is
    // the game's folder read. That key is closed again before the own key is created and given the
    // folder twice, for characters and for item files, together with the option's starting value
    // of 0.
    EXPECT_EQ(settings.log,
              (std::vector<std::string>{"open " + kOwn + " nocreate -> false", "open " + kGame + " nocreate -> true",
                                        "read Save Path -> /games/save/", "close", "open " + kOwn + " create -> true",
                                        "write d2s Directory=/games/save/", "write ite Directory=/games/save/",
                                        "writeint one square items=0", "close"}));
    ASSERT_EQ(form->RecentFiles1->actions().size(), 1);
    EXPECT_TRUE(form->RecentFiles1->actions()[0]->text().isEmpty());
    // A submenu without entries is shown by one blank line, and the submenu is disabled as long as
    // that line is all it has. The first opened file makes it available.
    EXPECT_FALSE(form->RecentFiles1->menuAction()->isEnabled()) << "the blank entry is not offered to choose";
    dialogs.fileNames.push_back(SaveFile("first.d2s"));
    form->FileOpenItemClick();
    EXPECT_TRUE(form->RecentFiles1->menuAction()->isEnabled());
}

TEST_F(MainFormTest, FirstStartThroughAWinePrefix) {
    // A real user.reg in a prefix of our own and a configuration folder without our file.
    const std::filesystem::path prefix = dir.Path() / "wine";
    std::filesystem::create_directories(prefix / "dosdevices" / "c:" / "Games" / "Diablo II" / "save");
    dir.Write("wine/user.reg", [] {
        // The backslashes are escaped twice, once for C++ and once for the registry file. Four in
        // a key or two pairs in the path become two in the file, which Wine's format reads as one.
        const std::string reg = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\n\n"
                                "[Software\\\\Blizzard Entertainment\\\\Diablo II] 1700000000\n"
                                "#time=1d9a0b0c0d0e0f0\n\"Save Path\"=\"C:\\\\Games\\\\Diablo II\\\\save\\\\\"\n";
        return std::vector<std::uint8_t>(reg.begin(), reg.end());
    }());
    // The configuration file named here does not exist yet, so this counts as a first start and
    // the form turns to the prefix for the game's folder.
    QtSettings real(QtSettings::Locations{dir.File("config/Tallowby/Tallowby.conf"), prefix.string()});
    TMainForm f(MainFormServices{real, dialogs, clipboard, dir.File("newbie.d2s")});
    // The Windows path comes back as a Linux path through dosdevices, with forward slashes and one
    // slash at the end, the form in which the program keeps its folders.
    const std::string expected = (prefix / "dosdevices" / "c:" / "Games" / "Diablo II" / "save").string() + "/";
    EXPECT_EQ(f.D2sDirectory(), expected);
    // Opening with ExistingOnly succeeds only if the form's start created the key. The values are
    // thus read from what was stored and not from the form's memory.
    ASSERT_TRUE(real.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly));
    EXPECT_EQ(real.ReadString(SettingNames::kD2sDirectory), expected);
    EXPECT_EQ(real.ReadInteger(SettingNames::kOneSquareItems), 0);
    real.CloseKey();
}

TEST_F(MainFormTest, StartReadsTheSettingsAndRewritesTheRecentList) {
    settings.Put(kOwn, "d2s Directory", std::string("/saves/"));
    settings.Put(kOwn, "one square items", std::int32_t{1});
    // Slot 02 is not set at all. Like the empty 03 it leaves a gap that does not end the list, so
    // "/saves/c.d2s" in slot 04 is still found and becomes the third entry.
    settings.Put(kOwn, "Recentd2sPath00", std::string("/saves/a.d2s"));
    settings.Put(kOwn, "Recentd2sPath01", std::string("/saves/b.d2s"));
    settings.Put(kOwn, "Recentd2sPath03", std::string(""));  // empty: skipped, later entries move up
    settings.Put(kOwn, "Recentd2sPath04", std::string("/saves/c.d2s"));
    settings.Put(kOwn, "Recentd2sPath06", MemorySettings::Unreadable{});  // not text: the list ends here
    settings.Put(kOwn, "Recentd2sPath07", std::string("/saves/never.d2s"));
    Start();
    EXPECT_EQ(form->D2sDirectory(), "/saves/");
    // No folder for item files was stored. It stays empty and is not filled from the character
    // folder, as a first start would do from the game's.
    EXPECT_EQ(form->IteDirectory(), "");
    EXPECT_TRUE(form->OneSquareItems());
    EXPECT_TRUE(form->OneSquareMenuItem->isChecked());
    EXPECT_EQ(form->Recent().Entries(), (std::vector<std::string>{"/saves/a.d2s", "/saves/b.d2s", "/saves/c.d2s"}));
    EXPECT_EQ(RecentMenu(), (std::vector<std::string>{"&1 /saves/a.d2s", "&2 /saves/b.d2s", "&3 /saves/c.d2s"}));
    // The list is written back without its gaps: a, b and c now stand in 00, 01 and 02. Slot 04
    // lies past the three entries and keeps its old text, so c is stored twice from here on.
    EXPECT_EQ(settings.Get(kOwn, "Recentd2sPath02"), MemorySettings::Value(std::string("/saves/c.d2s")));
    EXPECT_EQ(settings.Get(kOwn, "Recentd2sPath04"), MemorySettings::Value(std::string("/saves/c.d2s")))
        << "values at or past the list's length stay as they were";

    // The next start finds c under 02 and 04 and lists it once.
    form.reset();
    Start();
    EXPECT_EQ(form->Recent().Entries(), (std::vector<std::string>{"/saves/a.d2s", "/saves/b.d2s", "/saves/c.d2s"}));
}

TEST_F(MainFormTest, OpenUpdatesTheRecentListBeforeTheWindowOpens) {
    Start();
    auto open = [&](const std::string& path) {
        dialogs.fileNames.push_back(path);
        form->FileOpenItemClick();
    };
    const std::string a = SaveFile("a.d2s"), b = SaveFile("b.d2s"), c = SaveFile("c.d2s");
    open(a);
    open(b);
    open(c);
    // A path new to the list goes to the front and pushes the others down, so the last one opened
    // stands first.
    EXPECT_EQ(form->Recent().Entries(), (std::vector<std::string>{c, b, a}));
    // A path already in the list changes places with the first entry and is not moved up past the
    // others. From c, b, a this gives a, b, c, where moving it to the front would have given a, c,
    // b.
    open(a);  // exchanged with the first entry
    EXPECT_EQ(form->Recent().Entries(), (std::vector<std::string>{a, b, c}));
    open(b);
    EXPECT_EQ(form->Recent().Entries(), (std::vector<std::string>{b, a, c}));

    // This refers into the record of shown dialogs, so it is read before the next open adds to
    // that record.
    const FileDialogOptions& shown = dialogs.shown.back().options;
    EXPECT_EQ(shown.title.English(), "Select character save file to open");
    EXPECT_EQ(shown.defaultExtension, "d2s");
    // The last dialog shown was the one for b, and it started in the folder the earlier opens had
    // left behind. Folders are kept with a slash at the end, while the dialog is given one without
    // it.
    EXPECT_EQ(shown.initialFolder, DialogFolder(FolderOf(a)));
    EXPECT_EQ(form->D2sDirectory(), FolderOf(b));
    EXPECT_EQ(settings.Get(kOwn, "d2s Directory"), MemorySettings::Value(FolderOf(b)));

    // Letter case counts on Linux, where two files may differ in case only:
    // the other spelling is a file of its own.
    std::string upper = b;
    // toupper is defined only for values an unsigned char can hold, and a plain char may be
    // negative, hence the two casts. The whole path is changed, folders included. Only its place
    // in the list matters here, not whether such a file exists.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    open(upper);
    EXPECT_EQ(form->Recent().Entries(), (std::vector<std::string>{upper, b, a, c}));

    // A file that fails to open stays in the list.
    dialogs.shown.clear();
    open(dir.File("missing.d2s"));
    EXPECT_EQ(form->Recent().Entries().front(), dir.File("missing.d2s"));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Error: Failed to open file\n" + dir.File("missing.d2s")});

    // The list holds five paths by now, and ten more would make fifteen. It is cut to the newest
    // ten, so what remains is more9 down to more0. None of these files exists, and each still
    // takes its place.
    for (int i = 0; i < 10; ++i) open(dir.File("more" + std::to_string(i) + ".d2s"));
    EXPECT_EQ(form->Recent().Entries().size(), 10u);
    EXPECT_EQ(form->Recent().Entries().front(), dir.File("more9.d2s"));
    // The stored values are compared slot by slot, since the list in memory and the one in the
    // settings have to agree after every change of order.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(settings.Get(kOwn, SettingNames::RecentValueName(i)),
                  MemorySettings::Value(form->Recent().Entries()[static_cast<std::size_t>(i)]));
}

TEST_F(MainFormTest, RecentEntryOpensAgainWithoutReordering) {
    settings.Put(kOwn, "Recentd2sPath00", SaveFile("a.d2s"));
    settings.Put(kOwn, "Recentd2sPath01", SaveFile("b.d2s"));
    Start();
    const auto before = form->Recent().Entries();
    form->RecentFiles1->actions()[1]->trigger();
    // The second trigger opens another window on the same file, which makes two. This differs from
    // File Open, which brings a window already there to the front. The entry also stays second, so
    // a menu the user works from does not change its order.
    form->RecentFiles1->actions()[1]->trigger();
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(form->Recent().Entries(), before);
}

TEST_F(MainFormTest, NewOpensTheTemplateAsAnUnnamedCharacter) {
    Start();
    form->New1Click();
    ASSERT_EQ(form->MdiArea()->subWindowList().size(), 1);
    auto* child = qobject_cast<TMDIChild*>(form->MdiArea()->subWindowList().front()->widget());
    ASSERT_TRUE(child);
    EXPECT_FALSE(child->Document().HasOwnName());
    EXPECT_EQ(child->CharNameEdit->text(), "Newbie");
    // "[*]" is Qt's place for the mark of a modified window. It belongs to the title text even
    // while nothing is modified and no star is shown.
    EXPECT_EQ(child->windowTitle(), "New character[*]") << "not the template's path";
    EXPECT_FALSE(child->Document().Modified());
    EXPECT_TRUE(form->Recent().Entries().empty());
    // The close question and the item editor name it so too.
    TItemEditForm* editor = form->OpenItemEditor(child);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->windowTitle().endsWith(" - New character[*]")) << editor->windowTitle().toStdString();
    // The edit gives the close question a reason to appear. The question names the character as it
    // is called now, with the window's name in brackets.
    child->CharNameEdit->setText("Newer");
    dialogs.answers = {Answer::Cancel};
    // The item editor was opened last and is the active window. Close acts on the active one, so
    // the character's window is made active first.
    form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
    form->FileCloseItemClick();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Save before closing?\nNewer (New character)");
    child->Document().DiscardChanges();

    // A second form gets a template path in a folder that does not exist. New then reports the
    // file by its full path and leaves no empty window behind.
    TMainForm missing(MainFormServices{settings, dialogs, clipboard, dir.File("nowhere/newbie.d2s")});
    dialogs.shown.clear();
    missing.New1Click();
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Error: Failed to open file\n" + dir.File("nowhere/newbie.d2s")});
    EXPECT_TRUE(missing.MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainFormTest, TheStatusBarSaysWhatASaveAndAStoredValueDid) {
    Start();
    TMDIChild* w = form->CharacterWindowOpen(SaveFile("hero.d2s"), false);
    ASSERT_TRUE(w);
    // QLineEdit clears its modified flag in setText, so the flag is set again to make the text
    // count as typed. CommitTyping then hands it to the document. The flag has to come after the
    // text, or it would be lost.
    const auto type = [&](QLineEdit* box, const char* text) {
        box->setText(QString::fromLatin1(text));
        box->setModified(true);
        ASSERT_TRUE(w->CommitTyping());
    };
    const QString& shown = form->StatusBar->currentMessage();
    // A value the conversions store as another number says so, as an alert.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* step;
    } cases[] = {{w->ExperienceEdit, "4294967297", "Experience"},
                 {w->ManaEdit, "-7", "Mana"},
                 {w->GoldPersonEdit, "-5", "Gold on person"},
                 {w->LevelEdit, "100", "Level"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(c.box, c.typed);
        // The stored number is taken from the box, which shows the value after the conversion. Of
        // the four cases only the level is spelt out, below: 100 typed, 99 stored. The check that
        // the box differs from the typed text keeps a value stored unchanged from passing.
        const QString expected = QStringLiteral("%1: %2 was stored as %3").arg(c.step, c.typed, c.box->text());
        EXPECT_TRUE(form->StatusBar->currentMessage().startsWith(expected)) << shown.toStdString();
        EXPECT_NE(c.box->text(), c.typed);
        // The accessible description repeats the message, so that a screen reader can give the
        // note which others see in the status bar.
        EXPECT_EQ(form->StatusBar->accessibleDescription(), form->StatusBar->currentMessage());
    }
    EXPECT_TRUE(form->StatusBar->currentMessage().startsWith("Level: 100 was stored as 99"));
    // A value stored as typed (the same number written otherwise too) says nothing, and the note goes.
    type(w->StrengthEdit, "0042");
    // "0042" and 42 are the same number, so only the writing changed and no note is due. The note
    // about the level has to go all the same, as it no longer tells about the last entry.
    EXPECT_EQ(w->StrengthEdit->text(), "42");
    EXPECT_EQ(form->StatusBar->currentMessage(), "");

    form->FileSaveItemClick();
    // The message names the file without its folder. It stands only as long as it is true: the
    // next value stored makes the document differ from the file again and clears it.
    EXPECT_EQ(form->StatusBar->currentMessage(), "Saved hero.d2s");
    type(w->StrengthEdit, "43");
    EXPECT_EQ(form->StatusBar->currentMessage(), "") << "no longer saved";
}

TEST_F(MainFormTest, AnItemHintGoesWithItsWindow) {
    Start();
    TMDIChild* w = form->CharacterWindowOpen(SaveFile("hero.d2s"), false);
    TItemEditForm* editor = form->OpenItemEditor(w);
    ASSERT_TRUE(editor);
    // A status tip event sent to the editor stands for the pointer resting on an item. Once the
    // window is closed, no further event comes from it to take the hint back, so the form has to
    // clear it.
    QStatusTipEvent tip(QStringLiteral("Short Sword; Inventory, row 1, column 1"));
    QApplication::sendEvent(editor, &tip);
    ASSERT_EQ(form->StatusBar->currentMessage(), tip.tip());
    qobject_cast<QMdiSubWindow*>(editor->parentWidget())->close();
    QApplication::processEvents();
    // The editor may be deleted later and not at once. The deferred deletions are delivered here
    // so that the hint is checked after the window has really gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->StatusBar->currentMessage(), "");
}

TEST_F(MainFormTest, SaveAsWritesAndRemembersTheFolder) {
    Start();
    form->New1Click();
    // Named otherwise than the character, the file is saved on a Yes only.
    const std::string target = dir.File("hero.d2s");
    dialogs.fileNames.push_back(target);
    dialogs.answers = {Answer::No};
    form->FileSaveAsItemClick();
    // Two dialogs were shown, first the one for the file name and then the question, because
    // "hero.d2s" is not the name of the character "Newbie". The answer preset in the question is
    // No. After a No there is no file and the recent list is unchanged.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].options.initialFileName, "Newbie.d2s") << "the character's name proposed";
    EXPECT_EQ(dialogs.shown[1].kind, ScriptedDialogs::Shown::Kind::YesNo);
    EXPECT_NE(dialogs.shown[1].text.find("\"hero.d2s\""), std::string::npos) << dialogs.shown[1].text;
    EXPECT_EQ(dialogs.defaults.back(), Answer::No);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(form->Recent().Entries().empty());

    dialogs.fileNames.push_back(target);
    dialogs.answers = {Answer::Yes};
    form->FileSaveAsItemClick();
    // The character was not edited, so saving it must give the template's bytes exactly. Any
    // difference would mean that loading and saving alone alter a file.
    EXPECT_EQ(TempDir::Read(target), TempDir::Read(dir.File("newbie.d2s")));
    EXPECT_EQ(form->Recent().Entries(), std::vector<std::string>{target}) << "a file saved as joins the recent files";
    // A file named as the character (in any case) is saved without a question.
    dialogs.shown.clear();
    dialogs.fileNames.push_back(dir.File("NEWBIE.d2s"));
    form->FileSaveAsItemClick();
    // Only the file dialog was shown. "NEWBIE" and "Newbie" count as the same name here, although
    // the recent list treats paths that differ in case as two files.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.File("NEWBIE.d2s")));
    // Saving as hero.d2s once more, again with a Yes, leaves the window on that file, and the
    // folder, the caption and the name are then checked against it.
    dialogs.fileNames.push_back(target);
    dialogs.answers = {Answer::Yes};
    form->FileSaveAsItemClick();
    EXPECT_EQ(form->D2sDirectory(), FolderOf(target));
    auto* child = form->SaveTarget();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->windowTitle(), TMDIChild::CaptionFor(target));
    EXPECT_FALSE(child->Document().HasOwnName()) << "Save As keeps the name not its own";
}

TEST_F(MainFormTest, TheFirstSaveOfANewCharacterAsksInTheFolderOfTheLastOpen) {
    // The save dialog a new character's first Save shows starts where the
    // Open and Save As dialogs do, not in whatever folder the program was
    // started from.
    Start();
    // The slash at the end matters, since the form keeps its folder in that form and the two are
    // compared as text. The folder is created before SaveFile writes into it.
    const std::string saves = dir.File("saves/");
    std::filesystem::create_directories(saves);
    const std::string opened = SaveFile("saves/hero.d2s");
    dialogs.fileNames = {opened};
    form->FileOpenItemClick();
    ASSERT_EQ(form->D2sDirectory(), saves);
    ASSERT_EQ(form->MdiArea()->subWindowList().size(), 1);
    form->New1Click();
    TMDIChild* fresh = form->SaveTarget();
    ASSERT_TRUE(fresh && !fresh->Document().HasOwnName());
    // Both ways to a first save are tried through a pointer to the member function: Save itself,
    // and Close with a Yes to its question. The save dialog is cancelled each time, so the
    // character has no file yet when the second round starts.
    for (auto save : {&TMainForm::FileSaveItemClick, &TMainForm::FileCloseItemClick}) {
        dialogs.shown.clear();
        // Close asks, gets Yes, shows the save dialog, and asks again once that is cancelled. The
        // second answer, Cancel, keeps the window for the checks. The queues are set afresh in
        // each round, so nothing left over from Save can reach Close.
        dialogs.answers = {Answer::Yes, Answer::Cancel};
        dialogs.fileNames = {std::nullopt};
        fresh->CharNameEdit->setText("Fresh");
        (form.get()->*save)();
        QApplication::processEvents();
        // The save dialog is looked for by its kind, because its place differs: Close puts its
        // question in front of it.
        const auto dialog = std::find_if(dialogs.shown.begin(), dialogs.shown.end(), [](const auto& shown) {
            return shown.kind == ScriptedDialogs::Shown::Kind::SaveFile;
        });
        ASSERT_NE(dialog, dialogs.shown.end());
        EXPECT_EQ(dialog->text, "Save character as...");
        EXPECT_EQ(dialog->options.initialFolder, DialogFolder(saves));
    }
}

TEST_F(MainFormTest, ExitAsksEachModifiedCharacterAndStopsAtCancel) {
    Start();
    TMDIChild* first = form->CharacterWindowOpen(SaveFile("one.d2s"), false);
    TMDIChild* second = form->CharacterWindowOpen(SaveFile("two.d2s"), false);
    first->CharNameEdit->setText("Changed");
    second->CharNameEdit->setText("Other");
    // One answer for each question: Yes saves the first character, and Cancel at the second stops
    // the exit. Exit does not undo what was done before the Cancel, so the first is saved and
    // unmodified while its window stays open.
    dialogs.answers = {Answer::Yes, Answer::Cancel};
    form->FileExitItemClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 2) << "Cancel on the second keeps both windows open";
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_FALSE(first->Document().Modified());
    EXPECT_TRUE(second->Document().Modified());
    // The first was saved before the second said Cancel, and stays saved.
    CharacterDocument reloaded(dir.File("one.d2s"), false);
    ASSERT_TRUE(reloaded.LoadCharacterData(dialogs));
    EXPECT_EQ(reloaded.GetCharName(), "Changed");
}

TEST_F(MainFormTest, CloseQueryAsksAgainAfterACancelledSaveDialog) {
    Start();
    form->New1Click();
    auto* child = form->SaveTarget();
    child->CharNameEdit->setText("Fresh");
    dialogs.answers = {Answer::Yes, Answer::No};
    // An empty optional stands for a file dialog closed without a choice. Yes without a file name
    // must not count as saved, or the changes would be lost, so the question comes again and the
    // No then closes the window.
    dialogs.fileNames = {std::nullopt};
    form->FileCloseItemClick();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.answers.size(), 0u);
    EXPECT_EQ(dialogs.shown.size(), 3u) << "question, save dialog, question again";
    EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainFormTest, OneSquareOptionTogglesAndIsWritten) {
    Start();
    form->OneSquareMenuItem->trigger();
    EXPECT_TRUE(form->OneSquareItems());
    EXPECT_TRUE(form->OneSquareMenuItem->isChecked());
    // The option is written as the number 1 or 0 as soon as it is toggled, not when the program
    // ends.
    EXPECT_EQ(settings.Get(kOwn, "one square items"), MemorySettings::Value(std::int32_t{1}));
    form->OneSquareMenuItem->trigger();
    EXPECT_FALSE(form->OneSquareMenuItem->isChecked());
    EXPECT_EQ(settings.Get(kOwn, "one square items"), MemorySettings::Value(std::int32_t{0}));
}

TEST_F(MainFormTest, AboutBoxIsNewEachTime) {
    Start();
    form->HelpAboutItemClick();
    form->HelpAboutItemClick();
    const auto boxes = form->findChildren<TAboutBox*>();
    // The second command makes another box even though the first still exists. Each box is set to
    // delete itself when it is closed, so they do not pile up in the form.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_NE(boxes[0], boxes[1]);
    TAboutBox* box = boxes[0];
    EXPECT_EQ(box->windowTitle(), "About Tallowby");
    EXPECT_GE(box->width(), 320) << "at least the designed client area";
    EXPECT_GE(box->height(), 177);
    EXPECT_EQ(box->minimumSize(), box->maximumSize()) << "a box of fixed size";
    EXPECT_TRUE(box->LicenceLabel->text().contains("GPL-3.0-or-later"));
    EXPECT_TRUE(box->LicenceLabel->text().contains("ABSOLUTELY NO WARRANTY")) << "the licence's own words";
    EXPECT_FALSE(box->isModal());
    EXPECT_TRUE(box->OKButton->isDefault());
    EXPECT_EQ(box->ProductNameLabel->text(), "Tallowby");
    EXPECT_TRUE(box->testAttribute(Qt::WA_DeleteOnClose));

    // Tab from OK reaches the link, and the link shows it has the focus.
    box->show();
    // Qt gives the focus only to widgets of the active window, so without this the Tab key would
    // leave focusWidget unchanged.
    QApplication::setActiveWindow(box);
    box->OKButton->setFocus();
    QTest::keyClick(box->OKButton, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(box->HTML1));
    // The link is shown as the selected text of its browser while it has the focus, so the
    // selection proves that the focus can be seen.
    EXPECT_EQ(box->HTML1->textCursor().selectedText(), "the Tallowby page");
}

TEST_F(MainFormTest, OpeningAFileOpenAlreadyBringsItsWindowForward) {
    Start();
    const std::string a = SaveFile("a.d2s"), b = SaveFile("b.d2s");
    for (const std::string& file : {a, b, a}) {
        dialogs.fileNames.push_back(file);
        form->FileOpenItemClick();
    }
    // The third open finds the window of a.d2s and brings it forward, but still counts as an open
    // for the recent list: b, a becomes a, b.
    ASSERT_EQ(form->MdiArea()->subWindowList().size(), 2) << "no second window of a.d2s";
    EXPECT_EQ(form->SaveTarget(), form->CharacterWindowFor(a));
    EXPECT_EQ(form->Recent().Entries(), (std::vector<std::string>{a, b}));
    // So do a drop and the command line; the command line's files join the recent files.
    form->OpenFiles({b});
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(form->SaveTarget(), form->CharacterWindowFor(b));
    const std::string c = SaveFile("c.d2s");
    // The list goes from a, b to c, a, b, and a then changes places with c to give a, c, b. If the
    // b opened just before through OpenFiles had joined the list too, the result would be a, b, c.
    form->OpenCommandLineFiles({c, a});
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 3);
    EXPECT_EQ(form->Recent().Entries(), (std::vector<std::string>{a, c, b}));
}

TEST_F(MainFormTest, AFileThatIsNoSaveOpensAsACharacterOnlyOnYes) {
    Start();
    const std::string empty = dir.Write("empty.d2s", Bytes{});
    const std::string text = dir.Write("notes.d2s", Bytes{'H', 'e', 'l', 'l', 'o', '\n'});
    for (const std::string& file : {empty, text}) {
        SCOPED_TRACE(file);
        dialogs.shown.clear();
        dialogs.answers = {Answer::No};
        EXPECT_FALSE(form->CharacterWindowOpen(file, false));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::YesNo);
        // rfind with position 0 can match only at the start, so the comparison with 0 says that
        // the question begins with the file's path.
        EXPECT_EQ(dialogs.shown[0].text.rfind(file + " is not a character save.", 0), 0u) << dialogs.shown[0].text;
        EXPECT_EQ(dialogs.defaults.back(), Answer::No);
    }
    // The record is cleared in every round, so this is the question about the text file, the last
    // of the two.
    EXPECT_NE(dialogs.shown[0].text.find("does not begin as a character save does"), std::string::npos);
    EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(form->CharacterWindowOpen(text, false)) << "opened when the user says so";
    // A save is opened without a question.
    dialogs.shown.clear();
    EXPECT_TRUE(form->CharacterWindowOpen(SaveFile("hero.d2s"), false));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainFormTest, CutAndCopyActOnTheTextOfACharacterBox) {
    Start();
    TMDIChild* w = form->CharacterWindowOpen(SaveFile("hero.d2s"), false);
    ASSERT_TRUE(w);
    // The commands act on the box that has the focus, and a box can have it only while its window
    // is active.
    QApplication::setActiveWindow(form.get());
    w->GoldPersonEdit->setFocus();
    w->GoldPersonEdit->setText("1234");
    w->GoldPersonEdit->selectAll();
    form->CopyItem->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "1234");
    EXPECT_EQ(w->GoldPersonEdit->text(), "1234");
    w->GoldPersonEdit->setSelection(0, 2);
    // The tool button is clicked with the mouse here. The click must not take the focus from the
    // box, or Cut would no longer find the two selected characters.
    QTest::mouseClick(form->CutBtn, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    EXPECT_EQ(w->GoldPersonEdit->text(), "34");
    // The cursor is put after "34", so pasting the cut "12" gives "3412". No item is held
    // afterwards, which shows that the commands stayed with the text.
    w->GoldPersonEdit->setCursorPosition(2);
    form->PasteItem->trigger();
    EXPECT_EQ(w->GoldPersonEdit->text(), "3412");
    EXPECT_FALSE(form->HeldItem());
}

TEST_F(MainFormTest, DroppedSavesOpenAndTheWindowMenuListsThem) {
    Start();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(SaveFile("one.d2s"))),
                  QUrl::fromLocalFile(QString::fromStdString(SaveFile("two.d2s")))});
    data.setText("not a file");
    // The dropped data has both file addresses and a plain text. Only the addresses become files
    // to open, so the text adds no third window.
    form->OpenFiles(TMainForm::LocalFiles(data));
    ASSERT_EQ(form->MdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(form->Recent().Entries().empty()) << "a dropped file opens as a recent entry does";

    // The window entries are made when the menu is about to show, so the signal is sent by hand.
    // They are told from the menu's other commands by being checkable.
    emit form->Window1->aboutToShow();
    std::vector<QAction*> listed;
    for (QAction* a : form->Window1->actions())
        if (a->isCheckable()) listed.push_back(a);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0]->text().endsWith("one.d2s"));
    EXPECT_TRUE(listed[1]->isChecked()) << "the active window is checked";
    listed[0]->trigger();
    EXPECT_TRUE(form->MdiArea()->activeSubWindow()->windowTitle().endsWith("one.d2s[*]"));

    form->WindowMinimizeItemClick();
    for (QMdiSubWindow* sub : form->MdiArea()->subWindowList()) EXPECT_TRUE(sub->isMinimized());
    form->WindowTileItemClick();  // minimised windows stay as they are
    form->WindowArrangeItemClick();
    // Creation order is asked for because minimising and activating may change the other orders,
    // and the check compares the first opened window with the second.
    const auto subs = form->MdiArea()->subWindowList(QMdiArea::CreationOrder);
    EXPECT_LT(subs[0]->x(), subs[1]->x()) << "icons in a row along the bottom";
    EXPECT_EQ(subs[0]->y(), subs[1]->y());
}

// A character file dropped on a character window or an item editor opens, as
// on the frame: the control under the pointer (an edit box, a grid that
// takes items) does not keep it. Events go where the window system sends
// them: to the control under the pointer that takes drops.
TEST_F(MainFormTest, ASaveDroppedOnAChildWindowOpensToo) {
    Start();
    TMDIChild* child = form->CharacterWindowOpen(SaveFile("hero.d2s"), false);
    TItemEditForm* editor = form->OpenItemEditor(child);
    ASSERT_TRUE(editor);
    // Writes the save, then sends the target the two events of a drag, entering and dropping. The
    // data also carries the path as text, which an edit box would gladly insert, so the test shows
    // that the file is opened in place of that. The drop must be accepted like the entering before
    // it.
    const auto dropOn = [&](QWidget* target, const std::string& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(SaveFile(file)))});
        data.setText(QString::fromStdString(dir.File(file)));
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
        EXPECT_TRUE(drop.isAccepted());
    };
    dropOn(editor->StashGrid, "one.d2s");
    EXPECT_TRUE(form->CharacterWindowFor(dir.File("one.d2s")));
    dropOn(child->CharNameEdit, "two.d2s");
    EXPECT_TRUE(form->CharacterWindowFor(dir.File("two.d2s")));
    EXPECT_EQ(child->CharNameEdit->text(), "Tester") << "the name box took no text";
    EXPECT_FALSE(child->Document().Modified());
    EXPECT_TRUE(dialogs.shown.empty());

    // A dragged item offers its item file too, but no character opens from it.
    QMimeData item;
    // The item's own format is what marks this drag. The address of an item file comes with it,
    // and the form must not take that for a character to open. The format for several items is
    // tried in the same way below.
    item.setData(QtClipboardTransport::kMimeType, QByteArray(31, '\0'));
    item.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.File("Ring.ite")))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &item, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QMimeData several;
    several.setData(QtClipboardTransport::kListMimeType, QByteArray(4, '\0'));
    several.setUrls(item.urls());
    QDragEnterEvent enterSeveral(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &several, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &enterSeveral);
    EXPECT_FALSE(enterSeveral.isAccepted());
}

TEST_F(MainFormTest, TheItemEditorBelongsToItsCharacterWindow) {
    Start();
    TMDIChild* child = form->CharacterWindowOpen(SaveFile("hero.d2s"), false);
    QTest::mouseClick(child->ItemEditButton, Qt::LeftButton);
    ASSERT_EQ(form->MdiArea()->subWindowList().size(), 2);
    QWidget* editor = child->ItemEditorWindow();
    ASSERT_TRUE(editor);
    EXPECT_EQ(static_cast<QWidget*>(form->ActiveItemEditor()), editor);
    // With an item editor in front, the save target is the character it belongs to. The edit below
    // is made and saved in that state, without going back to the character's window.
    EXPECT_EQ(form->SaveTarget(), child) << "Save with the item editor active saves its character";
    // The character's window is made active again before the second click, so that finding the
    // editor active afterwards proves it was brought forward.
    form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
    QTest::mouseClick(child->ItemEditButton, Qt::LeftButton);
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 2) << "one item editor per character window";
    EXPECT_EQ(static_cast<QWidget*>(form->ActiveItemEditor()), editor) << "asked again, the editor comes forward";

    child->CharNameEdit->setText("Renamed");
    form->FileSaveItemClick();
    CharacterDocument saved(dir.File("hero.d2s"), false);
    ASSERT_TRUE(saved.LoadCharacterData(dialogs));
    EXPECT_EQ(saved.GetCharName(), "Renamed");

    form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
    form->FileCloseItemClick();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty()) << "closing the character closes its item editor";
}

TEST_F(MainFormTest, EditMenuCommandsActOnTheTextOfAnItemEditorBoxThatHasTheFocus) {
    Start();
    SaveBuilder save;
    DiabloItem arrows(test::MakeRecord(0x11D));
    arrows.SetLocation(LocationKind::Inventory, 0, 0);
    save.groups = {{arrows.Raw()}};
    TMDIChild* child = form->CharacterWindowOpen(dir.Write("hero.d2s", save.Build()), false);
    TItemEditForm* editor = form->OpenItemEditor(child);
    ASSERT_TRUE(editor);
    // The item lies in the first cell, so a click on the middle of that cell selects it. Without a
    // selected item the later Cut would have nothing to act on.
    QTest::mouseClick(editor->InventoryGrid, Qt::LeftButton, {}, editor->InventoryGrid->CellRect(0, 0).center());
    ASSERT_NE(editor->Model().SelectedItem(), nullptr);
    QLineEdit* box = editor->ItemDescriptionEdit;
    box->setFocus();
    // TextBoxInUse is what the commands depend on: while it names a box they edit its text, and
    // once the grid has the focus it is null and they act on the item.
    ASSERT_EQ(editor->TextBoxInUse(), box);
    box->setText("quiver");
    box->selectAll();

    form->CutItem->trigger();
    EXPECT_EQ(box->text(), "");
    form->PasteItem->trigger();
    form->PasteItem->trigger();
    EXPECT_EQ(box->text(), "quiverquiver");
    box->selectAll();
    // Copy has to replace the "quiver" that the Cut left on the clipboard. Pasting over the whole
    // selection then gives "quiverquiver" again, while a Copy that did nothing would leave a
    // single "quiver".
    form->CopyItem->trigger();
    form->PasteItem->trigger();
    EXPECT_EQ(box->text(), "quiverquiver");
    EXPECT_EQ(child->Document().Items().size(), 1u) << "the item stays";
    EXPECT_FALSE(clipboard.payload.has_value()) << "no item reached the clipboard";

    // Outside the box they act on the item again.
    editor->InventoryGrid->setFocus();
    EXPECT_EQ(editor->TextBoxInUse(), nullptr);
    form->CutItem->trigger();
    EXPECT_TRUE(child->Document().Items().empty());
    EXPECT_TRUE(clipboard.payload.has_value());
}

TEST_F(MainFormTest, TheItemEditorOpensWithTheFocusOnAControlAndEveryTabStopShows) {
    TMainForm& f = Start();
    QApplication::setActiveWindow(&f);
    TMDIChild* child = f.CharacterWindowOpen(SaveFile("hero.d2s"), false);
    QTest::mouseClick(child->ItemEditButton, Qt::LeftButton);
    TItemEditForm* editor = f.ActiveItemEditor();
    ASSERT_TRUE(editor);
    // The focus may settle only after the queued show and activation events, so these are run
    // before it is asked for.
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(editor->isAncestorOf(focus)) << focus->objectName().toStdString();
    EXPECT_TRUE(focus->isVisible());
    // A tab stop is a control the user can see and work: no frame around
    // the form, nothing hidden.
    for (QWidget* w : editor->findChildren<QWidget*>()) {
        // Passes over widgets that Tab does not stop at: those without the tab policy, hidden or
        // disabled ones, and those that hand their focus to another widget. isVisibleTo asks about
        // the editor's own layout, whatever the state of the windows around it.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(editor) || !w->isEnabled() || w->focusProxy())
            continue;
        EXPECT_FALSE(qobject_cast<QAbstractScrollArea*>(w) && w->objectName() == "FormScrollArea")
            << "the scroll area around the form is no control";
        // A tab stop without a name is let through only inside a scroll area, where Qt makes
        // widgets of its own.
        EXPECT_FALSE(w->objectName().isEmpty() && !qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
            << "an unnamed tab stop: " << w->metaObject()->className();
    }
    // A screen reader reads a description as it is: an ampersand of a hint
    // stands there once, not doubled as a menu would need it.
    for (QWidget* w : editor->findChildren<QWidget*>()) {
        // Qt returns null for a widget it has no accessible interface for, and such a widget is
        // skipped.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (a) {
            EXPECT_FALSE(a->text(QAccessible::Description).contains("&&")) << w->objectName().toStdString();
        }
    }
}

TEST_F(MainFormTest, TheWindowMenuNamesAnItemEditorByItsFileFirst) {
    Start();
    TMDIChild* child = form->CharacterWindowOpen(SaveFile("hero&co.d2s"), false);
    form->OpenItemEditor(child);
    emit form->Window1->aboutToShow();
    QStringList entries;
    // Window entries begin with "&" and a digit, as in "&2 hero...", which no command starting
    // with a letter does. The length is checked before the second character is read.
    for (QAction* a : form->Window1->actions())
        if (a->text().startsWith('&') && a->text().size() > 1 && a->text()[1].isDigit()) entries << a->text();
    ASSERT_EQ(entries.size(), 2) << entries.join(" | ").toStdString();
    EXPECT_TRUE(entries[0].endsWith("hero&&co.d2s")) << entries[0].toStdString();
    // The file comes first and the kind of window after it, the other way round from the editor's
    // own title, which ends with the character's name. The ampersand of the file is doubled, so
    // that the menu shows one and does not take it for a key.
    EXPECT_EQ(entries[1], "&2 hero&&co.d2s - Item editor");
}

TEST_F(MainFormTest, ClosingAnItemEditorHandsTheFocusBackToItsOwnCharacter) {
    // Two characters, each with its item editor; the second pair opened
    // last. Closing the first character's editor leaves its own character
    // active, whatever window the area would have picked, so the next Save
    // saves that character and no other.
    Start();
    TMDIChild* first = form->CharacterWindowOpen(SaveFile("first.d2s"), false);
    TItemEditForm* firstEditor = form->OpenItemEditor(first);
    TMDIChild* second = form->CharacterWindowOpen(SaveFile("second.d2s"), false);
    form->OpenItemEditor(second);
    // The first editor is brought to the front over the windows opened after it, because Close
    // acts on the window that is active.
    form->BringForward(qobject_cast<QMdiSubWindow*>(firstEditor->parentWidget()));
    ASSERT_EQ(form->ActiveItemEditor(), firstEditor);
    form->FileCloseItemClick();
    QApplication::processEvents();
    EXPECT_EQ(form->SaveTarget(), first);
    EXPECT_EQ(form->MdiArea()->activeSubWindow(), first->parentWidget());

    first->CharNameEdit->setText("Renamed");
    form->FileSaveItemClick();
    // Both files are read back: the new name has to be in the first, and the second has to keep
    // "Tester". A save that went to the wrong character would fail on both.
    for (const auto& [file, name] : {std::pair{"first.d2s", "Renamed"}, std::pair{"second.d2s", "Tester"}}) {
        CharacterDocument saved(dir.File(file), false);
        ASSERT_TRUE(saved.LoadCharacterData(dialogs));
        EXPECT_EQ(saved.GetCharName(), name) << file;
    }
}

TEST_F(MainFormTest, OnASmallScreenNewWindowsStayInsideTheVisibleArea) {
    // The test platform's screen is 800 x 800: too small for a character
    // window and its item editor side by side, maybe for a whole form.
    Start();
    TMDIChild* character = form->CharacterWindowOpen(SaveFile("hero.d2s"), false);
    TItemEditForm* editor = form->OpenItemEditor(character);
    QApplication::processEvents();
    // Sub windows are placed in the coordinates of the area's viewport, so its rectangle can be
    // compared with their geometry directly.
    const QRect visible = form->MdiArea()->viewport()->rect();
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
    for (QWidget* w : {static_cast<QWidget*>(character), static_cast<QWidget*>(editor)}) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        const std::string name = w->objectName().toStdString();
        EXPECT_TRUE(visible.contains(sub->geometry().topLeft())) << name << ": its title bar is in sight";
        // The smallest size decides which rule holds. A window that can fit into the area must lie
        // wholly inside it, while a larger one starts at the top left corner, where its title bar
        // can still be reached. In both cases the form keeps at least its own smallest size.
        const QSize least = sub->minimumSizeHint();
        if (least.width() <= visible.width() && least.height() <= visible.height())
            EXPECT_TRUE(visible.contains(sub->geometry())) << name << ": it fits when its form allows";
        else
            EXPECT_EQ(sub->pos(), QPoint(0, 0)) << name << ": larger than the area, it starts at the top left";
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
    }
    EXPECT_NE(character->parentWidget()->pos(), editor->parentWidget()->pos())
        << "the second window leaves the first one's title bar in sight";
}

// DialogFolder takes the slash off the end except at a root, where "/" or "C:/" would otherwise
// name nothing or another place. FolderOf keeps everything up to and including the last slash, and
// a bare file name gives an empty folder.
TEST(DialogFolders, RootsKeepTheirSeparator) {
    EXPECT_EQ(DialogFolder("/home/me/saves/"), "/home/me/saves");
    EXPECT_EQ(DialogFolder("/"), "/");
    EXPECT_EQ(DialogFolder("C:/"), "C:/");
    EXPECT_EQ(DialogFolder(""), "");
    EXPECT_EQ(FolderOf("/home/me/saves/x.d2s"), "/home/me/saves/");
    EXPECT_EQ(FolderOf("x.d2s"), "");
}

}  // namespace
}  // namespace tallowby
