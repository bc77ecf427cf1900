/*
 * Copies a field bit by bit, so it may start inside a byte and span several: bit 68 is bit 4 of
 * byte 8. Nothing is range-checked; a field must be at most 32 wide and end by bit 215.
 */
#include "items/itemrecord.h"

namespace tallowby {

std::uint32_t GetBits(const ItemRecord& record, BitField field) {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < field.width; ++i) {
        const unsigned bit = field.first + i;
        if (record[bit / 8] & (1u << (bit % 8))) value |= (std::uint32_t{1} << i);
    }
    return value;
}

void SetBits(ItemRecord& record, BitField field, std::uint32_t value) {
    for (unsigned i = 0; i < field.width; ++i) {
        const unsigned bit = field.first + i;
        const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
        if (value & (std::uint32_t{1} << i))
            record[bit / 8] |= mask;
        else
            record[bit / 8] &= static_cast<std::uint8_t>(~mask);
    }
}

}  // namespace tallowby
