// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// Paths that are no save: a named pipe without a writer, a device that never
// ends, a folder and a file larger than any save can be. Loading refuses each
// at once with "Failed to open file" and the file's name, for saves, for the
// command line's check and for item files; nothing waits for data and nothing
// reads beyond the limit.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "base/scripteddialogs.h"
#include "base/wholefile.h"
#include "cli/writebackcheck.h"
#include "items/itemfile.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::SaveBuilder;
using test::TempDir;

// A file of `size` bytes that takes no room on disk.
std::string SparseFile(const TempDir& dir, const std::string& name, std::uintmax_t size) {
    std::string path = dir.File(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
    return path;
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fifo = dir.File("pipe.d2s");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        folder = dir.File("folder.d2s");
        std::filesystem::create_directory(folder);
        oversizeSave = SparseFile(dir, "huge.d2s", layout::kMaxSaveFileSize + 1);
        oversizeItem = SparseFile(dir, "huge.ite", kMaxItemFileSize + 1);
    }

    TempDir dir;
    std::string fifo, folder, oversizeSave, oversizeItem;
};

TEST_F(HostileFiles, ASaveThatIsNoRegularFileOrTooLargeIsRefused) {
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder, oversizeSave}) {
        ScriptedDialogs dialogs;
        CharacterDocument doc(path, false);
        EXPECT_FALSE(doc.LoadCharacterData(dialogs)) << path;
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Error: Failed to open file\n" + path});

        Bytes buffer(10, 0xAA);
        EXPECT_FALSE(CharacterDocument::ReadSaveFile(path, buffer)) << path;
        EXPECT_TRUE(buffer.empty()) << path;
        EXPECT_EQ(cli::WriteBackCheck().CheckFile(path).outcome, cli::WriteBackCheck::Outcome::Unreadable) << path;
    }
}

TEST_F(HostileFiles, AnItemFileThatIsNoRegularFileOrTooLargeIsRefused) {
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder, oversizeItem})
        EXPECT_EQ(ReadItemFile(path), nullptr) << path;
}

// The limits lie well above what the format can hold: a save at the limit and
// an item file at the limit still load.
TEST_F(HostileFiles, FilesUpToTheLimitAreRead) {
    SaveBuilder b;
    Bytes save = b.Build();
    const std::string atLimit = SparseFile(dir, "limit.d2s", layout::kMaxSaveFileSize);
    {
        const int fd = ::open(atLimit.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, save.data(), save.size(), 0), static_cast<ssize_t>(save.size()));
        ::close(fd);
    }
    EXPECT_GT(layout::kMaxSaveFileSize, layout::kLargestSave);
    ScriptedDialogs dialogs;
    CharacterDocument doc(atLimit, false);
    EXPECT_TRUE(doc.LoadCharacterData(dialogs));
    EXPECT_EQ(doc.SaveToBytes().size(), layout::kMaxSaveFileSize) << "the whole file was read";

    Bytes item(kItemFileHeaderSize, 0);
    item[0] = 'J';
    item[1] = 'M';
    const std::string itemAtLimit = SparseFile(dir, "limit.ite", kMaxItemFileSize);
    {
        const int fd = ::open(itemAtLimit.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, item.data(), item.size(), 0), static_cast<ssize_t>(item.size()));
        ::close(fd);
    }
    EXPECT_NE(ReadItemFile(itemAtLimit), nullptr);
}

// Memory that cannot be had ends the read with a refusal, never with an
// exception that ends the program. The child process that reads has little
// address space; AddressSanitizer needs more, so its builds skip this.
TEST_F(HostileFiles, AReadThatGetsNoMemoryIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the test gives";
#else
    const std::uintmax_t size = std::uintmax_t{1} << 30;
    const std::string big = SparseFile(dir, "big.d2s", size);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlim_t bytes = rlim_t{256} << 20;
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
        Bytes out;
        const bool read = ReadFileInto(big, out, 2 * size);
        ::_exit(read ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the read ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
}  // namespace tallowby
