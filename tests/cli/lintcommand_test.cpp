// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
// Runs the built tallowby-cli's lint command as a script would.
#include <gtest/gtest.h>

#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/wholefile.h"
#include "items/diabloitem.h"
#include "savefile/characterdocument.h"
#include "tests/cli/clirunner.h"
#include "tests/cli/jsonvalue.h"
#include "tests/cli/tempfolder.h"
#include "tests/support/savebuilder.h"

namespace tallowby::cli {
namespace {

using test::CliRunner;
using test::JsonValue;
using test::MakeRecord;
using test::SaveBuilder;
using test::TempFolder;

// A raw record of the given type, placed by way of DiabloItem. Row and column count from 0, while
// lint's text lines count from 1.
ItemRecord At(unsigned type, LocationKind kind, int row, int column) {
    DiabloItem item(MakeRecord(type));
    item.SetLocation(kind, row, column);
    return item.Raw();
}

// Level 1 with too much experience, and a ring lying on a hand axe.
std::vector<std::uint8_t> Troubled() {
    SaveBuilder b;
    b.Present(test::statbit::Experience, 5000);
    b.groups = {{At(0x00, LocationKind::Inventory, 0, 0)}, {At(0x119, LocationKind::Inventory, 1, 0)}};
    return b.Build();
}

// The build must define TALLOWBY_BIN_DIR as a string literal, because it is joined here to the
// literal after it.
const std::string kNewbie = TALLOWBY_BIN_DIR "/newbie.d2s";

TEST(CliLint, LinesAndExitCodes) {
    TempFolder dir;
    const std::string troubled = dir.Write("troubled 'one'.d2s", Troubled());
    const std::string missing = dir / "missing.d2s";
    const std::string troubledLines =
        troubled +
        ": Level 1 does not match Experience 5000 (level 1 needs 0 to 500; the game crashes when the "
        "character kills something), character sheet\n" +
        troubled + ": Ring (0x119) overlaps Hand Axe (0x00), inventory row 2, column 1\n";
    const std::string missingLine = missing + ": cannot be read\n";
    const struct {
        std::vector<std::string> files;
        int exitCode;
        std::string out, err;
    } cases[] = {
        {{kNewbie}, 0, "", ""},
        {{troubled}, 1, troubledLines, ""},
        {{kNewbie, troubled, kNewbie}, 1, troubledLines, ""},
        {{missing}, 2, "", missingLine},
        {{dir / ""}, 2, "", dir / "" + ": cannot be read\n"},  // a folder
        {{troubled, missing}, 2, troubledLines, missingLine},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"lint"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        const auto o = CliRunner::Run(args);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.out;
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, c.err);
    }
    const auto usage = CliRunner::Run({"lint"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("Usage: tallowby-cli"), std::string::npos);
    EXPECT_NE(CliRunner::Run({"--help"}).out.find("lint [--json] FILE..."), std::string::npos);
}

TEST(CliLint, JsonNamesEachFindingForScripts) {
    TempFolder dir;
    const std::string troubled = dir.Write("troubled.d2s", Troubled());
    const std::string missing = dir / "missing.d2s";
    const auto o = CliRunner::Run({"lint", "--json", troubled, kNewbie, missing});
    EXPECT_EQ(o.exitCode, 2);
    // With --json the unreadable file is reported by its "readable" member, so standard error
    // stays empty although the exit code is still 2.
    EXPECT_EQ(o.err, "");
    const JsonValue files = JsonValue::Parse(o.out);
    // Stops the test here if an entry is missing, since the checks below index all three.
    ASSERT_EQ(files.array().size(), 3u);

    const JsonValue& first = files[0];
    EXPECT_EQ(first["file"].string(), troubled);
    EXPECT_TRUE(first["readable"].boolean());
    ASSERT_EQ(first["findings"].array().size(), 2u);
    const JsonValue& level = first["findings"][0];
    EXPECT_EQ(level["kind"].string(), "level-experience");
    EXPECT_EQ(level["field"].string(), "level");
    EXPECT_EQ(level["where"].string(), "character sheet");
    // A finding about the character sheet belongs to no item, so the item members are present but
    // null.
    EXPECT_TRUE(level["location"].isNull());
    EXPECT_TRUE(level["list"].isNull());
    const JsonValue& overlap = first["findings"][1];
    EXPECT_EQ(overlap["kind"].string(), "overlap");
    EXPECT_EQ(overlap["line"].string(), "Ring (0x119) overlaps Hand Axe (0x00), inventory row 2, column 1");
    EXPECT_EQ(overlap["list"].string(), "items");
    EXPECT_EQ(overlap["index"].number(), 1);
    EXPECT_TRUE(overlap["gem"].isNull());
    EXPECT_EQ(overlap["location"]["kind"].string(), "inventory");
    EXPECT_EQ(overlap["location"]["row"].number(), 1);  // as the record holds it, from 0
    EXPECT_EQ(overlap["location"]["column"].number(), 0);

    EXPECT_TRUE(files[1]["readable"].boolean());
    EXPECT_TRUE(files[1]["findings"].array().empty());
    // The findings are empty here just as for the file without trouble before it; "readable" is
    // what tells the two apart.
    EXPECT_FALSE(files[2]["readable"].boolean());
    EXPECT_TRUE(files[2]["findings"].array().empty());

    EXPECT_EQ(CliRunner::Run({"lint", "--json", kNewbie}).exitCode, 0);
    EXPECT_EQ(CliRunner::Run({"lint", "--json", troubled}).exitCode, 1);
}

// What the document's own reader refuses, lint refuses unread and at once:
// a named pipe without a writer, a device, a file larger than any save.
TEST(CliLint, RefusesWhatIsNoSaveWithoutReadingIt) {
    TempFolder dir;
    auto big = Troubled();
    // One byte over the limit. The front is still the save with two findings, so the empty output
    // expected below shows that it was not examined.
    big.resize(layout::kMaxSaveFileSize + 1);
    std::vector<std::string> files = {dir.Write("big.d2s", big)};
#ifndef _WIN32
    const std::string fifo = dir / "x.fifo";
    // Opening a pipe for reading normally blocks until a writer appears, so a lint that tried it
    // would hang this test. Mode 0600 lets the owner read it, so permissions are not the cause of
    // the refusal.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    files.push_back(fifo);
    files.push_back("/dev/null");
#endif
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const auto o = CliRunner::Run({"lint", file});
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, file + ": cannot be read\n");
    }
}

// A damaged file is a finding: the game refuses it, so lint must not pass it.
TEST(CliLint, ADamagedFileIsAFinding) {
    TempFolder dir;
    const auto newbie = ReadWholeFile(kNewbie);
    ASSERT_TRUE(newbie);
    // 300 of the template's 653 bytes, which ends inside the header. The check above must come
    // first, as the optional is dereferenced here.
    const std::string cut = dir.Write("cut.d2s", {newbie->begin(), newbie->begin() + 300});
    auto o = CliRunner::Run({"lint", cut});
    // The file can be read, so damage counts as a finding with exit code 1, not as the 2 of an
    // unreadable file.
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, cut + ": The file is damaged: it ends inside the header (the game refuses a damaged save), "
                           "whole file\n");
    o = CliRunner::Run({"lint", "--json", cut});
    EXPECT_EQ(o.exitCode, 1);
    const JsonValue files = JsonValue::Parse(o.out);
    ASSERT_EQ(files[0]["findings"].array().size(), 1u);
    EXPECT_EQ(files[0]["findings"][0]["kind"].string(), "damaged-file");
    EXPECT_TRUE(files[0]["findings"][0]["field"].isNull());
}

// A corpse made elsewhere with more items than the game's corpse holds: each
// item past the 15th is a finding, which a script finds by its list and index.
TEST(CliLint, ACorpsePastFifteenItemsIsAFinding) {
    TempFolder dir;
    SaveBuilder b;
    b.corpse = true;
    for (int i = 0; i < 17; ++i) b.corpseGroups.push_back({MakeRecord(i < 16 ? 0x119 : 0x117)});
    const std::string file = dir.Write("crowded.d2s", b.Build());
    auto o = CliRunner::Run({"lint", file});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, file + ": Ring (0x119) lies beyond the 15 items the game's corpse holds, corpse row 16\n" + file +
                         ": Amulet (0x117) lies beyond the 15 items the game's corpse holds, corpse row 17\n");
    o = CliRunner::Run({"lint", "--json", file});
    const JsonValue files = JsonValue::Parse(o.out);
    ASSERT_EQ(files[0]["findings"].array().size(), 2u);
    EXPECT_EQ(files[0]["findings"][1]["kind"].string(), "corpse-overfull");
    EXPECT_EQ(files[0]["findings"][1]["list"].string(), "corpseItems");
    EXPECT_EQ(files[0]["findings"][1]["index"].number(), 16);
}

// A file that is no early save gets one finding that says what it is, not
// one for each of its bytes read as records; names of the file and of ears
// show their control characters as \xNN, so that no line forges another's
// and nothing reaches the terminal as a command.
TEST(CliLint, OtherFilesGetOneFindingAndNamesCannotForgeLines) {
    TempFolder dir;
    auto later = *ReadWholeFile(kNewbie);
    later[4] = 89;  // 1.07
    const std::string other = dir.Write("later.d2s", later);
    auto o = CliRunner::Run({"lint", other});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, other + ": a save of another release, version 89, where releases 1.00 to 1.06 write version 71\n");
    const std::string text = dir.Write("notes.d2s", std::vector<std::uint8_t>(700, 'x'));
    o = CliRunner::Run({"lint", "--json", text});
    EXPECT_EQ(o.exitCode, 1);
    const JsonValue files = JsonValue::Parse(o.out);
    ASSERT_EQ(files[0]["findings"].array().size(), 1u);
    EXPECT_EQ(files[0]["findings"][0]["kind"].string(), "damaged-file");

    // Two ears in one cell, one of them named with a line break and an escape code.
    SaveBuilder b;
    auto forged = test::MakeEarRecord("X\nother.d2s: \x1B[2J");
    auto plain = test::MakeEarRecord("Plain");
    for (ItemRecord* r : {&forged, &plain}) {
        DiabloItem item(*r);
        item.SetLocation(LocationKind::Inventory, 0, 0);
        *r = item.Raw();
    }
    b.groups = {{forged}, {plain}};
#ifdef _WIN32
    const std::string ears = dir.Write("ears.d2s", b.Build());  // no control characters in Windows file names
    const std::string shown = ears;
#else
    const std::string ears = dir.Write("ears\x1B.d2s", b.Build());
    const std::string shown = dir / "ears\\x1B.d2s";
#endif
    o = CliRunner::Run({"lint", ears});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out.find('\x1B'), std::string::npos) << o.out;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < o.out.size(); at = o.out.find('\n', at) + 1, ++lines)
        EXPECT_EQ(o.out.compare(at, shown.size() + 2, shown + ": "), 0) << o.out.substr(at);
    EXPECT_EQ(lines, 1u) << o.out;
    EXPECT_NE(o.out.find("X\\x0Aother.d2s: \\x1B[2's ear"), std::string::npos) << o.out;  // an ear keeps 15 characters
}

// A note says the game loads the character: it is marked, carries its
// severity, and alone leaves the exit status 0.
TEST(CliLint, NotesAreMarkedAndAloneExitZero) {
    TempFolder dir;
    auto bytes = ReadWholeFile(kNewbie);
    ASSERT_TRUE(bytes.has_value());
    // Strength, the first value after the presence word at 561: -5.
    const std::uint8_t minusFive[] = {0xFB, 0xFF, 0xFF, 0xFF};
    std::copy(std::begin(minusFive), std::end(minusFive), bytes->begin() + 565);
    const std::string weak = dir.Write("weak.d2s", *bytes);
    const std::string troubled = dir.Write("troubled.d2s", Troubled());
    const std::string note = weak + ": note: Strength -5 is below 0 (the game never makes a negative value), "
                                    "character sheet\n";

    auto o = CliRunner::Run({"lint", weak});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, note);
    o = CliRunner::Run({"lint", weak, troubled});
    EXPECT_EQ(o.exitCode, 1) << "the other file holds what the game refuses";
    EXPECT_EQ(o.out.rfind(note, 0), 0u) << o.out;

    o = CliRunner::Run({"lint", "--json", weak, troubled});
    EXPECT_EQ(o.exitCode, 1);
    const JsonValue files = JsonValue::Parse(o.out);
    ASSERT_EQ(files.array().size(), 2u);
    ASSERT_EQ(files[0]["findings"].array().size(), 1u);
    EXPECT_EQ(files[0]["findings"][0]["severity"].string(), "note");
    EXPECT_EQ(files[0]["findings"][0]["kind"].string(), "value-range");
    EXPECT_EQ(files[0]["findings"][0]["field"].string(), "strength");
    EXPECT_EQ(files[1]["findings"][0]["severity"].string(), "refused");
    EXPECT_EQ(CliRunner::Run({"lint", "--json", weak}).exitCode, 0);
}

// Points the game would not have given: notes, which alone exit 0.
TEST(CliLint, SkillsAndPointsTheGameWouldNotHaveGivenAreNotes) {
    TempFolder dir;
    CharacterDocument d("x.d2s", false);
    const auto amazon = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/Amazon.d2s");
    ASSERT_TRUE(amazon);
    d.LoadFromBytes(*amazon);
    d.Change([&](CharacterEdit& e) { e.SetSkillLevel(25, 20); });  // Freezing Arrow needs level 30
    const std::string file = dir.Write("early.d2s", d.SaveToBytes());
    auto o = CliRunner::Run({"lint", file});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, file +
                         ": note: Freezing Arrow has 20 points, but needs level 30 (the character is at level 1): "
                         "the game would not have let the character learn it, skills, slot 25\n" +
                         file +
                         ": note: 20 skill points spent and 0 unspent are more than the 0 the level and "
                         "quests give, character sheet\n");
    o = CliRunner::Run({"lint", "--json", file});
    EXPECT_EQ(o.exitCode, 0);
    const JsonValue findings = JsonValue::Parse(o.out)[0]["findings"];
    ASSERT_EQ(findings.array().size(), 2u);
    EXPECT_EQ(findings[0]["kind"].string(), "skill-not-open");
    EXPECT_EQ(findings[0]["field"].string(), "skill.25");
    EXPECT_EQ(findings[0]["severity"].string(), "note");
    EXPECT_EQ(findings[1]["kind"].string(), "skill-points");
}

}  // namespace
}  // namespace tallowby::cli
