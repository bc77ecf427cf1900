// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/celllook.h"

#include <algorithm>
#include <array>

#include "itemeditor/itemeditormodel.h"
#include "itemeditor/itemhint.h"

namespace tallowby {

namespace {
// Indexed by CellColour.
constexpr std::array<Rgb, 6> kColourTable{{
    {0, 0, 0},        // Black
    {255, 255, 0},    // Yellow
    {128, 128, 128},  // Gray
    {0, 0, 128},      // Navy
    {192, 192, 192},  // Silver
    {255, 0, 0},      // Red
}};

constexpr int kThickOutline = 5;
constexpr int kThinOutline = 1;

constexpr CellInsets kMarginAllRound{kHighlightMargin, kHighlightMargin, kHighlightMargin, kHighlightMargin};
}  // namespace

// The enumerator's value is the table index, so the enumerators and the table rows must keep the
// same order. A new colour needs a row at the matching position, or the lookup runs past the six
// entries.
Rgb ColourRgb(CellColour colour) { return kColourTable[static_cast<std::size_t>(colour)]; }

// The look is settled in two passes: selection, cover or emptiness choose a first colour and the
// insets, then overlap and real-area checks may turn only the colour red. A highlighted red cell
// thus keeps its margin and its selected flag.
CellLook GridCellLook(const ItemEditorModel& model, LocationKind kind, int column, int row) {
    // The belt has a grid too, but BeltCellLook paints it, so here it gets the default black look
    // like a kind without a grid.
    const LocationGrid* grid = kind == LocationKind::Belt ? nullptr : model.Locations().Grid(kind);
    if (!grid) return {};

    const int n = grid->CellCount(column, row);
    const bool placeHere = model.SelectedLocation() == kind;
    // The selected item's footprint, else that of another selected item
    // over the cell.
    const LocationGrid::Placement* selected = placeHere ? grid->PlacementOf(model.SelectedItem()) : nullptr;
    // The search runs when the primary item is missing or does not cover this cell. The first
    // selected item that covers it supplies the footprint whose edges are tested below.
    if (placeHere && !(selected && selected->Covers(column, row))) {
        for (const DiabloItem* item : model.SelectedItems()) {
            const LocationGrid::Placement* p = grid->PlacementOf(item);
            if (p && p->Covers(column, row)) {
                selected = p;
                break;
            }
        }
    }

    CellLook look;
    if (selected && selected->Covers(column, row)) {
        look.colour = CellColour::Yellow;
        look.selected = true;
        // Only cells on the footprint's outline get an inset, so the inner cells join into one
        // block. For a footprint at column 2, row 1 that is 2 wide and 3 high, cell (3, 3) meets 1
        // + 3 == 3 + 1 and 2 + 2 == 3 + 1, and is inset at the bottom and the right.
        if (row == selected->row) look.insets.top = kHighlightMargin;
        if (column == selected->column) look.insets.left = kHighlightMargin;
        if (selected->row + selected->rows == row + 1) look.insets.bottom = kHighlightMargin;
        if (selected->column + selected->columns == column + 1) look.insets.right = kHighlightMargin;
    } else if (placeHere && !model.SelectedItem() && model.SelectedColumn() == column && model.SelectedRow() == row) {
        look.colour = CellColour::Gray;
        look.insets = kMarginAllRound;
        look.selected = true;
    } else {
        look.colour = n > 0 ? CellColour::Navy : CellColour::Silver;
    }
    if (n > 1) look.colour = CellColour::Red;
    // An empty cell outside the real area stays silver; it turns red only once something covers
    // it.
    if (n > 0 && !grid->InRealArea(column, row)) look.colour = CellColour::Red;
    return look;
}

CellLook BeltCellLook(const ItemEditorModel& model, int column, int row) {
    const LocationGrid& belt = *model.Locations().Grid(LocationKind::Belt);
    const bool holdsItem = belt.CellItem(column, row) != nullptr;

    const bool onBelt = model.SelectedLocation() == LocationKind::Belt;
    const auto& selectedItems = model.SelectedItems();
    // The cell's item is compared by address with the selected items, so a second belt item of the
    // same type is not highlighted along with it.
    const bool holdsSelected =
        onBelt && holdsItem &&
        std::find(selectedItems.begin(), selectedItems.end(), belt.CellItem(column, row)) != selectedItems.end();

    CellLook look;
    // The selected place counts even when it is empty, which gives the gray cell; a cell found
    // through its item holds one and is therefore yellow.
    if ((onBelt && model.SelectedColumn() == column && model.SelectedRow() == row) || holdsSelected) {
        look.colour = holdsItem ? CellColour::Yellow : CellColour::Gray;
        look.insets = kMarginAllRound;
        look.selected = true;
    } else {
        look.colour = holdsItem ? CellColour::Navy : CellColour::Silver;
    }
    if (belt.CellCount(column, row) > 1) look.colour = CellColour::Red;
    return look;
}

std::vector<FootprintOutline> GridOutlines(const ItemEditorModel& model, LocationKind kind) {
    std::vector<FootprintOutline> outlines;
    const LocationGrid* grid = model.Locations().Grid(kind);
    if (!grid) return outlines;
    outlines.reserve(grid->Placements().size());
    for (const LocationGrid::Placement& p : grid->Placements())
        outlines.push_back({p.column, p.row, p.columns, p.rows});
    return outlines;
}

// Qualities without a case of their own, normal among them, fall through to white.
Rgb QualityNameRgb(unsigned itemQuality) {
    switch (itemQuality) {
    case quality::Magic: return {105, 105, 255};
    case quality::Set: return {0, 255, 0};
    case quality::Rare: return {255, 255, 100};
    case quality::Unique: return {199, 179, 119};
    default: return {255, 255, 255};
    }
}

std::vector<ItemLabel> GridLabels(const ItemEditorModel& model, LocationKind kind, const std::string& ear) {
    std::vector<ItemLabel> labels;
    const LocationGrid* grid = model.Locations().Grid(kind);
    if (!grid) return labels;
    ItemHintWords words;
    words.ear = ear;
    for (const LocationGrid::Placement& p : grid->Placements()) {
        // A placement without an item has no name to show, so there can be fewer labels than
        // outlines from GridOutlines.
        if (!p.item) continue;
        // An ear has no quality of its own to show.
        const unsigned shown = p.item->IsEar() ? quality::Normal : p.item->GetQuality();
        labels.push_back({{p.column, p.row, p.columns, p.rows}, ItemShownName(*p.item, words), QualityNameRgb(shown)});
    }
    return labels;
}

SlotLook BodySlotLook(const ItemEditorModel& model, int slot) {
    const ItemLocations& places = model.Locations();
    const bool holdsItem = places.BodySlotItem(slot) != nullptr;
    // For worn items the selected row holds the slot number, which is why it is compared with the
    // slot here.
    const bool isSelected = model.SelectedLocation() == LocationKind::Equipped && model.SelectedRow() == slot;

    SlotLook look;
    // An overlap hides the yellow or gray of a selected slot. The outline width is set apart from
    // the colour, so a selected red slot can still be told by its thick line.
    if (places.BodySlotCount(slot) > 1)
        look.colour = CellColour::Red;
    else if (isSelected)
        look.colour = holdsItem ? CellColour::Yellow : CellColour::Gray;
    else
        look.colour = holdsItem ? CellColour::Navy : CellColour::Silver;
    look.outlineWidth = isSelected ? kThickOutline : kThinOutline;
    return look;
}

}  // namespace tallowby
