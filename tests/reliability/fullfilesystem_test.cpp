// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Saving onto a file system that has no room left: the save fails with the
// editor's message, and the file on disk stays as it was. The test mounts a
// small tmpfs of its own, which needs root (or CAP_SYS_ADMIN); elsewhere it
// is skipped.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "backups/backupstore.h"
#include "base/scripteddialogs.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

namespace fs = std::filesystem;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;
using test::TempDir;

// A tmpfs of a given size mounted on a folder for the life of the object.
class SmallFileSystem {
public:
    SmallFileSystem(const fs::path& at, std::size_t bytes) : at_(at) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        mounted_ =
            ::mount("tallowby-test", at_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options.c_str()) == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string error_;
};

// Writes `file` until the file system has no room left.
void FillUp(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::vector<char> block(4096, 'f');
    // Whole blocks first, then single bytes into the last page.
    for (std::size_t chunk : {block.size(), std::size_t{1}})
        while (::write(fd, block.data(), chunk) == static_cast<ssize_t>(chunk)) {
        }
    const int error = errno;
    ::close(fd);
    ASSERT_EQ(error, ENOSPC) << std::strerror(error);
    struct statvfs stats {};
    ASSERT_EQ(::statvfs(file.parent_path().c_str(), &stats), 0);
    ASSERT_EQ(stats.f_bavail, 0u) << "the file system still has room";
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A character with `items` items, every other one with three gems.
Bytes Character(int items) {
    SaveBuilder b;
    b.Present(test::statbit::Gold, 1234).Present(test::statbit::Experience, 999);
    for (int i = 0; i < items; ++i) {
        if (i % 2 == 0)
            b.groups.push_back({MakeRecord(0x19, 3, static_cast<std::uint8_t>(i)), MakeGemRecordOf(0x150),
                                MakeGemRecordOf(0x151), MakeGemRecordOf(0x152)});
        else
            b.groups.push_back({MakeRecord(0x2A, 0, static_cast<std::uint8_t>(i))});
    }
    return b.Build();
}

TEST(FullFileSystem, ASaveOntoAFullFileSystemLeavesTheOldFileWhole) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root; run the tests as root to cover saving onto a full disk";

    struct Case {
        const char* name;
        int items;          // the size of the character
        bool underNewName;  // Save As to a file that does not exist yet
    };
    // A small character fits the writer's buffer, so the flush meets the full
    // disk; a large one meets it in the middle of a write.
    const Case cases[] = {
        {"small character, its own file", 2, false},
        {"large character, its own file", 300, false},
        {"small character, a new file", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path mountPoint = dir.Path() / "small";
        fs::create_directory(mountPoint);
        SmallFileSystem small(mountPoint, std::size_t{64} * 1024);
        if (!small.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << small.Error();

        const Bytes original = Character(c.items);
        const std::string file = (mountPoint / "char.d2s").string();
        {
            std::ofstream out(file, std::ios::binary);
            out.write(reinterpret_cast<const char*>(original.data()), static_cast<std::streamsize>(original.size()));
            ASSERT_TRUE(out.good());
        }
        ScriptedDialogs dialogs;
        CharacterDocument document(file, false);
        ASSERT_TRUE(document.LoadCharacterData(dialogs));
        ASSERT_TRUE(dialogs.shown.empty());
        document.Change([&](CharacterEdit&) { document.Change([&](CharacterEdit& set) { set.SetGold(987654); }); });
        FillUp(mountPoint / "filler");
        if (HasFatalFailure()) return;

        const std::string target = c.underNewName ? (mountPoint / "copy.d2s").string() : std::string();
        EXPECT_FALSE(document.SaveCharacterData(target, dialogs));

        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Message);
        EXPECT_EQ(dialogs.shown[0].caption, MessageTable::English(MessageId::SaveErrorCaption));
        const std::string named = "\n" + (target.empty() ? file : target);
        EXPECT_TRUE(dialogs.shown[0].text == MessageTable::English(MessageId::ErrorWriting) + named ||
                    dialogs.shown[0].text == MessageTable::English(MessageId::CouldNotWrite) + named)
            << dialogs.shown[0].text;
        EXPECT_TRUE(document.Modified());
        EXPECT_EQ(document.FileName(), file);
        EXPECT_EQ(TempDir::Read(file), original);
        EXPECT_EQ(Entries(mountPoint), (std::set<std::string>{"char.d2s", "filler"}))
            << "no temporary or new file is left";
    }
}

// A backup folder on a full disk: the reason names the full disk, in the
// question of the windows and in the refusal of the command line.
TEST(FullFileSystem, ABackupOntoAFullDiskSaysTheDiskIsFull) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root; run the tests as root to cover saving onto a full disk";
    TempDir dir;
    const fs::path mountPoint = dir.Path() / "small";
    fs::create_directory(mountPoint);
    SmallFileSystem small(mountPoint, std::size_t{64} * 1024);
    if (!small.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << small.Error();
    const BackupStore store((mountPoint / "backups").string());
    const std::string file = dir.Write("char.d2s", Character(2));
    ASSERT_EQ(store.Take(file, Character(2)).outcome, BackupStore::TakeResult::Outcome::Taken);
    FillUp(mountPoint / "filler");
    if (HasFatalFailure()) return;

    const auto taken = store.Take(file, Character(3));
    EXPECT_EQ(taken.outcome, BackupStore::TakeResult::Outcome::Failed);
    EXPECT_EQ(taken.problem.English(), "the disk holding the backup folder " + store.FolderFor(file) + " is full");
    EXPECT_EQ(store.List(file).size(), 1u);
    EXPECT_EQ(Entries(fs::path(store.FolderFor(file))).size(), 2u)
        << "the origin and the first copy, nothing half-written";

    // The first folder of another file, made on the full disk.
    const std::string other = dir.Write("other.d2s", Character(2));
    const auto first = store.Take(other, Character(2));
    EXPECT_EQ(first.outcome, BackupStore::TakeResult::Outcome::Failed);
    EXPECT_EQ(first.problem.English().find("the disk holding the backup folder "), 0u) << first.problem;
    EXPECT_NE(first.problem.English().find(" is full"), std::string::npos) << first.problem;
    EXPECT_EQ(Entries(mountPoint / "backups"),
              std::set<std::string>{fs::path(store.FolderFor(file)).filename().string()})
        << "no folder without its origin";
}

}  // namespace
}  // namespace tallowby
