// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/dialogs.h"
#include "items/catalogue.h"
#include "tests/support/savebuilder.h"

namespace tallowby::bench {

// A Dialogs that shows nothing and answers every question No or Cancel: the
// benchmarks' loads and saves ask nothing.
class SilentDialogs : public Dialogs {
public:
    void Message(const Text&, const Text&) override {}
    Answer Question(const Text&, const Text&) override { return Answer::Cancel; }
    Answer YesNo(const Text&, const Text&, Answer) override { return Answer::No; }
    Answer RetryCancel(const Text&, const Text&) override { return Answer::Cancel; }
    void ConversionError(const Text&) override {}
    std::optional<std::string> OpenFileName(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> SaveFileName(const FileDialogOptions&) override { return std::nullopt; }
};

// Save files for the benchmarks, built from our own layout knowledge: varied
// characters whose every file loads and saves back byte for byte.
class SaveFixtures {
public:
    // A character with `items` items in the inventory; every third one carries
    // three gems. The items are 27-byte records with 27-byte gems, or, for
    // RecordKind::Extended, 31-byte records with the 15-byte gems the game of
    // 1.04-1.06 writes.
    static std::vector<std::uint8_t> WithItems(int items, RecordKind kind = RecordKind::Classic) {
        test::SaveBuilder b;
        b.Present(test::statbit::Experience, 123456).Present(test::statbit::Gold, 5000);
        for (int i = 0; i < items; ++i) {
            const bool gemmed = i % 3 == 0;
            const auto fill = static_cast<std::uint8_t>(i);
            std::vector<ItemRecord> group;
            if (kind == RecordKind::Extended) {
                group.push_back(
                    test::MakeExtendedRecord(BaseCodeOfType(static_cast<unsigned>(i % 0x100)), gemmed ? 3 : 0, fill));
                if (gemmed)
                    for (unsigned g = 0; g < 3; ++g)
                        group.push_back(test::MakeSimpleGemRecord(BaseCodeOfType(0x13C + 5 * g)));
            } else {
                group.push_back(test::MakeRecord(static_cast<unsigned>(i % 0x100), gemmed ? 3 : 0, fill));
                if (gemmed)
                    for (unsigned g = 0; g < 3; ++g) group.push_back(test::MakeGemRecordOf(0x13C + 5 * g));
            }
            b.groups.push_back(std::move(group));
        }
        return b.Build();
    }

    // A random character: name, class, presence bits, carried bytes, 0 to 100
    // items of every record kind with 0 to 3 gems, ears, and either a corpse
    // section or a short trailer.
    static std::vector<std::uint8_t> Random(std::minstd_rand& random) {
        auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
        auto byte = [&random]() { return static_cast<std::uint8_t>(random()); };
        test::SaveBuilder b;
        for (std::size_t i = layout::kEarlySignature.size(); i < b.header.size(); ++i) b.header[i] = byte();
        std::fill_n(b.header.begin() + layout::CharName.offset, layout::CharName.width, 0);
        const unsigned nameLength = 2 + below(14);
        for (unsigned i = 0; i < nameLength; ++i)
            b.header[layout::CharName.offset + i] = static_cast<std::uint8_t>(0x21 + below(0xDE));
        WriteLE(b.header.data(), layout::CharClass, below(5));
        for (auto& s : b.skills) s = static_cast<std::uint8_t>(below(21));
        // Any combination of the 16 values: the presence word of the header is
        // random, and each value it announces too.
        b.presence = 0;
        WriteLE(b.header.data(), layout::StatPresence, static_cast<std::uint32_t>(random()));
        for (auto& w : b.words) w = static_cast<std::uint32_t>(random());

        b.groups = Groups(random, below(101));
        if (below(3) == 0) {
            b.corpse = true;
            for (std::size_t i = 2; i < b.corpseBlock.size(); ++i) b.corpseBlock[i] = byte();
            b.corpseGroups = Groups(random, below(6));
            b.trailer.resize(below(28));
        } else {
            b.trailer.resize(below(16));  // fewer than 16 bytes: not a corpse section
        }
        for (auto& t : b.trailer) t = byte();
        return b.Build();
    }

private:
    // Random bytes made a record of `kind`, without gems of its own.
    static ItemRecord RandomRecord(std::minstd_rand& random, RecordKind kind) {
        ItemRecord r;
        for (std::size_t i = 0; i < kMaxRecordSize; ++i) r[i] = static_cast<std::uint8_t>(random());
        test::SetKind(r, kind);
        for (std::size_t i = r.size(); i < kMaxRecordSize; ++i) r[i] = 0;
        SetBits(r, LayoutOf(kind).gemCount, 0);
        return r;
    }

    // Items of every kind, most of them 27-byte records as most saves hold;
    // a gem is a 27-byte, 15-byte or 31-byte record and never an ear.
    static std::vector<std::vector<ItemRecord>> Groups(std::minstd_rand& random, unsigned count) {
        constexpr RecordKind kTopKinds[] = {RecordKind::Classic,  RecordKind::Classic, RecordKind::Classic,
                                            RecordKind::Extended, RecordKind::Simple,  RecordKind::Ear};
        constexpr RecordKind kGemKinds[] = {RecordKind::Classic, RecordKind::Simple, RecordKind::Extended};
        std::vector<std::vector<ItemRecord>> groups;
        for (unsigned i = 0; i < count; ++i) {
            ItemRecord top = RandomRecord(random, kTopKinds[random() % std::size(kTopKinds)]);
            if (top.Kind() == RecordKind::Classic) SetBits(top, field::IsEar, random() % 8 == 0 ? 1 : 0);
            const bool takesGems = DiabloItem(top).TakesGems();
            const unsigned gems = takesGems ? static_cast<unsigned>(random() % 4) : 0;
            SetBits(top, LayoutOf(top.Kind()).gemCount, gems);
            std::vector<ItemRecord> group = {top};
            for (unsigned g = 0; g < gems; ++g) {
                ItemRecord gem = RandomRecord(random, kGemKinds[random() % std::size(kGemKinds)]);
                SetBits(gem, field::IsEar, 0);
                group.push_back(gem);
            }
            groups.push_back(std::move(group));
        }
        return groups;
    }
};

}  // namespace tallowby::bench
