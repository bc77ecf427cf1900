// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

namespace tallowby {

// Tells when anything in one folder changes: a file made, removed, renamed,
// or written in place. One watch for the folder whatever the number of its
// files: watching each of 30,000 saves costs the window seconds and more
// watches than many systems allow. On Linux one inotify watch on the folder
// sees the writes to its files too; elsewhere Qt's watcher of the folder
// stands in (files written in place then show at the next Refresh).
class FolderWatcher : public QObject {
    Q_OBJECT
public:
    explicit FolderWatcher(QObject* parent = nullptr);
    ~FolderWatcher() override;

    // Watches `folder` (empty: none) in place of the one before, or again.
    void Watch(const QString& folder);
    const QString& Folder() const { return folder_; }

signals:
    void changed();

private:
    void readEvents();

    QString folder_;
#ifdef __linux__
    int fd_ = -1;
    int watch_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
#else
    QFileSystemWatcher watcher_;
#endif
};

}  // namespace tallowby
