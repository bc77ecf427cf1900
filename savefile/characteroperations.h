// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/text.h"
#include "savefile/savelayout.h"

namespace tallowby {

class CharacterDocument;
class CharacterEdit;

// What the game does to a character, as commands on its document: each
// changes the values the game would have given it, by the class table and
// the rules of GameRules, and is one change of the document (one undo step
// in the windows). The character window's Character menu and
// `tallowby-cli apply` run the same commands.
enum class CharacterOperation {
    LevelUp,          // Level Up To N
    ResetAttributes,  // every stat point back
    ResetSkills,      // every skill point back
    MaxCharacter,     // Level Up To 99, gold at the limit
    MaxSkills,        // every skill at 20 (the skill row's "Max Skills")
    RecomputeVitals,  // the maxima of life, mana and stamina the game gives
};

struct OperationRequest {
    CharacterOperation operation = CharacterOperation::RecomputeVitals;
    std::uint32_t level = 0;  // Level Up To: the level to reach
};

// One value an operation changes, as the character sheet shows it: a value
// of the stats section, or the level of a skill slot.
struct ValueChange {
    std::optional<layout::Stat> stat;  // none for a skill
    int skillSlot = -1;
    std::int64_t before = 0;
    std::int64_t after = 0;
};

class CharacterOperations {
public:
    // The values in the order a change list names them: the level and
    // experience, the points, the attributes, each maximum before its
    // current value, then gold.
    static const std::vector<layout::Stat>& ListedOrder();

    // Why the operation cannot be made on this character (a level up to a
    // level not above the character's or past 99, a class without a class
    // table); no value when it can.
    static std::optional<Text> Refusal(const CharacterDocument& document, const OperationRequest& request);

    // Makes the operation's changes through the edit of the caller's
    // CharacterDocument::Change. A refused operation changes nothing and
    // returns false.
    //
    // - Level Up To N: the level N and, unless the experience already lies in
    //   N's band, the least experience of N; 5 stat points and 1 skill point
    //   for each level gained added to the unspent ones; each maximum raised
    //   by the class's gain per level (fractions of a point kept in 1/256); a
    //   current value at its maximum stays at it.
    // - Reset Attributes: the attributes at the class's starting values,
    //   every stat point earned unspent, the maxima the game gives, the
    //   current values at them.
    // - Reset Skills: every skill at 0, every skill point earned unspent.
    // - Max Character: Level Up To 99 (nothing to do at 99), then gold carried
    //   and in the stash at the gold limit.
    // - Max Skills: every skill at 20; the unspent points stay.
    // - Recompute: the maxima the game gives, the current values at them.
    //
    // A dead hardcore character keeps no current life: it is dead, and the
    // game writes none for it. Every value keeps or takes its presence bit by
    // its rule; life and mana stay within 24 bits, stamina within 16, points
    // within 32 (signed).
    static bool ApplyTo(CharacterEdit& edit, const OperationRequest& request);

    // The same as one change of the document (CharacterDocument::Change).
    static bool Apply(CharacterDocument& document, const OperationRequest& request);

    // What the operation would change, in ListedOrder and then the skill
    // slots, worked out on a copy: the document does not change. Empty when
    // it is refused or would change nothing that the sheet shows.
    static std::vector<ValueChange> Preview(const CharacterDocument& document, const OperationRequest& request);

    // The values the sheet shows differently in `after` than in `before`.
    static std::vector<ValueChange> Differences(const CharacterDocument& before, const CharacterDocument& after);
};

}  // namespace tallowby
