#include "PlayerStage.h"

#include "engine/net/Network.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

namespace fm::test {

PlayerStage::PlayerStage(std::int32_t seed, bool drawing) {
    GameOptions options;
    options.drawing = drawing;
    options.scene = "scenes/main.json";
    game_ = std::make_unique<Game>(options);
    if (!game_->waitForScene("scenes/main.json")) return;
    GenerateMap::instance()->generateNow(seed);
    Network::setPlayerTemplate("Player");
    if (!Network::host(static_cast<std::uint16_t>(freeLoopbackPort()))) return;
    game_->waitFor([&] { return Scene::current().findObjectOfType<CharMovement>() != nullptr; }, 60);
    player_ = Scene::current().findObjectOfType<CharMovement>();
    if (player_ && !placeOnTile(landNear(GenerateMap::instance()->landmarks.startingDockPosition))) player_ = nullptr;
}

ivec2 PlayerStage::landNear(ivec2 tile) {
    const WorldManager& world = *WorldManager::instance();
    for (int r = 1; r < 60; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const ivec2 t = tile + ivec2(dx, dy);
                if (WorldManager::isPositionOnMap(t.x, t.y) && !world.waterMap(t.x, t.y) &&
                    world.heightMap(t.x, t.y) >= 1 && world.onTileMap(t.x, t.y) == -1)
                    return t;
            }
    return tile;
}

PlayerStage::~PlayerStage() {
    Network::stop();
    game_.reset();
}

bool PlayerStage::placeOnTile(ivec2 tile) {
    WorldManager& world = *WorldManager::instance();
    const vec3 above{tile.x * 2.0f, world.heightMap(tile.x, tile.y) + 3.0f, tile.y * 2.0f};
    player_->lockClientOnLoad();
    player_->object().setPosition(above);
    if (auto* body = player_->MyRigidBody.get()) body->teleport(above);
    if (ChunkLoader* loader = ChunkLoader::instance()) {
        loader->forceInstantUpdateAtPos();
        for (Chunk* chunk : loader->chunksInUse())
            if (chunk->object().activeSelf()) chunk->mergeNow();
    }
    const bool solid = game_->waitFor([&] { return Physics::raycast(above, -kUp, 10, player_->jumpLayers); }, 120);
    player_->unlockClientOnLoad();
    game_->step(60);
    return solid;
}

bool PlayerStage::groundUnder(vec3 position, float& height, bool& water) {
    const WorldManager& world = *WorldManager::instance();
    const ivec2 tile = WorldManager::tileOf(position + vec3(1, 0, 1));
    if (!WorldManager::isPositionOnMap(tile.x, tile.y)) return false;
    height = static_cast<float>(world.heightMap(tile.x, tile.y));
    water = world.waterMap(tile.x, tile.y);
    return true;
}

} // namespace fm::test
