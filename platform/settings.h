// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallowby {

// How OpenKey treats a key that does not exist yet.
enum class OpenMode {
    ExistingOnly,     // fail when the key is missing
    CreateIfMissing,  // create the key (and its storage) when it is missing
};

// The program's settings store, shaped like the current user's part of the
// registry: a key is opened, values are read and written one at a time, and the
// key is closed again. Keys are named as in the registry
// ("\Software\Tallowby"); value names are taken exactly as given. Keeping the
// shape lets callers and tests see the order of every read and write. Texts
// are UTF-8.
//
// Reads and writes act on the key opened last; with no key open they fail.
// Opening a key while another is open closes the first one.
class Settings {
public:
    virtual ~Settings() = default;

    // Opens the key; false when it does not exist (ExistingOnly) or cannot be
    // created.
    virtual bool OpenKey(std::string_view key, OpenMode mode) = 0;

    // A text value; no value when it is missing or not stored as text.
    virtual std::optional<std::string> ReadString(std::string_view name) = 0;

    // Stores a text value; false when nothing could be stored.
    virtual bool WriteString(std::string_view name, std::string_view value) = 0;

    // A 32-bit number (flags are 1 or 0); no value when it is missing or is not
    // a number.
    virtual std::optional<std::int32_t> ReadInteger(std::string_view name) = 0;

    // Stores a 32-bit number; false when nothing could be stored.
    virtual bool WriteInteger(std::string_view name, std::int32_t value) = 0;

    // Whether the open key holds a value of that name, of any kind.
    virtual bool ValueExists(std::string_view name) = 0;

    // Closes the open key; everything written is in storage afterwards.
    virtual void CloseKey() = 0;
};

}  // namespace tallowby
