// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// A save of a character with 100 items, with and without the backup of the
// file it replaces (kept by a second name, as saves that put a new file in
// place do, or written again, as where the file is rewritten in place). Every save changes the gold, so every save with backups
// keeps a copy, and once 51 copies are there it also drops the one beyond the
// newest 50. The files go to the system's temporary folder ($TMPDIR).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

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

enum class Backup { None, Linked, Copied };

void Save(benchmark::State& state, Backup backup) {
    BenchFolder folder;
    const std::string file = folder.File("bench.d2s");
    CharacterDocument document(file, false);
    document.LoadFromBytes(SaveFixtures::WithItems(100));
    SilentDialogs dialogs;
    const BackupStore store(folder.File("backups"));
    SaveHooks hooks;
    if (backup != Backup::None)
        hooks.keepReplaced = [&store, backup](const std::string& target, std::span<const std::uint8_t> bytes,
                                              Replacement how) {
            // Copied: as where the file is rewritten in place, the old bytes are written again.
            const bool mayLink = backup == Backup::Linked && how == Replacement::NewFile;
            const auto taken = store.Take(target, bytes, mayLink);
            return taken.outcome == BackupStore::TakeResult::Outcome::Failed ? std::optional(taken.problem)
                                                                             : std::nullopt;
        };
    document.SaveCharacterData(file, dialogs, hooks);
    std::uint32_t gold = 0;
    for (auto _ : state) {
        document.SetGold(++gold);
        if (!document.SaveCharacterData(file, dialogs, hooks)) state.SkipWithError("the save failed");
    }
    if (backup != Backup::None) state.counters["copies"] = static_cast<double>(store.List(file).size());
}

void SaveWithoutBackup(benchmark::State& state) { Save(state, Backup::None); }
void SaveWithBackup(benchmark::State& state) { Save(state, Backup::Linked); }
void SaveWithCopiedBackup(benchmark::State& state) { Save(state, Backup::Copied); }
BENCHMARK(SaveWithoutBackup)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveWithBackup)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveWithCopiedBackup)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallowby::bench
