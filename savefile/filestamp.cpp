// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "savefile/filestamp.h"

#include <filesystem>
#include <system_error>

#include "base/utf8path.h"

namespace tallowby {
namespace fs = std::filesystem;

namespace {
// Changing any of these four changes every hash, and names or stamps made earlier would no longer
// match.
constexpr std::uint32_t kOffset32 = 2166136261u;
constexpr std::uint32_t kPrime32 = 16777619u;
constexpr std::uint64_t kOffset64 = 14695981039346656037ull;
constexpr std::uint64_t kPrime64 = 1099511628211ull;

// The error_code overload reports a file that is missing or cannot be read as no value instead of
// throwing.
std::optional<std::int64_t> ModifiedTicks(const std::string& path) {
    std::error_code ec;
    const auto time = fs::last_write_time(PathFromUtf8(path), ec);
    if (ec) return std::nullopt;
    return static_cast<std::int64_t>(time.time_since_epoch().count());
}
}  // namespace

std::uint32_t Fnv1a32(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = kOffset32;
    // FNV-1a mixes the byte in before multiplying; the product wraps modulo 2^32 by design. Empty
    // input returns the offset basis.
    for (const std::uint8_t b : bytes) hash = (hash ^ b) * kPrime32;
    return hash;
}

// Hashes the characters as raw bytes, without a terminator, so text and the same bytes give the
// same hash.
std::uint32_t Fnv1a32(std::string_view text) {
    return Fnv1a32(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = kOffset64;
    for (const std::uint8_t b : bytes) hash = (hash ^ b) * kPrime64;
    return hash;
}

std::optional<FileStamp> FileStamp::Of(const std::string& path, std::span<const std::uint8_t> bytes) {
    const auto modified = ModifiedTicks(path);
    // The time only shows that the file can be looked at; it is not kept in the stamp.
    if (!modified) return std::nullopt;
    FileStamp stamp;
    stamp.path_ = path;
    // The size comes from the caller's bytes, not from the disk.
    stamp.size_ = bytes.size();
    stamp.hash_ = Fnv1a64(bytes);
    return stamp;
}

// The path is not used: the caller has already read the bytes to compare.
bool FileStamp::Matches(const std::string&, std::span<const std::uint8_t> current) const {
    // The bytes decide: a file touched, or copied back as it was, is still
    // the one stamped; its time alone says nothing about its contents.
    return current.size() == size_ && Fnv1a64(current) == hash_;
}

bool FileStamp::IsFile(const std::string& path) const {
    // Equal text is answered without the disk, so it holds even after the file is gone.
    if (path == path_) return true;
    std::error_code ec;
    // If the paths cannot be compared, the answer is false.
    return fs::equivalent(PathFromUtf8(path), PathFromUtf8(path_), ec) && !ec;
}

}  // namespace tallowby
