/*
 * Hands every caller the same generator, created on first use with a fixed seed.
 */
#include "looks/face/LookRandom.h"

namespace fm {

RandomSource& lookRandom() {
    static RandomSource source(0x5eed);
    return source;
}

} // namespace fm
