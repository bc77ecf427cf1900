// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "backups/backupstore.h"

#include <gtest/gtest.h>

#include <filesystem>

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

Clock::time_point At(std::int64_t seconds) { return Clock::time_point{std::chrono::seconds{seconds}}; }

std::vector<std::uint8_t> Character(std::uint8_t level, const std::string& name = "Tester") {
    SaveBuilder b;
    std::fill(b.header.begin() + layout::CharName.offset, b.header.begin() + layout::CharName.offset + 16, 0);
    std::copy(name.begin(), name.end(), b.header.begin() + layout::CharName.offset);
    b.vitals[24] = level;
    b.header[34] = 4;  // Barbarian
    b.Present(layout::presence::Experience, 1000u * level);
    b.groups.push_back({test::MakeRecord(0x19)});
    return b.Build();
}

class BackupStoreTest : public ::testing::Test {
protected:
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
    for (const std::optional<std::string>& local : {std::optional<std::string>("relative\\data"),
                                                     std::optional<std::string>()}) {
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
    for (const std::optional<std::string>& xdg : {std::optional<std::string>("relative/data"),
                                                   std::optional<std::string>(""), std::optional<std::string>()}) {
        ScopedEnv data("XDG_DATA_HOME", xdg);
        EXPECT_EQ(BackupStore::DefaultRoot(), "/home/me/.local/share/Tallowby/backups") << xdg.value_or("(unset)");
    }
    ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
    ScopedEnv noHome("HOME", std::nullopt);
    EXPECT_EQ(BackupStore::DefaultRoot(), std::nullopt) << "no folder is made up when the user has none";
}

#endif

TEST(BackupNames, FolderAndCopyNames) {
    // FNV-1a 32 of the path's bytes, as eight lower-case digits after the base name.
    EXPECT_EQ(BackupStore::FolderName("/saves/Tallowby.d2s"), "Tallowby-deb4b248");
    EXPECT_EQ(BackupStore::CopyName(1797607812, 1), "20261218T153012Z.d2s");
    EXPECT_EQ(BackupStore::CopyName(1797607812, 3), "20261218T153012Z-3.d2s");
    EXPECT_EQ(BackupStore::UtcText(1797607812), "2026-12-18T15:30:12Z");

    const std::pair<std::int64_t, int> at{1797607812, 1};
    EXPECT_EQ(BackupStore::ParseCopyName("20261218T153012Z.d2s"), at);
    EXPECT_EQ(BackupStore::ParseCopyName("20261218T153012Z-12.d2s"), std::pair(at.first, 12));
    for (const char* other : {"origin", "20261218T153012Z.d2", "20261218T153012Z-1.d2s", "20261218T153012Z-.d2s",
                              "20261318T153012Z.d2s", "20261218T253012Z.d2s", "20261218X153012Z.d2s",
                              ".20261218T153012Z.d2s.abc.tmp", "2026121T8153012Z.d2s"})
        EXPECT_EQ(BackupStore::ParseCopyName(other), std::nullopt) << other;
}

TEST_F(BackupStoreTest, TakesACopyOnceAndNamesItsOrigin) {
    const auto first = store.Take(file, Character(1), At(1797607812));
    ASSERT_EQ(first.outcome, Outcome::Taken) << first.problem;
    const std::string folder = store.FolderFor(file);
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(dir.File("data/backups")));
    EXPECT_EQ(fs::path(folder).filename().string(), BackupStore::FolderName(BackupStore::AbsolutePath(file)));
    const auto origin = TempDir::Read(folder + "/origin");
    EXPECT_EQ(std::string(origin.begin(), origin.end()), BackupStore::AbsolutePath(file) + "\n");
    EXPECT_EQ(fs::path(first.path), fs::path(folder + "/20261218T153012Z.d2s"));
    EXPECT_EQ(TempDir::Read(first.path), Character(1));

    EXPECT_EQ(store.Take(file, Character(1), At(1797607900)).outcome, Outcome::AlreadyKept)
        << "the same bytes as the newest copy are not kept twice";
    const auto second = store.Take(file, Character(2), At(1797607812));
    ASSERT_EQ(second.outcome, Outcome::Taken);
    EXPECT_EQ(fs::path(second.path).filename(), "20261218T153012Z-2.d2s") << "two copies in one second";
    const auto third = store.Take(file, Character(1), At(1797607813));
    ASSERT_EQ(third.outcome, Outcome::Taken) << "equal to an older copy, but not to the newest";

    const auto copies = store.List(file);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].path, third.path);
    EXPECT_EQ(copies[1].path, second.path);
    EXPECT_EQ(copies[2].path, first.path);
    EXPECT_EQ(copies[1].counter, 2);
    EXPECT_EQ(copies[2].size, Character(1).size());
    EXPECT_TRUE(store.List(dir.File("other.d2s")).empty());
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

    // The clock set back a day: the new copy is still the newest, and the first stays.
    std::vector<std::uint8_t> late = Character(1);
    late.push_back(99);
    ASSERT_EQ(store.Take(file, late, At(1797600000 - 86400)).outcome, Outcome::Taken);
    const auto after = store.List(file);
    ASSERT_EQ(after.size(), 51u);
    EXPECT_EQ(TempDir::Read(after.front().path), late);
    EXPECT_EQ(after.front().takenAt, 1797600000 + 52);
    EXPECT_EQ(after.front().counter, 2);
    EXPECT_EQ(after.back().takenAt, 1797600000);

    BackupStore few(store.Root(), 2);
    ASSERT_EQ(few.Take(file, Character(9), At(1797700000)).outcome, Outcome::Taken);
    const auto left = few.List(file);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].takenAt, 1797700000);
    EXPECT_EQ(left[1].takenAt, 1797600000 + 52);
    EXPECT_EQ(left[1].counter, 2);
    EXPECT_EQ(left[2].takenAt, 1797600000);
}

#ifndef _WIN32  // on Windows every copy is written
TEST_F(BackupStoreTest, AFileAboutToBeReplacedIsKeptByASecondNameThatStaysItsOwn) {
    ASSERT_EQ(store.Take(file, Character(1), At(1797600000), true).outcome, Outcome::Taken);
    const BackupCopy linked = store.List(file).front();
    EXPECT_TRUE(fs::equivalent(linked.path, file)) << "no bytes written again";

    // The save that was to follow failed; the file is rewritten in place by
    // another program. The next backup first makes that copy one of its own.
    dir.Write("Tallowby.d2s", Character(2));
    ASSERT_EQ(store.Take(file, Character(2), At(1797600001), true).outcome, Outcome::AlreadyKept);
    EXPECT_FALSE(fs::equivalent(linked.path, file));
    dir.Write("Tallowby.d2s", Character(3));
    EXPECT_EQ(TempDir::Read(linked.path), Character(2));

    // Without a new file to follow, and where the bytes differ from the file's, the copy is written.
    ASSERT_EQ(store.Take(file, Character(3), At(1797600002)).outcome, Outcome::Taken);
    EXPECT_FALSE(fs::equivalent(store.List(file).front().path, file));
    ASSERT_EQ(store.Take(file, Character(4), At(1797600003), true).outcome, Outcome::Taken);
    EXPECT_EQ(TempDir::Read(store.List(file).front().path), Character(4)) << "the bytes given, not the file's";
    EXPECT_EQ(fs::hard_link_count(file), 1u);
}
#endif

TEST_F(BackupStoreTest, AFolderOfAnotherFileOfTheSameNameIsLeftAlone) {
    const fs::path taken = fs::path(dir.File("data/backups")) / BackupStore::FolderName(BackupStore::AbsolutePath(file));
    fs::create_directories(taken);
    dir.Write("data/backups/" + taken.filename().string() + "/origin",
              std::vector<std::uint8_t>{'/', 'x', '.', 'd', '2', 's', '\n'});
    const auto result = store.Take(file, Character(1));
    ASSERT_EQ(result.outcome, Outcome::Taken);
    EXPECT_EQ(fs::path(result.path).parent_path().filename().string(), taken.filename().string() + "-2");
    EXPECT_EQ(store.List(file).size(), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(taken), {}), 1) << "only its origin";
}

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
        std::vector<std::uint8_t>(full.begin(), full.begin() + 100),   // cut inside the header
        std::vector<std::uint8_t>(full.begin(), full.begin() + 640),   // cut before the item list
        std::vector<std::uint8_t>(700, 0x41),                          // not a save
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
