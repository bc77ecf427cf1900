// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/text.h"
#include "base/wholefile.h"
#include "savefile/characterdocument.h"

namespace tallowby {

// Which releases of the game wrote a save, as far as its bytes tell: the
// early saves whose items are all 27-byte records (1.00-1.03), early saves
// holding records of the kinds 1.04-1.06 added, or a save of another release
// (a later version, or no save of this game at all).
enum class SaveRelease { Early, Records104, Other };

// What a file is when it is no version-71 save, told by its first bytes:
// empty, not a character save at all, cut short inside the signature and
// version, or a save of another release (its version). No value for a file
// that starts as the saves of 1.00-1.06 do.
std::optional<Text> NotAnEarlySave(std::span<const std::uint8_t> bytes);

// The name scripts and the list give a release: "1.00-1.03", "1.04-1.06",
// "other".
const char* ReleaseName(SaveRelease release);

// What the list of a save folder tells about one save: the character's
// values as the character sheet shows them, its item count, the release that
// wrote it, when the file last changed, and, for a file that could not be
// read whole, why. Read through the character document's own reader, so the
// list sees a file exactly as the editor would.
struct SaveSummary {
    std::string file;           // the path, UTF-8, as given
    std::int64_t modified = 0;  // seconds since 1970, UTC; 0 when unknown
    std::uint64_t size = 0;
    bool hasValues = false;  // false: the values below were not read
    std::string name;        // UTF-8
    unsigned charClass = 0;
    std::string classText;  // "" for a class outside the list
    std::int32_t level = 0;
    int hardcore = 0;    // 0 not hardcore, 1 hardcore, 2 dead hardcore
    int difficulty = 0;  // 0-3, the index of the difficulty list
    std::int32_t gold = 0;
    std::int32_t stashGold = 0;
    unsigned itemCount = 0;  // as read
    SaveRelease release = SaveRelease::Early;
    std::optional<std::string> problem;  // why the file could not be read whole
    // The problem as a message, for a window that shows it translated (empty
    // when there is none).
    Text problemText;

    // The summary of the document's values, as loaded from `file`.
    static SaveSummary Of(const CharacterDocument& document, const LoadNotes& notes);

    // The time as "2026-12-18T15:30:12Z".
    std::string ModifiedText() const;
};

// Reads the summaries of many files one after another, reusing one document
// and one buffer, so that a folder of thousands of saves costs little more
// than reading their bytes. Each file is read on its own: one that cannot be
// read gives a summary saying so and the next is read as usual.
class SaveSummaryReader {
public:
    SaveSummaryReader();

    SaveSummary Read(const std::string& path);

    // The document of the last Read (its lists as loaded), for a caller that
    // wants more than the summary, such as the items.
    const CharacterDocument& Document() const { return document_; }
    // Whether the last Read loaded the file's bytes into the document.
    bool Loaded() const { return loaded_; }

private:
    CharacterDocument document_;
    Bytes buffer_;
    bool loaded_ = false;
};

}  // namespace tallowby
