// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The class table, the skill trees and what the game gives a character by
// them, checked against the real new characters of tests/data/v71/.
#include "savefile/gamerules.h"

#include <gtest/gtest.h>

#include <string>

#include "base/wholefile.h"
#include "savefile/characterdocument.h"
#include "savefile/classtables.h"
#include "savefile/questtables.h"
#include "savefile/skilltables.h"

namespace tallowby {
namespace {

using Quest = GameRules::RewardQuest;
using State = GameRules::SkillState;

CharacterDocument RealSave(const std::string& name) {
    CharacterDocument d("x.d2s", false);
    const auto bytes = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/" + name);
    EXPECT_TRUE(bytes) << name;
    if (bytes) d.LoadFromBytes(*bytes);
    return d;
}

// Sets "Completion Flag 1" of a quest in difficulty d.
void Complete(CharacterDocument& d, int difficulty, Quest quest) {
    const auto place = GameRules::PlaceOf(quest);
    const auto word = static_cast<std::uint16_t>(d.GetQuestWord(difficulty, place.act, place.quest) | 1);
    d.Change([&](CharacterEdit& e) { e.SetQuestWord(difficulty, place.act, place.quest, word); });
}

constexpr std::int64_t kPoint = GameRules::kFractionsPerPoint;

TEST(ClassTables, NewCharactersOfTheRealSavesHaveTheTablesStartingValues) {
    for (const char* file : {"Amazon.d2s", "Barbariana.d2s", "Bow.d2s"}) {
        const CharacterDocument d = RealSave(file);
        const ClassStats* stats = ClassTables::Stats(d.GetCharClass());
        ASSERT_TRUE(stats) << file;
        EXPECT_EQ(d.GetStrength(), stats->strength) << file;
        EXPECT_EQ(d.GetDexterity(), stats->dexterity) << file;
        EXPECT_EQ(d.GetEnergy(), stats->energy) << file;
        EXPECT_EQ(d.GetVitality(), stats->vitality) << file;
        EXPECT_EQ(d.GetMaxLife(), static_cast<std::uint32_t>(stats->life)) << file;
        EXPECT_EQ(d.GetMaxMana(), static_cast<std::uint32_t>(stats->mana)) << file;
        EXPECT_EQ(d.GetMaxStamina(), stats->stamina) << file;
        // What the game gives a new character is exactly what it has.
        const GameRules::Maxima least = GameRules::LeastMaxima(d);
        EXPECT_EQ(least.life, d.GetMaxLife() * kPoint) << file;
        EXPECT_EQ(least.mana, d.GetMaxMana() * kPoint) << file;
        EXPECT_EQ(least.stamina, d.GetMaxStamina() * kPoint) << file;
        EXPECT_EQ(GameRules::StatPointsEarned(d), 0) << file;
        EXPECT_EQ(GameRules::StatPointsSpent(d), 0) << file;
        EXPECT_EQ(GameRules::SkillPointsEarned(d), 0) << file;
    }
    EXPECT_FALSE(ClassTables::Stats(5));
    EXPECT_FALSE(ClassTables::Stats(-1));
}

TEST(ClassTables, NamesTheClassesAsTheClassList) {
    const auto names = SkillTables::ClassNames();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(ClassTables::kClassCount));
    for (int c = 0; c < ClassTables::kClassCount; ++c)
        EXPECT_STREQ(ClassTables::Stats(c)->name, names[static_cast<std::size_t>(c)]);
}

TEST(ClassTables, EverySkillHasOnePlaceInItsClassesTrees) {
    for (int c = 0; c < ClassTables::kClassCount; ++c) {
        const auto skills = ClassTables::Skills(c);
        ASSERT_EQ(skills.size(), 30u);
        int perTree[ClassTables::kTreeCount] = {};
        for (const SkillPlace& place : skills) {
            EXPECT_EQ(ClassTables::SkillAt(c, place.tree, place.row, place.column), &place) << c << " " << place.slot;
            EXPECT_EQ(place.requiredLevel, ClassTables::RequiredLevelOfRow(place.row));
            ++perTree[place.tree];
            for (const int required : place.Required()) {
                const auto needing = ClassTables::SlotsNeeding(c, required);
                EXPECT_NE(std::find(needing.begin(), needing.end(), place.slot), needing.end());
            }
        }
        for (const int n : perTree) EXPECT_EQ(n, 10) << "class " << c;
    }
    EXPECT_TRUE(ClassTables::Skills(7).empty());
    EXPECT_FALSE(ClassTables::SkillAt(0, 0, 0, 0)) << "the Amazon's first tree starts in its second column";
}

TEST(ClassTables, KnowsTheGamesTrees) {
    struct Case {
        int charClass;
        int slot;
        int tree, row, column;
        std::uint32_t level;
        std::vector<int> required;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, 1, {}},          // Magic Arrow
        {0, 10, 0, 2, 2, 12, {1, 6}},    // Exploding Arrow: Fire Arrow, Multiple Shot
        {1, 28, 2, 5, 0, 30, {23}},      // Frozen Orb: Blizzard
        {2, 3, 2, 0, 0, 1, {4}},         // Skeleton Mastery: Raise Skeleton, in the same row
        {3, 25, 0, 5, 1, 30, {16, 20}},  // Fist of Heavens: Blessed Hammer, Conversion
        {4, 29, 2, 5, 1, 30, {23}},      // Battle Command: Battle Orders
    };
    for (const Case& c : cases) {
        const SkillPlace& place = ClassTables::Skills(c.charClass)[static_cast<std::size_t>(c.slot)];
        EXPECT_EQ(place.tree, c.tree) << c.charClass << "/" << c.slot;
        EXPECT_EQ(place.row, c.row) << c.charClass << "/" << c.slot;
        EXPECT_EQ(place.column, c.column) << c.charClass << "/" << c.slot;
        EXPECT_EQ(place.requiredLevel, c.level) << c.charClass << "/" << c.slot;
        EXPECT_EQ(std::vector<int>(place.Required().begin(), place.Required().end()), c.required)
            << c.charClass << "/" << c.slot;
    }
}

TEST(GameRules, PointsFollowTheLevelAndTheQuestsOfEachDifficulty) {
    CharacterDocument d = RealSave("Amazon.d2s");
    d.Change([&](CharacterEdit& e) { e.SetLevel(99); });
    EXPECT_EQ(GameRules::StatPointsEarned(d), 490);
    EXPECT_EQ(GameRules::SkillPointsEarned(d), 98);
    for (int difficulty = 0; difficulty < 3; ++difficulty)
        for (const Quest q : {Quest::DenOfEvil, Quest::Radament, Quest::LamEsensTome, Quest::FallenAngel})
            Complete(d, difficulty, q);
    EXPECT_EQ(GameRules::StatPointsEarned(d), 505);
    EXPECT_EQ(GameRules::SkillPointsEarned(d), 110);
    // A level the game never writes counts as the nearest it does.
    d.Change([&](CharacterEdit& e) { e.SetLevel(0); });
    EXPECT_EQ(GameRules::StatPointsEarned(d), 15);
    d.Change([&](CharacterEdit& e) { e.SetLevel(0xFFFFFFFF); });
    EXPECT_EQ(GameRules::StatPointsEarned(d), 505);
    // Another flag of the quest than its completion gives nothing.
    CharacterDocument started = RealSave("Amazon.d2s");
    started.Change([&](CharacterEdit& e) { e.SetQuestWord(0, 0, 0, 0xFFFE); });
    EXPECT_EQ(GameRules::SkillPointsEarned(started), 0);
}

TEST(GameRules, SpentPointsAreTheAttributesAboveTheStartAndTheSkillLevels) {
    CharacterDocument d = RealSave("Barbariana.d2s");
    d.Change([&](CharacterEdit& e) { e.SetStrength(40); });
    d.Change([&](CharacterEdit& e) { e.SetVitality(20); });  // below the start: nothing spent, nothing taken back
    d.Change([&](CharacterEdit& e) { e.SetSkillLevel(0, 20); });
    d.Change([&](CharacterEdit& e) { e.SetSkillLevel(29, 255); });
    EXPECT_EQ(GameRules::StatPointsSpent(d), 10);
    EXPECT_EQ(GameRules::SkillPointsSpent(d), 275);
}

TEST(GameRules, LeastMaximaGrowWithLevelVitalityEnergyAndTheGoldenBird) {
    struct Case {
        int charClass;
        std::uint32_t level;
        int vitalityAbove, energyAbove, goldenBirds;
        std::int64_t life, mana, stamina;  // in 1/256 of a point
    };
    const Case cases[] = {
        {0, 99, 0, 0, 0, 246 * kPoint, 162 * kPoint, 182 * kPoint},    // Amazon: 2 life, 1.5 mana, 1 stamina
        {1, 99, 0, 0, 0, 138 * kPoint, 231 * kPoint, 172 * kPoint},    // Sorceress
        {2, 2, 0, 0, 0, 465 * kPoint / 10, 27 * kPoint, 80 * kPoint},  // Necro: 1.5 life a level
        {4, 1, 10, 10, 0, 95 * kPoint, 20 * kPoint, 101 * kPoint},     // Barbarian: 4 life a vitality
        {3, 1, 0, 0, 3, 115 * kPoint, 15 * kPoint, 89 * kPoint},       // Paladin: 20 life each Golden Bird
    };
    for (const Case& c : cases) {
        const ClassStats& s = *ClassTables::Stats(c.charClass);
        const auto m =
            GameRules::LeastMaxima(s, c.level, s.vitality + c.vitalityAbove, s.energy + c.energyAbove, c.goldenBirds);
        EXPECT_EQ(m.life, c.life) << s.name;
        EXPECT_EQ(m.mana, c.mana) << s.name;
        EXPECT_EQ(m.stamina, c.stamina) << s.name;
    }
    // Vitality far below the start gives no maximum below 0.
    const ClassStats& amazon = *ClassTables::Stats(0);
    EXPECT_EQ(GameRules::LeastMaxima(amazon, 1, -1000, -1000, 0).life, 0);

    CharacterDocument d = RealSave("Amazon.d2s");
    Complete(d, 1, Quest::GoldenBird);
    EXPECT_EQ(GameRules::LeastMaxima(d).life, 70 * kPoint);
}

TEST(GameRules, ASkillNeedsItsLevelAndAPointInEveryRequiredSkill) {
    CharacterDocument d = RealSave("Amazon.d2s");
    const auto state = [&](int slot) { return GameRules::Standing(d, slot); };
    EXPECT_EQ(state(0).state, State::Available);  // Magic Arrow
    const auto multipleShot = state(6);
    EXPECT_EQ(multipleShot.state, State::Unavailable);
    EXPECT_TRUE(multipleShot.levelTooLow);
    EXPECT_EQ(multipleShot.missing, std::vector<int>{0});

    d.Change([&](CharacterEdit& e) { e.SetLevel(6); });
    EXPECT_EQ(state(6).state, State::Unavailable);
    EXPECT_FALSE(state(6).levelTooLow);
    d.Change([&](CharacterEdit& e) { e.SetSkillLevel(0, 1); });
    EXPECT_EQ(state(0).state, State::Learnt);
    EXPECT_EQ(state(6).state, State::Available);

    // Points the game would not have let it have: learnt, and not allowed.
    d.Change([&](CharacterEdit& e) { e.SetLevel(1); });
    d.Change([&](CharacterEdit& e) { e.SetSkillLevel(25, 30); });  // Freezing Arrow needs level 30 and Ice Arrow
    const auto freezing = state(25);
    EXPECT_EQ(freezing.state, State::Learnt);
    EXPECT_FALSE(freezing.Allowed());
    EXPECT_EQ(freezing.missing, std::vector<int>{15});

    // A class without trees: points make a skill learnt, nothing else counts.
    d.Change([&](CharacterEdit& e) { e.SetCharClass(9); });
    EXPECT_EQ(state(25).state, State::Learnt);
    EXPECT_TRUE(state(25).Allowed());
    EXPECT_EQ(state(24).state, State::Available);
}

}  // namespace
}  // namespace tallowby
