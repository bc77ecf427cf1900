// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/filebatchworker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

namespace tallowby {

FileBatchWorker::FileBatchWorker(QObject* parent) : QObject(parent) {}

FileBatchWorker::~FileBatchWorker() {
    if (run_) run_->stop = true;
    future_.waitForFinished();
}

void FileBatchWorker::Start(std::size_t count, Work work, Take take) {
    Start([count] { return count; }, std::move(work), std::move(take));
}

void FileBatchWorker::Start(std::function<std::size_t()> prepare, Work work, Take take) {
    if (run_) run_->stop = true;
    future_.waitForFinished();
    auto run = std::make_shared<Run>();
    run->take = std::move(take);
    run_ = run;
    running_ = true;
    future_ = QtConcurrent::run([this, run, prepare = std::move(prepare), work = std::move(work)] {
        run->count = prepare();
        QElapsedTimer sinceTake;
        sinceTake.start();
        const std::size_t count = run->count;
        for (std::size_t i = 0; i < count && !run->stop; ++i) {
            work(i);
            run->done = i + 1;
            // The first results go at once, so the first rows show early;
            // then a few times a second, one take waiting at a time.
            const bool first = i == 0 || i == 15;
            if ((first || sinceTake.elapsed() >= kTakeIntervalMs) && !run->takePending.exchange(true)) {
                sinceTake.restart();
                QMetaObject::invokeMethod(
                    this, [this, run] { takeFrom(run, false); }, Qt::QueuedConnection);
            }
        }
        QMetaObject::invokeMethod(
            this, [this, run] { takeFrom(run, true); }, Qt::QueuedConnection);
    });
}

void FileBatchWorker::takeFrom(const std::shared_ptr<Run>& run, bool last) {
    run->takePending = false;
    // A run that was replaced hands in nothing more.
    if (run != run_) return;
    if (run->take) run->take();
    if (!last) {
        emit progress(static_cast<int>(run->done.load()), static_cast<int>(run->count.load()));
        return;
    }
    running_ = false;
    const bool stopped = run->stop && run->done < run->count;
    emit progress(static_cast<int>(run->done.load()), static_cast<int>(run->count.load()));
    emit finished(stopped);
}

void FileBatchWorker::Stop() {
    if (run_) run_->stop = true;
}

void FileBatchWorker::Join() {
    if (run_) run_->stop = true;
    future_.waitForFinished();
    run_.reset();
    running_ = false;
}

void FileBatchWorker::Wait() {
    future_.waitForFinished();
    // The last take was posted to this thread: deliver it.
    while (running_) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace tallowby
