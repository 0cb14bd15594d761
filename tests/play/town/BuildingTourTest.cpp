// Every town building in turn stands in front of the player: its door takes the player into its own
// furnished room, lit and with its tune, and the way out brings them back in front of it. A picture of
// each building and each room lands in build/shots.
#include "OpenSite.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"
#include "presentation/music/MusicManager.h"
#include "support/FaultWatch.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/EntryExit.h"
#include "town/doors/LoadBuildingInsides.h"
#include "town/doors/OpenStand.h"
#include "town/special/ShowTownName.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(BuildingTour, EveryTownBuildingsDoorLeadsIntoItsOwnRoomAndBackOut) {
    FaultWatch faults;
    PlayerStage stage(2028, true);
    const ivec2 at = openBuildingSite(stage);
    ASSERT_GE(at.x, 0);
    Game& game = stage.game();
    CharMovement& player = stage.player();
    WorldManager& world = *WorldManager::instance();
    const vec3 stand = player.object().position();
    int toured = 0;
    for (const TileObjectSettings& rules : world.allObjectSettings) {
        // The places in the open (the band stand, the well) have no door; their own scenario walks them.
        if (!rules.tileObjectLoadInside.any() || OpenStand::standTemplate(rules.tileObjectLoadInside.shopFloor))
            continue;
        SCOPED_TRACE(rules.key);
        rules.placeMultiTiledObject(at.x, at.y, 1);
        world.refreshTileObjectsOnChunksInUse(at.x, at.y, false);
        LoadBuildingInsides* building = nullptr;
        ASSERT_TRUE(game.waitFor(
            [&] {
                for (TileObjectView* view : Scene::current().findObjectsOfType<TileObjectView>())
                    if (view->xPos == at.x && view->yPos == at.y && view->tileObjectId == rules.tileObjectId)
                        building = view->object().get<LoadBuildingInsides>();
                return building && building->outsideDoor;
            },
            60));
        // The town hall carries the island's name for anyone walking up to it.
        if (rules.key == "townHall") {
            const ShowTownName* name = building->object().get<ShowTownName>();
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->shownName(), NetworkMapSharer::Instance->islandName.get());
            EXPECT_FALSE(name->shownName().empty());
        }
        EntryExit& door = *building->outsideDoor->get<EntryExit>();
        BuildingInterior* room = LoadBuildingInsides::interiorFor(at.x, at.y, rules.tileObjectLoadInside.shopFloor);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(door.interiorToTurnOnOrOff.get(), room->room()) << "the door leads into another building's room";
        ASSERT_TRUE(door.linkedTo && door.linkedTo->get<EntryExit>()) << "a door with no way back";
        player.object().setEulerAngles({0, 0, 0});
        CameraController::control->object().setRotation(quat(1, 0, 0, 0));
        game.step(20);
        game.screenshot("building_" + rules.key);

        door.passThrough();
        game.step(30);
        EXPECT_TRUE(ChunkLoader::instance()->inside);
        EXPECT_TRUE(room->room()->activeInHierarchy());
        EXPECT_EQ(EntryExit::savedInside(), at);
        const vec3 p = player.object().position() - room->object().position();
        EXPECT_LT(std::abs(p.x), room->width / 2) << "the player arrived outside the room's walls";
        EXPECT_GT(p.z, 0);
        EXPECT_LT(p.z, room->depth);
        if (room->music > 0 && !room->noMusic) {
            EXPECT_TRUE(MusicManager::manage->m_insideMusic.isCurrentClipPlaying(
                MusicManager::manage->pathShopMusic.at(static_cast<std::size_t>(room->music))));
        }
        game.screenshot("building_" + rules.key + "_inside");

        door.linkedTo->get<EntryExit>()->passThrough();
        game.step(30);
        EXPECT_FALSE(ChunkLoader::instance()->inside);
        EXPECT_FALSE(room->room()->activeInHierarchy());
        EXPECT_LT(glm::distance(player.object().position(), door.object().position()), 3.0f)
            << "the way out leaves the player in front of the building";
        // The next building takes the same ground.
        for (int dy = 0; dy < rules.ySize; ++dy)
            for (int dx = 0; dx < rules.xSize; ++dx) world.onTileMap(at.x + dx, at.y + dy) = -1;
        world.refreshTileObjectsOnChunksInUse(at.x, at.y, false);
        player.object().setPosition(stand);
        game.step(5);
        ++toured;
    }
    EXPECT_GE(toured, 21) << "every town building has a way in";
}

} // namespace
} // namespace fm::test
