// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include "items/diabloitem.h"

namespace tallowby::cli {

// The name the tool prints for a location kind, stable for scripts: "socket",
// "stash", "inventory", "belt", "cube", "equipped" (and "corpse", which a
// record never reads as).
const char* LocationKindName(LocationKind kind);

}  // namespace tallowby::cli
