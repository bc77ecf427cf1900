// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/fields.h"
#include "items/itemrecord.h"

namespace tallowby {

// The layout of a character save file: the sections in file order, and the
// fields the editor interprets inside the header and the vitals block. Every
// byte not named here is carried unchanged.
namespace layout {

// The header runs up to and including the presence word of the stats.
inline constexpr std::size_t kHeaderSize = 565;
inline constexpr std::size_t kSkillLevelsSize = 30;
inline constexpr std::size_t kMarkerSize = 2;
inline constexpr std::size_t kCorpseBlockSize = 16;
inline constexpr std::size_t kStatValueSize = 4;  // each value the presence word announces
inline constexpr std::size_t kCountSize = 2;      // the item count after each list's marker

// Offsets from the start of the file (inside the header).
inline constexpr ByteField Signature{0, 4};
inline constexpr ByteField Version{4, 4};
inline constexpr ByteField CharName{8, 16};
inline constexpr std::size_t kCharNameMaxLength = 15;
inline constexpr ByteField StatusFlags{24, 1};
inline constexpr ByteField Progression{25, 1};
inline constexpr ByteField CharClass{34, 2};
inline constexpr ByteField SelectLevel{36, 2};
inline constexpr std::size_t kQuestDataOffset = 138;
inline constexpr std::size_t kQuestBlockSize = 96;  // one block per difficulty
inline constexpr std::size_t kQuestActSize = 16;    // one record per act inside a block
inline constexpr std::size_t kWaypointOffset = 438;
inline constexpr std::size_t kWaypointStride = 24;  // Normal, Nightmare and Hell words lie 24 bytes apart
inline constexpr ByteField StatPresence{561, 4};

inline constexpr std::size_t kDifficultyCount = 3;
inline constexpr std::size_t kActCount = 4;

constexpr std::size_t QuestBlockOffset(std::size_t difficulty) {
    return kQuestDataOffset + kQuestBlockSize * difficulty;
}
constexpr ByteField ActOpenByte(std::size_t difficulty, std::size_t act) {
    return {QuestBlockOffset(difficulty) + kQuestActSize * act, 1};
}
constexpr ByteField QuestWord(std::size_t difficulty, std::size_t act, std::size_t quest) {
    return {QuestBlockOffset(difficulty) + kQuestActSize * act + 4 + 2 * quest, 2};
}
constexpr ByteField WaypointWord(std::size_t difficulty) { return {kWaypointOffset + kWaypointStride * difficulty, 4}; }

// Carried bytes of the header that the game writes for every character: the
// marker "Woo!" and the version before the quest data, the marker 02 01
// before each waypoint word, and "gf" before the attributes (its "f" is the
// low byte of StatPresence).
inline constexpr ByteField QuestMarker{130, 4};
inline constexpr ByteField QuestVersion{134, 4};
constexpr ByteField WaypointMarker(std::size_t difficulty) {
    return {WaypointWord(difficulty).offset - kMarkerSize, kMarkerSize};
}
inline constexpr ByteField StatsMarker{560, 2};

// The stats section: the values that follow the header, each in the file
// only while its bit of StatPresence is set (the game leaves out a value of
// 0), in the order of their bits, 8 to 23, one 32-bit little-endian word
// each. An absent value is held as 0 and the next present value follows at
// once. The other bits of StatPresence are carried.
enum class Stat : std::uint8_t {
    Strength,
    Energy,
    Dexterity,
    Vitality,
    StatPoints,
    SkillPoints,
    Life,  // current life, before the maximum as the game writes them
    MaxLife,
    Mana,
    MaxMana,
    Stamina,
    MaxStamina,
    Level,
    Experience,
    Gold,
    StashGold,
};
inline constexpr std::size_t kStatCount = 16;

// How a value's word holds what the sheet shows: the whole word as an
// integer, or whole points in 1/256 units above a fraction byte that is
// carried (bits 8-31, of which life and mana use the low 24 and stamina the
// low 16, signed). `whole` in the table names the bits.
enum class StatKind : std::uint8_t { Integer, Points };

// What an edit of a value does to its bit: a value whose bit stays once the
// game has written it (the attributes, the maxima, the level) gets it when
// edited to anything but 0 and keeps it at 0; the others are in the file only
// while they are not 0 (stat and skill points only while above 0).
enum class StatPresenceRule : std::uint8_t { Kept, WhileNotZero, WhilePositive };

struct StatField {
    Stat stat;
    unsigned bit;  // its bit of StatPresence
    StatKind kind;
    Field whole;  // what the sheet shows and edits, inside the value's word
    StatPresenceRule rule;
};

// clang-format off
inline constexpr std::array<StatField, kStatCount> kStats{{
    {Stat::Strength,    8,  StatKind::Integer,       {0, 32, true},  StatPresenceRule::Kept},
    {Stat::Energy,      9,  StatKind::Integer,       {0, 32, true},  StatPresenceRule::Kept},
    {Stat::Dexterity,   10, StatKind::Integer,       {0, 32, true},  StatPresenceRule::Kept},
    {Stat::Vitality,    11, StatKind::Integer,       {0, 32, true},  StatPresenceRule::Kept},
    {Stat::StatPoints,  12, StatKind::Integer,       {0, 32, true},  StatPresenceRule::WhilePositive},
    {Stat::SkillPoints, 13, StatKind::Integer,       {0, 32, true},  StatPresenceRule::WhilePositive},
    {Stat::Life,        14, StatKind::Points,        {8, 24},        StatPresenceRule::WhileNotZero},
    {Stat::MaxLife,     15, StatKind::Points,        {8, 24},        StatPresenceRule::Kept},
    {Stat::Mana,        16, StatKind::Points,        {8, 24},        StatPresenceRule::WhileNotZero},
    {Stat::MaxMana,     17, StatKind::Points,        {8, 24},        StatPresenceRule::Kept},
    {Stat::Stamina,     18, StatKind::Points,        {8, 16, true},  StatPresenceRule::WhileNotZero},
    {Stat::MaxStamina,  19, StatKind::Points,        {8, 16, true},  StatPresenceRule::Kept},
    {Stat::Level,       20, StatKind::Integer,       {0, 32},        StatPresenceRule::Kept},
    {Stat::Experience,  21, StatKind::Integer,       {0, 32},        StatPresenceRule::WhileNotZero},
    {Stat::Gold,        22, StatKind::Integer,       {0, 32},        StatPresenceRule::WhileNotZero},
    {Stat::StashGold,   23, StatKind::Integer,       {0, 32},        StatPresenceRule::WhileNotZero},
}};
// clang-format on

constexpr const StatField& StatOf(Stat stat) { return kStats[static_cast<std::size_t>(stat)]; }

// The table is in bit order, each entry at the place of its value.
constexpr bool StatTableInOrder() {
    for (std::size_t i = 0; i < kStatCount; ++i)
        if (static_cast<std::size_t>(kStats[i].stat) != i || kStats[i].bit != 8 + i) return false;
    return true;
}
static_assert(StatTableInOrder());

// The fraction byte of a value in 1/256 units: the low byte of its word.
inline constexpr Field kStatFraction{0, 8};
// Values whose fraction byte, when not 0, means the loaded life or mana is not the base value.
inline constexpr std::array<Stat, 2> kWarningFractions{Stat::Mana, Stat::MaxMana};

// The field of one presence bit inside the header.
constexpr Field PresenceBit(unsigned bit) { return {StatPresence.Bits().first + bit, 1}; }
// The bits of StatPresence that announce values.
inline constexpr std::uint32_t kStatBits = 0x00FFFF00u;

// The corpse block a file without a corpse section gets when corpse items are added.
inline constexpr std::array<std::uint8_t, kCorpseBlockSize> kDefaultCorpseBlock{
    0x4A, 0x4D, 0x01, 0x00, 0xE1, 0xC6, 0x12, 0x00, 0x7E, 0x12, 0x00, 0x00, 0xF4, 0x11, 0x00, 0x00};

// The game's empty corpse section: the corpse marker "JM" and a corpse count
// of 0, with nothing after it. Every real save ends with it and the hireling
// section after it ("JM" and six bytes), which the document carries as the
// trailer. A file with a corpse holds the 16-byte corpse block instead ("JM",
// count 1 and the corpse's 12 bytes), then the items marker and count.
inline constexpr std::array<std::uint8_t, 4> kEmptyCorpseSection{0x4A, 0x4D, 0x00, 0x00};
// The bytes after the item list read as the empty corpse section when they
// begin with it, the hireling section's marker follows, and they are too few
// for a whole corpse block, marker and count: a file laid out with a 16-byte
// block reads as before, and so does one that ends with the hireling section
// alone.
inline constexpr std::size_t kWholeCorpseHead = kCorpseBlockSize + kMarkerSize + kCountSize;
inline constexpr std::array<std::uint8_t, kMarkerSize> kHirelingMarker{0x4A, 0x4D};

// The sections of a save in file order: the reader, the writer, the size of a
// save and the largest save all follow this one list.
enum class Section : std::uint8_t {
    Header,             // kHeaderSize bytes, up to and including StatPresence
    Stats,              // each value whose bit is set, kStatValueSize bytes each
    SkillsMarker,       // carried
    SkillLevels,        // one byte per skill slot
    ItemsMarker,        // carried
    ItemCount,          // the top-level items of the list
    Items,              // the item groups: a record, then its gem records
    Corpse,             // the corpse block, the game's empty corpse section, or nothing
    CorpseItemsMarker,  // with a corpse block: a copy of its first two bytes
    CorpseItemCount,    // with a corpse block
    CorpseItems,        // with a corpse block: grouped as the items
    Trailer,            // whatever follows, carried
};
inline constexpr std::array<Section, 12> kSections{
    Section::Header,      Section::Stats,   Section::SkillsMarker, Section::SkillLevels,       Section::ItemsMarker,
    Section::ItemCount,   Section::Items,   Section::Corpse,       Section::CorpseItemsMarker, Section::CorpseItemCount,
    Section::CorpseItems, Section::Trailer,
};

// The largest save the format can describe: both lists at the count's limit
// of 65535 top-level records of the longest kind, each with the seven gems
// the 3-bit gem count of that kind allows. A real save is far smaller; a
// carried trailer may add a little.
inline constexpr std::size_t kMaxCount = 65535;
inline constexpr std::size_t kMaxGemsPerItem = 7;
inline constexpr std::size_t kLargestListBytes = kMaxCount * (1 + kMaxGemsPerItem) * kMaxRecordSize;

// The most bytes a section takes (the trailer counted as none).
constexpr std::size_t LargestSection(Section section) {
    switch (section) {
    case Section::Header: return kHeaderSize;
    case Section::Stats: return kStatCount * kStatValueSize;
    case Section::SkillLevels: return kSkillLevelsSize;
    case Section::SkillsMarker:
    case Section::ItemsMarker:
    case Section::CorpseItemsMarker: return kMarkerSize;
    case Section::ItemCount:
    case Section::CorpseItemCount: return kCountSize;
    case Section::Items:
    case Section::CorpseItems: return kLargestListBytes;
    case Section::Corpse: return kCorpseBlockSize;
    case Section::Trailer: return 0;
    }
    return 0;
}
constexpr std::size_t LargestSave() {
    std::size_t size = 0;
    for (const Section section : kSections) size += LargestSection(section);
    return size;
}
inline constexpr std::size_t kLargestSave = LargestSave();
// Files above this size are refused unread: twice the largest save.
inline constexpr std::size_t kMaxSaveFileSize = 2 * kLargestSave;

// The first eight bytes of an early-format save: the signature and version 71.
inline constexpr std::array<std::uint8_t, 8> kEarlySignature{0x55, 0xAA, 0x55, 0xAA, 0x47, 0x00, 0x00, 0x00};

}  // namespace layout
}  // namespace tallowby
