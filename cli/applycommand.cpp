// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/applycommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "cli/commandline.h"

namespace tallowby::cli {

namespace {

// Turns the operations of the apply command into requests and runs them in order on one character.
// Parse goes through every operation before Run hands the file to EditCommand, so a mistyped one
// ends in a usage error with no character opened. The steps then run inside the callback given to
// EditCommand, where a returned text means refusal and nullopt means all were applied.
constexpr const char* kProgram = "tallowby-cli";
constexpr std::string_view kLevelUp = "level-up:";

struct Named {
    const char* name;
    CharacterOperation operation;
};
constexpr std::array<Named, 5> kOperations{{
    {"reset-attributes", CharacterOperation::ResetAttributes},
    {"reset-skills", CharacterOperation::ResetSkills},
    {"max-character", CharacterOperation::MaxCharacter},
    {"max-skills", CharacterOperation::MaxSkills},
    {"recompute-vitals", CharacterOperation::RecomputeVitals},
}};

}  // namespace

std::optional<std::vector<ApplyCommand::Step>> ApplyCommand::Parse(const std::vector<std::string>& operations,
                                                                   std::string& problem) {
    std::vector<Step> steps;
    for (const std::string& text : operations) {
        if (text.rfind(kLevelUp, 0) == 0) {
            // Any whole number: a level past 99 is the game's refusal, not a wrong command line.
            const std::string_view digits = std::string_view(text).substr(kLevelUp.size());
            std::uint64_t level = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
            // A number too large for 64 bits must pass here, and from_chars still moves end past
            // all its digits then. "level-up:12x" stops at the x and "level-up:" has no digits, so
            // both are wrong command lines.
            const bool whole = !digits.empty() &&
                               std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!whole || end != digits.data() + digits.size() ||
                (error != std::errc() && error != std::errc::result_out_of_range)) {
                problem = "level-up takes a level: level-up:N, not '" + text + "'";
                return std::nullopt;
            }
            // from_chars leaves level untouched when the number is out of range, so without this
            // line it would still be 0.
            if (error == std::errc::result_out_of_range) level = std::numeric_limits<std::uint64_t>::max();
            // Capped before narrowing: a bare cast would turn 4294967297 into level 1, while this
            // gives 4294967295.
            const auto capped =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(level, std::numeric_limits<std::uint32_t>::max()));
            steps.push_back({text, {CharacterOperation::LevelUp, capped}});
            continue;
        }
        const auto named =
            std::find_if(kOperations.begin(), kOperations.end(), [&](const Named& n) { return text == n.name; });
        if (named == kOperations.end()) {
            problem = "apply knows no operation '" + text + "'";
            return std::nullopt;
        }
        steps.push_back({text, {named->operation, 0}});
    }
    return steps;
}

int ApplyCommand::Run(const std::vector<std::string>& operands, const SaveOptions& options, std::FILE* out,
                      std::FILE* err) {
    std::string problem;
    // Needs at least the FILE operand, since begin() + 1 is invalid on an empty list.
    const auto steps = Parse({operands.begin() + 1, operands.end()}, problem);
    if (!steps) {
        const std::string text = std::string(kProgram) + ": " + problem + "\n" + CommandLine::Usage();
        std::fwrite(text.data(), 1, text.size(), err);
        return CommandLine::kExitUsage;
    }
    return EditCommand::Run(
        operands.front(), options,
        [&](CharacterDocument& document, ChangeDialogs&) -> std::optional<std::string> {
            // Each in turn, on the character as the ones before left it.
            for (const Step& step : *steps) {
                // Asked directly before each Apply, because the answer depends on earlier steps:
                // after level-up:20, a level-up:10 is refused.
                if (const auto refusal = CharacterOperations::Refusal(document, step.request))
                    return step.text + ": " + refusal->English();
                CharacterOperations::Apply(document, step.request);
            }
            return std::nullopt;
        },
        out, err);
}

}  // namespace tallowby::cli
