// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/charactersummary.h"

#include <cstdio>
#include <sstream>

#include "base/latin1.h"
#include "cli/locationname.h"
#include "cli/sheetvalues.h"
#include "items/catalogue.h"

namespace tallowby::cli {

namespace {

// Lays out a loaded character as plain text: a block of labelled sheet values, then the item list,
// the corpse's item list and the trailer's length. Everything goes into one string stream in
// printing order, with sheet values taken from a SheetValues snapshot and both lists printed by
// the same helper. Names and item texts are converted to UTF-8 where they come from records and
// then pass through Visible, which other parts of the command line use for their own messages too.
std::string Hex32(std::uint32_t word) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(word));
    return buffer;
}

// "stash row 1 column 2", "equipped slot 4", "socket".
std::string LocationText(const ItemLocation& location) {
    std::string text = LocationKindName(location.kind);
    // A location without a position is named by its kind alone, and its row and column are not
    // looked at.
    if (!location.hasPosition) return text;
    // For equipped items the row holds the slot number, and the column is left out.
    if (location.kind == LocationKind::Equipped) return text + " slot " + std::to_string(location.row);
    return text + " row " + std::to_string(location.row) + " column " + std::to_string(location.column);
}

// Prints the list's real size after `label`, then `asRead`, which the caller words. With 3 items
// and a stored count of 4 the heading reads "Items:         3 (count as read 4)", so a mismatch
// shows.
void WriteItems(std::ostringstream& out, const char* label, const ItemList& items, const std::string& asRead) {
    out << label << items.size() << asRead << '\n';
    int number = 0;
    for (const auto& item : items) {
        out << "  " << ++number << ". " << LocationText(item->GetLocation()) << ": ";
        if (item->IsEar()) {
            out << "ear of \"" << Visible(Latin1ToUtf8(item->GetEarName())) << "\"\n";
            // An ear's line ends with its name; quality, durability and gems are skipped.
            continue;
        }
        out << Visible(Latin1ToUtf8(ItemTypeTextOf(*item)));
        // A simple item of 1.04-1.06 has no quality, ids, durability or quantity.
        if (item->Has(&RecordLayout::quality))
            out << ", " << QualityText(item->GetQuality()) << ", id " << item->GetUniqueSetId() << ", durability "
                << item->GetCurrentDurability() << '/' << item->GetMaxDurability() << ", quantity "
                << item->GetQuantity();
        out << '\n';
        // Gem numbers start again at 1 for each item.
        int gemNumber = 0;
        for (const auto& gem : item->GetGems()) {
            out << "       gem " << ++gemNumber << ": " << Visible(Latin1ToUtf8(ItemTypeTextOf(*gem)));
            if (gem->Has(&RecordLayout::quality)) {
                const std::string& quality = GemQualityText(gem->GetQuality());
                // A quality without a text of its own is shown by number, so the value is not
                // lost.
                out << ", " << (quality.empty() ? "quality " + std::to_string(gem->GetQuality()) : quality);
            }
            out << '\n';
        }
    }
}

}  // namespace

// Works on bytes, not characters. Bytes of other multi-byte sequences match neither test and are
// copied one by one, which leaves those characters whole.
std::string Visible(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Plain char may be signed; without the cast a byte of 0x80 or more could be negative and
        // pass the test for being below 0x20.
        const auto code = static_cast<unsigned char>(utf8[i]);
        char escape[8];
        if (code < 0x20 || code == 0x7F) {
            // A line feed, 0x0A, becomes the four characters \x0A.
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(code));
            out += escape;
        } else if (code == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0 &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80) {
            // U+0080 to U+009F: the C1 controls, which terminals obey as well.
            std::snprintf(escape, sizeof escape, "\\u%04X",
                          static_cast<unsigned>(static_cast<unsigned char>(utf8[++i])));
            out += escape;
        } else {
            out.push_back(utf8[i]);
        }
    }
    return out;
}

std::string CharacterSummary::Write(const CharacterDocument& document) {
    const SheetValues v = SheetValues::Of(document);
    std::ostringstream out;
    using layout::Stat;
    // Marks a stat that the save does not hold but still prints its value, so an absent level
    // shows as "0 (absent)" when the snapshot has 0 there.
    auto optional = [&v](auto value, Stat stat) { return std::to_string(value) + (v.Has(stat) ? "" : " (absent)"); };
    out << "Name:          " << Visible(v.name) << '\n'
        << "Class:         " << v.charClass << ' ' << SheetValues::ClassText(v.charClass) << '\n'
        << "Hardcore:      " << v.hardcore << ' ' << SheetValues::HardcoreText(v.hardcore) << '\n'
        << "Difficulty:    " << v.difficulty << ' ' << SheetValues::DifficultyText(v.difficulty) << '\n'
        << "Select level:  " << v.selectLevel << '\n'
        << "Level:         " << optional(v.level, Stat::Level) << '\n'
        << "Experience:    " << optional(v.experience, Stat::Experience) << '\n'
        << "Strength:      " << optional(v.strength, Stat::Strength) << '\n'
        << "Energy:        " << optional(v.energy, Stat::Energy) << '\n'
        << "Dexterity:     " << optional(v.dexterity, Stat::Dexterity) << '\n'
        << "Vitality:      " << optional(v.vitality, Stat::Vitality) << '\n'
        << "Life:          " << optional(v.life, Stat::Life) << " / " << optional(v.maxLife, Stat::MaxLife) << '\n'
        << "Mana:          " << optional(v.mana, Stat::Mana) << " / " << optional(v.maxMana, Stat::MaxMana) << '\n'
        << "Stamina:       " << optional(v.stamina, Stat::Stamina) << " / " << optional(v.maxStamina, Stat::MaxStamina)
        << '\n'
        << "Stat points:   " << optional(v.statPoints, Stat::StatPoints) << '\n'
        << "Skill points:  " << optional(v.skillPoints, Stat::SkillPoints) << '\n'
        << "Gold:          " << optional(v.gold, Stat::Gold) << '\n'
        << "Stash gold:    " << optional(v.stashGold, Stat::StashGold) << '\n'
        << "Skills:       ";
    for (const unsigned level : v.skills) out << ' ' << level;
    // One word per difficulty, in the order Normal, Nightmare, Hell. Each is padded to eight
    // digits: 0x1FF prints as 0x000001FF.
    out << '\n'
        << "Waypoints:     Normal " << Hex32(v.waypoints[0]) << ", Nightmare " << Hex32(v.waypoints[1]) << ", Hell "
        << Hex32(v.waypoints[2]) << '\n';
    WriteItems(out, "Items:         ", document.Items(),
               " (count as read " + std::to_string(document.ItemCount()) + ")");
    // Stands when the section has neither of the forms tested below. The form, not the number of
    // items, picks the text, so a block with no items still shows its count as read.
    std::string corpse = " (no corpse section)";
    if (document.CorpseSection() == CharacterDocument::CorpseForm::Empty)
        corpse = " (the game's empty corpse section)";
    else if (document.CorpseSection() == CharacterDocument::CorpseForm::Block)
        corpse = " (count as read " + std::to_string(document.CorpseItemCount()) + ")";
    WriteItems(out, "Corpse items:  ", document.CorpseItems(), corpse);
    out << "Trailer:       " << document.TrailerLength() << " bytes\n";
    return out.str();
}

}  // namespace tallowby::cli
