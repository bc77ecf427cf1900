// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "backups/backupstore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "base/safefilewriter.h"
#include "tests/support/savebuilder.h"
#include "tests/support/scopedenv.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::SaveBuilder;
using test::ScopedEnv;
using test::TempDir;
namespace fs = std::filesystem;
using Outcome = BackupStore::TakeResult::Outcome;
using Clock = std::chrono::system_clock;

// Drives the backup store through real files in a temporary folder and checks names, contents,
// order and count of the copies it leaves. Character builds a save whose fields follow from its
// level, At turns fixed seconds into the clock's type, and the fixture joins a file to an empty
// store. Tests then call Take with chosen bytes and times, and read the outcome back through List,
// Summarize or Restore. Because times are passed in, expected file names can be written out;
// because Take skips bytes equal to the newest copy, tests that need several copies vary the
// bytes.
Clock::time_point At(std::int64_t seconds) { return Clock::time_point{std::chrono::seconds{seconds}}; }

std::vector<std::uint8_t> Character(std::uint8_t level, const std::string& name = "Tester") {
    SaveBuilder b;
    std::fill(b.header.begin() + layout::CharName.offset, b.header.begin() + layout::CharName.offset + 16, 0);
    std::copy(name.begin(), name.end(), b.header.begin() + layout::CharName.offset);
    b.Level(level);
    b.header[34] = 4;  // Barbarian
    b.Present(test::statbit::Experience, 1000u * level);
    b.groups.push_back({test::MakeRecord(0x19)});
    return b.Build();
}

// The inode of a file (0 where the system has none to tell).
std::uint64_t Inode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_ino) : 0;
}

class BackupStoreTest : public ::testing::Test {
protected:
    // Declared first because the initialisers of the next two members use it; members are
    // destroyed in reverse order, so the folder also outlives the store.
    TempDir dir;
    std::string file = dir.Write("Tallowby.d2s", Character(1));
    BackupStore store{dir.File("data/backups")};
};

#ifdef _WIN32
TEST(BackupRoot, FollowsTheLocalApplicationDataFolderOfTheUser) {
    {
        ScopedEnv data("LOCALAPPDATA", "D:\\Users\\Zoë\\AppData\\Local");
        EXPECT_EQ(BackupStore::DefaultRoot(), "D:\\Users\\Zoë\\AppData\\Local\\Tallowby\\backups");
    }
    // Without an absolute %LOCALAPPDATA%, the known folder that Windows names.
    for (const std::optional<std::string>& local :
         {std::optional<std::string>("relative\\data"), std::optional<std::string>()}) {
        ScopedEnv data("LOCALAPPDATA", local);
        const auto root = BackupStore::DefaultRoot();
        ASSERT_TRUE(root) << local.value_or("(unset)");
        EXPECT_TRUE(fs::path(*root).is_absolute()) << *root;
        EXPECT_TRUE(root->ends_with("\\AppData\\Local\\Tallowby\\backups")) << *root;
    }
}
#else
TEST(BackupRoot, FollowsTheDataFolderOfTheUser) {
    {
        ScopedEnv data("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(BackupStore::DefaultRoot(), "/data/home/Tallowby/backups");
    }
    ScopedEnv home("HOME", "/home/me");
    for (const std::optional<std::string>& xdg :
         {std::optional<std::string>("relative/data"), std::optional<std::string>(""), std::optional<std::string>()}) {
        ScopedEnv data("XDG_DATA_HOME", xdg);
        EXPECT_EQ(BackupStore::DefaultRoot(), "/home/me/.local/share/Tallowby/backups") << xdg.value_or("(unset)");
    }
    ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
    ScopedEnv noHome("HOME", std::nullopt);
    EXPECT_EQ(BackupStore::DefaultRoot(), std::nullopt) << "no folder is made up when the user has none";
}

#endif

TEST(BackupNames, FolderAndCopyNames) {
    // The first 64 bits of the SHA-256 digest of the path's bytes, as 16 lower-case digits after the base name.
#ifndef _WIN32  // there the digest is of the path as Windows compares paths
    EXPECT_EQ(BackupStore::FolderName("/saves/Tallowby.d2s"), "Tallowby-ca063a10c4340737");
#endif
    // Two paths whose 32-bit FNV-1a hashes are one (they once shared a folder) have folders of their own.
    EXPECT_NE(BackupStore::FolderName("/saves/c488888.d2s").substr(8),
              BackupStore::FolderName("/saves/c1267794.d2s").substr(9));
    // A base name too long for a folder's name keeps its first 100 bytes, cut between characters.
    const std::string longName = "/saves/" + std::string(99, 'a') + "\xC3\xA9" + std::string(150, 'b') + ".d2s";
    EXPECT_EQ(BackupStore::FolderName(longName).substr(0, 100), std::string(99, 'a') + "-");
    EXPECT_EQ(BackupStore::FolderName(longName).size(), 99u + 1 + 16);

    EXPECT_EQ(BackupStore::CopyName(1, 1797607812), "000001-20261218T153012Z.d2s");
    EXPECT_EQ(BackupStore::CopyName(1234567, 1797607812), "1234567-20261218T153012Z.d2s");
    EXPECT_EQ(BackupStore::UtcText(1797607812), "2026-12-18T15:30:12Z");

    using Parts = BackupStore::CopyNameParts;
    const struct {
        const char* name;
        std::optional<Parts> parts;
    } names[] = {
        {"000001-20261218T153012Z.d2s", Parts{1, 1797607812, 1}},
        {"1234567-20261218T153012Z.d2s", Parts{1234567, 1797607812, 1}},
        {"999999999999999999-20261218T153012Z.d2s", Parts{BackupStore::kMaxSequence, 1797607812, 1}},
        {"1234567890123456-20261218T153012Z.d2s", Parts{1234567890123456, 1797607812, 1}},
        // Named by time alone, as earlier versions named copies.
        {"20261218T153012Z.d2s", Parts{0, 1797607812, 1}},
        {"20261218T153012Z-12.d2s", Parts{0, 1797607812, 12}},
        {"origin", std::nullopt},
        {"000001-20261218T153012Z.d2", std::nullopt},
        {"00001-20261218T153012Z.d2s", std::nullopt},
        {"000000-20261218T153012Z.d2s", std::nullopt},
        {"1000000000000000000-20261218T153012Z.d2s", std::nullopt},
        {"00000a-20261218T153012Z.d2s", std::nullopt},
        {"000001-20261318T153012Z.d2s", std::nullopt},
        {"20261218T153012Z-1.d2s", std::nullopt},
        {"20261218T153012Z-.d2s", std::nullopt},
        {"20261218T253012Z.d2s", std::nullopt},
        {"20261218X153012Z.d2s", std::nullopt},
        {".20261218T153012Z.d2s.abc.tmp", std::nullopt},
        {"2026121T8153012Z.d2s", std::nullopt},
    };
    for (const auto& n : names) EXPECT_EQ(BackupStore::ParseCopyName(n.name), n.parts) << n.name;
}

TEST_F(BackupStoreTest, TakesACopyOnceAndNamesItsOrigin) {
    const auto first = store.Take(file, Character(1), At(1797607812));
    ASSERT_EQ(first.outcome, Outcome::Taken) << first.problem;
    const std::string folder = store.FolderFor(file);
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(dir.File("data/backups")));
    EXPECT_EQ(fs::path(folder).filename().string(), BackupStore::FolderName(BackupStore::AbsolutePath(file)));
    const auto origin = TempDir::Read(folder + "/origin");
    EXPECT_EQ(std::string(origin.begin(), origin.end()), BackupStore::AbsolutePath(file) + "\n");
    EXPECT_EQ(fs::path(first.path), fs::path(folder + "/000001-20261218T153012Z.d2s"));
    EXPECT_EQ(TempDir::Read(first.path), Character(1));

    EXPECT_EQ(store.Take(file, Character(1), At(1797607900)).outcome, Outcome::AlreadyKept)
        << "the same bytes as the newest copy are not kept twice";
    const auto second = store.Take(file, Character(2), At(1797607812));
    ASSERT_EQ(second.outcome, Outcome::Taken);
    EXPECT_EQ(fs::path(second.path).filename(), "000002-20261218T153012Z.d2s") << "two copies in one second";
    const auto third = store.Take(file, Character(1), At(1797607813));
    ASSERT_EQ(third.outcome, Outcome::Taken) << "equal to an older copy, but not to the newest";

    const auto copies = store.List(file);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].path, third.path);
    EXPECT_EQ(copies[1].path, second.path);
    EXPECT_EQ(copies[2].path, first.path);
    EXPECT_EQ(copies[1].sequence, 2u);
    EXPECT_EQ(copies[2].size, Character(1).size());
    EXPECT_TRUE(store.List(dir.File("other.d2s")).empty());
}

// A store lists a folder once and then follows its own changes; what
// another program does there between two saves (a copy made, one removed, a
// killed write's temporary file left) is seen at the next save.
TEST_F(BackupStoreTest, ASecondSaveSeesWhatAnotherProgramDidMeanwhile) {
    ASSERT_EQ(store.Take(file, Character(1), At(1797607812)).outcome, Outcome::Taken);
    ASSERT_EQ(store.Take(file, Character(2), At(1797607813)).outcome, Outcome::Taken);
    const fs::path folder = store.FolderFor(file);
    // Another program keeps Character(3) as copy 3, and a write of it was
    // killed once, leaving its temporary file; the folder's time moves on
    // (where the system lets a program set it; elsewhere the store lists
    // the folder at every save).
    std::error_code unset;
    dir.Write((folder / "000003-20261218T153020Z.d2s").string(), Character(3));
    const std::string made = dir.Write("killed.new", Character(4));
    const fs::path killed = OwnTemporaryName((folder / "000004-20261218T153021Z.d2s").string(), Inode(made));
    fs::rename(made, killed);
    fs::last_write_time(folder, fs::last_write_time(folder) + std::chrono::seconds(5), unset);
    EXPECT_EQ(store.Take(file, Character(3), At(1797607830)).outcome, Outcome::AlreadyKept)
        << "the other program's copy is the newest";
    const auto taken = store.Take(file, Character(5), At(1797607831));
    ASSERT_EQ(taken.outcome, Outcome::Taken);
    EXPECT_EQ(fs::path(taken.path).filename(), "000004-20261218T153031Z.d2s") << "numbered after the other's";
    EXPECT_FALSE(fs::exists(killed)) << "the killed write's file";
    // It removes the second copy: the next save's list is without it.
    fs::remove(folder / "000002-20261218T153013Z.d2s");
    fs::last_write_time(folder, fs::last_write_time(folder) + std::chrono::seconds(5), unset);
    const auto again = store.Take(file, Character(3), At(1797607840));
    ASSERT_EQ(again.outcome, Outcome::Taken);
    std::vector<std::uint64_t> sequences;
    for (const BackupCopy& c : store.List(file)) sequences.push_back(c.sequence);
    EXPECT_EQ(sequences, (std::vector<std::uint64_t>{5, 4, 3, 1}));
}

TEST_F(BackupStoreTest, KeepsTheNewestFiftyAndTheFirstEver) {
    for (int i = 0; i < 53; ++i) {
        std::vector<std::uint8_t> bytes = Character(1);
        bytes.push_back(static_cast<std::uint8_t>(i));
        ASSERT_EQ(store.Take(file, bytes, At(1797600000 + i)).outcome, Outcome::Taken);
    }
    const auto copies = store.List(file);
    ASSERT_EQ(copies.size(), 51u);
    EXPECT_EQ(copies.front().takenAt, 1797600000 + 52);
    EXPECT_EQ(copies[49].takenAt, 1797600000 + 3);
    EXPECT_EQ(copies.back().takenAt, 1797600000) << "the character as it was before the first change";
    EXPECT_EQ(TempDir::Read(copies.back().path).back(), 0);

    // The clock set back a day: the new copy is still the newest, with the
    // time the clock gave, and the first stays.
    std::vector<std::uint8_t> late = Character(1);
    late.push_back(99);
    ASSERT_EQ(store.Take(file, late, At(1797600000 - 86400)).outcome, Outcome::Taken);
    const auto after = store.List(file);
    ASSERT_EQ(after.size(), 51u);
    EXPECT_EQ(TempDir::Read(after.front().path), late);
    EXPECT_EQ(after.front().takenAt, 1797600000 - 86400);
    EXPECT_EQ(after.front().sequence, 54u);
    EXPECT_EQ(after.back().takenAt, 1797600000);

    BackupStore few(store.Root(), 2);
    ASSERT_EQ(few.Take(file, Character(9), At(1797700000)).outcome, Outcome::Taken);
    const auto left = few.List(file);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].takenAt, 1797700000);
    EXPECT_EQ(left[1].sequence, 54u);
    EXPECT_EQ(left[2].takenAt, 1797600000);
    EXPECT_EQ(left[2].sequence, 1u);
}

// A copy is a file of its own: rewriting the character file in place (the
// game, cp, a hex editor) never changes a copy, whether the save after the
// backup went through or failed.
TEST_F(BackupStoreTest, ACopyNeverSharesItsBytesWithTheFile) {
    ASSERT_EQ(store.Take(file, Character(1), At(1797600000)).outcome, Outcome::Taken);
    const BackupCopy first = store.List(file).front();
    EXPECT_FALSE(fs::equivalent(first.path, file));
    EXPECT_EQ(fs::hard_link_count(file), 1u);
    dir.Write("Tallowby.d2s", Character(2));
    EXPECT_EQ(TempDir::Read(first.path), Character(1));

#ifndef _WIN32
    // Earlier versions kept a file about to be replaced as a second name of
    // it. Where that name is still the file's own, the next backup makes it
    // a copy of its own before anything else.
    const std::string legacy = fs::path(first.path).parent_path() / "20991231T235959Z.d2s";
    fs::create_hard_link(file, legacy);
    ASSERT_EQ(store.Take(file, Character(3), At(1797600001)).outcome, Outcome::Taken);
    EXPECT_FALSE(fs::equivalent(legacy, file));
    dir.Write("Tallowby.d2s", Character(4));
    EXPECT_EQ(TempDir::Read(legacy), Character(2));
    EXPECT_EQ(fs::hard_link_count(file), 1u);
#endif
}

// The copies are ordered by the store's own count, so that a copy dated in
// the future (a clock once set to 2099, a planted name) or one numbered past
// any width neither hides later copies nor takes their names.
TEST_F(BackupStoreTest, CopiesAreOrderedByTheStoresCountWhateverTheirDates) {
    ASSERT_EQ(store.Take(file, Character(1), At(4102444799)).outcome, Outcome::Taken);  // 2099-12-31T23:59:59Z
    const std::string folder = store.FolderFor(file);
    dir.Write(fs::path(folder).lexically_relative(dir.Path()).string() + "/21001231T235959Z.d2s", Character(9));
    dir.Write(fs::path(folder).lexically_relative(dir.Path()).string() + "/999999-20991231T235959Z.d2s", Character(8));
    std::vector<std::string> taken;
    for (std::uint8_t v = 4; v <= 6; ++v) {
        const auto result = store.Take(file, Character(v), At(1797600000 + v));
        ASSERT_EQ(result.outcome, Outcome::Taken) << result.problem;
        taken.push_back(result.path);
    }
    const auto copies = store.List(file);
    ASSERT_EQ(copies.size(), 6u);
    EXPECT_EQ(fs::path(copies[0].path).filename(), "1000002-20261218T132006Z.d2s");
    EXPECT_EQ(TempDir::Read(copies[0].path), Character(6));
    EXPECT_EQ(TempDir::Read(copies[1].path), Character(5));
    EXPECT_EQ(TempDir::Read(copies[2].path), Character(4));
    EXPECT_EQ(TempDir::Read(copies[3].path), Character(8));
    EXPECT_EQ(TempDir::Read(copies[4].path), Character(1));
    EXPECT_EQ(TempDir::Read(copies[5].path), Character(9)) << "a name of time alone is older than any numbered one";
    EXPECT_EQ(copies[0].path, taken[2]);

    // Numbered up to the end: a failure that says so, never a copy written over.
    dir.Write(fs::path(folder).lexically_relative(dir.Path()).string() + "/999999999999999999-20261218T132006Z.d2s",
              Character(7));
    const auto full = store.Take(file, Character(10));
    EXPECT_EQ(full.outcome, Outcome::Failed);
    EXPECT_NE(full.problem.English().find("highest number"), std::string::npos) << full.problem;
    EXPECT_EQ(TempDir::Read(store.List(file).front().path), Character(7));
}

TEST_F(BackupStoreTest, AFolderOfAnotherFileOfTheSameNameIsLeftAlone) {
    const fs::path taken =
        fs::path(dir.File("data/backups")) / BackupStore::FolderName(BackupStore::AbsolutePath(file));
    fs::create_directories(taken);
    dir.Write("data/backups/" + taken.filename().string() + "/origin",
              std::vector<std::uint8_t>{'/', 'x', '.', 'd', '2', 's', '\n'});
    const auto result = store.Take(file, Character(1));
    ASSERT_EQ(result.outcome, Outcome::Taken);
    EXPECT_EQ(fs::path(result.path).parent_path().filename().string(), taken.filename().string() + "-2");
    EXPECT_EQ(store.List(file).size(), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(taken), {}), 1) << "only its origin";
}

// A folder is a file's own only when its origin names the file letter for
// letter, line ends of the name included; a folder without an origin is no
// one's and is never taken over.
TEST_F(BackupStoreTest, AFolderIsUsedOnlyWhenItsOriginNamesTheFileExactly) {
    const fs::path root = dir.File("data/backups");
#ifdef _WIN32
    const char* const names[] = {"Plain.d2s"};  // no line breaks in Windows file names
#else
    const char* const names[] = {"Line\n.d2s", "Line\r.d2s", "Tail\n", "Plain.d2s"};
#endif
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string named = dir.Write(name, Character(1));
        const std::string absolute = BackupStore::AbsolutePath(named);
        // Squatters: a folder without an origin, and one of the path without its line end.
        const fs::path own = root / BackupStore::FolderName(absolute);
        fs::create_directories(own);
        dir.Write(fs::path(own / "000001-20261218T153012Z.d2s").lexically_relative(dir.Path()).string(), Character(9));
        for (int save = 2; save <= 4; ++save) {
            const auto result = store.Take(named, Character(static_cast<std::uint8_t>(save)));
            ASSERT_EQ(result.outcome, Outcome::Taken) << result.problem;
            EXPECT_EQ(fs::path(result.path).parent_path().filename().string(), own.filename().string() + "-2");
        }
        EXPECT_EQ(store.List(named).size(), 3u) << "every save finds the folder the first one made";
        EXPECT_EQ(TempDir::Read(store.List(named).back().path), Character(2));
        EXPECT_FALSE(fs::exists(own / "origin")) << "the folder without an origin is left as it was";
        const auto origin = TempDir::Read(store.FolderFor(named) + "/origin");
        EXPECT_EQ(std::string(origin.begin(), origin.end()), absolute + "\n");
    }
#ifndef _WIN32
    // Two names that differ by a line end alone have folders of their own.
    EXPECT_NE(store.FolderFor(dir.File("Tail\n")), store.FolderFor(dir.File("Tail")));
    EXPECT_TRUE(store.List(dir.File("Tail")).empty());
#endif
}

// A folder whose origin is there but cannot be read (here: not a file) is an
// error said as such, never passed over for a second folder of the file; the
// copies of one file are found in every folder whose origin names it.
TEST_F(BackupStoreTest, AnUnreadableOriginIsAnErrorAndEveryFolderOfTheFileIsListed) {
    ASSERT_EQ(store.Take(file, Character(2), At(1000)).outcome, Outcome::Taken);
    const fs::path own = store.FolderFor(file);
    fs::rename(own / "origin", own / "origin.kept");
    fs::create_directory(own / "origin");
    const auto refused = store.Take(file, Character(3), At(2000));
    EXPECT_EQ(refused.outcome, Outcome::Failed);
    EXPECT_EQ(refused.problem, Text(MessageId::BackupOriginUnreadable, {(own / "origin").string()}));
    EXPECT_FALSE(fs::exists(own.string() + "-2")) << "no second folder for the same file";
    Text problem;
    EXPECT_TRUE(store.List(file, &problem).empty());
    EXPECT_EQ(problem, refused.problem);
    fs::remove(own / "origin");
    fs::rename(own / "origin.kept", own / "origin");

    // A second folder of the file, as an earlier version could start one.
    const fs::path second = own.string() + "-2";
    fs::create_directory(second);
    fs::copy_file(own / "origin", second / "origin");
    dir.Write(fs::path(second / BackupStore::CopyName(1, 3000)).lexically_relative(dir.Path()).string(), Character(4));
    ASSERT_EQ(store.Take(file, Character(5), At(4000)).outcome, Outcome::Taken);
    std::vector<std::vector<std::uint8_t>> listed;
    for (const BackupCopy& copy : store.List(file)) listed.push_back(TempDir::Read(copy.path));
    EXPECT_EQ(listed, (std::vector<std::vector<std::uint8_t>>{Character(5), Character(4), Character(2)}));
}

// A relative path names the same folder as its absolute form, also when none
// of its folders exists any more.
TEST(BackupNames, ARelativePathWhoseFoldersAreGoneIsMadeAbsolute) {
    const std::string relative = "gone-folder-of-no-test/Hero.d2s";
    ASSERT_FALSE(fs::exists("gone-folder-of-no-test"));
    EXPECT_EQ(BackupStore::AbsolutePath(relative), (fs::current_path() / relative).lexically_normal().string());
}

#ifdef _WIN32
// Windows takes a path in any case, with trailing dots and spaces, and in its
// short form for the same file: every spelling finds the one folder.
TEST_F(BackupStoreTest, EverySpellingWindowsTakesForAFileFindsItsFolder) {
    const std::string hero = dir.Write("Hero.d2s", Character(1));
    ASSERT_EQ(store.Take(hero, Character(2)).outcome, Outcome::Taken);
    const std::string folder = store.FolderFor(hero);
    ASSERT_FALSE(folder.empty());
    std::vector<std::string> spellings = {dir.File("HERO.D2S"), dir.File("hero.d2s."), dir.File("Hero.d2s. ."),
                                          dir.File("Hero.d2s  ")};
    std::string upper = dir.Path().string();
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return static_cast<char>(std::toupper(c)); });
    spellings.push_back(upper + "\\HERO.D2S");
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(BackupStore::PathKey(BackupStore::AbsolutePath(spelling)),
                  BackupStore::PathKey(BackupStore::AbsolutePath(hero)));
        EXPECT_TRUE(fs::equivalent(store.FolderFor(spelling), folder));
        EXPECT_EQ(store.List(spelling).size(), 1u);
    }
    ASSERT_EQ(store.Take(dir.File("HERO.D2S"), Character(3)).outcome, Outcome::Taken);
    EXPECT_EQ(store.List(hero).size(), 2u) << "one folder for both";
    EXPECT_NE(store.FolderFor(dir.File("Heroes.d2s")), folder);
}
#endif

// A store killed while it made a file's first folder leaves at most a
// folder of a temporary name, which the next store to make a folder
// removes; the folder itself appears only whole, with its origin.
TEST_F(BackupStoreTest, AFolderAppearsOnlyWithItsOrigin) {
    const fs::path root = dir.File("data/backups");
    fs::create_directories(root / ".new-12345678");
    dir.Write("data/backups/.new-12345678/origin", {'/', 'x'});
    ASSERT_EQ(store.Take(file, Character(1)).outcome, Outcome::Taken);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(root)) names.insert(e.path().filename().string());
    std::set<std::string> expected = {BackupStore::FolderName(BackupStore::AbsolutePath(file))};
#ifdef _WIN32
    // Where no lock tells a live one, only an hour's age tells a leftover.
    expected.insert(".new-12345678");
#endif
    EXPECT_EQ(names, expected);
#ifndef _WIN32
    EXPECT_EQ(fs::status(root / *names.begin()).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
}

#ifndef _WIN32
// A copy is no more readable than the file it keeps, and always by its owner.
TEST_F(BackupStoreTest, ACopyIsNoMoreReadableThanTheFile) {
    const struct {
        fs::perms file;
        fs::perms copy;
    } modes[] = {
        {fs::perms(0640), fs::perms(0640)}, {fs::perms(0600), fs::perms(0600)}, {fs::perms(0644), fs::perms(0644)},
        {fs::perms(0666), fs::perms(0644)}, {fs::perms(0444), fs::perms(0644)}, {fs::perms(0400), fs::perms(0600)},
    };
    std::uint8_t level = 1;
    for (const auto& m : modes) {
        fs::permissions(file, m.file);
        const auto result = store.Take(file, Character(++level));
        ASSERT_EQ(result.outcome, Outcome::Taken) << result.problem;
        EXPECT_EQ(fs::status(result.path).permissions() & fs::perms::all, m.copy) << static_cast<int>(m.file);
    }
    fs::permissions(file, fs::perms(0600));
}
#endif

TEST_F(BackupStoreTest, AFolderThatCannotBeMadeIsAFailureWithItsReason) {
    dir.Write("blocked", {1});  // a file where the store's folder would be
    BackupStore blocked(dir.File("blocked/backups"));
    const auto result = blocked.Take(file, Character(1));
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_NE(result.problem.English().find("cannot be written"), std::string::npos) << result.problem.English();

    BackupStore nowhere("");
    const auto none = nowhere.Take(file, Character(1));
    EXPECT_EQ(none.outcome, Outcome::Failed);
    EXPECT_NE(none.problem.English().find("no folder for backups"), std::string::npos) << none.problem.English();
}

TEST_F(BackupStoreTest, SummariesComeFromTheCopyAndDamagedOnesCannotBeRead) {
    ASSERT_EQ(store.Take(file, Character(7, "Grunt"), At(1797600000)).outcome, Outcome::Taken);
    const auto good = BackupStore::Summarize(store.List(file).front().path);
    EXPECT_TRUE(good.readable);
    EXPECT_EQ(good.name, "Grunt");
    EXPECT_EQ(good.charClass, 4);
    EXPECT_EQ(good.level, 7u);
    EXPECT_EQ(good.experience, 7000u);
    EXPECT_EQ(good.itemCount, 1u);

    const std::vector<std::uint8_t> full = Character(7);
    const std::vector<std::uint8_t> damaged[] = {
        {},
        std::vector<std::uint8_t>(full.begin(), full.begin() + 100),  // cut inside the header
        std::vector<std::uint8_t>(full.begin(), full.begin() + 640),  // cut before the item list
        std::vector<std::uint8_t>(700, 0x41),                         // not a save
    };
    for (const auto& bytes : damaged)
        EXPECT_FALSE(BackupStore::Summarize(dir.Write("copy.d2s", bytes)).readable) << bytes.size() << " bytes";
    EXPECT_FALSE(BackupStore::Summarize(dir.File("missing.d2s")).readable);
}

TEST_F(BackupStoreTest, RestoreKeepsTheCurrentFileFirst) {
    ASSERT_EQ(store.Take(file, Character(1), At(1797600000)).outcome, Outcome::Taken);
    dir.Write("Tallowby.d2s", Character(5));  // the character as it is now
    const BackupCopy old = store.List(file).front();

    EXPECT_EQ(store.Restore(file, old, true), std::nullopt);
    EXPECT_EQ(TempDir::Read(file), Character(1));
    const auto copies = store.List(file);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(TempDir::Read(copies.front().path), Character(5)) << "what the restore replaced is a copy now";

    BackupCopy damaged = old;
    damaged.path = dir.Write("damaged.d2s", {0x55, 0xAA, 0x55, 0xAA, 1, 2});
    const auto problem = store.Restore(file, damaged, true);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->English().find("cannot be read"), std::string::npos) << problem->English();
    EXPECT_EQ(TempDir::Read(file), Character(1)) << "a damaged copy puts nothing back";
    EXPECT_EQ(store.List(file).size(), 2u);

    // The file holds the copy's bytes already: nothing is kept, nothing written.
    const auto before = fs::last_write_time(file);
    EXPECT_EQ(store.Restore(file, store.List(file).back(), true), std::nullopt);
    EXPECT_EQ(store.List(file).size(), 2u) << "a restore of identical bytes adds no copy";
    EXPECT_EQ(fs::last_write_time(file), before);
}

TEST_F(BackupStoreTest, RestoreWritesNothingWhenTheCurrentFileCannotBeKept) {
    ASSERT_EQ(store.Take(file, Character(1), At(1797600000)).outcome, Outcome::Taken);
    const BackupCopy old = store.List(file).front();
    dir.Write("Tallowby.d2s", Character(5));
    // The same folder under a root that cannot be written.
    dir.Write("blocked", {1});
    const BackupStore blocked(dir.File("blocked/backups"));
    const auto problem = blocked.Restore(file, old, true);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->English().find("not backed up"), std::string::npos) << problem->English();
    EXPECT_EQ(TempDir::Read(file), Character(5));

    EXPECT_EQ(blocked.Restore(file, old, false), std::nullopt) << "without a backup, as asked";
    EXPECT_EQ(TempDir::Read(file), Character(1));
}

}  // namespace
}  // namespace tallowby
