// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Reads any bytes as a clipboard list of several items, as a damaged or
// foreign clipboard may hold them. A list is refused or gives between 1 and
// kClipboardListMaxItems items (AddressSanitizer catches any read past the
// input); a list that is read is exactly the list this program writes for
// its items, and the items' list reads back the same.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "items/clipboardpayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const auto items = tallowby::ReadClipboardList(input);
    if (!items) return 0;
    FUZZ_CHECK(!items->empty() && items->size() <= tallowby::kClipboardListMaxItems,
               "a list gave no items or more than a list holds");
    std::vector<const tallowby::DiabloItem*> pointers;
    for (const auto& item : *items) {
        FUZZ_CHECK(item, "a list gave an empty item");
        FUZZ_CHECK(item->GetGems().size() <= 3, "a listed item holds more than three gems");
        pointers.push_back(item.get());
    }
    const std::vector<std::uint8_t> written = tallowby::MakeClipboardList(pointers);
    FUZZ_CHECK(std::vector<std::uint8_t>(input.begin(), input.end()) == written,
               "a list that was read is not the list of its items");
    return 0;
}
