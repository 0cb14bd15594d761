#include "townlife/wishes/WishManager.h"

#include "engine/core/Fault.h"

namespace fm {

void WishManager::makeAWish(const std::string& wishersName, int newWish, vec3 partPos) {
    notBuiltYet("announce a wish and play the wishing-well effect");
}

bool WishManager::IsWishActive(int) {
    notBuiltYet("tell whether a wish is in force today");
    return false;
}

} // namespace fm
