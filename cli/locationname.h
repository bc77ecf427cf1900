#pragma once

#include "items/diabloitem.h"

namespace tallowby::cli {

// The name the tool prints for a location kind, stable for scripts: "socket",
// "stash", "inventory", "belt", "cube", "equipped" (and "corpse", which a
// record never reads as).
const char* LocationKindName(LocationKind kind);

}  // namespace tallowby::cli
