// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tallowby {

// FNV-1a hashes (32 and 64 bits, the published offset bases and primes). They
// are stable across platforms and releases, so names and stamps made from them
// stay valid: the backup folder of a file carries the 32-bit hash of its path.
std::uint32_t Fnv1a32(std::span<const std::uint8_t> bytes);
std::uint32_t Fnv1a32(std::string_view text);
std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes);

// What a document remembers of the file it last read or wrote: the file's
// size and a hash of the bytes it read or wrote. A later look at the file
// tells whether another program has changed its contents since (a new time
// with the same bytes is no change).
class FileStamp {
public:
    // The stamp of `path` as it is now, holding `bytes`; no value when the
    // file cannot be looked at (its time cannot be read).
    static std::optional<FileStamp> Of(const std::string& path, std::span<const std::uint8_t> bytes);

    // Whether the file at `path`, whose bytes are now `current`, is still the
    // one stamped: the same size and bytes.
    bool Matches(const std::string& path, std::span<const std::uint8_t> current) const;

    // Whether `path` names the stamped file (the same text, or the same file
    // reached another way).
    bool IsFile(const std::string& path) const;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::uint64_t size_ = 0;
    std::uint64_t hash_ = 0;
};

}  // namespace tallowby
