/*
 * Lists the obstacle with the navigation world while it is enabled, and works out the upright box
 * around it that NavWorld marks for rebuilding.
 */
#include "engine/navigation/NavObstacle.h"

#include "engine/navigation/NavWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

namespace fm {

void NavObstacle::onEnable() { NavWorld::get().add(this); }
void NavObstacle::onDisable() {
    // find() does not create a world, so disabling after the module has gone does nothing.
    if (auto* world = NavWorld::find()) world->remove(this);
}

void NavObstacle::bounds(glm::vec3& min, glm::vec3& max) const {
    glm::vec3 scale = glm::abs(object().lossyScale());
    glm::vec3 c = object().transformPoint(center);
    glm::vec3 h =
        box ? size * scale / 2.0f
            : glm::vec3(radius * std::max(scale.x, scale.z), height * scale.y / 2, radius * std::max(scale.x, scale.z));
    // Turned boxes reach out to their corners.
    float reach = box ? glm::length(glm::vec2(h.x, h.z)) : h.x;
    min = c - glm::vec3(reach, h.y, reach);
    max = c + glm::vec3(reach, h.y, reach);
}

REGISTER_BEHAVIOUR(NavObstacle)

} // namespace fm
