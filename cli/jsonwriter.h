// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby::cli {

// Writes one JSON text front to back into a string: objects, arrays, keys and
// scalar values, with the commas between members put in by the writer. Strings
// are taken as UTF-8 and escaped; every control character becomes \u00XX, and
// so does each byte that is not part of a valid UTF-8 sequence (a file name
// that is not UTF-8), as the character of its Latin-1 reading, so that the
// text is always valid JSON.
// The caller keeps the nesting balanced.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    // The name of the next object member; the value follows with one of the calls below.
    void Key(std::string_view name);

    void String(std::string_view utf8);
    void Number(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Bool(bool value);
    void Null();

    const std::string& Text() const { return text_; }

    // `utf8` as a quoted JSON string.
    static std::string Quote(std::string_view utf8);

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);

    std::string text_;
    // One entry per open object or array: whether it holds a member already.
    std::vector<bool> hasMember_;
    bool afterKey_ = false;
};

}  // namespace tallowby::cli
