// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// The built tallowby-cli's backups, restore and the backups its resave keeps,
// with data and configuration folders of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "backups/backupstore.h"
#include "base/wholefile.h"
#include "tests/cli/clirunner.h"
#include "tests/cli/jsonvalue.h"
#include "tests/cli/tempfolder.h"
#include "tests/support/inplacewriter.h"
#include "tests/support/savebuilder.h"
#include "tests/support/scopedenv.h"
#ifdef _WIN32
#include "base/settingnames.h"
#include "cli/commandline.h"
#include "tests/support/privateuserregistry.h"
#include "tests/support/scopedregistryvalue.h"
#endif

namespace tallowby::cli {
namespace {

using test::CliRunner;
using test::JsonValue;
using test::SaveBuilder;
using test::ScopedEnv;
using test::TempFolder;

// The gold amount serves as a mark. Equal arguments build equal bytes and different amounts build
// different ones, so a test can tell by comparing bytes which save ended up in a file or a backup.
// The single item record comes last, which CutShort() relies on.
std::vector<std::uint8_t> Character(std::uint32_t gold, std::uint8_t level = 3) {
    SaveBuilder b;
    b.Level(level);
    b.header[34] = 4;  // Barbarian
    b.Present(test::statbit::Gold, gold);
    b.groups = {{test::MakeRecord(0x10)}};
    return b.Build();
}

// A save the editor writes back otherwise: its last item record is cut short.
std::vector<std::uint8_t> CutShort() {
    auto bytes = Character(5);
    // A record from MakeRecord is 27 bytes long, so taking off 10 leaves 17 bytes of it: the item
    // has begun but can't be complete.
    bytes.resize(bytes.size() - 10);
    return bytes;
}

using ByteLists = std::vector<std::vector<std::uint8_t>>;

// A missing or unreadable file gives an empty list. Compared with a built save, that fails the
// expectation and the test goes on.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
    return ReadWholeFile(path).value_or(std::vector<std::uint8_t>{});
}

// The order of the members matters: `dir` is made first because the others take their paths from
// it, and it is destroyed last. The two environment variables reach the commands the tests start,
// so those keep their backups in the folder that `store` looks into, and the tests can inspect or
// prepare backups without going through the command line.
class CliBackupTest : public ::testing::Test {
protected:
    TempFolder dir;
    ScopedEnv data{test::kDataHomeVariable, dir / "data"};
    ScopedEnv config{"XDG_CONFIG_HOME", dir / "config"};
    BackupStore store{dir / "data/Tallowby/backups"};

    // Gives the contents of the backups in the order of List(), newest first, so one comparison
    // checks their number, order and bytes.
    std::vector<std::vector<std::uint8_t>> Copies(const std::string& file) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& c : store.List(file)) out.push_back(FileBytes(c.path));
        return out;
    }
    // Puts a backup straight into the store at a chosen time, in seconds since 1970, so that order
    // and printed times are predictable. The ASSERT leaves only this helper: after a failure here
    // the calling test still continues.
    void Keep(const std::string& file, const std::vector<std::uint8_t>& bytes, std::int64_t at) {
        ASSERT_EQ(store.Take(file, bytes, std::chrono::system_clock::time_point{std::chrono::seconds{at}}).outcome,
                  BackupStore::TakeResult::Outcome::Taken);
    }
};

TEST_F(CliBackupTest, ResaveKeepsWhatItReplacesAndNothingWhenUnchanged) {
    const std::string file = dir.Write("char.d2s", Character(7));
#ifndef _WIN32
    // A second name for the same file shows whether the command replaced it. Writing a new file
    // and renaming it over the old one would leave the link pointing at the old file, and
    // equivalent() below would be false.
    const std::string link = dir / "link.d2s";
    std::filesystem::create_hard_link(file, link);
#endif
    auto o = CliRunner::Run({"resave", file});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "tallowby-cli: " + file + " holds these bytes already; nothing written\n")
        << "an unchanged file has nothing to ask, and is not written";
    EXPECT_TRUE(store.List(file).empty()) << "the same bytes replace nothing";
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::equivalent(file, link)) << "the file itself stays, its hard link with it";
    std::filesystem::remove(link);
#endif

    const std::string cut = dir.Write("cut.d2s", CutShort());
    // Without `--force` the refusal must leave no trace, neither a changed file nor a backup. With
    // it, the backup holds the cut bytes exactly as they were before the save.
    o = CliRunner::Run({"resave", cut});
    EXPECT_EQ(o.exitCode, 1) << "a file that would not come back as read is saved only when told";
    EXPECT_EQ(FileBytes(cut), CutShort());
    EXPECT_TRUE(store.List(cut).empty());
    o = CliRunner::Run({"resave", "--force", cut});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(Copies(cut), ByteLists{CutShort()});

    const std::string other = dir.Write("other.d2s", Character(99));
    // With two files the first is read and the second is written. The backup therefore belongs to
    // the second and holds its former content, gold 99, while the file itself ends up with the
    // bytes of the first.
    o = CliRunner::Run({"resave", file, other});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(Copies(other), ByteLists{Character(99)});
    EXPECT_EQ(FileBytes(other), Character(7));

    const std::string third = dir.Write("third.d2s", Character(98));
    o = CliRunner::Run({"resave", "--no-backup", file, third});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(store.List(third).empty());

    // The file needs different content again. After the step before it equals `file`, so another
    // resave would have nothing to replace and the empty backup list would prove nothing about the
    // setting.
    dir.Write("third.d2s", Character(97));
#ifdef _WIN32
    // The registry is one for every test running at the same time: the
    // setting goes to a stand-in for the user's keys that only this process
    // sees, and the command runs in this process.
    test::PrivateUserRegistry registry;
    test::ScopedRegistryValue off(std::string(SettingNames::kOwnKey), std::string(SettingNames::kBackups),
                                  test::ScopedRegistryValue::Number(0));
    std::FILE* out = std::fopen((dir / "out").c_str(), "wb");
    std::FILE* err = std::fopen((dir / "err").c_str(), "wb");
    ASSERT_TRUE(out && err);
    EXPECT_EQ(CommandLine::Run({"resave", file, third}, out, err), 0);
    // Both streams are closed before the error text is read, since buffered output may not have
    // reached the file until then.
    std::fclose(out);
    std::fclose(err);
    EXPECT_EQ(CliRunner::ReadText(dir / "err"), "");
#else
    // The settings file lies under the folder that XDG_CONFIG_HOME names, so the command started
    // below reads this one and finds backups switched off.
    std::filesystem::create_directories(dir / "config/Tallowby");
    dir.Write("config/Tallowby/Tallowby.conf", [] {
        const std::string ini = "[General]\nbackups=0\n";
        return std::vector<std::uint8_t>(ini.begin(), ini.end());
    }());
    o = CliRunner::Run({"resave", file, third});
    EXPECT_EQ(o.exitCode, 0) << o.err;
#endif
    // Shows that the save did take place, so that the empty list on the next line comes from the
    // setting and not from a resave that did nothing.
    EXPECT_EQ(FileBytes(third), Character(7));
    EXPECT_TRUE(store.List(third).empty()) << "backups switched off in the settings";
}

#ifndef _WIN32
// The game holds the file open (it has truncated it and not yet written):
// resave and restore wait a few seconds for it, then leave the file to it,
// say why and exit 1; no empty copy is kept.
TEST_F(CliBackupTest, AFileAnotherProgramHoldsOpenIsLeftToIt) {
    // The test depends on leases, by which Linux can tell that another process has a file open.
    // Where the file system offers none, the open descriptor below could go unnoticed.
    if (!test::LeasesWorkIn(dir / "")) GTEST_SKIP() << "the file system gives no leases";
    const std::string file = dir.Write("Hero.d2s", Character(1));
    const std::string source = dir.Write("new.d2s", Character(2));
    // Gives `restore` a backup to choose. Without one it would stop at having no backups and never
    // come to the file that is held open.
    Keep(file, Character(3), 1000);
    // O_TRUNC empties the file at once while the descriptor stays open, so both commands meet a
    // file of no bytes that has a writer.
    const int held = ::open(file.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(held, 0);
    auto o = CliRunner::Run({"resave", source, file});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.err, "tallowby-cli: another program is writing " + file + "; it was not saved.\n");
    o = CliRunner::Run({"restore", file});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.err, "tallowby-cli: another program is writing " + file + "; nothing restored\n");
    const auto theirs = Character(77);
    // Writing through the old descriptor checks that the file was not replaced meanwhile. Had a
    // command renamed a new file into its place, these bytes would go to the file that lost its
    // name, and reading the path would not return them.
    EXPECT_EQ(::write(held, theirs.data(), theirs.size()), static_cast<ssize_t>(theirs.size()));
    ::close(held);
    EXPECT_EQ(FileBytes(file), theirs);
    EXPECT_EQ(Copies(file), ByteLists{Character(3)}) << "no empty copy";
    o = CliRunner::Run({"resave", source, file});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // Once the descriptor is closed the same resave succeeds. The backup it takes is what the
    // other program wrote, listed before the older copy of time 1000.
    EXPECT_EQ(Copies(file), (ByteLists{theirs, Character(3)}));
}
#endif

#ifndef _WIN32
// File names reach the terminal escaped in every message: no ESC or OSC
// sequence, no C1 control, no line end that forges a line.
TEST_F(CliBackupTest, FileNamesInMessagesAreEscaped) {
    const std::string evil = "\x1b]0;owned\x07\nforged: \xc2\x9b";
    const std::string escaped = "\\x1B]0;owned\\x07\\x0Aforged: \\u009B";
    const std::string source = dir.Write("new.d2s", Character(2));
    const std::string missing = dir / (evil + "/Hero.d2s");
    auto o = CliRunner::Run({"restore", missing});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.err, "tallowby-cli: no backups of " + (dir / "") + escaped + "/Hero.d2s; nothing restored\n");
    o = CliRunner::Run({"resave", source, missing});
    EXPECT_EQ(o.exitCode, 1);
    // Counting line ends catches a raw one from the name: it would raise the count above the three
    // that belong to the message.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 3) << o.err;  // the message's own three lines
    EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(escaped), std::string::npos) << o.err;
    o = CliRunner::Run({"info", missing});
    EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << o.err;
}
#endif

TEST_F(CliBackupTest, AFailedBackupRefusesTheSaveUnlessTold) {
    dir.Write("blocked", {1});
    // Overrides the fixture's variable for this test. A regular file can't contain folders, so the
    // backup folder can't be made below it and taking the backup fails.
    ScopedEnv blocked(test::kDataHomeVariable, dir / "blocked");  // a file where the data folder would be
    const std::string other = dir.Write("other.d2s", Character(99));
    const std::string file = dir.Write("char.d2s", Character(7));

    auto o = CliRunner::Run({"resave", file, other});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(FileBytes(other), Character(99)) << "nothing written without the backup";
    EXPECT_EQ(o.err.find('?'), std::string::npos) << "nobody is asked, so nothing reads as a question: " << o.err;
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with this text; the reason that follows is left open.
    EXPECT_EQ(o.err.rfind("tallowby-cli: Backup failed: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find("; the file was not saved. Give --no-backup to save without a backup.\n"), std::string::npos)
        << o.err;

    // With `--no-backup` the unusable data folder no longer matters, and the same save goes
    // through.
    o = CliRunner::Run({"resave", "--no-backup", file, other});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(FileBytes(other), Character(7));
}

TEST_F(CliBackupTest, ListsTheBackupsNewestFirst) {
    const std::string file = dir.Write("char.d2s", Character(1));
    auto o = CliRunner::Run({"backups", file});
    EXPECT_EQ(o.exitCode, 1) << "no backups, as the help says";
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "tallowby-cli: no backups of " + file + "\n");
    // With `--json` an empty result still exits with 1, but the output is valid JSON with an empty
    // list, so a script can parse it either way.
    o = CliRunner::Run({"backups", "--json", file});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_TRUE(JsonValue::Parse(o.out)["backups"].array().empty());

    // The three times are one second apart, 15:30:12 to 15:30:14 UTC on 2026-12-18, and are added
    // oldest first, so the listing has to number them in reverse. Levels 2 and 9 tell the two
    // readable copies apart.
    Keep(file, Character(1, 2), 1797607812);
    Keep(file, {0x55, 0xAA, 0x55, 0xAA, 0, 0}, 1797607813);  // damaged
    Keep(file, Character(1, 9), 1797607814);
    o = CliRunner::Run({"backups", file});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // One size serves for all the built saves, since neither the gold nor the level changes their
    // length.
    const std::string size = std::to_string(Character(1).size());
    EXPECT_EQ(o.out, "1  2026-12-18T15:30:14Z  " + size +
                         " bytes  Tester  level 9  Barbarian\n"
                         "2  2026-12-18T15:30:13Z  6 bytes  cannot be read\n"
                         "3  2026-12-18T15:30:12Z  " +
                         size + " bytes  Tester  level 2  Barbarian\n");

    o = CliRunner::Run({"backups", "--json", file});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const JsonValue json = JsonValue::Parse(o.out);
    EXPECT_EQ(json["file"].string(), BackupStore::AbsolutePath(file));
    const auto& list = json["backups"].array();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["number"].number(), 1);
    EXPECT_EQ(list[0]["time"].string(), "2026-12-18T15:30:14Z");
    EXPECT_EQ(list[0]["level"].number(), 9);
    EXPECT_EQ(list[0]["name"].string(), "Tester");
    EXPECT_EQ(list[0]["class"].number(), 4);
    EXPECT_EQ(list[0]["itemCount"].number(), 1);
    EXPECT_EQ(list[0]["size"].number(), static_cast<double>(Character(1).size()));
    EXPECT_FALSE(list[1]["readable"].boolean());
    // An unreadable copy keeps its place and number in the list, so `restore` counts the same way,
    // but the fields read from a save are left out instead of being filled with defaults.
    EXPECT_FALSE(list[1].has("name"));
    EXPECT_TRUE(list[2]["readable"].boolean());

    auto named = Character(1, 5);
    const char name[] = "Two\nLines\xE9";
    // std::end of the array takes in the terminating zero, which ends the name in the header. The
    // name itself carries a line end and the Latin-1 byte E9.
    std::copy(std::begin(name), std::end(name), named.begin() + layout::CharName.offset);
    Keep(file, named, 1797607815);
    o = CliRunner::Run({"backups", file});
    // Takes the text up to the first line end. If the line end in the name were printed raw, this
    // would stop after "Two" and the comparison would fail. E9 comes out as C3 A9, its UTF-8 form.
    EXPECT_EQ(o.out.substr(0, o.out.find('\n') + 1),
              "1  2026-12-18T15:30:15Z  " + size + " bytes  Two\\x0ALines\xC3\xA9  level 5  Barbarian\n")
        << "one line per backup, the name's 8-bit text as UTF-8";
}

TEST_F(CliBackupTest, RestorePutsABackupBackAfterKeepingTheCurrentFile) {
    const std::string file = dir.Write("char.d2s", Character(300));
    Keep(file, Character(100), 1797607812);
    Keep(file, {0x55, 0xAA, 0x55, 0xAA, 0, 0}, 1797607813);
    Keep(file, Character(200), 1797607814);

    // Without a number the newest backup is taken, here gold 200. The number in the message is the
    // one it had before the current file was kept as a further copy.
    auto o = CliRunner::Run({"restore", file});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out, "Restored " + file + " from backup 1 of 2026-12-18T15:30:14Z\n");
    EXPECT_EQ(FileBytes(file), Character(200));
    auto copies = Copies(file);
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[0], Character(300)) << "the current file first";

    // The copy just taken moved the numbers on by one: 1 is gold 300, 2 is gold 200, 3 the damaged
    // one and 4 is gold 100.
    o = CliRunner::Run({"restore", file, "3"});  // the damaged one, counted after the new copy
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("cannot be read; nothing restored"), std::string::npos) << o.err;
    EXPECT_EQ(FileBytes(file), Character(200));

    // Number 4 is still gold 100, which also shows that the failed restore before it added no
    // copy.
    o = CliRunner::Run({"restore", "--no-backup", file, "4"});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(FileBytes(file), Character(100));
    EXPECT_EQ(Copies(file).size(), 4u) << "told to keep no backup";

    // Exit code 1 is for a well-formed request that finds nothing: number 9 where there are four
    // copies, or a file without backups. Code 2 is for a command line that can't be used: a number
    // of 0, a word for a number, too many or too few arguments, or an option the command does not
    // take.
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } failures[] = {
        {{"restore", file, "9"}, 1},
        {{"restore", dir / "never.d2s"}, 1},
        {{"restore", file, "0"}, 2},
        {{"restore", file, "two"}, 2},
        {{"restore", file, "1", "2"}, 2},
        {{"restore"}, 2},
        {{"backups"}, 2},
        {{"backups", "--no-backup", file}, 2},
        {{"restore", "--json", file}, 2},
    };
    for (const auto& f : failures) {
        o = CliRunner::Run(f.args);
        EXPECT_EQ(o.exitCode, f.exitCode) << f.args.size() << " " << f.args.back();
        EXPECT_EQ(FileBytes(file), Character(100));
    }
}

// A copy that would not be written back as read (a save of another release)
// is restored only when told; the file stays as it is until then.
TEST_F(CliBackupTest, ACopyOfAnotherReleaseIsRestoredOnlyWithForce) {
    auto later = Character(100);
    // Only the version byte changes, so the rest of the copy is a save that reads well and the
    // release alone is the ground for refusing it.
    later[4] = 92;  // 1.08
    const std::string file = dir.Write("char.d2s", Character(300));
    Keep(file, later, 1797607812);
    auto o = CliRunner::Run({"restore", file});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.err, "tallowby-cli: backup 1 of " + file +
                         " would not be written back exactly as it was read (a save of another release: version 92, "
                         "where releases 1.00 to 1.06 write version 71); nothing restored. Give --force to restore "
                         "it all the same.\n");
    EXPECT_EQ(FileBytes(file), Character(300));
    o = CliRunner::Run({"restore", "--force", file});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // The restore puts back the bytes of the copy itself. Writing the save anew through the editor
    // would not give them, as the refusal above says.
    EXPECT_EQ(FileBytes(file), later) << "byte for byte as kept";
    // Just two copies: the refused restore kept none, and the forced one kept the file it
    // replaced.
    EXPECT_EQ(Copies(file), (ByteLists{Character(300), later}));

    // And the resave of such a file, which the editor would write otherwise.
    o = CliRunner::Run({"resave", file});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("(a save of another release: version 92, where releases 1.00 to 1.06 write version 71); " +
                         file + " was not saved. Give --force"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(FileBytes(file), later);
}

#ifndef _WIN32  // Windows file names are UTF-16, always valid UTF-8 here
// The JSON of a file whose name is not UTF-8 is valid JSON: each byte of no
// valid sequence is the character of its Latin-1 reading.
TEST_F(CliBackupTest, TheJsonOfANameThatIsNotUtf8IsValid) {
    // EB opens a three-byte sequence in UTF-8, but a full stop follows, so the byte belongs to no
    // valid sequence. Read as Latin-1 it is U+00EB, which is C3 AB in UTF-8.
    const std::string file = dir.Write("Zo\xEB.d2s", Character(1));
    Keep(file, Character(2), 1797607812);
    const auto o = CliRunner::Run({"backups", "--json", file});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const JsonValue json = JsonValue::Parse(o.out);
    EXPECT_TRUE(json["file"].string().ends_with("/Zo\xC3\xAB.d2s")) << o.out;
    EXPECT_NE(o.out.find("Zo\\u00EB.d2s"), std::string::npos) << o.out;
    EXPECT_TRUE(json["backups"][0]["path"].string().find("/Zo\xC3\xAB-") != std::string::npos) << o.out;
}
#endif

// A named pipe or a file larger than any save among the copies is listed as
// unreadable at once, and never restored.
TEST_F(CliBackupTest, APlantedPipeOrHugeFileAmongTheBackupsIsNotRead) {
    const std::string file = dir.Write("char.d2s", Character(1));
    Keep(file, Character(1, 2), 1797607812);
    const std::string folder = store.FolderFor(file);
    // Apart from its length this is a save like the others, with one byte more than the largest
    // size allowed, so the size alone makes it unreadable.
    auto huge = Character(1, 7);
    huge.resize(layout::kMaxSaveFileSize + 1);
    {
        std::ofstream out(folder + "/" + BackupStore::CopyName(2, 1797607813), std::ios::binary);
        out.write(reinterpret_cast<const char*>(huge.data()), static_cast<std::streamsize>(huge.size()));
        ASSERT_TRUE(out);
    }
#ifndef _WIN32
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here,
    // so a listing that opened it would hang. Although its time is the newest, it takes no number:
    // the expected output gives number 1 to the large file.
    const std::string fifo = folder + "/" + BackupStore::CopyName(3, 1797607814);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
    auto o = CliRunner::Run({"backups", file});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const std::string size = std::to_string(Character(1).size());
    EXPECT_EQ(o.out, "1  2026-12-18T15:30:13Z  " + std::to_string(huge.size()) +
                         " bytes  cannot be read\n"
                         "2  2026-12-18T15:30:12Z  " +
                         size + " bytes  Tester  level 2  Barbarian\n");
    // Number 1 is the large file, as in the listing above, so this asks for the very copy that
    // can't be read.
    o = CliRunner::Run({"restore", "--no-backup", file, "1"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(FileBytes(file), Character(1)) << "nothing restored from what cannot be read";
}

}  // namespace
}  // namespace tallowby::cli
