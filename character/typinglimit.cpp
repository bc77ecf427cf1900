// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/typinglimit.h"

#include <algorithm>

namespace tallowby {

TypingLimit::TypingLimit(int maxLength, const QValidator* characters, QObject* parent)
    : QValidator(parent), maxLength_(maxLength), characters_(characters) {}

QValidator::State TypingLimit::validate(QString& input, int& position) const {
    if (characters_ && characters_->validate(input, position) == Invalid) return Invalid;
    return input.size() > std::max(maxLength_, shown_) ? Invalid : Acceptable;
}

}  // namespace tallowby
