// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "savefile/classtables.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tallowby {

namespace {

// One line of each table as the build writes it (classtables_data.h, from the
// two .tsv files): the columns in the order of the file.
struct ClassTableRow {
    // Rows may come in any order, because kStats files each one by this number. EveryClassOnce
    // holds it to 0-4 with no repeats.
    int charClass;
    const char* name;
    int strength;
    int dexterity;
    int energy;
    int vitality;
    int life;
    int mana;
    int stamina;
    int lifePerLevel;
    int staminaPerLevel;
    int manaPerLevel;
    int lifePerVitality;
    int staminaPerVitality;
    int manaPerEnergy;
};

// Tree, row and column count from 1 here and from 0 in SkillPlace, so checks on these rows compare
// with the limits inclusively until kSkills shifts them.
struct SkillTreeRow {
    int charClass;
    int slot;
    int tree;  // 1-3 in the file
    int row;   // 1-6
    int column;
    int requiredLevel;
    int requiredCount;
    // Slots of the same class. Only the first requiredCount entries are checked or later shown by
    // SkillPlace::Required.
    std::array<int, SkillPlace::kMaxRequired> required;
};

#include "classtables_data.h"

constexpr int kClasses = ClassTables::kClassCount;
constexpr int kSlots = ClassTables::kSlotCount;
// Both factors are widened before the product: 5 classes of 30 slots make 150.
constexpr std::size_t kAllSlots = std::size_t{kClasses} * std::size_t{kSlots};

// What the two tables must say together; a table that breaks it stops the
// build (the static_asserts below), naming the rule.
constexpr bool EveryClassOnce() {
    // With exactly as many rows as classes, no number out of range and none repeated, no class can
    // be missing, so there is no separate search for gaps.
    if (std::size(kClassTableRows) != kClasses) return false;
    std::array<int, kClasses> seen{};
    for (const ClassTableRow& r : kClassTableRows) {
        // The range has to be tested before the number indexes `seen` below.
        if (r.charClass < 0 || r.charClass >= kClasses) return false;
        // The count is read before it is raised: the first row of a class sees 0 and passes, a
        // second sees 1 and fails.
        if (seen[static_cast<std::size_t>(r.charClass)]++ != 0) return false;
    }
    return true;
}

constexpr bool EverySlotOnce() {
    if (std::size(kSkillTreeRows) != kAllSlots) return false;
    std::array<int, kAllSlots> seen{};
    for (const SkillTreeRow& r : kSkillTreeRows) {
        if (r.charClass < 0 || r.charClass >= kClasses || r.slot < 0 || r.slot >= kSlots) return false;
        // One index for class and slot together: class 2, slot 7 gives 2 * 30 + 7 = 67, and the
        // last, class 4, slot 29, gives 149.
        const std::size_t at =
            static_cast<std::size_t>(r.charClass) * std::size_t{kSlots} + static_cast<std::size_t>(r.slot);
        if (seen[at]++ != 0) return false;
    }
    return true;
}

// Returns the table's own row rather than a copy, so a caller can compare addresses to tell
// whether two rows are the same one. Null means the class has no such slot.
constexpr const SkillTreeRow* RowOf(int charClass, int slot) {
    for (const SkillTreeRow& r : kSkillTreeRows)
        if (r.charClass == charClass && r.slot == slot) return &r;
    return nullptr;
}

// Every skill inside its tree, one to a place, needing the level of its row.
constexpr bool PlacesInsideTrees() {
    for (const SkillTreeRow& r : kSkillTreeRows) {
        if (r.tree < 1 || r.tree > ClassTables::kTreeCount || r.row < 1 || r.row > ClassTables::kTreeRows ||
            r.column < 1 || r.column > ClassTables::kTreeColumns)
            return false;
        // The file's row 3 is row 2 here and so must need level 12. A negative level turns into a
        // huge unsigned number and matches no row.
        if (static_cast<std::uint32_t>(r.requiredLevel) != ClassTables::RequiredLevelOfRow(r.row - 1)) return false;
        // Compares each row with every other one; the address test keeps a row from clashing with
        // itself.
        for (const SkillTreeRow& o : kSkillTreeRows)
            if (&o != &r && o.charClass == r.charClass && o.tree == r.tree && o.row == r.row && o.column == r.column)
                return false;
    }
    return true;
}

// A required skill is another of the same tree, in the same row or above,
// that does not itself need the skill requiring it.
constexpr bool RequirementsWithinTree() {
    for (const SkillTreeRow& r : kSkillTreeRows) {
        // Bounds the count before the loop uses it to index `required`.
        if (r.requiredCount < 0 || r.requiredCount > SkillPlace::kMaxRequired) return false;
        for (int i = 0; i < r.requiredCount; ++i) {
            const SkillTreeRow* needed = RowOf(r.charClass, r.required[static_cast<std::size_t>(i)]);
            // A slot number that the class lacks comes back as null and fails here. Rows count
            // from the top, so a greater row lies lower in the tree; an equal row is allowed.
            if (!needed || needed == &r || needed->tree != r.tree || needed->row > r.row) return false;
            // Looks one step back: if slot 8 needs slot 5, slot 5 may not list slot 8.
            for (int j = 0; j < needed->requiredCount; ++j)
                if (needed->required[static_cast<std::size_t>(j)] == r.slot) return false;
        }
    }
    return true;
}

// kStats and kSkills below index by class and slot without testing them, and rely on these asserts
// to keep the tables in range and complete.
static_assert(EveryClassOnce(), "class-stats.tsv: one row for each class 0-4");
static_assert(EverySlotOnce(), "skill-trees.tsv: one row for each slot 0-29 of each class 0-4");
static_assert(PlacesInsideTrees(), "skill-trees.tsv: a place outside the trees, taken twice, or a wrong level");
static_assert(RequirementsWithinTree(), "skill-trees.tsv: a required slot outside the skill's tree or below it");

// Built at compile time and indexed by class number. The values are matched to ClassStats by
// position, so a member added or moved there must be added or moved here too.
constexpr std::array<ClassStats, kClasses> kStats = [] {
    std::array<ClassStats, kClasses> out{};
    for (const ClassTableRow& r : kClassTableRows)
        out[static_cast<std::size_t>(r.charClass)] = {r.name,
                                                      r.strength,
                                                      r.dexterity,
                                                      r.energy,
                                                      r.vitality,
                                                      r.life,
                                                      r.mana,
                                                      r.stamina,
                                                      r.lifePerLevel,
                                                      r.staminaPerLevel,
                                                      r.manaPerLevel,
                                                      r.lifePerVitality,
                                                      r.staminaPerVitality,
                                                      r.manaPerEnergy};
    return out;
}();

using ClassSkills = std::array<SkillPlace, kSlots>;
// Each place lands at the index of its own slot, whatever the order of the rows. Skills()
// therefore hands them out in slot order, and a caller may index its span by slot.
constexpr std::array<ClassSkills, kClasses> kSkills = [] {
    std::array<ClassSkills, kClasses> out{};
    for (const SkillTreeRow& r : kSkillTreeRows) {
        SkillPlace& place = out[static_cast<std::size_t>(r.charClass)][static_cast<std::size_t>(r.slot)];
        place.slot = r.slot;
        // From counting from 1 to counting from 0: tree 3, row 6, column 1 of the file become 2, 5
        // and 0.
        place.tree = r.tree - 1;
        place.row = r.row - 1;
        place.column = r.column - 1;
        place.requiredLevel = static_cast<std::uint32_t>(r.requiredLevel);
        place.requiredCount = r.requiredCount;
        place.required = r.required;
    }
    return out;
}();

// Tests both ends while the number is still signed; the accessors cast it to an unsigned index
// only after this.
bool KnownClass(int charClass) { return charClass >= 0 && charClass < kClasses; }

}  // namespace

// The pointer leads into the compiled-in table, so it stays valid for the whole run and the caller
// must not free it.
const ClassStats* ClassTables::Stats(int charClass) {
    return KnownClass(charClass) ? &kStats[static_cast<std::size_t>(charClass)] : nullptr;
}

std::span<const SkillPlace> ClassTables::Skills(int charClass) {
    // The empty span makes the loops in SkillAt and SlotsNeeding run zero times, so they need no
    // class test of their own.
    if (!KnownClass(charClass)) return {};
    return kSkills[static_cast<std::size_t>(charClass)];
}

// Tree, row and column count from 0. Values outside the trees match no place and give null.
const SkillPlace* ClassTables::SkillAt(int charClass, int tree, int row, int column) {
    for (const SkillPlace& place : Skills(charClass))
        if (place.tree == tree && place.row == row && place.column == column) return &place;
    return nullptr;
}

// Lists direct needs only: a skill that needs `slot` through another skill is not included.
std::vector<int> ClassTables::SlotsNeeding(int charClass, int slot) {
    std::vector<int> out;
    for (const SkillPlace& place : Skills(charClass)) {
        const auto required = place.Required();
        if (std::find(required.begin(), required.end(), slot) != required.end()) out.push_back(place.slot);
    }
    return out;
}

}  // namespace tallowby
