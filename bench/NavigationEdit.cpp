// navigation_edit_ms: the host's main-thread time for its navigation area after one tile edit: the
// area around the player re-read, its surfaces handed to the builder, the changed mesh tiles gathered
// for the worker and the built tiles swapped in. Fences go up on open ground near the player, then come
// down, one at a time on a generated island, each edit waited out until its tiles are in (budget 4 ms).
#include "Bench.h"
#include "BenchIsland.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavSourceList.h"
#include "engine/navigation/Navigation.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/terrain/ChunkLoader.h"

#include <vector>

namespace {
using namespace fm;

constexpr float kFrame = 1.0f / 60;

/// Frames until the navigation has nothing left to do.
void settle(NetworkNavMesh& nav) {
    for (int i = 0; i < 600 && (nav.needsRebuild || Navigation::building() || i < 2); ++i) Engine::frame(kFrame);
}

double measure() {
    if (!bench::bootIsland(false)) return -1;
    if (!Network::host(0)) return -1;
    Engine::frame(kFrame);
    NetworkMapSharer::startOnHost();
    CharMovement* player = Scene::current().findObjectOfType<CharMovement>();
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (!player || !nav || !NetworkMapSharer::Instance) return -1;
    Network::spawn(nav->object());
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const WorldManager& world = *WorldManager::instance();
    // Open dry ground near the dock, where a fence changes what is walked on.
    std::vector<ivec2> spots;
    for (int r = 2; r < 25 && spots.size() < 20; ++r)
        for (int d = -r; d <= r && spots.size() < 20; d += 3)
            for (const ivec2 t : {dock + ivec2(d, r), dock + ivec2(r, d)})
                if (spots.size() < 20 && WorldManager::isPositionOnMap(t.x, t.y) && world.heightMap(t.x, t.y) >= 1 &&
                    !world.waterMap(t.x, t.y) && world.onTileMap(t.x, t.y) == -1)
                    spots.push_back(t);
    if (spots.empty()) return -1;
    const vec3 start{spots[0].x * 2.0f, world.heightMap(spots[0].x, spots[0].y) + 3.0f, spots[0].y * 2.0f};
    player->object().setPosition(start);
    player->MyRigidBody->teleport(start);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
    // The whole area around the player, laid one chunk a frame, and its mesh.
    for (int i = 0; i < 240; ++i) Engine::frame(kFrame);
    settle(*nav);

    const int fence = ObjectTables::objectId("picketFence");
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const int edits = static_cast<int>(spots.size()) * 2;
    double total = 0;
    int done = 0;
    const std::uint64_t tilesBefore = Navigation::tilesBuilt();
    for (int i = 0; i < edits; ++i) {
        const ivec2 tile = spots[static_cast<std::size_t>(i) % spots.size()];
        const bool up = world.onTileMap(tile.x, tile.y) != fence;
        const double before = nav->rereadMilliseconds + Navigation::mainThreadMilliseconds();
        sharer.RpcUpdateOnTileObject(up ? fence : -1, tile.x, tile.y);
        settle(*nav);
        total += nav->rereadMilliseconds + Navigation::mainThreadMilliseconds() - before;
        ++done;
    }
    // An edit that rebuilt nothing measured nothing.
    const bool rebuilt = Navigation::tilesBuilt() >= tilesBefore + static_cast<std::uint64_t>(done);
    Network::stop();
    Scene::current().clear();
    Engine::shutdown();
    return done && rebuilt ? total / done : -1;
}

const bool registered = [] {
    fm::bench::add({"navigation_edit_ms", "ms", measure});
    return true;
}();

} // namespace
