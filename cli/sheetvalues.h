// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "savefile/characterdocument.h"

namespace tallowby::cli {

// The character's values as the character sheet shows them, read once from a
// document: each number in the sign and width the sheet gives it, the hardcore
// list index taken from the status flags, the difficulty from the progression
// byte, and the name as UTF-8. Both the JSON object and the text summary are
// written from this.
struct SheetValues {
    std::string name;  // UTF-8
    unsigned charClass = 0;
    int hardcore = 0;    // 0 not hardcore, 1 live hardcore, 2 dead hardcore
    int difficulty = 0;  // 0-3, the index of the difficulty list
    unsigned selectLevel = 0;
    std::int32_t level = 0;
    std::uint32_t experience = 0;
    std::int32_t strength = 0, energy = 0, dexterity = 0, vitality = 0;
    std::uint32_t life = 0, maxLife = 0, mana = 0, maxMana = 0;
    std::int16_t stamina = 0, maxStamina = 0;
    std::int32_t statPoints = 0, skillPoints = 0;
    std::int32_t gold = 0, stashGold = 0;
    std::array<bool, layout::kStatCount> present{};  // each value of the stats section, in bit order
    std::array<unsigned, CharacterDocument::kSkillCount> skills{};
    std::array<std::uint32_t, layout::kDifficultyCount> waypoints{};  // Normal, Nightmare, Hell

    static SheetValues Of(const CharacterDocument& document);

    bool Has(layout::Stat stat) const { return present[static_cast<std::size_t>(stat)]; }
    // The key of a value of the stats section in `info --json` (and `set`).
    static const char* StatKey(layout::Stat stat);

    // The texts of the sheet's lists; an index outside a list gives "".
    static const char* ClassText(unsigned charClass);
    static const char* HardcoreText(int hardcore);
    static const char* DifficultyText(int difficulty);
};

}  // namespace tallowby::cli
