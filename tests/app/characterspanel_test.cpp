// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
// The Characters panel and Find Items in the main window: the list of a save
// folder read off the window thread, following the folder, opening from the
// list, and the search over the folder and the open windows.
#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/characterspanel.h"
#include "app/finditemsdialog.h"
#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "base/settingnames.h"
#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"
#include "tests/support/whenmodal.h"

namespace tallowby {
namespace {

using test::MakeRecord;
using test::SaveBuilder;
using test::TempDir;
using Column = CharacterTableModel::Column;

constexpr unsigned kRing = 0x119;
constexpr unsigned kAmulet = 0x117;
constexpr unsigned kStoneOfJordan = 122;

struct Character {
    std::string name;
    unsigned charClass = 0;
    std::uint8_t status = 0;  // 0x04 hardcore, 0x0C dead hardcore
    unsigned level = 1;
    std::uint32_t gold = 0;
    std::vector<ItemRecord> items = {};
};

std::vector<std::uint8_t> SaveOf(const Character& c) {
    SaveBuilder b;
    b.SetName(c.name);
    b.header[layout::CharClass.offset] = static_cast<std::uint8_t>(c.charClass);
    b.header[layout::StatusFlags.offset] = c.status;
    b.Level(static_cast<std::uint8_t>(c.level));
    if (c.gold) b.Present(test::statbit::Gold, c.gold);
    for (const ItemRecord& r : c.items) b.groups.push_back({r});
    return b.Build();
}

ItemRecord Stashed(unsigned type, int row, int column, unsigned quality = 2, unsigned id = 0) {
    DiabloItem item(MakeRecord(type));
    item.SetQuality(quality);
    item.SetUniqueSetId(id);
    item.SetLocation(LocationKind::Stash, row, column);
    return item.Raw();
}

class CharactersPanelTest : public ::testing::Test {
protected:
    TempDir dir;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    std::unique_ptr<TMainForm> form;

    std::string Folder() const { return dir.Path().string() + "/"; }
    std::string Write(const std::string& file, const Character& c) { return dir.Write(file, SaveOf(c)); }

    // The main window with the panel shown on the test's folder, once read.
    CharactersPanel& Start() {
        SaveBuilder newbie;
        const std::string templatePath = dir.Write("template.bin", newbie.Build());
        form = std::make_unique<TMainForm>(MainFormServices{settings, dialogs, clipboard, templatePath});
        form->show();
        CharactersPanel& panel = *form->CharactersDock;
        panel.ChooseFolder(Folder());
        panel.show();
        WaitUntilRead(panel);
        return panel;
    }
    static void WaitUntilRead(CharactersPanel& panel) {
        for (int i = 0; i < 500 && panel.Model().Reading(); ++i) QTest::qWait(10);
        ASSERT_FALSE(panel.Model().Reading());
    }
    // The shown rows' texts of a column, in the order shown.
    static std::vector<std::string> Shown(CharactersPanel& panel, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < panel.Proxy().rowCount(); ++row)
            texts.push_back(panel.Proxy().index(row, column).data().toString().toStdString());
        return texts;
    }
    void TearDown() override {
        if (!form) return;
        for (TMDIChild* c : form->CharacterWindows()) c->Document().DiscardChanges();
        form.reset();
    }
};

TEST_F(CharactersPanelTest, ColumnsSortingAndFilter) {
    Write("a.d2s", {"Anya", 0, 0, 9, 500, {Stashed(kRing, 0, 0)}});
    Write("b.d2s", {"Bors", 4, 0x04, 10, 0, {}});
    Write("c.d2s", {"Cael", 2, 0x0C, 85, 12, {Stashed(kRing, 0, 0), Stashed(kAmulet, 1, 1)}});
    dir.Write("d.d2s", {'J', 'M'});  // no save at all
    dir.Write("notes.txt", {'x'});
    CharactersPanel& panel = Start();
    ASSERT_EQ(panel.Model().rowCount(), 4);
    EXPECT_EQ(Shown(panel, Column::NameColumn), (std::vector<std::string>{"Anya", "Bors", "Cael", "d"}));
    EXPECT_EQ(Shown(panel, Column::ClassColumn), (std::vector<std::string>{"Amazon", "Barbarian", "Necro", ""}));
    EXPECT_EQ(Shown(panel, Column::HardcoreColumn), (std::vector<std::string>{"", "Hardcore", "Hardcore, dead", ""}));
    EXPECT_EQ(Shown(panel, Column::ItemsColumn), (std::vector<std::string>{"1", "0", "2", ""}));
    EXPECT_EQ(Shown(panel, Column::ReleaseColumn),
              (std::vector<std::string>{"1.00-1.03", "1.00-1.03", "1.00-1.03", "another release"}));
    EXPECT_EQ(Shown(panel, Column::FileColumn), (std::vector<std::string>{"a.d2s", "b.d2s", "c.d2s", "d.d2s"}));
    EXPECT_EQ(Shown(panel, Column::ProblemColumn).back(), "not a character save");
    EXPECT_EQ(Shown(panel, Column::DifficultyColumn).front(), "Normal");

    // Numbers sort as numbers (9 before 10), the unreadable file first.
    panel.CharacterTable->sortByColumn(Column::LevelColumn, Qt::AscendingOrder);
    EXPECT_EQ(Shown(panel, Column::LevelColumn), (std::vector<std::string>{"", "9", "10", "85"}));
    panel.CharacterTable->sortByColumn(Column::GoldColumn, Qt::DescendingOrder);
    EXPECT_EQ(Shown(panel, Column::NameColumn), (std::vector<std::string>{"Anya", "Cael", "Bors", "d"}));

    // The filter matches name and class, every word, in any case.
    const struct {
        const char* filter;
        std::vector<std::string> names;
    } filters[] = {{"any", {"Anya"}},    {"an", {"Anya", "Bors"}}, {"NECRO", {"Cael"}},
                   {"bar bo", {"Bors"}}, {"amazon bors", {}},      {"", {"Anya", "Cael", "Bors", "d"}}};
    for (const auto& f : filters) {
        panel.FilterEdit->setText(QString::fromUtf8(f.filter));
        EXPECT_EQ(Shown(panel, Column::NameColumn), f.names) << f.filter;
    }
}

// A save written anew and one deleted while shown update their rows without
// the others being read again; a new save gets a row.
TEST_F(CharactersPanelTest, FollowsTheFolder) {
    Write("a.d2s", {"Anya", 0, 0, 9});
    const std::string b = Write("b.d2s", {"Bors", 4, 0, 10});
    const std::string c = Write("c.d2s", {"Cael", 2, 0, 85});
    CharactersPanel& panel = Start();
    ASSERT_EQ(panel.Model().rowCount(), 3);
    QSignalSpy changed(&panel.Model(), &QAbstractItemModel::dataChanged);

    Write("b.d2s", {"Bors", 4, 0, 11, 0, {Stashed(kRing, 0, 0)}});
    // The time the game gives a save it writes: later than the one read.
    std::filesystem::last_write_time(b, std::filesystem::last_write_time(b) + std::chrono::seconds(2));
    std::filesystem::remove(c);
    Write("d.d2s", {"Dara", 1, 0, 3});
    auto shownNames = [&] { return Shown(panel, Column::NameColumn); };
    for (int i = 0; i < 300 && shownNames() != std::vector<std::string>{"Anya", "Bors", "Dara"}; ++i) QTest::qWait(10);
    WaitUntilRead(panel);
    ASSERT_EQ(shownNames(), (std::vector<std::string>{"Anya", "Bors", "Dara"}));
    EXPECT_EQ(Shown(panel, Column::LevelColumn), (std::vector<std::string>{"9", "11", "3"}));
    // Only the row of the file written anew changed in place.
    ASSERT_GE(changed.count(), 1);
    for (const QList<QVariant>& signal : changed) {
        const auto first = signal[0].value<QModelIndex>();
        const auto last = signal[1].value<QModelIndex>();
        EXPECT_EQ(first.row(), last.row());
        EXPECT_EQ(first.data(CharacterTableModel::PathRole).toString().toStdString(), b);
    }
}

// A save the game writes in place (the file kept, its bytes written anew)
// is seen by the one watch on the folder and read again.
TEST_F(CharactersPanelTest, FollowsASaveWrittenInPlace) {
    const std::string a = Write("a.d2s", {"Anya", 0, 0, 9});
    CharactersPanel& panel = Start();
    ASSERT_EQ(Shown(panel, Column::LevelColumn), std::vector<std::string>{"9"});
    // The listing that follows every read is done: only the watch can tell
    // of the write.
    QTest::qWait(CharacterTableModel::kSettleMs + 200);
    WaitUntilRead(panel);
    const auto bytes = SaveOf({"Anya", 0, 0, 12, 0, {Stashed(kRing, 0, 0)}});
    {
        std::fstream file(a, std::ios::in | std::ios::out | std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    for (int i = 0; i < 300 && Shown(panel, Column::LevelColumn) != std::vector<std::string>{"12"}; ++i)
        QTest::qWait(10);
    EXPECT_EQ(Shown(panel, Column::LevelColumn), std::vector<std::string>{"12"});
}

// Stopping a long read keeps the rows read so far; Refresh reads the rest.
TEST_F(CharactersPanelTest, TheCountLineEndsEveryReading) {
    Write("a.d2s", {"Anya"});
    CharactersPanel& panel = Start();
    EXPECT_EQ(panel.StateLabel->text(), "Characters: 1");
    // Refresh of an unchanged folder reads nothing new and says so.
    panel.RefreshButton->click();
    WaitUntilRead(panel);
    EXPECT_EQ(panel.StateLabel->text(), "Characters: 1");
    EXPECT_EQ(panel.CharacterTable->accessibleDescription(), "Characters: 1");
}

TEST_F(CharactersPanelTest, WithoutAFolderThePanelSaysHowToChooseOne) {
    // A first start: no setting, no game folder.
    form = std::make_unique<TMainForm>(MainFormServices{settings, dialogs, clipboard, dir.Write("t.bin", SaveOf({}))});
    form->show();
    CharactersPanel& panel = *form->CharactersDock;
    panel.show();
    WaitUntilRead(panel);
    EXPECT_EQ(panel.StateLabel->text(), "No folder: Choose Folder... lists the characters of a folder");
    // Find Items says it searched the open windows alone.
    form->FindItemsItemClick();
    form->FindItems()->Find();
    form->FindItems()->Worker().Wait();
    QApplication::processEvents();
    EXPECT_EQ(form->FindItems()->findChild<QLabel*>("StateLabel")->text(),
              "Items found: 0, searched in the open windows only: no folder of characters is chosen");
    // A folder chosen in Open is listed at once.
    const std::string hero = Write("hero.d2s", {"Hero"});
    dialogs.fileNames.push_back(hero);
    form->FileOpenItemClick();
    WaitUntilRead(panel);
    EXPECT_EQ(panel.Folder(), Folder());
    EXPECT_EQ(panel.StateLabel->text(), "Characters: 1");
}

TEST_F(CharactersPanelTest, TheKeyboardReachesThePanelAndItsSorting) {
    Write("a.d2s", {"Anya", 0, 0, 9});
    Write("b.d2s", {"Bors", 4, 0, 30});
    CharactersPanel& panel = Start();
    QApplication::setActiveWindow(form.get());
    TMDIChild* w = form->CharacterWindowOpen(Folder() + "a.d2s", false);
    ASSERT_TRUE(w);
    w->StrengthEdit->setFocus();
    // F6 goes to the panel, F6 again back to where the window had the focus; Shift+F6 too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), panel.FilterEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), w->StrengthEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), panel.FilterEdit);
    // Tab never stops on the tool bar.
    for (QToolButton* b : {form->OpenBtn, form->SaveBtn, form->CutBtn, form->CopyBtn, form->PasteBtn, form->ExitBtn})
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);

    // The context menu sorts by any column; chosen again, the other way round.
    QMenu* sortBy = nullptr;
    for (QAction* a : panel.findChild<QMenu*>()->actions())
        if (a->menu()) sortBy = a->menu();
    ASSERT_TRUE(sortBy);
    emit sortBy->aboutToShow();
    QAction* byLevel = nullptr;
    for (QAction* a : sortBy->actions())
        if (a->text() == panel.Proxy().headerData(Column::LevelColumn, Qt::Horizontal).toString()) byLevel = a;
    ASSERT_TRUE(byLevel);
    const QString levelText = byLevel->text();
    byLevel->trigger();
    EXPECT_EQ(Shown(panel, Column::NameColumn), (std::vector<std::string>{"Anya", "Bors"}));
    emit sortBy->aboutToShow();
    for (QAction* a : sortBy->actions())
        if (a->text() == levelText) {
            EXPECT_TRUE(a->isChecked());
            a->trigger();
        }
    EXPECT_EQ(Shown(panel, Column::NameColumn), (std::vector<std::string>{"Bors", "Anya"}));

    // Find Items opened again puts the focus in its search box.
    form->FindItemsItemClick();
    QApplication::setActiveWindow(form->FindItems());
    form->FindItems()->findChild<QPushButton*>("FindButton")->setFocus();
    form->FindItemsItemClick();
    EXPECT_EQ(form->FindItems()->focusWidget(), form->FindItems()->findChild<QLineEdit*>("FindEdit"));
    ASSERT_TRUE(form->FindItems()->ResultsMenu());
    EXPECT_FALSE(form->FindItems()->ResultsMenu()->actions().isEmpty());
}

TEST_F(CharactersPanelTest, ThePanelTakesAtMostAThirdOfTheWindowWhenItComesBack) {
    CharactersPanel& panel = Start();
    form->resize(1200, 800);
    QApplication::processEvents();
    form->resizeDocks({&panel}, {900}, Qt::Horizontal);
    QApplication::processEvents();
    ASSERT_GT(panel.width(), 1200 / 2) << "the user made it wide";
    form->close();  // writes the window's state
    form = std::make_unique<TMainForm>(MainFormServices{settings, dialogs, clipboard, dir.Write("t.bin", SaveOf({}))});
    form->resize(1200, 800);
    form->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_TRUE(form->CharactersDock->isVisible()) << "the state shows it again";
    EXPECT_LE(form->CharactersDock->width(), form->width() / 3 + 1);
    WaitUntilRead(*form->CharactersDock);
}

TEST_F(CharactersPanelTest, AResultThatNoLongerMatchesSaysSoAndSelectsNothing) {
    const std::string file = Write("a.d2s", {"Anya", 0, 0, 9, 0, {Stashed(kRing, 0, 0)}});
    Start();
    // Found in a window whose unsaved move went with it: the file holds the ring elsewhere.
    FoundItem found;
    found.file = file;
    found.character = "Anya";
    found.index = 0;
    const auto elsewhere = Stashed(kRing, 3, 4);  // one record: begin and end of the same
    found.raw = Bytes(elsewhere.begin(), elsewhere.end());
    form->ShowFoundItem(found, nullptr);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].rfind("Find Items: Anya no longer holds this item as the search found it", 0), 0u)
        << dialogs.Messages()[0];
    TItemEditForm* editor = form->ActiveItemEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Model().SelectedItem(), nullptr);
    EXPECT_FALSE(editor->RemoveButton->isEnabled()) << "nothing to remove";
}

TEST_F(CharactersPanelTest, StoppingALongRead) {
    constexpr int kSaves = 400;
    const std::vector<std::uint8_t> save = SaveOf({"Mule", 0, 0, 1});
    for (int i = 0; i < kSaves; ++i) dir.Write("mule" + std::to_string(1000 + i) + ".d2s", save);
    SaveBuilder newbie;
    form =
        std::make_unique<TMainForm>(MainFormServices{settings, dialogs, clipboard, dir.Write("t.bin", newbie.Build())});
    form->show();
    CharactersPanel& panel = *form->CharactersDock;
    QSignalSpy finished(&panel.Model(), &CharacterTableModel::readingFinished);
    panel.ChooseFolder(Folder());
    panel.show();
    ASSERT_TRUE(panel.Model().Reading());
    EXPECT_TRUE(panel.CancelButton->isVisibleTo(&panel) || panel.Model().rowCount() == 0);
    QTest::mouseClick(panel.CancelButton, Qt::LeftButton);
    panel.Model().StopReading();
    ASSERT_TRUE(finished.wait(5000) || finished.count() == 1);
    EXPECT_TRUE(finished.takeFirst()[0].toBool());
    const int read = panel.Model().rowCount();
    EXPECT_LT(read, kSaves);
    EXPECT_TRUE(panel.StateLabel->text().startsWith(QStringLiteral("Stopped")))
        << panel.StateLabel->text().toStdString();
    EXPECT_FALSE(panel.StatusWidget()->isVisibleTo(form.get()));
    // Until Refresh, the rest is not read behind the user's back.
    QTest::qWait(CharacterTableModel::kSettleMs + 100);
    EXPECT_EQ(panel.Model().rowCount(), read);
    QTest::mouseClick(panel.RefreshButton, Qt::LeftButton);
    WaitUntilRead(panel);
    EXPECT_EQ(panel.Model().rowCount(), kSaves);
}

// Activating a row opens the character as File > Open does; a row whose
// file is open shows it and brings its window forward.
TEST_F(CharactersPanelTest, OpeningFromTheList) {
    const std::string a = Write("a.d2s", {"Anya", 0, 0, 9});
    const std::string b = Write("b.d2s", {"Bors", 4, 0, 10});
    CharactersPanel& panel = Start();
    auto rowOf = [&](const std::string& file) {
        for (int row = 0; row < panel.Proxy().rowCount(); ++row)
            if (panel.FileAtShownRow(row) == file) return row;
        return -1;
    };
    panel.CharacterTable->setFocus();
    panel.CharacterTable->setCurrentIndex(panel.Proxy().index(rowOf(a), 0));
    QTest::keyClick(panel.CharacterTable, Qt::Key_Return);
    ASSERT_EQ(form->CharacterWindows().size(), 1u);
    TMDIChild* anya = form->CharacterWindows()[0];
    EXPECT_EQ(anya->Document().FileName(), a);
    ASSERT_FALSE(form->Recent().Entries().empty());
    EXPECT_EQ(form->Recent().Entries()[0], a);
    const QModelIndex anyaName = panel.Proxy().index(rowOf(a), Column::NameColumn);
    EXPECT_TRUE(anyaName.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(anyaName.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Anya (open)"));
    EXPECT_FALSE(panel.Proxy().index(rowOf(b), Column::NameColumn).data(Qt::FontRole).value<QFont>().bold());

    form->OpenCharacter(b);
    ASSERT_EQ(form->CharacterWindows().size(), 2u);
    ASSERT_NE(form->SaveTarget(), anya);
    // Activated again: no second window, the first comes forward.
    const QRect cell = panel.CharacterTable->visualRect(panel.Proxy().index(rowOf(a), 0));
    QSignalSpy opened(&panel, &CharactersPanel::openRequested);
    QTest::mouseClick(panel.CharacterTable->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(panel.CharacterTable->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(form->CharacterWindows().size(), 2u);
    EXPECT_EQ(form->SaveTarget(), anya);
#ifndef _WIN32
    // The same file reached through a link is the same character.
    std::filesystem::create_symlink(a, dir.File("link.d2s"));
    EXPECT_EQ(form->OpenCharacter(dir.File("link.d2s")), anya);
    EXPECT_EQ(form->CharacterWindows().size(), 2u);
#endif
}

// The context menu: Restore from Backup... opens the character and asks
// which backup; Show in File Manager shows the save's folder.
TEST_F(CharactersPanelTest, ContextMenuCommands) {
    const std::string a = Write("a.d2s", {"Anya", 0, 0, 9});
    CharactersPanel& panel = Start();
    panel.CharacterTable->setCurrentIndex(panel.Proxy().index(0, 0));
    QString shown;
    panel.showFolder = [&](const QString& folder) { shown = folder; };
    panel.ShowInFileManagerAction->trigger();
    EXPECT_EQ(shown, QFileInfo(QString::fromStdString(a)).absolutePath());
    EXPECT_TRUE(form->CharacterWindows().empty());

    QString asked;
    test::WhenModalShows([&](QWidget& modal) {
        asked = modal.windowTitle();
        QTest::keyClick(&modal, Qt::Key_Escape);
    });
    panel.RestoreAction->trigger();
    EXPECT_EQ(asked, QStringLiteral("Restore from Backup"));
    ASSERT_EQ(form->CharacterWindows().size(), 1u);
    EXPECT_EQ(form->CharacterWindows()[0]->Document().FileName(), a);
}

// A screen reader meets the panel's controls by name and reads its rows.
TEST_F(CharactersPanelTest, ScreenReadersView) {
    Write("a.d2s", {"Anya", 0, 0, 9});
    CharactersPanel& panel = Start();
    for (QWidget* w : std::initializer_list<QWidget*>{panel.FilterEdit, panel.CharacterTable, panel.ChooseFolderButton,
                                                      panel.RefreshButton}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
    }
    // The filter box's clear button has a name too.
    int clearButtons = 0;
    for (QWidget* w : panel.FilterEdit->findChildren<QWidget*>())
        if (w->inherits("QToolButton")) {
            ++clearButtons;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_TRUE(a);
            EXPECT_EQ(a->text(QAccessible::Name), "Clear the filter");
        }
    EXPECT_EQ(clearButtons, 1);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(panel.CharacterTable);
    ASSERT_TRUE(table && table->tableInterface());
    EXPECT_EQ(table->tableInterface()->rowCount(), 1);
    QAccessibleInterface* name = table->tableInterface()->cellAt(0, Column::NameColumn);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(QAccessible::Name), QStringLiteral("Anya"));
    EXPECT_EQ(table->tableInterface()->cellAt(0, Column::LevelColumn)->text(QAccessible::Name), QStringLiteral("9"));
}

TEST_F(CharactersPanelTest, ChoosingTheFolderIsASettingOfItsOwn) {
    Write("a.d2s", {"Anya", 0, 0, 9});
    CharactersPanel& panel = Start();
    TempDir other;
    other.Write("z.d2s", SaveOf({"Zed", 3, 0, 40}));
    dialogs.fileNames.push_back(other.Path().string());
    QTest::mouseClick(panel.ChooseFolderButton, Qt::LeftButton);
    WaitUntilRead(panel);
    EXPECT_EQ(Shown(panel, Column::NameColumn), (std::vector<std::string>{"Zed"}));
    ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly));
    EXPECT_EQ(settings.ReadString(SettingNames::kCharactersFolder), std::optional<std::string>(other.Path().string()));
    settings.CloseKey();
    // A cancelled dialog changes nothing.
    dialogs.fileNames.push_back(std::nullopt);
    QTest::mouseClick(panel.ChooseFolderButton, Qt::LeftButton);
    EXPECT_EQ(panel.Folder(), other.Path().string());
    form.reset();
    // The next start lists that folder.
    SaveBuilder newbie;
    form =
        std::make_unique<TMainForm>(MainFormServices{settings, dialogs, clipboard, dir.Write("t.bin", newbie.Build())});
    EXPECT_EQ(form->CharactersDock->Folder(), other.Path().string());
}

// Find Items searches the folder and the open windows' unsaved state, and a
// result opens the character's item editor with the item selected.
TEST_F(CharactersPanelTest, FindingItems) {
    Write("a.d2s", {"Anya", 0, 0, 9, 0, {Stashed(kRing, 0, 0, 7, kStoneOfJordan), Stashed(kAmulet, 2, 2)}});
    const std::string b = Write("b.d2s", {"Bors", 4, 0, 10, 0, {Stashed(kRing, 3, 4)}});
    CharactersPanel& panel = Start();
    static_cast<void>(panel);
    // Bors is open and his plain ring made a Stone of Jordan, not saved.
    TMDIChild* bors = form->OpenCharacter(b);
    ASSERT_TRUE(bors);
    DiabloItem& ring = *bors->Document().Items()[0];
    bors->Document().Change([&](CharacterEdit&) {
        ring.SetQuality(7);
        ring.SetUniqueSetId(kStoneOfJordan);
    });

    form->FindItemsItemClick();
    FindItemsDialog* find = form->FindItems();
    ASSERT_TRUE(find && find->isVisible());
    EXPECT_EQ(form->FindItemsItem->shortcut(), QKeySequence::keyBindings(QKeySequence::Find).value(0))
        << "the platform's Find key";
    EXPECT_TRUE(form->FindItemsItem->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+F"))));
    auto* findEdit = find->findChild<QLineEdit*>(QStringLiteral("FindEdit"));
    ASSERT_TRUE(findEdit);
    findEdit->setText(QStringLiteral("stone JORDAN"));
    QTest::keyClick(findEdit, Qt::Key_Return);
    for (int i = 0; i < 300 && find->Searching(); ++i) QTest::qWait(10);
    ASSERT_FALSE(find->Searching());
    QAbstractItemModel& results = find->ShownResults();
    auto text = [&](int row, int column) { return results.index(row, column).data().toString().toStdString(); };
    ASSERT_EQ(results.rowCount(), 2);
    std::vector<std::string> rows;
    for (int row = 0; row < results.rowCount(); ++row) rows.push_back(text(row, 0) + " | " + text(row, 1));
    EXPECT_EQ(rows, (std::vector<std::string>{"Anya | Stash, row 1, column 1", "Bors | Stash, row 4, column 5"}));

    // Bors's result opens his item editor with the changed ring selected.
    find->ActivateRow(1);
    auto* editor = qobject_cast<TItemEditForm*>(bors->ItemEditorWindow());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Model().SelectedItem(), &ring);
    // Anya's opens her file and selects her ring there.
    find->ActivateRow(0);
    TMDIChild* anya = form->CharacterWindowFor(dir.File("a.d2s"));
    ASSERT_TRUE(anya);
    auto* anyaEditor = qobject_cast<TItemEditForm*>(anya->ItemEditorWindow());
    ASSERT_TRUE(anyaEditor);
    EXPECT_EQ(anyaEditor->Model().SelectedItem(), anya->Document().Items()[0].get());

    // The filters: a place kind and a quality.
    auto* place = find->findChild<QComboBox*>(QStringLiteral("PlaceComboBox"));
    auto* quality = find->findChild<QComboBox*>(QStringLiteral("QualityComboBox"));
    ASSERT_TRUE(place && quality);
    findEdit->clear();
    place->setCurrentIndex(place->findText(QStringLiteral("Stash")));
    quality->setCurrentIndex(quality->findData(2u));
    find->Find();
    for (int i = 0; i < 300 && find->Searching(); ++i) QTest::qWait(10);
    ASSERT_EQ(results.rowCount(), 1);
    EXPECT_EQ(text(0, 2).substr(0, 6), "Amulet");

    // A result found in Bors's window, whose window then closes without
    // saving: it opens his file, whose plain ring is not the one found, so
    // that nothing is selected.
    findEdit->setText(QStringLiteral("stone JORDAN"));
    place->setCurrentIndex(0);
    quality->setCurrentIndex(0);
    find->Find();
    for (int i = 0; i < 300 && find->Searching(); ++i) QTest::qWait(10);
    ASSERT_EQ(results.rowCount(), 2);
    bors->Document().DiscardChanges();
    bors->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form->CharacterWindowFor(b));
    find->ActivateRow(1);
    TMDIChild* reopened = form->CharacterWindowFor(b);
    ASSERT_TRUE(reopened) << "the result of a closed window opens its file";
    auto* reopenedEditor = qobject_cast<TItemEditForm*>(reopened->ItemEditorWindow());
    ASSERT_TRUE(reopenedEditor);
    EXPECT_EQ(reopenedEditor->Model().SelectedItem(), nullptr);
}

// The results sort by each column when its header is clicked, in the
// user's language's order (names without case, places by kind, row and
// column, items by their type's name), both ways; Find pressed
// again while a search runs shows the new search's results once each.
TEST_F(CharactersPanelTest, FoundItemsSortAndASecondFind) {
    // File order differs from the names' order; "bors" sorts beside "Bors".
    Write("1.d2s", {"cael", 0, 0, 9, 0, {Stashed(kRing, 2, 1), Stashed(kAmulet, 0, 2)}});
    Write("2.d2s", {"Anya", 0, 0, 9, 0, {Stashed(kAmulet, 3, 0)}});
    Write("3.d2s", {"bors", 0, 0, 9, 0, {Stashed(kRing, 1, 0)}});
    for (int i = 0; i < 60; ++i) dir.Write("z" + std::to_string(100 + i) + ".d2s", SaveOf({"Zed", 0, 0, 1, 0, {}}));
    Start();
    form->FindItemsItemClick();
    FindItemsDialog* find = form->FindItems();
    auto* table = find->findChild<QTableView*>(QStringLiteral("ResultsTable"));
    ASSERT_TRUE(table);
    auto wait = [&] {
        for (int i = 0; i < 500 && find->Searching(); ++i) QTest::qWait(10);
        ASSERT_FALSE(find->Searching());
    };
    // Find twice at once: the first search is replaced.
    find->Find();
    find->Find();
    wait();
    QAbstractItemModel& results = find->ShownResults();
    auto column = [&](int c) {
        std::vector<std::string> texts;
        for (int row = 0; row < results.rowCount(); ++row)
            texts.push_back(results.index(row, c).data().toString().toStdString());
        return texts;
    };
    auto byName = column(FoundItemsModel::CharacterColumn);
    EXPECT_EQ(byName, (std::vector<std::string>{"Anya", "bors", "cael", "cael"})) << "each item once, by name";

    auto click = [&](int c) {
        const QHeaderView* header = table->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, 5));
        wait();
    };
    click(FoundItemsModel::LocationColumn);
    EXPECT_EQ(column(FoundItemsModel::LocationColumn),
              (std::vector<std::string>{"Stash, row 1, column 3", "Stash, row 2, column 1", "Stash, row 3, column 2",
                                        "Stash, row 4, column 1"}));
    click(FoundItemsModel::LocationColumn);
    EXPECT_EQ(column(FoundItemsModel::LocationColumn).front(), "Stash, row 4, column 1") << "the other way";
    click(FoundItemsModel::ItemColumn);
    const auto items = column(FoundItemsModel::ItemColumn);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].substr(0, 6), "Amulet");
    EXPECT_EQ(items[1].substr(0, 6), "Amulet");
    EXPECT_EQ(items[2].substr(0, 4), "Ring");
    // The selection follows its row through a sort.
    table->selectRow(0);
    const std::string selected =
        column(FoundItemsModel::CharacterColumn)[0] + column(FoundItemsModel::LocationColumn)[0];
    click(FoundItemsModel::CharacterColumn);
    const int now = table->currentIndex().row();
    ASSERT_GE(now, 0);
    EXPECT_EQ(column(FoundItemsModel::CharacterColumn)[static_cast<std::size_t>(now)] +
                  column(FoundItemsModel::LocationColumn)[static_cast<std::size_t>(now)],
              selected);
}

}  // namespace
}  // namespace tallowby
