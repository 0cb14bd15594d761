/*
 * Boots the game on a stepped clock, replaces the title's island with one from a given seed, hosts
 * it and stands the spawned player on land. Placement goes through a tile search outward from a
 * start, then a drop onto the tile found, with frames stepped until the ground there answers a
 * ray. The searches read the world's height, water and object maps, so an island must have been
 * generated first. A set-up that fails leaves the player pointer null, and the calls that move the
 * player or the view dereference it unchecked.
 */
#include "PlayerStage.h"

#include "engine/net/Network.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/ChunkViews.h"
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm::test {

PlayerStage::PlayerStage(std::int32_t seed, bool drawing, float frameSeconds, const std::string& language) {
    GameOptions options;
    options.language = language;
    options.drawing = drawing;
    options.frameSeconds = frameSeconds;
    options.scene = "scenes/main.json";
    game_ = std::make_unique<Game>(options);
    if (!game_->waitForScene("scenes/main.json")) return;
    // The title draws an island of its own first; the scenario's island replaces it once it is done.
    game_->step(5);
    if (!game_->waitFor([] { return !GenerateMap::instance()->generating; }, 3600)) return;
    GenerateMap::instance()->generateNow(seed);
    Network::setPlayerTemplate("Player");
    if (!Network::host(static_cast<std::uint16_t>(freeLoopbackPort()))) return;
    // The result of this wait can be ignored: if no player spawns within 60 frames, the lookup
    // below gives null and the stage reports itself not ready.
    game_->waitFor([&] { return Scene::current().findObjectOfType<CharMovement>() != nullptr; }, 60);
    player_ = Scene::current().findObjectOfType<CharMovement>();
    if (player_ && !placeOnTile(landNear(GenerateMap::instance()->landmarks.startingDockPosition))) player_ = nullptr;
}

void PlayerStage::shareWorld(int frames) {
    NetworkMapSharer::startOnHost();
    if (Object* menu = game_->find("TitleMenu")) menu->setActive(false);
    game_->step(frames);
}

// The square has 2 * room + 1 tiles a side, so a room of 4 asks about up to 81 tiles for one
// centre. When nothing fits within the search range the start itself comes back, which a caller
// can't tell from a start that fits.
ivec2 PlayerStage::nearestTile(ivec2 from, int room, const std::function<bool(ivec2 tile, ivec2 centre)>& fits) {
    auto open = [&](ivec2 t) {
        for (int dy = -room; dy <= room; ++dy)
            for (int dx = -room; dx <= room; ++dx) {
                const ivec2 n = t + ivec2(dx, dy);
                // The map check comes first, so `fits` may read the world's maps at the tile
                // without a bounds check of its own.
                if (!WorldManager::isPositionOnMap(n.x, n.y) || !fits(n, t)) return false;
            }
        return true;
    };
    return nearestWhere(from, 200, [&](ivec2 t) { return WorldManager::isPositionOnMap(t.x, t.y) && open(t); })
        .value_or(from);
}

ivec2 PlayerStage::landNear(ivec2 tile, int room) {
    const WorldManager& world = *WorldManager::instance();
    return nearestTile(tile, room, [&](ivec2 n, ivec2 centre) {
        const int h = world.heightMap(centre.x, centre.y);
        return h >= 1 && !world.waterMap(n.x, n.y) && world.heightMap(n.x, n.y) == h && world.onTileMap(n.x, n.y) == -1;
    });
}

PlayerStage::~PlayerStage() {
    // Hosting ends while the game still exists; the game is destroyed after it.
    Network::stop();
    game_.reset();
}

bool PlayerStage::placeInOpen(int room) {
    WorldManager& world = *WorldManager::instance();
    // Level, dry land with nothing of several tiles on it; trees and rocks standing there are cleared,
    // since an island seldom has a wide square with nothing on it near where the player stands.
    const auto clearable = [&](ivec2 n, int h) {
        if (!WorldManager::isPositionOnMap(n.x, n.y) || world.waterMap(n.x, n.y) || world.heightMap(n.x, n.y) != h)
            return false;
        const int id = world.onTileMap(n.x, n.y);
        const TileObjectSettings* rules = id >= 0 ? world.settingsOf(id) : nullptr;
        // Empty ground is -1 and passes; any other negative id has no rules and is refused.
        return id == -1 || (rules && !rules->isMultiTileObject);
    };
    // Serves both as a test, stopping at the first tile refused, and as a plain walk over the
    // square, for which the callback must keep returning true.
    const auto square = [&](ivec2 t, const std::function<bool(ivec2)>& each) {
        for (int dy = -room; dy <= room; ++dy)
            for (int dx = -room; dx <= room; ++dx)
                if (!each(t + ivec2(dx, dy))) return false;
        return true;
    };
    const auto spot = nearestWhere(WorldManager::tileOf(player_->object().position()), 200, [&](ivec2 t) {
        if (!WorldManager::isPositionOnMap(t.x, t.y)) return false;
        const int h = world.heightMap(t.x, t.y);
        return h >= 1 && square(t, [&](ivec2 n) { return clearable(n, h); });
    });
    if (!spot) return false;
    square(*spot, [&](ivec2 n) {
        if (world.onTileMap(n.x, n.y) == -1) return true;
        world.onTileMap(n.x, n.y) = -1;
        world.onTileChunkHasChanged(n.x, n.y);
        world.addToChunksToRefreshList(n.x, n.y);
        return true;
    });
    return placeOnTile(*spot);
}

bool PlayerStage::placeOnTile(ivec2 tile) {
    WorldManager& world = *WorldManager::instance();
    // Above the ground, and above the surface over water, so the body drops onto what it will stand on.
    const float top = std::max(static_cast<float>(world.heightMap(tile.x, tile.y)), 1.0f);
    // Tiles are two units wide: tile (10, 20) at height 3 gives (20, 5, 40), and a bed at height
    // -2 counts as 1, giving a y of 3.
    const vec3 above{tile.x * 2.0f, top + 2.0f, tile.y * 2.0f};
    player_->lockClientOnLoad();
    player_->object().setPosition(above);
    if (auto* body = player_->MyRigidBody.get()) body->teleport(above);
    showChunksNow();
    // The swim floor's layer is in the mask so that a water tile can count as solid too. On a
    // timeout the player is still unlocked and the frames still run, but the result is false.
    const bool solid = game_->waitFor(
        [&] { return Physics::raycast(above, -kUp, 10, player_->jumpLayers | Layers::bit(Chunk::swimFloorLayer())); },
        120);
    player_->unlockClientOnLoad();
    game_->step(60);
    return solid;
}

void PlayerStage::viewOnPlayer() {
    // The title's drifting view would carry the rig off to another spot every so often.
    if (CameraWonderOnMenu* wander = CameraWonderOnMenu::wonder; wander && wander->object().activeSelf())
        wander->setEnabled(false);
    ChunkLoader* loader = ChunkLoader::instance();
    if (loader && loader->object().parent()) loader->object().setLocalPosition(vec3(0));
    if (CameraController* camera = CameraController::control) camera->moveToFollowing(false);
    // The rig glides over from wherever the title left it.
    if (loader)
        game_->waitFor(
            [&] {
                const vec3 d = loader->object().position() - player_->object().position();
                // Squared distance on the ground plane: under 16 means within four units, or two
                // tiles, whatever the height.
                return d.x * d.x + d.z * d.z < 16;
            },
            600);
    if (loader) loader->forceInstantUpdateAtPos();
    showChunksNow();
    game_->step(30);
}

bool PlayerStage::groundUnder(vec3 position, float& height, bool& water) {
    const WorldManager& world = *WorldManager::instance();
    // Tile centres lie on multiples of two, so a tile's edges are odd. Adding one shifts the span
    // 19 to 21 round centre 20 onto 20 to 22. Off the map both outputs keep the caller's values.
    const ivec2 tile = WorldManager::tileOf(position + vec3(1, 0, 1));
    if (!WorldManager::isPositionOnMap(tile.x, tile.y)) return false;
    height = static_cast<float>(world.heightMap(tile.x, tile.y));
    water = world.waterMap(tile.x, tile.y);
    return true;
}

} // namespace fm::test
