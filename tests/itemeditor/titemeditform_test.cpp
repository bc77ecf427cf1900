// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/titemeditform.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "character/tmdichild.h"
#include "itemeditor/itemdrag.h"
#include "itemeditor/itemeditorhost.h"
#include "itemeditor/itemhint.h"
#include "items/catalogue.h"
#include "items/clipboardpayload.h"
#include "items/itemfile.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/support/accessibleevents.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"
#include "tests/support/windowchecks.h"

namespace tallowby {
namespace {

using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;
using test::TempDir;
using Kind = ScriptedDialogs::Shown::Kind;

// The tests rely on these footprints as much as on the type numbers: they click lower or
// right-hand cells and expect the whole item. An axe at column 0, row 0 covers columns 0 to 1 and
// rows 0 to 2, so a click on column 1, row 2 finds it; a short sword there covers column 0 only.
constexpr unsigned kAxe = 0x01;         // 3 rows x 2 columns
constexpr unsigned kShortSword = 0x19;  // 3 x 1
constexpr unsigned kPotion = 0x113;     // 1 x 1
constexpr unsigned kRing = 0x119;       // 1 x 1
// Used for the refusal when unique quality is chosen: the search through the uniques finds none
// for this type, so the item has to keep the quality it had.
constexpr unsigned kArrows = 0x11D;     // no unique uses it
// The gem kinds in the type list that GemTest works with stand five grades apart: kind 1 starts at
// 0x13C, kind 3 at 0x146, kind 5 (this one) at 0x150 and kind 6 at 0x155. The grade is the
// distance from the start, so 0x150 is kind 5, grade 0.
constexpr unsigned kRuby = 0x150;       // Chipped Ruby
constexpr unsigned kPerfectSkull = 0x168;
// Kind 6 starts at 0x155 and its last grade is 0x159, so this type is one step beyond. A gem row
// still shows kind 6 for it, with no grade chosen (index -1).
constexpr unsigned kPotionInSocket = 0x15A;  // past Diamond's five grades

// The main window as an item editor sees it, recording what the editor asks of it.
class FakeHost : public ItemEditorHost {
public:
    // Mutable because DialogsService() is const yet hands out a reference through which the editor
    // records and answers dialogs. Tests queue answers in it beforehand and read what was shown
    // afterwards.
    mutable ScriptedDialogs dialogs;
    bool oneSquare = false;
    bool failOneSquare = false;  // the option cannot be read: the refresh fails
    // Kept with a trailing slash, the form in which the editor also writes it back through
    // SetIteDirectory. The dialogs are given the folder without that slash.
    std::string iteDirectory = "/items/";
    // Separate from iteDirectory so that a test can preset the folder by plain assignment and
    // still tell whether the editor wrote one: only calls of SetIteDirectory are listed here.
    std::vector<std::string> directoryWrites;
    // The order of the commands the editor passed on, by short names. Tests clear it before a key
    // press, so that one entry means one command from that key.
    std::vector<std::string> commands;

    // The option is read anew on each call, so a test changes the footprints by setting oneSquare
    // and asking the form to refresh. With failOneSquare set the exception leaves from the middle
    // of that refresh.
    bool OneSquareItems() const override {
        if (failOneSquare) throw std::runtime_error("option unavailable");
        return oneSquare;
    }
    Dialogs& DialogsService() const override { return dialogs; }
    const std::string& IteDirectory() const override { return iteDirectory; }
    // Changes the folder as well as noting the write, so that the next dialog opened in the same
    // test starts in the new folder, as it would in the program.
    void SetIteDirectory(const std::string& folder) override {
        iteDirectory = folder;
        directoryWrites.push_back(folder);
    }
    // The three commands are only noted. No clipboard is touched and no item is cut or pasted,
    // which is why the key tests can expect an unchanged document after Ctrl+X and Ctrl+V.
    void CopyClick() override { commands.push_back("copy"); }
    void CutClick() override { commands.push_back("cut"); }
    void PasteClick() override { commands.push_back("paste"); }
};

// A record of `type` at (kind, row or slot, column), with `gems` announced.
ItemRecord RecordAt(unsigned type, LocationKind kind, int row, int column, unsigned gems = 0) {
    // The argument order is row (or body slot), then column, the reverse of Click's column, row.
    // For a worn item the slot number goes in `row` and the column is 0.
    DiabloItem item(MakeRecord(type));
    item.SetLocation(kind, row, column);
    ItemRecord raw = item.Raw();
    // Writes the gem count into the copied record only; no gem is attached here. A caller that
    // passes `gems` has to put as many gem records behind this one in its group, as in {host with
    // 2, ruby, skull}, since the count announces them to the reader of the save.
    SetBits(raw, field::GemCount, gems);
    return raw;
}

// A record changed through the item's own operations.
template <typename Change>
ItemRecord Changed(ItemRecord raw, Change change) {
    // An item built from a lone record holds none of the gems that the record announces, so the
    // announced count is read before the change and put back if the item's own record comes out
    // with 0. A sword announcing 1 gem still announces 1 after SetQuality. A change that sets a
    // count itself, such as SetGemCount(1) on a record with 0, is kept as it is.
    DiabloItem item(raw);
    const unsigned gems = GetBits(raw, field::GemCount);
    change(item);
    ItemRecord out = item.Raw();
    if (GetBits(out, field::GemCount) == 0) SetBits(out, field::GemCount, gems);
    return out;
}

// Turns a cell colour into what a grabbed image returns, through the same ColourRgb table by name,
// so the pixel checks speak of Navy or Red and hold no numbers of their own.
QColor Rgb(CellColour colour) {
    const auto rgb = ColourRgb(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Runs one item editor on a character that is written to a real save file first. A test opens the
// character with Open or OpenWith, works the form's widgets through the helpers, then checks the
// document, the model and what the fake host recorded. Tests that go through a table of cases call
// TearDown themselves and open a fresh character for each case.
class ItemEditFormTest : public ::testing::Test {
protected:
    // Declared ahead of the window and the form that are built on them, so the temporary folder
    // and the host outlive both even when the members are destroyed without TearDown, because
    // members go in reverse order.
    TempDir dir;
    FakeHost host;
    std::string path;
    std::unique_ptr<TMDIChild> owner;
    std::unique_ptr<TItemEditForm> form;

    void Open(const SaveBuilder& save) {
        // Uses the same file name on each call, so opening again in one test overwrites the save
        // of the case before. The window and form of that case should be gone by then, which is
        // what the explicit TearDown calls see to.
        path = dir.Write("char.d2s", save.Build());
        owner = std::make_unique<TMDIChild>(path, false, host.dialogs);
        ASSERT_TRUE(owner->Loaded());
        // Loading has to be silent, so nothing may be left in the list from an earlier case: loops
        // whose cases show messages clear `shown` before they open again. The text after << is
        // evaluated only on failure, so front() is not called on an empty list.
        ASSERT_TRUE(host.dialogs.shown.empty()) << host.dialogs.shown.front().text;
        form = std::make_unique<TItemEditForm>(*owner, host);
        // Tells the character window which editor belongs to it. The form takes this link back
        // when it is closed.
        owner->SetItemEditorWindow(form.get());
        form->show();
    }
    // A character whose items are the given top-level groups.
    void OpenWith(std::vector<std::vector<ItemRecord>> groups, std::vector<std::vector<ItemRecord>> corpse = {}) {
        // Each inner list is one top-level item followed by the records of its gems, and the outer
        // order becomes the order of Doc().Items(). So in {{sword, ruby}, {ring}} Item(0) is the
        // sword with its ruby and Item(1) is the ring.
        SaveBuilder save;
        save.groups = std::move(groups);
        // The save announces a corpse only when there are items for it. Without this test every
        // character would be written as having one, and the check that an item put on an absent
        // corpse brings up the warning would have nothing to show.
        if (!corpse.empty()) {
            save.corpse = true;
            save.corpseGroups = std::move(corpse);
        }
        Open(save);
    }
    void TearDown() override {
        // The form goes before the window and document it works on. The steps may run twice, once
        // from a test's loop and once from the test framework: reset() on an empty pointer does
        // nothing, and the owner is looked at only while there is one.
        form.reset();
        // Takes away the document's modified mark before the window is destroyed. It does not
        // bring back earlier items: tests that call it halfway go on with the items as they were
        // changed.
        if (owner) owner->Document().DiscardChanges();
        owner.reset();
    }

    // These shortcuts need an opened character, as they go straight through `owner` and `form`.
    CharacterDocument& Doc() { return owner->Document(); }
    ItemEditorModel& Model() { return form->Model(); }
    DiabloItem* Selected() { return Model().SelectedItem(); }
    // The index is the place in the document's list, which shifts when an item before it is
    // removed or replaced; at() throws for an index past the end. Taking the address of the result
    // gives an identity that tests compare with the selection.
    DiabloItem& Item(std::size_t i) { return *Doc().Items().at(i); }

    // Takes column before row, unlike RecordAt. The centre of the cell is clicked, well clear of
    // the grid lines, so the point belongs to exactly one cell.
    static void Click(LocationGridWidget* grid, int column, int row) {
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(column, row).center());
    }
    void ClickCorpseRow(int row) {
        // Item rectangles of a table are measured in its viewport, so the click has to go to the
        // viewport and not to the table, whose frame would shift the point. The row must exist, as
        // item() gives no item past the last row.
        QTableWidget* list = form->CorpseStringGrid;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 0)).center());
    }
    // Clicks 7 pixels from the left, on the box itself. The widget may be wider than its text, and
    // a click at the centre could then land where a check box does not react.
    static void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2)); }
    // Types `text` into an edit box and moves the focus on.
    static void Commit(QLineEdit* edit, const QString& text, Qt::FocusReason reason = Qt::TabFocusReason) {
        // Setting the text alone stores nothing; the form takes the value when the box loses the
        // focus. The event is sent directly, so the box need not have had the focus, and its
        // reason matters: a popup or a change of window does not store, as the test of the focus
        // reasons shows.
        edit->setText(text);
        QFocusEvent leave(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit, &leave);
    }
    // Chooses entry `index` of a list from the keyboard, as a user would; the
    // handler may then show another entry.
    static void Choose(QComboBox* list, int index) {
        // An ASSERT here leaves only this helper and not the test that called it, though the
        // failure is still recorded.
        ASSERT_TRUE(index >= 0 && index < list->count());
        ASSERT_TRUE(list->isEnabled());
        // Counts activated(), which a user's key press emits and setCurrentIndex() does not. So
        // the preparation below stays unheard, and the single signal expected afterwards comes
        // from the key.
        QSignalSpy chosen(list, &QComboBox::activated);
        if (index == 0) {
            // Starts from the neighbour so that one key press arrives at the wanted entry. Entry 0
            // has none before it and is reached from entry 1 with Up, which needs a list of at
            // least two entries; entry 7 is reached from 6 with Down.
            list->setCurrentIndex(1);
            QTest::keyClick(list, Qt::Key_Up);
        } else {
            list->setCurrentIndex(index - 1);
            QTest::keyClick(list, Qt::Key_Down);
        }
        // Exactly one signal, carrying the wanted index, shows that the key was taken as a choice
        // before Return settles it. What the list shows in the end is left to the caller, as the
        // handler may refuse the entry.
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen.front().front().toInt(), index);
        // The user settles on the entry the key has shown.
        QTest::keyClick(list, Qt::Key_Return);
    }
    // Each message as "caption: text" in the order shown; file dialogs are looked at through
    // host.dialogs.shown instead.
    std::vector<std::string> Messages() const { return host.dialogs.Messages(); }
    // Draws the grids without the items' names, so that the colours of the
    // cells under them can be looked at.
    void HideNames() {
        // An empty label source leaves the cells bare. Many probes read the centre of a cell,
        // which is where the letters or their black ground could otherwise be met instead of the
        // cell's colour.
        for (LocationGridWidget* grid : {form->StashGrid, form->InventoryGrid, form->CubeGrid, form->BeltGrid})
            grid->SetLabelSource({});
    }
};

// --- The window as it opens ---------------------------------------------------------

TEST_F(ItemEditFormTest, OpensWithItsCaptionControlsAndListsAsDesigned) {
    // The character has an item on purpose: that nothing is selected and nearly everything is
    // disabled then comes from the window having just opened and not from there being nothing to
    // select.
    OpenWith({{RecordAt(kPotion, LocationKind::Inventory, 0, 0)}});
    EXPECT_EQ(form->windowTitle().toStdString(),
              "Warning: Item editing has a high chance of your character getting hosed.  BACKUP FIRST");
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_FALSE(Doc().Modified());

    // The controls are looked up by object name because tables in later tests name edit boxes and
    // gem lists by such strings; renaming a control would make those lookups return null.
    for (const char* name : {"StashGrid",          "InventoryGrid",       "CubeGrid",
                             "BeltGrid",           "HeadShape",           "AmuletShape",
                             "ChestShape",         "WeaponShape",         "ShieldShape",
                             "RingShape1",         "RingShape2",          "BeltShape",
                             "FeetShape",          "HandShape",           "CorpseStringGrid",
                             "NewItemButton",      "RemoveButton",        "CurrentDurabilityEdit",
                             "MaxDurabilityEdit",  "QuantityEdit",        "SocketedCheckBox",
                             "IdentifiedCheckBox", "NewbieCheckBox",      "RowsLabel",
                             "ColumnsLabel",       "ItemDescriptionEdit", "ItemTypeComboBox",
                             "NameColorComboBox",  "UniqueItemComboBox",  "SetSelectComboBox",
                             "GemmingGroupBox",    "GemTypeComboBox0",    "GemTypeComboBox2",
                             "GemQualComboBox1",   "GemSubQualComboBox2", "MagicStrengthEdit",
                             "MagicDWORD1Edit",    "MagicDWORD2Box",      "RawDataLabel",
                             "SaveButton",         "LoadButton"})
        EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;

    // Lists filled once, none with a chosen entry; nothing being selected,
    // every control but New potion and Load is disabled.
    struct ListCase {
        QComboBox* list;
        int count;
        const char* first;
        const char* last;
    };
    // The last entries are not real choices: index 129 of the uniques stands for "not a unique",
    // behind the uniques 0 to 128, and index 16 of the sets is blank, behind the sets 0 to 15. The
    // property tests below use these indices directly.
    for (const ListCase& c : std::vector<ListCase>{
             {form->ItemTypeComboBox, 512, "Hand Axe (0x00):3x1", "Unknown (0x1FF)"},
             {form->NameColorComboBox, 8, "Cracked", "Unique Item (gold name)"},
             {form->UniqueItemComboBox, 130, "The Gnasher", "Not a unique item"},
             {form->SetSelectComboBox, 17, "Civerb", ""},
             {form->GemTypeComboBox1, 8, "None", "Skull"},
             {form->GemQualComboBox0, 5, "Chipped", "Perfect"},
             {form->GemSubQualComboBox2, 4, "Cracked", "Superior"},
         }) {
        EXPECT_EQ(c.list->count(), c.count) << c.first;
        EXPECT_EQ(c.list->itemText(0).toStdString(), c.first);
        EXPECT_EQ(c.list->itemText(c.count - 1).toStdString(), c.last);
        EXPECT_EQ(c.list->currentIndex(), -1) << c.first;
        EXPECT_FALSE(c.list->isEnabled()) << c.first;
    }
    // The base type list drops down as a list of 15 rows that scrolls.
    EXPECT_EQ(form->ItemTypeComboBox->maxVisibleItems(), 15);
    // The view has a height only once the popup is shown. Fifteen whole rows must fit and a
    // sixteenth must not, which allows for the frame around the rows without fixing its width.
    form->ItemTypeComboBox->showPopup();
    QAbstractItemView* view = form->ItemTypeComboBox->view();
    const int rowHeight = view->sizeHintForRow(0);
    EXPECT_GE(view->height(), 15 * rowHeight);
    EXPECT_LT(view->height(), 16 * rowHeight);
    form->ItemTypeComboBox->hidePopup();
    EXPECT_EQ(form->SetSelectComboBox->itemText(15).toStdString(), "Arcanna");
    EXPECT_EQ(form->UniqueItemComboBox->itemText(120).toStdString(), "Nagelring");
    EXPECT_FALSE(form->ItemDescriptionEdit->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{form->SaveButton, form->RemoveButton, form->MagicDWORD1Edit,
                                                      form->MagicDWORD2Box, form->IdentifiedCheckBox})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form->NewItemButton->isEnabled());
    EXPECT_TRUE(form->LoadButton->isEnabled());
    EXPECT_TRUE(form->CurrentDurabilityEdit->text().isEmpty());
    EXPECT_EQ(form->RowsLabel->text().toStdString(), "Rows:");
    EXPECT_EQ(form->ColumnsLabel->text().toStdString(), "Columns:");

    // Grids of 25-pixel cells with 1-pixel lines, and their hints.
    EXPECT_EQ(form->StashGrid->size(), QSize(7 * 26 + 1, 5 * 26 + 1));
    EXPECT_EQ(form->InventoryGrid->size(), QSize(11 * 26 + 1, 5 * 26 + 1));
    EXPECT_EQ(form->CubeGrid->size(), QSize(4 * 26 + 1, 5 * 26 + 1));
    EXPECT_EQ(form->BeltGrid->size(), QSize(4 * 26 + 1, 4 * 26 + 1));
    EXPECT_EQ(form->StashGrid->toolTip().toStdString(), "Stash slots");
    EXPECT_EQ(form->InventoryGrid->toolTip().toStdString(), "Inventory slots");
    EXPECT_EQ(form->CubeGrid->toolTip().toStdString(), "Horadric cube slots");
    EXPECT_EQ(form->BeltGrid->toolTip().toStdString(), "Belt slots");
    EXPECT_EQ(form->CorpseStringGrid->columnCount(), 1);
    // The list has 15 rows even though this character has no corpse; it grows only when a corpse
    // holds more.
    EXPECT_EQ(form->CorpseStringGrid->rowCount(), 15);
    // The corpse column is at least as wide as designed and shows its longest entry whole.
    EXPECT_GE(form->CorpseStringGrid->columnWidth(0), 95);
    EXPECT_EQ(form->CorpseStringGrid->rowHeight(14), 15);
    // Goes through the text of every item type, as any of them may come to lie on the corpse. The
    // 6 pixels stand for the room a cell leaves beside its text.
    const QFontMetrics corpseText(form->CorpseStringGrid->font());
    for (unsigned type = 0; type < kItemTypeCount; ++type)
        ASSERT_LE(corpseText.horizontalAdvance(QString::fromLatin1(ItemTypeText(type).c_str())) + 6,
                  form->CorpseStringGrid->columnWidth(0))
            << type;
}

// --- Layout, texts and names, run at scale 1 and (a second registration) 2 --------

// The controls a user sees and works, for the layout checks.
std::vector<QWidget*> Controls(QWidget* form) {
    // Collects by widget class and leaves out containers, scroll bars and other helpers, whose
    // rectangles naturally cover the controls inside them. Visibility is asked relative to the
    // form, so a control hidden for the present selection is not measured; a disabled one is.
    std::vector<QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form)) continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QTableWidget*>(w) || qobject_cast<QGroupBox*>(w) ||
            qobject_cast<LocationGridWidget*>(w) || qobject_cast<SlotShape*>(w))
            controls.push_back(w);
    }
    return controls;
}

// Class and object name together, so a failure message still says something for a widget that was
// given no name.
std::string NameOf(const QWidget* w) {
    return std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
}

// What a user would find wrong with the form as it is laid out now: a
// control outside the form or over another, a text that needs more room than
// it has, a control without an accessible name.
std::vector<std::string> LayoutProblems(QWidget* form, QWidget* contents) {
    // Gathers every problem instead of stopping at the first, so comparing the result with an
    // empty list prints them all in one failure.
    std::vector<std::string> problems;
    const std::vector<QWidget*> controls = Controls(form);
    // Brings every control into the coordinates of the contents widget. Controls sit in different
    // group boxes, and their own positions could not be compared with one another.
    auto rectOf = [contents](QWidget* w) { return QRect(w->mapTo(contents, QPoint(0, 0)), w->size()); };
    for (QWidget* a : controls) {
        if (!contents->rect().contains(rectOf(a))) problems.push_back("outside the form: " + NameOf(a));
        // Each pair is looked at from both sides, and comparing the pointers lets only one of the
        // two report it. A control inside another, such as a box within its group, is meant to lie
        // over it and is passed over.
        for (QWidget* b : controls)
            // The body slots keep their designed places, where the head's
            // square corner touches the amulet's.
            if (a < b && !a->isAncestorOf(b) && !b->isAncestorOf(a) && rectOf(a).intersects(rectOf(b)) &&
                !(qobject_cast<SlotShape*>(a) && qobject_cast<SlotShape*>(b)))
                problems.push_back("overlap: " + NameOf(a) + " and " + NameOf(b));

        // Texts: each control's own wish for room against what it got.
        const QSize hint = a->sizeHint();
        // Labels without text are let off, since an empty label such as the raw dump before a
        // selection has nothing that could be cut off.
        if (auto* label = qobject_cast<QLabel*>(a)) {
            if (!label->text().isEmpty() && (hint.width() > a->width() || hint.height() > a->height()))
                problems.push_back("clipped label: " + NameOf(a) + " '" + label->text().toStdString() + "'");
        } else if (qobject_cast<QAbstractButton*>(a) || qobject_cast<QComboBox*>(a)) {
            if (hint.width() > a->width() || hint.height() > a->height()) problems.push_back("clipped: " + NameOf(a));
        } else if (auto* box = qobject_cast<QGroupBox*>(a)) {
            // A group box is measured by its title alone: the 16 pixels leave room for what the
            // style draws to the left and right of it. Its own size hint would speak of its
            // contents.
            if (box->fontMetrics().horizontalAdvance(box->title()) + 16 > box->width())
                problems.push_back("clipped title: " + NameOf(a));
        } else if (auto* table = qobject_cast<QTableWidget*>(a)) {
            // Rows without an item are skipped. For the rest both directions count: the width of
            // the text with its 6 pixels of margin, and the height of a line of text against the
            // row.
            for (int row = 0; row < table->rowCount(); ++row) {
                const QTableWidgetItem* item = table->item(row, 0);
                const QFontMetrics metrics(table->font());
                if (item && (metrics.horizontalAdvance(item->text()) + 6 > table->columnWidth(0) ||
                             metrics.height() > table->rowHeight(row)))
                    problems.push_back("clipped row " + std::to_string(row) + ": " + item->text().toStdString());
            }
        }
        if (auto* list = qobject_cast<QComboBox*>(a)) {
            const QFontMetrics metrics(list->view()->font());
            // The drop-down may be wider than the closed list, so the larger width counts, less 16
            // pixels for the margins and scroll bar.
            const int room = std::max(list->view()->minimumWidth(), list->width()) - 16;
            for (int i = 0; i < list->count(); ++i)
                if (metrics.horizontalAdvance(list->itemText(i)) > room) {
                    // One entry is enough to report a list. The type list alone has 512 entries,
                    // and a view that is too narrow would otherwise fill the message with them.
                    problems.push_back("clipped entry: " + NameOf(a) + " '" + list->itemText(i).toStdString() + "'");
                    break;
                }
        }

        // Names for screen readers: every control but the plain labels.
        if (!qobject_cast<QLabel*>(a)) {
            // Asks the accessibility layer and not the widget's property, so a name that comes
            // from a label or from the control's own text counts too.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(a);
            if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                problems.push_back("no accessible name: " + NameOf(a));
        }
    }
    return problems;
}

// Adds nothing to its base. The suite name of its own is what lets the layout tests be picked by a
// filter and run again at another scale.
class ItemEditorLayout : public ItemEditFormTest {};

TEST_F(ItemEditorLayout, NothingIsClippedOverlappedOrUnnamedWithTheDesktopsFonts) {
    // The worn-down choice of items is about what becomes visible: a selected sword fills the
    // property controls, and the corpse holds a potion with a long text and an ear.
    OpenWith({{RecordAt(kShortSword, LocationKind::Inventory, 0, 0)}},
             {{RecordAt(kPotion, LocationKind::Inventory, 0, 0)}, {MakeEarRecord("Zed")}});
    Click(form->InventoryGrid, 0, 0);
    auto* contents = form->findChild<QWidget*>("FormContents");
    ASSERT_NE(contents, nullptr);
    // Two font families at a fixed pixel size, since the same text takes a different width in
    // each. A layout that fits just one of them by chance would be caught by the other.
    for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
        SCOPED_TRACE(family);
        QFont font(family);
        font.setPixelSize(11);
        form->setFont(font);
        // The longest texts the property controls show.
        form->RowsLabel->setText("Rows: 4");
        form->ColumnsLabel->setText("Columns: 2");
        QApplication::processEvents();  // the layouts take the new texts' sizes
        // The size hint is taken after the events are processed, because only then do the layouts
        // know the new font and texts. A size taken earlier would belong to the old ones.
        form->resize(form->sizeHint());
        QApplication::processEvents();
        EXPECT_EQ(LayoutProblems(form.get(), contents), std::vector<std::string>{});
        // At its size hint the whole form shows, with nothing to scroll.
        auto* scroll = form->findChild<QScrollArea*>("FormScrollArea");
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        // Compares the hint with what the contents need at least, so the missing scroll bars above
        // come from enough room and not from bars that were switched off.
        EXPECT_GE(form->sizeHint().width(), contents->minimumSizeHint().width());
        EXPECT_GE(form->sizeHint().height(), contents->minimumSizeHint().height());
    }
    // The raw dump fits on its line in the fixed font.
    const QFontMetrics fixed(form->RawDataLabel->font());
    // A 27-byte record is dumped as two digits and a blank for each byte, 27 * 3 = 81 characters.
    // In a fixed font any character has the same width, so 81 times F stands for every dump of
    // that length.
    EXPECT_LE(fixed.horizontalAdvance(QString(81, 'F')), form->RawDataLabel->width());
}

TEST_F(ItemEditorLayout, TheProgramsWindowChecksFindNothing) {
    // Runs the checks that the test support offers for windows in general over the editor, next to
    // the stricter LayoutProblems above, and does so with the axe selected and again with an empty
    // place.
    OpenWith({{RecordAt(kAxe, LocationKind::Stash, 0, 0)}},
             {{RecordAt(kPotion, LocationKind::Inventory, 0, 0)}, {MakeEarRecord("Zed")}});
    Click(form->StashGrid, 0, 0);
    form->resize(form->sizeHint());
    QApplication::processEvents();
    EXPECT_EQ(test::ControlsWithoutAccessibleName(*form), std::vector<std::string>{});
    EXPECT_EQ(test::ClippedTexts(*form), std::vector<std::string>{});
    // Nothing selected: the controls as the window opens with them.
    Click(form->StashGrid, 5, 3);
    EXPECT_EQ(test::ClippedTexts(*form), std::vector<std::string>{});
}

TEST_F(ItemEditorLayout, AWindowSmallerThanTheFormScrollsToEveryButton) {
    OpenWith({});
    // Half the hint in both directions, so that both scroll bars are needed.
    form->resize(form->sizeHint() / 2);
    QApplication::processEvents();
    auto* scroll = form->findChild<QScrollArea*>("FormScrollArea");
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    for (QPushButton* button : {form->NewItemButton, form->RemoveButton, form->SaveButton, form->LoadButton}) {
        // With margins of 0 the area scrolls only as far as the button needs. The check then asks
        // for the button's whole rectangle inside the viewport, so one that is reached but cut off
        // fails.
        scroll->ensureWidgetVisible(button, 0, 0);
        const QRect shown(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << button->objectName().toStdString();
    }
    // The grids keep their cells, whatever room the window has.
    EXPECT_EQ(form->StashGrid->size(), QSize(7 * 26 + 1, 5 * 26 + 1));
    EXPECT_EQ(form->EquippedGroupBox->size(), QSize(259, 214));
}

TEST_F(ItemEditorLayout, ListsAnnounceTheirCurrentTextAsTheirValue) {
    // A screen reader speaks each list's value, and the new one when the
    // choice changes by keys.
    OpenWith({{RecordAt(kShortSword, LocationKind::Inventory, 0, 0)}});
    Click(form->InventoryGrid, 0, 0);
    ASSERT_TRUE(Selected());
    // Catches the value changes announced to screen readers while it exists, and sorts them by
    // widget when asked.
    AccessibleValueEvents events;
    std::vector<std::string> tried;
    for (QComboBox* list : form->findChildren<QComboBox*>()) {
        // Lists hidden or disabled for a plain sword, such as the gem and set lists, cannot be
        // worked by a user. A list of fewer than two entries has no other entry to go to.
        if (!list->isVisibleTo(form.get()) || !list->isEnabled() || list->count() < 2) continue;
        const std::string name = list->objectName().toStdString();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->text(QAccessible::Value), list->currentText()) << name;
        // Cleared right before the choice, so what is heard for this list comes from the choice
        // and not from filling the controls earlier.
        events.Clear();
        // Goes one entry on, or to the first from the last. The unique list stands on its last
        // entry, 129, for this sword, so it is the one that wraps to 0.
        Choose(list, list->currentIndex() + 1 < list->count() ? list->currentIndex() + 1 : 0);
        EXPECT_EQ(a->text(QAccessible::Value), list->currentText()) << name;
        const std::vector<std::string> said = events.For(list);
        ASSERT_FALSE(said.empty()) << name;
        // The last announcement counts, since the handler may show a further entry after the key
        // press; a reader must end up with what the list really shows.
        EXPECT_EQ(said.back(), list->currentText().toStdString()) << name;
        tried.push_back(name);
    }
    std::sort(tried.begin(), tried.end());
    // Names the lists that were really tried. Without it the loop would pass even if its
    // conditions skipped every list. Sorting makes the result independent of the order in which
    // findChildren returns them.
    EXPECT_EQ(tried, (std::vector<std::string>{"ItemTypeComboBox", "NameColorComboBox", "UniqueItemComboBox"}));
}

TEST_F(ItemEditorLayout, GridsAndSlotsHaveNamesAndDescriptionsForScreenReaders) {
    OpenWith({{RecordAt(kRing, LocationKind::Equipped, bodyslot::Head, 0)}});
    struct Case {
        QWidget* widget;
        const char* name;
    };
    // The names come from different sources, which is why one ends in a colon: "Durability:" is
    // the text of a label as it stands, while "Max durability" is worded for itself.
    for (const Case& c :
         {Case{form->StashGrid, "Stash"}, Case{form->InventoryGrid, "Inventory"}, Case{form->BeltGrid, "Belt"},
          Case{form->CubeGrid, "Horadric Cube"}, Case{form->HeadShape, "Head slot"},
          Case{form->RingShape1, "First ring slot"}, Case{form->RingShape2, "Second ring slot"},
          Case{form->CorpseStringGrid, "Items on corpse"}, Case{form->MaxDurabilityEdit, "Max durability"},
          Case{form->GemQualComboBox1, "Gem 2 grade"}, Case{form->CurrentDurabilityEdit, "Durability:"}}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(accessible, nullptr) << c.name;
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), c.name);
    }
    // A slot describes what it holds; an empty one its place.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->HeadShape)->text(QAccessible::Description).toStdString(),
              ItemHint(Item(0), std::nullopt).StatusLine());
    // The feet slot shows no tooltip while empty, as the body slot test below checks, yet a screen
    // reader is still told which place it is.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->FeetShape)->text(QAccessible::Description).toStdString(),
              "Feet Slot");
}

// --- Locations ----------------------------------------------------------------------

TEST_F(ItemEditFormTest, ClickingAGridCellSelectsThePlaceAndTheItemThere) {
    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)},
              {RecordAt(kPotion, LocationKind::Stash, 1, 2)},
              {RecordAt(kRing, LocationKind::Stash, 1, 2)},
              {RecordAt(kPotion, LocationKind::Cube, 2, 1)},
              {RecordAt(kPotion, LocationKind::Belt, 0, 3)}});
    // The clicked cell and the expected row and column are kept apart, because the selection names
    // the item's top-left corner and not the cell under the mouse.
    struct Case {
        LocationGridWidget* grid;
        int column, row;
        int item;  // index in Items, -1 for none
        LocationKind kind;
        int selectedRow, selectedColumn;
    };
    // The axe is clicked at column 1, row 2 and selected as row 0, column 0. In the empty cells
    // the click is taken over, except that the inventory's extra row 4 is named as row 3; the
    // cube's extra column 3 stays 3. Where two items share a cell the later in the list is chosen.
    const Case cases[] = {
        {form->InventoryGrid, 1, 2, 0, LocationKind::Inventory, 0, 0},  // the axe's own corner
        {form->StashGrid, 2, 1, 2, LocationKind::Stash, 1, 2},          // the later of two items
        {form->CubeGrid, 1, 2, 3, LocationKind::Cube, 2, 1},
        {form->BeltGrid, 3, 0, 4, LocationKind::Belt, 0, 3},
        {form->InventoryGrid, 5, 4, -1, LocationKind::Inventory, 3, 5},  // row 4 names row 3
        {form->CubeGrid, 3, 0, -1, LocationKind::Cube, 0, 3},
    };
    for (const Case& c : cases) {
        Click(c.grid, c.column, c.row);
        const std::string where = c.grid->objectName().toStdString() + " " + std::to_string(c.column);
        EXPECT_EQ(Selected(), c.item < 0 ? nullptr : &Item(static_cast<std::size_t>(c.item))) << where;
        EXPECT_EQ(Model().SelectedLocation(), c.kind) << where;
        EXPECT_EQ(Model().SelectedRow(), c.selectedRow) << where;
        EXPECT_EQ(Model().SelectedColumn(), c.selectedColumn) << where;
        // The Remove button follows whether there is an item, not whether a place is chosen: an
        // empty cell is a selected place with nothing to remove.
        EXPECT_EQ(form->RemoveButton->isEnabled(), c.item >= 0) << where;
    }
    EXPECT_FALSE(Doc().Modified());

    // The arrow keys move the grid's current cell.
    Click(form->InventoryGrid, 4, 1);
    // From column 4, row 1 three steps left and one up lead to column 1, row 0, a cell of the axe.
    // The item is selected while the current cell stays where the keys put it and does not jump to
    // the axe's corner; otherwise further arrow keys would start from the wrong cell.
    for (int i = 0; i < 3; ++i) QTest::keyClick(form->InventoryGrid, Qt::Key_Left);
    QTest::keyClick(form->InventoryGrid, Qt::Key_Up);
    EXPECT_EQ(Selected(), &Item(0));
    EXPECT_EQ(Model().CurrentCell(LocationKind::Inventory), (GridCell{1, 0}));
    for (int i = 0; i < 3; ++i) QTest::keyClick(form->InventoryGrid, Qt::Key_Up);  // stops at the edge
    EXPECT_EQ(Model().CurrentCell(LocationKind::Inventory), (GridCell{1, 0}));
}

TEST_F(ItemEditFormTest, GridCellsAreDrawnInTheirColours) {
    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)},
              {RecordAt(kPotion, LocationKind::Inventory, 0, 4)},
              {RecordAt(kPotion, LocationKind::Inventory, 2, 10)},
              {RecordAt(kPotion, LocationKind::Stash, 1, 2)},
              {RecordAt(kRing, LocationKind::Stash, 1, 2)},
              {RecordAt(kPotion, LocationKind::Belt, 1, 1)}});
    HideNames();                       // the names drawn over the footprints are tested on their own
    Click(form->InventoryGrid, 1, 1);  // the axe: 3 rows, 2 columns from (0, 0)
    ASSERT_EQ(Selected(), &Item(0));
    // Visits the belt and comes back, so that the belt has a cell that was selected once. Its item
    // must have gone back to navy by the time the pictures are taken.
    Click(form->BeltGrid, 1, 1);
    Click(form->InventoryGrid, 1, 1);

    const QImage inventory = form->InventoryGrid->grab().toImage();
    const QImage stash = form->StashGrid->grab().toImage();
    const QImage belt = form->BeltGrid->grab().toImage();
    // An offset inside the cell is needed besides the cell itself, because margin, outline and
    // filling of one cell differ by a few pixels.
    struct Probe {
        const QImage* image;
        LocationGridWidget* grid;
        int column, row;
        int dx, dy;  // pixels from the cell's top-left corner
        CellColour colour;
    };
    // A cell is 25 pixels wide, offsets 0 to 24. On the block's outline the 5-pixel margin takes
    // offsets 0 to 4 on the left and 20 to 24 on the right, so 5 and 19 are the first and last
    // yellow ones. Towards a neighbour cell of the same item there is no margin, so offset 24
    // downwards is still yellow.
    const Probe probes[] = {
        // The selected axe: one yellow block with a black margin of 5 pixels along its outline.
        {&inventory, form->InventoryGrid, 0, 0, 2, 2, CellColour::Black},
        {&inventory, form->InventoryGrid, 0, 0, 4, 12, CellColour::Black},
        {&inventory, form->InventoryGrid, 0, 0, 5, 5, CellColour::Yellow},
        {&inventory, form->InventoryGrid, 0, 0, 12, 24, CellColour::Yellow},  // no margin towards row 1
        {&inventory, form->InventoryGrid, 1, 0, 0, 12, CellColour::Yellow},   // nor towards column 0
        {&inventory, form->InventoryGrid, 1, 0, 20, 12, CellColour::Black},   // its right edge
        {&inventory, form->InventoryGrid, 1, 0, 19, 12, CellColour::Yellow},
        {&inventory, form->InventoryGrid, 0, 1, 2, 12, CellColour::Black},
        {&inventory, form->InventoryGrid, 0, 1, 24, 0, CellColour::Yellow},
        {&inventory, form->InventoryGrid, 1, 2, 12, 20, CellColour::Black},  // its bottom edge
        {&inventory, form->InventoryGrid, 1, 2, 12, 19, CellColour::Yellow},
        // Another item, an empty cell, an item in the extra column.
        {&inventory, form->InventoryGrid, 4, 0, 3, 3, CellColour::Navy},
        {&inventory, form->InventoryGrid, 4, 0, 1, 12, CellColour::Black},  // its outline
        {&inventory, form->InventoryGrid, 5, 0, 12, 12, CellColour::Silver},
        {&inventory, form->InventoryGrid, 10, 2, 12, 12, CellColour::Red},
        {&inventory, form->InventoryGrid, 10, 1, 12, 12, CellColour::Silver},
        // Two items in one stash cell.
        {&stash, form->StashGrid, 2, 1, 12, 12, CellColour::Red},
        {&stash, form->StashGrid, 0, 0, 12, 12, CellColour::Silver},
        // The belt's item is navy once the selection left the belt.
        {&belt, form->BeltGrid, 1, 1, 2, 2, CellColour::Navy},
    };
    for (const Probe& p : probes) {
        // The offset is added to the cell's own rectangle, so the grid lines between cells never
        // enter the sums.
        const QPoint at = p.grid->CellRect(p.column, p.row).topLeft() + QPoint(p.dx, p.dy);
        EXPECT_EQ(p.image->pixelColor(at), Rgb(p.colour)) << p.grid->objectName().toStdString() << " cell " << p.column
                                                          << "," << p.row << " +" << p.dx << "," << p.dy;
    }

    // An empty current cell is gray inside a margin; the belt's current cell too.
    Click(form->StashGrid, 5, 3);
    // A new picture is needed, as the earlier image was taken before this click. The cell is
    // probed near two opposite corners: offset 4 is the last pixel of the margin and 5 the first
    // of the filling.
    const QImage stash2 = form->StashGrid->grab().toImage();
    const QRect cell = form->StashGrid->CellRect(5, 3);
    EXPECT_EQ(stash2.pixelColor(cell.topLeft() + QPoint(4, 4)), Rgb(CellColour::Black));
    EXPECT_EQ(stash2.pixelColor(cell.topLeft() + QPoint(5, 5)), Rgb(CellColour::Gray));
    EXPECT_EQ(stash2.pixelColor(cell.bottomRight() - QPoint(4, 4)), Rgb(CellColour::Black));
    // The belt's current cell is drawn from the same rules although the belt has a look function
    // of its own, so it gets its probes too.
    Click(form->BeltGrid, 1, 1);
    const QImage belt2 = form->BeltGrid->grab().toImage();
    const QRect beltCell = form->BeltGrid->CellRect(1, 1);
    EXPECT_EQ(belt2.pixelColor(beltCell.topLeft() + QPoint(4, 4)), Rgb(CellColour::Black));
    EXPECT_EQ(belt2.pixelColor(beltCell.center()), Rgb(CellColour::Yellow));
}

TEST_F(ItemEditFormTest, PressingABodySlotWithAnyButtonSelectsIt) {
    // The second ring slot is given two items. A save can name one slot twice, and the slot then
    // has to show the later one and be drawn red.
    OpenWith({{RecordAt(kShortSword, LocationKind::Equipped, bodyslot::Weapon, 0)},
              {RecordAt(kRing, LocationKind::Equipped, bodyslot::Ring2, 0)},
              {RecordAt(kRing, LocationKind::Equipped, bodyslot::Ring2, 0)}});
    struct Case {
        SlotShape* shape;
        Qt::MouseButton button;
        int slot;
        int item;
        CellColour colour;
    };
    // Slots with and without an item and three mouse buttons are mixed, so that neither the button
    // nor the contents decides whether a press selects. The shared slot stays red even when
    // selected, and only its outline tells of the selection.
    const Case cases[] = {
        {form->WeaponShape, Qt::LeftButton, bodyslot::Weapon, 0, CellColour::Yellow},
        {form->HeadShape, Qt::RightButton, bodyslot::Head, -1, CellColour::Gray},
        {form->RingShape2, Qt::MiddleButton, bodyslot::Ring2, 2, CellColour::Red},
        {form->HandShape, Qt::LeftButton, bodyslot::Hands, -1, CellColour::Gray},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(c.shape, c.button, {}, c.shape->rect().center());
        const std::string name = c.shape->objectName().toStdString();
        EXPECT_EQ(Model().SelectedLocation(), LocationKind::Equipped) << name;
        EXPECT_EQ(Model().SelectedRow(), c.slot) << name;
        EXPECT_EQ(Selected(), c.item < 0 ? nullptr : &Item(static_cast<std::size_t>(c.item))) << name;
        EXPECT_EQ(c.shape->FillColour(), Rgb(c.colour)) << name;
        EXPECT_EQ(c.shape->Look().outlineWidth, 5) << name;
        // Besides the chosen slot all the others are checked, as the outline of the slot selected
        // in the round before has to go back to one pixel.
        for (SlotShape* other : form->EquippedGroupBox->findChildren<SlotShape*>())
            if (other != c.shape) {
                EXPECT_EQ(other->Look().outlineWidth, 1) << other->objectName().toStdString();
            }
    }
    // The weapon was selected first and the selection has moved on since, so its yellow has to
    // have turned back into navy.
    EXPECT_EQ(form->WeaponShape->FillColour(), Rgb(CellColour::Navy));
    EXPECT_EQ(form->ChestShape->FillColour(), Rgb(CellColour::Silver));

    // The painted shape shows its colour inside the outline.
    const QImage weapon = form->WeaponShape->grab().toImage();
    // The corner pixel belongs to the outline and the centre to the filling; this checks the
    // painting itself, where the lines above only asked the widget for its colour.
    EXPECT_EQ(weapon.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(weapon.pixelColor(weapon.rect().center()), Rgb(CellColour::Navy));

    // Positions inside "Equipped Items", shapes, and the hints only five of them show.
    EXPECT_EQ(form->EquippedGroupBox->size(), QSize(259, 214));
    EXPECT_EQ(form->HeadShape->geometry(), QRect(101, 14, 47, 47));
    EXPECT_EQ(form->FeetShape->geometry(), QRect(212, 163, 41, 45));
    EXPECT_EQ(form->HeadShape->ShapeKind(), SlotShape::Kind::Circle);
    EXPECT_EQ(form->ChestShape->ShapeKind(), SlotShape::Kind::RoundRect);
    struct Hint {
        SlotShape* shape;
        const char* hint;
        bool shown;
    };
    // The order is that of the body slot numbers, which start at 1, so a shape's position in this
    // list plus 1 is its slot: the head shape at position 0 gives slot 1. Reordering the entries
    // would compare a shape with the contents of another slot.
    SlotShape* const slotOrder[] = {form->HeadShape,   form->AmuletShape, form->ChestShape, form->WeaponShape,
                                    form->ShieldShape, form->RingShape1,  form->RingShape2, form->BeltShape,
                                    form->FeetShape,   form->HandShape};
    for (const Hint& h : {Hint{form->HeadShape, "Head slot", true}, Hint{form->AmuletShape, "Amulet slot", true},
                          Hint{form->ChestShape, "Chest slot", true}, Hint{form->RingShape1, "Ring Slot", true},
                          Hint{form->RingShape2, "Ring slot", true}, Hint{form->WeaponShape, "Weapon slot", false},
                          Hint{form->ShieldShape, "Shield Slot", false}, Hint{form->BeltShape, "Belt slot", false},
                          Hint{form->FeetShape, "Feet Slot", false}, Hint{form->HandShape, "Hand slot", false}}) {
        EXPECT_EQ(h.shape->Hint().toStdString(), h.hint);
        // An occupied slot tells what it holds instead.
        const int slot =
            static_cast<int>(std::find(std::begin(slotOrder), std::end(slotOrder), h.shape) - std::begin(slotOrder)) +
            1;
        if (Model().Locations().BodySlotCount(slot) > 1) continue;  // a shared slot lists both (its own test)
        const DiabloItem* held = Model().Locations().BodySlotItem(slot);
        // Three outcomes in one line: an occupied slot shows its item's hint, an empty slot shows
        // its own hint if it is one of those that do, and the rest show nothing. So the empty
        // chest says "Chest slot" and the empty belt slot stays silent.
        const std::string expected = held ? ItemHint(*held, std::nullopt).ToolTip() : (h.shown ? h.hint : "");
        EXPECT_EQ(h.shape->toolTip().toStdString(), expected) << h.hint;
        EXPECT_EQ(h.shape->statusTip().toStdString(), held ? ItemHint(*held, std::nullopt).StatusLine() : expected);
    }
}

// A file made elsewhere may name one body slot for two items: the slot
// lists both and a second press chooses the one underneath.
TEST_F(ItemEditFormTest, EveryItemOfASharedBodySlotIsListedAndChosenInTurn) {
    // Quality 7 with id 120 makes the Nagelring. The two rings then differ in their texts, so each
    // hint and status line shows which of them is meant.
    const ItemRecord unique = Changed(RecordAt(kRing, LocationKind::Equipped, bodyslot::Ring1, 0), [](DiabloItem& i) {
        i.SetQuality(7);
        i.SetUniqueSetId(120);
    });
    OpenWith({{RecordAt(kRing, LocationKind::Equipped, bodyslot::Ring1, 0)}, {unique}});
    QMainWindow frame;
    // The status bar is created by the first call of statusBar(), so a frame without this call
    // would have none to show the first hints.
    frame.statusBar();  // made before the hints come
    form->setParent(&frame);
    frame.setCentralWidget(form.get());
    frame.show();
    frame.activateWindow();
    // Key presses and focus need an active window; without waiting, the Space and Delete keys
    // below might be sent before the focus has settled.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    // The item later in the list lies on top, so the unique ring, Item(1), is named first. Both
    // texts carry the reason for the red colour, because either may be the one the user is looking
    // at.
    const std::string top = "Ring; Quality: Unique Item (gold name); Unique: Nagelring; Drawn red: it "
                            "shares its place with another item; Worn: Ring 1";
    const std::string under = "Ring; Quality: Cracked; Drawn red: it shares its place with another item; Worn: Ring 1";
    EXPECT_EQ(form->RingShape1->statusTip().toStdString(),
              top + " | " + under + " | Choose the slot again for the next item");
    EXPECT_EQ(form->RingShape1->toolTip().toStdString(),
              "Ring\nQuality: Unique Item (gold name)\nUnique: Nagelring\nDrawn red: it shares its place "
              "with another item\nWorn: Ring 1\n\nRing\nQuality: Cracked\nDrawn red: it shares its place "
              "with another item\nWorn: Ring 1\n\nChoose the slot again for the next item");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->RingShape1)->text(QAccessible::Description),
              form->RingShape1->statusTip());

    // Press after press: the top item, the one under it, the top one again;
    // the status bar says which.
    const struct {
        std::size_t item;
        std::string status;
    } presses[] = {{1, "Item 1 of 2 in this slot; " + top},
                   {0, "Item 2 of 2 in this slot; " + under},
                   {1, "Item 1 of 2 in this slot; " + top}};
    // The choice goes round: with two items the third press is back at the first. The counter in
    // the status text numbers the items from the top, so Item(1) is "1 of 2" and Item(0) is "2 of
    // 2".
    for (const auto& p : presses) {
        QTest::mouseClick(form->RingShape1, Qt::LeftButton, {}, form->RingShape1->rect().center());
        EXPECT_EQ(Selected(), &Item(p.item));
        EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), p.status);
    }
    // The keyboard reaches the one underneath too, and removes it alone.
    QTest::keyClick(form->RingShape1, Qt::Key_Space);
    // The last press left the top item selected, so Space moves on to the one underneath, just as
    // another click would.
    ASSERT_EQ(Selected(), &Item(0));
    EXPECT_EQ(form->UniqueItemComboBox->currentIndex(), static_cast<int>(kNotAUniqueIndex));
    QTest::keyClick(form->RingShape1, Qt::Key_Delete);
    ASSERT_EQ(Doc().Items().size(), 1u);
    // The plain ring is gone and the unique one has moved up to index 0. The slot is no longer
    // shared, so its hint loses the line about the red colour.
    EXPECT_EQ(Item(0).GetUniqueSetId(), 120u);
    EXPECT_EQ(form->RingShape1->statusTip().toStdString(),
              "Ring; Quality: Unique Item (gold name); Unique: Nagelring; Worn: Ring 1");
    // The frame became the form's parent, and a Qt parent deletes its children. The frame is a
    // local variable while the fixture also owns the form, so it has to be taken out before the
    // frame is destroyed, or it would be deleted twice.
    form->setParent(nullptr);
}

TEST_F(ItemEditFormTest, CorpseRowsSelectWholeRowsAndShowTheirItems) {
    OpenWith({}, {{RecordAt(kPotion, LocationKind::Inventory, 0, 0)}, {MakeEarRecord("Zed")}});
    QTableWidget* list = form->CorpseStringGrid;
    // The list shows catalogue text with number and size for ordinary items, the owner's name for
    // an ear, and "Empty space" for rows past the last item.
    EXPECT_EQ(list->item(0, 0)->text().toStdString(), "Full Rejuvenation potion (0x113):1x1");
    EXPECT_EQ(list->item(1, 0)->text().toStdString(), "Zed's ear");
    EXPECT_EQ(list->item(2, 0)->text().toStdString(), "Empty space");
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    // The focus coming to the list selects nothing by itself.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(list, &focusIn);
    // With nothing chosen yet the model answers LocationKind::Socket, which is not a place a user
    // can select; other tests use the same value to say that the selection has not begun.
    EXPECT_EQ(Model().SelectedLocation(), LocationKind::Socket);
    EXPECT_TRUE(list->selectedItems().isEmpty());

    struct Case {
        int row;
        int item;
    };
    // An ear, an empty row and a potion in turn. Row 6 has no item, yet the place is selected,
    // since New potion and Load need a place to act on.
    for (const Case& c : {Case{1, 1}, Case{6, -1}, Case{0, 0}}) {
        ClickCorpseRow(c.row);
        EXPECT_EQ(Model().SelectedLocation(), LocationKind::Corpse);
        EXPECT_EQ(Model().SelectedRow(), c.row);
        EXPECT_EQ(Selected(), c.item < 0 ? nullptr : Doc().CorpseItems()[static_cast<std::size_t>(c.item)].get());
    }
    // The current row selects again after the selection went elsewhere.
    Click(form->StashGrid, 0, 0);
    // Row 0 has been the table's current row all along, so this click does not change the current
    // row. The selection must follow the click itself and not only a change of row.
    ClickCorpseRow(0);
    EXPECT_EQ(Model().SelectedLocation(), LocationKind::Corpse);
    EXPECT_EQ(Selected(), Doc().CorpseItems()[0].get());
    // The keyboard moves the row.
    QTest::keyClick(list, Qt::Key_Down);
    // The arrow keys go from row to row and select as they go, and coming back to row 0 has to
    // count as well.
    EXPECT_EQ(Model().SelectedRow(), 1);
    EXPECT_TRUE(Selected()->IsEar());
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(Model().SelectedLocation(), LocationKind::Corpse);
    EXPECT_EQ(Model().SelectedRow(), 0);
}

TEST_F(ItemEditFormTest, AfterRemovingACorpseItemNoRowLooksSelectedUntilOneIsChosen) {
    OpenWith({}, {{RecordAt(kPotion, LocationKind::Inventory, 0, 0)}, {MakeEarRecord("Zed")}});
    QTableWidget* list = form->CorpseStringGrid;
    ClickCorpseRow(0);
    ASSERT_EQ(list->selectedItems().size(), 1);
    // After the removal the ear moves up to row 0, where the highlight was. The row looks the same
    // to the table but shows another item, so a highlight left there would tell of a selection
    // that does not exist.
    QTest::mouseClick(form->RemoveButton, Qt::LeftButton);
    ASSERT_EQ(Doc().CorpseItems().size(), 1u);
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(list->item(0, 0)->text().toStdString(), "Zed's ear");
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "the ear, now first, is not what is selected";

    // Choosing the row again selects the item it shows, highlighted.
    ClickCorpseRow(0);
    EXPECT_EQ(Selected(), Doc().CorpseItems()[0].get());
    EXPECT_EQ(list->selectedItems().size(), 1);
    // An empty row chosen keeps its highlight.
    ClickCorpseRow(4);
    EXPECT_EQ(Selected(), nullptr);
    // The place is selected although it is empty, so here the highlight is right. It distinguishes
    // a row the user chose from one that lost its item.
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().front()->row(), 4);
}

TEST_F(ItemEditFormTest, NewPotionAndRemoveButtonsChangeTheSelectedPlace) {
    OpenWith({{RecordAt(kAxe, LocationKind::Stash, 0, 0)}});
    HideNames();  // the names drawn over the footprints are tested on their own
    // Column 3, row 2. The new potion's own location is compared below as row 2 and column 3,
    // which would catch a swap of the two.
    Click(form->InventoryGrid, 3, 2);
    QTest::mouseClick(form->NewItemButton, Qt::LeftButton);
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->GetItemType(), kPotion);
    EXPECT_EQ(Selected()->GetLocation().row, 2);
    EXPECT_EQ(Selected()->GetLocation().column, 3);
    EXPECT_EQ(form->ItemTypeComboBox->currentIndex(), static_cast<int>(kPotion));
    EXPECT_TRUE(Doc().Modified());
    EXPECT_EQ(form->InventoryGrid->grab().toImage().pixelColor(form->InventoryGrid->CellRect(3, 2).center()),
              Rgb(CellColour::Yellow));

    Click(form->StashGrid, 1, 1);
    // The click before fell on the axe's cell at column 1, row 1, and the button removes the whole
    // axe. The potion made earlier then moves up to index 0.
    QTest::mouseClick(form->RemoveButton, Qt::LeftButton);
    EXPECT_EQ(Selected(), nullptr);
    ASSERT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(Item(0).GetItemType(), kPotion);
    EXPECT_FALSE(form->RemoveButton->isEnabled());
    EXPECT_FALSE(form->GemmingGroupBox->isEnabled());
    EXPECT_TRUE(form->LoadButton->isEnabled());
    // Looks at column 0, row 2, a cell of the removed axe that was neither its corner nor the
    // clicked one: the entire footprint has to be redrawn.
    EXPECT_EQ(form->StashGrid->grab().toImage().pixelColor(form->StashGrid->CellRect(0, 2).center()),
              Rgb(CellColour::Silver));
}

TEST_F(ItemEditFormTest, ClipboardWrappersRefreshTheWindow) {
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 1, 1)}});
    HideNames();  // the names drawn over the footprints are tested on their own
    Click(form->InventoryGrid, 1, 1);
    // A copy leaves the document alone. Together with the cut below it shows which of the two
    // counts as a change.
    ItemPtr copy = form->CopySelectedItem();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(Doc().Modified());

    // Cutting hands the removed item to the caller, who keeps it alive in `cut`; the paste below
    // is lent only a plain pointer.
    ItemPtr cut = form->CutSelectedItem();
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(Doc().Items().empty());
    const QPoint cell = form->InventoryGrid->CellRect(1, 1).center();
    // The place stays selected and empty: gray, and the controls show no item.
    EXPECT_EQ(form->InventoryGrid->grab().toImage().pixelColor(cell), Rgb(CellColour::Gray));
    EXPECT_FALSE(form->RemoveButton->isEnabled());
    EXPECT_TRUE(form->RawDataLabel->text().isEmpty());
    EXPECT_EQ(form->ItemTypeComboBox->currentIndex(), -1);

    Click(form->StashGrid, 4, 2);
    form->PasteIntoSelectedSlot(cut.get());
    form->PasteIntoSelectedSlot(nullptr);  // nothing held: nothing happens
    ASSERT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(Selected(), &Item(0));
    EXPECT_EQ(Item(0).GetLocation().kind, LocationKind::Stash);
    // Rebuilds the dump from the pasted item's record, two upper-case digits and a blank for each
    // byte, so the label is compared with what the document holds and not with a fixed text.
    EXPECT_EQ(form->RawDataLabel->text(), [&] {
        QString dump;
        for (std::uint8_t b : Item(0).Raw()) dump += QString::asprintf("%02X ", b);
        return dump;
    }());
    EXPECT_EQ(form->StashGrid->grab().toImage().pixelColor(form->StashGrid->CellRect(4, 2).center()),
              Rgb(CellColour::Yellow));
}

TEST_F(ItemEditFormTest, ClipboardKeysActOnItemsExceptInAnEditBox) {
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}});
    Click(form->InventoryGrid, 0, 0);
    struct Case {
        QWidget* target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* command;  // nullptr: no command
    };
    // The same keys are sent to a grid, a list, the corpse table, a body slot and the form itself,
    // which all have to pass them on, and to edit boxes, which have to keep them. The last two
    // cases show that a bare C and an unrelated Ctrl+A give no command either.
    const Case cases[] = {
        {form->InventoryGrid, Qt::Key_C, Qt::ControlModifier, "copy"},
        {form->NameColorComboBox, Qt::Key_X, Qt::ControlModifier, "cut"},
        {form->CorpseStringGrid, Qt::Key_V, Qt::ControlModifier, "paste"},
        {form->HeadShape, Qt::Key_C, Qt::ControlModifier, "copy"},
        {form.get(), Qt::Key_C, Qt::ControlModifier, "copy"},
        {form->ItemDescriptionEdit, Qt::Key_C, Qt::ControlModifier, nullptr},
        {form->MagicDWORD1Edit, Qt::Key_V, Qt::ControlModifier, nullptr},
        {form->CurrentDurabilityEdit, Qt::Key_X, Qt::ControlModifier, nullptr},
        {form->ItemDescriptionEdit, Qt::Key_C, Qt::NoModifier, nullptr},
        {form->ItemDescriptionEdit, Qt::Key_A, Qt::ControlModifier, nullptr},
    };
    for (const Case& c : cases) {
        // Emptied before each key, so the comparison sees the one command of this case.
        host.commands.clear();
        QTest::keyClick(c.target, c.key, c.modifiers);
        if (c.command)
            EXPECT_EQ(host.commands, std::vector<std::string>{c.command}) << c.target->objectName().toStdString();
        else
            EXPECT_TRUE(host.commands.empty()) << c.target->objectName().toStdString();
    }
    EXPECT_EQ(Doc().Items().size(), 1u);
    EXPECT_FALSE(Doc().Modified());

    // Inside an edit box the keys copy, cut and paste its text, and the
    // selected item stays as it is.
    QLineEdit* edit = form->ItemDescriptionEdit;
    // Only the text is changed from here on. The box keeps the focus and nothing is stored, which
    // is why the document is still unmodified at the end.
    edit->setFocus();
    edit->setText("blade");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(edit->text().isEmpty());
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // One cut and two pastes: "blade" leaves the box and comes back twice.
    EXPECT_EQ(edit->text().toStdString(), "bladeblade");
    edit->setSelection(0, 2);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "bl");
    EXPECT_TRUE(host.commands.empty());
    EXPECT_EQ(Selected(), &Item(0));
    EXPECT_FALSE(Doc().Modified());

    // A menu shortcut of the same key does not take it from the window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Qt asks the focused widget first whether it wants a key for itself before it gives the key
    // to a shortcut. The editor has to claim Ctrl+V at that moment, or the action would fire and
    // the key would never arrive as a key press.
    QAction menuPaste(form.get());
    menuPaste.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_V));
    menuPaste.setShortcutContext(Qt::ApplicationShortcut);
    form->addAction(&menuPaste);
    QSignalSpy triggered(&menuPaste, &QAction::triggered);
    host.commands.clear();
    QTest::keyClick(form->InventoryGrid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host.commands, std::vector<std::string>{"paste"});
    // Nor from an edit box, which pastes text.
    host.commands.clear();
    QTest::keyClick(form->QuantityEdit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(host.commands.empty());
    // Covers both key presses above, the one in the grid and the one in the box. A count of 0
    // means that neither reached the menu's action.
    EXPECT_EQ(triggered.size(), 0);
    // Shortcuts of other keys still work in the window.
    QAction menuOther(form.get());
    // The counter-check: the window may claim only its own keys. If it claimed all of them, the
    // frame's other shortcuts would be dead while the editor has the focus.
    menuOther.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_B));
    menuOther.setShortcutContext(Qt::ApplicationShortcut);
    form->addAction(&menuOther);
    QSignalSpy otherTriggered(&menuOther, &QAction::triggered);
    QTest::keyClick(form->InventoryGrid, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(otherTriggered.size(), 1);
}

TEST_F(ItemEditFormTest, ClosingTheWindowClearsTheOwnersLink) {
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}});
    ASSERT_EQ(owner->ItemEditorWindow(), form.get());
    EXPECT_TRUE(form->close());
    // The owner keeps a pointer to its editor, so closing has to clear it before anything asks the
    // owner for a window that is no longer open. The items are untouched by it.
    EXPECT_EQ(owner->ItemEditorWindow(), nullptr);
    EXPECT_EQ(Doc().Items().size(), 1u);
}

// --- Telling items apart, and no stale or doubled selection ---------------------------

// Every place that now looks selected: grids with a highlighted cell, body
// slots with the thick outline, the corpse list with a highlighted row.
std::vector<std::string> PlacesThatLookSelected(TItemEditForm& form) {
    // Asks the same look functions that the drawing goes by and the widgets' own state, not the
    // model's selection. A place that still looks selected after the selection has moved is thus
    // found.
    std::vector<std::string> places;
    for (LocationGridWidget* grid : {form.StashGrid, form.InventoryGrid, form.CubeGrid, form.BeltGrid}) {
        // The look functions take the kind of place and not the widget, so each grid is matched
        // with its kind; the belt has a function without a kind.
        const LocationKind kind = grid == form.StashGrid       ? LocationKind::Stash
                                  : grid == form.InventoryGrid ? LocationKind::Inventory
                                  : grid == form.CubeGrid      ? LocationKind::Cube
                                                               : LocationKind::Belt;
        for (int row = 0; row < grid->Rows(); ++row)
            for (int column = 0; column < grid->Columns(); ++column) {
                const CellLook look = kind == LocationKind::Belt ? BeltCellLook(form.Model(), column, row)
                                                                 : GridCellLook(form.Model(), kind, column, row);
                if (look.selected) places.push_back(grid->objectName().toStdString());
            }
    }
    // A slot that is not selected has an outline of one pixel and a selected one five, so anything
    // above one counts.
    for (SlotShape* shape : form.EquippedGroupBox->findChildren<SlotShape*>())
        if (shape->Look().outlineWidth > 1) places.push_back(shape->objectName().toStdString());
    for (QTableWidgetItem* item : form.CorpseStringGrid->selectedItems())
        places.push_back("corpse row " + std::to_string(item->row()));
    // One item covers several cells of one grid: count the grid once.
    places.erase(std::unique(places.begin(), places.end()), places.end());
    // The entries of one grid were added one after another, so removing neighbouring duplicates
    // was enough: an axe selected in the stash adds "StashGrid" six times and leaves one. Corpse
    // rows carry their number and stay apart.
    return places;
}

// Gives the tests one character with something in each kind of place that matters to them: a grid
// item with a gem, a worn unique, a set item and a corpse. No two hints are alike, so a wrong one
// is noticed.
class ItemPlacesTest : public ItemEditFormTest {
protected:
    // A socketed superior sword with a Chipped Ruby at inventory row 1,
    // column 2; a unique ring (Nagelring) worn as the second ring; a set
    // axe in the stash; a potion and an ear on the corpse.
    void OpenCharacter() {
        // The order of the groups fixes the indices the tests use: Item(0) is the sword, Item(1)
        // the ring and Item(2) the axe. The sword announces one gem, Changed() keeps that count,
        // and the ruby's record follows it in the same group.
        ItemRecord sword = Changed(RecordAt(kShortSword, LocationKind::Inventory, 1, 2, 1), [](DiabloItem& i) {
            i.SetSocketed(true);
            i.SetQuality(3);
            i.SetCurrentDurability(7);
            i.SetMaxDurability(30);
        });
        ItemRecord ring = Changed(RecordAt(kRing, LocationKind::Equipped, bodyslot::Ring2, 0), [](DiabloItem& i) {
            i.SetQuality(7);
            i.SetUniqueSetId(120);
        });
        ItemRecord axe = Changed(RecordAt(kAxe, LocationKind::Stash, 0, 0), [](DiabloItem& i) {
            i.SetQuality(5);
            i.SetUniqueSetId(3);
        });
        OpenWith({{sword, MakeGemRecordOf(kRuby)}, {ring}, {axe}},
                 {{RecordAt(kPotion, LocationKind::Inventory, 0, 0)}, {MakeEarRecord("Zed")}});
    }
};

TEST_F(ItemPlacesTest, EveryOccupiedPlaceTellsWhatItHoldsBesideThePointerAndInTheStatusBar) {
    OpenCharacter();
    // The hints count from 1 and the model from 0, so the sword at row 1, column 2 is told as "row
    // 2, column 3". They name the item's corner, whatever cell of it is asked.
    const std::string swordHint = "Short Sword\nQuality: Superior\nDurability: 7 / 30\nGem 1: Chipped Ruby\n"
                                  "Inventory, row 2, column 3";
    struct Case {
        const char* what;
        QString toolTip;
        QString statusTip;
        std::string expectedToolTip;
        std::string expectedStatus;
    };
    // HintAt takes column and row like CellRect, so (2, 3) is the lowest cell of the sword, which
    // starts at row 1 and is three rows long.
    const auto cell = [&](LocationGridWidget* grid, int column, int row) { return grid->HintAt(column, row); };
    const auto corpseRow = [&](int row) { return form->CorpseStringGrid->item(row, 0); };
    // Every hint is read while this table is built. Tooltip and status text have the same parts,
    // joined by line breaks in one and by semicolons in the other. An empty grid cell falls back
    // to the grid's hint, while an empty corpse row has none.
    const Case cases[] = {
        {"every cell of the sword", cell(form->InventoryGrid, 2, 3).toolTip, cell(form->InventoryGrid, 2, 3).statusTip,
         swordHint,
         "Short Sword; Quality: Superior; Durability: 7 / 30; Gem 1: Chipped Ruby; "
         "Inventory, row 2, column 3"},
        {"an empty cell keeps the grid's hint", cell(form->InventoryGrid, 9, 0).toolTip,
         cell(form->InventoryGrid, 9, 0).statusTip, "Inventory slots", "Inventory slots"},
        {"the set axe", cell(form->StashGrid, 1, 2).toolTip, cell(form->StashGrid, 1, 2).statusTip,
         "Axe\nQuality: Set item (green name)\nSet: Iratha\nStash, row 1, column 1",
         "Axe; Quality: Set item (green name); Set: Iratha; Stash, row 1, column 1"},
        {"the worn unique ring", form->RingShape2->toolTip(), form->RingShape2->statusTip(),
         "Ring\nQuality: Unique Item (gold name)\nUnique: Nagelring\nWorn: Ring 2",
         "Ring; Quality: Unique Item (gold name); Unique: Nagelring; Worn: Ring 2"},
        {"an empty slot keeps its own hint", form->HeadShape->toolTip(), form->HeadShape->statusTip(), "Head slot",
         "Head slot"},
        {"a corpse item", corpseRow(0)->toolTip(), corpseRow(0)->statusTip(),
         "Full Rejuvenation potion\nQuality: Cracked\nCorpse, row 1",
         "Full Rejuvenation potion; Quality: Cracked; Corpse, row 1"},
        {"a corpse ear", corpseRow(1)->toolTip(), corpseRow(1)->statusTip(), "Zed's ear\nCorpse, row 2",
         "Zed's ear; Corpse, row 2"},
        {"an empty corpse row", corpseRow(2)->toolTip(), corpseRow(2)->statusTip(), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.toolTip.toStdString(), c.expectedToolTip) << c.what;
        EXPECT_EQ(c.statusTip.toStdString(), c.expectedStatus) << c.what;
    }
    EXPECT_EQ(corpseRow(1)->text().toStdString(), "Zed's ear");

    // The tip shows beside the pointer over a cell.
    const QPoint over = form->InventoryGrid->CellRect(2, 2).center();
    // A tooltip normally waits for the pointer to rest. Sending the help event directly asks for
    // it at once, at a cell of the sword that is not its corner.
    QHelpEvent help(QEvent::ToolTip, over, form->InventoryGrid->mapToGlobal(over));
    QApplication::sendEvent(form->InventoryGrid, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), swordHint);
    // The tooltip belongs to the whole application, so one left open could still be there in a
    // later test.
    QToolTip::hideText();
}

TEST_F(ItemPlacesTest, TheStatusBarOfTheMainWindowFollowsThePointer) {
    OpenCharacter();
    QMainWindow frame;
    form->setParent(&frame);
    frame.setCentralWidget(form.get());
    frame.statusBar();
    frame.show();
    QApplication::processEvents();

    // Moving over the grid's cells, one cell after another.
    const auto moveTo = [&](LocationGridWidget* grid, int column, int row) {
        // Sends a plain move without a pressed button and returns what the status bar says right
        // afterwards. Nothing is clicked, so the texts come from the pointer alone.
        const QPointF at = grid->CellRect(column, row).center();
        QMouseEvent move(QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
        return frame.statusBar()->currentMessage().toStdString();
    };
    EXPECT_EQ(moveTo(form->InventoryGrid, 2, 1),
              "Short Sword; Quality: Superior; Durability: 7 / 30; Gem 1: Chipped Ruby; "
              "Inventory, row 2, column 3");
    // Moving on to an empty cell of the same grid has to replace the sword's text, although the
    // pointer never left the widget and no new enter event comes.
    EXPECT_EQ(moveTo(form->InventoryGrid, 8, 1), "Inventory slots");
    // Entering a slot or a control shows its hint there too.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // Slots and edit boxes have one hint for the whole widget, so entering them is enough and no
    // move is needed.
    QApplication::sendEvent(form->RingShape2, &enter);
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), form->RingShape2->statusTip().toStdString());
    QApplication::sendEvent(form->QuantityEdit, &enter);
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), "quantity (if item is stackable) up to 524287");
    // Moving over a corpse row.
    QTableWidget* corpse = form->CorpseStringGrid;
    // The pointer's moves over rows arrive at the table's viewport, and the row rectangles are
    // measured there too.
    const QPointF row = corpse->visualItemRect(corpse->item(1, 0)).center();
    QMouseEvent overRow(QEvent::MouseMove, row, corpse->viewport()->mapToGlobal(row), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(corpse->viewport(), &overRow);
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), "Zed's ear; Corpse, row 2");
    form->setParent(nullptr);
}

// The keyboard's choice shows in the status bar as the pointer's does, a
// screen reader hears what the current cell holds, and a red item says why.
TEST_F(ItemEditFormTest, KeyboardChoicesAndRedItemsTellTheirHints) {
    // Column 6 is the stash's extra column, outside the game's area, so the ring is red for that
    // reason. The potion and the second ring share a cell and are red for another.
    OpenWith({{RecordAt(kRing, LocationKind::Stash, 0, 6)},
              {RecordAt(kPotion, LocationKind::Stash, 2, 1)},
              {RecordAt(kRing, LocationKind::Stash, 2, 1)}},
             {{RecordAt(kPotion, LocationKind::Inventory, 0, 0)}, {MakeEarRecord("Zed")}});
    QMainWindow frame;
    frame.statusBar();  // made before the hints come
    form->setParent(&frame);
    frame.setCentralWidget(form.get());
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // Reads the description anew at each call, since it follows the grid's current cell.
    const auto description = [&] {
        return QAccessible::queryAccessibleInterface(form->StashGrid)->text(QAccessible::Description).toStdString();
    };
    EXPECT_EQ(description(), "Stash slots");  // the current cell, (0, 0), is empty

    const std::string outside =
        "Ring; Quality: Cracked; Drawn red: it lies outside the game's own area; Stash, row 1, column 7";
    // The grid has the focus and column 5 is current; one step to the right enters column 6, where
    // the ring lies. The text must come from the key press, as the pointer has not moved there.
    form->StashGrid->setFocus(Qt::TabFocusReason);
    Click(form->StashGrid, 5, 0);
    QTest::keyClick(form->StashGrid, Qt::Key_Right);
    EXPECT_EQ(Selected(), &Item(0));
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), outside);
    EXPECT_EQ(description(), outside);

    // Two items in one cell: both, the one on top first, each saying why.
    Click(form->StashGrid, 1, 1);
    // From column 1, row 1 one step down leads to the shared cell. The later item, the ring, is
    // selected and is also told first.
    QTest::keyClick(form->StashGrid, Qt::Key_Down);
    EXPECT_EQ(Selected(), &Item(2));
    const std::string shared = "Drawn red: it shares its place with another item; Stash, row 3, column 2";
    const std::string both =
        "Ring; Quality: Cracked; " + shared + " | Full Rejuvenation potion; Quality: Cracked; " + shared;
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), both);
    EXPECT_EQ(description(), both);
    // An empty cell: the grid's own hint.
    QTest::keyClick(form->StashGrid, Qt::Key_Down);
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), "Stash slots");
    // A corpse row reached with the arrow keys.
    ClickCorpseRow(0);
    // The corpse list speaks through the table's own key handling, so it needs the same check as
    // the grids.
    QTest::keyClick(form->CorpseStringGrid, Qt::Key_Down);
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), "Zed's ear; Corpse, row 2");
    form->setParent(nullptr);
}

TEST(ItemEditorInTheFrame, HintsReachTheMainWindowsStatusBar) {
    // The settings, dialogs and clipboard are handed to the main form and declared before it, so
    // they are destroyed after it. All three live in memory, and the test leaves nothing on the
    // machine.
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    const std::string templatePath = TALLOWBY_BIN_DIR "/newbie.d2s";
    TMainForm frame(MainFormServices{settings, dialogs, clipboard, templatePath});
    frame.show();
    // Opens the program's own template character, the way the main window does it, so the editor
    // sits in a real child window and not in a bare frame as in the tests above.
    TMDIChild* character = frame.CharacterWindowOpen(templatePath, true);
    ASSERT_TRUE(character);
    TItemEditForm* editor = frame.OpenItemEditor(character);
    ASSERT_TRUE(editor);
    QApplication::processEvents();

    // Through the child window's frame to the main window, as the main window's own hints.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // The hint has to travel from the button through the editor and its child window up to the
    // main form, whose status bar shows it.
    QApplication::sendEvent(editor->NewItemButton, &enter);
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(),
              "Create a new potion, then change it to the item you want");
    const QPointF at = editor->InventoryGrid->CellRect(4, 2).center();
    QMouseEvent move(QEvent::MouseMove, at, editor->InventoryGrid->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(editor->InventoryGrid, &move);
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), "Inventory slots");
    character->Document().DiscardChanges();
}

// The keyboard's commands act where the focus frame shows: Tab moves the
// focus without selecting, and a command then selects the focused place.
TEST(ItemEditorInTheFrame, CommandsActOnThePlaceWhoseFocusFrameShows) {
    TempDir dir;
    SaveBuilder save;
    // Gives each kind of place something of its own: Item(0) is the ring in the inventory, Item(1)
    // the axe in the cube, and an ear lies on the corpse. The pasted items are appended as 2 and
    // 3.
    save.groups = {{RecordAt(kRing, LocationKind::Inventory, 0, 0)}, {RecordAt(kAxe, LocationKind::Cube, 0, 0)}};
    save.corpse = true;
    save.corpseGroups = {{MakeEarRecord("Zed")}};
    const std::string path = dir.Write("char.d2s", save.Build());
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    TMainForm frame(MainFormServices{settings, dialogs, clipboard, TALLOWBY_BIN_DIR "/newbie.d2s"});
    frame.show();
    TMDIChild* character = frame.CharacterWindowOpen(path, false);
    ASSERT_TRUE(character);
    TItemEditForm* editor = frame.OpenItemEditor(character);
    ASSERT_TRUE(editor);
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CharacterDocument& doc = character->Document();
    ItemEditorModel& model = editor->Model();
    QTableWidget* corpse = editor->CorpseStringGrid;

    // Copy the ring; choose the corpse ear.
    QTest::mouseClick(editor->InventoryGrid, Qt::LeftButton, {}, editor->InventoryGrid->CellRect(0, 0).center());
    // Puts the ring on the clipboard through the key, as a user would. The in-memory clipboard
    // keeps it for both pastes below.
    QTest::keyClick(editor->InventoryGrid, Qt::Key_C, Qt::ControlModifier);
    QTest::mouseClick(corpse->viewport(), Qt::LeftButton, {}, corpse->visualItemRect(corpse->item(0, 0)).center());
    ASSERT_EQ(model.SelectedItem(), doc.CorpseItems()[0].get());

    // Tabbing back through the window moves the focus and keeps the ear selected.
    for (int i = 0; i < 40 && QApplication::focusWidget() != editor->StashGrid; ++i) {
        // The key goes to whatever has the focus now, so the walk follows the window's own tab
        // order. It ends after at most 40 steps, and the check behind it then fails if the stash
        // was never reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(model.SelectedItem(), doc.CorpseItems()[0].get());
    }
    ASSERT_EQ(QApplication::focusWidget(), editor->StashGrid);
    // The focus is on the stash while the selection is still the ear: two different places at
    // once. This is the state in which a command has to decide for one of them.
    EXPECT_TRUE(editor->IdentifiedCheckBox->isEnabled());  // the controls still show the ear
    // Ctrl+V there pastes into the stash cell the frame is on; the ear stays.
    QTest::keyClick(editor->StashGrid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(doc.CorpseItems().size(), 1u);
    EXPECT_TRUE(doc.CorpseItems()[0]->IsEar());
    // Two items, the ring and the axe, were there before, so the pasted ring is the third. With it
    // the selection moves to the place where the focus was.
    ASSERT_EQ(doc.Items().size(), 3u);
    EXPECT_EQ(doc.Items()[2]->GetLocation().kind, LocationKind::Stash);
    EXPECT_EQ(model.SelectedItem(), doc.Items()[2].get());

    // The menu's command acts on the focused body slot; Delete on the focused cube cell.
    editor->HeadShape->setFocus(Qt::TabFocusReason);
    // Triggers the action itself, without a mouse, which would have taken the focus along. The
    // paste has to go to the head slot, which has the focus but was never selected.
    frame.PasteItem->trigger();
    ASSERT_EQ(doc.Items().size(), 4u);
    EXPECT_EQ(doc.Items()[3]->GetLocation().kind, LocationKind::Equipped);
    EXPECT_EQ(model.Locations().BodySlotItem(bodyslot::Head), doc.Items()[3].get());
    editor->CubeGrid->setFocus(Qt::TabFocusReason);
    // The cube's frame stands on its first cell, the axe's corner, so Delete removes the axe
    // although the selected item was on the head slot.
    QTest::keyClick(editor->CubeGrid, Qt::Key_Delete);
    ASSERT_EQ(doc.Items().size(), 3u);
    EXPECT_EQ(model.Locations().Grid(LocationKind::Cube)->CellItem(0, 0), nullptr);

    // A selection that moves away takes the focus along: an ear put on a slot
    // lies in the inventory, and the frame goes there.
    editor->WeaponShape->setFocus(Qt::TabFocusReason);
    // The editor is lent a plain pointer and the test keeps the ear. An ear has no body slot it
    // could be worn on, so it is laid into the inventory instead.
    const auto ear = std::make_unique<DiabloItem>(MakeEarRecord("Wirt"));
    editor->PasteIntoSelectedSlot(ear.get());
    ASSERT_NE(model.SelectedItem(), nullptr);
    ASSERT_EQ(model.SelectedLocation(), LocationKind::Inventory);
    EXPECT_EQ(QApplication::focusWidget(), editor->InventoryGrid);
    const ItemLocation at = model.SelectedItem()->GetLocation();
    // The grid's current cell has to be the ear's own cell too. With the focus there but the frame
    // elsewhere, the next command would miss the ear.
    EXPECT_EQ(model.CurrentCell(LocationKind::Inventory), (GridCell{at.column, at.row}));
    doc.DiscardChanges();
}

// The focus frame shows on every colour a cell takes: white, black and white
// rings from the grid line inwards.
TEST_F(ItemEditFormTest, TheFocusFrameShowsOnEveryCellColour) {
    // One ring alone, two items sharing a cell and one item in the extra column: between them and
    // the empty cells this gives every colour in the table of cases.
    OpenWith({{RecordAt(kRing, LocationKind::Stash, 0, 0)},
              {RecordAt(kRing, LocationKind::Stash, 0, 2)},
              {RecordAt(kPotion, LocationKind::Stash, 0, 2)},
              {RecordAt(kRing, LocationKind::Stash, 2, 6)}});
    HideNames();  // the names drawn over the footprints are tested on their own
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    LocationGridWidget* grid = form->StashGrid;
    // selectElsewhere separates the two things that a click sets: the cell stays the stash's
    // current one, while the selection goes to another grid and the cell loses its yellow or gray.
    struct Case {
        const char* what;
        int column, row;
        bool selectElsewhere;  // the stash's current cell without the selection
        CellColour colour;
    };
    const Case cases[] = {
        {"an empty cell", 4, 1, true, CellColour::Silver},
        {"an item", 0, 0, true, CellColour::Navy},
        {"the selected item", 0, 0, false, CellColour::Yellow},
        {"the selected empty cell", 4, 1, false, CellColour::Gray},
        {"an overlap", 2, 0, false, CellColour::Red},
        {"outside the game's area", 6, 2, true, CellColour::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(grid, c.column, c.row);
        if (c.selectElsewhere) Click(form->CubeGrid, 0, 0);
        grid->setFocus(Qt::TabFocusReason);
        const QImage image = grid->grab().toImage();
        const QRect cell = grid->CellRect(c.column, c.row);
        // Makes sure that the cell has the colour this case is about. Without it a changed rule
        // for the colours would leave the frame tested on the wrong ground.
        ASSERT_EQ(image.pixelColor(cell.center()), Rgb(c.colour));
        // The middle of each of the four sides is looked at, away from the corners, where two
        // sides of the frame meet.
        for (const QPoint& edge : {QPoint(cell.center().x(), cell.top()), QPoint(cell.left(), cell.center().y()),
                                   QPoint(cell.center().x(), cell.bottom()), QPoint(cell.right(), cell.center().y())}) {
            // From the line outside the cell inwards.
            const QPoint inwards = QPoint(edge.x() == cell.left()    ? 1
                                          : edge.x() == cell.right() ? -1
                                                                     : 0,
                                          edge.y() == cell.top()      ? 1
                                          : edge.y() == cell.bottom() ? -1
                                                                      : 0);
            // For the left side `inwards` is (1, 0): the pixel left of the cell is the grid line
            // and white, the cell's first pixel is black and its second white. With a white ring
            // beside a black one the frame stays visible on light and dark cells alike.
            EXPECT_EQ(image.pixelColor(edge - inwards), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(edge), QColor(Qt::black));
            EXPECT_EQ(image.pixelColor(edge + inwards), QColor(Qt::white));
        }
    }
    // Without the focus no frame is drawn.
    form->InventoryGrid->setFocus();
    // The focus has gone to the inventory, so the pixel that was black and white before must show
    // the cell's own drawing again.
    EXPECT_NE(grid->grab().toImage().pixelColor(grid->CellRect(6, 2).center().x(), grid->CellRect(6, 2).top()),
              QColor(Qt::white));
}

TEST_F(ItemEditFormTest, OverlappingItemsAreOutlinedAndTheSelectedOneShowsInEveryCell) {
    // A sword under a later sword that covers its two lower cells, and two
    // potions side by side.
    OpenWith({{RecordAt(kShortSword, LocationKind::Inventory, 0, 3)},
              {RecordAt(kShortSword, LocationKind::Inventory, 1, 3)},
              {RecordAt(kPotion, LocationKind::Inventory, 0, 6)},
              {RecordAt(kPotion, LocationKind::Inventory, 0, 7)}});
    HideNames();  // the names drawn over the footprints are tested on their own
    struct Probe {
        int column, row;
        int dx, dy;  // pixels from the cell's top-left corner
        CellColour colour;
    };
    // Takes a new picture for each call, so one set of probes belongs to the selection at that
    // moment. The text names the round in a failure.
    auto check = [&](const char* what, std::initializer_list<Probe> probes) {
        const QImage image = form->InventoryGrid->grab().toImage();
        for (const Probe& p : probes) {
            const QPoint at = form->InventoryGrid->CellRect(p.column, p.row).topLeft() + QPoint(p.dx, p.dy);
            EXPECT_EQ(image.pixelColor(at), Rgb(p.colour))
                << what << ": cell " << p.column << "," << p.row << " +" << p.dx << "," << p.dy;
        }
    };

    Click(form->InventoryGrid, 3, 0);  // only the sword under the other lies here
    // The first sword covers rows 0 to 2 of column 3 and the second rows 1 to 3, so rows 1 and 2
    // are shared. Row 0 belongs to the first alone, which makes it the only cell where a click can
    // choose the item underneath.
    ASSERT_EQ(Selected(), &Item(0));
    check("the sword underneath selected",
          {{3, 0, 12, 12, CellColour::Yellow},
           {3, 0, 12, 2, CellColour::Black},   // its top margin
           {3, 1, 12, 12, CellColour::Red},    // the overlap keeps its colour...
           {3, 1, 6, 12, CellColour::Yellow},  // ...with the selection's mark inside the margin
           {3, 1, 2, 12, CellColour::Black},   // and the selection's margin along the outline
           {3, 2, 12, 12, CellColour::Red},
           {3, 2, 12, 22, CellColour::Black},  // the bottom margin of the selected sword
           {3, 2, 12, 18, CellColour::Yellow},
           {3, 3, 12, 12, CellColour::Navy},   // the other sword alone
           {3, 3, 12, 1, CellColour::Navy},    // no outline inside an item
           {3, 3, 12, 24, CellColour::Black},  // its own outline at its bottom
           {3, 3, 1, 12, CellColour::Black},
           // Two potions of one colour side by side stay apart.
           {6, 0, 12, 12, CellColour::Navy},
           {6, 0, 24, 12, CellColour::Black},
           {7, 0, 0, 12, CellColour::Black},
           {7, 0, 12, 12, CellColour::Navy}});

    Click(form->InventoryGrid, 3, 3);
    // Row 3 belongs to the second sword alone. Now the marks have to move: the shared cells carry
    // its margin and the upper sword part goes back to navy.
    ASSERT_EQ(Selected(), &Item(1));
    check("the sword on top selected", {{3, 0, 12, 12, CellColour::Navy},
                                        {3, 0, 12, 24, CellColour::Navy},   // no outline inside the one underneath
                                        {3, 2, 12, 24, CellColour::Black},  // which shows where it ends
                                        {3, 1, 6, 6, CellColour::Yellow},   // mark
                                        {3, 1, 12, 2, CellColour::Black},   // top margin of the sword on top
                                        {3, 3, 12, 12, CellColour::Yellow},
                                        {3, 3, 12, 22, CellColour::Black}});
}

TEST_F(ItemPlacesTest, AnEmptyPlaceShowsTheControlsEmptyAndATypeChangeTheUniquesOfTheNewType) {
    OpenCharacter();
    Click(form->StashGrid, 0, 0);  // the set axe
    // The set list is filled first, so that the next selection has something to clear away.
    ASSERT_EQ(form->SetSelectComboBox->currentText().toStdString(), "Iratha");
    Click(form->InventoryGrid, 2, 1);  // the sword with its ruby
    ASSERT_EQ(form->GemTypeComboBox0->currentText().toStdString(), "Ruby");
    // A superior sword names no set, whatever the item before it named.
    EXPECT_FALSE(form->SetSelectComboBox->isEnabled());
    // The sword has no set, so the list must show no entry. "Iratha" left standing there would
    // read as a property of the sword.
    EXPECT_EQ(form->SetSelectComboBox->currentIndex(), -1);

    Click(form->CubeGrid, 1, 1);  // an empty place
    ASSERT_EQ(Selected(), nullptr);
    // The sword and its gem had filled these controls just before. Each of them has to be emptied,
    // including the gem lists, which findChildren reaches by class.
    for (QLineEdit* edit :
         {form->CurrentDurabilityEdit, form->MaxDurabilityEdit, form->QuantityEdit, form->ItemDescriptionEdit,
          form->MagicStrengthEdit, form->MagicDWORD1Edit, form->MagicDWORD2Box})
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    for (QComboBox* list : form->findChildren<QComboBox*>())
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    for (QCheckBox* box : {form->SocketedCheckBox, form->IdentifiedCheckBox, form->NewbieCheckBox})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(form->RowsLabel->text().toStdString(), "Rows:");
    EXPECT_EQ(form->ColumnsLabel->text().toStdString(), "Columns:");
    EXPECT_TRUE(form->RawDataLabel->text().isEmpty());
    EXPECT_FALSE(form->SetSelectComboBox->isEnabled());
    EXPECT_FALSE(form->GemmingGroupBox->isEnabled());
    EXPECT_FALSE(Doc().Modified());

    // A unique ring turned into a Great Axe is no Nagelring any more; the
    // record keeps what it holds.
    QTest::mouseClick(form->RingShape2, Qt::LeftButton);
    // The record's unique id means something only together with the base type. The list shows the
    // name while the item is a ring.
    ASSERT_EQ(form->UniqueItemComboBox->currentText().toStdString(), "Nagelring");
    constexpr unsigned kGreatAxe = 0x08;
    // Id 120 belongs to a ring, so for a Great Axe the list shows no entry while the record still
    // holds 120. Changing back to a ring brings the name back, which is possible only because the
    // id was never cleared.
    Choose(form->ItemTypeComboBox, static_cast<int>(kGreatAxe));
    EXPECT_EQ(Selected()->GetItemType(), kGreatAxe);
    EXPECT_EQ(Selected()->GetUniqueSetId(), 120u);
    EXPECT_EQ(form->UniqueItemComboBox->currentIndex(), -1);
    Choose(form->ItemTypeComboBox, static_cast<int>(kRing));
    EXPECT_EQ(form->UniqueItemComboBox->currentText().toStdString(), "Nagelring");
}

TEST_F(ItemPlacesTest, ExactlyOnePlaceLooksSelectedTheOneTheNextCommandActsOn) {
    OpenCharacter();
    HideNames();  // the names drawn over the footprints are tested on their own
    using Places = std::vector<std::string>;
    // Nothing may look selected before the first choice. The comparisons below expect exactly one
    // name each, so a second highlighted place fails as surely as none.
    EXPECT_EQ(PlacesThatLookSelected(*form), Places{});

    ClickCorpseRow(1);
    // The corpse rows come in the first and third round, with grids and slots between them. Each
    // change has to take the mark away from a different kind of widget.
    EXPECT_EQ(PlacesThatLookSelected(*form), Places{"corpse row 1"});
    Click(form->StashGrid, 1, 1);
    EXPECT_EQ(PlacesThatLookSelected(*form), Places{"StashGrid"});
    ClickCorpseRow(0);
    QTest::mouseClick(form->HeadShape, Qt::LeftButton);
    EXPECT_EQ(PlacesThatLookSelected(*form), Places{"HeadShape"});
    Click(form->BeltGrid, 2, 2);
    EXPECT_EQ(PlacesThatLookSelected(*form), Places{"BeltGrid"});

    // New potion on an "Empty space" row: the potion goes to the end of the
    // list, and so does the highlight.
    ClickCorpseRow(9);
    // The corpse holds two items, so a potion put on row 9 becomes number 2 in the list. Selection
    // and highlight have to move from row 9 to row 2, or Remove would act on an empty row.
    QTest::mouseClick(form->NewItemButton, Qt::LeftButton);
    ASSERT_EQ(Doc().CorpseItems().size(), 3u);
    EXPECT_EQ(Selected(), Doc().CorpseItems()[2].get());
    EXPECT_EQ(Model().SelectedRow(), 2);
    EXPECT_EQ(PlacesThatLookSelected(*form), Places{"corpse row 2"});
    // The next command acts there: Remove takes the potion away.
    QTest::mouseClick(form->RemoveButton, Qt::LeftButton);
    EXPECT_EQ(Doc().CorpseItems().size(), 2u);

    // An ear pasted on a body slot lies in the inventory, and the selection goes with it.
    QTest::mouseClick(form->WeaponShape, Qt::LeftButton);
    const auto ear = std::make_unique<DiabloItem>(MakeEarRecord("Wirt"));
    // The ear cannot be worn and goes into the inventory. The weapon slot stays empty and loses
    // its thick outline.
    form->PasteIntoSelectedSlot(ear.get());
    ASSERT_NE(Selected(), nullptr);
    EXPECT_TRUE(Selected()->IsEar());
    EXPECT_EQ(Model().SelectedLocation(), LocationKind::Inventory);
    EXPECT_EQ(Model().Locations().BodySlotItem(bodyslot::Weapon), nullptr);
    EXPECT_EQ(PlacesThatLookSelected(*form), Places{"InventoryGrid"});
    const ItemLocation at = Selected()->GetLocation();
    EXPECT_EQ(
        form->InventoryGrid->grab().toImage().pixelColor(form->InventoryGrid->CellRect(at.column, at.row).center()),
        Rgb(CellColour::Yellow));
}

TEST_F(ItemPlacesTest, TabGoesThroughTheWindowAsItIsLaidOut) {
    OpenCharacter();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The set axe: every property control is usable.
    Click(form->StashGrid, 0, 0);
    // The axe is Item(2) of this character. Something has to be selected, since disabled controls
    // are left out of the tab order.
    ASSERT_EQ(Selected(), &Item(2));
    // The locations on the left from the top, the body slots row by row, the
    // corpse list, then the properties line by line and the gem rows.
    const std::vector<QWidget*> expected = {
        form->InventoryGrid,     form->StashGrid,          form->CubeGrid,          form->BeltGrid,
        form->SocketedCheckBox,  form->IdentifiedCheckBox, form->NewbieCheckBox,    form->NewItemButton,
        form->RemoveButton,      form->SaveButton,         form->LoadButton,        form->HeadShape,
        form->AmuletShape,       form->WeaponShape,        form->ChestShape,        form->ShieldShape,
        form->HandShape,         form->RingShape1,         form->BeltShape,         form->RingShape2,
        form->FeetShape,         form->CorpseStringGrid,   form->NameColorComboBox, form->ItemTypeComboBox,
        form->UniqueItemComboBox};
    // The walk begins at the first expected control and takes as many stops as the list names. The
    // focus is recorded as it is after each Tab, so a control that keeps the key for itself shows
    // up as a repeated entry.
    form->InventoryGrid->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> visited = {QApplication::focusWidget()};
    while (visited.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(ItemPlacesTest, BodySlotsAreChosenFromTheKeyboard) {
    OpenCharacter();
    // Every slot must accept the focus by Tab, not only those the walk below visits.
    for (SlotShape* shape : form->EquippedGroupBox->findChildren<SlotShape*>())
        EXPECT_TRUE(shape->focusPolicy() & Qt::TabFocus) << shape->objectName().toStdString();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // Tab comes to the slots as to the grids; Space chooses the one with the focus.
    form->HandShape->setFocus(Qt::TabFocusReason);
    // Starts one slot before the ring, so that the key and not setFocus brings the focus there.
    // Nothing is selected by it yet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->RingShape1);
    EXPECT_EQ(Model().SelectedLocation(), LocationKind::Socket);  // the focus alone chooses nothing
    QTest::keyClick(form->RingShape1, Qt::Key_Space);
    EXPECT_EQ(Model().SelectedLocation(), LocationKind::Equipped);
    EXPECT_EQ(Model().SelectedRow(), bodyslot::Ring1);

    // The arrows go to the nearest slot that way and choose it.
    struct Case {
        Qt::Key key;
        SlotShape* to;
        int slot;
    };
    // The keys lead from the first ring to the belt slot, the second ring, the shield, the chest
    // and the head. Each step starts from the slot the one before reached, so the order of the
    // cases matters.
    for (const Case& c :
         {Case{Qt::Key_Right, form->BeltShape, bodyslot::Belt}, Case{Qt::Key_Right, form->RingShape2, bodyslot::Ring2},
          Case{Qt::Key_Up, form->ShieldShape, bodyslot::Shield}, Case{Qt::Key_Left, form->ChestShape, bodyslot::Chest},
          Case{Qt::Key_Up, form->HeadShape, bodyslot::Head}}) {
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.to->objectName().toStdString();
        EXPECT_EQ(Model().SelectedRow(), c.slot) << c.to->objectName().toStdString();
    }
    // With no slot further up the focus stays, and does not leave for another part of the window.
    QTest::keyClick(form->HeadShape, Qt::Key_Up);  // nothing further up
    EXPECT_EQ(QApplication::focusWidget(), form->HeadShape);
    // The ring chosen from the keyboard shows as the selected item.
    QTest::keyClick(form->HeadShape, Qt::Key_Down);
    // Focus set by the program selects nothing; Return then chooses, as Space does above. The ring
    // worn there is Item(1).
    form->RingShape2->setFocus();
    QTest::keyClick(form->RingShape2, Qt::Key_Return);
    EXPECT_EQ(Selected(), &Item(1));
    EXPECT_EQ(form->UniqueItemComboBox->currentText().toStdString(), "Nagelring");
}

TEST_F(ItemEditFormTest, TheDeleteKeyRemovesTheSelectedItemAsOneUndoStep) {
    OpenWith({{RecordAt(kAxe, LocationKind::Stash, 0, 0)}, {RecordAt(kPotion, LocationKind::Inventory, 0, 0)}});
    Click(form->StashGrid, 1, 2);
    ASSERT_EQ(Selected(), &Item(0));
    // Removes the axe through a cell that is not its corner. The potion, until now Item(1),
    // becomes Item(0).
    QTest::keyClick(form->StashGrid, Qt::Key_Delete);
    EXPECT_EQ(Selected(), nullptr);
    ASSERT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(Item(0).GetItemType(), kPotion);
    EXPECT_TRUE(Doc().Modified());
    // The step carries a name that the menu can show, and one Undo brings the axe back.
    EXPECT_EQ(owner->History().UndoText().toStdString(), "Remove Item");
    owner->History().Undo();
    EXPECT_EQ(Doc().Items().size(), 2u);

    // On an empty place, and in a text box (where it deletes text), it removes nothing.
    Click(form->StashGrid, 5, 4);
    // Column 5, row 4 is empty, so there is nothing to remove and no step may be added either.
    QTest::keyClick(form->StashGrid, Qt::Key_Delete);
    Click(form->InventoryGrid, 0, 0);
    form->ItemDescriptionEdit->setFocus();
    form->ItemDescriptionEdit->setText("abc");
    form->ItemDescriptionEdit->setCursorPosition(0);
    // The cursor stands before "abc", so the key takes the "a". The potion selected in the
    // inventory must not go with it, though the same key would remove it from the grid.
    QTest::keyClick(form->ItemDescriptionEdit, Qt::Key_Delete);
    EXPECT_EQ(form->ItemDescriptionEdit->text(), "bc");
    EXPECT_EQ(Doc().Items().size(), 2u);
}

// Several items of one grid, chosen with the mouse or the keyboard, are drawn
// as selected and removed together as one step.
TEST_F(ItemEditFormTest, SeveralSelectedItemsAreDrawnAndRemovedTogether) {
    // Items 0 to 2 lie in the stash, with the potion at row 0 and the ring at row 2 of column 3,
    // and items 3 and 4 side by side in the belt. The rectangle below is laid out on these cells.
    OpenWith({{RecordAt(kAxe, LocationKind::Stash, 0, 0)},
              {RecordAt(kPotion, LocationKind::Stash, 0, 3)},
              {RecordAt(kRing, LocationKind::Stash, 2, 3)},
              {RecordAt(kPotion, LocationKind::Belt, 0, 0)},
              {RecordAt(kPotion, LocationKind::Belt, 0, 1)}});
    HideNames();  // the names drawn over the footprints are tested on their own
    const QColor yellow = Rgb(CellColour::Yellow);
    // Grabs the grid anew on each call and reads the centre of the cell, which shows the filling
    // and not a margin.
    const auto colourAt = [](LocationGridWidget* grid, int column, int row) {
        return grid->grab().toImage().pixelColor(grid->CellRect(column, row).center());
    };
    Click(form->StashGrid, 0, 0);
    QTest::mouseClick(form->StashGrid, Qt::LeftButton, Qt::ControlModifier, form->StashGrid->CellRect(3, 2).center());
    EXPECT_EQ(Model().SelectedItems(), (std::vector<DiabloItem*>{&Item(0), &Item(2)}));
    EXPECT_EQ(Selected(), &Item(2));
    // Of several selected items the property controls show the one added last, here the ring.
    EXPECT_EQ(form->ItemTypeComboBox->currentText(), QString::fromStdString(ItemTypeText(kRing)));
    EXPECT_EQ(colourAt(form->StashGrid, 1, 2), yellow);
    EXPECT_EQ(colourAt(form->StashGrid, 3, 2), yellow);
    EXPECT_NE(colourAt(form->StashGrid, 3, 0), yellow);

    // From the keyboard: Ctrl+Space takes the current cell's item out or
    // adds it, Shift with an arrow stretches the rectangle from there.
    form->StashGrid->setFocus();
    // The click left column 3, row 2 current. One step up is an empty cell, which ends the
    // selection of both items; the next step reaches the potion at row 0.
    QTest::keyClick(form->StashGrid, Qt::Key_Up);  // (3, 1): empty, the selection is that place
    QTest::keyClick(form->StashGrid, Qt::Key_Up);
    EXPECT_EQ(Model().SelectedItems(), (std::vector<DiabloItem*>{&Item(1)}));
    // Ctrl+Space takes out an item that is selected and adds one that is not. After the first
    // press nothing is selected, but the current cell has stayed, so the second press finds the
    // same potion.
    QTest::keyClick(form->StashGrid, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(Model().SelectedItems().empty());
    QTest::keyClick(form->StashGrid, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Model().SelectedItems(), (std::vector<DiabloItem*>{&Item(1)}));
    // The rectangle is held at column 3, row 0. Two steps down reach row 2 and take in the ring at
    // column 3.
    QTest::keyClick(form->StashGrid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(form->StashGrid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Model().SelectedItems(), (std::vector<DiabloItem*>{&Item(1), &Item(2)}));
    // Two steps left bring the corner to column 1, row 2. The rectangle now covers columns 1 to 3
    // and rows 0 to 2, which touches the right half of the axe; that is enough to select it, and
    // three items are chosen.
    QTest::keyClick(form->StashGrid, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(form->StashGrid, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Model().SelectedItems().size(), 3u);

    // Delete removes them all, one step that undo takes back.
    QTest::keyClick(form->StashGrid, Qt::Key_Delete);
    // Only the two belt potions remain. The step is named in the plural, and a single Undo has to
    // bring back all three items.
    EXPECT_EQ(Doc().Items().size(), 2u);
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_FALSE(form->RemoveButton->isEnabled());
    EXPECT_EQ(owner->History().UndoText().toStdString(), "Remove Items");
    owner->History().Undo();
    EXPECT_EQ(Doc().Items().size(), 5u);

    // The belt's selected items are highlighted as its selected place is.
    Click(form->BeltGrid, 0, 0);
    // The belt has its own look function, so selecting several there is checked separately.
    QTest::mouseClick(form->BeltGrid, Qt::LeftButton, Qt::ControlModifier, form->BeltGrid->CellRect(1, 0).center());
    EXPECT_EQ(Model().SelectedItems().size(), 2u);
    EXPECT_EQ(colourAt(form->BeltGrid, 0, 0), yellow);
    EXPECT_EQ(colourAt(form->BeltGrid, 1, 0), yellow);
    QTest::mouseClick(form->RemoveButton, Qt::LeftButton);
    EXPECT_EQ(Doc().Items().size(), 3u);
}

TEST_F(ItemEditFormTest, NewPotionOnAFullCorpseShowsTheMessageAndKeepsTheList) {
    std::vector<std::vector<ItemRecord>> corpse;
    // Sixteen items, one more than the game's corpse holds. Loading takes them all, while adding
    // another is refused.
    corpse.reserve(16);
    for (int i = 0; i < 16; ++i) corpse.push_back({RecordAt(kPotion, LocationKind::Inventory, 0, 0)});
    OpenWith({}, corpse);
    std::vector<const DiabloItem*> before;
    // Keeps the addresses of the items. Comparing them afterwards shows that the refusal left the
    // same objects in the same order, not merely as many items.
    for (const auto& item : Doc().CorpseItems()) before.push_back(item.get());
    ClickCorpseRow(2);
    ASSERT_EQ(Selected(), before[2]);

    QTest::mouseClick(form->NewItemButton, Qt::LeftButton);

    EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Corpse is full -- can't add more items to it"});
    std::vector<const DiabloItem*> after;
    for (const auto& item : Doc().CorpseItems()) after.push_back(item.get());
    EXPECT_EQ(after, before);
    // The item chosen before stays chosen and highlighted, so the refusal does not cost the user
    // the place either.
    EXPECT_EQ(Selected(), before[2]);
    EXPECT_EQ(form->CorpseStringGrid->selectedItems().size(), 1);
    EXPECT_FALSE(Doc().Modified());
}

TEST_F(ItemEditFormTest, ACorpseOfMoreThanFifteenItemsShowsEveryOneAndLetsThemGo) {
    std::vector<std::vector<ItemRecord>> corpse;
    corpse.reserve(17);
    // The last item is a ring and the others are potions, so the text of row 16 proves that the
    // end of the list is really shown.
    for (int i = 0; i < 17; ++i) corpse.push_back({RecordAt(i == 16 ? kRing : kPotion, LocationKind::Inventory, 0, 0)});
    OpenWith({}, corpse);
    QTableWidget* list = form->CorpseStringGrid;
    ASSERT_EQ(list->rowCount(), 17);
    EXPECT_EQ(list->item(16, 0)->text().toStdString(), "Ring (0x119):1x1");
    // The rows past the game's fifteen are drawn red and say why.
    for (int row : {15, 16}) {
        // The row numbers count from 0, so 15 and 16 are the sixteenth and seventeenth items. Row
        // 14 is the last inside the limit and keeps no background of its own.
        EXPECT_EQ(list->item(row, 0)->background().color(), Rgb(CellColour::Red)) << row;
        EXPECT_NE(list->item(row, 0)->toolTip().indexOf("the game's corpse holds 15 items at most"), -1) << row;
    }
    EXPECT_EQ(list->item(14, 0)->background().style(), Qt::NoBrush);
    // The list keeps the height of fifteen rows and scrolls to the others,
    // its column as wide as before.
    EXPECT_EQ(list->height(), 15 * 15 + 2 * list->frameWidth());
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_GE(list->viewport()->width(), list->columnWidth(0));

    // The last row is reached from the keyboard, selected and removed.
    ClickCorpseRow(14);
    // From row 14 two steps lead to row 16, which lies below the visible part; the check behind it
    // asks that the list has scrolled there.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Selected(), Doc().CorpseItems()[16].get());
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(16, 0)).center()));
    QTest::mouseClick(form->RemoveButton, Qt::LeftButton);
    ASSERT_EQ(Doc().CorpseItems().size(), 16u);
    // The number of rows follows the items down again, but never below 15: it is 16 now and 15
    // after the next removal.
    EXPECT_EQ(list->rowCount(), 16);

    // The game's corpse holds 15: a put still refuses.
    ClickCorpseRow(15);
    // Even with one item removed the corpse holds 16, so the limit still refuses a new one. The
    // limit is on putting, not on what was loaded.
    QTest::mouseClick(form->NewItemButton, Qt::LeftButton);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Corpse is full -- can't add more items to it"});
    EXPECT_EQ(Doc().CorpseItems().size(), 16u);
    QTest::mouseClick(form->RemoveButton, Qt::LeftButton);
    ASSERT_EQ(Doc().CorpseItems().size(), 15u);
    EXPECT_EQ(list->rowCount(), 15);
    QApplication::processEvents();  // the list lays itself out anew
    // With 15 items every row has its place again, and the scroll bar has to go.
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
}

TEST_F(ItemEditFormTest, LongListsShowTheirScrollBar) {
    OpenWith({});
    for (QComboBox* list : {form->ItemTypeComboBox, form->UniqueItemComboBox}) {
        // The view exists on screen only while the popup is open, and its scroll bar gets its
        // state when the events are processed.
        list->showPopup();
        QApplication::processEvents();
        EXPECT_TRUE(list->view()->verticalScrollBar()->isVisible()) << list->objectName().toStdString();
        list->hidePopup();
    }
    // A short list has nothing to scroll.
    form->NameColorComboBox->showPopup();
    QApplication::processEvents();
    // Guards against a bar that is simply shown on every list.
    EXPECT_FALSE(form->NameColorComboBox->view()->verticalScrollBar()->isVisible());
    form->NameColorComboBox->hidePopup();
}

TEST_F(ItemEditFormTest, TheDescriptionTakesOnlyWhatAnItemFileCanHold) {
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}});
    Click(form->InventoryGrid, 0, 0);
    QLineEdit* edit = form->ItemDescriptionEdit;
    edit->setFocus();
    edit->clear();
    // Typed one character after another, the euro sign among them, which is refused.
    for (const QChar c : QString::fromUtf8("Zw\xC3\xB6lf \xE2\x82\xAC 12")) {
        // Each character goes in as a key press of its own, since text set from the program would
        // pass by whatever checks the typing. The character travels in the event's text, so no key
        // code is needed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    // The euro sign is dropped while the blanks on both sides stay, which leaves two blanks in a
    // row. The o with its two dots is accepted.
    EXPECT_EQ(edit->text(), QString::fromUtf8("Zw\xC3\xB6lf  12"));
    Commit(edit, edit->text());
    // The description is stored with one byte for each character, so the letter typed as two bytes
    // of UTF-8 is the single byte F6 here. The euro sign has no such byte.
    EXPECT_EQ(Item(0).GetDescription(), "Zw\xF6lf  12");
}

// --- Property editing ---------------------------------------------------------------

class PropertyTest : public ItemEditFormTest {
protected:
    // A socketed inventory sword with durability 10 / 20, quantity 5,
    // level restriction 30 and magic values 0x11223344 / 0x55667788.
    ItemRecord sword = Changed(RecordAt(kShortSword, LocationKind::Inventory, 0, 0), [](DiabloItem& i) {
        // The values differ from one another and from zero, so a control that shows or writes the
        // wrong field gives a number that cannot pass for the right one. The record is built anew
        // for each test.
        i.SetCurrentDurability(10);
        i.SetMaxDurability(20);
        i.SetQuantity(5);
        i.SetMagicStrength(30);
        i.SetMagicDWORD1(0x11223344);
        i.SetMagicDWORD2(0x55667788);
        i.SetQuality(3);
    });

    // Opens the character as well as selecting its only item, so a loop that calls it for each
    // case has to call TearDown in between.
    void SelectSword() {
        OpenWith({{sword}});
        Click(form->InventoryGrid, 0, 0);
        ASSERT_EQ(Selected(), &Item(0));
    }
};

TEST_F(PropertyTest, ShowsTheSelectedItem) {
    SelectSword();
    EXPECT_EQ(form->CurrentDurabilityEdit->text(), "10");
    EXPECT_EQ(form->MaxDurabilityEdit->text(), "20");
    EXPECT_EQ(form->QuantityEdit->text(), "5");
    EXPECT_EQ(form->MagicStrengthEdit->text(), "30");
    EXPECT_EQ(form->MagicDWORD1Edit->text(), "11223344");
    EXPECT_EQ(form->MagicDWORD2Box->text(), "55667788");
    EXPECT_EQ(form->ItemTypeComboBox->currentText().toStdString(), "Short Sword (0x19):3x1");
    EXPECT_EQ(form->NameColorComboBox->currentIndex(), 3);
    // A superior item is no unique, so the list shows its closing entry, 129, and not an empty
    // line. An empty line is kept for a missing item and for an id without a match.
    EXPECT_EQ(form->UniqueItemComboBox->currentIndex(), 129);
    EXPECT_FALSE(form->SetSelectComboBox->isEnabled());
    EXPECT_EQ(form->RowsLabel->text().toStdString(), "Rows: 3");
    EXPECT_EQ(form->ColumnsLabel->text().toStdString(), "Columns: 1");
    const QString dump = form->RawDataLabel->text();
    // 27 bytes at three characters each, the closing blank included.
    EXPECT_EQ(dump.size(), 81);
    EXPECT_TRUE(dump.startsWith("4A 4D "));
    EXPECT_TRUE(dump.endsWith(' '));
    for (QWidget* w : std::initializer_list<QWidget*>{
             form->CurrentDurabilityEdit, form->MaxDurabilityEdit, form->QuantityEdit, form->ItemTypeComboBox,
             form->NameColorComboBox, form->MagicStrengthEdit, form->IdentifiedCheckBox, form->NewbieCheckBox,
             form->ItemDescriptionEdit, form->SaveButton, form->RemoveButton, form->SocketedCheckBox, form->LoadButton,
             form->UniqueItemComboBox, form->MagicDWORD1Edit, form->MagicDWORD2Box})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(Doc().Modified());

    // With the one-square option the footprint is 1 by 1.
    host.oneSquare = true;
    // The option is read during the refresh. The sword shrinks to one cell, so the cell beneath
    // its corner turns silver.
    form->ShowSelectedItem();
    EXPECT_EQ(form->RowsLabel->text().toStdString(), "Rows: 1");
    EXPECT_EQ(form->InventoryGrid->grab().toImage().pixelColor(form->InventoryGrid->CellRect(0, 1).center()),
              Rgb(CellColour::Silver));
}

TEST_F(PropertyTest, TheFootprintLabelsFollowTheOneSquareOption) {
    SelectSword();
    ASSERT_EQ(form->RowsLabel->text().toStdString(), "Rows: 3");
    for (const bool oneSquare : {true, false}) {
        host.oneSquare = oneSquare;
        // The labels have to follow even though the selection has not changed and nothing is
        // clicked. Both directions are tried, since the footprint must also grow back.
        form->RebuildLocationGrids();  // as the main window does when the option changes
        EXPECT_EQ(form->RowsLabel->text().toStdString(), oneSquare ? "Rows: 1" : "Rows: 3");
        EXPECT_EQ(form->ColumnsLabel->text().toStdString(), "Columns: 1");
    }
}

TEST_F(PropertyTest, DurabilityAndQuantityEditsCheckTheirLimits) {
    struct Case {
        // Each case gives the text typed and all three stored values afterwards, so a value
        // written into the wrong field is seen as well. The box is named by its object name
        // because every case opens a new form, and a pointer from an earlier one would be stale.
        const char* edit;
        const char* typed;
        unsigned current, maximum, quantity;  // stored afterwards
        const char* message;                  // "caption: text", or nullptr
        bool modified;
        const char* shown;  // the edit's text afterwards
    };
    // There are two kinds of refusal. A number that is too big gives its message and the box goes
    // back to the stored value; text that is no number gives another and stays in the box. A typed
    // -1 is below the upper limit and is stored as the field's bits all set: 255 for the 8 bits of
    // durability and 1048575 for the 20 bits of quantity.
    const Case cases[] = {
        {"CurrentDurabilityEdit", "255", 255, 20, 5, nullptr, true, "255"},
        {"CurrentDurabilityEdit", "256", 10, 20, 5, "Number too big: Max durability is 255", false, "10"},
        {"MaxDurabilityEdit", "256", 10, 20, 5, "Number too big: Max durability is 255", false, "20"},
        {"MaxDurabilityEdit", "0", 10, 0, 5, nullptr, true, "0"},
        {"CurrentDurabilityEdit", "-1", 255, 20, 5, nullptr, true, "255"},
        {"CurrentDurabilityEdit", "10", 10, 20, 5, nullptr, false, "10"},  // unchanged
        {"QuantityEdit", "524287", 10, 20, 524287, nullptr, true, "524287"},
        {"QuantityEdit", "524288", 10, 20, 5, "Number too big: Max quantity is 524287", false, "5"},
        {"QuantityEdit", "-1", 10, 20, 0xFFFFF, nullptr, true, "1048575"},
        {"QuantityEdit", "5", 10, 20, 5, nullptr, false, "5"},
        {"CurrentDurabilityEdit", "abc", 10, 20, 5, "Diablo II Character Editor: 'abc' is not a valid integer value",
         false, "abc"},
        {"QuantityEdit", "", 10, 20, 5, "Diablo II Character Editor: '' is not a valid integer value", false, ""},
    };
    for (const Case& c : cases) {
        SelectSword();
        auto* edit = form->findChild<QLineEdit*>(c.edit);
        Commit(edit, c.typed);
        const std::string what = std::string(c.edit) + " '" + c.typed + "'";
        EXPECT_EQ(Item(0).GetCurrentDurability(), c.current) << what;
        EXPECT_EQ(Item(0).GetMaxDurability(), c.maximum) << what;
        EXPECT_EQ(Item(0).GetQuantity(), c.quantity) << what;
        EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << what;
        // Typing the value that is already stored must not count as a change, so 10 over 10 leaves
        // the document unmodified.
        EXPECT_EQ(Doc().Modified(), c.modified) << what;
        EXPECT_EQ(edit->text().toStdString(), c.shown) << what;
        // Ends this case's character and clears the messages, as Open insists that nothing has
        // been shown when the next one is loaded.
        TearDown();
        host.dialogs.shown.clear();
    }
}

TEST_F(PropertyTest, LevelRestrictionAndMagicValues) {
    struct Case {
        const char* edit;
        const char* typed;
        unsigned strength;
        std::uint32_t dword1, dword2;
        const char* message;
        const char* shown;
    };
    // The level takes decimal numbers from 1 to 127. The two magic values are read as hexadecimal,
    // with or without capitals, and shown again as eight capital digits, so "ff" becomes 000000FF.
    // Nine digits no longer fit into 32 bits and are refused. The messages quote the text with the
    // 0x put in front of it.
    const Case cases[] = {
        {"MagicStrengthEdit", "0", 30, 0x11223344, 0x55667788,
         "Value out of range: Level restriction must be between 1 and 127", "30"},
        {"MagicStrengthEdit", "1", 1, 0x11223344, 0x55667788, nullptr, "1"},
        {"MagicStrengthEdit", "127", 127, 0x11223344, 0x55667788, nullptr, "127"},
        {"MagicStrengthEdit", "128", 30, 0x11223344, 0x55667788,
         "Value out of range: Level restriction must be between 1 and 127", "30"},
        {"MagicStrengthEdit", "1x", 30, 0x11223344, 0x55667788,
         "Diablo II Character Editor: '1x' is not a valid integer value", "1x"},
        {"MagicDWORD1Edit", "ff", 30, 0xFF, 0x55667788, nullptr, "000000FF"},
        {"MagicDWORD1Edit", "DeadBeef", 30, 0xDEADBEEF, 0x55667788, nullptr, "DEADBEEF"},
        {"MagicDWORD2Box", "0", 30, 0x11223344, 0, nullptr, "00000000"},
        {"MagicDWORD2Box", "123456789", 30, 0x11223344, 0x55667788,
         "Diablo II Character Editor: '0x123456789' is not a valid integer value", "123456789"},
        {"MagicDWORD2Box", "", 30, 0x11223344, 0x55667788,
         "Diablo II Character Editor: '0x' is not a valid integer value", ""},
        {"MagicDWORD1Edit", "-1", 30, 0x11223344, 0x55667788,
         "Diablo II Character Editor: '0x-1' is not a valid integer value", "-1"},
    };
    for (const Case& c : cases) {
        SelectSword();
        auto* edit = form->findChild<QLineEdit*>(c.edit);
        Commit(edit, c.typed);
        const std::string what = std::string(c.edit) + " '" + c.typed + "'";
        EXPECT_EQ(Item(0).GetMagicStrength(), c.strength) << what;
        EXPECT_EQ(Item(0).GetMagicDWORD1(), c.dword1) << what;
        EXPECT_EQ(Item(0).GetMagicDWORD2(), c.dword2) << what;
        EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << what;
        // In this table each accepted text differs from what was stored, so the document is
        // modified exactly when no message came.
        EXPECT_EQ(Doc().Modified(), c.message == nullptr) << what;
        EXPECT_EQ(edit->text().toStdString(), c.shown) << what;
        TearDown();
        host.dialogs.shown.clear();
    }
}

TEST_F(PropertyTest, EditsCommitWhenTheFocusLeavesForAnotherControlOrOnReturn) {
    struct Case {
        Qt::FocusReason reason;
        bool viaReturn;
        bool commits;
    };
    // The focus also leaves a box when a menu opens or another program comes to the front. The
    // user has not finished typing then, so those two reasons store nothing; Tab, a mouse click,
    // another reason or the Return key do.
    for (const Case& c : {Case{Qt::TabFocusReason, false, true}, Case{Qt::MouseFocusReason, false, true},
                          Case{Qt::OtherFocusReason, false, true}, Case{Qt::PopupFocusReason, false, false},
                          Case{Qt::ActiveWindowFocusReason, false, false}, Case{Qt::TabFocusReason, true, true}}) {
        SelectSword();
        if (c.viaReturn) {
            form->MaxDurabilityEdit->setText("44");
            QTest::keyClick(form->MaxDurabilityEdit, Qt::Key_Return);
        } else {
            Commit(form->MaxDurabilityEdit, "44", c.reason);
        }
        // The sword starts with a maximum of 20, so 44 or 20 tells which way it went.
        EXPECT_EQ(Item(0).GetMaxDurability(), c.commits ? 44u : 20u) << c.reason;
        EXPECT_EQ(Doc().Modified(), c.commits) << c.reason;
        TearDown();
    }
}

TEST_F(PropertyTest, DescriptionIsStoredWithoutModifyingTheCharacter) {
    SelectSword();
    Commit(form->ItemDescriptionEdit, "my sword");
    EXPECT_EQ(Item(0).GetDescription(), "my sword");
    // The description is kept with the item and is no part of its record, so the save file would
    // not change by it.
    EXPECT_FALSE(Doc().Modified());
    Click(form->InventoryGrid, 5, 0);
    Click(form->InventoryGrid, 0, 0);
    // Selecting another place and coming back refills the controls, so the text must come from the
    // item and not from what was left in the box.
    EXPECT_EQ(form->ItemDescriptionEdit->text().toStdString(), "my sword");
}

TEST_F(PropertyTest, FlagBoxesWriteTheirFlags) {
    SelectSword();
    struct Case {
        QCheckBox* box;
        // Each box is paired with the getter of its flag, which lets one loop read the flag before
        // and after the click.
        bool (DiabloItem::*get)() const;
    };
    for (const Case& c :
         {Case{form->IdentifiedCheckBox, &DiabloItem::IsIdentified}, Case{form->NewbieCheckBox, &DiabloItem::IsNewbie},
          Case{form->SocketedCheckBox, &DiabloItem::IsSocketed}}) {
        // Clears the modified mark that the case before has left, so each click has to set it
        // again. The flags themselves stay as they were clicked.
        Doc().DiscardChanges();
        const bool before = (Item(0).*c.get)();
        // The expected value is the opposite of the one read before, so the loop does not depend
        // on how the sword's flags start out.
        ClickBox(c.box);
        EXPECT_EQ((Item(0).*c.get)(), !before) << c.box->objectName().toStdString();
        EXPECT_EQ(c.box->isChecked(), !before);
        EXPECT_TRUE(Doc().Modified());
    }
    // Socketed opens the gem rows: the first row's type list only.
    EXPECT_TRUE(form->GemmingGroupBox->isVisible());
    // The Socketed box was clicked last in the loop and has opened the gem rows. With no gem held,
    // only the first row offers a kind; the next opens when the one before is filled.
    EXPECT_TRUE(form->GemTypeComboBox0->isEnabled());
    EXPECT_FALSE(form->GemTypeComboBox1->isEnabled());
    ClickBox(form->SocketedCheckBox);
    EXPECT_FALSE(form->GemmingGroupBox->isVisible());
}

TEST_F(PropertyTest, TypeAndQualityLists) {
    SelectSword();
    // Turning the sword into an axe widens it from one column to two. The cell at column 1, row 2
    // was empty before and has to be drawn as part of the selected item.
    Choose(form->ItemTypeComboBox, kAxe);
    EXPECT_EQ(Item(0).GetItemType(), kAxe);
    EXPECT_TRUE(Doc().Modified());
    EXPECT_EQ(form->RowsLabel->text().toStdString(), "Rows: 3");
    EXPECT_EQ(form->ColumnsLabel->text().toStdString(), "Columns: 2");
    EXPECT_EQ(form->InventoryGrid->grab().toImage().pixelColor(form->InventoryGrid->CellRect(1, 2).center()),
              Rgb(CellColour::Yellow));

    Choose(form->NameColorComboBox, 6);
    EXPECT_EQ(Item(0).GetQuality(), 6u);
}

// Turns the mouse wheel one notch down over a control.
void TurnWheelOver(QWidget* widget) {
    // Aims at the middle of the control. An angle of -120 is one notch towards the user; the pixel
    // distance is left empty, as it is for an ordinary mouse wheel.
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

TEST_F(PropertyTest, TheWheelChangesOnlyAFocusedListAndOtherwiseScrollsTheWindow) {
    SelectSword();
    // At half its size the form has something to scroll, so a turn of the wheel that the list
    // leaves alone can show its effect.
    form->resize(form->sizeHint() / 2);
    QApplication::processEvents();
    auto* scroll = form->findChild<QScrollArea*>("FormScrollArea");
    ASSERT_NE(scroll, nullptr);
    for (QComboBox* list : {form->ItemTypeComboBox, form->NameColorComboBox, form->UniqueItemComboBox}) {
        SCOPED_TRACE(list->objectName().toStdString());
        const ItemRecord before = Item(0).Raw();
        const int shownBefore = list->currentIndex();
        form->InventoryGrid->setFocus();
        // Back to the top before each list, because the check below only asks for a value above 0
        // and an earlier turn would already provide it.
        scroll->verticalScrollBar()->setValue(0);
        TurnWheelOver(list);
        // The whole record is compared, not only the field of this list: a wheel that passes over
        // a list on the way down must not alter the item.
        EXPECT_EQ(Item(0).Raw(), before);
        EXPECT_EQ(list->currentIndex(), shownBefore);
        EXPECT_FALSE(Doc().Modified());
        EXPECT_FALSE(list->hasFocus());
        EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
        // StrongFocus takes the focus by Tab and click, but not by the wheel. A list that took it
        // by the wheel would be the focused one at the next notch and start to change.
        EXPECT_EQ(list->focusPolicy(), Qt::StrongFocus);
    }
    // A list the user works in takes the wheel as lists do; the entry it
    // shows is applied once the user settles on it.
    form->NameColorComboBox->setFocus();
    ASSERT_TRUE(form->NameColorComboBox->hasFocus());
    const unsigned quality = Item(0).GetQuality();
    // One notch down goes from quality 3 to the entry for 4. The list shows it at once, but the
    // item keeps 3 until Return settles the choice.
    TurnWheelOver(form->NameColorComboBox);
    EXPECT_EQ(form->NameColorComboBox->currentIndex(), static_cast<int>(quality + 1));
    EXPECT_EQ(Item(0).GetQuality(), quality);
    QTest::keyClick(form->NameColorComboBox, Qt::Key_Return);
    EXPECT_EQ(Item(0).GetQuality(), quality + 1);
}

TEST_F(PropertyTest, ChoosingUniqueQualityFindsAUniqueOfTheBaseType) {
    struct Case {
        // The first three values are the ring or arrows as loaded, the two ending in 2 are what
        // has to be stored after quality 7 was chosen.
        unsigned type, quality, id;
        unsigned quality2, id2;
        const char* message;
    };
    // Ids 120 and 122 belong to rings and 123 to an amulet. A ring with id 122 already names one
    // of its own kind and keeps it. With 123 the search goes on from there, runs past the end of
    // the table, begins again at the start and stops at 120. Arrows find nothing, so the item
    // keeps quality 0 and the list goes back.
    const Case cases[] = {
        {kRing, 4, 0, 7, 120, nullptr},    // a magic ring becomes the first ring of the table
        {kRing, 6, 122, 7, 122, nullptr},  // a ring naming a ring unique keeps it
        {kRing, 6, 123, 7, 120, nullptr},  // an amulet's id moves on to the next ring, cyclically
        {kArrows, 0, 0, 0, 0, "Error: There is no unique item of this type"},
    };
    for (const Case& c : cases) {
        OpenWith({{Changed(RecordAt(c.type, LocationKind::Inventory, 0, 0), [&](DiabloItem& i) {
            i.SetQuality(c.quality);
            i.SetUniqueSetId(c.id);
        })}});
        Click(form->InventoryGrid, 0, 0);
        Choose(form->NameColorComboBox, 7);
        EXPECT_EQ(Item(0).GetQuality(), c.quality2) << c.type;
        EXPECT_EQ(Item(0).GetUniqueSetId(), c.id2) << c.type;
        EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(form->NameColorComboBox->currentIndex(), static_cast<int>(c.quality2));
        // A refused choice leaves the unique list on 129, "Not a unique item"; otherwise it shows
        // the id that was found.
        EXPECT_EQ(form->UniqueItemComboBox->currentIndex(), c.quality2 == 7 ? static_cast<int>(c.id2) : 129);
        TearDown();
        host.dialogs.shown.clear();
    }
}

TEST_F(PropertyTest, UniqueListTurnsAnyItemIntoAUniqueOrBack) {
    SelectSword();
    // The chosen unique brings its base type along, so the sword becomes a ring and both other
    // lists have to follow.
    Choose(form->UniqueItemComboBox, 121);  // Manald Heal, a ring
    EXPECT_EQ(Item(0).GetItemType(), kRing);
    EXPECT_EQ(Item(0).GetQuality(), 7u);
    EXPECT_EQ(Item(0).GetUniqueSetId(), 121u);
    EXPECT_TRUE(Doc().Modified());
    EXPECT_EQ(form->ItemTypeComboBox->currentText().toStdString(), "Ring (0x119):1x1");
    EXPECT_EQ(form->NameColorComboBox->currentIndex(), 7);

    // Going back gives quality 2 and id 0 but does not restore the sword: the base type stays that
    // of the unique given up.
    Choose(form->UniqueItemComboBox, 129);  // "Not a unique item"
    EXPECT_EQ(Item(0).GetQuality(), 2u);
    EXPECT_EQ(Item(0).GetUniqueSetId(), 0u);
    EXPECT_EQ(Item(0).GetItemType(), kRing);
    EXPECT_EQ(form->UniqueItemComboBox->currentIndex(), 129);
}

TEST_F(PropertyTest, SetListWritesTheSetIdAndShowsItModulo16) {
    OpenWith({{Changed(RecordAt(kRing, LocationKind::Inventory, 0, 0), [](DiabloItem& i) { i.SetQuality(5); })},
              {Changed(RecordAt(kRing, LocationKind::Inventory, 0, 1), [](DiabloItem& i) {
                  i.SetQuality(7);
                  i.SetUniqueSetId(200);  // past the unique list
              })}});
    Click(form->InventoryGrid, 0, 0);
    ASSERT_TRUE(form->SetSelectComboBox->isEnabled());
    EXPECT_EQ(form->SetSelectComboBox->currentIndex(), 0);
    // For a set item the same id field names the set, so the entry's index is what gets written.
    Choose(form->SetSelectComboBox, 15);
    EXPECT_EQ(Item(0).GetUniqueSetId(), 15u);
    EXPECT_EQ(form->SetSelectComboBox->currentText().toStdString(), "Arcanna");
    // The blank entry 16 is written as 16 and shown as 16 modulo 16, entry 0. The record and the
    // list therefore differ here, and the test holds both.
    Choose(form->SetSelectComboBox, 16);
    EXPECT_EQ(Item(0).GetUniqueSetId(), 16u);
    EXPECT_EQ(form->SetSelectComboBox->currentIndex(), 0);
    EXPECT_TRUE(Doc().Modified());

    // A unique id beyond the list shows no entry; the set list is not for it.
    Click(form->InventoryGrid, 1, 0);
    // Id 200 is past the unique list's 129 names, so no entry is shown in place of a wrong one.
    EXPECT_EQ(form->UniqueItemComboBox->currentIndex(), -1);
    EXPECT_FALSE(form->SetSelectComboBox->isEnabled());
}

class GemTest : public ItemEditFormTest {
protected:
    // A socketed helm-like host (a short sword will do) with `gems` gem records.
    void OpenHost(std::vector<ItemRecord> gems) {
        // Builds the group in the order a save needs: first the host, then its gems. SetSocketed
        // goes through the item's own operation; the gem count is written into the record
        // afterwards, because an item without attached gems would not announce any.
        std::vector<ItemRecord> group{Changed(RecordAt(kShortSword, LocationKind::Inventory, 0, 0, 0),
                                              [](DiabloItem& i) { i.SetSocketed(true); })};
        SetBits(group[0], field::GemCount, static_cast<unsigned>(gems.size()));
        group.insert(group.end(), gems.begin(), gems.end());
        OpenWith({group});
        Click(form->InventoryGrid, 0, 0);
        ASSERT_EQ(Selected(), &Item(0));
    }
    // Writes the quality bits straight into the gem's record, so a test can also give a value that
    // the lists do not offer.
    static ItemRecord GemOf(unsigned type, unsigned quality) {
        ItemRecord gem = MakeGemRecordOf(type);
        SetBits(gem, field::Quality, quality);
        return gem;
    }
    // Indices into the row's three lists, with -1 for no entry, and whether the user can reach
    // them.
    struct RowLook {
        int type, grade, subQuality;
        bool typeEnabled, gradeEnabled;
    };
    // The lists are found by name and row number, so the tests can speak of row 0 to 2. Grade and
    // sub-quality are enabled together, which is checked at every call, and one flag is enough for
    // both.
    RowLook Row(int i) const {
        QComboBox* type = form->findChild<QComboBox*>("GemTypeComboBox" + QString::number(i));
        QComboBox* grade = form->findChild<QComboBox*>("GemQualComboBox" + QString::number(i));
        QComboBox* sub = form->findChild<QComboBox*>("GemSubQualComboBox" + QString::number(i));
        EXPECT_EQ(grade->isEnabled(), sub->isEnabled());
        return {type->currentIndex(), grade->currentIndex(), sub->currentIndex(), type->isEnabled(),
                grade->isEnabled()};
    }
};

TEST_F(GemTest, AddingAGemToAnEmptyRowUsesTheDefaultsAndOpensTheNextRow) {
    OpenHost({});
    EXPECT_TRUE(form->GemmingGroupBox->isVisible());
    EXPECT_TRUE(Row(0).typeEnabled);
    EXPECT_FALSE(Row(0).gradeEnabled);
    EXPECT_FALSE(Row(1).typeEnabled);
    EXPECT_FALSE(Row(2).typeEnabled);
    // The first row, which is ready for a gem, says "None".
    EXPECT_EQ(Row(0).type, 0);

    Choose(form->GemTypeComboBox0, 5);  // Ruby; the row never showed a gem
    ASSERT_EQ(Item(0).GetGems().size(), 1u);
    EXPECT_EQ(Item(0).GetGemCount(), 1u);
    const DiabloItem& gem = *Item(0).GetGems()[0];
    // The grade comes from the editor's constant for new gems. That it is 0 is checked by the next
    // line, as kind 5 at grade 0 is the Chipped Ruby.
    EXPECT_EQ(gem.GetItemType(), GemItemType(5, ItemEditorModel::kNewGemGrade));
    EXPECT_EQ(gem.GetItemType(), kRuby);
    EXPECT_EQ(gem.GetQuality(), static_cast<unsigned>(ItemEditorModel::kNewGemSubQuality));
    EXPECT_EQ(gem.GetLocation().kind, LocationKind::Socket);
    EXPECT_TRUE(Doc().Modified());
    // Kind 5, grade 0 and sub-quality 2 are shown right after the choice, and the second row opens
    // while the third stays closed until that one is filled.
    EXPECT_EQ(Row(0).type, 5);
    EXPECT_EQ(Row(0).grade, 0);
    EXPECT_EQ(Row(0).subQuality, 2);
    EXPECT_TRUE(Row(0).gradeEnabled);
    EXPECT_TRUE(Row(1).typeEnabled);
    EXPECT_FALSE(Row(2).typeEnabled);
    // The host now holds a gem: Socketed is locked, an item file cannot be loaded over it.
    EXPECT_FALSE(form->SocketedCheckBox->isEnabled());
    EXPECT_FALSE(form->LoadButton->isEnabled());

    // A second gem takes the grade and sub-quality its row shows at that moment.
    form->GemQualComboBox1->setCurrentIndex(4);
    // The grade and sub-quality lists of this row are still disabled, and the program may set them
    // all the same. This prepares the state in which the new gem has to take 4 and 3 from its row
    // and not the defaults.
    form->GemSubQualComboBox1->setCurrentIndex(3);
    Choose(form->GemTypeComboBox1, 7);
    ASSERT_EQ(Item(0).GetGems().size(), 2u);
    // Kind 7 at grade 4 is the Perfect Skull, whose type does not follow the five-step pattern of
    // the other kinds.
    EXPECT_EQ(Item(0).GetGems()[1]->GetItemType(), kPerfectSkull);
    EXPECT_EQ(Item(0).GetGems()[1]->GetQuality(), 3u);
}

TEST_F(GemTest, ChangingAndRemovingGems) {
    // 0x13C is the first grade of kind 1. 0x146 is the first of kind 3, and 2 more is its third
    // grade, so the second row shows kind 3, grade 2.
    OpenHost({GemOf(0x13C, 1), GemOf(0x146 + 2, 3)});  // Chipped Amethyst, Normal Saphirre
    EXPECT_EQ(Row(0).type, 1);
    EXPECT_EQ(Row(1).type, 3);
    EXPECT_EQ(Row(1).grade, 2);
    EXPECT_EQ(Row(1).subQuality, 3);
    EXPECT_TRUE(Row(2).typeEnabled);
    // The dump shows the host's own record. It is kept to compare, because changing a gem in place
    // must not alter the host's bytes.
    const QString dump = form->RawDataLabel->text();

    // Grade and sub-quality change the gem and nothing else on screen.
    Choose(form->GemQualComboBox0, 4);
    // Grade 4 is the distance from the kind's first type: 0x13C + 4. The sub-quality goes into the
    // gem's quality field instead.
    EXPECT_EQ(Item(0).GetGems()[0]->GetItemType(), 0x13Cu + 4);
    Choose(form->GemSubQualComboBox0, 0);
    EXPECT_EQ(Item(0).GetGems()[0]->GetQuality(), 0u);
    EXPECT_TRUE(Doc().Modified());
    EXPECT_EQ(form->RawDataLabel->text(), dump);

    // Another kind keeps the row's grade.
    Choose(form->GemTypeComboBox0, 6);
    // Kind 6 starts at 0x155, and the grade 4 chosen before is added again.
    EXPECT_EQ(Item(0).GetGems()[0]->GetItemType(), 0x155u + 4);

    // "None" in row 0 removes gem 0; the former second gem moves up.
    Choose(form->GemTypeComboBox0, 0);
    // The host's count and its list of gems have to shrink together, since the count is what the
    // save announces. Row 0 now shows what row 1 did, and row 1 is open for a new gem without
    // grade or quality.
    ASSERT_EQ(Item(0).GetGems().size(), 1u);
    EXPECT_EQ(Item(0).GetGemCount(), 1u);
    EXPECT_EQ(Row(0).type, 3);
    EXPECT_EQ(Row(0).grade, 2);
    EXPECT_EQ(Row(1).type, 0);
    EXPECT_FALSE(Row(1).gradeEnabled);
    EXPECT_FALSE(Row(2).typeEnabled);
}

TEST_F(GemTest, SocketedBoxIsLockedWhileGemsAreHeld) {
    OpenHost({GemOf(kRuby, 2)});
    // A host that still holds gems must not lose its Socketed flag, or the gems would lie in an
    // item without sockets. The click on the locked box therefore has no effect.
    EXPECT_FALSE(form->SocketedCheckBox->isEnabled());
    EXPECT_TRUE(form->SocketedCheckBox->isChecked());
    ClickBox(form->SocketedCheckBox);
    EXPECT_TRUE(Item(0).IsSocketed());
    EXPECT_FALSE(Doc().Modified());
}

TEST_F(GemTest, GemsOutsideTheListsShowNoEntry) {
    struct Case {
        unsigned type, quality;
        int kind, grade, subQuality;
    };
    // The second case is the type one past kind 6's last grade: the kind is shown and the grade
    // left empty. In the third the quality 6 is past the four entries of its list, so only that
    // list stays empty.
    for (const Case& c :
         {Case{kPerfectSkull, 2, 7, 4, 2}, Case{kPotionInSocket, 1, 6, -1, 1}, Case{kRuby, 6, 5, 0, -1}}) {
        OpenHost({GemOf(c.type, c.quality)});
        EXPECT_EQ(Row(0).type, c.kind) << c.type;
        EXPECT_EQ(Row(0).grade, c.grade) << c.type;
        EXPECT_EQ(Row(0).subQuality, c.subQuality) << c.type;
        // Takes down this case's window before the next host is opened; no dialog appeared, so
        // there is nothing to clear.
        TearDown();
    }
    // A skull shows as "Skull", "Perfect".
    OpenHost({GemOf(kPerfectSkull, 2)});
    EXPECT_EQ(form->GemTypeComboBox0->currentText().toStdString(), "Skull");
    EXPECT_EQ(form->GemQualComboBox0->currentText().toStdString(), "Perfect");
}

TEST_F(ItemEditFormTest, AnEarKeepsOnlyItsOwnControlsUsable) {
    ItemRecord ear = MakeEarRecord("Zed");
    // An ear is not built from a base type, so RecordAt cannot make one. Its location is set
    // through Changed on the finished record: row 2, column 3.
    OpenWith({{Changed(ear, [](DiabloItem& e) { e.SetLocation(LocationKind::Stash, 2, 3); })}});
    Click(form->StashGrid, 3, 2);
    ASSERT_NE(Selected(), nullptr);
    ASSERT_TRUE(Selected()->IsEar());
    // No description was typed for the ear, and the box shows the ear's own name in its place.
    EXPECT_EQ(form->ItemDescriptionEdit->text().toStdString(), "Zed's ear");
    EXPECT_EQ(form->RowsLabel->text().toStdString(), "Rows: 1");
    // Together with the list below this divides the controls: those whose fields an ear does not
    // have are locked, the others stay usable.
    for (QWidget* w : std::initializer_list<QWidget*>{
             form->CurrentDurabilityEdit, form->MaxDurabilityEdit, form->QuantityEdit, form->ItemTypeComboBox,
             form->NameColorComboBox, form->MagicStrengthEdit, form->SocketedCheckBox, form->SetSelectComboBox})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w :
         std::initializer_list<QWidget*>{form->IdentifiedCheckBox, form->NewbieCheckBox, form->ItemDescriptionEdit,
                                         form->UniqueItemComboBox, form->MagicDWORD1Edit, form->MagicDWORD2Box,
                                         form->SaveButton, form->RemoveButton, form->LoadButton, form->NewItemButton})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // The usable controls write into the ear's record.
    ClickBox(form->NewbieCheckBox);
    // Being usable is not enough: flag and magic value have to reach the ear's record and mark the
    // character as modified.
    EXPECT_TRUE(Selected()->IsNewbie());
    Commit(form->MagicDWORD2Box, "0");
    EXPECT_EQ(Selected()->GetMagicDWORD2(), 0u);
    EXPECT_TRUE(Doc().Modified());
}

TEST_F(ItemEditFormTest, ARefreshThatFailsDoesNotLockTheWindow) {
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}, {RecordAt(kAxe, LocationKind::Stash, 0, 0)}});
    Click(form->InventoryGrid, 0, 0);
    host.failOneSquare = true;
    // The refresh breaks off while the controls are being filled, when the footprint asks for the
    // option. Whatever the form does to keep its handlers quiet while filling has to be undone on
    // this way out as well.
    EXPECT_THROW(form->ShowSelectedItem(), std::runtime_error);
    host.failOneSquare = false;
    Click(form->StashGrid, 0, 0);
    EXPECT_EQ(form->ItemTypeComboBox->currentIndex(), static_cast<int>(kAxe));
    // Lists and boxes act again after the failed refresh.
    Choose(form->NameColorComboBox, 4);
    // The choice reaches the axe, Item(1), so the lists are heard again. If they were still muted,
    // the quality would not change and nothing else would show it.
    EXPECT_EQ(Item(1).GetQuality(), 4u);
}

// --- Item files ---------------------------------------------------------------------

class ItemFileTest : public ItemEditFormTest {
protected:
    // Returns the first dialog of a kind, or null if none was shown. The pointer leads into
    // host.dialogs.shown and is good only until that list is cleared or grows.
    const ScriptedDialogs::Shown* Dialog(Kind kind) const {
        for (const auto& s : host.dialogs.shown)
            if (s.kind == kind) return &s;
        return nullptr;
    }
    // The test's folder in the form the editor writes back, with the slash at the end.
    std::string Folder() const { return dir.Path().string() + "/"; }
};

TEST_F(ItemFileTest, SavingWithNothingSelectedDoesNothing) {
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}});
    QTest::mouseClick(form->SaveButton, Qt::LeftButton);
    // No dialog may open at all, and the remembered folder stays as it was.
    EXPECT_TRUE(host.dialogs.shown.empty());
    EXPECT_TRUE(host.directoryWrites.empty());
}

TEST_F(ItemFileTest, SaveShowsTheDialogRemembersTheFolderAndWritesTheFile) {
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}});
    Click(form->InventoryGrid, 0, 0);
    Commit(form->ItemDescriptionEdit, "abc");
    // Presets the folder by assignment, which directoryWrites does not list. The one entry found
    // there later was written by the editor, although the folder is the same.
    host.iteDirectory = Folder();
    const std::string file = dir.File("ring.ite");
    // The answer has to be queued before the click, since the dialog is answered during it.
    host.dialogs.fileNames.push_back(file);
    QTest::mouseClick(form->SaveButton, Qt::LeftButton);

    const auto* shown = Dialog(Kind::SaveFile);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->options.title.English(), "Save item as...");
    // The folder goes to the dialog without its closing slash.
    EXPECT_EQ(shown->options.initialFolder, dir.Path().string());
    EXPECT_EQ(shown->options.initialFileName, "*.ite");
    EXPECT_EQ(shown->options.defaultExtension, "ite");
    ASSERT_EQ(shown->options.filters.size(), 2u);
    EXPECT_EQ(shown->options.filters[0].description.English(), "Item files (*.item,*.ite)");
    EXPECT_EQ(shown->options.filters[0].patterns, "*.item;*.ite");
    EXPECT_EQ(shown->options.filters[1].description.English(), "All files (*.*)");
    EXPECT_EQ(shown->options.filters[1].patterns, "*.*");
    EXPECT_TRUE(shown->options.confirmOverwrite);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(host.directoryWrites, std::vector<std::string>{Folder()});

    const auto bytes = TempDir::Read(file);
    // A file without a description has 39 bytes, as the gemmed sword below shows, and "abc" adds
    // 3. The 27 bytes of the record come first and the text stands at the very end.
    ASSERT_EQ(bytes.size(), 42u);
    EXPECT_TRUE(std::equal(Item(0).Raw().begin(), Item(0).Raw().end(), bytes.begin()));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 3, bytes.end()), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    // Writing an item file does not touch the character.
    EXPECT_FALSE(Doc().Modified());
}

TEST_F(ItemFileTest, SavingAGemmedItemShowsTheNoticeFirst) {
    // The record announces two gems and both follow in the group, so the sword is loaded with
    // them.
    ItemRecord host0 = RecordAt(kShortSword, LocationKind::Inventory, 0, 0, 2);
    OpenWith({{host0, MakeGemRecordOf(kRuby), MakeGemRecordOf(kPerfectSkull)}});
    Click(form->InventoryGrid, 0, 0);
    const std::string file = dir.File("gemmed.ite");
    host.dialogs.fileNames.push_back(file);
    QTest::mouseClick(form->SaveButton, Qt::LeftButton);
    // The order matters: the user hears that the gems stay behind before choosing a file name and
    // can still cancel.
    ASSERT_EQ(host.dialogs.shown.size(), 2u);
    EXPECT_EQ(host.dialogs.shown[0].kind, Kind::Message);
    EXPECT_EQ(host.dialogs.shown[0].caption, "Notice:");
    EXPECT_EQ(host.dialogs.shown[0].text, "Selected item is gemmed, and the gems will NOT be saved with it");
    EXPECT_EQ(host.dialogs.shown[1].kind, Kind::SaveFile);
    const auto bytes = TempDir::Read(file);
    ASSERT_EQ(bytes.size(), 39u);
    // The host's record, claiming none of the gems that stay behind.
    EXPECT_EQ(GetBits(Item(0).Raw(), field::GemCount), 2u);
    // Only a copy is changed for the comparison. The file's record has to say 0 gems, or whoever
    // loads it would look for gems that the file does not hold, while the sword in the character
    // keeps its 2.
    ItemRecord written = Item(0).Raw();
    SetBits(written, field::GemCount, 0);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), bytes.begin()));
}

TEST_F(ItemFileTest, TheFolderIsRememberedEvenWhenTheFileCannotBeWritten) {
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}});
    Click(form->InventoryGrid, 0, 0);
    // The folder does not exist, so opening the file for writing fails after the dialog has been
    // answered.
    const std::string missing = dir.File("no-such-folder") + "/";
    host.dialogs.fileNames.push_back(missing + "ring.ite");
    QTest::mouseClick(form->SaveButton, Qt::LeftButton);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Failed to open file"});
    // The folder is stored as soon as the user has chosen, before the file is written, and is
    // therefore remembered although nothing was saved.
    EXPECT_EQ(host.directoryWrites, std::vector<std::string>{missing});
    EXPECT_EQ(host.iteDirectory, missing);
}

TEST_F(ItemFileTest, ACancelledDialogChangesNothing) {
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}});
    Click(form->InventoryGrid, 0, 0);
    // One empty answer for each button; an empty answer is how the scripted dialogs cancel.
    host.dialogs.fileNames = {std::nullopt, std::nullopt};
    QTest::mouseClick(form->SaveButton, Qt::LeftButton);
    QTest::mouseClick(form->LoadButton, Qt::LeftButton);
    EXPECT_EQ(host.dialogs.shown.size(), 2u);
    EXPECT_TRUE(host.directoryWrites.empty());
    EXPECT_EQ(Doc().Items().size(), 1u);
    EXPECT_FALSE(Doc().Modified());
}

TEST_F(ItemFileTest, DialogsOpenInTheRememberedFolder) {
    OpenWith({});
    struct Case {
        std::string remembered, initial;
    };
    // A slash at the end is taken off, except when it is the whole path: the root would otherwise
    // become an empty folder name, which means something else.
    for (const Case& c : {Case{"/home/me/items/", "/home/me/items"}, Case{"/", "/"}, Case{"", ""},
                          Case{"/home/me/items", "/home/me/items"}}) {
        host.iteDirectory = c.remembered;
        host.dialogs.shown.clear();
        host.dialogs.fileNames.push_back(std::nullopt);
        QTest::mouseClick(form->LoadButton, Qt::LeftButton);
        // The list was cleared for this case, so the first dialog of the kind is this case's own.
        const auto* shown = Dialog(Kind::OpenFile);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->options.initialFolder, c.initial) << c.remembered;
    }
}

TEST_F(ItemFileTest, LoadingPutsTheItemIntoTheSelectedPlace) {
    // The item is stored with the stash place row 3, column 5, which is different from both places
    // it is loaded into. So the location in the file must give way to the selected one.
    DiabloItem stored(Changed(RecordAt(kRing, LocationKind::Stash, 3, 5), [](DiabloItem& i) { i.SetQuality(7); }));
    stored.SetDescription("lucky");
    const std::string file = dir.File("ring.ite");
    ASSERT_TRUE(WriteItemFile(file, stored, false));

    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)}});
    // Into an empty cell.
    Click(form->InventoryGrid, 6, 2);
    // The same file is queued again for the second load, as each answer is used up by one dialog.
    host.dialogs.fileNames.push_back(file);
    QTest::mouseClick(form->LoadButton, Qt::LeftButton);
    const auto* shown = Dialog(Kind::OpenFile);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->options.title.English(), "Choose an item file to put in the selected slot");
    EXPECT_EQ(shown->options.initialFileName, "");
    EXPECT_EQ(shown->options.defaultExtension, "item");
    ASSERT_EQ(shown->options.filters.size(), 2u);
    EXPECT_EQ(shown->options.filters[0].description.English(), "item files (*.item;*.ite)");
    EXPECT_EQ(shown->options.filters[0].patterns, "*.item;*.ite");
    EXPECT_EQ(shown->options.filters[1].description.English(), "All files (*.*)");
    EXPECT_TRUE(shown->options.mustExist);
    EXPECT_TRUE(shown->options.readOnlyBoxTicked);
    EXPECT_EQ(host.directoryWrites, std::vector<std::string>{Folder()});
    EXPECT_TRUE(Doc().Modified());
    ASSERT_EQ(Doc().Items().size(), 2u);
    // The loaded item is appended after the axe and selected at once, at column 6, row 2.
    EXPECT_EQ(Selected(), &Item(1));
    EXPECT_EQ(Item(1).GetLocation().kind, LocationKind::Inventory);
    EXPECT_EQ(Item(1).GetLocation().row, 2);
    EXPECT_EQ(Item(1).GetLocation().column, 6);
    EXPECT_EQ(Item(1).GetQuality(), 7u);
    EXPECT_EQ(form->ItemDescriptionEdit->text().toStdString(), "lucky");
    EXPECT_EQ(form->ItemTypeComboBox->currentIndex(), static_cast<int>(kRing));

    // Over an item: the axe is replaced, in its own place.
    Doc().DiscardChanges();
    // Clicks the middle of the axe. The ring replacing it goes to the axe's corner, row 0, column
    // 0, and not to the clicked cell.
    Click(form->InventoryGrid, 1, 1);
    host.dialogs.fileNames.push_back(file);
    QTest::mouseClick(form->LoadButton, Qt::LeftButton);
    ASSERT_EQ(Doc().Items().size(), 2u);
    // Replacing removes the axe from index 0, so the ring loaded first moves up and the new one is
    // appended behind it. Both are rings, and the selection tells them apart.
    EXPECT_EQ(Item(0).GetItemType(), kRing);
    EXPECT_EQ(Item(1).GetItemType(), kRing);
    EXPECT_EQ(Selected(), &Item(1));
    EXPECT_EQ(Item(1).GetLocation().row, 0);
    EXPECT_EQ(Item(1).GetLocation().column, 0);
    EXPECT_TRUE(Doc().Modified());
}

TEST_F(ItemFileTest, AFileNamedInBytesThatAreNotUtf8IsSavedAndLoadedByItsOwnName) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names are UTF-16";
#else
    // A folder and a file named in Latin-1, as an older system may have them.
    const std::filesystem::path folder = dir.Path() / "arm\xE9s";
    std::filesystem::create_directory(folder);
    // The text is split in two because a hexadecimal escape takes every hexadecimal digit that
    // follows. Written in one piece, the letter e after E9 would be read as part of the number.
    const std::string file = (folder / "\xE9p\xE9"
                                       "e.ite")
                                 .string();
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}});
    Click(form->InventoryGrid, 0, 0);
    Commit(form->ItemDescriptionEdit, QString::fromUtf8("\xC3\xA9p\xC3\xA9"
                                                        "e"));
    host.dialogs.fileNames.push_back(file);
    QTest::mouseClick(form->SaveButton, Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(file));
    // The folder name must come back byte for byte. A detour through a text type that expects
    // UTF-8 would replace the E9 bytes, and the folder could not be found again.
    EXPECT_EQ(host.iteDirectory, folder.string() + "/");

    Click(form->StashGrid, 2, 2);
    host.dialogs.fileNames.push_back(file);
    QTest::mouseClick(form->LoadButton, Qt::LeftButton);
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(Doc().Items().size(), 2u);
    EXPECT_EQ(Item(1).GetLocation().kind, LocationKind::Stash);
    // Typed as UTF-8, stored with one byte a character, written to the file and read back: the
    // description has made the whole way unchanged.
    EXPECT_EQ(Item(1).GetDescription(), "\xE9p\xE9"
                                        "e");
    // The next dialog opens in that folder, named as the file system has it.
    host.dialogs.shown.clear();
    host.dialogs.fileNames.push_back(std::nullopt);  // cancelled
    QTest::mouseClick(form->SaveButton, Qt::LeftButton);
    ASSERT_NE(Dialog(Kind::SaveFile), nullptr);
    EXPECT_EQ(Dialog(Kind::SaveFile)->options.initialFolder, folder.string());
#endif
}

TEST_F(ItemFileTest, AFileThatCannotBeReadLeavesTheSlotAsItWas) {
    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)}});
    Click(form->InventoryGrid, 0, 0);
    // The defined message, and beneath it why.
    const struct {
        std::string name;
        std::string why;
    } files[] = {
        {dir.File("missing.ite"),
         "The file cannot be read: it is missing, no regular file, or far larger than an item file."},
        {dir.Write("short.ite", {1, 2, 3}), "The file ends before the item's record does: it is damaged."},
        {dir.Write("empty.ite", {}), "The file is empty."},
    };
    // Three ways to fail, each with its own reason beneath the same first line: no such file,
    // three bytes where a record is longer, and nothing at all.
    for (const auto& [name, why] : files) {
        host.dialogs.shown.clear();
        host.dialogs.fileNames.push_back(name);
        QTest::mouseClick(form->LoadButton, Qt::LeftButton);
        EXPECT_EQ(Messages(), std::vector<std::string>{"Error opening file: Error opening file\n\n" + why}) << name;
        // The axe must still be there: the file has to be read and found good before anything in
        // the slot is removed.
        ASSERT_EQ(Doc().Items().size(), 1u);
        EXPECT_EQ(Selected(), &Item(0));
        EXPECT_EQ(Item(0).GetItemType(), kAxe);
        EXPECT_FALSE(Doc().Modified());
    }
    // Every file named above lies in this folder, and choosing it counts even though no load
    // succeeded.
    EXPECT_EQ(host.iteDirectory, Folder());
}

// --- End to end ---------------------------------------------------------------------

TEST_F(ItemEditFormTest, ChangesMadeInTheWindowSurviveSavingAndReloading) {
    // The sword can take gems but has none yet, so the gem set below is the first and the count in
    // the expected record goes from 0 to 1.
    ItemRecord sword =
        Changed(RecordAt(kShortSword, LocationKind::Inventory, 0, 0), [](DiabloItem& i) { i.SetSocketed(true); });
    ItemRecord ring = RecordAt(kRing, LocationKind::Equipped, bodyslot::Ring1, 0);
    OpenWith({{sword}, {ring}}, {{RecordAt(kPotion, LocationKind::Inventory, 0, 0)}});

    Click(form->InventoryGrid, 0, 0);
    // Each kind of control is used once: text boxes, a flag, a list, a gem row, the unique list on
    // a worn ring and a quantity on the corpse. All of it has to pass through saving and loading.
    Commit(form->CurrentDurabilityEdit, "77");
    Commit(form->MaxDurabilityEdit, "99");
    Commit(form->MagicStrengthEdit, "64");
    Commit(form->MagicDWORD1Edit, "cafe");
    ClickBox(form->NewbieCheckBox);
    Choose(form->NameColorComboBox, 6);
    Choose(form->GemTypeComboBox0, 2);  // a Topaz
    QTest::mouseClick(form->RingShape1, Qt::LeftButton);
    Choose(form->UniqueItemComboBox, 122);
    ClickCorpseRow(0);
    Commit(form->QuantityEdit, "12");
    EXPECT_TRUE(Messages().empty());

    // The expected records start from the bytes that were loaded and are changed by the item's own
    // operations, without the window. A control that alters any further bit is found by comparing
    // the entire record.
    const ItemRecord expectedSword = Changed(sword, [](DiabloItem& i) {
        i.SetCurrentDurability(77);
        i.SetMaxDurability(99);
        i.SetMagicStrength(64);
        i.SetMagicDWORD1(0xCAFE);
        i.SetNewbie(true);
        i.SetQuality(6);
        i.SetGemCount(1);
    });
    const ItemRecord expectedRing = Changed(ring, [](DiabloItem& i) {
        i.SetUniqueSetId(122);
        i.SetQuality(7);
    });
    const ItemRecord expectedPotion =
        Changed(RecordAt(kPotion, LocationKind::Inventory, 0, 0), [](DiabloItem& i) { i.SetQuantity(12); });
    // The gem was made by the editor, so its record is taken from the document now and compared
    // with what the saved file gives back.
    const ItemRecord gem = Item(0).GetGems().at(0)->Raw();
    EXPECT_EQ(GetBits(gem, field::ItemType), GemItemType(2, ItemEditorModel::kNewGemGrade));

    const std::string saved = dir.File("saved.d2s");
    ASSERT_TRUE(owner->SaveCharacterData(saved));
    EXPECT_FALSE(Doc().Modified());

    // A second window reads the saved file from the start and shares nothing with the first but
    // the scripted dialogs, whose list has to stay empty.
    TMDIChild reloaded(saved, false, host.dialogs);
    ASSERT_TRUE(reloaded.Loaded());
    EXPECT_TRUE(Messages().empty());
    const ItemList& items = reloaded.Document().Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Raw(), expectedSword);
    ASSERT_EQ(items[0]->GetGems().size(), 1u);
    EXPECT_EQ(items[0]->GetGems()[0]->Raw(), gem);
    EXPECT_EQ(items[1]->Raw(), expectedRing);
    ASSERT_EQ(reloaded.Document().CorpseItems().size(), 1u);
    EXPECT_EQ(reloaded.Document().CorpseItems()[0]->Raw(), expectedPotion);
}

// --- Records of 1.04-1.06 ----------------------------------------------------------

// A record of 1.04-1.06 placed at (kind, row or slot, column).
ItemRecord NewKindAt(ItemRecord raw, LocationKind kind, int row, int column) {
    // Takes a finished record of any length, where RecordAt starts from a type number. Row or slot
    // comes before the column here too.
    DiabloItem item(raw);
    item.SetLocation(kind, row, column);
    return item.Raw();
}

class NewKindsTest : public ItemEditFormTest {
protected:
    void OpenCharacter() {
        // One item of each length side by side: the shield and the sword have 31 bytes, the potion
        // 15, the ear 26 and the last potion 27. The order gives the indices 0 to 4 that the tests
        // use.
        ItemRecord shield = test::MakeExtendedRecord("buc", 0, 0);
        SetBits(shield, kExtendedLayout.maxDurability, 12);
        SetBits(shield, kExtendedLayout.currentDurability, 11);
        SetBits(shield, kExtendedLayout.quality, 2);
        ItemRecord sword = test::MakeExtendedRecord("lsd", 0, 0);
        SetBits(sword, field::Socketed, 1);
        SetBits(sword, kExtendedLayout.quality, 2);
        OpenWith({{NewKindAt(shield, LocationKind::Equipped, bodyslot::Shield, 0)},
                  {NewKindAt(test::MakeSimpleRecord("hp1"), LocationKind::Belt, 1, 2)},
                  {NewKindAt(test::MakeEar26Record("Rival", 4, 42), LocationKind::Stash, 2, 3)},
                  {NewKindAt(sword, LocationKind::Inventory, 0, 4)},
                  {RecordAt(kPotion, LocationKind::Inventory, 3, 0)}});
    }
};

// Each kind is drawn where its record puts it and tells what it is.
TEST_F(NewKindsTest, EveryKindLiesAndIsHintedWhereItsRecordPutsIt) {
    OpenCharacter();
    EXPECT_EQ(form->ShieldShape->toolTip().toStdString(),
              "Buckler\nQuality: Normal\nDurability: 11 / 12\nWorn: Shield");
    // HintAt is asked for column 2, row 1 and the text says row 2, column 3, counting from 1. A
    // 15-byte item has neither quality nor durability, so its hint has just the name and the
    // place.
    EXPECT_EQ(form->BeltGrid->HintAt(2, 1).toolTip.toStdString(), "Minor Healing Potion\nBelt, row 2, column 3");
    EXPECT_EQ(form->StashGrid->HintAt(3, 2).toolTip.toStdString(),
              "Rival's ear\nBarbarian, level 42\nStash, row 3, column 4");
    // The 31-byte long sword covers its catalogue footprint, 3 rows by 2 columns.
    for (const auto& [column, row] : {std::pair{4, 0}, std::pair{5, 2}})
        EXPECT_EQ(form->InventoryGrid->HintAt(column, row).toolTip.toStdString(),
                  "Long Sword\nQuality: Normal\nInventory, row 1, column 5");
    EXPECT_EQ(form->InventoryGrid->HintAt(6, 0).toolTip.toStdString(), "Inventory slots");
}

// The property controls of a field the selected kind lacks are disabled,
// empty and say why; the fields it has are shown and changed.
TEST_F(NewKindsTest, ControlsOfFieldsAKindLacksAreDisabledEmptyAndSayWhy) {
    OpenCharacter();
    // The reason names the record's length, so the same controls can explain themselves
    // differently for the 26-byte ear.
    const std::string why = "This item's record (15 bytes, as releases 1.04 to 1.06 write it) has no such field";
    Click(form->BeltGrid, 2, 1);
    ASSERT_EQ(Selected(), &Item(1));
    for (QWidget* control : std::initializer_list<QWidget*>{
             form->CurrentDurabilityEdit, form->MaxDurabilityEdit, form->QuantityEdit, form->NameColorComboBox,
             form->UniqueItemComboBox, form->MagicStrengthEdit, form->MagicDWORD1Edit, form->MagicDWORD2Box}) {
        // An empty, locked box alone could be taken for a zero; the tooltip tells that the field
        // is not there at all.
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_EQ(control->toolTip().toStdString(), why) << control->objectName().toStdString();
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            EXPECT_TRUE(edit->text().isEmpty());
        }
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            EXPECT_EQ(list->currentIndex(), -1);
        }
    }
    EXPECT_FALSE(form->SocketedCheckBox->isEnabled());
    EXPECT_TRUE(form->ItemTypeComboBox->isEnabled());
    // The record holds a letter code and no type number, so the list has to find the entry that
    // stands for "hp1".
    EXPECT_EQ(form->ItemTypeComboBox->currentIndex(), 0x15A);
    EXPECT_EQ(form->RawDataLabel->text().toStdString(), "4A 4D 00 00 38 00 00 00 19 FC A3 C1 C5 80 00 ");

    // A type chosen for a simple item writes its code; the record stays 15 bytes.
    Choose(form->ItemTypeComboBox, 0x15E);
    // Choosing an entry goes the other way, from the list's number to the code "hp5". The length
    // is checked because a type written as a number would need a field this record lacks.
    EXPECT_EQ(Item(1).GetBaseCode(), "hp5");
    EXPECT_EQ(Item(1).Raw().size(), 15u);
    EXPECT_TRUE(Doc().Modified());

    // The 31-byte shield: every control of its fields, each with its own hint again.
    form->ShieldShape->setFocus();
    QTest::mouseClick(form->ShieldShape, Qt::LeftButton);
    ASSERT_EQ(Selected(), &Item(0));
    EXPECT_TRUE(form->CurrentDurabilityEdit->isEnabled());
    // The tooltip was replaced while the potion was selected, so going back to an item that has
    // the field has to restore the control's own hint.
    EXPECT_NE(form->CurrentDurabilityEdit->toolTip().toStdString(), why);
    EXPECT_EQ(form->CurrentDurabilityEdit->text().toStdString(), "11");
    Commit(form->MaxDurabilityEdit, "200");
    EXPECT_EQ(Item(0).GetMaxDurability(), 200u);
    // Reads the 8 bits from position 145 directly, so the value is known to lie where a 31-byte
    // record keeps it and not just where the getter looks.
    EXPECT_EQ(GetBits(Item(0).Raw(), {145, 8}), 200u);
    // Its quantity has 9 bits: more than 511 is refused.
    Commit(form->QuantityEdit, "600");
    // Nine bits hold up to 2^9 - 1 = 511. The limit in the message has to fit this kind of record,
    // as the 27-byte items allow 524287.
    EXPECT_EQ(Item(0).GetQuantity(), 0u);
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("511"), std::string::npos) << Messages().back();
    // 31 bytes in words of four give 8 words, the last one short, and so 7 blanks between them.
    // The 27-byte and 15-byte records are still shown byte by byte.
    EXPECT_EQ(form->RawDataLabel->text().count(QLatin1Char(' ')), 7) << "a 31-byte record in words of four bytes";
}

// A gem set into a 31-byte item is a 15-byte simple record of the gem's code;
// into a 27-byte item a 27-byte record, as always.
TEST_F(NewKindsTest, AGemSetIntoAThirtyOneByteItemIsAFifteenByteRecordOfItsCode) {
    OpenCharacter();
    Click(form->InventoryGrid, 4, 0);
    // The long sword is Item(3), and the click is on its corner at column 4, row 0.
    ASSERT_EQ(Selected(), &Item(3));
    ASSERT_TRUE(form->GemmingGroupBox->isVisible());
    Choose(form->GemTypeComboBox0, 5);  // Ruby
    ASSERT_EQ(Item(3).GetGems().size(), 1u);
    const DiabloItem& gem = *Item(3).GetGems()[0];
    // The gem's length follows the host's kind, and its type is given by a code. The type number
    // is derived from that code and has to be the same Ruby that the list offered.
    EXPECT_EQ(gem.Raw().size(), 15u);
    EXPECT_EQ(gem.GetItemType(), GemItemType(5, 0));
    EXPECT_EQ(gem.GetBaseCode(), BaseCodeOfType(GemItemType(5, 0)));
    EXPECT_EQ(gem.GetLocation().kind, LocationKind::Socket);
    EXPECT_EQ(Item(3).GetGemCount(), 1u);
    EXPECT_FALSE(form->GemSubQualComboBox0->isEnabled()) << "a 15-byte gem has no quality";

    // The saved file reads the gem back at its own length.
    ASSERT_TRUE(Doc().SaveCharacterData(path, host.dialogs));
    // Loads the file again into a document of its own. A gem of the wrong length would shift
    // everything behind it, and one more item does follow the sword, so the count of 5 checks this
    // too.
    CharacterDocument again(path, false);
    ASSERT_TRUE(again.LoadCharacterData(host.dialogs));
    ASSERT_EQ(again.Items().size(), 5u);
    ASSERT_EQ(again.Items()[3]->GetGems().size(), 1u);
    EXPECT_EQ(again.Items()[3]->GetGems()[0]->Raw(), gem.Raw());
}

// --- Drag and drop ----------------------------------------------------------------

// Drags data over a place of an editor and drops it there, as the window
// system delivers a drag: an enter and a move at the point, then the drop.
struct DropOutcome {
    // The move's answer and the drop's are kept apart, because a target has to give both: one
    // decides what the pointer shows and the other whether the item was taken.
    bool moveAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// The events are sent straight to the target, without a real drag. The enter has to come first, as
// a move without it is not what a target gets. The events only borrow `data`, which must live
// until the drop or leave is done.
DropOutcome DragOver(QWidget* target, QPoint at, const QMimeData& data, Qt::KeyboardModifiers keys = {}) {
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(target, &move);
    return {move.isAccepted(), false, move.dropAction()};
}

// Sends the drop even when the move was refused, which a window system would not do. The target
// therefore has to decide again at the drop and may not rely on having turned the move down.
DropOutcome DragAndDrop(QWidget* target, QPoint at, const QMimeData& data, Qt::KeyboardModifiers keys = {}) {
    DropOutcome outcome = DragOver(target, at, data, keys);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(target, &drop);
    outcome.dropAccepted = drop.isAccepted();
    // The action of the drop replaces that of the move. The caller passes it to EndItemDrag, where
    // the source learns whether its item has been moved.
    outcome.action = drop.dropAction();
    return outcome;
}

// Tests drag by hand: BeginItemDrag on the source gives the data, DragOver or DragAndDrop delivers
// it to a place, and EndItemDrag tells the source how it ended. Every drag that was begun is ended
// this way, as the program does it after its drag loop.
class DragDropTest : public ItemEditFormTest {
protected:
    // A second character with its own editor.
    TempDir otherDir;
    std::unique_ptr<TMDIChild> otherOwner;
    std::unique_ptr<TItemEditForm> otherForm;

    // The second character shares the host, so messages of either editor arrive in the same list.
    // It gets a folder and file name of its own, which the undo test finds again in a message.
    void OpenOther(std::vector<std::vector<ItemRecord>> groups) {
        SaveBuilder save;
        save.groups = std::move(groups);
        otherOwner = std::make_unique<TMDIChild>(otherDir.Write("other.d2s", save.Build()), false, host.dialogs);
        ASSERT_TRUE(otherOwner->Loaded());
        otherForm = std::make_unique<TItemEditForm>(*otherOwner, host);
        otherOwner->SetItemEditorWindow(otherForm.get());
        otherForm->show();
    }
    void TearDown() override {
        // The second editor and its character go first and in the same order as in the base: form,
        // modified mark, window. The test may have closed them already, so the owner is checked.
        otherForm.reset();
        if (otherOwner) otherOwner->Document().DiscardChanges();
        otherOwner.reset();
        ItemEditFormTest::TearDown();
    }
    static QPoint At(LocationGridWidget* grid, int column, int row) { return grid->CellRect(column, row).center(); }
    QPoint CorpseRow(int row) const {
        QTableWidget* list = form->CorpseStringGrid;
        return list->visualItemRect(list->item(row, 0)).center();
    }
    // The undo steps up to the present one.
    static int Steps(TMDIChild& character) { return character.History().Stack().index(); }
    // Brings a location into the form of a drop place, where the column stands before the row. For
    // a worn item the slot number is in the row, so the first ring slot reads {Equipped, 0,
    // Ring1}.
    static ItemPlace PlaceOf(const DiabloItem& item) {
        const ItemLocation at = item.GetLocation();
        return {at.kind, at.column, at.row};
    }
    static QColor PixelAt(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }
    // The type is written with its namespace because the helper function Rgb above has the same
    // name and would be found first.
    static QColor Colour(tallowby::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }
};

TEST_F(DragDropTest, AMoveInsideOneEditorShowsWhereTheItemGoesAndIsOneUndoStep) {
    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)}});
    // The address is kept to show later that the item was moved and not copied and deleted.
    DiabloItem* axe = &Item(0);
    // Held by its middle cell: the footprint under the pointer keeps that cell there.
    Click(form->InventoryGrid, 1, 1);
    std::unique_ptr<QMimeData> data = form->BeginItemDrag(1, 1);
    ASSERT_NE(data, nullptr);
    // The axe is held by the cell one column and one row from its corner. With the pointer on
    // column 3, row 2 the corner comes to column 2, row 1, and the outline is 2 columns by 3 rows
    // from there.
    const DropOutcome over = DragOver(form->StashGrid, At(form->StashGrid, 3, 2), *data);
    EXPECT_TRUE(over.moveAccepted);
    EXPECT_EQ(over.action, Qt::MoveAction);
    const auto preview = form->StashGrid->ShownDropPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->cells, (std::vector<FootprintOutline>{{2, 1, 2, 3}}));
    EXPECT_TRUE(preview->fits);
    // Column 2, row 3 is the lowest cell of that outline, away from the pointer, so the whole
    // footprint is coloured and not just the cell pointed at.
    EXPECT_EQ(PixelAt(form->StashGrid, At(form->StashGrid, 2, 3)), Colour(kDropFitsRgb));
    EXPECT_FALSE(Doc().Modified()) << "showing the footprint changes nothing";

    const DropOutcome dropped = DragAndDrop(form->StashGrid, At(form->StashGrid, 3, 2), *data);
    // The source is told the action after the drop. Inside one editor the item has already moved
    // by then, so nothing may be taken away a second time, and there is one undo step.
    form->EndItemDrag(dropped.action);
    EXPECT_TRUE(dropped.dropAccepted);
    EXPECT_FALSE(form->StashGrid->ShownDropPreview()) << "the footprint goes with the drop";
    ASSERT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(&Item(0), axe) << "the same item moved";
    EXPECT_EQ(PlaceOf(*axe), (ItemPlace{LocationKind::Stash, 2, 1}));
    EXPECT_EQ(Steps(*owner), 1);
    EXPECT_EQ(owner->History().UndoText(), "Move Item");

    // Dropped where it came from: nothing happens.
    Click(form->StashGrid, 2, 1);
    // Held by its corner and dropped on its corner, the axe would go where it lies. This counts as
    // a success without a change and leaves the undo history alone.
    data = form->BeginItemDrag(0, 0);
    form->EndItemDrag(DragAndDrop(form->StashGrid, At(form->StashGrid, 2, 1), *data).action);
    EXPECT_EQ(Steps(*owner), 1);
    EXPECT_EQ(PlaceOf(Item(0)), (ItemPlace{LocationKind::Stash, 2, 1}));

    // Onto the empty corpse: the corpse's warning, then the item lies there.
    data = form->BeginItemDrag(0, 0);
    // The corpse takes an item on any row, and row 4 of an empty corpse gives the first place. The
    // drop goes to the viewport, where the rows are.
    form->EndItemDrag(DragAndDrop(form->CorpseStringGrid->viewport(), CorpseRow(4), *data).action);
    EXPECT_TRUE(Messages().empty()) << "the warning waits for the drop to end";
    // The warning is put off until the events are processed. A message box opened within the drop
    // would hold up the source of the drag, which is still waiting for it to end.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Doc().Items().empty());
    ASSERT_EQ(Doc().CorpseItems().size(), 1u);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "WARNING: If you die while you have a corpse there is no second corpse produced. (you can lose "
                  "stuff)"});
    EXPECT_EQ(Steps(*owner), 2);

    // The two moves are taken back one by one. With both gone the character is as it was loaded,
    // and the modified mark goes too.
    owner->History().Undo();
    owner->History().Undo();
    ASSERT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(PlaceOf(Item(0)), (ItemPlace{LocationKind::Inventory, 0, 0}));
    EXPECT_FALSE(Doc().Modified());
}

// The status bar still shows the hint the pointer left where the drag began;
// a drop tells where the item lies now, wherever the focus is.
TEST_F(DragDropTest, ADropTellsTheStatusBarWhereTheItemLiesNow) {
    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)}});
    QMainWindow frame;
    frame.statusBar();
    form->setParent(&frame);
    frame.setCentralWidget(form.get());
    frame.show();
    Click(form->InventoryGrid, 0, 0);
    const QPointF at = form->InventoryGrid->CellRect(0, 1).center();
    // Puts the axe's old place into the status bar, as a pointer would just before a drag. No move
    // follows after the drop, so the text can only change through the drop itself.
    QMouseEvent move(QEvent::MouseMove, at, form->InventoryGrid->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form->InventoryGrid, &move);
    ASSERT_EQ(frame.statusBar()->currentMessage().toStdString(),
              form->InventoryGrid->HintAt(0, 0).statusTip.toStdString());
    // Takes the focus away from both grids, so the new text cannot come from a grid telling of its
    // focused cell.
    form->IdentifiedCheckBox->setFocus();

    std::unique_ptr<QMimeData> data = form->BeginItemDrag(0, 0);
    // Held by its corner and dropped on column 2, row 1, told as "row 2, column 3".
    form->EndItemDrag(DragAndDrop(form->StashGrid, At(form->StashGrid, 2, 1), *data).action);
    ASSERT_EQ(PlaceOf(Item(0)), (ItemPlace{LocationKind::Stash, 2, 1}));
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), form->StashGrid->HintAt(2, 1).statusTip.toStdString());
    EXPECT_TRUE(frame.statusBar()->currentMessage().endsWith("Stash, row 2, column 3"));
    form->setParent(nullptr);
}

TEST_F(DragDropTest, ADropWhereTheItemDoesNotFitChangesNothing) {
    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)},
              {RecordAt(kRing, LocationKind::Inventory, 0, 5)},
              {RecordAt(kShortSword, LocationKind::Equipped, bodyslot::Weapon, 0)}});
    // The bytes of the whole character. Comparing them after each case would also show a change
    // that leaves the number of items alone.
    const std::vector<std::uint8_t> before = Doc().TakeSnapshot().bytes;
    struct Case {
        const char* what;
        int column;  // of the item picked up in the inventory
        QWidget* target;
        QPoint at;
    };
    // The axe is 2 columns wide and 3 rows high. From column 5 of the stash it would need column
    // 6, past the game's last column 5; from row 2 of the cube it would reach row 4, past the last
    // row 3.
    const Case cases[] = {
        {"a ring onto the axe", 5, form->InventoryGrid, At(form->InventoryGrid, 1, 2)},
        {"a ring onto the column past the game's inventory", 5, form->InventoryGrid, At(form->InventoryGrid, 10, 0)},
        {"the axe reaching past the stash's edge", 0, form->StashGrid, At(form->StashGrid, 5, 0)},
        {"the axe reaching into row 4", 0, form->CubeGrid, At(form->CubeGrid, 0, 2)},
        {"the axe onto the worn sword", 0, form->WeaponShape, form->WeaponShape->rect().center()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every item of the cases is picked up in row 0 of the inventory, so the column alone
        // names it: 0 for the axe, 5 for the ring.
        Click(form->InventoryGrid, c.column, 0);
        std::unique_ptr<QMimeData> data = form->BeginItemDrag(0, 0);
        ASSERT_NE(data, nullptr);
        const DropOutcome over = DragOver(c.target, c.at, *data);
        EXPECT_FALSE(over.moveAccepted) << "the drag shows that it does not fit";
        // A grid shows the footprint where the item would lie, drawn in the colour of refusal,
        // while a body slot has only a yes or no to show. Here it has to be a "no", which is
        // different from no preview at all.
        if (auto* grid = qobject_cast<LocationGridWidget*>(c.target)) {
            ASSERT_TRUE(grid->ShownDropPreview());
            EXPECT_FALSE(grid->ShownDropPreview()->fits);
            ASSERT_EQ(grid->ShownDropPreview()->cells.size(), 1u);
            const FootprintOutline& cells = grid->ShownDropPreview()->cells.front();
            EXPECT_EQ(PixelAt(grid, grid->CellRect(cells.column, cells.row).topLeft() + QPoint(5, 12)),
                      Colour(kDropRefusedRgb));
        } else {
            EXPECT_EQ(qobject_cast<SlotShape*>(c.target)->ShownDropPreview(), std::optional<bool>(false));
        }
        // The drop is delivered in spite of the refusal, and the target has to turn it down again
        // without changing anything.
        const DropOutcome dropped = DragAndDrop(c.target, c.at, *data);
        form->EndItemDrag(dropped.action);
        EXPECT_FALSE(dropped.dropAccepted);
        EXPECT_EQ(Doc().TakeSnapshot().bytes, before);
        EXPECT_EQ(Steps(*owner), 0);
        EXPECT_FALSE(Doc().Modified());
    }
    EXPECT_TRUE(Messages().empty());
    // A drag that leaves the place takes its footprint along.
    Click(form->InventoryGrid, 5, 0);
    std::unique_ptr<QMimeData> data = form->BeginItemDrag(0, 0);
    DragOver(form->InventoryGrid, At(form->InventoryGrid, 1, 1), *data);
    QDragLeaveEvent leave;
    QApplication::sendEvent(form->InventoryGrid, &leave);
    form->EndItemDrag(Qt::IgnoreAction);
    // The leave event clears the preview. Without it the footprint would stay painted in a grid
    // the pointer has left.
    EXPECT_FALSE(form->InventoryGrid->ShownDropPreview());
}

TEST_F(DragDropTest, ALongCorpseShowsTheDropOnTheRowUnderThePointer) {
    // A corpse of more items than the game's 15: the refusal is drawn on the
    // row the pointer is over, past the 15th too.
    std::vector<std::vector<ItemRecord>> corpse(17, {RecordAt(kPotion, LocationKind::Inventory, 0, 0)});
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}}, corpse);
    QTableWidget* list = form->CorpseStringGrid;
    // Row 16 lies below the visible part. It has to be scrolled into view, as the pointer could
    // not be over it otherwise.
    list->scrollToItem(list->item(16, 0));
    Click(form->InventoryGrid, 0, 0);
    std::unique_ptr<QMimeData> data = form->BeginItemDrag(0, 0);
    ASSERT_NE(data, nullptr);
    // The row is red before the drag, since it is past the limit. The colour is kept to check that
    // the preview gives it back and does not simply clear it.
    const QColor past = list->item(16, 0)->background().color();  // red: past the game's 15
    DragOver(list->viewport(), list->visualItemRect(list->item(16, 0)).center(), *data);
    EXPECT_EQ(list->item(16, 0)->background().color(), Colour(kDropRefusedRgb));
    // Row 14 is the last of the game's 15 and has no background of its own. A preview held to
    // those rows would have painted it instead of the row under the pointer.
    EXPECT_FALSE(list->item(14, 0)->data(Qt::BackgroundRole).isValid());
    QDragLeaveEvent leave;
    QApplication::sendEvent(list->viewport(), &leave);
    form->EndItemDrag(Qt::IgnoreAction);
    EXPECT_EQ(list->item(16, 0)->background().color(), past);
}

TEST_F(DragDropTest, BetweenCharactersADropMovesAndCtrlCopiesOneLinkedStepInEachCharacterChanged) {
    // Quality 4 marks the ring, so that its copy in the other character can be recognised.
    const ItemRecord ring = Changed(RecordAt(kRing, LocationKind::Stash, 1, 1), [](DiabloItem& i) { i.SetQuality(4); });
    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)}, {ring}});
    OpenOther({{RecordAt(kPotion, LocationKind::Cube, 0, 0)}});
    CharacterDocument& other = otherOwner->Document();

    Click(form->InventoryGrid, 0, 0);
    std::unique_ptr<QMimeData> data = form->BeginItemDrag(0, 0);
    // The potion holds the cube's first cell. The axe fits beside it in columns 1 and 2.
    const DropOutcome moved = DragAndDrop(otherForm->CubeGrid, At(otherForm->CubeGrid, 1, 0), *data);
    form->EndItemDrag(moved.action);
    EXPECT_EQ(moved.action, Qt::MoveAction);
    // The axe is gone from this character only after EndItemDrag was told of the move; the target
    // has already made its own copy.
    ASSERT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(Item(0).GetItemType(), kRing);
    ASSERT_EQ(other.Items().size(), 2u);
    EXPECT_EQ(other.Items()[1]->GetItemType(), kAxe);
    EXPECT_EQ(PlaceOf(*other.Items()[1]), (ItemPlace{LocationKind::Cube, 1, 0}));
    // One step in each character, both with the same name, although a single drop made them.
    EXPECT_EQ(Steps(*owner), 1);
    EXPECT_EQ(Steps(*otherOwner), 1);
    EXPECT_EQ(owner->History().UndoText(), "Move Item");
    EXPECT_EQ(otherOwner->History().UndoText(), "Move Item");

    // Ctrl held: a copy there, this character unchanged.
    Click(form->StashGrid, 1, 1);
    data = form->BeginItemDrag(0, 0);
    const DropOutcome copied =
        DragAndDrop(otherForm->RingShape1, otherForm->RingShape1->rect().center(), *data, Qt::ControlModifier);
    form->EndItemDrag(copied.action);
    EXPECT_EQ(copied.action, Qt::CopyAction);
    // Ending the drag with a copy leaves the source as it is, so its step count stays at 1 while
    // the other's goes to 2.
    ASSERT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(Steps(*owner), 1);
    ASSERT_EQ(other.Items().size(), 3u);
    EXPECT_EQ(other.Items()[2]->GetQuality(), 4u);
    EXPECT_EQ(PlaceOf(*other.Items()[2]), (ItemPlace{LocationKind::Equipped, 0, bodyslot::Ring1}));
    EXPECT_EQ(Steps(*otherOwner), 2);
    EXPECT_EQ(otherOwner->History().UndoText(), "Copy Item");

    // The move's two steps are linked: its half here is not undone alone
    // while the other character has changed since, and the undo says why.
    const QString why = owner->History().Undo();
    // Undo returns an empty text when it worked and the reason when it did not. The copy made
    // later in the other character stands in the way, and nothing may be undone on just one side,
    // or the axe would be in both characters.
    EXPECT_NE(why.indexOf("other.d2s, which has changed since"), -1) << why.toStdString();
    EXPECT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(other.Items().size(), 3u);
    // Once the copy is undone there, one undo takes the move back in both;
    // a redo in either brings it back in both.
    EXPECT_TRUE(otherOwner->History().Undo().isEmpty());
    // One call changes both documents: the axe is back here and gone there. Neither of them is
    // modified any more, as each is again what its file holds.
    EXPECT_TRUE(owner->History().Undo().isEmpty());
    EXPECT_EQ(Doc().Items().size(), 2u);
    EXPECT_EQ(other.Items().size(), 1u);
    EXPECT_FALSE(Doc().Modified());
    EXPECT_FALSE(other.Modified());
    // The redo is started from the other character this time, since either half has to bring the
    // other along.
    EXPECT_TRUE(otherOwner->History().Redo().isEmpty());
    EXPECT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(other.Items().size(), 2u);
    EXPECT_TRUE(otherOwner->History().Undo().isEmpty());
    EXPECT_EQ(Doc().Items().size(), 2u);
    EXPECT_EQ(other.Items().size(), 1u);

    // Moved again and the other character closed unsaved: its file does not
    // hold the move, so the half here may be undone, never redone.
    EXPECT_TRUE(owner->History().Redo().isEmpty());
    ASSERT_EQ(Doc().Items().size(), 1u);
    // The form goes before its window, as in TearDown, which finds nothing left to do for the
    // second character afterwards.
    otherForm.reset();
    otherOwner->Document().DiscardChanges();
    otherOwner.reset();
    EXPECT_TRUE(owner->History().Undo().isEmpty());
    EXPECT_EQ(Doc().Items().size(), 2u);
    // The other character is closed, so a redo would take the axe away here without it arriving
    // anywhere. The undo before was still allowed because the closed file never received the axe.
    EXPECT_NE(owner->History().Redo().indexOf("which is closed and whose file does not hold the move"), -1);
    EXPECT_EQ(Doc().Items().size(), 2u);
}

TEST_F(DragDropTest, AnItemFromAnotherProgramArrivesWithItsGemsAndTheMoveIsToldBack) {
    OpenWith({{RecordAt(kRing, LocationKind::Inventory, 0, 0)}});
    // The sword belongs to no character. Its two gems are there to show that the payload carries
    // more than the bare record.
    DiabloItem sword(RecordAt(kShortSword, LocationKind::Stash, 0, 0));
    sword.SetSocketed(true);
    sword.AddGem(MakeGemRecordOf(kRuby));
    sword.AddGem(MakeGemRecordOf(kPerfectSkull));

    // The payload alone, as another program's drag holds it.
    std::unique_ptr<QMimeData> foreign(MakeItemMimeData(MakeClipboardPayload(sword)));
    // The data holds no marker of this program, so there is no editor to be told. The drop is
    // still a move, because that is what was asked for without Ctrl.
    const DropOutcome dropped = DragAndDrop(form->InventoryGrid, At(form->InventoryGrid, 4, 1), *foreign);
    EXPECT_TRUE(dropped.dropAccepted);
    EXPECT_EQ(dropped.action, Qt::MoveAction);
    ASSERT_EQ(Doc().Items().size(), 2u);
    EXPECT_EQ(PlaceOf(Item(1)), (ItemPlace{LocationKind::Inventory, 4, 1}));
    ASSERT_EQ(Item(1).GetGems().size(), 2u);
    EXPECT_EQ(Item(1).GetGems()[1]->GetItemType(), kPerfectSkull);
    EXPECT_EQ(owner->History().UndoText(), "Move Item");

    // Another running copy of this program: its drag names its process and
    // the folder of its item file, where the move is told back.
    QTemporaryDir other(QDir::tempPath() + "/tallowby-drag-XXXXXX");
    ASSERT_TRUE(other.isValid());
    // Repeats the layout of another copy's drag: a folder named like its temporary ones, a
    // numbered folder in it and the item file inside.
    const std::filesystem::path folder = std::filesystem::path(other.path().toStdString()) / "1";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteItemFile((folder / "Short Sword.ite").string(), sword, false));
    // The last two numbers are the column and row by which the item is held, here its corner.
    // Together with the file's address they make the drag look like one from another process of
    // this program.
    foreign->setData(DragMarker::kMimeType, "1 1 1 0 0");
    foreign->setUrls({QUrl::fromLocalFile(QString::fromStdString((folder / "Short Sword.ite").string()))});
    EXPECT_TRUE(DragAndDrop(form->StashGrid, At(form->StashGrid, 3, 0), *foreign).dropAccepted);
    EXPECT_EQ(Doc().Items().size(), 3u);
    // The mark is an empty file named "moved" beside the item file. The source looks for it to
    // learn that its item was taken and not just its file copied.
    EXPECT_TRUE(std::filesystem::exists(folder / "moved"));
    std::filesystem::remove(folder / "moved");
    // Nothing is written into a folder that is no drag's.
    const std::filesystem::path elsewhere = dir.Path() / "tallowby-drag-AbC123" / "1";
    std::filesystem::create_directories(elsewhere);
    foreign->setUrls({QUrl::fromLocalFile(QString::fromStdString((elsewhere / "Short Sword.ite").string()))});
    EXPECT_TRUE(DragAndDrop(form->StashGrid, At(form->StashGrid, 5, 0), *foreign).dropAccepted);
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "moved"));
    // A "moved" already there, a link to a file of the user's, is never
    // written through.
    const std::filesystem::path precious = dir.Path() / "precious.txt";
    { std::ofstream(precious) << "keep"; }
    // The link stands where the mark would be made. Opening it for writing would empty the file it
    // leads to, so the size of 4 bytes, the word "keep", shows that it was left alone.
    std::filesystem::create_symlink(precious, folder / "moved");
    foreign->setUrls({QUrl::fromLocalFile(QString::fromStdString((folder / "Short Sword.ite").string()))});
    EXPECT_TRUE(DragAndDrop(form->StashGrid, At(form->StashGrid, 1, 0), *foreign).dropAccepted);
    EXPECT_EQ(std::filesystem::file_size(precious), 4u);
    std::filesystem::remove(folder / "moved");
    // Five items are there by now: the ring, the sword in the inventory and three in the stash.
    // Two undos take back the last two drops and leave the ring, the sword at column 4, row 1 and
    // the stash's sword at column 3.
    owner->History().Undo();
    owner->History().Undo();

    // The source's side: it takes the item away when the other copy said it moved it ...
    Click(form->InventoryGrid, 0, 0);
    std::unique_ptr<QMimeData> data = form->BeginItemDrag(0, 0);
    const QString file = data->urls().at(0).toLocalFile();
    // Plays the part of the other copy by making the mark beside the item file of this drag,
    // before the drag ends here.
    QFile mark(QFileInfo(file).dir().filePath("moved"));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.close();
    const int steps = Steps(*owner);
    form->EndItemDrag(Qt::MoveAction);
    // The ring is taken away as one step, which leaves the two swords.
    EXPECT_EQ(Doc().Items().size(), 2u);
    EXPECT_EQ(Steps(*owner), steps + 1);
    // The other copy makes its drop after the drag has ended here: its word
    // may come a moment later.
    Click(form->InventoryGrid, 4, 1);
    data = form->BeginItemDrag(0, 0);
    form->EndItemDrag(Qt::MoveAction);
    // A move was reported but there is no mark yet, so the item has to stay for now. Removing it
    // at once would lose it if the taker was only a file manager.
    EXPECT_EQ(Doc().Items().size(), 2u);
    QFile late(QFileInfo(data->urls().at(0).toLocalFile()).dir().filePath("moved"));
    ASSERT_TRUE(late.open(QIODevice::WriteOnly));
    late.close();
    // The wait lets the editor's own checking run and ends as soon as the sword is gone; five
    // seconds is the most it may take.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Doc().Items().size() == 1; }, 5000));
    EXPECT_EQ(Steps(*owner), steps + 2);
    // ... and keeps it when a file manager took the item file.
    Click(form->StashGrid, 3, 0);
    data = form->BeginItemDrag(0, 0);
    form->EndItemDrag(Qt::MoveAction);
    // Waits a little without ever making the mark. The stash's sword has to be still there
    // afterwards, with no further undo step.
    QTest::qWait(300);
    EXPECT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(Steps(*owner), steps + 2);
}

TEST_F(DragDropTest, ADragCarriesTheClipboardPayloadAndTheItemFileSaveWrites) {
    DiabloItem ring(Changed(RecordAt(kRing, LocationKind::Inventory, 2, 3), [](DiabloItem& i) { i.SetQuality(4); }));
    OpenWith({{ring.Raw()}});
    Click(form->InventoryGrid, 3, 2);
    // The description is in no record, so it can only reach the dragged file if the drag writes it
    // the way the Save button does.
    Commit(form->ItemDescriptionEdit, "for the sorceress");
    std::unique_ptr<QMimeData> data = form->BeginItemDrag(0, 0);
    ASSERT_NE(data, nullptr);
    // The drag offers the same item in several forms: the payload other editors read, a marker by
    // which this program knows its own drags, and a file for everything else.
    EXPECT_EQ(ItemPayloadOf(*data), MakeClipboardPayload(Item(0)));
    const auto marker = DragMarker::Of(*data);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->FromThisProcess());

    ASSERT_EQ(data->urls().size(), 1);
    const QString file = data->urls().front().toLocalFile();
    EXPECT_EQ(QFileInfo(file).fileName(), DragFileName(Item(0)));
    EXPECT_TRUE(QFileInfo(file).fileName().endsWith(".ite"));
    const std::string saved = dir.File("saved.ite");
    // Saves the same item through the dialog, to have a file to compare with byte for byte.
    host.dialogs.fileNames.push_back(saved);
    QTest::mouseClick(form->SaveButton, Qt::LeftButton);
    QFile dragged(file);
    QFile written(QString::fromStdString(saved));
    ASSERT_TRUE(dragged.open(QIODevice::ReadOnly));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(dragged.readAll(), written.readAll()) << "the description included";
    form->EndItemDrag(Qt::CopyAction);

    // The next drag's file replaces this one's.
    data = form->BeginItemDrag(0, 0);
    // Beginning a new drag removes the file of the last one, so the files do not pile up. It is
    // kept until then, since a receiver may still be reading it after the drag has ended.
    EXPECT_FALSE(QFileInfo::exists(file));
    form->EndItemDrag(Qt::IgnoreAction);
    EXPECT_EQ(Steps(*owner), 0);

    // Nothing selected: nothing to drag.
    Click(form->StashGrid, 0, 0);
    // An empty place gives no data, and a caller has to be ready for the null pointer.
    EXPECT_EQ(form->BeginItemDrag(0, 0), nullptr);
}

TEST_F(DragDropTest, DroppedItemFilesAreLoadedWhereTheyFitAndADamagedOneSaysSo) {
    OpenWith({{RecordAt(kAxe, LocationKind::Stash, 0, 0)}});
    // The file places the ring in the cube, but the drop decides: it has to lie in the belt
    // afterwards.
    DiabloItem ring(RecordAt(kRing, LocationKind::Cube, 1, 1));
    ring.SetDescription("lucky");
    const std::string good = dir.File("ring.ite");
    ASSERT_TRUE(WriteItemFile(good, ring, false));
    // Ten bytes are fewer than any item record here has, so the file must be refused as damaged.
    const std::string damaged = dir.Write("broken.item", std::vector<std::uint8_t>(10, 0x4a));

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(good))});
    const DropOutcome loaded = DragAndDrop(form->BeltGrid, At(form->BeltGrid, 2, 1), files);
    EXPECT_TRUE(loaded.dropAccepted);
    // The file was offered for copying or moving. Answering with a move would allow the file
    // manager to delete it.
    EXPECT_EQ(loaded.action, Qt::CopyAction) << "a file manager keeps its file";
    ASSERT_EQ(Doc().Items().size(), 2u);
    EXPECT_EQ(PlaceOf(Item(1)), (ItemPlace{LocationKind::Belt, 2, 1}));
    EXPECT_EQ(Item(1).GetDescription(), "lucky");
    EXPECT_EQ(owner->History().UndoText(), "Load Item");
    EXPECT_TRUE(std::filesystem::exists(good));

    // Over the axe it does not fit: nothing is replaced.
    EXPECT_FALSE(DragAndDrop(form->StashGrid, At(form->StashGrid, 1, 1), files).dropAccepted);
    EXPECT_EQ(Doc().Items().size(), 2u);
    // The refused drop adds no step, so the loaded ring's is still the only one. Loading with the
    // button would have replaced the axe; a drop does not.
    EXPECT_EQ(Steps(*owner), 1);

    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(damaged))});
    const DropOutcome refused = DragAndDrop(form->InventoryGrid, At(form->InventoryGrid, 0, 0), files);
    EXPECT_FALSE(refused.dropAccepted);
    ASSERT_EQ(host.dialogs.shown.size(), 1u);
    // rfind with position 0 looks at the beginning only, so this asks whether the text starts with
    // the general line. The reason after it is left open.
    EXPECT_EQ(host.dialogs.shown[0].text.rfind("Error opening file\n\n", 0), 0u) << host.dialogs.shown[0].text;
    EXPECT_EQ(host.dialogs.shown[0].caption, "Error opening file");
    EXPECT_EQ(Doc().Items().size(), 2u);
    EXPECT_EQ(Steps(*owner), 1);
}

TEST_F(DragDropTest, SeveralSelectedItemsAreDraggedTogetherKeepingTheirArrangement) {
    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)},
              {RecordAt(kRing, LocationKind::Inventory, 1, 2)},
              {RecordAt(kPotion, LocationKind::Inventory, 3, 7)}});
    OpenOther({});
    Click(form->InventoryGrid, 0, 0);
    // The ring lies at column 2, row 1, next to the axe. Together they cover columns 0 to 2 and
    // rows 0 to 2, and their arrangement is measured from the corner of that area.
    QTest::mouseClick(form->InventoryGrid, Qt::LeftButton, Qt::ControlModifier, At(form->InventoryGrid, 2, 1));
    ASSERT_EQ(Model().SelectedItems().size(), 2u);
    // A press on one of them keeps both selected, so that they can be
    // dragged; the button coming up without a drag selects that one.
    QTest::mousePress(form->InventoryGrid, Qt::LeftButton, {}, At(form->InventoryGrid, 1, 2));
    // The press alone must not reduce the selection to one, because at this moment it is not known
    // whether a drag will follow. Only the release without a drag decides it.
    EXPECT_EQ(Model().SelectedItems().size(), 2u);
    QTest::mouseRelease(form->InventoryGrid, Qt::LeftButton, {}, At(form->InventoryGrid, 1, 2));
    EXPECT_EQ(Model().SelectedItems().size(), 1u);
    QTest::mouseClick(form->InventoryGrid, Qt::LeftButton, Qt::ControlModifier, At(form->InventoryGrid, 2, 1));
    ASSERT_EQ(Model().SelectedItems().size(), 2u);

    // Held by the axe's top-left cell, the corner of the cells both cover.
    std::unique_ptr<QMimeData> data = form->BeginItemDrag(0, 0);
    ASSERT_NE(data, nullptr);
    // A list format of its own carries several items. The format for one item is left out, so that
    // a receiver that knows only that one does not take the first and believe it has everything.
    EXPECT_TRUE(data->hasFormat(QtClipboardTransport::kListMimeType));
    EXPECT_FALSE(ItemPayloadOf(*data)) << "one item's payload would carry only one of them";
    EXPECT_EQ(data->urls().size(), 2) << "an item file for each";

    // Into the other character's stash: both, as they lay, and one step there and here.
    DragOver(otherForm->StashGrid, At(otherForm->StashGrid, 3, 0), *data);
    ASSERT_TRUE(otherForm->StashGrid->ShownDropPreview());
    // The axe's corner goes to column 3, row 0. The ring lay 2 columns and 1 row from it and comes
    // to column 5, row 1. Each outline is column, row, columns, rows.
    EXPECT_EQ(otherForm->StashGrid->ShownDropPreview()->cells,
              (std::vector<FootprintOutline>{{3, 0, 2, 3}, {5, 1, 1, 1}}));
    const DropOutcome dropped = DragAndDrop(otherForm->StashGrid, At(otherForm->StashGrid, 3, 0), *data);
    form->EndItemDrag(dropped.action);
    EXPECT_TRUE(dropped.dropAccepted);
    const ItemList& other = otherOwner->Document().Items();
    ASSERT_EQ(other.size(), 2u);
    EXPECT_EQ(PlaceOf(*other[0]), (ItemPlace{LocationKind::Stash, 3, 0}));
    EXPECT_EQ(PlaceOf(*other[1]), (ItemPlace{LocationKind::Stash, 5, 1}));
    ASSERT_EQ(Doc().Items().size(), 1u);
    EXPECT_EQ(Item(0).GetItemType(), kPotion);
    // Two items moved, yet each character has one step, so one undo takes back the drop as a
    // whole.
    EXPECT_EQ(Steps(*owner), 1);
    EXPECT_EQ(Steps(*otherOwner), 1);

    // Where one of them does not fit, none moves.
    Click(otherForm->StashGrid, 3, 0);
    QTest::mouseClick(otherForm->StashGrid, Qt::LeftButton, Qt::ControlModifier, At(otherForm->StashGrid, 5, 1));
    data = otherForm->BeginItemDrag(0, 0);
    // At column 6, row 1 the axe would cover columns 6 and 7 and rows 1 to 3, which includes the
    // potion at column 7, row 3. The ring alone would have room, but the group goes together or
    // not at all.
    const DropOutcome refused = DragAndDrop(form->InventoryGrid, At(form->InventoryGrid, 6, 1), *data);
    otherForm->EndItemDrag(refused.action);
    EXPECT_FALSE(refused.dropAccepted) << "the axe would lie on the potion";
    EXPECT_EQ(other.size(), 2u);
    EXPECT_EQ(Doc().Items().size(), 1u);
}

TEST(DragMarkerTest, OnlyAWholeMarkerIsRead) {
    // The four numbers are the editor, the drag, and the column and row held. They differ from
    // each other, so a mix-up in reading them back would be seen.
    const DragMarker here = DragMarker::Here(7, 9, 2, 1);
    QMimeData data;
    data.setData(DragMarker::kMimeType, here.Bytes());
    const auto read = DragMarker::Of(data);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->FromThisProcess());
    EXPECT_EQ(read->editor, 7u);
    EXPECT_EQ(read->drag, 9u);
    EXPECT_EQ(read->grabColumn, 2);
    EXPECT_EQ(read->grabRow, 1);
    // The marker is exactly five numbers parted by blanks. It comes from outside the program, so
    // too few, too many, letters and bytes that are no text all have to give nothing and not a
    // half-filled marker.
    for (const char* bad : {"", "1 2 3 4", "1 2 3 4 5 6", "a 2 3 4 5", "1 2 3 x 5", "\xff\xfe 1 1 1 1"}) {
        data.setData(DragMarker::kMimeType, bad);
        EXPECT_FALSE(DragMarker::Of(data)) << bad;
    }
    // A held cell past any grid counts as the corner.
    data.setData(DragMarker::kMimeType, "1 2 3 -1 99");
    ASSERT_TRUE(DragMarker::Of(data));
    // Both -1 and 99 become 0. The held cell is subtracted from the cell under the pointer, and a
    // number past any grid would put the item far outside.
    EXPECT_EQ(DragMarker::Of(data)->grabColumn, 0);
    EXPECT_EQ(DragMarker::Of(data)->grabRow, 0);
    EXPECT_FALSE(DragMarker::Of(QMimeData()));
}

TEST(DragFileNameTest, NamedAfterTheItemWithoutCharactersNoFileNameHolds) {
    EXPECT_EQ(DragFileName(DiabloItem(MakeRecord(kPotion))), "Full Rejuvenation potion.ite");
    // The slash and the colon each become an underscore. With the slash left in, the name would
    // lead into a folder.
    EXPECT_EQ(DragFileName(DiabloItem(MakeEarRecord("a/b:c"))), "a_b_c's ear.ite");
    // A name that starts with a dot gets "item" in front, so "..'s ear" becomes "item..'s ear" and
    // can neither be hidden nor be taken for the folder above.
    EXPECT_EQ(DragFileName(DiabloItem(MakeEarRecord(".."))), "item..'s ear.ite");
}

// --- As players meet it ---------------------------------------------------------------

constexpr unsigned kJavelin = 0x2F;
// The type list's text for it begins with "Super", which the type-ahead test below types letter by
// letter.
constexpr unsigned kSuperHealing = 0x15E;

// A grid's mnemonic pressed while a box has the focus stores the box and goes
// to that grid, never to the place of the selected item.
TEST_F(ItemEditFormTest, AGridsMnemonicInABoxGoesToThatGrid) {
    // The javelin on the weapon slot stays selected all through the test. None of the grids named
    // by a mnemonic holds it, so a focus that goes to the selected item's place is told apart from
    // one that goes to the grid.
    OpenWith({{RecordAt(kJavelin, LocationKind::Equipped, bodyslot::Weapon, 0)},
              {RecordAt(kPotion, LocationKind::Inventory, 1, 2)}});
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(form->WeaponShape, Qt::LeftButton);
    ASSERT_EQ(Selected(), &Item(0));
    const struct {
        Qt::Key key;
        QWidget* target;
    } cases[] = {{Qt::Key_I, form->InventoryGrid},
                 {Qt::Key_A, form->StashGrid},
                 {Qt::Key_C, form->CubeGrid},
                 {Qt::Key_B, form->BeltGrid},
                 {Qt::Key_P, form->CorpseStringGrid}};
    int quantity = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target->objectName().toStdString());
        QLineEdit* box = form->QuantityEdit;
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box->hasFocus());
        box->selectAll();
        // A new number for each round, from 11 to 15, so the stored quantity proves that this
        // round's text was taken over and not that of an earlier one.
        QTest::keyClicks(box, QString::number(++quantity));
        QTest::keyClick(box, c.key, Qt::AltModifier);
        // Storing the box refreshes the window, and that refresh must not pull the focus back to
        // the weapon slot after the mnemonic has sent it to the grid.
        EXPECT_EQ(QApplication::focusWidget(), c.target);
        EXPECT_EQ(Item(0).GetQuantity(), static_cast<unsigned>(quantity));  // the box was stored
        EXPECT_EQ(Selected(), &Item(0));                                    // nothing else was chosen
    }
    // The arrow keys then act in the grid named.
    form->InventoryGrid->setFocus(Qt::ShortcutFocusReason);
    QTest::keyClick(form->QuantityEdit, Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), form->InventoryGrid);
    // Puts the current cell above the potion, so one step down reaches it at row 1.
    Click(form->InventoryGrid, 2, 0);
    QTest::keyClick(form->InventoryGrid, Qt::Key_Down);
    EXPECT_EQ(Selected(), &Item(1));
    EXPECT_EQ(Item(0).GetItemType(), kJavelin);
}

// The base type list's type-ahead and arrow keys show entries; the item
// changes once, when the user settles on one, as one undo step.
TEST_F(ItemEditFormTest, AListsChoiceIsAppliedOnceWhenTheUserSettles) {
    OpenWith({{RecordAt(kJavelin, LocationKind::Equipped, bodyslot::Weapon, 0)}});
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(form->WeaponShape, Qt::LeftButton);
    ASSERT_EQ(Selected(), &Item(0));
    // count() is the number of steps in the history, including one that was undone and could be
    // redone; the checks below rely on that.
    QUndoStack& stack = owner->History().Stack();
    QComboBox* types = form->ItemTypeComboBox;
    types->setFocus(Qt::TabFocusReason);

    // Return settles: one step, undone at once. (A blank would open the
    // list's drop-down, whose choices settle as they are made.)
    QTest::keyClicks(types, "Super");
    // Five letters have moved the list's entry up to five times. The item is unchanged and the
    // history empty until Return.
    EXPECT_EQ(types->currentIndex(), static_cast<int>(kSuperHealing));
    EXPECT_EQ(Item(0).GetItemType(), kJavelin);
    EXPECT_EQ(stack.count(), 0);
    QTest::keyClick(types, Qt::Key_Return);
    EXPECT_EQ(Item(0).GetItemType(), kSuperHealing);
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText().toStdString(), "Item Type");
    // The list has to follow the undo, although the focus is still on it and the user has chosen
    // nothing.
    owner->History().Undo();
    EXPECT_EQ(Doc().Items().at(0)->GetItemType(), kJavelin);
    EXPECT_EQ(types->currentIndex(), static_cast<int>(kJavelin));

    // The focus leaving settles too; Escape goes back to the item's own entry.
    ASSERT_TRUE(types->hasFocus());
    // Two steps down from the javelin show the entry two further on. The item changes once, when
    // the focus goes to the next box.
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(Doc().Items().at(0)->GetItemType(), kJavelin);
    form->QuantityEdit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Doc().Items().at(0)->GetItemType(), kJavelin + 2);
    // Still one step: the undone change to the potion is dropped when a new one is pushed, so the
    // count goes from one to one.
    EXPECT_EQ(stack.count(), 1);
    types->setFocus(Qt::TabFocusReason);
    // One step up and Escape: the list returns to the item's own entry, and the focus leaving
    // afterwards finds nothing to store.
    QTest::keyClick(types, Qt::Key_Up);
    QTest::keyClick(types, Qt::Key_Escape);
    EXPECT_EQ(types->currentIndex(), static_cast<int>(kJavelin + 2));
    form->QuantityEdit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Doc().Items().at(0)->GetItemType(), kJavelin + 2);
    EXPECT_EQ(stack.count(), 1);
    // A choice in the drop-down is settled as it is made.
    types->showPopup();
    QAbstractItemView* view = types->view();
    // Goes through the popup's own view, because a click there is what closes the drop-down with a
    // choice. The entry has to be scrolled to first, as 15 of 512 are visible.
    const QModelIndex axe = view->model()->index(static_cast<int>(kAxe), 0);
    view->scrollTo(axe);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(axe).center());
    EXPECT_EQ(Doc().Items().at(0)->GetItemType(), kAxe);
    EXPECT_EQ(stack.count(), 2);
}

// A press on a slot that holds two items keeps the one selected there, so a
// drag takes the item the user sees; only a click goes on to the next.
TEST_F(ItemEditFormTest, APressOnASharedSlotKeepsItsSelectedItemForADrag) {
    // Two items in one slot, of which the later lies on top. A click selects Item(1) first and
    // then Item(0).
    OpenWith({{RecordAt(kRing, LocationKind::Equipped, bodyslot::Ring1, 0)},
              {RecordAt(kPotion, LocationKind::Equipped, bodyslot::Ring1, 0)}});
    SlotShape* slot = form->RingShape1;
    const QPoint centre = slot->rect().center();
    QTest::mouseClick(slot, Qt::LeftButton, {}, centre);
    ASSERT_EQ(Selected(), &Item(1));  // the top one
    // The button stays down here, unlike in a click. Going on to the next item now would start a
    // drag with an item other than the one shown as selected.
    QTest::mousePress(slot, Qt::LeftButton, {}, centre);
    EXPECT_EQ(Selected(), &Item(1)) << "the press keeps the item shown";
    // Just beyond the distance at which the application takes a movement for a drag; a shorter one
    // would still count as a click.
    const QPoint far = centre + QPoint(QApplication::startDragDistance() + 2, 0);
    QMouseEvent move(QEvent::MouseMove, far, slot->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // The drag itself is not run here: only its start, and what is selected then.
    std::vector<const DiabloItem*> dragged;
    // Takes away the form's own handler, which would start a real drag and wait for the window
    // system. The test's handler takes its place and notes what is selected at that moment.
    QObject::disconnect(slot, &SlotShape::dragStarted, nullptr, nullptr);
    QObject::connect(slot, &SlotShape::dragStarted, form.get(), [&] { dragged.push_back(Selected()); });
    // The release after a drag must not count as a click either, so the selection is still the top
    // item.
    QApplication::sendEvent(slot, &move);
    QTest::mouseRelease(slot, Qt::LeftButton, {}, far);
    EXPECT_EQ(dragged, (std::vector<const DiabloItem*>{&Item(1)}));
    EXPECT_EQ(Selected(), &Item(1)) << "a drag chooses nothing";
    // A click without a drag goes on to the item under it.
    QTest::mouseClick(slot, Qt::LeftButton, {}, centre);
    EXPECT_EQ(Selected(), &Item(0));
    // An unshared slot: the press chooses at once.
    QTest::mousePress(form->HeadShape, Qt::LeftButton, {}, form->HeadShape->rect().center());
    // Where there is nothing to choose between, the press selects at once and does not wait for
    // the release.
    EXPECT_EQ(Model().SelectedRow(), bodyslot::Head);
    QTest::mouseRelease(form->HeadShape, Qt::LeftButton, {}, form->HeadShape->rect().center());
}

// "does not fit" is true while the pointer is over the place: it goes when
// the pointer leaves.
TEST_F(DragDropTest, TheRefusalLeavesTheStatusBarWithThePointer) {
    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)}, {RecordAt(kPotion, LocationKind::Inventory, 0, 5)}});
    QMainWindow frame;
    QStatusBar* status = frame.statusBar();
    form->setParent(&frame);
    frame.setCentralWidget(form.get());
    frame.show();
    // The axe is selected and then dragged, held by its corner. On column 5 it would cover the
    // potion, so the move is refused.
    Click(form->InventoryGrid, 0, 0);
    std::unique_ptr<QMimeData> data = form->BeginItemDrag(0, 0);
    const DropOutcome over = DragOver(form->InventoryGrid, At(form->InventoryGrid, 5, 0), *data);
    EXPECT_FALSE(over.moveAccepted);
    EXPECT_EQ(status->currentMessage().toStdString(), "The item does not fit here");
    // Leaving is told by an event of its own, without a further move. The message has to go then,
    // as it speaks of a place the pointer is no longer over.
    QDragLeaveEvent leave;
    QApplication::sendEvent(form->InventoryGrid, &leave);
    EXPECT_TRUE(status->currentMessage().isEmpty());
    form->EndItemDrag(Qt::IgnoreAction);
    form->setParent(nullptr);
}

// An ear of 1.04-1.06 (26 bytes) has no quality, unique or magic values:
// those controls are empty and disabled, as for the other kinds, and input
// has nowhere to go.
TEST_F(ItemEditFormTest, AShortEarShowsNothingInFieldsItLacks) {
    // The ear is made with a level and class of its own and put into the stash by Changed, at row
    // 1, column 1.
    OpenWith({{Changed(test::MakeEar26Record("Zed", 1, 30),
                       [](DiabloItem& e) { e.SetLocation(LocationKind::Stash, 1, 1); })}});
    Click(form->StashGrid, 1, 1);
    ASSERT_NE(Selected(), nullptr);
    // Makes sure that this is the short kind of ear. The 27-byte one has the magic values, and its
    // test expects the same controls to be usable.
    ASSERT_EQ(Selected()->Raw().size(), 26u);
    EXPECT_FALSE(form->ItemTypeComboBox->isEnabled());
    for (QComboBox* list : {form->NameColorComboBox, form->UniqueItemComboBox}) {
        EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    }
    for (QLineEdit* edit : {form->MagicDWORD1Edit, form->MagicDWORD2Box, form->QuantityEdit,
                            form->CurrentDurabilityEdit, form->MagicStrengthEdit}) {
        EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    }
    // The reason names this record's length, where the belt potion's said 15 bytes.
    EXPECT_NE(form->MagicDWORD1Edit->toolTip().indexOf("26 bytes"), -1);
    EXPECT_TRUE(form->NewbieCheckBox->isEnabled());
    // The name is kept in the short record too, so the description box has something to show while
    // the number boxes are empty.
    EXPECT_EQ(form->ItemDescriptionEdit->text().toStdString(), "Zed's ear");
    // An empty place: nothing to change.
    Click(form->StashGrid, 4, 3);
    ASSERT_EQ(Selected(), nullptr);
    // With nothing selected there is no record to write into. Even the controls that any item has
    // are locked then.
    for (QWidget* w : std::initializer_list<QWidget*>{form->UniqueItemComboBox, form->MagicDWORD1Edit,
                                                      form->MagicDWORD2Box, form->NewbieCheckBox})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

// The character window's item count follows every put, drop, removal and undo.
TEST_F(ItemEditFormTest, TheCharacterWindowCountsTheItemsItHasNow) {
    OpenWith({{RecordAt(kPotion, LocationKind::Inventory, 0, 0)}});
    // The caption belongs to the character's window and not to the editor. It has to follow
    // changes of the document that it did not make itself.
    EXPECT_EQ(owner->ItemCountCaption->text().toStdString(), "Number of items: 1");
    Click(form->InventoryGrid, 3, 0);
    QTest::mouseClick(form->NewItemButton, Qt::LeftButton);
    EXPECT_EQ(owner->ItemCountCaption->text().toStdString(), "Number of items: 2");
    ASSERT_TRUE(owner->SaveCharacterData(""));
    EXPECT_EQ(owner->ItemCountCaption->text().toStdString(), "Number of items: 2");
    QTest::mouseClick(form->RemoveButton, Qt::LeftButton);
    EXPECT_EQ(owner->ItemCountCaption->text().toStdString(), "Number of items: 1");
    // The potion was there when the character was saved, and the undo brings it back, so the count
    // has to grow again without a click in either window.
    owner->History().Undo();
    EXPECT_EQ(owner->ItemCountCaption->text().toStdString(), "Number of items: 2");
}

// From the keyboard alone: Ctrl with an arrow key moves the focus frame
// without selecting, Ctrl+Space adds the item under it, in any grid; the
// items selected across grids go together.
TEST_F(ItemEditFormTest, CtrlArrowsAndCtrlSpaceSelectItemsApartAndAcrossGrids) {
    OpenWith({{RecordAt(kPotion, LocationKind::Inventory, 0, 0)},
              {RecordAt(kRing, LocationKind::Inventory, 0, 3)},
              {RecordAt(kPotion, LocationKind::Stash, 1, 1)}});
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    LocationGridWidget* inventory = form->InventoryGrid;
    inventory->setFocus(Qt::TabFocusReason);
    // Space without Ctrl selects the cell the frame is on, the first one, and the frame and the
    // selection are together at this point.
    QTest::keyClick(inventory, Qt::Key_Space);
    ASSERT_EQ(Selected(), &Item(0));
    for (int i = 0; i < 3; ++i) QTest::keyClick(inventory, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Model().SelectedItems(), (std::vector<DiabloItem*>{&Item(0)})) << "the frame moved alone";
    // The frame has its own cell, apart from the current one. It has gone to column 3, while the
    // selection's cell is still column 0, so items can be picked apart from each other without
    // losing those already chosen.
    EXPECT_EQ(Model().FocusCell(LocationKind::Inventory), (GridCell{3, 0}));
    EXPECT_EQ(Model().CurrentCell(LocationKind::Inventory), (GridCell{0, 0}));
    // The frame is drawn where it went.
    const QImage shown = inventory->grab().toImage();
    // The pixel diagonally outside the cell's corner lies on the grid lines, where the frame's
    // outer white ring runs.
    EXPECT_EQ(shown.pixelColor(inventory->CellRect(3, 0).topLeft() - QPoint(1, 1)), QColor(Qt::white));
    QTest::keyClick(inventory, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Model().SelectedItems(), (std::vector<DiabloItem*>{&Item(0), &Item(1)}));
    // Into the stash: its item joins them.
    QTest::keyClick(inventory, Qt::Key_A, Qt::AltModifier);
    // The mnemonic goes to the stash and leaves the selection in the inventory as it is.
    ASSERT_EQ(QApplication::focusWidget(), form->StashGrid);
    QTest::keyClick(form->StashGrid, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(form->StashGrid, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(form->StashGrid, Qt::Key_Space, Qt::ControlModifier);
    // The frame went one row down and one column to the right, to the stash's potion. The
    // selection now spans two grids, in the order in which the items were added.
    EXPECT_EQ(Model().SelectedItems(), (std::vector<DiabloItem*>{&Item(0), &Item(1), &Item(2)}));
    EXPECT_EQ(Selected(), &Item(2));
    // Moved to the cube together, as one step.
    form->MoveSelectedTo(LocationKind::Cube);
    // All three keep their index in the document, as they are moved and not copied.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Item(i).GetLocation().kind, LocationKind::Cube) << i;
    EXPECT_EQ(owner->History().Stack().count(), 1);
    // A plain arrow selects again from where the frame is.
    form->CubeGrid->setFocus(Qt::TabFocusReason);
    // The frame has to stand right of column 0 here: one step left with Ctrl and one plain step
    // right then lead back to the same cell. A plain key that started from the current cell
    // instead would end one column further on.
    const GridCell from = Model().FocusCell(LocationKind::Cube);
    QTest::keyClick(form->CubeGrid, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(form->CubeGrid, Qt::Key_Right);
    EXPECT_EQ(Model().CurrentCell(LocationKind::Cube), from);
    EXPECT_EQ(Model().FocusCell(LocationKind::Cube), from);
    EXPECT_LE(Model().SelectedItems().size(), 1u);
}

// Each footprint shows its item's name on a black ground, in the colour of
// its quality, shortened to what the footprint has room for.
TEST_F(ItemEditFormTest, EachFootprintShowsItsItemsNameInItsQualitysColour) {
    // Quality 4 is drawn in its own colour, told apart below by its blue letters, while the unique
    // ring has another colour and a name of its own.
    const ItemRecord magic =
        Changed(RecordAt(kRing, LocationKind::Inventory, 0, 0), [](DiabloItem& i) { i.SetQuality(4); });
    const ItemRecord unique = Changed(RecordAt(kRing, LocationKind::Inventory, 0, 2), [](DiabloItem& i) {
        i.SetQuality(7);
        i.SetUniqueSetId(120);
    });
    const ItemRecord ear =
        Changed(MakeEarRecord("Zed"), [](DiabloItem& e) { e.SetLocation(LocationKind::Cube, 0, 0); });
    OpenWith({{magic}, {unique}, {RecordAt(kAxe, LocationKind::Stash, 0, 0)}, {ear}});
    // The pattern is where an ear's owner goes, in place of %1. The labels come in the order of
    // the items and without shortening; that is done when they are drawn.
    const std::vector<ItemLabel> labels = GridLabels(Model(), LocationKind::Inventory, "%1's ear");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].name, "Ring");
    EXPECT_EQ(labels[0].colour, QualityNameRgb(4));
    // A unique is called by its own name and not by its base type, so the two rings have different
    // labels.
    EXPECT_EQ(labels[1].name, "Nagelring");
    EXPECT_EQ(labels[1].colour, (tallowby::Rgb{199, 179, 119}));
    EXPECT_EQ(GridLabels(Model(), LocationKind::Stash, "%1's ear").front().name, "Axe");
    EXPECT_EQ(GridLabels(Model(), LocationKind::Cube, "%1's ear").front().name, "Zed's ear");
    // Drawn: the magic ring's cell holds its blue letters on black, and the
    // navy of the cell around them.
    const QImage image = form->InventoryGrid->grab().toImage();
    const QRect cell = form->InventoryGrid->CellRect(0, 0);
    // Letters are smoothed and fonts differ, so no single pixel can be foretold. Counting all
    // pixels of the cell that are clearly blue or fully black holds for any font.
    int blue = 0;
    int black = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The letters' blue, smoothed into the black ground at their edges.
            if (c.red() > 20 && c.blue() > c.red() + 40) ++blue;
            if (c == QColor(Qt::black)) ++black;
        }
    EXPECT_GT(blue, 5);
    EXPECT_GT(black, 20);
    // Near the lower right corner the cell keeps its navy: the label's black ground is only as
    // large as the text and does not cover the item.
    EXPECT_EQ(image.pixelColor(cell.bottomRight() - QPoint(4, 4)), Rgb(CellColour::Navy));
    // The name in full is in the hint.
    EXPECT_NE(form->InventoryGrid->HintAt(2, 0).toolTip.indexOf("Nagelring"), -1);
}

// --- Screen readers -----------------------------------------------------------------

namespace {
// A copy of the event's contents, as the event itself is gone once the handler has returned. The
// child is the number of the cell within its grid.
struct HeardEvent {
    QAccessible::Event type;
    QObject* object;
    int child;
};
// The handler is a plain function without room for any data of its own, so the list it writes to
// has to be reached through a variable outside it. Null means that no test is listening.
std::vector<HeardEvent>* heardEvents = nullptr;
void HearEvent(QAccessibleEvent* event) {
    if (heardEvents) heardEvents->push_back({event->type(), event->object(), event->child()});
}
}  // namespace

TEST_F(ItemEditFormTest, GridsAreTablesOfNamedCellsThatTellScreenReadersOfFocusAndSelection) {
    // The axe covers rows 0 to 2 of columns 0 and 1, and the ring lies at row 1, column 5. The
    // cell numbers expected below are counted from these places.
    OpenWith({{RecordAt(kAxe, LocationKind::Inventory, 0, 0)}, {RecordAt(kRing, LocationKind::Inventory, 1, 5)}});
    QMainWindow frame;
    form->setParent(&frame);
    frame.setCentralWidget(form.get());
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    std::vector<HeardEvent> heard;
    // The list is named before the handler is installed, so that the first event already has
    // somewhere to go.
    heardEvents = &heard;
    QAccessible::installUpdateHandler(HearEvent);
    QAccessible::setActive(true);
    // Its destructor also runs when an ASSERT leaves the test early. It is declared after `heard`
    // and therefore destroyed before it, so the handler is gone while the list still exists.
    struct Restore {
        ~Restore() {
            QAccessible::installUpdateHandler(nullptr);
            QAccessible::setActive(false);
            heardEvents = nullptr;
        }
    } restore;
    LocationGridWidget* grid = form->InventoryGrid;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    QAccessibleTableInterface* table = accessible->tableInterface();
    ASSERT_NE(table, nullptr);
    // The table counts the extra row and column too: 5 rows of 11 cells, 55 in all. A row past the
    // end gives no cell.
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnCount(), 11);
    EXPECT_EQ(accessible->childCount(), 55);
    EXPECT_EQ(table->cellAt(5, 0), nullptr);

    // Every cell of an item carries its name; an empty cell its row and column.
    const QString axe = table->cellAt(2, 1)->text(QAccessible::Name);
    // cellAt takes the row first, the reverse of Click. Row 2, column 1 is the axe's last cell and
    // carries the same name as its corner, so a reader hears the item wherever it comes upon it.
    EXPECT_EQ(axe.toStdString(), "Axe");
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), axe);
    EXPECT_EQ(table->cellAt(1, 5)->text(QAccessible::Name).toStdString(), "Ring");
    QAccessibleInterface* corner = table->cellAt(4, 10);
    EXPECT_EQ(corner->text(QAccessible::Name).toStdString(), "empty, row 5 column 11");
    EXPECT_EQ(corner->role(), QAccessible::Cell);
    ASSERT_NE(corner->tableCellInterface(), nullptr);
    // The cells are numbered row by row: row 4, column 10 is 4 * 11 + 10 = 54. Number, row, column
    // and table have to agree in both directions, since a reader may start from any of them.
    EXPECT_EQ(corner->tableCellInterface()->rowIndex(), 4);
    EXPECT_EQ(corner->tableCellInterface()->columnIndex(), 10);
    EXPECT_EQ(corner->tableCellInterface()->table(), accessible);
    EXPECT_EQ(accessible->indexOfChild(corner), 54);
    EXPECT_EQ(accessible->child(54), corner);

    // Events reach the handler only where the platform has a screen reader
    // bridge (not on the offscreen platform); the table itself is read alike.
    const bool bridged = QAccessible::isActive();
    // Without a bridge no event can arrive, so the answer is yes and only the state of the table
    // is tested. With one, the event has to be of this kind, from this grid and about this cell.
    const auto heardOf = [&](QAccessible::Event type, int child) {
        return !bridged || std::ranges::any_of(heard, [&](const HeardEvent& e) {
            return e.type == type && e.object == grid && e.child == child;
        });
    };
    // Reads the selection as a screen reader would and checks on the way that each cell says of
    // itself that it is selected and that the count agrees. The pairs are row and column.
    const auto selected = [&] {
        std::vector<std::pair<int, int>> cells;
        for (QAccessibleInterface* cell : table->selectedCells()) {
            EXPECT_TRUE(cell->state().selected);
            cells.emplace_back(cell->tableCellInterface()->rowIndex(), cell->tableCellInterface()->columnIndex());
        }
        EXPECT_EQ(table->selectedCellCount(), static_cast<int>(cells.size()));
        return cells;
    };

    // A click selects the axe's six cells, and the reader hears of them.
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    Click(grid, 1, 2);
    using Cells = std::vector<std::pair<int, int>>;
    // One click at column 1, row 2 selects all six cells of the axe, listed row by row.
    EXPECT_EQ(selected(), (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    EXPECT_TRUE(heardOf(QAccessible::SelectionAdd, 0) || heardOf(QAccessible::Selection, 0));
    // Two cells of a row of 11 and three of a column of 5 are selected, which is not a whole row
    // or column.
    EXPECT_FALSE(table->isRowSelected(0));
    EXPECT_FALSE(table->isColumnSelected(0));
    EXPECT_FALSE(corner->state().selected);

    // Ctrl+Right moves the frame alone: the reader hears the cell it is on.
    heard.clear();
    // From column 1, row 2 four steps lead to column 5, which is cell 2 * 11 + 5 = 27. The focus
    // is told for that cell while the six of the axe stay selected.
    for (int i = 0; i < 4; ++i) QTest::keyClick(grid, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(heardOf(QAccessible::Focus, 2 * 11 + 5));
    EXPECT_TRUE(table->cellAt(2, 5)->state().focused);
    EXPECT_EQ(accessible->focusChild(), table->cellAt(2, 5));
    EXPECT_EQ(selected().size(), 6U);
    QTest::keyClick(grid, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_TRUE(heardOf(QAccessible::Focus, 1 * 11 + 5));
    // Moving the frame must not be told as a selection; a reader would otherwise announce items as
    // chosen that the user only passes.
    EXPECT_FALSE(std::ranges::any_of(heard, [](const HeardEvent& e) { return e.type == QAccessible::SelectionAdd; }));

    // Ctrl+Space adds the ring; once more takes it out.
    QTest::keyClick(grid, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(heardOf(QAccessible::SelectionAdd, 16));
    // The frame stands on row 1, column 5, the ring, which is cell 1 * 11 + 5 = 16. It joins the
    // axe's cells in the order of the rows and not at the end.
    EXPECT_EQ(selected(), (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 5}, {2, 0}, {2, 1}}));
    EXPECT_TRUE(table->cellAt(1, 5)->tableCellInterface()->isSelected());
    QTest::keyClick(grid, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(heardOf(QAccessible::SelectionRemove, 16));
    EXPECT_EQ(selected().size(), 6U);

    // A plain arrow key selects the cell it moves to, and the reader hears both.
    heard.clear();
    // Without Ctrl the step from row 1 to row 2 also selects. The cell is empty, so a single cell
    // takes the place of all those chosen before.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_TRUE(heardOf(QAccessible::Focus, 27));
    EXPECT_TRUE(heardOf(QAccessible::Selection, 27));
    EXPECT_EQ(selected(), (Cells{{2, 5}}));
    form->setParent(nullptr);
}
}  // namespace
}  // namespace tallowby
