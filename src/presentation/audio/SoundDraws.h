#pragma once
// The generator sounds draw their clip, pitch and loudness from when the caller gives none. It is never
// the shared one: whether a sound plays at all hangs on the mixer, which keeps its own pace (a voice
// still sounding, a free source), so a sound drawing from the shared generator would shift every draw
// after it by the machine's speed and set peers apart.
#include "engine/math/Random.h"

namespace fm {

RandomSource& soundDraws();

} // namespace fm
