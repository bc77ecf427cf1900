// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/diabloitem.h"

#include "items/catalogue.h"

namespace tallowby {

namespace {
// Keeps an item's state in its raw record: getters decode bits on demand and setters write them
// back, with positions taken mostly from the layout of the record's kind. The gems are separate
// objects beside the record, so the methods here that change the gem list also rewrite the
// record's gem count. Locations and base types are stored differently from kind to kind, and the
// code here translates them to one common form. Whether the record is an ear is tested first in
// many places, because an ear uses some of the same bits for other things.
constexpr unsigned kCodeLetters = 4;
constexpr unsigned kEarType = 0x13B;  // "Ear (0x13B):1x1"
// Each letter takes 8 bits, so letter 2 starts 16 bits after the first. The width is 8 even for a
// kind without a base code, so callers must rule such kinds out first.
constexpr Field CodeLetter(const RecordLayout& layout, unsigned i) { return {layout.baseCode.first + 8 * i, 8}; }
}  // namespace

DiabloItem::DiabloItem(const ItemRecord& raw) : raw_(raw) {
    // The record may claim gems that are not attached yet; starting from 0 keeps the count in step
    // with the empty gem list.
    if (!IsEar()) set(&RecordLayout::gemCount, 0);
}

ItemPtr DiabloItem::Clone() const {
    // The constructor clears the copy's gem count and each AddGem brings it up again, so the count
    // ends as the number of gems copied. Only the gems' records are passed on: a description held
    // by a gem object is not copied.
    auto copy = std::make_unique<DiabloItem>(raw_);
    copy->description_ = description_;
    for (const auto& gem : gems_) copy->AddGem(gem->Raw());
    return copy;
}

void DiabloItem::AddGem(const ItemRecord& gemRaw) {
    // An ear and a simple item have no sockets: a gem attached to them could
    // not be written back as their gem, since their records hold no gem count.
    if (!TakesGems()) return;
    gems_.push_back(std::make_unique<DiabloItem>(gemRaw));
    // Taken from the list's size instead of adding one to the stored count, so a count that had
    // drifted is put right here.
    SetGemCount(static_cast<unsigned>(gems_.size()));
}

void DiabloItem::AddGem(ItemPtr gem) {
    // The pointer is owned by this call, so returning early destroys the gem. Refusing null
    // matters because Clone and the clipboard writer follow each gem pointer without a test.
    if (!TakesGems() || !gem) return;
    gems_.push_back(std::move(gem));
    SetGemCount(static_cast<unsigned>(gems_.size()));
}

void DiabloItem::Reset(const ItemRecord& raw, ItemList& released) {
    for (auto& gem : gems_) released.push_back(std::move(gem));
    // The moved-from pointers are still in the list as nulls, so it must be emptied; clearing
    // keeps its capacity for the next item.
    gems_.clear();
    description_.clear();
    raw_ = raw;
    // Must follow the assignment of raw_, since IsEar and the layout are read from the new record.
    if (!IsEar()) set(&RecordLayout::gemCount, 0);
}

void DiabloItem::RemoveGem(int index) {
    // The negative test comes first, as the cast would turn -1 into a huge number. An index out of
    // range changes nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= gems_.size()) return;
    gems_.erase(gems_.begin() + index);
    SetGemCount(static_cast<unsigned>(gems_.size()));
}

// Does not ask whether the item is an ear: callers check IsEar first, or other bits would be read
// as letters. The name ends at the first zero or at the layout's length.
std::string DiabloItem::GetEarName() const {
    std::string name;
    const RecordLayout& layout = Layout();
    for (unsigned i = 0; i < layout.earNameLength; ++i) {
        const auto code = get(EarNameChar(layout, i));
        if (code == 0) break;
        name.push_back(static_cast<char>(code));
    }
    return name;
}

unsigned DiabloItem::GetEarClass() const { return IsEar() ? get(&RecordLayout::earClass) : 0; }
unsigned DiabloItem::GetEarLevel() const { return IsEar() ? get(&RecordLayout::earLevel) : 0; }

bool DiabloItem::CanLieAt(LocationKind kind) const {
    // The classic record stores every kind of place (an ear in the belt or
    // worn reads back in the inventory, as it always has); the records of
    // 1.04-1.06 that have no worn slot cannot be worn.
    return kind != LocationKind::Equipped || Kind() == RecordKind::Classic || Has(&RecordLayout::bodySlot);
}

ItemLocation DiabloItem::GetLocation() const {
    const RecordLayout& L = Layout();
    if (IsEar()) {
        LocationKind kind = LocationKind::Inventory;
        // The stash bit wins over the cube bits when both are set; with neither, the ear lies in
        // the inventory.
        if (get(L.earStashBit))
            kind = LocationKind::Stash;
        else if (get(L.earCubeBits))
            kind = LocationKind::Cube;
        return {kind, static_cast<int>(get(L.earRow)), static_cast<int>(get(L.earColumn)), true};
    }
    const int row = static_cast<int>(get(L.gridRow));
    const int column = static_cast<int>(get(L.gridColumn));
    // The order of the tests matters from here on: a clear grid flag means stash or inventory, a
    // set flag with a zero last byte means the cube, and only what is left is looked up by
    // placement.
    if (!get(L.containerGridFlag))
        return {get(L.containerStashFlag) ? LocationKind::Stash : LocationKind::Inventory, row, column, true};
    if (get(L.lastByte) == 0) return {LocationKind::Cube, row, column, true};
    if (L.scheme == LocationScheme::Simple) {
        // Outside the grids a simple item lies in the belt or in a socket.
        if (get(L.placement) != placement::Belt) return {LocationKind::Socket, 0, 0, false};
        // A simple item stores one running belt number. With 4 columns per row, 6 becomes row 1,
        // column 2; SetLocation does the reverse.
        const int columns = static_cast<int>(L.beltColumnsPerRow);
        return {LocationKind::Belt, column / columns, column % columns, true};
    }
    // This bit is clear, not set, for a worn item. The worn slot is returned in the row, with
    // column 0.
    if (!get(L.placementWorn)) return {LocationKind::Equipped, static_cast<int>(get(L.bodySlot)), 0, true};
    if (get(L.placementSocket)) return {LocationKind::Socket, 0, 0, false};
    return {LocationKind::Belt, static_cast<int>(get(L.beltRow)), static_cast<int>(get(L.beltColumn)), true};
}

bool DiabloItem::SetLocation(LocationKind kind, int second, int third) {
    // Tested before anything is written, so a refused place leaves the record as it was.
    if (!CanLieAt(kind)) return false;
    const RecordLayout& L = Layout();
    const auto row = static_cast<std::uint32_t>(second);
    const auto column = static_cast<std::uint32_t>(third);
    if (IsEar()) {
        set(L.earPosition, 0);
        set(L.earContainer, 0);
        set(L.earColumn, column);
        set(L.earRow, row);
        // Position and container were zeroed above, so a kind other than stash or cube keeps a
        // zero container and reads back as the inventory.
        if (kind == LocationKind::Stash)
            set(L.earStashBit, 1);
        else if (kind == LocationKind::Cube)
            set(L.earCubeBits, 3);
        return true;
    }
    set(L.container, container::Inventory);
    set(L.placement, placement::Grid);
    set(L.bodySlot, 0);
    // Container, placement and worn slot have just been reset, so nothing of the old place
    // survives and each case writes only what differs.
    switch (kind) {
    case LocationKind::Stash:
    case LocationKind::Inventory:
    case LocationKind::Cube:
        set(L.container, kind == LocationKind::Stash  ? container::Stash
                         : kind == LocationKind::Cube ? container::Cube
                                                      : container::Inventory);
        set(L.gridColumn, column);
        set(L.gridRow, row);
        break;
    case LocationKind::Belt:
        set(L.container, container::NotInGrid);
        set(L.placement, placement::Belt);
        // The simple record joins row and column into one number: row 1, column 2 with 4 columns
        // per row is stored as 2 + 4 * 1 = 6.
        if (L.scheme == LocationScheme::Simple) {
            set(L.gridPosition, 0);
            set(L.gridColumn, column + L.beltColumnsPerRow * row);
        } else {
            set(L.beltColumn, column);
            set(L.beltRow, row);
            set(L.beltPadding, 0);
        }
        break;
    case LocationKind::Equipped:
        set(L.container, container::NotInGrid);
        set(L.placement, placement::Worn);
        set(L.bodySlot, row);
        set(L.gridPosition, 0);
        break;
    case LocationKind::Corpse: set(L.gridPosition, 0); break;
    case LocationKind::Socket: break;  // container, placement and worn slot cleared; the position is kept
    }
    return true;
}

bool DiabloItem::SetLocation(int kind, int second, int third) {
    // Kinds outside 0-6 are stored like a socket: cleared, position kept.
    const LocationKind k = (kind >= 0 && kind <= 6) ? static_cast<LocationKind>(kind) : LocationKind::Socket;
    // k has the enum type, so this picks the overload above; passing the int would call this
    // function again without end.
    return SetLocation(k, second, third);
}

std::string DiabloItem::recordCode() const {
    const RecordLayout& L = Layout();
    std::string code;
    // All four letters are kept, padding space included. Both callers return early for classic and
    // 26-byte ear records before they get here.
    for (unsigned i = 0; i < kCodeLetters; ++i) code.push_back(static_cast<char>(get(CodeLetter(L, i))));
    return code;
}

std::optional<unsigned> DiabloItem::CatalogueType() const {
    if (Kind() == RecordKind::Classic) return get(&RecordLayout::itemType);
    // The 26-byte ear names no base type: it is the catalogue's ear.
    if (Kind() == RecordKind::Ear) return kEarType;
    return TypeOfBaseCode(recordCode());
}

unsigned DiabloItem::GetItemType() const { return CatalogueType().value_or(kUnknownBaseCodeType); }

void DiabloItem::SetItemType(unsigned type) {
    if (Kind() == RecordKind::Classic) {
        set(&RecordLayout::itemType, type);
        return;
    }
    const std::string& code = BaseCodeOfType(type);
    // The Has test is needed because CodeLetter's fields are always 8 bits wide and would
    // overwrite other data in a record without a base code.
    if (code.empty() || !Has(&RecordLayout::baseCode)) return;
    const RecordLayout& L = Layout();
    // Shorter codes are padded with spaces, so a three-letter code gets one as its fourth letter;
    // GetBaseCode strips them again. The unsigned cast keeps a high character from being
    // sign-extended.
    for (unsigned i = 0; i < kCodeLetters; ++i)
        set(CodeLetter(L, i), i < code.size() ? static_cast<unsigned char>(code[i]) : ' ');
}

std::string DiabloItem::GetBaseCode() const {
    // A classic ear's type bits hold its owner's name, not a base type.
    if (Kind() == RecordKind::Classic) return IsEar() ? std::string() : BaseCodeOfType(GetItemType());
    if (Kind() == RecordKind::Ear) return BaseCodeOfType(kEarType);
    std::string code = recordCode();
    while (!code.empty() && code.back() == ' ') code.pop_back();
    return code;
}

unsigned DiabloItem::GetQuality() const { return get(&RecordLayout::quality); }
void DiabloItem::SetQuality(unsigned quality) {
    set(&RecordLayout::quality, quality);
    // Read back instead of trusting the argument, so the choice follows what the record really
    // holds. A set item takes its id from setId, a unique one keeps the id it has, and other
    // qualities clear it.
    const unsigned stored = get(&RecordLayout::quality);
    if (stored == quality::Set)
        set(&RecordLayout::uniqueSetId, get(&RecordLayout::setId));
    else if (stored != quality::Unique)
        set(&RecordLayout::uniqueSetId, 0);
}

unsigned DiabloItem::GetUniqueSetId() const { return get(&RecordLayout::uniqueSetId); }
void DiabloItem::SetUniqueSetId(unsigned id) { set(&RecordLayout::uniqueSetId, id); }
// The identified, socketed and newbie flags have fixed positions that do not depend on the
// record's kind, unlike the fields looked up through the layout.
bool DiabloItem::IsIdentified() const { return get(field::Identified) != 0; }
void DiabloItem::SetIdentified(bool on) { set(field::Identified, on ? 1 : 0); }
bool DiabloItem::IsSocketed() const { return get(field::Socketed) != 0; }
void DiabloItem::SetSocketed(bool on) { set(field::Socketed, on ? 1 : 0); }
bool DiabloItem::IsNewbie() const { return get(field::Newbie) != 0; }
void DiabloItem::SetNewbie(bool on) { set(field::Newbie, on ? 1 : 0); }
std::uint32_t DiabloItem::GetQuantity() const { return get(&RecordLayout::quantity); }
// As with the other layout fields, a kind without this field drops the value silently; ask Has
// first where that matters.
void DiabloItem::SetQuantity(std::uint32_t quantity) { set(&RecordLayout::quantity, quantity); }
unsigned DiabloItem::GetCurrentDurability() const { return get(&RecordLayout::currentDurability); }
void DiabloItem::SetCurrentDurability(unsigned value) { set(&RecordLayout::currentDurability, value); }
unsigned DiabloItem::GetMaxDurability() const { return get(&RecordLayout::maxDurability); }
void DiabloItem::SetMaxDurability(unsigned value) { set(&RecordLayout::maxDurability, value); }
unsigned DiabloItem::GetMagicStrength() const { return get(&RecordLayout::magicStrength); }
void DiabloItem::SetMagicStrength(unsigned value) { set(&RecordLayout::magicStrength, value); }
std::uint32_t DiabloItem::GetMagicDWORD1() const { return get(&RecordLayout::magicDWORD1); }
void DiabloItem::SetMagicDWORD1(std::uint32_t value) { set(&RecordLayout::magicDWORD1, value); }
std::uint32_t DiabloItem::GetMagicDWORD2() const { return get(&RecordLayout::magicDWORD2); }
void DiabloItem::SetMagicDWORD2(std::uint32_t value) { set(&RecordLayout::magicDWORD2, value); }
// Gives the stored bits without asking whether the item is worn; GetLocation tells that.
unsigned DiabloItem::GetBodySlot() const { return get(&RecordLayout::bodySlot); }

}  // namespace tallowby
