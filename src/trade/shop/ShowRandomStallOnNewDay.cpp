/*
 * Collects the object's children when it is created, then, each time it is enabled in a shared
 * world, seeds the generator from the mine seed and leaves one child active.
 */
#include "trade/shop/ShowRandomStallOnNewDay.h"

#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"

namespace fm {

int ShowRandomStallOnNewDay::pick(std::int32_t mineSeed, int count) {
    // An empty list leaves the generator untouched, and -1 matches no index in showTodays.
    if (count <= 0) return -1;
    Random::seed(mineSeed);
    return Random::range(0, count);
}

void ShowRandomStallOnNewDay::onCreate() {
    // A look's index is its child order, so peers must agree on that order.
    for (Object* look : object().children()) toShowFromList.emplace_back(look);
}

void ShowRandomStallOnNewDay::onEnable() {
    // Without the shared world there is no day's seed to agree on: the stand keeps its look.
    if (NetworkMapSharer::Instance) showTodays();
}

void ShowRandomStallOnNewDay::showTodays() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const int shown = pick(sharer ? sharer->mineSeed.get() : 0, static_cast<int>(toShowFromList.size()));
    for (int i = 0; i < static_cast<int>(toShowFromList.size()); ++i)
        if (Object* look = toShowFromList[static_cast<std::size_t>(i)].get()) look->setActive(i == shown);
}

REGISTER_BEHAVIOUR(ShowRandomStallOnNewDay)

} // namespace fm
