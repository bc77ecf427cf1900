// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace tallowby {

// Works through many files off the window thread, one after another, and
// lets the window thread take what was made of them in batches, so that a
// large save folder is read while the window answers input. The caller's
// work function runs on a thread of Qt's pool and keeps its results under a
// lock of its own; the take function runs on the window thread a few times
// a second (and once at the end) and moves the finished results into the
// window's models. Stop ends a run after the file being read.
class FileBatchWorker : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(std::size_t index)>;  // off the window thread
    using Take = std::function<void()>;                   // on the window thread

    explicit FileBatchWorker(QObject* parent = nullptr);
    // Stops the run and waits for it.
    ~FileBatchWorker() override;

    // Starts a run over `count` files, stopping any run before it (whose
    // results are then taken no more).
    void Start(std::size_t count, Work work, Take take);
    // The same over the files `prepare` finds first, off the window thread
    // too (it lists a folder, say), returning how many there are.
    void Start(std::function<std::size_t()> prepare, Work work, Take take);
    void Stop();
    bool Running() const { return running_; }
    // Waits until the run has ended and its last results were taken.
    void Wait();
    // Stops the run and waits for its thread, taking nothing more: for an
    // owner about to go, whose data the work function reads.
    void Join();

    // How often the window thread takes results, at most.
    static constexpr int kTakeIntervalMs = 25;

signals:
    void progress(int done, int total);
    // The run ended: every file was worked through, or it was stopped.
    void finished(bool stopped);

private:
    struct Run {
        std::atomic<bool> stop{false};
        std::atomic<std::size_t> done{0};
        std::atomic<bool> takePending{false};
        std::atomic<std::size_t> count{0};
        Take take;
    };
    void takeFrom(const std::shared_ptr<Run>& run, bool last);

    std::shared_ptr<Run> run_;
    QFuture<void> future_;
    bool running_ = false;
};

}  // namespace tallowby
