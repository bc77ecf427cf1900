// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/consoledialogs.h"

namespace tallowby::cli {

// Stands in for the user when the document shows dialogs: messages are counted and go through line
// to the stream, while questions print nothing, store their caption in declined_ and return the
// refusing answer. line flushes each time, so a message is out before the work goes on.
void ConsoleDialogs::line(const std::string& caption, const std::string& text) {
    std::fprintf(stream_, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stream_);
}

void ConsoleDialogs::Message(const std::string& text, const std::string& caption) {
    ++messages_;
    line(caption, text);
}

Answer ConsoleDialogs::Question(const std::string&, const std::string& caption) {
    declined_ = caption;
    return Answer::Cancel;
}

// The caller's default answer is ignored, so a default of Yes still gives No.
Answer ConsoleDialogs::YesNo(const std::string&, const std::string& caption, Answer) {
    declined_ = caption;
    return Answer::No;
}

void ConsoleDialogs::ConversionError(const std::string& text) {
    ++messages_;
    line(kApplicationTitle, text);
}

std::optional<std::string> ConsoleDialogs::OpenFileName(const FileDialogOptions&) { return std::nullopt; }
std::optional<std::string> ConsoleDialogs::SaveFileName(const FileDialogOptions&) { return std::nullopt; }

}  // namespace tallowby::cli
