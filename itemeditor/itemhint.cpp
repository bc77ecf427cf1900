// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "itemeditor/itemhint.h"

#include "base/latin1.h"
#include "items/catalogue.h"

namespace tallowby {

namespace {

std::string Number(long long value) { return std::to_string(value); }

// A given corpse row wins over the location stored in the item. Rows and columns count from 0 and
// are shown from 1, so row 0, column 3 gives "1" and "4". A socketed item, or one on the corpse
// without a row, gives an empty text, and ItemHint then adds no place line.
std::string PlaceText(const ItemLocation& at, std::optional<int> corpseRow, const ItemHintWords& words) {
    if (corpseRow) return FillHintPattern(words.corpsePlace, {Number(*corpseRow + 1)});
    auto grid = [&](const std::string& area) {
        return FillHintPattern(words.gridPlace, {area, Number(at.row + 1), Number(at.column + 1)});
    };
    switch (at.kind) {
    case LocationKind::Stash: return grid(words.stash);
    case LocationKind::Inventory: return grid(words.inventory);
    case LocationKind::Cube: return grid(words.cube);
    case LocationKind::Belt: return grid(words.belt);
    case LocationKind::Equipped: {
        // For a worn item the row is the body slot's index. The test for a negative row must come
        // before the cast, which would turn it into a huge index. An unknown slot shows its raw
        // number, not one more.
        const std::string slot = at.row >= 0 && at.row < static_cast<int>(words.bodySlots.size())
                                     ? words.bodySlots[static_cast<std::size_t>(at.row)]
                                     : FillHintPattern(words.unknownSlot, {Number(at.row)});
        return FillHintPattern(words.wornPlace, {slot});
    }
    case LocationKind::Socket:
    case LocationKind::Corpse: break;
    }
    return {};
}
}  // namespace

// Apply this once only to a given text: byte E9 becomes C3 A9, and a second pass would encode
// those two bytes again.
std::string FileTextToUtf8(const std::string& latin1) { return Latin1ToUtf8(latin1); }

// Replaces %1 to %9 in a single pass, so a "%1" inside an inserted value stays plain text. With
// values "a" and "b", "%2 of %1" gives "b of a". A marker without a value is copied as it stands,
// and "%12" is value 1 followed by "2".
std::string FillHintPattern(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                out += values[index];
                // Steps onto the digit; the loop's own increment then passes it.
                ++i;
                continue;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

// An ear fills in earName alone. For other items, unique and set are never both filled, as each
// depends on a different quality.
ItemHintNames::ItemHintNames(const DiabloItem& item, const ItemHintWords& words) {
    if (item.IsEar()) {
        earName = FileTextToUtf8(item.GetEarName());
        return;
    }
    type = FileTextToUtf8(ItemTypeNameOf(item));
    // A simple item of 1.04-1.06 has no quality, so no unique or set name.
    if (!item.Has(&RecordLayout::quality)) return;
    const unsigned q = item.GetQuality();
    quality = q < words.qualities.size() ? words.qualities[q] : FileTextToUtf8(QualityText(q));
    const unsigned id = item.GetUniqueSetId();
    // One id field serves both cases. A unique id outside the table is shown by number, while a
    // set uses only the low four bits: 18 gives set 2.
    if (q == quality::Unique)
        unique =
            id < kUniqueCount ? FileTextToUtf8(UniqueName(id)) : FillHintPattern(words.unknownUnique, {Number(id)});
    else if (q == quality::Set)
        set = FileTextToUtf8(SetName(id & 15));
    for (const ItemPtr& gem : item.GetGems()) {
        // Empty entries leave no gap, so gems are numbered by their order among the filled ones,
        // not by socket.
        if (!gem) continue;
        const DecodedGem code = DecodeGem(gem->GetItemType());
        // A socket may hold a record that is no gem of the lists (a
        // potion, say): it is named by its base type.
        if (code.kind > 0 && code.kind < kGemKindCount && code.grade < kGemGradeCount)
            gems.push_back(
                FillHintPattern(words.gemName, {words.gemGrades[code.grade], FileTextToUtf8(GemKindText(code.kind))}));
        else
            gems.push_back(FileTextToUtf8(ItemTypeNameOf(*gem)));
    }
}

// The index is the quality value itself, which is how ItemHintNames looks the text up.
std::array<std::string, kQualityCount> ItemHintWords::EnglishQualities() {
    std::array<std::string, kQualityCount> names;
    for (unsigned q = 0; q < kQualityCount; ++q) names[q] = FileTextToUtf8(QualityText(q));
    return names;
}

std::array<std::string, kGemGradeCount> ItemHintWords::EnglishGemGrades() {
    std::array<std::string, kGemGradeCount> names;
    for (unsigned g = 0; g < kGemGradeCount; ++g) names[g] = FileTextToUtf8(GemGradeText(g));
    return names;
}

ItemHint::ItemHint(const DiabloItem& item, std::optional<int> corpseRow, const ItemHintWords& words,
                   ItemLocations::RedReasons red)
    : lineSeparator_(words.lineSeparator) {
    const ItemHintNames names(item, words);
    if (item.IsEar()) {
        lines_.push_back(FillHintPattern(words.ear, {names.earName}));
        // An ear record without the class field gets the name line alone.
        if (item.Has(&RecordLayout::earClass)) {
            const unsigned c = item.GetEarClass();
            const std::string ownerClass =
                c < words.classes.size() ? words.classes[c] : FillHintPattern(words.unknownClass, {Number(c)});
            lines_.push_back(FillHintPattern(words.earOwner, {ownerClass, Number(item.GetEarLevel())}));
        }
    } else {
        lines_.push_back(names.type);
        if (item.Has(&RecordLayout::quality)) lines_.push_back(FillHintPattern(words.quality, {names.quality}));
        if (!names.unique.empty())
            lines_.push_back(FillHintPattern(words.unique, {names.unique}));
        else if (!names.set.empty())
            lines_.push_back(FillHintPattern(words.set, {names.set}));
        // Fields the item's type does not use read 0: they are left out.
        if (item.Has(&RecordLayout::maxDurability) &&
            (item.GetCurrentDurability() != 0 || item.GetMaxDurability() != 0))
            lines_.push_back(FillHintPattern(words.durability,
                                             {Number(item.GetCurrentDurability()), Number(item.GetMaxDurability())}));
        if (item.Has(&RecordLayout::quantity) && item.GetQuantity() != 0)
            lines_.push_back(FillHintPattern(words.quantity, {Number(item.GetQuantity())}));
        for (std::size_t i = 0; i < names.gems.size(); ++i)
            lines_.push_back(FillHintPattern(words.gemLine, {Number(static_cast<long long>(i) + 1), names.gems[i]}));
    }
    if (red.outsideArea) lines_.push_back(words.outsideArea);
    if (red.overlapping) lines_.push_back(words.overlapping);
    // The place must stay the last line, because joined() leaves it out by dropping the final
    // entry.
    place_ = PlaceText(item.GetLocation(), corpseRow, words);
    if (!place_.empty()) lines_.push_back(place_);
}

std::string ItemHint::joined(const std::string& separator, bool withPlace) const {
    // A place that isn't empty was also pushed to lines_, so the subtraction can't go below zero.
    const std::size_t count = withPlace || place_.empty() ? lines_.size() : lines_.size() - 1;
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (!out.empty()) out += separator;
        out += lines_[i];
    }
    return out;
}

std::string ItemHint::ToolTip() const { return joined("\n", true); }

std::string ItemHint::StatusLine() const { return joined(lineSeparator_, true); }

// Lines about a red item come before the place, so they stay in this text.
std::string ItemHint::Description() const { return joined(lineSeparator_, false); }

std::string ItemShownName(const DiabloItem& item, const ItemHintWords& words) {
    const ItemHintNames names(item, words);
    if (item.IsEar()) return FillHintPattern(words.ear, {names.earName});
    // A unique name goes before a set name, and both before the base type. "Cap (0x113):1x1" is
    // cut to "Cap"; a match at position 0 is left alone, as cutting there would empty the name.
    std::string name = !names.unique.empty() ? names.unique : !names.set.empty() ? names.set : names.type;
    // The base type's text ends in its code and footprint: " (0x113):1x1".
    if (const auto code = name.find(" (0x"); code != std::string::npos && code > 0) name.erase(code);
    return name;
}

}  // namespace tallowby
