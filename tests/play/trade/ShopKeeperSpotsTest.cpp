// Each shop's keeper at work stands just behind its counter, facing the door: a player who walks in
// and straight on until the counter stops it meets the keeper across it, and Interact from there
// starts the keeper's talk. One case a shop, each with the shop put up beside the landing, its
// keeper moved in and the clock in the keeper's hours. A keeper whose spot lies in or against the
// counter never gets there: it presses on against the counter, its back to the door.
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "BankStage.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/map/NPCMapAgent.h"
#include "residents/schedule/NPCSchedual.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "town/doors/BuildingInterior.h"
#include "trade/LiveInKeepers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace fm::test {
namespace {

struct Shop {
    const char* building;
    Locations location;
};

std::ostream& operator<<(std::ostream& out, const Shop& shop) { return out << shop.building; }

class ShopKeeperSpot : public ::testing::TestWithParam<Shop> {};

/// The counter a keeper works behind: the room's solid block nearest the keeper's own spot.
const InteriorBlock* counterOf(const BuildingInterior& room, vec3 spot) {
    const InteriorBlock* nearest = nullptr;
    for (const InteriorBlock& block : room.blocks)
        if (block.solid && (!nearest || glm::distance(block.position, spot) < glm::distance(nearest->position, spot)))
            nearest = &block;
    return nearest;
}

TEST_P(ShopKeeperSpot, AWalkInMeetsTheKeeperAcrossTheCounterAndTalks) {
    FaultWatch faults;
    const Shop shop = GetParam();
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    ChestStage stage(pictures, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    Game& game = stage.game();
    const int keeperNo = liveinkeepers::keeperOf(shop.location);
    ASSERT_GE(keeperNo, 0);

    // In the first hour the keeper keeps the shop: the keeper, moved in, comes from just outside the
    // door, and the player goes in.
    int hour = 9;
    while (hour < 20 && !NPCSchedual::checkIfShopIsOpen(keeperNo, hour, WorldManager::instance()->day)) ++hour;
    ASSERT_LT(hour, 20) << "the keeper works today";
    RealWorldTimeLight::time->currentHour = hour;
    RealWorldTimeLight::time->currentMinute = 0;
    const ivec2 open = raiseBuilding(stage, shop.building);
    ASSERT_TRUE(stage.waitFor([&] { return TownManager::shopFloor(index(shop.location)) != nullptr; }, 600))
        << "the shop is not among the town's places";
    const NPCBuildingDoors& doors = *TownManager::shopFloor(index(shop.location));
    const BuildingInterior& room = *doors.object().get<BuildingInterior>();
    NPCManager& roster = *NPCManager::manage;
    roster.moveInNPC(keeperNo);
    roster.getMapAgentForNPC(keeperNo)->currentPosition = doors.outside->position();
    ASSERT_TRUE(walkIntoBank(stage, open)) << "the door took no one in";

    // The keeper reaches its spot and counts as at work.
    const vec3 spot = doors.workPos->position();
    const auto flat = [](vec3 v) { return vec3(v.x, 0, v.z); };
    ASSERT_TRUE(stage.waitFor(
        [&] {
            const NPCAI* keeper = roster.getVendorNPC(shop.location);
            return keeper && keeper->NPCNo == keeperNo && keeper->isAtWork() &&
                   glm::length(flat(keeper->object().position() - spot)) < 0.5f;
        },
        60 * 120))
        << "the keeper never came to its spot";
    NPCAI& keeper = *roster.getVendorNPC(shop.location);
    EXPECT_TRUE(stage.waitFor([&] { return keeper.object().forward().z < -0.8f; }, 600))
        << "the keeper faces away from the door, " << glm::length(flat(keeper.object().position() - spot))
        << " from its spot";

    // Behind the counter, close to its back edge and within its width.
    const vec3 at = keeper.object().position() - room.object().position();
    const InteriorBlock& counter = *counterOf(room, spot - room.object().position());
    const float behind = at.z - (counter.position.z + counter.size.z / 2);
    EXPECT_GT(behind, 0.3f) << "the keeper is squeezed against the counter";
    EXPECT_LT(behind, 1.3f) << "the keeper stands too far back from the counter";
    EXPECT_LT(std::abs(at.x - counter.position.x), counter.size.x / 2) << "the keeper is beside the counter";

    // In from the door, straight on until the counter stops the player.
    CharMovement& player = *stage.player();
    walkUpToCounter(stage, doors.inside->position());
    const float front = room.object().position().z + counter.position.z - counter.size.z / 2;
    EXPECT_LT(player.object().position().z, front) << "the player went through the counter";
    EXPECT_GT(player.object().position().z, front - 1.f) << "the player stopped short of the counter";
    if (pictures) {
        // A step aside, so the camera behind the player sees the keeper across the counter.
        const vec3 stopped = player.object().position();
        putPlayer(player, stopped + vec3(1.6f, 0.1f, -0.6f));
        stage.step(40);
        game.screenshot(std::string("keeper_spot_") + shop.building);
        putPlayer(player, stopped + vec3(0, 0.1f, 0));
        stage.step(20);
    }

    stage.pressInteract();
    ASSERT_TRUE(stage.waitFor([] { return ConversationManager::IsConversationActive(); }, 120))
        << "Interact across the counter did not reach the keeper";
    EXPECT_EQ(ConversationManager::manage->lastConversationTarget.get(), &keeper);
    if (pictures) {
        // The talk's close-up, eased in: the keeper across the counter, over the player's shoulder.
        stage.step(120);
        game.screenshot(std::string("keeper_talk_") + shop.building);
    }
    EXPECT_TRUE(clickUntil(game, [] { return !ConversationManager::IsConversationActive(); }));
}

INSTANTIATE_TEST_SUITE_P(Shops, ShopKeeperSpot,
                         ::testing::Values(Shop{"clothesShop", Locations::Cloth_Shop},
                                           Shop{"furnitureShop", Locations::Furniture_Shop},
                                           Shop{"foodShop", Locations::Tuckshop}, Shop{"salon", Locations::Barber}),
                         [](const ::testing::TestParamInfo<Shop>& info) { return std::string(info.param.building); });

} // namespace
} // namespace fm::test
