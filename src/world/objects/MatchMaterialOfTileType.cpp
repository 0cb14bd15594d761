#include "world/objects/MatchMaterialOfTileType.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/Chunk.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace fm {

namespace {
// Shared by every view of one base, so mounds on one ground still draw together. Keyed by the base
// itself, which the entry keeps alive, so a later material can never take its place.
// The month is part of the key: the ground's colour follows the season.
using LookKey = std::tuple<std::shared_ptr<Material>, int, int>;
std::map<LookKey, std::shared_ptr<Material>>& looks() {
    static std::map<LookKey, std::shared_ptr<Material>> all;
    return all;
}
} // namespace

void MatchMaterialOfTileType::forgetLooks() { looks().clear(); }

std::shared_ptr<Material> MatchMaterialOfTileType::groundLook(const std::shared_ptr<Material>& base, int groundId) {
    auto& look = looks()[{base, groundId, Chunk::monthShown()}];
    if (!look) {
        look = base ? base->instance() : Material::standard()->instance();
        look->setMainColour(Chunk::groundColour(groundId));
        // Like the ground itself, it already wears the season's colour.
        look->setFloat("_SeasonHold", 0);
    }
    return look;
}

void MatchMaterialOfTileType::onEnable() { startRoutine(matchAfterAFrame(), "matchGround"); }

Routine MatchMaterialOfTileType::matchAfterAFrame() {
    co_await nextFrame();
    matchGround();
}

void MatchMaterialOfTileType::matchGround() {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->tileTypes.empty() || !myTileObject || !renToSwap) return;
    const int x = myTileObject->xPos, y = myTileObject->yPos;
    if (!WorldManager::isPositionOnMap(x, y)) return;
    if (!base_) base_ = renToSwap->sharedMaterials.empty() ? nullptr : renToSwap->sharedMaterials.front();
    const int ground = std::clamp(world->tileTypeMap(x, y), 0, static_cast<int>(world->tileTypes.size()) - 1);
    renToSwap->setAllMaterials(groundLook(base_, ground));
}

REGISTER_BEHAVIOUR(MatchMaterialOfTileType)

} // namespace fm
