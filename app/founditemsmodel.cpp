// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/founditemsmodel.h"

#include <QCollator>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <map>
#include <numeric>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "base/latin1.h"
#include "character/tmdichild.h"
#include "platform/filenames.h"
#include "savefile/characterdocument.h"

namespace tallowby {

namespace {

// Holds the items a search found as compact rows and shows them as a sortable table. A Batch
// gathers files, rows and raw record bytes apart from the model, and the model's Add then moves
// them in. rows_ keeps the order of finding, and order_ lists its indexes in the order shown, so
// sorting rewrites order_ alone. Items and their texts are rebuilt from the bytes when asked for.
// sort makes the keys, a pool thread orders them, and sortDone puts the result in place unless
// Clear or another sort request came between.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The kinds of place in the order the place filter lists them, for sorting.
std::uint8_t PlaceOrder(LocationKind kind) {
    switch (kind) {
    case LocationKind::Stash: return 0;
    case LocationKind::Inventory: return 1;
    case LocationKind::Cube: return 2;
    case LocationKind::Belt: return 3;
    case LocationKind::Equipped: return 4;
    case LocationKind::Corpse: return 5;
    case LocationKind::Socket: break;
    }
    // A socketed item's place, the one kind that leaves the switch, sorts after all the others.
    return 6;
}

// The rank of each text among `texts` in the user's language's order,
// ignoring case; equal texts have the same rank.
std::vector<std::uint32_t> Ranks(const std::vector<QString>& texts) {
    // Numeric mode puts "Save 2" before "Save 10". The sort keys are made once for each text, so
    // that the many comparisons of the sort don't collate the texts anew.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString& t : texts) keys.push_back(collator.sortKey(t));
    std::vector<std::uint32_t> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0u);
    std::stable_sort(byText.begin(), byText.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<std::uint32_t> ranks(texts.size());
    std::uint32_t rank = 0;
    // The rank rises only where a text differs from the one sorted before it: "bob", "Anna", "BOB"
    // are visited as Anna, bob, BOB and get the ranks 1, 0, 1.
    for (std::size_t i = 0; i < byText.size(); ++i) {
        if (i > 0 && keys[byText[i - 1]].compare(keys[byText[i]]) != 0) ++rank;
        ranks[byText[i]] = rank;
    }
    return ranks;
}

// Gives the memory freed after a large search back to the system: the
// search's threads each kept what their batches and the sort held.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

// Rows name their file by its index in files_, so only the last entry can be dropped, and only
// while no row points to it.
void FoundItemsModel::Batch::BeginFile(std::string file, std::string character, TMDIChild* window, bool ownFile) {
    // A file none of whose items was found takes no room.
    if (!files_.empty() && !fileHasRows_) files_.pop_back();
    // That there was a window is kept apart from the pointer, which can be null later, once the
    // window has closed.
    files_.push_back({std::move(file), std::move(character), window, window != nullptr, ownFile});
    fileHasRows_ = false;
}

// Needs a BeginFile before it, since the row takes the last file as its own. The item's record and
// then those of its gems are appended in one piece; the row keeps just the start, and the next
// row's start marks the end.
void FoundItemsModel::Batch::Add(const DiabloItem& item, bool onCorpse, std::size_t index) {
    fileHasRows_ = true;
    Row r;
    r.file = static_cast<std::uint32_t>(files_.size() - 1);
    r.index = static_cast<std::uint32_t>(index);
    r.records = static_cast<std::uint32_t>(records_.size());
    const auto raw = item.Raw().Bytes();
    records_.insert(records_.end(), raw.begin(), raw.end());
    for (const ItemPtr& gem : item.GetGems()) {
        const auto gemRaw = gem->Raw().Bytes();
        records_.insert(records_.end(), gemRaw.begin(), gemRaw.end());
    }
    // The count is held in one byte, so it stops at 255 instead of wrapping round to 0.
    r.gems = static_cast<std::uint8_t>(std::min<std::size_t>(item.GetGems().size(), 255));
    r.type = static_cast<std::uint16_t>(item.GetItemType());
    if (!item.IsEar()) {
        r.quality = static_cast<std::uint8_t>(item.GetQuality());
        r.uniqueSet = static_cast<std::uint16_t>(item.GetUniqueSetId());
    }
    r.onCorpse = onCorpse;
    if (onCorpse) {
        r.placeKind = PlaceOrder(LocationKind::Corpse);
        // Only the sort key is capped here; r.index keeps the position in the corpse's list.
        r.placeRow = static_cast<std::uint16_t>(std::min<std::size_t>(index, 0xFFFF));
    } else {
        const ItemLocation at = item.GetLocation();
        r.placeKind = PlaceOrder(at.kind);
        r.placeRow = static_cast<std::uint16_t>(at.row);
        r.placeColumn = static_cast<std::uint16_t>(at.column);
    }
    rows_.push_back(r);
}

// The file is begun at its first match, so a character without one leaves nothing in the batch.
// Both lists share that one file entry, and as each counts its items from 0, a row needs onCorpse
// beside its index.
void FoundItemsModel::Batch::AddMatches(const ItemSearch& search, const CharacterDocument& document,
                                        const std::string& file, TMDIChild* window, bool ownFile) {
    bool begun = false;
    auto add = [&](const ItemList& items, bool onCorpse) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!search.Matches(*items[i], onCorpse)) continue;
            if (!begun) BeginFile(file, Latin1ToUtf8(document.GetCharName()), window, ownFile);
            begun = true;
            Add(*items[i], onCorpse, i);
        }
    };
    add(document.Items(), false);
    add(document.CorpseItems(), true);
}

FoundItemsModel::FoundItemsModel(ItemHintWords words, QObject* parent)
    : QAbstractTableModel(parent), words_(std::move(words)) {
    connect(&sorting_, &QFutureWatcher<std::vector<std::uint32_t>>::finished, this, &FoundItemsModel::sortDone);
}

// The sort works on keys and texts of its own, and is still waited for, so that it doesn't outlive
// the model.
FoundItemsModel::~FoundItemsModel() { sorting_.waitForFinished(); }

void FoundItemsModel::Add(Batch batch) {
    if (batch.rows_.empty()) return;
    if (!batch.fileHasRows_) batch.files_.pop_back();
    const auto fileBase = static_cast<std::uint32_t>(files_.size());
    const int first = rowCount();
    // The range includes its last row: 4 rows added to 10 are announced as 10 to 13. Views must
    // hear of it before order_ grows, as rowCount reads order_.
    beginInsertRows({}, first, first + static_cast<int>(batch.rows_.size()) - 1);
    for (File& f : batch.files_) files_.push_back(std::move(f));
    const std::span<const std::uint8_t> records(batch.records_);
    for (std::size_t i = 0; i < batch.rows_.size(); ++i) {
        Row r = batch.rows_[i];
        const std::size_t end = i + 1 < batch.rows_.size() ? batch.rows_[i + 1].records : records.size();
        // File indexes of the batch become the model's: with 3 files already here, the batch's
        // file 0 is file 3.
        r.file += fileBase;
        // r.records is still an offset into the batch when the span is cut; addRecords then
        // overwrites it with the position in the model's blocks.
        addRecords(r, records.subspan(r.records, end - r.records));
        order_.push_back(static_cast<std::uint32_t>(rows_.size()));
        rows_.push_back(r);
    }
    endInsertRows();
}

// Copies a row's bytes whole into one block, starting a new block when the rest of the last is too
// small. Full blocks stay where they are, so a growing result list copies no old records. The
// position combines block and offset: offset 40 in the third block is 2 * kRecordBlock + 40.
void FoundItemsModel::addRecords(Row& row, std::span<const std::uint8_t> bytes) {
    if (records_.empty() || recordsUsed_ + bytes.size() > kRecordBlock) {
        records_.push_back(std::make_unique<std::uint8_t[]>(kRecordBlock));
        recordsUsed_ = 0;
    }
    std::copy(bytes.begin(), bytes.end(), records_.back().get() + recordsUsed_);
    row.records = static_cast<std::uint32_t>((records_.size() - 1) * kRecordBlock + recordsUsed_);
    recordsUsed_ += bytes.size();
}

// Undoes the position made by addRecords. The span runs on to the end of the block's used part, or
// of the whole block if it isn't the last, so it may hold later rows' records too; itemOf stops by
// the gem count.
std::span<const std::uint8_t> FoundItemsModel::recordsOf(const Row& row) const {
    const std::size_t block = row.records / kRecordBlock;
    const std::size_t offset = row.records % kRecordBlock;
    const std::size_t end = block + 1 == records_.size() ? recordsUsed_ : kRecordBlock;
    return {records_[block].get() + offset, end - offset};
}

void FoundItemsModel::Clear() {
    beginResetModel();
    // A sort still running sees by this number, in sortDone, that its rows are gone.
    ++generation_;
    files_ = {};
    rows_.clear();
    records_.clear();
    records_.shrink_to_fit();
    recordsUsed_ = 0;
    order_.clear();
    // Otherwise the next search's row of the same number would show the old texts.
    textsRow_ = -1;
    endResetModel();
    ReturnFreedMemory();
}

// Records are taken in the order Batch::Add stored them, the item before its gems, each starting
// where the last ended: after records of 30 and 10 bytes the third is read at 40.
std::unique_ptr<DiabloItem> FoundItemsModel::itemOf(const Row& row) const {
    const std::span<const std::uint8_t> records = recordsOf(row);
    std::size_t at = 0;
    auto next = [&] {
        ItemRecord record;
        ItemRecord::Take(records.subspan(at), record);
        at += record.size();
        return record;
    };
    auto item = std::make_unique<DiabloItem>(next());
    for (unsigned g = 0; g < row.gems; ++g) item->AddGem(next());
    return item;
}

// Keeps the texts of one row, since a view asks for its columns one by one and each would
// otherwise rebuild the item. The reference holds the texts of another row after the next call for
// one, so callers copy what they need at once.
const FoundItemsModel::Texts& FoundItemsModel::textsOf(int shown) const {
    if (textsRow_ == shown) return texts_;
    const Row& row = rowAt(shown);
    const File& file = files_[row.file];
    const auto item = itemOf(row);
    const ItemHint hint(*item, row.onCorpse ? std::optional<int>(static_cast<int>(row.index)) : std::nullopt, words_);
    // A character without a name is told by its file.
    texts_.character =
        file.character.empty() ? QFileInfo(FileNameToDisplay(file.path)).fileName() : Utf8(file.character);
    texts_.place = Utf8(hint.Place());
    texts_.hint = Utf8(hint.Description());
    textsRow_ = shown;
    return texts_;
}

FoundItem FoundItemsModel::At(int shown) const {
    const Row& row = rowAt(shown);
    const File& file = files_[row.file];
    return ItemSearch::Describe(*itemOf(row), row.onCorpse, row.index, file.path, file.character, words_);
}

// Null both for a result from the folder and for one whose window has closed; FromWindowAt tells
// the two apart.
TMDIChild* FoundItemsModel::WindowAt(int shown) const { return files_[rowAt(shown).file].window.data(); }
bool FoundItemsModel::FromWindowAt(int shown) const { return files_[rowAt(shown).file].fromWindow; }
bool FoundItemsModel::OwnFileAt(int shown) const { return files_[rowAt(shown).file].ownFile; }

int FoundItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int FoundItemsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant FoundItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) {
        const Texts& t = textsOf(index.row());
        switch (index.column()) {
        case CharacterColumn: return t.character;
        case LocationColumn: return t.place;
        case ItemColumn: return t.hint;
        default: break;
        }
    }
    if (role == Qt::ToolTipRole) {
        if (index.column() == ItemColumn) return textsOf(index.row()).hint;
        // The other columns tell the file, which needs no item rebuilt.
        const File& file = files_[rowAt(index.row()).file];
        const QString name = FileNameToDisplay(file.path);
        return file.fromWindow ? tr("%1 (open, with its unsaved changes)").arg(name) : name;
    }
    return {};
}

QVariant FoundItemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case CharacterColumn: return tr("Character");
    case LocationColumn: return tr("Location");
    case ItemColumn: return tr("Item");
    default: break;
    }
    return {};
}

void FoundItemsModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount) return;
    sortColumn_ = column;
    sortOrder_ = order;
    // One sort runs at a time. A request made meanwhile is only noted, and as column and order are
    // overwritten, the last one wins when sortDone starts it.
    if (sortRunning_) {
        sortAgain_ = true;
        return;
    }
    // Each row's key, made here from what the row holds; the texts it is
    // ranked by (the characters' names, the base types' names) are ranked
    // off the window thread.
    std::vector<std::uint64_t> keys(rows_.size());
    std::vector<QString> texts;
    if (column == CharacterColumn) {
        texts.reserve(files_.size());
        for (const File& f : files_)
            texts.push_back(f.character.empty() ? QFileInfo(FileNameToDisplay(f.path)).fileName() : Utf8(f.character));
        // There is one text for each file, so the file's index stands for its name until the ranks
        // are known.
        for (std::size_t i = 0; i < rows_.size(); ++i) keys[i] = rows_[i].file;
    } else if (column == LocationColumn) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const Row& r = rows_[i];
            // Kind, row and column fill separate bits, so one comparison orders by all three: kind
            // 1, row 2, column 3 gives 4294967296 + 131072 + 3.
            keys[i] = std::uint64_t{r.placeKind} << 32 | std::uint64_t{r.placeRow} << 16 | r.placeColumn;
        }
    } else {
        // What the item is: its base type's name, then its quality and its
        // unique or set id.
        std::map<std::uint16_t, std::uint32_t> typeText;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const Row& r = rows_[i];
            // Only the first row of each type has its item rebuilt for the name: types 5, 9, 5 get
            // the text indexes 0, 1, 0.
            auto [at, added] = typeText.try_emplace(r.type, static_cast<std::uint32_t>(texts.size()));
            if (added) texts.push_back(Utf8(ItemHintNames(*itemOf(r), words_).type));
            keys[i] = std::uint64_t{at->second} << 32 | std::uint64_t{r.quality} << 16 | r.uniqueSet;
        }
    }
    sortRunning_ = true;
    sortAgain_ = false;
    sortGeneration_ = generation_;
    const bool descending = order == Qt::DescendingOrder;
    // The task owns its keys and texts and touches no member, so the window thread may add rows or
    // clear the model while it runs.
    sorting_.setFuture(
        QtConcurrent::run([keys = std::move(keys), texts = std::move(texts), column, descending]() mutable {
            // The names' ranks in place of their indexes.
            if (column == CharacterColumn) {
                const std::vector<std::uint32_t> ranks = Ranks(texts);
                for (std::uint64_t& k : keys) k = ranks[k];
            } else if (column == ItemColumn) {
                const std::vector<std::uint32_t> ranks = Ranks(texts);
                // Only the upper half changes, from text index to rank; quality and id stay below.
                // With ranks[2] at 0, the key 2 << 32 | 4 << 16 | 7 becomes 262151.
                for (std::uint64_t& k : keys) k = std::uint64_t{ranks[k >> 32]} << 32 | (k & 0xFFFFFFFFu);
            }
            std::vector<std::uint32_t> sortedRows(keys.size());
            std::iota(sortedRows.begin(), sortedRows.end(), 0u);
            // Equal keys keep the order they were found in.
            std::stable_sort(sortedRows.begin(), sortedRows.end(), [&](std::uint32_t a, std::uint32_t b) {
                // Descending turns the comparison round instead of reversing the result, which
                // would turn round equal rows too.
                return descending ? keys[a] > keys[b] : keys[a] < keys[b];
            });
            return sortedRows;
        }));
}

void FoundItemsModel::sortDone() {
    // Cleared before anything else, as sort would otherwise take the call below for a request made
    // during a run.
    sortRunning_ = false;
    std::vector<std::uint32_t> sortedRows = sorting_.result();
    // Asked for another order meanwhile: sorted again, what is there now.
    if (sortAgain_) {
        sort(sortColumn_, sortOrder_);
        return;
    }
    // Cleared meanwhile: the order is of rows gone.
    if (sortGeneration_ != generation_) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows added while it sorted follow the sorted ones.
    for (std::size_t i = sortedRows.size(); i < rows_.size(); ++i) sortedRows.push_back(static_cast<std::uint32_t>(i));
    // The inverse of sortedRows: with rows sorted as 2, 0, 1, shownAt is 1, 2, 0.
    std::vector<std::uint32_t> shownAt(rows_.size());
    for (std::size_t i = 0; i < sortedRows.size(); ++i) shownAt[sortedRows[i]] = static_cast<std::uint32_t>(i);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Selected and current rows follow their items: the old order_ gives the row behind an index,
    // and shownAt its new place. This must be done before order_ is cleared.
    for (const QModelIndex& i : before)
        after.push_back(index(static_cast<int>(shownAt[order_[static_cast<std::size_t>(i.row())]]), i.column()));
    order_.clear();
    for (const std::uint32_t r : sortedRows) order_.push_back(r);
    // The cached texts belong to a shown position, which may now hold another item.
    textsRow_ = -1;
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    ReturnFreedMemory();
    // Sent only when an order was put in place, not for a result dropped above.
    emit sorted();
}

}  // namespace tallowby
