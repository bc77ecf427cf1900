// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// A save of a character with 100 items, with and without the backup of the
// file it replaces (a copy of its own, the old bytes written again). Every
// save changes the gold, so every save with backups
// keeps a copy, and once 51 copies are there it also drops the one beyond the
// newest 50. The same with 10,000 copies kept and there already: a save with
// a backup may cost at most 1.3 times one without. The files go to the
// system's temporary folder ($TMPDIR).
//
// ResaveBesideAGameWritingInPlace: 1,000 saves with backups while a thread
// standing in for the game rewrites the file in place (open with truncation,
// write, close, as fopen("wb") does) every 0 to 10 ms. The game notes each
// version of its own that it finds replaced by something else; `lost` counts
// those missing from the backups (it must be 0). ResaveMemory: 20,000 saves
// with backups; `maxRssMB` is the most memory the process held.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "backups/backupstore.h"
#include "bench/savefixtures.h"
#include "savefile/characterdocument.h"

namespace tallowby::bench {
namespace {

namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("tallowby-bench-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Fills the store's folder of `file` with `count` copies of `bytes` beside
// the one there, numbered on from it, as that many saves would have left them.
void FillCopies(const BackupStore& store, const std::string& file, const Bytes& bytes, int count) {
    const fs::path folder = store.FolderFor(file);
    const std::uint64_t next = store.List(file).front().sequence + 1;
    for (int i = 0; i < count; ++i) {
        std::ofstream out(folder / BackupStore::CopyName(next + static_cast<std::uint64_t>(i), 1'700'000'000 + i),
                          std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

void Save(benchmark::State& state, bool backup, int kept = BackupStore::kDefaultKept) {
    BenchFolder folder;
    const std::string file = folder.File("bench.d2s");
    CharacterDocument document(file, false);
    document.LoadFromBytes(SaveFixtures::WithItems(100));
    SilentDialogs dialogs;
    const BackupStore store(folder.File("backups"), kept);
    SaveHooks hooks;
    if (backup)
        hooks.keepReplaced = [&store](const std::string& target, std::span<const std::uint8_t> bytes, Replacement) {
            // Every backup is a copy of its own: the old bytes are written again.
            const auto taken = store.Take(target, bytes);
            return taken.outcome == BackupStore::TakeResult::Outcome::Failed ? std::optional(taken.problem)
                                                                             : std::nullopt;
        };
    document.SaveCharacterData(file, dialogs, hooks);
    if (backup && kept > BackupStore::kDefaultKept) {
        document.Change([&](CharacterEdit& set) { set.SetGold(1'000'000); });
        document.SaveCharacterData(file, dialogs, hooks);
        FillCopies(store, file, SaveFixtures::WithItems(100), kept - 1);
    }
    std::uint32_t gold = 0;
    for (auto _ : state) {
        document.Change([&](CharacterEdit& set) { set.SetGold(++gold); });
        if (!document.SaveCharacterData(file, dialogs, hooks)) state.SkipWithError("the save failed");
    }
    if (backup) state.counters["copies"] = static_cast<double>(store.List(file).size());
}

// The user who saves over the game's newer version (its question answered
// Yes): that version is then kept among the backups.
class OverwritingDialogs : public SilentDialogs {
public:
    Answer YesNo(const Text&, const Text&, Answer) override { return Answer::Yes; }
};

void ResaveBesideAGameWritingInPlace(benchmark::State& state) {
    BenchFolder folder;
    const std::string file = folder.File("bench.d2s");
    CharacterDocument document(file, false);
    document.LoadFromBytes(SaveFixtures::WithItems(100));
    OverwritingDialogs dialogs;
    const BackupStore store(folder.File("backups"), 1'000'000);  // every copy stays: a missing one is lost
    SaveHooks hooks;
    hooks.keepReplaced = [&store](const std::string& target, std::span<const std::uint8_t> bytes, Replacement) {
        const auto taken = store.Take(target, bytes);
        return taken.outcome == BackupStore::TakeResult::Outcome::Failed ? std::optional(taken.problem) : std::nullopt;
    };
    hooks.waitForOthers = std::chrono::seconds(10);
    document.SaveCharacterData(file, dialogs, hooks);
    std::atomic<bool> stop = false;
    std::vector<Bytes> replaced;
    std::size_t written = 0;
    std::thread game([&] {
        std::minstd_rand random(2027);
        CharacterDocument theirs(file, false);
        theirs.LoadFromBytes(SaveFixtures::WithItems(100));
        std::uint32_t gold = 1'000'000;
        while (!stop) {
            theirs.Change([&](CharacterEdit& set) { set.SetGold(++gold); });
            const Bytes mine = theirs.SaveToBytes();
            {
                std::ofstream out(file, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(mine.data()), static_cast<std::streamsize>(mine.size()));
            }
            ++written;
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 10000));
            std::ifstream in(file, std::ios::binary);
            const Bytes now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (now != mine) replaced.push_back(mine);
        }
    });
    std::uint32_t gold = 0;
    std::size_t failed = 0;
    for (auto _ : state) {
        document.Change([&](CharacterEdit& set) { set.SetGold(++gold); });
        if (!document.SaveCharacterData(file, dialogs, hooks)) ++failed;
    }
    stop = true;
    game.join();
    std::set<Bytes> kept;
    for (const BackupCopy& copy : store.List(file)) {
        Bytes bytes;
        if (CharacterDocument::ReadSaveFile(copy.path, bytes)) kept.insert(bytes);
    }
    std::size_t lost = 0;
    for (const Bytes& version : replaced) lost += kept.contains(version) ? 0U : 1U;
    state.counters["gameVersions"] = static_cast<double>(written);
    state.counters["replaced"] = static_cast<double>(replaced.size());
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["failedSaves"] = static_cast<double>(failed);
    if (lost != 0) state.SkipWithError("versions of the game were lost");
}
BENCHMARK(ResaveBesideAGameWritingInPlace)->Iterations(1000)->Unit(benchmark::kMillisecond);

void ResaveMemory(benchmark::State& state) {
    Save(state, true);
#ifndef _WIN32
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["maxRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
}
BENCHMARK(ResaveMemory)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void SaveWithoutBackup(benchmark::State& state) { Save(state, false); }
void SaveWithBackup(benchmark::State& state) { Save(state, true); }
BENCHMARK(SaveWithoutBackup)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveWithBackup)->Unit(benchmark::kMicrosecond);

// 10,000 copies kept and there: each save takes one and drops the oldest beyond them.
void SaveWithBackupOf10000(benchmark::State& state) { Save(state, true, 10'000); }
BENCHMARK(SaveWithBackupOf10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallowby::bench
