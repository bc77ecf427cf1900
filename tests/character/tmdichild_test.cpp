#include "character/tmdichild.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/scripteddialogs.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::SaveBuilder;
using test::TempDir;
namespace presence = layout::presence;

class CharacterWindowTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMDIChild> window;
    std::string path;

    TMDIChild& Open(SaveBuilder save = {}) {
        path = dir.Write("char.d2s", save.Build());
        window = std::make_unique<TMDIChild>(path, false, dialogs);
        window->show();
        QApplication::setActiveWindow(window.get());
        return *window;
    }
    // Types `text` into the box and moves the focus on, as a user does.
    void Commit(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        window->CharNameEdit->setFocus();
    }
    void TearDown() override {
        if (window) window->Document().SetModified(false);
    }
};

// Clicks a check box on its box, as a user does.
void Tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

SaveBuilder LevelFour() {
    SaveBuilder b;
    b.vitals[24] = 4;
    b.header[34] = 1;  // Sorceress
    return b;
}

TEST_F(CharacterWindowTest, ShowsTheLoadedValuesWithoutMarkingChanges) {
    SaveBuilder b = LevelFour();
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
    EXPECT_EQ(w.SkillComboBox->currentIndex(), -1);
    EXPECT_EQ(w.SetWaypointsButton->text(), "Set all waypoints for Hell");
    EXPECT_EQ(w.ItemCountCaption->text(), "Number of items: 0");
    EXPECT_FALSE(w.Document().Modified());
}

TEST_F(CharacterWindowTest, GoldAboveTheLimitIsCutWithTheMessage) {
    TMDIChild& w = Open(LevelFour());
    Commit(w.GoldPersonEdit, "60000");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{
                                      "Gold amount too high: Amount of gold can't be raised above max for your level "
                                      "or the game will zero it"});
    EXPECT_EQ(w.GoldPersonEdit->text(), "50000");
    EXPECT_EQ(w.Document().GetGold(), 50000u);
    EXPECT_TRUE(w.Document().HasGold());
    EXPECT_TRUE(w.Document().GetStatPresence() & (1u << presence::Gold));
    EXPECT_TRUE(w.Document().Modified());
}

TEST_F(CharacterWindowTest, StatsStopAtTheFirstBadBox) {
    TMDIChild& w = Open(LevelFour());
    w.StrengthEdit->setText("11");
    w.EnergyEdit->setText("12");
    w.LifeEdit->setText("16777216");
    w.ManaEdit->setText("abc");
    w.StaminaEdit->setText("70000");
    Commit(w.DexterityEdit, "13");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Diablo II Character Editor: 'abc' is not a valid integer value"});
    EXPECT_EQ(w.Document().GetStrength(), 11);
    EXPECT_EQ(w.Document().GetDexterity(), 13);
    EXPECT_EQ(w.Document().GetLife(), 0u);
    EXPECT_EQ(w.LifeEdit->text(), "0");
    EXPECT_EQ(w.ManaEdit->text(), "abc") << "the box keeps the text as typed";
    EXPECT_EQ(w.Document().GetStamina(), 0) << "boxes after the bad one are not processed";
    EXPECT_EQ(w.StaminaEdit->text(), "70000");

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

    Commit(w.LevelEdit, "100");
    EXPECT_EQ(w.LevelEdit->text(), "99");
    EXPECT_EQ(w.ExperienceEdit->text(), "3520485255");
    EXPECT_TRUE(w.Document().Modified());
}

TEST_F(CharacterWindowTest, ActPageAndQuestBoxes) {
    TMDIChild& w = Open();
    Tick(w.WayPointCheckBoxes[8]);
    EXPECT_EQ(w.Document().GetWaypointWord(0), 1u << 8);

    w.ActComboBox->setCurrentIndex(3);
    emit w.ActComboBox->activated(3);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(w.WayPointCheckBoxes[static_cast<std::size_t>(k)]->isVisibleTo(&w), k < 3) << k;
    EXPECT_EQ(w.WayPointCheckBoxes[2]->text(), "River of Flame");
    EXPECT_EQ(w.QuestSelectionComboBox->count(), 3);
    EXPECT_FALSE(w.WayPointCheckBoxes[0]->isEnabled()) << "act IV is not open";
    Tick(w.ActEnabledCheckBox);
    EXPECT_EQ(w.Document().GetActOpenByte(0, 3), 1);
    EXPECT_TRUE(w.WayPointCheckBoxes[0]->isEnabled());

    w.ActComboBox->setCurrentIndex(2);
    emit w.ActComboBox->activated(2);
    EXPECT_TRUE(w.WayPointCheckBoxes[8]->isVisibleTo(&w));
    EXPECT_EQ(w.WayPointCheckBoxes[0]->text(), "Kurast Docks");

    // Filling the quest boxes for another quest changes nothing.
    w.Document().SetModified(false);
    w.QuestSelectionComboBox->setCurrentIndex(2);
    emit w.QuestSelectionComboBox->activated(2);
    EXPECT_FALSE(w.Document().Modified());
    Tick(w.QuestCheckBoxes[static_cast<std::size_t>(QuestTables::QuestFlag::Stage5)]);
    EXPECT_EQ(w.Document().GetQuestWord(0, 2, 2), 0x0400);
    EXPECT_TRUE(w.Document().Modified());

    QTest::mouseClick(w.CowButton, Qt::LeftButton);
    EXPECT_EQ(w.ActComboBox->currentIndex(), 0);
    EXPECT_EQ(w.QuestSelectionComboBox->currentText(), "The Search for Cain");
    EXPECT_EQ(w.Document().GetQuestWord(0, 0, 3), 0x900E);
    EXPECT_TRUE(w.QuestCheckBoxes[static_cast<std::size_t>(QuestTables::QuestFlag::MultiplayerDone)]->isChecked());
}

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

    Commit(w.SkillEdit, "-1");
    EXPECT_EQ(w.Document().GetSkillLevel(0), 255);
    EXPECT_EQ(w.SkillEdit->text(), "-1");
    QTest::mouseClick(w.MaxSkillsButton, Qt::LeftButton);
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
    QTest::keyClicks(w.StrengthEdit, "9");  // typed, not yet committed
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
    EXPECT_EQ(reloaded.SaveToBytes(), w.Document().SaveToBytes());
}

}  // namespace
}  // namespace tallowby
