// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "character/tmdichild.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "base/scripteddialogs.h"
#include "savefile/skilltables.h"
#include "tests/support/accessibleevents.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::SaveBuilder;
using test::TempDir;
namespace presence = test::statbit;

// Runs a real character window on a save written to a temporary directory and checks two sides of
// each action: what the controls show and what the document or the file on disk then holds. A test
// shapes the save with a builder and opens the window, then types, clicks or chooses from lists
// and reads the results back. Dialogs are scripted, so an answer has to be queued before the call
// that asks for it. Most edits reach the document when the focus leaves a box, so the helpers work
// through the focus. Several tests save and load the file again to prove that the bytes agree with
// the window.
class CharacterWindowTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    // Members are destroyed in reverse order, so the window goes before the dialogs it was given
    // and before the directory that holds its file. Keep it declared after both.
    std::unique_ptr<TMDIChild> window;
    std::string path;

    // Writes the save under one fixed name and keeps it in `path`, so a test can read the file or
    // load it again after a save. The reference returned lasts only as long as `window` holds this
    // object; opening another window replaces it.
    TMDIChild& Open(const SaveBuilder& save = {}) {
        path = dir.Write("char.d2s", save.Build());
        window = std::make_unique<TMDIChild>(path, false, dialogs);
        window->show();
        // Qt gives the keyboard focus only to widgets of the active window. Without this, setFocus
        // would not lead to the focus changes that commit a box.
        QApplication::setActiveWindow(window.get());
        return *window;
    }
    // Types `text` into the box and moves the focus on, as a user does.
    void Commit(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Leaving the box is what commits it. The name box is the place the focus goes to, so this
        // helper cannot commit the name box itself: the focus would not move.
        window->CharNameEdit->setFocus();
    }
    void TearDown() override {
        // A test may end with edits still unsaved, so they are dropped before the window is
        // destroyed. The check covers a test that stopped before it had a window.
        if (window) window->Document().DiscardChanges();
    }
};

// Types each character of `text` as a key press carrying it, as a keyboard
// layout or an input method delivers it (also characters beyond ASCII).
void Type(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the basic plane takes two UTF-16 units and has to arrive in one key
        // press. The emoji in the name test is such a pair, so n is 2 there; ë gives 1. A high
        // surrogate at the very end of the text is sent alone, which keeps the index in range.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // The key code says nothing, so a box can only go by the text the event carries.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(widget, &release);
        // The loop adds one itself, so only the second unit of a pair is skipped here.
        i += n - 1;
    }
}

// Clicks a check box on its box, as a user does.
void Tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// Several tests lean on this level: the gold limit of 50000 belongs to it, and having no
// experience at level 4 makes the check before a save ask a question.
SaveBuilder LevelFour() {
    SaveBuilder b;
    b.Level(4);
    b.header[34] = 1;  // Sorceress
    return b;
}

TEST_F(CharacterWindowTest, ShowsTheLoadedValuesWithoutMarkingChanges) {
    SaveBuilder b = LevelFour();
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so this shows that
    // experience is displayed unsigned. The gold, strength and level boxes show such values as
    // negative numbers.
    b.Present(presence::Gold, 1234).Present(presence::Experience, 4000000000u);
    b.header[24] = 0x0C;  // dead hardcore
    b.header[25] = 0x0C;  // the fourth difficulty
    TMDIChild& w = Open(b);
    EXPECT_EQ(w.CharNameEdit->text(), "Tester");
    EXPECT_EQ(w.GoldPersonEdit->text(), "1234");
    EXPECT_EQ(w.ExperienceEdit->text(), "4000000000");
    EXPECT_EQ(w.HardcoreComboBox->currentText(), "Dead hardcore");
    EXPECT_EQ(w.DifficultyComboBox->currentIndex(), 3);
    EXPECT_EQ(w.ActDifficultyComboBox->currentText(), "Hell");
    EXPECT_EQ(w.SkillComboBox->itemText(12), "Nova");
    // No skill is chosen after a load, so a test has to pick one before the skill level box means
    // anything.
    EXPECT_EQ(w.SkillComboBox->currentIndex(), -1);
    EXPECT_EQ(w.SetWaypointsButton->text(), "Set all waypoints for Hell");
    EXPECT_EQ(w.ItemCountCaption->text(), "Number of items: 0");
    EXPECT_FALSE(w.Document().Modified());
}

// Follows one commit through: the typed 60000 is above the 50000 allowed at level 4, the message
// comes up, the document stores the limit, and the box is filled again with what was stored.
TEST_F(CharacterWindowTest, GoldAboveTheLimitIsCutWithTheMessage) {
    TMDIChild& w = Open(LevelFour());
    Commit(w.GoldPersonEdit, "60000");
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Gold amount too high: Amount of gold can't be raised above max for your level "
                                       "or the game will zero it"});
    EXPECT_EQ(w.GoldPersonEdit->text(), "50000");
    EXPECT_EQ(w.Document().GetGold(), 50000u);
    EXPECT_TRUE(w.Document().HasGold());
    // The value, the HasGold answer and the raw bit have to agree, because the presence word
    // decides which fields the file holds.
    EXPECT_TRUE(w.Document().GetStatPresence() & (1u << presence::Gold));
    EXPECT_TRUE(w.Document().Modified());
}

// One commit handles the whole group of boxes, not just the one that was left. Strength and Energy
// are set without any focus change and are still processed when Dexterity is left. Processing
// stops at the first text that is no number, and what was handled before it stays stored.
TEST_F(CharacterWindowTest, StatsStopAtTheFirstBadBox) {
    TMDIChild& w = Open(LevelFour());
    w.StrengthEdit->setText("11");
    w.EnergyEdit->setText("12");
    // 16777216 is 2 to the power 24, one more than a 24-bit field can hold, so it wraps to 0. The
    // box then shows the stored 0, and no message comes up for it.
    w.LifeEdit->setText("16777216");
    w.ManaEdit->setText("abc");
    // Stamina comes after Mana in processing order, although Tab reaches it before Life and Mana.
    // That is why the bad Mana text keeps this value from being handled.
    w.StaminaEdit->setText("70000");
    Commit(w.DexterityEdit, "13");
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Diablo II Character Editor: 'abc' is not a valid integer value"});
    EXPECT_EQ(w.Document().GetStrength(), 11);
    EXPECT_EQ(w.Document().GetDexterity(), 13);
    EXPECT_EQ(w.Document().GetLife(), 0u);
    EXPECT_EQ(w.LifeEdit->text(), "0");
    EXPECT_EQ(w.ManaEdit->text(), "abc") << "the box keeps the text as typed";
    EXPECT_EQ(w.Document().GetStamina(), 0) << "boxes after the bad one are not processed";
    EXPECT_EQ(w.StaminaEdit->text(), "70000");

    // With Mana readable again, the pass gets as far as Stamina. That field has 16 bits, so 70000
    // is stored as 70000 - 65536 = 4464 and written back to the box.
    w.ManaEdit->setText("5");
    Commit(w.StaminaEdit, "70000");
    EXPECT_EQ(w.StaminaEdit->text(), "4464");
    EXPECT_EQ(w.Document().GetStamina(), 4464);
}

TEST_F(CharacterWindowTest, ModifiedFollowsRealTextChangesOnly) {
    TMDIChild& w = Open(LevelFour());
    w.StrengthEdit->setFocus();
    w.CharNameEdit->setFocus();  // left without a change: the write-back leaves the text as it was
    EXPECT_FALSE(w.Document().Modified());
    ASSERT_TRUE(dialogs.shown.empty());
    w.ActComboBox->setCurrentIndex(2);
    EXPECT_FALSE(w.Document().Modified()) << "showing another act changes nothing";

    // Level 100 is cut to 99, and the experience box follows with the value that goes with level
    // 99. One commit thus changes two boxes.
    Commit(w.LevelEdit, "100");
    EXPECT_EQ(w.LevelEdit->text(), "99");
    EXPECT_EQ(w.ExperienceEdit->text(), "3520485255");
    EXPECT_TRUE(w.Document().Modified());
}

TEST_F(CharacterWindowTest, TheListsOfTheActsGroupAreLabelledByTheirOwnLabels) {
    // A screen reader names a list by the labels that label it: its own,
    // not the title of the group around it.
    TMDIChild& w = Open();
    const std::pair<QWidget*, QString> lists[] = {
        {w.ActComboBox, "Act:"}, {w.ActDifficultyComboBox, "Difficulty:"}, {w.QuestSelectionComboBox, "Quest:"}};
    for (const auto& [list, label] : lists) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
        ASSERT_TRUE(a);
        QStringList labels;
        // Asking a control for its Label relations gives the objects that label it. The test
        // compares the complete list, so an extra label such as the group's title fails it too.
        for (const auto& [other, relation] : a->relations(QAccessible::Label)) labels << other->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{label}) << list->objectName().toStdString();
    }
}

TEST_F(CharacterWindowTest, ListsAnnounceTheirCurrentTextAsTheirValue) {
    // A screen reader speaks a list's value and, when the choice changes by
    // keys or by the mouse, the new one: the current text.
    TMDIChild& w = Open(LevelFour());
    // Has to exist before the first key press, so that the value changes made below are recorded.
    AccessibleValueEvents events;
    QComboBox* const lists[] = {w.ClassComboBox,         w.HardcoreComboBox,       w.DifficultyComboBox, w.ActComboBox,
                                w.ActDifficultyComboBox, w.QuestSelectionComboBox, w.SkillComboBox};
    for (QComboBox* list : lists) {
        const std::string name = list->objectName().toStdString();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
        ASSERT_TRUE(a) << name;
        ASSERT_GT(list->count(), 1) << name;
        EXPECT_EQ(a->text(QAccessible::Value), list->currentText()) << name;
        list->setFocus();
        const int before = list->currentIndex();
        // Down does nothing on the last entry, so Up is used there. A list with nothing chosen has
        // index -1; -1 + 1 is below the count, so Down is pressed and selects an entry.
        QTest::keyClick(list, before + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(list->currentIndex(), before) << name;
        EXPECT_EQ(a->text(QAccessible::Value), list->currentText()) << name;
        // The expected list has exactly one entry, so a change announced twice fails just as one
        // that is not announced.
        EXPECT_EQ(events.For(list), std::vector<std::string>{list->currentText().toStdString()}) << name << ": by keys";
        events.Clear();
    }
    // By the mouse: the drop-down opened and an entry clicked.
    QComboBox* list = w.ClassComboBox;
    list->showPopup();
    QAbstractItemView* view = list->view();
    // The save starts at class 1 and the key press above moved the list to 2, so clicking entry 0
    // is a real change and has to be announced.
    const QModelIndex entry = view->model()->index(0, 0);
    // The view takes the mouse on its viewport, and visualRect gives the entry's place in the
    // viewport's coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(events.For(list), std::vector<std::string>{list->itemText(0).toStdString()}) << "by the mouse";
}

// Walks through the acts group: the page shown follows the chosen act, the boxes write into that
// act's words, and only ticking a box counts as a change, not filling it.
TEST_F(CharacterWindowTest, ActPageAndQuestBoxes) {
    TMDIChild& w = Open();
    Tick(w.WayPointCheckBoxes[8]);
    // The ninth box of the first act is bit 8 of the waypoint word, so ticking it alone gives 256.
    EXPECT_EQ(w.Document().GetWaypointWord(0), 1u << 8);

    w.ActComboBox->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // tests send it themselves wherever the window has to react as it would to such a choice.
    emit w.ActComboBox->activated(3);
    // The nine check boxes are shared by the acts. The fourth act uses three of them, so boxes 0
    // to 2 stay visible and 3 to 8 are hidden.
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(w.WayPointCheckBoxes[static_cast<std::size_t>(k)]->isVisibleTo(&w), k < 3) << k;
    EXPECT_EQ(w.WayPointCheckBoxes[2]->text(), "River of Flame");
    EXPECT_EQ(w.QuestSelectionComboBox->count(), 3);
    EXPECT_FALSE(w.WayPointCheckBoxes[0]->isEnabled()) << "act IV is not open";
    // Opening the act sets its byte for difficulty 0 and act index 3, and that enables the
    // waypoint boxes at once, with no new choice of the act.
    Tick(w.ActEnabledCheckBox);
    EXPECT_EQ(w.Document().GetActOpenByte(0, 3), 1);
    EXPECT_TRUE(w.WayPointCheckBoxes[0]->isEnabled());

    w.ActComboBox->setCurrentIndex(2);
    emit w.ActComboBox->activated(2);
    EXPECT_TRUE(w.WayPointCheckBoxes[8]->isVisibleTo(&w));
    EXPECT_EQ(w.WayPointCheckBoxes[0]->text(), "Kurast Docks");

    // Filling the quest boxes for another quest changes nothing.
    w.Document().DiscardChanges();
    w.QuestSelectionComboBox->setCurrentIndex(2);
    emit w.QuestSelectionComboBox->activated(2);
    EXPECT_FALSE(w.Document().Modified());
    Tick(w.QuestCheckBoxes[static_cast<std::size_t>(QuestTables::QuestFlag::Stage5)]);
    // The arguments are difficulty, act and quest, counted from 0: the third quest of the third
    // act. The Stage5 box sets bit 10 alone, which is 0x0400.
    EXPECT_EQ(w.Document().GetQuestWord(0, 2, 2), 0x0400);
    EXPECT_TRUE(w.Document().Modified());

    // The button changes a quest on another page, so the window has to move both the act list and
    // the quest list there and fill the boxes from the new word. 0x900E has bits 1, 2, 3, 12 and
    // 15 set.
    QTest::mouseClick(w.CowButton, Qt::LeftButton);
    EXPECT_EQ(w.ActComboBox->currentIndex(), 0);
    EXPECT_EQ(w.QuestSelectionComboBox->currentText(), "The Search for Cain");
    EXPECT_EQ(w.Document().GetQuestWord(0, 0, 3), 0x900E);
    EXPECT_TRUE(w.QuestCheckBoxes[static_cast<std::size_t>(QuestTables::QuestFlag::MultiplayerDone)]->isChecked());
}

// Levels belong to slots and not to skill names. Slot 0 keeps its 5 while its name goes from Magic
// Arrow to Fire Bolt.
TEST_F(CharacterWindowTest, ClassChangeRenamesTheSkillsAndKeepsTheLevels) {
    SaveBuilder b;
    b.skills[0] = 5;
    TMDIChild& w = Open(b);
    EXPECT_EQ(w.SkillComboBox->itemText(0), "Magic Arrow");
    w.SkillComboBox->setCurrentIndex(0);
    emit w.SkillComboBox->activated(0);
    EXPECT_EQ(w.SkillEdit->text(), "5");
    w.ClassComboBox->setCurrentIndex(1);
    emit w.ClassComboBox->activated(1);
    EXPECT_EQ(w.SkillComboBox->itemText(0), "Fire Bolt");
    EXPECT_EQ(w.Document().GetSkillLevel(0), 5);
    EXPECT_EQ(w.Document().GetCharClass(), 1);
    EXPECT_TRUE(w.Document().Modified());

    // A level is stored in one byte, so -1 becomes 255. The box keeps the text as typed; it is not
    // rewritten as 255.
    Commit(w.SkillEdit, "-1");
    EXPECT_EQ(w.Document().GetSkillLevel(0), 255);
    EXPECT_EQ(w.SkillEdit->text(), "-1");
    QTest::mouseClick(w.MaxSkillsButton, Qt::LeftButton);
    // The chosen skill's box has to be refreshed as well, or a later commit could put the old text
    // back over the new level. Slot 29 is the last of the 30.
    EXPECT_EQ(w.SkillEdit->text(), "20");
    EXPECT_EQ(w.Document().GetSkillLevel(29), 20);
}

TEST_F(CharacterWindowTest, SaveCommitsTheEditInProgressAndReloadsTheSame) {
    TMDIChild& w = Open(LevelFour());
    Commit(w.GoldStashEdit, "777");
    Tick(w.WayPointCheckBoxes[1]);
    w.HardcoreComboBox->setCurrentIndex(1);
    emit w.HardcoreComboBox->activated(1);
    w.StrengthEdit->setFocus();
    QTest::keyClicks(w.StrengthEdit, "9");   // typed, not yet committed
    // The question comes up inside SaveCharacterData, so its answer has to be queued first.
    dialogs.answers.push_back(Answer::Yes);  // save anyway: level 4 without experience is a finding
    ASSERT_TRUE(w.SaveCharacterData(""));
    EXPECT_FALSE(w.Document().Modified());

    CharacterDocument reloaded(path, false);
    ASSERT_TRUE(reloaded.LoadCharacterData(dialogs));
    EXPECT_EQ(reloaded.GetStrength(), 9);
    EXPECT_EQ(reloaded.GetStashGold(), 777u);
    EXPECT_TRUE(reloaded.HasStashGold());
    EXPECT_EQ(reloaded.GetWaypointWord(0), 2u);
    EXPECT_EQ(reloaded.GetStatusFlags() & 0x0C, 0x04);
    // Compares everything at once: the file loaded again has to produce the same bytes as the
    // window's own document, which also covers fields not checked one by one above.
    EXPECT_EQ(reloaded.SaveToBytes(), w.Document().SaveToBytes());
}

TEST_F(CharacterWindowTest, ADeadHardcoreCharacterIsBroughtBackAndSavedWithItsLife) {
    // A dead hardcore character as the game writes it: no current life.
    SaveBuilder b = LevelFour();
    // With no experience, level 4 would be a finding of the check, and the save would ask a
    // question that this test queues no answer for.
    b.Present(presence::Experience, 3751);
    b.header[24] = 0x0C;
    // The second number is the fraction, in 256ths: 0x80 is one half, so the maximum is 64.5. The
    // box shows only the whole 64, and the saved bytes below prove that the fraction is kept.
    b.Absent(presence::Life).Points(presence::MaxLife, 64, 0x80);
    b.groups = {{test::MakeRecord(0x10)}};
    TMDIChild& w = Open(b);
    EXPECT_EQ(w.HardcoreComboBox->currentText(), "Dead hardcore");
    EXPECT_EQ(w.LevelEdit->text(), "4");
    EXPECT_EQ(w.LifeEdit->text(), "0");
    EXPECT_EQ(w.MaxLifeEdit->text(), "64");
    const std::size_t deadSize = TempDir::Read(path).size();

    w.HardcoreComboBox->setCurrentIndex(1);
    emit w.HardcoreComboBox->activated(1);
    Commit(w.LifeEdit, "30");
    ASSERT_TRUE(w.SaveCharacterData(""));
    const std::vector<std::uint8_t> saved = TempDir::Read(path);
    // The dead character's file leaves out the current life field. Setting a life adds it, and its
    // four bytes are the whole growth of the file.
    ASSERT_EQ(saved.size(), deadSize + 4);
    EXPECT_EQ(saved[24] & 0x0C, 0x04) << "hardcore, alive";
    // The word is stored low byte first, so bit 14 is bit 6 of its second byte, mask 0x40. This
    // puts the word's first byte at 561.
    EXPECT_EQ(saved[562] & 0x40, 0x40) << "bit 14 of the presence word";
    // Current life at 581 (30 whole points), then maximum life with its fraction.
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 581, saved.begin() + 589),
              (std::vector<std::uint8_t>{0x00, 30, 0, 0, 0x80, 64, 0, 0}));

    CharacterDocument reloaded(path, false);
    ASSERT_TRUE(reloaded.LoadCharacterData(dialogs));
    EXPECT_EQ(reloaded.GetLife(), 30u);
    EXPECT_EQ(reloaded.GetMaxLife(), 64u);
    EXPECT_EQ(reloaded.GetLevel(), 4u);
    // Everything behind the new field moves by four bytes, so finding the item again shows that
    // the sections after the stats were written in the right place.
    EXPECT_EQ(reloaded.Items().size(), 1u);
    EXPECT_EQ(reloaded.SaveToBytes(), saved);
}

// A file that would not be written back as it was read is saved only on a
// Yes to the question at the save (No is the default), asked until a save has
// written the whole file.
TEST_F(CharacterWindowTest, AFileThatWouldNotComeBackAsReadIsSavedOnlyOnYes) {
    auto later = SaveBuilder().Build();
    later[4] = 96;  // 1.09
    auto cut = SaveBuilder().Build();
    // The cut takes away the end of the file, while the other case keeps its full length and
    // differs in its version byte. Both have to lead to the same question.
    cut.resize(cut.size() - 10);
    for (const auto& bytes : {later, cut}) {
        SCOPED_TRACE(bytes.size());
        path = dir.Write("odd.d2s", bytes);
        dialogs.shown.clear();
        // Built here and not through Open, which takes a builder and not ready-made bytes. The
        // second turn replaces the first window, whose changes have been saved by then.
        window = std::make_unique<TMDIChild>(path, false, dialogs);
        TMDIChild& w = *window;
        dialogs.shown.clear();  // the warning of the load
        Commit(w.StrengthEdit, "40");
        dialogs.answers = {Answer::No};
        EXPECT_FALSE(w.SaveCharacterData(""));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::YesNo);
        EXPECT_EQ(dialogs.shown[0].caption, MessageTable::English(MessageId::WarningCaption));
        EXPECT_NE(dialogs.shown[0].text.find("would not be written back exactly as it was read"), std::string::npos);
        EXPECT_EQ(dialogs.defaults.back(), Answer::No);
        // A No has to leave both sides alone: the old file byte for byte on disk, and the edit
        // still marked as unsaved in the window.
        EXPECT_EQ(TempDir::Read(path), bytes);
        EXPECT_TRUE(w.Document().Modified());

        dialogs.answers = {Answer::Yes};
        EXPECT_TRUE(w.SaveCharacterData(""));
        EXPECT_NE(TempDir::Read(path), bytes);
        dialogs.shown.clear();
        // After the Yes, the file on disk is one this window has written in full, so the next save
        // asks nothing and no answer is queued for it.
        Commit(w.StrengthEdit, "41");
        EXPECT_TRUE(w.SaveCharacterData("")) << "the file on disk is the window's own now";
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

// Every field at the end of its range, and a name that fills all 16 bytes.
SaveBuilder Extremes() {
    SaveBuilder b;
    const std::string name = "Abcdefghijklmnop";
    std::copy(name.begin(), name.end(), b.header.begin() + layout::CharName.offset);
    WriteLE(b.header.data(), layout::SelectLevel, 65535);
    // Written as unsigned bit patterns and shown as signed 32-bit numbers: 0x80000000 is the
    // lowest value, 0x7FFFFFFF the highest and 0xFFFFFFFF is -1.
    b.Present(presence::Strength, 0x80000000u);  // -2147483648
    b.Present(presence::Energy, 0x7FFFFFFFu);
    b.Present(presence::Dexterity, 0xFFFFFFFFu);
    b.Present(presence::Vitality, 0x80000001u);
    b.Points(presence::Life, 0xFFFFFF);
    b.Points(presence::MaxLife, 0xFFFFFF);
    // The top bit of a 24-bit field is set here, yet the box shows 8388608: life and mana points
    // are unsigned. Stamina's 0x8000 reads as -32768, because its 16 bits are signed.
    b.Points(presence::Mana, 0x800000);
    b.Points(presence::MaxMana, 0xFFFFFF);
    b.Points(presence::Stamina, 0x8000);  // -32768
    b.Points(presence::MaxStamina, 0x7FFF);
    b.Level(0x80000000u);  // far above 99
    b.Present(presence::StatPoints, 0x80000000u)
        .Present(presence::SkillPoints, 0xFFFFFFFFu)
        .Present(presence::Experience, 0)  // present, yet 0
        .Present(presence::Gold, 0xFFFFFFFFu)
        .Present(presence::StashGold, 0x80000000u);
    b.skills.fill(255);
    return b;
}

TEST_F(CharacterWindowTest, ValuesWiderThanATypingLimitShowWholeAndTabbingThroughChangesNothing) {
    TMDIChild& w = Open(Extremes());
    // Kept from before any control is touched, for the comparison of bytes at the end.
    const std::vector<std::uint8_t> before = TempDir::Read(path);
    w.SkillComboBox->setCurrentIndex(3);
    emit w.SkillComboBox->activated(3);
    w.Document().DiscardChanges();  // showing the chosen skill's level counts as a change of its box
    const std::pair<QLineEdit*, const char*> shown[] = {{w.CharNameEdit, "Abcdefghijklmnop"},
                                                        {w.CharSelectLevelEdit, "65535"},
                                                        {w.StrengthEdit, "-2147483648"},
                                                        {w.EnergyEdit, "2147483647"},
                                                        {w.DexterityEdit, "-1"},
                                                        {w.VitalityEdit, "-2147483647"},
                                                        {w.LifeEdit, "16777215"},
                                                        {w.ManaEdit, "8388608"},
                                                        {w.StaminaEdit, "-32768"},
                                                        {w.MaxStaminaEdit, "32767"},
                                                        {w.LevelEdit, "-2147483648"},
                                                        {w.StatPointsEdit, "-2147483648"},
                                                        {w.SkillPointsEdit, "-1"},
                                                        {w.ExperienceEdit, "0"},
                                                        {w.GoldPersonEdit, "-1"},
                                                        {w.GoldStashEdit, "-2147483648"},
                                                        {w.SkillEdit, "255"}};
    for (const auto& [edit, text] : shown) EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();

    // Round the whole tab chain, twice, without typing.
    w.CharNameEdit->setFocus();
    // Counts the key presses until the focus is back at the name box. The limit of 500 ends the
    // loop with a failure if some control never passes the focus on.
    int stops = 0;
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ++stops;
    } while (QApplication::focusWidget() != w.CharNameEdit && stops < 500);
    ASSERT_LT(stops, 500);
    // The same number of presses goes round once more, through boxes that have each been left once
    // already. A write-back that altered a text in the first round could show up as a change here.
    for (int i = 0; i < stops; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(dialogs.shown.empty()) << "no box complained";
    EXPECT_FALSE(w.Document().Modified());
    for (const auto& [edit, text] : shown) EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();

    dialogs.answers.push_back(Answer::Yes);  // save anyway: the extreme values are findings of the check
    ASSERT_TRUE(w.SaveCharacterData(""));
    EXPECT_EQ(TempDir::Read(path), before) << "saved byte for byte as loaded";
}

// The limits cut what is typed, while a value from the file is shown whole. The name box takes 15
// typed characters, although it shows the 16 of a full name field from a file.
TEST_F(CharacterWindowTest, TypingLimitsHoldForTypingOnly) {
    struct Case {
        QLineEdit* TMDIChild::*box;
        QString typed;
        QString shown;
    };
    TMDIChild& w = Open(Extremes());
    for (const Case& c :
         {Case{&TMDIChild::CharSelectLevelEdit, "12345", "123"}, Case{&TMDIChild::SkillPointsEdit, "-", "-"},
          Case{&TMDIChild::StrengthEdit, "123456789012", "1234567890"},
          Case{&TMDIChild::StatPointsEdit, "1234567890123456", "123456789012345"},
          Case{&TMDIChild::CharNameEdit, "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNO"}}) {
        QLineEdit* edit = w.*c.box;
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown);
    }
    // A shown value wider than the limit may be shortened; typing does not
    // make it longer than the limit again.
    w.SkillComboBox->setCurrentIndex(0);
    emit w.SkillComboBox->activated(0);
    w.SkillEdit->setFocus();
    w.SkillEdit->end(false);
    QTest::keyClick(w.SkillEdit, Qt::Key_Backspace);
    // 255 is one character over the box's limit of two. Backspace leaves 25, which is exactly at
    // the limit, so the 4 typed next is refused.
    EXPECT_EQ(w.SkillEdit->text(), "25");
    QTest::keyClicks(w.SkillEdit, "4");
    EXPECT_EQ(w.SkillEdit->text(), "25");
    w.SkillEdit->home(false);
    // Delete at the start leaves the 5, which makes room for one character, so the 4 goes in
    // before it and gives 45.
    QTest::keyClick(w.SkillEdit, Qt::Key_Delete);
    QTest::keyClicks(w.SkillEdit, "4");
    EXPECT_EQ(w.SkillEdit->text(), "45");
}

TEST_F(CharacterWindowTest, TheNameBoxRefusesCharactersTheFileCannotHold) {
    TMDIChild& w = Open();
    w.CharNameEdit->setFocus();
    w.CharNameEdit->selectAll();
    Type(w.CharNameEdit, QString::fromUtf8("Zo\xC3\xAB\xE2\x82\xAC\xC5\x81\xF0\x9F\x98\x80\xC3\xBF"));  // Zoë€Ł😀ÿ
    // The box drops what does not fit in one byte: the euro sign, Ł and the emoji. ë and ÿ stay,
    // and the document holds them as the single bytes 0xEB and 0xFF.
    EXPECT_EQ(w.CharNameEdit->text(), QString::fromUtf8("Zo\xC3\xAB\xC3\xBF"));
    // The focus has not left the box yet, so the name reaches the document while it is being
    // typed, without a commit.
    EXPECT_EQ(w.Document().GetCharName(), "Zo\xEB\xFF");
    ASSERT_TRUE(w.SaveCharacterData(""));
    CharacterDocument reloaded(path, false);
    ASSERT_TRUE(reloaded.LoadCharacterData(dialogs));
    EXPECT_EQ(reloaded.GetCharName(), "Zo\xEB\xFF") << "what the box showed is what was written";
}

TEST_F(CharacterWindowTest, TheCaptionMarksUnsavedChanges) {
    TMDIChild& w = Open();
    // Qt replaces the [*] in a window title with its mark when the window is modified and hides it
    // otherwise, so the title text itself stays the same.
    EXPECT_EQ(w.windowTitle(), QString::fromStdString(path) + "[*]");
    EXPECT_FALSE(w.isWindowModified()) << "a fresh load has no changes";
    Commit(w.StrengthEdit, "31");
    EXPECT_TRUE(w.isWindowModified());
    ASSERT_TRUE(w.SaveCharacterData(""));
    EXPECT_FALSE(w.isWindowModified());
    // The change made inside another one has to mark the window too, once the outer one has ended.
    w.Document().Change([&](CharacterEdit&) {
        w.Document().Change([&](CharacterEdit& set) { set.SetEnergy(8); });
    });  // as the item editor makes a change
    EXPECT_TRUE(w.isWindowModified());
    // In a Qt title, a doubled [*] stands for the literal characters. A file name containing it is
    // therefore escaped, and only the last one is the place of the mark.
    EXPECT_EQ(TMDIChild::CaptionFor("odd[*]name.d2s"), "odd[*][*]name.d2s[*]");
}

TEST_F(CharacterWindowTest, TabOrderRunsTheSheetAttributesFirstAndHardcoreLast) {
    // Tab runs the sheet in the window's own order (the four attributes
    // before the vitals, so a number typed after Strength lands in Energy),
    // then the skill row, the level row, the acts group, Edit Items and,
    // last, the hardcore list.
    TMDIChild& w = Open();
    std::vector<std::string> chain;
    QWidget* first = w.CharNameEdit;
    // The focus chain is a ring that starts and ends at the name box. The empty list lets the
    // first turn run although `at` equals `first` there.
    for (QWidget* at = first; chain.empty() || at != first; at = at->nextInFocusChain()) {
        // The ring also holds labels, panels and hidden controls, so only what Tab can stop at is
        // collected.
        if (at->focusPolicy() & Qt::TabFocus && at->isVisibleTo(&w) && w.isAncestorOf(at))
            chain.push_back(at->objectName().toStdString());
        ASSERT_LT(chain.size(), 200u);
    }
    const std::vector<std::string> expected = {"CharNameEdit",
                                               "DifficultyComboBox",
                                               "ClassComboBox",
                                               "StatPointsEdit",
                                               "StrengthEdit",
                                               "EnergyEdit",
                                               "DexterityEdit",
                                               "VitalityEdit",
                                               "StaminaEdit",
                                               "MaxStaminaEdit",
                                               "LifeEdit",
                                               "MaxLifeEdit",
                                               "ManaEdit",
                                               "MaxManaEdit",
                                               "GoldPersonEdit",
                                               "GoldStashEdit",
                                               "SkillPointsEdit",
                                               "SkillComboBox",
                                               "SkillEdit",
                                               "MaxSkillsButton",
                                               "CharSelectLevelEdit",
                                               "LevelEdit",
                                               "ExperienceEdit",
                                               "ActComboBox",
                                               "ActDifficultyComboBox",
                                               "ActEnabledCheckBox",
                                               "WayPoint1CheckBox",
                                               "WayPoint2CheckBox",
                                               "WayPoint3CheckBox",
                                               "WayPoint4CheckBox",
                                               "WayPoint5CheckBox",
                                               "WayPoint6CheckBox",
                                               "WayPoint7CheckBox",
                                               "WayPoint8CheckBox",
                                               "WayPoint9CheckBox",
                                               "SetWaypointsButton",
                                               "QuestSelectionComboBox",
                                               "QuestStartedCheckBox",
                                               "QuestCompleteCheckBox1",
                                               "QuestCompleteCheckBox2",
                                               "RewardCheckBox",
                                               "Stage1CheckBox",
                                               "Stage2CheckBox",
                                               "Stage3CheckBox",
                                               "Stage4CheckBox",
                                               "Stage5CheckBox",
                                               "Stage6CheckBox",
                                               "MultiplayerDoneCheckBox",
                                               "CowButton",
                                               "CompleteQuestsButton",
                                               "ItemEditButton",
                                               "HardcoreComboBox"};
    EXPECT_EQ(chain, expected);
    // And a key press takes the focus along it.
    w.StrengthEdit->setFocus();
    // The chain above is only the order as recorded. A real key press shows that Tab follows it.
    QTest::keyClick(w.StrengthEdit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.EnergyEdit);
}

TEST_F(CharacterWindowTest, TheFormNamesItsControlsAndKeepsTheTexts) {
    TMDIChild& w = Open();
    const std::pair<QWidget*, const char*> named[] = {{w.CharNameEdit, "CharNameEdit"},
                                                      {w.DifficultyComboBox, "DifficultyComboBox"},
                                                      {w.StatsPanel, "StatsPanel"},
                                                      {w.MaxStaminaEdit, "MaxStaminaEdit"},
                                                      {w.SkillComboBox, "SkillComboBox"},
                                                      {w.ActsGroupBox, "ActsGroupBox"},
                                                      {w.WayPointCheckBoxes[8], "WayPoint9CheckBox"},
                                                      {w.CowButton, "CowButton"},
                                                      {w.CompleteQuestsButton, "CompleteQuestsButton"}};
    for (const auto& [control, name] : named) {
        EXPECT_EQ(control->objectName(), name);
        EXPECT_TRUE(w.isAncestorOf(control));
    }
    // Takes names and captions from the quest table, so a flag added there is checked here without
    // a change to this test.
    for (const auto& info : QuestTables::QuestFlags()) {
        QCheckBox* box = w.QuestCheckBoxes[static_cast<std::size_t>(info.flag)];
        EXPECT_EQ(box->objectName(), info.checkBoxName);
        EXPECT_EQ(box->text(), info.caption);
    }
    const std::pair<QComboBox*, std::span<const char* const>> lists[] = {
        {w.DifficultyComboBox, SkillTables::DifficultyNames()},
        {w.ClassComboBox, SkillTables::ClassNames()},
        {w.HardcoreComboBox, SkillTables::HardcoreNames()},
        {w.ActComboBox, QuestTables::ActNames()},
        {w.ActDifficultyComboBox, QuestTables::ActDifficultyNames()}};
    for (const auto& [combo, names] : lists) {
        // An assertion and not an expectation, because the loop below indexes the names by the
        // list's count and would run past their end if the list were longer.
        ASSERT_EQ(combo->count(), static_cast<int>(names.size())) << combo->objectName().toStdString();
        for (int i = 0; i < combo->count(); ++i) EXPECT_EQ(combo->itemText(i), names[static_cast<std::size_t>(i)]);
    }
    auto* label = w.findChild<QLabel*>("Label19");
    ASSERT_TRUE(label);
    // The ampersand marks the shortcut key in a Qt label and is not shown, so it is removed before
    // comparing.
    EXPECT_EQ(QString(label->text()).remove('&'), "Current Skill Levels:") << "the text as shown, its key underlined";
    EXPECT_EQ(label->buddy(), w.SkillComboBox);
    // Qt reports -1 here for a font sized in points, so this also checks that the size is set in
    // pixels.
    EXPECT_EQ(w.font().pixelSize(), 11);
}

TEST_F(CharacterWindowTest, TheQuestGroupIsNamedForWhatItHolds) {
    // A screen reader names the quest group and labels each quest control
    // "Quest Status", not after the acts group around it.
    TMDIChild& w = Open();
    auto labels = [](QWidget* control) {
        QStringList out;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
        for (const auto& [label, relation] : a->relations(QAccessible::Label))
            if (label) out << label->text(QAccessible::Name);
        return out;
    };
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(w.QuestStatusGroupBox);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->text(QAccessible::Name), "Quest Status");
    for (QWidget* control : std::initializer_list<QWidget*>{w.QuestCheckBoxes[0], w.CowButton, w.CompleteQuestsButton,
                                                            w.QuestSelectionComboBox}) {
        const QStringList named = labels(control);
        // The acts group surrounds these controls on the form, so its title is the wrong name a
        // screen reader could pick up.
        EXPECT_FALSE(named.contains("Acts and Waypoints")) << control->objectName().toStdString();
    }
    EXPECT_TRUE(labels(w.QuestCheckBoxes[0]).contains("Quest Status"));
}

TEST_F(CharacterWindowTest, EveryControlHasAnAccessibleName) {
    TMDIChild& w = Open();
    std::vector<std::string> unnamed;
    for (QWidget* control : w.findChildren<QWidget*>()) {
        // Only what the keyboard can reach and the user can see needs a name, so hidden controls
        // and those without Tab focus are left out.
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(&w)) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(a);
        if (a->text(QAccessible::Name).trimmed().isEmpty()) unnamed.push_back(control->objectName().toStdString());
    }
    // Collecting the names first makes a failure list every unnamed control at once and not just
    // the first.
    EXPECT_EQ(unnamed, std::vector<std::string>{});
    QAccessibleInterface* strength = QAccessible::queryAccessibleInterface(w.StrengthEdit);
    EXPECT_EQ(strength->text(QAccessible::Name), "Strength:");
}

TEST_F(CharacterWindowTest, TheFormKeepsItsSizeAndGivesHintsForArranging) {
    TMDIChild& w = Open();
    const QSize hint = w.sizeHint();
    EXPECT_TRUE(hint.isValid());
    EXPECT_GE(hint.width(), w.minimumSizeHint().width());
    EXPECT_GE(w.minimumSizeHint().width(), 600);
    EXPECT_GE(w.minimumSizeHint().height(), 400);
    // Other acts, difficulties, quests and classes leave the size as it is.
    for (int act = 0; act < 4; ++act) {
        w.ActComboBox->setCurrentIndex(act);
        emit w.ActComboBox->activated(act);
        w.ActDifficultyComboBox->setCurrentIndex(act % 3);
        emit w.ActDifficultyComboBox->activated(act % 3);
        w.ClassComboBox->setCurrentIndex(act);
        emit w.ClassComboBox->activated(act);
        // Different acts show different numbers of waypoints and quests, and names differ in
        // length. The hint must stay equal to the first one, or the form would change size while
        // it is used.
        EXPECT_EQ(w.sizeHint(), hint) << act;
    }
}

TEST_F(CharacterWindowTest, ReturnCommitsTheBoxAndKeepsTheFocusThere) {
    TMDIChild& w = Open(LevelFour());
    w.GoldPersonEdit->setFocus();
    w.GoldPersonEdit->selectAll();
    QTest::keyClicks(w.GoldPersonEdit, "60000");
    // Return runs the same commit as leaving the box, with the limit, the message and the
    // write-back, but the focus must not move.
    QTest::keyClick(w.GoldPersonEdit, Qt::Key_Return);
    EXPECT_EQ(w.Document().GetGold(), 50000u);
    EXPECT_EQ(w.GoldPersonEdit->text(), "50000");
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(w.GoldPersonEdit->hasFocus());
    // The box now holds the 50000 written back by the first commit and has not been edited since,
    // so the message count stays at 1.
    QTest::keyClick(w.GoldPersonEdit, Qt::Key_Return);
    EXPECT_EQ(dialogs.Messages().size(), 1u) << "an unchanged box commits nothing again";
}

}  // namespace
}  // namespace tallowby
