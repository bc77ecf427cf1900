// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <memory>

#include "platform/boxtexts.h"
#include "savefile/charactersheet.h"

namespace Ui {
class SkillTreeDialog;
}

namespace tallowby {

class CharacterHistory;
class Dialogs;
class SkillCell;
class SkillTreePage;

// Character > "Skill Tree...": the character's skills in its class's three
// trees, one tab each, every skill at its row and column of the game's tree
// with its name, its level (a box that takes a level as the skill row's box
// does: the same limits and conversion, one undo step "Skill Level"), the
// level it needs and the skills it needs, drawn learnt, available or
// unavailable; below them the skill points spent, unspent and earned. It
// shows the character again after every change, from any window, and its
// typing not yet stored is stored before a save, an undo or a close, as the
// character window's is.
class SkillTreeDialog : public QDialog {
    Q_OBJECT
public:
    SkillTreeDialog(CharacterDocument& document, CharacterHistory& history, Dialogs& dialogs,
                    QWidget* parent = nullptr);
    ~SkillTreeDialog() override;

    // The name of tree `tree` (0-2) of a class, as the game's tab names it,
    // in the user's language; empty outside the five classes.
    static QString TreeName(int charClass, int tree);

    QTabWidget* TreeTabs() const;
    SkillTreePage* Page(int tree) const;
    // The cell of skill slot `slot`, or null when the class has no trees.
    SkillCell* CellOfSlot(int slot) const;
    QLabel* PointsLabel() const;
    QLabel* PointsNoteLabel() const;
    QLabel* CharacterLabel() const;
    // Turns to the next (1) or the previous (-1) tree, as Ctrl+Page Down and
    // Ctrl+Page Up (or Ctrl+Tab and Ctrl+Shift+Tab) do.
    void TurnTree(int by);

    // Stores the level typed into a box and not yet stored, as its own step.
    // False when the text could not be stored (its error has been shown).
    bool CommitTyping();

    // Shows the document: the class's trees, each level, each skill's
    // standing and the points.
    void ShowDocument();

    // The texts of a skill's state, as its cell shows them.
    static QString StateText(bool learnt, bool levelTooLow, bool missingPoints);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildTrees(int charClass);
    void FitCells();
    bool CommitEdit(QLineEdit* edit);
    void ShowText(QLineEdit* edit, const QString& text);

    std::unique_ptr<Ui::SkillTreeDialog> ui_;
    CharacterDocument& document_;
    CharacterHistory& history_;
    Dialogs& dialogs_;
    CharacterSheet sheet_;
    int shownClass_ = -1;
    bool built_ = false;
    bool committing_ = false;
    bool sized_ = false;  // given its first size
    BoxTexts boxTexts_;
};

}  // namespace tallowby
