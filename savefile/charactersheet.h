// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/dialogs.h"
#include "savefile/characterdocument.h"
#include "savefile/questtables.h"

namespace tallowby {

// The rules of the character window as operations on a document: the sheet
// (name, difficulty, class, hardcore state, levels, experience, attributes,
// vitals, points, gold), the acts, waypoints and quests group, and the skill
// row. Each operation is named by what it does (the window's handler that
// calls it keeps the name of its control and event), changes the document
// exactly as that handler does, and returns what the control must show
// afterwards; the queries change nothing. The window, the command-line tool
// and the tests share this one implementation.
//
// Edit-box operations take the text as typed (8-bit, as the file holds it).
// When the text does not convert they show the conversion error through
// Dialogs, change nothing and return no value; the box keeps its text.
//
// Every operation that changes the document makes its change through
// CharacterDocument::Change, which sets Modified (or lets the window layer's
// undo history decide it); the window wraps each call in the step it records.
// Queries (the operations returning what a control shows) change nothing.
//
// The guard flags of the acts group are window state: the window calls the
// click operations only when its guard is clear.
//
// A class outside 0-4 read from a file: ClassIndex() has no value, so the
// class list shows no selection, and SetClass(-1) (the loader's
// call for a list without a selection) keeps the file's value. The class is
// replaced only when the user picks one.
class CharacterSheet {
public:
    CharacterSheet(CharacterDocument& document, Dialogs& dialogs);

    // --- The experience table and the rules that use it --------------------

    static constexpr std::uint32_t kMaxLevel = 99;
    static constexpr std::size_t kExperienceTableSize = 100;

    // T[0] to T[99]. Level L (1-99) spans T[L-1] to T[L], both included;
    // level 0 spans 0 alone.
    static const std::array<std::uint32_t, kExperienceTableSize>& ExperienceTable();

    // The level that `experience` gives, starting from `level` (above 99
    // taken as 99): it moves only as far as needed to reach a band holding
    // the experience.
    static std::uint32_t LevelForExperience(std::uint32_t level, std::uint32_t experience);

    // `experience` brought into the band of `level` (0-99): below the band it
    // becomes the band's lower end plus one, above it the upper end.
    static std::uint32_t ExperienceForLevel(std::uint32_t level, std::uint32_t experience);

    // The most gold a character of `level` may carry, and keep in the stash:
    // (level div 5) x 50000 + 50000, in unsigned 32-bit arithmetic.
    static std::uint32_t GoldLimit(std::uint32_t level);

    // The low 32 bits of a finite number truncated toward zero: a negative
    // number, or one of 2^32 or more, wraps.
    static std::uint32_t TruncateToLow32Bits(double value);

    // --- What the drop-downs show ------------------------------------------

    // The difficulty list's index: bits 2-3 of Progression (0-3).
    static int DifficultyIndex(const CharacterDocument& document);
    int DifficultyIndex() const { return DifficultyIndex(document_); }
    // The acts group's difficulty: the difficulty index with 3 shown as 2 ("Hell").
    static int ActDifficultyIndex(const CharacterDocument& document);
    int ActDifficultyIndex() const { return ActDifficultyIndex(document_); }
    // The hardcore list's index: 0 not hardcore, 1 live, 2 dead.
    static int HardcoreIndex(const CharacterDocument& document);
    int HardcoreIndex() const { return HardcoreIndex(document_); }
    // The class list's index; no value for a class outside 0-4 (no selection).
    static std::optional<int> ClassIndex(const CharacterDocument& document);
    std::optional<int> ClassIndex() const { return ClassIndex(document_); }

    // --- The character sheet ------------------------------------------------

    // How many characters the boxes take as typed (a box already holding a
    // longer text keeps it): the select-screen level, the ten boxes of the
    // attributes panel, the stat and skill points, a skill's level. The
    // name takes layout::kCharNameMaxLength; the other boxes have no limit.
    static constexpr std::size_t kSelectLevelTyping = 3;
    static constexpr std::size_t kPanelTyping = 10;
    static constexpr std::size_t kPointsTyping = 15;
    static constexpr std::size_t kSkillLevelTyping = 2;

    // The name box changed: stores at most 15 characters and a NUL; the bytes
    // after the NUL keep their values. Sets Modified.
    void SetName(std::string_view text);

    // Index 0-3 of the difficulty list: sets bits 0, 2 and 3 of Progression
    // (other bits kept). Sets Modified. Another index changes nothing.
    void SetDifficulty(int index);

    // Index 0-2 of the hardcore list: sets bits 2 and 3 of StatusFlags (other
    // bits kept). Sets Modified. Another index changes nothing.
    void SetHardcore(int index);

    // The select-screen level: its low 16 bits, shown unsigned.
    std::optional<std::uint16_t> SetSelectLevel(std::string_view text);

    // The ten boxes of the attributes panel, in the order they are committed.
    enum class PanelBox {
        Strength,
        Energy,
        Dexterity,
        Vitality,
        Life,
        MaxLife,
        Mana,
        MaxMana,
        Stamina,
        MaxStamina,
    };
    static constexpr std::size_t kPanelBoxCount = 10;
    using PanelTexts = std::array<std::string_view, kPanelBoxCount>;  // in PanelBox order

    // What statsUpdated committed: the boxes before `committed` are stored and
    // `shown` holds their values as the boxes show them; the box at
    // `committed` (when it is below kPanelBoxCount) did not convert and it and
    // the boxes after it were not touched.
    struct StatsUpdate {
        std::size_t committed = 0;
        std::array<std::int64_t, kPanelBoxCount> shown{};
        bool Complete() const { return committed == kPanelBoxCount; }
    };

    // A panel box lost the focus: converts and stores each box in turn
    // (attributes 32 bits, life and mana their low 24 bits, stamina its low
    // 16 bits), stopping at the first text that does not convert.
    StatsUpdate SetPanelValues(const PanelTexts& texts);

    // A panel value as its box shows it: attributes signed 32-bit, life and
    // mana unsigned 24-bit, stamina signed 16-bit.
    std::int64_t PanelValue(PanelBox box) const;

    // Unspent stat or skill points: a value that differs from the stored one
    // is stored and is present when above 0; an unchanged value leaves the
    // presence flag as it was. Returns the value to show.
    std::optional<std::int32_t> SetStatPoints(std::string_view text);
    std::optional<std::int32_t> SetSkillPoints(std::string_view text);

    // The level box and the experience box show these after either commit.
    struct LevelAndExperience {
        std::int32_t level;        // LevelEdit: signed
        std::uint32_t experience;  // ExperienceEdit: unsigned
    };

    // Experience typed as a number: truncated toward zero, its low 32 bits
    // stored; present when not 0; the level follows it.
    std::optional<LevelAndExperience> SetExperience(std::string_view text);

    // The level typed: stored, 99 when above 99 taken as unsigned (every
    // negative entry); the experience is brought into the level's band and is
    // present when not 0.
    std::optional<LevelAndExperience> SetLevel(std::string_view text);

    // Gold carried or in the stash: stored, cut to the gold limit of the
    // current level with the "Gold amount too high" message when above it
    // (taken as unsigned); present when not 0. Returns the value to show
    // (signed).
    std::optional<std::int32_t> SetGoldOnPerson(std::string_view text);
    std::optional<std::int32_t> SetGoldInStash(std::string_view text);

    // --- Skills --------------------------------------------------------------

    // The class list changed to `selectedIndex` (-1: no selection). Sets
    // Modified; stores the index in CharClass unless it is -1, so that a
    // file's class outside 0-4 survives a call without a selection. Returns the class's
    // 30 skill names for the skill list, or an empty list when the index is
    // not 0-4 (the list keeps its texts). Skill levels do not change.
    std::span<const char* const> SetClass(int selectedIndex);

    // The level of the selected skill slot (0-29) for the level box; no value
    // when no slot is selected.
    std::optional<unsigned> SkillLevel(int selectedSlot) const;

    // The level box lost the focus: a typed level that differs from the slot's
    // level is stored as its low 8 bits. Returns the number as typed, to show
    // until the skill is chosen again; no value when no slot is selected (then
    // nothing is converted) or the text does not convert.
    std::optional<std::int32_t> SetSkillLevel(int selectedSlot, std::string_view text);

    // Every skill level becomes 20. Sets Modified. The window then shows
    // SkillLevel.
    static constexpr std::uint8_t kMaxSkillLevel = 20;
    void MaxAllSkills();

    // --- Acts, waypoints and quests ------------------------------------------
    // d: difficulty 0-2; a: act 0-3; q: quest of the act. An index outside
    // its range makes an operation change nothing and return an empty value.

    using WaypointBoxes = std::array<bool, QuestTables::kMaxWaypoints>;  // box k at index k-1
    using QuestBoxes = std::array<bool, QuestTables::kQuestFlagCount>;   // in QuestFlag order

    // What the act page shows for act a of difficulty d.
    struct ActPage {
        // "Enabled" ticked and the waypoint boxes usable: the act-open byte is
        // not 0, and always for act I.
        bool open = false;
        // Box k ticked when bit k-1 of the act's nine bits is set, within the
        // word's 32 bits: for act IV boxes 4 and 5 mirror bits 30 and 31 and
        // boxes 6 to 9 are clear.
        WaypointBoxes waypoints{};
        int waypointCount = 0;  // boxes shown: 9, or 3 for act IV
        std::span<const char* const> waypointNames;
        std::span<const char* const> questNames;  // the quest list; the first is selected
    };
    ActPage PageOfAct(int d, int a) const;

    // "Enabled" clicked to `ticked`. Acts II to IV: ticked sets bit 0 of the
    // act-open byte, unticked writes 0 to the whole byte. Act I is always
    // shown as open, so its box returns to ticked after any click; its byte
    // (which holds other quest bits) is left as it is. Sets Modified, also for
    // act I. The window then refreshes the page.
    void SetActOpen(int d, int a, bool ticked);

    // A waypoint box clicked: the act's waypoint bits take the states of its
    // shown boxes (nine, or three for act IV); every other bit of the word,
    // bits 30 and 31 among them, keeps its value. Sets Modified.
    void SetWaypoints(int d, int a, const WaypointBoxes& boxes);

    // The quest boxes for quest q of act a. Changes nothing.
    QuestBoxes QuestFlags(int d, int a, int q) const;

    // A quest box clicked: the eleven flags of quest q take the states of the
    // boxes; the five bits without a box keep their values. Sets Modified.
    void SetQuestFlags(int d, int a, int q, const QuestBoxes& boxes);

    // Every waypoint of difficulty d set and acts II to IV opened (bit 0 of
    // their act-open bytes). Quests do not change. Sets Modified.
    void SetAllWaypoints(int d);

    // The complete-quests image over bytes 0 to 57 of difficulty d's quest
    // block; bytes 58 to 95 and the waypoints do not change. Sets Modified.
    void CompleteAllQuests(int d);

    // Where the act page goes after COW LEVEL.
    struct QuestPlace {
        int act;
        int quest;
    };

    // COW LEVEL on difficulty d: both completion flags of "Terror's End" and
    // "Hell's Forge" (act IV) set; "The Search for Cain" (act I) gets the
    // reward, started, stage 4, completion 2 and multiplayer flags set and its
    // other six flags cleared; every other bit keeps its value. Sets Modified.
    // Returns the act and quest the page then shows.
    std::optional<QuestPlace> OpenCowLevel(int d);

private:
    CharacterDocument& document_;
    Dialogs& dialogs_;
};

}  // namespace tallowby
