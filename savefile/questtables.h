// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/fields.h"
#include "savefile/savelayout.h"

namespace tallowby {

// The meaning of the quest and waypoint data of a save: the eleven quest
// flags with their check boxes, the names of each act's quests and waypoints,
// the names of the act and difficulty selectors, where an act's waypoints lie
// in a difficulty's waypoint word, and the image that "Complete all quests"
// writes. The character window fills its controls from these tables and the
// character sheet edits the data through them.
class QuestTables {
public:
    // The eleven flags of a quest status word that have a check box, in the
    // order of the table (rising bit number).
    enum class QuestFlag {
        CompletionFlag1,
        Reward,
        QuestStarted,
        Stage4,
        Stage1,
        Stage2,
        Stage3,
        Stage5,
        Stage6,
        CompletionFlag2,
        MultiplayerDone,
    };
    static constexpr std::size_t kQuestFlagCount = 11;

    struct QuestFlagInfo {
        QuestFlag flag;
        WordBits bits;             // one bit of the 16-bit status word
        const char* checkBoxName;  // the control's name
        const char* caption;
    };

    static constexpr int kActCount = static_cast<int>(layout::kActCount);
    static constexpr int kDifficultyCount = static_cast<int>(layout::kDifficultyCount);
    static constexpr int kMaxWaypoints = 9;  // waypoint boxes per act; act IV shows 3 of them
    static constexpr std::size_t kCompleteQuestsSize = 58;

    // The eleven flags, in QuestFlag order.
    static std::span<const QuestFlagInfo, kQuestFlagCount> QuestFlags();
    static const QuestFlagInfo& Info(QuestFlag flag);
    // The mask of all eleven flags; the five other bits (7, 8, 9, 13, 14) have no box.
    static std::uint16_t QuestFlagMask();

    // The texts of the act selector ("I" to "IV") and the difficulty selector
    // of the acts group ("Normal", "Nightmare", "Hell").
    static std::span<const char* const> ActNames();
    static std::span<const char* const> ActDifficultyNames();

    // The act's quest names in quest order, and its waypoint names in waypoint
    // order (nine, or three for act IV). Empty for an act outside 0-3.
    static std::span<const char* const> QuestNames(int act);
    static std::span<const char* const> WaypointNames(int act);
    static int QuestCount(int act) { return static_cast<int>(QuestNames(act).size()); }
    static int WaypointCount(int act) { return static_cast<int>(WaypointNames(act).size()); }

    // Where waypoint k (1-9) of an act lies in the waypoint word: bit 9 x act + k - 1.
    static constexpr WordBits WaypointBit(int act, int k) {
        return {static_cast<unsigned>(kMaxWaypoints * act + k - 1), 1};
    }
    // Whether WaypointBit(act, k) lies within the 32 bits of the word (act IV:
    // boxes 1-5, of which 4 and 5 are bits 30 and 31 that no waypoint owns).
    static constexpr bool WaypointBitInWord(int act, int k) { return kMaxWaypoints * act + k - 1 < 32; }
    // Every waypoint of the four acts: bits 0 to 29.
    static constexpr std::uint32_t kAllWaypoints = 0x3FFFFFFF;

    // The bit of an act-open byte that "Enabled" sets.
    static constexpr WordBits kActOpenBit{0, 1};

    // The first 58 bytes of a difficulty's quest block as "Complete all quests"
    // writes them: acts I to III whole, act IV up to its third quest word.
    static const std::array<std::uint8_t, kCompleteQuestsSize>& CompleteQuestsImage();
};

}  // namespace tallowby
