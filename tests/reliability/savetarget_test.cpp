// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// What a save does to the file it replaces and to the folder around it: a
// file that may not be written is refused, a file in a folder that takes no
// new file is rewritten in place, a replaced file keeps its owner, group and
// mode, and no temporary file is left behind, not even by a save that is
// killed. Cases that need another user run in a child process that gives up
// the administrator's rights; they are skipped when the tests do not run as
// root.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>

#include <gtest/gtest.h>

#include "backups/backupstore.h"
#include "base/safefilewriter.h"
#include "base/scripteddialogs.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

namespace fs = std::filesystem;
using test::MakeRecord;
using test::SaveBuilder;
using test::TempDir;

constexpr uid_t kNobody = 65534;

Bytes Original() {
    SaveBuilder b;
    b.groups = {{MakeRecord(0x19)}};
    return b.Build();
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// Loads `file`, changes the gold and saves it under its own name.
bool ChangeAndSave(const std::string& file, ScriptedDialogs& dialogs, const SaveHooks& hooks = {}) {
    CharacterDocument doc(file, false);
    if (!doc.LoadCharacterData(dialogs)) return false;
    doc.Change(
        [&](CharacterEdit&) { doc.Change([&](CharacterEdit& set) { set.EditStat(layout::Stat::Gold, 4242); }); });
    return doc.SaveCharacterData("", dialogs, hooks);
}

// Runs `body` in a child process as the user nobody; its return value is the
// child's exit code.
int AsNobody(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

class SaveTarget : public ::testing::Test {
protected:
    TempDir dir;
    const bool root = ::geteuid() == 0;
};

// A file nobody may write is refused even for the administrator, who the
// system would let replace it; the message names the file and nothing changes.
TEST_F(SaveTarget, AFileWithoutWritePermissionIsRefused) {
    for (const mode_t mode : std::initializer_list<mode_t>{0444, 0400, 0000, 0555}) {
        SCOPED_TRACE(mode);
        const std::string file = dir.Write("ro.d2s", Original());
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        const auto before = Entries(dir.Path());
        ScriptedDialogs dialogs;
        CharacterDocument doc(file, false);
        // A file without read permission cannot be loaded by a user; load its bytes directly.
        doc.LoadFromBytes(Original());
        doc.Change([&](CharacterEdit&) { doc.Change([&](CharacterEdit& set) { set.SetGold(1); }); });
        EXPECT_FALSE(doc.SaveCharacterData("", dialogs));
        // The line under the message tells what to put right.
        EXPECT_EQ(dialogs.Messages(),
                  std::vector<std::string>{std::string("Error saving the character: ") +
                                           MessageTable::English(MessageId::CouldNotWrite) + "\n" + file + "\n" +
                                           MessageTable::English(MessageId::SaveFileReadOnly)});
        EXPECT_TRUE(doc.Modified());
        EXPECT_EQ(StatOf(file).st_mode & 07777, mode);
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        EXPECT_EQ(TempDir::Read(file), Original());
        EXPECT_EQ(Entries(dir.Path()), before);
        fs::remove(file);
    }
}

TEST_F(SaveTarget, AnotherUsersFileWithoutWriteAccessIsRefused) {
    if (!root) GTEST_SKIP() << "needs root to make a file of another user";
    const std::string file = dir.Write("theirs.d2s", Original());
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);        // the owner (root) may write, others may read
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);  // the folder would let anyone rename over the file
    EXPECT_EQ(AsNobody([&] {
                  ScriptedDialogs dialogs;
                  if (ChangeAndSave(file, dialogs)) return 1;
                  return dialogs.Messages() ==
                                 std::vector<std::string>{std::string("Error saving the character: ") +
                                                          MessageTable::English(MessageId::CouldNotWrite) + "\n" +
                                                          file + "\n" +
                                                          MessageTable::English(MessageId::SaveNoPermission)}
                             ? 0
                             : 2;
              }),
              0);
    EXPECT_EQ(TempDir::Read(file), Original());
    EXPECT_EQ(StatOf(file).st_uid, 0u);
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"theirs.d2s"});
}

// A writable file in a folder that takes no new file is rewritten in place,
// after the hook that backs it up has seen the old file.
TEST_F(SaveTarget, AWritableFileInAClosedFolderIsRewrittenInPlace) {
    const fs::path folder = dir.Path() / "closed";
    fs::create_directory(folder);
    const std::string file = (folder / "mine.d2s").string();
    {
        const Bytes bytes = Original();
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto save = [&] {
        ScriptedDialogs dialogs;
        bool hookSawTheOldFile = false;
        Bytes kept;
        SaveHooks hooks;
        hooks.beforeReplace = [&](const std::string& target) {
            hookSawTheOldFile = target == file && TempDir::Read(target) == Original();
            return true;
        };
        // Rewriting in place cannot keep the old file whole through a
        // failure: without a backup it is refused, and the file stays.
        if (ChangeAndSave(file, dialogs, hooks)) return 5;
        if (dialogs.Messages() !=
            std::vector<std::string>{std::string("Error saving the character: ") +
                                     MessageTable::English(MessageId::InPlaceNeedsBackup) + "\n" + file})
            return 6;
        if (TempDir::Read(file) != Original() || hookSawTheOldFile) return 7;
        dialogs.shown.clear();
        hooks.keepReplaced = [&](const std::string&, std::span<const std::uint8_t> bytes,
                                 Replacement how) -> std::optional<Text> {
            kept.assign(bytes.begin(), bytes.end());
            return how == Replacement::InPlace ? std::nullopt : std::optional<Text>("not in place");
        };
        if (!ChangeAndSave(file, dialogs, hooks)) return 1;
        if (!hookSawTheOldFile || kept != Original()) return 2;
        CharacterDocument again(file, false);
        if (!again.LoadCharacterData(dialogs) || again.GetGold() != 4242) return 3;
        return dialogs.Messages().empty() ? 0 : 4;
    };
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);  // root's folder: nobody may not add files
        EXPECT_EQ(AsNobody(save), 0);
        EXPECT_EQ(StatOf(file).st_uid, kNobody);
    } else {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        EXPECT_EQ(save(), 0);
        ::chmod(folder.c_str(), 0755);
    }
    EXPECT_EQ(Entries(folder), std::set<std::string>{"mine.d2s"});
}

// The file's current bytes cannot be read (an I/O error) just before it is
// rewritten in place: no backup can be kept, so it is not rewritten, whatever
// else failed or succeeded before.
TEST_F(SaveTarget, AFileWhoseBytesCannotBeReadIsNotRewrittenInPlace) {
    const fs::path folder = dir.Path() / "closed";
    fs::create_directory(folder);
    const std::string file = dir.Write("closed/mine.d2s", Original());
    auto save = [&] {
        ScriptedDialogs dialogs;
        SaveHooks hooks;
        int kept = 0;
        hooks.keepReplaced = [&](const std::string&, std::span<const std::uint8_t>, Replacement) {
            ++kept;
            return std::optional<Text>();
        };
        WriteFaults faults;
        faults.failReadCurrent = true;
        SetWriteFaultsForTesting(&faults);
        const bool saved = ChangeAndSave(file, dialogs, hooks);
        SetWriteFaultsForTesting(nullptr);
        if (saved || kept != 0) return 1;
        if (TempDir::Read(file) != Original()) return 2;
        const auto messages = dialogs.Messages();
        return messages.size() == 1 &&
                       messages[0].find(MessageTable::English(MessageId::InPlaceNeedsBackup)) != std::string::npos
                   ? 0
                   : 3;
    };
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        EXPECT_EQ(AsNobody(save), 0);
    } else {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        EXPECT_EQ(save(), 0);
        ::chmod(folder.c_str(), 0755);
    }
    EXPECT_EQ(Entries(folder), std::set<std::string>{"mine.d2s"});
}

// A restore into a folder that takes no new file rewrites the file in place:
// never without a backup of what it overwrites, and with one the copy comes
// back and the file it replaced is among the backups.
TEST_F(SaveTarget, ARestoreInPlaceNeedsTheBackupOfTheCurrentFile) {
    const fs::path folder = dir.Path() / "closed";
    const fs::path backups = dir.Path() / "backups";
    fs::create_directory(folder);
    fs::create_directory(backups);
    const std::string file = (folder / "mine.d2s").string();
    dir.Write("closed/mine.d2s", Original());
    auto restore = [&] {
        const BackupStore store(backups.string());
        CharacterDocument older(file, false);
        older.LoadFromBytes(Original());
        older.Change([&](CharacterEdit& set) { set.EditStat(layout::Stat::Gold, 77); });
        const Bytes copyBytes = older.SaveToBytes();
        if (store.Take(file, copyBytes).outcome != BackupStore::TakeResult::Outcome::Taken) return 1;
        const BackupCopy copy = store.List(file).front();
        const auto refused = store.Restore(file, copy, false);
        if (!refused || *refused != Text(MessageId::RestoreInPlaceNeedsBackup, {file})) return 2;
        if (TempDir::Read(file) != Original()) return 3;
        if (store.Restore(file, copy, true)) return 4;
        if (TempDir::Read(file) != copyBytes) return 5;
        const auto copies = store.List(file);
        return copies.size() == 2 && TempDir::Read(copies.front().path) == Original() ? 0 : 6;
    };
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(backups.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);  // root's folder: nobody may not add files
        EXPECT_EQ(AsNobody(restore), 0);
    } else {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        EXPECT_EQ(restore(), 0);
        ::chmod(folder.c_str(), 0755);
    }
    EXPECT_EQ(Entries(folder), std::set<std::string>{"mine.d2s"});
}

// The hook can stop the save: the old file stays and no temporary file is left.
TEST_F(SaveTarget, TheBackupHookRunsBeforeTheReplacementAndCanStopIt) {
    const std::string file = dir.Write("c.d2s", Original());
    ScriptedDialogs dialogs;
    std::vector<std::string> seen;
    SaveHooks hooks;
    hooks.beforeReplace = [&](const std::string& target) {
        seen.push_back(target);
        return false;
    };
    EXPECT_FALSE(ChangeAndSave(file, dialogs, hooks));
    EXPECT_EQ(seen, std::vector<std::string>{file});
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{std::string("Error saving the character: ") +
                                       MessageTable::English(MessageId::ErrorWriting) + "\n" + file});
    EXPECT_EQ(TempDir::Read(file), Original());
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"c.d2s"});
}

// Whichever way the temporary file goes: unnamed and linked, named from the
// start, or named after an unnamed file could not be linked.
TEST_F(SaveTarget, AReplacedFileKeepsItsOwnerGroupAndMode) {
    WriteFaults named, unlinkable;
    named.namedTemporary = true;
    unlinkable.failLink = true;
    const WriteFaults* const ways[] = {nullptr, &named, &unlinkable};
    for (const WriteFaults* faults : ways) {
        SCOPED_TRACE(faults == &named ? "named" : faults == &unlinkable ? "not linkable" : "unnamed");
        const std::string file = dir.Write("user.d2s", Original());
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        if (root) {
            ASSERT_EQ(::chown(file.c_str(), 12345, 23456), 0);
        }
        ScriptedDialogs dialogs;
        SetWriteFaultsForTesting(faults);
        const bool saved = ChangeAndSave(file, dialogs);
        SetWriteFaultsForTesting(nullptr);
        ASSERT_TRUE(saved);
        EXPECT_TRUE(dialogs.Messages().empty());
        const struct stat after = StatOf(file);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        if (root) {
            EXPECT_EQ(after.st_uid, 12345u);
            EXPECT_EQ(after.st_gid, 23456u);
        }
        EXPECT_NE(TempDir::Read(file), Original());
        EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"user.d2s"});
        fs::remove(file);
    }
}

// A stale temporary file as a killed save leaves it: named as the save
// names its own, with the inode it has.
std::string LeaveStale(TempDir& dir, const std::string& file, std::uint64_t inodeShift = 0) {
    const std::string made = dir.Write("stale.new", {1, 2, 3});
    const std::string name = OwnTemporaryName(file, StatOf(made).st_ino + inodeShift);
    fs::rename(made, name);
    return fs::path(name).filename().string();
}

// Temporary files of the same target that killed saves left are removed at
// the next save; everything else in the folder stays: another program's
// dot-files of a like pattern, Tallowby's names of another file, and one of
// another user.
TEST_F(SaveTarget, StaleTemporaryFilesOfTheTargetAreRemoved) {
    const std::string file = dir.Write("char.d2s", Original());
    const std::string mine = LeaveStale(dir, file);
    const std::string moved = LeaveStale(dir, file, 1);  // its inode not the one named: it goes all the same
    const std::set<std::string> others = {".char.d2s.abcd1234.tmp",
                                          ".abcd1234.tmp",
                                          ".char.d2s.tallowby-1-2-ABCD1234.tmp",
                                          ".char.d2s.tallowby-x-0-abcd1234.tmp",
                                          ".char.d2s.notes",
                                          fs::path(OwnTemporaryName(dir.File("other.d2s"), 0)).filename().string()};
    for (const std::string& name : others)
        if (!fs::exists(dir.Path() / name)) dir.Write(name, {1, 2, 3});
    const std::string folder = fs::path(OwnTemporaryName(file, 0)).filename().string();
    fs::create_directory(dir.Path() / folder);  // a folder is never removed
    std::string theirs;
    if (root) {
        theirs = LeaveStale(dir, file);
        ASSERT_EQ(::chown((dir.Path() / theirs).c_str(), kNobody, kNobody), 0);
    }
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ChangeAndSave(file, dialogs));
    std::set<std::string> expected = others;
    expected.insert({"char.d2s", folder});
    if (root) expected.insert(theirs);
    EXPECT_EQ(Entries(dir.Path()), expected);
    EXPECT_FALSE(fs::exists(dir.Path() / mine));
    EXPECT_FALSE(fs::exists(dir.Path() / moved));
}

// A save killed before its end leaves nothing new where the file system has
// unnamed files; where the temporary file must be named, the next save
// removes what the killed one left.
TEST_F(SaveTarget, AKilledSaveLeavesNoTemporaryFileBehind) {
    const std::string file = dir.Write("char.d2s", Original());
    const std::set<std::string> before = Entries(dir.Path());
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary file" : "unnamed temporary file");
        const pid_t pid = ::fork();
        if (pid == 0) {
            WriteFaults faults;
            faults.namedTemporary = named;
            SafeFileWriter writer(file, &faults);
            const Bytes bytes(100000, 0x55);
            if (!writer.Open() || !writer.Write(bytes)) ::_exit(1);
            ::raise(SIGKILL);  // killed before the commit: no destructor runs
            ::_exit(2);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(TempDir::Read(file), Original());
        if (named) {
            EXPECT_EQ(Entries(dir.Path()).size(), before.size() + 1) << "the named temporary file is left";
            ScriptedDialogs dialogs;
            ASSERT_TRUE(ChangeAndSave(file, dialogs));
        }
        EXPECT_EQ(Entries(dir.Path()), before);
    }
}

// A name too long for the temporary file's long form (".NAME.xxxxxxxx.tmp"
// takes 14 bytes more) is saved all the same: as a new file, over an old one,
// and the short temporary names a killed save of it leaves go at the next save.
TEST_F(SaveTarget, TheLongestNamesAreSaved) {
    for (const std::size_t length : {241u, 242u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".d2s";
        const std::string file = (dir.Path() / name).string();
        ScriptedDialogs dialogs;
        CharacterDocument doc(file, false);
        doc.LoadFromBytes(Original());
        doc.Change([](CharacterEdit&) {});
        ASSERT_TRUE(doc.SaveCharacterData("", dialogs)) << "a new file";
        doc.Change([&](CharacterEdit& set) { set.SetGold(7); });
        ASSERT_TRUE(doc.SaveCharacterData("", dialogs)) << "over the old one";
        // A save killed with its named temporary file: the name fits, and
        // the next save removes it.
        const pid_t pid = ::fork();
        if (pid == 0) {
            WriteFaults named;
            named.namedTemporary = true;
            SafeFileWriter writer(file, &named);
            if (!writer.Open() || !writer.Write(Original())) ::_exit(1);
            ::raise(SIGKILL);
            ::_exit(2);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto left = Entries(dir.Path());
        ASSERT_EQ(left.size(), 2u);
        for (const std::string& entry : left) EXPECT_TRUE(entry == name || entry.ends_with(".tmp")) << entry;
        doc.Change([&](CharacterEdit& set) { set.SetGold(8); });
        ASSERT_TRUE(doc.SaveCharacterData("", dialogs));
        EXPECT_TRUE(dialogs.Messages().empty());
        EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{name});
        fs::remove(file);
    }
}

// Two saves at once: the removal of stale temporary files by one leaves the
// other's live one alone (each holds a lock on its own), and both complete.
TEST_F(SaveTarget, ASaveLeavesTheLiveTemporaryOfAnotherSaveAlone) {
    const std::string file = dir.Write("char.d2s", Original());
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named temporary file" : "unnamed temporary file");
        WriteFaults faults;
        faults.namedTemporary = named;
        SafeFileWriter first(file, &faults);
        ASSERT_TRUE(first.Open());
        ASSERT_TRUE(first.Write(Bytes(700, 1)));
        // A stale one beside it, as a killed save leaves it.
        const std::string stale = LeaveStale(dir, file);
        // The second save's process: its own lock table, as another program's.
        const pid_t pid = ::fork();
        if (pid == 0) {
            SafeFileWriter second(file);
            ::_exit(second.Open() && second.Write(Bytes(700, 2)) && second.Commit() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(TempDir::Read(file), Bytes(700, 2));
        EXPECT_FALSE(fs::exists(dir.Path() / stale)) << "the stale one goes";
        ASSERT_TRUE(first.Commit()) << "the live one stayed";
        EXPECT_EQ(TempDir::Read(file), Bytes(700, 1));
        EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"char.d2s"});
    }
}

// A symbolic link is followed to the file it names, also when that file does
// not exist yet: the link stays a link.
TEST_F(SaveTarget, ASaveThroughADanglingLinkWritesTheFileItNames) {
    fs::create_directory(dir.Path() / "real");
    const fs::path link = dir.Path() / "link.d2s";
    fs::create_symlink("real/char.d2s", link);
    ScriptedDialogs dialogs;
    CharacterDocument doc(link.string(), false);
    doc.LoadFromBytes(Original());
    doc.Change([](CharacterEdit&) {});
    ASSERT_TRUE(doc.SaveCharacterData("", dialogs));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempDir::Read((dir.Path() / "real/char.d2s").string()), Original());
    EXPECT_EQ(Entries(dir.Path() / "real"), std::set<std::string>{"char.d2s"});
}

}  // namespace
}  // namespace tallowby
