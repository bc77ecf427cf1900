// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/characterdifferences.h"

#include <gtest/gtest.h>

#include "items/diabloitem.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeRecord;
using test::SaveBuilder;

// Gives a copy of the record a place in the inventory, by passing it through a DiabloItem and
// taking its raw form back.
ItemRecord At(ItemRecord record, int row, int column) {
    DiabloItem item(record);
    item.SetLocation(LocationKind::Inventory, row, column);
    return item.Raw();
}

// Each call builds a document of its own from the builder's bytes, so one can be changed while the
// other stays as the backup.
std::unique_ptr<CharacterDocument> Load(const SaveBuilder& b) {
    auto d = std::make_unique<CharacterDocument>("char.d2s", false);
    d->LoadFromBytes(b.Build());
    return d;
}

// Makes one change of each kind and expects one line for each: strength, gold, skill, quest,
// waypoints, and an item changed, removed and added, eight in all.
TEST(CharacterDifferences, TellsValuesSkillsQuestsWaypointsAndItemsApart) {
    SaveBuilder base;  // a Sorceress with three items
    // The class matters below: skill 0 is told as Fire Bolt.
    base.header[34] = 1;
    base.groups = {{At(MakeRecord(1), 0, 0)}, {At(MakeRecord(2), 0, 2)}, {At(MakeRecord(3), 2, 0)}};
    const auto backup = Load(base);
    auto now = Load(base);
    EXPECT_EQ(CharacterDifferences::Between(*now, *backup), QStringList{}) << "alike: nothing to tell";

    now->Change([&](CharacterEdit& set) { set.SetStrength(77); });
    now->Change([&](CharacterEdit& set) { set.SetGold(500); });
    now->Change([&](CharacterEdit& set) { set.SetSkillLevel(0, 5); });
    // Difficulty 1 is told as Nightmare, and 2 in the next line as Hell. The waypoint word 0x7 has
    // three bits set, hence 3 now against 0.
    now->Change([&](CharacterEdit& set) { set.SetQuestWord(1, 0, 0, 0x1001); });
    now->Change([&](CharacterEdit& set) { set.SetWaypointWord(2, 0x7); });
    now->Change([&](CharacterEdit& set) {
        set.Items()[1]->SetQuality(4);                                                 // changed in place
        set.Items().erase(set.Items().begin() + 2);                                    // only in the backup
        // Differs from the erased item in both type and place, so the two are told as one new and
        // one missing item, not as a change.
        set.Items().push_back(std::make_unique<DiabloItem>(At(MakeRecord(5), 3, 3)));  // new since
    });
    const QStringList lines = CharacterDifferences::Between(*now, *backup);
    // The backup's strength is read from the document, as the builder sets it and not this test.
    const QString strength = QStringLiteral("Strength: 77 now, %1 in the backup").arg(backup->GetStrength());
    for (const QString& expected : {strength, QStringLiteral("Gold on person: 500 now, 0 in the backup"),
                                    QStringLiteral("Fire Bolt: 5 now, 0 in the backup"),
                                    QStringLiteral("Waypoints (Hell): 3 now, 0 in the backup")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << " in " << lines.join(" | ").toStdString();
    auto count = [&](const QString& start) {
        return std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); });
    };
    EXPECT_EQ(count("Quest \""), 1);
    EXPECT_NE(lines.filter("(Nightmare): its state differs").size(), 0);
    EXPECT_EQ(count("Item changed: "), 1);
    EXPECT_EQ(count("Item not in the backup: "), 1);
    EXPECT_EQ(count("Item only in the backup: "), 1);
    EXPECT_EQ(lines.size(), 8) << lines.join(" | ").toStdString();
    for (const QString& line : lines.filter("Item changed: ")) {
        // The prefix is 14 characters long. What follows reads "A now, B in the backup", so the
        // split leaves the ending on the second part, and the first gets it added before the two
        // are compared.
        const auto parts = line.mid(14).split(" now, ");
        ASSERT_EQ(parts.size(), 2);
        EXPECT_NE(parts[0] + " in the backup", parts[1]) << "a change shows two texts that differ";
    }
}

TEST(CharacterDifferences, AChangeTheDescriptionDoesNotShowIsToldOnce) {
    SaveBuilder base;
    base.groups = {{At(MakeRecord(1), 0, 0)}};
    const auto backup = Load(base);
    auto now = Load(base);
    // Set on the item itself. The value alters the record but not the description, so two
    // descriptions side by side would look the same.
    now->Items()[0]->SetMagicDWORD1(0x12345678);
    const QStringList lines = CharacterDifferences::Between(*now, *backup);
    // One line, so the altered item is still matched with its counterpart and not told as one
    // missing and one new.
    ASSERT_EQ(lines.size(), 1) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines[0].startsWith("Item changed: ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(", in values its description does not show")) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains(" in the backup"));
}

}  // namespace
}  // namespace tallowby
