// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Runs the built tallowby-cli as a script would and checks its output and
// exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "cli/consoledialogs.h"
#include "cli/writebackcheck.h"
#include "items/catalogue.h"
#include "savefile/characterdocument.h"
#include "tests/cli/clirunner.h"
#include "tests/cli/jsonvalue.h"
#include "tests/cli/tempfolder.h"
#include "tests/support/savebuilder.h"

namespace tallowby::cli {
namespace {

using test::CliRunner;
using test::JsonValue;
using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;
using test::TempFolder;

// The offset of ItemCount in the files below: the 565 bytes up to the
// presence word, twelve values of four bytes (the eleven every character has
// and the gold), the skills marker, the skill levels and the items marker.
constexpr std::size_t kItemCountOffset = 565 + 12 * 4 + 2 + 30 + 2;

// A small save with something in each part the tests look at: gold, two item groups of which the
// first has a gem record attached, and a trailer of three bytes. The JSON test counts on exactly
// these numbers, and CutShort on the trailer's length.
std::vector<std::uint8_t> Intact() {
    SaveBuilder b;
    b.Present(test::statbit::Gold, 1234);
    b.groups = {{MakeRecord(0x10, 1), MakeGemRecordOf(0x140)}, {MakeRecord(0x20)}};
    b.trailer = {1, 2, 3};
    return b.Build();
}

// Ends in the middle of the second item record: the saved file has one item
// less, so it first differs in the item count.
std::vector<std::uint8_t> CutShort() {
    auto bytes = Intact();
    // The 3 takes off the whole trailer of Intact and the 10 cuts into the last item record. A
    // trailer of another length there needs the same change here, or the cut falls somewhere else.
    bytes.resize(bytes.size() - 3 - 10);
    return bytes;
}

// A file that cannot be read gives an empty vector, so an output that was never written fails the
// comparison with its expected bytes instead of ending the test program.
std::vector<std::uint8_t> Bytes(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// Help that was asked for goes to standard output with exit code 0; wrong usage puts the same text
// on standard error with exit code 2. The file names need not exist, since these rows end before a
// file matters. A missing file also gives exit code 2 in info and check, so it is the usage text
// that tells the two apart.
TEST(CliUsage, ExitCodesAndStreams) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
        bool usageOnStdout, usageOnStderr;
    } cases[] = {
        {{}, 2, false, true},
        {{"--help"}, 0, true, false},
        {{"info", "--help"}, 0, true, false},
        {{"--bogus"}, 2, false, true},
        {{"frob", "x.d2s"}, 2, false, true},
        {{"info"}, 2, false, true},
        {{"info", "a.d2s", "b.d2s"}, 2, false, true},
        {{"info", "--xml", "a.d2s"}, 2, false, true},
        {{"check", "--json", "a.d2s"}, 2, false, true},
        {{"check"}, 2, false, true},
        {{"resave"}, 2, false, true},
        {{"resave", "a", "b", "c"}, 2, false, true},
    };
    for (const auto& c : cases) {
        const auto o = CliRunner::Run(c.args);
        // Names the row in a failure by its first two arguments. The row without arguments has no
        // args[0] to read.
        const std::string what = c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(o.exitCode, c.exitCode) << what;
        // Both streams are searched in each row, so false means the usage must be absent there,
        // not merely unchecked.
        EXPECT_EQ(o.out.find("Usage: tallowby-cli") != std::string::npos, c.usageOnStdout) << what;
        EXPECT_EQ(o.err.find("Usage: tallowby-cli") != std::string::npos, c.usageOnStderr) << what;
    }
}

TEST(CliUsage, Version) {
    // The short form answers as the window program's does.
    for (const char* option : {"--version", "-v"}) {
        const auto o = CliRunner::Run({option});
        EXPECT_EQ(o.exitCode, 0) << option;
        // The whole output is compared, and ReadText reads in binary, so the line must end in a
        // bare newline on Windows too.
        EXPECT_EQ(o.out, std::string("tallowby-cli ") + TALLOWBY_VERSION + "\n") << option;
    }
}

// One line per file, in the order given, all on standard output. The exit code is 0 when every
// file is ok, 1 when one differs and 2 when one cannot be read; a file that cannot be read
// outweighs one that differs, and the files after it are still checked.
TEST(CliCheck, LinesAndExitCodes) {
    TempFolder dir;
    const std::string intact = dir.Write("intact.d2s", Intact());
    // The blank and the single quotes also exercise the quoting in CliRunner, which must bring
    // this name through the shell as one argument.
    const std::string cut = dir.Write("cut 'short'.d2s", CutShort());
    const std::string missing = dir / "missing.d2s";
    const std::string okLine = intact + ": ok\n";
    // CutShort still says two items but is written back with one, so the first differing byte is
    // the count, at 565 + 48 + 2 + 30 + 2 = 647, although the reason given is about the record.
    const std::string cutLine = cut + ": differs at offset " + std::to_string(kItemCountOffset) +
                                ": an item record is cut short at the end of the file\n";
    const std::string missingLine = missing + ": cannot be read\n";
    // A save of another release (1.09 writes version 96) and a file that is
    // no save are never ok, even where their bytes would come back.
    auto later = Intact();
    // Offset 4 is the first byte after the four signature bytes and holds the low byte of the
    // version, 71 in the built save. The expected line names the same offset.
    later[4] = 96;
    const std::string other = dir.Write("later.d2s", later);
    const std::string otherLine =
        other + ": differs at offset 4: a save of another release: version 96, where releases 1.00 to 1.06 write "
                "version 71\n";
    auto text = Intact();
    // Replaces the first signature byte, 55, which is why the expected difference is at offset 0.
    text[0] = 'M';
#ifdef _WIN32
    const std::string notSave = dir.Write("notes.d2s", text);  // no line breaks in Windows file names
    const std::string notSaveLine = notSave +
#else
    const std::string notSave = dir.Write("line\nbreak.d2s", text);
    // The line break in the name is printed as the four characters \x0A, so that each file still
    // takes exactly one line of output. The expression goes on after the #endif, with the text
    // both platforms share.
    const std::string notSaveLine = dir / "line\\x0Abreak.d2s" +
#endif
                                    ": differs at offset 0: no character save: it does not start with the save "
                                    "signature 55 AA 55 AA\n";
    const struct {
        std::vector<std::string> files;
        int exitCode;
        std::string out;
    } cases[] = {
        {{other}, 1, otherLine},
        {{notSave, intact}, 1, notSaveLine + okLine},
        {{intact}, 0, okLine},
        {{intact, intact}, 0, okLine + okLine},
        {{cut}, 1, cutLine},
        {{missing}, 2, missingLine},
        {{dir / ""}, 2, dir / "" + ": cannot be read\n"},  // a folder
        {{intact, cut}, 1, okLine + cutLine},
        {{missing, cut, intact}, 2, missingLine + cutLine + okLine},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"check"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        const auto o = CliRunner::Run(args);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.out;
        EXPECT_EQ(o.out, c.out);
        // Even a file that cannot be read is reported on standard output here, unlike in info and
        // resave.
        EXPECT_EQ(o.err, "");
    }
}

// Does by hand what the check command reports: load, save again, compare. Both ways must name the
// same offset and reason, so that the command and the document cannot drift apart.
TEST(CliCheck, AgreesWithTheDocumentsOwnComparison) {
    const std::vector<std::uint8_t> file = CutShort();
    CharacterDocument document("x", false);
    const LoadNotes notes = document.LoadFromBytes(file);
    // The notes come from the load of these same bytes; the comparison takes them along with both
    // versions of the file.
    const auto difference = CharacterDocument::CompareWriteBack(file, document.SaveToBytes(), notes);
    // Must stop the test when there is no difference, because it is dereferenced below.
    ASSERT_TRUE(difference);
    const auto result = WriteBackCheck().CheckBytes(file);
    EXPECT_EQ(result.outcome, WriteBackCheck::Outcome::Differs);
    EXPECT_EQ(result.offset, difference->offset);
    EXPECT_EQ(result.reason, difference->reason.English());
    EXPECT_EQ(WriteBackCheck().CheckBytes(Intact()).outcome, WriteBackCheck::Outcome::Ok);
}

TEST(CliResave, RoundTripsByteForByte) {
    TempFolder dir;
    const std::string in = dir.Write("in.d2s", Intact());
    const std::string out = dir / "out.d2s";

    auto o = CliRunner::Run({"resave", in, out});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // Compared with a freshly built save rather than with the input file, so a change to the input
    // could not hide a change in the output.
    EXPECT_EQ(Bytes(out), Intact());

    o = CliRunner::Run({"resave", in});  // in place
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(Bytes(in), Intact());
}

// Failures of resave give exit code 1, also for a missing file, where info and check give 2. A
// warning alone leaves the exit code at 0.
TEST(CliResave, ExitCodesAndMessages) {
    TempFolder dir;
    SaveBuilder warned;
    warned.Points(test::statbit::MaxMana, 0, 1);  // the fraction byte of maximum mana
    const std::string vitals = dir.Write("vitals.d2s", warned.Build());
    const std::string cut = dir.Write("cut.d2s", CutShort());
    const std::string intact = dir.Write("intact.d2s", Intact());
    const std::string vitalsWarning = std::string(MessageTable::English(MessageId::WarningCaption)) + ": " +
                                      MessageTable::English(MessageId::VitalsWarning) + "\n";
    // The rows share one folder and run in order. The last one writes "cut out.d2s", which is read
    // again after the loop, so it must stay in the table.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string err;  // the whole of standard error; "*" before the text: it need only appear
    } cases[] = {
        {{"resave", dir / "missing.d2s"},
         1,
         std::string(MessageTable::English(MessageId::ErrorCaption)) + ": " +
             MessageTable::English(MessageId::FailedToOpen) + "\n" + (dir / "missing.d2s") + "\n"},
        {{"resave", intact, dir / "no folder/x.d2s"},
         1,
         std::string(MessageTable::English(MessageId::SaveErrorCaption)) + ": " +
             MessageTable::English(MessageId::CouldNotWrite) + "\n" + (dir / "no folder/x.d2s") + "\n" +
             MessageTable::English(MessageId::SaveNoSuchFolder) + "\n"},
        {{"resave", vitals, dir / "vitals out.d2s"}, 0, vitalsWarning},
        // A file that would not come back as read is saved only when told.
        {{"resave", cut, dir / "cut out.d2s"},
         1,
         "*tallowby-cli: " + cut +
             " would not be written back exactly as it was read (an item record is cut "
             "short at the end of the file); " +
             (dir / "cut out.d2s") + " was not saved. Give --force to save it all the same.\n"},
        {{"resave", "--force", cut, dir / "cut out.d2s"},
         0,
         "*" + std::string(MessageTable::English(MessageId::WarningCaption)) +
             ": This file would not be written back exactly"},
    };
    for (const auto& c : cases) {
        const auto o = CliRunner::Run(c.args);
        // Every row has at least two arguments, so args[1] exists.
        EXPECT_EQ(o.exitCode, c.exitCode) << c.args[1];
        // The star is only a marker of this table and is removed before the search. Rows without
        // it fix standard error to the last byte, so an additional warning would fail them.
        if (c.err.starts_with("*"))
            EXPECT_NE(o.err.find(c.err.substr(1)), std::string::npos) << o.err;
        else
            EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.out, "");
    }
    // The cut-short file was saved as the editor saves it: without the partial record.
    CharacterDocument document("x", false);
    // The expected bytes come from loading and saving the same cut-short data through the document
    // itself, not from a list kept here.
    document.LoadFromBytes(CutShort());
    EXPECT_EQ(Bytes(dir / "cut out.d2s"), document.SaveToBytes());
}

TEST(CliInfo, JsonOfAFileAndExitCodes) {
    TempFolder dir;
    const std::string path = dir.Write("in.d2s", Intact());
    auto o = CliRunner::Run({"info", "--json", path});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.err, "");
    // Stops here if the output is empty or incomplete, before the size arithmetic and the parsing
    // below rely on it.
    ASSERT_TRUE(o.out.ends_with("}\n"));
    EXPECT_EQ(o.out.find('\n'), o.out.size() - 1);  // one line
    const JsonValue json = JsonValue::Parse(o.out);
    EXPECT_EQ(json["name"].string(), "Tester");
    EXPECT_EQ(json["gold"].number(), 1234);
    EXPECT_TRUE(json["present"]["gold"].boolean());
    // The gem record is not an item of its own: three records in the file make two items, with the
    // gem listed under the first.
    EXPECT_EQ(json["items"].array().size(), 2u);
    EXPECT_EQ(json["items"][0]["gems"].array().size(), 1u);
    EXPECT_EQ(json["trailerLength"].number(), 3);

    o = CliRunner::Run({"info", path, "--json"});  // the option may follow the file
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_NO_THROW(JsonValue::Parse(o.out));

    // Standard output stays empty on failure, so a script that reads the JSON gets nothing rather
    // than half an object.
    o = CliRunner::Run({"info", "--json", dir / "missing.d2s"});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, std::string(MessageTable::English(MessageId::ErrorCaption)) + ": " +
                         MessageTable::English(MessageId::FailedToOpen) + "\n" + (dir / "missing.d2s") + "\n");

    // A file that is no version-71 save: what it is, nothing read in the 1.00 layout, exit 2.
    auto later = Intact();
    later[4] = 96;
    // The last row is the signature plus 0x47, which is 71, the first byte of the right version.
    // Five bytes are still too few to hold the whole version, so the file counts as cut short and
    // not as a save of version 71.
    const std::pair<std::vector<std::uint8_t>, std::string> others[] = {
        {later, "a save of another release of the game (version 96)"},
        {{}, "empty: not a character save"},
        {{'t', 'e', 'x', 't'}, "not a character save"},
        {{0x55, 0xAA, 0x55, 0xAA, 0x47}, "cut short: the file ends after 5 bytes, before the save's version"}};
    for (const auto& [bytes, what] : others) {
        // Every row uses the same file name, so the file must hold this row's bytes before the
        // tool is run on it.
        const std::string other = dir.Write("other.d2s", bytes);
        const std::string said = "tallowby-cli: " + other + ": " + std::string(what) + "\n";
        // The "--" stands where --json would, which runs the text form with an argument list of
        // the same shape. Both forms must refuse the file with the same words.
        for (const char* option : {"--json", "--"}) {
            o = CliRunner::Run({"info", option, other});
            EXPECT_EQ(o.exitCode, 2) << what;
            EXPECT_EQ(o.out, "") << what;
            EXPECT_EQ(o.err, said);
        }
    }
}

TEST(CliInfo, TextSummaryAndWarnings) {
    TempFolder dir;
    SaveBuilder b;
    // A fraction byte other than zero brings the warning about the vitals, but the summary is
    // still printed and the exit code stays 0.
    b.Points(test::statbit::Mana, 0, 1);  // the fraction byte of current mana
    b.Points(test::statbit::Life, 77);
    // The line break in the ear's name must come out as \x0A, or it would split the item's line in
    // two.
    b.groups = {{MakeRecord(0x10, 1), MakeGemRecordOf(0x140)}, {MakeEarRecord("Two\nLines")}};
    const std::string path = dir.Write("in.d2s", b.Build());
    const auto o = CliRunner::Run({"info", path});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.err, std::string(MessageTable::English(MessageId::WarningCaption)) + ": " +
                         MessageTable::English(MessageId::VitalsWarning) + "\n");
    // Each line is searched for by itself, blanks included, so their order is not checked. Gold
    // was never set in the builder, hence "0 (absent)", and maximum life was not set either, hence
    // 77 / 0.
    for (const char* line : {"Name:          Tester\n", "Level:         1\n", "Life:          77 / 0\n",
                             "Gold:          0 (absent)\n", "Items:         2 (count as read 2)\n",
                             "  2. inventory row 0 column 0: ear of \"Two\\x0ALines\"\n", "Trailer:       0 bytes\n"})
        EXPECT_NE(o.out.find(line), std::string::npos) << line << o.out;
    // The names come from the same catalogue functions the tool's output is compared against, so
    // the test does not repeat their wording. The text stops after the id, as more may follow on
    // the line.
    EXPECT_NE(o.out.find("  1. inventory row 0 column 0: " + ItemTypeText(0x10) + ", " + QualityText(0) + ", id 0"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("       gem 1: " + ItemTypeText(0x140) + ", " + GemQualityText(0) + "\n"), std::string::npos)
        << o.out;
}

TEST(CliInfo, ADeadHardcoreCharacterShowsItsCurrentLifeAbsent) {
    TempFolder dir;
    SaveBuilder b;
    // 0x0C sets two flag bits, 0x04 and 0x08, in one header byte.
    b.header[24] = 0x0C;  // hardcore, died
    // Current life is left out of the file while its maximum is kept. Mana gets the fraction byte
    // 0x80, which must not show: the text gives 15 / 15.
    b.Absent(test::statbit::Life).Points(test::statbit::MaxLife, 50).Points(test::statbit::Mana, 15, 0x80);
    b.Points(test::statbit::MaxMana, 15).Level(3);
    const std::string path = dir.Write("dead.d2s", b.Build());
    const auto text = CliRunner::Run({"info", path});
    EXPECT_EQ(text.exitCode, 0);
    for (const char* line :
         {"Hardcore:      2 ", "Life:          0 (absent) / 50\n", "Mana:          15 / 15\n", "Level:         3\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
    const auto json = CliRunner::Run({"info", "--json", path});
    EXPECT_EQ(json.exitCode, 0);
    // A life of 0 could also be a stored zero, so the second part checks the flag that tells an
    // absent value from one that is there. The comma after 15 makes sure no fraction follows.
    for (const char* part : {"\"life\":0,\"maxLife\":50,\"mana\":15,", "\"life\":false,\"maxLife\":true,"})
        EXPECT_NE(json.out.find(part), std::string::npos) << part << json.out;
}

// The usage is a table a terminal shows whole: no line beyond 79 columns, and
// every command's and option's text starting in one column.
TEST(CliUsage, TheUsageIsAlignedAndFitsATerminal) {
    const std::string usage = CliRunner::Run({"--help"}).out;
    std::istringstream lines(usage);
    int entries = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 79u) << line;
        // An entry is indented by exactly two blanks; deeper lines carry on the text above. The
        // length is tested first because line[2] is read.
        if (line.size() < 3 || line.rfind("  ", 0) != 0 || line[2] == ' ') continue;
        // Three blanks in a row end the left column. Single blanks inside an entry, as in "restore
        // FILE [NUMBER]", do not.
        const auto gap = line.find("   ", 2);
        if (gap == std::string::npos) continue;  // an exit status: its own narrower table
        ++entries;
        // Counted from 0: "  restore FILE [NUMBER]" is 23 characters long, and with three blanks
        // after it the text starts at 26.
        EXPECT_EQ(line.find_first_not_of(' ', gap), 26u) << line;
    }
    // Without a lower limit the loop would also pass if it recognised no entry at all.
    EXPECT_GE(entries, 10);
    EXPECT_NE(usage.find("  restore FILE [NUMBER]   "), std::string::npos);
    EXPECT_NE(usage.find("  backups [--json] FILE   "), std::string::npos);

    const auto o = CliRunner::Run({"restore"});
    EXPECT_EQ(o.exitCode, 2);
    // rfind with position 0 matches only at the very start, so the message must come first; what
    // follows it is left open.
    EXPECT_EQ(o.err.rfind("tallowby-cli: restore takes a file and an optional backup number\n", 0), 0u) << o.err;
}

// Nobody answers the tool: a question is answered No (Cancel) without being
// printed, and the command says what it did not do; messages still print.
TEST(CliConsoleDialogs, QuestionsAreNeitherPrintedNorAnsweredYes) {
    std::FILE* stream = std::tmpfile();
    ASSERT_TRUE(stream);
    ConsoleDialogs dialogs(stream);
    // Yes is passed along with the question, and the answer must still be No.
    EXPECT_EQ(dialogs.YesNo("Save without a backup?", "Backup failed", Answer::Yes), Answer::No);
    // Declined gives the caption of the question refused last, so the second question replaces the
    // first.
    EXPECT_EQ(dialogs.Declined(), "Backup failed");
    EXPECT_EQ(dialogs.Question("Save the changes?", "Last changes not saved"), Answer::Cancel);
    EXPECT_EQ(dialogs.Declined(), "Last changes not saved");
    dialogs.Message("The file is odd.", "Warning");
    // C requires a repositioning between writing to a stream and reading from it; this also goes
    // back to the first byte written.
    std::rewind(stream);
    char text[256] = {};
    const std::size_t got = std::fread(text, 1, sizeof text - 1, stream);
    std::fclose(stream);
    // The comparison covers all that was written, so it also shows that the two questions left
    // nothing in the stream. The caption comes first in the output, though it is the second
    // argument.
    EXPECT_EQ(std::string(text, got), "Warning: The file is odd.\n");
}

}  // namespace
}  // namespace tallowby::cli
