// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/jsonwriter.h"

#include <charconv>

namespace tallowby::cli {

namespace {

void AppendQuoted(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.push_back('"');
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20) {
            out += "\\u00";
            out.push_back(kHex[byte / 16]);
            out.push_back(kHex[byte % 16]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

template <typename T>
void AppendNumber(std::string& out, T value) {
    // The longest 64-bit values take 20 characters, sign included, so the buffer cannot run out.
    // to_chars adds no terminator, hence the end pointer below.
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

// For [1,2] the first value finds false and sets it to true, and the second finds true and adds
// the comma. Outside any bracket nothing is added.
void JsonWriter::beforeValue() {
    // The comma, if one was due, went in before the key.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMember_.empty()) {
        if (hasMember_.back()) text_.push_back(',');
        hasMember_.back() = true;
    }
}

void JsonWriter::open(char bracket) {
    // Has to run before the push below, since it marks this bracket as a member of its parent.
    beforeValue();
    text_.push_back(bracket);
    hasMember_.push_back(false);
}

void JsonWriter::close(char bracket) {
    text_.push_back(bracket);
    if (!hasMember_.empty()) hasMember_.pop_back();
}

void JsonWriter::BeginObject() { open('{'); }
void JsonWriter::EndObject() { close('}'); }
void JsonWriter::BeginArray() { open('['); }
void JsonWriter::EndArray() { close(']'); }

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
