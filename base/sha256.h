// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tallowby {

// The SHA-256 digest (FIPS 180-4) of a run of bytes. The backup store names
// a character's folder by part of the digest of its path, wide enough that
// two paths never share a folder in practice.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    static Digest Of(std::span<const std::uint8_t> bytes);
    static Digest Of(std::string_view text);
};

}  // namespace tallowby
