// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/dialogs.h"

namespace tallowby {

// A Dialogs double for tests: it records every message, question and dialog in
// the order shown, and answers from queues that the test fills beforehand. A
// question or file dialog without a scripted answer fails the test loudly.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        enum class Kind { Message, Question, YesNo, RetryCancel, ConversionError, OpenFile, SaveFile, Folder } kind;
        std::string text;     // message text, or the dialog's title, in English
        std::string caption;  // message caption, in English
        FileDialogOptions options;
        Text captionText;  // the caption as given (a message is translated by who shows it)
    };

    std::vector<Shown> shown;
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> fileNames;
    std::vector<Answer> defaults;

    void Message(const Text& text, const Text& caption) override {
        shown.push_back({Shown::Kind::Message, text.English(), caption.English(), {}, caption});
    }
    Answer Question(const Text& text, const Text& caption) override {
        shown.push_back({Shown::Kind::Question, text.English(), caption.English(), {}, caption});
        if (answers.empty()) throw std::logic_error("unscripted question: " + text.English());
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // A Yes/No question takes its answer from the same queue; `defaults` records
    // the default button of each, in order.
    Answer YesNo(const Text& text, const Text& caption, Answer defaultAnswer) override {
        shown.push_back({Shown::Kind::YesNo, text.English(), caption.English(), {}, caption});
        defaults.push_back(defaultAnswer);
        if (answers.empty()) throw std::logic_error("unscripted question: " + text.English());
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // A Retry/Cancel message takes its answer from the same queue.
    Answer RetryCancel(const Text& text, const Text& caption) override {
        shown.push_back({Shown::Kind::RetryCancel, text.English(), caption.English(), {}, caption});
        if (answers.empty()) throw std::logic_error("unscripted question: " + text.English());
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void ConversionError(const Text& text) override {
        shown.push_back(
            {Shown::Kind::ConversionError, text.English(), kApplicationTitle.English(), {}, kApplicationTitle});
    }
    std::optional<std::string> OpenFileName(const FileDialogOptions& options) override {
        return nextFile(Shown::Kind::OpenFile, options);
    }
    std::optional<std::string> SaveFileName(const FileDialogOptions& options) override {
        return nextFile(Shown::Kind::SaveFile, options);
    }
    // A folder dialog takes its answer from the queue of file names.
    std::optional<std::string> FolderName(const FileDialogOptions& options) override {
        return nextFile(Shown::Kind::Folder, options);
    }

    // The messages shown so far, as "caption: text", for compact assertions.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            if (s.kind == Shown::Kind::Message || s.kind == Shown::Kind::ConversionError)
                out.push_back(s.caption + ": " + s.text);
        return out;
    }

private:
    std::optional<std::string> nextFile(Shown::Kind kind, const FileDialogOptions& options) {
        shown.push_back({kind, options.title.English(), {}, options, {}});
        if (fileNames.empty()) throw std::logic_error("unscripted file dialog: " + options.title.English());
        auto name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

}  // namespace tallowby
