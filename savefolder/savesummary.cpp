// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "savefolder/savesummary.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "backups/backupstore.h"
#include "base/latin1.h"
#include "base/utf8path.h"
#include "items/itemrecord.h"
#include "savefile/charactersheet.h"
#include "savefile/skilltables.h"

namespace tallowby {

namespace {

// Whether a list holds a record of the kinds 1.04-1.06 added (any but the
// 27-byte record of 1.00-1.03), on its own or as a gem.
bool HoldsLaterRecords(const ItemList& items) {
    // The first record of another kind settles it. An empty list gives false, so a character
    // without items counts as SaveRelease::Early.
    for (const ItemPtr& item : items) {
        if (item->Raw().Kind() != RecordKind::Classic) return true;
        for (const ItemPtr& gem : item->GetGems())
            if (gem->Raw().Kind() != RecordKind::Classic) return true;
    }
    return false;
}

void SetProblem(SaveSummary& s, MessageId problem, const std::string& value = {}) {
    // Both fields are set from one message, so the English problem and the translatable one cannot
    // disagree. An empty value picks the message without a parameter.
    s.problemText = value.empty() ? Text(problem) : Text(problem, {value});
    s.problem = s.problemText.English();
}

}  // namespace

std::optional<Text> NotAnEarlySave(std::span<const std::uint8_t> bytes) {
    const auto& early = layout::kEarlySignature;
    // The size is tested first because the comparison reads as many bytes as the signature has.
    if (bytes.size() >= early.size() && std::equal(early.begin(), early.end(), bytes.begin())) return std::nullopt;
    if (bytes.empty()) return Text(MessageId::SummaryEmpty);
    constexpr std::size_t kVersionAt = 4;
    // Only the bytes before the version are compared here, and no more than the file has: a file
    // of 3 bytes is compared over 3.
    const std::size_t signature = std::min(bytes.size(), kVersionAt);
    if (!std::equal(early.begin(), early.begin() + static_cast<std::ptrdiff_t>(signature), bytes.begin()))
        return Text(MessageId::SummaryNotASave);
    // The bytes before the version match by now. A file of 2 matching bytes is reported as cut
    // short, with the number 2, while 2 other bytes were already reported as no save. Past this
    // test the file is as long as the signature with its version.
    if (bytes.size() < early.size()) return Text(MessageId::SummaryCutShort, {std::to_string(bytes.size())});
    return Text(MessageId::SummaryOtherRelease, {std::to_string(ReadLE(bytes.data(), layout::Version))});
}

const char* ReleaseName(SaveRelease release) {
    // There is no default case, so a compiler can warn when a new release is left out here.
    switch (release) {
    case SaveRelease::Early: return "1.00-1.03";
    case SaveRelease::Records104: return "1.04-1.06";
    case SaveRelease::Other: break;
    }
    return "other";
}

SaveSummary SaveSummary::Of(const CharacterDocument& d, const LoadNotes& notes) {
    SaveSummary s;
    s.file = d.FileName();
    if (notes.notEarlySignature) {
        // Another release lays its values out otherwise: none is read.
        s.release = SaveRelease::Other;
        const std::uint32_t version = ReadLE(d.HeaderBlock().data(), layout::Version);
        SetProblem(s, MessageId::SummaryOtherRelease, std::to_string(version));
        return s;
    }
    // Set before the header test, so that a save with a short header still gets a release although
    // its values are not read.
    s.release = HoldsLaterRecords(d.Items()) || HoldsLaterRecords(d.CorpseItems()) ? SaveRelease::Records104
                                                                                   : SaveRelease::Early;
    if (notes.shorterThanHeader) {
        SetProblem(s, MessageId::SummaryShorterThanHeader);
        return s;
    }
    s.hasValues = true;
    s.name = Latin1ToUtf8(d.GetCharName());
    s.charClass = d.GetCharClass();
    const auto classes = SkillTables::ClassNames();
    // A class outside the list gives an empty text, while charClass keeps the number as read.
    s.classText = s.charClass < classes.size() ? classes[s.charClass] : "";
    s.level = static_cast<std::int32_t>(d.GetLevel());
    s.hardcore = CharacterSheet::HardcoreIndex(d);
    s.difficulty = CharacterSheet::DifficultyIndex(d);
    s.gold = static_cast<std::int32_t>(d.GetGold());
    s.stashGold = static_cast<std::int32_t>(d.GetStashGold());
    s.itemCount = d.ItemCount();
    // One problem is reported, the first that applies: missing sections come before a partial
    // record, and that before missing items. The values read above are kept in each case.
    if (notes.shorterThanSections)
        SetProblem(s, MessageId::SummaryShorterThanSections);
    else if (notes.partialRecord)
        SetProblem(s, MessageId::SummaryPartialRecord);
    else if (notes.missingGroups || notes.missingGems)
        SetProblem(s, MessageId::SummaryMissingItems);
    return s;
}

std::string SaveSummary::ModifiedText() const { return BackupStore::UtcText(modified); }

SaveSummaryReader::SaveSummaryReader() : document_(std::string(), false) {}

SaveSummary SaveSummaryReader::Read(const std::string& path) {
    namespace fs = std::filesystem;
    // Reset first, so that a read that fails does not leave Loaded() true from the file before.
    loaded_ = false;
    std::error_code ec;
    const fs::path where = PathFromUtf8(path);
    const auto time = fs::last_write_time(where, ec);
    // The file clock's epoch is not fixed by the standard, so the time is converted to the system
    // clock, which counts from 1970. A time that cannot be read becomes 0, and the file is still
    // read.
    const std::int64_t modified =
        ec ? 0
           : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(time).time_since_epoch())
                 .count();
    SaveSummary summary;
    if (CharacterDocument::ReadSaveFile(path, buffer_)) {
        // A file that is no early save says what it is (empty, not a save,
        // cut short, another release); none of its values is read.
        if (auto what = NotAnEarlySave(buffer_)) {
            // The document is not touched on this path and still holds what an earlier Read
            // loaded, so a caller has to ask Loaded() before using Document().
            summary.file = path;
            summary.release = SaveRelease::Other;
            summary.problemText = std::move(*what);
            // Taken from the stored text, because the message in `what` has been moved from.
            summary.problem = summary.problemText.English();
            summary.modified = modified;
            summary.size = buffer_.size();
            return summary;
        }
        // The name must be set before SaveSummary::Of runs, which copies it into the summary's
        // file field.
        document_.SetFileName(path);
        const LoadNotes notes = document_.LoadFromBytes(buffer_);
        loaded_ = true;
        summary = SaveSummary::Of(document_, notes);
    } else {
        summary.file = path;
        summary.release = SaveRelease::Other;  // nothing of it tells a release
        SetProblem(summary, MessageId::SummaryCannotRead);
    }
    // Filled in last, because the result of SaveSummary::Of replaces the whole summary and carries
    // neither time nor size.
    summary.modified = modified;
    // The size is the number of bytes read, not a figure from the file system, so a file that
    // could not be read shows 0.
    summary.size = loaded_ ? buffer_.size() : 0;
    return summary;
}

}  // namespace tallowby
