// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "platform/statusnote.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QWidget>

namespace tallowby {

void StatusNote::Show(QWidget& from, const QString& text) {
    Withdraw();
    text_ = text;
    bar_ = from.window()->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar_) {
        QStatusTipEvent tip(text);
        QCoreApplication::sendEvent(&from, &tip);
        return;
    }
    bar_->showMessage(text);
    // Read out at once, as a message box's text would be.
    bar_->setAccessibleDescription(text);
    QAccessibleEvent alert(bar_.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void StatusNote::Withdraw() {
    if (bar_ && !text_.isEmpty() && bar_->currentMessage() == text_) {
        bar_->clearMessage();
        bar_->setAccessibleDescription(QString());
    }
    bar_.clear();
    text_.clear();
}

}  // namespace tallowby
