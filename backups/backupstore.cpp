// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "backups/backupstore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>
#include <unordered_map>

#include "base/safefilewriter.h"
#include "base/sha256.h"
#include "base/utf8path.h"
#include "base/wholefile.h"
#include "savefile/characterdocument.h"

#ifdef _WIN32
#include "base/windowsfiles.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallowby {
namespace fs = std::filesystem;

namespace {

constexpr const char* kOriginFile = "origin";
constexpr const char* kCopyExtension = ".d2s";
// Folders tried for one base name and hash before giving up on a file.
constexpr int kFolderCandidates = 100;
// The bytes of a file's base name that its folder's name keeps.
constexpr std::size_t kMaxBaseLength = 100;
// A folder being made, before it has its origin: ".new-xxxxxxxx".
constexpr const char* kNewFolderStart = ".new-";

// Why a copy or an origin could not be written, from the system's error number.
Text WriteProblem(const Text& what, const std::string& folder, int error) {
#ifdef EDQUOT
    if (error == EDQUOT) return Text(MessageId::BackupDiskFull, {folder});
#endif
    if (error == ENOSPC) return Text(MessageId::BackupDiskFull, {folder});
    return what;
}

// Writes a new file of the store; never over an existing one. The system's
// error number of a failure goes to `error`.
// The faults a test sets for saves are not the store's.
// `cleared`: the folder's stale temporaries were removed since it last changed.
bool WriteNew(const std::string& path, std::span<const std::uint8_t> bytes, unsigned mode, int& error,
              bool cleared = false) {
    static const WriteFaults kNoFaults;
    SafeFileWriter writer(path, &kNoFaults);
    writer.SetNoReplace(true);
    writer.SetStaleScan(!cleared);
    writer.SetNewFileMode(mode);
    const bool ok = writer.Open() && writer.Write(bytes) && writer.Commit();
    error = ok ? 0 : writer.Error();
    return ok;
}

// A copy, or the file it is a copy of, read as every save is read: a regular
// file of at most a save's size, so a named pipe or a huge file planted among
// the copies is refused unread.
std::optional<Bytes> ReadSave(const std::string& path) {
    Bytes bytes;
    if (!CharacterDocument::ReadSaveFile(path, bytes)) return std::nullopt;
    return bytes;
}

// The span only views the text. A temporary such as absolute + "\n" is fine as an argument within
// one full expression, but the result must not be stored beyond it.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool NewerFirst(const BackupCopy& a, const BackupCopy& b) {
    if (a.sequence != b.sequence) return a.sequence > b.sequence;
    return a.takenAt != b.takenAt ? a.takenAt > b.takenAt : a.counter > b.counter;
}

// The copies in `folder`, newest first; their sizes only when asked for.
std::vector<BackupCopy> CopiesIn(const fs::path& folder, bool withSizes) {
    std::vector<BackupCopy> copies;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto parsed = BackupStore::ParseCopyName(Utf8FromPath(it->path().filename()));
        if (!parsed) continue;
        std::error_code sizeError;
        if (!it->is_regular_file(sizeError)) continue;
        BackupCopy copy;
        copy.path = Utf8FromPath(it->path());
        copy.sequence = parsed->sequence;
        copy.takenAt = parsed->takenAt;
        copy.counter = parsed->counter;
        if (withSizes) {
            const auto size = it->file_size(sizeError);
            copy.size = sizeError ? 0 : static_cast<std::uint64_t>(size);
        }
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(), NewerFirst);
    return copies;
}

// The copies a store of this process last saw in a folder, newest first,
// for the next save of the same file: a folder of 10,000 copies is listed
// once, not at every save. They hold while the folder's time is the one
// read after the store's own last change: every copy another program makes
// or removes there changes it, and the folder is listed again. (Were
// another program's copy made between the store's own change and its
// marking of the folder's time, it would only be missing from this list: a
// number found taken is passed over and the folder listed again, and a copy
// left out is never removed.)
class SeenCopies {
public:
    // The copies of `folder`, listed again unless seen at its present time;
    // held under the lock until the caller is done with them.
    std::vector<BackupCopy>& Of(const fs::path& folder, std::unique_lock<std::mutex>& lock) {
        lock = std::unique_lock(mutex_);
        std::error_code ec;
        const auto time = fs::last_write_time(folder, ec);
        Seen& seen = folders_[Utf8FromPath(folder)];
        if (ec || !seen.valid || seen.time != time) {
            // Listed anew, and what killed writes left there removed, once.
            RemoveStaleTemporariesIn(Utf8FromPath(folder));
            seen.time = fs::last_write_time(folder, ec);
            seen.valid = !ec;
            seen.copies = CopiesIn(folder, false);
        }
        return seen.copies;
    }
    // The store changed the folder itself and the copies it holds as well.
    // The folder's time is set one step of the clock past the time of that
    // change, a time the system gives no change: another program's change
    // in the same tick of the file system's clock then still moves it.
    void Changed(const fs::path& folder) {
        std::error_code ec;
        Seen& seen = folders_[Utf8FromPath(folder)];
        const auto changed = fs::last_write_time(folder, ec);
        const auto marked = changed + fs::file_time_type::duration(1);
        if (!ec) fs::last_write_time(folder, marked, ec);
        if (!ec) seen.time = fs::last_write_time(folder, ec);
        seen.valid = !ec && seen.time == marked;
    }
    // Another program changed the folder meanwhile: it is listed again.
    void Forget(const fs::path& folder) { folders_[Utf8FromPath(folder)].valid = false; }

private:
    struct Seen {
        bool valid = false;
        fs::file_time_type time;
        std::vector<BackupCopy> copies;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Seen> folders_;
};

SeenCopies& Seen() {
    static SeenCopies seen;
    return seen;
}

// The lengths are compared too, so a mere prefix does not match. A file that could not be read
// never counts as equal, which makes callers keep a fresh copy rather than skip one.
bool SameBytes(const std::optional<Bytes>& held, std::span<const std::uint8_t> bytes) {
    return held && std::equal(held->begin(), held->end(), bytes.begin(), bytes.end());
}

Text FolderProblem(const std::string& folder) { return Text(MessageId::BackupFolderNotWritable, {folder}); }

// The mode of a copy: readable by no one who may not read the file, and
// always by its owner.
unsigned CopyMode(const std::string& file) {
#ifdef _WIN32
    (void)file;
    return 0666;
#else
    struct stat info {};
    if (::stat(PathFromUtf8(file).c_str(), &info) != 0) return 0600;
    return (static_cast<unsigned>(info.st_mode) & 0644) | 0600;
#endif
}

// The base name cut to at most kMaxBaseLength bytes, at a character's start.
std::string FolderBase(const std::string& absolutePath) {
    std::string name = Utf8FromPath(PathFromUtf8(absolutePath).filename());
#ifdef _WIN32
    // As Windows names the file: without the dots and spaces that end the name.
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
#endif
    std::string base = Utf8FromPath(PathFromUtf8(name).stem());
    if (base.empty()) base = "file";
    if (base.size() > kMaxBaseLength) {
        std::size_t cut = kMaxBaseLength;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base.resize(cut);
    }
    return base;
}

// Whether an origin file's text names `key`: the path and one line end,
// compared as paths of the platform are.
bool OriginNames(const Bytes& held, const std::string& key) {
    std::string text(held.begin(), held.end());
    if (text.empty() || text.back() != '\n') return false;
    text.pop_back();
    return BackupStore::PathKey(text) == key;
}

// Folders that a store killed while making one left under their temporary
// name go at the next making of a folder; one still being made stays.
void RemoveUnfinishedFolders(const fs::path& root) {
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!Utf8FromPath(it->path().filename()).starts_with(kNewFolderStart)) continue;
        std::error_code entryError;
        if (!it->is_directory(entryError) || it->is_symlink(entryError)) continue;
#ifdef _WIN32
        // No lock tells a live one there: an hour's age does.
        const auto age = fs::file_time_type::clock::now() - it->last_write_time(entryError);
        if (entryError || age < std::chrono::hours(1)) continue;
#else
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (free) fs::remove_all(it->path(), entryError);
        ::close(fd);
        continue;
#endif
        fs::remove_all(it->path(), entryError);
    }
}

// Makes `folder` whole in one step: a folder of a temporary name gets the
// origin, then takes the folder's name. False when it could not; `raced`
// when another store made the folder meanwhile.
bool MakeFolder(const fs::path& root, const fs::path& folder, const std::string& absolute, Text& problem, bool& raced) {
    raced = false;
    std::error_code ec;
    fs::create_directories(root, ec);
    RemoveUnfinishedFolders(root);
    static std::mt19937_64 rng{std::random_device{}()};
    const fs::path made = root / PathFromUtf8(kNewFolderStart + std::to_string(rng() % 100000000));
    if (!fs::create_directory(made, ec) || ec) {
        problem = FolderProblem(Utf8FromPath(folder));
        return false;
    }
#ifndef _WIN32
    ::chmod(made.c_str(), 0700);  // the copies are the user's own
    // Held while it is made, so that no other store takes it for a leftover.
    const int lock = ::open(made.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock >= 0) ::flock(lock, LOCK_EX | LOCK_NB);
#endif
    int error = 0;
    bool ok = WriteNew(Utf8FromPath(made / kOriginFile), AsBytes(absolute + "\n"), 0600, error);
    if (!ok) problem = WriteProblem(FolderProblem(Utf8FromPath(folder)), Utf8FromPath(root), error);
    if (ok) {
        fs::rename(made, folder, ec);
        // Another store's folder of that name came first (a folder is renamed
        // only over an empty one, and every made folder holds its origin).
        raced = static_cast<bool>(ec) && fs::exists(folder);
        if (ec) {
            ok = false;
            if (!raced) problem = FolderProblem(Utf8FromPath(folder));
        }
    }
#ifndef _WIN32
    if (lock >= 0) ::close(lock);
#endif
    if (!ok) fs::remove_all(made, ec);
    return ok;
}

}  // namespace

// No value means the environment names no usable base folder. A store built with an empty root
// reports that as a problem in folderFor instead of writing somewhere unexpected.
std::optional<std::string> BackupStore::DefaultRoot() {
#ifdef _WIN32
    const auto base = WindowsFiles::LocalAppDataFolder();
    if (!base) return std::nullopt;
    return Utf8FromPath(*base / "Tallowby" / "backups");
#else
    // A relative $XDG_DATA_HOME is ignored, as the base directory rules say.
    fs::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && fs::path(data).is_absolute()) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return std::nullopt;
        base = fs::path(home) / ".local" / "share";
    }
    return Utf8FromPath(base / "Tallowby" / "backups");
#endif
}

// At least one copy is kept. With 0, prune would start at index 0 and delete the copy just taken
// as soon as an older one exists; a negative count would turn into a huge unsigned one and prune
// nothing.
BackupStore::BackupStore(std::string root, int kept) : root_(std::move(root)), kept_(std::max(1, kept)) {}

std::string BackupStore::AbsolutePath(const std::string& file) {
    std::error_code ec;
    // Links are followed, as saves follow them: every way to the same file
    // leads to one folder.
    // Made absolute first: a relative path none of whose folders exists any
    // more names the same file as its absolute form.
    fs::path given = PathFromUtf8(SaveDestination(file));
    if (const fs::path absolute = fs::absolute(given, ec); !ec) given = absolute;
    fs::path path = fs::weakly_canonical(given, ec);
    if (ec) path = fs::absolute(given, ec).lexically_normal();
    return Utf8FromPath(path);
}

std::string BackupStore::PathKey(const std::string& absolutePath) {
#ifdef _WIN32
    return WindowsFiles::ComparablePath(PathFromUtf8(absolutePath));
#else
    return absolutePath;
#endif
}

std::string BackupStore::FolderName(const std::string& absolutePath) {
    const Sha256::Digest digest = Sha256::Of(PathKey(absolutePath));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hash;
    for (std::size_t i = 0; i < 8; ++i) {
        hash.push_back(kHex[digest[i] >> 4]);
        hash.push_back(kHex[digest[i] & 15]);
    }
    return FolderBase(absolutePath) + "-" + hash;
}

namespace {

// "20261218T153012Z" for a time in seconds since 1970, UTC.
std::string TimeStamp(std::int64_t takenAt) {
    using namespace std::chrono;
    const sys_seconds time{seconds{takenAt}};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

// The decimal number of `text`, all digits; no value when it is none or longer than `most` digits.
std::optional<std::uint64_t> Digits(std::string_view text, std::size_t most) {
    if (text.empty() || text.size() > most) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// The seconds of a "YYYYMMDDThhmmssZ" stamp.
std::optional<std::int64_t> ParseTimeStamp(std::string_view stamp) {
    if (stamp.size() != 16 || stamp[8] != 'T' || stamp[15] != 'Z') return std::nullopt;
    const auto y = Digits(stamp.substr(0, 4), 4), mo = Digits(stamp.substr(4, 2), 2), d = Digits(stamp.substr(6, 2), 2);
    const auto h = Digits(stamp.substr(9, 2), 2), mi = Digits(stamp.substr(11, 2), 2),
               s = Digits(stamp.substr(13, 2), 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{static_cast<int>(*y)}, month{static_cast<unsigned>(*mo)},
                              day{static_cast<unsigned>(*d)}};
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const auto time = sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s};
    return static_cast<std::int64_t>(time.time_since_epoch().count());
}

}  // namespace

std::string BackupStore::CopyName(std::uint64_t sequence, std::int64_t takenAt) {
    char number[24];
    std::snprintf(number, sizeof number, "%06llu", static_cast<unsigned long long>(sequence));
    return std::string(number) + "-" + TimeStamp(takenAt) + kCopyExtension;
}

std::optional<BackupStore::CopyNameParts> BackupStore::ParseCopyName(std::string_view name) {
    constexpr std::string_view extension = ".d2s";
    if (!name.ends_with(extension)) return std::nullopt;
    name.remove_suffix(extension.size());
    CopyNameParts parts;
    // NNNNNN-YYYYMMDDThhmmssZ: the store's sequence, six to 18 digits.
    if (name.size() >= 6 + 1 + 16 && name[name.size() - 17] == '-') {
        const auto sequence = Digits(name.substr(0, name.size() - 17), 18);
        const auto time = ParseTimeStamp(name.substr(name.size() - 16));
        if (sequence && time && name.size() - 17 >= 6 && *sequence > 0) {
            parts.sequence = *sequence;
            parts.takenAt = *time;
            return parts;
        }
    }
    // YYYYMMDDThhmmssZ[-N], named by time alone.
    const auto time = ParseTimeStamp(name.substr(0, 16));
    if (!time) return std::nullopt;
    parts.takenAt = *time;
    if (name.size() > 16) {
        const auto n = name[16] == '-' ? Digits(name.substr(17), 6) : std::nullopt;
        if (!n || *n < 2) return std::nullopt;
        parts.counter = static_cast<int>(*n);
    }
    return parts;
}

std::string BackupStore::UtcText(std::int64_t takenAt) {
    const std::string stamp = TimeStamp(takenAt);
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + "T" + stamp.substr(9, 2) + ":" +
           stamp.substr(11, 2) + ":" + stamp.substr(13, 2) + "Z";
}

std::optional<std::string> BackupStore::folderFor(const std::string& absolute, bool create, Text* problem) const {
    if (root_.empty()) {
        if (problem) *problem = MessageId::NoBackupFolder;
        return std::nullopt;
    }
    const fs::path root = PathFromUtf8(root_);
    const std::string name = FolderName(absolute);
    const std::string key = PathKey(absolute);
    for (int n = 1; n <= kFolderCandidates; ++n) {
        const fs::path folder = root / PathFromUtf8(n == 1 ? name : name + "-" + std::to_string(n));
        const std::string folderText = Utf8FromPath(folder);
        std::error_code ec;
        if (!fs::exists(folder, ec)) {
            if (!create) return folderText;
            Text made;
            bool raced = false;
            if (MakeFolder(root, folder, absolute, made, raced)) return folderText;
            if (!raced) {
                if (problem) *problem = made;
                return std::nullopt;
            }
        }
        // Only a folder whose origin names the file exactly is its own; one
        // without an origin is no one's and is never taken over. One whose
        // origin is there but cannot be read may well be the file's own: it
        // is an error, never passed over for a second folder of the file.
        const fs::path origin = folder / kOriginFile;
        const auto held = ReadWholeFile(Utf8FromPath(origin));
        if (held && OriginNames(*held, key)) return folderText;
        std::error_code originError;
        const bool there = fs::exists(fs::symlink_status(origin, originError));
        if (!held && (there || (originError && originError != std::errc::no_such_file_or_directory))) {
            if (problem) *problem = Text(MessageId::BackupOriginUnreadable, {Utf8FromPath(origin)});
            return std::nullopt;
        }
    }
    if (problem) *problem = Text(MessageId::EveryBackupFolderTaken, {absolute});
    return std::nullopt;
}

// Gives an empty string when no folder can be named. The folder returned need not exist, as
// nothing is created here.
std::string BackupStore::FolderFor(const std::string& file) const {
    return folderFor(AbsolutePath(file), false, nullptr).value_or(std::string());
}

std::vector<BackupCopy> BackupStore::List(const std::string& file, Text* problem) const {
    const std::string absolute = AbsolutePath(file);
    if (!folderFor(absolute, false, problem) || root_.empty()) return {};
    // The copies of the file wherever they are: every folder of its name
    // whose origin names it (earlier versions could start a second one).
    const fs::path root = PathFromUtf8(root_);
    const std::string name = FolderName(absolute);
    const std::string key = PathKey(absolute);
    std::vector<BackupCopy> copies;
    int folders = 0;
    for (int n = 1; n <= kFolderCandidates; ++n) {
        const fs::path folder = root / PathFromUtf8(n == 1 ? name : name + "-" + std::to_string(n));
        std::error_code ec;
        if (!fs::exists(folder, ec)) continue;
        const auto held = ReadWholeFile(Utf8FromPath(folder / kOriginFile));
        if (!held || !OriginNames(*held, key)) continue;
        auto more = CopiesIn(folder, true);
        copies.insert(copies.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        ++folders;
    }
    // Copies of several folders are ordered by the time they were taken,
    // their sequences being each folder's own.
    if (folders > 1)
        std::stable_sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
            return a.takenAt != b.takenAt ? a.takenAt > b.takenAt : NewerFirst(a, b);
        });
    return copies;
}

BackupStore::TakeResult BackupStore::Take(const std::string& file, std::span<const std::uint8_t> bytes) const {
    return Take(file, bytes, std::chrono::system_clock::now());
}

BackupStore::TakeResult BackupStore::Take(const std::string& file, std::span<const std::uint8_t> bytes,
                                          std::chrono::system_clock::time_point now) const {
    TakeResult result;
    // An empty file holds no character: it is a write that has only begun, or
    // no save at all, and never stands as the backup of one.
    if (bytes.empty()) {
        result.outcome = TakeResult::Outcome::NothingToKeep;
        return result;
    }
    const std::string absolute = AbsolutePath(file);
    const auto folder = folderFor(absolute, true, &result.problem);
    if (!folder) return result;
    const fs::path folderPath = PathFromUtf8(*folder);
    std::unique_lock<std::mutex> seenLock;
    std::vector<BackupCopy>& copies = Seen().Of(folderPath, seenLock);

    // Earlier versions kept a file about to be replaced as a second name of
    // it; a copy that is still a name of the file becomes a copy of its own
    // first.
    std::error_code ec;
    if (fs::hard_link_count(PathFromUtf8(absolute), ec) > 1 && !ec) {
        for (const BackupCopy& c : copies) {
            if (!fs::equivalent(PathFromUtf8(c.path), PathFromUtf8(absolute), ec) || ec) continue;
            const auto held = ReadSave(c.path);
            SafeFileWriter writer(c.path);
            if (!held || !writer.Open() || !writer.Write(*held) || !writer.Commit()) {
                result.problem = Text(MessageId::BackupNotWritten, {c.path});
                return result;
            }
        }
    }
    if (!copies.empty()) {
        const BackupCopy& newest = copies.front();
        const auto size = fs::file_size(PathFromUtf8(newest.path), ec);
        if (!ec && size == bytes.size() && SameBytes(ReadSave(newest.path), bytes)) {
            result.outcome = TakeResult::Outcome::AlreadyKept;
            result.path = newest.path;
            return result;
        }
    }

    // The next number after every copy there, whatever their times say; a
    // name found taken (a copy written meanwhile) moves on to the next.
    std::uint64_t sequence = 1;
    for (const BackupCopy& c : copies) sequence = std::max(sequence, c.sequence + 1);
    const std::uint64_t firstSequence = sequence;
    const std::int64_t takenAt = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    const unsigned mode = CopyMode(file);
    BackupCopy copy;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt, ++sequence) {
        if (sequence > kMaxSequence) {
            result.problem = Text(MessageId::BackupNumbersUsedUp, {*folder});
            return result;
        }
        copy.sequence = sequence;
        copy.takenAt = takenAt;
        copy.size = bytes.size();
        copy.path = Utf8FromPath(PathFromUtf8(*folder) / CopyName(sequence, takenAt));
        if (WriteNew(copy.path, bytes, mode, error, true)) break;
    }
    if (error != 0) {
        result.problem = WriteProblem(Text(MessageId::BackupNotWritten, {copy.path}), *folder, error);
        return result;
    }
    copies.insert(copies.begin(), copy);
    prune(copies);
    // What is left: the newest `kept_` and the oldest.
    if (copies.size() > static_cast<std::size_t>(kept_) + 1) copies.erase(copies.begin() + kept_, copies.end() - 1);
    // A name found taken was another program's copy, not in the list.
    if (copy.sequence == firstSequence)
        Seen().Changed(folderPath);
    else
        Seen().Forget(folderPath);
    result.outcome = TakeResult::Outcome::Taken;
    result.path = copy.path;
    return result;
}

void BackupStore::prune(const std::vector<BackupCopy>& newestFirst) const {
    // The newest `kept_` stay, and the last of the list: the oldest copy ever taken.
    const auto kept = static_cast<std::size_t>(kept_);
    // With two kept and five copies, indexes 2 and 3 are removed while 0, 1 and 4 stay. A copy
    // that cannot be deleted is left without an error, and pruning after a later copy tries it
    // again.
    for (std::size_t i = kept; i + 1 < newestFirst.size(); ++i) {
        std::error_code ec;
        fs::remove(PathFromUtf8(newestFirst[i].path), ec);
    }
}

BackupSummary BackupStore::Summarize(const std::string& copyPath) {
    BackupSummary summary;
    const auto bytes = ReadSave(copyPath);
    if (!bytes || bytes->size() < 4) return summary;
    static constexpr std::uint8_t kMagic[4] = {0x55, 0xAA, 0x55, 0xAA};
    if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes->begin())) return summary;
    CharacterDocument document(copyPath, false);
    const LoadNotes notes = document.LoadFromBytes(*bytes);
    if (notes.shorterThanHeader || notes.shorterThanSections) return summary;
    summary.readable = true;
    summary.name = document.GetCharName();
    summary.charClass = document.GetCharClass();
    summary.level = document.GetLevel();
    summary.experience = document.GetExperience();
    summary.gold = document.GetGold();
    summary.stashGold = document.GetStashGold();
    summary.itemCount = document.ItemCount();
    return summary;
}

std::optional<Text> BackupStore::Restore(const std::string& file, const BackupCopy& copy, bool keepCurrent,
                                         std::chrono::milliseconds wait) const {
    const auto bytes = ReadSave(copy.path);
    if (!bytes || !Summarize(copy.path).readable) return Text(MessageId::BackupCannotBeRead, {copy.path});
    // A file that holds the copy already: nothing to put back, nothing to keep.
    if (SameBytes(ReadSave(file), *bytes)) return std::nullopt;
    std::optional<Text> problem;
    std::optional<Bytes> kept;  // what the backup before the replacement kept
    const auto keep = [&](std::span<const std::uint8_t> current) {
        const TakeResult taken = Take(file, current);
        if (taken.outcome == TakeResult::Outcome::Failed)
            problem = Text(MessageId::CurrentFileNotBackedUp, {taken.problem});
        return !problem;
    };
    SafeFileWriter writer(file);
    writer.SetStaleTemporary([&](std::span<const std::uint8_t> left) {
        return !keepCurrent || Take(file, left).outcome != TakeResult::Outcome::Failed;
    });
    // The writer reads the current file under its lease and hands it over.
    writer.SetWaitForOthers(wait);
    writer.SetKeepCurrent([&](const CurrentFile& current) {
        kept.reset();
        if (!keepCurrent || !current.exists) return true;
        if (!current.bytes) {
            problem = Text(MessageId::CurrentFileCannotBeRead, {file});
            return false;
        }
        kept = *current.bytes;
        return keep(*kept);
    });
    // Another program may have written the file after it was kept: what the
    // copy replaced is kept too.
    writer.SetAfterReplace([&](std::span<const std::uint8_t> replaced) {
        if (!keepCurrent || SameBytes(kept, replaced) || SameBytes(bytes, replaced)) return true;
        return keep(replaced);
    });
    if (!writer.Open()) return Text(MessageId::FileNotWritten, {file});
    // A rewrite in place can leave the file damaged when it fails part way:
    // never without the backup of what it overwrites.
    if (writer.WritesInPlace() && !keepCurrent) return Text(MessageId::RestoreInPlaceNeedsBackup, {file});
    if (writer.Write(*bytes) && writer.Commit()) return std::nullopt;
    if (!problem && writer.Error() == EBUSY) return Text(MessageId::FileBusy, {file});
    return problem ? problem : Text(MessageId::FileNotWritten, {file});
}

}  // namespace tallowby
