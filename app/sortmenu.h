// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

class QMenu;
class QTableView;

namespace tallowby {

// Adds "Sort by" to a table's context menu: one entry for each column, the
// column the table is sorted by checked, chosen again it turns the order
// round. So a table sorts from the keyboard (the menu key, Shift+F10), where
// its header's clicks cannot be reached.
void AddSortMenu(QMenu& menu, QTableView& view);

}  // namespace tallowby
