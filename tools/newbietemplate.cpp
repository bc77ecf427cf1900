// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "tools/newbietemplate.h"

#include <array>
#include <cstdio>
#include <iterator>

#include "base/fields.h"
#include "cli/consoledialogs.h"
#include "savefile/questtables.h"

namespace tallowby::tools {

namespace {

// Carried header bytes of a new character, as the game writes them.
constexpr std::uint32_t kQuestMarkerValue = 0x216F6F57;  // "Woo!"
constexpr std::uint32_t kQuestVersionValue = 6;          // 06 00 00 00
constexpr std::uint32_t kWaypointMarkerValue = 0x0102;   // 02 01
constexpr std::uint32_t kStatsMarkerValue = 0x6667;      // "gf"

// Bits of StatPresence that the game sets for the values every character has.
// The five bits of the optional values stay clear: a new character has no
// points to spend, no experience and no gold.
constexpr WordBits kAlwaysPresentBits[] = {{8, 1},  {9, 1},  {10, 1}, {11, 1},  // strength, energy, dexterity, vitality
                                           {14, 1}, {15, 1},                    // life, max life
                                           {16, 1}, {17, 1}, {18, 1}, {19, 1},
                                           {20, 1}};  // mana, max mana, stamina, max stamina, level

// The carried section markers and the end of a character without a corpse:
// after the items marker and the item count 0 come eight bytes the reader
// keeps as the trailer.
constexpr std::array<std::uint8_t, 2> kSkillsMarker = {'i', 'f'};
constexpr std::array<std::uint8_t, 2> kItemsMarker = {'J', 'M'};
constexpr std::uint8_t kTrailer[] = {'J', 'M', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// The published starting values of a Barbarian.
constexpr std::int32_t kStrength = 30, kEnergy = 10, kDexterity = 20, kVitality = 25;
constexpr std::uint32_t kLife = 55, kMana = 10;
constexpr std::int32_t kStamina = 92;

constexpr int kNormal = 0;
constexpr int kActI = 0;
constexpr int kRogueEncampment = 1;  // the first waypoint box of act I

// The carried bytes in place in a document whose values are all 0; the
// document's writer lays the sections out.
void PutCarriedBytes(CharacterEdit& document) {
    // 55 AA 55 AA, then the version 71 of the early format.
    document.SetHeaderField(layout::Signature, ReadLE(layout::kEarlySignature.data(), layout::Signature));
    document.SetHeaderField(layout::Version, ReadLE(layout::kEarlySignature.data(), layout::Version));
    document.SetHeaderField(layout::QuestMarker, kQuestMarkerValue);
    document.SetHeaderField(layout::QuestVersion, kQuestVersionValue);
    for (std::size_t d = 0; d < layout::kDifficultyCount; ++d)
        document.SetHeaderField(layout::WaypointMarker(d), kWaypointMarkerValue);
    document.SetHeaderField(layout::StatsMarker, kStatsMarkerValue);
    document.SetSkillsMarker(kSkillsMarker);
    document.SetItemsMarker(kItemsMarker);
    document.SetTrailer(Bytes(std::begin(kTrailer), std::end(kTrailer)));
}

}  // namespace

void NewbieTemplate::Fill(CharacterEdit& e) {
    PutCarriedBytes(e);

    e.SetCharName(kName);
    e.SetCharClass(kClassBarbarian);
    e.SetStatusFlags(0);  // not hardcore
    e.SetProgression(0);  // Normal
    e.SetSelectLevel(1);
    e.SetLevel(1);
    e.SetStrength(kStrength);
    e.SetEnergy(kEnergy);
    e.SetDexterity(kDexterity);
    e.SetVitality(kVitality);
    e.SetMaxLife(kLife);
    e.SetLife(kLife);
    e.SetMaxMana(kMana);
    e.SetMana(kMana);
    e.SetMaxStamina(kStamina);
    e.SetStamina(kStamina);
    e.SetActOpenByte(
        kNormal, kActI,
        static_cast<std::uint8_t>(QuestTables::kActOpenBit.Put(e.Document().GetActOpenByte(kNormal, kActI), 1)));
    e.SetWaypointWord(kNormal,
                      QuestTables::WaypointBit(kActI, kRogueEncampment).Put(e.Document().GetWaypointWord(kNormal), 1));

    std::uint32_t presence = e.Document().GetStatPresence();  // its low byte is the 'f' of "gf"
    for (const WordBits bit : kAlwaysPresentBits) presence = bit.Put(presence, 1);
    e.SetStatPresence(presence);
}

CharacterDocument NewbieTemplate::Build() {
    CharacterDocument document("newbie.d2s", true);
    document.Change([&](CharacterEdit& e) { Fill(e); });
    return document;
}

std::string NewbieTemplate::WriteAndVerify(const std::string& path) {
    CharacterDocument document = Build();
    cli::ConsoleDialogs dialogs(stderr);
    if (!document.SaveCharacterData(path, dialogs)) return "the template could not be written to " + path;

    CharacterDocument reread(path, false);
    if (!reread.LoadCharacterData(dialogs)) return "the template could not be read back";
    if (dialogs.MessageCount() != 0) return "reading the template back showed a message";
    const auto onDisk = ReadWholeFile(path);
    if (!onDisk || *onDisk != reread.SaveToBytes()) return "the template does not re-save byte for byte";
    if (*onDisk != document.SaveToBytes()) return "the template read back differs from the one built";
    return {};
}

}  // namespace tallowby::tools
