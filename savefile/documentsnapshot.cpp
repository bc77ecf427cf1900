// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "savefile/documentsnapshot.h"

#include <algorithm>

#include "savefile/characterdocument.h"

namespace tallowby {

std::size_t DocumentSnapshot::Size() const {
    std::size_t size = sizeof *this + bytes.capacity() + gemCounts.capacity();
    for (const std::string& d : descriptions) size += sizeof d + d.capacity();
    return size;
}

DocumentSnapshot CharacterDocument::TakeSnapshot() const {
    DocumentSnapshot s;
    s.bytes = SaveToBytes();
    s.hasStatPoints = hasStatPoints_;
    s.hasSkillPoints = hasSkillPoints_;
    s.hasExperience = hasExperience_;
    s.hasGold = hasGold_;
    s.hasStashGold = hasStashGold_;
    s.hadCorpseSection = hadCorpseSection_;
    s.itemCount = itemCount_;
    s.corpseItemCount = corpseItemCount_;
    s.topLevelItems = items_.size();
    s.trailerLength = trailer_.size();
    s.gemCounts.reserve(items_.size() + corpseItems_.size());
    bool described = false;
    for (const ItemList* list : {&items_, &corpseItems_}) {
        for (const auto& item : *list) {
            s.gemCounts.push_back(static_cast<std::uint8_t>(item->GetGems().size()));
            described = described || !item->GetDescription().empty();
            for (const auto& gem : item->GetGems()) described = described || !gem->GetDescription().empty();
        }
    }
    if (described) {
        for (const ItemList* list : {&items_, &corpseItems_}) {
            for (const auto& item : *list) {
                s.descriptions.push_back(item->GetDescription());
                for (const auto& gem : item->GetGems()) s.descriptions.push_back(gem->GetDescription());
            }
        }
    }
    return s;
}

void CharacterDocument::RestoreSnapshot(const DocumentSnapshot& s) {
    // The bytes are read back in the order SaveToBytes wrote them, the
    // snapshot saying which optional parts are there and how records group.
    std::size_t pos = 0;
    auto take = [&](std::uint8_t* out, std::size_t n) {
        const std::size_t got = std::min(n, s.bytes.size() - std::min(pos, s.bytes.size()));
        std::copy_n(s.bytes.data() + pos, got, out);
        std::fill(out + got, out + n, std::uint8_t{0});
        pos += n;
    };
    auto number = [&]() {
        std::uint8_t b[layout::kOptionalValueSize];
        take(b, sizeof b);
        return ReadLE(b, {0, sizeof b});
    };
    std::size_t described = 0;
    auto describe = [&](DiabloItem& item) {
        if (described < s.descriptions.size()) item.SetDescription(s.descriptions[described]);
        ++described;
    };
    // A record is as long as its kind, which its first bytes give.
    auto record = [&](ItemRecord& raw) {
        const std::size_t start = std::min(pos, s.bytes.size());
        if (!ItemRecord::Take(std::span<const std::uint8_t>(s.bytes).subspan(start), raw)) raw = ItemRecord{};
        pos += raw.size();
    };
    auto groups = [&](ItemList& list, std::size_t first, std::size_t count) {
        list.clear();
        list.reserve(count);
        for (std::size_t i = first; i < first + count && i < s.gemCounts.size(); ++i) {
            ItemRecord raw;
            record(raw);
            auto item = std::make_unique<DiabloItem>(raw);
            describe(*item);
            for (std::uint8_t g = 0; g < s.gemCounts[i]; ++g) {
                ItemRecord gemRaw;
                record(gemRaw);
                item->AddGem(gemRaw);
                describe(*item->GetGems().back());
            }
            // The record's own gem count, as it was held.
            item->SetGemCount(GetBits(raw, LayoutOf(raw.Kind()).gemCount));
            list.push_back(std::move(item));
        }
    };

    hasStatPoints_ = s.hasStatPoints;
    hasSkillPoints_ = s.hasSkillPoints;
    hasExperience_ = s.hasExperience;
    hasGold_ = s.hasGold;
    hasStashGold_ = s.hasStashGold;
    hadCorpseSection_ = s.hadCorpseSection;

    take(header_.data(), header_.size());
    statPoints_ = hasStatPoints_ ? static_cast<std::int32_t>(number()) : 0;
    skillPoints_ = hasSkillPoints_ ? static_cast<std::int32_t>(number()) : 0;
    take(vitals_.data(), vitals_.size());
    experience_ = hasExperience_ ? number() : 0;
    gold_ = hasGold_ ? number() : 0;
    stashGold_ = hasStashGold_ ? number() : 0;
    take(skillsMarker_.data(), skillsMarker_.size());
    take(skillLevels_.data(), skillLevels_.size());
    take(itemsMarker_.data(), itemsMarker_.size());
    pos += 2;  // the item count a save writes: the list's length
    groups(items_, 0, s.topLevelItems);
    const std::size_t corpseItems = s.gemCounts.size() - std::min(s.topLevelItems, s.gemCounts.size());
    corpseBlock_ = layout::kDefaultCorpseBlock;
    if (corpseItems != 0 || hadCorpseSection_) {
        take(corpseBlock_.data(), corpseBlock_.size());
        pos += 4;  // the marker (a copy of the block's first bytes) and the count
    }
    groups(corpseItems_, s.topLevelItems, corpseItems);
    const std::size_t start = std::min(pos, s.bytes.size());
    trailer_.assign(s.bytes.begin() + static_cast<std::ptrdiff_t>(start),
                    s.bytes.begin() + static_cast<std::ptrdiff_t>(std::min(start + s.trailerLength, s.bytes.size())));
    itemCount_ = s.itemCount;
    corpseItemCount_ = s.corpseItemCount;
}

}  // namespace tallowby
