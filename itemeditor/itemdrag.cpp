// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/itemdrag.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "itemeditor/itemhint.h"
#include "items/itemfile.h"
#include "platform/filenames.h"

namespace tallowby {

namespace {

// The program's temporary folder for dragged item files, made at the first
// drag and removed with everything in it when the program ends.
class DragFolder {
public:
    // The static object is built at the first drag and destroyed at normal program exit. Its
    // QTemporaryDir then deletes the base folder with its contents.
    static DragFolder& Instance() {
        static DragFolder folder;
        return folder;
    }
    // A new empty folder for one drag's file; the one before goes.
    std::optional<QString> NextFolder() {
        // The base folder is made once and kept for later drags. Old folders are cleared just
        // before it is made, so that sweep does not run again once a base exists.
        if (!base_) {
            RemoveStaleFolders();
            base_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tallowby-drag-XXXXXX"));
            if (!base_->isValid()) {
                // Dropping the invalid object lets the next drag try again instead of keeping a
                // failed folder for the rest of the run.
                base_.reset();
                return std::nullopt;
            }
        }
        // The last drag's folder goes only when a new drag starts, since a file manager may still
        // be copying from it after the drop has ended.
        if (!last_.isEmpty()) QDir(last_).removeRecursively();
        // The counter gives each drag a path of its own, so a folder that could not be removed
        // does not mix its files with the new ones.
        last_ = base_->filePath(QString::number(++count_));
        if (!QDir().mkpath(last_)) return std::nullopt;
        return last_;
    }

private:
    // A copy of the program that ended without removing its folder (killed,
    // or the system went down) leaves it; a day later no drop reads it.
    static void RemoveStaleFolders() {
        const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
        const QDir temp(QDir::tempPath());
        for (const QFileInfo& folder : temp.entryInfoList({QStringLiteral("tallowby-drag-*")},
                                                          QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            if (folder.isDir() && !folder.isSymLink() && OwnedByUser(folder) && folder.lastModified() < dayAgo)
                QDir(folder.filePath()).removeRecursively();
    }

    std::unique_ptr<QTemporaryDir> base_;
    QString last_;
    unsigned count_ = 0;
};

// The comparison ignores case, so ".ITE" matches ".ite" as well.
bool EndsWithAny(const QString& name, std::initializer_list<const char*> endings) {
    for (const char* ending : endings)
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

DragMarker DragMarker::Here(std::uint64_t editor, std::uint64_t drag, int grabColumn, int grabRow) {
    return {QCoreApplication::applicationPid(), editor, drag, grabColumn, grabRow};
}

// Five decimal numbers parted by single spaces, for example "4120 1 7 0 2". Of() reads them back
// by position, so a change of order or count has to be made in both.
QByteArray DragMarker::Bytes() const {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(processId)
        .arg(editor)
        .arg(drag)
        .arg(grabColumn)
        .arg(grabRow)
        .toLatin1();
}

std::optional<DragMarker> DragMarker::Of(const QMimeData& data) {
    const QString type = QString::fromLatin1(kMimeType);
    if (!data.hasFormat(type)) return std::nullopt;
    // A doubled or trailing space yields an empty extra part, so such text fails the count and is
    // refused.
    const QList<QByteArray> parts = data.data(type).split(' ');
    if (parts.size() != 5) return std::nullopt;
    // One flag for each number: a single part that does not parse refuses the whole marker, rather
    // than leaving a zero that could pass for a real id.
    bool ok[5] = {};
    DragMarker marker;
    marker.processId = parts[0].toLongLong(&ok[0]);
    marker.editor = parts[1].toULongLong(&ok[1]);
    marker.drag = parts[2].toULongLong(&ok[2]);
    marker.grabColumn = parts[3].toInt(&ok[3]);
    marker.grabRow = parts[4].toInt(&ok[4]);
    for (const bool read : ok)
        if (!read) return std::nullopt;
    // The cell held lies inside the largest grid.
    if (marker.grabColumn < 0 || marker.grabColumn > 31 || marker.grabRow < 0 || marker.grabRow > 4) {
        // A held cell out of range does not spoil the ids, so the marker is kept and the item
        // counts as held by its top-left cell.
        marker.grabColumn = 0;
        marker.grabRow = 0;
    }
    return marker;
}

bool DragMarker::FromThisProcess() const { return processId == QCoreApplication::applicationPid(); }

QString DragFileName(const DiabloItem& item) {
    const std::string name = ItemShownName(item);
    QString file = QString::fromStdString(name).trimmed();
    // Control characters and the characters Windows reserves in file names become underscores on
    // every platform, so a file written on one system can be copied to another.
    for (QChar& c : file)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    // An empty name becomes "item.ite". A leading dot would hide the file on Unix, so ".x" becomes
    // "item.x.ite".
    if (file.isEmpty() || file.startsWith(QLatin1Char('.'))) file.prepend(QStringLiteral("item"));
    return file + QStringLiteral(".ite");
}

std::vector<QString> WriteDragFiles(const std::vector<const DiabloItem*>& items, bool oneSquareItems) {
    const auto folder = DragFolder::Instance().NextFolder();
    if (!folder) return {};
    std::vector<QString> paths;
    for (const DiabloItem* item : items) {
        const QString name = DragFileName(*item);
        QString path = QDir(*folder).filePath(name);
        // The folder starts empty, so a clash comes from an earlier item of this same drag.
        // chopped(4) drops ".ite" before the number goes in: "Cap.ite" becomes "Cap (2).ite".
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = QDir(*folder).filePath(name.chopped(4) + QStringLiteral(" (%1).ite").arg(n));
        // One failure gives up the whole list, so a drag does not offer part of its items. Files
        // already written stay in the folder until the next drag clears it.
        if (!WriteItemFile(FileNameToCore(path), *item, oneSquareItems)) return {};
        paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> DroppedItemFiles(const QMimeData& data) {
    std::vector<std::string> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && EndsWithAny(url.path(), {".ite", ".item"})) files.push_back(LocalFileOfUrl(url));
    return files;
}

bool DropsCharacterFiles(const QMimeData& data) {
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && EndsWithAny(url.path(), {".d2s"})) return true;
    return false;
}

bool OwnedByUser(const QFileInfo& file) {
#ifdef _WIN32
    // Each user has a temporary folder of their own.
    return file.exists();
#else
    // Ownership is tested against the real user id of the process; a file that does not exist
    // belongs to nobody.
    return file.exists() && file.ownerId() == ::getuid();
#endif
}

}  // namespace tallowby
