// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/dialogs.h"
#include "base/safefilewriter.h"
#include "base/signal.h"
#include "base/wholefile.h"
#include "items/diabloitem.h"
#include "savefile/documentsnapshot.h"
#include "savefile/filestamp.h"
#include "savefile/savelayout.h"

namespace tallowby {

class ByteReader;

// A stretch of the file where an unchanged save would write other bytes than
// the file holds, and what makes it differ: begin is the first offset
// affected, end one past the last (an offset equal to the file's size stands
// for its end).
struct WriteBackCause {
    std::size_t begin = 0;
    std::size_t end = 0;
    MessageId reason = MessageId::ByteWouldChange;
};

// What the loader noticed about a file that an unchanged save would not
// reproduce, and whether the file looks like an early-format save at all.
struct LoadNotes {
    bool shorterThanHeader = false;     // the file ends inside the header
    bool shorterThanSections = false;   // the file ends before the item count
    bool partialRecord = false;         // a record is cut short at the end of the file
    bool missingGroups = false;         // fewer groups than a count announces
    bool missingGems = false;           // an item announces more gem records than the file holds
    bool corpseMarkerDiffers = false;   // the corpse marker is not a copy of the block's first two bytes
    bool corpseSectionCut = false;      // the file ends inside the corpse marker or count
    bool gemRecordHasGemCount = false;  // a gem record's own gem count is not 0 (a gem never holds gems)
    bool notEarlySignature = false;     // the first 8 bytes are not 55 AA 55 AA 47 00 00 00

    // Where the noticed things make a save differ, in the order found; the
    // first of each kind in each list is enough to name the first difference.
    static constexpr std::size_t kMaxCauses = 12;
    std::array<WriteBackCause, kMaxCauses> causes{};
    std::size_t causeCount = 0;
    void AddCause(std::size_t begin, std::size_t end, MessageId reason) {
        if (causeCount < kMaxCauses) causes[causeCount++] = {begin, end, reason};
    }
};

// The first place where an unchanged save would differ from the file's bytes.
struct WriteBackDifference {
    std::size_t offset;
    Text reason;
};

// How a save puts its bytes in place: a new file takes the target's place
// (the old file then lives on only under any other name it has), or the
// target is rewritten in place.
enum class Replacement { NewFile, InPlace };

// Keeps the bytes a save is about to replace (a backup), just before they go:
// `target` is the file and `bytes` its current contents. Returns why they
// could not be kept, or no value when they were kept or needed no keeping.
using KeepReplacedBytes =
    std::function<std::optional<Text>(const std::string& target, std::span<const std::uint8_t> bytes, Replacement how)>;

// Hooks through which the character window takes part in a save: it ends the
// edit in progress before anything is written, and shows the name again once
// the header is written. `keepReplaced`, when set, keeps what the save
// replaces; a save whose backup fails asks before going on without one.
// beforeReplace runs once the new file is complete, just before it replaces
// (or rewrites in place) the old one; false stops the save with the old file
// untouched. A file another program holds open is waited on for
// `waitForOthers`; then the save asks whether to try again.
struct SaveHooks {
    std::function<void()> endEditing;
    std::function<void()> headerWritten;
    KeepReplacedBytes keepReplaced;
    BeforeReplaceHook beforeReplace = nullptr;
    std::chrono::milliseconds waitForOthers{1000};
};

// What one change of a document touched, as its listeners are told.
struct DocumentChange {
    bool values = false;  // the character's values: header, quests, stats, skills, carried bytes
    bool items = false;   // the item lists or their records
    // The whole contents were put in anew (a load, an undo or redo, a backup
    // put back): every item object is a new one.
    bool restored = false;
};

class CharacterEdit;

// How the document's file on disk stands against what the document last read
// or wrote.
enum class DiskState { AsRead, Changed, Gone };

// One open character save file: every section of the file, the two item lists
// as item objects, the values of the stats section and the flags
// that say whether there are unsaved changes and whether the file name is the
// document's own. Loading and saving are single front-to-back passes; every
// byte the editor does not interpret is carried unchanged.
//
// Its values and item lists are read through the document and written only
// inside Change, through the CharacterEdit it hands the change; every
// listener connected through OnChanged then hears what the change touched,
// and every one connected through OnModifiedMoved hears Modified move.
class CharacterDocument {
public:
    // A document for `fileName`; `isNew` marks one made from the template, whose
    // name is not its own until it is saved under a name chosen in the dialog.
    CharacterDocument(std::string fileName, bool isNew);

    // --- Loading and saving -------------------------------------------------

    // Reads FileName. Shows "Failed to open file" with the file's name and
    // returns false when the file cannot be opened or is no save (not a
    // regular file, or larger than any save can be); shows the life/mana
    // warning and the write-back warning when they apply. Clears Modified.
    bool LoadCharacterData(Dialogs& dialogs);

    // The one way a save's bytes are read from disk: a regular file of at most
    // layout::kMaxSaveFileSize bytes, into `out` (its storage reused).
    static bool ReadSaveFile(const std::string& name, Bytes& out);

    // Parses a file's bytes into the document, without any message. Returns
    // what the loader noticed.
    LoadNotes LoadFromBytes(std::span<const std::uint8_t> bytes);
    // What the last load noticed; cleared once a save has written the whole file.
    const LoadNotes& LastLoadNotes() const { return loadNotes_; }
    // Why the file as last read would not be written back as it was read (a
    // save of another release, a record cut short); no value when it would,
    // and once a save has written the whole file. LoadCharacterData sets it;
    // a caller that loads bytes itself notes what it found.
    const std::optional<Text>& WriteBackProblem() const { return writeBackProblem_; }
    void NoteWriteBackProblem(std::optional<Text> reason) { writeBackProblem_ = std::move(reason); }
    // The reason of the write-back comparison of `bytes` just loaded with
    // `notes`: the foreign-save reason first, else the first difference's.
    std::optional<Text> WriteBackReason(std::span<const std::uint8_t> bytes, const LoadNotes& notes) const;

    // The bytes an unchanged save would write now.
    Bytes SaveToBytes() const;

    // Saves under `name`, or under the document's own name when it is empty
    // (asking for one when it has none). Returns true when the file was
    // written, or held these very bytes already: then it is left as it is
    // (SaveWroteNothing).
    bool SaveCharacterData(const std::string& name, Dialogs& dialogs, const SaveHooks& hooks = {});
    // Whether the last save found the file holding its bytes and wrote nothing.
    bool SaveWroteNothing() const { return wroteNothing_; }

    // The close query: asks to save unsaved changes. `save` saves under the
    // document's own name (the window's SaveCharacterData with an empty name).
    // Returns whether the window may close.
    bool FormCloseQuery(Dialogs& dialogs, const std::function<bool()>& save);

    // Compares an unchanged save with the file's bytes. No value when they
    // agree; else the first differing offset and what makes that byte differ.
    static std::optional<WriteBackDifference> CompareWriteBack(std::span<const std::uint8_t> file,
                                                               std::span<const std::uint8_t> written,
                                                               const LoadNotes& notes);
    // The warning text for a difference; for MessageId::ForeignSaveReason, the
    // warning about a file without the early signature, which claims no change.
    static Text WriteBackWarning(const Text& reason);
    // The warning shown on loading, if any: the foreign-file warning, the
    // write-back warning, or both.
    static std::optional<Text> LoadWarning(const LoadNotes& notes,
                                           const std::optional<WriteBackDifference>& difference);

    // Undo: the whole state but the file name, the name flag and Modified,
    // and its exact restoration (documentsnapshot.cpp).
    DocumentSnapshot TakeSnapshot() const;
    void RestoreSnapshot(const DocumentSnapshot& snapshot);

    // --- Document state ----------------------------------------------------

    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string name) { fileName_ = std::move(name); }
    bool HasOwnName() const { return hasOwnName_; }
    // Whether the document holds changes that its file does not. On its own
    // the document decides it: a change sets it, a load and a save clear it.
    // While the keeper of the character's undo history keeps it
    // (KeepModified), the keeper alone decides it, by its one rule, and hands
    // its answer in through SetModified.
    bool Modified() const { return modified_; }
    void KeepModified(bool kept) { modifiedKept_ = kept; }
    void SetModified(bool on) { setModified(on); }
    // Forgets that there are unsaved changes: the user chose to close the
    // character without saving them.
    void DiscardChanges() { setModified(false); }
    // Whether another program has changed or removed the document's file since
    // the document last read or wrote it.
    DiskState FileOnDisk() const;

    // --- Changes and who hears of them -----------------------------------------

    // The one way the character's values and items change between a load and
    // a save: runs `edit` with the setters. A Change made inside `edit` is
    // part of this one; once the outermost has run, the listeners hear what
    // it touched (also when it stored what was there already).
    void Change(const std::function<void(CharacterEdit&)>& edit);
    // Whoever wants to hear of changes, of restored contents and of Modified
    // moving; told while the returned connection lives.
    [[nodiscard]] Connection OnChanged(std::function<void(const DocumentChange&)> listener) {
        return changed_.Connect(std::move(listener));
    }
    [[nodiscard]] Connection OnModifiedMoved(std::function<void(bool)> listener) {
        return modifiedMoved_.Connect(std::move(listener));
    }

    const ItemList& Items() const { return items_; }
    const ItemList& CorpseItems() const { return corpseItems_; }

    // Counts as read from the file; set to the list lengths by each save.
    std::uint16_t ItemCount() const { return itemCount_; }
    std::uint16_t CorpseItemCount() const { return corpseItemCount_; }
    // Bytes after the corpse section (after the item list where there is
    // none), carried whole: in a real save, the hireling section.
    const Bytes& Trailer() const { return trailer_; }
    std::size_t TrailerLength() const { return trailer_.size(); }
    // The corpse section of the file as read: none, the game's empty corpse
    // section ("JM" and a count of 0), or a 16-byte corpse block with its
    // items marker, count and list.
    enum class CorpseForm : std::uint8_t { None, Empty, Block };
    CorpseForm CorpseSection() const { return corpseForm_; }
    bool HadCorpseSection() const { return corpseForm_ != CorpseForm::None; }
    // What a save writes now: a corpse block while the corpse holds items
    // (replacing an empty corpse section), else the section as read.
    CorpseForm WrittenCorpseForm() const;
    const std::array<std::uint8_t, layout::kCorpseBlockSize>& CorpseBlock() const { return corpseBlock_; }

    const std::array<std::uint8_t, layout::kHeaderSize>& HeaderBlock() const { return header_; }

    // --- Header values (stored in place, in their fields' widths) ----------

    std::string GetCharName() const;  // the text before the first NUL
    std::uint8_t GetStatusFlags() const { return static_cast<std::uint8_t>(header(layout::StatusFlags)); }
    std::uint8_t GetProgression() const { return static_cast<std::uint8_t>(header(layout::Progression)); }
    std::uint16_t GetCharClass() const { return static_cast<std::uint16_t>(header(layout::CharClass)); }
    std::uint16_t GetSelectLevel() const { return static_cast<std::uint16_t>(header(layout::SelectLevel)); }
    std::uint32_t GetStatPresence() const { return header(layout::StatPresence); }

    // Quest and waypoint data of difficulty d (0-2), act a (0-3), quest q (0-5).
    std::uint8_t GetActOpenByte(int d, int a) const;
    std::uint16_t GetQuestWord(int d, int a, int q) const;
    std::uint32_t GetWaypointWord(int d) const;
    // The 96 bytes of a difficulty's quest block.
    std::span<const std::uint8_t, layout::kQuestBlockSize> QuestBlock(int d) const;

    // --- The stats: 16 values, each in the file while its bit is set ------

    // Whether the value is in the file: its bit of StatPresence.
    bool Has(layout::Stat stat) const;
    // The value's word as the file holds it (0 when absent), fraction and all.
    std::uint32_t StatWord(layout::Stat stat) const { return stats_[static_cast<std::size_t>(stat)]; }
    // What the sheet shows of the value: its whole part, sign-extended where
    // signed; setting it (CharacterEdit::SetStatValue) keeps the rest of the
    // word (the fraction byte and any bits above the whole part). Neither
    // touches the bit.
    std::int64_t StatValue(layout::Stat stat) const;
    // Whether storing `value` would change what the sheet shows of the value.
    bool StatWouldChange(layout::Stat stat, std::uint32_t value) const {
        const Field whole = layout::StatOf(stat).whole;
        return whole.Get(StatWord(stat)) != (value & whole.LowBits());
    }

    std::int32_t GetStrength() const { return signedStat(layout::Stat::Strength); }
    std::int32_t GetEnergy() const { return signedStat(layout::Stat::Energy); }
    std::int32_t GetDexterity() const { return signedStat(layout::Stat::Dexterity); }
    std::int32_t GetVitality() const { return signedStat(layout::Stat::Vitality); }
    // Life and mana: unsigned 24-bit whole points; stamina signed 16-bit.
    std::uint32_t GetLife() const { return unsignedStat(layout::Stat::Life); }
    std::uint32_t GetMaxLife() const { return unsignedStat(layout::Stat::MaxLife); }
    std::uint32_t GetMana() const { return unsignedStat(layout::Stat::Mana); }
    std::uint32_t GetMaxMana() const { return unsignedStat(layout::Stat::MaxMana); }
    std::int16_t GetStamina() const { return static_cast<std::int16_t>(signedStat(layout::Stat::Stamina)); }
    std::int16_t GetMaxStamina() const { return static_cast<std::int16_t>(signedStat(layout::Stat::MaxStamina)); }
    std::uint32_t GetLevel() const { return unsignedStat(layout::Stat::Level); }
    std::int32_t GetStatPoints() const { return signedStat(layout::Stat::StatPoints); }
    std::int32_t GetSkillPoints() const { return signedStat(layout::Stat::SkillPoints); }
    std::uint32_t GetExperience() const { return unsignedStat(layout::Stat::Experience); }
    std::uint32_t GetGold() const { return unsignedStat(layout::Stat::Gold); }
    std::uint32_t GetStashGold() const { return unsignedStat(layout::Stat::StashGold); }
    bool HasStatPoints() const { return Has(layout::Stat::StatPoints); }
    bool HasSkillPoints() const { return Has(layout::Stat::SkillPoints); }
    bool HasExperience() const { return Has(layout::Stat::Experience); }
    bool HasGold() const { return Has(layout::Stat::Gold); }
    bool HasStashGold() const { return Has(layout::Stat::StashGold); }

    // Whether the fraction bytes of mana say the loaded life or mana is not the base value.
    bool VitalsLookModified() const;

    // --- Skills ------------------------------------------------------------

    static constexpr int kSkillCount = static_cast<int>(layout::kSkillLevelsSize);
    std::uint8_t GetSkillLevel(int slot) const;

private:
    std::uint32_t header(ByteField f) const { return ReadLE(header_.data(), f); }
    void setHeader(ByteField f, std::uint32_t v) { WriteLE(header_.data(), f, v); }
    std::int32_t signedStat(layout::Stat stat) const { return static_cast<std::int32_t>(StatValue(stat)); }
    std::uint32_t unsignedStat(layout::Stat stat) const { return static_cast<std::uint32_t>(StatValue(stat)); }
    bool writeTo(const std::string& name, Dialogs& dialogs, const SaveHooks& hooks, bool& busy);
    bool mayReplace(const std::string& name, std::span<const std::uint8_t> bytes, Dialogs& dialogs,
                    const SaveHooks& hooks, bool& holdsThem) const;
    bool keepReplaced(const std::string& name, const std::string& target, std::span<const std::uint8_t> bytes,
                      Replacement how, const CurrentFile& current, Dialogs& dialogs, const SaveHooks& hooks,
                      std::optional<Bytes>& kept) const;
    void clearContents();
    // The reading of a section that a load and the restoring of an undo
    // step share (all but the counts and lists): true when it was there
    // whole. The corpse section decides the corpse form.
    bool readPlainSection(layout::Section section, ByteReader& reader);
    // The bytes a save writes for a section.
    std::size_t sectionSize(layout::Section section) const;
    void setModified(bool on);
    void touched(bool values, bool items) {
        pending_.values = pending_.values || values;
        pending_.items = pending_.items || items;
    }
    void announce(const DocumentChange& change) const { changed_.Emit(change); }

    friend class CharacterEdit;

    std::string fileName_;
    std::array<std::uint8_t, layout::kHeaderSize> header_{};
    std::array<std::uint32_t, layout::kStatCount> stats_{};  // in bit order; an absent value held as 0
    std::array<std::uint8_t, 2> skillsMarker_{};
    std::array<std::uint8_t, layout::kSkillLevelsSize> skillLevels_{};
    std::array<std::uint8_t, 2> itemsMarker_{};
    std::uint16_t itemCount_ = 0;
    Bytes trailer_;
    std::array<std::uint8_t, layout::kCorpseBlockSize> corpseBlock_ = layout::kDefaultCorpseBlock;
    CorpseForm corpseForm_ = CorpseForm::None;
    bool modified_ = false;
    bool modifiedKept_ = false;  // the keeper of the undo history decides Modified
    Signal<const DocumentChange&> changed_;
    Signal<bool> modifiedMoved_;
    int changeDepth_ = 0;     // Change calls in progress
    DocumentChange pending_;  // what the change in progress has touched so far
    bool hasOwnName_ = false;
    bool wroteNothing_ = false;
    ItemList items_;
    ItemList corpseItems_;
    std::uint16_t corpseItemCount_ = 0;
    // Item objects of the previous load while the next load reuses them;
    // empty between loads.
    ItemList spare_;
    std::optional<FileStamp> stamp_;  // the file as last read or written
    LoadNotes loadNotes_;
    std::optional<Text> writeBackProblem_;
};

// The setters of a document: what CharacterDocument::Change hands its edit,
// and the one way to write the character's values and item lists. Each setter
// stores its value in place, in its field's width; the document notes what
// was touched and tells its listeners once the change is complete.
class CharacterEdit {
public:
    CharacterEdit(const CharacterEdit&) = delete;
    CharacterEdit& operator=(const CharacterEdit&) = delete;

    const CharacterDocument& Document() const { return d_; }

    // --- Header values ----------------------------------------------------
    void SetCharName(const std::string& name);  // at most 15 bytes and a NUL; bytes after it kept
    void SetStatusFlags(std::uint8_t v) { header(layout::StatusFlags, v); }
    void SetProgression(std::uint8_t v) { header(layout::Progression, v); }
    void SetCharClass(std::uint32_t v) { header(layout::CharClass, v); }
    void SetSelectLevel(std::uint32_t v) { header(layout::SelectLevel, v); }
    void SetStatPresence(std::uint32_t v) { header(layout::StatPresence, v); }
    // A carried field of the header that has no setter of its own (the
    // signature, the version and the markers the game writes), stored in place.
    void SetHeaderField(ByteField f, std::uint32_t v) { header(f, v); }
    // The carried markers and trailer, stored as they are (the template
    // character sets the game's own).
    void SetSkillsMarker(const std::array<std::uint8_t, 2>& marker) { value(d_.skillsMarker_, marker); }
    void SetItemsMarker(const std::array<std::uint8_t, 2>& marker) { value(d_.itemsMarker_, marker); }
    void SetTrailer(Bytes trailer) { value(d_.trailer_, std::move(trailer)); }

    // Quest and waypoint data of difficulty d (0-2), act a (0-3), quest q (0-5).
    void SetActOpenByte(int d, int a, std::uint8_t v);
    void SetQuestWord(int d, int a, int q, std::uint16_t v);
    void SetWaypointWord(int d, std::uint32_t v);
    // The 96 bytes of a difficulty's quest block.
    std::span<std::uint8_t, layout::kQuestBlockSize> QuestBlock(int d);

    // --- The stats ----------------------------------------------------------
    // The value's bit of StatPresence.
    void SetHas(layout::Stat stat, bool on);
    // The value's word as the file holds it, fraction and all.
    void SetStatWord(layout::Stat stat, std::uint32_t word) { value(d_.stats_[static_cast<std::size_t>(stat)], word); }
    // The value's whole part; the rest of the word and the bit are kept.
    void SetStatValue(layout::Stat stat, std::uint32_t v);
    // The value edited to `value`: stored, and its bit set by the value's
    // rule (layout::StatPresenceRule). A value that loses its bit is no
    // longer written (its bytes leave the file).
    void EditStat(layout::Stat stat, std::uint32_t v);

    void SetStrength(std::int32_t v) { signedStat(layout::Stat::Strength, v); }
    void SetEnergy(std::int32_t v) { signedStat(layout::Stat::Energy, v); }
    void SetDexterity(std::int32_t v) { signedStat(layout::Stat::Dexterity, v); }
    void SetVitality(std::int32_t v) { signedStat(layout::Stat::Vitality, v); }
    void SetLife(std::uint32_t v) { SetStatValue(layout::Stat::Life, v); }
    void SetMaxLife(std::uint32_t v) { SetStatValue(layout::Stat::MaxLife, v); }
    void SetMana(std::uint32_t v) { SetStatValue(layout::Stat::Mana, v); }
    void SetMaxMana(std::uint32_t v) { SetStatValue(layout::Stat::MaxMana, v); }
    void SetStamina(std::int32_t v) { signedStat(layout::Stat::Stamina, v); }
    void SetMaxStamina(std::int32_t v) { signedStat(layout::Stat::MaxStamina, v); }
    void SetLevel(std::uint32_t v) { SetStatValue(layout::Stat::Level, v); }
    void SetStatPoints(std::int32_t v) { signedStat(layout::Stat::StatPoints, v); }
    void SetSkillPoints(std::int32_t v) { signedStat(layout::Stat::SkillPoints, v); }
    void SetExperience(std::uint32_t v) { SetStatValue(layout::Stat::Experience, v); }
    void SetGold(std::uint32_t v) { SetStatValue(layout::Stat::Gold, v); }
    void SetStashGold(std::uint32_t v) { SetStatValue(layout::Stat::StashGold, v); }

    // --- Skills -------------------------------------------------------------
    void SetSkillLevel(int slot, std::uint8_t level);

    // --- Items --------------------------------------------------------------
    // The lists, for a change of their items or of the items' records.
    ItemList& Items();
    ItemList& CorpseItems();
    // The item of the lists, or the gem of one of their items, that `item`
    // is, for a change of its record; none when it is not the document's.
    DiabloItem* Own(const DiabloItem* item);

private:
    friend class CharacterDocument;
    explicit CharacterEdit(CharacterDocument& document) : d_(document) {}
    void header(ByteField f, std::uint32_t v) {
        d_.touched(true, false);
        d_.setHeader(f, v);
    }
    void signedStat(layout::Stat stat, std::int32_t v) { SetStatValue(stat, static_cast<std::uint32_t>(v)); }
    template <typename T, typename V>
    void value(T& member, V&& v) {
        d_.touched(true, false);
        member = std::forward<V>(v);
    }

    CharacterDocument& d_;
};

// A message about a file: the message's own text, then the file's name on a
// line of its own.
Text NamingFile(MessageId message, const std::string& fileName);
// The question before a save over a file that another program changed since
// the document read it; `keptAsBackup` says whether that version is kept.
Text ChangedOnDiskQuestion(const std::string& fileName, bool keptAsBackup);
// The question after a backup failed for `problem`.
Text BackupFailedQuestion(const std::string& fileName, const Text& problem);

// The save dialog of a character window.
FileDialogOptions CharacterSaveDialogOptions(const std::string& initialFolder = {});

}  // namespace tallowby
