// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tallowby {

// Faults a test can make the writer meet: the open, one numbered write
// (0-based, counting every Write call), the flush or the rename before the
// hook runs; the named temporary file instead of the unnamed one, as on a file
// system that has no unnamed files; an unnamed file that cannot be given a
// name; the step that puts the new file in the target's place, after the
// hook; a file system that cannot exchange two names in one step; one that
// gives no leases; and the read of the target's current bytes.
struct WriteFaults {
    bool failOpen = false;
    int failWrite = -1;
    bool failFlush = false;
    bool failRename = false;
    bool namedTemporary = false;
    bool failLink = false;
    bool failReplace = false;
    bool noExchange = false;
    bool noLease = false;
    bool failReadCurrent = false;
};

// What the target holds the moment before it is replaced or rewritten, read
// by the writer itself: where the system gives a lease, while it holds one,
// so that no other program has the file open between the reading and the
// replacement.
struct CurrentFile {
    bool exists = false;
    const std::vector<std::uint8_t>* bytes = nullptr;  // null when it could not be read
    int error = 0;                                     // the system's error number of a failed read
};

// Called once the new contents are complete, before the target is read for
// its replacement; false stops the save and leaves the target as it was.
using BeforeReplaceHook = std::function<bool(const std::string& target)>;

// Called with what the target holds, just before it is replaced or
// rewritten; false stops the save and leaves the target as it was. A backup
// of the old file is made here, while the writer holds no lease. It is called
// again when the file changed meanwhile, once for each version it holds.
using KeepCurrentHook = std::function<bool(const CurrentFile& current)>;

// Called once the new file has taken the target's place, with the bytes of
// the very file it took the place of, read from that file after it went (a
// version another program wrote after the BeforeReplaceHook read the target
// is among them). False puts that file back in the target's place and fails
// the save. Not called for a target that did not exist.
using AfterReplaceHook = std::function<bool(std::span<const std::uint8_t> replaced)>;

// Called with the bytes of a temporary file that a killed save left beside
// the target (what it was writing, or the file it had just replaced), before
// the file is removed; false keeps the file where it is.
using StaleTemporaryHook = std::function<bool(std::span<const std::uint8_t> bytes)>;

// Writes a file so that a failure never harms the file already on disk: the
// bytes go to a temporary file in the target's folder, which replaces the
// target only when every write and the flush succeeded. On Linux the
// temporary file has no name until it is complete; a new target gets the
// file under its own name at once, an existing one has its name exchanged
// with the new file's in one step, so that the file that went out is still
// there to be read (and backed up) whoever wrote it last. A temporary file
// that a killed save left is removed at the next save in its folder; one
// that a running save holds (each holds a lock on its own) stays.
//
// A file that another program holds open (a game writing it in place: open,
// truncate, write, close) is never replaced or rewritten: on Linux the writer
// takes a write lease on the target, which the system grants only while no
// other program has the file open and breaks when one opens it; it reads the
// file, lets the KeepCurrentHook back it up and replaces it only while the
// lease holds, and puts the old file back when a program opened it during the
// exchange. Meanwhile it waits (SetWaitForOthers), then fails with EBUSY.
// Where the file system gives no lease the file is replaced as before, and
// the AfterReplaceHook sees what went out; an empty file found there is
// waited on as a write that has only begun. On Windows the other program's
// open file makes the replacement fail with a sharing violation: EBUSY too.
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
    // The hook run with what the target holds, just before it goes.
    void SetKeepCurrent(KeepCurrentHook hook) { keepCurrent_ = std::move(hook); }
    // How long Commit waits for another program that holds the target open
    // before it fails with EBUSY.
    void SetWaitForOthers(std::chrono::milliseconds wait) { wait_ = wait; }
    // The hook run with the bytes of the file the new one replaced.
    void SetAfterReplace(AfterReplaceHook hook) { afterReplace_ = std::move(hook); }
    // The hook run by Open for each temporary file a killed save left.
    void SetStaleTemporary(StaleTemporaryHook hook) { staleTemporary_ = std::move(hook); }
    // Never replaces an existing file: Commit fails (Error() is EEXIST) when
    // the target exists by then.
    void SetNoReplace(bool noReplace) { noReplace_ = noReplace; }
    // Whether Open first removes what killed writes of the same file left
    // (RemoveStaleTemporaries); off for a caller that has cleared the
    // folder itself (RemoveStaleTemporariesIn) since it last changed.
    void SetStaleScan(bool scan) { staleScan_ = scan; }
    // The mode a new target is created with (an existing one keeps its own).
    void SetNewFileMode(unsigned mode) { newFileMode_ = mode; }
    // The system's error number of the step that failed (0 when none was
    // given, as for a refusal or a hook that said no).
    int Error() const { return error_; }
    // Whether Open found the folder closed and the file is rewritten in place.
    bool WritesInPlace() const { return inPlace_; }
    // The file the writer writes: the target with its links followed.
    const std::string& TargetPath() const { return target_; }

private:
    bool openTemporary();
    bool openNamedTemporary();
    bool writeOut();
    bool keepOwnerAndMode();
    bool nameTemporary();
    // What one attempt at replacing an existing target came to.
    enum class Step { Done, Failed, Busy, Again };
    bool placeFile();
    bool placeNewFile(bool& exists);
    Step replaceExisting(bool mayWait);
    Step exchangeWithTarget(int old, bool leased, const std::vector<std::uint8_t>& current);
    Step replaceWithoutExchange(int old, bool leased, const std::vector<std::uint8_t>& current);
    Step readAndKeep(int fd, bool leased, bool mayWait, std::vector<std::uint8_t>& current);
    Step rewriteOnce(bool mayWait);
    bool rewriteInPlace();
    bool keepCurrent(const CurrentFile& current) const { return !keepCurrent_ || keepCurrent_(current); }
    bool fail(int error);

    std::string target_;
    std::string tempPath_;
    const WriteFaults* faults_;
    BeforeReplaceHook beforeReplace_;
    KeepCurrentHook keepCurrent_;
    std::chrono::milliseconds wait_{0};
    AfterReplaceHook afterReplace_;
    StaleTemporaryHook staleTemporary_;
    bool noReplace_ = false;
    bool staleScan_ = true;
    unsigned newFileMode_ = 0666;
    int error_ = 0;
    int fd_ = -1;
    bool unnamed_ = false;
    std::uint64_t oldInode_ = 0;
    std::uint64_t tempInode_ = 0;  // the inodes the temporary file's name records
    std::uint64_t tempNamedFor_ = 0;
    std::optional<std::vector<std::uint8_t>>
        keptBytes_;  // what the KeepCurrentHook kept last  // the target's, once it is opened for its replacement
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

// Removes the temporary files that saves killed before their end left in the
// folder of `target`: its own (".NAME.tallowby-A-B-xxxxxxxx.tmp") and the
// short ones of any file whose name leaves no room for the long form
// (".tallowby-A-B-xxxxxxxx.tmp"), A and B the inodes recorded when the file
// was named. Only a file of this user whose inode is one its name records
// goes (any, when both are 0: a file named before it had one). One that a
// running save holds stays, and so do all other files; so does one that
// `keep` (given its bytes first) says no to.
void RemoveStaleTemporaries(const std::string& target, const StaleTemporaryHook& keep = nullptr);
// The same for every file of `folder` at once: each temporary file a killed
// write left there, of any file, goes unless a running write holds it (and
// only Tallowby's own, as above).
void RemoveStaleTemporariesIn(const std::string& folder);

// The name a save gives a temporary file of `target` whose inode is `inode`
// (0: not known), in the target's folder.
std::string OwnTemporaryName(const std::string& target, std::uint64_t inode);

// The path a save of `target` writes to: a symbolic link is followed to the
// file it points to, also when that file does not exist yet.
std::string SaveDestination(const std::string& target);

}  // namespace tallowby
