// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Reads any bytes as a clipboard payload, as another program may have put
// them there. The item carries the payload's record and at most three whole
// gem records that lie inside the payload (AddressSanitizer catches any read
// past the input); making a payload of the item and reading it back gives
// the same payload.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzzcheck.h"
#include "items/clipboardpayload.h"
#include "savefile/savelayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tallowby::kItemRecordSize;
    const std::span<const std::uint8_t> input(data, size);
    const tallowby::ItemPtr item = tallowby::ReadClipboardPayload(input);
    // Each record is as long as its kind; the reader takes at most the first
    // kClipboardPayloadMaxSize bytes.
    const auto taken = input.first(std::min(size, tallowby::kClipboardPayloadMaxSize));
    tallowby::ItemRecord host;
    if (taken.size() <= 4 || !tallowby::ItemRecord::Take(taken.subspan(4), host)) {
        FUZZ_CHECK(!item, "a payload whose record is cut short gave an item");
        return 0;
    }
    FUZZ_CHECK(item, "a payload holding a whole record gave no item");
    FUZZ_CHECK(item->Raw().size() == host.size(), "the item's record is not as long as its kind");

    const auto& gems = item->GetGems();
    FUZZ_CHECK(gems.size() <= 3, "a pasted item holds more than three gems");
    if (!item->TakesGems())
        FUZZ_CHECK(gems.empty(), "a pasted ear or simple item holds gems");
    else
        FUZZ_CHECK(item->GetGemCount() == gems.size(), "a pasted item's gem count differs from its gems");

    // The gems: as many as the count says, within 0 to 3, of the records the
    // payload holds whole, each at its own kind's length.
    const auto count = static_cast<std::int32_t>(tallowby::ReadLE(data, {0, 4}));
    const std::size_t wanted =
        !item->TakesGems() || count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), std::size_t{3});
    std::size_t offset = 4 + host.size();
    std::size_t expected = 0;
    for (; expected < wanted; ++expected) {
        tallowby::ItemRecord raw;
        if (!tallowby::ItemRecord::Take(taken.subspan(offset), raw)) break;
        offset += raw.size();
        FUZZ_CHECK(expected < gems.size(), "a gem the payload holds whole is missing");
        if (!gems[expected]->IsEar()) tallowby::SetBits(raw, tallowby::LayoutOf(raw.Kind()).gemCount, 0);
        FUZZ_CHECK(gems[expected]->Raw() == raw, "a gem differs from the payload's record");
    }
    FUZZ_CHECK(gems.size() == expected, "the number of gems differs from the payload's");

    const auto payload = tallowby::MakeClipboardPayload(*item);
    std::size_t ownSize = 4 + item->Raw().size();
    for (const auto& gem : gems) ownSize += gem->Raw().size();
    FUZZ_CHECK(payload.size() == ownSize, "the payload has the wrong size");
    const tallowby::ItemPtr again = tallowby::ReadClipboardPayload(payload);
    FUZZ_CHECK(again, "a payload of our own gave no item");
    FUZZ_CHECK(tallowby::MakeClipboardPayload(*again) == payload, "a payload does not read back the same");
    return 0;
}
