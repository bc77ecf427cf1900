// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "check/gamecheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "itemeditor/itemlocations.h"
#include "items/catalogue.h"
#include "savefile/characterdocument.h"
#include "savefile/charactersheet.h"
#include "savefile/classtables.h"
#include "savefile/gamerules.h"
#include "savefile/skilltables.h"

namespace tallowby {

namespace {

// The body slots by number, as the findings name them; slot 0 names no slot.
constexpr std::array<MessageId, ItemLocations::kBodySlotCount - 1> kBodySlotNames = {
    MessageId::HeadSlot,  MessageId::AmuletSlot, MessageId::ChestSlot, MessageId::WeaponSlot, MessageId::ShieldSlot,
    MessageId::Ring1Slot, MessageId::Ring2Slot,  MessageId::BeltSlot,  MessageId::FeetSlot,   MessageId::HandsSlot};

// Takes an unsigned number, so a signed value that may be negative must go through std::to_string
// instead: -1 passed here would read 18446744073709551615.
Text Number(std::uint64_t n) { return std::to_string(n); }

// The largest life or mana the game makes: the 24 bits a save holds for the
// whole points, less the sign bit a negative typed value sets.
constexpr std::uint32_t kLargestVital = 8'388'607;

// Names the same four kinds that IsGridKind accepts; any other kind gives an empty text. Both
// callers rule the other kinds out first.
Text GridName(LocationKind kind) {
    switch (kind) {
    case LocationKind::Stash: return MessageId::StashGrid;
    case LocationKind::Inventory: return MessageId::InventoryGrid;
    case LocationKind::Cube: return MessageId::CubeGrid;
    case LocationKind::Belt: return MessageId::BeltGrid;
    default: return {};
    }
}

// GridPlaces relies on this test before it dereferences the grid of a kind, so a kind added here
// also needs a grid in ItemLocations, a name in GridName and a case in PlaceText.
bool IsGridKind(LocationKind kind) {
    return kind == LocationKind::Stash || kind == LocationKind::Inventory || kind == LocationKind::Cube ||
           kind == LocationKind::Belt;
}

// The catalogue's entries for base types it has no name for, and base codes
// it does not know.
bool IsUnknownType(const DiabloItem& item) {
    // An item with no catalogue type at all counts as unknown too. rfind with position 0 can match
    // only at the start of the text, so this is a test for the prefix, quotation mark included.
    const auto type = item.CatalogueType();
    return !type || (!IsKnownType(*type) && ItemTypeText(*type).rfind("\"Not translated\"", 0) != 0);
}

// The entries the game's tables hold without a name: their text is the
// game's own "Not translated".
bool IsUnnamedType(const DiabloItem& item) {
    // The counterpart of IsUnknownType: an item never passes both tests, and one that passes
    // neither has a type the catalogue names. KnownItemTypes relies on this to give an item's own
    // type one finding at most.
    const auto type = item.CatalogueType();
    return type && !IsKnownType(*type) && ItemTypeText(*type).rfind("\"Not translated\"", 0) == 0;
}

// The base codes each body slot takes, by the kinds of base types worn there
// (the exceptional versions of each kind too).
// clang-format off
constexpr std::string_view kHelms[] = {"cap", "skp", "hlm", "fhl", "ghm", "crn", "msk", "bhm",
                                       "xap", "xkp", "xlm", "xhl", "xhm", "xrn", "xsk", "xh9"};
constexpr std::string_view kArmours[] = {"qui", "lea", "hla", "stu", "rng", "scl", "chn", "brs", "spl", "plt",
                                         "fld", "gth", "ful", "aar", "ltp", "xui", "xea", "xla", "xtu", "xng",
                                         "xcl", "xhn", "xrs", "xpl", "xlt", "xld", "xth", "xul", "xar", "xtp"};
constexpr std::string_view kShields[] = {"buc", "sml", "lrg", "kit", "tow", "gts", "bsh", "spk",
                                         "xuc", "xml", "xrg", "xit", "xow", "xts", "xsh", "xpk"};
// Listed apart because WornIn accepts these codes in two slots, the weapon's and the shield's.
constexpr std::string_view kQuivers[] = {"aqv", "cqv"};
constexpr std::string_view kGloves[] = {"lgl", "vgl", "mgl", "tgl", "hgl", "xlg", "xvg", "xmg", "xtg", "xhg"};
constexpr std::string_view kBoots[] = {"lbt", "vbt", "mbt", "tbt", "hbt", "xlb", "xvb", "xmb", "xtb", "xhb"};
// What is worn in the belt slot. What lies in the belt's own grid is checked against kBeltItems
// instead.
constexpr std::string_view kBelts[] = {"lbl", "vbl", "mbl", "tbl", "hbl", "zlb", "zvb", "zmb", "ztb", "zhb"};
constexpr std::string_view kAmulets[] = {"amu", "vip"};
constexpr std::string_view kRings[] = {"rin"};
// What the belt holds: potions and the two scrolls.
constexpr std::string_view kBeltItems[] = {"hp1", "hp2", "hp3", "hp4", "hp5", "mp1", "mp2", "mp3", "mp4", "mp5",
                                           "rvs", "rvl", "vps", "yps", "wms", "tsc", "isc"};
// clang-format on
// The weapons are the catalogue's first base types, up to the last quest flail.
constexpr unsigned kLastWeaponType = 0x0AE;

// Taking the array by reference lets the compiler deduce its length, so a list above can grow
// without a count to keep in step.
template <std::size_t N>
bool OneOf(const std::string_view (&codes)[N], std::string_view code) {
    // The match is exact and case-sensitive. The lists hold codes without a trailing blank, so a
    // code has to come through CodeOf first.
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// The base code of a base type, without the blank a three-letter code ends in.
std::string_view CodeOf(unsigned type) {
    // A code of "cap " comes out as "cap". A code of blanks alone, or an empty one, ends up empty
    // and then matches none of the lists.
    std::string_view code = BaseCodeOfType(type);
    while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
    return code;
}

// Whether the game wears a base type in body slot `slot`.
bool WornIn(unsigned type, int slot) {
    // Only the code is looked up for most slots; the weapon slot also goes by the type's number,
    // as the weapons have no list of codes here.
    const std::string_view code = CodeOf(type);
    switch (slot) {
    case bodyslot::Head: return OneOf(kHelms, code);
    case bodyslot::Amulet: return OneOf(kAmulets, code);
    case bodyslot::Chest: return OneOf(kArmours, code);
    // The last weapon type itself is included. This holds only while the catalogue keeps the
    // weapons together at its start; a weapon added after kLastWeaponType would be reported as
    // worn in the wrong slot.
    case bodyslot::Weapon: return type <= kLastWeaponType || OneOf(kQuivers, code);
    case bodyslot::Shield: return OneOf(kShields, code) || OneOf(kQuivers, code);
    // Both ring slots share one list, so a ring may be worn in either.
    case bodyslot::Ring1:
    case bodyslot::Ring2: return OneOf(kRings, code);
    case bodyslot::Belt: return OneOf(kBelts, code);
    case bodyslot::Feet: return OneOf(kBoots, code);
    case bodyslot::Hands: return OneOf(kGloves, code);
    default: return true;  // no body slot of the game: the place's own finding
    }
}

// Builds a finding about a value of the character rather than an item: it has no list, no
// location, and -1 for both the item's and the gem's index. `field` is the key of the value
// concerned, such as "gold".
Finding FieldFinding(FindingKind kind, Text what, std::string field) {
    return Finding{kind, std::move(what), MessageId::CharacterSheetPlace, std::move(field), FindingList::None, -1,
                   -1,   std::nullopt};
}

// Builds a finding about an item at `index` in `list`. The gem index starts as -1; KnownItemTypes
// sets it afterwards when the finding concerns a gem in the item.
Finding ItemFinding(FindingKind kind, Text what, const DiabloItem& item, FindingList list, int index) {
    Finding f{kind, std::move(what), {}, {}, list, index, -1, item.GetLocation()};
    // A corpse item is placed by its position in the list, counted from 1, so index 0 reads as 1.
    // Other items are placed by their location, which was filled in just above and is therefore
    // present.
    f.where = list == FindingList::CorpseItems
                  ? Text(MessageId::CorpsePlace, {Number(static_cast<std::uint64_t>(index) + 1)})
                  : GameCheck::PlaceText(*f.location);
    return f;
}

}  // namespace

// The kinds are listed without a default, so that a compiler can warn when a new one is left out.
// A kind that is not listed would come out as Refused.
Severity SeverityOf(FindingKind kind) {
    switch (kind) {
    case FindingKind::ValueRange:
    case FindingKind::AboveMaximum:
    case FindingKind::NoCurrentLife:
    case FindingKind::SkillNotOpen:
    case FindingKind::SkillPoints:
    case FindingKind::StatPoints:
    case FindingKind::MaximumBelow:
    case FindingKind::UnnamedItemType:
    case FindingKind::NewerRecords: return Severity::Note;
    case FindingKind::WrongBodySlot:
    case FindingKind::NotForBelt:
    case FindingKind::LevelExperience:
    case FindingKind::GoldLimit:
    case FindingKind::Overlap:
    case FindingKind::OutsideArea:
    case FindingKind::SharedBodySlot:
    case FindingKind::CorpseOverfull:
    case FindingKind::UnknownItemType:
    case FindingKind::DamagedFile: break;
    }
    return Severity::Refused;
}

const char* SeverityName(Severity severity) { return severity == Severity::Note ? "note" : "refused"; }

// The rules only append to the shared list and read nothing from it, so their order here matters
// only for the order of the result. A NotForBelt finding is refused, so it ends up ahead of an
// UnnamedItemType note although KnownItemTypes runs earlier.
std::vector<Finding> GameCheck::Run(const CharacterDocument& document) {
    std::vector<Finding> findings;
    LevelAndExperience(document, findings);
    GoldWithinLimit(document, findings);
    GridPlaces(document, findings);
    BodySlots(document, findings);
    CorpseSize(document, findings);
    KnownItemTypes(document, findings);
    WornWhereTheGameWearsThem(document, findings);
    WholeFile(document, findings);
    ValuesTheGameMakes(document, findings);
    CurrentWithinMaximum(document, findings);
    AliveWithLife(document, findings);
    SkillsTheGameOpens(document, findings);
    PointsTheGameGives(document, findings);
    MaximaTheGameGives(document, findings);
    RecordsOfLaterReleases(document, findings);
    // What the game refuses comes first, the notes after it, each in rule order.
    std::stable_partition(findings.begin(), findings.end(),
                          [](const Finding& f) { return f.severity() == Severity::Refused; });
    return findings;
}

// These words are fixed identifiers, not translated messages, and they do not always follow the
// enumerator: SharedBodySlot is "body-slot", while WrongBodySlot is "wrong-body-slot". A value
// outside the enumeration gives an empty string.
const char* GameCheck::KindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::LevelExperience: return "level-experience";
    case FindingKind::GoldLimit: return "gold-limit";
    case FindingKind::Overlap: return "overlap";
    case FindingKind::OutsideArea: return "outside-area";
    case FindingKind::SharedBodySlot: return "body-slot";
    case FindingKind::CorpseOverfull: return "corpse-overfull";
    case FindingKind::UnknownItemType: return "unknown-type";
    case FindingKind::DamagedFile: return "damaged-file";
    case FindingKind::ValueRange: return "value-range";
    case FindingKind::AboveMaximum: return "above-maximum";
    case FindingKind::NoCurrentLife: return "no-current-life";
    case FindingKind::SkillNotOpen: return "skill-not-open";
    case FindingKind::SkillPoints: return "skill-points";
    case FindingKind::StatPoints: return "stat-points";
    case FindingKind::MaximumBelow: return "maximum-below";
    case FindingKind::WrongBodySlot: return "wrong-body-slot";
    case FindingKind::NotForBelt: return "not-for-belt";
    case FindingKind::UnnamedItemType: return "unnamed-type";
    case FindingKind::NewerRecords: return "newer-records";
    }
    return "";
}

// An ear has no base type to be named by, so it is named through its ear name, and this test has
// to come before the catalogue is asked.
Text GameCheck::ItemName(const DiabloItem& item) {
    if (item.IsEar()) return Text(MessageId::EarName, {item.GetEarName()});
    return ItemTypeNameAndNumberOf(item);
}

// Turns a location into the text shown for it. Corpse items do not get their place here when
// ItemFinding builds it, since that depends on their index and not on their location.
Text GameCheck::PlaceText(const ItemLocation& location) {
    switch (location.kind) {
    case LocationKind::Stash:
    case LocationKind::Inventory:
    case LocationKind::Cube:
    case LocationKind::Belt:
        // Rows and columns count from 1, the top left cell being row 1, column 1.
        return Text(MessageId::GridPlace,
                    {GridName(location.kind), std::to_string(location.row + 1), std::to_string(location.column + 1)});
    case LocationKind::Equipped: {
        // Slot 0, a negative slot and one past the last have no name and are shown as their
        // number. The check also keeps the array access in range: slot 1 reads entry 0, the head.
        const bool named = location.row >= 1 && location.row < ItemLocations::kBodySlotCount;
        return Text(MessageId::BodySlotPlace, {named ? Text(kBodySlotNames[static_cast<std::size_t>(location.row) - 1])
                                                     : Text(std::to_string(location.row))});
    }
    // Neither kind has a row or slot to show, so both end in the socket text below.
    case LocationKind::Socket:
    case LocationKind::Corpse: break;
    }
    return MessageId::SocketPlace;
}

void GameCheck::LevelAndExperience(const CharacterDocument& document, std::vector<Finding>& findings) {
    // The sheet's own rule: the level that the experience gives, starting
    // from the stored level, must be the stored level.
    const std::uint32_t level = document.GetLevel();
    const std::uint32_t experience = document.GetExperience();
    // A level and experience that agree end the rule here; what follows only builds the
    // explanation.
    if (CharacterSheet::LevelForExperience(level, experience) == level) return;
    // Stands for a level above kMaxLevel, for which the experience table has no band to quote.
    Text band = MessageId::LevelTooHigh;
    if (level <= CharacterSheet::kMaxLevel) {
        const auto& table = CharacterSheet::ExperienceTable();
        // The band of level n runs from table[n - 1] to table[n]: level 1 quotes table[0] and
        // table[1]. Level 0 has no entry before it, so its lower end is given as 0. The highest
        // level reads table[kMaxLevel], so the table needs kMaxLevel + 1 entries.
        band = Text(MessageId::LevelBand,
                    {Number(level), Number(level >= 1 ? table[level - 1] : 0), Number(table[level])});
    }
    findings.push_back(FieldFinding(FindingKind::LevelExperience,
                                    Text(MessageId::LevelExperience, {Number(level), Number(experience), band}),
                                    "level"));
}

void GameCheck::GoldWithinLimit(const CharacterDocument& document, std::vector<Finding>& findings) {
    const std::uint32_t level = document.GetLevel();
    // The limit follows from the stored level, even when LevelAndExperience has found that level
    // at odds with the experience.
    const std::uint32_t limit = CharacterSheet::GoldLimit(level);
    const struct {
        std::uint32_t amount;
        MessageId name;
        const char* field;
    } golds[] = {{document.GetGold(), MessageId::GoldPerson, "gold"},
                 {document.GetStashGold(), MessageId::GoldStash, "stashGold"}};
    // The two amounts are compared one by one and not added up, so there can be a finding for
    // both. An amount exactly at the limit passes.
    for (const auto& gold : golds) {
        if (gold.amount <= limit) continue;
        findings.push_back(FieldFinding(
            FindingKind::GoldLimit,
            Text(MessageId::GoldLimit, {gold.name, Number(gold.amount), Number(limit), Number(level)}), gold.field));
    }
}

// Walks the cells that the items cover and remembers who covered a cell first. The finding goes to
// the later item in list order and names the earlier one, so an overlap of two items is reported
// once and not from both sides.
void GameCheck::GridPlaces(const CharacterDocument& document, std::vector<Finding>& findings) {
    // The grids' sizes and the game's own area are those the item editor draws.
    static const ItemLocations kAreas;
    // The first item covering each cell, per grid.
    std::map<std::pair<LocationKind, std::pair<int, int>>, int> firstCover;
    const ItemList& items = document.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DiabloItem& item = *items[i];
        const ItemLocation at = item.GetLocation();
        if (!IsGridKind(at.kind)) continue;
        // The dereference depends on the IsGridKind test above: the areas must hold a grid for the
        // four kinds it lets through.
        const LocationGrid& area = *kAreas.Grid(at.kind);
        // The size is asked for together with the kind of grid, so it is the footprint the item
        // has in that grid that counts.
        const Footprint size = GameFootprint(item, at.kind);
        int overlapped = -1;
        bool outside = false;
        for (int r = 0; r < size.rows; ++r) {
            for (int c = 0; c < size.columns; ++c) {
                const int row = at.row + r;
                const int column = at.column + c;
                // One cell outside is enough, and the flag then stays set. The grid takes the
                // column first, while the map's key below holds the row first.
                outside = outside || !area.InRealArea(column, row);
                // try_emplace leaves an existing entry alone, so a cell keeps its first item. With
                // a 2 by 2 item 0 at row 0, column 0 and an item 1 at row 1, column 1, the cell
                // {1, 1} is already there and yields 0. Cells outside the area are entered too, so
                // items can also overlap there.
                const auto [place, first] = firstCover.try_emplace({at.kind, {row, column}}, static_cast<int>(i));
                // Only the first item met is kept, so an item lying across several others still
                // gives a single overlap finding.
                if (!first && overlapped < 0) overlapped = place->second;
            }
        }
        const int index = static_cast<int>(i);
        if (overlapped >= 0)
            findings.push_back(ItemFinding(
                FindingKind::Overlap,
                Text(MessageId::Overlap, {ItemName(item), ItemName(*items[static_cast<std::size_t>(overlapped)])}),
                item, FindingList::Items, index));
        // Separate from the overlap test: an item that both overlaps another and leaves the area
        // gets two findings.
        if (outside)
            findings.push_back(ItemFinding(FindingKind::OutsideArea,
                                           Text(MessageId::OutsideArea, {ItemName(item), GridName(at.kind)}), item,
                                           FindingList::Items, index));
    }
}

// For worn items the row holds the slot number, which is the key here. Slot numbers the game does
// not have are counted as well, so two items in the same such slot are reported.
void GameCheck::BodySlots(const CharacterDocument& document, std::vector<Finding>& findings) {
    std::map<int, int> firstWearer;
    const ItemList& items = document.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DiabloItem& item = *items[i];
        const ItemLocation at = item.GetLocation();
        if (at.kind != LocationKind::Equipped) continue;
        const auto [slot, first] = firstWearer.try_emplace(at.row, static_cast<int>(i));
        // The first wearer of a slot is not reported itself. Three items in one slot give two
        // findings, and both name the first.
        if (first) continue;
        findings.push_back(ItemFinding(
            FindingKind::SharedBodySlot,
            Text(MessageId::SharedBodySlot, {ItemName(item), ItemName(*items[static_cast<std::size_t>(slot->second)])}),
            item, FindingList::Items, static_cast<int>(i)));
    }
}

void GameCheck::CorpseSize(const CharacterDocument& document, std::vector<Finding>& findings) {
    // The item editor shows such items and lets the user remove them, but
    // puts nothing more on such a corpse.
    const ItemList& corpse = document.CorpseItems();
    // Starts at the first item past the capacity, so a corpse within it is not looked at further,
    // and one with two items too many gives two findings, one for each of those.
    for (std::size_t i = ItemLocations::kCorpseCapacity; i < corpse.size(); ++i)
        findings.push_back(
            ItemFinding(FindingKind::CorpseOverfull,
                        Text(MessageId::CorpseOverfull, {ItemName(*corpse[i]), Number(ItemLocations::kCorpseCapacity)}),
                        *corpse[i], FindingList::CorpseItems, static_cast<int>(i)));
}

void GameCheck::KnownItemTypes(const CharacterDocument& document, std::vector<Finding>& findings) {
    // The list travels as a pointer together with its FindingList tag, so both lists share one
    // loop without being copied and the findings still tell which one the index belongs to.
    for (const auto& [list, kind] : {std::pair{&document.Items(), FindingList::Items},
                                     std::pair{&document.CorpseItems(), FindingList::CorpseItems}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const DiabloItem& item = *(*list)[i];
            const int index = static_cast<int>(i);
            // An ear's type bits hold its owner's data, not a base type.
            if (!item.IsEar() && IsUnknownType(item))
                findings.push_back(ItemFinding(FindingKind::UnknownItemType,
                                               Text(MessageId::UnknownType, {ItemName(item)}), item, kind, index));
            else if (!item.IsEar() && IsUnnamedType(item))
                findings.push_back(ItemFinding(FindingKind::UnnamedItemType,
                                               Text(MessageId::UnnamedType, {ItemName(item)}), item, kind, index));
            // The gems are looked at whatever was found for the item that holds them, so an item
            // and its gems can be reported side by side.
            const ItemList& gems = item.GetGems();
            for (std::size_t g = 0; g < gems.size(); ++g) {
                // For gems only unknown types count; one that the game's tables hold without a
                // name passes without a note.
                if (!IsUnknownType(*gems[g])) continue;
                Finding f = ItemFinding(FindingKind::UnknownItemType, Text(MessageId::UnknownGem, {ItemName(*gems[g])}),
                                        item, kind, index);
                // The place on the right is still the holder's own, as ItemFinding set it; the new
                // text wraps it, so the gem is placed by its number, its item and that item's
                // place.
                f.where = Text(MessageId::GemPlace, {Number(g + 1), ItemName(item), f.where});
                // Counts from 0, unlike the number in the text: the second gem has index 1 here
                // and is shown as 2. The finding's index stays that of the holder in its list.
                f.gem = static_cast<int>(g);
                findings.push_back(std::move(f));
            }
        }
    }
}

// Looks at the character's own items only, not at those on the corpse. It covers the body slots
// and the belt; the other places take any kind of item as far as this rule goes.
void GameCheck::WornWhereTheGameWearsThem(const CharacterDocument& document, std::vector<Finding>& findings) {
    const ItemList& items = document.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DiabloItem& item = *items[i];
        // An ear is worn nowhere and lies in no belt (its record cannot say
        // so); an unknown base type is the unknown-type rule's.
        const auto type = item.CatalogueType();
        // Types without a name are passed over here as well, since IsKnownType is false for them
        // too; KnownItemTypes has already given them a note. After this line the type may be
        // dereferenced.
        if (item.IsEar() || !type || !IsKnownType(*type)) continue;
        const ItemLocation at = item.GetLocation();
        const int index = static_cast<int>(i);
        // A slot number the game does not have is no finding here, because WornIn answers true for
        // it; PlaceText shows such a slot by its number.
        if (at.kind == LocationKind::Equipped && !WornIn(*type, at.row))
            findings.push_back(ItemFinding(FindingKind::WrongBodySlot, Text(MessageId::WrongBodySlot, {ItemName(item)}),
                                           item, FindingList::Items, index));
        else if (at.kind == LocationKind::Belt && !OneOf(kBeltItems, CodeOf(*type)))
            findings.push_back(ItemFinding(FindingKind::NotForBelt, Text(MessageId::NotForBelt, {ItemName(item)}), item,
                                           FindingList::Items, index));
    }
}

// Sums up in one note what could otherwise be a finding for a great many items: it points at the
// first one and gives the number of all of them, over both lists.
void GameCheck::RecordsOfLaterReleases(const CharacterDocument& document, std::vector<Finding>& findings) {
    std::optional<Finding> first;
    Text firstName;
    std::uint64_t count = 0;
    for (const auto& [list, kind] : {std::pair{&document.Items(), FindingList::Items},
                                     std::pair{&document.CorpseItems(), FindingList::CorpseItems}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const DiabloItem& item = *(*list)[i];
            // The records of 1.00-1.03 are all 27 bytes long.
            bool later = item.Raw().size() != kItemRecordSize;
            // One gem record of another length is enough to count its holder. What is counted is
            // items, not records, so an item with three such gems adds 1.
            for (const ItemPtr& gem : item.GetGems()) later = later || gem->Raw().size() != kItemRecordSize;
            if (!later) continue;
            // The increment happens on every item that gets this far, but only the first, which
            // still sees 0, goes on to be kept. With three such items the count ends at 3 and the
            // finding points at the first.
            if (count++ > 0) continue;
            // The message stays empty for now, as the count it quotes is known only after both
            // lists have been walked.
            first = ItemFinding(FindingKind::NewerRecords, {}, item, kind, static_cast<int>(i));
            firstName = ItemName(item);
        }
    }
    if (!first) return;
    first->what = Text(MessageId::NewerRecords, {firstName, Number(count)});
    findings.push_back(std::move(*first));
}

void GameCheck::WholeFile(const CharacterDocument& document, std::vector<Finding>& findings) {
    // The first damage the loader noticed, in the file's order; the later
    // ones follow from it.
    const LoadNotes& notes = document.LastLoadNotes();
    // The order of the tests decides which reason is given when several flags are set: a file that
    // is shorter than its header is reported as that, whatever else the loader noted. The last
    // reason is wrapped in an optional so that it and nullopt have a common type.
    const std::optional<MessageId> reason = notes.shorterThanHeader     ? MessageId::EndsInHeader
                                            : notes.shorterThanSections ? MessageId::EndsBeforeItems
                                            : notes.partialRecord       ? MessageId::EndsInRecord
                                            : notes.missingGroups       ? MessageId::FewerItems
                                            : notes.missingGems         ? MessageId::MoreGemsAnnounced
                                            : notes.corpseSectionCut    ? std::optional(MessageId::EndsInCorpse)
                                                                        : std::nullopt;
    if (!reason) return;
    // Concerns the file as a whole, so it carries no field, no list and no item.
    findings.push_back(Finding{FindingKind::DamagedFile,
                               Text(MessageId::DamagedFile, {*reason}),
                               MessageId::WholeFilePlace,
                               {},
                               FindingList::None,
                               -1,
                               -1,
                               std::nullopt});
}

// Looks at the two ways a number can be out of range: counts that are signed and fall below 0, and
// life and mana values that are unsigned and too large.
void GameCheck::ValuesTheGameMakes(const CharacterDocument& document, std::vector<Finding>& findings) {
    const struct {
        std::int32_t value;
        MessageId name;
        const char* field;
    } counts[] = {{document.GetStrength(), MessageId::ValueStrength, "strength"},
                  {document.GetEnergy(), MessageId::ValueEnergy, "energy"},
                  {document.GetDexterity(), MessageId::ValueDexterity, "dexterity"},
                  {document.GetVitality(), MessageId::ValueVitality, "vitality"},
                  {document.GetStatPoints(), MessageId::ValueStatPoints, "statPoints"},
                  {document.GetSkillPoints(), MessageId::ValueSkillPoints, "skillPoints"}};
    for (const auto& count : counts) {
        if (count.value >= 0) continue;
        // The value is negative here, so it is written with std::to_string; Number would turn it
        // into a huge unsigned one.
        findings.push_back(FieldFinding(FindingKind::ValueRange,
                                        Text(MessageId::NegativeValue, {count.name, std::to_string(count.value)}),
                                        count.field));
    }
    const struct {
        std::uint32_t value;
        MessageId name;
        const char* field;
    } vitals[] = {{document.GetLife(), MessageId::ValueLife, "life"},
                  {document.GetMaxLife(), MessageId::ValueMaxLife, "maxLife"},
                  {document.GetMana(), MessageId::ValueMana, "mana"},
                  {document.GetMaxMana(), MessageId::ValueMaxMana, "maxMana"}};
    for (const auto& vital : vitals) {
        // 8'388'607 itself still passes and 8'388'608 is the first value reported. It is 2 to the
        // power of 23, less 1.
        if (vital.value <= kLargestVital) continue;
        findings.push_back(FieldFinding(
            FindingKind::ValueRange,
            Text(MessageId::VitalTooLarge, {vital.name, Number(vital.value), Number(kLargestVital)}), vital.field));
    }
}

void GameCheck::CurrentWithinMaximum(const CharacterDocument& document, std::vector<Finding>& findings) {
    const struct {
        // Wide enough for unsigned 32-bit values as well as signed ones, so the comparison below
        // does not mix signs.
        std::int64_t current, maximum;
        MessageId currentName, maximumName;
        const char* field;
    } pairs[] = {
        {document.GetLife(), document.GetMaxLife(), MessageId::ValueLife, MessageId::ValueMaxLife, "life"},
        {document.GetMana(), document.GetMaxMana(), MessageId::ValueMana, MessageId::ValueMaxMana, "mana"},
        {document.GetStamina(), document.GetMaxStamina(), MessageId::ValueStamina, MessageId::ValueMaxStamina,
         "stamina"},
    };
    for (const auto& p : pairs) {
        // Equal values pass. The finding is filed under the current value's field, not the
        // maximum's.
        if (p.current <= p.maximum) continue;
        findings.push_back(FieldFinding(FindingKind::AboveMaximum,
                                        Text(MessageId::AboveMaximum, {p.currentName, std::to_string(p.current),
                                                                       p.maximumName, std::to_string(p.maximum)}),
                                        p.field));
    }
}

void GameCheck::AliveWithLife(const CharacterDocument& document, std::vector<Finding>& findings) {
    // The hardcore list's "dead" is the one state the game writes without current life.
    constexpr int kDeadHardcore = 2;
    // Asks whether the life field is present in the save, not whether its value is above 0. Life
    // that is present ends the rule at once, whatever the hardcore state.
    if (document.Has(layout::Stat::Life) || CharacterSheet::HardcoreIndex(document) == kDeadHardcore) return;
    // A file cut inside its header holds no presence word to tell.
    if (document.LastLoadNotes().shorterThanHeader) return;
    findings.push_back(FieldFinding(FindingKind::NoCurrentLife, MessageId::AliveWithoutLife, "life"));
}

void GameCheck::SkillsTheGameOpens(const CharacterDocument& document, std::vector<Finding>& findings) {
    const int charClass = document.GetCharClass();
    const auto names = SkillTables::SkillNames(charClass);
    // A class without skill names is not judged, and the lookup in ClassTables below is not
    // reached for it.
    if (names.empty()) return;
    const Text level = Number(GameRules::CountedLevel(document));
    // Names, places and levels are all indexed by the same slot, so the tables of a class must
    // hold kSkillCount entries in the same order.
    for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot) {
        const GameRules::SkillStanding standing = GameRules::Standing(document, slot);
        // Only a skill in the Learnt state can break this rule; one in another state is passed
        // over even if its requirements are not met.
        if (standing.state != GameRules::SkillState::Learnt || standing.Allowed()) continue;
        const Text name = names[static_cast<std::size_t>(slot)];
        const Text points = Number(document.GetSkillLevel(slot));
        const SkillPlace& place = ClassTables::Skills(charClass)[static_cast<std::size_t>(slot)];
        // The level is named first, so a skill that fails on both counts mentions only the level.
        // In the other case the text quotes the first missing skill, which relies on a standing
        // that is not allowed, with the level high enough, having at least one entry in `missing`.
        const Text what = standing.levelTooLow
                              ? Text(MessageId::SkillNeedsLevel, {name, points, Number(place.requiredLevel), level})
                              : Text(MessageId::SkillNeedsSkill,
                                     {name, points, Text(names[static_cast<std::size_t>(standing.missing.front())])});
        // The slot counts from 0 both in the place and in the key, so slot 3 gives "skill.3".
        findings.push_back(Finding{FindingKind::SkillNotOpen, what,
                                   Text(MessageId::SkillPlace, {Number(static_cast<std::uint64_t>(slot))}),
                                   "skill." + std::to_string(slot), FindingList::None, -1, -1, std::nullopt});
    }
}

void GameCheck::PointsTheGameGives(const CharacterDocument& document, std::vector<Finding>& findings) {
    // An unspent count below 0 is a note of its own (ValuesTheGameMakes).
    const auto signedNumber = [](std::int64_t n) { return Text(std::to_string(n)); };
    // Kept in 64 bits, so that adding an unspent count from a damaged or edited save does not
    // overflow 32 bits.
    const std::int64_t skillsSpent = GameRules::SkillPointsSpent(document);
    const std::int64_t skillsEarned = GameRules::SkillPointsEarned(document);
    // Only too many points are reported: 12 spent and 3 unspent against 14 earned make 15 and give
    // a note, while a character with points to spare passes. A negative unspent count lowers the
    // sum.
    if (skillsSpent + document.GetSkillPoints() > skillsEarned)
        findings.push_back(FieldFinding(
            FindingKind::SkillPoints,
            Text(MessageId::SkillPointsAboveEarned,
                 {signedNumber(skillsSpent), signedNumber(document.GetSkillPoints()), signedNumber(skillsEarned)}),
            "skillPoints"));
    // Stands after the skill check on purpose of order: a class without stats still has its skill
    // points judged, and only the attribute points need the class's table.
    if (!ClassTables::Stats(document.GetCharClass())) return;
    const std::int64_t statsSpent = GameRules::StatPointsSpent(document);
    const std::int64_t statsEarned = GameRules::StatPointsEarned(document);
    if (statsSpent + document.GetStatPoints() > statsEarned)
        findings.push_back(FieldFinding(
            FindingKind::StatPoints,
            Text(MessageId::StatPointsAboveEarned,
                 {signedNumber(statsSpent), signedNumber(document.GetStatPoints()), signedNumber(statsEarned)}),
            "statPoints"));
}

void GameCheck::MaximaTheGameGives(const CharacterDocument& document, std::vector<Finding>& findings) {
    const ClassStats* stats = ClassTables::Stats(document.GetCharClass());
    if (!stats) return;
    // One attribute below the class's own value is enough to skip the rule for all three maxima.
    if (document.GetStrength() < stats->strength || document.GetDexterity() < stats->dexterity ||
        document.GetEnergy() < stats->energy || document.GetVitality() < stats->vitality)
        return;
    // These amounts are in fractions of a point, kFractionsPerPoint to the whole, and so are the
    // values compared with them below.
    const GameRules::Maxima least = GameRules::LeastMaxima(document);
    const struct {
        layout::Stat stat;
        std::int64_t least;
        MessageId name;
        const char* field;
    } maxima[] = {{layout::Stat::MaxLife, least.life, MessageId::ValueMaxLife, "maxLife"},
                  {layout::Stat::MaxMana, least.mana, MessageId::ValueMaxMana, "maxMana"},
                  {layout::Stat::MaxStamina, least.stamina, MessageId::ValueMaxStamina, "maxStamina"}};
    for (const auto& m : maxima) {
        // Joins the whole points and the stored fraction into one number: 50 points and a fraction
        // of 10 make 50 * kFractionsPerPoint + 10. Comparing whole points alone would miss a
        // maximum that is short by less than a point.
        const std::int64_t value = document.StatValue(m.stat) * GameRules::kFractionsPerPoint +
                                   layout::kStatFraction.Get(document.StatWord(m.stat));
        // A maximum above what the game gives at least is fine, and so is one exactly equal to it.
        if (value >= m.least) continue;
        // In whole points, as the sheet shows them; what the game gives rounded down.
        const std::int64_t gives = m.least / GameRules::kFractionsPerPoint;
        findings.push_back(
            FieldFinding(FindingKind::MaximumBelow,
                         Text(MessageId::MaximumBelowGame,
                              {m.name, Text(std::to_string(document.StatValue(m.stat))), Text(std::to_string(gives))}),
                         m.field));
    }
}

}  // namespace tallowby
