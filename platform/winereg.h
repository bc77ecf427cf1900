// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading the current user's registry of a Wine prefix, where the game keeps
// its save folder when it runs outside Windows. Wine stores that part of the
// registry as the text file <prefix>/user.reg:
//
//   WINE REGISTRY Version 2
//   [Software\\Blizzard Entertainment\\Diablo II] 1700000000
//   #time=1d9c5a4b3e2f100
//   "Save Path"="C:\\Games\\Diablo II\\save\\"
//   "Resolution"=dword:00000001
//
// The parser is plain C++ with no toolkit, so that a fuzzer can drive it. It
// reads in one pass, in time linear in the text, and never trusts the text: a
// damaged key reads as a missing key.

namespace tallowby {

// One value of a key in Wine's registry file.
struct WineRegistryValue {
    enum class Kind {
        Text,    // "..." or str(1):/str(2):"..." (plain or expandable text, not expanded)
        Number,  // dword:XXXXXXXX
        Other,   // binary, multi-string and every other kind
    };
    std::string name;  // "" for the default value "@"
    Kind kind = Kind::Other;
    std::string text;          // Kind::Text, UTF-8, up to its first NUL
    std::uint32_t number = 0;  // Kind::Number
};

// The values of one key, in file order.
struct WineRegistryKey {
    std::vector<WineRegistryValue> values;

    // The value of that name (compared without regard to ASCII letter case, as
    // the registry does); the last one when the file names it twice.
    const WineRegistryValue* Find(std::string_view name) const;
};

// The key keyPath ("\Software\Blizzard Entertainment\Diablo II" or without the
// leading backslash; letter case does not matter) of a user.reg text. No value
// when the text is not a Wine registry file, when the key is not in it, or when
// a line inside the key's section is damaged (a quote or an escape that does
// not close, a line cut short, junk). A key that only has subkeys in the file
// exists with no values, as Wine leaves such keys out of the file.
std::optional<WineRegistryKey> ParseWineRegistryKey(std::string_view userRegText, std::string_view keyPath);

// The text value valueName of key keyPath; no value when the key reads as
// missing, the value is missing or it is not text.
std::optional<std::string> ReadWineRegistryValue(std::string_view userRegText, std::string_view keyPath,
                                                 std::string_view valueName);

// The local folder of a Windows path inside a Wine prefix, through the
// prefix's dosdevices links: "C:\Games\Diablo II\save\" becomes
// "<prefix>/dosdevices/c:/Games/Diablo II/save/". The drive letter is lower-cased,
// every backslash becomes a slash, and a trailing separator is kept. No value
// for a path without a drive letter (relative, UNC) or an empty prefix.
std::optional<std::string> WindowsPathToWinePath(std::string_view windowsPath, std::string_view winePrefix);

// The Wine prefix in use: WINEPREFIX when set, else ~/.wine; empty when
// neither WINEPREFIX nor HOME is set.
std::string DefaultWinePrefix();

// user.reg files larger than this are not read (real ones are a few megabytes).
inline constexpr std::size_t kMaxWineUserRegBytes = std::size_t{64} * 1024 * 1024;

// Reads <winePrefix>/user.reg and parses the key in it; no value when the file
// is missing, unreadable, too large, or the key reads as missing.
std::optional<WineRegistryKey> ReadWineUserKey(const std::string& winePrefix, std::string_view keyPath);

}  // namespace tallowby
