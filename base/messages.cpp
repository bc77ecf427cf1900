// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "base/messages.h"

#include <cstddef>

namespace tallowby {

// In the order of MessageId, one entry each (IsComplete checks it). The game's
// own names (classes, skills, items) are not messages: they stay as the
// game's English release names them.
constexpr MessageTable::Entry MessageTable::kEntries[] = {
    {MessageId::ApplicationTitle, TALLOWBY_TEXT("Diablo II Character Editor")},
    {MessageId::ErrorCaption, TALLOWBY_TEXT("Error")},
    {MessageId::WarningCaption, TALLOWBY_TEXT("Warning")},
    {MessageId::SaveErrorCaption, TALLOWBY_TEXT("Error saving the character")},
    {MessageId::LastChangesNotSaved, TALLOWBY_TEXT("Last changes not saved!")},
    {MessageId::ChangedOnDiskCaption, TALLOWBY_TEXT("File changed by another program")},
    {MessageId::BackupFailedCaption, TALLOWBY_TEXT("Backup failed")},
    {MessageId::GoldTooHighCaption, TALLOWBY_TEXT("Gold amount too high")},
    {MessageId::CorpseWarningCaption, TALLOWBY_TEXT("WARNING")},
    {MessageId::FailedToOpen, TALLOWBY_TEXT("Failed to open file")},
    {MessageId::VitalsWarning,
     TALLOWBY_TEXT("Your current life or max mana does not appear correct. This can happen when you are either "
                   "cursed or are wearing +life or +mana items. Please remove any +life or +mana items in game, "
                   "then wait 30 seconds and save and exit before editing life/mana values.")},
    {MessageId::CouldNotWrite, TALLOWBY_TEXT("Could not write to the specified path")},
    {MessageId::HeaderWriteFailed, TALLOWBY_TEXT("Failed to write character header.  File may be corrupted")},
    {MessageId::ErrorWriting, TALLOWBY_TEXT("Error writing to file")},
    {MessageId::UnknownSaveError, TALLOWBY_TEXT("An unknown error has occured")},
    {MessageId::SaveBeforeClosing, TALLOWBY_TEXT("Save before closing?")},
    {MessageId::SaveCharacterTitle, TALLOWBY_TEXT("Save character as...")},
    {MessageId::SaveFilesFilter, TALLOWBY_TEXT("Diablo II save files (*.d2s)")},
    {MessageId::AllFilesFilter, TALLOWBY_TEXT("All files (*.*)")},
    {MessageId::ChangedOnDiskQuestion,
     TALLOWBY_TEXT("The file %1 was changed by another program since Tallowby read it (the game, for one, saves a "
                   "character whenever it leaves a game).\n\nOverwrite it with what this window shows? %2")},
    {MessageId::KeptAmongBackups, TALLOWBY_TEXT("The other program's version is kept among the backups.")},
    {MessageId::ChangesWillBeLost, TALLOWBY_TEXT("The other program's changes will be lost.")},
    {MessageId::BackupFailedQuestion,
     TALLOWBY_TEXT("Tallowby could not keep a backup of %1 before replacing it: %2.\n\nSave without a backup?")},
    {MessageId::FileCannotBeRead, TALLOWBY_TEXT("the file cannot be read")},
    {MessageId::InPlaceNeedsBackup,
     TALLOWBY_TEXT("The folder of this file takes no new files, so the file would be rewritten in place, and a save "
                   "that fails part way through leaves it damaged. Tallowby rewrites a file in place only once a "
                   "backup of it is kept.")},
    {MessageId::FileBusyCaption, TALLOWBY_TEXT("File in use by another program")},
    {MessageId::FileBusyQuestion,
     TALLOWBY_TEXT("Another program is writing %1 (the game, for one, saves a character whenever it leaves a "
                   "game). Tallowby does not replace a file while another program writes it.\n\nTry again once "
                   "it has finished? Cancel leaves the file as the other program writes it.")},
    {MessageId::ForeignSaveWarning,
     TALLOWBY_TEXT("This file does not start with the signature and version of an early save: it may be a save of "
                   "another release of the game. Editing and saving it may damage the character: keep a copy of "
                   "the file.")},
    {MessageId::WriteBackWarning,
     TALLOWBY_TEXT("This file would not be written back exactly as it was read (%1). Saving it may damage the "
                   "character: keep a copy of the file.")},
    {MessageId::WouldNotWriteBack, TALLOWBY_TEXT("%1 would not be written back exactly as it was read (%2)")},
    {MessageId::NotSavedUnlessForced, TALLOWBY_TEXT("%1; %2 was not saved. Give %3 to save it all the same.")},
    {MessageId::NotRestoredUnlessForced, TALLOWBY_TEXT("%1; nothing restored. Give %2 to restore it all the same.")},
    {MessageId::ForeignSaveReason, TALLOWBY_TEXT("it does not start with the signature and version of an early save")},
    {MessageId::ShorterThanHeader, TALLOWBY_TEXT("the file is shorter than its header")},
    {MessageId::ShorterThanSections, TALLOWBY_TEXT("the file ends before its item list")},
    {MessageId::PartialRecord, TALLOWBY_TEXT("an item record is cut short at the end of the file")},
    {MessageId::MissingGroups, TALLOWBY_TEXT("the file holds fewer items than its count announces")},
    {MessageId::MissingGems, TALLOWBY_TEXT("an item announces more gems than the file holds")},
    {MessageId::CorpseSectionCut, TALLOWBY_TEXT("the file ends inside the corpse section")},
    {MessageId::CorpseMarkerDiffers, TALLOWBY_TEXT("the corpse marker differs from the corpse block")},
    {MessageId::GemRecordHasGemCount, TALLOWBY_TEXT("a gem record carries a gem count of its own")},
    {MessageId::ByteWouldChange, TALLOWBY_TEXT("the byte at offset %1 would change")},
    {MessageId::InvalidInteger, TALLOWBY_TEXT("'%1' is not a valid integer value")},
    {MessageId::InvalidNumber, TALLOWBY_TEXT("'%1' is not a valid floating point value")},
    {MessageId::GoldTooHigh,
     TALLOWBY_TEXT("Amount of gold can't be raised above max for your level or the game will zero it")},
    {MessageId::NoBackupFolder,
     TALLOWBY_TEXT("there is no folder for backups (neither XDG_DATA_HOME nor HOME is set)")},
    {MessageId::BackupFolderNotWritable, TALLOWBY_TEXT("the backup folder %1 cannot be written")},
    {MessageId::EveryBackupFolderTaken, TALLOWBY_TEXT("every backup folder for %1 belongs to another file")},
    {MessageId::BackupNotWritten, TALLOWBY_TEXT("the backup %1 could not be written")},
    {MessageId::BackupDiskFull, TALLOWBY_TEXT("the disk holding the backup folder %1 is full")},
    {MessageId::BackupNumbersUsedUp, TALLOWBY_TEXT("the backups in %1 are numbered up to the highest number there is")},
    {MessageId::BackupCannotBeRead, TALLOWBY_TEXT("the backup %1 cannot be read")},
    {MessageId::CurrentFileCannotBeRead,
     TALLOWBY_TEXT("the current file %1 cannot be read, so it cannot be backed up")},
    {MessageId::CurrentFileNotBackedUp, TALLOWBY_TEXT("the current file was not backed up: %1")},
    {MessageId::FileNotWritten, TALLOWBY_TEXT("the file %1 could not be written")},
    {MessageId::RestoreInPlaceNeedsBackup,
     TALLOWBY_TEXT("the folder of %1 takes no new files, and rewriting the file in place is done only once a "
                   "backup of it is kept")},
    {MessageId::FileBusy, TALLOWBY_TEXT("another program is writing %1")},
    {MessageId::BackupOriginUnreadable,
     TALLOWBY_TEXT("the backup folder's origin file %1 cannot be read, so Tallowby cannot tell whose copies the "
                   "folder holds")},
    {MessageId::CorpseWarning,
     TALLOWBY_TEXT("If you die while you have a corpse there is no second corpse produced. (you can lose stuff)")},
    {MessageId::CorpseFull, TALLOWBY_TEXT("Corpse is full -- can't add more items to it")},
    {MessageId::EmptyCorpseRow, TALLOWBY_TEXT("Empty space")},
    {MessageId::EarName, TALLOWBY_TEXT("%1's ear")},
    {MessageId::CannotBeWorn, TALLOWBY_TEXT("This item cannot be worn: its record has no body slot")},
    {MessageId::ExtraRowTaken,
     TALLOWBY_TEXT("An item put on the extra bottom row lies one row higher, and another item lies there: nothing "
                   "was put")},
    {MessageId::FindingLine, TALLOWBY_TEXT("%1, %2")},
    {MessageId::CharacterSheetPlace, TALLOWBY_TEXT("character sheet")},
    {MessageId::LevelExperience,
     TALLOWBY_TEXT("Level %1 does not match Experience %2 (%3; the game crashes when the character kills "
                   "something)")},
    {MessageId::LevelBand, TALLOWBY_TEXT("level %1 needs %2 to %3")},
    {MessageId::LevelTooHigh, TALLOWBY_TEXT("the highest level is 99")},
    {MessageId::GoldLimit, TALLOWBY_TEXT("%1 %2 is above the limit of %3 for level %4 (the game zeroes it)")},
    {MessageId::GoldPerson, TALLOWBY_TEXT("Gold on person")},
    {MessageId::GoldStash, TALLOWBY_TEXT("Gold in stash")},
    {MessageId::Overlap, TALLOWBY_TEXT("%1 overlaps %2")},
    {MessageId::OutsideArea, TALLOWBY_TEXT("%1 lies outside the game's %2")},
    {MessageId::SharedBodySlot, TALLOWBY_TEXT("%1 is worn in the same body slot as %2")},
    {MessageId::CorpseOverfull, TALLOWBY_TEXT("%1 lies beyond the %2 items the game's corpse holds")},
    {MessageId::UnknownType, TALLOWBY_TEXT("%1 is a base type the game does not know")},
    {MessageId::UnknownGem, TALLOWBY_TEXT("Gem %1 is a base type the game does not know")},
    {MessageId::UnnamedType,
     TALLOWBY_TEXT("%1 is a base type the game's tables hold without a name (the game shows it as \"Not "
                   "translated\")")},
    {MessageId::WrongBodySlot,
     TALLOWBY_TEXT("%1 cannot be worn in this body slot (the game takes it off or refuses it)")},
    {MessageId::NotForBelt, TALLOWBY_TEXT("%1 cannot lie in the belt, which takes only potions and scrolls")},
    {MessageId::NewerRecords,
     TALLOWBY_TEXT("%1 is a record of releases 1.04 to 1.06, which releases 1.00 to 1.03 cannot read (the first of "
                   "%2 such records in this character)")},
    {MessageId::GemPlace, TALLOWBY_TEXT("socket %1 of %2 at %3")},
    {MessageId::CorpsePlace, TALLOWBY_TEXT("corpse row %1")},
    {MessageId::GridPlace, TALLOWBY_TEXT("%1 row %2, column %3")},
    {MessageId::BodySlotPlace, TALLOWBY_TEXT("body slot %1")},
    {MessageId::SocketPlace, TALLOWBY_TEXT("socket")},
    {MessageId::StashGrid, TALLOWBY_TEXT("stash")},
    {MessageId::InventoryGrid, TALLOWBY_TEXT("inventory")},
    {MessageId::CubeGrid, TALLOWBY_TEXT("cube")},
    {MessageId::BeltGrid, TALLOWBY_TEXT("belt")},
    {MessageId::HeadSlot, TALLOWBY_TEXT("head")},
    {MessageId::AmuletSlot, TALLOWBY_TEXT("amulet")},
    {MessageId::ChestSlot, TALLOWBY_TEXT("chest")},
    {MessageId::WeaponSlot, TALLOWBY_TEXT("weapon")},
    {MessageId::ShieldSlot, TALLOWBY_TEXT("shield")},
    {MessageId::Ring1Slot, TALLOWBY_TEXT("ring 1")},
    {MessageId::Ring2Slot, TALLOWBY_TEXT("ring 2")},
    {MessageId::BeltSlot, TALLOWBY_TEXT("belt")},
    {MessageId::FeetSlot, TALLOWBY_TEXT("feet")},
    {MessageId::HandsSlot, TALLOWBY_TEXT("hands")},
    {MessageId::DamagedFile, TALLOWBY_TEXT("The file is damaged: %1 (the game refuses a damaged save)")},
    {MessageId::WholeFilePlace, TALLOWBY_TEXT("whole file")},
    {MessageId::EndsInHeader, TALLOWBY_TEXT("it ends inside the header")},
    {MessageId::EndsBeforeItems, TALLOWBY_TEXT("it ends before the item lists")},
    {MessageId::EndsInRecord, TALLOWBY_TEXT("it ends inside an item record")},
    {MessageId::FewerItems, TALLOWBY_TEXT("it holds fewer items than it announces")},
    {MessageId::MoreGemsAnnounced, TALLOWBY_TEXT("an item announces more gems than the file holds")},
    {MessageId::EndsInCorpse, TALLOWBY_TEXT("it ends inside the corpse section")},
    {MessageId::NegativeValue, TALLOWBY_TEXT("%1 %2 is below 0 (the game never makes a negative value)")},
    {MessageId::VitalTooLarge, TALLOWBY_TEXT("%1 %2 is above %3, the most the game makes")},
    {MessageId::ValueStrength, TALLOWBY_TEXT("Strength")},
    {MessageId::ValueEnergy, TALLOWBY_TEXT("Energy")},
    {MessageId::ValueDexterity, TALLOWBY_TEXT("Dexterity")},
    {MessageId::ValueVitality, TALLOWBY_TEXT("Vitality")},
    {MessageId::ValueStatPoints, TALLOWBY_TEXT("Available stat points")},
    {MessageId::ValueSkillPoints, TALLOWBY_TEXT("Available skill points")},
    {MessageId::ValueLife, TALLOWBY_TEXT("Life")},
    {MessageId::ValueMaxLife, TALLOWBY_TEXT("MaxLife")},
    {MessageId::ValueMana, TALLOWBY_TEXT("Mana")},
    {MessageId::ValueMaxMana, TALLOWBY_TEXT("MaxMana")},
    {MessageId::ValueStamina, TALLOWBY_TEXT("Stamina")},
    {MessageId::ValueMaxStamina, TALLOWBY_TEXT("MaxStamina")},
    {MessageId::AboveMaximum, TALLOWBY_TEXT("%1 %2 is above %3 %4 (the game cuts it to the maximum on loading)")},
    {MessageId::AliveWithoutLife,
     TALLOWBY_TEXT("the character is alive but has no current life (the game starts it with 1 life)")},
    {MessageId::CrackedQuality, TALLOWBY_TEXT("Cracked")},
    {MessageId::DamagedQuality, TALLOWBY_TEXT("Damaged")},
    {MessageId::NormalQuality, TALLOWBY_TEXT("Normal")},
    {MessageId::SuperiorQuality, TALLOWBY_TEXT("Superior")},
    {MessageId::MagicQuality, TALLOWBY_TEXT("Magic (blue name)")},
    {MessageId::SetQuality, TALLOWBY_TEXT("Set item (green name)")},
    {MessageId::RareQuality, TALLOWBY_TEXT("Rare item (yellow name)")},
    {MessageId::UniqueQuality, TALLOWBY_TEXT("Unique Item (gold name)")},
    {MessageId::ChippedGrade, TALLOWBY_TEXT("Chipped")},
    {MessageId::FlawedGrade, TALLOWBY_TEXT("Flawed")},
    {MessageId::NormalGrade, TALLOWBY_TEXT("Normal")},
    {MessageId::FlawlessGrade, TALLOWBY_TEXT("Flawless")},
    {MessageId::PerfectGrade, TALLOWBY_TEXT("Perfect")},
    {MessageId::NotAUniqueItem, TALLOWBY_TEXT("Not a unique item")},
    {MessageId::NoGem, TALLOWBY_TEXT("None")},
    {MessageId::UnknownItemType, TALLOWBY_TEXT("Unknown (%1)")},
    {MessageId::NormalDifficulty, TALLOWBY_TEXT("Normal")},
    {MessageId::NightmareDifficulty, TALLOWBY_TEXT("Nightmare")},
    {MessageId::HellLordsDifficulty, TALLOWBY_TEXT("Hell (Lord/Lady/Duke/Duchess)")},
    {MessageId::HellBaronsDifficulty, TALLOWBY_TEXT("Hell (Baron/Baroness/King/Queen)")},
    {MessageId::NotHardcore, TALLOWBY_TEXT("Not hardcore")},
    {MessageId::LiveHardcore, TALLOWBY_TEXT("Live hardcore")},
    {MessageId::DeadHardcore, TALLOWBY_TEXT("Dead hardcore")},
    {MessageId::SummaryCannotRead, TALLOWBY_TEXT("cannot be read")},
    {MessageId::SummaryShorterThanHeader, TALLOWBY_TEXT("damaged: the file ends inside the character's header")},
    {MessageId::SummaryShorterThanSections, TALLOWBY_TEXT("damaged: the file ends before the item list")},
    {MessageId::SummaryPartialRecord, TALLOWBY_TEXT("damaged: the file ends inside an item")},
    {MessageId::SummaryMissingItems, TALLOWBY_TEXT("damaged: the file holds fewer items than it counts")},
    {MessageId::SummaryOtherRelease, TALLOWBY_TEXT("a save of another release of the game (version %1)")},
    {MessageId::SummaryEmpty, TALLOWBY_TEXT("empty: not a character save")},
    {MessageId::SummaryNotASave, TALLOWBY_TEXT("not a character save")},
    {MessageId::SummaryCutShort, TALLOWBY_TEXT("cut short: the file ends after %1 bytes, before the save's version")},
    {MessageId::TwoLines, TALLOWBY_TEXT("%1\n%2")},
    {MessageId::SaveFileReadOnly,
     TALLOWBY_TEXT("The file is marked read-only: clear that mark, or save the character under another name.")},
    {MessageId::SaveNoPermission, TALLOWBY_TEXT("You have no permission to write this file or its folder.")},
    {MessageId::SaveReadOnlyDisk, TALLOWBY_TEXT("The disk holding the file is read-only.")},
    {MessageId::SaveDiskFull, TALLOWBY_TEXT("The disk holding the file is full.")},
    {MessageId::SaveNoSuchFolder, TALLOWBY_TEXT("The folder does not exist.")},
    {MessageId::LevelUpNotAbove,
     TALLOWBY_TEXT(
         "The character cannot level up to level %1: it is at level %2, and a level up only raises the level.")},
    {MessageId::LevelPastHighest, TALLOWBY_TEXT("Level %1 is past 99, the highest level of the game.")},
    {MessageId::ClassWithoutTable,
     TALLOWBY_TEXT("The character's class (%1) is none of the five, so the game's class table gives it nothing.")},
    {MessageId::SkillNeedsLevel,
     TALLOWBY_TEXT("%1 has %2 points, but needs level %3 (the character is at level %4): the game would not have let "
                   "the character learn it")},
    {MessageId::SkillNeedsSkill,
     TALLOWBY_TEXT("%1 has %2 points, but %3, which it needs, has none: the game would not have let the character "
                   "learn it")},
    {MessageId::SkillPointsAboveEarned,
     TALLOWBY_TEXT("%1 skill points spent and %2 unspent are more than the %3 the level and quests give")},
    {MessageId::StatPointsAboveEarned,
     TALLOWBY_TEXT("%1 stat points on the attributes and %2 unspent are more than the %3 the level and quests give")},
    {MessageId::MaximumBelowGame,
     TALLOWBY_TEXT("%1 %2 is below %3, what the game gives for the level, attributes and quests (the game does not "
                   "lower it; the character was edited)")},
    {MessageId::SkillPlace, TALLOWBY_TEXT("skills, slot %1")},
};

// Ties the table to the enumeration while the program is being built. English finds an entry by
// position alone and does not compare the id stored in it, so the order of the rows decides which
// text a message gets. With the rows of ErrorCaption and WarningCaption swapped, an error box
// would be headed "Warning" and nothing at run time would notice. Add a message to MessageId and
// to the table at the same position.
bool MessageTable::IsComplete() {
    // A message added to MessageId without its entry, or in another place, stops the build here.
    static_assert(InOrder(kEntries), "the table's entries are not in the order of MessageId, one each");
    // The same expression the assertion has just tested, so a program that compiles gets true
    // here. It gives callers a value they can test at run time, while the real guard has already
    // done its work in the build.
    return InOrder(kEntries);
}

// Looks up the English text of a message by using the id's number as the index into the table, so
// the cost does not grow with the number of messages. The text comes back as the table holds it,
// placeholders included: EarName gives "%1's ear", and it takes Fill with one argument, say
// "Anna", to make "Anna's ear" of it. The text belongs to the table, so the caller must not free
// it.
const char* MessageTable::English(MessageId id) {
    // The conversion to an unsigned type lets one comparison below cover both ends of the range: a
    // number below zero, forced into the enumeration by a cast, would turn into a very large index
    // and fail the same test as one past the end.
    const auto index = static_cast<std::size_t>(id);
    // The bound is taken from the table itself, so it follows when rows are added or removed. An
    // id outside the table gives an empty string and not a null pointer, which matters because a
    // caller may build a std::string or a string view from the result, and doing that from null is
    // undefined. The cost is that a bad id shows up as a blank text, not as an error.
    return index < std::size(kEntries) ? kEntries[index].english : "";
}

// Puts the arguments in the places a pattern marks with %1 to %9, in one pass from left to right.
// The number picks the argument, not the order of appearance, so a translation may move
// placeholders about or use one twice. An argument the pattern does not mention is left out
// silently, and a placeholder without an argument stays in the text as written, so a mismatch
// between the two is visible but does not fail. With "%1, %2" and the arguments "stash" and "gold"
// the result is "stash, gold".
std::string MessageTable::Fill(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string out;
    // Only a starting size: the pattern's length is exact when nothing is replaced, and the string
    // grows by itself when the arguments are longer than the two characters they stand in for.
    out.reserve(pattern.size());
    // The loop walks the pattern and never the output, so text that came from an argument is not
    // searched for placeholders. This matters because arguments can be file names: a first
    // argument of "50%2.d2s" is put in as it is, where replacing %1 and then %2 over the whole
    // text would wrongly expand it. Going byte by byte is fine for UTF-8, because the bytes of '%'
    // and the digits do not occur inside a longer sequence.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A percent sign in the last position has no character after it. The length test comes
        // before the read of the next character, so such a sign falls through to the plain copy
        // below and the read stays inside the view, which need not end in a zero byte.
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            // Turns the digit into its value, and uses 0 for whatever is not a digit from 1 to 9,
            // so that 0 means "no placeholder" in the test below. "%0" therefore counts as plain
            // text too. Only one digit is read: "%12" is the first argument followed by the
            // character 2, so a pattern can name at most nine arguments.
            const auto number = static_cast<std::size_t>(next >= '1' && next <= '9' ? next - '0' : 0);
            // Both halves protect the index in the next line. Without the first, a number of 0
            // would wrap round to the largest std::size_t when 1 is subtracted; without the
            // second, a pattern that names more arguments than the caller gave would read past the
            // end of the vector. With two arguments, %2 passes and %3 is copied as text. With no
            // arguments the pattern comes back unchanged.
            if (number > 0 && number <= arguments.size()) {
                // Placeholders count from 1 and the vector from 0, so %1 takes arguments[0]. An
                // empty argument is allowed and simply makes the placeholder vanish.
                out += arguments[number - 1];
                // Steps over the digit, and the loop's own increment then moves past it. In "%1,
                // %2" the placeholder at index 0 moves i to 1 here and to 2 in the loop, where the
                // comma is next. Without this step the digit would be copied after the argument,
                // giving "stash1, gold2".
                ++i;
                // Skips the copy below, which would otherwise add the character now at i, the
                // digit, behind the argument.
                continue;
            }
        }
        // Reached for ordinary characters and for a percent sign that starts no usable
        // placeholder. Only the sign itself is copied and the character after it is looked at
        // afresh in the next round. So there is no escape for a percent sign: "%%" stays two
        // signs, and "%%1" becomes one sign followed by the first argument. A pattern that must
        // show a literal "%1" cannot do so when an argument is given, except by passing that text
        // in as an argument.
        out += pattern[i];
    }
    return out;
}

}  // namespace tallowby
