// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tallowby {

// Faults a test can make the writer meet: the open, one numbered write
// (0-based, counting every Write call), the flush or the rename; the named
// temporary file instead of the unnamed one, as on a file system that has no
// unnamed files; and an unnamed file that cannot be given a name.
struct WriteFaults {
    bool failOpen = false;
    int failWrite = -1;
    bool failFlush = false;
    bool failRename = false;
    bool namedTemporary = false;
    bool failLink = false;
};

// Called once the new contents are complete, just before the target is
// replaced or rewritten; false stops the save and leaves the target as it
// was. A backup of the old file is made here.
using BeforeReplaceHook = std::function<bool(const std::string& target)>;

// Writes a file so that a failure never harms the file already on disk: the
// bytes go to a temporary file in the target's folder, which replaces the
// target only when every write and the flush succeeded. On Linux the
// temporary file has no name until it is complete, so a save that is killed
// leaves nothing behind; where it must have a name, a temporary file of the
// same target that an earlier killed save left is removed at the next save.
//
// The target's own write permission is asked first: a file that nobody may
// write (no write bit at all, even for the administrator) or that this user
// may not write is refused. A replaced file keeps its owner, group and mode.
// When the folder takes no new file but the target may be written, the file
// is rewritten in place instead, after the BeforeReplaceHook.
class SafeFileWriter {
public:
    explicit SafeFileWriter(const std::string& target, const WriteFaults* faults = nullptr);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Checks the target and creates the temporary file beside it.
    bool Open();
    // Appends bytes; false when the write failed (nothing further is written).
    // The bytes reach the disk in Commit, so its failure reports a full disk.
    bool Write(std::span<const std::uint8_t> bytes);
    // Flushes the data to the disk and puts the file in the target's place.
    bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Abandon();

    // The hook run just before the target is replaced or rewritten.
    void SetBeforeReplace(BeforeReplaceHook hook) { beforeReplace_ = std::move(hook); }
    // Whether Open found the folder closed and the file is rewritten in place.
    bool WritesInPlace() const { return inPlace_; }
    // The temporary file's name; empty while it has none (an unnamed file, or
    // writing in place).
    const std::string& TemporaryPath() const { return tempPath_; }

private:
    bool openTemporary();
    bool openNamedTemporary();
    bool writeOut();
    bool keepOwnerAndMode();
    bool replaceTarget();
    bool rewriteInPlace();

    std::string target_;
    std::string tempPath_;
    const WriteFaults* faults_;
    BeforeReplaceHook beforeReplace_;
    int fd_ = -1;
    bool unnamed_ = false;
    bool inPlace_ = false;
    std::vector<std::uint8_t> bytes_;  // the new contents, written out by Commit
    bool targetExists_ = false;
    unsigned targetMode_ = 0;
    long long targetOwner_ = -1;
    long long targetGroup_ = -1;
    int writes_ = 0;
    bool failed_ = false;
};

// Tests set this to make every save and item-file write meet the given faults;
// null (the default) means no faults.
void SetWriteFaultsForTesting(const WriteFaults* faults);
const WriteFaults* CurrentWriteFaults();

// Removes the temporary files of `target` that saves killed before their end
// left in its folder (".NAME.xxxxxxxx.tmp"); other files stay.
void RemoveStaleTemporaries(const std::string& target);

}  // namespace tallowby
