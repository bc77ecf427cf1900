// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "base/safefilewriter.h"

#include <cerrno>
#include "base/utf8path.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include "base/windowsfiles.h"
#else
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
}  // namespace

void SetWriteFaultsForTesting(const WriteFaults* faults) { g_faults = faults; }
const WriteFaults* CurrentWriteFaults() { return g_faults; }

SafeFileWriter::SafeFileWriter(std::string target, const WriteFaults* faults)
    : target_(Utf8FromPath(ResolvedTarget(target))), faults_(faults ? faults : g_faults) {}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Open() {
    if (faults_ && faults_->failOpen) return false;
    const fs::path target = PathFromUtf8(target_);
#ifdef _WIN32
    if (WindowsFiles::IsReadOnly(target)) return false;  // a read-only file is never replaced
#endif
    fs::path folder = target.parent_path();
    for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
        const fs::path temp = folder / PathFromUtf8("." + Utf8FromPath(target.filename()) + "." + RandomSuffix() + ".tmp");
        // "x": fail rather than reuse a file that already exists.
#ifdef _WIN32
        file_ = _wfopen(temp.c_str(), L"wbx");
#else
        file_ = std::fopen(temp.c_str(), "wbx");
#endif
        if (file_) tempPath_ = Utf8FromPath(temp);
        else if (errno != EEXIST) break;
    }
    return file_ != nullptr;
}

bool SafeFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (!file_ || failed_) return false;
    const int index = writes_++;
    if (faults_ && faults_->failWrite == index) {
        failed_ = true;
        return false;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed_ = true;
        return false;
    }
    return true;
}

bool SafeFileWriter::Commit() {
    if (!file_ || failed_) return false;
    bool ok = !(faults_ && faults_->failFlush) && std::fflush(file_) == 0;
#ifdef _WIN32
    ok = ok && WindowsFiles::FlushToDisk(file_);
#else
    ok = ok && ::fsync(fileno(file_)) == 0;
#endif
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (!ok) {
        Abandon();
        return false;
    }
    std::error_code ec;
    const fs::path temp = PathFromUtf8(tempPath_);
    const fs::path target = PathFromUtf8(target_);
#ifndef _WIN32  // Windows: the attributes go over in WindowsFiles::Replace
    // A replaced file keeps its permissions.
    const auto status = fs::status(target, ec);
    if (!ec && fs::exists(status)) fs::permissions(temp, status.permissions(), ec);
    ec.clear();
#endif
    if (faults_ && faults_->failRename) {
        Abandon();
        return false;
    }
#ifdef _WIN32
    if (!WindowsFiles::Replace(temp, target)) ec = std::make_error_code(std::errc::permission_denied);
#else
    fs::rename(temp, target, ec);
#endif
    if (ec) {
        Abandon();
        return false;
    }
    tempPath_.clear();
    return true;
}

void SafeFileWriter::Abandon() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        std::error_code ec;
        fs::remove(PathFromUtf8(tempPath_), ec);
        tempPath_.clear();
    }
}

}  // namespace tallowby
