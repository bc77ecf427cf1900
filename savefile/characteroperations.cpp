// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "savefile/characteroperations.h"

#include <algorithm>
#include <limits>
#include <string>

#include "savefile/characterdocument.h"
#include "savefile/charactersheet.h"
#include "savefile/classtables.h"
#include "savefile/gamerules.h"

namespace tallowby {

namespace {

using layout::Stat;

// Checks, applies and previews operations that change many values of a character at once, such as
// a level-up or a reset. Refusal decides whether a request can run; ApplyTo carries it out inside
// an edit that is already open, Apply opens that edit itself, and Preview runs the same steps on a
// copy and lists what differs. The helpers write through CharacterEdit and read back through its
// Document(), so later steps see what earlier ones stored and their order matters. Life, mana and
// stamina are computed as whole numbers of fractions, which avoids floating point.
constexpr std::int64_t kFractions = GameRules::kFractionsPerPoint;

// A value of points (life, mana, stamina) in 1/256 of a point: its whole
// part as the sheet shows it and its fraction byte.
std::int64_t PointsOf(const CharacterDocument& d, Stat stat) {
    // With 256 fractions to a point, a whole part of 50 and a fraction byte of 128 give 50 * 256 +
    // 128 = 12928, that is 50.5 points.
    return d.StatValue(stat) * kFractions + layout::kStatFraction.Get(d.StatWord(stat));
}

// Stores a value of points given in 1/256 of a point, within what its field
// holds, and gives it its presence bit by its rule.
void SetPoints(CharacterEdit& e, Stat stat, std::int64_t fractions) {
    const CharacterDocument& d = e.Document();
    const Field whole = layout::StatOf(stat).whole;
    // A signed field gives up one bit to the sign: 13 bits hold at most 4095 when signed and 8191
    // when unsigned.
    const std::int64_t most =
        whole.isSigned ? (std::int64_t{1} << (whole.width - 1)) - 1 : (std::int64_t{1} << whole.width) - 1;
    // The upper bound keeps a full fraction on top of the largest whole part, and a negative value
    // becomes 0, so the division and remainder below cannot yield a negative part.
    fractions = std::clamp<std::int64_t>(fractions, 0, most * kFractions + (kFractions - 1));
    e.EditStat(stat, static_cast<std::uint32_t>(fractions / kFractions));
    // The word is read again after EditStat, so the fraction is merged into the word as that edit
    // left it.
    e.SetStatWord(stat,
                  layout::kStatFraction.Put(d.StatWord(stat), static_cast<std::uint32_t>(fractions % kFractions)));
}

// Unspent points within the 32 signed bits the file holds.
void SetPointCount(CharacterEdit& e, Stat stat, std::int64_t points) {
    points = std::clamp<std::int64_t>(points, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max());
    // The cast through int32 keeps the bit pattern of a negative count: -1 is stored as
    // 0xFFFFFFFF.
    e.EditStat(stat, static_cast<std::uint32_t>(static_cast<std::int32_t>(points)));
}

bool DeadHardcore(const CharacterDocument& d) { return CharacterSheet::HardcoreIndex(d) == 2; }

// The current values and maxima the operations set together.
struct Vital {
    Stat current;
    Stat maximum;
};
constexpr Vital kLife{Stat::Life, Stat::MaxLife};
constexpr Vital kMana{Stat::Mana, Stat::MaxMana};
constexpr Vital kStamina{Stat::Stamina, Stat::MaxStamina};

// A current value follows its maximum; a dead hardcore character's life stays absent.
void SetCurrent(CharacterEdit& e, const Vital& v, std::int64_t fractions) {
    // Only life is skipped; mana and stamina of such a character are still set.
    if (v.current == Stat::Life && DeadHardcore(e.Document())) return;
    SetPoints(e, v.current, fractions);
}

// Every maximum at what the game gives, every current value at its maximum.
void SetLeastMaxima(CharacterEdit& e) {
    const CharacterDocument& d = e.Document();
    const GameRules::Maxima m = GameRules::LeastMaxima(d);
    for (const auto& [vital, value] : {std::pair{kLife, m.life}, {kMana, m.mana}, {kStamina, m.stamina}}) {
        SetPoints(e, vital.maximum, value);
        // The maximum is read back instead of using value, so the current value matches what was
        // stored after clamping.
        SetCurrent(e, vital, PointsOf(d, vital.maximum));
    }
}

// Expects a request that passed Refusal: the class table is dereferenced unchecked, and level must
// be at least 1 for the table lookup below. The gain is taken before Stat::Level is overwritten.
void LevelUp(CharacterEdit& e, std::uint32_t level) {
    const CharacterDocument& d = e.Document();
    const ClassStats& stats = *ClassTables::Stats(d.GetCharClass());
    const std::int64_t gained = std::int64_t{level} - GameRules::CountedLevel(d);
    const auto raise = [&](const Vital& v, int quartersPerLevel) {
        // Must be read before the maximum is raised. Only whole parts are compared, so 50.0 of
        // 50.5 counts as full and is filled up, while a lower current value is left as it was.
        const bool atMaximum = d.StatValue(v.current) == d.StatValue(v.maximum);
        // Rates are in quarter points: 3 levels at a rate of 6 add 3 * 6 * 64 = 1152 fractions, or
        // 4.5 points.
        SetPoints(e, v.maximum, PointsOf(d, v.maximum) + gained * quartersPerLevel * (kFractions / 4));
        if (atMaximum) SetCurrent(e, v, PointsOf(d, v.maximum));
    };
    raise(kLife, stats.lifePerLevel);
    raise(kMana, stats.manaPerLevel);
    raise(kStamina, stats.staminaPerLevel);
    e.EditStat(Stat::Level, level);
    // The least experience of the new level, unless the character has as much already.
    const auto& table = CharacterSheet::ExperienceTable();
    // Entry level - 1 holds the start of the level, so the table needs an entry at index level
    // too, even for the highest level.
    const std::uint32_t least = table[level - 1];
    const std::uint32_t experience = d.GetExperience();
    if (experience < least || experience > table[level]) e.EditStat(Stat::Experience, least);
    // Widened to 64 bits first, so the sum cannot overflow before SetPointCount clamps it.
    SetPointCount(e, Stat::StatPoints, std::int64_t{d.GetStatPoints()} + GameRules::kStatPointsPerLevel * gained);
    SetPointCount(e, Stat::SkillPoints, std::int64_t{d.GetSkillPoints()} + GameRules::kSkillPointsPerLevel * gained);
}

}  // namespace

// Differences walks this list, so a stat left out of it would not be reported in a preview.
const std::vector<layout::Stat>& CharacterOperations::ListedOrder() {
    static const std::vector<Stat> order{Stat::Level,      Stat::Experience, Stat::StatPoints, Stat::SkillPoints,
                                         Stat::Strength,   Stat::Energy,     Stat::Dexterity,  Stat::Vitality,
                                         Stat::MaxLife,    Stat::Life,       Stat::MaxMana,    Stat::Mana,
                                         Stat::MaxStamina, Stat::Stamina,    Stat::Gold,       Stat::StashGold};
    return order;
}

std::optional<Text> CharacterOperations::Refusal(const CharacterDocument& document, const OperationRequest& request) {
    const CharacterOperation op = request.operation;
    // These two are accepted before the class check, so they also work for a class that has no
    // table.
    if (op == CharacterOperation::ResetSkills || op == CharacterOperation::MaxSkills) return std::nullopt;
    if (!ClassTables::Stats(document.GetCharClass()))
        return Text(MessageId::ClassWithoutTable, {std::to_string(document.GetCharClass())});
    const std::uint32_t level = document.GetLevel();
    if (op == CharacterOperation::LevelUp) {
        if (request.level > GameRules::kMaxLevel)
            return Text(MessageId::LevelPastHighest, {std::to_string(request.level)});
        // An equal level is refused too: at level 30, the lowest accepted request is 31. Both
        // numbers are unsigned, so a request that passes is at least 1.
        if (request.level <= level)
            return Text(MessageId::LevelUpNotAbove, {std::to_string(request.level), std::to_string(level)});
    }
    if (op == CharacterOperation::MaxCharacter && level > GameRules::kMaxLevel)
        return Text(MessageId::LevelPastHighest, {std::to_string(level)});
    return std::nullopt;
}

// Repeats the check because the steps below dereference the class table. Returns false with
// nothing edited when refused.
bool CharacterOperations::ApplyTo(CharacterEdit& e, const OperationRequest& request) {
    const CharacterDocument& d = e.Document();
    if (Refusal(d, request)) return false;
    switch (request.operation) {
    case CharacterOperation::LevelUp: LevelUp(e, request.level); break;
    case CharacterOperation::ResetAttributes: {
        const ClassStats& stats = *ClassTables::Stats(d.GetCharClass());
        e.EditStat(Stat::Strength, static_cast<std::uint32_t>(stats.strength));
        e.EditStat(Stat::Dexterity, static_cast<std::uint32_t>(stats.dexterity));
        e.EditStat(Stat::Energy, static_cast<std::uint32_t>(stats.energy));
        e.EditStat(Stat::Vitality, static_cast<std::uint32_t>(stats.vitality));
        SetPointCount(e, Stat::StatPoints, GameRules::StatPointsEarned(d));
        // Comes after the attributes, so the maxima are worked out from the document with the
        // class's starting values in place.
        SetLeastMaxima(e);
        break;
    }
    case CharacterOperation::ResetSkills:
        for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot) e.SetSkillLevel(slot, 0);
        SetPointCount(e, Stat::SkillPoints, GameRules::SkillPointsEarned(d));
        break;
    case CharacterOperation::MaxCharacter: {
        if (d.GetLevel() < GameRules::kMaxLevel) LevelUp(e, GameRules::kMaxLevel);
        // The level is read after the level-up, so the limit is that of the new level.
        const std::uint32_t limit = CharacterSheet::GoldLimit(d.GetLevel());
        e.EditStat(Stat::Gold, limit);
        e.EditStat(Stat::StashGold, limit);
        break;
    }
    case CharacterOperation::MaxSkills:
        // Unspent skill points are left alone here, unlike in ResetSkills.
        for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot)
            e.SetSkillLevel(slot, CharacterSheet::kMaxSkillLevel);
        break;
    case CharacterOperation::RecomputeVitals: SetLeastMaxima(e); break;
    }
    return true;
}

// Checking first means a refused request never reaches Change. The result of ApplyTo can be
// ignored, since the same check has just passed.
bool CharacterOperations::Apply(CharacterDocument& document, const OperationRequest& request) {
    if (Refusal(document, request)) return false;
    document.Change([&](CharacterEdit& e) { ApplyTo(e, request); });
    return true;
}

// An empty list means either a refusal or an operation that changes nothing listed; call Refusal
// to tell them apart.
std::vector<ValueChange> CharacterOperations::Preview(const CharacterDocument& document,
                                                      const OperationRequest& request) {
    if (Refusal(document, request)) return {};
    // A copy of the character read from the bytes a save would write: every
    // value the operation reads and sets, and nothing it could change in the
    // document itself.
    CharacterDocument copy(document.FileName(), false);
    copy.LoadFromBytes(document.SaveToBytes());
    copy.Change([&](CharacterEdit& e) { ApplyTo(e, request); });
    return Differences(document, copy);
}

std::vector<ValueChange> CharacterOperations::Differences(const CharacterDocument& before,
                                                          const CharacterDocument& after) {
    std::vector<ValueChange> out;
    for (const Stat stat : ListedOrder()) {
        // Whole parts only: a change from 50.0 to 50.5 life gives no entry.
        const std::int64_t a = before.StatValue(stat);
        const std::int64_t b = after.StatValue(stat);
        if (a != b) out.push_back({stat, -1, a, b});
    }
    // Skills follow the stats in slot order. Their entries carry no stat, while stat entries carry
    // slot -1, which is how a reader tells the two kinds apart.
    for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot) {
        const int a = before.GetSkillLevel(slot);
        const int b = after.GetSkillLevel(slot);
        if (a != b) out.push_back({std::nullopt, slot, a, b});
    }
    return out;
}

}  // namespace tallowby
