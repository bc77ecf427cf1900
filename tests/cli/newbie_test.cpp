// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The template character written at build time: the game's carried bytes are
// in place, and the editor loads it without a message and saves it unchanged.
#include <gtest/gtest.h>

#include "base/scripteddialogs.h"
#include "savefile/characterdocument.h"
#include "tests/cli/tempfolder.h"

namespace tallowby {
namespace {

// Checks the built template from three sides: fixed bytes at fixed offsets, the values the editor
// reads from it, and the bytes it writes back. NewbieBytes() supplies the raw file for the first
// and last, while CharacterDocument does the loading and saving. ScriptedDialogs stands in for the
// user, and its shown list has to stay empty. The build has to write newbie.d2s before these tests
// run.
const std::string kNewbie = TALLOWBY_BIN_DIR "/newbie.d2s";

// Uses ADD_FAILURE because the ASSERT macros return without a value and cannot stand in a function
// that returns one. An unreadable file gives an empty vector.
std::vector<std::uint8_t> NewbieBytes() {
    const auto bytes = ReadWholeFile(kNewbie);
    if (!bytes) ADD_FAILURE() << "cannot read " << kNewbie;
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

TEST(NewbieTemplate, HoldsTheGamesCarriedBytes) {
    const auto bytes = NewbieBytes();
    // The last row below starts at 641 and holds 12 bytes, so it reaches exactly to the end: 641 +
    // 12 = 653.
    ASSERT_EQ(bytes.size(), 653u);
    // The rows at 560 and 561 overlap: the 'f' of the marker is 0x66, which is also the low byte
    // of the presence word.
    const struct {
        std::size_t offset;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {0, {0x55, 0xAA, 0x55, 0xAA, 0x47, 0x00, 0x00, 0x00}},  // signature, version 71
        {130, {'W', 'o', 'o', '!', 0x06, 0x00, 0x00, 0x00}},
        {436, {0x02, 0x01}},
        {460, {0x02, 0x01}},
        {484, {0x02, 0x01}},
        {560, {'g', 'f'}},
        {561, {0x66, 0xCF, 0x1F, 0x00}},  // StatPresence: bits 8-11 and 14-20 beside the 'f'
        {609, {'i', 'f'}},                // the skills marker after the vitals
        {641, {'J', 'M', 0x00, 0x00, 'J', 'M', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // no items, no corpse
    };
    for (const auto& c : cases) {
        // Has to come before the iterators below, which must not be moved past the end of the
        // bytes.
        ASSERT_LE(c.offset + c.expected.size(), bytes.size());
        const std::vector<std::uint8_t> actual(
            bytes.begin() + static_cast<std::ptrdiff_t>(c.offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(c.offset + c.expected.size()));
        EXPECT_EQ(actual, c.expected) << "at offset " << c.offset;
    }
}

TEST(NewbieTemplate, LoadsWithoutAMessageAsANewBarbarian) {
    CharacterDocument document(kNewbie, true);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(document.LoadCharacterData(dialogs));
    EXPECT_TRUE(dialogs.shown.empty()) << (dialogs.Messages().empty() ? "" : dialogs.Messages().front());
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.GetCharName(), "Tallowby");
    // Runs parallel to expected below, 21 entries each. The loop goes by the length of this array,
    // so a new entry needs its number at the same place there.
    const std::pair<const char*, std::int64_t> values[] = {
        {"class", document.GetCharClass()},
        {"status", document.GetStatusFlags()},
        {"progression", document.GetProgression()},
        {"select level", document.GetSelectLevel()},
        {"level", document.GetLevel()},
        {"strength", document.GetStrength()},
        {"energy", document.GetEnergy()},
        {"dexterity", document.GetDexterity()},
        {"vitality", document.GetVitality()},
        {"life", document.GetLife()},
        {"max life", document.GetMaxLife()},
        {"mana", document.GetMana()},
        {"max mana", document.GetMaxMana()},
        {"stamina", document.GetStamina()},
        {"max stamina", document.GetMaxStamina()},
        {"normal waypoints", document.GetWaypointWord(0)},
        {"nightmare waypoints", document.GetWaypointWord(1)},
        {"hell waypoints", document.GetWaypointWord(2)},
        {"act I open", document.GetActOpenByte(0, 0)},
        {"items", static_cast<std::int64_t>(document.Items().size())},
        {"trailer", static_cast<std::int64_t>(document.TrailerLength())},
    };
    const std::int64_t expected[] = {4, 0, 0, 1, 1, 30, 10, 20, 25, 55, 55, 10, 10, 92, 92, 1, 0, 0, 1, 0, 8};
    for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(values[i].second, expected[i]) << values[i].first;
    // These ask whether a value is present at all, which the table above cannot show.
    EXPECT_FALSE(document.HasStatPoints() || document.HasSkillPoints() || document.HasExperience() ||
                 document.HasGold() || document.HasStashGold());
    EXPECT_FALSE(document.VitalsLookModified());
    EXPECT_FALSE(document.HadCorpseSection());
    for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot) EXPECT_EQ(document.GetSkillLevel(slot), 0);
}

TEST(NewbieTemplate, ResavesByteForByte) {
    const auto bytes = NewbieBytes();
    CharacterDocument document(kNewbie, true);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(document.LoadCharacterData(dialogs));
    // Compares in memory first, so a failure here lies in the serializing and not in the writing
    // of the file.
    EXPECT_EQ(document.SaveToBytes(), bytes);

    test::TempFolder dir;
    // A copy in a folder of its own, so that the template other tests read is left alone.
    const std::string copy = dir / "copy.d2s";
    ASSERT_TRUE(document.SaveCharacterData(copy, dialogs));
    EXPECT_TRUE(dialogs.shown.empty());
    // A copy that cannot be read gives an empty optional, which compares unequal and fails the
    // test.
    EXPECT_EQ(ReadWholeFile(copy), bytes);
}

}  // namespace
}  // namespace tallowby
