// A player walks into a cottage by real input, furnishes it, covers the walls and the floor, takes the
// furniture back and walks out again; the inside and the outside switch with the door. Screenshots of
// the furnished room are left in build/shots.
#include "OpenSite.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/FaultWatch.h"
#include "time/weather/WeatherManager.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseManager.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "items/catalogue/InventoryItem.h"
#include "town/doors/MatchInteriorWalls.h"
#include <gtest/gtest.h>

namespace fm::test {
namespace {

class HouseInside : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_unique<PlayerStage>(2026, true);
        const ivec2 at = openGround(*stage);
        ASSERT_NE(at, ivec2(-1, -1));
        WorldManager& world = *WorldManager::instance();
        // The cottage stands north of the player, its door (on its -z side) facing the player.
        house = at + ivec2(-1, 2);
        const int cottage = ObjectTables::objectId("guestCottage");
        ASSERT_GE(cottage, 0);
        world.settingsOf(cottage)->placeMultiTiledObject(house.x, house.y, 1);
        world.onTileStatusMap(house.x, house.y) = 0;
        world.refreshTileObjectsOnChunksInUse(house.x, house.y, false);
        stage->game().step(10);
        ASSERT_NE(HouseManager::manage->findHousesOnDisplay(house.x, house.y), nullptr);
        me().object().setEulerAngles({0, 0, 0});
        // Walking is along the camera's view: it looks north, as the player does.
        CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    }
    void TearDown() override { stage.reset(); }

    CharMovement& me() { return stage->player(); }
    CharInteract& hands() { return *me().object().get<CharInteract>(); }
    Game& game() { return stage->game(); }
    DisplayPlayerHouseTiles& display() { return *HouseManager::manage->findHousesOnDisplay(house.x, house.y); }
    HouseDetails& interior() { return HouseManager::manage->getHouseInfo(house.x, house.y); }
    bool inside() const { return stage && stage->player().object().position().y < -11; }

    /// Walks forward (the real key) until `done`, at most `frames`.
    bool walkUntil(const std::function<bool()>& done, int frames, const char* key = "<Keyboard>/w") {
        game().hold(key, true);
        const bool ok = game().waitFor(done, frames);
        game().hold(key, false);
        game().step(5);
        return ok;
    }
    /// Holds one of an item in the first pocket slot and selects it.
    void hold(const char* key) {
        Inventory& pockets = *Inventory::instance();
        pockets.invSlots[0].updateSlotContentsAndRefresh(pockets.idOfKey(key), 1);
        pockets.selectedSlot = 0;
        pockets.equipNewSelectedSlot();
        game().step(5);
    }
    void press(const char* path) {
        game().hold(path, true);
        game().step(2);
        game().hold(path, false);
        game().step(20);
    }

    FaultWatch faults;
    std::unique_ptr<PlayerStage> stage;
    ivec2 house{0};
};

TEST_F(HouseInside, APlayerWalksInFurnishesCoversAndWalksOut) {
    Inventory& pockets = *Inventory::instance();
    ASSERT_TRUE(walkUntil([&] { return inside(); }, 600)) << "the cottage's door never took the player in";
    EXPECT_TRUE(hands().IsInside());
    EXPECT_TRUE(ChunkLoader::instance()->inside);
    EXPECT_TRUE(WeatherManager::Instance->IsMyPlayerInside);
    EXPECT_TRUE(display().interior->activeInHierarchy());
    EXPECT_EQ(pockets.wallSlot.itemNo, HouseDetails::defaultWall);
    EXPECT_EQ(pockets.floorSlot.itemNo, HouseDetails::defaultFloor);
    game().step(30);

    // A chair goes down on the cell in front.
    hold("pineChair");
    const ivec2 aimed = hands().selectedTile;
    press("<Mouse>/leftButton");
    const int chair = ObjectTables::objectId("pineChairPlaced");
    ASSERT_TRUE(game().waitFor([&] { return interior().houseMapOnTile(aimed.x, aimed.y) == chair; }, 60))
        << "the chair was not put down at (" << aimed.x << ", " << aimed.y << ")";
    EXPECT_EQ(pockets.invSlots[0].itemNo, -1) << "the chair was used up";
    ASSERT_NE(display().viewAt(aimed.x, aimed.y), nullptr);
    EXPECT_EQ(display().viewAt(aimed.x, aimed.y)->tileObjectId, chair);

    // A panel of the chair dressed as wall (as a piece standing against the wall would be).
    MeshRenderer* panel = display().viewAt(aimed.x, aimed.y)->object().getInChildren<MeshRenderer>();
    ASSERT_NE(panel, nullptr);
    display().viewAt(aimed.x, aimed.y)->object().add<MatchInteriorWalls>()->myRens = {Ref<MeshRenderer>(panel)};

    // New wallpaper goes up; the cream one it replaces comes back into the pockets.
    hold("roseWallpaper");
    press("<Mouse>/leftButton");
    const int rose = pockets.idOfKey("roseWallpaper");
    ASSERT_TRUE(game().waitFor([&] { return interior().wall == rose; }, 60));
    // The walls hang the paper in its colour, and so does the piece dressed as wall.
    const std::shared_ptr<Material> paper = display().wallMesh->sharedMaterials.at(0);
    EXPECT_EQ(paper->mainColour(), vec4(hexColour(Inventory::instance()->item(rose)->equipable->pathMaterial), 1));
    EXPECT_EQ(panel->sharedMaterials.at(0), paper);
    EXPECT_EQ(pockets.wallSlot.itemNo, rose);
    EXPECT_TRUE(pockets.getAmountOfItemInAllSlots(HouseDetails::defaultWall) >= 1);
    hold("checkFlooring");
    press("<Mouse>/leftButton");
    ASSERT_TRUE(game().waitFor([&] { return interior().floor == pockets.idOfKey("checkFlooring"); }, 60));
    game().step(30);
    game().screenshot("house_inside_furnished");

    // The chair comes back up with the pick-up key.
    pockets.invSlots[0].empty();
    pockets.equipNewSelectedSlot();
    game().step(5);
    press("<Keyboard>/e");
    ASSERT_TRUE(game().waitFor([&] { return interior().houseMapOnTile(aimed.x, aimed.y) == HouseDetails::empty; }, 60));
    EXPECT_EQ(display().viewAt(aimed.x, aimed.y), nullptr);
    // It comes back as a drop on the room's floor, which the player picks up like any other.
    const int chairItem = pockets.idOfKey("pineChair");
    EXPECT_TRUE(game().waitFor(
        [&] {
            if (pockets.getAmountOfItemInAllSlots(chairItem) > 0) return true;
            for (DroppedItem* drop : Scene::current().findObjectsOfType<DroppedItem>())
                if (drop->myItemId.get() == chairItem && drop->insideHouse == house &&
                    drop->object().position().y < -11)
                    return true;
            return false;
        },
        120))
        << "the chair never came back inside the house";

    // Back toward the camera, the player walks out through the inside door.
    ASSERT_TRUE(walkUntil([&] { return !inside(); }, 600, "<Keyboard>/s"))
        << "the inside door never let the player out";
    EXPECT_FALSE(hands().IsInside());
    EXPECT_FALSE(ChunkLoader::instance()->inside);
    EXPECT_FALSE(WeatherManager::Instance->IsMyPlayerInside);
    EXPECT_FALSE(display().interior->activeInHierarchy());
    EXPECT_EQ(display().viewAt(aimed.x, aimed.y), nullptr);
    game().step(20);
    game().screenshot("house_outside_after");
}

// Inside, what is held shows as a ghost where one use would put it: on the cell in front, green while
// it fits there; and a small thing aimed at a table on the table's nearest place, red once that place
// is taken.
TEST_F(HouseInside, TheGhostStandsOnTheAimedCellAndOnATablesPlace) {
    ASSERT_TRUE(walkUntil([&] { return inside(); }, 600)) << "the cottage's door never took the player in";
    game().step(30);
    CharInteract& me = hands();
    const auto ghostAt = [&](vec3 at) {
        return game().waitFor([&] { return me.previewObject && glm::length(me.previewObject->position() - at) < 0.3f; },
                              60);
    };
    hold("pineTable");
    const ivec2 aimed = me.selectedTile;
    ASSERT_TRUE(ghostAt(me.playerHouseOrigin + vec3(2.0f * aimed.x, 0, 2.0f * aimed.y)))
        << "the table's ghost stands on the cell in front";
    EXPECT_TRUE(me.previewCanPlace);
    press("<Mouse>/leftButton");
    const int table = ObjectTables::objectId("pineTablePlaced");
    ASSERT_TRUE(game().waitFor([&] { return interior().houseMapOnTile(aimed.x, aimed.y) == table; }, 60));
    ASSERT_TRUE(game().waitFor([&] { return display().viewAt(aimed.x, aimed.y) != nullptr; }, 60));

    const TileObjectSettings& tableRules = *WorldManager::instance()->settingsOf(table);
    const auto placeAimed = [&] {
        const Object& shown = display().viewAt(aimed.x, aimed.y)->object();
        const int place = ItemOnTopManager::closestPlace(tableRules, &shown, aimed.x, aimed.y, me.aimPoint(), nullptr);
        return std::pair(place, ItemOnTopManager::placePosition(tableRules, &shown, aimed.x, aimed.y, place));
    };
    hold("flowerVase");
    const auto [place, spot] = placeAimed();
    ASSERT_TRUE(ghostAt(spot)) << "the vase's ghost stands on the table's place " << place;
    EXPECT_TRUE(me.previewCanPlace);
    game().step(30);
    game().screenshot("house_inside_ghost_on_table");
    press("<Mouse>/leftButton");
    ASSERT_TRUE(game().waitFor(
        [&] { return ItemOnTopManager::manage->getItemOnTopInPosition(place, aimed.x, aimed.y, house.x, house.y); },
        60));
    hold("teaSet");
    ASSERT_TRUE(ghostAt(spot));
    EXPECT_FALSE(me.previewCanPlace) << "red over the vase that holds the place";
    // Empty hands show nothing.
    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[0].empty();
    pockets.equipNewSelectedSlot();
    game().step(5);
    EXPECT_FALSE(me.previewObject);
}

} // namespace
} // namespace fm::test
