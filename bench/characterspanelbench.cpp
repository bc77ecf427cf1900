// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The Characters panel and Find Items over a folder of saves (3,000, or as
// many as TALLOWBY_BENCH_SAVES says: the goals hold at 30,000): how soon the
// first rows show after the panel opens, how long the whole list (or the
// whole search) takes, and the longest time the window thread did not answer
// (the largest gap between the ticks of a 1 ms timer while reading). Goals:
// first rows within 200 ms, no gap over 50 ms; Find Items with an empty text
// (every item of the folder) also under 250 MB resident once it is done.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/characterspanel.h"
#include "app/finditemsdialog.h"
#include "app/restorebackupdialog.h"
#include "app/tmainform.h"
#include "backups/backupstore.h"
#include "base/scripteddialogs.h"
#include "bench/savefixtures.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

int SaveCount() {
    static const int count = [] {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue("TALLOWBY_BENCH_SAVES", &ok);
        return ok && n > 0 ? n : 3000;
    }();
    return count;
}

// The process's resident memory now, in megabytes (0 where unknown).
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

struct Folder {
    test::TempDir dir;
    std::string templatePath;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    Folder() {
        std::minstd_rand random(1);
        for (int i = 0; i < SaveCount(); ++i)
            dir.Write("save" + std::to_string(10000 + i) + ".d2s", bench::SaveFixtures::Random(random));
        templatePath = dir.Write("template.bin", bench::SaveFixtures::Random(random));
    }
    std::string Path() const { return dir.Path().string() + "/"; }
};

Folder& SharedFolder() {
    static Folder folder;
    return folder;
}

// Runs `start` and then the event loop until `done`, noting when `firstShown`
// first holds, how long `start` itself took (showing the panel for the first
// time lays out the main window) and the largest gap between the ticks of a
// 1 ms timer after it, also for `settleMs` after `done` (what a window does
// once its rows are in: following the folder).
struct Watch {
    double firstMs = -1;
    double wholeMs = 0;
    double longestGapMs = 0;
    double startMs = 0;
};
Watch RunUntil(const std::function<void()>& start, const std::function<bool()>& firstShown,
               const std::function<bool()>& done, int settleMs = 0) {
    Watch w;
    QElapsedTimer clock;
    clock.start();
    start();
    qint64 lastTick = clock.nsecsElapsed();
    w.startMs = static_cast<double>(lastTick) / 1e6;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        w.longestGapMs = std::max(w.longestGapMs, static_cast<double>(now - lastTick) / 1e6);
        lastTick = now;
    });
    heartbeat.start();
    while (!done()) {
        // Blocks until an event comes (the heartbeat's at the latest): no spinning.
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (w.firstMs < 0 && firstShown()) w.firstMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    w.wholeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < settleMs) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return w;
}

void Report(benchmark::State& state, const std::vector<Watch>& runs) {
    auto worst = [&](double Watch::*field) {
        double m = 0;
        for (const Watch& w : runs) m = std::max(m, w.*field);
        return m;
    };
    state.counters["first_ms"] = worst(&Watch::firstMs);
    state.counters["whole_ms"] = worst(&Watch::wholeMs);
    state.counters["longest_gap_ms"] = worst(&Watch::longestGapMs);
    state.counters["start_ms"] = worst(&Watch::startMs);
}

// The same watch over an idle event loop for 200 ms: how long the machine
// itself keeps the window thread waiting, the floor of the gaps above.
void BM_IdleEventLoop(benchmark::State& state) {
    std::vector<Watch> runs;
    for (auto _ : state) {
        QElapsedTimer idle;
        idle.start();
        const Watch w = RunUntil([] {}, [] { return true; }, [&] { return idle.elapsed() >= 200; });
        state.SetIterationTime(w.wholeMs / 1e3);
        runs.push_back(w);
    }
    Report(state, runs);
}
BENCHMARK(BM_IdleEventLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_CharactersPanelReadsAFolder(benchmark::State& state) {
    Folder& f = SharedFolder();
    std::vector<Watch> runs;
    for (auto _ : state) {
        TMainForm form(MainFormServices{f.settings, f.dialogs, f.clipboard, f.templatePath});
        form.show();
        QApplication::processEvents();
        CharactersPanel& panel = *form.CharactersDock;
        // Opening the panel: the folder is read from here on; the gaps count
        // for two seconds after the list is whole.
        const Watch w = RunUntil(
            [&] {
                panel.ChooseFolder(f.Path());
                panel.show();
            },
            [&] { return panel.Proxy().rowCount() > 0; },
            [&] { return !panel.Model().Reading() && panel.Model().rowCount() == SaveCount(); }, 2000);
        state.SetIterationTime(w.wholeMs / 1e3);
        runs.push_back(w);
    }
    Report(state, runs);
}
BENCHMARK(BM_CharactersPanelReadsAFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Find Items over the folder, with `text` ("ring", or empty: every item).
// The panel stays hidden and so does not read the folder meanwhile.
void FindItems(benchmark::State& state, const QString& text) {
    Folder& f = SharedFolder();
    std::vector<Watch> runs;
    double resident = 0;
    double found = 0;
    {
        TMainForm form(MainFormServices{f.settings, f.dialogs, f.clipboard, f.templatePath});
        form.show();
        form.CharactersDock->SetFolderSetting(f.Path());
        form.FindItemsItemClick();
        FindItemsDialog& find = *form.FindItems();
        find.findChild<QLineEdit*>(QStringLiteral("FindEdit"))->setText(text);
        QApplication::processEvents();
        for (auto _ : state) {
            const Watch w = RunUntil([&] { find.Find(); }, [&] { return find.Results().rowCount() > 0; },
                                     [&] { return !find.Searching(); });
            state.SetIterationTime(w.wholeMs / 1e3);
            runs.push_back(w);
            resident = std::max(resident, ResidentMegabytes());
        }
        found = find.Results().rowCount();
        if (form.CharactersDock->Model().rowCount() > 0 || form.CharactersDock->Model().Reading())
            state.SkipWithError("the hidden panel read the folder");
    }
    state.counters["found"] = found;
    state.counters["resident_mb"] = resident;
    Report(state, runs);
}

void BM_FindItemsOverAFolder(benchmark::State& state) { FindItems(state, QStringLiteral("ring")); }
BENCHMARK(BM_FindItemsOverAFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_FindEveryItemOverAFolder(benchmark::State& state) { FindItems(state, QString()); }
BENCHMARK(BM_FindEveryItemOverAFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// File > Restore from Backup over a file with 10,003 copies: the longest
// stall of the window thread from opening the dialog until every copy is
// listed with its character (goal: none over 50 ms).
void BM_RestoreBackupDialogOf10003Copies(benchmark::State& state) {
    constexpr int kCopies = 10'003;
    static test::TempDir dir;
    static const std::string file = dir.Write("hero.d2s", bench::SaveFixtures::WithItems(20));
    static const BackupStore store((dir.Path() / "backups").string(), kCopies);
    static const bool filled = [] {
        store.Take(file, bench::SaveFixtures::WithItems(20));
        const std::filesystem::path folder = store.FolderFor(file);
        const auto bytes = bench::SaveFixtures::WithItems(30);
        for (int i = 2; i <= kCopies; ++i) {
            std::ofstream out(folder / BackupStore::CopyName(static_cast<std::uint64_t>(i), 1'700'000'000 + i),
                              std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        return true;
    }();
    (void)filled;
    std::vector<Watch> runs;
    for (auto _ : state) {
        std::unique_ptr<RestoreBackupDialog> dialog;
        QTreeWidget* list = nullptr;
        // Listed whole: every row there, the last (the oldest copy) with its name.
        auto listed = [&] {
            return list && list->topLevelItemCount() == kCopies && !list->topLevelItem(kCopies - 1)->text(2).isEmpty();
        };
        const Watch w = RunUntil(
            [&] {
                dialog = std::make_unique<RestoreBackupDialog>(file, store, true);
                dialog->show();
                list = dialog->findChild<QTreeWidget*>(QStringLiteral("BackupList"));
            },
            listed, listed);
        state.SetIterationTime(w.wholeMs / 1e3);
        runs.push_back(w);
    }
    Report(state, runs);
}
BENCHMARK(BM_RestoreBackupDialogOf10003Copies)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace tallowby
