#include "items/itemfile.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "items/catalogue.h"
#include "base/safefilewriter.h"
#include "base/fields.h"
#include "base/utf8path.h"

namespace tallowby {

bool WriteItemFile(const std::string& name, const DiabloItem& item, bool oneSquareItems) {
    const Footprint footprint = ItemFootprint(item, oneSquareItems);
    const std::string& description = item.GetDescription();
    std::vector<std::uint8_t> bytes(kItemFileHeaderSize);
    std::copy(item.Raw().begin(), item.Raw().end(), bytes.begin());
    WriteLE(bytes.data(), {27, 4}, static_cast<std::uint32_t>(footprint.rows));
    WriteLE(bytes.data(), {31, 4}, static_cast<std::uint32_t>(footprint.columns));
    WriteLE(bytes.data(), {35, 4}, static_cast<std::uint32_t>(description.size()));
    bytes.insert(bytes.end(), description.begin(), description.end());

    SafeFileWriter writer(name);
    return writer.Open() && writer.Write(bytes) && writer.Commit();
}

ItemPtr ReadItemFile(const std::string& name) {
    std::ifstream in(PathFromUtf8(name), std::ios::binary);
    if (!in) return nullptr;
    std::uint8_t head[kItemFileHeaderSize] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got < kItemRecordSize) return nullptr;

    ItemRecord record;
    std::copy_n(head, kItemRecordSize, record.begin());
    SetBits(record, field::GemCount, 0);
    auto item = std::make_unique<DiabloItem>(record);

    if (got == kItemFileHeaderSize) {
        const auto length = static_cast<std::int32_t>(ReadLE(head, {35, 4}));
        // The text is read in pieces as far as the file goes, so a length word
        // larger than the file never sizes a buffer.
        std::string description;
        std::int64_t left = length;
        char buffer[4096];
        while (left > 0 && in) {
            in.read(buffer, static_cast<std::streamsize>(std::min<std::int64_t>(left, sizeof buffer)));
            const auto n = static_cast<std::size_t>(in.gcount());
            const char* zero = std::find(buffer, buffer + n, '\0');
            description.append(buffer, static_cast<std::size_t>(zero - buffer));
            if (zero != buffer + n || n == 0) break;
            left -= static_cast<std::int64_t>(n);
        }
        item->SetDescription(std::move(description));
    }
    return item;
}

}  // namespace tallowby
