// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/typinglimit.h"

#include <algorithm>

namespace tallowby {

TypingLimit::TypingLimit(int maxLength, const QValidator* characters, QLineEdit* edit)
    : QValidator(edit), maxLength_(maxLength), current_(edit->text().size()), characters_(characters) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { current_ = text.size(); });
}

QValidator::State TypingLimit::validate(QString& input, int& position) const {
    if (characters_ && characters_->validate(input, position) == Invalid) return Invalid;
    // The larger of limit and current length decides: with a limit of 3 and 65535 shown, five
    // characters pass and six do not. Once textChanged records four, only four or fewer pass.
    return input.size() > std::max(maxLength_, current_) ? Invalid : Acceptable;
}

}  // namespace tallowby
