// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QValidator>

namespace tallowby {

// Accepts only what the 8-bit texts of save and item files can hold: the
// characters of Latin-1, without NUL (which ends a text in the file). Set on
// a box whose text is written to a file, it refuses any other character as it
// is typed or pasted, so that what the box shows is what is written.
class FileTextValidator : public QValidator {
    Q_OBJECT
public:
    explicit FileTextValidator(QObject* parent = nullptr);

    // Whether `text` can be written to a file as it is.
    static bool Holds(const QString& text);

    State validate(QString& input, int& position) const override;
    // Removes the characters the file cannot hold.
    void fixup(QString& input) const override;
};

}  // namespace tallowby
