// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "platform/filetextvalidator.h"

#include <algorithm>

namespace tallowby {

QValidator::State FileTextValidator::validate(QString& input, int&) const {
    const bool latin1 = std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    return latin1 ? Acceptable : Invalid;
}

}  // namespace tallowby
