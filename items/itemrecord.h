// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "base/fields.h"

namespace tallowby {

// The kinds of item record a version-71 item list holds. Releases 1.00-1.03
// write the fixed 27-byte record only (an ear when its ear bit is set);
// releases 1.04-1.06 also write simple items of 15 bytes (potions, gems,
// scrolls, keys), ears of 26 bytes and extended items of 31 bytes (weapons,
// armour, jewellery). A record's own bits say which kind it is (ItemRecord::
// KindOf); nothing converts a record to another kind.
enum class RecordKind : std::uint8_t { Classic, Simple, Ear, Extended };

// The length of a record of each kind, in bytes.
inline constexpr std::size_t kItemRecordSize = 27;  // the classic record
inline constexpr std::size_t kSimpleRecordSize = 15;
inline constexpr std::size_t kEarRecordSize = 26;
inline constexpr std::size_t kExtendedRecordSize = 31;
inline constexpr std::size_t kMaxRecordSize = kExtendedRecordSize;
// The bytes of a record that say its kind, and so its length.
inline constexpr std::size_t kRecordKindBytes = 5;

constexpr std::size_t RecordLength(RecordKind kind) {
    constexpr std::array<std::uint8_t, 4> kLengths = {kItemRecordSize, kSimpleRecordSize, kEarRecordSize,
                                                      kExtendedRecordSize};
    return kLengths[static_cast<std::size_t>(kind) & 3];
}

// The flag bits every kind shares (bits 0-47).
namespace field {
inline constexpr Field Identified{20, 1};
inline constexpr Field Socketed{27, 1};
inline constexpr Field IsEar{32, 1};
inline constexpr Field Newbie{33, 1};
inline constexpr Field NewRecordMark{35, 2};  // not 0: a record of 1.04-1.06 (not 27 bytes long)
inline constexpr Field IsSimple{37, 1};       // with the mark and no ear bit: a 15-byte simple item
}  // namespace field

// One item record: the bytes of a record of any kind. Its kind, and so its
// length, follows from its own bits 32 and 35-37 (byte 4): changing byte 4
// changes what the bytes are read as, exactly as it does in a file. A record
// made empty is a 27-byte record of zeros. The bytes beyond its length are
// kept at zero by the readers and take no part in comparisons.
class ItemRecord {
public:
    constexpr ItemRecord() = default;
    // The first bytes of a record; the rest are zero.
    constexpr ItemRecord(std::initializer_list<std::uint8_t> bytes) {
        std::copy_n(bytes.begin(), std::min(bytes.size(), kMaxRecordSize), bytes_.begin());
    }

    // The kind a record starting with these bits is (byte 4 of the record).
    // Looked up in a table: item lists mix kinds (a host and its gems), and a
    // lookup costs the same whatever the kind.
    static constexpr RecordKind KindOfByte4(std::uint8_t byte4) { return kKindsByByte4[byte4 & kKindBits]; }
    // The length of the record that starts `bytes`, or 0 when fewer than
    // kRecordKindBytes bytes are there to tell it.
    static constexpr std::size_t LengthAt(std::span<const std::uint8_t> bytes) {
        return bytes.size() < kRecordKindBytes ? 0 : RecordLength(KindOfByte4(bytes[4]));
    }
    // Takes the record that starts `bytes`: false (and `out` untouched) when
    // the bytes end before the record does.
    static bool Take(std::span<const std::uint8_t> bytes, ItemRecord& out) {
        const std::size_t length = LengthAt(bytes);
        if (length == 0 || bytes.size() < length) return false;
        if (bytes.size() >= kMaxRecordSize) {
            // One copy of fixed length, then the bytes past the record cleared.
            std::copy_n(bytes.begin(), kMaxRecordSize, out.bytes_.begin());
            std::fill(out.bytes_.begin() + static_cast<std::ptrdiff_t>(length), out.bytes_.end(), std::uint8_t{0});
        } else {
            out.bytes_.fill(0);
            std::copy_n(bytes.begin(), length, out.bytes_.begin());
        }
        return true;
    }

    constexpr RecordKind Kind() const { return KindOfByte4(bytes_[4]); }
    constexpr std::size_t size() const { return RecordLength(Kind()); }

    constexpr std::uint8_t* data() { return bytes_.data(); }
    constexpr const std::uint8_t* data() const { return bytes_.data(); }
    constexpr std::uint8_t* begin() { return bytes_.data(); }
    constexpr const std::uint8_t* begin() const { return bytes_.data(); }
    constexpr std::uint8_t* end() { return bytes_.data() + size(); }
    constexpr const std::uint8_t* end() const { return bytes_.data() + size(); }
    constexpr std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    constexpr const std::uint8_t& operator[](std::size_t i) const { return bytes_[i]; }
    // The record's bytes, as long as its kind gives.
    std::span<const std::uint8_t> Bytes() const { return {bytes_.data(), size()}; }
    // Sets every byte a record of any kind can hold.
    constexpr void fill(std::uint8_t value) { bytes_.fill(value); }

    friend constexpr bool operator==(const ItemRecord& a, const ItemRecord& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    // Bits 32 and 35-37 of the record, in byte 4.
    static constexpr std::uint8_t kKindBits = 0x39;
    static constexpr std::array<RecordKind, kKindBits + 1> kKindsByByte4 = [] {
        std::array<RecordKind, kKindBits + 1> kinds{};
        for (unsigned b = 0; b <= kKindBits; ++b) {
            const auto bit = [b](const Field& f) { return Field{f.first - 32, f.width}.Get(b); };
            kinds[b] = bit(field::NewRecordMark) == 0 ? RecordKind::Classic
                       : bit(field::IsEar) != 0       ? RecordKind::Ear
                       : bit(field::IsSimple) != 0    ? RecordKind::Simple
                                                      : RecordKind::Extended;
        }
        return kinds;
    }();

    std::array<std::uint8_t, kMaxRecordSize> bytes_{};
};

// One field of a record: its first absolute bit and its width (1 to 32; a
// width of 0 stands for a field the record's kind does not have, which reads
// as 0 and takes no value).
using BitField = Field;

// Reads the field as an unsigned number (little-endian bit order).
inline std::uint32_t GetBits(const ItemRecord& record, BitField field) {
    return field.width == 0 ? 0 : GetField(record.data(), field);
}

// Stores the low `width` bits of `value` in the field; every bit outside the
// field keeps its value.
inline void SetBits(ItemRecord& record, BitField field, std::uint32_t value) {
    if (field.width != 0) SetField(record.data(), field, value);
}

// How a kind's record says where the item lies.
enum class LocationScheme : std::uint8_t {
    Grid,    // container, placement and worn slot, as the classic record of an ordinary item
    Ear,     // a position and a few container bits, as an ear
    Simple,  // a position, a placement and a container value, as a simple item
};

// Where each field lies in a record of one kind. Every field the program
// interprets is described here, once per kind, and read and written through
// GetBits and SetBits only; a field of width 0 is one the kind has not.
struct RecordLayout {
    RecordKind kind;
    LocationScheme scheme;
    // The fields of an item.
    Field bodySlot{};
    Field gemCount{};
    Field magicStrength{};  // the item level
    Field itemType{};       // the catalogue number (classic records)
    Field baseCode{};       // four 8-bit letters, the fourth a space (records of 1.04-1.06)
    Field placement{};
    Field placementWorn{};    // clear: worn (when not in a grid)
    Field placementSocket{};  // set: in a socket (when not worn)
    Field quality{};
    Field quantity{};
    Field currentDurability{};
    Field maxDurability{};
    Field gridColumn{};
    Field gridRow{};
    Field gridPosition{};  // column and row together
    Field beltColumn{};
    Field beltRow{};
    Field beltPadding{};
    Field uniqueSetId{};
    Field setId{};  // the part of uniqueSetId a set item keeps (0-15)
    Field magicDWORD1{};
    Field magicDWORD2{};
    Field container{};
    Field containerGridFlag{};   // clear: stash or inventory
    Field containerStashFlag{};  // set (with the grid flag clear): stash
    Field lastByte{};            // zero (with the grid flag set): cube
    // The fields of an ear.
    Field earColumn{};
    Field earRow{};
    Field earPosition{};  // column, any unused bit and row
    Field earContainer{};
    Field earCubeBits{};
    Field earStashBit{};
    Field earClass{};
    Field earLevel{};
    unsigned earNameFirstBit = 0;
    unsigned earNameLength = 0;  // characters at most
    // A simple item in the belt keeps belt column + this x belt row in its column.
    unsigned beltColumnsPerRow = 0;
};

inline constexpr unsigned kEarNameCharBits = 7;

// The classic 27-byte record (releases 1.00-1.03), of an ordinary item and,
// with the ear bit set, of an ear: the ordinary fields then mean nothing.
inline constexpr RecordLayout kClassicLayout{
    .kind = RecordKind::Classic,
    .scheme = LocationScheme::Grid,
    .bodySlot = {48, 4},
    .gemCount = {53, 2},
    .magicStrength = {56, 7},
    .itemType = {68, 9},
    .placement = {78, 3},
    .placementWorn = {79, 1},
    .placementSocket = {80, 1},
    .quality = {81, 3},
    .quantity = {85, 20},
    .currentDurability = {105, 8},
    .maxDurability = {113, 8},
    .gridColumn = {121, 5},
    .gridRow = {126, 2},
    .gridPosition = {121, 7},  // byte 15 bits 1-7
    .beltColumn = {121, 2},
    .beltRow = {123, 2},
    .beltPadding = {125, 3},
    .uniqueSetId = {129, 8},
    .setId = {129, 4},
    .magicDWORD1 = {139, 32},
    .magicDWORD2 = {171, 32},
    .container = {203, 8},
    .containerGridFlag = {203, 1},
    .containerStashFlag = {205, 1},
    .lastByte = {208, 8},
    .earColumn = {66, 4},
    .earRow = {71, 2},
    .earPosition = {66, 7},  // column, the unused bit 70 and the row
    .earContainer = {84, 3},
    .earCubeBits = {84, 2},
    .earStashBit = {86, 1},
    .earNameFirstBit = 100,
    .earNameLength = 16,
};

// The 31-byte extended item: the classic record with its type number taken
// out and a base code put in at bit 58, every later field moved by 32 bits
// (the worn slot, gem count and level by 42, the gem count one bit wider, the
// level and quality too, the quantity narrower).
inline constexpr RecordLayout kExtendedLayout{
    .kind = RecordKind::Extended,
    .scheme = LocationScheme::Grid,
    .bodySlot = {90, 4},
    .gemCount = {95, 3},
    .magicStrength = {98, 8},
    .baseCode = {58, 32},
    .placement = {110, 3},
    .placementWorn = {111, 1},
    .placementSocket = {112, 1},
    .quality = {113, 4},
    .quantity = {117, 9},
    .currentDurability = {137, 8},
    .maxDurability = {145, 8},
    .gridColumn = {153, 5},
    .gridRow = {158, 2},
    .gridPosition = {153, 7},
    .beltColumn = {153, 2},
    .beltRow = {155, 2},
    .beltPadding = {157, 3},
    .uniqueSetId = {161, 8},
    .setId = {161, 4},
    .magicDWORD1 = {171, 32},
    .magicDWORD2 = {203, 32},
    .container = {235, 8},
    .containerGridFlag = {235, 1},
    .containerStashFlag = {237, 1},
    .lastByte = {240, 8},
};

// The 15-byte simple item: a position, a container and a base code; no
// quality, level, durability, quantity, ids or gems.
inline constexpr RecordLayout kSimpleLayout{
    .kind = RecordKind::Simple,
    .scheme = LocationScheme::Simple,
    .baseCode = {82, 32},
    .placement = {63, 3},
    .gridColumn = {66, 5},
    .gridRow = {71, 2},
    .gridPosition = {66, 7},
    .container = {74, 8},
    .containerGridFlag = {74, 1},
    .containerStashFlag = {76, 1},
    .lastByte = {79, 3},
    .beltColumnsPerRow = 4,
};

// The 26-byte ear: its owner's class, level and name (15 characters at most).
inline constexpr RecordLayout kEarLayout{
    .kind = RecordKind::Ear,
    .scheme = LocationScheme::Ear,
    .earColumn = {66, 5},
    .earRow = {71, 2},
    .earPosition = {66, 7},
    .earContainer = {74, 3},
    .earCubeBits = {74, 2},
    .earStashBit = {76, 1},
    .earClass = {82, 3},
    .earLevel = {85, 8},
    .earNameFirstBit = 93,
    .earNameLength = 15,
};

constexpr const RecordLayout& LayoutOf(RecordKind kind) {
    constexpr std::array<const RecordLayout*, 4> kLayouts = {&kClassicLayout, &kSimpleLayout, &kEarLayout,
                                                             &kExtendedLayout};
    return *kLayouts[static_cast<std::size_t>(kind) & 3];
}

// Character i of an ear's name in a layout.
constexpr BitField EarNameChar(const RecordLayout& layout, unsigned i) {
    return {layout.earNameFirstBit + kEarNameCharBits * i, kEarNameCharBits};
}

// The classic record's fields under their own names, as the rest of the
// program and its tests spell them.
namespace field {
inline constexpr BitField BodySlot = kClassicLayout.bodySlot;
inline constexpr BitField GemCount = kClassicLayout.gemCount;
inline constexpr BitField MagicStrength = kClassicLayout.magicStrength;
inline constexpr BitField ItemType = kClassicLayout.itemType;
inline constexpr BitField Placement = kClassicLayout.placement;
inline constexpr BitField Quality = kClassicLayout.quality;
inline constexpr BitField Quantity = kClassicLayout.quantity;
inline constexpr BitField CurrentDurability = kClassicLayout.currentDurability;
inline constexpr BitField MaxDurability = kClassicLayout.maxDurability;
inline constexpr BitField GridColumn = kClassicLayout.gridColumn;
inline constexpr BitField GridRow = kClassicLayout.gridRow;
inline constexpr BitField GridPosition = kClassicLayout.gridPosition;
inline constexpr BitField BeltColumn = kClassicLayout.beltColumn;
inline constexpr BitField BeltRow = kClassicLayout.beltRow;
inline constexpr BitField UniqueSetId = kClassicLayout.uniqueSetId;
inline constexpr BitField MagicDWORD1 = kClassicLayout.magicDWORD1;
inline constexpr BitField MagicDWORD2 = kClassicLayout.magicDWORD2;
inline constexpr BitField Container = kClassicLayout.container;
inline constexpr BitField EarColumn = kClassicLayout.earColumn;
inline constexpr BitField EarUnused{70, 1};
inline constexpr BitField EarRow = kClassicLayout.earRow;
inline constexpr BitField EarContainer = kClassicLayout.earContainer;
inline constexpr BitField EarStashBit = kClassicLayout.earStashBit;
inline constexpr unsigned kEarNameLength = kClassicLayout.earNameLength;
inline constexpr unsigned kEarNameCharBits = tallowby::kEarNameCharBits;
constexpr BitField EarNameChar(unsigned i) { return tallowby::EarNameChar(kClassicLayout, i); }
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
