// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstddef>
#include <span>

#include "base/text.h"

namespace tallowby {

// The texts of the character sheet's lists: the 30 skill names of each class
// (letter for letter as the skill list shows them, misspellings included) and
// the items of the class, difficulty and hardcore drop-downs. A list's item
// index is the value the sheet stores.
class SkillTables {
public:
    static constexpr int kClassCount = 5;
    static constexpr std::size_t kSkillCount = 30;

    // The 30 names of a class (0 Amazon to 4 Barbarian) in slot order; empty
    // for a class outside 0-4.
    static std::span<const char* const> SkillNames(int charClass);
    static bool IsKnownClass(int charClass) { return charClass >= 0 && charClass < kClassCount; }

    // "Amazon", "Sorceress", "Necro", "Paladin", "Barbarian".
    static std::span<const char* const> ClassNames();
    // "Normal", "Nightmare", "Hell (Lord/Lady/Duke/Duchess)", "Hell (Baron/Baroness/King/Queen)".
    static std::span<const char* const> DifficultyNames();
    // A difficulty as the list names it, to be shown in the user's language;
    // a number outside the list as the number.
    static Text DifficultyText(int difficulty);
    // "Not hardcore", "Live hardcore", "Dead hardcore", in English (the
    // message table's).
    static std::span<const char* const> HardcoreNames();
};

}  // namespace tallowby
