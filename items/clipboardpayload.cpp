// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/clipboardpayload.h"

#include <algorithm>

#include "base/fields.h"

namespace tallowby {

namespace {
constexpr std::size_t kCountSize = 4;
constexpr std::size_t kMaxGems = 3;
}  // namespace

std::vector<std::uint8_t> MakeClipboardPayload(const DiabloItem& item) {
    const std::size_t gems = std::min<std::size_t>(item.GetGemCount(), item.GetGems().size());
    std::vector<std::uint8_t> payload(kCountSize);
    WriteLE(payload.data(), {0, kCountSize}, static_cast<std::uint32_t>(gems));
    payload.insert(payload.end(), item.Raw().begin(), item.Raw().end());
    for (std::size_t i = 0; i < gems; ++i) {
        const ItemRecord& gem = item.GetGems()[i]->Raw();
        payload.insert(payload.end(), gem.begin(), gem.end());
    }
    return payload;
}

bool PayloadRecord(std::span<const std::uint8_t> payload, ItemRecord& record) {
    return payload.size() > kCountSize && ItemRecord::Take(payload.subspan(kCountSize), record);
}

ItemPtr ReadClipboardPayload(std::span<const std::uint8_t> payload) {
    payload = payload.first(std::min(payload.size(), kClipboardPayloadMaxSize));
    ItemRecord record;
    if (!PayloadRecord(payload, record)) return nullptr;
    const auto count = static_cast<std::int32_t>(ReadLE(payload.data(), {0, kCountSize}));
    auto item = std::make_unique<DiabloItem>(record);
    // An ear takes no gems (AddGem refuses them), as in a save file.
    const std::size_t announced = count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), kMaxGems);
    std::size_t offset = kCountSize + record.size();
    for (std::size_t i = 0; i < announced; ++i) {
        ItemRecord gem;
        // A gem the payload does not hold whole ends the gems.
        if (!ItemRecord::Take(payload.subspan(offset), gem)) break;
        offset += gem.size();
        item->AddGem(gem);
    }
    return item;
}

}  // namespace tallowby
