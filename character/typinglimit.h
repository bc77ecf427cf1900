// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QPointer>
#include <QValidator>

namespace tallowby {

// The typing limit of an edit box: the user types at most `maxLength`
// characters, while a value the program shows (a loaded field wider than the
// limit, 65535 in a three-character box) is shown whole, and may be edited
// within its own length. QLineEdit::setMaxLength would cut such a value, and
// tabbing through would then store the cut one. An optional second validator
// decides which characters may be typed at all.
class TypingLimit : public QValidator {
    Q_OBJECT
public:
    TypingLimit(int maxLength, const QValidator* characters, QObject* parent);

    // The program shows a text of `length` characters in the box.
    void Shown(qsizetype length) { shown_ = length; }

    State validate(QString& input, int& position) const override;

private:
    qsizetype maxLength_;
    qsizetype shown_ = 0;
    QPointer<const QValidator> characters_;
};

}  // namespace tallowby
