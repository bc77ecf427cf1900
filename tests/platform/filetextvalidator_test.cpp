// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "platform/filetextvalidator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace tallowby {
namespace {

// Types each character of `text` as a key press carrying it, as a keyboard
// layout or an input method delivers it.
void Type(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the BMP takes two QChars. Both go into one key press, since half a
        // pair is not a character; an unpaired half is sent alone.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(widget, &release);
        // The loop adds one itself, so only the second half of a pair is skipped here.
        i += n - 1;
    }
}

// The highest accepted character is ÿ, U+00FF. U+0000 is refused although Latin-1 contains it. One
// bad character makes the whole text Invalid, not Intermediate, which is what lets a line edit
// reject it at once.
TEST(FileTextValidatorTest, AcceptsLatin1Only) {
    struct Case {
        QString text;
        QValidator::State state;
    };
    const FileTextValidator validator;
    for (const Case& c : {Case{"", QValidator::Acceptable}, Case{"Zoë ÿ~", QValidator::Acceptable},
                          Case{QString::fromUtf8("Łukasz"), QValidator::Invalid},
                          Case{QString::fromUtf8("price €"), QValidator::Invalid},
                          Case{QString::fromUtf8("\xF0\x9F\x98\x80"), QValidator::Invalid},  // outside the BMP
                          Case{QString(QChar(0)) + "x", QValidator::Invalid}}) {
        // validate() takes its text by non-const reference, so it gets a copy that can be compared
        // with the original.
        QString text = c.text;
        int position = 0;
        EXPECT_EQ(validator.validate(text, position), c.state) << c.text.toStdString();
        EXPECT_EQ(text, c.text) << "validation leaves the text as it is";
    }
    QString mixed = QString::fromUtf8("Ł€ab\xC3\xA9");
    // fixup() removes the refused characters and keeps the rest in order.
    validator.fixup(mixed);
    EXPECT_EQ(mixed, QString::fromUtf8("ab\xC3\xA9"));
}

TEST(FileTextValidatorTest, TypedCharactersOutsideTheFileTextAreRefused) {
    QLineEdit edit;
    // setValidator() does not take ownership; the parent passed here deletes the validator.
    edit.setValidator(new FileTextValidator(&edit));
    edit.show();
    edit.setFocus();
    Type(&edit, QString::fromUtf8("Zoë"));
    // Each refused key leaves the text as it was, so the é typed next follows "Zoë" directly.
    Type(&edit, QString::fromUtf8("€Ł\xF0\x9F\x98\x80"));
    Type(&edit, QString::fromUtf8("é"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("Zoëé"));
    edit.insert(QString::fromUtf8("x€"));  // pasted: refused whole
    // Even the valid "x" is gone: an insertion is judged by its whole result and is not passed
    // through fixup().
    EXPECT_EQ(edit.text(), QString::fromUtf8("Zoëé"));
}

}  // namespace
}  // namespace tallowby
