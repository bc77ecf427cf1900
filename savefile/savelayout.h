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

inline constexpr std::size_t kHeaderSize = 581;
inline constexpr std::size_t kVitalsSize = 28;
inline constexpr std::size_t kSkillLevelsSize = 30;
inline constexpr std::size_t kMarkerSize = 2;
inline constexpr std::size_t kCorpseBlockSize = 16;
inline constexpr std::size_t kOptionalValueSize = 4;  // each optional value the presence word announces
inline constexpr std::size_t kCountSize = 2;          // the item count after each list's marker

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
inline constexpr ByteField Strength{565, 4, true};
inline constexpr ByteField Energy{569, 4, true};
inline constexpr ByteField Dexterity{573, 4, true};
inline constexpr ByteField Vitality{577, 4, true};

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

// Offsets inside the vitals block. The 24-bit values are the low 24 bits of
// the 32-bit word at their offset; the byte above them is carried.
inline constexpr ByteField MaxLife{1, 3};
inline constexpr ByteField Life{5, 3};
inline constexpr ByteField MaxMana{9, 3};
inline constexpr ByteField Mana{13, 3};
inline constexpr ByteField MaxStamina{17, 2, true};
inline constexpr ByteField Stamina{21, 2, true};
inline constexpr ByteField Level{24, 4};
// Carried bytes that, when not 0, mean the loaded life or mana is not the base value.
inline constexpr std::size_t kLifeWarningByte = 8;
inline constexpr std::size_t kManaWarningByte = 12;

// Bits of StatPresence that announce the optional values.
namespace presence {
inline constexpr unsigned StatPoints = 12;
inline constexpr unsigned SkillPoints = 13;
inline constexpr unsigned Experience = 21;
inline constexpr unsigned Gold = 22;
inline constexpr unsigned StashGold = 23;
}  // namespace presence

// The field of one presence bit inside the header.
constexpr Field PresenceBit(unsigned bit) { return {StatPresence.Bits().first + bit, 1}; }

// The corpse block a file without a corpse section gets when corpse items are added.
inline constexpr std::array<std::uint8_t, kCorpseBlockSize> kDefaultCorpseBlock{
    0x4A, 0x4D, 0x01, 0x00, 0xE1, 0xC6, 0x12, 0x00, 0x7E, 0x12, 0x00, 0x00, 0xF4, 0x11, 0x00, 0x00};

// The largest save the format can describe: both lists at the count's limit
// of 65535 top-level records of the longest kind, each with the seven gems
// the 3-bit gem count of that kind allows. A real save is far smaller; a
// carried trailer may add a little.
inline constexpr std::size_t kMaxCount = 65535;
inline constexpr std::size_t kMaxGemsPerItem = 7;
inline constexpr std::size_t kLargestListBytes = kMaxCount * (1 + kMaxGemsPerItem) * kMaxRecordSize;
inline constexpr std::size_t kLargestSave = kHeaderSize + 5 * kOptionalValueSize + kVitalsSize + kMarkerSize +
                                            kSkillLevelsSize + kMarkerSize + kCountSize + kLargestListBytes +
                                            kCorpseBlockSize + kMarkerSize + kCountSize + kLargestListBytes;
// Files above this size are refused unread: twice the largest save.
inline constexpr std::size_t kMaxSaveFileSize = 2 * kLargestSave;

// The first eight bytes of an early-format save: the signature and version 71.
inline constexpr std::array<std::uint8_t, 8> kEarlySignature{0x55, 0xAA, 0x55, 0xAA, 0x47, 0x00, 0x00, 0x00};

}  // namespace layout
}  // namespace tallowby
