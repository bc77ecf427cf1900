#pragma once

#include <cstdint>

namespace tallowby {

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
