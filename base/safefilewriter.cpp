// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "base/safefilewriter.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>

#include "base/utf8path.h"
#include "base/wholefile.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "base/windowsfiles.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <mutex>
#endif

namespace tallowby {
namespace fs = std::filesystem;

namespace {
const WriteFaults* g_faults = nullptr;

// Links are followed this many times before a target counts as a loop.
constexpr int kMaxLinks = 40;
// The longest file name most file systems take.
constexpr std::size_t kMaxNameLength = 255;

std::string RandomSuffix() {
    static std::mt19937_64 rng{static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                               static_cast<std::uint64_t>(std::random_device{}())};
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

// The mark of Tallowby's own temporary files, so that no other program's
// file of a similar name is ever taken for one.
constexpr std::string_view kOwnMark = "tallowby-";

// ".NAME.tallowby-A-B-xxxxxxxx.tmp" beside the target, or
// ".tallowby-A-B-xxxxxxxx.tmp" when the long form would be too long a name.
// A and B are the numbers (inodes) the file may have: the new file's and,
// once the names are exchanged, the old target's; 0 when not known.
fs::path TemporaryName(const fs::path& target, std::uint64_t inode = 0, std::uint64_t otherInode = 0) {
    const std::string name = Utf8FromPath(target.filename());
    const std::string own = std::string(kOwnMark) + std::to_string(inode) + "-" + std::to_string(otherInode) + "-" +
                            RandomSuffix() + kTemporaryEnd;
    const std::string longForm = "." + name + "." + own;
    return FolderOf(target) / PathFromUtf8(longForm.size() <= kMaxNameLength ? longForm : "." + own);
}

bool IsSuffix(std::string_view text) {
    return text.size() == kSuffixLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}

// The inodes a temporary file's name records.
struct RecordedInodes {
    std::uint64_t inode = 0;
    std::uint64_t otherInode = 0;
    bool Allow(std::uint64_t actual) const {
        return (inode == 0 && otherInode == 0) || actual == inode || actual == otherInode;
    }
};

// "tallowby-A-B-xxxxxxxx": the two numbers.
std::optional<RecordedInodes> ParseOwn(std::string_view text) {
    if (!text.starts_with(kOwnMark)) return std::nullopt;
    text.remove_prefix(kOwnMark.size());
    RecordedInodes recorded;
    for (std::uint64_t* number : {&recorded.inode, &recorded.otherInode}) {
        const auto dash = text.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash > 20) return std::nullopt;
        std::uint64_t value = 0;
        for (const char c : text.substr(0, dash)) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        *number = value;
        text.remove_prefix(dash + 1);
    }
    if (!IsSuffix(text)) return std::nullopt;
    return recorded;
}

// Whether `name` is a temporary file name of `targetName`, or a short one of
// any file; the inodes it records.
std::optional<RecordedInodes> IsTemporaryOf(std::string_view name, const std::string& targetName) {
    const std::string_view end = kTemporaryEnd;
    if (!name.starts_with('.') || !name.ends_with(end)) return std::nullopt;
    name.remove_suffix(end.size());
    name.remove_prefix(1);
    if (auto recorded = ParseOwn(name)) return recorded;
    const std::string prefix = targetName + ".";
    if (!name.starts_with(prefix)) return std::nullopt;
    return ParseOwn(name.substr(prefix.size()));
}

// ---- The file operations of each platform ------------------------------------

#ifdef _WIN32
int OpenNewFile(const fs::path& path, unsigned) {
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IWRITE | _S_IREAD);
}
int OpenExistingFile(const fs::path& path) { return _wopen(path.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT); }
// Reads the whole file from its start.
bool ReadDescriptor(int fd, Bytes& out) {
    out.clear();
    if (_lseeki64(fd, 0, SEEK_SET) != 0) return false;
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const int n = _read(fd, buffer, sizeof buffer);
        if (n < 0) return false;
        if (n == 0) return _lseeki64(fd, 0, SEEK_SET) == 0;
        if (out.size() + static_cast<std::size_t>(n) > kDefaultMaxReadSize) {
            errno = EFBIG;
            return false;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
}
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
// A temporary file is open nowhere when it can be opened for removal: an open
// file cannot be removed there.
int OpenIfHeldByNobody(const fs::path& path) { return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT); }
#else
int OpenNewFile(const fs::path& path, unsigned mode) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
}
int OpenExistingFile(const fs::path& path) { return ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY); }
// Reads the whole file from its start, without moving its offset.
bool ReadDescriptor(int fd, Bytes& out) {
    out.clear();
    std::uint8_t buffer[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (out.size() + static_cast<std::size_t>(n) > kDefaultMaxReadSize) {
            errno = EFBIG;
            return false;
        }
        out.insert(out.end(), buffer, buffer + n);
        at += n;
    }
}
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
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

// Each running save holds a lock on its temporary file, so that a save of
// the same folder in another process tells a live temporary from one that a
// killed save left: the lock goes with the process.
bool Lock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

bool SameFile(int fd, const fs::path& path) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
           opened.st_dev == named.st_dev;
}

// renameat2 with its flags: 1 fails rather than replace the second name, 2
// exchanges the two names in one step. ENOSYS where the system has no such call.
int RenameWithFlags(const fs::path& from, const fs::path& to, unsigned flags) {
#if defined(SYS_renameat2)
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags));
#else
    (void)from, (void)to, (void)flags;
    errno = ENOSYS;
    return -1;
#endif
}
int ExchangeNames(const fs::path& a, const fs::path& b) { return RenameWithFlags(a, b, 2 /* RENAME_EXCHANGE */); }
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    return RenameWithFlags(from, to, 1 /* RENAME_NOREPLACE */);
}

// Closes a descriptor when it goes.
struct Closer {
    explicit Closer(int descriptor) : fd(descriptor) {}
    int fd;
    ~Closer() {
        if (fd >= 0) ::close(fd);
    }
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;
};

bool Unsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP; }

// Opens and locks a temporary file that no running save holds: still the
// file of that name, and free. -1 for any other.
int OpenIfHeldByNobody(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && Lock(fd) && SameFile(fd, path)) return fd;
    ::close(fd);
    return -1;
}
#endif

// A write lease on the target: the system grants it only while no other
// open file refers to the file, and breaks it (keeping the opener waiting
// for a while) as soon as another program opens it.
enum class Lease { Held, Busy, None };

#ifdef __linux__
// The system tells a lease holder of a break by SIGIO, whose default ends the
// program; the writer asks the lease instead, so an unhandled SIGIO is ignored.
void IgnoreLeaseSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (::sigaction(SIGIO, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0) return;
        if (current.sa_handler != SIG_DFL) return;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGIO, &ignore, nullptr);
    });
}
Lease TakeLease(int fd) {
    IgnoreLeaseSignal();
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) return Lease::Held;
    // Another open file of it; any other error is a file system, or a file
    // of another owner, without leases.
    return errno == EAGAIN || errno == EWOULDBLOCK ? Lease::Busy : Lease::None;
}
// Whether the lease is still whole: a break in progress (another program
// opening the file) reads as its weaker kind.
bool LeaseHeld(int fd) { return ::fcntl(fd, F_GETLEASE) == F_WRLCK; }
void DropLease(int fd) { ::fcntl(fd, F_SETLEASE, F_UNLCK); }
#else
Lease TakeLease(int) { return Lease::None; }
bool LeaseHeld(int) { return true; }
[[maybe_unused]] void DropLease(int) {}
#endif

}  // namespace

void SetWriteFaultsForTesting(const WriteFaults* faults) { g_faults = faults; }
const WriteFaults* CurrentWriteFaults() { return g_faults; }

std::string SaveDestination(const std::string& target) {
    fs::path path = PathFromUtf8(target);
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)) || ec) break;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec) break;
        path = (to.is_absolute() ? to : FolderOf(path) / to).lexically_normal();
    }
    return Utf8FromPath(path);
}

namespace {

using Recorded = std::pair<fs::path, RecordedInodes>;

// The temporary files of `folder` whose names `recordedOf` takes for
// Tallowby's own, with the inodes their names record.
std::vector<Recorded> TemporariesIn(const fs::path& folder,
                                    const std::function<std::optional<RecordedInodes>(std::string_view)>& recordedOf) {
    std::vector<Recorded> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        const auto recorded = recordedOf(Utf8FromPath(it->path().filename()));
        if (recorded && it->is_regular_file(entryError) && !it->is_symlink(entryError))
            stale.emplace_back(it->path(), *recorded);
    }
    return stale;
}

void RemoveHeldByNobody(const std::vector<Recorded>& stale, const StaleTemporaryHook& keep);

}  // namespace

void RemoveStaleTemporaries(const std::string& target, const StaleTemporaryHook& keep) {
    const fs::path path = PathFromUtf8(target);
    const std::string name = Utf8FromPath(path.filename());
    RemoveHeldByNobody(TemporariesIn(FolderOf(path), [&](std::string_view file) { return IsTemporaryOf(file, name); }),
                       keep);
}

void RemoveStaleTemporariesIn(const std::string& folder) {
    RemoveHeldByNobody(TemporariesIn(PathFromUtf8(folder),
                                     [](std::string_view file) -> std::optional<RecordedInodes> {
                                         // ".NAME.tallowby-A-B-xxxxxxxx.tmp" or ".tallowby-A-B-xxxxxxxx.tmp"
                                         const std::string_view end = kTemporaryEnd;
                                         if (!file.starts_with('.') || !file.ends_with(end)) return std::nullopt;
                                         file.remove_suffix(end.size());
                                         file.remove_prefix(1);
                                         if (auto recorded = ParseOwn(file)) return recorded;
                                         const auto mark = file.rfind(std::string(".") + std::string(kOwnMark));
                                         if (mark == std::string_view::npos) return std::nullopt;
                                         return ParseOwn(file.substr(mark + 1));
                                     }),
                       nullptr);
}

namespace {

void RemoveHeldByNobody(const std::vector<Recorded>& stale, const StaleTemporaryHook& keep) {
    for (const auto& [file, recorded] : stale) {
        const int fd = OpenIfHeldByNobody(file);
        if (fd < 0) continue;
#ifndef _WIN32
        // Only a file of this user's. The inodes its name records are not
        // required: a save killed just after an exchange that another
        // program's rename raced leaves a third file under the name, which
        // holds a version and must join the backups like any other.
        struct stat info {};
        static_cast<void>(recorded);
        if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
            CloseFile(fd);
            continue;
        }
#else
        static_cast<void>(recorded);
#endif
        // What a killed save left may be the only place of a version (the
        // file it had just replaced): it goes only once `keep` has it.
        Bytes bytes;
        bool remove = true;
        if (keep) remove = ReadFileInto(Utf8FromPath(file), bytes) && keep(bytes);
#ifdef _WIN32
        CloseFile(fd);  // an open file cannot be removed there
#endif
        std::error_code removeError;
        if (remove) fs::remove(file, removeError);
#ifndef _WIN32
        CloseFile(fd);
#endif
    }
}

}  // namespace

std::string OwnTemporaryName(const std::string& target, std::uint64_t inode) {
    return Utf8FromPath(TemporaryName(PathFromUtf8(target), inode));
}

SafeFileWriter::SafeFileWriter(const std::string& target, const WriteFaults* faults)
    : target_(SaveDestination(target)), faults_(faults ? faults : g_faults) {}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::fail(int error) {
    if (error_ == 0) error_ = error;
    return false;
}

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
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return fail(errno);
        targetExists_ = true;
        targetMode_ = info.st_mode & 07777;
        targetOwner_ = info.st_uid;
        targetGroup_ = info.st_gid;
    } else if (errno != ENOENT) {
        return fail(errno);
    }
#endif
    if (staleScan_) RemoveStaleTemporaries(target_, staleTemporary_);
    if (openTemporary()) return true;
    // A folder that takes no new file, holding a file that may be written:
    // the file is rewritten in place.
    if (targetExists_ && (errno == EACCES || errno == EPERM)) {
        inPlace_ = true;
        return true;
    }
    return fail(errno);
}

bool SafeFileWriter::openTemporary() {
#if defined(O_TMPFILE)
    const fs::path target = PathFromUtf8(target_);
    const unsigned mode = targetExists_ ? 0600 : newFileMode_;
    if (!(faults_ && faults_->namedTemporary)) {
        // An unnamed file in the target's folder: it vanishes with the
        // program if the save never ends.
        fd_ = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd_ >= 0) {
            unnamed_ = true;
            Lock(fd_);  // before it has a name, so no other save ever sees it free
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
    const unsigned mode = targetExists_ ? 0600 : newFileMode_;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path temp = TemporaryName(target);
        // Exclusive: fail rather than reuse a file that already exists.
        fd_ = OpenNewFile(temp, mode);
        if (fd_ < 0) {
            if (errno != EEXIST) return false;
            continue;
        }
#ifndef _WIN32
        // Another save may have taken the new file for a stale one between
        // its creation and the lock: then it is gone, and another name is tried.
        if (!Lock(fd_) || !SameFile(fd_, temp)) {
            CloseFile(fd_);
            fd_ = -1;
            continue;
        }
#endif
        tempPath_ = Utf8FromPath(temp);
        return true;
    }
    return false;
}

bool SafeFileWriter::writeOut() {
    if (!WriteAll(fd_, bytes_)) return fail(errno);
    if (faults_ && faults_->failFlush) return false;
    if (!SyncFile(fd_)) return fail(errno);
    if (!keepOwnerAndMode()) return fail(errno);
    return true;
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
        error_ = ENOMEM;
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

// Gives the complete unnamed file a temporary name beside the target.
bool SafeFileWriter::nameTemporary() {
#if defined(O_TMPFILE)
    if (unnamed_) {
        const fs::path target = PathFromUtf8(target_);
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        const bool mayLink = !(faults_ && faults_->failLink);
        struct stat info {};
        const std::uint64_t inode = ::fstat(fd_, &info) == 0 ? static_cast<std::uint64_t>(info.st_ino) : 0;
        for (int attempt = 0; mayLink && attempt < 16 && tempPath_.empty(); ++attempt) {
            const fs::path temp = TemporaryName(target, inode, oldInode_);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                (errno != EEXIST && ::linkat(fd_, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0))
                tempPath_ = Utf8FromPath(temp), tempInode_ = inode, tempNamedFor_ = oldInode_;
            else if (errno != EEXIST)
                break;
        }
        if (tempPath_.empty()) {
            // No way to name the file (no /proc, no right to link by
            // descriptor): the bytes go to a named temporary file instead.
            CloseFile(fd_);
            fd_ = -1;
            unnamed_ = false;
            if (!openNamedTemporary()) return fail(errno);
            if (!writeOut()) return false;
        }
    }
#endif
    return true;
}

#ifndef _WIN32
// A target that does not exist gets the new file under its name without
// replacing anything; `exists` tells that one appeared meanwhile.
bool SafeFileWriter::placeNewFile(bool& exists) {
    const fs::path target = PathFromUtf8(target_);
    exists = false;
#if defined(O_TMPFILE)
    if (unnamed_ && !(faults_ && faults_->failLink)) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno != EEXIST && ::linkat(fd_, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0))
            return true;
        if (errno == EEXIST) {
            exists = true;
            return false;
        }
    }
#endif
    if (!nameTemporary()) return false;
    if (RenameNoReplace(PathFromUtf8(tempPath_), target) == 0) {
        tempPath_.clear();
        return true;
    }
    if (errno == EEXIST) {
        exists = true;
        return false;
    }
    if (!Unsupported(errno)) return fail(errno);
    // No exclusive rename: a second name, which never replaces a file.
    if (::link(PathFromUtf8(tempPath_).c_str(), target.c_str()) == 0) return true;
    exists = errno == EEXIST;
    return exists ? false : fail(errno);
}

// Replaces the existing target once: opens it, takes the lease, reads what
// it holds for the KeepCurrentHook and puts the new file in its place.
SafeFileWriter::Step SafeFileWriter::replaceExisting(bool mayWait) {
    const fs::path target = PathFromUtf8(target_);
    const int old = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (old < 0) {
        if (errno == ENOENT) return Step::Again;  // gone meanwhile
        fail(errno);
        return Step::Failed;
    }
    const Closer closeOld{old};
    struct stat info {};
    if (::fstat(old, &info) != 0 || !S_ISREG(info.st_mode)) {
        fail(errno ? errno : EINVAL);
        return Step::Failed;
    }
    const Lease lease = faults_ && faults_->noLease ? Lease::None : TakeLease(old);
    if (lease == Lease::Busy) return Step::Busy;
    const bool leased = lease == Lease::Held;
    oldInode_ = static_cast<std::uint64_t>(info.st_ino);
    // The old file is locked as well, so that no other save takes it for a
    // stale temporary once it has the temporary name.
    Lock(old);
    Bytes current;
    const Step kept = readAndKeep(old, leased, mayWait, current);
    if (kept != Step::Done) return kept;
    if (faults_ && faults_->failReplace) return Step::Failed;
    // A program that began to open the file meanwhile writes first.
    if (leased && !LeaseHeld(old)) return Step::Busy;
    if (!nameTemporary()) return Step::Failed;
    // A name given in an earlier attempt records the file that was the target
    // then: it is named anew for this one, which the exchange puts there.
    if (!tempPath_.empty() && tempInode_ != 0 && tempNamedFor_ != oldInode_) {
        const fs::path renamed = TemporaryName(PathFromUtf8(target_), tempInode_, oldInode_);
        if (::rename(tempPath_.c_str(), renamed.c_str()) != 0) {
            fail(errno);
            return Step::Failed;
        }
        tempPath_ = Utf8FromPath(renamed);
        tempNamedFor_ = oldInode_;
    }
    if (faults_ && faults_->noExchange) return replaceWithoutExchange(old, leased, current);
    const Step step = exchangeWithTarget(old, leased, current);
    if (step == Step::Failed && Unsupported(error_)) {
        error_ = 0;
        return replaceWithoutExchange(old, leased, current);
    }
    return step;
}

// Exchanges the names of the new file and the target in one step; the file
// that went out then has the temporary name, is checked and removed.
SafeFileWriter::Step SafeFileWriter::exchangeWithTarget(int old, bool leased, const Bytes& current) {
    const fs::path target = PathFromUtf8(target_);
    const fs::path temp = PathFromUtf8(tempPath_);
    if (ExchangeNames(temp, target) != 0) {
        fail(errno);
        return Step::Failed;
    }
    // What went out goes back when it is not the file that was read, when a
    // program opened that file meanwhile, or when the hook says so; the
    // temporary name then holds the new file again and goes with it. Should
    // anything else have taken the target's name meanwhile, the temporary
    // name is left to hold it.
    const auto putBack = [&](Step step) {
        if (ExchangeNames(temp, target) != 0 || !SameFile(fd_, temp)) tempPath_.clear();
        return step;
    };
    // Another program put a file of its own in the target's place after it was read.
    if (!SameFile(old, temp)) return putBack(Step::Again);
    if (leased) {
        // A program that found the file under its name before the exchange
        // and opens it now would write into the file that went out: it gets
        // the file back under its name, and the save waits. The lease is
        // taken once more to learn of one that opened it in the last moment.
        if (!LeaseHeld(old)) return putBack(Step::Busy);
        DropLease(old);
        if (TakeLease(old) == Lease::Busy) return putBack(Step::Busy);
    }
    // Without a lease, what went out is read again: a version another
    // program wrote after it was read is in it.
    Bytes replaced;
    if (!leased && !ReadDescriptor(old, replaced)) {
        fail(errno ? errno : EIO);
        return putBack(Step::Failed);
    }
    if (afterReplace_ && !afterReplace_(leased ? current : replaced)) {
        fail(0);
        return putBack(Step::Failed);
    }
    std::error_code ec;
    fs::remove(temp, ec);
    tempPath_.clear();
    return Step::Done;
}

// Where names cannot be exchanged: the old file keeps a second name while the
// new one is renamed over the target, so that it can still be read and put back.
SafeFileWriter::Step SafeFileWriter::replaceWithoutExchange(int old, bool leased, const Bytes& current) {
    const fs::path target = PathFromUtf8(target_);
    const fs::path temp = PathFromUtf8(tempPath_);
    fs::path kept;
    for (int attempt = 0; attempt < 16 && kept.empty(); ++attempt) {
        const fs::path name = TemporaryName(target, oldInode_);
        if (::link(target.c_str(), name.c_str()) == 0)
            kept = name;
        else if (errno != EEXIST)
            break;
    }
    std::error_code ec;
    // Another program put a file of its own in the target's place after it was read.
    if (!kept.empty() && !SameFile(old, kept)) {
        fs::remove(kept, ec);
        return Step::Again;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        if (!kept.empty()) fs::remove(kept, ec);
        fail(ec.value());
        return Step::Failed;
    }
    tempPath_.clear();
    const auto putBack = [&](Step step) {
        if (kept.empty()) return Step::Done;  // the old file cannot come back: the new one stays
        fs::rename(kept, target, ec);         // the old file back in its place
        if (!ec) kept.clear();
        return step;
    };
    Step step = Step::Done;
    if (leased && (!LeaseHeld(old) || (DropLease(old), TakeLease(old) == Lease::Busy))) step = putBack(Step::Busy);
    Bytes replaced;
    if (step == Step::Done && !leased && !ReadDescriptor(old, replaced)) replaced = current;
    if (step == Step::Done && afterReplace_ && !afterReplace_(leased ? current : replaced)) {
        fail(0);
        step = putBack(Step::Failed);
    }
    if (!kept.empty()) fs::remove(kept, ec);
    return step;
}
#endif

namespace {
// How long a save waits before it looks again at a file another program holds.
constexpr auto kRetryPause = std::chrono::milliseconds(10);
// How often a save starts again at once when another program put a file of
// its own in the target's place while it was being replaced.
constexpr int kMaxRestarts = 100;
}  // namespace

bool SafeFileWriter::placeFile() {
    const fs::path target = PathFromUtf8(target_);
    const auto deadline = std::chrono::steady_clock::now() + wait_;
#ifdef _WIN32
    if (!nameTemporary()) return false;
    CloseFile(fd_);  // Windows moves no file that is still open
    fd_ = -1;
    const fs::path temp = PathFromUtf8(tempPath_);
    for (;;) {
        std::error_code ec;
        const bool exists = fs::exists(target, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) return fail(ec.value());
        if (exists && noReplace_) return fail(EEXIST);
        Bytes current;
        const bool read = exists && !(faults_ && faults_->failReadCurrent) && ReadFileInto(target_, current);
        const int readError = read ? 0 : EIO;
        if (!keepCurrent(exists ? CurrentFile{true, read ? &current : nullptr, readError} : CurrentFile{}))
            return false;
        if (faults_ && faults_->failReplace) return false;
        bool placed = false;
        bool ok = true;
        if (!exists) {
            placed = _wrename(temp.c_str(), target.c_str()) == 0;
            if (!placed && !WindowsFiles::LastErrorIsSharingViolation()) return fail(errno);
        } else if (afterReplace_) {
            // The file that goes out keeps a name of its own, to be read for
            // the hook and put back when the hook says no.
            const fs::path kept = TemporaryName(target);
            placed = WindowsFiles::ReplaceKeeping(temp, target, kept);
            if (placed) {
                tempPath_.clear();
                Bytes replaced;
                ok = ReadFileInto(Utf8FromPath(kept), replaced) && afterReplace_(replaced);
                if (!ok && !WindowsFiles::ReplaceKeeping(kept, target, temp))
                    return fail(EACCES);  // the new file is dropped
                fs::remove(ok ? kept : temp, ec);
                return ok;
            }
        } else {
            placed = WindowsFiles::Replace(temp, target);
        }
        if (placed) {
            tempPath_.clear();
            return true;
        }
        // Another program holds the file open: the save waits for it.
        if (!WindowsFiles::LastErrorIsSharingViolation()) return fail(EACCES);
        if (std::chrono::steady_clock::now() >= deadline) return fail(EBUSY);
        std::this_thread::sleep_for(kRetryPause);
    }
#else
    int restarts = 0;
    for (;;) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno != ENOENT) return fail(errno);
            if (!keepCurrent(CurrentFile{})) return false;  // nothing there to keep
            if (faults_ && faults_->failReplace) return false;
            bool exists = false;
            if (placeNewFile(exists)) return true;
            if (!exists) return false;
        }
        if (noReplace_) return fail(EEXIST);
        const bool mayWait = std::chrono::steady_clock::now() < deadline;
        const Step step = replaceExisting(mayWait);
        if (step == Step::Done) {
            SyncFolder(FolderOf(target));
            return true;
        }
        if (step == Step::Failed) return false;
        if (step == Step::Again && ++restarts < kMaxRestarts) continue;
        if (!mayWait) return fail(EBUSY);
        std::this_thread::sleep_for(kRetryPause);
    }
#endif
}

// Reads what the target holds and has the KeepCurrentHook keep it, unless it
// kept those very bytes in an earlier attempt. The lease is let go while the
// hook writes its backup, so that the other program is not held up by it,
// and taken again: when the file changed meanwhile, the attempt starts anew.
SafeFileWriter::Step SafeFileWriter::readAndKeep(int fd, bool leased, bool mayWait, Bytes& current) {
    const bool read = !(faults_ && faults_->failReadCurrent) && ReadDescriptor(fd, current);
    const int readError = read ? 0 : (faults_ && faults_->failReadCurrent ? EIO : errno);
    // Without a lease an empty file may be another program's write that has
    // only truncated it: it is waited on, never kept as the save's backup.
    if (!leased && read && current.empty() && mayWait) return Step::Busy;
    if (read && keptBytes_ && *keptBytes_ == current) return Step::Done;
    if (leased) DropLease(fd);
    if (!keepCurrent(CurrentFile{true, read ? &current : nullptr, readError})) return Step::Failed;
    if (!read) return Step::Done;
    keptBytes_ = current;
    if (!leased) return Step::Done;
    if (TakeLease(fd) != Lease::Held) return Step::Busy;
    Bytes now;
    if (!ReadDescriptor(fd, now)) {
        fail(errno ? errno : EIO);
        return Step::Failed;
    }
    return now == current ? Step::Done : Step::Again;
}

// Rewrites the target in place once, under its lease where there is one.
SafeFileWriter::Step SafeFileWriter::rewriteOnce(bool mayWait) {
    const int fd = OpenExistingFile(PathFromUtf8(target_));
    if (fd < 0) {
        fail(errno);
        return Step::Failed;
    }
    struct Close {
        int fd;
        ~Close() { CloseFile(fd); }
    } close{fd};
    const Lease lease = faults_ && faults_->noLease ? Lease::None : TakeLease(fd);
    if (lease == Lease::Busy) return Step::Busy;
    Bytes current;
    // The file is rewritten only once the hook has kept what it holds.
    const Step kept = readAndKeep(fd, lease == Lease::Held, mayWait, current);
    if (kept != Step::Done) return kept;
    if (lease == Lease::Held && !LeaseHeld(fd)) return Step::Busy;
    // The new bytes go over the old ones before the file is cut to their
    // length, so that a file system with no room left fails no sooner than
    // it must.
    const bool ok =
        WriteAll(fd, bytes_) && TruncateFile(fd, bytes_.size()) && !(faults_ && faults_->failFlush) && SyncFile(fd);
    if (!ok) fail(errno);
    return ok ? Step::Done : Step::Failed;
}

bool SafeFileWriter::rewriteInPlace() {
    if (faults_ && faults_->failRename) return false;
    if (beforeReplace_ && !beforeReplace_(target_)) return false;
    const auto deadline = std::chrono::steady_clock::now() + wait_;
    for (;;) {
        const bool mayWait = std::chrono::steady_clock::now() < deadline;
        const Step step = rewriteOnce(mayWait);
        if (step == Step::Again) continue;
        if (step != Step::Busy) return step == Step::Done;
        if (!mayWait) return fail(EBUSY);
        std::this_thread::sleep_for(kRetryPause);
    }
}

bool SafeFileWriter::Commit() {
    if (failed_ || (fd_ < 0 && !inPlace_)) {
        Abandon();
        return false;
    }
    bool ok = false;
    if (inPlace_) {
        ok = noReplace_ ? fail(EEXIST) : rewriteInPlace();
        inPlace_ = false;
    } else {
        ok = writeOut();
        ok = ok && !(faults_ && faults_->failRename);
        ok = ok && (!beforeReplace_ || beforeReplace_(target_));
        ok = ok && placeFile();
    }
    bytes_.clear();
    Abandon();
    return ok;
}

void SafeFileWriter::Abandon() {
    // Only the file this writer made goes: one that took its name meanwhile stays.
    bool ours = true;
#ifndef _WIN32
    if (!tempPath_.empty() && fd_ >= 0) ours = SameFile(fd_, PathFromUtf8(tempPath_));
#endif
    if (fd_ >= 0) {
        CloseFile(fd_);  // first: Windows removes no file that is still open
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        std::error_code ec;
        if (ours) fs::remove(PathFromUtf8(tempPath_), ec);
        tempPath_.clear();
    }
    bytes_.clear();
}

}  // namespace tallowby
