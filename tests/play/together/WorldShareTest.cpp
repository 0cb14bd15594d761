// A host and a guest over loopback, both running the shipped main scene: the guest rebuilds the
// host's island from the shared seed, takes the changed layers of a chunk the host edited, hears
// that an untouched chunk needs nothing, and refuses transfer data that is short, off the map or
// names unknown ids, carrying on afterwards. A chunk asked for while an edit to it is on the way
// arrives with that edit.
#include "SharedIsland.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/SceneAddresses.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/Print.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Chunk A is edited by the host; chunk B is left as generated; chunk C only marks the end of the
// bad data, which all aims at chunk D.
constexpr int kAx = 500, kAy = 500, kBx = 300, kBy = 300, kCx = 100, kCy = 100, kDx = 700, kDy = 700;

/// A fingerprint of the ground, object and height layers over a square of tiles.
std::string layers(int x0, int y0, int size) {
    const auto& w = *WorldManager::instance();
    Print print;
    auto mix = [&](std::int64_t v) { print.fold(static_cast<std::uint64_t>(v)); };
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            mix(w.tileTypeMap(x, y));
            mix(w.onTileMap(x, y));
            mix(w.heightMap(x, y));
            mix(w.waterMap(x, y));
        }
    return std::to_string(print.value());
}
std::string wholeMap() { return layers(0, 0, WorldManager::mapSize); }

/// A guest's start: joined at once, while the title island is still being built (the host's island must
/// win whole), until the host's copy has arrived and the island is rebuilt from its seed.
bool joinAndRebuild(PeerChild& me) {
    startMainScene();
    Network::join("127.0.0.1", static_cast<std::uint16_t>(std::stoi(peerSetting("PORT"))));
    return me.stepUntil([] {
        auto* sharer = NetworkMapSharer::Instance;
        // The rebuild's end too: until it, answers about chunks are for an island not there yet.
        return sharer && sharer->isSpawned() && GenerateMap::instance()->seed == sharer->seed.get() && islandBuilt() &&
               sharer->levelRebuilt;
    });
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinAndRebuild(me));
    me.report("island", wholeMap());

    // The chunks this guest shows are asked for; the host answers each.
    auto& sharer = *NetworkMapSharer::Instance;
    for (auto [x, y] : {std::pair{kAx, kAy}, {kBx, kBy}, {kCx, kCy}}) sharer.addChunkRequestedDelay(x, y);
    me.report("asked");
    ASSERT_TRUE(me.stepUntil([&] { return !sharer.getDelayForChunk(kAx, kAy) && !sharer.getDelayForChunk(kBx, kBy); }));
    me.report("chunkA", layers(kAx, kAy, 10));
    me.report("received", std::to_string(sharer.chunksReceived));

    // Bad data for chunk D arrives before the not-needed answer for chunk C.
    const std::string before = wholeMap();
    ASSERT_TRUE(me.stepUntil([&] { return !sharer.getDelayForChunk(kCx, kCy); }));
    me.report("afterBad", wholeMap() == before ? "unchanged" : "changed");
    me.report("stillJoined", Network::isClientConnected() ? "yes" : "no");
    me.finish();
    endSharedIsland();
}

TEST(WorldShare, GuestRebuildsTheIslandAndTakesOnlyGoodChangedChunks) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    startMainScene();
    int frames = 0;
    while (!islandBuilt()) {
        frame();
        ASSERT_LT(++frames, 600);
    }
    const std::string generated = wholeMap();
    ASSERT_TRUE(Network::host(0));
    NetworkMapSharer::startOnHost();
    auto& sharer = *NetworkMapSharer::Instance;
    EXPECT_EQ(sharer.seed.get(), GenerateMap::instance()->seed);

    // The host edits chunk A: a ground type, a raised tile and water, flagged as the game does.
    auto& world = *WorldManager::instance();
    world.tileTypeMap(kAx + 3, kAy + 4) = 1;
    world.tileTypeChunkHasChanged(kAx + 3, kAy + 4);
    world.heightMap(kAx + 5, kAy + 5) += 2;
    world.heightChunkHasChanged(kAx + 5, kAy + 5);
    world.waterMap(kAx + 1, kAy + 1) = !world.waterMap(kAx + 1, kAy + 1);
    world.waterChunkHasChanged(kAx + 1, kAy + 1);
    const std::string editedA = layers(kAx, kAy, 10);

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "island"); }, 4000));
    EXPECT_EQ(group.value("guest", "island"), generated);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "asked"); }));
    const ConnectionId guest = Network::connections().back();
    ASSERT_NE(guest, kHostConnection);
    sharer.callRequest(guest, kAx, kAy);
    sharer.callRequest(guest, kBx, kBy);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "received"); }));
    EXPECT_EQ(group.value("guest", "chunkA"), editedA);
    EXPECT_EQ(group.value("guest", "received"), "1"); // chunk B needed nothing

    // Short, off-map and unknown data for chunk D; then the marker for chunk C.
    const std::vector<std::int32_t> hundred(100, 0);
    sharer.TargetGiveChunkTileTypeDetails(guest, 995, kDy, hundred);                      // a corner off the grid of 10
    sharer.TargetGiveChunkTileTypeDetails(guest, kDx, kDy, std::vector<int>(99, 0));      // one value short
    sharer.TargetGiveChunkTileTypeDetails(guest, kDx, kDy, std::vector<int>(100, 99999)); // unknown ground
    sharer.TargetGiveChunkHeightDetails(guest, 1000, kDy, hundred);                       // off the map
    sharer.TargetGiveChunkWaterDetails(guest, kDx, -10, std::vector<bool>(100, true));    // off the map
    sharer.TargetGiveChunkOnTileDetails(guest, kDx, kDy, std::vector<int>(100, 99999), {}); // unknown objects
    std::vector<int> objects(100, -1);
    for (int id = 0; id < static_cast<int>(world.allObjectSettings.size()); ++id)
        if (world.allObjectSettings[id].getRotationFromMap || world.allObjectSettings[id].isMultiTileObject) {
            objects[0] = id; // needs one status value, and none is sent
            break;
        }
    ASSERT_NE(objects[0], -1);
    sharer.TargetGiveChunkOnTileDetails(guest, kDx, kDy, objects, {});
    sharer.TargetRefreshNotNeeded(guest, kCx, kCy);
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }));
    EXPECT_EQ(group.value("guest", "afterBad"), "unchanged");
    EXPECT_EQ(group.value("guest", "stillJoined"), "yes");
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

// Chunk E is asked for while an edit to it is on its way to the guest.
constexpr int kEx = 700, kEy = 300;

void runGuestAskingDuringAnEdit() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinAndRebuild(me));
    auto& sharer = *NetworkMapSharer::Instance;
    sharer.addChunkRequestedDelay(kEx, kEy);
    me.report("asked");
    ASSERT_TRUE(me.stepUntil([&] { return !sharer.getDelayForChunk(kEx, kEy); }));
    for (int i = 0; i < 10; ++i) me.step();
    me.report("chunkE", layers(kEx, kEy, 10));
    me.finish();
    endSharedIsland();
}

TEST(WorldShare, AChunkAskedForWhileAnEditToItIsOnTheWayArrivesWithThatEdit) {
    FaultWatch faults;
    if (!peerRole().empty()) {
        runGuestAskingDuringAnEdit();
        return;
    }
    startMainScene();
    for (int frames = 0; !islandBuilt(); ++frames) {
        frame();
        ASSERT_LT(frames, 600);
    }
    ASSERT_TRUE(Network::host(0));
    NetworkMapSharer::startOnHost();
    auto& sharer = *NetworkMapSharer::Instance;
    auto& world = *WorldManager::instance();
    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "asked"); }, 4000));
    const ConnectionId guest = Network::connections().back();

    // A tile whose ground simply rises when raised.
    ivec2 tile(-1);
    for (int i = 0; i < 100 && tile.x < 0; ++i) {
        const int x = kEx + i % 10, y = kEy + i / 10;
        const auto& g = world.tileTypes[static_cast<std::size_t>(world.tileTypeMap(x, y))];
        if (!g.changeTileKeepUnderTile && !g.changeToUnderTileAndChangeHeight && world.onTileMap(x, y) != 30 &&
            world.heightMap(x, y) < 10)
            tile = ivec2(x, y);
    }
    ASSERT_GE(tile.x, 0);
    const int before = world.heightMap(tile.x, tile.y);
    // The raise goes out to the guest at once, while the host's own copy of it waits for the next
    // frame; the guest's question is answered in between.
    sharer.changeTileHeight(1, tile.x, tile.y, kNoConnection);
    sharer.callRequest(guest, kEx, kEy);
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }));
    EXPECT_EQ(world.heightMap(tile.x, tile.y), before + 1);
    EXPECT_EQ(group.value("guest", "chunkE"), layers(kEx, kEy, 10)) << "the raise was undone on the guest";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
