// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/setcommand.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/latin1.h"
#include "cli/commandline.h"
#include "savefile/charactersheet.h"
#include "savefile/skilltables.h"

namespace tallowby::cli {

namespace {

// Turns KEY=VALUE operands into edits of a character sheet. Run has Parse check every operand
// first, so a usage mistake ends the command before EditCommand::Run is called. The lambda it
// hands over then calls Apply for the assignments in order on one document and stops at the first
// refusal. Apply picks the sheet's setter by key, and a refusal comes either from its own checks
// or from the text left in the shared ChangeDialogs. Parse accepts a key by the tables here, while
// Apply has its own branches for kOtherKeys, so a key added to that list needs a branch too.
constexpr const char* kProgram = "tallowby-cli";
constexpr const char* kSkillPrefix = "skill.";

using Box = CharacterSheet::PanelBox;

// The keys of the attributes panel and their boxes.
struct PanelKey {
    const char* key;
    Box box;
};
// KnownKey and Apply both walk this table, so one row makes a key accepted and routed. The row
// count must match kPanelBoxCount: a missing row would leave a null key, which must not be
// compared with a std::string.
constexpr std::array<PanelKey, CharacterSheet::kPanelBoxCount> kPanelKeys{{
    {"strength", Box::Strength},
    {"energy", Box::Energy},
    {"dexterity", Box::Dexterity},
    {"vitality", Box::Vitality},
    {"life", Box::Life},
    {"maxLife", Box::MaxLife},
    {"mana", Box::Mana},
    {"maxMana", Box::MaxMana},
    {"stamina", Box::Stamina},
    {"maxStamina", Box::MaxStamina},
}};

// The other keys, each the box or list of the window that sets it.
constexpr const char* kOtherKeys[] = {"name",       "class",      "hardcore",    "difficulty", "selectLevel", "level",
                                      "experience", "statPoints", "skillPoints", "gold",       "stashGold"};

// The slot of "skill.N" (0-29); no value for another key.
std::optional<int> SkillSlot(const std::string& key) {
    // Searching backwards from position 0 can match only at the start, so this is a plain prefix
    // test.
    if (key.rfind(kSkillPrefix, 0) != 0) return std::nullopt;
    const std::string digits = key.substr(std::string(kSkillPrefix).size());
    int slot = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
    // from_chars stops at the first character that is no digit and accepts a minus sign, so both
    // the end and the sign are checked: "skill.7" and "skill.07" give 7, while "skill.7x",
    // "skill.-1" and "skill." give no value.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || slot < 0 ||
        slot >= CharacterDocument::kSkillCount)
        return std::nullopt;
    return slot;
}

bool KnownKey(const std::string& key) {
    return SkillSlot(key) || std::ranges::any_of(kPanelKeys, [&](const PanelKey& p) { return key == p.key; }) ||
           std::ranges::any_of(kOtherKeys, [&](const char* k) { return key == k; });
}

// The index a list's entry is chosen by: its number, or its text as the list shows it.
std::optional<int> ListIndex(const std::string& value, std::span<const char* const> texts) {
    // Texts are compared first and exactly, case included, so an entry whose text is itself a
    // number wins over the index of that number.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (value == texts[i]) return static_cast<int>(i);
    int index = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    // With three texts "2" gives 2, while "3", "-1", "2x" and an empty value give none unless they
    // equal a text. The result can therefore index the list without another check.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || index < 0 ||
        static_cast<std::size_t>(index) >= texts.size())
        return std::nullopt;
    return index;
}

std::string ListRefusal(const std::string& key, std::span<const char* const> texts) {
    std::string choices;
    for (std::size_t i = 0; i < texts.size(); ++i)
        choices += (i ? ", " : "") + std::to_string(i) + " (" + texts[i] + ")";
    return key + ": the window's list holds " + choices;
}

}  // namespace

std::optional<std::vector<SetCommand::Assignment>> SetCommand::Parse(const std::vector<std::string>& operands,
                                                                     std::string& problem) {
    std::vector<Assignment> assignments;
    for (const std::string& operand : operands) {
        // Only the first "=" splits, so "name=a=b" has the value "a=b". "gold=" passes with an
        // empty value, which is left to Apply; "=5" is refused for its empty key.
        const auto equals = operand.find('=');
        if (equals == std::string::npos || equals == 0) {
            problem = "set takes KEY=VALUE, not '" + operand + "'";
            return std::nullopt;
        }
        Assignment a{operand.substr(0, equals), operand.substr(equals + 1)};
        if (!KnownKey(a.key)) {
            problem = "set knows no key '" + a.key + "'";
            return std::nullopt;
        }
        // A repeated key is kept, not merged: "level=5 level=9" gives two assignments, applied one
        // after the other. No operands at all give an empty list, which is not an error.
        assignments.push_back(std::move(a));
    }
    return assignments;
}

// A refusal can come after the sheet's setter has already run, and nothing is undone here, so a
// caller must not save the document once a refusal is returned.
std::optional<std::string> SetCommand::Apply(const Assignment& a, CharacterDocument& document, ChangeDialogs& dialogs) {
    CharacterSheet sheet(document, dialogs);
    // The dialogs are shared by all assignments, and the name and list branches return without
    // reading the refusal. A text still held from earlier would be charged to this key.
    dialogs.ClearRefusal();
    const std::string& key = a.key;
    const std::string& value = a.value;
    // A text longer than its box takes as typed.
    auto typed = [&](std::size_t limit) -> std::optional<std::string> {
        // This counts bytes of the value as given, so a character outside ASCII takes two or more
        // of the limit.
        if (value.size() <= limit) return std::nullopt;
        return key + ": its box takes at most " + std::to_string(limit) + " characters";
    };
    // Whatever the sheet showed in its message box refuses the value.
    auto refusal = [&]() -> std::optional<std::string> {
        if (dialogs.Refusal().empty()) return std::nullopt;
        return key + ": " + dialogs.Refusal();
    };

    if (key == "name") {
        const auto latin1 = Utf8ToLatin1(value);
        if (!latin1) return key + ": a character name holds only Latin-1 characters";
        // The length is measured after the conversion, since a letter such as é is two bytes in
        // UTF-8 but one in Latin-1; measuring the value itself would refuse names that fit.
        if (latin1->size() > layout::kCharNameMaxLength)
            return key + ": its box takes at most " + std::to_string(layout::kCharNameMaxLength) + " characters";
        sheet.SetName(*latin1);
        return std::nullopt;
    }
    if (key == "class" || key == "hardcore" || key == "difficulty") {
        const auto texts = key == "class"      ? SkillTables::ClassNames()
                           : key == "hardcore" ? SkillTables::HardcoreNames()
                                               : SkillTables::DifficultyNames();
        const auto index = ListIndex(value, texts);
        if (!index) return ListRefusal(key, texts);
        if (key == "class")
            sheet.SetClass(*index);
        else if (key == "hardcore")
            sheet.SetHardcore(*index);
        else
            sheet.SetDifficulty(*index);
        return std::nullopt;
    }
    if (key == "selectLevel") {
        if (auto tooLong = typed(CharacterSheet::kSelectLevelTyping)) return tooLong;
        sheet.SetSelectLevel(value);
        return refusal();
    }
    if (key == "level") {
        // Level, experience and both gold keys have no length check here; only a message from the
        // sheet can refuse them.
        sheet.SetLevel(value);
        return refusal();
    }
    if (key == "experience") {
        sheet.SetExperience(value);
        return refusal();
    }
    if (key == "statPoints" || key == "skillPoints") {
        if (auto tooLong = typed(CharacterSheet::kPointsTyping)) return tooLong;
        if (key == "statPoints")
            sheet.SetStatPoints(value);
        else
            sheet.SetSkillPoints(value);
        return refusal();
    }
    if (key == "gold" || key == "stashGold") {
        // The window cuts gold above the level's limit and says so; here the
        // message refuses the value, and nothing is saved.
        if (key == "gold")
            sheet.SetGoldOnPerson(value);
        else
            sheet.SetGoldInStash(value);
        return refusal();
    }
    if (const auto slot = SkillSlot(key)) {
        if (auto tooLong = typed(CharacterSheet::kSkillLevelTyping)) return tooLong;
        sheet.SetSkillLevel(*slot, value);
        return refusal();
    }
    for (const PanelKey& p : kPanelKeys) {
        if (key != p.key) continue;
        if (auto tooLong = typed(CharacterSheet::kPanelTyping)) return tooLong;
        // The panel stores its ten boxes at once: the others as they show.
        std::array<std::string, CharacterSheet::kPanelBoxCount> texts;
        CharacterSheet::PanelTexts views;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The loop index doubles as the Box value, so the enum must cover 0 to kPanelBoxCount
            // - 1 without gaps, or the new value would land in no box. The other values are read
            // afresh on each call, so in "strength=30 energy=20" the second assignment passes on
            // the strength the first one left.
            texts[i] =
                i == static_cast<std::size_t>(p.box) ? value : std::to_string(sheet.PanelValue(static_cast<Box>(i)));
            views[i] = texts[i];
        }
        sheet.SetPanelValues(views);
        return refusal();
    }
    // Keys that passed KnownKey all have a branch above; this answers a direct caller that skipped
    // Parse.
    return key + ": no value of the sheet";
}

int SetCommand::Run(const std::vector<std::string>& operands, const SaveOptions& options, std::FILE* out,
                    std::FILE* err) {
    std::string problem;
    // Operands must hold at least FILE: both begin() + 1 here and front() below need a first
    // element.
    const auto assignments = Parse({operands.begin() + 1, operands.end()}, problem);
    if (!assignments) {
        const std::string text = std::string(kProgram) + ": " + problem + "\n" + CommandLine::Usage();
        std::fwrite(text.data(), 1, text.size(), err);
        return CommandLine::kExitUsage;
    }
    return EditCommand::Run(
        operands.front(), options,
        [&](CharacterDocument& document, ChangeDialogs& dialogs) -> std::optional<std::string> {
            // The lambda holds the assignments by reference, so it must not be called after Run
            // has returned.
            for (const Assignment& a : *assignments)
                if (auto refused = Apply(a, document, dialogs)) return refused;
            return std::nullopt;
        },
        out, err);
}

}  // namespace tallowby::cli
