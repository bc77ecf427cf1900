// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallowby::test {

// A parsed JSON value for assertions on the tool's output. The parser is
// strict: it rejects raw control characters inside strings, bad escapes,
// trailing text and duplicate keys, so a test that parses the output also
// checks that it is well-formed. Object members keep their order.
class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // value() skips space before a value but not after it, so the space() call is what lets the
    // tool's final line end pass. The result copies its strings and keeps no view of the text.
    static JsonValue Parse(std::string_view text) {
        Parser p{text};
        JsonValue v = p.value();
        p.space();
        if (p.pos != text.size()) throw std::runtime_error("text after the JSON value");
        return v;
    }

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool boolean() const {
        expect(Kind::Bool);
        return bool_;
    }
    double number() const {
        expect(Kind::Number);
        return number_;
    }
    // The reference points into this value, so keep the result of Parse() in a variable before
    // binding references to its parts.
    const std::string& string() const {
        expect(Kind::String);
        return string_;
    }
    const std::vector<JsonValue>& array() const {
        expect(Kind::Array);
        return array_;
    }
    const std::vector<std::pair<std::string, JsonValue>>& members() const {
        expect(Kind::Object);
        return members_;
    }

    // Throws for an index past the end, and for a value that is no array.
    const JsonValue& operator[](std::size_t i) const { return array().at(i); }
    // Searches the members in order and throws for a missing key, so a misspelt key cannot pass
    // for a null value.
    const JsonValue& operator[](std::string_view key) const {
        for (const auto& [k, v] : members())
            if (k == key) return v;
        throw std::out_of_range("no key " + std::string(key));
    }
    // Tells a missing key from one whose value is null, for which this is true.
    bool has(std::string_view key) const {
        for (const auto& m : members())
            if (m.first == key) return true;
        return false;
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& m : members()) out.push_back(m.first);
        return out;
    }

private:
    // The accessors call this first, so reading a value as the wrong kind throws instead of giving
    // the default of an unused field.
    void expect(Kind k) const {
        if (kind_ != k) throw std::runtime_error("JSON value of another kind");
    }

    // A recursive descent parser whose only state is pos. What a method accepts it steps over, and
    // what it cannot accept ends the whole parse through fail(). As a nested type it may fill the
    // private fields of JsonValue.
    struct Parser {
        std::string_view text;
        std::size_t pos = 0;

        [[noreturn]] void fail(const char* what) const {
            throw std::runtime_error(std::string(what) + " at " + std::to_string(pos));
        }
        // Just the four characters JSON counts as space; isspace() would also let vertical tabs
        // and form feeds through.
        void space() {
            while (pos < text.size() &&
                   (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t'))
                ++pos;
        }
        // Skips space even when it returns false, so pos then stands on the next character that is
        // not space.
        bool take(char c) {
            space();
            if (pos < text.size() && text[pos] == c) {
                ++pos;
                return true;
            }
            return false;
        }
        // Near the end of the text substr() gives a shorter piece, which compares unequal. What
        // follows the word is left for the caller to reject.
        bool word(std::string_view w) {
            if (text.substr(pos, w.size()) != w) return false;
            pos += w.size();
            return true;
        }
        JsonValue value() {
            space();
            if (pos >= text.size()) fail("missing value");
            JsonValue v;
            const char c = text[pos];
            if (c == '{') {
                ++pos;
                v.kind_ = Kind::Object;
                // Looking up a new key inserts it as false, so only its second appearance finds
                // true.
                std::map<std::string, bool> seen;
                // The empty object needs its own test because the loop demands a key on each pass.
                // That also rejects {"a":1,}, where no key follows the comma.
                if (take('}')) return v;
                do {
                    space();
                    if (pos >= text.size() || text[pos] != '"') fail("expected a key");
                    std::string key = str();
                    if (seen[key]) fail("duplicate key");
                    seen[key] = true;
                    if (!take(':')) fail("expected ':'");
                    // std::move only casts here: the key is moved inside emplace_back, after the
                    // nested value() has returned.
                    v.members_.emplace_back(std::move(key), value());
                } while (take(','));
                if (!take('}')) fail("expected '}'");
            } else if (c == '[') {
                ++pos;
                v.kind_ = Kind::Array;
                if (take(']')) return v;
                // After a comma another value has to follow, so [1,] fails as "bad value" at the
                // bracket.
                do v.array_.push_back(value());
                while (take(','));
                if (!take(']')) fail("expected ']'");
            } else if (c == '"') {
                v.kind_ = Kind::String;
                v.string_ = str();
            } else if (word("true")) {
                v.kind_ = Kind::Bool;
                v.bool_ = true;
            } else if (word("false")) {
                v.kind_ = Kind::Bool;
            } else if (word("null")) {
                v.kind_ = Kind::Null;
            } else {
                // Reads whole numbers only: an optional minus and digits. For 1.5 it stops at the
                // point, which the caller then rejects.
                const std::size_t start = pos;
                if (text[pos] == '-') ++pos;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
                // Catches text without a digit. A lone "-" and "5" both move pos by one, so the
                // first character has to tell them apart.
                if (pos == start || (pos == start + 1 && text[start] == '-')) fail("bad value");
                v.kind_ = Kind::Number;
                v.number_ = std::stod(std::string(text.substr(start, pos - start)));
            }
            return v;
        }
        // Expects pos on the opening quote and leaves it just past the closing one; keys and
        // string values both come through here.
        std::string str() {
            ++pos;  // opening quote
            std::string out;
            while (true) {
                if (pos >= text.size()) fail("unterminated string");
                // Unsigned, because where char is signed a UTF-8 byte such as 0xC3 would be
                // negative and fail the test for control characters below.
                const auto c = static_cast<unsigned char>(text[pos++]);
                if (c == '"') return out;
                if (c < 0x20) fail("raw control character in a string");
                if (c != '\\') {
                    out.push_back(static_cast<char>(c));
                    continue;
                }
                if (pos >= text.size()) fail("unterminated escape");
                const char e = text[pos++];
                switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    if (pos + 4 > text.size()) fail("short \\u escape");
                    const unsigned code =
                        static_cast<unsigned>(std::stoul(std::string(text.substr(pos, 4)), nullptr, 16));
                    pos += 4;
                    // Writes the code as UTF-8 in one, two or three bytes. 00E9 takes two: 0xE9 >>
                    // 6 is 3, giving 0xC3, and its low six bits, 0x29, give 0xA9. 20AC takes
                    // three: 0xE2, 0x82, 0xAC.
                    if (code < 0x80) {
                        out.push_back(static_cast<char>(code));
                    } else if (code < 0x800) {
                        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
                        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                    } else {
                        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
                        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                    }
                    break;
                }
                default: fail("bad escape");
                }
            }
        }
    };

    // Says which of the fields below counts; the others keep their defaults. The parser relies on
    // this for false, where it sets only the kind.
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    // A vector may be declared while JsonValue is still incomplete, which lets a value hold its
    // children directly.
    std::vector<JsonValue> array_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

}  // namespace tallowby::test
