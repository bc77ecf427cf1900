// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Names the translation context of the texts a class lists; lupdate reads it
// as Q_DECLARE_TR_FUNCTIONS (translations/CMakeLists.txt), the compiler as
// nothing.
#define TALLOWBY_TEXT_CONTEXT(context)
// Marks a text of the message table for lupdate; it stands for the text itself.
#define TALLOWBY_TEXT(text) text

namespace tallowby {

// Every text the core shows the user, by name. A message's English, with its
// place markers %1, %2, ... for the arguments, is held by MessageTable; the
// windows translate it, the command-line tool prints it as it is.
enum class MessageId : std::uint16_t {
    // The application title, the caption of the general error box.
    ApplicationTitle,
    // Captions.
    ErrorCaption,
    WarningCaption,
    SaveErrorCaption,
    LastChangesNotSaved,
    ChangedOnDiskCaption,
    BackupFailedCaption,
    GoldTooHighCaption,
    CorpseWarningCaption,
    // Loading and saving a character.
    FailedToOpen,
    VitalsWarning,
    CouldNotWrite,
    HeaderWriteFailed,
    ErrorWriting,
    UnknownSaveError,
    SaveBeforeClosing,
    SaveCharacterTitle,
    SaveFilesFilter,
    AllFilesFilter,
    ChangedOnDiskQuestion,  // %1 the file, %2 KeptAmongBackups or ChangesWillBeLost
    KeptAmongBackups,
    ChangesWillBeLost,
    BackupFailedQuestion,  // %1 the file, %2 why
    FileCannotBeRead,
    InPlaceNeedsBackup,
    FileBusyCaption,
    FileBusyQuestion,  // %1 the file
    // The write-back check: the warning and the reasons it gives.
    ForeignSaveWarning,
    WriteBackWarning,  // %1 the reason
    // The command line's refusals of a file that would not come back as read.
    WouldNotWriteBack,        // %1 the file, %2 the reason
    NotSavedUnlessForced,     // %1 WouldNotWriteBack, %2 the file not saved, %3 the option "--force"
    NotRestoredUnlessForced,  // %1 WouldNotWriteBack, %2 the option "--force"
    ForeignSaveReason,
    ShorterThanHeader,
    ShorterThanSections,
    PartialRecord,
    MissingGroups,
    MissingGems,
    CorpseSectionCut,
    CorpseMarkerDiffers,
    GemRecordHasGemCount,
    ByteWouldChange,  // %1 the offset
    // Text that does not convert to a number (%1 the text).
    InvalidInteger,
    InvalidNumber,
    // The character sheet.
    GoldTooHigh,
    // Backups: why one could not be taken or restored.
    NoBackupFolder,
    BackupFolderNotWritable,    // %1 the folder
    EveryBackupFolderTaken,     // %1 the file
    BackupNotWritten,           // %1 the copy
    BackupDiskFull,             // %1 the folder
    BackupNumbersUsedUp,        // %1 the folder
    BackupCannotBeRead,         // %1 the copy
    CurrentFileCannotBeRead,    // %1 the file
    CurrentFileNotBackedUp,     // %1 why
    FileNotWritten,             // %1 the file
    RestoreInPlaceNeedsBackup,  // %1 the file
    FileBusy,                   // %1 the file
    BackupOriginUnreadable,     // %1 the origin file
    // The item editor.
    CorpseWarning,
    CorpseFull,
    EmptyCorpseRow,
    EarName,  // %1 the ear's owner
    CannotBeWorn,
    ExtraRowTaken,
    // The check of what the game refuses: the findings, "what, where".
    FindingLine,  // %1 what, %2 where
    CharacterSheetPlace,
    LevelExperience,  // %1 level, %2 experience, %3 LevelBand or LevelTooHigh
    LevelBand,        // %1 level, %2 lowest, %3 highest experience
    LevelTooHigh,
    GoldLimit,  // %1 GoldPerson or GoldStash, %2 gold, %3 limit, %4 level
    GoldPerson,
    GoldStash,
    Overlap,         // %1 the item, %2 the other
    OutsideArea,     // %1 the item, %2 the grid
    SharedBodySlot,  // %1 the item, %2 the other
    CorpseOverfull,  // %1 the item, %2 the items a corpse holds
    UnknownType,     // %1 the item
    UnknownGem,      // %1 the gem
    UnnamedType,     // %1 the item
    WrongBodySlot,   // %1 the item
    NotForBelt,      // %1 the item
    NewerRecords,    // %1 the first item, %2 how many
    GemPlace,        // %1 socket number, %2 the item, %3 its place
    CorpsePlace,     // %1 row
    GridPlace,       // %1 the grid, %2 row, %3 column
    BodySlotPlace,   // %1 the slot
    SocketPlace,
    StashGrid,
    InventoryGrid,
    CubeGrid,
    BeltGrid,
    HeadSlot,
    AmuletSlot,
    ChestSlot,
    WeaponSlot,
    ShieldSlot,
    Ring1Slot,
    Ring2Slot,
    BeltSlot,
    FeetSlot,
    HandsSlot,
    DamagedFile,  // %1 the first damage
    WholeFilePlace,
    EndsInHeader,
    EndsBeforeItems,
    EndsInRecord,
    FewerItems,
    MoreGemsAnnounced,
    EndsInCorpse,
    // Notes: values the game never makes; the sheet's names for them.
    NegativeValue,  // %1 the value's name, %2 the value
    VitalTooLarge,  // %1 the value's name, %2 the value, %3 the largest the game makes
    ValueStrength,
    ValueEnergy,
    ValueDexterity,
    ValueVitality,
    ValueStatPoints,
    ValueSkillPoints,
    ValueLife,
    ValueMaxLife,
    ValueMana,
    ValueMaxMana,
    ValueStamina,
    ValueMaxStamina,
    AboveMaximum,      // %1 the current value's name, %2 its value, %3 the maximum's name, %4 the maximum
    AliveWithoutLife,  // a character not dead without current life
    // The item editor's lists: the qualities (a gem's own quality takes the
    // first four), the gem grades, the unique list's last entry and the gem
    // kind that is no gem.
    CrackedQuality,
    DamagedQuality,
    NormalQuality,
    SuperiorQuality,
    MagicQuality,
    SetQuality,
    RareQuality,
    UniqueQuality,
    ChippedGrade,
    FlawedGrade,
    NormalGrade,
    FlawlessGrade,
    PerfectGrade,
    NotAUniqueItem,
    NoGem,
    UnknownItemType,  // %1 the number ("0x169") or the base code
    // The difficulty a character has reached, as the difficulty list names it.
    NormalDifficulty,
    NightmareDifficulty,
    HellLordsDifficulty,
    HellBaronsDifficulty,
    // The hardcore state of a character.
    NotHardcore,
    LiveHardcore,
    DeadHardcore,
    // What keeps a save of the folder from being read whole.
    SummaryCannotRead,
    SummaryShorterThanHeader,
    SummaryShorterThanSections,
    SummaryPartialRecord,
    SummaryMissingItems,
    SummaryOtherRelease,  // %1 the version
    SummaryEmpty,
    SummaryNotASave,
    SummaryCutShort,  // %1 the file's size
    // Texts put together: a text with a file's name (or a second warning) on
    // the line below.
    TwoLines,  // %1, %2
    // Why a save could not open its file for writing, under the message.
    SaveFileReadOnly,
    SaveNoPermission,
    SaveReadOnlyDisk,
    SaveDiskFull,
    SaveNoSuchFolder,
    // What the game gives a character: why an operation does not apply.
    LevelUpNotAbove,    // %1 the level asked for, %2 the character's level
    LevelPastHighest,   // %1 the level
    ClassWithoutTable,  // %1 the class number
    // Notes: what the game would not have given the character.
    SkillNeedsLevel,         // %1 the skill, %2 its points, %3 the level it needs, %4 the character's level
    SkillNeedsSkill,         // %1 the skill, %2 its points, %3 the skill it needs
    SkillPointsAboveEarned,  // %1 spent, %2 unspent, %3 earned
    StatPointsAboveEarned,   // %1 on the attributes, %2 unspent, %3 earned
    MaximumBelowGame,        // %1 the value's name, %2 the value, %3 what the game gives
    SkillPlace,              // %1 the slot
    Count
};

// The one table of the core's messages: each message's English text, the
// source text of its translations in the context "tallowby::core".
class MessageTable {
    TALLOWBY_TEXT_CONTEXT(tallowby::core)
public:
    static constexpr const char* kContext = "tallowby::core";

    // The English text of a message, place markers and all.
    static const char* English(MessageId id);

    // `pattern` with each place marker %1 to %9 replaced by the argument of
    // its number, in one pass (a marker in an argument stays as it is); a
    // marker without an argument, and any other %, stay as they are.
    static std::string Fill(std::string_view pattern, const std::vector<std::string>& arguments);

    // Whether the table holds one entry per message, in the order of MessageId.
    static bool IsComplete();

private:
    struct Entry {
        MessageId id;
        const char* english;
    };
    static const Entry kEntries[];
    // Whether the entries follow the order of MessageId, one each; checked
    // as the table is compiled.
    template <std::size_t N>
    static constexpr bool InOrder(const Entry (&entries)[N]) {
        if (N != static_cast<std::size_t>(MessageId::Count)) return false;
        for (std::size_t i = 0; i < N; ++i)
            if (static_cast<std::size_t>(entries[i].id) != i) return false;
        return true;
    }
};

}  // namespace tallowby
