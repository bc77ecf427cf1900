// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/itemfile.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "base/fields.h"
#include "base/safefilewriter.h"
#include "base/wholefile.h"
#include "items/catalogue.h"

namespace tallowby {

namespace {
// The numbers after a record of `length` bytes.
constexpr ByteField FootprintRows(std::size_t length) { return {length, 4}; }
// The three numbers follow the record directly: after a 27-byte record the rows are at byte 27,
// the columns at 31 and the description length at 35.
constexpr ByteField FootprintColumns(std::size_t length) { return {length + 4, 4}; }
constexpr ByteField DescriptionLength(std::size_t length) { return {length + 8, 4}; }
}  // namespace

// Builds the whole file in memory before opening the writer. The gem count is cleared in a copy,
// so the item itself keeps its count and gems.
bool WriteItemFile(const std::string& name, const DiabloItem& item, bool oneSquareItems) {
    const Footprint footprint = ItemFootprint(item, oneSquareItems);
    const std::string& description = item.GetDescription();
    // The record claims no gems: the file holds none (an ear's bits there
    // are part of its name and stay).
    ItemRecord raw = item.Raw();
    if (!item.IsEar()) SetBits(raw, LayoutOf(raw.Kind()).gemCount, 0);
    const std::size_t length = raw.size();
    // Sized for record and numbers only; the description is appended after them without a closing
    // zero, so its length word alone marks its end.
    std::vector<std::uint8_t> bytes(ItemFileHeaderSize(length));
    std::copy(raw.begin(), raw.end(), bytes.begin());
    WriteLE(bytes.data(), FootprintRows(length), static_cast<std::uint32_t>(footprint.rows));
    WriteLE(bytes.data(), FootprintColumns(length), static_cast<std::uint32_t>(footprint.columns));
    WriteLE(bytes.data(), DescriptionLength(length), static_cast<std::uint32_t>(description.size()));
    bytes.insert(bytes.end(), description.begin(), description.end());

    SafeFileWriter writer(name);
    // Each step runs only if the one before succeeded, so a failed write is never committed.
    return writer.Open() && writer.Write(bytes) && writer.Commit();
}

// For callers that need no reason for a failure: null still says that no item was read.
ItemPtr ReadItemFile(const std::string& name) {
    ItemFileProblem problem = ItemFileProblem::None;
    return ReadItemFile(name, problem);
}

ItemPtr ReadItemFile(const std::string& name, ItemFileProblem& problem) {
    Bytes bytes;
    ItemRecord record;
    problem = ItemFileProblem::None;
    if (!ReadFileInto(name, bytes, kMaxItemFileSize)) {
        problem = ItemFileProblem::Unreadable;
        return nullptr;
    }
    // The record is as long as its kind; one cut short refuses the file.
    if (!ItemRecord::Take(bytes, record)) {
        // No item comes from either case, but an empty file is reported apart from one whose
        // record ends early.
        problem = bytes.empty() ? ItemFileProblem::Empty : ItemFileProblem::CutShort;
        return nullptr;
    }
    const std::size_t length = record.size();
    SetBits(record, LayoutOf(record.Kind()).gemCount, 0);
    auto item = std::make_unique<DiabloItem>(record);

    // A file that ends before the three numbers are complete still gives its item, with an empty
    // description.
    if (bytes.size() >= ItemFileHeaderSize(length)) {
        const auto declared = static_cast<std::int32_t>(ReadLE(bytes.data(), DescriptionLength(length)));
        // The text is taken as far as the file goes, so a length word larger
        // than the file never reaches past its end.
        const auto text = std::span<const std::uint8_t>(bytes).subspan(ItemFileHeaderSize(length));
        // A negative length counts as no text: 0xFFFFFFFF reads as -1 and takes 0 bytes.
        const std::size_t wanted = declared > 0 ? static_cast<std::size_t>(declared) : 0;
        const auto taken = text.first(std::min(wanted, text.size()));
        // The text also ends at its first zero byte: of 5 declared bytes with a zero in third
        // place, 2 are kept.
        const auto zero = std::find(taken.begin(), taken.end(), std::uint8_t{0});
        item->SetDescription(std::string(taken.begin(), zero));
    }
    return item;
}

bool IsItemFile(const std::string& name) {
    // Searching for dots and both separators together finds a dot only in the last part of the
    // path: in "a.item/b" the slash comes last, so there is no extension.
    const auto dot = name.find_last_of("./\\");
    if (dot != std::string::npos && name[dot] == '.') {
        std::string extension = name.substr(dot + 1);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        // The name alone decides here, without opening the file, so ReadItemFile can still fail on
        // a file accepted this way.
        if (extension == "ite" || extension == "item") return true;
    }
    Bytes bytes;
    if (!ReadFileInto(name, bytes, kMaxItemFileSize)) return false;
    constexpr std::array<std::uint8_t, 4> kSaveMark{0x55, 0xAA, 0x55, 0xAA};
    // A character save starts with this mark; it is turned away before its bytes can be tried as
    // an item record.
    if (bytes.size() >= kSaveMark.size() && std::equal(kSaveMark.begin(), kSaveMark.end(), bytes.begin())) return false;
    ItemRecord record;
    if (!ItemRecord::Take(bytes, record)) return false;
    const std::size_t length = record.size();
    if (bytes.size() < ItemFileHeaderSize(length)) return false;
    const auto rows = ReadLE(bytes.data(), FootprintRows(length));
    const auto columns = ReadLE(bytes.data(), FootprintColumns(length));
    // Read unsigned, unlike in ReadItemFile, and it must equal the bytes left exactly: a single
    // extra byte at the end refuses the file, though ReadItemFile would load it.
    const auto described = ReadLE(bytes.data(), DescriptionLength(length));
    return rows >= 1 && rows <= 4 && columns >= 1 && columns <= 4 &&
           described == bytes.size() - ItemFileHeaderSize(length);
}

}  // namespace tallowby
