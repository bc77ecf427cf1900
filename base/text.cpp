// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "base/text.h"

#include <ostream>

namespace tallowby {

// Turns a message into English from the inside out: each argument, which may be a message itself,
// is rendered first, and the results then fill the table's text.
std::string Text::English() const {
    if (!id_) return asIs_;
    std::vector<std::string> arguments;
    arguments.reserve(arguments_.size());
    for (const Text& argument : arguments_) arguments.push_back(argument.English());
    return MessageTable::Fill(MessageTable::English(*id_), arguments);
}

std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.English(); }

}  // namespace tallowby
