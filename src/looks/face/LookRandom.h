#pragma once
// Draws for things that only decorate (blink pauses, the shape of a spoken word, animation phases, how
// often a head looks round). They have a generator of their own, so they never shift the shared
// sequence that every peer agrees on.
#include "engine/math/Random.h"

namespace fm {

RandomSource& lookRandom();

} // namespace fm
