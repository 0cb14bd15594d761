// Five minutes of a player pushing the keys about at random over the island by the dock, among rocks,
// trees, chests and machines put round it: walking, running, jumping at cliffs and things, into rivers
// and the sea; and five minutes more in the mine, among its walls and rocks. The body must never drop below the ground
// it is over, never stay stuck in one place while the keys push it about, and never stay inside a solid thing.
#include "PlayerStage.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/levels/MineEnterExit.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <random>

namespace fm::test {
namespace {

/// The body's middle stands well inside one of the boxes that make things solid.
bool insideASolid(const CharMovement& player) {
    const vec3 middle = player.object().position() + vec3(0, player.capsuleRadius() + 0.2f, 0);
    for (Collider* c :
         Physics::overlapSphere(middle, player.capsuleRadius() * 0.8f, player.jumpLayers, Triggers::Ignore))
        if (c && c->object().name == "solid") return true;
    return false;
}

constexpr std::array<const char*, 4> kMoveKeys{"<Keyboard>/w", "<Keyboard>/a", "<Keyboard>/s", "<Keyboard>/d"};

/// Frames of 0.06 s, three physics steps each, as on a slow machine: the
/// body moves by the same steps, and the rest of the game runs a third as many frames.
constexpr float kFrameSeconds = 0.06f;
constexpr int framesOf(float seconds) { return static_cast<int>(seconds / kFrameSeconds + 0.5f); }

/// Holds a random set of movement keys, and now and then jump, for a random stretch.
struct RandomPusher {
    std::mt19937 random{7};
    int framesLeft = 0;
    std::array<bool, 4> held{};

    glm::vec3 stretchStart{0};

    // A player walled in by one way turns to another: after a stretch that went nowhere, the next
    // stretch pushes some other way, so only a body that no way can move counts as stuck.
    void step(Game& game, glm::vec3 at) {
        if (--framesLeft > 0) return;
        framesLeft = std::uniform_int_distribution<int>(framesOf(0.33f), framesOf(2.5f))(random);
        const bool blocked = glm::length(glm::vec2(at.x - stretchStart.x, at.z - stretchStart.z)) < 0.5f;
        stretchStart = at;
        const std::array<bool, 4> before = held;
        std::array<bool, 4> next{};
        do {
            for (bool& down : next) down = std::uniform_int_distribution<int>(0, 2)(random) == 0;
            if (next[0] && next[2]) next[2] = false; // always push somewhere
            if (!next[0] && !next[1] && !next[2] && !next[3]) next[0] = true;
        } while (blocked && next == before);
        for (std::size_t k = 0; k < kMoveKeys.size(); ++k)
            if (next[k] != held[k]) game.hold(kMoveKeys[k], next[k]);
        held = next;
        // Mostly a tap of jump; sometimes a long hold (a second and a half), which brings a diver back up.
        const int jump = std::uniform_int_distribution<int>(0, 5)(random);
        if (jump <= 1) game.press("space", jump == 0 ? framesOf(1.5f) : 1);
    }
};

/// Five minutes (game time, stepped) of the pusher at the keys. The body must never drop below the
/// ground it is over, never stay in one place while the keys push it about, and never stand inside a
/// solid thing for longer than easing out of it takes.
void walkFiveMinutes(PlayerStage& stage) {
    CharMovement& player = stage.player();
    RandomPusher pusher;
    vec3 windowStart = player.object().position();
    float windowPath = 0;
    vec3 last = windowStart;
    int belowGround = 0, inside = 0, longestInside = 0;
    const int frames = framesOf(5 * 60);
    for (int frame = 1; frame <= frames; ++frame) {
        pusher.step(stage.game(), player.object().position());
        stage.game().step();
        const vec3 pos = player.object().position();
        windowPath += glm::length(vec2(pos.x - last.x, pos.z - last.z));
        last = pos;
        float ground = 0;
        bool water = false;
        if (PlayerStage::groundUnder(pos, ground, water) && pos.y < ground - 0.6f && !player.underWater) {
            if (++belowGround < 5)
                ADD_FAILURE() << "below the ground at " << pos.x << ", " << pos.y << ", " << pos.z << " (ground "
                              << ground << ") in frame " << frame;
        }
        inside = insideASolid(player) ? inside + 1 : 0;
        longestInside = std::max(longestInside, inside);
        if (frame % framesOf(15) == 0) {
            EXPECT_GT(windowPath, 3.0f) << "stuck near " << pos.x << ", " << pos.y << ", " << pos.z << " by frame "
                                        << frame << (player.swimming ? ", swimming" : "")
                                        << (player.underWater ? ", under water" : "")
                                        << (player.grounded ? ", grounded" : "") << " (ground " << ground
                                        << (water ? ", water)" : ")");
            windowPath = 0;
        }
        ASSERT_GT(pos.y, -50.0f) << "fell out of the world in frame " << frame;
    }
    EXPECT_EQ(belowGround, 0);
    EXPECT_LT(longestInside, framesOf(1)) << "frames on end inside a solid thing";
}

TEST(PlayerWalk, FiveMinutesRoundTheDockAmongRocksTreesChestsAndMachinesNeverFallsThroughOrSticks) {
    FaultWatch faults;
    PlayerStage stage(2026, false, kFrameSeconds);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(5);
    stage.viewOnPlayer();
    // About one open tile in five round the dock gets a rock, a tree, a chest, a machine or a chair,
    // scattered by a fixed hash of the tile so that they stand apart rather than in rows.
    WorldManager& w = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const ivec2 centre = WorldManager::tileOf(stage.player().object().position());
    const char* kinds[] = {"greyBoulder",     "fenOak",   "woodenChestPlaced", "sawTablePlaced",
                           "pineChairPlaced", "curlPalm", "ironNode"};
    int placed = 0;
    for (int dy = -14; dy <= 14; ++dy)
        for (int dx = -14; dx <= 14; ++dx) {
            const ivec2 t = centre + ivec2(dx, dy);
            const unsigned hash =
                (static_cast<unsigned>(dx + 100) * 73856093u) ^ (static_cast<unsigned>(dy + 100) * 19349663u);
            if (hash % 5 != 0 || std::max(std::abs(dx), std::abs(dy)) < 2) continue;
            if (!WorldManager::isPositionOnMap(t.x, t.y) || w.waterMap(t.x, t.y) || w.heightMap(t.x, t.y) < 1 ||
                w.onTileMap(t.x, t.y) != -1)
                continue;
            const int id = ObjectTables::objectId(kinds[(hash / 5) % std::size(kinds)]);
            w.rotationMap(t.x, t.y) = 1 + placed % 4;
            sharer.RpcUpdateOnTileObject(id, t.x, t.y);
            if (const auto* rules = w.settingsOf(id); rules && rules->growthStages > 1)
                sharer.RpcGiveOnTileStatus(rules->growthStages - 1, t.x, t.y);
            ++placed;
        }
    ASSERT_GT(placed, 40);
    stage.game().step(30);
    walkFiveMinutes(stage);
}

TEST(PlayerWalk, FiveMinutesInTheMineNeverFallsThroughOrSticks) {
    FaultWatch faults;
    PlayerStage stage(2026, false, kFrameSeconds);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(5);
    // Down the island's lift with a pass, as a player rides it.
    const WorldManager& w = *WorldManager::instance();
    const int entrance = ObjectTables::objectId("mineEntrance");
    ivec2 lift{-1};
    for (int y = 0; y < WorldManager::mapSize && lift.x < 0; ++y)
        for (int x = 0; x < WorldManager::mapSize && lift.x < 0; ++x)
            if (w.onTileMap(x, y) == entrance) lift = {x, y};
    ASSERT_NE(lift, ivec2(-1)) << "the island has its lift";
    ASSERT_TRUE(stage.placeOnTile(lift + ivec2(1, 1)));
    stage.viewOnPlayer();
    Inventory& pockets = *Inventory::instance();
    pockets.addItemToInventory(pockets.idOfKey("minePass"), 1, false);
    ASSERT_TRUE(stage.game().waitFor(
        [] { return MineEnterExit::mineEntrance && MineEnterExit::mineEntrance->checkIfAllPlayersAreInElevator(); },
        300));
    stage.player().get<CharPickUp>()->ConfirmUseMineElevator();
    ASSERT_TRUE(stage.game().waitFor(
        [] {
            const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
            return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround.get() && sharer &&
                   !sharer->tripUnderWay && sharer->canUseMineControls;
        },
        6000))
        << "rode down to the mine";
    stage.viewOnPlayer();
    walkFiveMinutes(stage);
}

} // namespace
} // namespace fm::test
