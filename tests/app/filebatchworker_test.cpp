// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
// The worker that reads a folder's files off the window thread for the
// Characters panel and Find Items: a run replaced by a new one (Find pressed
// twice) hands in nothing more, and a new run starts only once the old one
// has ended, so that the two never touch the owner's files at once.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/filebatchworker.h"

namespace tallowby {
namespace {

void WaitUntil(const std::atomic<bool>& flag) {
    while (!flag) std::this_thread::yield();
}

// The first run has worked through its file and posted what it made before
// the second starts; after that only the second run's results are taken,
// and the one "finished" is the second's, once all of its files are done.
TEST(FileBatchWorker, AReplacedRunHandsInNothing) {
    FileBatchWorker worker;
    QSignalSpy finished(&worker, &FileBatchWorker::finished);
    QSignalSpy progress(&worker, &FileBatchWorker::progress);
    std::atomic<bool> firstWorked{false};
    int firstTaken = 0;
    int secondTaken = 0;
    std::atomic<int> secondWorked{0};
    worker.Start(
        1, [&](std::size_t) { firstWorked = true; }, [&] { ++firstTaken; });
    WaitUntil(firstWorked);
    // The first run's takes are posted to this thread by now, or will be
    // before its thread ends, which the second Start waits for.
    worker.Start(
        40, [&](std::size_t) { ++secondWorked; }, [&] { ++secondTaken; });
    worker.Wait();
    EXPECT_EQ(firstTaken, 0) << "the replaced run handed in results";
    EXPECT_GE(secondTaken, 1);
    EXPECT_EQ(secondWorked, 40);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.front()[0].toBool()) << "the second run read every file";
    for (const QList<QVariant>& p : progress) EXPECT_EQ(p[1].toInt(), 40) << "progress of the replaced run";
    EXPECT_FALSE(worker.Running());
    // Nothing of either run is still on its way.
    QCoreApplication::processEvents();
    EXPECT_EQ(firstTaken, 0);
    EXPECT_EQ(finished.count(), 1);
}

// While the old run is inside a file, a new run does not begin: its listing
// (the prepare step) and its files come after the old run's thread ended.
// The old run's file holds until the new run begins or a while has passed;
// the test's verdict does not depend on that while: the new run may begin
// only after it, so it never sees the old one inside its file.
TEST(FileBatchWorker, ANewRunWaitsForTheOldOne) {
    FileBatchWorker worker;
    std::atomic<bool> oldInside{false};
    std::atomic<bool> newBegun{false};
    std::atomic<bool> overlapped{false};
    worker.Start(
        3,
        [&](std::size_t) {
            oldInside = true;
            QElapsedTimer held;
            held.start();
            while (!newBegun && held.elapsed() < 300) std::this_thread::yield();
            oldInside = false;
        },
        [] {});
    WaitUntil(oldInside);
    worker.Start(
        [&] {
            newBegun = true;
            if (oldInside) overlapped = true;
            return std::size_t{2};
        },
        [&](std::size_t) {
            if (oldInside) overlapped = true;
        },
        [] {});
    worker.Wait();
    EXPECT_FALSE(overlapped) << "the new run began while the old one was still reading";
}

}  // namespace
}  // namespace tallowby
