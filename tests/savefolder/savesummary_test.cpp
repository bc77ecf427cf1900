// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
// The summary the list of a save folder shows of each save.
#include <gtest/gtest.h>

#include "savefolder/savesummary.h"
#include "tests/cli/tempfolder.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeRecord;
using test::SaveBuilder;
using test::TempFolder;

// The trailing slash lets a file name be appended directly. `TALLOWBY_SOURCE_DIR` has to be a
// string literal, as it is joined to its neighbour at compile time.
const std::string kData = TALLOWBY_SOURCE_DIR "/tests/data/v71/";

// A dead hardcore Necromancer (class 2) of level 31 in Nightmare, with gold
// on him and in the stash and two items.
std::vector<std::uint8_t> Necromancer() {
    SaveBuilder b;
    // One byte in the save, but two in the summary, which gives the name as UTF-8: E9 becomes C3
    // A9.
    b.SetName("Mule\xE9");  // Latin-1 e acute
    b.header[layout::CharClass.offset] = 2;
    // Bits 2 and 3 together are what the summary reports as `hardcore` 2.
    b.header[layout::StatusFlags.offset] = 0x0C;
    // The summary turns this 4 into `difficulty` 1, Nightmare.
    b.header[layout::Progression.offset] = 0x04;
    b.Level(31);
    // Gold and stash gold are not among the values every character has, so they must be marked
    // present to be stored.
    b.Present(test::statbit::Gold, 1234).Present(test::statbit::StashGold, 56789);
    b.groups = {{MakeRecord(0x119)}, {MakeRecord(0x117)}};
    return b.Build();
}

TEST(SaveSummary, ValuesAsTheSheetShowsThem) {
    TempFolder dir;
    const std::string path = dir.Write("necro.d2s", Necromancer());
    SaveSummaryReader reader;
    const SaveSummary s = reader.Read(path);
    EXPECT_EQ(s.file, path);
    ASSERT_TRUE(s.hasValues);
    // The message after `<<` is evaluated only when the check fails, and then `problem` holds a
    // value, so the dereference is sound.
    EXPECT_FALSE(s.problem) << *s.problem;
    EXPECT_EQ(s.name, "Mule\xC3\xA9");
    EXPECT_EQ(s.charClass, 2u);
    EXPECT_EQ(s.classText, "Necro");  // as the class list names it
    EXPECT_EQ(s.level, 31);
    EXPECT_EQ(s.hardcore, 2);
    EXPECT_EQ(s.difficulty, 1);
    EXPECT_EQ(s.gold, 1234);
    EXPECT_EQ(s.stashGold, 56789);
    EXPECT_EQ(s.itemCount, 2u);
    EXPECT_EQ(s.release, SaveRelease::Early);
    // The file has just been written, so its time can only be checked against a lower bound.
    EXPECT_GT(s.modified, 1600000000);
    // The text varies with the time of the run, so its length of 20 characters is compared, not
    // its content.
    EXPECT_EQ(s.ModifiedText().size(), std::string("2026-12-18T15:30:12Z").size());
}

// The five real saves of version 71, of both record kinds, read whole.
TEST(SaveSummary, ReleasesOfRealSaves) {
    SaveSummaryReader reader;
    const struct {
        const char* file;
        SaveRelease release;
        unsigned items;
    } cases[] = {
        {"Amazon.d2s", SaveRelease::Early, 8},        {"Barbariana.d2s", SaveRelease::Early, 44},
        {"Bow.d2s", SaveRelease::Records104, 8},      {"Amazona.d2s", SaveRelease::Records104, 34},
        {"Amazond.d2s", SaveRelease::Records104, 15},
    };
    for (const auto& c : cases) {
        const SaveSummary s = reader.Read(kData + c.file);
        EXPECT_EQ(s.release, c.release) << c.file;
        // Each of these saves is named after its character, so dropping the four characters of
        // ".d2s" gives the expected name: "Bow.d2s" becomes "Bow".
        EXPECT_EQ(s.name, std::string(c.file).substr(0, std::string(c.file).size() - 4)) << c.file;
        EXPECT_EQ(s.itemCount, c.items) << c.file;
        EXPECT_FALSE(s.problem) << c.file << ": " << s.problem.value_or("");
        // The table holds two releases, so whatever is not `Early` must be named "1.04-1.06".
        EXPECT_STREQ(ReleaseName(s.release), c.release == SaveRelease::Early ? "1.00-1.03" : "1.04-1.06");
    }
}

// A file that cannot be read, or not whole, has a summary saying so; the
// next file of the same reader is read as usual.
TEST(SaveSummary, DamagedFilesSayWhy) {
    TempFolder dir;
    const std::vector<std::uint8_t> whole = Necromancer();
    std::vector<std::uint8_t> later = whole;
    // Only the version changes and the file keeps its full length, so the refusal cannot come from
    // a cut.
    later[4] = 96;  // version 96
    const struct {
        std::string name;
        std::vector<std::uint8_t> bytes;
        // Independent of `problem`: the files cut at 600 bytes or inside the last record still
        // have values to show, along with the reason they are incomplete.
        bool hasValues;
        std::string problem;
        SaveRelease release;
    } cases[] = {
        {"header.d2s",
         {whole.begin(), whole.begin() + 100},
         false,
         MessageTable::English(MessageId::SummaryShorterThanHeader),
         SaveRelease::Early},
        {"sections.d2s",
         {whole.begin(), whole.begin() + 600},
         true,
         MessageTable::English(MessageId::SummaryShorterThanSections),
         SaveRelease::Early},
        {"record.d2s",
         {whole.begin(), whole.end() - 10},
         true,
         MessageTable::English(MessageId::SummaryPartialRecord),
         SaveRelease::Early},
        {"later.d2s", later, false, "a save of another release of the game (version 96)", SaveRelease::Other},
        {"empty.d2s", {}, false, "empty: not a character save", SaveRelease::Other},
        {"text.d2s", {'h', 'e', 'l', 'l', 'o', '\n'}, false, "not a character save", SaveRelease::Other},
        {"cut.d2s",
         {0x55, 0xAA, 0x55, 0xAA, 0x47, 0x00},
         false,
         "cut short: the file ends after 6 bytes, before the save's version",
         SaveRelease::Other},
        {"signature.d2s",
         {0x55, 0xAA},
         false,
         "cut short: the file ends after 2 bytes, before the save's version",
         SaveRelease::Other},
    };
    // One reader serves all cases on purpose, so that anything left over from a damaged file would
    // show in the next summary.
    SaveSummaryReader reader;
    for (const auto& c : cases) {
        const SaveSummary s = reader.Read(dir.Write(c.name, c.bytes));
        EXPECT_EQ(s.hasValues, c.hasValues) << c.name;
        ASSERT_TRUE(s.problem) << c.name;
        EXPECT_EQ(*s.problem, c.problem) << c.name;
        EXPECT_EQ(s.release, c.release) << c.name;
        // The level lies ahead of the items, so a cut in the last record must not lose it.
        if (c.name == "record.d2s") {
            EXPECT_EQ(s.level, 31);
        }
        // The intact save is read after every damaged one; its item count of 2 would be off if
        // records of the file before were still held.
        const SaveSummary next = reader.Read(dir.Write("whole.d2s", whole));
        EXPECT_FALSE(next.problem) << "after " << c.name;
        EXPECT_EQ(next.itemCount, 2u) << "after " << c.name;
    }
    const SaveSummary missing = reader.Read(dir / "missing.d2s");
    EXPECT_FALSE(missing.hasValues);
    EXPECT_EQ(missing.problem, std::optional<std::string>(MessageTable::English(MessageId::SummaryCannotRead)));
    EXPECT_EQ(missing.release, SaveRelease::Other) << "nothing of an unreadable file tells a release";
    // An empty name gives the folder itself, which exists but has no bytes to read, and it must
    // get the same message as a missing file.
    const SaveSummary folder = reader.Read(dir / "");
    EXPECT_EQ(folder.problem, std::optional<std::string>(MessageTable::English(MessageId::SummaryCannotRead)));
}

}  // namespace
}  // namespace tallowby
