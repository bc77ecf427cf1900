// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/writebackcheck.h"

namespace tallowby::cli {

WriteBackCheck::WriteBackCheck() : document_(std::string(), false) {}

WriteBackCheck::Result WriteBackCheck::CheckBytes(std::span<const std::uint8_t> bytes) {
    const LoadNotes notes = document_.LoadFromBytes(bytes);
    const Bytes written = document_.SaveToBytes();
    const auto difference = CharacterDocument::CompareWriteBack(bytes, written, notes);
    if (!difference) return {};
    return {Outcome::Differs, difference->offset, difference->reason.English()};
}

WriteBackCheck::Result WriteBackCheck::CheckFile(const std::string& path) {
    if (!CharacterDocument::ReadSaveFile(path, buffer_)) return {Outcome::Unreadable, 0, {}};
    return CheckBytes(buffer_);
}

std::string WriteBackCheck::Line(const std::string& path, const Result& result) {
    switch (result.outcome) {
    case Outcome::Ok: return path + ": ok";
    case Outcome::Differs:
        return path + ": differs at offset " + std::to_string(result.offset) + ": " + result.reason;
    case Outcome::Unreadable: return path + ": cannot be read";
    }
    return path;
}

}  // namespace tallowby::cli
