// The market tent shows the stall of the day's visitor, and nothing but a cloth when nobody comes.
// The trader's boat: on a rainy morning, once the grocer lives in town and the bank holds a million,
// the host moors the boat in open deep water with the trader aboard; its cabin door takes a swimmer
// into the trader's cabin (the boat's place in town) and back out beside the hull. A dry morning sends
// the boat away. Only a chunk of water all below the sea's surface may hold it.
#include "town/market/TradersBoat.h"
#include "../player/PlayerStage.h"
#include "multiplayer/records/WeatherData.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/schedule/Locations.h"
#include "support/FaultWatch.h"
#include "town/TownManager.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/ConnectToBoatEntrance.h"
#include "town/doors/EntryExit.h"
#include "town/market/MarketPlaceManager.h"
#include "trade/bank/BankMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kGrocer = 1, kTrader = 11;

/// The stage plays as a started game, the title's camera held still.
void startGame(PlayerStage& stage) {
    if (!stage.ready()) return;
    stage.shareWorld(30);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
}

void setMorning(bool rainy) {
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    sharer.todaysWeather.clear();
    WeatherData pattern;
    pattern.isRainy = rainy;
    sharer.todaysWeather.add(pattern);
}

TEST(TradersBoat, ARainyMorningMoorsTheBoatWhoseDoorLeadsIntoTheTradersCabin) {
    FaultWatch faults;
    PlayerStage stage(2031, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(30);
    // The cabin's floor is the boat's place in town from the start.
    ConnectToBoatEntrance* cabin = ConnectToBoatEntrance::mainConnector();
    ASSERT_NE(cabin, nullptr);
    cabin->setUpBoatFloor();
    EXPECT_EQ(TownManager::shopFloor(static_cast<int>(Locations::JimmysBoat)), cabin->myDoorAndFloor.get());
    // The camera follows the player, not the title's tour.
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    Game& game = stage.game();
    WorldManager& world = *WorldManager::instance();

    // No boat while the town is not yet thriving, however wet the morning.
    setMorning(true);
    MarketPlaceManager::checkForSpecialVisitors(world.day);
    game.step(5);
    EXPECT_EQ(TradersBoat::moored(), nullptr) << "the boat came before the grocer moved in";
    NPCManager::status(kGrocer)->hasMovedIn = true;
    BankMenu::menu->accountBalance = 999'999;
    MarketPlaceManager::checkForSpecialVisitors(world.day);
    game.step(5);
    EXPECT_EQ(TradersBoat::moored(), nullptr) << "the boat came to a town short of its million";

    BankMenu::menu->accountBalance = 1'000'000;
    MarketPlaceManager::checkForSpecialVisitors(world.day);
    game.step(5);
    TradersBoat* boat = TradersBoat::moored();
    ASSERT_NE(boat, nullptr) << "a rainy morning in a thriving town brings the boat";
    const vec3 at = boat->object().position();
    const ivec2 chunk{static_cast<int>(at.x / 20), static_cast<int>(at.z / 20)};
    EXPECT_TRUE(MarketPlaceManager::checkIfChunkCanHaveBoat(chunk.x, chunk.y)) << "moored in open deep water";
    EXPECT_NE(NPCManager::getNPCMapAgentForNPC(kTrader), nullptr) << "the trader comes with the boat";
    // A second wet morning keeps the one boat.
    MarketPlaceManager::checkForSpecialVisitors(world.day);
    game.step(5);
    EXPECT_EQ(Scene::current().findObjectsOfType<TradersBoat>().size(), 1u);

    // Through the cabin door and back out: the cabin shows, then the water beside the hull.
    EntryExit& door = *boat->door->get<EntryExit>();
    ASSERT_TRUE(door.linkedTo) << "the boat's door leads nowhere";
    EXPECT_EQ(cabin->boatEntry.get(), &door);
    const vec3 beside = door.object().position() + door.object().forward() * 3.0f;
    stage.player().object().setPosition(beside);
    game.step(10);
    CameraController::control->moveToFollowing(false);
    game.step(20);
    game.screenshot("town_traders_boat");
    door.passThrough();
    game.step(30);
    EXPECT_TRUE(ChunkLoader::instance()->inside);
    BuildingInterior* room = cabin->object().get<BuildingInterior>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->room()->activeInHierarchy());
    const vec3 p = stage.player().object().position() - room->object().position();
    EXPECT_LT(glm::length(vec2(p.x, p.z)), room->depth + room->width) << "the player arrived outside the cabin";
    EXPECT_NEAR(p.y, 0, 1.5f);
    game.screenshot("town_traders_boat_inside");
    room->insideDoor()->passThrough();
    game.step(30);
    EXPECT_FALSE(ChunkLoader::instance()->inside);
    EXPECT_LT(glm::distance(stage.player().object().position(), door.object().position()), 4.0f);

    // A dry morning sends it away.
    setMorning(false);
    MarketPlaceManager::checkForSpecialVisitors(world.day);
    game.step(5);
    EXPECT_EQ(TradersBoat::moored(), nullptr);

    // One tile at the surface spoils a chunk for mooring.
    const ivec2 corner{10 * chunk.x + 4, 10 * chunk.y + 7};
    const int height = world.heightMap(corner.x, corner.y);
    world.heightMap(corner.x, corner.y) = 0;
    EXPECT_FALSE(MarketPlaceManager::checkIfChunkCanHaveBoat(chunk.x, chunk.y));
    world.heightMap(corner.x, corner.y) = height;
}

TEST(MarketStands, TheTentShowsTheStallOfTheDaysVisitor) {
    FaultWatch faults;
    PlayerStage stage(2032, true);
    startGame(stage);
    ASSERT_TRUE(stage.ready() && stage.placeInOpen(8));
    WorldManager& world = *WorldManager::instance();
    const ivec2 tent = WorldManager::tileOf(stage.player().object().position()) + ivec2(-1, 4);
    const int market = ObjectTables::objectId("marketTent");
    world.settingsOf(market)->placeMultiTiledObject(tent.x, tent.y, 1);
    world.refreshTileObjectsOnChunksInUse(tent.x, tent.y, false);
    stage.player().object().setEulerAngles({0, 0, 0});
    CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    stage.game().step(20);
    const TileObjectView* view = world.findTileObjectInUse(tent.x, tent.y);
    ASSERT_NE(view, nullptr);
    const auto* look = view->object().get<ShowObjectOnStatusChange>();
    ASSERT_NE(look, nullptr) << "the tent shows no stall";
    // Every visitor the market can have has a stall of its own: the status is the visitor's number plus one.
    for (const int visitor : {-1, 0, 1, 2, 3, 4, 7, 8, 9, 12, 13, 14}) {
        const int status = visitor + 1;
        ASSERT_LT(status, static_cast<int>(look->objectsToShow.size())) << "no stall for visitor " << visitor;
        NetworkMapSharer::Instance->RpcGiveOnTileStatus(status, tent.x, tent.y);
        stage.game().step(40);
        EXPECT_FALSE(ChunkLoader::instance()->inside) << "the player should watch from outside";
        for (std::size_t i = 0; i < look->objectsToShow.size(); ++i)
            EXPECT_EQ(look->objectsToShow[i]->localScale().x > 0.5f, static_cast<int>(i) == status)
                << "visitor " << visitor << ", stall " << i;
        if (visitor == -1 || visitor == 1 || visitor == 13)
            stage.game().screenshot(fmt::format("market_stall_{}", status));
    }
}

} // namespace
} // namespace fm::test
