// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"

namespace tallowby {

// The conversions of typed text to numbers that every edit box of the
// character window uses, independent of the user's locale.
//
// ToInteger accepts: optional blanks (space or tab), an optional sign '+' or
// '-', one or more decimal digits, optional blanks, and nothing else; the value
// must lie within the signed 32-bit range. Hexadecimal forms ("$FF", "0x10"),
// digit group separators and a decimal point are refused.
std::optional<std::int32_t> ToInteger(std::string_view text);

// ToNumber accepts: optional blanks, an optional sign, decimal digits with an
// optional decimal point '.' (at least one digit before or after it), an
// optional exponent ('e' or 'E', optional sign, one or more digits), optional
// blanks. The point is always '.', whatever the locale. A value too large for
// a double is refused; one too small for it reads as 0. "inf", "nan" and
// hexadecimal forms are refused, so the result is always finite.
std::optional<double> ToNumber(std::string_view text);

// The texts of the application's error box for text that does not convert,
// with the text as typed in place of %s.
Text InvalidIntegerText(std::string_view text);  // "'%1' is not a valid integer value"
Text InvalidNumberText(std::string_view text);   // "'%1' is not a valid floating point value"

}  // namespace tallowby
