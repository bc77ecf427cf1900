// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The operations of what the game gives a character, from the new
// characters of every class.
#include "savefile/characteroperations.h"

#include <gtest/gtest.h>

#include <string>

#include "base/wholefile.h"
#include "savefile/characterdocument.h"
#include "savefile/classtables.h"
#include "savefile/gamerules.h"

namespace tallowby {
namespace {

using layout::Stat;
using Op = CharacterOperation;

// Above 2147483647, the largest signed 32-bit value, so experience has to stay unsigned, or be
// widened to 64 bits as in the preview, wherever it is compared.
constexpr std::uint32_t kLeastExperienceOf99 = 3520485254u;

Bytes RealSave(const std::string& name) {
    const auto bytes = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/" + name);
    // An ASSERT cannot be used in a function that returns a value, so a missing file is reported
    // here and empty bytes are returned; the caller's own checks then fail as well.
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : Bytes{};
}

// A new level-1 character of each class: the real Amazon and Barbarian; the
// Sorceress, Necro and Paladin, of which no real save is at hand, are the real
// Amazon with the class and the starting values a new character of that
// class has (the Amazon's and Barbarian's match the table exactly).
Bytes NewCharacter(int charClass) {
    if (charClass == 0) return RealSave("Amazon.d2s");
    if (charClass == 4) return RealSave("Barbariana.d2s");
    CharacterDocument d("new.d2s", false);
    d.LoadFromBytes(RealSave("Amazon.d2s"));
    const ClassStats& s = *ClassTables::Stats(charClass);
    // Only the class and its starting values are replaced; the rest stays the Amazon's. Current
    // and maximum are set to the same value for life, mana and stamina, so the character starts at
    // its maxima, which the level-up test relies on.
    d.Change([&](CharacterEdit& e) {
        e.SetCharClass(static_cast<std::uint32_t>(charClass));
        e.SetStrength(s.strength);
        e.SetDexterity(s.dexterity);
        e.SetEnergy(s.energy);
        e.SetVitality(s.vitality);
        for (const Stat stat : {Stat::Life, Stat::MaxLife}) e.SetStatValue(stat, static_cast<std::uint32_t>(s.life));
        for (const Stat stat : {Stat::Mana, Stat::MaxMana}) e.SetStatValue(stat, static_cast<std::uint32_t>(s.mana));
        for (const Stat stat : {Stat::Stamina, Stat::MaxStamina})
            e.SetStatValue(stat, static_cast<std::uint32_t>(s.stamina));
    });
    return d.SaveToBytes();
}

struct Loaded {
    CharacterDocument d{"x.d2s", false};
    explicit Loaded(const Bytes& bytes) { d.LoadFromBytes(bytes); }
};

// Level matters to LevelUp; the other operations are called without it and get 0. The result is
// false when the operation is refused.
bool Apply(CharacterDocument& d, Op op, std::uint32_t level = 0) { return CharacterOperations::Apply(d, {op, level}); }

// Sets "Completion Flag 1" of a quest in difficulty `difficulty`.
void Complete(CharacterDocument& d, int difficulty, GameRules::RewardQuest quest) {
    // The flag is the lowest bit of the quest word, and or-ing it in keeps the other bits. The
    // cast is needed because the | widens the word to int.
    const auto place = GameRules::PlaceOf(quest);
    const auto word = static_cast<std::uint16_t>(d.GetQuestWord(difficulty, place.act, place.quest) | 1);
    d.Change([&](CharacterEdit& e) { e.SetQuestWord(difficulty, place.act, place.quest, word); });
}

// In 1/256 of a point, as the save holds it.
std::int64_t Fractions(const CharacterDocument& d, Stat stat) {
    // Joins the whole points and the fraction byte into one integer, so halves and quarters
    // compare exactly: 16.5 points are 16 * 256 + 128 = 4224.
    return d.StatValue(stat) * 256 + layout::kStatFraction.Get(d.StatWord(stat));
}

TEST(CharacterOperations, LevelUpTo99GivesEachClassItsPointsAndGains) {
    for (int c = 0; c < ClassTables::kClassCount; ++c) {
        const ClassStats& s = *ClassTables::Stats(c);
        Loaded loaded(NewCharacter(c));
        CharacterDocument& d = loaded.d;
        ASSERT_EQ(d.GetLevel(), 1u) << s.name;
        ASSERT_TRUE(Apply(d, Op::LevelUp, 99)) << s.name;
        EXPECT_EQ(d.GetLevel(), 99u) << s.name;
        EXPECT_EQ(d.GetExperience(), kLeastExperienceOf99) << s.name;
        // 98 levels are gained from 1 to 99, with 5 stat points and 1 skill point each: 490 and
        // 98.
        EXPECT_EQ(d.GetStatPoints(), 490) << s.name;
        EXPECT_EQ(d.GetSkillPoints(), 98) << s.name;
        // 98 levels of the class's gains, in quarters of a point.
        EXPECT_EQ(Fractions(d, Stat::MaxLife), (s.life * 4 + 98 * s.lifePerLevel) * 64) << s.name;
        // The table gives gains in quarters of a point, and a quarter is 64/256. For the Amazon,
        // with 15 mana and 6 quarters a level, (60 + 98 * 6) * 64 = 648 * 64, which is 162 points.
        EXPECT_EQ(Fractions(d, Stat::MaxMana), (s.mana * 4 + 98 * s.manaPerLevel) * 64) << s.name;
        EXPECT_EQ(Fractions(d, Stat::MaxStamina), (s.stamina * 4 + 98 * s.staminaPerLevel) * 64) << s.name;
        // A new character is at its maxima, and stays at them.
        for (const auto& [current, maximum] :
             {std::pair{Stat::Life, Stat::MaxLife}, {Stat::Mana, Stat::MaxMana}, {Stat::Stamina, Stat::MaxStamina}})
            EXPECT_EQ(d.StatWord(current), d.StatWord(maximum)) << s.name;
        // The attributes and skills are the player's to spend.
        EXPECT_EQ(d.GetStrength(), s.strength) << s.name;
        EXPECT_EQ(GameRules::SkillPointsSpent(d), 0) << s.name;
        // Saved and read again, every value is in the file under its bit.
        Loaded again(d.SaveToBytes());
        // The new character had no points values in its file, so the level up must also set their
        // presence bits; otherwise they would be lost on saving.
        EXPECT_TRUE(again.d.HasExperience() && again.d.HasStatPoints() && again.d.HasSkillPoints()) << s.name;
        EXPECT_EQ(again.d.SaveToBytes(), d.SaveToBytes()) << s.name;
        EXPECT_EQ(again.d.GetStatPoints(), 490) << s.name;
    }
}

TEST(CharacterOperations, LevelUpKeepsFractionsAndAWoundedCurrentValue) {
    Loaded loaded(RealSave("Amazon.d2s"));
    CharacterDocument& d = loaded.d;
    // Current life is now below the maximum of 50. A level up raises a current value only if it
    // stood at its maximum, so life stays at 20 while mana, which is full, follows its maximum.
    d.Change([&](CharacterEdit& e) { e.SetLife(20); });  // wounded: stays wounded
    ASSERT_TRUE(Apply(d, Op::LevelUp, 2));
    EXPECT_EQ(d.GetMaxLife(), 52u);
    EXPECT_EQ(d.GetLife(), 20u);
    // An Amazon gains 1.5 mana a level: half a point is kept in the fraction byte.
    EXPECT_EQ(d.GetMaxMana(), 16u);
    EXPECT_EQ(layout::kStatFraction.Get(d.StatWord(Stat::MaxMana)), 128u);
    EXPECT_EQ(d.StatWord(Stat::Mana), d.StatWord(Stat::MaxMana));
    EXPECT_EQ(d.GetExperience(), 500u);
    ASSERT_TRUE(Apply(d, Op::LevelUp, 3));
    // 16.5 + 1.5 = 18 exactly. Had the half point been dropped at level 2, the maximum would be 17
    // here.
    EXPECT_EQ(d.GetMaxMana(), 18u);
    EXPECT_EQ(layout::kStatFraction.Get(d.StatWord(Stat::MaxMana)), 0u);
    EXPECT_EQ(d.GetStatPoints(), 10);
    EXPECT_EQ(d.GetSkillPoints(), 2);
}

TEST(CharacterOperations, ResetAttributesGivesEveryStatPointBack) {
    Loaded loaded(RealSave("Barbariana.d2s"));
    CharacterDocument& d = loaded.d;
    ASSERT_TRUE(Apply(d, Op::LevelUp, 30));
    // 29 levels at 5 points each.
    ASSERT_EQ(d.GetStatPoints(), 145);
    // The points spent, and the life, stamina and mana the game gave for them.
    d.Change([&](CharacterEdit& e) {
        // 100 + 40 + 5 spends the 145 points exactly. The 160 life are 4 for each point of
        // vitality, and current life is set low to show that the reset fills it up.
        e.SetStrength(d.GetStrength() + 100);
        e.SetVitality(d.GetVitality() + 40);
        e.SetEnergy(d.GetEnergy() + 5);
        e.EditStat(Stat::StatPoints, 0);
        e.SetMaxLife(d.GetMaxLife() + 160);
        e.SetLife(12);
    });
    // The two quests are completed in different difficulties, so a reset that looked at the first
    // difficulty alone would miss the Golden Bird.
    Complete(d, 0, GameRules::RewardQuest::LamEsensTome);
    Complete(d, 2, GameRules::RewardQuest::GoldenBird);
    ASSERT_TRUE(Apply(d, Op::ResetAttributes));
    EXPECT_EQ(d.GetStrength(), 30);
    EXPECT_EQ(d.GetDexterity(), 20);
    EXPECT_EQ(d.GetEnergy(), 10);
    EXPECT_EQ(d.GetVitality(), 25);
    EXPECT_EQ(d.GetStatPoints(), 150) << "145 for the levels, 5 for the Tome";
    // 55 + 58 + 20 = 133: the maximum is built again from the class, the levels and the quest, and
    // the 160 from vitality are gone.
    EXPECT_EQ(d.GetMaxLife(), 55u + 29 * 2 + 20) << "the levels and the Golden Bird";
    EXPECT_EQ(d.GetLife(), d.GetMaxLife());
    EXPECT_EQ(d.GetMaxMana(), 10u + 29);
    EXPECT_EQ(d.GetMaxStamina(), 91 + 29);
    EXPECT_EQ(d.GetStamina(), d.GetMaxStamina());
}

TEST(CharacterOperations, ResetSkillsGivesEverySkillPointBack) {
    Loaded loaded(NewCharacter(1));
    CharacterDocument& d = loaded.d;
    ASSERT_TRUE(Apply(d, Op::LevelUp, 50));
    ASSERT_TRUE(Apply(d, Op::MaxSkills));
    // 30 skills at 20 points each. The 49 unspent points are those of the 49 levels gained.
    EXPECT_EQ(GameRules::SkillPointsSpent(d), 600);
    EXPECT_EQ(d.GetSkillPoints(), 49) << "Max Skills leaves the unspent points";
    Complete(d, 1, GameRules::RewardQuest::DenOfEvil);
    Complete(d, 2, GameRules::RewardQuest::FallenAngel);
    ASSERT_TRUE(Apply(d, Op::ResetSkills));
    EXPECT_EQ(GameRules::SkillPointsSpent(d), 0);
    // 49 for the levels and 3 for the two quests. The 600 points put in by Max Skills are not paid
    // back: the total comes from level and quests, not from what was spent.
    EXPECT_EQ(d.GetSkillPoints(), 52);
    // Nothing to give back at level 1 with no quest: the points leave the file.
    Loaded fresh(NewCharacter(2));
    // The 4 points in the skill and the 6 unspent ones are more than level 1 earns, so both must
    // go, and with a total of zero the value's presence bit is cleared too.
    fresh.d.Change([&](CharacterEdit& e) { e.SetSkillLevel(3, 4); });
    fresh.d.Change([&](CharacterEdit& e) { e.EditStat(Stat::SkillPoints, 6); });
    ASSERT_TRUE(Apply(fresh.d, Op::ResetSkills));
    EXPECT_EQ(fresh.d.GetSkillLevel(3), 0);
    EXPECT_EQ(fresh.d.GetSkillPoints(), 0);
    EXPECT_FALSE(fresh.d.HasSkillPoints());
}

TEST(CharacterOperations, MaxCharacterIsLevel99WithGoldAtTheLimit) {
    Loaded loaded(NewCharacter(3));
    CharacterDocument& d = loaded.d;
    ASSERT_TRUE(Apply(d, Op::MaxCharacter));
    EXPECT_EQ(d.GetLevel(), 99u);
    EXPECT_EQ(d.GetExperience(), kLeastExperienceOf99);
    EXPECT_EQ(d.GetStatPoints(), 490);
    EXPECT_EQ(d.GetMaxLife(), 55u + 98 * 2);
    EXPECT_EQ(d.GetGold(), 1000000u);
    EXPECT_EQ(d.GetStashGold(), 1000000u);
    EXPECT_TRUE(d.HasGold() && d.HasStashGold());
    // At 99 already: the gold alone.
    d.Change([&](CharacterEdit& e) { e.EditStat(Stat::Gold, 5); });
    const auto changes = CharacterOperations::Preview(d, {Op::MaxCharacter});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].stat, Stat::Gold);
    EXPECT_EQ(changes[0].before, 5);
    EXPECT_EQ(changes[0].after, 1000000);
}

TEST(CharacterOperations, RecomputeGivesTheMaximaOfTheLevelAttributesAndQuests) {
    Loaded loaded(RealSave("Amazon.d2s"));
    CharacterDocument& d = loaded.d;
    // The maxima are set to values that fit nothing, one too low and one too high. Recompute has
    // to replace both, so it can lower a maximum as well as raise it.
    d.Change([&](CharacterEdit& e) {
        e.SetLevel(10);
        e.SetVitality(30);
        e.SetEnergy(25);
        e.SetMaxLife(7);
        e.SetLife(3);
        e.SetMaxStamina(500);
    });
    Complete(d, 0, GameRules::RewardQuest::GoldenBird);
    ASSERT_TRUE(Apply(d, Op::RecomputeVitals));
    // 50 at the start, 2 for each of 9 levels, 3 for each of the 10 points of vitality above the
    // starting 20, and 20 for the Golden Bird: 118.
    EXPECT_EQ(d.GetMaxLife(), 50u + 9 * 2 + 10 * 3 + 20);
    EXPECT_EQ(d.GetLife(), d.GetMaxLife());
    // 15 + 9 x 1.5 + 10 x 1.5 mana: 43.5.
    EXPECT_EQ(Fractions(d, Stat::MaxMana), 435 * 256 / 10);
    EXPECT_EQ(d.GetMaxStamina(), 84 + 9 + 10);
}

TEST(CharacterOperations, ADeadHardcoreCharacterGetsNoCurrentLife) {
    Loaded loaded(RealSave("Amazon.d2s"));
    CharacterDocument& d = loaded.d;
    // 0x0C sets the two status bits of a dead hardcore character and keeps the others. EditStat
    // with 0 takes current life out of the file altogether, which the ASSERT below confirms.
    d.Change([&](CharacterEdit& e) {
        e.SetStatusFlags(static_cast<std::uint8_t>(d.GetStatusFlags() | 0x0C));
        e.EditStat(Stat::Life, 0);
    });
    ASSERT_FALSE(d.Has(Stat::Life));
    ASSERT_TRUE(Apply(d, Op::LevelUp, 10));
    // Both operations fill or raise current values, so each has to leave life out; mana, which
    // does not mark death, is still brought to its maximum.
    ASSERT_TRUE(Apply(d, Op::RecomputeVitals));
    EXPECT_FALSE(d.Has(Stat::Life));
    EXPECT_EQ(d.GetMaxLife(), 68u);
    EXPECT_EQ(d.GetMana(), d.GetMaxMana());
}

TEST(CharacterOperations, RefusesWhatTheGameCannotDoAndChangesNothing) {
    Loaded loaded(RealSave("Amazon.d2s"));
    CharacterDocument& d = loaded.d;
    const Bytes before = d.SaveToBytes();
    struct Case {
        OperationRequest request;
        std::string reason;
    };
    // Level 1 is the boundary: the target must be above the current level, so the same level is
    // refused as well as a lower one.
    const Case cases[] = {
        {{Op::LevelUp, 1},
         "The character cannot level up to level 1: it is at level 1, and a level up only raises the level."},
        {{Op::LevelUp, 0},
         "The character cannot level up to level 0: it is at level 1, and a level up only raises the level."},
        {{Op::LevelUp, 100}, "Level 100 is past 99, the highest level of the game."},
    };
    for (const Case& c : cases) {
        // The three entry points have to agree: a request with a refusal makes Apply return false
        // and gives an empty preview.
        const auto refusal = CharacterOperations::Refusal(d, c.request);
        ASSERT_TRUE(refusal) << c.reason;
        EXPECT_EQ(refusal->English(), c.reason);
        EXPECT_FALSE(CharacterOperations::Apply(d, c.request));
        EXPECT_TRUE(CharacterOperations::Preview(d, c.request).empty());
    }
    EXPECT_EQ(d.SaveToBytes(), before);
    // Even an empty change sets Modified, so a false here shows that a refused Apply never began
    // one.
    EXPECT_FALSE(d.Modified());

    d.Change([&](CharacterEdit& e) { e.SetLevel(120); });
    EXPECT_EQ(CharacterOperations::Refusal(d, {Op::MaxCharacter})->English(),
              "Level 120 is past 99, the highest level of the game.");
    // The level is still 120, which would be a reason to refuse as well. The class is judged
    // first, so its message is the one expected for all four operations.
    d.Change([&](CharacterEdit& e) { e.SetCharClass(7); });
    for (const Op op : {Op::LevelUp, Op::ResetAttributes, Op::MaxCharacter, Op::RecomputeVitals})
        EXPECT_EQ(CharacterOperations::Refusal(d, {op, 99})->English(),
                  "The character's class (7) is none of the five, so the game's class table gives it nothing.");
    // The skill operations do not use the class table and so accept an unknown class, even at
    // level 120.
    EXPECT_FALSE(CharacterOperations::Refusal(d, {Op::ResetSkills}));
    EXPECT_FALSE(CharacterOperations::Refusal(d, {Op::MaxSkills}));
}

TEST(CharacterOperations, APreviewListsTheChangesInOrderAndChangesNothing) {
    Loaded loaded(RealSave("Amazon.d2s"));
    CharacterDocument& d = loaded.d;
    const Bytes before = d.SaveToBytes();
    const auto changes = CharacterOperations::Preview(d, {Op::LevelUp, 99});
    EXPECT_EQ(d.SaveToBytes(), before);
    struct Expected {
        Stat stat;
        std::int64_t before, after;
    };
    // Each maximum comes before its current value, and values that stay the same, such as the
    // attributes, are left out. The columns are 64 bits wide, so the experience of level 99 fits
    // without turning negative.
    const Expected expected[] = {
        {Stat::Level, 1, 99},        {Stat::Experience, 0, kLeastExperienceOf99},
        {Stat::StatPoints, 0, 490},  {Stat::SkillPoints, 0, 98},
        {Stat::MaxLife, 50, 246},    {Stat::Life, 50, 246},
        {Stat::MaxMana, 15, 162},    {Stat::Mana, 15, 162},
        {Stat::MaxStamina, 84, 182}, {Stat::Stamina, 84, 182},
    };
    // The sizes must match before the loop, which indexes both lists by the same i.
    ASSERT_EQ(changes.size(), std::size(expected));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].stat, expected[i].stat) << i;
        EXPECT_EQ(changes[i].before, expected[i].before) << i;
        EXPECT_EQ(changes[i].after, expected[i].after) << i;
    }
    // Skills are listed by slot after the values.
    const auto skills = CharacterOperations::Preview(d, {Op::MaxSkills});
    ASSERT_EQ(skills.size(), 30u);
    // An entry for a skill has no stat and is told apart by that; skillSlot then says which of the
    // 30 it is, counted from 0.
    EXPECT_FALSE(skills[0].stat);
    EXPECT_EQ(skills[29].skillSlot, 29);
    EXPECT_EQ(skills[29].after, 20);
}

}  // namespace
}  // namespace tallowby
