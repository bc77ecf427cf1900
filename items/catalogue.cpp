// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/catalogue.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string_view>
#include <unordered_map>

namespace tallowby {

namespace {

// Gives the lookups that return const std::string& something to refer to when an index is out of
// range. The string is a function-local static, so the reference outlives the call; a reference to
// a temporary would dangle.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// Looks up a text with the bounds check in one place: an index of N or more yields the empty text
// instead of reading past the table. The index is unsigned, so a negative number passed in turns
// into a huge one and takes the same way out. An empty result can therefore mean "no such entry"
// as well as an entry that is itself empty.
template <std::size_t N>
const std::string& TextAt(const std::array<std::string, N>& table, unsigned index) {
    return index < N ? table[index] : EmptyText();
}

// The English texts of a list of messages, and one of them as a text to show.
template <std::size_t N>
std::array<std::string, N> EnglishOf(const std::array<MessageId, N>& messages) {
    // The texts are copied into strings of their own, so a table built here keeps its English
    // wording. Callers store the result in a static and build it once.
    std::array<std::string, N> texts;
    for (std::size_t i = 0; i < N; ++i) texts[i] = MessageTable::English(messages[i]);
    return texts;
}
// The counterpart of TextAt for texts to show: it wraps the message id itself rather than its
// English wording, so English is not fixed at this point. An index outside the table gives a
// default Text.
template <std::size_t N>
Text MessageAt(const std::array<MessageId, N>& messages, unsigned index) {
    return index < N ? Text(messages[index]) : Text();
}

// Works as a mask only while kItemTypeCount is a power of two. With types 0x000-0x1FF it is 0x1FF,
// so any number is brought into the table's range by dropping its higher bits: 0x200 becomes 0x000
// and 0x369 becomes 0x169.
constexpr unsigned kItemTypeMask = kItemTypeCount - 1;

// "Unknown (0x169)": the entry and the name of a number the catalogue does not name.
Text UnknownTypeText(unsigned type) {
    // Sized by the longest number it can hold, five characters and the terminating zero. The mask
    // in the next statement keeps the number to three hex digits, so snprintf has nothing to cut
    // off; a wider type range would need a larger buffer here.
    char number[sizeof "0x1FF"];
    std::snprintf(number, sizeof number, "0x%03X", type & kItemTypeMask);
    // The number goes in as an argument of the message, so the wording around it comes from the
    // message table and only the digits are made here.
    return Text(MessageId::UnknownItemType, {Text(std::string(number))});
}

// One named base type of the catalogue: its name, the number the type list
// shows after it (as the list has always shown it: its digit count, letter
// case and the space before it vary; the position in the table is the number)
// and the cells it covers. The list's entry is the name, the number and
// ":RxC", rows and columns ("Hand Axe (0x00):3x1").
struct NamedType {
    // A view of a string literal, which lives as long as the program; this lets the whole table be
    // constexpr and own no memory.
    std::string_view name;
    // Joined to the name exactly as written, with no separator added, so the leading space belongs
    // to this text. "Ancient Armor" has none and reads "Ancient Armor(0xC3)".
    std::string_view number;
    // Rows come first, then columns: {3, 1} is three cells high and one wide, and a belt's {1, 2}
    // is one high and two wide.
    Footprint footprint;
    bool known = true;  // false: a number the game's tables leave unused ("Not translated")
};

// Base types 0x000-0x168, in number order; 0x169-0x1FF are unknown types,
// which read "Unknown (0x169)" and so on and cover one cell.
constexpr unsigned kNamedTypeCount = 0x169;
// clang-format off
constexpr std::array<NamedType, kNamedTypeCount> kNamedTypes = {{
    {"Hand Axe", " (0x00)", {3, 1}},
    {"Axe", " (0x01)", {3, 2}},
    {"Double Axe", " (0x02)", {3, 2}},
    {"Military Pick", " (0x03)", {3, 2}},
    {"War Axe", " (0x04)", {3, 2}},
    {"Large Axe", " (0x05)", {3, 2}},
    {"Broad Axe", " (0x06)", {3, 2}},
    {"Battle Axe", " (0x07)", {3, 2}},
    {"Great Axe", " (0x08)", {4, 2}},
    {"Giant Axe", " (0x09)", {3, 2}},
    {"Wand", " (0x0a)", {2, 1}},
    {"Yew Wand", " (0x0b)", {2, 1}},
    {"Bone Wand", " (0x0c)", {2, 1}},
    {"Grim Wand", " (0x0d)", {2, 1}},
    {"Club", " (0x0e)", {3, 1}},
    {"Scepter", " (0x0f)", {3, 1}},
    {"Grand Scepter", " (0x10)", {3, 1}},
    {"War Scepter", " (0x11)", {3, 2}},
    {"Spiked Club", " (0x12)", {3, 1}},
    {"Mace", " (0x13)", {3, 1}},
    {"Morning Star", " (0x14)", {3, 1}},
    {"Flail", " (0x15)", {3, 2}},
    {"War Hammer", " (0x16)", {3, 2}},
    {"Maul", " (0x17)", {4, 2}},
    {"Great Maul", " (0x18)", {3, 2}},
    {"Short Sword", " (0x19)", {3, 1}},
    {"Scimitar", " (0x1a)", {3, 1}},
    {"Sabre", " (0x1b)", {3, 1}},
    {"Falchion", " (0x1c)", {3, 1}},
    {"Crystal Sword", " (0x1d)", {3, 2}},
    {"Broad Sword", " (0x1e)", {3, 2}},
    {"Long Sword", " (0x1f)", {3, 2}},
    {"War Sword", " (0x20)", {3, 1}},
    {"Two Handed Sword", " (0x21)", {4, 1}},
    {"Claymore", " (0x22)", {4, 1}},
    {"Giant Sword", " (0x23)", {4, 1}},
    {"Bastard Sword", " (0x24)", {4, 1}},
    {"Flamberge", " (0x25)", {4, 2}},
    {"Great Sword", " (0x26)", {4, 2}},
    {"Dagger", " (0x27)", {2, 1}},
    {"Dirk", " (0x28)", {2, 1}},
    {"Kris", " (0x29)", {3, 1}},
    {"Blade", " (0x2A)", {3, 1}},
    {"Throwing Knife", " (0x2B)", {2, 1}},
    {"Throwing Axe", " (0x2C)", {2, 1}},
    {"Balanced Knife", " (0x2D)", {2, 1}},
    {"Balanced Axe", " (0x2E)", {3, 2}},
    {"Javelin", " (0x2F)", {3, 1}},
    {"Pilum", " (0x30)", {3, 1}},
    {"Short Spear", " (0x31)", {3, 1}},
    {"Glaive", " (0x32)", {4, 1}},
    {"Throwing Spear", " (0x33)", {4, 1}},
    {"Spear", " (0x34)", {4, 2}},
    {"Trident", " (0x35)", {4, 2}},
    {"Brandistock", " (0x36)", {4, 2}},
    {"Spetum", " (0x37)", {4, 2}},
    {"Pike", " (0x38)", {4, 2}},
    {"Bardiche", " (0x39)", {4, 2}},
    {"Voulge", " (0x3A)", {4, 2}},
    {"Scythe", " (0x3B)", {4, 2}},
    {"PoleAxe", " (0x3C)", {4, 2}},
    {"Halberd", " (0x3D)", {4, 2}},
    {"War Scythe", " (0x3E)", {4, 2}},
    {"Short Staff", " (0x3F)", {3, 1}},
    {"Long Staff", " (0x40)", {4, 1}},
    {"Gnarled Staff", " (0x41)", {4, 1}},
    {"Battle Staff", " (0x42)", {4, 1}},
    {"War Staff", " (0x43)", {4, 2}},
    {"Short Bow", " (0x44)", {3, 2}},
    {"Hunter's Bow", " (0x45)", {3, 2}},
    {"Long Bow", " (0x46)", {4, 2}},
    {"Composite Bow", " (0x47)", {3, 2}},
    {"Short Battle Bow", " (0x48)", {3, 2}},
    {"Long Battle Bow", " (0x49)", {4, 2}},
    {"Short War Bow", " (0x4a)", {3, 2}},
    {"Long War Bow", " (0x4B)", {4, 2}},
    {"Light Crossbow", " (0x4C)", {3, 2}},
    {"Crossbow", " (0x4D)", {3, 2}},
    {"Heavy Crossbow", " (0x4E)", {4, 2}},
    {"Repeating Crossbow", " (0x4f)", {3, 2}},
    {"Rancid Gas Potion", " (0x50)", {1, 1}},
    {"Oil Potion", " (0x51)", {1, 1}},
    {"Choking Gas Potion", " (0x52)", {1, 1}},
    {"Exploding Potion", " (0x53)", {1, 1}},
    {"Strangling Gas Potion", " (0x54)", {1, 1}},
    {"Fulmination Potion", " (0x55)", {1, 1}},
    {"Decoy Gidbinn", " (0x56)", {2, 1}},
    {"The Gidbinn", " (0x57)", {2, 1}},
    {"Wirt's Leg", " (0x58)", {3, 1}},
    {"Horadric Malus", " (0x59)", {2, 1}},
    {"Hell Forge Hammer", " (0x5A)", {3, 2}},
    {"Horadric Staff", " (0x5B)", {4, 1}},
    {"Shaft of the Horadric Staff", " (0x5C)", {3, 1}},
    {"Hatchet", " (0x5D)", {3, 1}},
    {"Cleaver", " (0x5E)", {3, 2}},
    {"Twin Axe", " (0x5F)", {3, 2}},
    {"Crowbill", " (0x60)", {3, 2}},
    {"Naga", " (0x61)", {3, 2}},
    {"Military Axe", " (0x62)", {3, 2}},
    {"Bearded Axe", " (0x63)", {3, 2}},
    {"Tabar", " (0x64)", {3, 2}},
    {"Gothic Axe", " (0x65)", {4, 2}},
    {"Ancient Axe", " (0x66)", {3, 2}},
    {"Burnt Wand", " (0x67)", {2, 1}},
    {"Petrified Wand", " (0x68)", {2, 1}},
    {"Tomb Wand", " (0x69)", {2, 1}},
    {"Grave Wand", " (0x6A)", {2, 1}},
    {"Cudgel", " (0x6B)", {3, 1}},
    {"Rune Scepter", " (0x6C)", {3, 1}},
    {"Holy Water Sprinkler", " (0x6D)", {3, 1}},
    {"Divine Scepter", " (0x6E)", {3, 2}},
    {"Barbed Club", " (0x6F)", {3, 1}},
    {"Flanged Mace", " (0x70)", {3, 1}},
    {"Jagged Star", " (0x71)", {3, 1}},
    {"Knout", " (0x72)", {3, 2}},
    {"Battle Hammer", " (0x73)", {3, 2}},
    {"War Club", " (0x74)", {4, 2}},
    {"Martel de Fer", " (0x75)", {3, 2}},
    {"Gladius", " (0x76)", {3, 1}},
    {"Cutlass", " (0x77)", {3, 1}},
    {"Shamshir", " (0x78)", {3, 1}},
    {"Tulwar", " (0x79)", {3, 1}},
    {"Dimensional Blade", " (0x7A)", {3, 2}},
    {"Battle Sword", " (0x7B)", {3, 2}},
    {"Rune Sword", " (0x7C)", {3, 2}},
    {"Ancient Sword", " (0x7D)", {3, 1}},
    {"Espandon", " (0x7E)", {4, 1}},
    {"Dacian Falx", " (0x7F)", {4, 1}},
    {"Tusk Sword", " (0x80)", {4, 1}},
    {"Gothic Sword", " (0x81)", {4, 1}},
    {"Zweihander", " (0x82)", {4, 2}},
    {"Executioner Sword", " (0x83)", {4, 2}},
    {"Poignard", " (0x84)", {2, 1}},
    {"Rondel", " (0x85)", {2, 1}},
    {"Cinquedeas", " (0x86)", {3, 1}},
    {"Stilletto", " (0x87)", {3, 1}},
    {"Battle Dart", " (0x88)", {2, 1}},
    {"Fransisca", " (0x89)", {2, 1}},
    {"War Dart", " (0x8A)", {2, 1}},
    {"Hurlbat", " (0x8B)", {3, 2}},
    {"War Javelin", " (0x8C)", {3, 1}},
    {"Great Pilum", " (0x8D)", {3, 1}},
    {"Simbilan", " (0x8E)", {3, 1}},
    {"Spiculum", " (0x8F)", {4, 1}},
    {"Harpoon", " (0x90)", {4, 1}},
    {"War Spear", " (0x91)", {4, 2}},
    {"Fuscina", " (0x92)", {4, 2}},
    {"War Fork", " (0x93)", {4, 2}},
    {"Yari", " (0x94)", {4, 2}},
    {"Lance", " (0x95)", {4, 2}},
    {"Lochaber Axe", " (0x96)", {4, 2}},
    {"Bill", " (0x97)", {4, 2}},
    {"Battle Scythe", " (0x98)", {4, 2}},
    {"Partizan", " (0x99)", {4, 2}},
    {"Bec-De-Corbin", " (0x9A)", {4, 2}},
    {"Grim Scythe", " (0x9B)", {4, 2}},
    {"IO Staff", " (0x9C)", {3, 1}},
    {"Quarter Staff", " (0x9D)", {4, 1}},
    {"Cedar Staff", " (0x9E)", {4, 1}},
    {"Gothic Staff", " (0x9F)", {4, 1}},
    {"Rune Staff", " (0xA0)", {4, 2}},
    {"Edge Bow", " (0xA1)", {3, 2}},
    {"Razor Bow", " (0xA2)", {3, 2}},
    {"Cedar Bow", " (0xA3)", {4, 2}},
    {"Double Bow", " (0xA4)", {3, 2}},
    {"Short Siege Bow", " (0xA5)", {3, 2}},
    {"Large Siege Bow", " (0xA6)", {4, 2}},
    {"Rune Bow", " (0xA7)", {3, 2}},
    {"Gothic Bow", " (0xA8)", {4, 2}},
    {"Arbelest", " (0xA9)", {3, 2}},
    {"Siege Crossbow", " (0xAA)", {3, 2}},
    {"Ballista", " (0xAB)", {3, 2}},
    {"Chu-Ko-Nu", " (0xAC)", {3, 2}},
    {"Khalim's Flail", " (0xAD)", {3, 2}},
    {"Khalim's Will", " (0xAE)", {3, 2}},
    {"Cap", " (0xAF)", {2, 2}},
    {"Skull Cap", " (0xB0)", {2, 2}},
    {"Helm", " (0xB1)", {2, 2}},
    {"Full Helm", " (0xB2)", {2, 2}},
    {"Great Helm", " (0xB3)", {2, 2}},
    {"Crown", " (0xb4)", {2, 2}},
    {"Mask", " (0xB5)", {2, 2}},
    {"Quilted Armor", " (0xB6)", {3, 2}},
    {"Leather Armor", " (0xB7)", {3, 2}},
    {"Hard Leather Armor", " (0xB8)", {3, 2}},
    {"Studded Leather", " (0xB9)", {3, 2}},
    {"Ring Mail", " (0xBA)", {3, 2}},
    {"Scale Mail", " (0xBB)", {3, 2}},
    {"Chain Mail", " (0xBC)", {3, 2}},
    {"Breast Plate", " (0xBD)", {3, 2}},
    {"Splint Mail", " (0xBE)", {3, 2}},
    {"Plate Mail", " (0xBF)", {3, 2}},
    {"Field Plate", " (0xC0)", {3, 2}},
    {"Gothic Plate", " (0xC1)", {3, 2}},
    {"Full Plate Mail", " (0xC2)", {3, 2}},
    {"Ancient Armor", "(0xC3)", {3, 2}},
    {"Light Plate", " (0xC4)", {3, 2}},
    {"Buckler", " (0xC5)", {2, 2}},
    {"Small Shield", " (0xC6)", {2, 2}},
    {"Large Shield", " (0xC7)", {3, 2}},
    {"Kite Shield", " (0xC8)", {3, 2}},
    {"Tower Shield", " (0xC9)", {3, 2}},
    {"Gothic Shield", " (0xCA)", {4, 2}},
    {"Leather Gloves", " (0xCB)", {2, 2}},
    {"Heavy Gloves", " (0xCC)", {2, 2}},
    {"Chain Gloves", " (0xCD)", {2, 2}},
    {"Light Guantlets", " (0xCE)", {2, 2}},
    {"Guantlets", " (0xCF)", {2, 2}},
    {"Boots", " (0xD0)", {2, 2}},
    {"Heavy Boots", " (0xD1)", {2, 2}},
    {"Chain Boots", " (0xD2)", {2, 2}},
    {"Light Plated Boots", " (0xD3)", {2, 2}},
    {"Greaves", " (0xD4)", {2, 2}},
    {"Sash", " (0xD5)", {1, 2}},
    {"Light Belt", " (0xD6)", {1, 2}},
    {"Belt", " (0xD7)", {1, 2}},
    {"Heavy Belt", " (0xD8)", {1, 2}},
    {"Plated Belt", " (0xD9)", {1, 2}},
    {"Bone Helm", " (0xDA)", {2, 2}},
    {"Bone Shield", " (0xDB)", {3, 2}},
    {"Spiked Shield", " (0xDC)", {3, 2}},
    {"War Hat", " (0xDD)", {2, 2}},
    {"Sallet", " (0xDE)", {2, 2}},
    {"Casque", " (0xDF)", {2, 2}},
    {"Basinet", " (0xE0)", {2, 2}},
    {"Winged Helm", " (0xE1)", {2, 2}},
    {"Grand Crown", " (0xE2)", {2, 2}},
    {"Death Mask", " (0xE3)", {2, 2}},
    {"Ghost Armor", " (0xE4)", {3, 2}},
    {"SerpentSkin Armor", " (0xE5)", {3, 2}},
    {"DemonHide Armor", " (0xE6)", {3, 2}},
    {"Trellissed Armor", " (0xE7)", {3, 2}},
    {"Linked Mail", " (0xE8)", {3, 2}},
    {"Tigulated Mail", " (0xE9)", {3, 2}},
    {"Mesh Armor", "(0xEA)", {3, 2}},
    {"Cuirass", " (0xEB)", {3, 2}},
    {"Russet Armor", " (0xEC)", {3, 2}},
    {"Templar Coat", " (0xED)", {3, 2}},
    {"Sharktooth Armor", " (0xEE)", {3, 2}},
    {"Emossed Plate", " (0xEF)", {3, 2}},
    {"Chaos Armor", " (0xF0)", {3, 2}},
    {"Ornate Plate", " (0xF1)", {3, 2}},
    {"Mage Plate", " (0xF2)", {3, 2}},
    {"Defender", " (0xF3)", {2, 2}},
    {"Round Shield", " (0xF4)", {2, 2}},
    {"Scutum", " (0xF5)", {3, 2}},
    {"Dragon Shield", " (0xF6)", {3, 2}},
    {"Pavise", " (0xF7)", {3, 2}},
    {"Ancient Shield", " (0xF8)", {4, 2}},
    {"Demonhide Gloves", " (0xF9)", {2, 2}},
    {"Sharkskin Gloves", " (0xFA)", {2, 2}},
    {"Heavy Bracers", " (0xFB)", {2, 2}},
    {"Battle Guantlets", " (0xFC)", {2, 2}},
    {"War Guantlets", " (0xFD)", {2, 2}},
    {"Demonhide boots", " (0xfe)", {2, 2}},
    {"Sharkskin boots", " (0xFF)", {2, 2}},
    {"Mesh Boots", " (0x100)", {2, 2}},
    {"Battle Boots", " (0x101)", {2, 2}},
    {"War Boots", " (0x102)", {2, 2}},
    {"Demonhide Sash", " (0x103)", {1, 2}},
    {"Sharkskin Belt", " (0x104)", {1, 2}},
    {"Mesh Belt", " (0x105)", {1, 2}},
    {"Battle Belt", " (0x106)", {1, 2}},
    {"War Belt", " (0x107)", {1, 2}},
    {"Grim Helm", " (0x108)", {2, 2}},
    {"Grim Shield", " (0x109)", {3, 2}},
    {"Barbed Shield", " (0x10A)", {3, 2}},
    {"Elixir of Mana", " (0x10B)", {1, 1}},
    {"\"Not translated\"", " (0x10C)", {1, 1}, false},
    {"\"Not translated\"", " (0x10D)", {1, 1}, false},
    {"\"Not translated\"", " (0x10E)", {1, 1}, false},
    {"\"Not translated\"", " (0x10F)", {1, 1}, false},
    {"Stamina potion", " (0x110)", {1, 1}},
    {"Antidote potion", " (0x111)", {1, 1}},
    {"Rejuvenation potion", " (0x112)", {1, 1}},
    {"Full Rejuvenation potion", " (0x113)", {1, 1}},
    {"Thawing potion", " (0x114)", {1, 1}},
    {"Tomb of Town Portal", " (0x115)", {2, 1}},
    {"Tomb of Identify", " (0x116)", {2, 1}},
    {"Amulet", " (0x117)", {1, 1}},
    {"Top of the Horadric Staff", " (0x118)", {1, 1}},
    {"Ring", " (0x119)", {1, 1}},
    {"Gold", " (0x11A)", {1, 1}},
    {"Scroll of Inufus", " (0x11B)", {2, 2}},
    {"Key to the Cairn Stones", " (0x11C)", {2, 2}},
    {"Arrows", " (0x11D)", {3, 1}},
    {"Torch", " (0x11E)", {2, 1}},
    {"Bolts", " (0x11f)", {3, 1}},
    {"Scroll of Town Portal", " (0x120)", {1, 1}},
    {"Scroll of Identify", " (0x121)", {1, 1}},
    {"Skeleton HRT", " (0x122)", {1, 1}},
    {"Skeleton BRZ", " (0x123)", {1, 1}},
    {"Skeleton Jaw", " (0x124)", {1, 1}},
    {"Skeleton HRN", " (0x125)", {1, 1}},
    {"Skeleton TAL", " (0x126)", {1, 1}},
    {"Skeleton FLG", " (0x127)", {1, 1}},
    {"Skeleton FNG", " (0x128)", {1, 1}},
    {"Skeleton QLL", " (0x129)", {1, 1}},
    {"Skeleton SOL", " (0x12A)", {1, 1}},
    {"Skeleton SCZ", " (0x12B)", {1, 1}},
    {"Skeleton SPE", " (0x12C)", {1, 1}},
    {"Skeleton Key", " (0x12D)", {1, 1}},
    {"Key", " (0x12E)", {1, 1}},
    {"The Black Tower Key", " (0x12F)", {2, 1}},
    {"Potion of Life", " (0x130)", {1, 1}},
    {"A Jade Figurine", " (0x131)", {2, 1}},
    {"The Golden Bird", " (0x132)", {2, 1}},
    {"Lam Esen's Tome", " (0x133)", {2, 2}},
    {"Horadric Cube", " (0x134)", {2, 2}},
    {"Horadric Scroll", " (0x135)", {2, 2}},
    {"Mephisto's Soulstone", " (0x136)", {1, 1}},
    {"Book of Skill", " (0x137)", {2, 2}},
    {"Khalim's Eye", " (0x138)", {1, 1}},
    {"Khalim's Heart", " (0x139)", {1, 1}},
    {"Khalim's Brain", " (0x13A)", {1, 1}},
    {"Ear", " (0x13B)", {1, 1}},
    {"Chipped Amethyst", " (0x13C)", {1, 1}},
    {"Flawed Amethyst", " (0x13D)", {1, 1}},
    {"Amethyst", " (0x13E)", {1, 1}},
    {"Flawless Amethyst", " (0x13F)", {1, 1}},
    {"Perfect Amethyst", " (0x140)", {1, 1}},
    {"Chipped Topaz", " (0x141)", {1, 1}},
    {"Flawed Topaz", " (0x142)", {1, 1}},
    {"Topaz", " (0x143)", {1, 1}},
    {"Flawless Topaz", " (0x144)", {1, 1}},
    {"Perfect Topaz", " (0x145)", {1, 1}},
    {"Chipped Saphirre", " (0x146)", {1, 1}},
    {"Flawed Saphirre", " (0x147)", {1, 1}},
    {"Saphirre", " (0x148)", {1, 1}},
    {"Flawless Saphirre", " (0x149)", {1, 1}},
    {"Perfect Saphirre", " (0x14a)", {1, 1}},
    {"Chipped Emerald", " (0x14B)", {1, 1}},
    {"Flawed Emerald", " (0x14C)", {1, 1}},
    {"Emerald", " (0x14D)", {1, 1}},
    {"Flawless Emerald", "(0x14E)", {1, 1}},
    {"Perfect Emerald", " (0x14F)", {1, 1}},
    {"Chipped Ruby", " (0x150)", {1, 1}},
    {"Flawed Ruby", " (0x151)", {1, 1}},
    {"Ruby", " (0x152)", {1, 1}},
    {"Flawless Ruby", " (0x153)", {1, 1}},
    {"Perfect Ruby", " (0x154)", {1, 1}},
    {"Chipped Diamond", " (0x155)", {1, 1}},
    {"Flawed Diamond", " (0x156)", {1, 1}},
    {"Diamond", " (0x157)", {1, 1}},
    {"Flawless Diamond", " (0x158)", {1, 1}},
    {"Perfect Diamond", " (0x159)", {1, 1}},
    {"Minor Healing Potion", " (0x15A)", {1, 1}},
    {"Light Healing Potion", " (0x15B)", {1, 1}},
    {"Healing Potion", " (0x15C)", {1, 1}},
    {"Greater Healing Potion", " (0x15D)", {1, 1}},
    {"Super Healing Potion", " (0x15E)", {1, 1}},
    {"Minor Mana Potion", " (0x15F)", {1, 1}},
    {"Light Mana Potion", " (0x160)", {1, 1}},
    {"Mana Potion", " (0x161)", {1, 1}},
    {"Greater Mana Potion", " (0x162)", {1, 1}},
    {"Super Mana Potion", " (0x163)", {1, 1}},
    {"Chipped Skull", " (0x164)", {1, 1}},
    {"Flawed Skull", " (0x165)", {1, 1}},
    {"Skull", " (0x166)", {1, 1}},
    {"Flawless Skull", " (0x167)", {1, 1}},
    {"Perfect Skull", " (0x168)", {1, 1}},
}};
// clang-format on

// The texts of a base type, built from its record.
struct TypeTexts {
    // The longest form, with the footprint after the number. For a type past the named ones it is
    // the same text as the other two, without a footprint.
    std::string entry;     // "Hand Axe (0x00):3x1"
    // The entry without the footprint; the entry is built from it, so the two cannot differ in
    // name or number.
    std::string numbered;  // "Hand Axe (0x00)"
    // The bare name from the table. It does not identify a type: the numbers 0x10C-0x10F all share
    // one name.
    std::string name;      // "Hand Axe"
};

// The texts of every base type, indexed by ItemType, built once and returned
// by reference.
const TypeTexts& TextsOfType(unsigned type) {
    // The lambda runs on the first call only, and the language guards that initialisation against
    // several threads entering at once. Later calls just index the array, and the references
    // handed out stay valid for the rest of the program.
    static const std::array<TypeTexts, kItemTypeCount> texts = [] {
        std::array<TypeTexts, kItemTypeCount> t;
        for (unsigned code = 0; code < kItemTypeCount; ++code) {
            // This test must come before kNamedTypes is read, because that table ends at 0x168
            // while the loop runs over every type number. The remaining types get their unknown
            // text in all three forms.
            if (code >= kNamedTypeCount) {
                // The wording is fixed in English here, since the table is built once and holds
                // plain strings. For code 0x169 all three texts read "Unknown (0x169)".
                const std::string unknown = UnknownTypeText(code).English();
                t[code] = {unknown, unknown, unknown};
                continue;
            }
            const NamedType& named = kNamedTypes[code];
            // Both views are turned into strings before they are joined, as std::string's + does
            // not take a string_view here.
            const std::string numbered = std::string(named.name) + std::string(named.number);
            // The order follows the members of TypeTexts: entry, numbered, name. Type 0x0D7 gives
            // "Belt (0xD7):1x2", "Belt (0xD7)" and "Belt".
            t[code] = {
                numbered + ":" + std::to_string(named.footprint.rows) + "x" + std::to_string(named.footprint.columns),
                numbered, std::string(named.name)};
        }
        return t;
    }();
    // Masking keeps any argument inside the array, so callers need no range check, but a number
    // beyond the type range silently reads as the type its low bits name.
    return texts[type & kItemTypeMask];
}

// The base code of every named base type, in code order: the codes of the
// game's own item tables (weapons, armour, miscellaneous items together, row
// n being base type n), by which records of 1.04-1.06 name their base type.
constexpr std::array<std::string_view, kNamedTypeCount> kBaseCodes = {
    "hax", "axe", "2ax", "mpi", "wax", "lax", "bax", "btx", "gax", "gix", "wnd", "ywn", "bwn", "gwn", "clb", "scp",
    "gsc", "wsp", "spc", "mac", "mst", "fla", "whm", "mau", "gma", "ssd", "scm", "sbr", "flc", "crs", "bsd", "lsd",
    "wsd", "2hs", "clm", "gis", "bsw", "flb", "gsd", "dgr", "dir", "kri", "bld", "tkf", "tax", "bkf", "bal", "jav",
    "pil", "ssp", "glv", "tsp", "spr", "tri", "brn", "spt", "pik", "bar", "vou", "scy", "pax", "hal", "wsc", "sst",
    "lst", "cst", "bst", "wst", "sbw", "hbw", "lbw", "cbw", "sbb", "lbb", "swb", "lwb", "lxb", "mxb", "hxb", "rxb",
    "gps", "ops", "gpm", "opm", "gpl", "opl", "d33", "g33", "leg", "hdm", "hfh", "hst", "msf", "9ha", "9ax", "92a",
    "9mp", "9wa", "9la", "9ba", "9bt", "9ga", "9gi", "9wn", "9yw", "9bw", "9gw", "9cl", "9sc", "9qs", "9ws", "9sp",
    "9ma", "9mt", "9fl", "9wh", "9m9", "9gm", "9ss", "9sm", "9sb", "9fc", "9cr", "9bs", "9ls", "9wd", "92h", "9cm",
    "9gs", "9b9", "9fb", "9gd", "9dg", "9di", "9kr", "9bl", "9tk", "9ta", "9bk", "9b8", "9ja", "9pi", "9s9", "9gl",
    "9ts", "9sr", "9tr", "9br", "9st", "9p9", "9b7", "9vo", "9s8", "9pa", "9h9", "9wc", "8ss", "8ls", "8cs", "8bs",
    "8ws", "8sb", "8hb", "8lb", "8cb", "8s8", "8l8", "8sw", "8lw", "8lx", "8mx", "8hx", "8rx", "qf1", "qf2", "cap",
    "skp", "hlm", "fhl", "ghm", "crn", "msk", "qui", "lea", "hla", "stu", "rng", "scl", "chn", "brs", "spl", "plt",
    "fld", "gth", "ful", "aar", "ltp", "buc", "sml", "lrg", "kit", "tow", "gts", "lgl", "vgl", "mgl", "tgl", "hgl",
    "lbt", "vbt", "mbt", "tbt", "hbt", "lbl", "vbl", "mbl", "tbl", "hbl", "bhm", "bsh", "spk", "xap", "xkp", "xlm",
    "xhl", "xhm", "xrn", "xsk", "xui", "xea", "xla", "xtu", "xng", "xcl", "xhn", "xrs", "xpl", "xlt", "xld", "xth",
    "xul", "xar", "xtp", "xuc", "xml", "xrg", "xit", "xow", "xts", "xlg", "xvg", "xmg", "xtg", "xhg", "xlb", "xvb",
    "xmb", "xtb", "xhb", "zlb", "zvb", "zmb", "ztb", "zhb", "xh9", "xsh", "xpk", "elx", "hpo", "mpo", "hpf", "mpf",
    "vps", "yps", "rvs", "rvl", "wms", "tbk", "ibk", "amu", "vip", "rin", "gld", "bks", "bkd", "aqv", "tch", "cqv",
    "tsc", "isc", "hrt", "brz", "jaw", "eyz", "hrn", "tal", "flg", "fng", "qll", "sol", "scz", "spe", "key", "luv",
    "xyz", "j34", "g34", "bbb", "box", "tr1", "mss", "ass", "qey", "qhr", "qbr", "ear", "gcv", "gfv", "gsv", "gzv",
    "gpv", "gcy", "gfy", "gsy", "gly", "gpy", "gcb", "gfb", "gsb", "glb", "gpb", "gcg", "gfg", "gsg", "glg", "gpg",
    "gcr", "gfr", "gsr", "glr", "gpr", "gcw", "gfw", "gsw", "glw", "gpw", "hp1", "hp2", "hp3", "hp4", "hp5", "mp1",
    "mp2", "mp3", "mp4", "mp5", "skc", "skf", "sku", "skl", "skz",
};

// One line of the unique list. The position in the list is the unique's index, so inserting or
// reordering entries would change which item an index names.
struct UniqueEntry {
    // A string of its own rather than a view, because the last entry's name comes from the message
    // table while the others are literals.
    std::string name;
    // Several uniques may share a base type: the amulet type 0x117 stands at 117, 118, 119 and
    // 123. That is why FindUniqueOfType takes a starting point.
    unsigned baseType;
};

// Unique items by index, each with the ItemType of its base item, and the
// list's last entry, "Not a unique item"; built once, returned by reference.
const std::array<UniqueEntry, kUniqueListSize>& Uniques() {
    // One entry to a line, each with its number in the list.
    // clang-format off
    static const std::array<UniqueEntry, kUniqueListSize> uniques = {{
        {"The Gnasher", 0x000},  // 0
        {"Deathspade", 0x001},  // 1
        {"Bladebone", 0x002},  // 2
        {"Mindrend", 0x003},  // 3
        {"Rakescar", 0x004},  // 4
        {"Fechmars Axe", 0x005},  // 5
        {"Goreshovel", 0x006},  // 6
        {"The Chieftan", 0x007},  // 7
        {"Brainhew", 0x008},  // 8
        {"The Humongous", 0x009},  // 9
        {"Iros Torch", 0x00A},  // 10
        {"Maelstromwrath", 0x00B},  // 11
        {"Gravenspine", 0x00C},  // 12
        {"Umes Lament", 0x00D},  // 13
        {"Felloak", 0x00E},  // 14
        {"Knell Striker", 0x00F},  // 15
        {"Rusthandle", 0x010},  // 16
        {"Stormeye", 0x011},  // 17
        {"Stoutnail", 0x012},  // 18
        {"Crushflange", 0x013},  // 19
        {"Bloodrise", 0x014},  // 20
        {"The Generals Tan Do Li Ga", 0x015},  // 21
        {"Ironstone", 0x016},  // 22
        {"Bonesob", 0x017},  // 23
        {"Steeldriver", 0x018},  // 24
        {"Rixots Keen", 0x019},  // 25
        {"Blood Crescent", 0x01A},  // 26
        {"Krintizs Skewer", 0x01B},  // 27
        {"Gleamscythe", 0x01C},  // 28
        {"Azurewrath", 0x01D},  // 29
        {"Griswolds Edge", 0x01E},  // 30
        {"Hellplague", 0x01F},  // 31
        {"Culwens Point", 0x020},  // 32
        {"Shadowfang", 0x021},  // 33
        {"Soulflay", 0x022},  // 34
        {"Kinemils Awl", 0x023},  // 35
        {"Blacktongue", 0x024},  // 36
        {"Ripsaw", 0x025},  // 37
        {"The Patriarch", 0x026},  // 38
        {"Gull", 0x027},  // 39
        {"The Diggler", 0x028},  // 40
        {"The Jade Tan Do", 0x029},  // 41
        {"Irices Shard", 0x02A},  // 42
        {"The Dragon Chang", 0x034},  // 43
        {"Razortine", 0x035},  // 44
        {"Bloodthief", 0x036},  // 45
        {"Lance of Yaggai", 0x037},  // 46
        {"The Tannr Gorerod", 0x038},  // 47
        {"Dimoaks Hew", 0x039},  // 48
        {"Steelgoad", 0x03A},  // 49
        {"Soul Harvest", 0x03B},  // 50
        {"The Battlebranch", 0x03C},  // 51
        {"Woestave", 0x03D},  // 52
        {"The Grim Reaper", 0x03E},  // 53
        {"Bane Ash", 0x03F},  // 54
        {"Serpent Lord", 0x040},  // 55
        {"Lazarus Spire", 0x041},  // 56
        {"The Salamander", 0x042},  // 57
        {"The Iron Jang Bong", 0x043},  // 58
        {"Pluckeye", 0x044},  // 59
        {"Witherstring", 0x045},  // 60
        {"Rimeraven", 0x046},  // 61
        {"Piercerib", 0x047},  // 62
        {"Pullspite", 0x048},  // 63
        {"Wizendraw", 0x049},  // 64
        {"Hellclap", 0x04A},  // 65
        {"Blastbark", 0x04B},  // 66
        {"Leadcrow", 0x04C},  // 67
        {"Ichorsting", 0x04D},  // 68
        {"Hellcast", 0x04E},  // 69
        {"Doomspittle", 0x04F},  // 70
        {"War Bonnet", 0x0AF},  // 71
        {"Tarnhelm", 0x0B0},  // 72
        {"Coif of Glory", 0x0B1},  // 73
        {"Duskdeep", 0x0B2},  // 74
        {"Wormskull", 0x0DA},  // 75
        {"Howltusk", 0x0B3},  // 76
        {"Undead Crown", 0x0B4},  // 77
        {"The Face of Horror", 0x0B5},  // 78
        {"Greyform", 0x0B6},  // 79
        {"Blinkbats Form", 0x0B7},  // 80
        {"The Centurion", 0x0B8},  // 81
        {"Twitchthroe", 0x0B9},  // 82
        {"Darkglow", 0x0BA},  // 83
        {"Hawkmail", 0x0BB},  // 84
        {"Sparking Mail", 0x0BC},  // 85
        {"Venomsward", 0x0BD},  // 86
        {"Iceblink", 0x0BE},  // 87
        {"Boneflesh", 0x0BF},  // 88
        {"Rockfleece", 0x0C0},  // 89
        {"Rattlecage", 0x0C1},  // 90
        {"Goldskin", 0x0C2},  // 91
        {"Victors Silk", 0x0C3},  // 92
        {"Heavenly Garb", 0x0C4},  // 93
        {"Pelta Lunata", 0x0C5},  // 94
        {"Umbral Disk", 0x0C6},  // 95
        {"Stormguild", 0x0C7},  // 96
        {"Wall of the Eyeless", 0x0DB},  // 97
        {"Swordback Hold", 0x0DC},  // 98
        {"Steelclash", 0x0C8},  // 99
        {"Bverrit Keep", 0x0C9},  // 100
        {"The Ward", 0x0CA},  // 101
        {"The Hand of Broc", 0x0CB},  // 102
        {"Bloodfist", 0x0CC},  // 103
        {"Chance Guards", 0x0CD},  // 104
        {"Magefist", 0x0CE},  // 105
        {"Frostburn", 0x0CF},  // 106
        {"Hotspur", 0x0D0},  // 107
        {"Gorefoot", 0x0D1},  // 108
        {"Treads of Cthon", 0x0D2},  // 109
        {"Goblin Toe", 0x0D3},  // 110
        {"Tearhaunch", 0x0D4},  // 111
        {"Lenyms Cord", 0x0D5},  // 112
        {"Snakecord", 0x0D6},  // 113
        {"Nightsmoke", 0x0D7},  // 114
        {"Goldwrap", 0x0D8},  // 115
        {"Bladebuckle", 0x0D9},  // 116
        {"Nokozan Relic", 0x117},  // 117
        {"The Eye of Etlich", 0x117},  // 118
        {"The Mahim-Oak Curio", 0x117},  // 119
        {"Nagelring", 0x119},  // 120
        {"Manald Heal", 0x119},  // 121
        {"The Stone of Jordan", 0x119},  // 122
        {"Amulet of the Viper", 0x117},  // 123
        {"Staff of Kings", 0x05C},  // 124
        {"Horadric Staff", 0x05B},  // 125
        {"Hell Forge Hammer", 0x05A},  // 126
        {"KhalimFlail", 0x015},  // 127
        {"SuperKhalimFlail", 0x015},  // 128
        {MessageTable::English(MessageId::NotAUniqueItem), 0},  // 129
    }};
    // clang-format on
    return uniques;
}

// Grade-0 ItemType of each gem kind; kind 0 ("None") has no gem.
constexpr std::array<unsigned, kGemKindCount> kGemBaseTypes = {
    0, 0x13C, 0x141, 0x146, 0x14B, 0x150, 0x155, 0x164,
};

// The generator behind new items' random bytes: it yields non-negative 31-bit
// values and is seeded with a time in seconds.
std::minstd_rand SeededGenerator(std::time_t seconds) {
    // The same second gives the same sequence, which makes the records built from it repeatable. A
    // time of 0 works too: minstd_rand replaces a seed that is 0 modulo its modulus by 1, as it
    // could not leave the state 0.
    return std::minstd_rand(static_cast<std::minstd_rand::result_type>(seconds));
}

}  // namespace

// ---- Base types -------------------------------------------------------------

const std::string& ItemTypeText(unsigned type) { return TextsOfType(type).entry; }

// Like the two lookups beside it, it returns a reference into the table of TextsOfType, so the
// result may be kept without copying, and any number is accepted because the table masks it.
const std::string& ItemTypeName(unsigned type) { return TextsOfType(type).name; }

// The form between the other two, name and number without the footprint, for example "Cap (0xAF)".
const std::string& ItemTypeNameAndNumber(unsigned type) { return TextsOfType(type).numbered; }

// Reads the footprint straight from the constexpr table. Great Axe, 0x008, covers four rows and
// two columns; 0x208 is masked to the same type and gives the same answer.
Footprint CatalogueFootprint(unsigned type) {
    type &= kItemTypeMask;
    // The range is tested before the table is indexed; 0x169-0x1FF have no row there and cover a
    // single cell.
    return type < kNamedTypeCount ? kNamedTypes[type].footprint : Footprint{1, 1};
}

// Two groups of numbers fail this test: those past the named table, and the rows inside it marked
// as unused, 0x10C-0x10F. The second group still has a name, a footprint and a base code, so
// having those does not prove that a type is known.
bool IsKnownType(unsigned type) {
    type &= kItemTypeMask;
    return type < kNamedTypeCount && kNamedTypes[type].known;
}

// The footprints of all type numbers in one array, filled through CatalogueFootprint so that the
// rule for unnamed types stands in one place. Built on the first call and returned by reference;
// an index must be below kItemTypeCount, since the array does not mask it.
const std::array<Footprint, kItemTypeCount>& FootprintTable() {
    static const std::array<Footprint, kItemTypeCount> table = [] {
        std::array<Footprint, kItemTypeCount> t{};
        for (unsigned code = 0; code < kItemTypeCount; ++code) {
            t[code] = CatalogueFootprint(code);
        }
        return t;
    }();
    return table;
}

// The size an item takes up in a grid. The option is a parameter, so the same item can give two
// answers: a Great Axe is 4 by 2 normally and 1 by 1 with one-square items on. Code that compares
// places must use the same setting throughout.
Footprint ItemFootprint(const DiabloItem& item, bool oneSquareItems) {
    // Both cases are settled before the item type is looked at, so an ear covers one cell whatever
    // its type number would say.
    if (oneSquareItems || item.IsEar()) {
        return {1, 1};
    }
    // A code the catalogue does not know reads as an unknown entry: 1 by 1.
    return FootprintTable()[item.GetItemType() & kItemTypeMask];
}

// The reverse of TypeOfBaseCode, giving the three letters without the trailing space that a record
// holds. Numbers above the mask wrap as in the other lookups.
const std::string& BaseCodeOfType(unsigned type) {
    static const std::array<std::string, kItemTypeCount> codes = [] {
        // The value-initialised array starts out with empty strings, and the loop fills only the
        // named types. A type from 0x169 on therefore gives an empty text, which a caller must
        // test for before writing a code into a record.
        std::array<std::string, kItemTypeCount> t{};
        for (unsigned code = 0; code < kNamedTypeCount; ++code) t[code] = std::string(kBaseCodes[code]);
        return t;
    }();
    return codes[type & kItemTypeMask];
}

// Finds the base type a code names, or none. The comparison is exact, letter case included: "hax"
// and "hax " both give type 0, "HAX" gives nothing. A single space is removed, and only from a
// text of four characters. Type 0 is a valid answer, so test whether there is a value, not the
// value itself.
std::optional<unsigned> TypeOfBaseCode(std::string_view code) {
    // A record holds the letters and a space; "hax " is Hand Axe.
    if (code.size() == 4 && code.back() == ' ') code.remove_suffix(1);
    // The keys are views of the literals in kBaseCodes, which last as long as the program, so the
    // map can outlive this call without copying them. It is built once; emplace would keep the
    // lower type if a code stood in the list twice.
    static const std::unordered_map<std::string_view, unsigned> types = [] {
        std::unordered_map<std::string_view, unsigned> t;
        for (unsigned type = 0; type < kNamedTypeCount; ++type) t.emplace(kBaseCodes[type], type);
        return t;
    }();
    // The argument is only compared, not stored, so the caller's text needs to live no longer than
    // the call.
    const auto found = types.find(code);
    if (found == types.end()) return std::nullopt;
    return found->second;
}

// The texts for a whole item rather than a type number. It returns by value, unlike ItemTypeText,
// because the text for an unrecognised item is put together on each call and has no table to refer
// to.
std::string ItemTypeTextOf(const DiabloItem& item) {
    // The condition asks whether a type was found, not whether it is non-zero, so type 0, the Hand
    // Axe, takes this branch as well.
    if (const auto type = item.CatalogueType()) return ItemTypeText(*type);
    // Without a catalogue type there is no number to show, so the unknown text carries the item's
    // base code in its place.
    return Text(MessageId::UnknownItemType, {Text(item.GetBaseCode())}).English();
}

// The bare name for a recognised item. For any other it falls back to the unknown text with the
// code, so the user can still tell which base the record names.
std::string ItemTypeNameOf(const DiabloItem& item) {
    if (const auto type = item.CatalogueType()) return ItemTypeName(*type);
    return ItemTypeTextOf(item);
}

// Shares the fallback of ItemTypeNameOf: the unknown text has no footprint, so it suits the form
// without one unchanged.
std::string ItemTypeNameAndNumberOf(const DiabloItem& item) {
    if (const auto type = item.CatalogueType()) return ItemTypeNameAndNumber(*type);
    return ItemTypeTextOf(item);
}

// ---- Qualities --------------------------------------------------------------

constexpr std::array<MessageId, kQualityCount> kQualityNames = {
    MessageId::CrackedQuality, MessageId::DamagedQuality, MessageId::NormalQuality, MessageId::SuperiorQuality,
    MessageId::MagicQuality,   MessageId::SetQuality,     MessageId::RareQuality,   MessageId::UniqueQuality,
};

// The English name of a quality, by reference into a table built once. The order of kQualityNames
// decides which number means what: 0 is cracked, 4 magic and 7 unique. A number past the table
// gives the empty text.
const std::string& QualityText(unsigned quality) {
    static const auto texts = EnglishOf(kQualityNames);
    return TextAt(texts, quality);
}

// The same table as QualityText but kept as a message, for entries that are shown to the user.
Text QualityListEntry(unsigned quality) { return MessageAt(kQualityNames, quality); }

// ---- Unique items -----------------------------------------------------------

const std::string& UniqueName(unsigned index) { return index < kUniqueListSize ? Uniques()[index].name : EmptyText(); }

// Only the last entry is made from a message; the uniques' names are plain texts. UniqueName would
// give that entry in English. An index past the list yields an empty entry through UniqueName.
Text UniqueListEntry(unsigned index) {
    return index == kNotAUniqueIndex ? Text(MessageId::NotAUniqueItem) : Text(UniqueName(index));
}

// Returns 0 both for an index outside the uniques and for "The Gnasher", whose base really is type
// 0. The result alone cannot tell the two apart, so check the index first.
unsigned UniqueBaseType(unsigned index) { return index < kUniqueCount ? Uniques()[index].baseType : 0; }

// Searches the uniques in a circle, beginning with `start` itself, and returns the first whose
// base is `type`. For the amulet type 0x117, a start of 118 returns 118, a start of 120 passes the
// rings and returns 123, and a start of 124 runs over the end and returns 117. To step to the next
// unique of the same base, pass the present index plus one.
std::optional<unsigned> FindUniqueOfType(unsigned type, unsigned start) {
    // The remainder brings a start at or past the end back into the list, so a caller may pass the
    // present index plus one without checking it.
    const unsigned first = start % kUniqueCount;
    // Counts steps, not positions: each unique is looked at exactly once, so the search ends even
    // when nothing matches. The "Not a unique item" entry lies outside the range and cannot be
    // returned for type 0.
    for (unsigned i = 0; i < kUniqueCount; ++i) {
        const unsigned k = (first + i) % kUniqueCount;
        // The type is compared as given, without the mask the catalogue lookups use, so a number
        // with higher bits set matches nothing.
        if (Uniques()[k].baseType == type) {
            return k;
        }
    }
    // Not every base has a unique: the list goes from 0x02A straight to 0x034, so a Throwing
    // Knife, 0x02B, ends here.
    return std::nullopt;
}

// ---- Sets -------------------------------------------------------------------

const std::string& SetName(unsigned index) {
    // The position is the set's index, 0 to 15, and the entry after them stands for no set. That
    // entry is empty, as is the answer to an index past the table, so both read as no set name.
    static const std::array<std::string, kSetListSize> names = {
        "Civerb",  "Hsaru", "Clegaw",   "Iratha", "Isenhart", "Vidala",  "Milabrega", "Cathan",
        "Tancred", "Sigon", "Infernal", "Bersek", "Death",    "Angelic", "Arctic",    "Arcanna",
        "",  // no set
    };
    return TextAt(names, index);
}

// ---- Gems -------------------------------------------------------------------

const std::string& GemKindText(unsigned kind) {
    // The order must match kGemBaseTypes, as one kind number indexes both: kind 1 is Amethyst,
    // starting at 0x13C, and kind 7 is Skull, starting at 0x164.
    static const std::array<std::string, kGemKindCount> texts = {
        MessageTable::English(MessageId::NoGem), "Amethyst", "Topaz", "Saphirre", "Emerald", "Ruby", "Diamond", "Skull",
    };
    return TextAt(texts, kind);
}

// The type of the kind's lowest grade. Kind 0 and kinds past the table give 0, which as a base
// type means Hand Axe, so test the kind before using the result as an item type.
unsigned GemBaseType(unsigned kind) { return kind < kGemKindCount ? kGemBaseTypes[kind] : 0; }

// Kind 0 is made from its message, not from the English text stored in GemKindText; the other
// kinds are shown by their names as they stand.
Text GemKindListEntry(unsigned kind) { return kind == 0 ? Text(MessageId::NoGem) : Text(GemKindText(kind)); }

// The order is that of the catalogue, where each gem kind takes consecutive types from chipped to
// perfect. GemItemType relies on it by adding the grade to the kind's first type.
constexpr std::array<MessageId, kGemGradeCount> kGemGradeNames = {
    MessageId::ChippedGrade,  MessageId::FlawedGrade,  MessageId::NormalGrade,
    MessageId::FlawlessGrade, MessageId::PerfectGrade,
};

// English, by reference, with the empty text past the last grade. GemGradeListEntry reads the same
// list of messages, so a grade means the same in both.
const std::string& GemGradeText(unsigned grade) {
    static const auto texts = EnglishOf(kGemGradeNames);
    return TextAt(texts, grade);
}

// Keeps the message rather than its English text, for the entries of a list. Grade 2 is the plain
// gem, whose catalogue name has no grade word in it.
Text GemGradeListEntry(unsigned grade) { return MessageAt(kGemGradeNames, grade); }

// A gem's own quality is named as an item's.
constexpr std::array<MessageId, kGemQualityCount> kGemQualityNames = {
    MessageId::CrackedQuality, MessageId::DamagedQuality, MessageId::NormalQuality, MessageId::SuperiorQuality};

// Not to be confused with the grade: the grade is part of the item type, while this quality uses
// the same names as an item's first four qualities.
const std::string& GemQualityText(unsigned quality) {
    static const auto texts = EnglishOf(kGemQualityNames);
    return TextAt(texts, quality);
}

// The list form of GemQualityText, from the same messages; an index past the table gives a default
// Text.
Text GemQualityListEntry(unsigned quality) { return MessageAt(kGemQualityNames, quality); }

// Adds without checking. Kind 3 with grade 2 is 0x146 + 2 = 0x148, a Saphirre. The grade must be 0
// to 4: kind 1 with 5 would already be 0x141, a Chipped Topaz. Kind 0 has no gem, and the sum is
// then just the grade, so callers handle that kind themselves.
unsigned GemItemType(unsigned kind, unsigned grade) { return GemBaseType(kind) + grade; }

// Undoes GemItemType: the kind is the number of gem kinds that start at or below the type, and the
// grade is the distance from that start. For 0x148 the starts 0x13C, 0x141 and 0x146 count, giving
// kind 3 and grade 2. Only gem types give a meaningful pair: potion 0x15A lies between Diamond and
// Skull and would read as kind 6, grade 5.
DecodedGem DecodeGem(unsigned itemType) {
    unsigned kind = 0;
    for (unsigned k = 1; k < kGemKindCount; ++k) {
        // Counting gives the right kind only because the starts in kGemBaseTypes rise from kind to
        // kind. A new kind must be added in that order.
        if (kGemBaseTypes[k] <= itemType) {
            ++kind;
        }
    }
    // For a type below 0x13C the kind stays 0, whose start is 0, so the second value is the type
    // itself and not a grade. Check the kind before using it.
    return {kind, itemType - kGemBaseTypes[kind]};
}

// ---- New items --------------------------------------------------------------

namespace {
constexpr unsigned kNewItemTemplateType = 0x168;  // the template's Perfect Skull
}  // namespace

// The starting point of both MakeGemRecord and MakeNewPotion. Whatever they do not overwrite
// reaches the new item as it stands here, so a changed byte changes both kinds of new item.
const ItemRecord kNewItemTemplate = {
    0x4A, 0x4D, 0x10, 0x00, 0x00, 0x00, 0x00, 0x17, 0x80, 0x96, 0x05, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0xD0, 0xE4, 0x3E, 0xB4, 0x75, 0x57, 0xF2, 0x0A, 0xFD, 0x07,
};

// Builds a new gem from the template by overwriting part of it with random bytes; the type stays
// the template's. The time is a parameter, so a given second can be reproduced exactly.
ItemRecord MakeGemRecord(std::time_t seconds) {
    // Bytes 18-24 lie inside the two magic values; fresh bytes there give the
    // gem its own random magic.
    constexpr std::size_t kFirstRandomByte = 18;
    // The last byte is included, as the loop's <= shows: seven bytes are replaced, one draw for
    // each.
    constexpr std::size_t kLastRandomByte = 24;
    auto generator = SeededGenerator(seconds);
    // A copy, so that the shared template stays as it is for the next item.
    ItemRecord record = kNewItemTemplate;
    for (std::size_t i = kFirstRandomByte; i <= kLastRandomByte; ++i) {
        // Only the lowest eight bits of each draw are kept, which fill one byte.
        record[i] = static_cast<std::uint8_t>(generator() & 0xFF);
    }
    return record;
}

// Uses the present time, which counts whole seconds: two gems made within the same second get
// identical records.
ItemRecord MakeGemRecord() { return MakeGemRecord(std::time(nullptr)); }

// Makes a gem in the record form of the item that will hold it. The marks of the simple record are
// in the fifth byte: 0x38 sets its bits 3 to 5, which are bits 35 to 37 of the record, counting
// from 4 x 8 = 32. This form has no random bytes, so `seconds` affects only the other one.
ItemRecord MakeGemRecordFor(RecordKind hostKind, std::time_t seconds) {
    // Every kind of host except Extended takes the template-based gem, with its random magic.
    if (hostKind != RecordKind::Extended) return MakeGemRecord(seconds);
    // "JM", identified, the marks of a 1.04-1.06 simple record (bits 35-37),
    // as the game writes its potions and gems.
    ItemRecord record{0x4A, 0x4D, 0x10, 0x00, 0x38};
    // The offsets come from kSimpleLayout because the record was just marked as simple. Placement
    // and container are set together: the gem sits in a socket, and so belongs to no grid.
    SetBits(record, kSimpleLayout.placement, placement::Socket);
    SetBits(record, kSimpleLayout.container, container::NotInGrid);
    DiabloItem gem(record);
    // The type is set through the item class, not by writing bits here, so this function need not
    // know how such a record names its type. It is the template's type, so both forms start as the
    // same gem.
    gem.SetItemType(kNewItemTemplateType);
    return gem.Raw();
}

// Builds a Full Rejuvenation potion from the gem template: two random magic values, a fixed
// strength, and then the potion's type. Everything random comes from one generator seeded with
// `seconds`, so equal times give equal potions. The caller owns the result.
ItemPtr MakeNewPotion(std::time_t seconds) {
    // The number under which kNamedTypes lists "Full Rejuvenation potion"; it must follow the
    // table if the numbering there ever changes.
    constexpr std::uint32_t kFullRejuvenationPotion = 0x113;
    constexpr unsigned kPotionMagicStrength = 99;
    // A magic value is twice one draw plus two bits of another, reduced to 32
    // bits.
    auto generator = SeededGenerator(seconds);
    // The generator is captured by reference, so each call goes on in the same sequence and the
    // two magic values use four successive draws.
    auto magicValue = [&generator] {
        // minstd_rand yields 1 to 2147483646, so this remainder leaves the draw unchanged.
        const std::uint32_t high = static_cast<std::uint32_t>(generator() % 2147483647u);
        // The two draws stand in statements of their own, which fixes their order. Within a single
        // expression the order would be left to the compiler, and a given time could yield
        // different values.
        const std::uint32_t low = static_cast<std::uint32_t>(generator() % 4u);
        // An addition, not a joining of bits: `low` can be up to 3 and overlaps the lowest bit of
        // the doubled value, so 5 and 3 give 13. The largest sum, 2 x 2147483646 + 3 = 4294967295,
        // just fits in 32 bits.
        return 2u * high + low;
    };
    auto potion = std::make_unique<DiabloItem>(kNewItemTemplate);
    // Drawn into named values in this order, so that the first pair of draws belongs to the first
    // magic value. Swapping the two lines would change the potion a given time produces.
    const std::uint32_t dword1 = magicValue();
    const std::uint32_t dword2 = magicValue();
    potion->SetMagicDWORD1(dword1);
    potion->SetMagicDWORD2(dword2);
    potion->SetMagicStrength(kPotionMagicStrength);
    // Replaces the template's gem type; without it the new item would still be a Perfect Skull.
    potion->SetItemType(kFullRejuvenationPotion);
    return potion;
}

// The everyday form, seeded with the clock. As with gems, two potions made in the same second are
// alike in their magic values.
ItemPtr MakeNewPotion() { return MakeNewPotion(std::time(nullptr)); }

}  // namespace tallowby
