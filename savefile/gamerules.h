// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "savefile/classtables.h"

namespace tallowby {

class CharacterDocument;

// What the game gives a character, worked out from its class, level,
// attributes, skill levels and quests: the stat and skill points it has
// earned, the least maxima of life, mana and stamina, and whether each skill
// could have been learnt. Queries only; the operations that change a
// character by these rules are CharacterOperations.
//
// The level is taken as unsigned and, above 99, as 99 (the game's highest);
// level 0 counts as the first level. A class outside 0-4 earns the points of
// its level and quests but has no class table: no maxima and no skill trees.
class GameRules {
public:
    static constexpr std::uint32_t kMaxLevel = 99;
    static constexpr int kStatPointsPerLevel = 5;
    static constexpr int kSkillPointsPerLevel = 1;

    // The quests whose completion gives points or life, in each difficulty.
    enum class RewardQuest {
        DenOfEvil,     // act I: 1 skill point
        Radament,      // act II "Radament's Lair": 1 skill point
        LamEsensTome,  // act III "Lam Esen's Tomb": 5 stat points
        GoldenBird,    // act III: 20 life
        FallenAngel,   // act IV: 2 skill points
    };
    struct QuestPlace {
        int act;
        int quest;
    };
    static QuestPlace PlaceOf(RewardQuest quest);
    // Done in difficulty d (0-2): the quest's "Completion Flag 1" (bit 0) is set.
    static bool QuestDone(const CharacterDocument& document, int d, RewardQuest quest);
    // In how many of the three difficulties the quest is done.
    static int TimesDone(const CharacterDocument& document, RewardQuest quest);

    static constexpr int kLamEsenStatPoints = 5;
    static constexpr int kGoldenBirdLife = 20;

    // The level the rules count with: 1-99.
    static std::uint32_t CountedLevel(const CharacterDocument& document);

    // Stat points earned: 5 for each level after the first, 5 for each
    // difficulty's Lam Esen's Tome done.
    static std::int64_t StatPointsEarned(const CharacterDocument& document);
    // Stat points spent: the attributes' rise above the class's starting
    // values (an attribute below its starting value counts as 0 spent).
    // 0 for a class outside 0-4.
    static std::int64_t StatPointsSpent(const CharacterDocument& document);

    // Skill points earned: 1 for each level after the first, 1 for each Den of
    // Evil and each Radament done, 2 for each Fallen Angel done.
    static std::int64_t SkillPointsEarned(const CharacterDocument& document);
    // Skill points spent: the sum of the 30 skill levels.
    static std::int64_t SkillPointsSpent(const CharacterDocument& document);

    // The least maxima of life, mana and stamina the game gives the character
    // for its level, attributes and quests, in 1/256 of a point (the game
    // keeps fractions of a point), never below 0.
    struct Maxima {
        std::int64_t life = 0;
        std::int64_t mana = 0;
        std::int64_t stamina = 0;
    };
    static constexpr std::int64_t kFractionsPerPoint = 256;
    static Maxima LeastMaxima(const CharacterDocument& document);
    // The same for a class, level (1-99), vitality, energy and Golden Birds done.
    static Maxima LeastMaxima(const ClassStats& stats, std::uint32_t level, std::int64_t vitality, std::int64_t energy,
                              int goldenBirds);

    // Whether a skill could have been learnt by the character as it is.
    enum class SkillState {
        Learnt,       // it has points
        Available,    // no points, and the character may put one in
        Unavailable,  // no points, and the level is too low or a required skill has none
    };
    struct SkillStanding {
        SkillState state = SkillState::Unavailable;
        bool levelTooLow = false;  // the character's level is below the skill's
        std::vector<int> missing;  // required slots without a point
        // Whether the game lets the character have points in the skill.
        bool Allowed() const { return !levelTooLow && missing.empty(); }
    };
    // The standing of skill slot `slot` (0-29); for a class outside 0-4,
    // which has no trees, Learnt or Available from the slot's level alone.
    static SkillStanding Standing(const CharacterDocument& document, int slot);

    // The most points the game itself puts into one skill.
    static constexpr int kGameSkillLimit = 20;
};

}  // namespace tallowby
