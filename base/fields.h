// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstddef>
#include <cstdint>

namespace tallowby {

// Field access shared by the save file and the item record.

// A little-endian number inside a block of bytes: its offset and width (1 to 4 bytes).
struct ByteField {
    std::size_t offset;
    std::size_t width;
};

// Reads the field as an unsigned little-endian number.
inline std::uint32_t ReadLE(const std::uint8_t* block, ByteField f) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < f.width; ++i) v |= std::uint32_t{block[f.offset + i]} << (8 * i);
    return v;
}

// Stores the low bytes of `value` in the field; no byte outside it changes.
inline void WriteLE(std::uint8_t* block, ByteField f, std::uint32_t value) {
    for (std::size_t i = 0; i < f.width; ++i) block[f.offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A run of bits inside a number of up to 32 bits: its first bit and its width.
// Every flag and bit group of the quest, waypoint, progression and status
// values is described by one of these, and read and written through Get and
// Put only.
struct WordBits {
    unsigned first;
    unsigned width;  // first + width is at most 32

    constexpr std::uint32_t Mask() const { return (width >= 32 ? ~0u : (1u << width) - 1u) << first; }

    // The bits as an unsigned number.
    constexpr std::uint32_t Get(std::uint32_t word) const { return (word & Mask()) >> first; }

    // `word` with the bits replaced by the low `width` bits of `value`; every
    // other bit keeps its value.
    constexpr std::uint32_t Put(std::uint32_t word, std::uint32_t value) const {
        return (word & ~Mask()) | ((value << first) & Mask());
    }
};

}  // namespace tallowby
