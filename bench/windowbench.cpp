// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// How long the windows take: the main window against a bare frame built the
// same way and against a fair frame (a bare frame with as many menus and
// commands, a tool bar and a status bar: at most 1.5 times), a character window against loading its document alone, the
// item editor of a character with 100 items, and a refresh of the item editor's property controls on a selection
// change. Runs on the offscreen platform.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "bench/savefixtures.h"
#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

// A save with 100 items (every third with three gems) in a file of its own.
struct Fixture {
    test::TempDir dir;
    std::string path = dir.Write("hundred.d2s", bench::SaveFixtures::WithItems(100));
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    MainFormServices Services() { return {settings, dialogs, clipboard, path}; }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_BareFrameShown(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        auto* area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.resize(760, 620);
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BareFrameShown)->Unit(benchmark::kMillisecond);

// What the main window shows of commands: its menus with their commands
// (submenus counted as menus of their own) and its tool bar's buttons.
struct CommandCounts {
    std::vector<int> menus;
    int toolButtons = 0;
};

const CommandCounts& MainFormCommands() {
    static const CommandCounts counts = [] {
        Fixture& f = Shared();
        TMainForm form(f.Services());
        CommandCounts c;
        for (QAction* top : form.menuBar()->actions())
            if (QMenu* menu = top->menu()) {
                c.menus.push_back(static_cast<int>(menu->actions().size()));
                for (QAction* a : menu->actions())
                    if (a->menu()) c.menus.push_back(static_cast<int>(a->menu()->actions().size()));
            }
        c.toolButtons = static_cast<int>(form.SpeedPanel->findChildren<QToolButton*>().size());
        return c;
    }();
    return counts;
}

// The fair floor of the main window: a bare frame with the main window's
// number of menus and commands (each with a text and a shortcut), a tool bar
// of as many buttons and a status bar. bench/startbench.cpp builds the same
// frame from the counts this prints.
void BM_FairFrameShown(benchmark::State& state) {
    const CommandCounts& counts = MainFormCommands();
    for (auto _ : state) {
        QMainWindow window;
        int command = 0;
        for (const int n : counts.menus) {
            QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Menu"));
            for (int i = 0; i < n; ++i, ++command)
                menu->addAction(QStringLiteral("Command %1...").arg(command),
                                QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + command % 26)));
        }
        QToolBar* bar = window.addToolBar(QStringLiteral("Tools"));
        for (int i = 0; i < counts.toolButtons; ++i) bar->addAction(QStringLiteral("Tool %1").arg(i));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
        auto* area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.resize(760, 620);
        window.show();
        QApplication::processEvents();
    }
    state.counters["menus"] = static_cast<double>(counts.menus.size());
    state.counters["commands"] = 0;
    for (const int n : counts.menus) state.counters["commands"] += n;
    state.counters["tool_buttons"] = counts.toolButtons;
    for (std::size_t i = 0; i < counts.menus.size(); ++i) state.counters["menu" + std::to_string(i)] = counts.menus[i];
}
BENCHMARK(BM_FairFrameShown)->Unit(benchmark::kMillisecond);

void BM_MainFormShown(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        TMainForm form(f.Services());
        form.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MainFormShown)->Unit(benchmark::kMillisecond);

void BM_CascadeChildWindows(benchmark::State& state) {
    // Window > Cascade over two characters and an item editor: each window
    // measured by its form and placed.
    Fixture& f = Shared();
    TMainForm form(f.Services());
    form.show();
    TMDIChild* window = form.CharacterWindowOpen(f.path, false);
    form.OpenItemEditor(window);
    form.CharacterWindowOpen(f.path, false);
    QApplication::processEvents();
    for (auto _ : state) {
        form.WindowCascadeItemClick();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CascadeChildWindows)->Unit(benchmark::kMillisecond);

void BM_LoadDocumentAlone(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        CharacterDocument document(f.path, false);
        benchmark::DoNotOptimize(document.LoadCharacterData(f.dialogs));
    }
}
BENCHMARK(BM_LoadDocumentAlone)->Unit(benchmark::kMillisecond);

void BM_OpenCharacterWindow(benchmark::State& state) {
    Fixture& f = Shared();
    TMainForm form(f.Services());
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        TMDIChild* window = form.CharacterWindowOpen(f.path, false);
        QApplication::processEvents();
        state.PauseTiming();
        delete window->parentWidget();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCharacterWindow)->Unit(benchmark::kMillisecond);

void BM_OpenItemEditor(benchmark::State& state) {
    Fixture& f = Shared();
    TMainForm form(f.Services());
    form.show();
    TMDIChild* window = form.CharacterWindowOpen(f.path, false);
    QApplication::processEvents();
    for (auto _ : state) {
        TItemEditForm* editor = form.OpenItemEditor(window);
        QApplication::processEvents();
        state.PauseTiming();
        delete editor->parentWidget();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenItemEditor)->Unit(benchmark::kMillisecond);

void BM_ShowSelectedItem(benchmark::State& state) {
    Fixture& f = Shared();
    TMainForm form(f.Services());
    form.show();
    TMDIChild* window = form.CharacterWindowOpen(f.path, false);
    TItemEditForm* editor = form.OpenItemEditor(window);
    QApplication::processEvents();
    int column = 0;
    for (auto _ : state) {
        // A selection change: the property controls are filled and the grids repainted.
        editor->Model().SelectGridCell(LocationKind::Inventory, column, 0);
        column = (column + 1) % 10;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShowSelectedItem)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallowby

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns on every window it cannot size by hint;
    // printing that would be measured with the windows.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
