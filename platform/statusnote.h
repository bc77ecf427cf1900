// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QPointer>
#include <QStatusBar>
#include <QString>

class QWidget;

namespace tallowby {

// A message a window puts in its main window's status bar for as long as its
// cause lasts (a file changed by another program, a value stored otherwise
// than typed, a save): screen readers hear it as an alert, and Withdraw takes
// it away again, unless another message has taken its place meanwhile. A
// note goes with its owner.
class StatusNote {
public:
    StatusNote() = default;
    StatusNote(const StatusNote&) = delete;
    StatusNote& operator=(const StatusNote&) = delete;
    ~StatusNote() { Withdraw(); }

    // Shows `text` in the status bar of `from`'s window, in place of the note
    // shown before; a window without a status bar is sent the text as a
    // status tip.
    void Show(QWidget& from, const QString& text);
    void Withdraw();
    const QString& Text() const { return text_; }

private:
    QPointer<QStatusBar> bar_;
    QString text_;
};

}  // namespace tallowby
