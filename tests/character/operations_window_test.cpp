// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The Character menu's operations in a character window: each asks what it
// will change, and is one undo step that undo and redo take back exactly.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "base/wholefile.h"
#include "character/operationdialog.h"
#include "character/tmdichild.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "savefile/gamerules.h"
#include "tests/support/tempdir.h"
#include "tests/support/whenmodal.h"

namespace tallowby {
namespace {

using Op = CharacterOperation;
using test::TempDir;
using test::WhenModalShows;

// EXPECT rather than ASSERT, because ASSERT needs a function that returns void: a failed read
// marks the test as failed and hands back empty bytes.
Bytes RealAmazon() {
    const auto bytes = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/Amazon.d2s");
    EXPECT_TRUE(bytes);
    return bytes ? *bytes : Bytes{};
}

// Once the operation's dialog is up: what it lists is handed to `seen`,
// the level (for a level up) set, and OK or Cancel pressed, as a user does.
void AnswerDialog(bool ok, int level = 0, const std::function<void(OperationDialog&)>& seen = {}) {
    // Must be set up before the operation starts, since the operation does not return until its
    // dialog is closed. The lambda runs after AnswerDialog has returned, so it copies ok, level
    // and seen instead of referring to them.
    WhenModalShows([=](QWidget& shown) {
        auto* dialog = qobject_cast<OperationDialog*>(&shown);
        ASSERT_TRUE(dialog) << "another dialog came up";
        if (level > 0) {
            QSpinBox* spin = dialog->LevelSpinBox();
            // The typed digits replace the selected number; without the selection they would be
            // added to the digits already there.
            spin->selectAll();
            QTest::keyClicks(spin, QString::number(level));
        }
        // Comes after the level is typed, so the list read is the one for that level, and before
        // the key press, which closes the dialog.
        if (seen) seen(*dialog);
        QTest::keyClick(dialog, ok ? Qt::Key_Return : Qt::Key_Escape);
    });
}

// The order of the members matters: they are destroyed in reverse, so the window goes before the
// dialogs object it reports to and the folder its file is in.
class OperationsWindowTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMDIChild> window;

    void SetUp() override {
        window = std::make_unique<TMDIChild>(dir.Write("Amazon.d2s", RealAmazon()), false, dialogs);
        window->show();
    }
    void TearDown() override {
        if (window) window->Document().DiscardChanges();
    }
    CharacterDocument& Document() { return window->Document(); }

    // Runs the operation, answering its dialog with OK; checks that it is one
    // step of its name, which undo and redo take back and bring back exactly.
    void RunAndUndo(Op op, const QString& step, int level = 0) {
        // Whole saves are compared, not single boxes, so a byte that undo failed to put back would
        // show even where no control displays it.
        const Bytes before = Document().SaveToBytes();
        // Only the difference is checked, as steps from earlier operations and from the test's own
        // changes stay on the stack.
        const int steps = window->History().Stack().count();
        AnswerDialog(true, level);
        ASSERT_TRUE(window->RunOperation(op)) << step.toStdString();
        const Bytes after = Document().SaveToBytes();
        EXPECT_NE(after, before) << step.toStdString();
        EXPECT_EQ(window->History().Stack().count(), steps + 1) << step.toStdString();
        EXPECT_EQ(window->History().UndoText(), step);
        window->History().Undo();
        EXPECT_EQ(Document().SaveToBytes(), before) << step.toStdString();
        // Ends with the operation done again, so the next call in a test builds on its result.
        window->History().Redo();
        EXPECT_EQ(Document().SaveToBytes(), after) << step.toStdString();
    }
};

TEST_F(OperationsWindowTest, EachOperationIsOneStepThatUndoAndRedoTakeBackExactly) {
    // The steps build on one another. From level 1 to 30 is 29 levels: 29 x 5 = 145 stat points,
    // and life 50 + 29 x 2 = 108.
    RunAndUndo(Op::LevelUp, "Level Up To 30", 30);
    EXPECT_EQ(window->LevelEdit->text(), "30");
    EXPECT_EQ(window->StatPointsEdit->text(), "145");
    EXPECT_EQ(window->MaxLifeEdit->text(), "108");
    // Spent, then given back.
    window->History().Change("spend", [&](CharacterEdit& e) {
        // Strength goes from 20 to 120, which costs 100 of the 145 points and leaves 45; the reset
        // has to return exactly those 100.
        e.SetStrength(120);
        e.EditStat(layout::Stat::StatPoints, 45);
    });
    RunAndUndo(Op::ResetAttributes, "Reset Attributes");
    EXPECT_EQ(window->StrengthEdit->text(), "20");
    EXPECT_EQ(window->StatPointsEdit->text(), "145");
    window->MaxSkillsButton->click();
    RunAndUndo(Op::ResetSkills, "Reset Skills");
    // 29 is one point for each level gained up to 30, however many levels the button had put into
    // the skills.
    EXPECT_EQ(window->SkillPointsEdit->text(), "29");
    EXPECT_EQ(GameRules::SkillPointsSpent(Document()), 0);
    // Spoils only the maximum, to give the operation something to mend; the current life is
    // expected to end at the full 108 too.
    window->History().Change("wound", [&](CharacterEdit& e) { e.SetMaxLife(3); });
    RunAndUndo(Op::RecomputeVitals, "Recompute Life, Mana and Stamina");
    EXPECT_EQ(window->MaxLifeEdit->text(), "108");
    EXPECT_EQ(window->LifeEdit->text(), "108");
    RunAndUndo(Op::MaxCharacter, "Max Character");
    EXPECT_EQ(window->LevelEdit->text(), "99");
    EXPECT_EQ(window->ExperienceEdit->text(), "3520485254");
    EXPECT_EQ(window->GoldPersonEdit->text(), "1000000");
    EXPECT_EQ(window->GoldStashEdit->text(), "1000000");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(OperationsWindowTest, TheDialogSaysWhatChangesAndCancelChangesNothing) {
    // Numbers as the user's language writes them; here English.
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Puts the default locale back when the scope ends, even if a failed ASSERT leaves the test
    // early; the setting is global and would otherwise reach later tests.
    struct Restore {
        QLocale locale;
        ~Restore() { QLocale::setDefault(locale); }
    } restore{kept};
    QStringList lines;
    QString title;
    // title and lines are captured by reference, which holds because the dialog is answered inside
    // the RunOperation call below, while both still exist.
    AnswerDialog(false, 99, [&](OperationDialog& d) {
        title = d.windowTitle();
        lines = d.ChangesLabel()->text().split('\n');
    });
    EXPECT_FALSE(window->RunOperation(Op::LevelUp));
    EXPECT_EQ(title, "Level Up To 99");
    // 98 levels gained: 98 x 5 = 490 stat points, life 50 + 98 x 2 = 246, mana 15 + 98 x 1.5 =
    // 162, stamina 84 + 98 = 182.
    EXPECT_EQ(lines, QStringList({"Level: 1 → 99", "Experience: 0 → 3,520,485,254",
                                  "Unspent stat points: 0 → 490 (+490)", "Unspent skill points: 0 → 98 (+98)",
                                  "Maximum life: 50 → 246", "Life: 50 → 246", "Maximum mana: 15 → 162",
                                  "Mana: 15 → 162", "Maximum stamina: 84 → 182", "Stamina: 84 → 182"}));
    EXPECT_EQ(Document().GetLevel(), 1u);
    EXPECT_FALSE(Document().Modified());
    EXPECT_EQ(window->History().Stack().count(), 0);

    // The skills in one line.
    window->MaxSkillsButton->click();
    AnswerDialog(false, 0, [&](OperationDialog& d) { lines = d.ChangesLabel()->text().split('\n'); });
    window->RunOperation(Op::ResetSkills);
    // 30 skills at 20 each make the 600.
    EXPECT_EQ(lines, QStringList({"Skill levels in all: 600 → 0 (skills changed: 30)"}));
}

TEST_F(OperationsWindowTest, WhatTheGameDoesNotAllowIsSaidWithoutAsking) {
    // No AnswerDialog here: the refusal has to come as a message through the scripted dialogs. At
    // level 99 the next level offered would be 100, hence the title in the text.
    window->History().Change("level", [&](CharacterEdit& e) { e.SetLevel(99); });
    EXPECT_FALSE(window->RunOperation(Op::LevelUp));
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Level Up To 100: Level 100 is past 99, the highest level of the game."});
    window->History().Change("class", [&](CharacterEdit& e) { e.SetCharClass(6); });
    EXPECT_FALSE(window->RunOperation(Op::RecomputeVitals));
    // back(), since the message of the refused level up is still first in the list.
    EXPECT_EQ(dialogs.Messages().back(),
              "Recompute Life, Mana and Stamina: The character's class (6) is none of the five, so the game's class "
              "table gives it nothing.");
}

TEST(CharacterMenu, WorksOnTheActiveCharacter) {
    TempDir dir;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    TMainForm form(MainFormServices{settings, dialogs, clipboard, TALLOWBY_BIN_DIR "/newbie.d2s"});
    form.show();
    // No character window is open yet, so the command has nothing to work on.
    EXPECT_FALSE(form.LevelUpItem->isEnabled());
    TMDIChild* character = form.CharacterWindowOpen(dir.Write("Amazon.d2s", RealAmazon()), false);
    ASSERT_TRUE(character);
    QApplication::processEvents();
    for (QAction* item : {form.SkillTreeItem, form.LevelUpItem, form.ResetAttributesItem, form.ResetSkillsItem,
                          form.MaxCharacterItem, form.RecomputeVitalsItem}) {
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        EXPECT_FALSE(item->statusTip().isEmpty()) << item->objectName().toStdString();
    }
    // Without a level the spin box is left alone and Return accepts the dialog as it stands;
    // trigger() comes back once that is done, so the results can be checked directly.
    AnswerDialog(true);
    form.MaxCharacterItem->trigger();
    EXPECT_EQ(character->Document().GetLevel(), 99u);
    EXPECT_EQ(form.UndoItem->text(), "&Undo Max Character");
    // Leaves nothing unsaved when the form is destroyed at the end of the test.
    character->Document().DiscardChanges();
}

}  // namespace
}  // namespace tallowby
