// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace tallowby {

// Faults a test can make the writer meet: the open, one numbered write
// (0-based, counting every Write call), the flush or the rename.
struct WriteFaults {
    bool failOpen = false;
    int failWrite = -1;
    bool failFlush = false;
    bool failRename = false;
};

// Writes a file so that a failure never harms the file already on disk: the
// bytes go to a temporary file in the target's folder, which replaces the
// target only when every write and the flush succeeded. A writer that is not
// committed removes its temporary file when it goes.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string target, const WriteFaults* faults = nullptr);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Creates the temporary file beside the target.
    bool Open();
    // Appends bytes; false when the write failed (nothing further is written).
    bool Write(std::span<const std::uint8_t> bytes);
    // Flushes the data to the disk and puts the file in the target's place.
    bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Abandon();

    const std::string& TemporaryPath() const { return tempPath_; }

private:
    std::string target_;
    std::string tempPath_;
    const WriteFaults* faults_;
    std::FILE* file_ = nullptr;
    int writes_ = 0;
    bool failed_ = false;
};

// Tests set this to make every save and item-file write meet the given faults;
// null (the default) means no faults.
void SetWriteFaultsForTesting(const WriteFaults* faults);
const WriteFaults* CurrentWriteFaults();

}  // namespace tallowby
