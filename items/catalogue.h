// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

// The item catalogue: the program's fixed knowledge of Diablo II items. It
// names every base type an ItemType value can hold and gives its grid
// footprint, names the qualities, the unique items (with the base type each
// belongs to), the sets and the gems, and holds the 27-byte template from which
// new gems and potions are made.
//
// Everything here is read-only data or a pure function of its arguments, apart
// from the two makers that read the clock when no time is given.
//
// Out-of-range arguments never reach outside a table: a text lookup with an
// index beyond its table returns a reference to one shared empty string, and a
// number lookup returns 0. Texts are returned by reference to storage that
// lives for the whole program.

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "items/diabloitem.h"
#include "items/itemrecord.h"

namespace tallowby {

// Grid cells an item covers: rows is its height, columns its width.
struct Footprint {
    int rows;
    int columns;

    friend bool operator==(const Footprint&, const Footprint&) = default;
};

// ---- Base types -------------------------------------------------------------

// One catalogue entry for each 9-bit ItemType value.
inline constexpr unsigned kItemTypeCount = 512;

// The catalogue holds a record for each base type it names, 0x000-0x168: its
// name, the number its list entry shows and its footprint. The numbers
// 0x169-0x1FF are unknown types. Only the low 9 bits of `type` are used, as in
// the record's ItemType field.

// The entry of a base type in the item editor's type list: its name, number
// and footprint, e.g. "Hand Axe (0x00):3x1"; "Unknown (0x169)" and so on for
// an unknown type.
const std::string& ItemTypeText(unsigned type);

// The name of a base type alone, as a user reads it where the number and
// footprint help nobody (Find Items, the hints): "Amulet"; "Unknown (0x169)"
// for an unknown type, whose number is all that tells it.
const std::string& ItemTypeName(unsigned type);

// The name and number alone, where the number tells types of one name apart
// (Check Character's findings): "Hand Axe (0x00)".
const std::string& ItemTypeNameAndNumber(unsigned type);

// Whether the base type is one of the game's: the catalogue names it
// (0x000-0x168) and it is not one of the numbers the game's tables leave
// unused ("Not translated").
bool IsKnownType(unsigned type);

// The cells a base type covers; 1 by 1 for an unknown type.
Footprint CatalogueFootprint(unsigned type);

// The base code of a base type, as records of 1.04-1.06 name it ("hax" for
// Hand Axe, 0x000); empty for the types 0x169-0x1FF, which the game's tables
// lack. Only the low 9 bits of `type` are used.
const std::string& BaseCodeOfType(unsigned type);

// The base type of a base code: the three letters, or the four a record
// holds (the fourth a space). None for a code the catalogue does not know.
std::optional<unsigned> TypeOfBaseCode(std::string_view code);

// The catalogue entry of an item's base type, as ItemTypeText gives it; for a
// base code the catalogue does not know, "Unknown (" the code ")".
std::string ItemTypeTextOf(const DiabloItem& item);
// The name of an item's base type, as ItemTypeName gives it; for a base code
// the catalogue does not know, "Unknown (" the code ")".
std::string ItemTypeNameOf(const DiabloItem& item);
std::string ItemTypeNameAndNumberOf(const DiabloItem& item);

// CatalogueFootprint of all 512 base types, indexed by ItemType; computed on
// first use.
const std::array<Footprint, kItemTypeCount>& FootprintTable();

// The cells an item covers in a grid: 1 by 1 when the one-square display option
// is on or the item is an ear (whose ItemType bits mean something else), else
// the footprint of its base type.
Footprint ItemFootprint(const DiabloItem& item, bool oneSquareItems);

// ---- Qualities --------------------------------------------------------------

inline constexpr unsigned kQualityCount = 8;

// The text of a Quality value 0-7, in the order of the quality list:
// "Cracked", "Damaged", "Normal", "Superior", "Magic (blue name)",
// "Set item (green name)", "Rare item (yellow name)", "Unique Item (gold name)".
const std::string& QualityText(unsigned quality);
// The same as the quality list shows it, in the user's language.
Text QualityListEntry(unsigned quality);

// ---- Unique items -----------------------------------------------------------

// Unique items have indices 0-128; an item of Quality 7 names its unique by
// that index in UniqueSetId.
inline constexpr unsigned kUniqueCount = 129;
// The list shown to the user adds index 129, "Not a unique item".
inline constexpr unsigned kUniqueListSize = 130;
inline constexpr unsigned kNotAUniqueIndex = 129;

// The name of unique index 0-129 (129 is "Not a unique item").
const std::string& UniqueName(unsigned index);
// The entry of the unique list: the item's name, or the message of index 129.
Text UniqueListEntry(unsigned index);

// The ItemType of the base item of unique index 0-128.
unsigned UniqueBaseType(unsigned index);

// The first unique index whose base type is `type`, searching from `start`
// (taken modulo 129) upward and continuing from 0 after 128; nothing if no
// unique has that base type. `start` is normally the item's current
// UniqueSetId (0-255).
std::optional<unsigned> FindUniqueOfType(unsigned type, unsigned start);

// ---- Sets -------------------------------------------------------------------

// The set list: ids 0-15 name a set ("Civerb" ... "Arcanna"); entry 16 is empty.
inline constexpr unsigned kSetListSize = 17;

const std::string& SetName(unsigned index);

// ---- Gems -------------------------------------------------------------------

// Gem kinds: 0 "None", then "Amethyst", "Topaz", "Saphirre", "Emerald", "Ruby",
// "Diamond", "Skull". Each kind 1-7 owns five consecutive base types, one per
// grade, starting at GemBaseType(kind).
inline constexpr unsigned kGemKindCount = 8;

const std::string& GemKindText(unsigned kind);
// The entry of the gem kind list: the gem's name, or the message of kind 0.
Text GemKindListEntry(unsigned kind);

// The ItemType of a kind's grade-0 gem (0x13C for Amethyst ... 0x164 for
// Skull); 0 for kind 0 "None".
unsigned GemBaseType(unsigned kind);

// Gem grades 0-4: "Chipped", "Flawed", "Normal", "Flawless", "Perfect".
inline constexpr unsigned kGemGradeCount = 5;

const std::string& GemGradeText(unsigned grade);
Text GemGradeListEntry(unsigned grade);

// A gem's own Quality 0-3: "Cracked", "Damaged", "Normal", "Superior".
inline constexpr unsigned kGemQualityCount = 4;

const std::string& GemQualityText(unsigned quality);
Text GemQualityListEntry(unsigned quality);

// The ItemType of a gem: GemBaseType(kind) + grade, for kind 1-7 and grade
// 0-4. Neither argument is checked; a kind outside 1-7 contributes base 0.
unsigned GemItemType(unsigned kind, unsigned grade);

// A gem's kind and grade read back from its ItemType: the kind is the number of
// kinds 1-7 whose base type is at most `itemType`, and the grade is the
// distance from that kind's base type. Codes past a kind's five grades (the
// potions 0x15A-0x163 after Diamond) give that kind with a grade above 4, and
// codes below 0x13C give kind 0 with the code itself as grade.
struct DecodedGem {
    unsigned kind;
    unsigned grade;

    friend bool operator==(const DecodedGem&, const DecodedGem&) = default;
};

DecodedGem DecodeGem(unsigned itemType);

// ---- New items --------------------------------------------------------------

// The record every new item starts from: an identified, normal-quality Perfect
// Skull (0x168) set in a socket, MagicStrength 23.
extern const ItemRecord kNewItemTemplate;

// A record for a new gem: the template with bytes 18 to 24 replaced by the low
// 8 bits of successive draws of a generator seeded with `seconds`. Equal seeds
// give equal records. The caller then sets the gem's type and quality.
ItemRecord MakeGemRecord(std::time_t seconds);
// As above, seeded with the current time.
ItemRecord MakeGemRecord();

// A record for a new gem set into a host of `hostKind`: a 31-byte host of
// 1.04-1.06 takes a 15-byte simple record, identified and in a socket, of the
// Perfect Skull's code (the caller then sets the gem's type, which writes its
// code), as the game of those releases writes gems; a 27-byte host takes
// MakeGemRecord(seconds).
ItemRecord MakeGemRecordFor(RecordKind hostKind, std::time_t seconds);

// A new Full Rejuvenation potion (0x113), MagicStrength 99, with magic values
// drawn from a generator seeded with `seconds`. It lies in a socket until the
// caller places it.
ItemPtr MakeNewPotion(std::time_t seconds);
// As above, seeded with the current time.
ItemPtr MakeNewPotion();

}  // namespace tallowby
