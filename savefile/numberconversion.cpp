// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "savefile/numberconversion.h"

#include <charconv>
#include <limits>

namespace tallowby {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads a run of digits starting at `pos`; returns how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos - start;
}

}  // namespace

std::optional<std::int32_t> ToInteger(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    // The magnitude of the most negative value is one more than the largest positive value.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    std::uint64_t magnitude = 0;
    for (const char c : t) {
        if (!IsDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<double> ToNumber(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    // Check the whole form first, so that from_chars sees only what it is meant to read.
    std::size_t pos = 0;
    if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) ++pos;
    const std::size_t numberStart = pos;
    const std::size_t intDigits = SkipDigits(t, pos);
    std::size_t fracDigits = 0;
    if (pos < t.size() && t[pos] == '.') {
        ++pos;
        fracDigits = SkipDigits(t, pos);
    }
    if (intDigits + fracDigits == 0) return std::nullopt;
    const std::size_t significandEnd = pos;
    if (pos < t.size() && (t[pos] == 'e' || t[pos] == 'E')) {
        ++pos;
        if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) ++pos;
        if (SkipDigits(t, pos) == 0) return std::nullopt;
    }
    if (pos != t.size()) return std::nullopt;

    // from_chars takes no leading '+'; the sign is applied afterwards.
    const bool negative = numberStart > 0 && t[0] == '-';
    const char* first = t.data() + numberStart;
    const char* last = t.data() + t.size();
    double value = 0.0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double. Tell them apart by where the
        // first significant digit stands: a number below 1 that does not fit
        // is below the smallest double, and reads as 0.
        long long exponent = 0;
        std::size_t e = significandEnd;
        if (e < t.size()) {
            ++e;
            bool expNegative = false;
            if (t[e] == '+' || t[e] == '-') expNegative = t[e++] == '-';
            for (; e < t.size(); ++e)
                if (exponent < 100000) exponent = exponent * 10 + (t[e] - '0');  // large enough to decide
            if (expNegative) exponent = -exponent;
        }
        // The decimal place of the first non-zero digit: 0 for the units, -1 for tenths.
        long long place = static_cast<long long>(intDigits) - 1;
        for (std::size_t p = numberStart; p < significandEnd; ++p) {
            if (t[p] == '.') continue;
            if (t[p] != '0') break;
            --place;
        }
        if (place + exponent < 0) return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || end != last) return std::nullopt;
    return negative ? -value : value;
}

Text InvalidIntegerText(std::string_view text) { return Text(MessageId::InvalidInteger, {std::string(text)}); }

Text InvalidNumberText(std::string_view text) { return Text(MessageId::InvalidNumber, {std::string(text)}); }

}  // namespace tallowby
