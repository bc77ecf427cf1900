// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// `tallowby-cli apply`: the Character menu's commands on a save, run as a
// script would run them.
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

// A file that can't be read records a test failure here and yields an empty save, so the test runs
// on to its own checks instead of dereferencing an empty optional. EXPECT is used because gtest's
// ASSERT macros can't return from a function with a result.
Bytes RealSave(const std::string& name) {
    const auto bytes = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/" + name);
    EXPECT_TRUE(bytes);
    return bytes ? *bytes : Bytes{};
}

// Starts the command afresh, so the values come from the file on disk and not from what `apply`
// printed. Call it again after a later `apply`; an earlier result doesn't follow the file.
JsonValue Info(const std::string& file) { return JsonValue::Parse(CliRunner::Run({"info", "--json", file}).out); }

TEST(CliApply, LevelsUpAndSavesWithALinePerValueChanged) {
    TempFolder dir;
    const std::string file = dir.Write("Amazon.d2s", RealSave("Amazon.d2s"));
    const auto o = CliRunner::Run({"apply", file, "level-up:99"});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // The text is compared whole, so the order of the lines counts too. From level 1 to 99 is 98
    // level-ups: life 50 + 98 * 2 = 246, mana 15 + 98 * 1.5 = 162, stamina 84 + 98 = 182, stat
    // points 98 * 5 = 490 and skill points 98. "(absent)" marks values the save did not hold
    // before.
    EXPECT_EQ(o.out, "level: 1 -> 99\n"
                     "experience: 0 (absent) -> 3520485254\n"
                     "life: 50 -> 246\n"
                     "maxLife: 50 -> 246\n"
                     "mana: 15 -> 162\n"
                     "maxMana: 15 -> 162\n"
                     "stamina: 84 -> 182\n"
                     "maxStamina: 84 -> 182\n"
                     "statPoints: 0 (absent) -> 490\n"
                     "skillPoints: 0 (absent) -> 98\n");
    const JsonValue info = Info(file);
    EXPECT_EQ(info["level"].number(), 99);
    EXPECT_EQ(info["statPoints"].number(), 490);
    // The file replaced was kept, as resave keeps it.
    EXPECT_EQ(CliRunner::Run({"backups", file}).exitCode, 0);
}

TEST(CliApply, RunsTheOperationsInTurn) {
    TempFolder dir;
    const std::string file = dir.Write("Barbariana.d2s", RealSave("Barbariana.d2s"));
    auto o = CliRunner::Run({"apply", "--no-backup", file, "level-up:30", "max-skills", "reset-skills"});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    JsonValue info = Info(file);
    // The order of the operations matters: `reset-skills` comes last and has to undo `max-skills`,
    // leaving just the 29 points that the levels from 1 to 30 earned and the first skill at 0.
    EXPECT_EQ(info["skillPoints"].number(), 29);
    EXPECT_EQ(info["skills"][0].number(), 0);
    o = CliRunner::Run({"apply", file, "max-character", "reset-attributes", "recompute-vitals"});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    info = Info(file);
    EXPECT_EQ(info["gold"].number(), 1000000);
    EXPECT_EQ(info["stashGold"].number(), 1000000);
    // 55 + 98 * 2 = 251, the life of a level 99 character whose attribute points are all unspent.
    // The reset has to come before the recomputation for the two to agree, and it leaves the 98 *
    // 5 = 490 points below.
    EXPECT_EQ(info["maxLife"].number(), 55 + 98 * 2);
    EXPECT_EQ(info["statPoints"].number(), 490);
    // Nothing left to change: saved as it is, no line.
    o = CliRunner::Run({"apply", file, "recompute-vitals"});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, "");
}

TEST(CliApply, RefusesWhatTheGameDoesNotAllowAndWritesNothing) {
    TempFolder dir;
    const Bytes amazon = RealSave("Amazon.d2s");
    const std::string file = dir.Write("Amazon.d2s", amazon);
    // The twenty nines fit neither 32 nor 64 bits. The message names 4294967295, the largest
    // unsigned 32-bit value, so a level that is too large ends at that limit and can't wrap round
    // to one that would be accepted.
    const struct {
        std::vector<std::string> operations;
        std::string reason;
    } cases[] = {
        {{"level-up:1"},
         "level-up:1: The character cannot level up to level 1: it is at level 1, and a level up only raises the "
         "level."},
        {{"level-up:100"}, "level-up:100: Level 100 is past 99, the highest level of the game."},
        {{"level-up:99999999999999999999"},
         "level-up:99999999999999999999: Level 4294967295 is past 99, the highest level of the game."},
        // The first is made, the second refused: nothing is written.
        {{"level-up:50", "level-up:40"},
         "level-up:40: The character cannot level up to level 40: it is at level 50, and a level up only raises "
         "the level."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"apply", file};
        args.insert(args.end(), c.operations.begin(), c.operations.end());
        const auto o = CliRunner::Run(args);
        // Exit code 1 means the command was understood but refused; a wrong command line gives 2.
        EXPECT_EQ(o.exitCode, 1) << c.reason;
        // Even when an earlier operation succeeded, as `level-up:50` does in the last case, its
        // lines are not printed, since they would report changes that were never saved.
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "tallowby-cli: " + c.reason + "; " + file + " was not saved.\n");
        // The cases share one file. The last one expects `level-up:50` to work from the original
        // save, so a refusal that wrote something would upset the cases after it as well.
        EXPECT_EQ(ReadWholeFile(file), amazon);
    }
}

TEST(CliApply, AWrongCommandLineExitsTwo) {
    TempFolder dir;
    const std::string file = dir.Write("Amazon.d2s", RealSave("Amazon.d2s"));
    const struct {
        std::vector<std::string> args;
        std::string first;
    } cases[] = {
        {{"apply", file}, "tallowby-cli: apply takes a file and at least one OPERATION\n"},
        {{"apply", file, "level-up:"}, "tallowby-cli: level-up takes a level: level-up:N, not 'level-up:'\n"},
        {{"apply", file, "level-up:-3"}, "tallowby-cli: level-up takes a level: level-up:N, not 'level-up:-3'\n"},
        {{"apply", file, "level-up:9x"}, "tallowby-cli: level-up takes a level: level-up:N, not 'level-up:9x'\n"},
        {{"apply", file, "max-everything"}, "tallowby-cli: apply knows no operation 'max-everything'\n"},
        {{"apply", file, "max-skills", "--json"}, "tallowby-cli: unknown option '--json'\n"},
    };
    // Only the start of the error output is compared, so text may follow the first line. A level
    // must be a number to its last character: `9x` is refused, not read as 9.
    for (const auto& c : cases) {
        const auto o = CliRunner::Run(c.args);
        EXPECT_EQ(o.exitCode, 2) << c.first;
        EXPECT_EQ(o.err.substr(0, c.first.size()), c.first);
    }
    EXPECT_EQ(ReadWholeFile(file), RealSave("Amazon.d2s"));
    // A file that does not exist counts with the wrong command lines, exit code 2, although the
    // operation itself is well formed.
    const auto missing = CliRunner::Run({"apply", dir / "missing.d2s", "max-skills"});
    EXPECT_EQ(missing.exitCode, 2);
}

}  // namespace
}  // namespace tallowby::cli
