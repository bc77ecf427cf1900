// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
// Runs the built tallowby-cli's list and find commands as a script would.
#include <gtest/gtest.h>

#include <filesystem>

#include "items/diabloitem.h"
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

// Runs the tool's list and find commands on a small temporary folder of saves and compares exit
// status, text lines and JSON with exact expectations. Sorceress() builds the bytes of one
// readable save, and Folder writes it beside a two-byte stub and a text file for the two ordinary
// tests. The last test writes the same save under a name with control characters instead. The item
// set up in Sorceress() comes back in the expected hints, places and raw bytes, so a change there
// has to be carried through the tests.
constexpr unsigned kRing = 0x119;
constexpr unsigned kStoneOfJordan = 122;

// A hardcore Sorceress (class 1) of level 12 in Hell holding a Stone of
// Jordan in her stash and a plain ring in her inventory.
std::vector<std::uint8_t> Sorceress() {
    SaveBuilder b;
    b.SetName("Keeper");
    b.header[layout::CharClass.offset] = 1;
    b.header[layout::StatusFlags.offset] = 0x04;
    // list reports this as difficulty 2, counting from 0, so Hell is the third.
    b.header[layout::Progression.offset] = 0x08;
    b.Level(12);
    // Two different amounts, so that a mix-up of carried and stashed gold shows in the JSON.
    b.Present(test::statbit::Gold, 700).Present(test::statbit::StashGold, 90000);
    DiabloItem soj(MakeRecord(kRing));
    soj.SetQuality(7);
    soj.SetUniqueSetId(kStoneOfJordan);
    // Row and column count from 0 here and in the JSON; the text lines add 1 and say row 4, column
    // 5.
    soj.SetLocation(LocationKind::Stash, 3, 4);
    b.groups = {{soj.Raw()}, {MakeRecord(kRing)}};
    return b.Build();
}

// Two uppercase digits for each byte with nothing between them, the form of the "raw" member in
// find's JSON.
std::string Hex(const ItemRecord& record) {
    std::string out;
    // Two digits and the terminating null: 5 gives "05" and 255 gives "FF".
    char digits[3];
    for (const std::uint8_t byte : record) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        out += digits;
    }
    return out;
}

// Members are initialized in the order of their declaration, so dir has to stay first: the three
// writes below it use it.
struct Folder {
    TempFolder dir;
    std::string keeper = dir.Write("Keeper.d2s", Sorceress());
    std::string broken = dir.Write("broken.d2s", {0x55, 0xAA});
    // Expected nowhere in the output, so the folder scan has to pass over it.
    std::string notes = dir.Write("notes.txt", {1});
};

TEST(CliList, LinesAndJson) {
    Folder f;
    const auto text = CliRunner::Run({"list", f.dir / ""});
    EXPECT_EQ(text.exitCode, 0);
    // Sorted by the file names' bytes: capitals first.
    EXPECT_EQ(text.out, f.keeper + ": Keeper, Sorceress, level 12, 2 items, 1.00-1.03\n" + f.broken +
                            ": cut short: the file ends after 2 bytes, before the save's version\n");
    // The broken save is reported on standard output and leaves the exit status 0, so nothing is
    // due here.
    EXPECT_EQ(text.err, "");

    const auto json = CliRunner::Run({"list", "--json", f.dir / ""});
    ASSERT_EQ(json.exitCode, 0);
    const JsonValue saves = JsonValue::Parse(json.out);
    ASSERT_EQ(saves.array().size(), 2u);
    const JsonValue& keeper = saves[0];
    // keys() keeps the order of the text, so this pins the order of the members as well as their
    // names.
    EXPECT_EQ(keeper.keys(),
              (std::vector<std::string>{"file", "name", "class", "level", "hardcore", "difficulty", "gold", "stashGold",
                                        "itemCount", "release", "modified", "problem"}));
    EXPECT_EQ(keeper["file"].string(), f.keeper);
    EXPECT_EQ(keeper["name"].string(), "Keeper");
    const std::pair<const char*, double> numbers[] = {{"class", 1},      {"level", 12}, {"hardcore", 1},
                                                      {"difficulty", 2}, {"gold", 700}, {"stashGold", 90000},
                                                      {"itemCount", 2}};
    for (const auto& [key, value] : numbers) EXPECT_EQ(keeper[key].number(), value) << key;
    EXPECT_EQ(keeper["release"].string(), "1.00-1.03");
    const std::string modified = keeper["modified"].string();
    // The time differs from run to run, so only its shape is checked: ten characters of date, a T
    // at index 10, eight of time and a Z at index 19.
    EXPECT_EQ(modified.size(), 20u);
    EXPECT_EQ(modified.substr(10, 1) + modified.substr(19), "TZ");
    EXPECT_TRUE(keeper["problem"].isNull());
    const JsonValue& broken = saves[1];
    // What could not be read is null, but its key is still there: a missing key would throw.
    EXPECT_TRUE(broken["name"].isNull());
    EXPECT_TRUE(broken["level"].isNull());
    EXPECT_EQ(broken["release"].string(), "other");
    EXPECT_EQ(broken["problem"].string(), "cut short: the file ends after 2 bytes, before the save's version");
}

TEST(CliFind, LinesJsonAndExitCodes) {
    Folder f;
    const std::string sojHint = "Ring; Quality: Unique Item (gold name); Unique: The Stone of Jordan";
    // Exit status 0 means a match, 1 a search that ran and matched nothing, and 2 a missing
    // argument or path. The first case also shows that the words match in another order and
    // another case than the item's name has them.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    } cases[] = {
        {{"find", "jordan STONE", f.dir / ""}, 0, f.keeper + ": Stash, row 4, column 5: " + sojHint + "\n"},
        {{"find", "ring", f.keeper},
         0,
         f.keeper + ": Stash, row 4, column 5: " + sojHint + "\n" + f.keeper +
             ": Inventory, row 1, column 1: Ring; Quality: Cracked\n"},
        {{"find", "tal rasha", f.dir / ""}, 1, ""},
        {{"find", "jordan"}, 2, ""},
        {{"find", "jordan", f.dir / "missing"}, 2, ""},
        {{"list"}, 2, ""},
    };
    for (const auto& c : cases) {
        const auto o = CliRunner::Run(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.args[1];
        EXPECT_EQ(o.out, c.out) << c.args[1];
    }

    const auto json = CliRunner::Run({"find", "--json", "jordan", f.dir / ""});
    ASSERT_EQ(json.exitCode, 0);
    const JsonValue found = JsonValue::Parse(json.out);
    ASSERT_EQ(found.array().size(), 1u);
    const JsonValue& soj = found[0];
    EXPECT_EQ(soj.keys(), (std::vector<std::string>{"file", "name", "location", "type", "typeText", "hint", "raw"}));
    EXPECT_EQ(soj["file"].string(), f.keeper);
    EXPECT_EQ(soj["name"].string(), "Keeper");
    EXPECT_EQ(soj["location"]["kind"].string(), "stash");
    EXPECT_EQ(soj["location"]["row"].number(), 3);
    EXPECT_EQ(soj["location"]["column"].number(), 4);
    EXPECT_EQ(soj["type"].number(), kRing);
    EXPECT_EQ(soj["typeText"].string(), "Ring (0x119):1x1");
    EXPECT_EQ(soj["hint"].string(), sojHint);
    // Repeats the calls made in Sorceress(), so equal hex shows that the record went through the
    // save and the tool with its bytes unchanged.
    DiabloItem expected(MakeRecord(kRing));
    expected.SetQuality(7);
    expected.SetUniqueSetId(kStoneOfJordan);
    expected.SetLocation(LocationKind::Stash, 3, 4);
    EXPECT_EQ(soj["raw"].string(), Hex(expected.Raw()));

    const auto none = CliRunner::Run({"find", "--json", "tal rasha", f.dir / ""});
    EXPECT_EQ(none.exitCode, 1);
    // Without a match the output is still a JSON array, so a script can parse it before it looks
    // at the exit status.
    EXPECT_EQ(none.out, "[]\n");
}

#ifndef _WIN32  // Windows file names hold no line ends or escape characters
TEST(CliListAndFind, FileNamesAreEscapedInTheirLines) {
    // A name ending in a line end followed by a forged line must stay on its
    // own line, its control characters escaped.
    TempFolder dir;
    const std::string forged = dir.Write("a\nB.d2s: forged\x1b[31m.d2s", Sorceress());
    // An escape is \x and exactly two digits, so the B after \x0A belongs to the name. The name is
    // appended directly because dir / "" ends in a separator.
    const std::string shown = (dir / "") + "a\\x0AB.d2s: forged\\x1B[31m.d2s";
    const auto list = CliRunner::Run({"list", dir / ""});
    EXPECT_EQ(list.out, shown + ": Keeper, Sorceress, level 12, 2 items, 1.00-1.03\n");
    const auto find = CliRunner::Run({"find", "jordan", dir / ""});
    EXPECT_EQ(find.exitCode, 0);
    EXPECT_EQ(find.out.find('\x1b'), std::string::npos);
    // A search backwards from position 0 can match only there, so this asks whether the output
    // starts with the escaped path.
    EXPECT_EQ(find.out.rfind(shown + ": Stash, row 4, column 5: ", 0), 0u) << find.out;
}
#endif

}  // namespace
}  // namespace tallowby::cli
