#pragma once
// WishManager: the wish of the day made at the wishing well.
// Until this part of the game is built, its operations only say so.
#include "engine/math/Vec.h"
#include <string>

namespace fm {

class WishManager {
public:
    /// Announce a wish and play the wishing-well effect.
    static void makeAWish(const std::string& wishersName, int newWish, vec3 partPos);
    /// True while the wish of that kind, made today, is in force.
    static bool IsWishActive(int wish);
};

} // namespace fm
