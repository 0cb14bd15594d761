#pragma once
// Scenarios move players and viewers faster than the chunk loader follows them in play, so they bring
// the chunk views round at once.
#include "engine/math/Vec.h"

namespace fm::test {

/// Shows the chunks round the chunk loader's place at once, each with its meshes merged so that its
/// ground is solid (a chunk merged already is left as it is); nothing when the scene has no loader.
void showChunksNow();
/// The same with the loader moved to `position` first.
void showChunksAt(vec3 position);

} // namespace fm::test
