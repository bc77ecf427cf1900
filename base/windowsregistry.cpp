// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "base/windowsregistry.h"

#include <windows.h>

#include <charconv>
#include <string>

#include "base/windowsfiles.h"

namespace tallowby {

// Asks for the value as a REG_DWORD first and as text second, so a missing value or one of another
// type fails both queries and gives no value.
std::optional<std::uint32_t> WindowsRegistry::ReadUserNumber(std::string_view key, std::string_view name) {
    if (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    const std::wstring wideKey = WindowsFiles::WideFromUtf8(std::string(key));
    const std::wstring wideName = WindowsFiles::WideFromUtf8(std::string(name));

    DWORD number = 0;
    DWORD size = sizeof number;
    if (RegGetValueW(HKEY_CURRENT_USER, wideKey.c_str(), wideName.c_str(), RRF_RT_REG_DWORD, nullptr, &number, &size) ==
        ERROR_SUCCESS)
        return number;

    wchar_t text[16] = {};
    // The size is in bytes and the first query may have changed it. Sixteen characters hold the
    // ten digits of the largest 32-bit number; text that does not fit fails the query.
    size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, wideKey.c_str(), wideName.c_str(), RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    const std::string digits = WindowsFiles::Utf8FromWide(text);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be the number: "50" gives 50, while "50 ", "-1" and "4294967296" give
    // none.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace tallowby
