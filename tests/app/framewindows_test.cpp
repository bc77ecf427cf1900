// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "app/commandline.h"
#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "base/settingnames.h"
#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "platform/qtdialogs.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"
#include "tests/support/whenmodal.h"

namespace tallowby {
namespace {

using test::WhenBoxShows;

using test::SaveBuilder;
using test::TempDir;
// Drives the real main window through its public actions, widgets and handlers, and checks what
// the frame does with its child windows, and how file names and options reach it from the command
// line. Most tests build on FrameTest: Start() shows a form over in-memory settings and clipboard,
// SaveFile() writes the characters it opens, and TearDown() drops changes before the form goes.
// Where a test needs the text or timing of a real message box, it passes QtDialogs to Start() and
// arms WhenBoxShows() first; elsewhere ScriptedDialogs answers from queues. The last tests need no
// form: they parse argument lists or run the built program.
const std::string kOwn(SettingNames::kOwnKey);

// The main window on a desktop-sized screen, with characters of its own.
class FrameTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so this and the services below stand before the form
    // in order to outlive it.
    TempDir dir;
    // Belongs to the fixture and not to the form, so a second form started in the same test finds
    // what the first one stored.
    MemorySettings settings;
    ScriptedDialogs scripted;
    MemoryClipboardTransport clipboard;
    // Null until Start() runs, and null for good in a test that builds a form of its own, so
    // TearDown() has to check it.
    std::unique_ptr<TMainForm> form;

    std::string SaveFile(const std::string& name, const std::string& charName = "Tester") {
        SaveBuilder b;
        b.SetName(charName);
        return dir.Write(name, b.Build());
    }
    // The new form is built before the assignment destroys an old one. A test that starts twice
    // therefore lets go of the first form beforehand, with form.reset() or TearDown().
    TMainForm& Start(Dialogs& dialogs) {
        form = std::make_unique<TMainForm>(
            MainFormServices{settings, dialogs, clipboard, SaveFile("newbie.d2s", "Newbie")});
        form->show();
        // Runs the events that showing the form has posted, so that sizes and positions are
        // settled before a test measures them.
        QApplication::processEvents();
        return *form;
    }
    TMainForm& Start() { return Start(scripted); }
    // Discards the changes of every open character, then destroys the form. Item editors are no
    // TMDIChild, so the cast gives null and they are passed over. A test may call this itself
    // between two forms: the later call by the test framework then finds no form and does nothing.
    void TearDown() override {
        if (form) {
            for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
                if (auto* c = qobject_cast<TMDIChild*>(sub->widget())) c->Document().DiscardChanges();
            form.reset();
        }
    }
    // The child must not be null. The result is null if its parent is not an MDI frame.
    QMdiSubWindow* FrameOf(QWidget* child) const { return qobject_cast<QMdiSubWindow*>(child->parentWidget()); }
    // In the viewport's own coordinates, which are also those of the sub-windows' geometry(), so
    // the two can be compared without mapping.
    QRect Visible() const { return form->MdiArea()->viewport()->rect(); }
    std::vector<QAction*> WindowList() const {
        // The signal is emitted by hand because the menu is never opened here; whatever the form
        // does to the menu on opening has then run. Each call emits it again, so a test asks for
        // the list afresh after changing a title instead of keeping the old actions.
        emit form->Window1->aboutToShow();
        std::vector<QAction*> listed;
        for (QAction* a : form->Window1->actions())
            if (a->isCheckable()) listed.push_back(a);
        return listed;
    }
};

// Builds its form directly and not with Start(), which would show it and run events: the states
// checked are those the constructor leaves.
TEST_F(FrameTest, CommandsNeedingAChildWindowAreDisabledFromTheStart) {
    // Straight from the form, before the frame was ever shown or activated.
    TMainForm f(MainFormServices{settings, scripted, clipboard, SaveFile("newbie.d2s")});
    for (QAction* a : {f.FileCloseItem, f.FileSaveItem, f.FileSaveAsItem, f.CutItem, f.CopyItem, f.PasteItem,
                       f.WindowCascadeItem, f.WindowTileItem, f.WindowArrangeItem, f.WindowMinimizeItem})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b : {f.SaveBtn, f.CutBtn, f.CopyBtn, f.PasteBtn})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QAction* a : {f.New1, f.FileOpenItem, f.FileExitItem, f.OneSquareMenuItem, f.HelpAboutItem})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(f.OpenBtn->isEnabled());
    EXPECT_TRUE(f.ExitBtn->isEnabled());
}

// Opens three windows and compares their positions with one another, so that the size of a cascade
// step is not fixed here, only that it is positive and the same each time.
TEST_F(FrameTest, NewWindowsOpenInsideTheVisibleAreaCascadingFromTheTopLeft) {
    Start();
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(form->frameGeometry())) << "the frame fits the screen";

    std::vector<QMdiSubWindow*> frames;
    for (const char* name : {"one.d2s", "two.d2s", "three.d2s"})
        frames.push_back(FrameOf(form->CharacterWindowOpen(SaveFile(name), false)));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(Visible().contains(frames[i]->geometry())) << i;
        EXPECT_EQ(frames[i]->size(), form->FormSize(*frames[i])) << "the whole form";
    }
    EXPECT_EQ(frames[0]->pos(), QPoint(0, 0));
    EXPECT_GT(frames[1]->x(), frames[0]->x());
    EXPECT_GT(frames[1]->y(), frames[0]->y());
    // Equal steps: with the first window at (0, 0) and the second at (20, 30), the third has to be
    // at (40, 60).
    EXPECT_EQ(frames[2]->pos() - frames[1]->pos(), frames[1]->pos() - frames[0]->pos());

    // Closing the first frees its place for the next window.
    frames[0]->close();
    QApplication::processEvents();
    EXPECT_EQ(FrameOf(form->CharacterWindowOpen(SaveFile("four.d2s"), false))->pos(), QPoint(0, 0));
}

TEST_F(FrameTest, TheItemEditorOpensBesideItsCharacterWindowAndFits) {
    Start();
    TMDIChild* character = form->CharacterWindowOpen(SaveFile("hero.d2s", "Hero"), false);
    TItemEditForm* editor = form->OpenItemEditor(character);
    QMdiSubWindow* left = FrameOf(character);
    QMdiSubWindow* right = FrameOf(editor);
    EXPECT_TRUE(Visible().contains(left->geometry()));
    EXPECT_TRUE(Visible().contains(right->geometry())) << "the frame holds both side by side";
    EXPECT_FALSE(left->geometry().intersects(right->geometry()));
    // QRect::right() is the last column inside the rectangle, left + width - 1. A character frame
    // at x 0 that is 500 wide ends at 499, so the editor has to begin at 500, with neither gap nor
    // overlap.
    EXPECT_EQ(right->x(), left->geometry().right() + 1);
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
    EXPECT_GE(right->width(), editor->minimumSizeHint().width());
    // The forms were measured as they show: shown, they ask for no more.
    QApplication::processEvents();
    EXPECT_EQ(left->size(), form->FormSize(*left));
    EXPECT_EQ(right->size(), form->FormSize(*right));
}

TEST_F(FrameTest, TheStartSizeHoldsTwoCharactersWithTheirItemEditorsWithoutGrowing) {
    // The frame opens large enough for a character window and its item
    // editor side by side, and for a second pair a cascade step down: it
    // does not change its size while the user opens them.
    Start();
    // Taken once Start() has run the pending events, so a later difference comes from opening
    // windows and not from the first layout.
    const QSize start = form->size();
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
    // The first pair stays open while the second opens, so the second pass checks the frame with
    // all four windows in it.
    for (const char* name : {"hero.d2s", "second.d2s"}) {
        SCOPED_TRACE(name);
        TMDIChild* character = form->CharacterWindowOpen(SaveFile(name, "Hero"), false);
        ASSERT_TRUE(character);
        TItemEditForm* editor = form->OpenItemEditor(character);
        QApplication::processEvents();
        EXPECT_EQ(form->size(), start) << "the frame did not grow";
        EXPECT_TRUE(Visible().contains(FrameOf(character)->geometry()));
        EXPECT_TRUE(Visible().contains(FrameOf(editor)->geometry()));
        EXPECT_EQ(FrameOf(editor)->size(), form->FormSize(*FrameOf(editor))) << "the whole form, no scroll bars";
    }
}

// Runs the cascade twice, first with one window left unminimised and then with all three, and
// tiles the three afterwards. Tiling relies on the last pass having restored every window.
TEST_F(FrameTest, CascadeAndTileKeepEveryWindowsWholeForm) {
    Start();
    TMDIChild* one = form->CharacterWindowOpen(SaveFile("one.d2s"), false);
    form->CharacterWindowOpen(SaveFile("two.d2s"), false);
    form->OpenItemEditor(one);
    for (int count : {1, 3}) {
        // Creation order does not change with activation, so frames[0] is the window of one.d2s in
        // both passes and the one expected at the top left.
        auto frames = form->MdiArea()->subWindowList(QMdiArea::CreationOrder);
        if (count == 1) {
            for (int i = 1; i < frames.size(); ++i) frames[i]->showMinimized();
        } else {
            for (QMdiSubWindow* sub : frames) sub->showNormal();
        }
        for (QMdiSubWindow* sub : frames)
            if (!sub->isMinimized()) sub->resize(60, 40);
        form->WindowCascadeItem->trigger();
        // Starts left of and above the area, so that the first window at (0, 0) passes the same
        // strict comparison as those after it.
        QPoint previous(-1, -1);
        for (QMdiSubWindow* sub : frames) {
            if (sub->isMinimized()) continue;
            EXPECT_EQ(sub->size(), form->FormSize(*sub)) << count << " windows";
            EXPECT_GT(sub->x(), previous.x());
            EXPECT_GT(sub->y(), previous.y());
            previous = sub->pos();
            const QWidget* content = sub->widget();
            EXPECT_GE(content->width(), content->minimumSizeHint().width());
            EXPECT_GE(content->height(), content->minimumSizeHint().height());
        }
        EXPECT_EQ(frames[0]->pos(), QPoint(0, 0));
    }
    form->WindowTileItem->trigger();
    // The sum of the heights so far, which is where the next window has to start: heights of 300
    // and 400 put the three windows at y 0, 300 and 700.
    int y = 0;
    for (QMdiSubWindow* sub : form->MdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        EXPECT_EQ(sub->pos(), QPoint(0, y)) << "stacked one above another";
        EXPECT_GE(sub->width(), Visible().width());
        EXPECT_GE(sub->widget()->height(), sub->widget()->minimumSizeHint().height());
        y += sub->height();
    }
}

TEST_F(FrameTest, HintsOfTheChildWindowsReachTheStatusBar) {
    Start();
    TMDIChild* character = form->CharacterWindowOpen(SaveFile("hero.d2s"), false);
    TItemEditForm* editor = form->OpenItemEditor(character);
    // One control from each kind of child window. The cast gives both list elements the type
    // QWidget*, without which the loop's list has no single type.
    for (QWidget* control :
         {static_cast<QWidget*>(character->CharNameEdit), editor->findChild<QWidget*>("StashGrid")}) {
        ASSERT_TRUE(control);
        QStatusTipEvent hint(QStringLiteral("A hint of ") + control->objectName());
        // The event is sent to the control, not to the frame. Qt passes a status tip that is not
        // handled up through the parent widgets, so the check fails if a window on the way keeps
        // it.
        QApplication::sendEvent(control, &hint);
        EXPECT_EQ(form->StatusBar->currentMessage(), QStringLiteral("A hint of ") + control->objectName());
    }
}

TEST_F(FrameTest, ChoosingAMinimisedWindowFromTheWindowListRestoresIt) {
    Start();
    QMdiSubWindow* one = FrameOf(form->CharacterWindowOpen(SaveFile("one.d2s"), false));
    QMdiSubWindow* two = FrameOf(form->CharacterWindowOpen(SaveFile("two.d2s"), false));
    // Noted before minimising, as the restored window has to return to exactly this place and
    // size.
    const QRect placed = one->geometry();
    form->WindowMinimizeItem->trigger();
    ASSERT_TRUE(one->isMinimized());
    const auto listed = WindowList();
    ASSERT_EQ(listed.size(), 2u);
    listed[0]->trigger();
    EXPECT_FALSE(one->isMinimized());
    EXPECT_EQ(one->geometry(), placed);
    EXPECT_EQ(form->MdiArea()->activeSubWindow(), one);
    EXPECT_TRUE(two->isMinimized()) << "the other stays as it was";
}

// Qt replaces "[*]" in a caption by an asterisk while the window is modified, but windowTitle()
// returns the text with the placeholder still in it. So the sub-window is checked for the raw
// title and the flag, and the window list for the finished text.
TEST_F(FrameTest, TheChildWindowShowsTheModifiedMark) {
    Start();
    TMDIChild* child = form->CharacterWindowOpen(SaveFile("hero.d2s"), false);
    QMdiSubWindow* sub = FrameOf(child);
    EXPECT_EQ(sub->windowTitle(), child->windowTitle()) << "the frame shows the window's own caption";
    child->setWindowTitle(QStringLiteral("hero.d2s[*]"));
    child->setWindowModified(true);
    EXPECT_EQ(sub->windowTitle(), "hero.d2s[*]");
    EXPECT_TRUE(sub->isWindowModified());
    EXPECT_EQ(WindowList()[0]->text(), "&1 hero.d2s*");
    child->setWindowModified(false);
    EXPECT_FALSE(sub->isWindowModified());
    EXPECT_EQ(WindowList()[0]->text(), "&1 hero.d2s");
    // A "[*]" of the name itself is doubled and shows as it is.
    child->setWindowTitle(QStringLiteral("odd[*][*]name.d2s[*]"));
    child->setWindowModified(true);
    EXPECT_EQ(WindowList()[0]->text(), "&1 odd[*]name.d2s*");

    // Typing into the character marks its window, as the frame shows it.
    child->setWindowTitle(TMDIChild::CaptionFor(child->Document().FileName()));
    // Clears the mark set above, so that the one seen next can only come from the typing.
    child->setWindowModified(false);
    child->CharNameEdit->setText("Renamed");
    EXPECT_TRUE(sub->isWindowModified());
    EXPECT_TRUE(WindowList()[0]->text().endsWith("hero.d2s*"));
}

TEST_F(FrameTest, ItemEditorCaptionsNameTheirCharacterAndFollowSaveAs) {
    Start();
    TMDIChild* hero = form->CharacterWindowOpen(SaveFile("hero.d2s", "Hero"), false);
    TMDIChild* other = form->CharacterWindowOpen(SaveFile("other.d2s", "Other"), false);
    TItemEditForm* first = form->OpenItemEditor(hero);
    TItemEditForm* second = form->OpenItemEditor(other);
    const QString warning = "Warning: Item editing has a high chance of your character getting hosed.  BACKUP FIRST";
    EXPECT_EQ(first->windowTitle(), warning + " - hero.d2s[*]");
    EXPECT_EQ(second->windowTitle(), warning + " - other.d2s[*]");
    EXPECT_EQ(FrameOf(first)->windowTitle(), first->windowTitle());

    // The editor shows its character's modified mark, and only its own.
    hero->CharNameEdit->setText("Renamed");
    EXPECT_TRUE(hero->isWindowModified());
    EXPECT_TRUE(first->isWindowModified());
    EXPECT_TRUE(FrameOf(first)->isWindowModified());
    EXPECT_FALSE(second->isWindowModified());
    hero->Document().DiscardChanges();
    EXPECT_FALSE(first->isWindowModified());

    // Queued as the answer to the file name question that Save As asks.
    scripted.fileNames.push_back(dir.File("renamed.d2s"));
    // The handler takes no window as argument, so the character to be saved is made the active one
    // first.
    form->MdiArea()->setActiveSubWindow(FrameOf(hero));
    form->FileSaveAsItemClick();
    EXPECT_EQ(first->windowTitle(), warning + " - renamed.d2s[*]");
}

TEST_F(FrameTest, TheCloseQueryBringsItsWindowForwardAndNamesTheCharacter) {
    QtDialogs real(nullptr);
    Start(real);
    // The form needs its dialogs to be constructed, and the dialogs need the form as parent, so
    // they start with none and get it here.
    real.SetParent(form.get());
    TMDIChild* behind = form->CharacterWindowOpen(SaveFile("first.d2s", "Alpha"), false);
    form->CharacterWindowOpen(SaveFile("second.d2s", "Beta"), false);
    // Makes the document modified, without which closing asks nothing. The new name also shows
    // whether the question uses the current name or the one in the file, Alpha.
    behind->CharNameEdit->setText("Alphonse");
    FrameOf(behind)->showMinimized();
    QString caption, text;
    QMdiSubWindow* activeWhenAsked = nullptr;
    bool minimisedWhenAsked = true;
    // Armed before the close is asked for, since the box blocks the test until it is answered. The
    // handler notes the state of the windows while the box is up, because that is what the test is
    // about, and has to press a button so that the close returns.
    WhenBoxShows([&](QMessageBox& box) {
        caption = box.windowTitle();
        text = box.text();
        activeWhenAsked = form->MdiArea()->activeSubWindow();
        minimisedWhenAsked = FrameOf(behind)->isMinimized();
        box.button(QMessageBox::Cancel)->click();
    });
    // Activating the window does not have to restore it; the check on minimisedWhenAsked looks at
    // the moment of the question.
    form->MdiArea()->setActiveSubWindow(FrameOf(behind));
    form->FileCloseItemClick();
    EXPECT_EQ(caption, "Last changes not saved!") << "the question's own caption, standing alone";
    EXPECT_TRUE(text.startsWith("Save before closing?\nAlphonse (")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("first.d2s)"));
    EXPECT_EQ(activeWhenAsked, FrameOf(behind));
    EXPECT_FALSE(minimisedWhenAsked) << "a minimised window is restored for its question";
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 2);
}

// Exit and the frame's close button: two modified characters, No for the
// first, Cancel for the second. Both windows stay, the first still modified.
TEST_F(FrameTest, ACancelledExitClosesNoWindow) {
    // The last way closes the native window handle, so that the request reaches the form as one
    // from the window system would, and not by way of its Exit action.
    const std::vector<std::pair<const char*, std::function<void(TMainForm&)>>> ways = {
        {"File > Exit", [](TMainForm& f) { f.FileExitItem->trigger(); }},
        {"the tool bar's Exit", [](TMainForm& f) { f.ExitBtn->click(); }},
        {"the window manager's close button", [](TMainForm& f) { f.windowHandle()->close(); }},
    };
    for (const auto& [way, exit] : ways) {
        QtDialogs real(nullptr);
        Start(real);
        real.SetParent(form.get());
        TMDIChild* first = form->CharacterWindowOpen(SaveFile("one.d2s", "One"), false);
        TMDIChild* second = form->CharacterWindowOpen(SaveFile("two.d2s", "Two"), false);
        first->CharNameEdit->setText("Changed");
        second->CharNameEdit->setText("Other");
        std::vector<QString> asked;
        // The handler for the second question is armed inside the first, before No is clicked,
        // because that click lets the form go on to the next question.
        WhenBoxShows([&](QMessageBox& no) {
            // Takes the name out of the question: the part after the first line break, then what
            // stands before " (". From "Save before closing?\nChanged (/tmp/one.d2s)" this leaves
            // "Changed".
            asked.push_back(no.text().section('\n', 1).section(" (", 0, 0));
            WhenBoxShows([&](QMessageBox& cancel) {
                asked.push_back(cancel.text().section('\n', 1).section(" (", 0, 0));
                cancel.button(QMessageBox::Cancel)->click();
            });
            no.button(QMessageBox::No)->click();
        });
        exit(*form);
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible()) << way;
        EXPECT_EQ(asked, (std::vector<QString>{"Changed", "Other"})) << way << ": each character asked in turn";
        ASSERT_EQ(form->MdiArea()->subWindowList().size(), 2) << way << ": no window closed";
        // No to the first question must not discard anything yet, as the exit can still be
        // cancelled at the second.
        EXPECT_TRUE(first->Document().Modified()) << way << ": its changes are still there";
        EXPECT_EQ(first->CharNameEdit->text(), "Changed");
        // Ends the form of this pass while its dialogs still exist, and before the next pass
        // starts another. The cancelled changes are discarded here.
        TearDown();
    }
}

TEST_F(FrameTest, ExitAfterNoAndYesClosesEveryWindowAndSavesOnlyTheSecond) {
    Start();
    TMDIChild* first = form->CharacterWindowOpen(SaveFile("one.d2s", "One"), false);
    TMDIChild* second = form->CharacterWindowOpen(SaveFile("two.d2s", "Two"), false);
    first->CharNameEdit->setText("Dropped");
    second->CharNameEdit->setText("Kept");
    // Used up in the order of the questions: No for the first window, Yes for the second.
    scripted.answers = {Answer::No, Answer::Yes};
    form->FileExitItemClick();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(scripted.answers.empty()) << "each asked once";
    // Reads both files again from disk through new documents, so the names compared are those
    // saved and not those still held by the form.
    CharacterDocument one(dir.File("one.d2s"), false), two(dir.File("two.d2s"), false);
    ASSERT_TRUE(one.LoadCharacterData(scripted));
    ASSERT_TRUE(two.LoadCharacterData(scripted));
    EXPECT_EQ(one.GetCharName(), "One");
    EXPECT_EQ(two.GetCharName(), "Kept");
}

TEST_F(FrameTest, TheFrameRemembersItsGeometry) {
    Start();
    form->setGeometry(QRect(QPoint(120, 90), QSize(900, 700)));
    QApplication::processEvents();
    // Read back instead of using the numbers above, as the window system may adjust what was asked
    // for. The second form is compared with what the first one really had.
    const QRect placed = form->geometry();
    form->close();
    EXPECT_TRUE(settings.Get(kOwn, std::string(SettingNames::kMainWindowGeometry)).has_value());
    EXPECT_TRUE(settings.Get(kOwn, std::string(SettingNames::kMainWindowState)).has_value());
    // The first form is gone before the second starts, so the geometry can only come from the
    // settings, which the fixture keeps.
    form.reset();
    Start();
    EXPECT_EQ(form->geometry(), placed);
}

// Names with the byte 0xE9 (Latin-1 e acute), which is not UTF-8.
class FileNamesThatAreNotUtf8 : public FrameTest {
protected:
    // A hex escape takes in every hex digit that follows it. Here the dot ends it; a letter from a
    // to f directly after it would become part of the escape.
    std::string Latin1Name() { return SaveFile("caf\xe9.d2s", "Cafe"); }
};

// The arguments of a start: argv's bytes, and the application's arguments()
// read from them as text.
struct Arguments {
    // Owns the bytes that argv points into, so it must not change once the constructor is done. A
    // copy of this struct would have an argv that still points into the original's strings.
    std::vector<std::string> words;
    // Holds the arguments only, without the null pointer that ends the argv of main(), so readers
    // have to go by argc().
    std::vector<char*> argv;
    QStringList text;
    explicit Arguments(std::vector<std::string> given) : words(std::move(given)) {
        // By reference, since data() of a copy would dangle after each step.
        for (std::string& w : words) {
            argv.push_back(w.data());
            text << QString::fromLocal8Bit(w.c_str());
        }
    }
    int argc() const { return static_cast<int>(argv.size()); }
};

TEST_F(FileNamesThatAreNotUtf8, OpenFromTheCommandLine) {
    const std::string path = Latin1Name();
    Arguments start({"tallowby", path});
    CommandLine commandLine;
    // Takes both forms of the arguments. Decoding to text can lose the byte 0xE9, so the exact
    // name is to be had only from argv.
    ASSERT_TRUE(commandLine.Parse(start.text, start.argc(), start.argv.data()));
    ASSERT_EQ(commandLine.Files(), std::vector<std::string>{path}) << "the name's own bytes";
    Start();
    form->OpenFiles(commandLine.Files());
    ASSERT_EQ(form->MdiArea()->subWindowList().size(), 1) << "opened";
    auto* child = qobject_cast<TMDIChild*>(form->MdiArea()->subWindowList()[0]->widget());
    EXPECT_EQ(child->Document().FileName(), path);
    EXPECT_TRUE(scripted.Messages().empty());
}

TEST_F(FileNamesThatAreNotUtf8, OpenWhenDropped) {
    const std::string path = Latin1Name();
    QMimeData data;
    data.setData("text/uri-list",
                 QByteArray("file://") + QByteArray::fromStdString(path).toPercentEncoding("/") + "\r\n");
    const auto files = TMainForm::LocalFiles(data);
    ASSERT_EQ(files, std::vector<std::string>{path});
    Start();
    form->OpenFiles(files);
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(scripted.Messages().empty());
}

TEST(CommandLineFiles, FilesAreTheArgumentsThatAreNoOptions) {
    // The "--" ends the options: the two words after it are files although they begin with a dash.
    // Neither "--" itself nor the program's name is among the files.
    Arguments start({"tallowby", "plain.d2s", "--", "-dash.d2s", "--version"});
    CommandLine commandLine;
    ASSERT_TRUE(commandLine.Parse(start.text, start.argc(), start.argv.data()));
    EXPECT_EQ(commandLine.Files(), (std::vector<std::string>{"plain.d2s", "-dash.d2s", "--version"}));
    EXPECT_FALSE(CommandLine::AsksForInformation(start.argc(), start.argv.data())) << "after --, files of those names";

    for (const char* option : {"--help", "-h", "--version", "-v", "--help-all"}) {
        // The option stands after a file name, so the search must not stop at the first word that
        // is no option.
        Arguments ask({"tallowby", "a.d2s", option});
        EXPECT_TRUE(CommandLine::AsksForInformation(ask.argc(), ask.argv.data())) << option;
    }
    Arguments unknown({"tallowby", "--frobnicate", "a.d2s"});
    EXPECT_FALSE(commandLine.Parse(unknown.text, unknown.argc(), unknown.argv.data()));
    EXPECT_TRUE(CommandLine::AsksForInformation(unknown.argc(), unknown.argv.data()))
        << "an unknown option is answered on the terminal";
    // Options of the Qt toolkit are not the program's own, yet they must not count as unknown
    // ones, or a normal start with them would end on the terminal.
    for (const char* option : {"-platform", "--style=fusion", "-reverse"}) {
        Arguments toolkit({"tallowby", option, "a.d2s"});
        EXPECT_FALSE(CommandLine::AsksForInformation(toolkit.argc(), toolkit.argv.data())) << option;
    }
}

// The built program answers --help and --version with no display at all.
TEST(CommandLineInformation, HelpAndVersionPrintWithoutADisplay) {
    // The version text is joined from two string literals at compile time, so TALLOWBY_VERSION has
    // to be defined as a quoted string.
    for (const auto& [option, expected] :
         {std::pair<QString, QString>{"--help", "Usage:"}, {"--version", "Tallowby " TALLOWBY_VERSION}}) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The first two name the display of a desktop session. The third goes too, as it could
        // select a Qt platform that needs no display and so hide the case under test.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TALLOWBY_BIN_DIR "/tallowby"), {option});
        // Waits up to 20 seconds, and stops the test if the program is still running then, since
        // its output and exit code are not complete before it ends.
        ASSERT_TRUE(program.waitForFinished(20000)) << option.toStdString();
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        // Checked along with the exit code, which means something only if the program did not
        // crash.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << option.toStdString();
        EXPECT_EQ(program.exitCode(), 0) << option.toStdString() << "\n"
                                         << program.readAllStandardError().toStdString();
        EXPECT_TRUE(out.contains(expected)) << out.toStdString();
    }
    // An unknown option, too, is answered without a display: usage and status 2.
    QProcess unknown;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    unknown.setProcessEnvironment(env);
    unknown.start(QStringLiteral(TALLOWBY_BIN_DIR "/tallowby"), {"--no-such-option"});
    ASSERT_TRUE(unknown.waitForFinished(20000));
    EXPECT_EQ(unknown.exitCode(), 2);
    // Only the name without its dashes is looked for, so the wording and quoting of the message
    // stay free.
    EXPECT_TRUE(unknown.readAllStandardError().contains("no-such-option"));
}

}  // namespace
}  // namespace tallowby
