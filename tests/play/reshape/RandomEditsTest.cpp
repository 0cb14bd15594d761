// A host and a guest work random tiles of one stretch of island with random tools, each through the
// real use step, while their requests cross on the way to the host; a second guest joins afterwards.
// Every chunk of the stretch then reads the same on all three peers.
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"

#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>

namespace fm::test {
namespace {

constexpr int kEdits = 1000;
/// Uses a frame: requests of one frame travel together, as when several players swing at once.
constexpr int kPerFrame = 5;
constexpr int kSide = 30;
const char* const kTools[] = {"roughHoe", "emptyShovel", "roughAxe", "roughPickaxe", "fenAcorn", "wateringCan"};

/// One use of a random tool on a random tile of the square, standing the player just west of it.
void randomEdit(std::mt19937& draw, ivec2 corner, CharMovement& player, CharInteract& interact) {
    const auto& w = *WorldManager::instance();
    const ivec2 tile = corner + ivec2(static_cast<int>(draw() % kSide), static_cast<int>(draw() % kSide));
    holdItem(kTools[draw() % std::size(kTools)], 50);
    const vec3 at(2.0f * (tile.x - 1), static_cast<float>(w.heightMap(tile.x, tile.y)) + 0.2f, 2.0f * tile.y);
    player.object().setPositionAndRotation(at, math::euler({0, 90, 0}));
    if (auto* body = player.MyRigidBody.get()) body->teleport(at);
    interact.selectedTile = tile;
    interact.RefreshTileSelection(tile.x, tile.y);
    interact.doDamage(true);
}

std::string squarePrints(ivec2 corner) {
    const auto& w = *WorldManager::instance();
    std::string out;
    for (int cy = corner.y / 10 * 10; cy < corner.y + kSide; cy += 10)
        for (int cx = corner.x / 10 * 10; cx < corner.x + kSide; cx += 10)
            if (w.clientRequestedMap(cx / 10, cy / 10) || Network::isHost())
                out += fmt::format("{},{}:{:x} ", cx, cy, chunkPrint(cx, cy));
    return out;
}

void runGuest(bool late) {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinAsGuest(me));
    const ivec2 corner(std::stoi(peerSetting("X")), std::stoi(peerSetting("Y")));
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    CharInteract& interact = *CharInteract::local();
    const Frame frame = [&] { me.step(); };
    ASSERT_TRUE(standWestOf(frame, player, corner + ivec2(kSide / 2, kSide / 2)));
    auto& sharer = *NetworkMapSharer::Instance;
    auto& w = *WorldManager::instance();
    ASSERT_TRUE(me.stepUntil([&] {
        for (int cy = corner.y / 10 * 10; cy < corner.y + kSide; cy += 10)
            for (int cx = corner.x / 10 * 10; cx < corner.x + kSide; cx += 10)
                if (!w.clientRequestedMap(cx / 10, cy / 10)) return false;
        return sharer.chunkRequested.empty();
    }));
    me.report("ready");
    if (!late) {
        player.lockClientOnLoad();
        std::mt19937 draw(7);
        for (int i = 0; i < kEdits; ++i) {
            randomEdit(draw, corner, player, interact);
            if (i % kPerFrame == kPerFrame - 1) me.step();
        }
        // The host's own edits, begun when this peer was ready, end within as many rounds again.
        for (int i = 0; i < 3 * kEdits / kPerFrame; ++i) me.step();
    }
    for (int i = 0; i < 120; ++i) me.step();
    me.report("prints", squarePrints(corner));
    me.finish();
    closeGame();
}

TEST(RandomEdits, HostAndGuestEditsAndALateJoinAgreeOnEveryPeer) {
    FaultWatch faults;
    if (peerRole() == "guest" || peerRole() == "late") {
        runGuest(peerRole() == "late");
        return;
    }
    hostMainScene();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 corner = grassWithRoomWest(dock) - ivec2(kSide / 2, kSide / 2);
    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("X", std::to_string(corner.x));
    group.setSetting("Y", std::to_string(corner.y));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([] { return CharInteract::local() != nullptr; }, 600));
    CharInteract& interact = *CharInteract::local();
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    player.lockClientOnLoad();
    std::mt19937 draw(11);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready"); }, 3000));
    const auto tilesNow = [&] {
        const auto& w = *WorldManager::instance();
        std::vector<int> tiles;
        for (int y = corner.y; y < corner.y + kSide; ++y)
            for (int x = corner.x; x < corner.x + kSide; ++x)
                tiles.push_back(w.heightMap(x, y) * 1000000 + w.tileTypeMap(x, y) * 1000 + w.onTileMap(x, y));
        return tiles;
    };
    const std::vector<int> before = tilesNow();
    for (int i = 0; i < kEdits; ++i) {
        randomEdit(draw, corner, player, interact);
        if (i % kPerFrame == kPerFrame - 1) group.round();
    }
    group.start("late");
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest") && group.finished("late"); }, 20000));
    const std::string host = squarePrints(corner);
    const std::vector<int> after = tilesNow();
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    EXPECT_GT(changed, kSide * kSide / 4) << "most requests should have been carried out";
    EXPECT_EQ(group.value("guest", "prints"), host);
    EXPECT_EQ(group.value("late", "prints"), host);
    EXPECT_EQ(group.wait("guest"), 0);
    EXPECT_EQ(group.wait("late"), 0);
    closeGame();
}

} // namespace
} // namespace fm::test
