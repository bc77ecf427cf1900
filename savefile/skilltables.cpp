// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "savefile/skilltables.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace tallowby {

namespace {

using SkillList = std::array<const char*, SkillTables::kSkillCount>;

// Five names to a line, one block per class.
// clang-format off
constexpr std::array<SkillList, SkillTables::kClassCount> kSkillNames{{
    {{  // Amazon
        "Magic Arrow", "Fire Arrow", "Inner Sight", "Critical Sight", "Jab",
        "Cold Arrow", "Multiple Shot", "Dodge", "Power Strike", "Poison Javelin",
        "Exploding Arrow", "Slow Missiles", "Avoid", "Impale", "Lightning Bolt",
        "Ice Arrow", "Guided Arrow", "Penetrate", "Charged Strike", "Plague Javelin",
        "Strafe", "Immolation Arrow", "Decoy", "Evade", "Fend",
        "Freezing Arrow", "Valkyrie", "Pierce", "Lightning Strike", "Lightning Fury",
    }},
    {{  // Sorceress
        "Fire Bolt", "Warmth", "Charged Bolt", "Ice Bolt", "Frozen Armor",
        "Inferno", "Static Field", "Telekenesis", "Frost Nova", "Ice Blast",
        "Blaze", "Fire Ball", "Nova", "Lightning", "Shiver Armor",
        "Fire Wall", "Enchantment", "Chain Lightning", "Teleport", "Glacial Spike",
        "Meteor", "Thunder Strom", "Energy Shield", "Blizzard", "Chilling Armor",
        "Fire Mastery", "Hydra", "Lightning Mastery", "Frozen Orb", "Cold Mastery",
    }},
    {{  // Necro
        "Amplify Damage", "Teeth", "Bone Armor", "Skeleton Mastery", "Raise Skeleton",
        "Dim Vision", "Weaken", "Poison Dagger", "Corpe Explosion", "Clay Golem",
        "Iron Maiden", "Terror", "Bone Wall", "Golem Mastery", "Raise Skeletal Mage",
        "Confuse", "Life Trap", "Poison Explosion", "Bone Spear", "Blood Golem",
        "Attract", "Decrepify", "Bone Prison", "Summon Resist", "Iron Golem",
        "Lower Resist", "Poison Nova", "Bone Spirit", "Fire Golem", "Revive",
    }},
    {{  // Paladin
        "Sacrifice", "Smite", "Might", "Prayer", "Resist Fire",
        "Holy Bolt", "Holy Fire", "Thorns", "Defiance", "Resist Cold",
        "Zeal", "Charge", "Blessed Aim", "Cleansing", "Resist Lightning",
        "Vengence", "Blessed Hammer", "Concentration", "Holy Freeze", "Vigor",
        "Conversion", "Holy Shield", "Holy Shock", "Sanctuary", "Meditation",
        "Fist of Heavens", "Fanaticism", "Conviction", "Redemtion", "Salvation",
    }},
    {{  // Barbarian
        "Bash", "Sword Mastery", "Axe Mastery", "Mace Mastery", "Howl",
        "Find Potion", "Leap", "Double Swing", "Pole Arm Mastery", "Throwing Mastery",
        "Spear Mastery", "Taunt", "Shout", "Stun", "Double Throw",
        "Increased Stamina", "Find Item", "Leap Attack", "Concentrate", "Iron Skin",
        "Battle Cry", "Frenzy", "Increased Speed", "Battle Orders", "Grim Wand",
        "Whirlwind", "Berserk", "Natural Resistance", "War Cry", "Battle Command",
    }},
}};
// clang-format on

constexpr const char* kClassNames[] = {"Amazon", "Sorceress", "Necro", "Paladin", "Barbarian"};
// The position is the difficulty number that DifficultyText takes, and DifficultyNames lists them
// in the same order. There are four entries here against three in QuestTables::ActDifficultyNames,
// so an index into one list does not fit the other.
constexpr MessageId kDifficultyNames[] = {MessageId::NormalDifficulty, MessageId::NightmareDifficulty,
                                          MessageId::HellLordsDifficulty, MessageId::HellBaronsDifficulty};
// The order is visible to callers as the index into HardcoreNames, so inserting a message in the
// middle would shift the ones after it.
constexpr MessageId kHardcoreNames[] = {MessageId::NotHardcore, MessageId::LiveHardcore, MessageId::DeadHardcore};

// The English of a list of messages, in its order.
template <std::size_t N>
std::array<const char*, N> EnglishOf(const MessageId (&messages)[N]) {
    std::array<const char*, N> english{};
    // Stores only the pointers that MessageTable::English gives, not copies of the characters, so
    // the texts must live at least as long as the array. The callers below keep theirs for the
    // rest of the program.
    std::transform(std::begin(messages), std::end(messages), english.begin(), MessageTable::English);
    return english;
}

}  // namespace

// The span views the static table, with names in slot order. At five names to a line, slot 7 of
// class 0 is the third name of the second line, "Dodge".
std::span<const char* const> SkillTables::SkillNames(int charClass) {
    // Has to come before the lookup, which does no range check of its own. A caller sees an
    // unknown class as an empty list, so it must check the size before indexing by slot.
    if (!IsKnownClass(charClass)) return {};
    return kSkillNames[static_cast<std::size_t>(charClass)];
}

std::span<const char* const> SkillTables::ClassNames() { return kClassNames; }
std::span<const char* const> SkillTables::DifficultyNames() {
    // Must be static: the returned span only views this array and would dangle if the array were
    // an ordinary local. It is filled once, on the first call.
    static const auto names = EnglishOf(kDifficultyNames);
    return names;
}

// Gives a displayable text for every number: 0 to 3 yield the named messages, while others are
// shown as decimal digits, so 7 reads "7" and -1 reads "-1".
Text SkillTables::DifficultyText(int difficulty) {
    // The negative case is tested first, while the value is still signed; the cast is then only
    // reached with 0 or more.
    if (difficulty < 0 || static_cast<std::size_t>(difficulty) >= std::size(kDifficultyNames))
        return std::to_string(difficulty);
    // Passes the message itself to Text, whereas DifficultyNames hands out its English wording.
    return kDifficultyNames[static_cast<std::size_t>(difficulty)];
}
std::span<const char* const> SkillTables::HardcoreNames() {
    // Static for the same reason as in DifficultyNames: the span refers to this array after the
    // return.
    static const auto names = EnglishOf(kHardcoreNames);
    return names;
}

}  // namespace tallowby
