// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "backups/backupstore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "savefile/characterdocument.h"
#include "savefile/filestamp.h"
#include "base/safefilewriter.h"
#include "base/utf8path.h"
#include "base/wholefile.h"

#ifdef _WIN32
#include "base/windowsfiles.h"
#else
#include <unistd.h>
#endif

namespace tallowby {
namespace fs = std::filesystem;

namespace {

constexpr const char* kOriginFile = "origin";
constexpr const char* kCopyExtension = ".d2s";
// Folders tried for one base name and hash before giving up on a file.
constexpr int kFolderCandidates = 100;

bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    SafeFileWriter writer(path);
    return writer.Open() && writer.Write(bytes) && writer.Commit();
}

// A copy, or the file it is a copy of, read as every save is read: a regular
// file of at most a save's size, so a named pipe or a huge file planted among
// the copies is refused unread.
std::optional<Bytes> ReadSave(const std::string& path) {
    Bytes bytes;
    if (!CharacterDocument::ReadSaveFile(path, bytes)) return std::nullopt;
    return bytes;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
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
        copy.takenAt = parsed->first;
        copy.counter = parsed->second;
        if (withSizes) {
            const auto size = it->file_size(sizeError);
            copy.size = sizeError ? 0 : static_cast<std::uint64_t>(size);
        }
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
        return a.takenAt != b.takenAt ? a.takenAt > b.takenAt : a.counter > b.counter;
    });
    return copies;
}

bool SameBytes(const std::optional<Bytes>& held, std::span<const std::uint8_t> bytes) {
    return held && std::equal(held->begin(), held->end(), bytes.begin(), bytes.end());
}

// Keeps a file that a new file is about to replace by giving it a second name
// in the backup folder, instead of writing its bytes again: once replaced, the
// old file lives on as the copy alone. The link is made only for a regular
// file with no other name yet, in a folder that takes new files, and only
// when it still holds `bytes`. False when no link was made; the caller writes
// a copy then.
bool LinkCopy(const std::string& absolute, const std::string& copy, std::span<const std::uint8_t> bytes) {
#ifdef _WIN32
    (void)absolute, (void)copy, (void)bytes;
    return false;
#else
    const fs::path source = PathFromUtf8(absolute);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(source, ec)) || fs::hard_link_count(source, ec) != 1 || ec)
        return false;
    if (::access(source.parent_path().c_str(), W_OK) != 0) return false;
    fs::create_hard_link(source, PathFromUtf8(copy), ec);
    if (ec) return false;
    if (SameBytes(ReadSave(copy), bytes)) return true;
    fs::remove(PathFromUtf8(copy), ec);
    return false;
#endif
}

Text FolderProblem(const std::string& folder) { return Text(MessageId::BackupFolderNotWritable, {folder}); }

}  // namespace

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

BackupStore::BackupStore(std::string root, int kept) : root_(std::move(root)), kept_(std::max(1, kept)) {}

std::string BackupStore::AbsolutePath(const std::string& file) {
    std::error_code ec;
    // Links are followed, as saves follow them: every way to the same file
    // leads to one folder.
    fs::path path = fs::weakly_canonical(PathFromUtf8(file), ec);
    if (ec) path = fs::absolute(PathFromUtf8(file), ec).lexically_normal();
    return Utf8FromPath(path);
}

std::string BackupStore::FolderName(const std::string& absolutePath) {
    std::string base = Utf8FromPath(PathFromUtf8(absolutePath).stem());
    if (base.empty()) base = "file";
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(Fnv1a32(absolutePath)));
    return base + "-" + hash;
}

std::string BackupStore::CopyName(std::int64_t takenAt, int counter) {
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
    std::string name = text;
    if (counter > 1) name += "-" + std::to_string(counter);
    return name + kCopyExtension;
}

std::optional<std::pair<std::int64_t, int>> BackupStore::ParseCopyName(std::string_view name) {
    // YYYYMMDDThhmmssZ[-N].d2s
    constexpr std::string_view extension = ".d2s";
    if (name.size() < 16 + extension.size() || name.substr(name.size() - extension.size()) != extension)
        return std::nullopt;
    name.remove_suffix(extension.size());
    auto digits = [&name](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (name[i] < '0' || name[i] > '9') return std::nullopt;
            value = value * 10 + (name[i] - '0');
        }
        return value;
    };
    const auto y = digits(0, 4), mo = digits(4, 2), d = digits(6, 2);
    const auto h = digits(9, 2), mi = digits(11, 2), s = digits(13, 2);
    if (!y || !mo || !d || !h || !mi || !s || name[8] != 'T' || name[15] != 'Z') return std::nullopt;
    int counter = 1;
    if (name.size() > 16) {
        if (name[16] != '-' || name.size() == 17 || name.size() > 17 + 6) return std::nullopt;
        const auto n = digits(17, name.size() - 17);
        if (!n || *n < 2) return std::nullopt;
        counter = *n;
    }
    using namespace std::chrono;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const auto time = sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s};
    return std::pair{static_cast<std::int64_t>(time.time_since_epoch().count()), counter};
}

std::string BackupStore::UtcText(std::int64_t takenAt) {
    const std::string name = CopyName(takenAt, 1);
    return name.substr(0, 4) + "-" + name.substr(4, 2) + "-" + name.substr(6, 2) + "T" + name.substr(9, 2) + ":" +
           name.substr(11, 2) + ":" + name.substr(13, 2) + "Z";
}

std::optional<std::string> BackupStore::folderFor(const std::string& absolute, bool create,
                                                  Text* problem) const {
    if (root_.empty()) {
        if (problem) *problem = MessageId::NoBackupFolder;
        return std::nullopt;
    }
    const fs::path root = PathFromUtf8(root_);
    const std::string name = FolderName(absolute);
    for (int n = 1; n <= kFolderCandidates; ++n) {
        const fs::path folder = root / PathFromUtf8(n == 1 ? name : name + "-" + std::to_string(n));
        const std::string folderText = Utf8FromPath(folder);
        const fs::path origin = folder / kOriginFile;
        std::error_code ec;
        if (!fs::exists(folder, ec)) {
            if (!create) return folderText;
            fs::create_directories(folder, ec);
            if (ec || !WriteAtomically(Utf8FromPath(origin), AsBytes(absolute + "\n"))) {
                if (problem) *problem = FolderProblem(folderText);
                return std::nullopt;
            }
            return folderText;
        }
        const auto held = ReadWholeFile(Utf8FromPath(origin));
        if (!held) {
            // A folder without its origin is taken over and named again.
            if (create && !WriteAtomically(Utf8FromPath(origin), AsBytes(absolute + "\n"))) {
                if (problem) *problem = FolderProblem(folderText);
                return std::nullopt;
            }
            return folderText;
        }
        std::string text(held->begin(), held->end());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text == absolute) return folderText;
    }
    if (problem) *problem = Text(MessageId::EveryBackupFolderTaken, {absolute});
    return std::nullopt;
}

std::string BackupStore::FolderFor(const std::string& file) const {
    return folderFor(AbsolutePath(file), false, nullptr).value_or(std::string());
}

std::vector<BackupCopy> BackupStore::List(const std::string& file) const {
    const auto folder = folderFor(AbsolutePath(file), false, nullptr);
    if (!folder) return {};
    return CopiesIn(PathFromUtf8(*folder), true);
}

BackupStore::TakeResult BackupStore::Take(const std::string& file, std::span<const std::uint8_t> bytes,
                                          bool fileGoesAway) const {
    return Take(file, bytes, std::chrono::system_clock::now(), fileGoesAway);
}

BackupStore::TakeResult BackupStore::Take(const std::string& file, std::span<const std::uint8_t> bytes,
                                          std::chrono::system_clock::time_point now, bool fileGoesAway) const {
    TakeResult result;
    const std::string absolute = AbsolutePath(file);
    const auto folder = folderFor(absolute, true, &result.problem);
    if (!folder) return result;
    std::vector<BackupCopy> copies = CopiesIn(PathFromUtf8(*folder), false);

    if (!copies.empty()) {
        const BackupCopy& newest = copies.front();
        std::error_code ec;
        // A save that failed after its backup leaves the newest copy as another
        // name of the file itself: it becomes a copy of its own first.
        if (fs::equivalent(PathFromUtf8(newest.path), PathFromUtf8(absolute), ec) && !ec) {
            const auto held = ReadSave(newest.path);
            if (!held || !WriteAtomically(newest.path, *held)) {
                result.problem = Text(MessageId::BackupNotWritten, {newest.path});
                return result;
            }
        }
        const auto size = fs::file_size(PathFromUtf8(newest.path), ec);
        if (!ec && size == bytes.size() && SameBytes(ReadSave(newest.path), bytes)) {
            result.outcome = TakeResult::Outcome::AlreadyKept;
            result.path = newest.path;
            return result;
        }
    }

    // A clock set back would date the new copy before the newest one and make
    // it sort among the oldest: it takes the newest copy's time then, and the
    // counter keeps the names apart.
    std::int64_t takenAt = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    if (!copies.empty()) takenAt = std::max(takenAt, copies.front().takenAt);
    int counter = 1;
    for (const BackupCopy& c : copies)
        if (c.takenAt == takenAt) counter = std::max(counter, c.counter + 1);
    BackupCopy copy;
    copy.takenAt = takenAt;
    copy.counter = counter;
    copy.size = bytes.size();
    copy.path = Utf8FromPath(PathFromUtf8(*folder) / CopyName(takenAt, counter));
    if (!(fileGoesAway && LinkCopy(absolute, copy.path, bytes)) && !WriteAtomically(copy.path, bytes)) {
        result.problem = Text(MessageId::BackupNotWritten, {copy.path});
        return result;
    }
    copies.insert(copies.begin(), copy);
    prune(copies);
    result.outcome = TakeResult::Outcome::Taken;
    result.path = copy.path;
    return result;
}

void BackupStore::prune(const std::vector<BackupCopy>& newestFirst) const {
    // The newest `kept_` stay, and the last of the list: the oldest copy ever taken.
    const auto kept = static_cast<std::size_t>(kept_);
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
    summary.itemCount = document.ItemCount();
    return summary;
}

std::optional<Text> BackupStore::Restore(const std::string& file, const BackupCopy& copy, bool keepCurrent) const {
    const auto bytes = ReadSave(copy.path);
    if (!bytes || !Summarize(copy.path).readable) return Text(MessageId::BackupCannotBeRead, {copy.path});
    std::optional<Text> problem;
    SafeFileWriter writer(file);
    writer.SetBeforeReplace([&](const std::string& target) {
        std::error_code ec;
        if (!keepCurrent || !fs::exists(PathFromUtf8(target), ec)) return true;
        const auto current = ReadSave(target);
        if (!current) {
            problem = Text(MessageId::CurrentFileCannotBeRead, {file});
            return false;
        }
        const TakeResult taken = Take(target, *current, !writer.WritesInPlace());
        if (taken.outcome == TakeResult::Outcome::Failed)
            problem = Text(MessageId::CurrentFileNotBackedUp, {taken.problem});
        return !problem;
    });
    if (writer.Open() && writer.Write(*bytes) && writer.Commit()) return std::nullopt;
    return problem ? problem : Text(MessageId::FileNotWritten, {file});
}

}  // namespace tallowby
