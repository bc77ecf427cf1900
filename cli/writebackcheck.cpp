// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/writebackcheck.h"

#include <algorithm>

#include "cli/charactersummary.h"
#include "savefile/savelayout.h"

namespace tallowby::cli {

// Loads save bytes into a document, writes them out again and reports the first difference.
// CheckFile fills buffer_ and passes it to CheckBytes, which lets Foreign turn away other data
// before the document is touched; Line words the result for printing. The buffer and document are
// members reused from call to call, so one checker must not be used by two threads at once.
WriteBackCheck::WriteBackCheck() : document_(std::string(), false) {}

std::optional<WriteBackCheck::Result> WriteBackCheck::Foreign(std::span<const std::uint8_t> bytes) {
    const auto& early = layout::kEarlySignature;
    if (bytes.size() >= early.size() && std::equal(early.begin(), early.end(), bytes.begin())) return std::nullopt;
    constexpr std::size_t kVersionAt = 4;
    if (bytes.empty()) return Result{Outcome::Differs, 0, "no character save: the file is empty"};
    // Only the signature bytes present are compared: a file of just 55 AA goes on to be reported
    // as cut short, while 55 00 is reported as having no signature.
    const std::size_t signature = std::min(bytes.size(), kVersionAt);
    if (!std::equal(early.begin(), early.begin() + static_cast<std::ptrdiff_t>(signature), bytes.begin()))
        return Result{Outcome::Differs, 0, "no character save: it does not start with the save signature 55 AA 55 AA"};
    if (bytes.size() < kVersionAt + 4)
        return Result{
            Outcome::Differs, bytes.size(),
            "cut short: the file ends after " + std::to_string(bytes.size()) + " bytes, before the save's version"};
    // The version is little-endian: 60 00 00 00 in hex gives 96. Each byte is widened before its
    // shift, so a high top byte cannot overflow a signed int.
    const std::uint32_t version = std::uint32_t{bytes[4]} | std::uint32_t{bytes[5]} << 8 |
                                  std::uint32_t{bytes[6]} << 16 | std::uint32_t{bytes[7]} << 24;
    return Result{Outcome::Differs, kVersionAt,
                  "a save of another release: version " + std::to_string(version) +
                      ", where releases 1.00 to 1.06 write version 71"};
}

WriteBackCheck::Result WriteBackCheck::CheckBytes(std::span<const std::uint8_t> bytes) {
    // A save of another release is never one that comes back as read, even
    // where its bytes happen to.
    if (auto foreign = Foreign(bytes)) return *foreign;
    // The load notes are kept because the comparison needs them along with both byte sequences.
    const LoadNotes notes = document_.LoadFromBytes(bytes);
    const Bytes written = document_.SaveToBytes();
    const auto difference = CharacterDocument::CompareWriteBack(bytes, written, notes);
    if (!difference) return {};
    return {Outcome::Differs, difference->offset, difference->reason.English()};
}

WriteBackCheck::Result WriteBackCheck::CheckFile(const std::string& path) {
    // On failure the buffer is not checked, so whatever it holds has no effect on the result.
    if (!CharacterDocument::ReadSaveFile(path, buffer_)) return {Outcome::Unreadable, 0, {}};
    return CheckBytes(buffer_);
}

std::string WriteBackCheck::Line(const std::string& path, const Result& result) {
    std::string shown = Visible(path);
    switch (result.outcome) {
    case Outcome::Ok: return shown + ": ok";
    case Outcome::Differs: return shown + ": differs at offset " + std::to_string(result.offset) + ": " + result.reason;
    case Outcome::Unreadable: return shown + ": cannot be read";
    }
    return shown;
}

}  // namespace tallowby::cli
