// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "items/diabloitem.h"

namespace tallowby {

class CharacterDocument;

// What kind of problem a finding is; KindName gives the stable name scripts see.
enum class FindingKind {
    LevelExperience,  // level and experience do not match
    GoldLimit,        // gold above the limit of the character's level
    Overlap,          // an item shares cells with another item
    OutsideArea,      // an item covers cells outside the game's own area
    SharedBodySlot,   // two items are worn in one body slot
    CorpseOverfull,   // the corpse holds more items than the game's corpse does
    UnknownItemType,  // the catalogue does not know the item's base type
    DamagedFile,      // the file as loaded is cut short or lacks records it announces
    ValueRange,       // a value the game never makes: a negative attribute or point count, life or mana too large
    AboveMaximum,     // current life, mana or stamina above its maximum
    NoCurrentLife,    // a character that is not dead without current life
    SkillNotOpen,     // a skill with points the character could not have learnt (level, required skill)
    SkillPoints,      // more skill points spent and unspent than the level and quests give
    StatPoints,       // more stat points on the attributes and unspent than the level and quests give
    MaximumBelow,     // a maximum of life, mana or stamina below what the game gives
    WrongBodySlot,    // a worn item in a body slot its base type is not worn in
    NotForBelt,       // an item in the belt that is no potion or scroll
    UnnamedItemType,  // a base type the game's tables hold without a name
    NewerRecords,     // records of 1.04-1.06, which 1.00-1.03 cannot read
};

// How the game takes what a finding describes: it refuses the character or
// crashes on it, or it loads it (changing the value as it loads, or carrying
// a value it would never have made itself). Every kind has one severity.
enum class Severity {
    Refused,
    Note,
};

// The severity of a kind, and its stable name for scripts: "refused" or "note".
Severity SeverityOf(FindingKind kind);
const char* SeverityName(Severity severity);

// Which of the document's lists an item of a finding belongs to.
enum class FindingList { None, Items, CorpseItems };

// One problem the game is known to refuse or crash on: what it is and where,
// in words ("what, where"), and the same machine-readably.
struct Finding {
    FindingKind kind;
    Text what;   // names the item (its base type) or the field
    Text where;  // the place of the item, or the sheet's field
    // The sheet's field ("level", "gold", "stashGold"); empty for an item.
    std::string field;
    // The item: its list, index in that list, and gem index (-1: the item itself).
    FindingList list = FindingList::None;
    int index = -1;
    int gem = -1;
    // The item's location as its record gives it; none for a field.
    std::optional<ItemLocation> location;

    Severity severity() const { return SeverityOf(kind); }

    // "what, where": the line the windows and the command-line tool print,
    // and that line in English.
    Text LineText() const { return Text(MessageId::FindingLine, {what, where}); }
    std::string Line() const { return LineText().English(); }
};

// The check of a character against what the game is known to refuse or crash
// on, from what the editor itself knows: experience and level that do not
// match, gold above the level's limit, items overlapping or lying outside the
// game's area of their grid, two items in one body slot, a corpse holding more
// items than the game's, base types the catalogue does not know, and a file
// the last load found damaged; and, as notes, values the game never makes. It
// reads the document and changes nothing. Each rule is one function; the
// findings come in rule order, items in list order, every note after every
// refused finding.
class GameCheck {
public:
    static std::vector<Finding> Run(const CharacterDocument& document);

    // The stable name of a kind: "level-experience", "gold-limit", "overlap",
    // "outside-area", "body-slot", "corpse-overfull", "unknown-type",
    // "damaged-file", "value-range", "above-maximum", "no-current-life", "wrong-body-slot",
    // "not-for-belt", "unnamed-type", "newer-records".
    static const char* KindName(FindingKind kind);

    // The rules.
    static void LevelAndExperience(const CharacterDocument& document, std::vector<Finding>& findings);
    static void GoldWithinLimit(const CharacterDocument& document, std::vector<Finding>& findings);
    static void GridPlaces(const CharacterDocument& document, std::vector<Finding>& findings);
    static void BodySlots(const CharacterDocument& document, std::vector<Finding>& findings);
    // One finding for each corpse item past the game's 15.
    static void CorpseSize(const CharacterDocument& document, std::vector<Finding>& findings);
    static void KnownItemTypes(const CharacterDocument& document, std::vector<Finding>& findings);
    // Worn items in a body slot the game does not wear their base type in
    // (by the kinds of base types each slot takes), and items in the belt
    // that are no potion or scroll.
    static void WornWhereTheGameWearsThem(const CharacterDocument& document, std::vector<Finding>& findings);
    // A note of the records of 1.04-1.06 a character holds: one, at the
    // first of them, for the character.
    static void RecordsOfLaterReleases(const CharacterDocument& document, std::vector<Finding>& findings);
    static void WholeFile(const CharacterDocument& document, std::vector<Finding>& findings);
    // Notes: attributes and unspent points below 0, life and mana above the
    // largest value the game keeps (the character window stores what is
    // typed by its own conversions, so such values can only come from there
    // or from another program).
    static void ValuesTheGameMakes(const CharacterDocument& document, std::vector<Finding>& findings);
    // Notes: current life, mana or stamina above its maximum (the game cuts
    // it); a character that is not a dead hardcore one whose current life is
    // absent (the game starts it with 1 life).
    static void CurrentWithinMaximum(const CharacterDocument& document, std::vector<Finding>& findings);
    static void AliveWithLife(const CharacterDocument& document, std::vector<Finding>& findings);
    // Notes of what the game would not have given the character: a skill
    // with points whose level is above the character's or whose required
    // skill has none (one note per skill); more skill points, or stat points,
    // than the level and quests give; a maximum below what the game gives,
    // for a character whose attributes are at least the class's starting
    // values (below them, the game's gains say nothing).
    static void SkillsTheGameOpens(const CharacterDocument& document, std::vector<Finding>& findings);
    static void PointsTheGameGives(const CharacterDocument& document, std::vector<Finding>& findings);
    static void MaximaTheGameGives(const CharacterDocument& document, std::vector<Finding>& findings);

    // How findings read: an item's name (its base type without the footprint,
    // or the ear's owner), and its place.
    static Text ItemName(const DiabloItem& item);
    static Text PlaceText(const ItemLocation& location);
};

}  // namespace tallowby
