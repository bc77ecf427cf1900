// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"

namespace tallowby {

// A text the program shows: a message of the message table with its
// arguments, each a text itself, or a text taken as it is (a file name, a
// number, what the user typed, a name from the game, or a text the window
// layer has put into the user's language already). The core hands out its
// texts this way; the windows translate a message by its id and its
// arguments one by one, the command-line tool prints the English.
class Text {
public:
    Text() = default;
    Text(MessageId id, std::vector<Text> arguments = {}) : id_(id), arguments_(std::move(arguments)) {}
    Text(std::string asIs) : asIs_(std::move(asIs)) {}
    Text(const char* asIs) : asIs_(asIs ? asIs : "") {}

    bool IsMessage() const { return id_.has_value(); }
    // The message and its arguments; for a message only.
    MessageId Id() const { return *id_; }
    const std::vector<Text>& Arguments() const { return arguments_; }
    // The text taken as it is; empty for a message.
    const std::string& AsIs() const { return asIs_; }

    bool Empty() const { return !id_ && asIs_.empty(); }

    // The text in English, the arguments in their places.
    std::string English() const;

    friend bool operator==(const Text&, const Text&) = default;
    // A text is compared with a string through its English, never by turning
    // the string into a text taken as it is.
    friend bool operator==(const Text&, const std::string&) = delete;
    friend bool operator==(const Text&, const char*) = delete;

private:
    std::optional<MessageId> id_;
    std::vector<Text> arguments_;
    std::string asIs_;
};

// Writes the English of a text (for logs and test failures).
std::ostream& operator<<(std::ostream& out, const Text& text);

}  // namespace tallowby
