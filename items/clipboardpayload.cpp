// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/clipboardpayload.h"

#include <algorithm>

#include "base/fields.h"

namespace tallowby {

namespace {
// Turns items into clipboard bytes and back, singly or as a list. A list wraps the single-item
// payload: each one is written by the same function and preceded by its length. The two readers
// differ in strictness: the single reader keeps what it can of a damaged payload, while the list
// reader writes each rebuilt item again and refuses the whole list if the bytes differ. A change
// to the payload writer therefore also changes which lists are accepted.
constexpr std::size_t kCountSize = 4;
constexpr std::size_t kMaxGems = 3;
}  // namespace

std::vector<std::uint8_t> MakeClipboardPayload(const DiabloItem& item) {
    // The smaller of the two numbers is written, so the count matches the records that follow even
    // while the item's own count disagrees with its gems, as between AttachReadGem and
    // SetGemCount.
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
    // The size test comes first because subspan needs at least kCountSize bytes; a payload of
    // exactly 4 bytes has no record.
    return payload.size() > kCountSize && ItemRecord::Take(payload.subspan(kCountSize), record);
}

ItemPtr ReadClipboardPayload(std::span<const std::uint8_t> payload) {
    payload = payload.first(std::min(payload.size(), kClipboardPayloadMaxSize));
    ItemRecord record;
    if (!PayloadRecord(payload, record)) return nullptr;
    // PayloadRecord succeeded, so the four count bytes are there. The signed reading turns
    // 0xFFFFFFFF into -1, which announces no gems.
    const auto count = static_cast<std::int32_t>(ReadLE(payload.data(), {0, kCountSize}));
    auto item = std::make_unique<DiabloItem>(record);
    // An ear takes no gems (AddGem refuses them), as in a save file.
    const std::size_t announced = count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), kMaxGems);
    // Stays within the payload, since it grows only by records that were held whole; at the very
    // end subspan gives an empty span and Take fails.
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

std::vector<std::uint8_t> MakeClipboardList(const std::vector<const DiabloItem*>& items) {
    const std::size_t count = std::min(items.size(), kClipboardListMaxItems);
    std::vector<std::uint8_t> list(kCountSize);
    WriteLE(list.data(), {0, kCountSize}, static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        // The pointers are followed unchecked, so the caller must pass no null among the items
        // written.
        const std::vector<std::uint8_t> payload = MakeClipboardPayload(*items[i]);
        const std::size_t at = list.size();
        list.resize(at + kCountSize);
        // data() is asked for again after the resize, which may have moved the buffer.
        WriteLE(list.data() + at, {0, kCountSize}, static_cast<std::uint32_t>(payload.size()));
        list.insert(list.end(), payload.begin(), payload.end());
    }
    return list;
}

std::optional<ItemList> ReadClipboardList(std::span<const std::uint8_t> list) {
    if (list.size() < kCountSize) return std::nullopt;
    const std::uint32_t count = ReadLE(list.data(), {0, kCountSize});
    if (count == 0 || count > kClipboardListMaxItems) return std::nullopt;
    ItemList items;
    std::size_t offset = kCountSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        // offset never passes the end, so the subtraction cannot wrap; comparing with what remains
        // also avoids an overflowing sum.
        if (list.size() - offset < kCountSize) return std::nullopt;
        const std::uint32_t length = ReadLE(list.data() + offset, {0, kCountSize});
        offset += kCountSize;
        if (length > kClipboardPayloadMaxSize || length > list.size() - offset) return std::nullopt;
        const auto payload = list.subspan(offset, length);
        ItemPtr item = ReadClipboardPayload(payload);
        // Only the payload this program writes for the item is whole.
        if (!item) return std::nullopt;
        const std::vector<std::uint8_t> written = MakeClipboardPayload(*item);
        // A payload that announces 2 gems but holds 1 is rebuilt with 1, so its count and the
        // written one differ here.
        if (!std::equal(written.begin(), written.end(), payload.begin(), payload.end())) return std::nullopt;
        items.push_back(std::move(item));
        offset += length;
    }
    if (offset != list.size()) return std::nullopt;
    return items;
}

}  // namespace tallowby
