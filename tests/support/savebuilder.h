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

// Builds the bytes of a character save for tests: a header with the early
// signature, the optional values the presence word announces, the vitals,
// skills, item groups, an optional corpse section and trailing bytes.
class SaveBuilder {
public:
    SaveBuilder() {
        std::copy(layout::kEarlySignature.begin(), layout::kEarlySignature.end(), header.begin());
        SetName("Tester");
        vitals[24] = 1;  // level 1
    }

    // The character's name, the rest of its field cleared.
    void SetName(const std::string& name) {
        const auto field = header.begin() + layout::CharName.offset;
        std::fill(field, field + layout::CharName.width, 0);
        std::copy(name.begin(), name.end(), field);
    }

    std::array<std::uint8_t, layout::kHeaderSize> header{};
    std::array<std::uint8_t, layout::kVitalsSize> vitals{};
    std::uint32_t presence = 0;
    std::uint32_t statPoints = 0, skillPoints = 0, experience = 0, gold = 0, stashGold = 0;
    std::array<std::uint8_t, 2> skillsMarker{'i', 'f'};
    std::array<std::uint8_t, layout::kSkillLevelsSize> skills{};
    std::array<std::uint8_t, 2> itemsMarker{'J', 'M'};
    int itemCountOverride = -1;                   // -1: the number of groups
    std::vector<std::vector<ItemRecord>> groups;  // a top-level record followed by its gem records
    bool corpse = false;
    std::array<std::uint8_t, layout::kCorpseBlockSize> corpseBlock = layout::kDefaultCorpseBlock;
    std::array<std::uint8_t, 2> corpseMarker{'J', 'M'};
    int corpseCountOverride = -1;
    std::vector<std::vector<ItemRecord>> corpseGroups;
    std::vector<std::uint8_t> trailer;

    SaveBuilder& Present(unsigned bit, std::uint32_t value) {
        presence |= 1u << bit;
        switch (bit) {
        case layout::presence::StatPoints: statPoints = value; break;
        case layout::presence::SkillPoints: skillPoints = value; break;
        case layout::presence::Experience: experience = value; break;
        case layout::presence::Gold: gold = value; break;
        case layout::presence::StashGold: stashGold = value; break;
        default: break;
        }
        return *this;
    }

    std::vector<std::uint8_t> Build() const {
        std::vector<std::uint8_t> out(header.begin(), header.end());
        WriteLE(out.data(), layout::StatPresence, presence | ReadLE(header.data(), layout::StatPresence));
        auto number = [&out](std::uint32_t v, std::size_t width) {
            for (std::size_t i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        auto has = [this](unsigned bit) { return (presence & (1u << bit)) != 0; };
        if (has(layout::presence::StatPoints)) number(statPoints, 4);
        if (has(layout::presence::SkillPoints)) number(skillPoints, 4);
        out.insert(out.end(), vitals.begin(), vitals.end());
        if (has(layout::presence::Experience)) number(experience, 4);
        if (has(layout::presence::Gold)) number(gold, 4);
        if (has(layout::presence::StashGold)) number(stashGold, 4);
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
