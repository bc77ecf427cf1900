// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/characterjson.h"

#include "base/latin1.h"
#include "cli/locationname.h"
#include "cli/sheetvalues.h"
#include "items/catalogue.h"

namespace tallowby::cli {

namespace {

// Builds one JSON text for a character by pushing keys and values in a fixed order into a single
// JsonWriter, which the outermost method creates and the helpers fill by reference. Sheet values
// come from a SheetValues snapshot, while items and counts are read from the document itself. Each
// helper closes the objects and arrays it opens, and a key is followed by exactly one value, so
// the helpers can be nested freely. Texts taken from item records are turned from Latin-1 into
// UTF-8 before they are written.
void WriteItems(JsonWriter& json, const ItemList& items) {
    json.BeginArray();
    for (const auto& item : items) CharacterJson::WriteItem(json, *item);
    json.EndArray();
}

// The record's length, its base code (from the record, or the catalogue's
// code of its number; null when it has none) and its catalogue number (null
// for a code the catalogue does not know).
void WriteKindAndType(JsonWriter& json, const DiabloItem& item) {
    // Counts bytes, not hexadecimal digits: a record of 10 bytes has length 10 and a "raw" text of
    // 20 digits.
    json.Key("length");
    json.Unsigned(static_cast<unsigned>(item.Raw().size()));
    json.Key("code");
    if (const std::string code = item.GetBaseCode(); !code.empty())
        json.String(Latin1ToUtf8(code));
    else
        json.Null();
    // Tests whether there is a number, not its value, so catalogue number 0 is written as 0 and
    // not as null.
    json.Key("type");
    if (const auto type = item.CatalogueType())
        json.Unsigned(*type);
    else
        json.Null();
}

// The corpse section as read: "none", "empty" (the game's empty corpse
// section, or a corpse block without items) or "items".
const char* CorpseText(const CharacterDocument& document) {
    // The items decide first; the section flag only tells the two cases without items apart.
    if (!document.CorpseItems().empty()) return "items";
    return document.HadCorpseSection() ? "empty" : "none";
}

}  // namespace

std::string CharacterJson::Hex(std::span<const std::uint8_t> record) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(2 * record.size());
    for (const std::uint8_t byte : record) {
        // High half first: byte 0x4A is 74, 74 / 16 gives '4' and 74 % 16 = 10 gives 'A'.
        out.push_back(kDigits[byte / 16]);
        out.push_back(kDigits[byte % 16]);
    }
    return out;
}

void CharacterJson::WriteLocation(JsonWriter& json, const ItemLocation& location) {
    json.BeginObject();
    json.Key("kind");
    json.String(LocationKindName(location.kind));
    json.Key("row");
    // Without a position both keys are still written, as null, so that every location object has
    // the same three keys.
    if (location.hasPosition)
        json.Number(location.row);
    else
        json.Null();
    json.Key("column");
    if (location.hasPosition)
        json.Number(location.column);
    else
        json.Null();
    json.EndObject();
}

void CharacterJson::WriteItem(JsonWriter& json, const DiabloItem& item) {
    json.BeginObject();
    json.Key("raw");
    json.String(Hex(item.Raw()));
    json.Key("ear");
    json.Bool(item.IsEar());
    // The name is read for ears alone; the keys after it are written for ears as well.
    if (item.IsEar()) {
        json.Key("earName");
        json.String(Latin1ToUtf8(item.GetEarName()));
    }
    WriteKindAndType(json, item);
    json.Key("typeText");
    json.String(Latin1ToUtf8(ItemTypeTextOf(item)));
    json.Key("quality");
    json.Unsigned(item.GetQuality());
    json.Key("uniqueSetId");
    json.Unsigned(item.GetUniqueSetId());
    json.Key("quantity");
    json.Unsigned(item.GetQuantity());
    json.Key("durability");
    // A pair in fixed order, current before maximum.
    json.BeginArray();
    json.Unsigned(item.GetCurrentDurability());
    json.Unsigned(item.GetMaxDurability());
    json.EndArray();

    json.Key("location");
    WriteLocation(json, item.GetLocation());

    json.Key("gems");
    json.BeginArray();
    // Gems get a shorter object of their own instead of a call to WriteItem, so the nesting ends
    // here: a gem has no location and no gems.
    for (const auto& gem : item.GetGems()) {
        json.BeginObject();
        json.Key("raw");
        json.String(Hex(gem->Raw()));
        WriteKindAndType(json, *gem);
        json.Key("quality");
        json.Unsigned(gem->GetQuality());
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

std::string CharacterJson::Write(const CharacterDocument& document) {
    const SheetValues v = SheetValues::Of(document);
    JsonWriter json;
    json.BeginObject();
    json.Key("name");
    json.String(v.name);
    // Widens each value to 64 bits, so one helper serves fields of different integer types.
    auto number = [&json](const char* key, std::int64_t value) {
        json.Key(key);
        json.Number(value);
    };
    number("class", v.charClass);
    number("hardcore", v.hardcore);
    number("difficulty", v.difficulty);
    number("selectLevel", v.selectLevel);
    number("level", v.level);
    number("experience", v.experience);
    number("strength", v.strength);
    number("energy", v.energy);
    number("dexterity", v.dexterity);
    number("vitality", v.vitality);
    number("life", v.life);
    number("maxLife", v.maxLife);
    number("mana", v.mana);
    number("maxMana", v.maxMana);
    number("stamina", v.stamina);
    number("maxStamina", v.maxStamina);
    number("statPoints", v.statPoints);
    number("skillPoints", v.skillPoints);
    number("gold", v.gold);
    number("stashGold", v.stashGold);

    json.Key("present");
    json.BeginObject();
    // Walks the layout's table, so a stat added there appears here too. The flags let a reader
    // tell a stat that the save lacks from one stored as 0.
    for (const layout::StatField& f : layout::kStats) {
        json.Key(SheetValues::StatKey(f.stat));
        json.Bool(v.Has(f.stat));
    }
    json.EndObject();

    json.Key("skills");
    json.BeginArray();
    for (const unsigned level : v.skills) json.Unsigned(level);
    json.EndArray();
    json.Key("waypoints");
    json.BeginArray();
    for (const std::uint32_t word : v.waypoints) json.Unsigned(word);
    json.EndArray();

    // The count as read is kept apart from the length of the "items" array below, so a script can
    // compare the two.
    number("itemCount", document.ItemCount());
    json.Key("corpse");
    json.String(CorpseText(document));
    number("trailerLength", static_cast<std::int64_t>(document.TrailerLength()));
    json.Key("items");
    WriteItems(json, document.Items());
    json.Key("corpseItems");
    WriteItems(json, document.CorpseItems());
    json.EndObject();
    return json.Text();
}

}  // namespace tallowby::cli
