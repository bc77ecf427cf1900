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
    std::string path;  // the copy itself
    std::uint64_t sequence =
        0;                     // the store's count of the file's copies, from the copy's name (0: named by time alone)
    std::int64_t takenAt = 0;  // seconds since 1970-01-01 UTC, from the copy's name
    int counter = 1;           // for a copy named by time alone: 1 for the first of its second, then 2, 3, ...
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
    std::uint32_t gold = 0;
    std::uint32_t stashGold = 0;
    std::uint16_t itemCount = 0;
};

// The copies Tallowby keeps of character files before a save replaces them.
// They live outside the game's save folder (the game lists every save there),
// under the user's data folder: one folder per character file, named by the
// file's base name (its first 100 bytes), a dash and the first 64 bits of the
// SHA-256 digest of its absolute path's UTF-8 bytes as 16 lower-case
// hexadecimal digits ("Tallowby-3fa2c1d09b7e4a55"; on Windows the path as
// Windows compares paths). The folder holds a text file `origin` with that
// absolute path and a line end, and the copies: each a file of its own, never
// a second name of the character file, named by a sequence number the store
// counts up and the UTC time it was taken ("000042-20261218T153012Z.d2s").
// The sequence orders the copies whatever the clock says, and a name once
// written is never written again. A folder is used only when its origin names
// the file exactly; it is made whole, origin first, under a temporary name.
// The newest `kept` copies stay, and the oldest copy ever taken: the
// character as it was before Tallowby first changed it.
class BackupStore {
public:
    static constexpr int kDefaultKept = 50;
    // The highest sequence number a copy is named by (18 digits).
    static constexpr std::uint64_t kMaxSequence = 999'999'999'999'999'999;

    // What Take did.
    struct TakeResult {
        enum class Outcome { Taken, AlreadyKept, NothingToKeep, Failed } outcome = Outcome::Failed;
        std::string path;  // the new copy (Taken)
        Text problem;      // why nothing could be kept (Failed)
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
    // The text two absolute paths of one file share: the path itself, on
    // Windows the path as Windows compares paths.
    static std::string PathKey(const std::string& absolutePath);
    // "base-hash" for an absolute path.
    static std::string FolderName(const std::string& absolutePath);
    // The name of the `sequence`th copy, taken at `takenAt` (seconds, UTC).
    static std::string CopyName(std::uint64_t sequence, std::int64_t takenAt);
    // The sequence, time and counter of a copy's file name; no value for any
    // other name. Names of time alone ("20261218T153012Z-2.d2s", written by
    // earlier versions) have sequence 0.
    struct CopyNameParts {
        std::uint64_t sequence = 0;
        std::int64_t takenAt = 0;
        int counter = 1;
        bool operator==(const CopyNameParts&) const = default;
    };
    static std::optional<CopyNameParts> ParseCopyName(std::string_view name);
    // A time as "2026-12-18T15:30:12Z".
    static std::string UtcText(std::int64_t takenAt);

    // The folder holding the copies of `file`. Another file's folder of the
    // same name (told by its origin), or one without an origin, is passed
    // over for "name-hash-2" and on.
    std::string FolderFor(const std::string& file) const;

    // The copies of `file`, newest first, from every folder whose origin
    // names it. A folder of its name whose origin cannot be read stops the
    // list: `problem` says so.
    std::vector<BackupCopy> List(const std::string& file, Text* problem = nullptr) const;

    // Keeps `bytes`, the current contents of `file`, as its newest copy unless
    // they equal the newest copy already or are empty (NothingToKeep), then drops the copies beyond the
    // rule of the newest `kept` and the oldest. The copy is no more readable
    // than the file.
    TakeResult Take(const std::string& file, std::span<const std::uint8_t> bytes) const;
    TakeResult Take(const std::string& file, std::span<const std::uint8_t> bytes,
                    std::chrono::system_clock::time_point now) const;

    // What a copy holds; not readable when it cannot be read or its bytes are
    // not a character.
    static BackupSummary Summarize(const std::string& copyPath);

    // Puts a copy back in the place of `file`, written atomically. With
    // `keepCurrent`, the current file is kept as a copy first (and any
    // version another program wrote until the moment it was replaced), and
    // nothing is written when that fails. A file that holds the copy's bytes
    // already is left as it is. A file another program holds open is waited
    // on for `wait`, then left to it (MessageId::FileBusy). Returns the
    // problem, or no value on success.
    std::optional<Text> Restore(const std::string& file, const BackupCopy& copy, bool keepCurrent,
                                std::chrono::milliseconds wait = std::chrono::milliseconds(1000)) const;

private:
    std::optional<std::string> folderFor(const std::string& absolute, bool create, Text* problem) const;
    void prune(const std::vector<BackupCopy>& newestFirst) const;

    std::string root_;
    int kept_;
};

}  // namespace tallowby
