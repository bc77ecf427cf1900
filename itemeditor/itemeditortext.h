// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

// Texts the item editor shows: its messages and the entries of the corpse list.
namespace tallowby::editortext {

inline constexpr const char* CorpseWarning =
    "If you die while you have a corpse there is no second corpse produced. (you can lose stuff)";
inline constexpr const char* CorpseWarningCaption = "WARNING";
inline constexpr const char* CorpseFull = "Corpse is full -- can't add more items to it";
inline constexpr const char* CorpseFullCaption = "Error";
// A simple item or an ear of 1.04-1.06 put into a body slot: its record has
// no worn slot to say so.
inline constexpr const char* CannotBeWorn = "This item cannot be worn: its record has no body slot";
inline constexpr const char* CannotBeWornCaption = "Error";

// Appended to an ear's name to form its description.
inline constexpr const char* EarDescriptionSuffix = "'s ear";
// The corpse list entry for a row without an item (an ear is listed by its
// name followed by EarDescriptionSuffix).
inline constexpr const char* EmptyCorpseRow = "Empty space";

}  // namespace tallowby::editortext
