// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/clipboardpayload.h"

#include <algorithm>

#include "base/fields.h"

namespace tallowby {

namespace {
// The item's own record starts right after this count word, at byte 4.
constexpr std::size_t kCountSize = 4;
// Three gems and their host make four records, which is exactly what kClipboardPayloadMaxSize has
// room for.
constexpr std::size_t kMaxGems = 3;
}  // namespace

std::vector<std::uint8_t> MakeClipboardPayload(const DiabloItem& item) {
    // The count field and the gem list can differ, because SetGemCount changes only the field.
    // Taking the smaller keeps GetGems()[i] below within the list.
    const std::size_t gems = std::min<std::size_t>(item.GetGemCount(), item.GetGems().size());
    std::vector<std::uint8_t> payload(kCountSize + kItemRecordSize * (1 + gems));
    WriteLE(payload.data(), {0, kCountSize}, static_cast<std::uint32_t>(gems));
    std::copy(item.Raw().begin(), item.Raw().end(), payload.begin() + kCountSize);
    for (std::size_t i = 0; i < gems; ++i) {
        const ItemRecord& gem = item.GetGems()[i]->Raw();
        // Gem 0 lands at byte 31 and gem 1 at byte 58; a payload with two gems is 4 + 27 * 3 = 85
        // bytes.
        std::copy(gem.begin(), gem.end(), payload.begin() + static_cast<std::ptrdiff_t>(kCountSize + kItemRecordSize * (1 + i)));
    }
    return payload;
}

bool PayloadRecord(std::span<const std::uint8_t> payload, ItemRecord& record) {
    // On failure the caller's record is left untouched.
    if (payload.size() < kCountSize + kItemRecordSize) return false;
    std::copy_n(payload.begin() + kCountSize, kItemRecordSize, record.begin());
    return true;
}

ItemPtr ReadClipboardPayload(std::span<const std::uint8_t> payload) {
    payload = payload.first(std::min(payload.size(), kClipboardPayloadMaxSize));
    ItemRecord record;
    if (!PayloadRecord(payload, record)) return nullptr;
    // Read as signed, so that 0xFFFFFFFF means -1 and attaches nothing instead of being capped to
    // 3.
    const auto count = static_cast<std::int32_t>(ReadLE(payload.data(), {0, kCountSize}));
    auto item = std::make_unique<DiabloItem>(record);
    // An ear takes no gems (AddGem refuses them), as in a save file.
    const std::size_t announced = count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), kMaxGems);
    for (std::size_t i = 0; i < announced; ++i) {
        const std::size_t offset = kCountSize + kItemRecordSize * (1 + i);
        // With 70 bytes and a count of 2, gem 0 ends at byte 58 and is kept, while gem 1 would
        // need 85 and ends the loop.
        if (offset + kItemRecordSize > payload.size()) break;  // a gem the payload does not hold whole
        ItemRecord gem;
        std::copy_n(payload.begin() + static_cast<std::ptrdiff_t>(offset), kItemRecordSize, gem.begin());
        item->AddGem(gem);
    }
    return item;
}

}  // namespace tallowby
