// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/diabloitem.h"

namespace tallowby {

DiabloItem::DiabloItem(const ItemRecord& raw) : raw_(raw) {
    if (!IsEar()) set(field::GemCount, 0);
}

ItemPtr DiabloItem::Clone() const {
    auto copy = std::make_unique<DiabloItem>(raw_);
    copy->description_ = description_;
    for (const auto& gem : gems_) copy->AddGem(gem->Raw());
    return copy;
}

void DiabloItem::AddGem(const ItemRecord& gemRaw) {
    // An ear has no sockets: a gem attached to it could not be written back
    // as its gem, since its record holds no gem count.
    if (IsEar()) return;
    gems_.push_back(std::make_unique<DiabloItem>(gemRaw));
    SetGemCount(static_cast<unsigned>(gems_.size()));
}

void DiabloItem::AddGem(ItemPtr gem) {
    if (IsEar() || !gem) return;
    gems_.push_back(std::move(gem));
    SetGemCount(static_cast<unsigned>(gems_.size()));
}

void DiabloItem::Reset(const ItemRecord& raw, ItemList& released) {
    for (auto& gem : gems_) released.push_back(std::move(gem));
    gems_.clear();
    description_.clear();
    raw_ = raw;
    if (!IsEar()) set(field::GemCount, 0);
}

void DiabloItem::RemoveGem(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= gems_.size()) return;
    gems_.erase(gems_.begin() + index);
    SetGemCount(static_cast<unsigned>(gems_.size()));
}

unsigned DiabloItem::GetGemCount() const { return IsEar() ? 0 : get(field::GemCount); }

void DiabloItem::SetGemCount(unsigned count) {
    if (!IsEar()) set(field::GemCount, count);
}

bool DiabloItem::IsEar() const { return get(field::IsEar) != 0; }

std::string DiabloItem::GetEarName() const {
    std::string name;
    for (unsigned i = 0; i < field::kEarNameLength; ++i) {
        const auto code = get(field::EarNameChar(i));
        if (code == 0) break;
        name.push_back(static_cast<char>(code));
    }
    return name;
}

ItemLocation DiabloItem::GetLocation() const {
    if (IsEar()) {
        LocationKind kind = LocationKind::Inventory;
        if (get(field::EarStashBit))
            kind = LocationKind::Stash;
        else if (get(field::EarCubeBits))
            kind = LocationKind::Cube;
        return {kind, static_cast<int>(get(field::EarRow)), static_cast<int>(get(field::EarColumn)), true};
    }
    const int row = static_cast<int>(get(field::GridRow));
    const int column = static_cast<int>(get(field::GridColumn));
    if (!get(field::ContainerGridFlag))
        return {get(field::ContainerStashFlag) ? LocationKind::Stash : LocationKind::Inventory, row, column, true};
    if (get(field::LastByte) == 0) return {LocationKind::Cube, row, column, true};
    if (!get(field::PlacementWorn))
        return {LocationKind::Equipped, static_cast<int>(get(field::BodySlot)), 0, true};
    if (get(field::PlacementSocket)) return {LocationKind::Socket, 0, 0, false};
    return {LocationKind::Belt, static_cast<int>(get(field::BeltRow)), static_cast<int>(get(field::BeltColumn)), true};
}

void DiabloItem::SetLocation(LocationKind kind, int second, int third) {
    const auto row = static_cast<std::uint32_t>(second);
    const auto column = static_cast<std::uint32_t>(third);
    if (IsEar()) {
        set(field::EarPosition, 0);
        set(field::EarContainer, 0);
        set(field::EarColumn, column);
        set(field::EarRow, row);
        if (kind == LocationKind::Stash)
            set(field::EarStashBit, 1);
        else if (kind == LocationKind::Cube)
            set(field::EarCubeBits, 3);
        return;
    }
    set(field::Container, container::Inventory);
    set(field::Placement, placement::Grid);
    set(field::BodySlot, 0);
    switch (kind) {
    case LocationKind::Stash:
    case LocationKind::Inventory:
    case LocationKind::Cube:
        set(field::Container, kind == LocationKind::Stash  ? container::Stash
                              : kind == LocationKind::Cube ? container::Cube
                                                           : container::Inventory);
        set(field::GridColumn, column);
        set(field::GridRow, row);
        break;
    case LocationKind::Belt:
        set(field::Container, container::NotInGrid);
        set(field::Placement, placement::Belt);
        set(field::BeltColumn, column);
        set(field::BeltRow, row);
        set(field::BeltPadding, 0);
        break;
    case LocationKind::Equipped:
        set(field::Container, container::NotInGrid);
        set(field::Placement, placement::Worn);
        set(field::BodySlot, row);
        set(field::GridPosition, 0);
        break;
    case LocationKind::Corpse:
        set(field::GridPosition, 0);
        break;
    case LocationKind::Socket:
        break;  // container, placement and worn slot cleared; the position is kept
    }
}

void DiabloItem::SetLocation(int kind, int second, int third) {
    // Kinds outside 0-6 are stored like a socket: cleared, position kept.
    const LocationKind k = (kind >= 0 && kind <= 6) ? static_cast<LocationKind>(kind) : LocationKind::Socket;
    SetLocation(k, second, third);
}

unsigned DiabloItem::GetItemType() const { return get(field::ItemType); }
void DiabloItem::SetItemType(unsigned type) { set(field::ItemType, type); }

unsigned DiabloItem::GetQuality() const { return get(field::Quality); }
void DiabloItem::SetQuality(unsigned quality) {
    set(field::Quality, quality);
    const unsigned stored = get(field::Quality);
    if (stored == quality::Set)
        set(field::UniqueSetId, get(field::SetId));
    else if (stored != quality::Unique)
        set(field::UniqueSetId, 0);
}

unsigned DiabloItem::GetUniqueSetId() const { return get(field::UniqueSetId); }
void DiabloItem::SetUniqueSetId(unsigned id) { set(field::UniqueSetId, id); }
bool DiabloItem::IsIdentified() const { return get(field::Identified) != 0; }
void DiabloItem::SetIdentified(bool on) { set(field::Identified, on ? 1 : 0); }
bool DiabloItem::IsSocketed() const { return get(field::Socketed) != 0; }
void DiabloItem::SetSocketed(bool on) { set(field::Socketed, on ? 1 : 0); }
bool DiabloItem::IsNewbie() const { return get(field::Newbie) != 0; }
void DiabloItem::SetNewbie(bool on) { set(field::Newbie, on ? 1 : 0); }
std::uint32_t DiabloItem::GetQuantity() const { return get(field::Quantity); }
void DiabloItem::SetQuantity(std::uint32_t quantity) { set(field::Quantity, quantity); }
unsigned DiabloItem::GetCurrentDurability() const { return get(field::CurrentDurability); }
void DiabloItem::SetCurrentDurability(unsigned value) { set(field::CurrentDurability, value); }
unsigned DiabloItem::GetMaxDurability() const { return get(field::MaxDurability); }
void DiabloItem::SetMaxDurability(unsigned value) { set(field::MaxDurability, value); }
unsigned DiabloItem::GetMagicStrength() const { return get(field::MagicStrength); }
void DiabloItem::SetMagicStrength(unsigned value) { set(field::MagicStrength, value); }
std::uint32_t DiabloItem::GetMagicDWORD1() const { return get(field::MagicDWORD1); }
void DiabloItem::SetMagicDWORD1(std::uint32_t value) { set(field::MagicDWORD1, value); }
std::uint32_t DiabloItem::GetMagicDWORD2() const { return get(field::MagicDWORD2); }
void DiabloItem::SetMagicDWORD2(std::uint32_t value) { set(field::MagicDWORD2, value); }
unsigned DiabloItem::GetBodySlot() const { return get(field::BodySlot); }

}  // namespace tallowby
