// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <vector>

namespace tallowby {

// One skill of a tree: its name, the level box, what it needs and how it
// stands, drawn as learnt (marked), available (plain) or unavailable (greyed,
// dashed).
class SkillCell : public QFrame {
    Q_OBJECT
public:
    enum class Look { Learnt, Available, Unavailable };
    static constexpr int kMargin = 8;  // between the frame and the texts

    SkillCell(int slot, const QString& name, QWidget* parent = nullptr);

    int Slot() const { return slot_; }
    Look CurrentLook() const { return look_; }
    // `warning`: the skill has points the game would not have let it have.
    void SetLook(Look look, bool warning);
    bool Warning() const { return warning_; }

    QLabel* NameLabel = nullptr;
    QLabel* LevelCaption = nullptr;
    QLineEdit* LevelEdit = nullptr;
    QLabel* RequirementLabel = nullptr;  // the level it needs and the skills it needs
    QLabel* StateLabel = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int slot_;
    Look look_ = Look::Available;
    bool warning_ = false;
};

// One of a class's three trees: its skills at their rows and columns, with
// a line from each skill to the skills that need it.
class SkillTreePage : public QWidget {
    Q_OBJECT
public:
    explicit SkillTreePage(QWidget* parent = nullptr);

    // Puts the cells of tree `tree` (0-2) of `charClass` in place; each cell
    // gets its skill's name from `names` (by slot). The cells are the page's.
    void SetTree(int charClass, int tree, const std::vector<QString>& names);
    const std::vector<SkillCell*>& Cells() const { return cells_; }
    SkillCell* CellOfSlot(int slot) const;
    // The cells in the order Tab visits them: by rows, left to right.
    const std::vector<SkillCell*>& TabOrder() const { return tabOrder_; }
    int Tree() const { return tree_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int charClass_ = -1;
    int tree_ = -1;
    std::vector<SkillCell*> cells_;
    std::vector<SkillCell*> tabOrder_;
};

}  // namespace tallowby
