// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "itemeditor/itemhint.h"

#include "base/latin1.h"
#include "items/catalogue.h"

namespace tallowby {

namespace {

std::string Number(long long value) { return std::to_string(value); }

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

std::string FileTextToUtf8(const std::string& latin1) { return Latin1ToUtf8(latin1); }

std::string FillHintPattern(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                out += values[index];
                ++i;
                continue;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

ItemHint::ItemHint(const DiabloItem& item, std::optional<int> corpseRow, const ItemHintWords& words)
    : lineSeparator_(words.lineSeparator) {
    if (item.IsEar()) {
        lines_.push_back(FillHintPattern(words.ear, {FileTextToUtf8(item.GetEarName())}));
    } else {
        lines_.push_back(FileTextToUtf8(ItemTypeText(item.GetItemType())));
        const unsigned itemQuality = item.GetQuality();
        lines_.push_back(FillHintPattern(words.quality, {FileTextToUtf8(QualityText(itemQuality))}));
        const unsigned id = item.GetUniqueSetId();
        if (itemQuality == quality::Unique) {
            const std::string name = id < kUniqueCount ? FileTextToUtf8(UniqueName(id))
                                                       : FillHintPattern(words.unknownUnique, {Number(id)});
            lines_.push_back(FillHintPattern(words.unique, {name}));
        } else if (itemQuality == quality::Set) {
            lines_.push_back(FillHintPattern(words.set, {FileTextToUtf8(SetName(id & 15))}));
        }
        lines_.push_back(FillHintPattern(words.durability, {Number(item.GetCurrentDurability()),
                                                            Number(item.GetMaxDurability())}));
        lines_.push_back(FillHintPattern(words.quantity, {Number(item.GetQuantity())}));
        std::string gems;
        for (const ItemPtr& gem : item.GetGems()) {
            if (!gem) continue;
            const DecodedGem code = DecodeGem(gem->GetItemType());
            if (!gems.empty()) gems += words.gemSeparator;
            // A socket may hold a record that is no gem of the lists (a
            // potion, say): it is named by its base type.
            if (code.kind > 0 && code.kind < kGemKindCount && code.grade < kGemGradeCount)
                gems += FillHintPattern(words.gem, {FileTextToUtf8(GemGradeText(code.grade)),
                                                    FileTextToUtf8(GemKindText(code.kind))});
            else
                gems += FileTextToUtf8(ItemTypeText(gem->GetItemType()));
        }
        if (!gems.empty()) lines_.push_back(FillHintPattern(words.gems, {gems}));
    }
    const std::string place = PlaceText(item.GetLocation(), corpseRow, words);
    if (!place.empty()) lines_.push_back(place);
}

std::string ItemHint::ToolTip() const {
    std::string out;
    for (const std::string& line : lines_) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

std::string ItemHint::StatusLine() const {
    std::string out;
    for (const std::string& line : lines_) {
        if (!out.empty()) out += lineSeparator_;
        out += line;
    }
    return out;
}

}  // namespace tallowby
