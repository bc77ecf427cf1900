// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdio>
#include <string>

#include "base/dialogs.h"

namespace tallowby::cli {

// `text` with every part taken as it is (a file name, a name from the game)
// made visible as Visible does, so that no control byte of a name reaches
// the terminal and no line end in one forges a line; the message's own line
// ends stay.
Text VisibleText(const Text& text);

// The Dialogs of the command-line tool: every message box becomes one line
// "CAPTION: TEXT" on a stream (standard error), in the editor's own words.
// Nobody is there to answer, so a question is answered Cancel and a file
// dialog is cancelled; a Yes/No question is answered No, so the tool never
// does on its own what a user would have been asked to allow. A question is
// not printed, since nobody is asked: the command says what it did not do
// instead, and Declined tells it which question stopped it.
class ConsoleDialogs : public Dialogs {
public:
    explicit ConsoleDialogs(std::FILE* stream) : stream_(stream) {}

    void Message(const Text& text, const Text& caption) override;
    Answer Question(const Text& text, const Text& caption) override;
    Answer YesNo(const Text& text, const Text& caption, Answer defaultAnswer) override;
    // Nobody is there to try again: Cancel, and Busy tells the command.
    Answer RetryCancel(const Text& text, const Text& caption) override;
    void ConversionError(const Text& text) override;
    std::optional<std::string> OpenFileName(const FileDialogOptions& options) override;
    std::optional<std::string> SaveFileName(const FileDialogOptions& options) override;

    // How many messages have been shown.
    int MessageCount() const { return messages_; }
    // The caption of the last question answered No or Cancel; empty when none was.
    const std::string& Declined() const { return declined_; }
    // Whether a Retry/Cancel message (a file another program was writing) stopped the command.
    bool Busy() const { return busy_; }

private:
    void line(const std::string& caption, const std::string& text);

    std::FILE* stream_;
    int messages_ = 0;
    std::string declined_;
    bool busy_ = false;
};

}  // namespace tallowby::cli
