#include "ToysStage.h"

#include "../together/SharedIsland.h"
#include "engine/core/Engine.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/pockets/InventorySlot.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "support/ChunkViews.h"
#include "support/Game.h"
#include "support/IslandSpots.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm::test::toys {

namespace {
/// Every toy scenario plays on the same island.
constexpr std::int32_t kSeed = 2026;

/// The host's own player, once it has spawned.
CharMovement* localPlayer() {
    stepUntil(
        test::frame, [] { return NetworkMapSharer::Instance && NetworkMapSharer::Instance->localChar; }, 120);
    return NetworkMapSharer::Instance ? NetworkMapSharer::Instance->localChar.get() : nullptr;
}

/// The island of a fixed seed in place of the title's, hosted with the world shared and the title put away.
CharMovement* hostFixedIsland(const Frame& frame) {
    // The title starts an island of its own a few frames in; it is let finish, then replaced.
    for (int i = 0; i < 5; ++i) frame();
    if (!stepUntil(
            frame, [] { return GenerateMap::instance() && !GenerateMap::instance()->generating; }, 3600))
        return nullptr;
    GenerateMap::instance()->generateNow(kSeed);
    if (!hostSharedIsland()) return nullptr;
    CharMovement* player = localPlayer();
    if (Object* menu = Scene::current().findByName("TitleMenu")) menu->setActive(false);
    return player;
}
} // namespace

CharMovement* hostIsland() {
    startMainScene();
    return hostFixedIsland(test::frame);
}

CharMovement* hostIslandIn(Game& game) {
    if (!game.waitForScene("scenes/main.json")) return nullptr;
    // Play takes the view over from the title's wandering camera, as a new game does.
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    return hostFixedIsland([&] { game.stepUnseen(); });
}

namespace {
GameOptions drawnMainScene() {
    GameOptions options;
    options.drawing = true;
    options.scene = "scenes/main.json";
    return options;
}
} // namespace

DrawnIsland::DrawnIsland() : game(drawnMainScene()), player(hostIslandIn(game)) {}
DrawnIsland::~DrawnIsland() { Network::stop(); }
bool DrawnIsland::standNearDock(const std::function<bool(ivec2)>& fits, float yaw) {
    return player && toys::standNearDock([this] { game.stepUnseen(); }, *player, fits, yaw);
}

CharMovement* joinIsland(PeerChild& me) {
    startMainScene();
    if (!me.stepUntil(islandBuilt)) return nullptr;
    Network::join("127.0.0.1", static_cast<std::uint16_t>(std::stoi(peerSetting("PORT"))));
    const bool joined = me.stepUntil([] {
        auto* sharer = NetworkMapSharer::Instance;
        return sharer && sharer->localChar && sharer->levelRebuilt && sharer->joinFinished && CharInteract::local();
    });
    if (!joined) return nullptr;
    if (Inventory::instance()->invSlots.empty()) Inventory::instance()->createSlots();
    return NetworkMapSharer::Instance->localChar.get();
}

void closeIsland() { endSharedIsland(); }

void leaveIsland(PeerChild& me) {
    me.finish();
    closeIsland();
}

vec3 groundOf(ivec2 tile) {
    const WorldManager& w = *WorldManager::instance();
    return {tile.x * 2.0f, static_cast<float>(w.heightMap(tile.x, tile.y)), tile.y * 2.0f};
}

ivec2 openFieldNearDock() {
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    return nearestTile(dock, [](ivec2 t) { return openLand(t, 5); });
}

bool standAt(const Frame& frame, CharMovement& player, vec3 at, float yaw) {
    const vec3 above = at + vec3(0, 1.5f, 0);
    player.lockClientOnLoad();
    // Through the shared transform, so the other peers see the player jump there at once rather than
    // glide over, and the host's reach checks know where it stands.
    if (auto* shared = player.get<NetworkTransform>())
        shared->teleport(above, math::euler({0, yaw, 0}));
    else
        player.object().setPositionAndRotation(above, math::euler({0, yaw, 0}));
    if (auto* body = player.MyRigidBody.get()) {
        body->setVelocity(vec3(0));
        body->teleport(above);
    }
    const unsigned ground = player.jumpLayers | Layers::bit(Chunk::swimFloorLayer());
    const bool solid = stepUntil(
        frame,
        [&] {
            // The terrain is built round the camera rig, which would otherwise glide over from afar.
            if (CameraController::control) CameraController::control->object().setPosition(above);
            showChunksNow();
            return Physics::raycast(above + kUp, -kUp, 12, ground);
        },
        240);
    player.unlockClientOnLoad();
    for (int i = 0; i < 45; ++i) frame();
    return solid;
}

bool standNearDock(const Frame& frame, CharMovement& player, const std::function<bool(ivec2)>& fits, float yaw) {
    const ivec2 tile = nearestTile(GenerateMap::instance()->landmarks.startingDockPosition, fits);
    return tile != ivec2(-1) && standAt(frame, player, groundOf(tile), yaw);
}

ivec2 nearestTile(ivec2 from, const std::function<bool(ivec2)>& fits) {
    return nearestWhere(from, 250,
                        [&](ivec2 t) {
                            return t.x > 8 && t.y > 8 && t.x < WorldManager::mapSize - 8 &&
                                   t.y < WorldManager::mapSize - 8 && fits(t);
                        })
        .value_or(ivec2(-1));
}

ivec2 cliffTopNorth(ivec2 from) {
    const WorldManager& w = *WorldManager::instance();
    return nearestTile(from, [&](ivec2 t) {
        const int h = w.heightMap(t.x, t.y);
        if (h < 3 || w.waterMap(t.x, t.y) || w.onTileMap(t.x, t.y) != -1) return false;
        for (int back = 1; back <= 3; ++back)
            if (w.heightMap(t.x, t.y - back) != h || w.onTileMap(t.x, t.y - back) != -1) return false;
        // The way off the edge runs down the tile's column: anything with a solid box there (a tree's
        // trunk, a rock) would stop the glide and land the glider against it.
        for (int ahead = 1; ahead <= 16; ++ahead) {
            if (w.heightMap(t.x, t.y + ahead) > h - 3) return false;
            const auto* rules = w.settingsOf(w.onTileMap(t.x, t.y + ahead));
            if (rules && TileObjectView::solidSize(*rules) != vec3(0)) return false;
        }
        return true;
    });
}

bool openLand(ivec2 tile, int room) {
    const WorldManager& w = *WorldManager::instance();
    const int h = w.heightMap(tile.x, tile.y);
    if (h < 1) return false;
    for (int dy = -room; dy <= room; ++dy)
        for (int dx = -room; dx <= room; ++dx) {
            const ivec2 n = tile + ivec2(dx, dy);
            if (!WorldManager::isPositionOnMap(n.x, n.y) || w.waterMap(n.x, n.y) || w.heightMap(n.x, n.y) != h)
                return false;
            // Grass tufts are walked through; anything else stands in the way.
            const auto* rules = w.settingsOf(w.onTileMap(n.x, n.y));
            if (rules && !rules->isGrass) return false;
        }
    return true;
}

} // namespace fm::test::toys
