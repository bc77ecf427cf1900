// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tallowby {

// Reads the program's own settings from the current user's registry on
// Windows, where the windows keep them, so that tools without Qt follow the
// same choices. Built for Windows only.
class WindowsRegistry {
public:
    // The number in value `name` of HKEY_CURRENT_USER\`key` (a leading
    // backslash may be given): a REG_DWORD, or a REG_SZ of decimal digits as
    // a setting written as text holds it. No value when the key or the value
    // is missing or holds anything else.
    static std::optional<std::uint32_t> ReadUserNumber(std::string_view key, std::string_view name);
};

}  // namespace tallowby
