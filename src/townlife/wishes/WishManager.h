#pragma once
// WishManager: the wish of the day made at the wishing well.
// Until this part of the game is built, its operations only say so.
#include "engine/math/Vec.h"
#include <string>

namespace fm {

class WishManager {
public:
    enum class WishType { None = 0, PeacefulWish = 1, DangerousWish = 2, BountifulWish = 3, SpotlessWish = 4,
                          FortuitousWish = 5 };

    /// Whether the given wish is today's.
    static bool IsWishActive(WishType wish);
    /// Announce a wish and play the wishing-well effect.
    static void makeAWish(const std::string& wishersName, int newWish, vec3 partPos);
};

} // namespace fm
