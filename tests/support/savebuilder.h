// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "items/itemrecord.h"
#include "savefile/savelayout.h"

namespace tallowby::test {

// The bits of the presence word at offset 561 that announce the values after
// it, written out here rather than taken from the layout under test.
namespace statbit {
inline constexpr unsigned Strength = 8, Energy = 9, Dexterity = 10, Vitality = 11, StatPoints = 12, SkillPoints = 13,
                          Life = 14, MaxLife = 15, Mana = 16, MaxMana = 17, Stamina = 18, MaxStamina = 19, Level = 20,
                          Experience = 21, Gold = 22, StashGold = 23;
// The bits the game sets for every character: the attributes, life, mana,
// stamina and level (0x001FCF00).
inline constexpr std::uint32_t kEveryCharacter = 0x001FCF00u;
}  // namespace statbit

// Builds the bytes of a character save for tests: the 565 bytes up to and
// including the presence word (the early signature, the name), then each
// value whose bit is set as a 32-bit word in bit order (8 to 23), the skills,
// item groups, an optional corpse section and trailing bytes. By default the
// bits of test::statbit::kEveryCharacter are set, with every value 0 and level 1.
class SaveBuilder {
public:
    static constexpr std::size_t kHeaderBytes = 565;
    static constexpr std::size_t kPresenceOffset = 561;

    SaveBuilder() {
        std::copy(layout::kEarlySignature.begin(), layout::kEarlySignature.end(), header.begin());
        SetName("Tester");
        words[test::statbit::Level - 8] = 1;
    }

    // The character's name, the rest of its field cleared.
    void SetName(const std::string& name) {
        const auto field = header.begin() + 8;
        std::fill(field, field + 16, 0);
        std::copy(name.begin(), name.end(), field);
    }

    std::array<std::uint8_t, kHeaderBytes> header{};
    // Or-ed into the word at 561 of `header`.
    std::uint32_t presence = test::statbit::kEveryCharacter;
    std::array<std::uint32_t, 16> words{};  // the value of bit 8 + i, written while that bit is set
    std::array<std::uint8_t, 2> skillsMarker{'i', 'f'};
    std::array<std::uint8_t, 30> skills{};
    std::array<std::uint8_t, 2> itemsMarker{'J', 'M'};
    int itemCountOverride = -1;                   // -1: the number of groups
    std::vector<std::vector<ItemRecord>> groups;  // a top-level record followed by its gem records
    bool corpse = false;
    std::array<std::uint8_t, 16> corpseBlock = layout::kDefaultCorpseBlock;
    std::array<std::uint8_t, 2> corpseMarker{'J', 'M'};
    int corpseCountOverride = -1;
    std::vector<std::vector<ItemRecord>> corpseGroups;
    std::vector<std::uint8_t> trailer;

    // The value of `bit` (8-23), present: its whole 32-bit word as the file holds it.
    SaveBuilder& Present(unsigned bit, std::uint32_t word) {
        presence |= 1u << bit;
        words[bit - 8] = word;
        return *this;
    }
    // The value of `bit` left out of the file.
    SaveBuilder& Absent(unsigned bit) {
        presence &= ~(1u << bit);
        words[bit - 8] = 0;
        return *this;
    }
    // A value of life, mana or stamina present: whole points above a fraction byte.
    SaveBuilder& Points(unsigned bit, std::uint32_t whole, std::uint8_t fraction = 0) {
        return Present(bit, whole << 8 | fraction);
    }
    SaveBuilder& Level(std::uint32_t level) { return Present(test::statbit::Level, level); }

    std::vector<std::uint8_t> Build() const {
        std::vector<std::uint8_t> out(header.begin(), header.end());
        auto number = [&out](std::uint32_t v, std::size_t width) {
            for (std::size_t i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        std::uint32_t word = 0;
        for (std::size_t i = 0; i < 4; ++i) word |= std::uint32_t{header[kPresenceOffset + i]} << (8 * i);
        word |= presence;
        for (std::size_t i = 0; i < 4; ++i) out[kPresenceOffset + i] = static_cast<std::uint8_t>(word >> (8 * i));
        for (unsigned bit = 8; bit < 24; ++bit)
            if ((word & (1u << bit)) != 0) number(words[bit - 8], 4);
        out.insert(out.end(), skillsMarker.begin(), skillsMarker.end());
        out.insert(out.end(), skills.begin(), skills.end());
        out.insert(out.end(), itemsMarker.begin(), itemsMarker.end());
        number(itemCountOverride >= 0 ? static_cast<std::uint32_t>(itemCountOverride)
                                      : static_cast<std::uint32_t>(groups.size()),
               2);
        for (const auto& g : groups)
            for (const auto& r : g) out.insert(out.end(), r.begin(), r.end());
        if (corpse) {
            out.insert(out.end(), corpseBlock.begin(), corpseBlock.end());
            out.insert(out.end(), corpseMarker.begin(), corpseMarker.end());
            number(corpseCountOverride >= 0 ? static_cast<std::uint32_t>(corpseCountOverride)
                                            : static_cast<std::uint32_t>(corpseGroups.size()),
                   2);
            for (const auto& g : corpseGroups)
                for (const auto& r : g) out.insert(out.end(), r.begin(), r.end());
        }
        out.insert(out.end(), trailer.begin(), trailer.end());
        return out;
    }
};

// A level-3 character (some experience, points, gold, a wound; level 1 when
// its experience is left out) whose values
// are in the file exactly as `bits` (bits 8-23 of the presence word) says,
// each value it holds above 0, ending as the game's saves end: the empty
// corpse section 4A 4D 00 00 and the hireling section 4A 4D and six bytes.
// A dead hardcore character is PresenceCharacter(kEveryCharacter & ~(1 << 14))
// with header[24] = 0x0C.
inline SaveBuilder PresenceCharacter(std::uint32_t bits) {
    // Strength to stash gold, in bit order; life, mana and stamina as whole points.
    constexpr std::uint32_t kValues[16] = {30, 10, 20, 25, 5, 2, 40, 55, 7, 10, 80, 92, 3, 1600, 250, 1000};
    SaveBuilder b;
    b.presence = bits & 0x00FFFF00u;
    for (unsigned bit = 8; bit < 24; ++bit) {
        const bool points = bit >= statbit::Life && bit <= statbit::MaxStamina;
        b.words[bit - 8] = (b.presence & (1u << bit)) == 0 ? 0 : points ? kValues[bit - 8] << 8 : kValues[bit - 8];
    }
    if ((b.presence & (1u << statbit::Experience)) == 0 && b.words[statbit::Level - 8] != 0)
        b.words[statbit::Level - 8] = 1;
    b.trailer = {0x4A, 0x4D, 0x00, 0x00, 0x4A, 0x4D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    return b;
}

// A plain 27-byte item record ("JM", an inventory item of the given type at
// row, column) with every other bit as a recognisable pattern of our own; the
// bits that would make it a record of 1.04-1.06 are kept clear.
inline ItemRecord MakeRecord(unsigned type, unsigned gemCount = 0, std::uint8_t fill = 0) {
    ItemRecord r{};
    r.fill(fill);
    r[0] = 'J';
    r[1] = 'M';
    SetBits(r, field::NewRecordMark, 0);
    SetBits(r, field::IsEar, 0);
    SetBits(r, field::ItemType, type);
    SetBits(r, field::GemCount, gemCount);
    SetBits(r, field::Container, container::Inventory);
    SetBits(r, field::Placement, placement::Grid);
    return r;
}

// A 27-byte ear record carrying `name` (7-bit codes).
inline ItemRecord MakeEarRecord(const std::string& name, std::uint8_t fill = 0) {
    ItemRecord r{};
    r.fill(fill);
    r[0] = 'J';
    r[1] = 'M';
    SetBits(r, field::NewRecordMark, 0);
    SetBits(r, field::IsEar, 1);
    for (unsigned i = 0; i < field::kEarNameLength; ++i)
        SetBits(r, field::EarNameChar(i), i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
    return r;
}

// A gem record of the given type, in a socket.
inline ItemRecord MakeGemRecordOf(unsigned type) {
    ItemRecord r = MakeRecord(type);
    SetBits(r, field::Container, container::NotInGrid);
    SetBits(r, field::Placement, placement::Socket);
    return r;
}

// The four letters of a base code ("hax" and a space) into a record's code field.
inline void SetCode(ItemRecord& r, const std::string& code) {
    const Field f = LayoutOf(r.Kind()).baseCode;
    for (unsigned i = 0; i < 4; ++i)
        SetBits(r, {f.first + 8 * i, 8}, i < code.size() ? static_cast<unsigned char>(code[i]) : ' ');
}

// Makes a record of arbitrary bytes one of `kind` by the bits that tell the
// kinds apart (a classic record keeps its ear bit, whichever it is).
inline void SetKind(ItemRecord& r, RecordKind kind) {
    SetBits(r, field::NewRecordMark, kind == RecordKind::Classic ? 0 : 3);
    if (kind == RecordKind::Classic) return;
    SetBits(r, field::IsEar, kind == RecordKind::Ear ? 1 : 0);
    SetBits(r, field::IsSimple, kind == RecordKind::Simple ? 1 : 0);
}

// A record of 1.04-1.06 of `kind` (Simple, Ear or Extended) with the flags the
// game writes ("JM", identified, bits 35 and 36, bit 37 for a simple item, bit
// 32 for an ear) and every other bit `fill`.
inline ItemRecord MakeNewKindRecord(RecordKind kind, std::uint8_t fill = 0) {
    ItemRecord r{};
    r.fill(fill);
    r[0] = 'J';
    r[1] = 'M';
    SetKind(r, kind);
    // The bytes beyond the kind's length are no part of the record.
    for (std::size_t i = r.size(); i < kMaxRecordSize; ++i) r[i] = 0;
    return r;
}

// A 31-byte extended item of `code` in the inventory at row, column 0, 0.
inline ItemRecord MakeExtendedRecord(const std::string& code, unsigned gemCount = 0, std::uint8_t fill = 0) {
    ItemRecord r = MakeNewKindRecord(RecordKind::Extended, fill);
    SetCode(r, code);
    SetBits(r, kExtendedLayout.gemCount, gemCount);
    SetBits(r, kExtendedLayout.container, container::Inventory);
    SetBits(r, kExtendedLayout.placement, placement::Grid);
    return r;
}

// A 15-byte simple item of `code` in the inventory at row, column 0, 0.
inline ItemRecord MakeSimpleRecord(const std::string& code, std::uint8_t fill = 0) {
    ItemRecord r = MakeNewKindRecord(RecordKind::Simple, fill);
    SetCode(r, code);
    SetBits(r, kSimpleLayout.container, container::Inventory);
    SetBits(r, kSimpleLayout.placement, placement::Grid);
    return r;
}

// A 15-byte gem record of `code`, as it follows its host.
inline ItemRecord MakeSimpleGemRecord(const std::string& code) {
    ItemRecord r = MakeSimpleRecord(code);
    SetBits(r, kSimpleLayout.container, container::NotInGrid);
    SetBits(r, kSimpleLayout.placement, placement::Socket);
    return r;
}

// A 26-byte ear of an owner of `name` (7-bit codes), class and level, in the
// inventory at row, column 0, 0.
inline ItemRecord MakeEar26Record(const std::string& name, unsigned ownerClass, unsigned level, std::uint8_t fill = 0) {
    ItemRecord r = MakeNewKindRecord(RecordKind::Ear, fill);
    SetBits(r, kEarLayout.earPosition, 0);
    SetBits(r, kEarLayout.earContainer, 0);
    SetBits(r, kEarLayout.earClass, ownerClass);
    SetBits(r, kEarLayout.earLevel, level);
    for (unsigned i = 0; i <= kEarLayout.earNameLength && i < 16; ++i)
        SetBits(r, EarNameChar(kEarLayout, i), i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
    return r;
}

}  // namespace tallowby::test
