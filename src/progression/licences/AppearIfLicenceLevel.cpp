#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/licences/LicenceManager.h"

namespace fm {

REGISTER_BEHAVIOUR(AppearIfLicenceLevel)

bool AppearIfLicenceLevel::showsAt(glm::vec3 position, int heldLevel, int mineSeed) const {
    if (heldLevel < licenceLevel || position.y < 0) return false;
    // Seeded by the day and the place, so the choice holds all day and agrees between peers.
    const int place = math::wrapAdd(math::truncate(position.x + position.z), math::truncate(position.y));
    Random::seed(math::wrapAdd(mineSeed, place));
    return Random::range(0.0f, 100.0f) <= percentChanceOfShowing;
}

void AppearIfLicenceLevel::onEnable() {
    if (!toShow) return;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const bool shown =
        sharer && showsAt(object().position(), LicenceManager::currentLevel(licenceType), sharer->mineSeed.get());
    toShow->setActive(shown);
}

} // namespace fm
