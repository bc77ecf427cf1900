#include "savefile/characterdocument.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "base/safefilewriter.h"
#include "base/utf8path.h"

namespace tallowby {

namespace {

// Reads a byte image front to back. A read near the end takes what is left,
// as a file stream does, and reports how many bytes it got.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Read(std::uint8_t* out, std::size_t n) {
        const std::size_t got = std::min(n, bytes_.size() - pos_);
        std::copy_n(bytes_.data() + pos_, got, out);
        pos_ += got;
        return got;
    }
    // Reads a little-endian number of `width` bytes into `value`; bytes the file
    // does not hold leave their part of `value` as 0.
    std::size_t ReadNumber(std::uint32_t& value, std::size_t width) {
        std::uint8_t buf[4] = {};
        const std::size_t got = Read(buf, width);
        value = ReadLE(buf, {0, width});
        return got;
    }
    std::span<const std::uint8_t> Rest() const { return bytes_.subspan(pos_); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

void AppendNumber(Bytes& out, std::uint32_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

template <std::size_t N>
void Append(Bytes& out, const std::array<std::uint8_t, N>& block) {
    out.insert(out.end(), block.begin(), block.end());
}

void AppendGroups(Bytes& out, const ItemList& list) {
    for (const auto& item : list) {
        Append(out, item->Raw());
        for (const auto& gem : item->GetGems()) Append(out, gem->Raw());
    }
}

// Reads groups (a top-level record and the gem records that follow it) until
// `count` top-level records are taken and no gem record is pending, or the
// bytes run out. The pending-gem counter and the last top-level item carry on
// from one list to the next.
void ReadGroups(ByteReader& reader, ItemList& list, unsigned count, unsigned& pending, DiabloItem*& lastTop,
                LoadNotes& notes) {
    unsigned taken = 0;
    while (pending != 0 || taken < count) {
        ItemRecord record;
        const std::size_t got = reader.Read(record.data(), record.size());
        if (got < record.size()) {
            if (got > 0) notes.partialRecord = true;
            break;
        }
        if (pending != 0 && lastTop) {
            if (GetBits(record, field::GemCount) != 0) notes.gemRecordHasGemCount = true;
            lastTop->AddGem(record);
            --pending;
            continue;
        }
        pending = 0;
        const bool ear = GetBits(record, field::IsEar) != 0;
        const unsigned gems = GetBits(record, field::GemCount);
        list.push_back(std::make_unique<DiabloItem>(record));
        lastTop = list.back().get();
        ++taken;
        if (!ear) pending = gems;
    }
    if (taken < count) notes.missingGroups = true;
    if (pending != 0) notes.missingGems = true;
}

}  // namespace

CharacterDocument::CharacterDocument(std::string fileName, bool isNew)
    : fileName_(std::move(fileName)), hasOwnName_(!isNew) {}

void CharacterDocument::clearContents() {
    header_.fill(0);
    vitals_.fill(0);
    statPoints_ = skillPoints_ = 0;
    experience_ = gold_ = stashGold_ = 0;
    skillsMarker_.fill(0);
    skillLevels_.fill(0);
    itemsMarker_.fill(0);
    itemCount_ = corpseItemCount_ = 0;
    trailer_.clear();
    corpseBlock_ = layout::kDefaultCorpseBlock;
    hadCorpseSection_ = false;
    hasSkillPoints_ = hasStatPoints_ = hasStashGold_ = hasGold_ = hasExperience_ = false;
    items_.clear();
    corpseItems_.clear();
}

LoadNotes CharacterDocument::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    clearContents();
    LoadNotes notes;
    ByteReader reader(bytes);

    if (reader.Read(header_.data(), header_.size()) < header_.size()) notes.shorterThanHeader = true;
    notes.notEarlySignature =
        bytes.size() < layout::kEarlySignature.size() ||
        !std::equal(layout::kEarlySignature.begin(), layout::kEarlySignature.end(), bytes.begin());

    const std::uint32_t presence = GetStatPresence();
    hasSkillPoints_ = presence & (1u << layout::presence::SkillPoints);
    hasStatPoints_ = presence & (1u << layout::presence::StatPoints);
    hasStashGold_ = presence & (1u << layout::presence::StashGold);
    hasGold_ = presence & (1u << layout::presence::Gold);
    hasExperience_ = presence & (1u << layout::presence::Experience);

    bool complete = true;
    auto readOptional = [&](bool present, std::uint32_t& value) {
        value = 0;
        if (present) complete = reader.ReadNumber(value, 4) == 4 && complete;
    };
    std::uint32_t number = 0;
    readOptional(hasStatPoints_, number);
    statPoints_ = static_cast<std::int32_t>(number);
    readOptional(hasSkillPoints_, number);
    skillPoints_ = static_cast<std::int32_t>(number);
    complete = reader.Read(vitals_.data(), vitals_.size()) == vitals_.size() && complete;
    readOptional(hasExperience_, experience_);
    readOptional(hasGold_, gold_);
    readOptional(hasStashGold_, stashGold_);
    complete = reader.Read(skillsMarker_.data(), skillsMarker_.size()) == skillsMarker_.size() && complete;
    complete = reader.Read(skillLevels_.data(), skillLevels_.size()) == skillLevels_.size() && complete;
    complete = reader.Read(itemsMarker_.data(), itemsMarker_.size()) == itemsMarker_.size() && complete;
    complete = reader.ReadNumber(number, 2) == 2 && complete;
    itemCount_ = static_cast<std::uint16_t>(number);
    if (!complete && !notes.shorterThanHeader) notes.shorterThanSections = true;

    unsigned pending = 0;
    DiabloItem* lastTop = nullptr;
    ReadGroups(reader, items_, itemCount_, pending, lastTop, notes);

    std::array<std::uint8_t, layout::kCorpseBlockSize> block{};
    const std::size_t got = reader.Read(block.data(), block.size());
    if (got == block.size()) {
        hadCorpseSection_ = true;
        corpseBlock_ = block;
        std::array<std::uint8_t, 2> marker{};
        const bool markerRead = reader.Read(marker.data(), marker.size()) == marker.size();
        const bool countRead = reader.ReadNumber(number, 2) == 2;
        if (!markerRead || !countRead) notes.corpseSectionCut = true;
        else if (marker[0] != block[0] || marker[1] != block[1]) notes.corpseMarkerDiffers = true;
        corpseItemCount_ = static_cast<std::uint16_t>(number);
        ReadGroups(reader, corpseItems_, corpseItemCount_, pending, lastTop, notes);
        const auto rest = reader.Rest();
        trailer_.assign(rest.begin(), rest.end());
    } else {
        trailer_.assign(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    }
    return notes;
}

Bytes CharacterDocument::SaveToBytes() const {
    Bytes out;
    std::size_t size = layout::kHeaderSize + 4 * 5 + layout::kVitalsSize + 2 + layout::kSkillLevelsSize + 4 +
                       layout::kCorpseBlockSize + 4 + trailer_.size();
    for (const ItemList* list : {&items_, &corpseItems_})
        for (const auto& item : *list) size += kItemRecordSize * (1 + item->GetGems().size());
    out.reserve(size);

    Append(out, header_);
    if (hasStatPoints_) AppendNumber(out, static_cast<std::uint32_t>(statPoints_), 4);
    if (hasSkillPoints_) AppendNumber(out, static_cast<std::uint32_t>(skillPoints_), 4);
    Append(out, vitals_);
    if (hasExperience_) AppendNumber(out, experience_, 4);
    if (hasGold_) AppendNumber(out, gold_, 4);
    if (hasStashGold_) AppendNumber(out, stashGold_, 4);
    Append(out, skillsMarker_);
    Append(out, skillLevels_);
    Append(out, itemsMarker_);
    AppendNumber(out, static_cast<std::uint32_t>(items_.size()), 2);
    AppendGroups(out, items_);
    // A corpse section read from the file is kept even when its list is now
    // empty: dropping it would let the bytes after it pass for a corpse
    // section at the next load.
    if (!corpseItems_.empty() || hadCorpseSection_) {
        Append(out, corpseBlock_);
        out.push_back(corpseBlock_[0]);
        out.push_back(corpseBlock_[1]);
        AppendNumber(out, static_cast<std::uint32_t>(corpseItems_.size()), 2);
        AppendGroups(out, corpseItems_);
    }
    out.insert(out.end(), trailer_.begin(), trailer_.end());
    return out;
}

std::optional<WriteBackDifference> CharacterDocument::CompareWriteBack(std::span<const std::uint8_t> file,
                                                                       std::span<const std::uint8_t> written,
                                                                       const LoadNotes& notes) {
    const auto mismatch = std::mismatch(file.begin(), file.end(), written.begin(), written.end());
    if (mismatch.first == file.end() && mismatch.second == written.end()) return std::nullopt;
    const auto offset = static_cast<std::size_t>(mismatch.first - file.begin());
    std::string reason;
    if (notes.shorterThanHeader)
        reason = "the file is shorter than its header";
    else if (notes.shorterThanSections)
        reason = "the file ends before its item list";
    else if (notes.partialRecord)
        reason = "an item record is cut short at the end of the file";
    else if (notes.missingGroups)
        reason = "the file holds fewer items than its count announces";
    else if (notes.missingGems)
        reason = "an item announces more gems than the file holds";
    else if (notes.corpseSectionCut)
        reason = "the file ends inside the corpse section";
    else if (notes.corpseMarkerDiffers)
        reason = "the corpse marker differs from the corpse block";
    else if (notes.gemRecordHasGemCount)
        reason = "a gem record carries a gem count of its own";
    else
        reason = "the byte at offset " + std::to_string(offset) + " would change";
    return WriteBackDifference{offset, reason};
}

std::string CharacterDocument::WriteBackWarning(const std::string& reason) {
    return "This file would not be written back exactly as it was read (" + reason +
           "). Saving it may damage the character: keep a copy of the file.";
}

bool CharacterDocument::LoadCharacterData(Dialogs& dialogs) {
    const auto bytes = ReadWholeFile(fileName_);
    if (!bytes) {
        dialogs.Message(text::FailedToOpen, text::ErrorCaption);
        return false;
    }
    const LoadNotes notes = LoadFromBytes(*bytes);
    stamp_ = FileStamp::Of(fileName_, *bytes);
    if (VitalsLookModified()) dialogs.Message(text::VitalsWarning, text::WarningCaption);

    std::string reasons;
    if (notes.notEarlySignature) reasons = "it does not start with the signature and version of an early save";
    if (const auto diff = CompareWriteBack(*bytes, SaveToBytes(), notes))
        reasons += (reasons.empty() ? "" : "; ") + diff->reason;
    if (!reasons.empty()) dialogs.Message(WriteBackWarning(reasons), text::WarningCaption);

    SetModified(false);
    return true;
}

bool CharacterDocument::SaveCharacterData(const std::string& name, Dialogs& dialogs, const SaveHooks& hooks) {
    std::string target = name;
    if (target.empty()) {
        if (hasOwnName_) {
            target = fileName_;
        } else {
            const auto chosen = dialogs.SaveFileName(CharacterSaveDialogOptions());
            if (!chosen) return false;
            fileName_ = *chosen;
            target = fileName_;
            hasOwnName_ = true;
        }
    }
    if (hooks.endEditing) hooks.endEditing();
    try {
        return writeTo(target, dialogs, hooks);
    } catch (const std::exception&) {
        dialogs.Message(text::UnknownSaveError, text::SaveErrorCaption);
        return false;
    }
}

bool CharacterDocument::writeTo(const std::string& name, Dialogs& dialogs, const SaveHooks& hooks) {
    auto fail = [&](const char* message) {
        dialogs.Message(message, text::SaveErrorCaption);
        return false;
    };
    const Bytes bytes = SaveToBytes();
    const std::span<const std::uint8_t> all(bytes);
    if (!mayReplace(name, all, dialogs, hooks)) return false;

    SafeFileWriter writer(name);
    if (!writer.Open()) return fail(text::CouldNotWrite);
    if (!writer.Write(all.first(layout::kHeaderSize))) return fail(text::HeaderWriteFailed);
    if (hooks.headerWritten) hooks.headerWritten();

    itemCount_ = static_cast<std::uint16_t>(items_.size());
    corpseItemCount_ = static_cast<std::uint16_t>(corpseItems_.size());
    // The rest goes in two writes: the values and lists, then the carried trailer.
    const std::size_t bodyEnd = bytes.size() - trailer_.size();
    if (!writer.Write(all.subspan(layout::kHeaderSize, bodyEnd - layout::kHeaderSize))) return fail(text::ErrorWriting);
    if (!writer.Write(all.subspan(bodyEnd))) return fail(text::ErrorWriting);
    if (!writer.Commit()) return fail(text::ErrorWriting);

    SetModified(false);
    fileName_ = name;
    stamp_ = FileStamp::Of(name, bytes);
    return true;
}

bool CharacterDocument::mayReplace(const std::string& name, std::span<const std::uint8_t> bytes, Dialogs& dialogs,
                                   const SaveHooks& hooks) const {
    std::error_code ec;
    if (!std::filesystem::exists(PathFromUtf8(name), ec)) return true;  // nothing is replaced
    const auto current = ReadWholeFile(name);
    // A save that writes the very bytes on disk loses nothing: no question, no copy.
    if (current && std::equal(current->begin(), current->end(), bytes.begin(), bytes.end())) return true;
    if (current && stamp_ && stamp_->IsFile(name) && !stamp_->Matches(name, *current)) {
        const std::string question = ChangedOnDiskQuestion(name, static_cast<bool>(hooks.keepReplaced));
        if (dialogs.YesNo(question, text::ChangedOnDiskCaption, Answer::No) != Answer::Yes) return false;
    }
    if (!hooks.keepReplaced) return true;
    const std::optional<std::string> problem =
        current ? hooks.keepReplaced(name, *current) : std::optional<std::string>("the file cannot be read");
    if (!problem) return true;
    return dialogs.YesNo(BackupFailedQuestion(name, *problem), text::BackupFailedCaption, Answer::No) == Answer::Yes;
}

DiskState CharacterDocument::FileOnDisk() const {
    std::error_code ec;
    if (!std::filesystem::exists(PathFromUtf8(fileName_), ec)) return DiskState::Gone;
    if (!stamp_ || !stamp_->IsFile(fileName_)) return DiskState::AsRead;
    const auto current = ReadWholeFile(fileName_);
    return current && stamp_->Matches(fileName_, *current) ? DiskState::AsRead : DiskState::Changed;
}

std::string ChangedOnDiskQuestion(const std::string& fileName, bool keptAsBackup) {
    return "The file " + fileName +
           " was changed by another program since Tallowby read it (the game, for one, saves a character whenever "
           "it leaves a game).\n\nOverwrite it with what this window shows? " +
           (keptAsBackup ? "The other program's version is kept among the backups."
                         : "The other program's changes will be lost.");
}

std::string BackupFailedQuestion(const std::string& fileName, const std::string& problem) {
    return "Tallowby could not keep a backup of " + fileName + " before replacing it: " + problem +
           ".\n\nSave without a backup?";
}

bool CharacterDocument::FormCloseQuery(Dialogs& dialogs, const std::function<bool()>& save) {
    while (modified_) {
        switch (dialogs.Question(text::SaveBeforeClosing, text::LastChangesNotSaved)) {
        case Answer::Yes:
            save();
            break;  // asked again while the changes are still unsaved
        case Answer::No:
            return true;
        case Answer::Cancel:
        default:
            return false;
        }
    }
    return true;
}

std::string CharacterDocument::GetCharName() const {
    const auto* begin = header_.data() + layout::CharName.offset;
    const auto* end = begin + layout::CharName.width;
    return std::string(begin, std::find(begin, end, std::uint8_t{0}));
}

void CharacterDocument::SetCharName(const std::string& name) {
    const std::size_t n = std::min(name.size(), layout::kCharNameMaxLength);
    auto* dst = header_.data() + layout::CharName.offset;
    std::copy_n(name.data(), n, dst);
    dst[n] = 0;
}

std::uint8_t CharacterDocument::GetActOpenByte(int d, int a) const {
    return static_cast<std::uint8_t>(header(layout::ActOpenByte(static_cast<std::size_t>(d), static_cast<std::size_t>(a))));
}
void CharacterDocument::SetActOpenByte(int d, int a, std::uint8_t v) {
    setHeader(layout::ActOpenByte(static_cast<std::size_t>(d), static_cast<std::size_t>(a)), v);
}
std::uint16_t CharacterDocument::GetQuestWord(int d, int a, int q) const {
    return static_cast<std::uint16_t>(header(
        layout::QuestWord(static_cast<std::size_t>(d), static_cast<std::size_t>(a), static_cast<std::size_t>(q))));
}
void CharacterDocument::SetQuestWord(int d, int a, int q, std::uint16_t v) {
    setHeader(layout::QuestWord(static_cast<std::size_t>(d), static_cast<std::size_t>(a), static_cast<std::size_t>(q)),
              v);
}
std::uint32_t CharacterDocument::GetWaypointWord(int d) const {
    return header(layout::WaypointWord(static_cast<std::size_t>(d)));
}
void CharacterDocument::SetWaypointWord(int d, std::uint32_t v) {
    setHeader(layout::WaypointWord(static_cast<std::size_t>(d)), v);
}
std::span<std::uint8_t, layout::kQuestBlockSize> CharacterDocument::QuestBlock(int d) {
    return std::span<std::uint8_t, layout::kQuestBlockSize>(
        header_.data() + layout::QuestBlockOffset(static_cast<std::size_t>(d)), layout::kQuestBlockSize);
}
std::span<const std::uint8_t, layout::kQuestBlockSize> CharacterDocument::QuestBlock(int d) const {
    return std::span<const std::uint8_t, layout::kQuestBlockSize>(
        header_.data() + layout::QuestBlockOffset(static_cast<std::size_t>(d)), layout::kQuestBlockSize);
}

bool CharacterDocument::VitalsLookModified() const {
    return vitals_[layout::kLifeWarningByte] != 0 || vitals_[layout::kManaWarningByte] != 0;
}

void CharacterDocument::RebuildStatPresence() {
    std::uint32_t presence = GetStatPresence();
    auto put = [&presence](unsigned bit, bool on) {
        if (on)
            presence |= (1u << bit);
        else
            presence &= ~(1u << bit);
    };
    put(layout::presence::StatPoints, hasStatPoints_);
    put(layout::presence::SkillPoints, hasSkillPoints_);
    put(layout::presence::Experience, hasExperience_);
    put(layout::presence::Gold, hasGold_);
    put(layout::presence::StashGold, hasStashGold_);
    SetStatPresence(presence);
}

std::uint8_t CharacterDocument::GetSkillLevel(int slot) const {
    return (slot >= 0 && slot < kSkillCount) ? skillLevels_[static_cast<std::size_t>(slot)] : 0;
}
void CharacterDocument::SetSkillLevel(int slot, std::uint8_t level) {
    if (slot >= 0 && slot < kSkillCount) skillLevels_[static_cast<std::size_t>(slot)] = level;
}

FileDialogOptions CharacterSaveDialogOptions(const std::string& initialFolder) {
    FileDialogOptions o;
    o.title = text::SaveCharacterTitle;
    o.initialFolder = initialFolder;
    o.defaultExtension = "d2s";
    o.filters = {{text::SaveFilesFilter, "*.d2s"}, {text::AllFilesFilter, "*.*"}};
    o.confirmOverwrite = true;
    return o;
}

}  // namespace tallowby
