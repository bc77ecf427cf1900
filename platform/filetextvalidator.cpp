// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "platform/filetextvalidator.h"

#include <algorithm>

namespace tallowby {

namespace {

// A QChar is one UTF-16 unit: é (0xE9) passes, € (0x20AC) does not, and a character stored as a
// surrogate pair fails on both halves.
bool FileCharacter(QChar c) { return c.unicode() != 0 && c.unicode() <= 0xFF; }

}  // namespace

FileTextValidator::FileTextValidator(QObject* parent) : QValidator(parent) {}

bool FileTextValidator::Holds(const QString& text) { return std::all_of(text.begin(), text.end(), FileCharacter); }

QValidator::State FileTextValidator::validate(QString& input, int&) const {
    // Intermediate is not used; an empty text is Acceptable.
    return Holds(input) ? Acceptable : Invalid;
}

void FileTextValidator::fixup(QString& input) const {
    input.removeIf([](QChar c) { return !FileCharacter(c); });
}

}  // namespace tallowby
