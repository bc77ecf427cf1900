// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The Characters panel and Find Items over a folder of 3,000 saves: how soon
// the first rows show after the panel opens, how long the whole list (or the
// whole search) takes, and the longest time the window thread did not answer
// (the largest gap between the ticks of a 1 ms timer while reading). Goals:
// first rows within 200 ms, the whole list within 2 s, no gap over 50 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <random>

#include "app/characterspanel.h"
#include "app/finditemsdialog.h"
#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "bench/savefixtures.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

constexpr int kSaves = 3000;

struct Folder {
    test::TempDir dir;
    std::string templatePath;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    Folder() {
        std::minstd_rand random(1);
        for (int i = 0; i < kSaves; ++i)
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
// 1 ms timer after it.
struct Watch {
    double firstMs = -1;
    double wholeMs = 0;
    double longestGapMs = 0;
    double startMs = 0;
};
Watch RunUntil(const std::function<void()>& start, const std::function<bool()>& firstShown,
               const std::function<bool()>& done) {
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
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (w.firstMs < 0 && firstShown()) w.firstMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    w.wholeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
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
        // Opening the panel: the folder is read from here on.
        const Watch w = RunUntil(
            [&] {
                panel.ChooseFolder(f.Path());
                panel.show();
            },
            [&] { return panel.Proxy().rowCount() > 0; },
            [&] { return !panel.Model().Reading() && panel.Model().rowCount() == kSaves; });
        state.SetIterationTime(w.wholeMs / 1e3);
        runs.push_back(w);
    }
    Report(state, runs);
}
BENCHMARK(BM_CharactersPanelReadsAFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_FindItemsOverAFolder(benchmark::State& state) {
    Folder& f = SharedFolder();
    TMainForm form(MainFormServices{f.settings, f.dialogs, f.clipboard, f.templatePath});
    form.show();
    form.CharactersDock->ChooseFolder(f.Path());
    form.FindItemsItemClick();
    FindItemsDialog& find = *form.FindItems();
    find.findChild<QLineEdit*>(QStringLiteral("FindEdit"))->setText(QStringLiteral("ring"));
    QApplication::processEvents();
    std::vector<Watch> runs;
    for (auto _ : state) {
        const Watch w = RunUntil([&] { find.Find(); }, [&] { return find.Results().rowCount() > 0; },
                                 [&] { return !find.Searching(); });
        state.SetIterationTime(w.wholeMs / 1e3);
        runs.push_back(w);
    }
    state.counters["found"] = find.Results().rowCount();
    Report(state, runs);
}
BENCHMARK(BM_FindItemsOverAFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace tallowby
