// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "savefile/gamerules.h"

#include <algorithm>

#include "savefile/characterdocument.h"
#include "savefile/questtables.h"

namespace tallowby {

namespace {

// A gain in quarters of a point, `times` over, in 1/256 of a point.
constexpr std::int64_t Quarters(std::int64_t times, int quarters) {
    // A quarter is 64 of the 256 fractions, so 10 times 6 quarters is 3840, or 15 points. `times`
    // may be negative, and the gain then becomes a loss.
    return times * quarters * (GameRules::kFractionsPerPoint / 4);
}

constexpr std::int64_t Points(std::int64_t points) { return points * GameRules::kFractionsPerPoint; }

}  // namespace

// Act and quest both count from 0, as GetQuestWord is given them: {2, 3} is the fourth quest place
// of act III.
GameRules::QuestPlace GameRules::PlaceOf(RewardQuest quest) {
    switch (quest) {
    case RewardQuest::DenOfEvil: return {0, 0};
    case RewardQuest::Radament: return {1, 0};
    case RewardQuest::LamEsensTome: return {2, 0};
    case RewardQuest::GoldenBird: return {2, 3};
    case RewardQuest::FallenAngel: return {3, 0};
    }
    return {0, 0};
}

bool GameRules::QuestDone(const CharacterDocument& document, int d, RewardQuest quest) {
    const QuestPlace place = PlaceOf(quest);
    const WordBits done = QuestTables::Info(QuestTables::QuestFlag::CompletionFlag1).bits;
    return done.Get(document.GetQuestWord(d, place.act, place.quest)) != 0;
}

int GameRules::TimesDone(const CharacterDocument& document, RewardQuest quest) {
    int times = 0;
    for (int d = 0; d < QuestTables::kDifficultyCount; ++d)
        if (QuestDone(document, d, quest)) ++times;
    return times;
}

std::uint32_t GameRules::CountedLevel(const CharacterDocument& document) {
    // Level 0 becomes 1 and 150 becomes 99. As the result is at least 1, callers can subtract 1
    // from the unsigned value without wrapping.
    return std::clamp<std::uint32_t>(document.GetLevel(), 1, kMaxLevel);
}

std::int64_t GameRules::StatPointsEarned(const CharacterDocument& document) {
    // A level 10 character with the tome done in two difficulties has earned 5 * 9 + 5 * 2 = 55.
    return std::int64_t{kStatPointsPerLevel} * (CountedLevel(document) - 1) +
           std::int64_t{kLamEsenStatPoints} * TimesDone(document, RewardQuest::LamEsensTome);
}

std::int64_t GameRules::StatPointsSpent(const CharacterDocument& document) {
    const ClassStats* stats = ClassTables::Stats(document.GetCharClass());
    if (!stats) return 0;
    // Each attribute is held at 0 by itself, so one below its start does not hide points spent on
    // another. Widening before the subtraction keeps extreme values from overflowing.
    const auto above = [](std::int32_t value, int base) {
        return std::max<std::int64_t>(0, std::int64_t{value} - base);
    };
    return above(document.GetStrength(), stats->strength) + above(document.GetDexterity(), stats->dexterity) +
           above(document.GetEnergy(), stats->energy) + above(document.GetVitality(), stats->vitality);
}

std::int64_t GameRules::SkillPointsEarned(const CharacterDocument& document) {
    // At level 99 with all three quests done in all three difficulties: 98 + 3 + 3 + 2 * 3 = 110.
    return std::int64_t{kSkillPointsPerLevel} * (CountedLevel(document) - 1) +
           TimesDone(document, RewardQuest::DenOfEvil) + TimesDone(document, RewardQuest::Radament) +
           2 * std::int64_t{TimesDone(document, RewardQuest::FallenAngel)};
}

std::int64_t GameRules::SkillPointsSpent(const CharacterDocument& document) {
    std::int64_t spent = 0;
    // Needs no class table, so the sum also holds for a class outside 0-4.
    for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot) spent += document.GetSkillLevel(slot);
    return spent;
}

GameRules::Maxima GameRules::LeastMaxima(const ClassStats& stats, std::uint32_t level, std::int64_t vitality,
                                         std::int64_t energy, int goldenBirds) {
    // Clamped again because this overload can be called with a level that has not passed through
    // CountedLevel.
    const std::int64_t levels = std::clamp<std::uint32_t>(level, 1, kMaxLevel) - 1;
    // Negative when vitality is below the class's start, which then lowers life and stamina;
    // energy does the same to mana.
    const std::int64_t vitalityAbove = vitality - stats.vitality;
    const std::int64_t energyAbove = energy - stats.energy;
    Maxima m;
    // With 50 starting life, level 11, 8 quarters a level, vitality at its start and one Golden
    // Bird: 50 + 20 + 20 = 90 points, or 23040.
    m.life = Points(stats.life) + Quarters(levels, stats.lifePerLevel) +
             Quarters(vitalityAbove, stats.lifePerVitality) + Points(std::int64_t{kGoldenBirdLife} * goldenBirds);
    m.mana = Points(stats.mana) + Quarters(levels, stats.manaPerLevel) + Quarters(energyAbove, stats.manaPerEnergy);
    m.stamina = Points(stats.stamina) + Quarters(levels, stats.staminaPerLevel) +
                Quarters(vitalityAbove, stats.staminaPerVitality);
    // The floor applies to the finished sum, so a loss from low vitality first uses up the gains
    // from levels and quests.
    m.life = std::max<std::int64_t>(0, m.life);
    m.mana = std::max<std::int64_t>(0, m.mana);
    m.stamina = std::max<std::int64_t>(0, m.stamina);
    return m;
}

GameRules::Maxima GameRules::LeastMaxima(const CharacterDocument& document) {
    const ClassStats* stats = ClassTables::Stats(document.GetCharClass());
    if (!stats) return {};
    return LeastMaxima(*stats, CountedLevel(document), document.GetVitality(), document.GetEnergy(),
                       TimesDone(document, RewardQuest::GoldenBird));
}

GameRules::SkillStanding GameRules::Standing(const CharacterDocument& document, int slot) {
    SkillStanding standing;
    // The slot is tested before the document is asked for its level.
    const bool learnt = slot >= 0 && slot < CharacterDocument::kSkillCount && document.GetSkillLevel(slot) > 0;
    const auto skills = ClassTables::Skills(document.GetCharClass());
    // Without trees the span is empty and nothing is held against the skill, so Allowed() stays
    // true.
    if (slot >= 0 && static_cast<std::size_t>(slot) < skills.size()) {
        const SkillPlace& place = skills[static_cast<std::size_t>(slot)];
        standing.levelTooLow = CountedLevel(document) < place.requiredLevel;
        // One point in a required slot is enough; its level beyond that does not matter.
        for (const int required : place.Required())
            if (document.GetSkillLevel(required) == 0) standing.missing.push_back(required);
    }
    // Points already in the skill win over the rules, but levelTooLow and missing stay filled in.
    // A Learnt skill can thus have Allowed() false, which tells a caller that its points break the
    // rules.
    if (learnt)
        standing.state = SkillState::Learnt;
    else
        standing.state = standing.Allowed() ? SkillState::Available : SkillState::Unavailable;
    return standing;
}

}  // namespace tallowby
