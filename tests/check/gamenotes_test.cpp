// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The notes of what the game would not have given a character: skills it
// could not have learnt, more points than its level and quests give, a
// maximum below what the game gives. From the real new characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/wholefile.h"
#include "check/gamecheck.h"
#include "savefile/characterdocument.h"
#include "savefile/characteroperations.h"
#include "savefile/gamerules.h"

namespace tallowby {
namespace {

using layout::Stat;

struct Loaded {
    CharacterDocument d{"x.d2s", false};
    explicit Loaded(const std::string& name) {
        const auto bytes = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/" + name);
        EXPECT_TRUE(bytes) << name;
        if (bytes) d.LoadFromBytes(*bytes);
    }
};

// The notes' lines with their kinds, for compact comparisons (some of the
// real saves hold items the game refuses, which are no notes).
std::vector<std::string> Notes(const CharacterDocument& d) {
    std::vector<std::string> out;
    for (const Finding& f : GameCheck::Run(d)) {
        // The notes of the character's values: its items' records have notes
        // of their own (a 1.04-1.06 record, an unnamed base type).
        if (f.severity() != Severity::Note || f.list != FindingList::None) continue;
        out.push_back(std::string(GameCheck::KindName(f.kind)) + " " + f.field + ": " + f.Line());
    }
    return out;
}

TEST(GameNotes, NewCharactersAndWhatTheOperationsMakeHaveNone) {
    for (const char* file : {"Amazon.d2s", "Amazona.d2s", "Amazond.d2s", "Barbariana.d2s", "Bow.d2s"}) {
        Loaded loaded(file);
        EXPECT_TRUE(Notes(loaded.d).empty()) << file;
        ASSERT_TRUE(CharacterOperations::Apply(loaded.d, {CharacterOperation::MaxCharacter})) << file;
        EXPECT_TRUE(Notes(loaded.d).empty()) << file;
        ASSERT_TRUE(CharacterOperations::Apply(loaded.d, {CharacterOperation::ResetAttributes})) << file;
        ASSERT_TRUE(CharacterOperations::Apply(loaded.d, {CharacterOperation::ResetSkills})) << file;
        EXPECT_TRUE(Notes(loaded.d).empty()) << file;
    }
}

TEST(GameNotes, ALevel30SkillAtLevel1) {
    Loaded loaded("Amazon.d2s");
    CharacterDocument& d = loaded.d;
    d.Change([&](CharacterEdit& e) { e.SetSkillLevel(25, 20); });  // Freezing Arrow: level 30 and Ice Arrow
    EXPECT_EQ(Notes(d),
              (std::vector<std::string>{
                  "skill-not-open skill.25: Freezing Arrow has 20 points, but needs level 30 (the character is at "
                  "level 1): the game would not have let the character learn it, skills, slot 25",
                  "skill-points skillPoints: 20 skill points spent and 0 unspent are more than the 0 the level and "
                  "quests give, character sheet"}));
    // At level 30 with the points it needs, only the required skill is missing.
    ASSERT_TRUE(CharacterOperations::Apply(d, {CharacterOperation::LevelUp, 30}));
    d.Change([&](CharacterEdit& e) { e.EditStat(Stat::SkillPoints, 0); });
    d.Change([&](CharacterEdit& e) { e.SetSkillLevel(25, 9); });
    d.Change([&](CharacterEdit& e) { e.SetSkillLevel(5, 9); });  // Cold Arrow, which Ice Arrow needs
    EXPECT_EQ(Notes(d), std::vector<std::string>{"skill-not-open skill.25: Freezing Arrow has 9 points, but Ice Arrow, "
                                                 "which it needs, has none: the game would not have let the "
                                                 "character learn it, skills, slot 25"});
    d.Change([&](CharacterEdit& e) { e.SetSkillLevel(15, 12); });  // Ice Arrow: 30 points spent, 29 earned
    ASSERT_EQ(Notes(d).size(), 1u);
    EXPECT_EQ(Notes(d)[0].substr(0, 25), "skill-points skillPoints:");
    d.Change([&](CharacterEdit& e) { e.SetSkillLevel(15, 11); });
    EXPECT_TRUE(Notes(d).empty());
}

TEST(GameNotes, MoreStatPointsThanEarned) {
    Loaded loaded("Barbariana.d2s");
    CharacterDocument& d = loaded.d;
    d.Change([&](CharacterEdit& e) {
        e.SetStrength(40);  // ten above the start at level 1
        e.EditStat(Stat::StatPoints, 3);
    });
    EXPECT_EQ(Notes(d), std::vector<std::string>{"stat-points statPoints: 10 stat points on the attributes and 3 "
                                                 "unspent are more than the 0 the level and quests give, character "
                                                 "sheet"});
    // Three levels and a Lam Esen's Tome give them: 15 points.
    d.Change([&](CharacterEdit& e) {
        e.SetLevel(3);
        e.SetExperience(1500);
        e.SetQuestWord(1, 2, 0, 1);
    });
    d.Change([&](CharacterEdit& e) { e.SetMaxLife(59); });  // the two levels' life, so that only the points count
    d.Change([&](CharacterEdit& e) { e.SetMaxStamina(93); });
    d.Change([&](CharacterEdit& e) { e.SetMaxMana(12); });
    EXPECT_TRUE(Notes(d).empty());
}

TEST(GameNotes, AMaximumBelowWhatTheGameGives) {
    Loaded loaded("Amazon.d2s");
    CharacterDocument& d = loaded.d;
    d.Change([&](CharacterEdit& e) { e.SetMaxLife(40); });
    d.Change([&](CharacterEdit& e) { e.SetLife(40); });
    d.Change([&](CharacterEdit& e) { e.SetVitality(25); });  // 15 more life, and 5 more stamina, that the maxima lack
    const auto notes = Notes(d);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], "stat-points statPoints: 5 stat points on the attributes and 0 unspent are more than the 0 the "
                        "level and quests give, character sheet");
    EXPECT_EQ(notes[1], "maximum-below maxLife: MaxLife 40 is below 65, what the game gives for the level, "
                        "attributes and quests (the game does not lower it; the character was edited), character "
                        "sheet");
    EXPECT_EQ(notes[2].substr(0, 40), "maximum-below maxStamina: MaxStamina 84 ");
    // Recompute gives what the game gives.
    ASSERT_TRUE(CharacterOperations::Apply(d, {CharacterOperation::RecomputeVitals}));
    EXPECT_EQ(Notes(d).size(), 1u);
    // Below the class's starting values, the game's gains say nothing.
    d.Change([&](CharacterEdit& e) { e.SetStrength(1); });
    d.Change([&](CharacterEdit& e) { e.SetMaxLife(1); });
    d.Change([&](CharacterEdit& e) { e.SetLife(1); });
    EXPECT_EQ(Notes(d).size(), 1u);
}

}  // namespace
}  // namespace tallowby
