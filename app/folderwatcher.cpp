// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/folderwatcher.h"

#include <QFile>
#include <QSocketNotifier>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace tallowby {

FolderWatcher::FolderWatcher(QObject* parent) : QObject(parent) {
#ifdef __linux__
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
    }
#else
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatcher::changed);
#endif
}

FolderWatcher::~FolderWatcher() {
#ifdef __linux__
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
#endif
}

void FolderWatcher::Watch(const QString& folder) {
    // The same folder is watched anew: one removed and made again meanwhile
    // is another folder to the system.
    folder_ = folder;
#ifdef __linux__
    if (fd_ < 0) return;
    if (watch_ >= 0) inotify_rm_watch(fd_, watch_);
    watch_ = -1;
    if (folder_.isEmpty()) return;
    // Files made, removed and renamed, and the writes to them (reported once
    // a writer closes the file, and as it writes, for a writer that keeps it
    // open).
    constexpr std::uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY |
                                      IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
    watch_ = inotify_add_watch(fd_, QFile::encodeName(folder_).constData(), kEvents);
#else
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    if (!folder_.isEmpty()) watcher_.addPath(folder_);
#endif
}

void FolderWatcher::readEvents() {
#ifdef __linux__
    // Every event waiting is read at once: what changed is found by listing
    // the folder, so one signal tells of them all.
    alignas(inotify_event) char buffer[16384];
    bool any = false;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) break;
        any = true;
    }
    if (any) emit changed();
#endif
}

}  // namespace tallowby
