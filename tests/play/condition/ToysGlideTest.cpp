// The hang glider and the boogie board by real input. Running off a cliff edge with the glider held
// open, the player sails down slowly and lands far beyond where a plain jump off the same edge lands,
// spending a little stamina in the air; holding the glider closed changes nothing, and one taken out in
// the wind pushes harder. Swimming with the board is much faster than without, with the board flat on
// the water under the swimmer. Putting either away gives every bonus back.
#include "ToysStage.h"

#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "time/weather/WeatherManager.h"
#include "vehicles/toys/HangGliderHandObject.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

using namespace toys;

struct Flight {
    int airFrames = 0;
    float reach = 0;
    float staminaSpent = 0;
    bool gliding = false;
};

/// Takes every object off the run-up and the flight path north of `top`: trees and rocks stop a
/// walker and a glider alike, and the flights are measured over open ground.
void clearFlightPath(ivec2 top) {
    WorldManager& w = *WorldManager::instance();
    for (int y = top.y - 4; y <= top.y + 40; ++y)
        for (int x = top.x - 3; x <= top.x + 3; ++x) {
            if (!WorldManager::isPositionOnMap(x, y) || w.onTileMap(x, y) == -1) continue;
            w.onTileMap(x, y) = -1;
            w.onTileChunkHasChanged(x, y);
            w.addToChunksToRefreshList(x, y);
        }
}

/// Runs north off the cliff at `top`, with the use button held or not, until the player is down again.
Flight runOff(Game& game, CharMovement& player, ivec2 top, bool holdOpen) {
    const Frame frame = [&] { game.stepUnseen(); };
    Flight flight;
    if (!standAt(frame, player, groundOf(top - ivec2(0, 2)), 0)) return flight;
    const float edge = top.y * 2.0f + 1;
    const float stamina = StatusManager::manage->stamina;
    // A notice of what came into the hand holds the player still for a moment.
    stepUntil(
        frame, [] { return Inventory::instance()->CanMoveCharacter(); }, 300);
    Input::simulate("<Keyboard>/w", 1);
    if (holdOpen) Input::simulate("<Mouse>/leftButton", 1);
    const bool off = stepUntil(
        frame, [&] { return player.object().position().z > edge && !player.grounded; }, 240);
    EXPECT_TRUE(off) << "ran off the edge; stopped at " << player.object().position().z - edge
                     << " from it, free to move " << Inventory::instance()->CanMoveCharacter();
    stepUntil(
        frame,
        [&] {
            ++flight.airFrames;
            flight.gliding = flight.gliding || player.usingHangGlider;
            if (flight.airFrames == 60 && holdOpen) {
                game.step();
                game.screenshot("toys_glider_flight");
            }
            return player.grounded || player.swimming;
        },
        60 * 40);
    flight.reach = player.object().position().z - edge;
    Input::simulate("<Keyboard>/w", 0);
    Input::simulate("<Mouse>/leftButton", 0);
    flight.staminaSpent = stamina - StatusManager::manage->stamina;
    game.stepUnseen(6);
    return flight;
}

TEST(ToysGlider, HeldOpenItSailsFarOffACliffAndGivesItsBonusBack) {
    FaultWatch faults;
    DrawnIsland island;
    Game& game = island.game;
    CharMovement* player = island.player;
    ASSERT_TRUE(player);
    // A calm, dry day: the weather of the day is drawn afresh each run.
    WeatherManager::Instance->StopWeather();
    const ivec2 top = cliffTopNorth(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(top, ivec2(-1)) << "no cliff on this island";
    clearFlightPath(top);
    game.stepUnseen(5);

    const Flight plain = runOff(game, *player, top, true);
    ASSERT_GT(plain.airFrames, 0);
    EXPECT_FALSE(plain.gliding) << "empty hands: the button opens nothing";

    const float jumpBefore = player->jumpDif;
    WeatherManager::Instance->windMgr.SetActive(false);
    // Back up on the cliff first: the plain fall may end in the water, where nothing is held.
    ASSERT_TRUE(standAt([&] { game.stepUnseen(); }, *player, groundOf(top - ivec2(0, 2)), 0));
    holdItem("hangGlider", 1);
    game.stepUnseen(2);
    auto* glider =
        player->myEquip->holdingPrefab ? player->myEquip->holdingPrefab->get<HangGliderHandObject>() : nullptr;
    ASSERT_TRUE(glider) << "the glider is held";
    EXPECT_EQ(glider->speedDif, 2) << "a calm day";
    EXPECT_EQ(player->jumpDif, jumpBefore + 2) << "the jump bonus is handed over while held";

    const Flight closed = runOff(game, *player, top, false);
    EXPECT_FALSE(closed.gliding);
    EXPECT_NEAR(closed.airFrames, plain.airFrames, plain.airFrames / 3 + 5) << "held closed, it is only carried";

    const Flight open = runOff(game, *player, top, true);
    EXPECT_TRUE(open.gliding);
    EXPECT_GT(open.airFrames, plain.airFrames * 3) << "the fall is slowed";
    EXPECT_GT(open.reach, plain.reach + 8) << "and carried forward";
    EXPECT_FALSE(player->usingHangGlider) << "down again, nothing glides";

    holdItem("beachBall", 1);
    game.stepUnseen(2);
    EXPECT_EQ(player->jumpDif, jumpBefore) << "putting it away takes the bonus back, and only that";
    EXPECT_FALSE(player->usingHangGlider);

    // Taken out while the wind blows it pushes harder and gives more, and keeps to that until put away.
    WeatherManager::Instance->windMgr.SetActive(true);
    holdItem("hangGlider", 1);
    game.stepUnseen(2);
    glider = player->myEquip->holdingPrefab->get<HangGliderHandObject>();
    ASSERT_TRUE(glider);
    EXPECT_EQ(glider->speedDif, 3);
    EXPECT_EQ(player->jumpDif, jumpBefore + 4);
    WeatherManager::Instance->windMgr.SetActive(false);
    game.stepUnseen(2);
    EXPECT_EQ(glider->speedDif, 3) << "the wind dropping later changes nothing";
    holdItem("beachBall", 1);
    game.stepUnseen(2);
    EXPECT_EQ(player->jumpDif, jumpBefore);
}

/// Open sea at least three deep with water all round.
ivec2 openSea(ivec2 from) {
    const WorldManager& w = *WorldManager::instance();
    return nearestTile(from, [&](ivec2 t) {
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                if (!w.waterMap(t.x + dx, t.y + dy) || w.heightMap(t.x + dx, t.y + dy) > -3) return false;
        return true;
    });
}

/// The swimming pace north over two seconds, after one to get going.
float swimPace(Game& game, CharMovement& player, ivec2 sea) {
    const Frame frame = [&] { game.stepUnseen(); };
    if (!standAt(frame, player, groundOf(sea - ivec2(0, 5)) * vec3(1, 0, 1) + vec3(0, 1, 0), 0)) return 0;
    Input::simulate("<Keyboard>/w", 1);
    game.stepUnseen(60);
    const vec3 from = player.object().position();
    game.stepUnseen(120);
    const vec3 to = player.object().position();
    Input::simulate("<Keyboard>/w", 0);
    return glm::length(vec2(to.x - from.x, to.z - from.z)) / 2;
}

TEST(ToysBoogieBoard, SpeedsASwimmerAndFloatsFlatUnderThem) {
    FaultWatch faults;
    DrawnIsland island;
    Game& game = island.game;
    CharMovement* player = island.player;
    ASSERT_TRUE(player);
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 sea = openSea(dock);
    ASSERT_NE(sea, ivec2(-1));

    const float plain = swimPace(game, *player, sea);
    ASSERT_GT(plain, 1.0f);

    // On land the board is carried at rest in the hand.
    const Frame frame = [&] { game.stepUnseen(); };
    ASSERT_TRUE(standAt(frame, *player, groundOf(nearestTile(dock, [](ivec2 t) { return openLand(t, 1); })), 0));
    holdItem("boogieBoard", 1);
    game.stepUnseen(2);
    auto* board =
        player->myEquip->holdingPrefab ? player->myEquip->holdingPrefab->get<HangGliderHandObject>() : nullptr;
    ASSERT_TRUE(board && board->isBoogieBoard);
    EXPECT_TRUE(player->usingBoogieBoard);
    EXPECT_EQ(board->boardTransform->localPosition(), vec3(0));

    const float boarded = swimPace(game, *player, sea);
    EXPECT_GT(boarded, plain * 1.8f) << "the board adds 1.25 to the swim factor";
    ASSERT_TRUE(player->myEquip->holdingPrefab) << "the board stays in hand while swimming";
    Input::simulate("<Keyboard>/w", 1);
    game.stepUnseen(20);
    const Object& look = *board->boardTransform;
    EXPECT_NEAR(look.position().y, 1.06f, 0.01f) << "on the water's surface";
    const auto gap = [](float a, float b) { return std::fmod(a - b + 540.0f, 360.0f) - 180.0f; };
    EXPECT_NEAR(gap(look.eulerAngles().y, player->object().eulerAngles().y), 0, 2) << "facing the swimmer's way";
    EXPECT_NEAR(gap(look.eulerAngles().x, 0), 0, 0.5f) << "lying flat";
    EXPECT_NEAR(gap(look.eulerAngles().z, 0), 0, 0.5f);
    Input::simulate("<Keyboard>/w", 0);
    // Across the view, so the board shows beside the swimmer rather than behind them.
    Input::simulate("<Keyboard>/d", 1);
    game.stepUnseen(50);
    game.step();
    game.screenshot("toys_boogie_board");
    Input::simulate("<Keyboard>/d", 0);

    holdItem("beachBall", 1);
    game.stepUnseen(2);
    EXPECT_FALSE(player->usingBoogieBoard);
    EXPECT_FLOAT_EQ(player->swimSpeedItem, 0);
}

} // namespace
} // namespace fm::test
