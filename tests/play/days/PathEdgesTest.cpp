// Where a path meets grass the two grounds blend in a soft edge, in every season: the path keeps its
// own colour up to a narrow band along its edges, rather than the whole tile washing through the mixed
// colours of path and grass (a beige rim round a path in winter's frost). Pictures of a path crossing
// the grass in summer and in winter are written under build/shots/.
#include "WeatherStage.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

TEST(PathEdges, APathKeepsItsOwnColourUpToANarrowSoftEdgeInSummerAndWinter) {
    FaultWatch faults;
    HostedIsland island;
    ASSERT_TRUE(island.ok);
    WorldManager& w = *WorldManager::instance();
    CharMovement& player = *Scene::current().findObjectOfType<CharMovement>();
    const ivec2 at = WorldManager::tileOf(player.object().position());
    constexpr int kPath = 0; // a dug dirt path
    // A cross of path through the grass just north of the player, in view of the camera.
    std::vector<ivec2> laid;
    for (int d = -4; d <= 4; ++d)
        for (const ivec2 t : {at + ivec2(d, 2), at + ivec2(1, 2 + d)})
            if (WorldManager::isPositionOnMap(t.x, t.y) && w.tileTypeMap(t.x, t.y) == 1 && !w.waterMap(t.x, t.y)) {
                w.tileTypeMap(t.x, t.y) = kPath;
                w.tileTypeChunkHasChanged(t.x, t.y);
                laid.push_back(t);
            }
    ASSERT_GE(laid.size(), 5u);
    w.refreshAllChunksInUse(at.x, at.y + 2);
    if (CameraController* cam = CameraController::control) cam->camDistance = 8;
    island.at(12, 0);

    const char* names[] = {"summer", "autumn", "winter", "spring"};
    for (int month : {1, 3}) {
        island.season(month);
        island.game->stepUnseen(30);
        const vec4 path = Chunk::groundColour(kPath);
        // Each path tile keeps its own colour over its middle (four points of its top at least), and
        // blends with the grass only in a band along its edges.
        std::size_t own = 0;
        for (Chunk* chunk : ChunkLoader::instance()->chunksInUse()) {
            const auto* ground = chunk->object().get<MeshRenderer>();
            if (!chunk->object().activeSelf() || !ground || !ground->mesh) continue;
            own +=
                static_cast<std::size_t>(std::count(ground->mesh->colours.begin(), ground->mesh->colours.end(), path));
        }
        EXPECT_GE(own, 4 * laid.size()) << names[month - 1];
        island.game->step(2);
        island.game->screenshot(std::string("path_edges_") + names[month - 1]);
    }
}

} // namespace
} // namespace fm::test
