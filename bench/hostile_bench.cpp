// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Loading large and hostile saves. Time follows the bytes a file really holds,
// never the counts it announces: a count of 65535 with a handful of records
// costs what the handful costs. Memory stays within a small multiple of the
// file's size. Each benchmark reports:
//   bytes_per_second, s_per_MB  the loading speed, and its inverse
//   file_MB                     the size of the file
//   peak_heap_MB                the most heap one load held at once (beyond what was held before)
//   heap_per_file_byte          peak_heap_MB / file_MB
//   max_rss_MB                  the process's peak resident size so far (getrusage)
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "bench/savefixtures.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"

// Heap accounting for the memory counters: every allocation through operator
// new is counted by its usable size, and the highest total is kept.
namespace {
std::size_t g_heapLive = 0;
std::size_t g_heapPeak = 0;

void* CountedAlloc(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p) throw std::bad_alloc();
    g_heapLive += malloc_usable_size(p);
    if (g_heapLive > g_heapPeak) g_heapPeak = g_heapLive;
    return p;
}
void CountedFree(void* p) noexcept {
    if (!p) return;
    g_heapLive -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

namespace tallowby::bench {
namespace {

using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;

constexpr std::size_t kMB = std::size_t{1024} * 1024;

double MaxRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The heap one run of `load` holds at most, beyond what was held before it.
template <typename Load>
std::size_t PeakHeapOf(Load&& load) {
    const std::size_t before = g_heapLive;
    g_heapPeak = before;
    load();
    return g_heapPeak - before;
}

void Report(benchmark::State& state, std::size_t fileSize, std::size_t peakHeap) {
    const double mb = static_cast<double>(fileSize) / kMB;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileSize));
    state.counters["s_per_MB"] =
        benchmark::Counter(mb, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["file_MB"] = mb;
    state.counters["peak_heap_MB"] = static_cast<double>(peakHeap) / kMB;
    state.counters["heap_per_file_byte"] = static_cast<double>(peakHeap) / static_cast<double>(fileSize);
    state.counters["max_rss_MB"] = MaxRssMB();
}

// Loads `bytes` from memory into a fresh document per iteration.
void RunLoad(benchmark::State& state, const Bytes& bytes) {
    const std::size_t peak = PeakHeapOf([&] {
        CharacterDocument document("bench.d2s", false);
        benchmark::DoNotOptimize(document.LoadFromBytes(bytes));
    });
    for (auto _ : state) {
        CharacterDocument document("bench.d2s", false);
        benchmark::DoNotOptimize(document.LoadFromBytes(bytes));
    }
    Report(state, bytes.size(), peak);
}

// A character with 1000 items, every third with three gems, a corpse section
// and a trailer that brings the file to `size` bytes.
Bytes LargeCharacter(std::size_t size) {
    SaveBuilder b;
    b.Present(test::statbit::Experience, 123456).Present(test::statbit::Gold, 5000);
    for (int i = 0; i < 1000; ++i) {
        const auto fill = static_cast<std::uint8_t>(i);
        if (i % 3 == 0)
            b.groups.push_back(
                {MakeRecord(0x19, 3, fill), MakeGemRecordOf(0x150), MakeGemRecordOf(0x151), MakeGemRecordOf(0x152)});
        else
            b.groups.push_back({MakeRecord(0x2A, 0, fill)});
    }
    b.corpse = true;
    Bytes bytes = b.Build();
    for (std::size_t i = bytes.size(); i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 31));
    return bytes;
}

// 1, 10 and 100 MB: the time per MB stays the same.
void LargeFile(benchmark::State& state) {
    RunLoad(state, LargeCharacter(static_cast<std::size_t>(state.range(0)) * kMB));
}
BENCHMARK(LargeFile)->ArgName("MB")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A 100 MB file on disk, opened as the editor opens it: read, parsed, and
// saved to memory to compare with the file.
void LargeFileFromDisk(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * kMB;
    const std::string name =
        (std::filesystem::temp_directory_path() / ("tallowby-bench-" + std::to_string(getpid()) + ".d2s")).string();
    {
        const Bytes bytes = LargeCharacter(size);
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    SilentDialogs dialogs;
    const std::size_t peak = PeakHeapOf([&] {
        CharacterDocument document(name, false);
        benchmark::DoNotOptimize(document.LoadCharacterData(dialogs));
    });
    for (auto _ : state) {
        CharacterDocument document(name, false);
        benchmark::DoNotOptimize(document.LoadCharacterData(dialogs));
    }
    std::remove(name.c_str());
    Report(state, size, peak);
}
BENCHMARK(LargeFileFromDisk)->ArgName("MB")->Arg(100)->Unit(benchmark::kMillisecond);

// An item count of 65535 (or the true count, for comparison) with only this
// many records: the time is that of the records.
void ItemCountWithTooFewRecords(benchmark::State& state) {
    const bool announced = state.range(0) != 0;
    const int records = static_cast<int>(state.range(1));
    SaveBuilder b;
    for (int i = 0; i < records; ++i) b.groups.push_back({MakeRecord(0x2A, 0, static_cast<std::uint8_t>(i))});
    if (announced) b.itemCountOverride = 65535;
    RunLoad(state, b.Build());
}
BENCHMARK(ItemCountWithTooFewRecords)->ArgNames({"count65535", "records"})->ArgsProduct({{0, 1}, {0, 10, 1000}});

// The same with the corpse list's count.
void CorpseCountWithTooFewRecords(benchmark::State& state) {
    const bool announced = state.range(0) != 0;
    const int records = static_cast<int>(state.range(1));
    SaveBuilder b;
    b.corpse = true;
    for (int i = 0; i < records; ++i) b.corpseGroups.push_back({MakeRecord(0x2A, 0, static_cast<std::uint8_t>(i))});
    if (announced) b.corpseCountOverride = 65535;
    RunLoad(state, b.Build());
}
BENCHMARK(CorpseCountWithTooFewRecords)->ArgNames({"count65535", "records"})->ArgsProduct({{0, 1}, {0, 10, 1000}});

// A file of nothing but set bits: every optional value present, both counts
// 65535, every record an ear with all its bits set; what follows the second
// list is the trailer.
void EveryBitSet(benchmark::State& state) {
    RunLoad(state, Bytes(static_cast<std::size_t>(state.range(0)) * kMB, 0xFF));
}
BENCHMARK(EveryBitSet)->ArgName("MB")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Records with every bit set but the ear bit, so each one announces three gems:
// 65535 items of four records each, as many as the file holds.
void EveryBitSetButTheEarBit(benchmark::State& state) {
    SaveBuilder b;
    b.itemCountOverride = 65535;
    Bytes bytes = b.Build();
    ItemRecord record;
    record.fill(0xFF);
    SetBits(record, field::IsEar, 0);
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * kMB;
    while (bytes.size() + record.size() <= size) bytes.insert(bytes.end(), record.begin(), record.end());
    RunLoad(state, bytes);
}
BENCHMARK(EveryBitSetButTheEarBit)->ArgName("MB")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowby::bench
