// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// tallowby_start_bench MODE: starts as the program starts and ends as soon as
// its window is shown, printing the microseconds from the moment given in
// TALLOWBY_START_NS (CLOCK_MONOTONIC, taken by the caller just before it
// started this process) to the first shown window. MODE "main" is the main
// window exactly as `tallowby` makes it (its settings, dialogs, translations);
// "fair" a bare frame with as many menus and commands, a tool bar and a
// status bar; "bare" a frame alone. bench/goals.py runs the three in turns.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <unistd.h>

#include "app/tallowbyapplication.h"
#include "app/tmainform.h"
#include "platform/itemclipboard.h"
#include "platform/qtdialogs.h"
#include "platform/qtsettings.h"
#include "platform/translations.h"

namespace {

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Waits until `window` is shown on the screen and painted, prints the time
// since the start and ends the process at once (what follows is no part of
// starting).
[[noreturn]] void ReportShown(QWidget& window) {
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    const char* start = std::getenv("TALLOWBY_START_NS");
    const long long since = start ? MonotonicNs() - std::atoll(start) : -1;
    std::printf("%lld\n", since / 1000);
    std::fflush(stdout);
    _exit(0);
}

// The main window's menus (the recent files' submenu counted as a menu of
// its own) with their commands and separators, and its tool bar's buttons,
// as BM_FairFrameShown of bench/windowbench.cpp counts them on the main
// window itself.
constexpr int kMenuCommands[] = {10, 1, 13, 1, 2, 5, 1};
constexpr int kToolButtons = 6;

void BuildFairFrame(QMainWindow& window) {
    int command = 0;
    for (const int n : kMenuCommands) {
        QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Menu"));
        for (int i = 0; i < n; ++i, ++command)
            menu->addAction(QStringLiteral("Command %1...").arg(command),
                            QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + command % 26)));
    }
    QToolBar* bar = window.addToolBar(QStringLiteral("Tools"));
    for (int i = 0; i < kToolButtons; ++i) bar->addAction(QStringLiteral("Tool %1").arg(i));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "main") == 0) {
        tallowby::TallowbyApplication app(argc, argv);
        tallowby::Translations::Install(app);
        tallowby::QtSettings settings;
        tallowby::QtDialogs dialogs(nullptr);
        tallowby::QtClipboardTransport clipboard;
        tallowby::TMainForm mainForm({settings, dialogs, clipboard, tallowby::TallowbyApplication::TemplatePath()});
        dialogs.SetParent(&mainForm);
        ReportShown(mainForm);
    }
    if (std::strcmp(mode, "fair") == 0 || std::strcmp(mode, "bare") == 0) {
        QApplication app(argc, argv);
        QMainWindow window;
        if (std::strcmp(mode, "fair") == 0) BuildFairFrame(window);
        window.setCentralWidget(new QMdiArea(&window));
        window.resize(760, 620);
        ReportShown(window);
    }
    std::fprintf(stderr, "Usage: tallowby_start_bench main|fair|bare\n");
    return 2;
}
