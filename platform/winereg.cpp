// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "platform/winereg.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tallowby {

namespace {

// Finds one key in the text of a Wine user.reg and maps Windows paths to paths under a prefix.
// ReadWineUserKey loads the file within a size limit and hands its text to ParseWineRegistryKey,
// which checks the header line, walks the sections and passes the wanted key's value lines to
// ParseValueLine and on to ParseData. DecodeEscaped serves key names, value names and quoted data
// alike. Nothing is kept between calls. Failure travels up as false or an empty optional, so one
// damaged line in the wanted key drops the whole key.
constexpr std::string_view kFileHeader = "WINE REGISTRY Version 2";

// Folds A to Z only, whatever the locale, so the bytes of a multi-byte UTF-8 character pass
// through unchanged.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Gives -1 for a character that is no hex digit; callers test for that before they use the result
// as a number.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool AllBlank(std::string_view s) {
    for (char c : s)
        if (!IsBlank(c)) return false;
    return true;
}

std::string_view TrimTrailingBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The lead byte tells the length and each later byte carries six bits: 0x20AC takes the third
// branch and becomes E2 82 AC. Surrogates are not checked here; DecodeEscaped pairs or replaces
// them before it calls this.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

struct Decoded {
    std::string text;  // UTF-8
    std::size_t end;   // index just past the closing delimiter
};

// Decodes an escaped run of `line` from `pos` up to the unescaped delimiter
// `close`, the way Wine writes key names (close ']') and strings (close '"'):
// \\ \" \] and any other escaped character stand for themselves; \a \b \e \f
// \n \r \t \v are control characters; \x with 1 to 4 hex digits and \ with 1
// to 3 octal digits are UTF-16 code units, paired into characters. Unescaped
// bytes are taken as they are. No value when the delimiter or an escape does
// not close.
std::optional<Decoded> DecodeEscaped(std::string_view line, std::size_t pos, char close) {
    Decoded result{{}, 0};
    std::string& out = result.text;
    std::uint32_t high = 0;  // a high surrogate waiting for its low half
    // A high surrogate whose low half did not follow becomes U+FFFD. This runs before other output
    // is appended, so the replacement lands where the lone half stood.
    const auto flushHigh = [&] {
        if (high != 0) AppendUtf8(out, 0xFFFD);
        high = 0;
    };
    const auto unit = [&](std::uint32_t u) {
        if (u >= 0xD800 && u <= 0xDBFF) {
            flushHigh();
            high = u;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            if (high != 0) {
                // Each half gives ten bits: \xd83d\xde00 is 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
                high = 0;
            } else {
                AppendUtf8(out, 0xFFFD);
            }
        } else {
            flushHigh();
            AppendUtf8(out, u);
        }
    };

    while (pos < line.size()) {
        const char c = line[pos];
        // An escaped delimiter does not get here, because the escape branch below consumes the
        // backslash and the character after it together. In "a\"b" the quote at index 3 is text
        // and the one at index 5 closes, so end is 6.
        if (c == close) {
            flushHigh();
            result.end = pos + 1;
            return result;
        }
        if (c != '\\') {
            flushHigh();
            out.push_back(c);
            ++pos;
            continue;
        }
        if (pos + 1 >= line.size()) return std::nullopt;  // the escape does not close
        const char e = line[pos + 1];
        pos += 2;
        switch (e) {
        case 'a': unit(0x07); break;
        case 'b': unit(0x08); break;
        case 'e': unit(0x1B); break;
        case 'f': unit(0x0C); break;
        case 'n': unit(0x0A); break;
        case 'r': unit(0x0D); break;
        case 't': unit(0x09); break;
        case 'v': unit(0x0B); break;
        case 'x': {
            std::uint32_t v = 0;
            int digits = 0;
            // Takes digits greedily up to four, so \x00e9a is 0xE9 followed by the letter a, while
            // \xe9a is the single unit 0xE9A.
            for (; digits < 4 && pos < line.size() && HexDigit(line[pos]) >= 0; ++digits, ++pos)
                v = v * 16 + static_cast<std::uint32_t>(HexDigit(line[pos]));
            unit(digits == 0 ? 'x' : v);
            break;
        }
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': {
            std::uint32_t v = static_cast<std::uint32_t>(e - '0');
            // The count starts at 1 because e was already the first digit. \101 gives 65, and in
            // \1018 the 8 is left as plain text.
            for (int digits = 1; digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7';
                 ++digits, ++pos)
                v = v * 8 + static_cast<std::uint32_t>(line[pos] - '0');
            unit(v);
            break;
        }
        default:
            // The byte is copied as it is instead of going through unit, which would encode a byte
            // of a UTF-8 sequence a second time.
            flushHigh();
            out.push_back(e);
            break;
        }
    }
    return std::nullopt;  // the delimiter does not close
}

// The characters of a hex value's data and its continuation lines.
bool IsHexListText(std::string_view s) {
    // Looks at the characters only, not at their order or grouping. An empty text passes.
    for (char c : s)
        if (HexDigit(c) < 0 && c != ',' && c != '\\' && !IsBlank(c)) return false;
    return true;
}

// Parses the data after "name=" into `value`. Sets `continues` when the data
// goes on on the next line (a long hex list). False when the data is damaged.
bool ParseData(std::string_view data, WineRegistryValue& value, bool& continues) {
    continues = false;
    value.kind = WineRegistryValue::Kind::Other;

    std::size_t quote = std::string_view::npos;  // where a quoted text starts
    bool isText = false;
    if (!data.empty() && data.front() == '"') {
        quote = 0;
        isText = true;
    } else if (StartsWithNoCase(data, "str(")) {
        std::size_t p = 4;
        std::uint32_t type = 0;
        const std::size_t digitsStart = p;
        // Eight digits at most, so the type fits in 32 bits; a ninth digit fails the test for the
        // closing bracket below.
        for (; p < data.size() && HexDigit(data[p]) >= 0 && p - digitsStart < 8; ++p)
            type = type * 16 + static_cast<std::uint32_t>(HexDigit(data[p]));
        if (p == digitsStart || data.substr(p, 3) != "):\"") return false;
        // For str(2):"x" p stops at 5, on the bracket, and the opening quote is at 7.
        quote = p + 2;
        // Other types are still decoded, so damage in them is noticed, but they stay Kind::Other
        // with an empty text.
        isText = type == 1 || type == 2;  // plain and expandable text
    } else if (StartsWithNoCase(data, "dword:")) {
        const std::string_view digits = TrimTrailingBlanks(data.substr(6));
        if (digits.empty() || digits.size() > 8) return false;
        std::uint32_t v = 0;
        for (char c : digits) {
            if (HexDigit(c) < 0) return false;
            v = v * 16 + static_cast<std::uint32_t>(HexDigit(c));
        }
        value.kind = WineRegistryValue::Kind::Number;
        value.number = v;
        return true;
    } else if (StartsWithNoCase(data, "hex")) {
        const std::size_t colon = data.find(':');
        if (colon == std::string_view::npos) return false;
        const std::string_view kind = data.substr(3, colon - 3);  // "" or "(N)"
        // At least one character must stand between the brackets: hex(7): gives "(7)", which
        // passes, and hex(): is refused.
        if (!kind.empty() && (kind.size() < 3 || kind.front() != '(' || kind.back() != ')' ||
                              !IsHexListText(kind.substr(1, kind.size() - 2))))
            return false;
        const std::string_view list = TrimTrailingBlanks(data.substr(colon + 1));
        if (!IsHexListText(list)) return false;
        // The bytes of the list are not stored. Only the trailing backslash matters, since it
        // tells the caller to treat the next line as more of this list.
        continues = !list.empty() && list.back() == '\\';
        return true;
    } else {
        return false;
    }

    const auto decoded = DecodeEscaped(data, quote + 1, '"');
    if (!decoded || !AllBlank(data.substr(decoded->end))) return false;
    if (isText) {
        value.kind = WineRegistryValue::Kind::Text;
        // Without a NUL, find gives npos and substr keeps the whole text.
        value.text = decoded->text.substr(0, decoded->text.find('\0'));
    }
    return true;
}

// Parses one value line of the key's section. False when it is damaged.
bool ParseValueLine(std::string_view line, WineRegistryValue& value, bool& continues) {
    std::size_t p = 0;
    // The line must not be empty here; ParseWineRegistryKey skips blank lines before it calls. For
    // "@" the name stays empty.
    if (line.front() == '@') {
        p = 1;
    } else if (line.front() == '"') {
        auto name = DecodeEscaped(line, 1, '"');
        if (!name) return false;
        value.name = std::move(name->text);
        p = name->end;
    } else {
        return false;
    }
    while (p < line.size() && IsBlank(line[p])) ++p;
    if (p >= line.size() || line[p] != '=') return false;
    ++p;
    while (p < line.size() && IsBlank(line[p])) ++p;
    return ParseData(line.substr(p), value, continues);
}

}  // namespace

const WineRegistryValue* WineRegistryKey::Find(std::string_view name) const {
    // The result points into values, so it holds only while the key lives and its vector is not
    // changed.
    for (auto it = values.rbegin(); it != values.rend(); ++it)
        if (EqualsNoCase(it->name, name)) return &*it;
    return nullptr;
}

std::optional<WineRegistryKey> ParseWineRegistryKey(std::string_view text, std::string_view keyPath) {
    if (!keyPath.empty() && keyPath.front() == '\\') keyPath.remove_prefix(1);
    if (keyPath.empty()) return std::nullopt;

    std::size_t pos = 0;
    std::string_view line;
    const auto nextLine = [&]() -> bool {
        // A final newline does not produce an extra empty line: pos is then equal to the text's
        // size. Without a final newline pos ends one past the size, hence >= and not ==.
        if (pos >= text.size()) return false;
        const std::size_t newline = text.find('\n', pos);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    };

    if (!nextLine() || line != kFileHeader) return std::nullopt;

    WineRegistryKey key;
    bool found = false;      // the key's own section, or a section of one of its subkeys
    bool inKey = false;      // the lines read belong to the key's own section
    bool continues = false;  // the last value line of the key goes on on this line
    while (nextLine()) {
        if (!line.empty() && line.front() == '[') {
            if (inKey && continues) return std::nullopt;  // a hex list cut short
            continues = false;
            inKey = false;
            // A section name that does not decode is skipped with its lines and does not fail the
            // parse. What follows the bracket, such as the time stamp, is not looked at.
            if (const auto name = DecodeEscaped(line, 1, ']')) {
                const std::string_view n = name->text;
                if (EqualsNoCase(n, keyPath)) {
                    // If the key has several sections, their values collect in one list in file
                    // order, so Find prefers the later section.
                    inKey = found = true;
                } else if (n.size() > keyPath.size() && n[keyPath.size()] == '\\' && StartsWithNoCase(n, keyPath)) {
                    // The backslash test keeps siblings apart: for Software\Foo, the section
                    // Software\Foo\Bar counts and Software\FooBar does not.
                    found = true;
                }
            }
            continue;
        }
        // Lines of other keys are passed over unparsed, so damage in them does not affect this
        // key.
        if (!inKey) continue;
        // Comes before the test for blanks and comments: inside a hex list a blank line ends the
        // list, and a line starting with # is damage.
        if (continues) {
            const std::string_view more = TrimTrailingBlanks(line);
            if (!IsHexListText(more)) return std::nullopt;
            continues = !more.empty() && more.back() == '\\';
            continue;
        }
        if (AllBlank(line) || line.front() == '#' || line.front() == ';') continue;
        WineRegistryValue value;
        if (!ParseValueLine(line, value, continues)) return std::nullopt;
        key.values.push_back(std::move(value));
    }
    // The text ended while a hex list still expected another line.
    if (inKey && continues) return std::nullopt;
    if (!found) return std::nullopt;
    return key;
}

std::optional<std::string> ReadWineRegistryValue(std::string_view userRegText, std::string_view keyPath,
                                                 std::string_view valueName) {
    const auto key = ParseWineRegistryKey(userRegText, keyPath);
    if (!key) return std::nullopt;
    const WineRegistryValue* value = key->Find(valueName);
    if (!value || value->kind != WineRegistryValue::Kind::Text) return std::nullopt;
    return value->text;
}

std::optional<std::string> WindowsPathToWinePath(std::string_view windowsPath, std::string_view winePrefix) {
    while (winePrefix.size() > 1 && winePrefix.back() == '/') winePrefix.remove_suffix(1);
    if (winePrefix.empty()) return std::nullopt;
    if (windowsPath.size() < 2 || windowsPath[1] != ':') return std::nullopt;
    const char drive = LowerAscii(windowsPath[0]);
    if (drive < 'a' || drive > 'z') return std::nullopt;

    std::string out(winePrefix);
    // After the trimming above, only the prefix "/" still ends in a slash.
    if (out.back() != '/') out.push_back('/');
    out += "dosdevices/";
    out.push_back(drive);
    out.push_back(':');
    const std::string_view rest = windowsPath.substr(2);
    // "C:" and "C:name" are taken from the drive's root folder.
    if (rest.empty() || (rest.front() != '\\' && rest.front() != '/')) out.push_back('/');
    for (char c : rest) out.push_back(c == '\\' ? '/' : c);
    return out;
}

std::string DefaultWinePrefix() {
    // A variable that is set but empty counts as not set, so an empty WINEPREFIX falls through to
    // HOME.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.wine";
    return {};
}

std::optional<WineRegistryKey> ReadWineUserKey(const std::string& winePrefix, std::string_view keyPath) {
    // An empty prefix would otherwise make the path a plain user.reg in the current folder.
    if (winePrefix.empty()) return std::nullopt;
    const std::filesystem::path file = std::filesystem::path(winePrefix) / "user.reg";
    // The overloads that take an error code report failures through it instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    // Checked before the buffer is allocated, so the file's size cannot demand more memory than
    // the limit.
    if (error || size > kMaxWineUserRegBytes) return std::nullopt;

    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // If the file shrank after its size was taken, or the read failed part way, this cuts off the
    // NUL filling so that it is not parsed as text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ParseWineRegistryKey(text, keyPath);
}

}  // namespace tallowby
