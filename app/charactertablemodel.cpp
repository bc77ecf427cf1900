// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/charactertablemodel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "platform/coretexts.h"
#include "platform/filenames.h"
#include "savefile/skilltables.h"

namespace tallowby {

namespace {

// Lists a save folder and reads its files on other threads, then places the results as table rows
// on the window thread. A change or a request leads to rescan(), then listed(), which drops
// vanished rows and starts the worker. Its results pass through readSoFar_ and arrived_ into
// placeArrived(). Rows are stored in the order read: list_ and sortTexts_ share that stored index,
// and order_ maps a shown row to it, so the three must change together. A new listing waits until
// Reading() is false.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

CharacterTableModel::CharacterTableModel(QObject* parent) : QAbstractTableModel(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &CharacterTableModel::rescan);
    connect(&listing_, &QFutureWatcher<std::vector<SaveFileEntry>>::finished, this, &CharacterTableModel::listed);
    // Each signal restarts the timer, so a burst of writes leads to one listing, 250 ms after the
    // last of them.
    connect(&watcher_, &FolderWatcher::changed, this, [this] { settle_.start(); });
    connect(&worker_, &FileBatchWorker::progress, this, &CharacterTableModel::readingProgress);
    connect(&worker_, &FileBatchWorker::finished, this, [this](bool stopped) {
        finishing_ = stopped ? Finish::Stopped : Finish::Done;
        // The last take may bring more rows than one turn places. With 450 waiting, 200 go in at
        // once and 250 remain, so placeArrived() calls finish() after the last part.
        if (arrived_.empty()) finish();
    });
}

void CharacterTableModel::finish() {
    const bool stopped = finishing_ == Finish::Stopped;
    // Cleared before the signal, so that Reading() no longer counts this run when the slots are
    // called.
    finishing_ = Finish::None;
    if (stopped) list_.StopReading();
    emit readingFinished(stopped);
    // Files that changed while the run read others.
    if (!stopped) settle_.start();
}

CharacterTableModel::~CharacterTableModel() {
    // The worker's thread uses toRead_, readLock_ and readSoFar_, which are declared after worker_
    // and so destroyed before it. The thread must have ended before any member goes.
    worker_.Join();
    listing_.waitForFinished();
}

void CharacterTableModel::SetFolder(const std::string& folder) {
    // Stop() merely sets a flag, and the file in hand is still read. Wait() then turns the event
    // loop until the last take is delivered, so slots can run in here.
    worker_.Stop();
    worker_.Wait();
    // A listing under way is taken and found to be of the folder before.
    stopWhileListing_ = false;
    // Wait() may have handed over rows of the old folder and set finishing_. Left as they are, the
    // rows would appear under the new folder, and finishing_ would keep Reading() true, so that
    // rescan() just restarts its timer.
    arrived_.clear();
    readSoFar_.clear();
    finishing_ = Finish::None;
    beginResetModel();
    list_.Clear();
    sortTexts_.clear();
    order_.clear();
    endResetModel();
    folder_ = folder;
    watcher_.Watch(folder_.empty() ? QString() : FileNameToDisplay(folder_));
    followKnownOnly_ = false;
    rescan();
}

void CharacterTableModel::Refresh() {
    followKnownOnly_ = false;
    rescan();
}

void CharacterTableModel::StopReading() {
    // From here on, files new to the folder are passed over until Refresh() or SetFolder(). Rows
    // already in arrived_ are still placed.
    followKnownOnly_ = true;
    if (listingPending_) stopWhileListing_ = true;
    worker_.Stop();
}

void CharacterTableModel::rescan() {
    // A listing while a run reads is taken once the run is done.
    if (Reading()) {
        // The timer serves as a retry: it comes back here every 250 ms until the reading is over.
        settle_.start();
        return;
    }
    // The folder is listed off the window thread too: a large folder takes
    // thousands of looks at the file system.
    listingFolder_ = folder_;
    listingPending_ = true;
    // The thread gets its own copy of the folder's name, so folder_ may change while it lists.
    // listingFolder_ tells listed() which folder the result belongs to.
    listing_.setFuture(QtConcurrent::run([folder = folder_] { return ListSaveFiles(folder); }));
}

void CharacterTableModel::listed() {
    // Must come before the rescan() below, which would otherwise see Reading() as true and merely
    // start the timer.
    listingPending_ = false;
    std::vector<SaveFileEntry> listing = listing_.result();
    // Listed for a folder shown no more.
    if (listingFolder_ != folder_) {
        rescan();
        return;
    }
    FolderChanges changes = list_.Compare(listing);
    for (const std::string& path : changes.removed) {
        const auto index = list_.IndexOf(path);
        // A path without a row has nothing to take from the views, so the list alone forgets it.
        if (!index) {
            list_.Remove(path);
            continue;
        }
        // Looked up before anything is erased, while order_ still holds the stored index. The
        // views are told before list_ shrinks, since rowCount() counts its rows.
        const int shown = shownRow(*index);
        beginRemoveRows({}, shown, shown);
        list_.Remove(path);
        sortTexts_.erase(sortTexts_.begin() + static_cast<std::ptrdiff_t>(*index));
        order_.erase(order_.begin() + shown);
        // The rows stored behind the removed one move up by one. With order_ {2, 0, 3, 1} and
        // stored row 1 removed, {2, 0, 3} is left and becomes {1, 0, 2}.
        for (std::uint32_t& stored : order_)
            if (stored > *index) --stored;
        endRemoveRows();
    }
    // The worker reads toRead_ without a lock. That holds because it is filled here, before
    // Start(), and stays unchanged until the run is over. Changed files come first, then new ones.
    toRead_ = std::move(changes.changed);
    if (!followKnownOnly_) toRead_.insert(toRead_.end(), changes.added.begin(), changes.added.end());
    if (toRead_.empty()) {
        // Nothing new to read (an unchanged folder, no folder at all), or
        // stopped before anything was read: the reading is over all the same.
        const bool stopped = stopWhileListing_;
        stopWhileListing_ = false;
        emit readingFinished(stopped);
        return;
    }
    stopWhileListing_ = false;
    list_.Reading(toRead_);
    worker_.Start(
        toRead_.size(),
        [this](std::size_t i) {
            // Each run's thread has a reader of its own.
            thread_local SaveSummaryReader reader;
            SaveSummary summary = reader.Read(toRead_[i].path);
            // Taken after the file is read, so the window thread never waits for a whole file in
            // takeRead().
            QMutexLocker lock(&readLock_);
            readSoFar_.emplace_back(toRead_[i], std::move(summary));
        },
        [this] { takeRead(); });
}

void CharacterTableModel::takeRead() {
    {
        // Held just for the move; placing the rows, which takes longer, goes on without holding up
        // the worker.
        QMutexLocker lock(&readLock_);
        for (auto& read : readSoFar_) arrived_.push_back(std::move(read));
        readSoFar_.clear();
    }
    placeArrived();
}

void CharacterTableModel::placeArrived() {
    // A part at a time, so that no turn of the event loop takes long; the
    // rest follows in the next turn.
    std::vector<std::pair<SaveFileEntry, SaveSummary>> added;
    bool replaced = false;
    for (int n = 0; n < kRowsPerTurn && !arrived_.empty(); ++n) {
        auto [entry, summary] = std::move(arrived_.front());
        arrived_.pop_front();
        // A file that has a row keeps its stored index and is updated in place; the others are
        // gathered to go in as one block.
        if (list_.IndexOf(entry.path)) {
            if (const auto placed = list_.Read(entry, std::move(summary))) {
                sortTexts_[placed->index] = sortTexts(list_.Rows()[placed->index]);
                const int shown = shownRow(placed->index);
                emit dataChanged(index(shown, 0), index(shown, ColumnCount - 1));
                replaced = true;
            }
        } else {
            added.emplace_back(std::move(entry), std::move(summary));
        }
    }
    if (!added.empty()) {
        // New rows go in as one block at the end, then to their places in
        // the order shown.
        const int first = rowCount();
        // Both ends count: with 200 rows present and 3 new ones, the block is rows 200 to 202.
        beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
        int inserted = 0;
        for (auto& [entry, summary] : added)
            if (const auto placed = list_.Read(entry, std::move(summary))) {
                // push_back gives the texts the right index because a new row is stored last in
                // list_. Both vectors grow with the list, or later lookups would hit the wrong
                // row.
                sortTexts_.push_back(sortTexts(list_.Rows()[placed->index]));
                order_.push_back(static_cast<std::uint32_t>(placed->index));
                ++inserted;
            }
        endInsertRows();
        // A file removed meanwhile brings no row: the block is what was placed.
        if (inserted != static_cast<int>(added.size())) {
            // The views were promised more rows than came. An empty reset makes them ask for the
            // count again, at the cost of their selection.
            beginResetModel();
            endResetModel();
        }
        // The rows before `first` are in order already, so sorting the new ones and merging is
        // enough: A, D with C, B behind becomes A, D, B, C and then A, B, C, D. A replaced row may
        // have broken the order of the first part, which the merge relies on, so then the full
        // sort below does the work.
        if (!replaced) {
            std::vector<std::uint32_t> merged = order_;
            const auto middle = merged.begin() + first;
            std::stable_sort(middle, merged.end(), [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
            std::inplace_merge(merged.begin(), middle, merged.end(),
                               [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
            reorder(std::move(merged));
        }
    }
    // A row read again may go elsewhere in the order.
    if (replaced) sort(sortColumn_, sortOrder_);
    // Until the last part is in, arrived_ keeps Reading() true, and the end of the run is not
    // reported before its rows are shown.
    if (!arrived_.empty())
        QTimer::singleShot(0, this, &CharacterTableModel::placeArrived);
    else if (finishing_ != Finish::None && !worker_.Running())
        finish();
}

bool CharacterTableModel::before(std::uint32_t a, std::uint32_t b) const {
    // Swapping rather than negating the result keeps the comparison strict: equal rows give false
    // both ways, as the stable sorts need. For levels 20 and 10 descending, the test becomes 10 <
    // 20, so 20 goes first.
    if (sortOrder_ == Qt::DescendingOrder) std::swap(a, b);
    const SortTexts& ta = sortTexts_[a];
    const SortTexts& tb = sortTexts_[b];
    const QString* textA = nullptr;
    const QString* textB = nullptr;
    switch (sortColumn_) {
    case NameColumn: textA = &ta.name, textB = &tb.name; break;
    case ClassColumn: textA = &ta.charClass, textB = &tb.charClass; break;
    case FileColumn: textA = &ta.file, textB = &tb.file; break;
    case ProblemColumn: textA = &ta.problem, textB = &tb.problem; break;
    default: break;
    }
    // The texts were case folded when made, so a plain comparison ignores case.
    if (textA) return QString::compare(*textA, *textB) < 0;
    return numberKey(a, sortColumn_) < numberKey(b, sortColumn_);
}

// A linear search. A stored index missing from order_ would give the row count, which is no valid
// row, so callers pass one that has its place.
int CharacterTableModel::shownRow(std::size_t stored) const {
    const auto at = std::find(order_.begin(), order_.end(), static_cast<std::uint32_t>(stored));
    return static_cast<int>(at - order_.begin());
}

void CharacterTableModel::sort(int column, Qt::SortOrder order) {
    // Qt uses column -1 for "not sorted"; the order shown then stays.
    if (column < 0 || column >= ColumnCount) return;
    sortColumn_ = column;
    sortOrder_ = order;
    std::vector<std::uint32_t> sorted = order_;
    // Starts from the order shown, so ties keep it: sorting by class and then by level leaves
    // equal levels sorted by class. The column and direction are set first because before() reads
    // them.
    std::stable_sort(sorted.begin(), sorted.end(), [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
    reorder(std::move(sorted));
}

// `order` must hold the same stored indexes as order_, each once. shownAt is its inverse: {2, 0,
// 1} gives {1, 2, 0}, so stored row 2 is now shown at row 0.
void CharacterTableModel::reorder(std::vector<std::uint32_t> order) {
    if (order == order_) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> shownAt(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) shownAt[order[i]] = static_cast<int>(i);
    // Asked for after layoutAboutToBeChanged, as views and proxies may make persistent indexes in
    // answer to it. The loop needs the old order_ to find each one's stored row, so order_ is
    // replaced after it.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.push_back(index(shownAt[order_[static_cast<std::size_t>(i.row())]], i.column()));
    order_ = std::move(order);
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CharacterTableModel::SetOpenFiles(const QSet<QString>& files) {
    if (files == openFiles_) return;
    openFiles_ = files;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::FontRole});
}

bool CharacterTableModel::IsOpen(int row) const {
    if (row < 0 || row >= rowCount()) return false;
    // Looked up by FileIdentity and not by path, so the set must hold names in that same form.
    return openFiles_.contains(FileIdentity(rowAt(row).entry.path));
}

std::string CharacterTableModel::FileAt(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    return rowAt(row).entry.path;
}

int CharacterTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.Rows().size());
}

int CharacterTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// The file, release, time and problem columns are answered before the test of hasValues, so a file
// that gave no values still shows them.
QString CharacterTableModel::text(const SaveFolderList::Row& row, int column) const {
    const SaveSummary& s = row.summary;
    if (column == FileColumn) return QFileInfo(FileNameToDisplay(row.entry.path)).fileName();
    if (column == ReleaseColumn) {
        switch (s.release) {
        case SaveRelease::Early: return tr("1.00-1.03");
        case SaveRelease::Records104: return tr("1.04-1.06 records");
        case SaveRelease::Other: return tr("another release");
        }
    }
    if (column == ModifiedColumn)
        return s.modified ? QLocale().toString(QDateTime::fromSecsSinceEpoch(s.modified), QLocale::ShortFormat)
                          : QString();
    if (column == ProblemColumn) {
        return CoreTexts::Translate(s.problemText);
    }
    // A file without values is named by its file, in italics.
    if (!s.hasValues)
        return column == NameColumn ? QFileInfo(FileNameToDisplay(row.entry.path)).completeBaseName() : QString();
    switch (column) {
    case NameColumn: return Utf8(s.name);
    // A class without a text shows its number, and sorts by it as text, where "10" goes before
    // "9".
    case ClassColumn: return s.classText.empty() ? QString::number(s.charClass) : Utf8(s.classText);
    case LevelColumn: return QString::number(s.level);
    case HardcoreColumn: return s.hardcore == 2 ? tr("Hardcore, dead") : s.hardcore == 1 ? tr("Hardcore") : QString();
    case DifficultyColumn: return CoreTexts::Translate(SkillTables::DifficultyText(s.difficulty));
    case GoldColumn: return QLocale().toString(s.gold);
    case StashGoldColumn: return QLocale().toString(s.stashGold);
    case ItemsColumn: return QString::number(s.itemCount);
    default: break;
    }
    return {};
}

CharacterTableModel::SortTexts CharacterTableModel::sortTexts(const SaveFolderList::Row& row) const {
    return {text(row, NameColumn).toCaseFolded(), text(row, ClassColumn).toCaseFolded(),
            text(row, FileColumn).toCaseFolded(), text(row, ProblemColumn).toCaseFolded()};
}

// Expects a stored index, not a shown row. The columns of names get 0 here; before() and sortKey()
// take their texts from sortTexts_ instead.
qint64 CharacterTableModel::numberKey(std::uint32_t stored, int column) const {
    const SaveSummary& s = list_.Rows()[stored].summary;
    switch (column) {
    case LevelColumn: return s.hasValues ? s.level : -1;
    case HardcoreColumn: return s.hasValues ? s.hardcore : -1;
    case DifficultyColumn: return s.hasValues ? s.difficulty : -1;
    case GoldColumn: return s.hasValues ? s.gold : -1;
    case StashGoldColumn: return s.hasValues ? s.stashGold : -1;
    // The cast makes both branches signed, so a file without values gets -1 and sorts below one
    // with 0 items.
    case ItemsColumn: return s.hasValues ? static_cast<qint64>(s.itemCount) : -1;
    case ReleaseColumn: return static_cast<qint64>(s.release);
    case ModifiedColumn: return s.modified;
    default: break;
    }
    return 0;
}

QVariant CharacterTableModel::sortKey(int shown, int column) const {
    const std::uint32_t stored = order_[static_cast<std::size_t>(shown)];
    const SortTexts& texts = sortTexts_[stored];
    switch (column) {
    case NameColumn: return texts.name;
    case ClassColumn: return texts.charClass;
    case FileColumn: return texts.file;
    case ProblemColumn: return texts.problem;
    default: break;
    }
    return numberKey(stored, column);
}

QVariant CharacterTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const SaveFolderList::Row& row = rowAt(index.row());
    switch (role) {
    case Qt::DisplayRole: return text(row, index.column());
    case SortRole: return sortKey(index.row(), index.column());
    case PathRole: return FileNameToDisplay(row.entry.path);
    case Qt::TextAlignmentRole:
        // Within this range the level, both golds and the items are numbers; the two columns left
        // out show words.
        if (index.column() >= LevelColumn && index.column() <= ItemsColumn && index.column() != HardcoreColumn &&
            index.column() != DifficultyColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::FontRole: {
        // An ordinary row gives no font, which leaves the view's own in use. A file that is open
        // but has no values is both bold and italic.
        if (!IsOpen(index.row()) && row.summary.hasValues) return {};
        QFont font;
        font.setBold(IsOpen(index.row()));
        font.setItalic(!row.summary.hasValues);
        return font;
    }
    case Qt::AccessibleTextRole:
        // A screen reader tells what bold shows.
        if (index.column() == NameColumn && IsOpen(index.row())) return tr("%1 (open)").arg(text(row, NameColumn));
        return {};
    case Qt::ToolTipRole:
        if (index.column() == NameColumn || index.column() == ProblemColumn || index.column() == FileColumn)
            return FileNameToDisplay(row.entry.path) +
                   (!row.summary.problemText.Empty() ? QStringLiteral("\n") + text(row, ProblemColumn) : QString());
        return {};
    default: break;
    }
    return {};
}

QVariant CharacterTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn: return tr("Name");
    case ClassColumn: return tr("Class");
    case LevelColumn: return tr("Level");
    case HardcoreColumn: return tr("Hardcore");
    case DifficultyColumn: return tr("Difficulty");
    case GoldColumn: return tr("Gold");
    case StashGoldColumn: return tr("Stash gold");
    case ItemsColumn: return tr("Items");
    case ReleaseColumn: return tr("Release");
    case ModifiedColumn: return tr("Last changed");
    case FileColumn: return tr("File");
    case ProblemColumn: return tr("Problem");
    default: break;
    }
    return {};
}

}  // namespace tallowby
