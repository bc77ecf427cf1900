// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// The built tallowby-cli's resave and restore killed at every system call
// they make, and at random moments while another program (standing in for
// the game) writes the file every few milliseconds. After each kill, and
// after the next save, no version of the file is lost (every version that a
// save or restore replaced is among the backups), no copy shares its bytes
// with the file, the file is whole, and nothing is left behind: no temporary
// file beside the save, no half-made folder or temporary file among the
// backups. The kills at each system call need strace; they start at the
// first call that reaches the file's folders (the start of the program before
// it is the loader's and the runtime's).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "backups/backupstore.h"
#include "base/wholefile.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

namespace fs = std::filesystem;
using test::SaveBuilder;
using test::TempDir;

constexpr const char* kCli = TALLOWBY_BIN_DIR "/tallowby-cli";

// Every version has one size, so that an in-place write of one over another
// leaves no tail of the other.
Bytes Version(std::uint32_t gold) {
    SaveBuilder b;
    b.Present(test::statbit::Gold, gold);
    return b.Build();
}

std::string Find(const std::string& program) {
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
        if (::access((std::string(folder) + program).c_str(), X_OK) == 0) return std::string(folder) + program;
    return {};
}

// The save folder, the data and configuration folders of the tool, and what
// the tool is run with.
class KillSweep : public ::testing::Test {
protected:
    TempDir dir;
    fs::path saves = dir.Path() / "saves";
    fs::path data = dir.Path() / "data";
    fs::path config = dir.Path() / "config";
    std::string target = (saves / "Hero.d2s").string();
    std::string source = (dir.Path() / "new.d2s").string();
    fs::path root = data / "Tallowby" / "backups";
    const Bytes fresh = Version(1);  // what every resave writes

    void SetUp() override {
        fs::create_directories(saves);
        fs::create_directories(config / "Tallowby");
        // Every copy stays, so that any version missing from the backups is lost, not pruned.
        std::ofstream(config / "Tallowby" / "Tallowby.conf") << "[General]\nbackups%20kept=1000000\n";
        dir.Write("new.d2s", fresh);
    }

    // Starts tallowby-cli (behind `prefix`, strace for one) with the test's folders; returns its process.
    pid_t Start(const std::vector<std::string>& prefix, const std::vector<std::string>& args) const {
        std::vector<std::string> all = prefix;
        all.push_back(kCli);
        all.insert(all.end(), args.begin(), args.end());
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            // A sanitized build's leak check cannot work under a tracer, and says so.
            if (const char* sanitizer = std::getenv("ASAN_OPTIONS"); sanitizer && !prefix.empty())
                ::setenv("ASAN_OPTIONS", (std::string(sanitizer) + ":detect_leaks=0").c_str(), 1);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            std::vector<char*> argv;
            argv.reserve(all.size() + 1);
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
    int Run(const std::vector<std::string>& args) const { return Wait(Start({}, args)); }

    // Every copy among the backups, with its bytes.
    std::map<std::string, Bytes> Copies() const {
        std::map<std::string, Bytes> copies;
        std::error_code ec;
        for (const auto& folder : fs::directory_iterator(root, ec))
            for (const auto& entry : fs::directory_iterator(folder.path()))
                if (BackupStore::ParseCopyName(entry.path().filename().string()))
                    copies[entry.path().string()] = TempDir::Read(entry.path().string());
        return copies;
    }
    bool Kept(const Bytes& version) const {
        const auto copies = Copies();
        return std::any_of(copies.begin(), copies.end(), [&](const auto& c) { return c.second == version; });
    }

    // No copy is another name of the file.
    void ExpectNoSharedCopy() const {
        EXPECT_EQ(fs::hard_link_count(target), 1u);
        for (const auto& [path, bytes] : Copies()) EXPECT_FALSE(fs::equivalent(path, target)) << path;
    }

    // Beside the save only the save; among the backups only whole folders,
    // each with its origin and copies.
    void ExpectNoLeftovers(const std::set<std::string>& alsoBeside = {}) const {
        std::set<std::string> beside;
        for (const auto& entry : fs::directory_iterator(saves))
            if (!alsoBeside.contains(entry.path().filename().string())) beside.insert(entry.path().filename().string());
        EXPECT_EQ(beside, std::set<std::string>{"Hero.d2s"});
        std::error_code ec;
        for (const auto& folder : fs::directory_iterator(root, ec)) {
            const std::string name = folder.path().filename().string();
            EXPECT_TRUE(folder.is_directory() && !name.starts_with(".")) << name;
            EXPECT_TRUE(fs::exists(folder.path() / "origin")) << name;
            for (const auto& entry : fs::directory_iterator(folder.path())) {
                const std::string file = entry.path().filename().string();
                EXPECT_TRUE(file == "origin" || BackupStore::ParseCopyName(file)) << name << "/" << file;
            }
        }
    }

    // The system calls of one clean run from the first that reaches the
    // test's folders on (before it the program only starts), each as its
    // name and how many of that name came before it and it (the count
    // strace's injection takes).
    std::vector<std::pair<std::string, int>> SystemCalls(const std::string& strace,
                                                         const std::vector<std::string>& args) const {
        const std::string log = dir.File("trace.log");
        const pid_t pid = Start({strace, "-qq", "-o", log}, args);
        Wait(pid);
        std::vector<std::pair<std::string, int>> calls;
        std::map<std::string, int> seen;
        bool started = false;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            const auto open = line.find('(');
            if (open == std::string::npos || line.starts_with("+++") || line.starts_with("---")) continue;
            const std::string name = line.substr(0, open);
            if (name.empty() ||
                !std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(c) || c == '_'; }))
                continue;
            const int count = ++seen[name];
            started = started || line.find(dir.Path().string()) != std::string::npos;
            if (started) calls.emplace_back(name, count);
        }
        return calls;
    }

    // Kills `args` at each of its system calls in turn, another program
    // having written a version of its own into the file just before. After
    // each kill the file is whole: that version, or what the command
    // writes; after the next save that version is among the backups.
    void SweepSystemCalls(const std::vector<std::string>& args, bool restores) {
        const std::string strace = Find("strace");
        if (strace.empty()) GTEST_SKIP() << "strace is not installed (scripts/deps.sh installs it)";
        dir.Write("saves/Hero.d2s", Version(2));
        ASSERT_EQ(Run({"resave", source, target}), 0);  // a first backup, for the restore to take
        // The clean run replaces another version, as every run of the sweep does (a file that holds
        // what the resave writes already is not written at all).
        dir.Write("saves/Hero.d2s", Version(3));
        const auto calls = SystemCalls(strace, args);
        ASSERT_GT(calls.size(), 50u);
        std::uint32_t gold = 1000;
        for (const auto& [name, count] : calls) {
            SCOPED_TRACE(name + " #" + std::to_string(count));
            const Bytes theirs = Version(++gold);
            dir.Write("saves/Hero.d2s", theirs);
            // What a restore puts back: the newest copy.
            const auto copies = BackupStore(root.string()).List(target);
            const Bytes written = restores ? TempDir::Read(copies.front().path) : fresh;
            Wait(Start({strace, "-qq", "-o", "/dev/null", "-e",
                        "inject=" + name + ":signal=KILL:when=" + std::to_string(count)},
                       args));
            const Bytes now = TempDir::Read(target);
            EXPECT_TRUE(now == theirs || now == written) << "the file is whole";
            if (now != theirs) {
                EXPECT_TRUE(Kept(theirs)) << "the version it replaced is a backup";
            }
            ExpectNoSharedCopy();
            // The next save: nothing of the killed one is left, and the other program's version is kept.
            EXPECT_EQ(Run({"resave", source, target}), 0);
            EXPECT_TRUE(Kept(theirs));
            ExpectNoSharedCopy();
            ExpectNoLeftovers();
            if (HasFailure()) return;
        }
    }
};

TEST_F(KillSweep, ResaveKilledAtEachSystemCall) { SweepSystemCalls({"resave", source, target}, false); }

TEST_F(KillSweep, RestoreKilledAtEachSystemCall) { SweepSystemCalls({"restore", target}, true); }

// The other program writes a version of its own every 0 to 20 ms, in place or
// by putting a new file in the file's place, while resave and restore run
// one after the other, many of them killed at a random moment. It notes each
// version of its own that it finds replaced by something else: every one of
// those must be among the backups.
TEST_F(KillSweep, ResaveAndRestoreBesideAGameThatSavesMeanwhile) {
    dir.Write("saves/Hero.d2s", Version(2));
    ASSERT_EQ(Run({"resave", source, target}), 0);
    std::atomic<bool> stop = false;
    std::vector<Bytes> replaced;  // the game's versions that something else replaced
    Bytes last;
    std::thread game([&] {
        std::minstd_rand random(12345);
        std::uint32_t gold = 100000;
        const std::string temporary = (saves / "game.tmp").string();
        while (!stop) {
            const Bytes mine = Version(++gold);
            if (gold % 2 == 0) {
                const int fd = ::open(target.c_str(), O_WRONLY);
                if (fd >= 0) {
                    // One write of the whole file, of the same size: no reader sees half of it.
                    EXPECT_EQ(::pwrite(fd, mine.data(), mine.size(), 0), static_cast<ssize_t>(mine.size()));
                    ::close(fd);
                }
            } else {
                std::ofstream(temporary, std::ios::binary)
                    .write(reinterpret_cast<const char*>(mine.data()), static_cast<std::streamsize>(mine.size()));
                fs::rename(temporary, target);
            }
            last = mine;
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            if (TempDir::Read(target) != mine) replaced.push_back(mine);
        }
    });
    std::minstd_rand random(54321);
    for (int round = 0; round < 150; ++round) {
        const bool restore = round % 3 == 2;
        const pid_t pid = Start({}, restore ? std::vector<std::string>{"restore", target}
                                            : std::vector<std::string>{"resave", source, target});
        // Two rounds in three are killed at a random moment; the rest run to their end.
        if (round % 3 != 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
            ::kill(pid, SIGKILL);
        }
        Wait(pid);
    }
    stop = true;
    game.join();
    if (TempDir::Read(target) != last) replaced.push_back(last);
    // The next save after them all, with nobody writing meanwhile.
    ASSERT_EQ(Run({"resave", source, target}), 0);
    EXPECT_GT(replaced.size(), 20u) << "the game and the saves met often enough";
    const auto copies = Copies();
    std::set<Bytes> kept;
    for (const auto& c : copies) kept.insert(c.second);
    std::size_t lost = 0;
    for (const Bytes& version : replaced) lost += kept.contains(version) ? 0u : 1u;
    EXPECT_EQ(lost, 0u) << "of " << replaced.size() << " versions replaced by a save or restore";
    EXPECT_EQ(TempDir::Read(target), fresh);
    ExpectNoSharedCopy();
    ExpectNoLeftovers({"game.tmp"});
}

}  // namespace
}  // namespace tallowby
