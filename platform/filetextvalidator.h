// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QValidator>

namespace tallowby {

// Refuses, as they are typed or pasted, the characters that the files' 8-bit
// texts (Latin-1) cannot hold, so that what an edit box shows is what the file
// gets; anything made of Latin-1 characters is accepted.
class FileTextValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

}  // namespace tallowby
