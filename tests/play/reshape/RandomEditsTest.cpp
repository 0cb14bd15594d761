// A host and two guests work random tiles of one stretch of island with random tools, each through the
// real use step, while their requests cross on the way to the host; a third guest joins afterwards.
// Every chunk of the stretch then reads the same on all four peers.
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"

#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <map>
#include <random>
#include <string>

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

/// Every tile of the chunks in the print, with its layers, so that a disagreement names its tiles.
std::map<std::string, std::string> squareTiles(ivec2 corner) {
    const auto& w = *WorldManager::instance();
    std::map<std::string, std::string> out;
    for (int cy = corner.y / 10 * 10; cy < corner.y + kSide; cy += 10)
        for (int cx = corner.x / 10 * 10; cx < corner.x + kSide; cx += 10) {
            if (!w.clientRequestedMap(cx / 10, cy / 10) && !Network::isHost()) continue;
            for (int y = cy; y < cy + 10; ++y)
                for (int x = cx; x < cx + 10; ++x)
                    out[fmt::format("{},{}", x, y)] =
                        fmt::format("h{} g{} o{} s{} w{}", w.heightMap(x, y), w.tileTypeMap(x, y), w.onTileMap(x, y),
                                    w.onTileStatusMap(x, y), w.waterMap(x, y) ? 1 : 0);
        }
    return out;
}

std::string joinTiles(const std::map<std::string, std::string>& tiles) {
    std::string out;
    for (const auto& [at, layers] : tiles) out += at + "=" + layers + ";";
    return out;
}

/// The tiles on which a peer's layers differ from the host's, each as "x,y host | peer".
std::string differingTiles(const std::map<std::string, std::string>& host, const std::string& peer) {
    std::map<std::string, std::string> theirs;
    for (std::size_t at = 0; at < peer.size();) {
        const std::size_t eq = peer.find('=', at), end = peer.find(';', at);
        if (eq == std::string::npos || end == std::string::npos) break;
        theirs[peer.substr(at, eq - at)] = peer.substr(eq + 1, end - eq - 1);
        at = end + 1;
    }
    std::string out;
    for (const auto& [at, layers] : host)
        if (auto it = theirs.find(at); it != theirs.end() && it->second != layers)
            out += fmt::format("\n  {}: host {} | peer {}", at, layers, it->second);
    return out;
}

/// Where the host's player stands to say that the work begins: beside the square, on no worked tile.
vec3 startMark(ivec2 corner) {
    const ivec2 t = corner + ivec2(kSide / 2, -2);
    return vec3(2.0f * t.x, static_cast<float>(WorldManager::instance()->heightMap(t.x, t.y)) + 0.2f, 2.0f * t.y);
}

void runGuest(bool late, unsigned seed) {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinAsGuest(me));
    const ivec2 corner(std::stoi(peerSetting("X")), std::stoi(peerSetting("Y")));
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    CharInteract& interact = *CharInteract::local();
    const Frame frame = [&] { me.step(); };
    // Each guest waits on a tile of its own, so that their bodies do not shove one another off it.
    const int row = peerRole() == "guest" ? 0 : peerRole() == "guest2" ? 4 : -4;
    ASSERT_TRUE(standWestOf(frame, player, corner + ivec2(kSide / 2, kSide / 2 + row)));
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
        // Everyone sets to work together: the host's player steps onto the starting mark once both guests
        // are ready.
        const vec3 mark = startMark(corner);
        ASSERT_TRUE(me.stepUntil([&] {
            for (CharMovement* other : Scene::current().findObjectsOfType<CharMovement>())
                if (other != &player && glm::length(other->object().position() - mark) < 3) return true;
            return false;
        }));
        player.lockClientOnLoad();
        std::mt19937 draw(seed);
        for (int i = 0; i < kEdits; ++i) {
            randomEdit(draw, corner, player, interact);
            if (i % kPerFrame == kPerFrame - 1) me.step();
        }
        // The host's own edits, begun when this peer was ready, end within as many rounds again.
        for (int i = 0; i < 3 * kEdits / kPerFrame; ++i) me.step();
    }
    for (int i = 0; i < 120; ++i) me.step();
    me.report("prints", squarePrints(corner));
    me.report("tiles", joinTiles(squareTiles(corner)));
    me.finish();
    endSharedIsland();
}

TEST(RandomEdits, HostAndTwoGuestsEditsAndALateJoinAgreeOnEveryPeer) {
    FaultWatch faults;
    if (!peerRole().empty()) {
        runGuest(peerRole() == "late", peerRole() == "guest" ? 7 : 13);
        return;
    }
    ASSERT_TRUE(hostMainScene());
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
    // The guests join one after the other; all three set to work once both are ready.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready"); }, 3000));
    group.start("guest2");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest2", "ready"); }, 3000));
    const vec3 mark = startMark(corner);
    player.object().setPosition(mark);
    if (auto* body = player.MyRigidBody.get()) body->teleport(mark);
    for (int i = 0; i < 30; ++i) group.round();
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
    ASSERT_TRUE(group.runUntil(
        [&] { return group.finished("guest") && group.finished("guest2") && group.finished("late"); }, 20000));
    const std::string host = squarePrints(corner);
    const auto hostTiles = squareTiles(corner);
    const std::vector<int> after = tilesNow();
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    EXPECT_GT(changed, kSide * kSide / 4) << "most requests should have been carried out";
    for (const char* peer : {"guest", "guest2", "late"}) {
        EXPECT_EQ(group.value(peer, "prints"), host) << peer << differingTiles(hostTiles, group.value(peer, "tiles"));
        EXPECT_EQ(group.wait(peer), 0) << peer;
    }
    endSharedIsland();
}

} // namespace
} // namespace fm::test
