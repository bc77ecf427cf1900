// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include "savefolder/itemsearch.h"

namespace tallowby {

class TItemEditForm;

// Selects in an item editor the item a search found: the entry of its list
// when that still holds the same record, else the first entry that does
// (the list changed since the search). Returns whether it was selected.
bool SelectFoundItem(TItemEditForm& editor, const FoundItem& found);

}  // namespace tallowby
