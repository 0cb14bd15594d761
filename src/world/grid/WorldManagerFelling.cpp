// The loose thing a tile object leaves for a moment when it dies (a felled trunk), made on every peer
// from the tile alone.
#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "world/grid/WorldManager.h"
#include "world/objects/FallingTrunk.h"
#include "world/objects/TileObjectView.h"

namespace fm {

Object* WorldManager::spawnTileObjectDrop(int tileObjectToSpawnFrom, int xPos, int yPos, int tileStatus) {
    const auto* rules = settingsOf(tileObjectToSpawnFrom);
    if (!rules || rules->dropsObjectOnDeath.empty() || !isPositionOnMap(xPos, yPos)) return nullptr;
    const Object* shape = Scene::current().findTemplate(rules->dropsObjectOnDeath);
    if (!shape) {
        log::warn("world: '{}' leaves '{}', which is no template", rules->key, rules->dropsObjectOnDeath);
        return nullptr;
    }
    // The same seed and draws with which the object's own view chose its yaw and scale.
    float yaw = 0, scale = 1;
    if (rules->hasRandomRotation) {
        Random::seed(math::wrapAdd(math::wrapAdd(math::wrapMul(xPos, yPos), xPos), -yPos));
        yaw = Random::range(0.0f, 360.0f);
        if (rules->hasRandomScale) scale = Random::range(0.75f, 1.1f);
    }
    // A tree shown by a model per stage stands at full size at every stage, and so falls.
    if (tileStatus >= 0 && rules->growthStages > 1 && rules->stageModels.empty())
        scale *= TileObjectView::stageScale(*rules, tileStatus);
    const vec3 at{2.0f * xPos, static_cast<float>(heightMap(xPos, yPos)), 2.0f * yPos};
    Object* made = Scene::current().instantiate(*shape, at, math::euler(0, yaw, 0));
    made->setLocalScale(vec3(scale));
    if (auto* trunk = made->get<FallingTrunk>()) {
        // It falls across the watcher's line of sight, so the fall is seen side on, never into the lens
        // or hidden behind its own crown.
        const Camera* camera = Camera::main();
        const vec3 sight = camera ? at - camera->object().position() : vec3(0, 0, 1);
        trunk->fallFrom(*rules, glm::cross(sight, kUp));
    }
    return made;
}

} // namespace fm
