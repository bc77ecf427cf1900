// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// `tallowby-cli set`: values set through the character sheet's rules and the
// file saved as resave saves it, run as a script would run it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/wholefile.h"
#include "tests/cli/clirunner.h"
#include "tests/cli/jsonvalue.h"
#include "tests/cli/tempfolder.h"

namespace tallowby::cli {
namespace {

using test::CliRunner;
using test::JsonValue;
using test::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// Every call reads the file afresh, so a caller may change its copy freely. A failed read is
// recorded with EXPECT, since ASSERT needs a function returning void, and an empty vector is
// returned.
Bytes Amazon() {
    const auto bytes = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/Amazon.d2s");
    EXPECT_TRUE(bytes);
    return bytes ? *bytes : Bytes{};
}

// Joins four bytes, lowest first, by shifting, so neither the host's byte order nor an odd offset
// such as 561 matters. The bytes 00 1E 00 00 give 0x1E00, which is 30 << 8. The caller must make
// sure that offset + 3 lies inside the vector.
std::uint32_t Word(const Bytes& b, std::size_t offset) {
    return std::uint32_t{b[offset]} | std::uint32_t{b[offset + 1]} << 8 | std::uint32_t{b[offset + 2]} << 16 |
           std::uint32_t{b[offset + 3]} << 24;
}

// The real Amazon (presence word at 561, current life at 581, maximum life
// 585, current mana 589) as the game writes her once she died a hardcore
// character: status bits 2 and 3 at byte 24, bit 14 and the current life gone.
Bytes DeadAmazon() {
    Bytes b = Amazon();
    b[24] |= 0x0C;
    // Byte 562 is the second byte of the presence word at 561, so the word's bit 14 is bit 6 here,
    // 0x40.
    b[562] &= static_cast<std::uint8_t>(~0x40);  // bit 14
    // The bit and the field must go together, as the bit tells whether the four bytes are there.
    // Everything behind moves down by four: the maximum life now starts at 581.
    b.erase(b.begin() + 581, b.begin() + 585);
    return b;
}

// Unlike Amazon(), a failed read records no failure here; the empty result makes the caller's
// comparison of size or content fail instead.
Bytes Read(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return bytes ? *bytes : Bytes{};
}

TEST(CliSet, BringsADeadHardcoreCharacterBack) {
    TempFolder dir;
    const Bytes dead = DeadAmazon();
    const std::string file = dir.Write("dead.d2s", dead);
    const auto o = CliRunner::Run({"set", file, "hardcore=1", "life=30"});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // One line for each changed value, old to new: 2 is the dead hardcore state, 1 the living one.
    // A field missing from the file counts as 0 and is marked absent.
    EXPECT_EQ(o.out, "hardcore: 2 -> 1\nlife: 0 (absent) -> 30\n");
    const Bytes saved = Read(file);
    // ASSERT, because the offsets below hold only if exactly the four bytes of the current life
    // were put back.
    ASSERT_EQ(saved.size(), dead.size() + 4) << "the current life is back";
    EXPECT_EQ(saved[24] & 0x0C, 0x04);
    // The whole word is compared with the untouched Amazon's, so bit 14 must be set again and no
    // other presence bit may differ.
    EXPECT_EQ(Word(saved, 561), Word(Amazon(), 561));
    // Life is stored in 256ths of a point: 30 is written as 30 << 8 = 7680, while the command line
    // and info speak of whole points.
    EXPECT_EQ(Word(saved, 581), 30u << 8);
    // From the maximum life on, every byte is the dead save's: the items intact.
    EXPECT_TRUE(std::equal(saved.begin() + 585, saved.end(), dead.begin() + 581, dead.end()));
    const JsonValue json = JsonValue::Parse(CliRunner::Run({"info", "--json", file}).out);
    EXPECT_EQ(json["life"].number(), 30);
    EXPECT_TRUE(json["present"]["life"].boolean());
    EXPECT_EQ(CliRunner::Run({"check", file}).exitCode, 0);
    // The dead save is kept as a backup.
    const JsonValue backups = JsonValue::Parse(CliRunner::Run({"backups", "--json", file}).out);
    EXPECT_EQ(backups["backups"].array().size(), 1u);
}

// Reviving alone does not invent a life: with only hardcore=1 given, the field stays absent. The
// first lint, on the dead save, shows that the note comes from the change of state and not from
// the missing field itself.
TEST(CliSet, BroughtBackWithoutALifeTheCharacterGetsANote) {
    TempFolder dir;
    const std::string file = dir.Write("dead.d2s", DeadAmazon());
    EXPECT_EQ(CliRunner::Run({"lint", file}).out, "") << "a dead hardcore character has no current life";
    ASSERT_EQ(CliRunner::Run({"set", "--no-backup", file, "hardcore=1"}).exitCode, 0);
    const auto lint = CliRunner::Run({"lint", file});
    EXPECT_EQ(lint.exitCode, 0) << "notes alone";
    EXPECT_EQ(lint.out, file + ": note: the character is alive but has no current life (the game starts it with 1 "
                               "life), character sheet\n");
}

TEST(CliSet, ValuesGoWhereTheWindowPutsThem) {
    struct Case {
        const char* name;
        std::vector<std::string> assignments;
        const char* lines;
        // A stat that becomes 0 loses its four-byte field and one that was absent gains it, hence
        // -4 for mana=0 and +4 for the experience that level=10 brings in.
        int sizeChange;      // bytes the file gains
        std::size_t offset;  // a word to look at afterwards
        // Either a fixed value or one taken from the original. After mana=0 offset 589 holds what
        // stood at 593; after maxLife=500 the upper bits are 500 and the low byte, the fraction,
        // is kept.
        std::uint32_t word;
    };
    const Bytes amazon = Amazon();
    const Case cases[] = {
        {"mana 0 leaves the file", {"mana=0"}, "mana: 15 -> 0 (absent)\n", -4, 589, Word(amazon, 593)},
        {"a typed maximum raises the maximum",
         {"maxLife=500"},
         "maxLife: 50 -> 500\n",
         0,
         585,
         (500u << 8) | (Word(amazon, 585) & 0xFF)},
        {"level and experience follow each other",
         {"level=10"},
         "level: 1 -> 10\nexperience: 0 (absent) -> 57716\n",
         4,
         605,
         10},
        {"names, lists and skills",
         {"name=Zo\xC3\xAB", "class=Paladin", "difficulty=1", "skill.3=7"},
         "name: Amazon -> Zo\xC3\xAB\nclass: 0 -> 3\ndifficulty: 0 -> 1\nskill.3: 0 -> 7\n",
         0,
         8,
         0x00EB6F5A},  // "Zo\xEB" in Latin-1
        {"a value set to what it is changes nothing", {"strength=20"}, "", 0, 565, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that no case starts from the file another has changed.
        TempFolder dir;
        const std::string file = dir.Write("a.d2s", amazon);
        std::vector<std::string> args = {"set", "--no-backup", file};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        const auto o = CliRunner::Run(args);
        EXPECT_EQ(o.exitCode, 0) << o.err;
        EXPECT_EQ(o.out, c.lines);
        const Bytes saved = Read(file);
        // Compared as signed numbers because sizeChange can be negative. It stops the test on a
        // mismatch, before Word reads at an offset that depends on the size.
        ASSERT_EQ(static_cast<std::ptrdiff_t>(saved.size()), static_cast<std::ptrdiff_t>(amazon.size()) + c.sizeChange);
        EXPECT_EQ(Word(saved, c.offset), c.word);
        EXPECT_EQ(CliRunner::Run({"check", file}).exitCode, 0);
    }
}

TEST(CliSet, AValueTheWindowRefusesWritesNothing) {
    struct Case {
        std::vector<std::string> assignments;
        // 1 when a known key's value is refused, 2 when the argument itself is not understood: no
        // equals sign, or an unknown key.
        int exitCode;
        const char* says;
    };
    // The first case puts a good life before a bad gold: the good one must not be printed or saved
    // either, so the assignments succeed or fail together.
    const Case cases[] = {
        {{"life=30", "gold=99999999"}, 1, "gold: Gold amount too high"},
        {{"strength=abc"}, 1, "strength: 'abc' is not a valid integer value"},
        {{"experience=lots"}, 1, "experience: 'lots' is not a valid floating point value"},
        {{"selectLevel=1234"}, 1, "selectLevel: its box takes at most 3 characters"},
        {{"name=Sixteen letters!"}, 1, "name: its box takes at most 15 characters"},
        {{"name=\xE5\x90\x8D"}, 1, "name: a character name holds only Latin-1 characters"},
        {{"class=7"}, 1, "class: the window's list holds 0 (Amazon)"},
        {{"hardcore"}, 2, "set takes KEY=VALUE, not 'hardcore'"},
        {{"gems=3"}, 2, "set knows no key 'gems'"},
        {{"skill.30=1"}, 2, "set knows no key 'skill.30'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        TempFolder dir;
        const std::string file = dir.Write("a.d2s", Amazon());
        std::vector<std::string> args = {"set", file};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        const auto o = CliRunner::Run(args);
        EXPECT_EQ(o.exitCode, c.exitCode);
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_TRUE(o.out.empty());
        EXPECT_EQ(Read(file), Amazon()) << "nothing written";
        // The command ran without --no-backup, so an empty list shows that the refusal came before
        // any backup was made.
        EXPECT_TRUE(JsonValue::Parse(CliRunner::Run({"backups", "--json", file}).out)["backups"].array().empty());
    }
    TempFolder dir;
    const auto missing = CliRunner::Run({"set", dir / "none.d2s", "level=2"});
    EXPECT_EQ(missing.exitCode, 2);
}

TEST(CliSet, AFileThatWouldNotComeBackAsReadNeedsForce) {
    TempFolder dir;
    Bytes cut = Amazon();
    // The file then ends in the middle of an item, so saving it could not give the same bytes
    // back, and set refuses even though level=2 is a good value.
    cut.resize(cut.size() - 20);  // the last item cut short
    const std::string file = dir.Write("cut.d2s", cut);
    auto o = CliRunner::Run({"set", file, "level=2"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("Give --force to save it all the same."), std::string::npos) << o.err;
    EXPECT_EQ(Read(file), cut);
    o = CliRunner::Run({"set", "--force", file, "level=2"});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // Only the level line is looked for, which leaves room for other output in a forced save.
    EXPECT_NE(o.out.find("level: 1 -> 2\n"), std::string::npos);
}

}  // namespace
}  // namespace tallowby::cli
