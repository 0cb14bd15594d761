#pragma once
// Places and moves the harm scenarios share.
#include "engine/math/Vec.h"

#include <string>

namespace fm::test {

/// A dry, level tile near `from` whose next four tiles along +x are open sea.
ivec2 shoreFacingEast(ivec2 from);
/// The movement key whose direction, as the camera turns it, points most nearly along `dir`.
std::string keyToward(vec3 dir);

} // namespace fm::test
