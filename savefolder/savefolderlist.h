// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "savefolder/savesummary.h"

namespace tallowby {

// One save file of a folder as the file system lists it: enough to tell,
// without reading it, whether it changed since it was last listed.
struct SaveFileEntry {
    std::string path;  // UTF-8
    std::uint64_t size = 0;
    std::int64_t modifiedTicks = 0;  // the file system's own clock ticks

    friend bool operator==(const SaveFileEntry&, const SaveFileEntry&) = default;
};

// The saves of `folder`: its regular files whose names end in ".d2s" (in any
// case), sorted by path. Empty when the folder cannot be read.
std::vector<SaveFileEntry> ListSaveFiles(const std::string& folder);

// What a new listing of the folder changes in the list.
struct FolderChanges {
    std::vector<std::string> removed;    // rows whose file is gone
    std::vector<SaveFileEntry> changed;  // rows whose file changed: to be read again
    std::vector<SaveFileEntry> added;    // files without a row: to be read
};

// The list of a save folder's characters: one row per file, in the order
// rows were added, each with the summary read of it. It follows the folder
// through listings: only files that are new or changed since they were read
// are read again. The window's table model shows these rows.
class SaveFolderList {
public:
    struct Row {
        SaveFileEntry entry;
        SaveSummary summary;
    };

    const std::vector<Row>& Rows() const { return rows_; }
    std::optional<std::size_t> IndexOf(const std::string& path) const;

    // What `listing` changes against the rows and the files being read.
    FolderChanges Compare(const std::vector<SaveFileEntry>& listing) const;

    // Marks files as being read, so that a listing taken meanwhile does not
    // ask for them again while they are unchanged.
    void Reading(const std::vector<SaveFileEntry>& entries);
    // A file read: its row is added, or replaced when it has one. Returns the
    // row's index and whether it is new. A summary of a file no longer being
    // read (removed meanwhile) is dropped: no value.
    struct Placed {
        std::size_t index;
        bool added;
    };
    std::optional<Placed> Read(const SaveFileEntry& entry, SaveSummary summary);
    // Removes the row of `path`; returns the index it had.
    std::optional<std::size_t> Remove(const std::string& path);
    // Forgets the files being read (a read was stopped).
    void StopReading() { reading_.clear(); }
    std::size_t ReadingCount() const { return reading_.size(); }
    void Clear();

private:
    void reindexFrom(std::size_t first);

    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t> index_;
    std::unordered_map<std::string, SaveFileEntry> reading_;
};

}  // namespace tallowby
