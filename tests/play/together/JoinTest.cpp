// A guest joins a host of the shipped main scene with real player objects: its own character starts,
// the chunks it shows are asked for through the player's commands, the host's edit of one of them
// arrives, every request is answered and its record dropped, a request off the chunk grid gets no
// answer, the guest takes the host's date, and its tower icons point at the towers where the host has
// them.
#include "SharedIsland.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/SceneAddresses.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/map/MapIcon.h"
#include "presentation/map/RenderMap.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// The chunk the loader's viewer stands in: it is among the first a guest shows (clamped to the map).
ivec2 viewerChunk() {
    const ivec2 at = ChunkLoader::chunkOfPosition(ChunkLoader::instance()->object().position());
    return glm::clamp(at, ivec2(0), ivec2(WorldManager::mapSize - WorldManager::chunkSize));
}

std::string chunkLayers(ivec2 chunk) {
    const auto& w = *WorldManager::instance();
    std::string out;
    for (int y = chunk.y; y < chunk.y + 10; ++y)
        for (int x = chunk.x; x < chunk.x + 10; ++x)
            out += std::to_string(w.tileTypeMap(x, y)) + "/" + std::to_string(w.heightMap(x, y)) + " ";
    return out;
}

/// Each of the four towers: the tile this peer's island put it on, then the tile its map icon points at.
std::string towerTiles() {
    const auto& marks = GenerateMap::instance()->landmarks;
    const std::pair<const char*, ivec2> towers[] = {{"north", marks.northTowerPos},
                                                    {"east", marks.eastTowerPos},
                                                    {"south", marks.southTowerPos},
                                                    {"west", marks.westTowerPos}};
    std::string out;
    for (const auto& [dir, tile] : towers) {
        std::string icon = "none";
        for (const Ref<mapIcon>& made : RenderMap::Instance->mapIcons)
            if (made && made->TelePointName == dir) {
                const vec3 at = made->PointingAtPosition.get();
                icon = fmt::format("{},{}", int(at.x / 2), int(at.z / 2));
            }
        out += fmt::format("{} {},{} {}; ", dir, tile.x, tile.y, icon);
    }
    return out;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    startMainScene();
    ASSERT_TRUE(me.stepUntil(islandBuilt));
    Network::join("127.0.0.1", static_cast<std::uint16_t>(std::stoi(peerSetting("PORT"))));
    ASSERT_TRUE(me.stepUntil([] {
        auto* sharer = NetworkMapSharer::Instance;
        return sharer && sharer->isSpawned() && sharer->localChar && islandBuilt();
    }));
    auto& sharer = *NetworkMapSharer::Instance;
    const ivec2 chunk = viewerChunk();
    me.report("viewer", std::to_string(chunk.x) + "," + std::to_string(chunk.y));
    auto& world = *WorldManager::instance();
    ASSERT_TRUE(me.stepUntil([&] {
        return world.clientRequestedMap(chunk.x / 10, chunk.y / 10) && sharer.chunkRequested.empty() &&
               sharer.chunksReceived > 0;
    }));
    int asked = 0;
    for (int y = 0; y < WorldManager::chunksPerSide; ++y)
        for (int x = 0; x < WorldManager::chunksPerSide; ++x) asked += world.clientRequestedMap(x, y);
    me.report("asked", std::to_string(asked));
    me.report("received", std::to_string(sharer.chunksReceived));
    me.report("chunk", chunkLayers(chunk));
    me.report("date", fmt::format("{} {} {} {}", world.day, world.week, world.month, world.year));
    ASSERT_TRUE(me.stepUntil([&] { return sharer.joinFinished; }));
    me.report("towers", towerTiles());

    // A corner off the grid of ten gets no answer at all; a far, untouched chunk is told it needs nothing.
    sharer.addChunkRequestedDelay(995, 0);
    sharer.localChar->CmdRequestMapChunk(995, 0);
    sharer.addChunkRequestedDelay(900, 900);
    sharer.localChar->CmdRequestMapChunk(900, 900);
    ASSERT_TRUE(me.stepUntil([&] { return !sharer.getDelayForChunk(900, 900); }));
    for (int i = 0; i < 10; ++i) me.step();
    me.report("offGridPending", sharer.getDelayForChunk(995, 0) ? "yes" : "no");
    me.finish();
    endSharedIsland();
}

TEST(Join, TheGuestsShownChunksAreAskedForThroughItsPlayerAndAnswered) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostMainScene(600));
    // The players start at the map's corner. The host raises and regrounds a tile of every chunk near
    // it, as a tool would, so whichever the guest's view shows first has changes to fetch.
    constexpr int kEdited = 60;
    auto& world = *WorldManager::instance();
    world.day = 3;
    world.week = 2;
    world.month = 4;
    world.year = 2;
    for (int cy = 0; cy < kEdited; cy += 10)
        for (int cx = 0; cx < kEdited; cx += 10) {
            world.heightMap(cx + 2, cy + 7) += 1;
            world.heightChunkHasChanged(cx + 2, cy + 7);
            world.tileTypeMap(cx + 6, cy + 1) = 2;
            world.tileTypeChunkHasChanged(cx + 6, cy + 1);
        }

    // Every tower works, so the guest learns of all four while it is still building its island.
    auto& sharer = *NetworkMapSharer::Instance;
    sharer.northOn = true;
    sharer.eastOn = true;
    sharer.southOn = true;
    sharer.westOn = true;
    const std::string towers = towerTiles();
    ASSERT_EQ(towers.find("none"), std::string::npos) << towers;

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 4000));
    const std::string viewer = group.value("guest", "viewer");
    const ivec2 chunk(std::stoi(viewer), std::stoi(viewer.substr(viewer.find(',') + 1)));
    ASSERT_TRUE(chunk.x < kEdited && chunk.y < kEdited) << viewer;
    EXPECT_EQ(group.value("guest", "chunk"), chunkLayers(chunk));
    EXPECT_GE(std::stoi(group.value("guest", "asked")), 4); // the first, narrowed view around the viewer
    EXPECT_GE(std::stoi(group.value("guest", "received")), 1);
    EXPECT_EQ(group.value("guest", "date"), "3 2 4 2");
    EXPECT_EQ(group.value("guest", "offGridPending"), "yes");
    EXPECT_EQ(group.value("guest", "towers"), towers) << "every peer has each tower, and its icon, on one tile";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
