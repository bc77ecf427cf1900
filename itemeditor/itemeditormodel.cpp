// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/itemeditormodel.h"

#include <algorithm>

#include "platform/dialogs.h"
#include "savefile/characterdocument.h"

namespace tallowby {

namespace {
// An item's top-left corner lies in rows 0 to 3 (the record's row field has
// 2 bits); a click on row 4 names row 3 as the place.
constexpr int kLastCornerRow = 3;
// The corpse takes no more items once it holds this many.
constexpr std::size_t kCorpseCapacity = ItemLocations::kCorpseRows;
}  // namespace

ItemEditorModel::ItemEditorModel(CharacterDocument& document, bool oneSquareItems)
    : document_(document), oneSquareItems_(oneSquareItems) {
    RebuildLocationGrids();
}

void ItemEditorModel::RebuildLocationGrids() {
    locations_.Rebuild(document_.Items(), document_.CorpseItems(), oneSquareItems_);
}

void ItemEditorModel::selectionChanged() {
    RebuildLocationGrids();
    if (selectionChanged_) selectionChanged_();
}

GridCell* ItemEditorModel::currentCell(LocationKind kind) {
    switch (kind) {
    case LocationKind::Stash: return &stashCell_;
    case LocationKind::Inventory: return &inventoryCell_;
    case LocationKind::Cube: return &cubeCell_;
    case LocationKind::Belt: return &beltCell_;
    default: return nullptr;
    }
}

GridCell ItemEditorModel::CurrentCell(LocationKind kind) const {
    const GridCell* cell = const_cast<ItemEditorModel*>(this)->currentCell(kind);
    return cell ? *cell : GridCell{};
}

bool ItemEditorModel::SelectGridCell(LocationKind kind, int column, int row) {
    if (kind != LocationKind::Stash && kind != LocationKind::Inventory && kind != LocationKind::Cube) return false;
    const LocationGrid& grid = *locations_.Grid(kind);
    if (!grid.Holds(column, row)) return false;

    *currentCell(kind) = {column, row};
    selectedLocation_ = kind;
    selectedRow_ = std::min(row, kLastCornerRow);
    selectedColumn_ = column;
    selectedItem_ = grid.CellItem(column, row);
    if (selectedItem_) {
        const ItemLocation at = selectedItem_->GetLocation();
        selectedLocation_ = at.kind;
        selectedRow_ = at.row;
        selectedColumn_ = at.column;
    }
    selectionChanged();
    return true;
}

bool ItemEditorModel::SelectBeltCell(int column, int row) {
    const LocationGrid& belt = *locations_.Grid(LocationKind::Belt);
    if (!belt.Holds(column, row)) return false;

    beltCell_ = {column, row};
    selectedLocation_ = LocationKind::Belt;
    selectedRow_ = row;
    selectedColumn_ = column;
    selectedItem_ = belt.CellItem(column, row);
    selectionChanged();
    return true;
}

bool ItemEditorModel::SelectBodySlot(int slot) {
    if (slot < 0 || slot >= ItemLocations::kBodySlotCount) return false;

    selectedLocation_ = LocationKind::Equipped;
    selectedRow_ = slot;
    selectedColumn_ = 0;
    selectedItem_ = locations_.BodySlotItem(slot);
    selectionChanged();
    return true;
}

bool ItemEditorModel::SelectCorpseRow(int row) {
    if (row < 0 || row >= ItemLocations::kCorpseRows) return false;

    const ItemList& corpse = document_.CorpseItems();
    const auto index = static_cast<std::size_t>(row);
    selectedLocation_ = LocationKind::Corpse;
    selectedItem_ = index < corpse.size() ? corpse[index].get() : nullptr;
    selectedRow_ = row;
    selectedColumn_ = 0;
    selectionChanged();
    return true;
}

bool ItemEditorModel::CorpseRefuses() const {
    if (selectedLocation_ != LocationKind::Corpse) return false;
    const ItemList& corpse = document_.CorpseItems();
    const bool selectedOnCorpse = selectedItem_ && std::any_of(corpse.begin(), corpse.end(), [this](const ItemPtr& i) {
                                      return i.get() == selectedItem_;
                                  });
    // What the corpse holds once the selected item has made room.
    return corpse.size() - (selectedOnCorpse ? 1 : 0) >= kCorpseCapacity;
}

bool ItemEditorModel::RefuseFullCorpse(Dialogs& dialogs) {
    if (!CorpseRefuses()) return false;
    dialogs.Message(MessageId::CorpseFull, MessageId::ErrorCaption);
    selectionChanged();
    return true;
}

DiabloItem* ItemEditorModel::PutItemIntoSelectedSlot(ItemPtr item, Dialogs& dialogs) {
    if (!item) return nullptr;
    // A full corpse refuses before anything is removed, so the lists stay as they were.
    if (RefuseFullCorpse(dialogs)) return nullptr;
    if (selectedItem_) RemoveSelectedItem();

    item->SetLocation(selectedLocation_, selectedRow_, selectedColumn_);
    DiabloItem* const placed = item.get();
    if (selectedLocation_ == LocationKind::Corpse) {
        ItemList& corpse = document_.CorpseItems();
        if (corpse.empty()) dialogs.Message(MessageId::CorpseWarning, MessageId::CorpseWarningCaption);
        const auto index = static_cast<std::size_t>(selectedRow_);
        if (selectedRow_ >= 0 && index < corpse.size()) {
            corpse.insert(corpse.begin() + selectedRow_, std::move(item));
        } else {
            corpse.push_back(std::move(item));
            // The selected row follows the item to the end of the list.
            selectedRow_ = static_cast<int>(corpse.size() - 1);
        }
    } else {
        document_.Items().push_back(std::move(item));
        // The selected place follows the item to where its record puts it:
        // an ear given the belt or a body slot lies in the inventory, and an
        // item put before any place was chosen keeps its own corner.
        const ItemLocation at = placed->GetLocation();
        selectedLocation_ = at.kind;
        selectedRow_ = at.row;
        selectedColumn_ = at.column;
        if (GridCell* cell = currentCell(at.kind)) *cell = {at.column, at.row};
    }

    selectedItem_ = placed;
    selectionChanged();
    return placed;
}

DiabloItem* ItemEditorModel::ReplaceSelectedItem(ItemPtr item, Dialogs& dialogs) {
    if (!item) return nullptr;
    if (RefuseFullCorpse(dialogs)) return nullptr;
    DiabloItem* placed = nullptr;
    document_.Change([&] {
        RemoveSelectedItem();
        placed = PutItemIntoSelectedSlot(std::move(item), dialogs);
    });
    return placed;
}

bool ItemEditorModel::RemoveSelectedItem() {
    if (!selectedItem_) return false;

    ItemList& list = selectedLocation_ == LocationKind::Corpse ? document_.CorpseItems() : document_.Items();
    const auto found =
        std::find_if(list.begin(), list.end(), [this](const ItemPtr& item) { return item.get() == selectedItem_; });
    document_.Change([&] {
        if (found != list.end()) list.erase(found);  // releases the item and its gems
        selectedItem_ = nullptr;
        RebuildLocationGrids();
    });
    return true;
}

DiabloItem* ItemEditorModel::NewPotionInSelectedSlot(Dialogs& dialogs) {
    return NewPotionInSelectedSlot(dialogs, std::time(nullptr));
}

DiabloItem* ItemEditorModel::NewPotionInSelectedSlot(Dialogs& dialogs, std::time_t seconds) {
    return ReplaceSelectedItem(MakeNewPotion(seconds), dialogs);
}

ItemPtr ItemEditorModel::CopySelectedItem() const {
    return selectedItem_ ? selectedItem_->Clone() : nullptr;
}

ItemPtr ItemEditorModel::CutSelectedItem() {
    ItemPtr copy = CopySelectedItem();
    RemoveSelectedItem();
    return copy;
}

void ItemEditorModel::PasteIntoSelectedSlot(const DiabloItem* held, Dialogs& dialogs) {
    if (!held) return;
    ReplaceSelectedItem(held->Clone(), dialogs);
}

}  // namespace tallowby
