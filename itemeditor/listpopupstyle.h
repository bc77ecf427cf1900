// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QProxyStyle>

namespace tallowby {

// The program's style, except that a drop-down list opens as a list below
// its box that shows the list's number of visible entries and scrolls the
// rest, rather than as a menu over the box that may fill the whole screen.
class ListPopupStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace tallowby
