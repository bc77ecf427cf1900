// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "savefolder/savefolderlist.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "base/utf8path.h"

namespace tallowby {

namespace {

// Lists the saves of a folder and keeps a table of rows in step with it. The intended round is
// ListSaveFiles, then Compare to learn what differs, Reading to mark the files about to be read,
// and Read to place a summary that arrives, while Remove takes out rows whose file is gone. The
// rows, the path index and the set of files being read are shared by these methods. The index must
// give the current position of each row, so a change to the rows has to update it as well.
bool HasSaveExtension(const std::string& name) {
    constexpr std::string_view kExtension = ".d2s";
    // A name that is nothing but the extension is refused. The test also keeps the subtraction
    // below from wrapping around.
    if (name.size() <= kExtension.size()) return false;
    for (std::size_t i = 0; i < kExtension.size(); ++i) {
        char c = name[name.size() - kExtension.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kExtension[i]) return false;
    }
    return true;
}

}  // namespace

std::vector<SaveFileEntry> ListSaveFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<SaveFileEntry> entries;
    if (folder.empty()) return entries;
    std::error_code ec;
    fs::directory_iterator it(PathFromUtf8(folder), ec);
    // With an error code nothing is thrown here: a folder that cannot be opened gives no entries,
    // and an error midway ends the loop with the entries found so far.
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string path = Utf8FromPath(it->path());
        if (!HasSaveExtension(Utf8FromPath(it->path().filename()))) continue;
        // A separate error code, so that a file which vanishes or cannot be queried is skipped
        // without ending the listing.
        std::error_code entryError;
        // A link to a save is listed as the save it leads to.
        if (!it->is_regular_file(entryError) || entryError) continue;
        SaveFileEntry entry{path, 0, 0};
        entry.size = it->file_size(entryError);
        if (entryError) continue;
        const auto time = it->last_write_time(entryError);
        if (entryError) continue;
        entry.modifiedTicks = static_cast<std::int64_t>(time.time_since_epoch().count());
        entries.push_back(std::move(entry));
    }
    // The file system gives entries in no fixed order; sorting makes two listings of an unchanged
    // folder equal.
    std::sort(entries.begin(), entries.end(),
              [](const SaveFileEntry& a, const SaveFileEntry& b) { return a.path < b.path; });
    return entries;
}

std::optional<std::size_t> SaveFolderList::IndexOf(const std::string& path) const {
    const auto it = index_.find(path);
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

FolderChanges SaveFolderList::Compare(const std::vector<SaveFileEntry>& listing) const {
    FolderChanges changes;
    // How many rows and files being read the listing names: when it names
    // them all, none is gone and no set of the listed paths is needed.
    std::size_t rowsListed = 0;
    // The counts rely on the listing naming a path once, as ListSaveFiles does: a path given twice
    // could make up for a missing one. A file may count in both, when it has a row and is being
    // read again.
    std::size_t readingListed = 0;
    for (const SaveFileEntry& entry : listing) {
        const auto row = index_.find(entry.path);
        if (row != index_.end()) ++rowsListed;
        // A file being read is compared with the state asked for, not with its row, which is still
        // the old one. With a row of size 100 and a read under way for size 120, a listing of 120
        // asks for nothing, and one of 130 asks for another read.
        if (const auto reading = reading_.find(entry.path); reading != reading_.end()) {
            ++readingListed;
            // Changed again while being read: read once more.
            if (!(reading->second == entry)) changes.changed.push_back(entry);
            continue;
        }
        if (row == index_.end())
            changes.added.push_back(entry);
        else if (!(rows_[row->second].entry == entry))
            changes.changed.push_back(entry);
    }
    if (rowsListed == rows_.size() && readingListed == reading_.size()) return changes;
    std::unordered_set<std::string> listed;
    listed.reserve(listing.size());
    for (const SaveFileEntry& entry : listing) listed.insert(entry.path);
    for (const Row& row : rows_)
        if (!listed.count(row.entry.path)) changes.removed.push_back(row.entry.path);
    // Files being read that also have a row were handled by the loop above; without the second
    // test they would be reported twice.
    for (const auto& [path, entry] : reading_)
        if (!listed.count(path) && !index_.count(path)) changes.removed.push_back(path);
    return changes;
}

void SaveFolderList::Reading(const std::vector<SaveFileEntry>& entries) {
    reading_.reserve(reading_.size() + entries.size());
    // A newer state replaces the one asked for before, which makes Read drop the older summary
    // when it arrives.
    for (const SaveFileEntry& entry : entries) reading_[entry.path] = entry;
}

std::optional<SaveFolderList::Placed> SaveFolderList::Read(const SaveFileEntry& entry, SaveSummary summary) {
    const auto reading = reading_.find(entry.path);
    if (reading == reading_.end()) return std::nullopt;
    // A summary of an older state than the one last asked for waits for the newer one.
    if (!(reading->second == entry)) return std::nullopt;
    reading_.erase(reading);
    if (const auto at = index_.find(entry.path); at != index_.end()) {
        // Replaced in place, so the row keeps its index and no other row moves.
        rows_[at->second] = Row{entry, std::move(summary)};
        return Placed{at->second, false};
    }
    const std::size_t index = rows_.size();
    rows_.push_back(Row{entry, std::move(summary)});
    index_[entry.path] = index;
    return Placed{index, true};
}

std::optional<std::size_t> SaveFolderList::Remove(const std::string& path) {
    // Done even when the path has no row, so that a summary still on its way is dropped by Read
    // instead of bringing the file back.
    reading_.erase(path);
    const auto at = index_.find(path);
    if (at == index_.end()) return std::nullopt;
    const std::size_t index = at->second;
    index_.erase(at);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    // The rows behind the gap moved down by one: after removing row 2 of 5, the former rows 3 and
    // 4 are 2 and 3. Removing the last row leaves nothing to renumber.
    reindexFrom(index);
    return index;
}

void SaveFolderList::Clear() {
    rows_.clear();
    index_.clear();
    reading_.clear();
}

void SaveFolderList::reindexFrom(std::size_t first) {
    for (std::size_t i = first; i < rows_.size(); ++i) index_[rows_[i].entry.path] = i;
}

}  // namespace tallowby
