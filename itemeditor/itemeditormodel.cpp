// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/itemeditormodel.h"

#include <algorithm>
#include <limits>

#include "base/dialogs.h"
#include "savefile/characterdocument.h"
#include "savefile/numberconversion.h"

namespace tallowby {

namespace {
// An item's top-left corner lies in rows 0 to 3 (the record's row field has
// 2 bits); a click on row 4 names row 3 as the place.
constexpr int kLastCornerRow = 3;
// The corpse takes no more items once it holds this many.
constexpr std::size_t kCorpseCapacity = ItemLocations::kCorpseRows;

// Hexadecimal digits of either case with a value that fits in 32 bits.
std::optional<std::uint32_t> HexToDword(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// A number box: its field and the range it takes.
struct NumberRule {
    std::int64_t min;
    std::int64_t max;
    ItemEditorModel::Typed outside;
    unsigned (*get)(const DiabloItem&);
    void (*set)(DiabloItem&, std::uint32_t);
};

const NumberRule& RuleOf(ItemEditorModel::NumberBox box) {
    using M = ItemEditorModel;
    constexpr auto kAny = std::numeric_limits<std::int64_t>::min();
    static const NumberRule rules[] = {
        {kAny, M::kMaxDurability, M::Typed::TooBig,
         [](const DiabloItem& i) { return static_cast<unsigned>(i.GetCurrentDurability()); },
         [](DiabloItem& i, std::uint32_t v) { i.SetCurrentDurability(v); }},
        {kAny, M::kMaxDurability, M::Typed::TooBig,
         [](const DiabloItem& i) { return static_cast<unsigned>(i.GetMaxDurability()); },
         [](DiabloItem& i, std::uint32_t v) { i.SetMaxDurability(v); }},
        {kAny, M::kMaxQuantity, M::Typed::TooBig,
         [](const DiabloItem& i) { return static_cast<unsigned>(i.GetQuantity()); },
         [](DiabloItem& i, std::uint32_t v) { i.SetQuantity(v); }},
        {M::kMinLevelRestriction, M::kMaxLevelRestriction, M::Typed::OutOfRange,
         [](const DiabloItem& i) { return static_cast<unsigned>(i.GetMagicStrength()); },
         [](DiabloItem& i, std::uint32_t v) { i.SetMagicStrength(v); }},
    };
    return rules[static_cast<std::size_t>(box)];
}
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

bool ItemEditorModel::RefuseUnwearable(const DiabloItem& item, Dialogs& dialogs) {
    if (item.CanLieAt(selectedLocation_)) return false;
    dialogs.Message(MessageId::CannotBeWorn, MessageId::ErrorCaption);
    selectionChanged();
    return true;
}

DiabloItem* ItemEditorModel::PutItemIntoSelectedSlot(ItemPtr item, Dialogs& dialogs) {
    if (!item) return nullptr;
    // A full corpse, and a body slot the item's record cannot name, refuse
    // before anything is removed, so the lists stay as they were.
    if (RefuseFullCorpse(dialogs) || RefuseUnwearable(*item, dialogs)) return nullptr;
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
    if (RefuseFullCorpse(dialogs) || RefuseUnwearable(*item, dialogs)) return nullptr;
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

ItemPtr ItemEditorModel::CopySelectedItem() const { return selectedItem_ ? selectedItem_->Clone() : nullptr; }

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

namespace tallowby {

// --- The selected item's properties ---------------------------------------------

bool ItemEditorModel::changeSelected(const std::function<void(DiabloItem&)>& edit) {
    if (!selectedItem_) return false;
    DiabloItem& item = *selectedItem_;
    document_.Change([&] { edit(item); });
    return true;
}

std::int64_t ItemEditorModel::MaxOf(NumberBox box) const {
    const std::int64_t max = RuleOf(box).max;
    // The 31-byte record's quantity has 9 bits: a larger number would not be
    // stored as typed.
    if (box != NumberBox::Quantity || !selectedItem_) return max;
    return std::min<std::int64_t>(max, selectedItem_->Layout().quantity.LowBits());
}

ItemEditorModel::Typed ItemEditorModel::SetNumber(NumberBox box, std::string_view typed) {
    if (!selectedItem_) return Typed::NoItem;
    const auto value = ToInteger(typed);
    if (!value) return Typed::NotANumber;
    const NumberRule& rule = RuleOf(box);
    if (*value < rule.min || *value > MaxOf(box)) return rule.outside;
    changeSelected([&](DiabloItem& item) {
        if (*value != static_cast<std::int64_t>(rule.get(item))) rule.set(item, static_cast<std::uint32_t>(*value));
    });
    return Typed::Stored;
}

ItemEditorModel::Typed ItemEditorModel::SetMagicValue(int which, std::string_view digits) {
    if (!selectedItem_) return Typed::NoItem;
    const auto value = HexToDword(digits);
    if (!value) return Typed::NotANumber;
    changeSelected([&](DiabloItem& item) {
        if (which == 1)
            item.SetMagicDWORD1(*value);
        else
            item.SetMagicDWORD2(*value);
    });
    return Typed::Stored;
}

void ItemEditorModel::SetItemType(unsigned type) {
    changeSelected([&](DiabloItem& item) { item.SetItemType(type); });
}
void ItemEditorModel::SetSocketed(bool on) {
    changeSelected([&](DiabloItem& item) { item.SetSocketed(on); });
}
void ItemEditorModel::SetIdentified(bool on) {
    changeSelected([&](DiabloItem& item) { item.SetIdentified(on); });
}
void ItemEditorModel::SetNewbie(bool on) {
    changeSelected([&](DiabloItem& item) { item.SetNewbie(on); });
}

bool ItemEditorModel::SetQuality(unsigned itemQuality) {
    if (!selectedItem_) return false;
    std::optional<unsigned> unique;
    if (itemQuality == quality::Unique) {
        unique = FindUniqueOfType(selectedItem_->GetItemType(), selectedItem_->GetUniqueSetId());
        if (!unique) return false;
    }
    changeSelected([&](DiabloItem& item) {
        item.SetQuality(itemQuality);
        if (unique) item.SetUniqueSetId(*unique);
    });
    return true;
}

void ItemEditorModel::ChooseUnique(unsigned index) {
    changeSelected([&](DiabloItem& item) {
        if (index == kNotAUniqueIndex) {
            item.SetQuality(quality::Normal);
            return;
        }
        // Whatever the item was, it becomes the unique's base type.
        item.SetItemType(UniqueBaseType(index));
        item.SetUniqueSetId(index);
        item.SetQuality(quality::Unique);
    });
}

void ItemEditorModel::ChooseSet(unsigned index) {
    changeSelected([&](DiabloItem& item) { item.SetUniqueSetId(index); });
}

void ItemEditorModel::ChooseGemKind(int row, unsigned kind, std::optional<unsigned> shownGrade,
                                    std::optional<unsigned> shownSubQuality) {
    if (row < 0) return;
    changeSelected([&](DiabloItem& item) {
        if (kind == 0) {
            item.RemoveGem(row);
            return;
        }
        const auto at = static_cast<std::size_t>(row);
        // A 31-byte host of 1.04-1.06 gets a 15-byte gem record, as the game
        // of those releases writes gems.
        if (item.GetGems().size() <= at) item.AddGem(MakeGemRecordFor(item.Kind(), std::time(nullptr)));
        DiabloItem& gem = *item.GetGems()[std::min(at, item.GetGems().size() - 1)];
        gem.SetItemType(GemItemType(kind, shownGrade.value_or(kNewGemGrade)));
        gem.SetQuality(shownSubQuality.value_or(kNewGemSubQuality));
    });
}

void ItemEditorModel::ChooseGemGrade(int row, unsigned kind, unsigned grade) {
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || !selectedItem_ || at >= selectedItem_->GetGems().size()) return;
    changeSelected([&](DiabloItem& item) { item.GetGems()[at]->SetItemType(GemItemType(kind, grade)); });
}

void ItemEditorModel::ChooseGemSubQuality(int row, unsigned subQuality) {
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || !selectedItem_ || at >= selectedItem_->GetGems().size()) return;
    changeSelected([&](DiabloItem& item) { item.GetGems()[at]->SetQuality(subQuality); });
}

std::optional<unsigned> ItemEditorModel::UniqueListEntry(const DiabloItem& item) {
    if (item.GetQuality() != quality::Unique) return kNotAUniqueIndex;
    // After a change of type, a unique of another type is no longer what the item is.
    const unsigned unique = item.GetUniqueSetId();
    if (item.IsEar() || (unique < kUniqueCount && UniqueBaseType(unique) == item.GetItemType())) return unique;
    return std::nullopt;
}

std::optional<unsigned> ItemEditorModel::SetListEntry(const DiabloItem& item) {
    if (item.IsEar() || item.GetQuality() != quality::Set) return std::nullopt;
    return item.GetUniqueSetId() & 15;
}

}  // namespace tallowby
