// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/jsonwriter.h"

#include <charconv>

namespace tallowby::cli {

namespace {

// The length of the valid UTF-8 sequence at the start of `text` (no overlong
// form, no surrogate, nothing above U+10FFFF); 0 when it starts with none.
std::size_t SequenceLength(std::string_view text) {
    // `text` must not be empty, as the first byte is read untested. The cast matters where char is
    // signed: 0xC3 would otherwise be negative and fail the range tests below.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 followed by less than A0 would be an overlong form, and ED followed by more than 9F a
        // surrogate: ED A0 80 would stand for U+D800.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so at(1) and the loop below stay inside a text that is cut off
    // in mid-sequence.
    if (text.size() < length || at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    return length;
}

void AppendEscape(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\u00";
    out.push_back(kHex[byte / 16]);
    out.push_back(kHex[byte % 16]);
}

void AppendQuoted(std::string& out, std::string_view utf8) {
    out.push_back('"');
    while (!utf8.empty()) {
        const char c = utf8.front();
        const auto byte = static_cast<unsigned char>(c);
        std::size_t length = 1;
        // Tested ahead of SequenceLength, which would accept both characters as plain ASCII and
        // let them through unescaped.
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (const std::size_t valid = byte < 0x20 ? 0 : SequenceLength(utf8); valid > 0) {
            length = valid;
            out.append(utf8.substr(0, length));
        } else {
            // A control character, or a byte of no valid sequence (a file name
            // that is not UTF-8): escaped, the latter as the character of its
            // Latin-1 reading.
            AppendEscape(out, byte);
        }
        utf8.remove_prefix(length);
    }
    out.push_back('"');
}

template <typename T>
void AppendNumber(std::string& out, T value) {
    // The longest 64-bit values, signed or unsigned, take 20 characters, so to_chars cannot run
    // out of room and its error code is not tested.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

std::string JsonWriter::Quote(std::string_view utf8) {
    std::string out;
    AppendQuoted(out, utf8);
    return out;
}

// Puts in the comma. A value right after its key needs none; otherwise one goes in if the
// innermost open object or array already has a member. In {"a":1,"b":2} the comma comes from the
// second Key, not from the 2.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMember_.empty()) {
        if (hasMember_.back()) text_.push_back(',');
        hasMember_.back() = true;
    }
}

// beforeValue has to run before the push, while the top entry is still the parent that gains this
// member.
void JsonWriter::open(char bracket) {
    beforeValue();
    text_.push_back(bracket);
    hasMember_.push_back(false);
}

void JsonWriter::close(char bracket) {
    text_.push_back(bracket);
    // pop_back on an empty vector would be undefined behaviour.
    if (!hasMember_.empty()) hasMember_.pop_back();
}

void JsonWriter::BeginObject() { open('{'); }
void JsonWriter::EndObject() { close('}'); }
void JsonWriter::BeginArray() { open('['); }
void JsonWriter::EndArray() { close(']'); }

// The key takes the comma in front of the member, then sets afterKey_ so that the value adds no
// second one.
void JsonWriter::Key(std::string_view name) {
    beforeValue();
    AppendQuoted(text_, name);
    text_.push_back(':');
    afterKey_ = true;
}

void JsonWriter::String(std::string_view utf8) {
    beforeValue();
    AppendQuoted(text_, utf8);
}

void JsonWriter::Number(std::int64_t value) {
    beforeValue();
    AppendNumber(text_, value);
}

void JsonWriter::Unsigned(std::uint64_t value) {
    beforeValue();
    AppendNumber(text_, value);
}

void JsonWriter::Bool(bool value) {
    beforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    beforeValue();
    text_ += "null";
}

}  // namespace tallowby::cli
