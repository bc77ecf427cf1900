// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/fields.h"

namespace tallowby {

// The game's fixed 27-byte item record: a run of 216 bits numbered from the
// least significant bit of byte 0 upward.
inline constexpr std::size_t kItemRecordSize = 27;
using ItemRecord = std::array<std::uint8_t, kItemRecordSize>;

// One field of the record: its first absolute bit and its width (1 to 32).
// Every field the program interprets is described once, below, and read and
// written through GetBits and SetBits only.
using BitField = Field;

// Reads the field as an unsigned number (little-endian bit order).
inline std::uint32_t GetBits(const ItemRecord& record, BitField field) { return GetField(record.data(), field); }

// Stores the low `width` bits of `value` in the field; every bit outside the
// field keeps its value.
inline void SetBits(ItemRecord& record, BitField field, std::uint32_t value) { SetField(record.data(), field, value); }

// The fields of an ordinary item.
namespace field {
inline constexpr BitField Marker{0, 16};
inline constexpr BitField Identified{20, 1};
inline constexpr BitField Socketed{27, 1};
inline constexpr BitField IsEar{32, 1};
inline constexpr BitField Newbie{33, 1};
inline constexpr BitField BodySlot{48, 4};
inline constexpr BitField GemCount{53, 2};
inline constexpr BitField MagicStrength{56, 7};
inline constexpr BitField ItemType{68, 9};
inline constexpr BitField Placement{78, 3};
inline constexpr BitField PlacementWorn{79, 1};    // clear: worn (when not in a grid)
inline constexpr BitField PlacementSocket{80, 1};  // set: in a socket (when not worn)
inline constexpr BitField Quality{81, 3};
inline constexpr BitField Quantity{85, 20};
inline constexpr BitField CurrentDurability{105, 8};
inline constexpr BitField MaxDurability{113, 8};
inline constexpr BitField GridColumn{121, 5};
inline constexpr BitField GridRow{126, 2};
inline constexpr BitField GridPosition{121, 7};  // byte 15 bits 1-7: column and row together
inline constexpr BitField BeltColumn{121, 2};
inline constexpr BitField BeltRow{123, 2};
inline constexpr BitField BeltPadding{125, 3};
inline constexpr BitField UniqueSetId{129, 8};
inline constexpr BitField SetId{129, 4};  // the part of UniqueSetId a set item keeps (0-15)
inline constexpr BitField MagicDWORD1{139, 32};
inline constexpr BitField MagicDWORD2{171, 32};
inline constexpr BitField Container{203, 8};
inline constexpr BitField ContainerGridFlag{203, 1};   // clear: stash or inventory
inline constexpr BitField ContainerStashFlag{205, 1};  // set (with the grid flag clear): stash
inline constexpr BitField LastByte{208, 8};            // zero (with the grid flag set): cube

// The fields of an ear.
inline constexpr BitField EarColumn{66, 4};
inline constexpr BitField EarUnused{70, 1};
inline constexpr BitField EarRow{71, 2};
inline constexpr BitField EarPosition{66, 7};  // column, the unused bit and the row
inline constexpr BitField EarContainer{84, 3};
inline constexpr BitField EarCubeBits{84, 2};
inline constexpr BitField EarStashBit{86, 1};
inline constexpr unsigned kEarNameFirstBit = 100;
inline constexpr unsigned kEarNameLength = 16;
inline constexpr unsigned kEarNameCharBits = 7;
constexpr BitField EarNameChar(unsigned i) { return {kEarNameFirstBit + kEarNameCharBits * i, kEarNameCharBits}; }
}  // namespace field

// Values of the Container field.
namespace container {
inline constexpr std::uint32_t Inventory = 0x00;
inline constexpr std::uint32_t Stash = 0x04;
inline constexpr std::uint32_t Cube = 0x03;
inline constexpr std::uint32_t NotInGrid = 0xFF;
}  // namespace container

// Values of the Placement field.
namespace placement {
inline constexpr std::uint32_t Grid = 0;
inline constexpr std::uint32_t Worn = 1;
inline constexpr std::uint32_t Belt = 2;
inline constexpr std::uint32_t Socket = 6;
}  // namespace placement

// Values of the Quality field, in the order of the quality list.
namespace quality {
inline constexpr unsigned Cracked = 0;
inline constexpr unsigned Damaged = 1;
inline constexpr unsigned Normal = 2;
inline constexpr unsigned Superior = 3;
inline constexpr unsigned Magic = 4;
inline constexpr unsigned Set = 5;
inline constexpr unsigned Rare = 6;
inline constexpr unsigned Unique = 7;
}  // namespace quality

}  // namespace tallowby
