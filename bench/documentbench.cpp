// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Loading and saving a character with 100 items, a third of them with three gems.
#include <benchmark/benchmark.h>

#include "bench/savefixtures.h"
#include "savefile/characterdocument.h"

namespace tallowby::bench {
namespace {

void LoadFromBytes(benchmark::State& state) {
    const auto bytes = SaveFixtures::WithItems(100);
    CharacterDocument document("bench.d2s", false);
    for (auto _ : state) {
        const LoadNotes notes = document.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(notes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(LoadFromBytes);

// The same into a new document each time, as the windows open a file: no
// item objects of an earlier load to reuse.
void LoadIntoNewDocument(benchmark::State& state) {
    const auto bytes = SaveFixtures::WithItems(100);
    for (auto _ : state) {
        CharacterDocument document("bench.d2s", false);
        const LoadNotes notes = document.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(notes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(LoadIntoNewDocument);

void SaveToBytes(benchmark::State& state) {
    const auto bytes = SaveFixtures::WithItems(100);
    CharacterDocument document("bench.d2s", false);
    document.LoadFromBytes(bytes);
    for (auto _ : state) {
        const Bytes written = document.SaveToBytes();
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(SaveToBytes);

// What `tallowby-cli check` does per file once the bytes are read.
void LoadSaveCompare(benchmark::State& state) {
    const auto bytes = SaveFixtures::WithItems(100);
    CharacterDocument document("bench.d2s", false);
    for (auto _ : state) {
        const LoadNotes notes = document.LoadFromBytes(bytes);
        const auto difference = CharacterDocument::CompareWriteBack(bytes, document.SaveToBytes(), notes);
        benchmark::DoNotOptimize(difference);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(LoadSaveCompare);

// Loading and saving 100 items of 27 bytes (argument 0) against 100 of the
// 31-byte records of 1.04-1.06 (argument 3): the longer records may cost at
// most 1.2 times as much.
void LoadAndSaveByKind(benchmark::State& state) {
    const auto kind = static_cast<RecordKind>(state.range(0));
    const auto bytes = SaveFixtures::WithItems(100, kind);
    CharacterDocument document("bench.d2s", false);
    for (auto _ : state) {
        const LoadNotes notes = document.LoadFromBytes(bytes);
        const Bytes written = document.SaveToBytes();
        benchmark::DoNotOptimize(notes);
        benchmark::DoNotOptimize(written.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 100));
}
BENCHMARK(LoadAndSaveByKind)
    ->ArgName("kind")
    ->Arg(static_cast<int>(RecordKind::Classic))
    ->Arg(static_cast<int>(RecordKind::Extended));

}  // namespace
}  // namespace tallowby::bench
