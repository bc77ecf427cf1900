// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tallowby {

// What the game gives a character of one class: the attributes, life, mana
// and stamina of a new level-1 character, and what each level and each point
// of vitality or energy adds, in quarters of a point.
struct ClassStats {
    const char* name;  // as the class list names it
    int strength;
    int dexterity;
    int energy;
    int vitality;
    int life;  // whole points
    int mana;
    int stamina;
    int lifePerLevel;  // quarters of a point for each level after the first
    int staminaPerLevel;
    int manaPerLevel;
    int lifePerVitality;  // quarters of a point for each point above the starting value
    int staminaPerVitality;
    int manaPerEnergy;
};

// Where a skill slot lies in its class's three trees, and what a character
// needs to learn it: at least `requiredLevel`, and a point in every required
// slot.
struct SkillPlace {
    static constexpr int kMaxRequired = 3;

    int slot = 0;    // 0-29, the slot of the save's skill levels
    int tree = 0;    // 0-2, the class's tabs in the game's order
    int row = 0;     // 0-5, from the top
    int column = 0;  // 0-2, from the left
    std::uint32_t requiredLevel = 1;
    int requiredCount = 0;
    std::array<int, kMaxRequired> required{};  // slots, the first requiredCount of them

    std::span<const int> Required() const { return {required.data(), static_cast<std::size_t>(requiredCount)}; }
};

// The class table and the skill trees, compiled in from the project's two
// tables (savefile/tables/class-stats.tsv and skill-trees.tsv): one place for
// what the game gives each class, shared by the operations on a character,
// the check and the skill tree view.
class ClassTables {
public:
    static constexpr int kClassCount = 5;
    static constexpr int kSlotCount = 30;
    static constexpr int kTreeCount = 3;
    static constexpr int kTreeRows = 6;
    static constexpr int kTreeColumns = 3;

    // The class's values; null for a class outside 0-4.
    static const ClassStats* Stats(int charClass);

    // The class's 30 skill places in slot order; empty for a class outside 0-4.
    static std::span<const SkillPlace> Skills(int charClass);

    // The skill slot at a place of a tree, or null where the tree has none.
    static const SkillPlace* SkillAt(int charClass, int tree, int row, int column);

    // The slots that need a point in `slot` (the reverse of Required), in slot order.
    static std::vector<int> SlotsNeeding(int charClass, int slot);

    // The level a skill of tree row `row` (0-5) needs: 1, 6, 12, 18, 24, 30.
    static constexpr std::uint32_t RequiredLevelOfRow(int row) {
        return row == 0 ? 1 : static_cast<std::uint32_t>(6 * row);
    }
};

}  // namespace tallowby
