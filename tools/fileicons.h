// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QPixmap>

namespace tallowby {

// The icons file managers show for the two file types: a sheet of parchment
// with a folded corner, bearing the program's shield for a character save and
// a gem for an item file. Drawn on a 64 x 64 grid and scaled to any size.
class FileIcons {
public:
    static QPixmap SavePixmap(int size);
    static QPixmap ItemFilePixmap(int size);
};

}  // namespace tallowby
