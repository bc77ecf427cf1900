// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace tallowby {

// The typing limit of an edit box: typing never makes the box's text longer
// than `maxLength` characters, while a value the program shows (a loaded field
// wider than the limit, 65535 in a three-character box) is shown whole and
// may be shortened. QLineEdit::setMaxLength would cut such a value, and
// tabbing through would then store the cut one. An optional second validator
// decides which characters may be typed at all.
class TypingLimit : public QValidator {
    Q_OBJECT
public:
    // Limits typing in `edit`, which owns the limit.
    TypingLimit(int maxLength, const QValidator* characters, QLineEdit* edit);

    // The program is about to show a text of `length` characters in the box.
    void Shown(qsizetype length) { current_ = length; }

    State validate(QString& input, int& position) const override;

private:
    qsizetype maxLength_;
    qsizetype current_ = 0;  // the length of the box's text before the change being validated
    QPointer<const QValidator> characters_;
};

}  // namespace tallowby
