// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "items/diabloitem.h"

namespace tallowby {

// The bytes that carry one item on the clipboard, little-endian: the number
// n of gem records (32-bit, signed), the item's record and the n gem records
// in the item's gem order, each record as long as its kind gives. With
// 27-byte records: 31, 58, 85 or 112 bytes.
inline constexpr std::size_t kClipboardPayloadMaxSize = 4 + kMaxRecordSize * 4;

// The payload of an item with its gems (n is its gem count; 0 for an ear).
std::vector<std::uint8_t> MakeClipboardPayload(const DiabloItem& item);

// The record a payload carries (from byte 4, as long as its kind gives);
// false when the payload ends before it does.
bool PayloadRecord(std::span<const std::uint8_t> payload, ItemRecord& record);

// Builds the item a payload carries. At most the first
// kClipboardPayloadMaxSize bytes are read (112 hold any payload of 27-byte
// records); a count above 3 is taken as 3; a negative count, or any count on
// an item that takes no gems, attaches nothing. A payload whose item record
// is cut short carries no item (null); gem records that the payload
// announces but does not hold whole are dropped.
ItemPtr ReadClipboardPayload(std::span<const std::uint8_t> payload);

// The bytes that carry several items on the clipboard, a list this program
// alone reads (under a MIME type of its own), little-endian: the number of
// items (32-bit, unsigned, 1 to kClipboardListMaxItems), then for each item
// the length of its payload (32-bit, unsigned) and the payload itself,
// exactly as MakeClipboardPayload writes it for that item.
inline constexpr std::size_t kClipboardListMaxItems = 1024;

// The list of `items`, in their order (at most kClipboardListMaxItems are
// written).
std::vector<std::uint8_t> MakeClipboardList(const std::vector<const DiabloItem*>& items);

// The items a list carries, in its order; none when the list is damaged: a
// count of 0 or above kClipboardListMaxItems, a length or a payload that
// runs past the end, a payload that carries no item or is not exactly what
// MakeClipboardPayload writes for the item it carries (its gems cut short,
// a count it does not hold), or bytes after the last payload.
std::optional<ItemList> ReadClipboardList(std::span<const std::uint8_t> list);

}  // namespace tallowby
