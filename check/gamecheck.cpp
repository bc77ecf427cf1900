// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "check/gamecheck.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "itemeditor/itemlocations.h"
#include "items/catalogue.h"
#include "savefile/characterdocument.h"
#include "savefile/charactersheet.h"

namespace tallowby {

namespace {

// Every text of the check, one entry per rule.
namespace checktext {
constexpr const char* CharacterSheet = "character sheet";
constexpr const char* LevelExperience = "Level %L does not match Experience %E (%B; the game crashes when the "
                                        "character kills something)";
constexpr const char* LevelBand = "level %L needs %LO to %HI";
constexpr const char* LevelTooHigh = "the highest level is 99";
constexpr const char* GoldLimit = "%F %G is above the limit of %M for level %L (the game zeroes it)";
constexpr const char* GoldPerson = "Gold on person";
constexpr const char* GoldStash = "Gold in stash";
constexpr const char* Overlap = "%I overlaps %J";
constexpr const char* OutsideArea = "%I lies outside the game's %K";
constexpr const char* SharedBodySlot = "%I is worn in the same body slot as %J";
constexpr const char* UnknownType = "%I is a base type the game does not know";
constexpr const char* UnknownGem = "Gem %I is a base type the game does not know";
constexpr const char* GemPlace = "socket %N of %I at %P";
constexpr const char* CorpsePlace = "corpse row %N";
constexpr const char* GridPlace = "%K row %R, column %C";
constexpr const char* BodySlotPlace = "body slot %S";
constexpr const char* SocketPlace = "socket";
constexpr const char* EarSuffix = "'s ear";
constexpr const char* DamagedFile = "The file is damaged: %R (the game refuses a damaged save)";
constexpr const char* WholeFilePlace = "whole file";
constexpr const char* EndsInHeader = "it ends inside the header";
constexpr const char* EndsBeforeItems = "it ends before the item lists";
constexpr const char* EndsInRecord = "it ends inside an item record";
constexpr const char* MissingItems = "it holds fewer items than it announces";
constexpr const char* MissingGems = "an item announces more gems than the file holds";
constexpr const char* EndsInCorpse = "it ends inside the corpse section";
constexpr std::array<const char*, ItemLocations::kBodySlotCount> BodySlotNames = {
    "0", "head", "amulet", "chest", "weapon", "shield", "ring 1", "ring 2", "belt", "feet", "hands"};
}  // namespace checktext

// `pattern` with each %NAME replaced by its value, longer names first.
std::string Fill(std::string pattern, std::vector<std::pair<std::string, std::string>> values) {
    std::sort(values.begin(), values.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        bool replaced = false;
        if (pattern[i] == '%') {
            for (const auto& [name, value] : values) {
                if (pattern.compare(i + 1, name.size(), name) == 0) {
                    out += value;
                    i += 1 + name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out.push_back(pattern[i++]);
    }
    return out;
}

const char* GridName(LocationKind kind) {
    switch (kind) {
    case LocationKind::Stash: return "stash";
    case LocationKind::Inventory: return "inventory";
    case LocationKind::Cube: return "cube";
    case LocationKind::Belt: return "belt";
    default: return "";
    }
}

bool IsGridKind(LocationKind kind) {
    return kind == LocationKind::Stash || kind == LocationKind::Inventory || kind == LocationKind::Cube ||
           kind == LocationKind::Belt;
}

// The catalogue's entries for base types it has no name for, and base codes
// it does not know.
bool IsUnknownType(const DiabloItem& item) {
    const auto type = item.CatalogueType();
    if (!type) return true;
    const std::string& text = ItemTypeText(*type);
    return text.rfind("Unknown", 0) == 0 || text.rfind("\"Not translated\"", 0) == 0;
}

Finding FieldFinding(FindingKind kind, std::string what, std::string field) {
    return Finding{kind, std::move(what), checktext::CharacterSheet, std::move(field), FindingList::None, -1, -1,
                   std::nullopt};
}

Finding ItemFinding(FindingKind kind, std::string what, const DiabloItem& item, FindingList list, int index) {
    Finding f{kind, std::move(what), {}, {}, list, index, -1, item.GetLocation()};
    f.where = list == FindingList::CorpseItems
                  ? Fill(checktext::CorpsePlace, {{"N", std::to_string(index + 1)}})
                  : GameCheck::PlaceText(*f.location);
    return f;
}

}  // namespace

std::vector<Finding> GameCheck::Run(const CharacterDocument& document) {
    std::vector<Finding> findings;
    LevelAndExperience(document, findings);
    GoldWithinLimit(document, findings);
    GridPlaces(document, findings);
    BodySlots(document, findings);
    KnownItemTypes(document, findings);
    WholeFile(document, findings);
    return findings;
}

const char* GameCheck::KindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::LevelExperience: return "level-experience";
    case FindingKind::GoldLimit: return "gold-limit";
    case FindingKind::Overlap: return "overlap";
    case FindingKind::OutsideArea: return "outside-area";
    case FindingKind::SharedBodySlot: return "body-slot";
    case FindingKind::UnknownItemType: return "unknown-type";
    case FindingKind::DamagedFile: return "damaged-file";
    }
    return "";
}

std::string GameCheck::ItemName(const DiabloItem& item) {
    if (item.IsEar()) return item.GetEarName() + checktext::EarSuffix;
    const std::string text = ItemTypeTextOf(item);
    // The entry's footprint follows its last colon ("Hand Axe (0x00):3x1").
    const auto colon = text.rfind(':');
    return colon == std::string::npos ? text : text.substr(0, colon);
}

std::string GameCheck::PlaceText(const ItemLocation& location) {
    switch (location.kind) {
    case LocationKind::Stash:
    case LocationKind::Inventory:
    case LocationKind::Cube:
    case LocationKind::Belt:
        // Rows and columns count from 1, the top left cell being row 1, column 1.
        return Fill(checktext::GridPlace, {{"K", GridName(location.kind)},
                                           {"R", std::to_string(location.row + 1)},
                                           {"C", std::to_string(location.column + 1)}});
    case LocationKind::Equipped: {
        const bool named = location.row >= 0 && location.row < ItemLocations::kBodySlotCount;
        return Fill(checktext::BodySlotPlace,
                    {{"S", named ? checktext::BodySlotNames[static_cast<std::size_t>(location.row)]
                                 : std::to_string(location.row)}});
    }
    case LocationKind::Socket:
    case LocationKind::Corpse: break;
    }
    return checktext::SocketPlace;
}

void GameCheck::LevelAndExperience(const CharacterDocument& document, std::vector<Finding>& findings) {
    // The sheet's own rule: the level that the experience gives, starting
    // from the stored level, must be the stored level.
    const std::uint32_t level = document.GetLevel();
    const std::uint32_t experience = document.GetExperience();
    if (CharacterSheet::LevelForExperience(level, experience) == level) return;
    std::string band = checktext::LevelTooHigh;
    if (level <= CharacterSheet::kMaxLevel) {
        const auto& table = CharacterSheet::ExperienceTable();
        band = Fill(checktext::LevelBand, {{"L", std::to_string(level)},
                                           {"LO", std::to_string(level >= 1 ? table[level - 1] : 0)},
                                           {"HI", std::to_string(table[level])}});
    }
    findings.push_back(FieldFinding(FindingKind::LevelExperience,
                                    Fill(checktext::LevelExperience, {{"L", std::to_string(level)},
                                                                      {"E", std::to_string(experience)},
                                                                      {"B", band}}),
                                    "level"));
}

void GameCheck::GoldWithinLimit(const CharacterDocument& document, std::vector<Finding>& findings) {
    const std::uint32_t level = document.GetLevel();
    const std::uint32_t limit = CharacterSheet::GoldLimit(level);
    const struct {
        std::uint32_t amount;
        const char* name;
        const char* field;
    } golds[] = {{document.GetGold(), checktext::GoldPerson, "gold"},
                 {document.GetStashGold(), checktext::GoldStash, "stashGold"}};
    for (const auto& gold : golds) {
        if (gold.amount <= limit) continue;
        findings.push_back(FieldFinding(FindingKind::GoldLimit,
                                        Fill(checktext::GoldLimit, {{"F", gold.name},
                                                                    {"G", std::to_string(gold.amount)},
                                                                    {"M", std::to_string(limit)},
                                                                    {"L", std::to_string(level)}}),
                                        gold.field));
    }
}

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
        const LocationGrid& area = *kAreas.Grid(at.kind);
        // The game's footprint, whatever the editor's one-square option shows.
        const Footprint size = at.kind == LocationKind::Belt ? Footprint{1, 1} : ItemFootprint(item, false);
        int overlapped = -1;
        bool outside = false;
        for (int r = 0; r < size.rows; ++r) {
            for (int c = 0; c < size.columns; ++c) {
                const int row = at.row + r;
                const int column = at.column + c;
                outside = outside || !area.InRealArea(column, row);
                const auto [place, first] = firstCover.try_emplace({at.kind, {row, column}}, static_cast<int>(i));
                if (!first && overlapped < 0) overlapped = place->second;
            }
        }
        const int index = static_cast<int>(i);
        if (overlapped >= 0)
            findings.push_back(ItemFinding(
                FindingKind::Overlap,
                Fill(checktext::Overlap,
                     {{"I", ItemName(item)}, {"J", ItemName(*items[static_cast<std::size_t>(overlapped)])}}),
                item, FindingList::Items, index));
        if (outside)
            findings.push_back(ItemFinding(FindingKind::OutsideArea,
                                           Fill(checktext::OutsideArea, {{"I", ItemName(item)}, {"K", GridName(at.kind)}}),
                                           item, FindingList::Items, index));
    }
}

void GameCheck::BodySlots(const CharacterDocument& document, std::vector<Finding>& findings) {
    std::map<int, int> firstWearer;
    const ItemList& items = document.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DiabloItem& item = *items[i];
        const ItemLocation at = item.GetLocation();
        if (at.kind != LocationKind::Equipped) continue;
        const auto [slot, first] = firstWearer.try_emplace(at.row, static_cast<int>(i));
        if (first) continue;
        findings.push_back(ItemFinding(
            FindingKind::SharedBodySlot,
            Fill(checktext::SharedBodySlot,
                 {{"I", ItemName(item)}, {"J", ItemName(*items[static_cast<std::size_t>(slot->second)])}}),
            item, FindingList::Items, static_cast<int>(i)));
    }
}

void GameCheck::KnownItemTypes(const CharacterDocument& document, std::vector<Finding>& findings) {
    for (const auto& [list, kind] : {std::pair{&document.Items(), FindingList::Items},
                                     std::pair{&document.CorpseItems(), FindingList::CorpseItems}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const DiabloItem& item = *(*list)[i];
            const int index = static_cast<int>(i);
            // An ear's type bits hold its owner's data, not a base type.
            if (!item.IsEar() && IsUnknownType(item))
                findings.push_back(ItemFinding(FindingKind::UnknownItemType,
                                               Fill(checktext::UnknownType, {{"I", ItemName(item)}}), item, kind,
                                               index));
            const ItemList& gems = item.GetGems();
            for (std::size_t g = 0; g < gems.size(); ++g) {
                if (!IsUnknownType(*gems[g])) continue;
                Finding f = ItemFinding(FindingKind::UnknownItemType,
                                        Fill(checktext::UnknownGem, {{"I", ItemName(*gems[g])}}), item, kind, index);
                f.where = Fill(checktext::GemPlace,
                               {{"N", std::to_string(g + 1)}, {"I", ItemName(item)}, {"P", f.where}});
                f.gem = static_cast<int>(g);
                findings.push_back(std::move(f));
            }
        }
    }
}

void GameCheck::WholeFile(const CharacterDocument& document, std::vector<Finding>& findings) {
    // The first damage the loader noticed, in the file's order; the later
    // ones follow from it.
    const LoadNotes& notes = document.LastLoadNotes();
    const char* reason = notes.shorterThanHeader     ? checktext::EndsInHeader
                         : notes.shorterThanSections ? checktext::EndsBeforeItems
                         : notes.partialRecord       ? checktext::EndsInRecord
                         : notes.missingGroups       ? checktext::MissingItems
                         : notes.missingGems         ? checktext::MissingGems
                         : notes.corpseSectionCut    ? checktext::EndsInCorpse
                                                     : nullptr;
    if (!reason) return;
    findings.push_back(Finding{FindingKind::DamagedFile, Fill(checktext::DamagedFile, {{"R", reason}}),
                               checktext::WholeFilePlace, {}, FindingList::None, -1, -1, std::nullopt});
}

}  // namespace tallowby
