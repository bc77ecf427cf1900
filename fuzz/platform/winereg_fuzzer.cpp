// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Parses any text as Wine's user.reg. The parser never trusts the text: it
// runs in one pass, and what it reads agrees with itself: the value reader
// gives exactly the text value the key holds, texts hold no NUL, and a save
// folder turned into a local path stays inside the prefix's dosdevices.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzzcheck.h"
#include "platform/winereg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The game's key, its parent (found through its subkeys) and a spelling
    // in other letter case without the leading backslash.
    constexpr std::string_view kKeys[] = {"\\Software\\Blizzard Entertainment\\Diablo II", "Software",
                                          "software\\BLIZZARD ENTERTAINMENT\\diablo ii"};
    constexpr std::string_view kPrefix = "/prefix";
    for (const std::string_view keyPath : kKeys) {
        const auto key = tallowby::ParseWineRegistryKey(text, keyPath);
        const auto savePath = tallowby::ReadWineRegistryValue(text, keyPath, "Save Path");
        if (!key) {
            FUZZ_CHECK(!savePath, "a value was read from a key that reads as missing");
            continue;
        }
        for (const auto& value : key->values)
            if (value.kind == tallowby::WineRegistryValue::Kind::Text)
                FUZZ_CHECK(value.text.find('\0') == std::string::npos, "a text value holds a NUL");
        const tallowby::WineRegistryValue* found = key->Find("save path");
        const bool isText = found && found->kind == tallowby::WineRegistryValue::Kind::Text;
        FUZZ_CHECK(savePath.has_value() == isText, "the value reader and the key disagree");
        if (!savePath) continue;
        FUZZ_CHECK(*savePath == found->text, "the value reader gives another text");
        if (const auto local = tallowby::WindowsPathToWinePath(*savePath, kPrefix)) {
            FUZZ_CHECK(local->rfind("/prefix/dosdevices/", 0) == 0, "a save folder left the prefix");
            FUZZ_CHECK(local->find('\\') == std::string::npos, "a local path keeps a backslash");
        }
    }
    return 0;
}
