// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>
#include <utility>

#include "backups/backupstore.h"
#include "base/safefilewriter.h"
#include "base/scripteddialogs.h"
#include "savefile/characterdocument.h"
#include <sys/stat.h>

#include "tests/support/inplacewriter.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tallowby {
namespace {

using test::InPlaceWriter;
using test::SaveBuilder;
using test::TempDir;
using Kind = ScriptedDialogs::Shown::Kind;
using ByteLists = std::vector<std::vector<std::uint8_t>>;

std::vector<std::uint8_t> Gold(std::uint32_t gold) {
    SaveBuilder b;
    b.Present(test::statbit::Gold, gold);
    return b.Build();
}

// Saves of a document whose hook keeps what they replace in a real store.
class SaveReplaceTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    BackupStore store{dir.File("backups")};
    InPlaceWriter game;                // another program writing the file in place
    std::vector<std::string> keptFor;  // the target of each call of the hook
    std::optional<std::string> failWith;
    // Runs once the hook has kept what it was given: another program writing meanwhile.
    std::function<void(const std::string& target)> afterKeeping;

    SaveHooks Hooks() {
        SaveHooks hooks;
        hooks.keepReplaced = [this](const std::string& target, std::span<const std::uint8_t> bytes,
                                    Replacement) -> std::optional<Text> {
            keptFor.push_back(target);
            if (failWith) return Text(*failWith);
            const auto result = store.Take(target, bytes);
            if (afterKeeping) std::exchange(afterKeeping, nullptr)(target);
            if (result.outcome == BackupStore::TakeResult::Outcome::Failed) return result.problem;
            return std::nullopt;
        };
        return hooks;
    }
    std::vector<std::vector<std::uint8_t>> Copies(const std::string& file) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& c : store.List(file)) out.push_back(TempDir::Read(c.path));
        return out;
    }
    // Rewrites a file as another program does, with a modification time that surely differs.
    void ChangeOutside(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        const auto before = std::filesystem::last_write_time(file);
        dir.Write(std::filesystem::path(file).filename().string(), bytes);
        std::filesystem::last_write_time(file, before + std::chrono::seconds(2));
    }
};

TEST_F(SaveReplaceTest, EachKindOfSaveKeepsWhatItReplacesOnce) {
    const std::string file = dir.Write("char.d2s", Gold(1));
    CharacterDocument doc(file, false);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));

    doc.Change([&](CharacterEdit& set) { set.SetGold(2); });
    ASSERT_TRUE(doc.SaveCharacterData("", dialogs, Hooks()));  // Save
    EXPECT_EQ(Copies(file), (ByteLists{Gold(1)}));
    ASSERT_TRUE(doc.SaveCharacterData("", dialogs, Hooks()));  // unchanged: the same bytes again replace nothing
    EXPECT_EQ(Copies(file), (ByteLists{Gold(1)}));
    doc.Change([&](CharacterEdit& set) { set.SetGold(3); });
    ASSERT_TRUE(doc.SaveCharacterData("", dialogs, Hooks()));
    EXPECT_EQ(Copies(file), (ByteLists{Gold(2), Gold(1)}));
    dir.Write("char.d2s", Gold(9));  // the game rewrites the file in place: the copies stay as they were
    EXPECT_EQ(Copies(file), (ByteLists{Gold(2), Gold(1)}));
    dir.Write("char.d2s", Gold(3));

    const std::string other = dir.Write("other.d2s", Gold(50));
    ASSERT_TRUE(doc.SaveCharacterData(other, dialogs, Hooks()));  // Save As over another file
    EXPECT_EQ(Copies(other), (ByteLists{Gold(50)}));
    EXPECT_EQ(TempDir::Read(other), Gold(3));

    const std::string fresh = dir.File("fresh.d2s");
    ASSERT_TRUE(doc.SaveCharacterData(fresh, dialogs, Hooks()));  // a new file replaces nothing
    EXPECT_TRUE(store.List(fresh).empty());
    EXPECT_EQ(keptFor, (std::vector<std::string>{file, file, other}));

    doc.Change([&](CharacterEdit& set) { set.SetGold(4); });
    doc.Change([](CharacterEdit&) {});  // the close query's Yes saves, and keeps the file it replaces
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(doc.FormCloseQuery(dialogs, [&] { return doc.SaveCharacterData("", dialogs, Hooks()); }));
    EXPECT_EQ(Copies(fresh), (ByteLists{Gold(3)}));
    EXPECT_EQ(TempDir::Read(fresh), Gold(4));
}

// The game saves whenever it likes: a version it writes after the backup read
// the file and before the new file takes its place is kept as well, whether
// the game rewrites the file in place (its open waits for the save's lease,
// and the save for the game) or puts a new file there, and also on a file
// system that cannot exchange two names or gives no leases.
TEST_F(SaveReplaceTest, AVersionWrittenBetweenTheBackupAndTheReplacementIsKept) {
    WriteFaults noExchange, noLease, neither;
    noExchange.noExchange = true;
    noLease.noLease = true;
    neither.noExchange = neither.noLease = true;
    const std::pair<const WriteFaults*, const char*> ways[] = {{nullptr, ""},
                                                               {&noExchange, "without exchange, "},
                                                               {&noLease, "without lease, "},
                                                               {&neither, "with neither, "}};
    for (const auto& [faults, way] : ways) {
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(std::string(way) + (inPlace ? "in place" : "by rename"));
            const std::string file = dir.Write("char.d2s", Gold(1));
            CharacterDocument doc(file, false);
            ASSERT_TRUE(doc.LoadCharacterData(dialogs));
            doc.Change([&](CharacterEdit& set) { set.SetGold(2); });
            afterKeeping = [&](const std::string& target) {
                if (inPlace) {
                    game.Write(target, Gold(77));
                } else {
                    dir.Write("game.tmp", Gold(77));
                    std::filesystem::rename(dir.File("game.tmp"), target);
                }
            };
            SetWriteFaultsForTesting(faults);
            const bool saved = doc.SaveCharacterData("", dialogs, Hooks());
            SetWriteFaultsForTesting(nullptr);
            game.Join();
            ASSERT_TRUE(saved);
            EXPECT_EQ(TempDir::Read(file), Gold(2));
            EXPECT_EQ(Copies(file), (ByteLists{Gold(77), Gold(1)})) << "the game's version is the newest copy";
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2)
                << "the file and the store";
            std::filesystem::remove_all(dir.File("backups"));
            std::filesystem::remove(file);
        }
    }
}

// The version that came in meanwhile cannot be kept: the question comes, and
// its No puts that version back in the file's place.
TEST_F(SaveReplaceTest, AVersionThatCannotBeKeptIsAskedAboutAndNoPutsItBack) {
    const std::string file = dir.Write("char.d2s", Gold(1));
    CharacterDocument doc(file, false);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    doc.Change([&](CharacterEdit& set) { set.SetGold(2); });
    doc.Change([](CharacterEdit&) {});
    afterKeeping = [&](const std::string&) {
        game.Write(file, Gold(77));
        failWith = "the disk is full";
    };
    dialogs.answers = {Answer::No};
    EXPECT_FALSE(doc.SaveCharacterData("", dialogs, Hooks()));
    game.Join();
    EXPECT_EQ(TempDir::Read(file), Gold(77));
    EXPECT_TRUE(doc.Modified());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, BackupFailedQuestion(file, "the disk is full").English());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2) << "no temporary file left";
}

#ifndef _WIN32
// Dialogs whose Retry/Cancel message first lets `meanwhile` run: what the
// other program does while the user reads it.
class RetryDialogs : public ScriptedDialogs {
public:
    std::function<void()> meanwhile;
    Answer RetryCancel(const Text& text, const Text& caption) override {
        if (meanwhile) std::exchange(meanwhile, nullptr)();
        return ScriptedDialogs::RetryCancel(text, caption);
    }
};

// The game has the file open (fopen("wb") has truncated it) when Tallowby
// saves, and writes its bytes afterwards: the save neither replaces the file
// nor keeps the empty file as a backup. It waits, asks Retry or Cancel; on
// Cancel the game's version is the file, on Retry (once the game is done)
// the game's version is kept among the backups and the save goes through.
TEST_F(SaveReplaceTest, AFileAnotherProgramHoldsOpenIsNeitherReplacedNorBackedUpEmpty) {
    if (!test::LeasesWorkIn(dir.Path())) GTEST_SKIP() << "the file system gives no leases";
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retry" : "cancel");
        const std::string file = dir.Write("char.d2s", Gold(1));
        CharacterDocument doc(file, false);
        ASSERT_TRUE(doc.LoadCharacterData(dialogs));
        doc.Change([&](CharacterEdit& set) { set.SetGold(2); });
        doc.Change([](CharacterEdit&) {});
        const int held = ::open(file.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(held, 0);
        const Bytes theirs = Gold(77);
        const auto gameWrites = [&] {
            EXPECT_EQ(::write(held, theirs.data(), theirs.size()), static_cast<ssize_t>(theirs.size()));
            ::close(held);
        };
        RetryDialogs asked;
        if (retry) asked.meanwhile = gameWrites;
        // The truncated file is changed since it was read: Yes overwrites it; then the game is waited
        // on; Retry finds it changed again by the game's bytes, and Yes overwrites them.
        asked.answers = retry ? std::deque<Answer>{Answer::Yes, Answer::Yes, Answer::Yes}
                              : std::deque<Answer>{Answer::Yes, Answer::Cancel};
        SaveHooks hooks = Hooks();
        hooks.waitForOthers = std::chrono::milliseconds(0);
        const bool saved = doc.SaveCharacterData("", asked, hooks);
        if (!retry) gameWrites();
        ASSERT_EQ(asked.shown.size(), retry ? 3u : 2u);
        EXPECT_EQ(asked.shown[0].kind, Kind::YesNo);
        EXPECT_EQ(asked.shown[1].kind, Kind::RetryCancel);
        EXPECT_EQ(asked.shown[1].caption, MessageTable::English(MessageId::FileBusyCaption));
        EXPECT_EQ(asked.shown[1].text, Text(MessageId::FileBusyQuestion, {file}).English());
        EXPECT_EQ(saved, retry);
        EXPECT_EQ(TempDir::Read(file), retry ? Gold(2) : theirs);
        EXPECT_EQ(Copies(file), retry ? ByteLists{theirs} : ByteLists{}) << "no empty copy, the game's version kept";
        EXPECT_EQ(doc.Modified(), !retry);
        std::filesystem::remove_all(dir.File("backups"));
    }
}
#endif

// An empty file is no character: it is never kept as a backup.
TEST_F(SaveReplaceTest, AnEmptyFileIsNeverKeptAsABackup) {
    const std::string file = dir.Write("char.d2s", {});
    EXPECT_EQ(store.Take(file, {}).outcome, BackupStore::TakeResult::Outcome::NothingToKeep);
    EXPECT_TRUE(store.List(file).empty());
}

// What a killed save left beside the file may be the only place of a
// version (the file it had just replaced): the next save keeps it among the
// backups before removing it, and leaves it where it is when it cannot.
TEST_F(SaveReplaceTest, WhatAKilledSaveLeftJoinsTheBackups) {
    const std::string file = dir.Write("char.d2s", Gold(1));
    CharacterDocument doc(file, false);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    const std::string made = dir.Write("left.new", Gold(55));
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    const std::string left = OwnTemporaryName(file, static_cast<std::uint64_t>(info.st_ino));
    std::filesystem::rename(made, left);
    doc.Change([&](CharacterEdit& set) { set.SetGold(2); });
    failWith = "the disk is full";
    dialogs.answers = {Answer::No};
    EXPECT_FALSE(doc.SaveCharacterData("", dialogs, Hooks()));
    EXPECT_EQ(TempDir::Read(left), Gold(55)) << "kept where it is while it cannot be backed up";
    failWith.reset();
    ASSERT_TRUE(doc.SaveCharacterData("", dialogs, Hooks()));
    EXPECT_EQ(Copies(file), (ByteLists{Gold(1), Gold(55)}));
    EXPECT_FALSE(std::filesystem::exists(left));
}

// A save that fails after its backup leaves the backup a copy of its own: no
// second name of the file that a later in-place write would change too.
TEST_F(SaveReplaceTest, ASaveThatFailsAfterItsBackupLeavesNoSharedCopy) {
    const std::string file = dir.Write("char.d2s", Gold(1));
    CharacterDocument doc(file, false);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    doc.Change([&](CharacterEdit& set) { set.SetGold(2); });
    WriteFaults faults;
    faults.failReplace = true;
    SetWriteFaultsForTesting(&faults);
    EXPECT_FALSE(doc.SaveCharacterData("", dialogs, Hooks()));
    SetWriteFaultsForTesting(nullptr);
    ASSERT_EQ(Copies(file), ByteLists{Gold(1)});
    EXPECT_EQ(std::filesystem::hard_link_count(file), 1u);
    EXPECT_FALSE(std::filesystem::equivalent(store.List(file).front().path, file));
    dir.Write("char.d2s", Gold(9));  // the game rewrites the file in place
    EXPECT_EQ(Copies(file), ByteLists{Gold(1)});
}

TEST_F(SaveReplaceTest, AFailedBackupAsksAndSavesOnlyOnYes) {
    const std::string file = dir.Write("char.d2s", Gold(1));
    CharacterDocument doc(file, false);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    doc.Change([&](CharacterEdit& set) { set.SetGold(2); });
    doc.Change([](CharacterEdit&) {});
    failWith = "the disk is full";

    dialogs.answers = {Answer::No};
    EXPECT_FALSE(doc.SaveCharacterData("", dialogs, Hooks()));
    EXPECT_EQ(TempDir::Read(file), Gold(1));
    EXPECT_TRUE(doc.Modified());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, Kind::YesNo);
    EXPECT_EQ(dialogs.shown[0].caption, MessageTable::English(MessageId::BackupFailedCaption));
    EXPECT_EQ(dialogs.shown[0].text, BackupFailedQuestion(file, "the disk is full").English());
    EXPECT_EQ(dialogs.defaults, std::vector<Answer>{Answer::No});

    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(doc.SaveCharacterData("", dialogs, Hooks()));
    EXPECT_EQ(TempDir::Read(file), Gold(2));
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{}) << "the question said it all";
}

TEST_F(SaveReplaceTest, AFileChangedByAnotherProgramIsOverwrittenOnlyOnYes) {
    const std::string file = dir.Write("char.d2s", Gold(1));
    CharacterDocument a(file, false);
    CharacterDocument b(file, false);
    ASSERT_TRUE(a.LoadCharacterData(dialogs));
    ASSERT_TRUE(b.LoadCharacterData(dialogs));
    EXPECT_EQ(a.FileOnDisk(), DiskState::AsRead);

    a.Change([&](CharacterEdit& set) { set.SetGold(111); });
    ASSERT_TRUE(a.SaveCharacterData("", dialogs, Hooks()));
    EXPECT_TRUE(dialogs.shown.empty()) << "a file as this window read it has nothing to ask";
    EXPECT_EQ(b.FileOnDisk(), DiskState::Changed);

    b.Change([&](CharacterEdit& set) { set.SetStrength(222); });
    b.Change([](CharacterEdit&) {});
    dialogs.answers = {Answer::No};
    EXPECT_FALSE(b.SaveCharacterData("", dialogs, Hooks()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, Kind::YesNo);
    EXPECT_EQ(dialogs.shown[0].caption, MessageTable::English(MessageId::ChangedOnDiskCaption));
    EXPECT_EQ(dialogs.shown[0].text, ChangedOnDiskQuestion(file, true).English());
    EXPECT_EQ(dialogs.defaults, std::vector<Answer>{Answer::No});
    EXPECT_EQ(TempDir::Read(file), Gold(111)) << "the other copy's gold stays";
    EXPECT_TRUE(b.Modified());

    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(b.SaveCharacterData("", dialogs, Hooks()));
    CharacterDocument saved(file, false);
    ASSERT_TRUE(saved.LoadCharacterData(dialogs));
    EXPECT_EQ(saved.GetStrength(), 222);
    EXPECT_EQ(Copies(file).front(), Gold(111)) << "the other program's version is a backup";
    EXPECT_EQ(b.FileOnDisk(), DiskState::AsRead);

    // The same bytes written again by another program (or a touch): only the
    // time differs, and no other version would be lost, so nothing is asked.
    ChangeOutside(file, TempDir::Read(file));
    b.Change([&](CharacterEdit& set) { set.SetStrength(223); });
    dialogs.shown.clear();
    EXPECT_TRUE(b.SaveCharacterData("", dialogs, Hooks()));
    EXPECT_TRUE(dialogs.shown.empty());
    b.Change([&](CharacterEdit& set) { set.SetStrength(224); });
    ChangeOutside(file, b.SaveToBytes());
    dialogs.shown.clear();
    EXPECT_TRUE(b.SaveCharacterData("", dialogs, Hooks())) << "the file holds what this window writes: nothing is lost";
    EXPECT_TRUE(dialogs.shown.empty());

    std::filesystem::remove(file);
    EXPECT_EQ(b.FileOnDisk(), DiskState::Gone);
    dialogs.shown.clear();
    EXPECT_TRUE(b.SaveCharacterData("", dialogs, Hooks())) << "nothing on disk to overwrite";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SaveReplaceTest, WithoutBackupsTheQuestionSaysTheChangesGo) {
    const std::string file = dir.Write("char.d2s", Gold(1));
    CharacterDocument doc(file, false);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    ChangeOutside(file, Gold(9));
    doc.Change([](CharacterEdit&) {});
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(doc.SaveCharacterData("", dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, ChangedOnDiskQuestion(file, false).English());
    EXPECT_NE(dialogs.shown[0].text.find("will be lost"), std::string::npos);
    EXPECT_TRUE(keptFor.empty());
}

}  // namespace
}  // namespace tallowby
