// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallowby {

using Bytes = std::vector<std::uint8_t>;

// Files larger than this are refused by ReadWholeFile unless a caller names
// its own limit.
inline constexpr std::size_t kDefaultMaxReadSize = std::size_t{64} << 20;

// Reads a whole file into `out`, reusing its storage. Only a regular file is
// read: a folder, a device or a named pipe is refused without waiting for
// data, and so is a file larger than `maxSize` bytes (also one that grows
// beyond it while it is read). Returns false, with `out` empty, when the file
// cannot be opened or read, is refused, or the memory for it cannot be had.
bool ReadFileInto(const std::string& name, Bytes& out, std::size_t maxSize = kDefaultMaxReadSize);

// Reads a whole file as ReadFileInto does; no value when it cannot.
std::optional<Bytes> ReadWholeFile(const std::string& name, std::size_t maxSize = kDefaultMaxReadSize);

}  // namespace tallowby
