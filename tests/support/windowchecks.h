// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace tallowby::test {

// Checks of a window's quality for window tests: what a screen reader cannot
// name and what the user cannot read in full. Each returns one line per fault,
// naming the widget by class, object name and the path of its parents, so a
// test can print the list. Only widgets visible within `root` count (call them
// on a shown window).

// Every control below `root` (buttons, check boxes, radio buttons, tool
// buttons, edits, combo boxes, spin boxes, list and table views, text views,
// the item editor's grids and slot shapes) whose accessible interface has no
// name.
std::vector<std::string> ControlsWithoutAccessibleName(const QWidget& root);

// Every text below `root` that needs more room than it has, measured with the
// widget's own font: labels, buttons, check boxes, radio buttons, group box
// titles, a combo box's current text and its entries against its popup, table
// and list items against their column, tab texts, and a child window's title
// against its title bar; and every control that reaches past its parent's
// edge, where part of it cannot be seen.
std::vector<std::string> ClippedTexts(const QWidget& root);

// Keys ("&" in a text) that two visible labels, buttons, check boxes, group
// boxes or menu bar titles of `root` share, so that Alt and the key reaches
// only one of them (each child window of a workspace with the menu bar of
// its frame); and labels with a key but no buddy to take the focus.
std::vector<std::string> MnemonicClashes(const QWidget& root);
// The same among the items of one menu.
std::vector<std::string> MenuMnemonicClashes(const QMenu& menu);

// A widget's description as the lists above give it: class 'name' (parents).
std::string Describe(const QWidget& widget);

}  // namespace tallowby::test
