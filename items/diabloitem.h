// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/itemrecord.h"

namespace tallowby {

// Where an item lies. Kinds as the save file's location fields give them.
enum class LocationKind : int {
    Socket = 0,
    Stash = 1,
    Inventory = 2,
    Belt = 3,
    Cube = 4,
    Equipped = 5,
    Corpse = 6,  // accepted by SetLocation only; never returned
};

// Worn slots (the second value of an Equipped location).
namespace bodyslot {
inline constexpr int Head = 1, Amulet = 2, Chest = 3, Weapon = 4, Shield = 5, Ring1 = 6, Ring2 = 7, Belt = 8, Feet = 9,
                     Hands = 10;
}

// A location triple: kind, row (or worn slot, or belt row) and column (or belt
// column). A socket location has no row and column; both read as 0 there and
// `hasPosition` is false.
struct ItemLocation {
    LocationKind kind = LocationKind::Socket;
    int row = 0;
    int column = 0;
    bool hasPosition = false;
};

class DiabloItem;

// The catalogue number an item of an unknown base code reads as: one of the
// catalogue's unknown entries, so that its footprint is 1 by 1 and no unique
// or gem is of its type.
inline constexpr unsigned kUnknownBaseCodeType = 0x1FF;
using ItemPtr = std::unique_ptr<DiabloItem>;
using ItemList = std::vector<ItemPtr>;

// One item of a character: its record (of any kind), the gems set into its sockets
// (each a DiabloItem of its own) and a description text that only item files
// store. An item has exactly one owner (a list, a host's gems, the clipboard's
// held item); disposing of the owner's pointer releases the item with its gems.
class DiabloItem {
public:
    // Copies the record; unless it is an ear, its gem count (where its kind
    // has one) is set to 0 until gems are attached.
    explicit DiabloItem(const ItemRecord& raw);

    DiabloItem(const DiabloItem&) = delete;
    DiabloItem& operator=(const DiabloItem&) = delete;

    // Deep copy: the record, the description, and new gem objects built from
    // the gems' records.
    ItemPtr Clone() const;

    const ItemRecord& Raw() const { return raw_; }

    // The record's kind and where its fields lie. A field the kind has not
    // (a simple item has no durability, an ear no quality) reads as 0 and
    // takes no value; Has says which fields the kind has.
    RecordKind Kind() const { return raw_.Kind(); }
    const RecordLayout& Layout() const { return LayoutOf(raw_.Kind()); }
    bool Has(Field RecordLayout::*field) const { return (Layout().*field).width != 0; }
    // Whether the record can say that the item lies in a place of this kind:
    // a simple item and an ear of 1.04-1.06 are never worn.
    bool CanLieAt(LocationKind kind) const;

    const ItemList& GetGems() const { return gems_; }
    // Attaches a gem and sets the gem count; an ear and a simple item (whose
    // records hold no gem count) take no gems.
    void AddGem(const ItemRecord& gemRaw);
    // Attaches an item object as a gem, as AddGem(gem->Raw()) would; an item
    // that takes no gems lets the object go.
    void AddGem(ItemPtr gem);
    // Makes room for `count` gems, so that attaching them allocates once.
    void ReserveGems(unsigned count) { gems_.reserve(count); }
    // Attaches a gem object read from a file without touching the gem count:
    // a reader that attaches a group's gems one by one calls
    // SetGemCount(GetGems().size()) once they are in. Only for an item that
    // TakesGems().
    void AttachReadGem(ItemPtr gem) { gems_.push_back(std::move(gem)); }

    // Makes this object what DiabloItem(raw) makes, handing its gems to
    // `released`: a reader that loads many files reuses its item objects.
    void Reset(const ItemRecord& raw, ItemList& released);
    void RemoveGem(int index);
    // Whether the record can hold gems: it has a gem count and is no ear.
    bool TakesGems() const { return !IsEar() && Has(&RecordLayout::gemCount); }
    unsigned GetGemCount() const { return IsEar() ? 0 : get(&RecordLayout::gemCount); }
    void SetGemCount(unsigned count) {
        if (!IsEar()) set(&RecordLayout::gemCount, count);
    }

    bool IsEar() const { return get(field::IsEar) != 0; }
    std::string GetEarName() const;

    ItemLocation GetLocation() const;
    // Stores the location; a place the record cannot name (CanLieAt) leaves
    // it unchanged and returns false.
    bool SetLocation(LocationKind kind, int second, int third);
    bool SetLocation(int kind, int second, int third);

    // The catalogue number of the item's base type: the number a classic
    // record holds, or the number of the base code a record of 1.04-1.06
    // holds; kUnknownBaseCodeType when the catalogue does not know that code.
    unsigned GetItemType() const;
    // The catalogue number, or none for a code the catalogue does not know
    // (a 26-byte ear is the catalogue's Ear, 0x13B).
    std::optional<unsigned> CatalogueType() const;
    // A classic record takes the number; a record of 1.04-1.06 takes the
    // base code of that number, and keeps its own code when the number has
    // none (0x169 and above).
    void SetItemType(unsigned type);
    // The base code: the letters a record of 1.04-1.06 holds (the fourth, a
    // space, left out), or the catalogue's code of a classic record's number
    // (empty for numbers without one); "ear" for a 26-byte ear. A classic
    // ear, whose type bits hold its owner's name, has none.
    std::string GetBaseCode() const;
    // The owner's class and level of a 26-byte ear (0 for other records).
    unsigned GetEarClass() const;
    unsigned GetEarLevel() const;
    unsigned GetQuality() const;
    void SetQuality(unsigned quality);  // also adjusts UniqueSetId
    unsigned GetUniqueSetId() const;
    void SetUniqueSetId(unsigned id);
    bool IsIdentified() const;
    void SetIdentified(bool on);
    bool IsSocketed() const;
    void SetSocketed(bool on);
    bool IsNewbie() const;
    void SetNewbie(bool on);
    std::uint32_t GetQuantity() const;
    void SetQuantity(std::uint32_t quantity);
    unsigned GetCurrentDurability() const;
    void SetCurrentDurability(unsigned value);
    unsigned GetMaxDurability() const;
    void SetMaxDurability(unsigned value);
    unsigned GetMagicStrength() const;
    void SetMagicStrength(unsigned value);
    std::uint32_t GetMagicDWORD1() const;
    void SetMagicDWORD1(std::uint32_t value);
    std::uint32_t GetMagicDWORD2() const;
    void SetMagicDWORD2(std::uint32_t value);
    unsigned GetBodySlot() const;

    const std::string& GetDescription() const { return description_; }
    void SetDescription(std::string text) { description_ = std::move(text); }

private:
    std::uint32_t get(BitField f) const { return GetBits(raw_, f); }
    void set(BitField f, std::uint32_t v) { SetBits(raw_, f, v); }
    std::uint32_t get(Field RecordLayout::*f) const { return GetBits(raw_, Layout().*f); }
    void set(Field RecordLayout::*f, std::uint32_t v) { SetBits(raw_, Layout().*f, v); }
    std::string recordCode() const;

    ItemList gems_;
    std::string description_;
    ItemRecord raw_;
};

}  // namespace tallowby
