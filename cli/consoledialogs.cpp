// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/consoledialogs.h"

#include "cli/charactersummary.h"

namespace tallowby::cli {

// Replaces the program's dialogs for a run without a user: messages become "caption: text" lines
// on stream_, and questions are answered at once with a refusal. Message texts are made visible
// before they are printed, argument by argument so that the message itself can still be put into
// English. The object keeps a count of messages, the caption of the last question declined and
// whether a retry was offered.
Text VisibleText(const Text& text) {
    if (!text.IsMessage()) return Text(Visible(text.AsIs()));
    std::vector<Text> arguments;
    arguments.reserve(text.Arguments().size());
    for (const Text& argument : text.Arguments()) arguments.push_back(VisibleText(argument));
    return Text(text.Id(), std::move(arguments));
}

void ConsoleDialogs::line(const std::string& caption, const std::string& text) {
    std::fprintf(stream_, "%s: %s\n", caption.c_str(), text.c_str());
    // Flushed per line, so a message is out before the work goes on.
    std::fflush(stream_);
}

void ConsoleDialogs::Message(const Text& text, const Text& caption) {
    ++messages_;
    line(VisibleText(caption).English(), VisibleText(text).English());
}

Answer ConsoleDialogs::Question(const Text&, const Text& caption) {
    // The question is not printed; a later question overwrites this caption.
    declined_ = caption.English();
    return Answer::Cancel;
}

Answer ConsoleDialogs::YesNo(const Text&, const Text& caption, Answer) {
    declined_ = caption.English();
    return Answer::No;
}

Answer ConsoleDialogs::RetryCancel(const Text&, const Text& caption) {
    declined_ = caption.English();
    // Set only here, which tells a declined retry from the other refusals.
    busy_ = true;
    return Answer::Cancel;
}

void ConsoleDialogs::ConversionError(const Text& text) {
    ++messages_;
    line(kApplicationTitle.English(), VisibleText(text).English());
}

// No name can be asked for, so both file dialogs act as if cancelled.
std::optional<std::string> ConsoleDialogs::OpenFileName(const FileDialogOptions&) { return std::nullopt; }
std::optional<std::string> ConsoleDialogs::SaveFileName(const FileDialogOptions&) { return std::nullopt; }

}  // namespace tallowby::cli
