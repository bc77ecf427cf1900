// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "savefile/documentsnapshot.h"

#include <algorithm>

#include "savefile/bytereader.h"
#include "savefile/characterdocument.h"

namespace tallowby {

// Flattens a character document into one run of bytes plus side data, and rebuilds the document
// from them. TakeSnapshot keeps what SaveToBytes gives and notes beside it how to cut those bytes
// up again; RestoreSnapshot walks them with a single running position, so its reads must follow
// the save order exactly. Size counts buffer capacities rather than lengths, because that is the
// memory held.
std::size_t DocumentSnapshot::Size() const {
    std::size_t size = sizeof *this + bytes.capacity() + gemCounts.capacity();
    // NOLINTNEXTLINE(bugprone-sizeof-container): the string object itself, beside the characters it holds
    for (const std::string& d : descriptions) size += sizeof d + d.capacity();
    return size;
}

DocumentSnapshot CharacterDocument::TakeSnapshot() const {
    DocumentSnapshot s;
    s.bytes = SaveToBytes();
    s.corpseForm = static_cast<std::uint8_t>(corpseForm_);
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
    // The bytes are read back by the document's own reading of the sections,
    // the snapshot saying which optional parts are there and how the records
    // group; what a save writes from the lists (the counts) is passed over.
    clearContents();
    spare_.clear();
    ByteReader reader(s.bytes);
    std::size_t described = 0;
    auto describe = [&](DiabloItem& item) {
        if (described < s.descriptions.size()) item.SetDescription(s.descriptions[described]);
        ++described;
    };
    // A record is as long as its kind, which its first bytes give.
    auto record = [&](ItemRecord& raw) {
        if (!reader.TakeRecord(raw)) raw = ItemRecord{};
    };
    auto groups = [&](ItemList& list, std::size_t first, std::size_t count) {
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

    corpseForm_ = static_cast<CorpseForm>(s.corpseForm);
    const std::size_t corpseItems = s.gemCounts.size() - std::min(s.topLevelItems, s.gemCounts.size());
    // The sections as the save wrote them: a corpse block while the corpse
    // held items, else the corpse section as read.
    const bool block = corpseItems != 0 || corpseForm_ == CorpseForm::Block;
    using layout::Section;
    for (const Section section : layout::kSections) {
        switch (section) {
        case Section::Header:
        case Section::Stats:
        case Section::SkillsMarker:
        case Section::SkillLevels:
        case Section::ItemsMarker: readPlainSection(section, reader); break;
        case Section::ItemCount: reader.Skip(layout::kCountSize); break;
        case Section::Items: groups(items_, 0, s.topLevelItems); break;
        case Section::Corpse:
            if (block)
                reader.ReadBlock(corpseBlock_);
            else if (corpseForm_ == CorpseForm::Empty)
                reader.Skip(layout::kEmptyCorpseSection.size());
            break;
        case Section::CorpseItemsMarker:
        case Section::CorpseItemCount:
            if (block) reader.Skip(section == Section::CorpseItemsMarker ? layout::kMarkerSize : layout::kCountSize);
            break;
        case Section::CorpseItems: groups(corpseItems_, s.topLevelItems, corpseItems); break;
        case Section::Trailer: {
            const auto rest = reader.Rest();
            trailer_.assign(rest.begin(),
                            rest.begin() + static_cast<std::ptrdiff_t>(std::min(s.trailerLength, rest.size())));
            break;
        }
        }
    }
    itemCount_ = s.itemCount;
    corpseItemCount_ = s.corpseItemCount;
    announce({.values = true, .items = true, .restored = true});
}

}  // namespace tallowby
