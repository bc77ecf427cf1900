// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/itemfile.h"

#include <algorithm>
#include <span>
#include <vector>

#include "items/catalogue.h"
#include "base/safefilewriter.h"
#include "base/fields.h"
#include "base/wholefile.h"

namespace tallowby {

namespace {
// Three 32-bit words follow the 27-byte record, at bytes 27, 31 and 35, so the description starts
// at byte 39.
constexpr ByteField kFootprintRows{kItemRecordSize, 4};
constexpr ByteField kFootprintColumns{kItemRecordSize + 4, 4};
constexpr ByteField kDescriptionLength{kItemRecordSize + 8, 4};
}  // namespace

bool WriteItemFile(const std::string& name, const DiabloItem& item, bool oneSquareItems) {
    const Footprint footprint = ItemFootprint(item, oneSquareItems);
    const std::string& description = item.GetDescription();
    // Sized for the fixed part only; the text is appended below, so a description of 3 bytes gives
    // a file of 42.
    std::vector<std::uint8_t> bytes(kItemFileHeaderSize);
    std::copy(item.Raw().begin(), item.Raw().end(), bytes.begin());
    WriteLE(bytes.data(), kFootprintRows, static_cast<std::uint32_t>(footprint.rows));
    WriteLE(bytes.data(), kFootprintColumns, static_cast<std::uint32_t>(footprint.columns));
    WriteLE(bytes.data(), kDescriptionLength, static_cast<std::uint32_t>(description.size()));
    bytes.insert(bytes.end(), description.begin(), description.end());

    SafeFileWriter writer(name);
    // Each step runs only if the one before succeeded, so Commit is never reached after a failed
    // write.
    return writer.Open() && writer.Write(bytes) && writer.Commit();
}

ItemPtr ReadItemFile(const std::string& name) {
    Bytes bytes;
    // A file of 27 to 38 bytes is still accepted: it has a whole record but no complete header,
    // and gives an item without a description.
    if (!ReadFileInto(name, bytes, kMaxItemFileSize) || bytes.size() < kItemRecordSize) return nullptr;

    ItemRecord record;
    std::copy_n(bytes.begin(), kItemRecordSize, record.begin());
    // Done here for ears too, whose bits the DiabloItem constructor leaves alone.
    SetBits(record, field::GemCount, 0);
    auto item = std::make_unique<DiabloItem>(record);

    if (bytes.size() >= kItemFileHeaderSize) {
        const auto length = static_cast<std::int32_t>(ReadLE(bytes.data(), kDescriptionLength));
        // The text is taken as far as the file goes, so a length word larger
        // than the file never reaches past its end.
        const auto text = std::span<const std::uint8_t>(bytes).subspan(kItemFileHeaderSize);
        // A negative length counts as no text.
        const std::size_t wanted = length > 0 ? static_cast<std::size_t>(length) : 0;
        const auto taken = text.first(std::min(wanted, text.size()));
        // If there is no zero byte, find returns the end and all the bytes taken are used. A
        // length of 10 with 4 bytes present gives at most 4 characters.
        const auto zero = std::find(taken.begin(), taken.end(), std::uint8_t{0});
        item->SetDescription(std::string(taken.begin(), zero));
    }
    return item;
}

}  // namespace tallowby
