// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "savefile/characterdocument.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/safefilewriter.h"
#include "base/utf8path.h"
#include "savefile/bytereader.h"

namespace tallowby {

namespace {

// What makes a save differ from the file, as the write-back warning names it.
namespace reason {
constexpr MessageId ShorterThanHeader = MessageId::ShorterThanHeader;
constexpr MessageId ShorterThanSections = MessageId::ShorterThanSections;
constexpr MessageId PartialRecord = MessageId::PartialRecord;
constexpr MessageId MissingGroups = MessageId::MissingGroups;
constexpr MessageId MissingGems = MessageId::MissingGems;
constexpr MessageId CorpseSectionCut = MessageId::CorpseSectionCut;
constexpr MessageId CorpseMarkerDiffers = MessageId::CorpseMarkerDiffers;
constexpr MessageId GemRecordHasGemCount = MessageId::GemRecordHasGemCount;
}  // namespace reason

// Why a save could not open `name` for writing, from the file itself and the
// system's error number `error`: a line under the message, so that the user
// knows what to put right; none when neither tells.
std::optional<Text> WriteRefusal(const std::string& name, int error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(PathFromUtf8(name), ec);
    // Windows' read-only mark shows as a file without write permissions.
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (!ec && fs::is_regular_file(status) && (status.permissions() & kWrite) == fs::perms::none)
        return Text(MessageId::SaveFileReadOnly);
#ifdef EDQUOT
    if (error == EDQUOT) return Text(MessageId::SaveDiskFull);
#endif
    switch (error) {
    case EACCES:
    case EPERM: return Text(MessageId::SaveNoPermission);
    case EROFS: return Text(MessageId::SaveReadOnlyDisk);
    case ENOSPC: return Text(MessageId::SaveDiskFull);
    case ENOENT:
    case ENOTDIR: return Text(MessageId::SaveNoSuchFolder);
    default: return std::nullopt;
    }
}

// The bytes of a record that hold its gem count: the first and one past the
// last (the 31-byte record's count crosses a byte boundary).
struct ByteRange {
    std::size_t begin, end;
};
constexpr ByteRange GemCountBytes(const ItemRecord& record) {
    const Field f = LayoutOf(record.Kind()).gemCount;
    return {f.first / 8, (f.first + std::max(f.width, 1u) - 1) / 8 + 1};
}

// Writes a save front to back into storage sized beforehand.
class ByteWriter {
public:
    explicit ByteWriter(std::uint8_t* out) : out_(out) {}
    void Put(std::span<const std::uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), out_);
        out_ += bytes.size();
    }
    void PutNumber(std::uint32_t value, std::size_t width) {
        WriteLE(out_, {0, width}, value);
        out_ += width;
    }
    void PutGroups(const ItemList& list) {
        for (const auto& item : list) {
            Put(item->Raw().Bytes());
            for (const auto& gem : item->GetGems()) Put(gem->Raw().Bytes());
        }
    }

private:
    std::uint8_t* out_;
};

std::size_t GroupBytes(const ItemList& list) {
    std::size_t bytes = 0;
    for (const auto& item : list) {
        bytes += item->Raw().size();
        for (const auto& gem : item->GetGems()) bytes += gem->Raw().size();
    }
    return bytes;
}

// Where the reading of the lists stands: the gems still owed to the last
// top-level item, that item and where its gem count lies in the file. It carries on from
// one list to the next.
struct GroupState {
    explicit GroupState(ItemList& spareItems) : spare(spareItems) {}
    unsigned pending = 0;
    DiabloItem* lastTop = nullptr;
    ByteRange lastTopGemCount{0, 0};  // where its gem count lies in the file
    bool gemCountNoted = false;
    ItemList& spare;  // item objects of the previous load, reused before new ones are made

    ItemPtr MakeItem(const ItemRecord& record) {
        if (spare.empty()) return std::make_unique<DiabloItem>(record);
        ItemPtr item = std::move(spare.back());
        spare.pop_back();
        item->Reset(record, spare);
        return item;
    }
    void SetLastTopGemCount() const {
        if (lastTop) lastTop->SetGemCount(static_cast<unsigned>(lastTop->GetGems().size()));
    }
};

// Reads groups (a top-level record and the gem records that follow it) until
// `count` top-level records are taken and no gem record is pending, or the
// bytes run out. `countOffset` is where the list's count lies in the file;
// `countCut` names why the list may run out before its count was read whole
// (null when the count is whole).
void ReadGroups(ByteReader& reader, ItemList& list, unsigned count, std::size_t countOffset,
                std::optional<MessageId> countCut, GroupState& state, LoadNotes& notes) {
    // A count larger than the file can hold reserves only what it holds.
    list.reserve(std::min<std::size_t>(count, (reader.Size() - reader.Position()) / kSimpleRecordSize));
    unsigned taken = 0;
    std::optional<MessageId> ranOut = countCut;
    while (state.pending != 0 || taken < count) {
        const std::size_t at = reader.Position();
        // Each record is as long as its kind, which its first five bytes give.
        ItemRecord record;
        if (!reader.TakeRecord(record)) {
            if (reader.Position() > at) {
                notes.partialRecord = true;
                // The save ends where the cut record began.
                notes.AddCause(at, at + 1, reason::PartialRecord);
                ranOut = reason::PartialRecord;
            }
            break;
        }
        if (state.pending != 0 && state.lastTop) {
            const RecordLayout& gemLayout = LayoutOf(record.Kind());
            if (GetBits(record, gemLayout.gemCount) != 0) {
                notes.gemRecordHasGemCount = true;
                // A gem's count is cleared on loading, unless the gem is an ear.
                if (!state.gemCountNoted && GetBits(record, field::IsEar) == 0) {
                    state.gemCountNoted = true;
                    const ByteRange bytes = GemCountBytes(record);
                    notes.AddCause(at + bytes.begin, at + bytes.end, reason::GemRecordHasGemCount);
                }
            }
            // The count is written once the group's gems are in (or the list
            // ran out), not once per gem.
            state.lastTop->AttachReadGem(state.MakeItem(record));
            if (--state.pending == 0) state.SetLastTopGemCount();
            continue;
        }
        state.pending = 0;
        const bool ear = GetBits(record, field::IsEar) != 0;
        const unsigned gems = GetBits(record, LayoutOf(record.Kind()).gemCount);
        const ByteRange gemCountBytes = GemCountBytes(record);
        list.push_back(state.MakeItem(record));
        state.lastTop = list.back().get();
        state.lastTopGemCount = {at + gemCountBytes.begin, at + gemCountBytes.end};
        ++taken;
        if (!ear) {
            state.pending = gems;
            state.lastTop->ReserveGems(gems);
        }
    }
    // The list ran out with the file: the save writes the count of what was
    // read, and each item's gem count for the gems it got.
    if (taken < count) {
        notes.missingGroups = true;
        notes.AddCause(countOffset, countOffset + layout::kCountSize, ranOut.value_or(reason::MissingGroups));
    }
    if (state.pending != 0) {
        // The gems read so far; a following list may still bring more.
        state.SetLastTopGemCount();
        notes.missingGems = true;
        notes.AddCause(state.lastTopGemCount.begin, state.lastTopGemCount.end, ranOut.value_or(reason::MissingGems));
    }
}

}  // namespace

// A new document has a name that the user did not choose, so the first save without an explicit
// name asks for one.
CharacterDocument::CharacterDocument(std::string fileName, bool isNew)
    : fileName_(std::move(fileName)), hasOwnName_(!isNew) {}

void CharacterDocument::clearContents() {
    header_.fill(0);
    stats_.fill(0);
    skillsMarker_.fill(0);
    skillLevels_.fill(0);
    itemsMarker_.fill(0);
    itemCount_ = corpseItemCount_ = 0;
    trailer_.clear();
    corpseBlock_ = layout::kDefaultCorpseBlock;
    corpseForm_ = CorpseForm::None;
    // The objects of the lists wait in spare_ for the load that follows.
    for (ItemList* list : {&items_, &corpseItems_}) {
        for (auto& item : *list) spare_.push_back(std::move(item));
        list->clear();
    }
}

LoadNotes CharacterDocument::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    clearContents();
    LoadNotes notes;
    ByteReader reader(bytes);
    // Where a save of a file that ends early first differs: its end.
    const std::size_t end = bytes.size();
    notes.notEarlySignature =
        bytes.size() < layout::kEarlySignature.size() ||
        !std::equal(layout::kEarlySignature.begin(), layout::kEarlySignature.end(), bytes.begin());

    bool complete = true;  // the sections before the item list were there whole
    std::size_t countOffset = 0;
    std::optional<MessageId> countCut;
    std::array<std::uint8_t, layout::kMarkerSize> corpseMarker{};
    std::size_t corpseMarkerOffset = 0;
    bool corpseMarkerRead = false;
    GroupState state(spare_);
    using layout::Section;
    for (const Section section : layout::kSections) {
        switch (section) {
        case Section::Header:
            if (!readPlainSection(section, reader)) {
                notes.shorterThanHeader = true;
                notes.AddCause(end, end + 1, reason::ShorterThanHeader);
            }
            break;
        case Section::Stats:
        case Section::SkillsMarker:
        case Section::SkillLevels:
        case Section::ItemsMarker: complete = readPlainSection(section, reader) && complete; break;
        case Section::ItemCount: {
            countOffset = reader.Position();
            std::uint32_t number = 0;
            complete = reader.ReadNumber(number, layout::kCountSize) == layout::kCountSize && complete;
            itemCount_ = static_cast<std::uint16_t>(number);
            if (!complete && !notes.shorterThanHeader) {
                notes.shorterThanSections = true;
                notes.AddCause(end, end + 1, reason::ShorterThanSections);
            }
            if (notes.shorterThanHeader)
                countCut = reason::ShorterThanHeader;
            else if (!complete)
                countCut = reason::ShorterThanSections;
            break;
        }
        case Section::Items: ReadGroups(reader, items_, itemCount_, countOffset, countCut, state, notes); break;
        case Section::Corpse: readPlainSection(section, reader); break;
        case Section::CorpseItemsMarker:
            if (corpseForm_ != CorpseForm::Block) break;
            corpseMarkerOffset = reader.Position();
            corpseMarkerRead = reader.ReadBlock(corpseMarker);
            break;
        case Section::CorpseItemCount: {
            if (corpseForm_ != CorpseForm::Block) break;
            countOffset = reader.Position();
            std::uint32_t count = 0;
            const bool countRead = reader.ReadNumber(count, layout::kCountSize) == layout::kCountSize;
            corpseItemCount_ = static_cast<std::uint16_t>(count);
            if (!corpseMarkerRead || !countRead) {
                notes.corpseSectionCut = true;
                notes.AddCause(corpseMarkerOffset, end + 1, reason::CorpseSectionCut);
            } else if (corpseMarker[0] != corpseBlock_[0] || corpseMarker[1] != corpseBlock_[1]) {
                notes.corpseMarkerDiffers = true;
                notes.AddCause(corpseMarkerOffset, corpseMarkerOffset + corpseMarker.size(),
                               reason::CorpseMarkerDiffers);
            }
            break;
        }
        case Section::CorpseItems:
            if (corpseForm_ != CorpseForm::Block) break;
            ReadGroups(reader, corpseItems_, corpseItemCount_, countOffset,
                       notes.corpseSectionCut ? std::optional(reason::CorpseSectionCut) : std::nullopt, state, notes);
            break;
        case Section::Trailer: readPlainSection(section, reader); break;
        }
    }
    spare_.clear();  // what this load did not reuse
    loadNotes_ = notes;
    announce({.values = true, .items = true, .restored = true});
    return notes;
}

bool CharacterDocument::readPlainSection(layout::Section section, ByteReader& reader) {
    using layout::Section;
    switch (section) {
    case Section::Header: return reader.ReadBlock(header_);
    case Section::Stats: {
        bool complete = true;
        for (const layout::StatField& f : layout::kStats) {
            std::uint32_t& word = stats_[static_cast<std::size_t>(f.stat)];
            word = 0;
            if (Has(f.stat))
                complete = reader.ReadNumber(word, layout::kStatValueSize) == layout::kStatValueSize && complete;
        }
        return complete;
    }
    case Section::SkillsMarker: return reader.ReadBlock(skillsMarker_);
    case Section::SkillLevels: return reader.ReadBlock(skillLevels_);
    case Section::ItemsMarker: return reader.ReadBlock(itemsMarker_);
    case Section::Corpse: {
        // The game's empty corpse section, a corpse block, or neither (fewer
        // bytes than a block: they are the trailer).
        const auto rest = reader.Rest();
        constexpr std::size_t kEmpty = layout::kEmptyCorpseSection.size();
        if (rest.size() < layout::kWholeCorpseHead && rest.size() >= kEmpty + layout::kHirelingMarker.size() &&
            std::ranges::equal(rest.first(kEmpty), layout::kEmptyCorpseSection) &&
            std::ranges::equal(rest.subspan(kEmpty, layout::kHirelingMarker.size()), layout::kHirelingMarker)) {
            std::array<std::uint8_t, layout::kEmptyCorpseSection.size()> skipped{};
            reader.ReadBlock(skipped);
            corpseForm_ = CorpseForm::Empty;
        } else if (rest.size() >= layout::kCorpseBlockSize) {
            reader.ReadBlock(corpseBlock_);
            corpseForm_ = CorpseForm::Block;
        } else {
            corpseForm_ = CorpseForm::None;
        }
        return true;
    }
    case Section::Trailer: {
        const auto rest = reader.Rest();
        trailer_.assign(rest.begin(), rest.end());
        reader.Skip(rest.size());
        return true;
    }
    case Section::ItemCount:
    case Section::Items:
    case Section::CorpseItemsMarker:
    case Section::CorpseItemCount:
    case Section::CorpseItems: break;
    }
    return false;
}

CharacterDocument::CorpseForm CharacterDocument::WrittenCorpseForm() const {
    if (!corpseItems_.empty()) return CorpseForm::Block;
    return corpseForm_;
}

std::size_t CharacterDocument::sectionSize(layout::Section section) const {
    using layout::Section;
    const bool block = WrittenCorpseForm() == CorpseForm::Block;
    switch (section) {
    case Section::Header: return header_.size();
    case Section::Stats: {
        std::size_t values = 0;
        for (const layout::StatField& f : layout::kStats) values += Has(f.stat) ? 1u : 0u;
        return values * layout::kStatValueSize;
    }
    case Section::SkillsMarker: return skillsMarker_.size();
    case Section::SkillLevels: return skillLevels_.size();
    case Section::ItemsMarker: return itemsMarker_.size();
    case Section::ItemCount: return layout::kCountSize;
    case Section::Items: return GroupBytes(items_);
    case Section::Corpse:
        switch (WrittenCorpseForm()) {
        case CorpseForm::Block: return corpseBlock_.size();
        case CorpseForm::Empty: return layout::kEmptyCorpseSection.size();
        case CorpseForm::None: return 0;
        }
        return 0;
    case Section::CorpseItemsMarker: return block ? layout::kMarkerSize : 0;
    case Section::CorpseItemCount: return block ? layout::kCountSize : 0;
    case Section::CorpseItems: return block ? GroupBytes(corpseItems_) : 0;
    case Section::Trailer: return trailer_.size();
    }
    return 0;
}

Bytes CharacterDocument::SaveToBytes() const {
    std::size_t size = 0;
    for (const layout::Section section : layout::kSections) size += sectionSize(section);
    Bytes out(size);
    ByteWriter w(out.data());
    // A corpse block is written while the corpse holds items, or when the
    // file had one: dropping it would let the bytes after it pass for a
    // corpse section at the next load. A corpse emptied again in a file that
    // had the game's empty corpse section gets that section back.
    const bool block = WrittenCorpseForm() == CorpseForm::Block;
    using layout::Section;
    for (const Section section : layout::kSections) {
        switch (section) {
        case Section::Header: w.Put(header_); break;
        case Section::Stats:
            for (const layout::StatField& f : layout::kStats)
                if (Has(f.stat)) w.PutNumber(StatWord(f.stat), layout::kStatValueSize);
            break;
        case Section::SkillsMarker: w.Put(skillsMarker_); break;
        case Section::SkillLevels: w.Put(skillLevels_); break;
        case Section::ItemsMarker: w.Put(itemsMarker_); break;
        case Section::ItemCount: w.PutNumber(static_cast<std::uint32_t>(items_.size()), layout::kCountSize); break;
        case Section::Items: w.PutGroups(items_); break;
        case Section::Corpse:
            if (block) {
                w.Put(corpseBlock_);  // the default block where the file had none
            } else if (corpseForm_ == CorpseForm::Empty) {
                w.Put(layout::kEmptyCorpseSection);
            }
            break;
        case Section::CorpseItemsMarker:
            if (block) w.Put(std::span<const std::uint8_t>(corpseBlock_).first(layout::kMarkerSize));
            break;
        case Section::CorpseItemCount:
            if (block) w.PutNumber(static_cast<std::uint32_t>(corpseItems_.size()), layout::kCountSize);
            break;
        case Section::CorpseItems:
            if (block) w.PutGroups(corpseItems_);
            break;
        case Section::Trailer: w.Put(trailer_); break;
        }
    }
    return out;
}

std::optional<WriteBackDifference> CharacterDocument::CompareWriteBack(std::span<const std::uint8_t> file,
                                                                       std::span<const std::uint8_t> written,
                                                                       const LoadNotes& notes) {
    // Whole blocks first (memcmp), then the bytes of the block that differs.
    const std::size_t common = std::min(file.size(), written.size());
    constexpr std::size_t kBlock = 256;
    std::size_t offset = 0;
    while (offset + kBlock <= common && std::memcmp(file.data() + offset, written.data() + offset, kBlock) == 0)
        offset += kBlock;
    while (offset < common && file[offset] == written[offset]) ++offset;
    if (offset == common && file.size() == written.size()) return std::nullopt;
    for (std::size_t i = 0; i < notes.causeCount; ++i) {
        const WriteBackCause& cause = notes.causes[i];
        if (cause.begin <= offset && offset < cause.end) return WriteBackDifference{offset, cause.reason};
    }
    return WriteBackDifference{offset, Text(MessageId::ByteWouldChange, {std::to_string(offset)})};
}

Text CharacterDocument::WriteBackWarning(const Text& reason) {
    if (reason == Text(MessageId::ForeignSaveReason)) return MessageId::ForeignSaveWarning;
    return Text(MessageId::WriteBackWarning, {reason});
}

namespace {
// The foreign-save reason first, else the first difference's.
std::optional<Text> ReasonOf(const LoadNotes& notes, const std::optional<WriteBackDifference>& difference) {
    if (notes.notEarlySignature) return Text(MessageId::ForeignSaveReason);
    if (difference) return difference->reason;
    return std::nullopt;
}
}  // namespace

std::optional<Text> CharacterDocument::WriteBackReason(std::span<const std::uint8_t> bytes,
                                                       const LoadNotes& notes) const {
    return ReasonOf(notes, CompareWriteBack(bytes, SaveToBytes(), notes));
}

std::optional<Text> CharacterDocument::LoadWarning(const LoadNotes& notes,
                                                   const std::optional<WriteBackDifference>& difference) {
    if (!notes.notEarlySignature && !difference) return std::nullopt;
    const Text foreign = WriteBackWarning(MessageId::ForeignSaveReason);
    if (!difference) return foreign;
    const Text warning = WriteBackWarning(difference->reason);
    return notes.notEarlySignature ? Text(MessageId::TwoLines, {foreign, warning}) : warning;
}

bool CharacterDocument::ReadSaveFile(const std::string& name, Bytes& out) {
    return ReadFileInto(name, out, layout::kMaxSaveFileSize);
}

bool CharacterDocument::LoadCharacterData(Dialogs& dialogs) {
    Bytes bytes;
    if (!ReadSaveFile(fileName_, bytes)) {
        dialogs.Message(NamingFile(MessageId::FailedToOpen, fileName_), MessageId::ErrorCaption);
        return false;
    }
    const LoadNotes notes = LoadFromBytes(bytes);
    stamp_ = FileStamp::Of(fileName_, bytes);
    if (VitalsLookModified()) dialogs.Message(MessageId::VitalsWarning, MessageId::WarningCaption);
    const auto difference = CompareWriteBack(bytes, SaveToBytes(), notes);
    if (const auto warning = LoadWarning(notes, difference)) dialogs.Message(*warning, MessageId::WarningCaption);
    writeBackProblem_ = ReasonOf(notes, difference);

    if (!modifiedKept_) setModified(false);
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
        // A file another program is writing is left to it: the user may try again once it is done.
        for (;;) {
            bool busy = false;
            const bool saved = writeTo(target, dialogs, hooks, busy);
            if (!busy) return saved;
            if (dialogs.RetryCancel(Text(MessageId::FileBusyQuestion, {target}), MessageId::FileBusyCaption) !=
                Answer::Yes)
                return false;
        }
    } catch (const std::exception&) {
        dialogs.Message(NamingFile(MessageId::UnknownSaveError, target), MessageId::SaveErrorCaption);
        return false;
    }
}

bool CharacterDocument::writeTo(const std::string& name, Dialogs& dialogs, const SaveHooks& hooks, bool& busy) {
    auto fail = [&](MessageId message) {
        dialogs.Message(NamingFile(message, name), MessageId::SaveErrorCaption);
        return false;
    };
    const Bytes bytes = SaveToBytes();
    const std::span<const std::uint8_t> all(bytes);
    // The target's own permission is asked first: a file that may not be
    // written is neither backed up nor asked about.
    SafeFileWriter writer(name);
    // The old file is kept as a backup at the last moment, once the new one
    // is complete: a save that fails before leaves no backup to explain.
    bool declined = false;
    std::optional<Bytes> kept;  // what the backup before the replacement read
    writer.SetWaitForOthers(hooks.waitForOthers);
    if (hooks.beforeReplace) writer.SetBeforeReplace(hooks.beforeReplace);
    // The writer reads the file under its lease and hands its bytes over.
    writer.SetKeepCurrent([&](const CurrentFile& current) {
        const Replacement how = writer.WritesInPlace() ? Replacement::InPlace : Replacement::NewFile;
        declined = !keepReplaced(name, writer.TargetPath(), all, how, current, dialogs, hooks, kept);
        return !declined;
    });
    // The file the new one took the place of may hold a version another
    // program (the game) wrote after the backup read the file: it is kept too.
    writer.SetAfterReplace([&](std::span<const std::uint8_t> replaced) {
        if (!hooks.keepReplaced || std::ranges::equal(replaced, all) || (kept && std::ranges::equal(replaced, *kept)))
            return true;
        const auto problem = hooks.keepReplaced(writer.TargetPath(), replaced, Replacement::NewFile);
        declined = problem && dialogs.YesNo(BackupFailedQuestion(name, *problem), MessageId::BackupFailedCaption,
                                            Answer::No) != Answer::Yes;
        return !declined;
    });
    // What a killed save left beside the file (what it was writing, or the
    // file it had just replaced) joins the backups before it goes; without
    // backups it just goes, and where it cannot be kept it stays.
    writer.SetStaleTemporary([&](std::span<const std::uint8_t> left) {
        return !hooks.keepReplaced || !hooks.keepReplaced(writer.TargetPath(), left, Replacement::NewFile);
    });
    if (!writer.Open()) {
        const Text message = NamingFile(MessageId::CouldNotWrite, name);
        const auto refusal = WriteRefusal(name, writer.Error());
        dialogs.Message(refusal ? Text(MessageId::TwoLines, {message, *refusal}) : message,
                        MessageId::SaveErrorCaption);
        return false;
    }
    // Rewriting in place cannot keep the old file whole through a failure:
    // it is done only once a backup holds the old file.
    if (writer.WritesInPlace() && !hooks.keepReplaced) return fail(MessageId::InPlaceNeedsBackup);
    bool holdsThem = false;
    if (!mayReplace(name, all, dialogs, hooks, holdsThem)) return false;
    wroteNothing_ = false;
    const auto saved = [&] {
        if (!modifiedKept_) setModified(false);
        fileName_ = name;
        stamp_ = FileStamp::Of(name, bytes);
        loadNotes_ = LoadNotes{};
        writeBackProblem_.reset();
        return true;
    };
    itemCount_ = static_cast<std::uint16_t>(items_.size());
    corpseItemCount_ = static_cast<std::uint16_t>(corpseItems_.size());
    // The file holds these very bytes: replacing it would change nothing but
    // its identity (hard links split, a new time) and open the way for
    // nothing to another program's write meanwhile.
    if (holdsThem) {
        writer.Abandon();
        wroteNothing_ = true;
        if (hooks.headerWritten) hooks.headerWritten();
        return saved();
    }
    if (!writer.Write(all.first(layout::kHeaderSize))) return fail(MessageId::HeaderWriteFailed);
    if (hooks.headerWritten) hooks.headerWritten();

    // The rest goes in two writes: the values and lists, then the carried trailer.
    const std::size_t bodyEnd = bytes.size() - trailer_.size();
    if (!writer.Write(all.subspan(layout::kHeaderSize, bodyEnd - layout::kHeaderSize)))
        return fail(MessageId::ErrorWriting);
    if (!writer.Write(all.subspan(bodyEnd))) return fail(MessageId::ErrorWriting);
    if (!writer.Commit()) {
        busy = !declined && writer.Error() == EBUSY;
        return declined || busy ? false : fail(MessageId::ErrorWriting);
    }
    return saved();
}

bool CharacterDocument::mayReplace(const std::string& name, std::span<const std::uint8_t> bytes, Dialogs& dialogs,
                                   const SaveHooks& hooks, bool& holdsThem) const {
    holdsThem = false;
    std::error_code ec;
    if (!std::filesystem::exists(PathFromUtf8(name), ec)) return true;  // nothing is replaced
    const auto current = ReadWholeFile(name);
    // A save that writes the very bytes on disk loses nothing: nothing to ask.
    holdsThem = current && std::equal(current->begin(), current->end(), bytes.begin(), bytes.end());
    if (holdsThem) return true;
    if (current && stamp_ && stamp_->IsFile(name) && !stamp_->Matches(name, *current)) {
        const Text question = ChangedOnDiskQuestion(name, static_cast<bool>(hooks.keepReplaced));
        if (dialogs.YesNo(question, MessageId::ChangedOnDiskCaption, Answer::No) != Answer::Yes) return false;
    }
    return true;
}

bool CharacterDocument::keepReplaced(const std::string& name, const std::string& target,
                                     std::span<const std::uint8_t> bytes, Replacement how, const CurrentFile& current,
                                     Dialogs& dialogs, const SaveHooks& hooks, std::optional<Bytes>& kept) const {
    kept.reset();
    if (!hooks.keepReplaced || !current.exists) return true;
    // What is on disk now, the moment before it goes.
    if (current.bytes) kept = *current.bytes;
    if (kept && std::equal(kept->begin(), kept->end(), bytes.begin(), bytes.end())) return true;
    const std::optional<Text> problem =
        kept ? hooks.keepReplaced(target, *kept, how) : std::optional<Text>(MessageId::FileCannotBeRead);
    if (!problem) return true;
    if (how == Replacement::InPlace) {
        // Without its backup, the file is not rewritten in place.
        dialogs.Message(Text(MessageId::TwoLines, {NamingFile(MessageId::InPlaceNeedsBackup, name), *problem}),
                        MessageId::SaveErrorCaption);
        return false;
    }
    return dialogs.YesNo(BackupFailedQuestion(name, *problem), MessageId::BackupFailedCaption, Answer::No) ==
           Answer::Yes;
}

DiskState CharacterDocument::FileOnDisk() const {
    std::error_code ec;
    if (!std::filesystem::exists(PathFromUtf8(fileName_), ec)) return DiskState::Gone;
    // Without a stamp for this file there is nothing to compare with, so no change is claimed.
    if (!stamp_ || !stamp_->IsFile(fileName_)) return DiskState::AsRead;
    const auto current = ReadWholeFile(fileName_);
    // A file that exists but cannot be read counts as changed.
    return current && stamp_->Matches(fileName_, *current) ? DiskState::AsRead : DiskState::Changed;
}

Text ChangedOnDiskQuestion(const std::string& fileName, bool keptAsBackup) {
    return Text(MessageId::ChangedOnDiskQuestion,
                {fileName, keptAsBackup ? MessageId::KeptAmongBackups : MessageId::ChangesWillBeLost});
}

Text BackupFailedQuestion(const std::string& fileName, const Text& problem) {
    return Text(MessageId::BackupFailedQuestion, {fileName, problem});
}

void CharacterDocument::setModified(bool on) {
    if (modified_ == on) return;
    modified_ = on;
    modifiedMoved_.Emit(on);
}

void CharacterDocument::Change(const std::function<void(CharacterEdit&)>& edit) {
    ++changeDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{changeDepth_};
    CharacterEdit setters(*this);
    if (edit) edit(setters);
    if (changeDepth_ > 1) return;  // part of an enclosing change
    const DocumentChange change = std::exchange(pending_, {});
    if (!modifiedKept_) setModified(true);
    announce(change);
}

bool CharacterDocument::FormCloseQuery(Dialogs& dialogs, const std::function<bool()>& save) {
    while (modified_) {
        switch (dialogs.Question(MessageId::SaveBeforeClosing, MessageId::LastChangesNotSaved)) {
        case Answer::Yes: save(); break;  // asked again while the changes are still unsaved
        case Answer::No: return true;
        case Answer::Cancel:
        default: return false;
        }
    }
    return true;
}

// The name ends at the first NUL or, if there is none, at the full width of the field, so a
// damaged header cannot make it run on.
std::string CharacterDocument::GetCharName() const {
    const auto* begin = header_.data() + layout::CharName.offset;
    const auto* end = begin + layout::CharName.width;
    return std::string(begin, std::find(begin, end, std::uint8_t{0}));
}

std::uint8_t CharacterDocument::GetActOpenByte(int d, int a) const {
    return static_cast<std::uint8_t>(
        header(layout::ActOpenByte(static_cast<std::size_t>(d), static_cast<std::size_t>(a))));
}
std::uint16_t CharacterDocument::GetQuestWord(int d, int a, int q) const {
    return static_cast<std::uint16_t>(header(
        layout::QuestWord(static_cast<std::size_t>(d), static_cast<std::size_t>(a), static_cast<std::size_t>(q))));
}
std::uint32_t CharacterDocument::GetWaypointWord(int d) const {
    return header(layout::WaypointWord(static_cast<std::size_t>(d)));
}
std::span<const std::uint8_t, layout::kQuestBlockSize> CharacterDocument::QuestBlock(int d) const {
    return std::span<const std::uint8_t, layout::kQuestBlockSize>(
        header_.data() + layout::QuestBlockOffset(static_cast<std::size_t>(d)), layout::kQuestBlockSize);
}

bool CharacterDocument::VitalsLookModified() const {
    return std::ranges::any_of(layout::kWarningFractions,
                               [this](layout::Stat s) { return layout::kStatFraction.Get(StatWord(s)) != 0; });
}

bool CharacterDocument::Has(layout::Stat stat) const {
    return GetField(header_.data(), layout::PresenceBit(layout::StatOf(stat).bit)) != 0;
}

std::int64_t CharacterDocument::StatValue(layout::Stat stat) const {
    const Field whole = layout::StatOf(stat).whole;
    const std::uint32_t raw = whole.Get(StatWord(stat));
    if (!whole.isSigned || whole.width >= 32 || (raw >> (whole.width - 1)) == 0)
        return whole.isSigned ? static_cast<std::int64_t>(static_cast<std::int32_t>(raw)) : std::int64_t{raw};
    return static_cast<std::int64_t>(raw) - (std::int64_t{1} << whole.width);
}

std::uint8_t CharacterDocument::GetSkillLevel(int slot) const {
    return (slot >= 0 && slot < kSkillCount) ? skillLevels_[static_cast<std::size_t>(slot)] : 0;
}

// --- The setters ----------------------------------------------------------------

void CharacterEdit::SetCharName(const std::string& name) {
    d_.touched(true, false);
    const std::size_t n = std::min(name.size(), layout::kCharNameMaxLength);
    auto* dst = d_.header_.data() + layout::CharName.offset;
    std::copy_n(name.data(), n, dst);
    dst[n] = 0;
}
void CharacterEdit::SetActOpenByte(int d, int a, std::uint8_t v) {
    header(layout::ActOpenByte(static_cast<std::size_t>(d), static_cast<std::size_t>(a)), v);
}
void CharacterEdit::SetQuestWord(int d, int a, int q, std::uint16_t v) {
    header(layout::QuestWord(static_cast<std::size_t>(d), static_cast<std::size_t>(a), static_cast<std::size_t>(q)), v);
}
void CharacterEdit::SetWaypointWord(int d, std::uint32_t v) {
    header(layout::WaypointWord(static_cast<std::size_t>(d)), v);
}
std::span<std::uint8_t, layout::kQuestBlockSize> CharacterEdit::QuestBlock(int d) {
    d_.touched(true, false);
    return std::span<std::uint8_t, layout::kQuestBlockSize>(
        d_.header_.data() + layout::QuestBlockOffset(static_cast<std::size_t>(d)), layout::kQuestBlockSize);
}

void CharacterEdit::SetHas(layout::Stat stat, bool on) {
    d_.touched(true, false);
    SetField(d_.header_.data(), layout::PresenceBit(layout::StatOf(stat).bit), on ? 1 : 0);
}

void CharacterEdit::SetStatValue(layout::Stat stat, std::uint32_t v) {
    SetStatWord(stat, layout::StatOf(stat).whole.Put(d_.StatWord(stat), v));
}

void CharacterEdit::EditStat(layout::Stat stat, std::uint32_t v) {
    const layout::StatField& f = layout::StatOf(stat);
    SetStatValue(stat, v);
    const std::int64_t shown = d_.StatValue(stat);
    bool present = true;
    switch (f.rule) {
    case layout::StatPresenceRule::Kept: present = d_.Has(stat) || shown != 0; break;
    case layout::StatPresenceRule::WhileNotZero: present = shown != 0; break;
    case layout::StatPresenceRule::WhilePositive: present = shown > 0; break;
    }
    SetHas(stat, present);
}

void CharacterEdit::SetSkillLevel(int slot, std::uint8_t level) {
    d_.touched(true, false);
    if (slot >= 0 && slot < CharacterDocument::kSkillCount) d_.skillLevels_[static_cast<std::size_t>(slot)] = level;
}
ItemList& CharacterEdit::Items() {
    d_.touched(false, true);
    return d_.items_;
}
ItemList& CharacterEdit::CorpseItems() {
    d_.touched(false, true);
    return d_.corpseItems_;
}
DiabloItem* CharacterEdit::Own(const DiabloItem* item) {
    if (!item) return nullptr;
    for (ItemList* list : {&d_.items_, &d_.corpseItems_})
        for (const ItemPtr& own : *list) {
            if (own.get() == item) {
                d_.touched(false, true);
                return own.get();
            }
            for (const ItemPtr& gem : own->GetGems())
                if (gem.get() == item) {
                    d_.touched(false, true);
                    return gem.get();
                }
        }
    return nullptr;
}

Text NamingFile(MessageId message, const std::string& fileName) {
    return Text(MessageId::TwoLines, {message, fileName});
}

FileDialogOptions CharacterSaveDialogOptions(const std::string& initialFolder) {
    FileDialogOptions o;
    o.title = MessageId::SaveCharacterTitle;
    o.initialFolder = initialFolder;
    o.defaultExtension = "d2s";
    o.filters = {{MessageId::SaveFilesFilter, "*.d2s"}, {MessageId::AllFilesFilter, "*.*"}};
    o.confirmOverwrite = true;
    return o;
}

}  // namespace tallowby
