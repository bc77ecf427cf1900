// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/locationname.h"

namespace tallowby::cli {

// Maps each location kind to a fixed word, and falls back to "socket" for a value outside the
// listed kinds, so callers always get a valid string.
const char* LocationKindName(LocationKind kind) {
    switch (kind) {
    case LocationKind::Socket: return "socket";
    case LocationKind::Stash: return "stash";
    case LocationKind::Inventory: return "inventory";
    case LocationKind::Belt: return "belt";
    case LocationKind::Cube: return "cube";
    case LocationKind::Equipped: return "equipped";
    case LocationKind::Corpse: return "corpse";
    }
    return "socket";
}

}  // namespace tallowby::cli
