// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallowby {

using Bytes = std::vector<std::uint8_t>;

// Reads a whole file; no value when it cannot be opened or read.
std::optional<Bytes> ReadWholeFile(const std::string& name);

}  // namespace tallowby
