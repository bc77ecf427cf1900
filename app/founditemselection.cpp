// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/founditemselection.h"

#include <algorithm>

#include "itemeditor/titemeditform.h"
#include "savefile/characterdocument.h"

namespace tallowby {

namespace {

// Finds a search result again in an open item editor and selects it there. The stored list index
// is tried first, then the whole list is searched for an item whose raw bytes are equal to the
// stored ones. A corpse item is selected by its index, others by the place they hold now.
bool SameRecord(const DiabloItem& item, const FoundItem& found) {
    return std::equal(item.Raw().begin(), item.Raw().end(), found.raw.begin(), found.raw.end());
}

}  // namespace

bool SelectFoundItem(TItemEditForm& editor, const FoundItem& found) {
    ItemEditorModel& model = editor.Model();
    const ItemList& list = found.onCorpse ? model.Document().CorpseItems() : model.Document().Items();
    std::size_t index = found.index;
    // The range test comes first: index 7 in a list of 5 is never read.
    if (index >= list.size() || !SameRecord(*list[index], found)) {
        const auto same =
            std::find_if(list.begin(), list.end(), [&](const ItemPtr& i) { return SameRecord(*i, found); });
        if (same == list.end()) return false;
        index = static_cast<std::size_t>(same - list.begin());
    }
    if (found.onCorpse) return model.SelectCorpseRow(static_cast<int>(index));
    // The place is read from the item itself, as it may have moved since the search.
    const ItemLocation at = list[index]->GetLocation();
    switch (at.kind) {
    case LocationKind::Stash:
    case LocationKind::Inventory:
    case LocationKind::Cube: return model.SelectGridCell(at.kind, at.column, at.row);
    case LocationKind::Belt: return model.SelectBeltCell(at.column, at.row);
    case LocationKind::Equipped: return model.SelectBodySlot(at.row);
    case LocationKind::Socket:
    case LocationKind::Corpse: break;
    }
    return false;
}

}  // namespace tallowby
