// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/characterdifferences.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "itemeditor/itemhint.h"
#include "itemeditor/titemeditform.h"
#include "items/diabloitem.h"
#include "platform/coretexts.h"
#include "platform/widgettext.h"
#include "savefile/characterdocument.h"
#include "savefile/questtables.h"
#include "savefile/skilltables.h"

namespace tallowby {

namespace {

// Compares two character documents and collects a translated line for each difference found.
// Between goes through the single values, then skills, acts, quests and waypoints, and last the
// items, appending to one list throughout. Items take two passes: those with equal bytes are
// paired off first, then the leftovers are paired by place, and what is still alone is told as
// missing on one side. The helpers turn items into the bytes, places and words that these passes
// need.
QString Name(const char* text) { return CoreTexts::Translate(text); }

QString ClassText(int charClass) {
    // An unknown class is shown as its number, since it must not index the table of names.
    if (!SkillTables::IsKnownClass(charClass)) return QString::number(charClass);
    return QString::fromLatin1(SkillTables::ClassNames()[static_cast<std::size_t>(charClass)]);
}

// An item with its gems, as bytes: two items are the same item when these match.
std::vector<std::uint8_t> Identity(const DiabloItem& item) {
    std::vector<std::uint8_t> bytes(item.Raw().begin(), item.Raw().end());
    // The gems' bytes follow the item's own, so an item with another gem counts as different even
    // where its own record is unchanged.
    for (const ItemPtr& gem : item.GetGems()) bytes.insert(bytes.end(), gem->Raw().begin(), gem->Raw().end());
    return bytes;
}

using Place = std::tuple<bool, int, int, int, int>;  // corpse, kind, row, column, corpse row

// Holds a bare pointer into the document, so a list must not outlive the document it was made
// from. corpseRow is set for corpse items only and is passed on to the hint.
struct Listed {
    const DiabloItem* item;
    Place place;
    std::optional<int> corpseRow;
};

std::vector<Listed> ItemsOf(const CharacterDocument& d) {
    std::vector<Listed> out;
    for (const ItemPtr& item : d.Items()) {
        const ItemLocation at = item->GetLocation();
        out.push_back({item.get(), {false, static_cast<int>(at.kind), at.row, at.column, 0}, std::nullopt});
    }
    int row = 0;
    for (const ItemPtr& item : d.CorpseItems()) {
        // A corpse item's place is its position in the corpse list: the third gets {true, 0, 0, 0,
        // 2}. The leading true keeps it from equalling the place of an item outside the corpse,
        // such as {false, 0, 0, 0, 0}.
        out.push_back({item.get(), {true, 0, 0, 0, row}, row});
        ++row;
    }
    return out;
}

QString Describe(const Listed& l, const ItemHintWords& words) {
    return QString::fromStdString(ItemHint(*l.item, l.corpseRow, words).StatusLine());
}

}  // namespace

QStringList CharacterDifferences::Between(const CharacterDocument& now, const CharacterDocument& backup) {
    QStringList lines;
    // The texts are compared, not the values behind them, so a difference that the texts do not
    // show gives no line.
    auto value = [&](const QString& what, const QString& atNow, const QString& inBackup) {
        if (atNow != inBackup) lines << tr("%1: %2 now, %3 in the backup").arg(what, atNow, inBackup);
    };
    // Calls the same getter on both documents, so both sides of a line come from the same field.
    auto number = [&](const QString& what, auto get) {
        value(what, QString::number(get(now)), QString::number(get(backup)));
    };
    using D = const CharacterDocument&;
    value(tr("Name"), FromFileText(now.GetCharName()), FromFileText(backup.GetCharName()));
    value(tr("Class"), ClassText(now.GetCharClass()), ClassText(backup.GetCharClass()));
    // Bits 2 and 3 give the number: a progression of 9 (binary 1001) yields 2, and so does 8, so 8
    // against 9 adds no line.
    number(tr("Difficulty"), [](D d) { return (d.GetProgression() >> 2) & 3; });
    number(tr("Hardcore"), [](D d) { return (d.GetStatusFlags() >> 2) & 3; });
    number(tr("Level"), [](D d) { return d.GetLevel(); });
    number(tr("Level shown on the select screen"), [](D d) { return d.GetSelectLevel(); });
    number(tr("Experience"), [](D d) { return d.GetExperience(); });
    number(tr("Strength"), [](D d) { return d.GetStrength(); });
    number(tr("Energy"), [](D d) { return d.GetEnergy(); });
    number(tr("Dexterity"), [](D d) { return d.GetDexterity(); });
    number(tr("Vitality"), [](D d) { return d.GetVitality(); });
    number(tr("Life"), [](D d) { return d.GetLife(); });
    number(tr("Maximum life"), [](D d) { return d.GetMaxLife(); });
    number(tr("Mana"), [](D d) { return d.GetMana(); });
    number(tr("Maximum mana"), [](D d) { return d.GetMaxMana(); });
    number(tr("Stamina"), [](D d) { return d.GetStamina(); });
    number(tr("Maximum stamina"), [](D d) { return d.GetMaxStamina(); });
    number(tr("Stat points"), [](D d) { return d.GetStatPoints(); });
    number(tr("Skill points"), [](D d) { return d.GetSkillPoints(); });
    number(tr("Gold on person"), [](D d) { return d.GetGold(); });
    number(tr("Gold in stash"), [](D d) { return d.GetStashGold(); });

    // Skills by the names of the class the character has now.
    const auto skillNames = SkillTables::IsKnownClass(now.GetCharClass()) ? SkillTables::SkillNames(now.GetCharClass())
                                                                          : std::span<const char* const>{};
    for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot) {
        // A slot beyond the names, or any slot of an unknown class, is called by its number
        // counted from 1: slot 0 becomes "Skill 1".
        const QString skill = static_cast<std::size_t>(slot) < skillNames.size()
                                  ? Name(skillNames[static_cast<std::size_t>(slot)])
                                  : tr("Skill %1").arg(slot + 1);
        value(skill, QString::number(now.GetSkillLevel(slot)), QString::number(backup.GetSkillLevel(slot)));
    }

    const auto difficulties = QuestTables::ActDifficultyNames();
    const auto acts = QuestTables::ActNames();
    for (int d = 0; d < static_cast<int>(difficulties.size()); ++d) {
        const QString difficulty = Name(difficulties[static_cast<std::size_t>(d)]);
        for (int a = 0; a < QuestTables::kActCount; ++a) {
            const QString act = Name(acts[static_cast<std::size_t>(a)]);
            // Only zero or not zero counts here; 1 against 2 is no difference.
            if ((now.GetActOpenByte(d, a) != 0) != (backup.GetActOpenByte(d, a) != 0))
                lines << (now.GetActOpenByte(d, a) != 0 ? tr("Act %1 (%2): open now, closed in the backup")
                                                        : tr("Act %1 (%2): closed now, open in the backup"))
                             .arg(act, difficulty);
            const auto quests = QuestTables::QuestNames(a);
            for (int q = 0; q < static_cast<int>(quests.size()); ++q)
                if (now.GetQuestWord(d, a, q) != backup.GetQuestWord(d, a, q))
                    lines << tr("Quest \"%1\" (%2): its state differs")
                                 .arg(Name(quests[static_cast<std::size_t>(q)]), difficulty);
        }
        // The whole words are compared, while the line tells how many bits are set: 0x07 against
        // 0x03 reads 3 now, 2 in the backup.
        const std::uint32_t nowWaypoints = now.GetWaypointWord(d);
        const std::uint32_t backupWaypoints = backup.GetWaypointWord(d);
        if (nowWaypoints != backupWaypoints)
            lines << tr("Waypoints (%1): %2 now, %3 in the backup")
                         .arg(difficulty)
                         .arg(std::popcount(nowWaypoints))
                         .arg(std::popcount(backupWaypoints));
    }

    // Items: those alike in both are passed over; of the rest, one at the
    // same place in both is changed, the others come or go with the backup.
    const ItemHintWords words = TItemEditForm::TranslatedHintWords();
    std::vector<Listed> mine = ItemsOf(now);
    std::vector<Listed> theirs = ItemsOf(backup);
    // The backup's items by their bytes; a multimap, because several can be alike byte for byte
    // and each has to be counted.
    std::multimap<std::vector<std::uint8_t>, std::size_t> unmatched;
    for (std::size_t i = 0; i < theirs.size(); ++i) unmatched.emplace(Identity(*theirs[i].item), i);
    std::vector<bool> theirsMatched(theirs.size(), false);
    // Points into mine, which must not grow or be reordered from here on.
    std::vector<const Listed*> onlyNow;
    for (const Listed& l : mine) {
        const auto found = unmatched.find(Identity(*l.item));
        if (found == unmatched.end()) {
            onlyNow.push_back(&l);
            continue;
        }
        theirsMatched[found->second] = true;
        // A backup item pairs only once: with two identical items now and one in the backup, the
        // second finds nothing here and goes to onlyNow.
        unmatched.erase(found);
    }
    for (const Listed* l : onlyNow) {
        std::optional<std::size_t> samePlace;
        // Takes the first backup item at this place that is still unpaired. Marking it below keeps
        // it from being paired again and from being listed by the last loop.
        for (std::size_t i = 0; i < theirs.size() && !samePlace; ++i)
            if (!theirsMatched[i] && theirs[i].place == l->place) samePlace = i;
        if (samePlace) {
            theirsMatched[*samePlace] = true;
            const QString mineText = Describe(*l, words);
            const QString theirsText = Describe(theirs[*samePlace], words);
            // Alike as told, the items differ in what their hint does not
            // show (the magic values, a gem's record): said once, so.
            lines << (mineText == theirsText
                          ? tr("Item changed: %1, in values its description does not show").arg(mineText)
                          : tr("Item changed: %1 now, %2 in the backup").arg(mineText, theirsText));
        } else {
            lines << tr("Item not in the backup: %1").arg(Describe(*l, words));
        }
    }
    // What neither pass has paired exists in the backup alone.
    for (std::size_t i = 0; i < theirs.size(); ++i)
        if (!theirsMatched[i]) lines << tr("Item only in the backup: %1").arg(Describe(theirs[i], words));
    return lines;
}

}  // namespace tallowby
