// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QIcon>

namespace tallowby {

// The pictures of the tool bar buttons and the program's icon, drawn by the
// program itself. Each tool bar picture is 20 x 20 with a normal look and a
// greyed disabled look.
class ToolBarIcons {
public:
    enum class Picture { Open, Save, Cut, Copy, Paste, Exit };
    static QIcon Icon(Picture picture);
    static QIcon ProgramIcon();
    static QPixmap ProgramPixmap(int size);
};

}  // namespace tallowby
