// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "savefile/questtables.h"

namespace tallowby {

namespace {

using QF = QuestTables::QuestFlag;

// A row's position has to equal its QuestFlag value, because Info indexes the table directly.
// Position and bit number agree only up to Stage3 at 6: Stage5 sits at position 7 but is bit 10,
// so take the bit from `bits`, not from the enumerator.
constexpr std::array<QuestTables::QuestFlagInfo, QuestTables::kQuestFlagCount> kQuestFlags{{
    {QF::CompletionFlag1, {0, 1}, "QuestCompleteCheckBox1", "Completion Flag 1"},
    {QF::Reward, {1, 1}, "RewardCheckBox", "Return for reward (free imbues and hirelings:)"},
    {QF::QuestStarted, {2, 1}, "QuestStartedCheckBox", "Quest Started"},
    {QF::Stage4, {3, 1}, "Stage4CheckBox", "Stage 4"},
    {QF::Stage1, {4, 1}, "Stage1CheckBox", "Stage 1 (for multi-part quests)"},
    {QF::Stage2, {5, 1}, "Stage2CheckBox", "Stage 2"},
    {QF::Stage3, {6, 1}, "Stage3CheckBox", "Stage 3"},
    {QF::Stage5, {10, 1}, "Stage5CheckBox", "Stage 5"},
    {QF::Stage6, {11, 1}, "Stage6CheckBox", "Stage 6"},
    {QF::CompletionFlag2, {12, 1}, "QuestCompleteCheckBox2", "Completion Flag 2"},
    {QF::MultiplayerDone, {15, 1}, "MultiplayerDoneCheckBox", "Quest Completed (multiplayer)"},
}};

// Runs at compile time. It also catches a forgotten row: the array would still have its full
// length, and the value-initialised last element would carry flag 0 instead of its own position.
constexpr bool FlagsInOrder() {
    for (std::size_t i = 0; i < kQuestFlags.size(); ++i)
        if (static_cast<std::size_t>(kQuestFlags[i].flag) != i) return false;
    return true;
}
static_assert(FlagsInOrder(), "the flag table is indexed by QuestFlag");

constexpr const char* kActNames[] = {"I", "II", "III", "IV"};
constexpr const char* kActDifficultyNames[] = {"Normal", "Nightmare", "Hell"};

// In this and the next three lists a name's position is the quest index of layout::QuestWord.
// "Tools of the Trade" is index 2, so its word starts at byte 4 + 2 * 2 = 8 of the act's record.
constexpr const char* kQuestsActI[] = {"Den of Evil",         "Sister's Burial Grounds", "Tools of the Trade",
                                       "The Search for Cain", "The Forgotten Tower",     "Sisters to the Slaughter"};
constexpr const char* kQuestsActII[] = {"Radament's Lair",  "The Horadric Staff", "Tainted Sun",
                                        "Arcane Sanctuary", "The Summoner",       "The Seven Tombs"};
constexpr const char* kQuestsActIII[] = {"Lam Esen's Tomb", "Khalim's Will",        "Blade of the Old Religion",
                                         "The Golden Bird", "The Blackened Temple", "The Guardian"};
// The length of this list also ends the loop in BuildCompleteQuestsImage, so adding a name here
// would make it write beyond the image.
constexpr const char* kQuestsActIV[] = {"The Fallen Angel", "Terror's End", "Hell's Forge"};

constexpr const char* kWaypointsActI[] = {"Rogue Encampment", "Cold Plains",    "Stony Field", "Dark Wood",
                                          "Black Marsh",      "Outer Cloister", "Jail",        "Inner Cloister",
                                          "Catacombs"};
constexpr const char* kWaypointsActII[] = {"Lut Gholein",       "Sewers",           "Dry Hills",
                                           "Halls of the Dead", "Far Oasis",        "Lost City",
                                           "Pallace Cellar",    "Arcane Sanctuary", "Canyon of the Magi"};
constexpr const char* kWaypointsActIII[] = {"Kurast Docks",  "Spider Forest", "Great Marsh",
                                            "Flayer Jungle", "Lower Kurast",  "Kurast Bazaar",
                                            "Upper Kurast",  "Travincal",     "Durance of Hate"};
constexpr const char* kWaypointsActIV[] = {"Pandemonium Fortress", "City of the Damned", "River of Flame"};

constexpr std::span<const char* const> kQuestNames[] = {kQuestsActI, kQuestsActII, kQuestsActIII, kQuestsActIV};
// The entry at position k - 1 belongs to WaypointBit(act, k). "River of Flame" is act 3, k = 3,
// which gives bit 9 * 3 + 3 - 1 = 29, the highest bit in kAllWaypoints.
constexpr std::span<const char* const> kWaypointNames[] = {kWaypointsActI, kWaypointsActII, kWaypointsActIII,
                                                           kWaypointsActIV};

// One act's part of the complete-quests image, field by field; the words are
// little-endian in the file. Act IV has three quests.
struct ActCompletion {
    std::uint8_t openByte;
    std::uint8_t byte1;
    std::uint16_t word2;
    // For act IV the last three words are placeholders that are not copied to the image.
    std::array<std::uint16_t, 6> quests;
};
// Most quest words set bits 0 and 12, the two completion flags: 0x1001 is just that pair. The
// fourth word of act II, 0x0181, has bit 0 with bits 7 and 8 instead, so the words cannot be
// derived from the check box flags and are kept literally.
constexpr ActCompletion kCompletion[] = {
    {0x2A, 0x01, 0x0001, {0x1001, 0x101D, 0x900D, 0x900D, 0x1055, 0x101D}},
    {0x01, 0x00, 0x0001, {0x101D, 0x1C79, 0x100D, 0x0181, 0x1005, 0x1025}},
    {0x01, 0x00, 0x0001, {0x1001, 0x10FD, 0x13F9, 0x1001, 0x1009, 0x1381}},
    {0x01, 0x00, 0x0001, {0x1001, 0x1C8D, 0x1C0D, 0, 0, 0}},
};

std::array<std::uint8_t, QuestTables::kCompleteQuestsSize> BuildCompleteQuestsImage() {
    std::array<std::uint8_t, QuestTables::kCompleteQuestsSize> image{};
    for (int act = 0; act < QuestTables::kActCount; ++act) {
        const ActCompletion& c = kCompletion[act];
        // Records are 16 bytes apart, so act IV starts at 48.
        const std::size_t base = layout::kQuestActSize * static_cast<std::size_t>(act);
        WriteLE(image.data(), {base, 1}, c.openByte);
        WriteLE(image.data(), {base + 1, 1}, c.byte1);
        WriteLE(image.data(), {base + 2, 2}, c.word2);
        // Stops at the act's own quest count. For act IV the last word goes to 48 + 4 + 2 * 2 = 56
        // and fills bytes 56 and 57, exactly the end of the 58-byte image; a fourth word would lie
        // outside it.
        for (int q = 0; q < QuestTables::QuestCount(act); ++q)
            WriteLE(image.data(), {base + 4 + 2 * static_cast<std::size_t>(q), 2},
                    c.quests[static_cast<std::size_t>(q)]);
    }
    return image;
}

template <std::size_t N>
std::span<const char* const> At(const std::span<const char* const> (&lists)[N], int index) {
    // An empty span makes QuestCount and WaypointCount return 0, so loops over a wrong act simply
    // do nothing.
    return index >= 0 && static_cast<std::size_t>(index) < N ? lists[index] : std::span<const char* const>{};
}

}  // namespace

std::span<const QuestTables::QuestFlagInfo, QuestTables::kQuestFlagCount> QuestTables::QuestFlags() {
    return kQuestFlags;
}

// There is no range check here: the flag must be one of the eleven enumerators, not an arbitrary
// number cast to QuestFlag.
const QuestTables::QuestFlagInfo& QuestTables::Info(QuestFlag flag) {
    return kQuestFlags[static_cast<std::size_t>(flag)];
}

// Bits 0-6, 10-12 and 15 together give 0x9C7F. The narrowing cast loses nothing, since no flag
// lies above bit 15.
std::uint16_t QuestTables::QuestFlagMask() {
    std::uint32_t mask = 0;
    for (const auto& info : kQuestFlags) mask |= info.bits.Mask();
    return static_cast<std::uint16_t>(mask);
}

std::span<const char* const> QuestTables::ActNames() { return kActNames; }
std::span<const char* const> QuestTables::ActDifficultyNames() { return kActDifficultyNames; }
std::span<const char* const> QuestTables::QuestNames(int act) { return At(kQuestNames, act); }
std::span<const char* const> QuestTables::WaypointNames(int act) { return At(kWaypointNames, act); }

const std::array<std::uint8_t, QuestTables::kCompleteQuestsSize>& QuestTables::CompleteQuestsImage() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const auto image = BuildCompleteQuestsImage();
    return image;
}

}  // namespace tallowby
