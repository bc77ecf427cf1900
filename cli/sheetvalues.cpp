// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/sheetvalues.h"

#include "base/latin1.h"
#include "savefile/charactersheet.h"
#include "savefile/skilltables.h"

namespace tallowby::cli {

namespace {

// clang-format off
constexpr std::array<const char*, layout::kStatCount> kStatKeys{
    "strength", "energy", "dexterity", "vitality", "statPoints", "skillPoints", "life", "maxLife",
    "mana", "maxMana", "stamina", "maxStamina", "level", "experience", "gold", "stashGold",
};
// clang-format on

const char* TextAt(std::span<const char* const> texts, long long index) {
    // The wide signed parameter keeps an unsigned class and a negative index alike intact, and the
    // sign is tested before the cast. In a list of three, 2 gives the last text, and 3 or -1 gives
    // "", never null.
    return index >= 0 && static_cast<std::size_t>(index) < texts.size() ? texts[static_cast<std::size_t>(index)] : "";
}

}  // namespace

SheetValues SheetValues::Of(const CharacterDocument& d) {
    SheetValues v;
    v.name = Latin1ToUtf8(d.GetCharName());
    v.charClass = d.GetCharClass();
    v.hardcore = CharacterSheet::HardcoreIndex(d);
    v.difficulty = CharacterSheet::DifficultyIndex(d);
    v.selectLevel = d.GetSelectLevel();
    // The cast keeps the low 32 bits and reads them as signed, so 0xFFFFFFFF becomes -1; gold and
    // stashGold are treated the same way.
    v.level = static_cast<std::int32_t>(d.GetLevel());
    v.experience = d.GetExperience();
    v.strength = d.GetStrength();
    v.energy = d.GetEnergy();
    v.dexterity = d.GetDexterity();
    v.vitality = d.GetVitality();
    v.life = d.GetLife();
    v.maxLife = d.GetMaxLife();
    v.mana = d.GetMana();
    v.maxMana = d.GetMaxMana();
    v.stamina = d.GetStamina();
    v.maxStamina = d.GetMaxStamina();
    v.statPoints = d.GetStatPoints();
    v.skillPoints = d.GetSkillPoints();
    v.gold = static_cast<std::int32_t>(d.GetGold());
    v.stashGold = static_cast<std::int32_t>(d.GetStashGold());
    // Indexed by the stat's own value, not its position in kStats, to match Has. The numbers above
    // are copied without asking about presence, so only this array tells an absent value from a
    // stored one.
    for (const layout::StatField& f : layout::kStats) v.present[static_cast<std::size_t>(f.stat)] = d.Has(f.stat);
    for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot)
        v.skills[static_cast<std::size_t>(slot)] = d.GetSkillLevel(slot);
    for (std::size_t difficulty = 0; difficulty < layout::kDifficultyCount; ++difficulty)
        v.waypoints[difficulty] = d.GetWaypointWord(static_cast<int>(difficulty));
    return v;
}

// The enum value is the index, so kStatKeys must keep the order of layout::Stat: value 12 gives
// "level". There is no range check.
const char* SheetValues::StatKey(layout::Stat stat) { return kStatKeys[static_cast<std::size_t>(stat)]; }

const char* SheetValues::ClassText(unsigned charClass) { return TextAt(SkillTables::ClassNames(), charClass); }
const char* SheetValues::HardcoreText(int hardcore) { return TextAt(SkillTables::HardcoreNames(), hardcore); }
const char* SheetValues::DifficultyText(int difficulty) { return TextAt(SkillTables::DifficultyNames(), difficulty); }

}  // namespace tallowby::cli
