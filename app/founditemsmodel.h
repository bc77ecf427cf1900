// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QAbstractTableModel>
#include <QFutureWatcher>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "itemeditor/itemhint.h"
#include "savefolder/itemsearch.h"

namespace tallowby {

// A list that grows by blocks of a fixed size, never moving what it holds:
// adding to a list of millions of entries neither copies them all at once
// nor holds twice their room meanwhile.
template <typename T, std::size_t BlockSize>
class BlockList {
public:
    void push_back(const T& value) {
        if (size_ % BlockSize == 0) blocks_.push_back(std::make_unique<T[]>(BlockSize));
        blocks_.back()[size_ % BlockSize] = value;
        ++size_;
    }
    const T& operator[](std::size_t i) const { return blocks_[i / BlockSize][i % BlockSize]; }
    T& operator[](std::size_t i) { return blocks_[i / BlockSize][i % BlockSize]; }
    std::size_t size() const { return size_; }
    void clear() {
        blocks_.clear();
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

class CharacterDocument;
class TMDIChild;

// The results of Find Items as a table: the character, where the item lies
// (as the hints say it) and the item's hint. A search over a large folder
// finds hundreds of thousands of items, so a result is small: its file and
// its entry in the file's lists, with the item's records (and its gems')
// kept together for all results; the texts are made when a row is shown.
// Results are added a batch at a time at the end, as the search finds them.
// Sorting, by the character, the place or what the item is, is done off the
// window thread on a sort key made once per row, and shown in one step; the
// rows added meanwhile follow the sorted ones until the next sort.
class FoundItemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { CharacterColumn, LocationColumn, ItemColumn, ColumnCount };

    // What a search found, made off the window thread and handed in whole:
    // files, each with its items that matched.
    class Batch {
    public:
        // The items that follow are of `file`: the character `character` (its
        // name, UTF-8), found in an open window's unsaved state when `window`
        // is given (`ownFile` whether its file was the character's own, not
        // the template of New).
        void BeginFile(std::string file, std::string character, TMDIChild* window = nullptr, bool ownFile = true);
        // An item of the current file: entry `index` of the character's list,
        // or of the corpse's.
        void Add(const DiabloItem& item, bool onCorpse, std::size_t index);
        // Every item of `document` that `search` matches, as from `file`.
        void AddMatches(const ItemSearch& search, const CharacterDocument& document, const std::string& file,
                        TMDIChild* window = nullptr, bool ownFile = true);
        bool Empty() const { return rows_.empty(); }

    private:
        friend class FoundItemsModel;
        struct File {
            std::string path;
            std::string character;
            QPointer<TMDIChild> window;
            bool fromWindow = false;
            bool ownFile = true;
        };
        struct Row {
            std::uint32_t file = 0;       // in files_
            std::uint32_t index = 0;      // the entry in its list
            std::uint32_t records = 0;    // the item's record, then its gems', in records_
            std::uint16_t type = 0;       // base type
            std::uint16_t uniqueSet = 0;  // unique or set id
            std::uint8_t gems = 0;
            std::uint8_t quality = 0;
            std::uint8_t placeKind = 0;  // the kind of place, in the order of the place filter
            bool onCorpse = false;
            std::uint16_t placeRow = 0;  // or the corpse row
            std::uint16_t placeColumn = 0;
        };
        std::vector<File> files_;
        std::vector<Row> rows_;
        std::vector<std::uint8_t> records_;
        bool fileHasRows_ = false;
    };

    explicit FoundItemsModel(ItemHintWords words = {}, QObject* parent = nullptr);
    ~FoundItemsModel() override;

    void Add(Batch batch);
    void Clear();
    // The result of a row as shown, its texts made.
    FoundItem At(int row) const;
    // The open window a row was found in (null once it closed, or when it
    // was found in a file), whether it was, and whether that window's file
    // was the character's own.
    TMDIChild* WindowAt(int row) const;
    bool FromWindowAt(int row) const;
    bool OwnFileAt(int row) const;
    // A sort under way off the window thread.
    bool Sorting() const { return sortRunning_; }
    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sorts off the window thread; the rows show sorted once it is done.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void sorted();

private:
    using Row = Batch::Row;
    using File = Batch::File;
    const Row& rowAt(int shown) const { return rows_[order_[static_cast<std::size_t>(shown)]]; }
    // The item of a result, made from its records.
    std::unique_ptr<DiabloItem> itemOf(const Row& row) const;
    struct Texts {
        QString character;
        QString place;
        QString hint;
    };
    const Texts& textsOf(int shown) const;
    void sortDone();

    ItemHintWords words_;
    // The records of a row lie in one block of records_, starting at
    // `records` (block * kRecordBlock + offset).
    static constexpr std::size_t kRecordBlock = 1 << 20;
    std::span<const std::uint8_t> recordsOf(const Row& row) const;
    void addRecords(Row& row, std::span<const std::uint8_t> bytes);

    std::vector<File> files_;
    BlockList<Row, 1 << 16> rows_;
    std::vector<std::unique_ptr<std::uint8_t[]>> records_;
    std::size_t recordsUsed_ = 0;  // in the last block
    // The rows as shown: indexes into rows_.
    BlockList<std::uint32_t, 1 << 16> order_;
    // The texts of the row shown last, made once for its columns.
    mutable int textsRow_ = -1;
    mutable Texts texts_;
    int sortColumn_ = CharacterColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool sortRunning_ = false;
    bool sortAgain_ = false;
    // Counts the Clears, so that a sort of rows cleared meanwhile is dropped.
    std::uint64_t generation_ = 0;
    std::uint64_t sortGeneration_ = 0;
    QFutureWatcher<std::vector<std::uint32_t>> sorting_;
};

}  // namespace tallowby
