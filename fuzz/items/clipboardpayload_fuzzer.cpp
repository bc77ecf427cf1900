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
    if (size < 4 + kItemRecordSize) {
        FUZZ_CHECK(!item, "a payload shorter than count and record gave an item");
        return 0;
    }
    FUZZ_CHECK(item, "a payload holding a whole record gave no item");

    const auto& gems = item->GetGems();
    FUZZ_CHECK(gems.size() <= 3, "a pasted item holds more than three gems");
    if (item->IsEar())
        FUZZ_CHECK(gems.empty(), "a pasted ear holds gems");
    else
        FUZZ_CHECK(item->GetGemCount() == gems.size(), "a pasted item's gem count differs from its gems");

    // The number of gems: the count, within 0 to 3, and only records the
    // first 112 bytes hold whole.
    const auto count = static_cast<std::int32_t>(tallowby::ReadLE(data, {0, 4}));
    const std::size_t held = (std::min(size, tallowby::kClipboardPayloadMaxSize) - 4) / kItemRecordSize - 1;
    const std::size_t expected =
        item->IsEar() || count <= 0 ? 0 : std::min({static_cast<std::size_t>(count), std::size_t{3}, held});
    FUZZ_CHECK(gems.size() == expected, "the number of gems differs from the payload's");
    for (std::size_t i = 0; i < gems.size(); ++i) {
        const auto* record = data + 4 + kItemRecordSize * (1 + i);
        tallowby::ItemRecord raw;
        std::copy_n(record, kItemRecordSize, raw.begin());
        if (!gems[i]->IsEar()) tallowby::SetBits(raw, tallowby::field::GemCount, 0);
        FUZZ_CHECK(gems[i]->Raw() == raw, "a gem differs from the payload's record");
    }

    const auto payload = tallowby::MakeClipboardPayload(*item);
    FUZZ_CHECK(payload.size() == 4 + kItemRecordSize * (1 + gems.size()), "the payload has the wrong size");
    const tallowby::ItemPtr again = tallowby::ReadClipboardPayload(payload);
    FUZZ_CHECK(again, "a payload of our own gave no item");
    FUZZ_CHECK(tallowby::MakeClipboardPayload(*again) == payload, "a payload does not read back the same");
    return 0;
}
