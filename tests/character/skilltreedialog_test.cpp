// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The skill tree view of a character window, used with the keyboard and
// the mouse as a user does.
#include "character/skilltreedialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QTest>
#include <gtest/gtest.h>

#include "base/scripteddialogs.h"
#include "base/wholefile.h"
#include "character/skilltreepage.h"
#include "character/tmdichild.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::TempDir;
using Look = SkillCell::Look;

class SkillTreeTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMDIChild> window;
    SkillTreeDialog* tree = nullptr;

    // A real new Amazon in a character window, its skill tree open.
    void SetUp() override {
        const auto bytes = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/Amazon.d2s");
        ASSERT_TRUE(bytes);
        window = std::make_unique<TMDIChild>(dir.Write("Amazon.d2s", *bytes), false, dialogs);
        window->show();
        tree = window->ShowSkillTree();
        ASSERT_TRUE(tree);
        QApplication::setActiveWindow(tree);
        ASSERT_TRUE(QTest::qWaitForWindowActive(tree));
    }
    void TearDown() override {
        if (window) window->Document().DiscardChanges();
    }

    SkillCell& Cell(int slot) {
        SkillCell* cell = tree->CellOfSlot(slot);
        EXPECT_TRUE(cell) << slot;
        return *cell;
    }
    // Types into a skill's box and leaves it with Tab, as a user does.
    void Type(int slot, const QString& text) {
        QLineEdit* edit = Cell(slot).LevelEdit;
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    const CharacterDocument& Document() const { return window->Document(); }
};

TEST_F(SkillTreeTest, ShowsTheClassesThreeTreesWithEverySkillAtItsPlace) {
    QTabWidget* tabs = tree->TreeTabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Bow and Crossbow");
    EXPECT_EQ(tabs->tabText(1), "Passive and Magic");
    EXPECT_EQ(tabs->tabText(2), "Javelin and Spear");
    EXPECT_EQ(tree->windowTitle(), "Skill Tree: Amazon.d2s");
    EXPECT_EQ(tree->CharacterLabel()->text(), "Amazon, level 1");

    // Exploding Arrow: the first tree, third row, third column.
    SkillCell& exploding = Cell(10);
    EXPECT_EQ(exploding.NameLabel->text(), "Exploding Arrow");
    EXPECT_EQ(exploding.RequirementLabel->text(), "Required level: 12\nNeeds: Fire Arrow, Multiple Shot");
    auto* grid = qobject_cast<QGridLayout*>(tree->Page(0)->layout());
    ASSERT_TRUE(grid);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(&exploding), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(tree->Page(0)->Cells().size(), 10u);

    // A new character of level 1: the first row is open to it, nothing more.
    EXPECT_EQ(Cell(0).CurrentLook(), Look::Available);
    EXPECT_EQ(Cell(0).StateLabel->text(), "Available");
    EXPECT_EQ(Cell(6).CurrentLook(), Look::Unavailable);
    EXPECT_EQ(Cell(6).StateLabel->text(), "Unavailable: the level is too low and a required skill has no points");
    EXPECT_EQ(Cell(0).LevelEdit->text(), "0");
    EXPECT_EQ(Cell(0).LevelEdit->accessibleName(), "Magic Arrow level");
    EXPECT_EQ(tree->PointsLabel()->text(), "Skill points: 0 spent, 0 unspent, 0 earned");
    EXPECT_FALSE(tree->PointsNoteLabel()->isVisibleTo(tree));
}

TEST_F(SkillTreeTest, ALevelTypedIsOneUndoStepWithTheLimitsOfTheSkillBox) {
    Type(0, "5");
    EXPECT_EQ(Document().GetSkillLevel(0), 5);
    EXPECT_EQ(window->History().UndoText(), "Skill Level");
    EXPECT_EQ(Cell(0).CurrentLook(), Look::Learnt);
    EXPECT_EQ(Cell(0).StateLabel->text(), "Learnt");
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(tree->PointsLabel()->text(), "Skill points: 5 spent, 0 unspent, 0 earned");
    EXPECT_TRUE(tree->PointsNoteLabel()->isVisibleTo(tree));
    EXPECT_EQ(tree->PointsNoteLabel()->text(),
              "The character has 5 more skill points, spent and unspent, than its level and quests give.");

    // Two characters at most; -1 stores 255, as the skill box does.
    Type(1, "123");
    EXPECT_EQ(Document().GetSkillLevel(1), 12);
    Type(2, "-1");
    EXPECT_EQ(Document().GetSkillLevel(2), 255);
    EXPECT_EQ(Cell(2).LevelEdit->text(), "255");
    // Not a number: the error, nothing stored, the text kept to be put right.
    Type(3, "x");
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Diablo II Character Editor: 'x' is not a valid integer value"});
    EXPECT_EQ(Document().GetSkillLevel(3), 0);
    EXPECT_EQ(Cell(3).LevelEdit->text(), "x");
    Cell(3).LevelEdit->setText("0");
    Cell(3).LevelEdit->setModified(false);

    // Undo takes each step back, in the view too; redo brings it again.
    window->History().Undo();
    window->History().Undo();
    EXPECT_EQ(Document().GetSkillLevel(1), 0);
    EXPECT_EQ(Document().GetSkillLevel(2), 0);
    EXPECT_EQ(Cell(1).LevelEdit->text(), "0");
    window->History().Undo();
    EXPECT_EQ(Document().GetSkillLevel(0), 0);
    EXPECT_EQ(Cell(0).CurrentLook(), Look::Available);
    EXPECT_FALSE(Document().Modified());
    window->History().Redo();
    EXPECT_EQ(Cell(0).LevelEdit->text(), "5");
    EXPECT_EQ(Cell(0).CurrentLook(), Look::Learnt);
}

TEST_F(SkillTreeTest, ASkillOpensWithItsLevelAndItsRequiredSkills) {
    // The level raised in the character window.
    window->History().Change("Level", [&](CharacterEdit& e) { e.SetLevel(6); });
    EXPECT_EQ(tree->CharacterLabel()->text(), "Amazon, level 6");
    EXPECT_EQ(Cell(6).StateLabel->text(), "Unavailable: a required skill has no points");
    EXPECT_EQ(Cell(5).CurrentLook(), Look::Available);  // Cold Arrow needs level 6 only
    Type(0, "1");
    EXPECT_EQ(Cell(6).CurrentLook(), Look::Available);
    EXPECT_EQ(tree->PointsLabel()->text(), "Skill points: 1 spent, 0 unspent, 5 earned");
    // Points in a skill the game would not have opened: learnt, with the warning.
    Type(25, "1");
    EXPECT_EQ(Cell(25).CurrentLook(), Look::Learnt);
    EXPECT_TRUE(Cell(25).Warning());
    EXPECT_EQ(Cell(25).StateLabel->text(), "Learnt, but the level is too low and a required skill has no points");
}

TEST_F(SkillTreeTest, FollowsTheCharacterWindow) {
    // Another class: its own trees and names.
    window->ClassComboBox->setCurrentIndex(1);
    emit window->ClassComboBox->activated(1);
    EXPECT_EQ(tree->TreeTabs()->tabText(0), "Fire");
    EXPECT_EQ(tree->TreeTabs()->tabText(2), "Cold");
    EXPECT_EQ(Cell(28).NameLabel->text(), "Frozen Orb");
    // Max Skills: every skill learnt, far more points than earned.
    window->MaxSkillsButton->click();
    for (int slot = 0; slot < 30; ++slot) EXPECT_EQ(Cell(slot).CurrentLook(), Look::Learnt) << slot;
    EXPECT_EQ(tree->PointsLabel()->text(), "Skill points: 600 spent, 0 unspent, 0 earned");
    EXPECT_FALSE(Cell(0).Warning());
    EXPECT_TRUE(Cell(5).Warning());
    // A class outside the five has no trees.
    window->History().Change("class", [&](CharacterEdit& e) { e.SetCharClass(7); });
    EXPECT_FALSE(tree->TreeTabs()->isVisibleTo(tree));
    EXPECT_FALSE(tree->CellOfSlot(0));
}

TEST_F(SkillTreeTest, TheKeyboardReachesEverySkillAndEveryTree) {
    // Tab goes along the rows of a tree, left to right.
    QLineEdit* magic = Cell(0).LevelEdit;
    magic->setFocus(Qt::TabFocusReason);
    const int order[] = {1, 5, 6, 10, 15, 16, 20, 21, 25};
    for (const int slot : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Cell(slot).LevelEdit) << "to slot " << slot;
    }
    // Ctrl+Tab turns to the next tree.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tree->TreeTabs()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Cell(2).LevelEdit) << "the tree's first skill: Inner Sight";
    // Ctrl+Page Down and Ctrl+Page Up, round the three.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tree->TreeTabs()->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tree->TreeTabs()->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Cell(4).LevelEdit) << "Jab";
    // The level typed and not yet stored is stored before a save or an undo.
    QLineEdit* dodge = Cell(7).LevelEdit;
    dodge->setFocus(Qt::TabFocusReason);
    dodge->selectAll();
    QTest::keyClicks(dodge, "3");
    EXPECT_TRUE(window->CommitTyping());
    EXPECT_EQ(Document().GetSkillLevel(7), 3);
    // Escape closes the view.
    QTest::keyClick(dodge, Qt::Key_Escape);
    EXPECT_FALSE(tree->isVisible());
}

}  // namespace
}  // namespace tallowby
