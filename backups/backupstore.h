// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace tallowby {

// One kept copy of a character file.
struct BackupCopy {
    std::string path;        // the copy itself
    std::int64_t takenAt = 0;  // seconds since 1970-01-01 UTC, from the copy's name
    int counter = 1;         // 1 for the first copy of its second, then 2, 3, ...
    std::uint64_t size = 0;
};

// What a copy holds, read through the character document: whether it is a
// character at all, and the values the restore list shows.
struct BackupSummary {
    bool readable = false;
    std::string name;  // the file's 8-bit text, as stored
    int charClass = 0;
    std::uint32_t level = 0;
    std::uint32_t experience = 0;
    std::uint16_t itemCount = 0;
};

// The copies Tallowby keeps of character files before a save replaces them.
// They live outside the game's save folder (the game lists every save there),
// under the user's data folder: one folder per character file, named by the
// file's base name, a dash and the FNV-1a 32-bit hash of its absolute path's
// UTF-8 bytes as 8 lower-case hexadecimal digits ("Tallowby-3fa2c1d0"). The
// folder holds a text file `origin` with that absolute path, and the copies,
// named by the UTC time they were taken ("20261218T153012Z.d2s", with "-2",
// "-3" ... appended when several fall in one second). Each copy is written
// atomically, like a save. The newest `kept` copies stay, and the oldest
// copy ever taken: the character as it was before Tallowby first changed it.
class BackupStore {
public:
    static constexpr int kDefaultKept = 50;

    // What Take did.
    struct TakeResult {
        enum class Outcome { Taken, AlreadyKept, Failed } outcome = Outcome::Failed;
        std::string path;     // the new copy (Taken)
        Text problem;         // why nothing could be kept (Failed)
    };

    // The user's backup folder: $XDG_DATA_HOME/Tallowby/backups (an absolute
    // $XDG_DATA_HOME, else ~/.local/share); on Windows
    // %LOCALAPPDATA%\Tallowby\backups. No value when neither can be found.
    static std::optional<std::string> DefaultRoot();

    // A store under `root`, keeping the newest `kept` copies (at least 1) of
    // each file beside the oldest.
    explicit BackupStore(std::string root, int kept = kDefaultKept);

    const std::string& Root() const { return root_; }
    int Kept() const { return kept_; }

    // The absolute form of a file name, as the store names files by.
    static std::string AbsolutePath(const std::string& file);
    // "base-hash" for an absolute path.
    static std::string FolderName(const std::string& absolutePath);
    // The name of a copy taken at `takenAt` (seconds, UTC), the `counter`th of its second.
    static std::string CopyName(std::int64_t takenAt, int counter);
    // The time and counter of a copy's file name; no value for any other name.
    static std::optional<std::pair<std::int64_t, int>> ParseCopyName(std::string_view name);
    // A time as "2026-12-18T15:30:12Z".
    static std::string UtcText(std::int64_t takenAt);

    // The folder holding the copies of `file`. Another file's folder of the
    // same name (told by its origin) is passed over for "name-hash-2" and on.
    std::string FolderFor(const std::string& file) const;

    // The copies of `file`, newest first.
    std::vector<BackupCopy> List(const std::string& file) const;

    // Keeps `bytes`, the current contents of `file`, as its newest copy unless
    // they equal the newest copy already, then drops the copies beyond the
    // rule of the newest `kept` and the oldest. `fileGoesAway` says that a new
    // file is about to take the file's place (it is not rewritten in place):
    // the store may then keep the old file under a second name instead of
    // writing its bytes again.
    TakeResult Take(const std::string& file, std::span<const std::uint8_t> bytes, bool fileGoesAway = false) const;
    TakeResult Take(const std::string& file, std::span<const std::uint8_t> bytes,
                    std::chrono::system_clock::time_point now, bool fileGoesAway = false) const;

    // What a copy holds; not readable when it cannot be read or its bytes are
    // not a character.
    static BackupSummary Summarize(const std::string& copyPath);

    // Puts a copy back in the place of `file`, written atomically. With
    // `keepCurrent`, the current file is kept as a copy first and nothing is
    // written when that fails. Returns the problem, or no value on success.
    std::optional<Text> Restore(const std::string& file, const BackupCopy& copy, bool keepCurrent) const;

private:
    std::optional<std::string> folderFor(const std::string& absolute, bool create, Text* problem) const;
    void prune(const std::vector<BackupCopy>& newestFirst) const;

    std::string root_;
    int kept_;
};

}  // namespace tallowby
