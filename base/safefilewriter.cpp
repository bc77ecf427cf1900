// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "base/safefilewriter.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <new>
#include <random>
#include <system_error>

#include "base/utf8path.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "base/windowsfiles.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallowby {
namespace fs = std::filesystem;

namespace {
const WriteFaults* g_faults = nullptr;

// The path the data really go to: a symbolic link is followed, so that saving
// through a link replaces the file it points to and keeps the link.
fs::path ResolvedTarget(const std::string& target) {
    std::error_code ec;
    fs::path path = PathFromUtf8(target);
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) return resolved;
    }
    return path;
}

std::string RandomSuffix() {
    static std::mt19937_64 rng{static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count())};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s;
    for (int i = 0; i < 8; ++i) s.push_back(digits[rng() % 36]);
    return s;
}

constexpr std::size_t kSuffixLength = 8;
constexpr const char* kTemporaryEnd = ".tmp";

fs::path FolderOf(const fs::path& target) {
    fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// ".NAME.xxxxxxxx.tmp" beside the target.
fs::path TemporaryName(const fs::path& target) {
    return FolderOf(target) / PathFromUtf8("." + Utf8FromPath(target.filename()) + "." + RandomSuffix() + kTemporaryEnd);
}

bool IsTemporaryOf(const std::string& name, const std::string& targetName) {
    const std::string prefix = "." + targetName + ".";
    const std::string end = kTemporaryEnd;
    if (name.size() != prefix.size() + kSuffixLength + end.size()) return false;
    if (!name.starts_with(prefix) || !name.ends_with(end)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       name.end() - static_cast<std::ptrdiff_t>(end.size()),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// ---- The file operations of each platform ------------------------------------

#ifdef _WIN32
int OpenNewFile(const fs::path& path, bool) {
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IWRITE | _S_IREAD);
}
int OpenExistingFile(const fs::path& path) { return _wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT); }
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        const int n = _write(fd, bytes.data(), chunk);
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}
bool SyncFile(int fd) { return WindowsFiles::FlushToDisk(fd); }
bool TruncateFile(int fd, std::size_t size) { return _chsize_s(fd, static_cast<long long>(size)) == 0; }
void CloseFile(int fd) {
    if (fd >= 0) _close(fd);  // the C runtime stops the program on a descriptor that is none
}
#else
int OpenNewFile(const fs::path& path, bool ownerOnly) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
}
int OpenExistingFile(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY); }
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}
bool SyncFile(int fd) { return ::fsync(fd) == 0; }
bool TruncateFile(int fd, std::size_t size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0; }
void CloseFile(int fd) { ::close(fd); }

// Writes the folder's entry of a renamed file to the disk as well.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#endif

// Puts the complete temporary file in the target's place in one step.
bool ReplaceTargetWithTemporary(const fs::path& temporary, const fs::path& target) {
#ifdef _WIN32
    return WindowsFiles::Replace(temporary, target);
#else
    std::error_code ec;
    fs::rename(temporary, target, ec);
    return !ec;
#endif
}

}  // namespace

void SetWriteFaultsForTesting(const WriteFaults* faults) { g_faults = faults; }
const WriteFaults* CurrentWriteFaults() { return g_faults; }

void RemoveStaleTemporaries(const std::string& target) {
    const fs::path path = PathFromUtf8(target);
    const std::string name = Utf8FromPath(path.filename());
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (IsTemporaryOf(Utf8FromPath(it->path().filename()), name) && it->is_regular_file(entryError) &&
            !it->is_symlink(entryError))
            fs::remove(it->path(), entryError);
    }
}

SafeFileWriter::SafeFileWriter(const std::string& target, const WriteFaults* faults)
    : target_(Utf8FromPath(ResolvedTarget(target))), faults_(faults ? faults : g_faults) {}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Open() {
    if (faults_ && faults_->failOpen) return false;
    const fs::path target = PathFromUtf8(target_);
#ifdef _WIN32
    std::error_code ec;
    const auto status = fs::status(target, ec);
    targetExists_ = !ec && fs::exists(status);
    if (targetExists_) {
        // A read-only file is never replaced.
        if (!fs::is_regular_file(status) || WindowsFiles::IsReadOnly(target)) return false;
    }
#else
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        // Only a regular file is replaced. One that nobody may write is
        // refused even for the administrator, whom the system would let
        // through; anyone else needs write access by the effective ids.
        if (!S_ISREG(info.st_mode)) return false;
        if ((info.st_mode & 0222) == 0) return false;
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
        targetExists_ = true;
        targetMode_ = info.st_mode & 07777;
        targetOwner_ = info.st_uid;
        targetGroup_ = info.st_gid;
    } else if (errno != ENOENT) {
        return false;
    }
#endif
    RemoveStaleTemporaries(target_);
    if (openTemporary()) return true;
    // A folder that takes no new file, holding a file that may be written:
    // the file is rewritten in place.
    if (targetExists_ && (errno == EACCES || errno == EPERM)) {
        inPlace_ = true;
        return true;
    }
    return false;
}

bool SafeFileWriter::openTemporary() {
    const fs::path target = PathFromUtf8(target_);
#if defined(O_TMPFILE)
    if (!(faults_ && faults_->namedTemporary)) {
        // An unnamed file in the target's folder: it vanishes with the
        // program if the save never ends.
        fd_ = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, targetExists_ ? 0600 : 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
            return true;
        }
        // A folder closed to this user takes no named file either; other
        // errors mean a file system without unnamed files.
        if (errno == EACCES || errno == EPERM || errno == EROFS) return false;
    }
#endif
    return openNamedTemporary();
}

bool SafeFileWriter::openNamedTemporary() {
    const fs::path target = PathFromUtf8(target_);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path temp = TemporaryName(target);
        // Exclusive: fail rather than reuse a file that already exists.
        fd_ = OpenNewFile(temp, targetExists_);
        if (fd_ >= 0) {
            tempPath_ = Utf8FromPath(temp);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool SafeFileWriter::writeOut() {
    return WriteAll(fd_, bytes_) && !(faults_ && faults_->failFlush) && SyncFile(fd_) && keepOwnerAndMode();
}

bool SafeFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (failed_ || (fd_ < 0 && !inPlace_)) return false;
    const int index = writes_++;
    if (faults_ && faults_->failWrite == index) {
        failed_ = true;
        return false;
    }
    // The bytes are kept until Commit writes them out in one go.
    try {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    } catch (const std::bad_alloc&) {
        failed_ = true;
    }
    return !failed_;
}

bool SafeFileWriter::keepOwnerAndMode() {
    if (!targetExists_) return true;
#ifdef _WIN32
    return true;  // the attributes go over in WindowsFiles::Replace
#else
    // The owner first: a change of owner clears the set-id bits, which the
    // mode then restores. Only the administrator may give a file away; a
    // user who may not keep the owner still keeps the group where possible.
    if (::fchown(fd_, static_cast<uid_t>(targetOwner_), static_cast<gid_t>(targetGroup_)) != 0) {
        if (errno != EPERM) return false;
        if (::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(targetGroup_)) != 0 && errno != EPERM)
            return false;
    }
    return ::fchmod(fd_, static_cast<mode_t>(targetMode_)) == 0;
#endif
}

bool SafeFileWriter::replaceTarget() {
    const fs::path target = PathFromUtf8(target_);
#if defined(O_TMPFILE)
    if (unnamed_) {
        // The complete file gets a temporary name, then replaces the target
        // in one rename (a link cannot replace an existing file).
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        const bool mayLink = !(faults_ && faults_->failLink);
        for (int attempt = 0; mayLink && attempt < 16 && tempPath_.empty(); ++attempt) {
            const fs::path temp = TemporaryName(target);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                (errno != EEXIST && ::linkat(fd_, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0))
                tempPath_ = Utf8FromPath(temp);
            else if (errno != EEXIST)
                break;
        }
        if (tempPath_.empty()) {
            // No way to name the file (no /proc, no right to link by
            // descriptor): the bytes go to a named temporary file instead.
            CloseFile(fd_);
            fd_ = -1;
            unnamed_ = false;
            if (!openNamedTemporary() || !writeOut()) return false;
        }
    }
#endif
    // Closed first: Windows moves no file that is still open.
    CloseFile(fd_);
    fd_ = -1;
    if (!ReplaceTargetWithTemporary(PathFromUtf8(tempPath_), target)) return false;
    tempPath_.clear();
#ifndef _WIN32
    SyncFolder(FolderOf(target));
#endif
    return true;
}

bool SafeFileWriter::rewriteInPlace() {
    if (faults_ && faults_->failRename) return false;
    if (beforeReplace_ && !beforeReplace_(target_)) return false;
    const int fd = OpenExistingFile(PathFromUtf8(target_));
    if (fd < 0) return false;
    // The new bytes go over the old ones before the file is cut to their
    // length, so that a file system with no room left fails no sooner than
    // it must.
    const bool ok = WriteAll(fd, bytes_) && TruncateFile(fd, bytes_.size()) &&
                    !(faults_ && faults_->failFlush) && SyncFile(fd);
    CloseFile(fd);
    return ok;
}

bool SafeFileWriter::Commit() {
    if (failed_ || (fd_ < 0 && !inPlace_)) {
        Abandon();
        return false;
    }
    if (inPlace_) {
        const bool ok = rewriteInPlace();
        bytes_.clear();
        inPlace_ = false;
        return ok;
    }
    bool ok = writeOut();
    ok = ok && !(faults_ && faults_->failRename);
    // The seam where the old file is backed up, just before it is replaced.
    ok = ok && (!beforeReplace_ || beforeReplace_(target_));
    ok = ok && replaceTarget();
    bytes_.clear();
    if (!ok) {
        Abandon();
        return false;
    }
    return true;
}

void SafeFileWriter::Abandon() {
    if (fd_ >= 0) {
        CloseFile(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        std::error_code ec;
        fs::remove(PathFromUtf8(tempPath_), ec);
        tempPath_.clear();
    }
    bytes_.clear();
}

}  // namespace tallowby
