// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QFocusEvent>
#include <QString>
#include <QWidget>
#include <string>

namespace tallowby {

// The 8-bit texts of save and item files (names, descriptions, catalogue
// entries), shown and typed as Latin-1.
inline QString FromFileText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToFileText(const QString& text) { return text.toLatin1().toStdString(); }

// Whether a focus loss commits an edit box: the focus went to another control
// of the program. A menu or list popping up, or another window coming forward
// (a message box among them), leaves the edit in progress.
inline bool FocusLossCommitsEdit(const QFocusEvent& event) {
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

// A window's caption as its title bar shows it.
inline QString ShownCaption(const QWidget& w) {
    // As Qt shows a caption: a lone "[*]" is the mark, "*" while modified and
    // nothing otherwise; "[*][*]" stands for the text "[*]".
    const QString mark = QStringLiteral("[*]");
    QString caption = w.windowTitle();
    qsizetype index = caption.indexOf(mark);
    while (index != -1) {
        index += mark.size();
        int count = 1;
        while (caption.indexOf(mark, index) == index) {
            ++count;
            index += mark.size();
        }
        if (count % 2) {
            const qsizetype last = caption.lastIndexOf(mark, index - 1);
            caption.replace(last, mark.size(), w.isWindowModified() ? QStringLiteral("*") : QString());
            index = last;
        }
        index = caption.indexOf(mark, index);
    }
    caption.replace(QStringLiteral("[*][*]"), mark);
    return caption;
}

}  // namespace tallowby
