// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QAbstractTableModel>
#include <QFutureWatcher>
#include <QMutex>
#include <QSet>
#include <QTimer>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/filebatchworker.h"
#include "app/folderwatcher.h"
#include "savefolder/savefolderlist.h"

namespace tallowby {

// The characters of a save folder as a table: one row per `.d2s` file, with
// the name, class, level, hardcore state, difficulty reached, gold on the
// character and in the stash, item count, release, last change, file and
// problem. Files are read off the window thread; the table follows the
// folder (one watch on the folder, which sees its saves written too),
// reading again only the files whose size or time changed. Rows of files open in a window show it.
class CharacterTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        NameColumn,
        ClassColumn,
        LevelColumn,
        HardcoreColumn,
        DifficultyColumn,
        GoldColumn,
        StashGoldColumn,
        ItemsColumn,
        ReleaseColumn,
        ModifiedColumn,
        FileColumn,
        ProblemColumn,
        ColumnCount
    };
    // The role the sorting proxy compares by (numbers as numbers, names
    // without case).
    static constexpr int SortRole = Qt::UserRole + 1;
    // The row's file (UTF-8 path as a QString of the core's name).
    static constexpr int PathRole = Qt::UserRole + 2;

    explicit CharacterTableModel(QObject* parent = nullptr);
    ~CharacterTableModel() override;

    // Shows `folder` (empty: none), reading it afresh.
    void SetFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }
    // Lists the folder again and reads what is new or changed.
    void Refresh();
    // Stops reading; the rows read so far stay. Until the next Refresh only
    // the files already listed are followed.
    void StopReading();
    bool Reading() const {
        return listingPending_ || worker_.Running() || !arrived_.empty() || finishing_ != Finish::None;
    }
    FileBatchWorker& Worker() { return worker_; }

    // The files open in windows (by FileIdentity), each shown in bold with
    // "(open)" told to a screen reader.
    void SetOpenFiles(const QSet<QString>& files);
    bool IsOpen(int row) const;
    std::string FileAt(int row) const;
    const SaveFolderList& List() const { return list_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Shows the rows sorted by `column` (numbers as numbers, names without
    // case); rows read later go to their place in that order. The filter's
    // proxy leaves sorting to this model: inserting a part of a large folder
    // into a sorting proxy costs more with every part.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // How soon after the watcher's signal the folder is listed again: the
    // game writes a save in several steps.
    static constexpr int kSettleMs = 250;

signals:
    void readingProgress(int done, int total);
    void readingFinished(bool stopped);

private:
    void rescan();
    void listed();
    void takeRead();
    void placeArrived();
    void finish();
    QString text(const SaveFolderList::Row& row, int column) const;
    QVariant sortKey(int row, int column) const;
    // The number `column` sorts the row read `stored`-th by.
    qint64 numberKey(std::uint32_t stored, int column) const;
    // Whether the row read `a`-th goes before the one read `b`-th.
    bool before(std::uint32_t a, std::uint32_t b) const;
    // The row shown of the row read `stored`-th.
    int shownRow(std::size_t stored) const;
    const SaveFolderList::Row& rowAt(int shown) const { return list_.Rows()[order_[static_cast<std::size_t>(shown)]]; }
    // Puts the rows in `order` (the rows read, in the order shown), telling
    // the views where each row went.
    void reorder(std::vector<std::uint32_t> order);
    // The texts the columns of names sort by, made once per row as it is
    // read: the proxy asks for them at every comparison.
    struct SortTexts {
        QString name;
        QString charClass;
        QString file;
        QString problem;
    };
    SortTexts sortTexts(const SaveFolderList::Row& row) const;

    std::string folder_;
    SaveFolderList list_;
    QSet<QString> openFiles_;
    std::vector<SortTexts> sortTexts_;  // by row read
    // The rows shown: their index in the list, in the order shown.
    std::vector<std::uint32_t> order_;
    int sortColumn_ = NameColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    FolderWatcher watcher_;
    QTimer settle_;
    FileBatchWorker worker_;
    bool followKnownOnly_ = false;
    QFutureWatcher<std::vector<SaveFileEntry>> listing_;
    std::string listingFolder_;
    bool stopWhileListing_ = false;
    bool listingPending_ = false;  // listed, and the listing not yet taken
    // The files of the run and what was read of them, shared with the worker.
    std::vector<SaveFileEntry> toRead_;
    QMutex readLock_;
    std::vector<std::pair<SaveFileEntry, SaveSummary>> readSoFar_;
    // What the worker handed over and is still to be placed in rows.
    std::deque<std::pair<SaveFileEntry, SaveSummary>> arrived_;
    static constexpr int kRowsPerTurn = 200;
    enum class Finish { None, Done, Stopped } finishing_ = Finish::None;
};

}  // namespace tallowby
