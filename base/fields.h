// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstddef>
#include <cstdint>

namespace tallowby {

// One field of the save file, of an item record or of a number read from them:
// its first bit, its width in bits (1 to 32) and whether it holds a signed
// number. Bits are numbered from the least significant bit of byte 0 upward,
// so a little-endian number of whole bytes is a field of its 8 x n bits, the
// item record's bit fields are fields of its 216 bits, and a presence bit of
// the header is a field of one bit.
//
// Every field the program interprets is described by one of these and read
// and written through the routines below only: GetField/SetField for fields
// in a run of bytes, Get/Put for fields inside a 32-bit number.
struct Field {
    unsigned first;
    unsigned width;
    bool isSigned = false;

    // The field's bits in a 32-bit number, in place (first + width at most 32).
    constexpr std::uint32_t Mask() const { return LowBits() << first; }

    // The bits of a 32-bit number as an unsigned number.
    constexpr std::uint32_t Get(std::uint32_t word) const { return (word >> first) & LowBits(); }

    // `word` with the field replaced by the low `width` bits of `value`; every
    // other bit keeps its value.
    constexpr std::uint32_t Put(std::uint32_t word, std::uint32_t value) const {
        return (word & ~Mask()) | ((value & LowBits()) << first);
    }

    // A mask of `width` low bits.
    constexpr std::uint32_t LowBits() const { return width >= 32 ? ~0u : (1u << width) - 1u; }
};

// Reads a field from a run of bytes as an unsigned number. The bytes the field
// touches are taken as one little-endian window, so a byte-aligned field costs
// one load per byte and a field across byte boundaries no more.
inline std::uint32_t GetField(const std::uint8_t* bytes, Field f) {
    const std::uint8_t* p = bytes + f.first / 8;
    const unsigned shift = f.first % 8;
    const unsigned count = (shift + f.width + 7) / 8;  // at most 5
    std::uint64_t window = 0;
    for (unsigned i = 0; i < count; ++i) window |= std::uint64_t{p[i]} << (8 * i);
    return static_cast<std::uint32_t>(window >> shift) & f.LowBits();
}

// Reads a field as a number: a signed field's top bit is its sign.
inline std::int32_t GetSignedField(const std::uint8_t* bytes, Field f) {
    const std::uint32_t raw = GetField(bytes, f);
    if (!f.isSigned || f.width >= 32 || (raw >> (f.width - 1)) == 0) return static_cast<std::int32_t>(raw);
    return static_cast<std::int32_t>(raw | ~f.LowBits());
}

// Stores the low `width` bits of `value` in the field; every bit outside it
// keeps its value.
inline void SetField(std::uint8_t* bytes, Field f, std::uint32_t value) {
    std::uint8_t* p = bytes + f.first / 8;
    const unsigned shift = f.first % 8;
    const unsigned count = (shift + f.width + 7) / 8;
    const std::uint64_t mask = std::uint64_t{f.LowBits()} << shift;
    std::uint64_t window = 0;
    for (unsigned i = 0; i < count; ++i) window |= std::uint64_t{p[i]} << (8 * i);
    window = (window & ~mask) | ((std::uint64_t{value} << shift) & mask);
    for (unsigned i = 0; i < count; ++i) p[i] = static_cast<std::uint8_t>(window >> (8 * i));
}

// A field of whole bytes, spelt in bytes: its offset and width (1 to 4 bytes).
// The save file's layout is written in these.
struct ByteField {
    std::size_t offset;
    std::size_t width;
    bool isSigned = false;

    constexpr Field Bits() const {
        return {static_cast<unsigned>(8 * offset), static_cast<unsigned>(8 * width), isSigned};
    }
};

// Reads the field as an unsigned little-endian number.
inline std::uint32_t ReadLE(const std::uint8_t* block, ByteField f) { return GetField(block, f.Bits()); }

// Reads the field as a number, signed when the field is.
inline std::int32_t ReadSignedLE(const std::uint8_t* block, ByteField f) { return GetSignedField(block, f.Bits()); }

// Stores the low bytes of `value` in the field; no byte outside it changes.
inline void WriteLE(std::uint8_t* block, ByteField f, std::uint32_t value) { SetField(block, f.Bits(), value); }

// A run of bits inside a number of up to 32 bits (quest, waypoint,
// progression and status values): the same description.
using WordBits = Field;

}  // namespace tallowby
