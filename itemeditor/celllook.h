// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "items/diabloitem.h"

namespace tallowby {

class ItemEditorModel;

// How the item editor paints its places, decided without a window. Every grid
// cell is first filled black; the cell's rectangle, moved inwards by the
// insets, is then filled with the look's colour.

// The six colours of the item editor's areas.
enum class CellColour { Black, Yellow, Gray, Navy, Silver, Red };

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The red, green and blue values of a colour.
Rgb ColourRgb(CellColour colour);

// The footprint of a dragged item under the pointer: green where the item
// fits, magenta and crossed where it does not. Neither is a colour of the
// places, and a white line edged in black frames the footprint, so it
// shows on every cell.
inline constexpr Rgb kDropFitsRgb{0, 200, 0};
inline constexpr Rgb kDropRefusedRgb{255, 0, 255};

// Pixels by which each edge of a cell's rectangle moves inwards.
struct CellInsets {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    friend bool operator==(const CellInsets&, const CellInsets&) = default;
};

// The black margin around a highlighted place.
inline constexpr int kHighlightMargin = 5;

struct CellLook {
    CellColour colour = CellColour::Black;
    CellInsets insets;
    // The cell belongs to the selected place: a cell whose colour shows an
    // overlap or the edge (red) then carries a yellow mark inside its margin.
    bool selected = false;

    friend bool operator==(const CellLook&, const CellLook&) = default;
};

struct SlotLook {
    CellColour colour = CellColour::Silver;
    int outlineWidth = 1;

    friend bool operator==(const SlotLook&, const SlotLook&) = default;
};

// A cell of the stash, inventory or cube grid. While the selected place lies
// in this grid, every cell of each selected item is highlighted, whatever
// other items lie over it, as one yellow block with a margin along its
// outline; with no item selected, the selected place itself is gray with a
// margin all round. Other cells are navy when covered and silver when empty;
// overlaps, and items outside the game's own area, are red. Black for a kind
// without a grid.
CellLook GridCellLook(const ItemEditorModel& model, LocationKind kind, int column, int row);

// A belt cell: only the selected place and the cells of the selected items
// are highlighted (yellow or gray, margin all round) and only while the
// selected place is on the belt; red where items overlap.
CellLook BeltCellLook(const ItemEditorModel& model, int column, int row);

// The footprint of one item on a grid, in cells, as it is outlined so that
// neighbouring items stay apart.
struct FootprintOutline {
    int column = 0;
    int row = 0;
    int columns = 1;
    int rows = 1;

    friend bool operator==(const FootprintOutline&, const FootprintOutline&) = default;
};

// The name each item shows in its footprint, in the colour of its quality
// as the game names it: white, blue for magic, green for set, yellow for
// rare, gold for unique items (on a black ground, legible on every cell
// colour).
struct ItemLabel {
    FootprintOutline at;
    std::string name;  // UTF-8, whole: the window shortens it to fit
    Rgb colour;

    friend bool operator==(const ItemLabel&, const ItemLabel&) = default;
};
Rgb QualityNameRgb(unsigned quality);
// The labels of the items a grid shows, in the order they were placed (the
// last drawn on top); `ear` is the pattern of an ear's name ("%1's ear").
std::vector<ItemLabel> GridLabels(const ItemEditorModel& model, LocationKind kind, const std::string& ear);

// The width of the black line drawn inside every item's footprint.
inline constexpr int kFootprintOutlineWidth = 2;

// The outline of every item shown on the grid of `kind`, in the order the
// items were placed; empty for a kind without a grid.
std::vector<FootprintOutline> GridOutlines(const ItemEditorModel& model, LocationKind kind);

// A body-slot shape: red when items overlap in the slot, else yellow or gray
// while it is the selected place, else navy or silver. Its outline is thick
// while it is the selected place.
SlotLook BodySlotLook(const ItemEditorModel& model, int slot);

}  // namespace tallowby
