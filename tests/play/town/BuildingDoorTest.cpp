// A town building's door by real input: a player walks up to the general store while its keeper is at
// work; the leaf swings open, the door takes them into the furnished shop (indoor light, the shop's
// tune, the town remembering the building) and back out again. After hours the same walk finds the
// leaf shut with the closed board on it, and nobody is let in. Screenshots land in build/shots.
#include "OpenSite.h"
#include "engine/physics/Rigidbody.h"
#include "presentation/camera/CameraController.h"
#include "presentation/music/MusicManager.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCDetails.h"
#include "residents/schedule/NPCSchedual.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherManager.h"
#include "town/TownManager.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/DoorOpen.h"
#include "town/doors/EntryExit.h"
#include "town/doors/InteriorWorkTable.h"
#include "town/doors/LoadBuildingInsides.h"
#include "town/doors/OpenThunderboxDoor.h"
#include "trade/crafting/CraftingManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kGrocer = 1;

class BuildingDoor : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_unique<PlayerStage>(2027, true);
        const ivec2 at = openGround(*stage);
        ASSERT_NE(at, ivec2(-1, -1));
        WorldManager& world = *WorldManager::instance();
        // The store stands north of the player, its door (on its -z side) facing the player.
        shop = at + ivec2(-1, 2);
        const int store = ObjectTables::objectId(buildingKey());
        ASSERT_GE(store, 0);
        world.settingsOf(store)->placeMultiTiledObject(shop.x, shop.y, 1);
        world.refreshTileObjectsOnChunksInUse(shop.x, shop.y, false);
        stage->game().step(10);
        me().object().setEulerAngles({0, 0, 0});
        CameraController::control->object().setRotation(quat(1, 0, 0, 0));
        start = me().object().position();
    }
    void TearDown() override { stage.reset(); }
    virtual const char* buildingKey() const { return "generalStore"; }

    CharMovement& me() { return stage->player(); }
    Game& game() { return stage->game(); }
    bool inside() const { return stage && stage->player().object().position().y < -11; }

    LoadBuildingInsides* building() {
        for (TileObjectView* view : Scene::current().findObjectsOfType<TileObjectView>())
            if (view->xPos == shop.x && view->yPos == shop.y)
                if (auto* inside = view->object().get<LoadBuildingInsides>()) return inside;
        return nullptr;
    }
    DoorOpen* leaf() {
        LoadBuildingInsides* b = building();
        return b && b->outsideDoor ? b->outsideDoor->getInChildren<DoorOpen>(true) : nullptr;
    }
    BuildingInterior* room() { return LoadBuildingInsides::interiorFor(shop.x, shop.y, "InteriorGeneralStore"); }

    /// The keeper is at work (or not) this hour of a working day.
    void setHour(int hour) {
        const NPCDetails* grocer = NPCDetails::get(kGrocer);
        ASSERT_NE(grocer, nullptr);
        NPCSchedual::of(kGrocer)->todaysSchedual = grocer->dailySchedual;
        WorldManager::instance()->day = 2;
        RealWorldTimeLight::time->currentHour = hour;
    }
    bool walkUntil(const std::function<bool()>& done, int frames, const char* key) {
        game().hold(key, true);
        const bool ok = game().waitFor(done, frames);
        game().hold(key, false);
        game().step(5);
        return ok;
    }

    FaultWatch faults;
    std::unique_ptr<PlayerStage> stage;
    ivec2 shop{0};
    vec3 start{0};
};

TEST_F(BuildingDoor, AnOpenShopTakesThePlayerInAndOutAndAShutOneStaysShut) {
    ASSERT_NE(building(), nullptr) << "the store has no inside";
    ASSERT_NE(leaf(), nullptr);
    ASSERT_NE(room(), nullptr);
    setHour(10);
    // The leaf swings open as the player comes up to it, and the doorway takes them in.
    bool leafOpened = false;
    ASSERT_TRUE(walkUntil(
        [&] {
            leafOpened = leafOpened || leaf()->isOpen;
            return inside();
        },
        600, "<Keyboard>/w"))
        << "the store's door never took the player in";
    EXPECT_TRUE(leafOpened);
    EXPECT_TRUE(ChunkLoader::instance()->inside);
    EXPECT_TRUE(WeatherManager::Instance->IsMyPlayerInside);
    EXPECT_TRUE(room()->room()->activeInHierarchy());
    EXPECT_EQ(EntryExit::savedInside(), shop) << "the town remembers the building the player is in";
    EXPECT_TRUE(MusicManager::manage->inside);
    EXPECT_TRUE(MusicManager::manage->m_insideMusic.isCurrentClipPlaying("music/indoor_general_store.json"));
    // Standing on the shop's floor, inside the room's walls.
    const vec3 p = me().object().position() - room()->object().position();
    EXPECT_NEAR(p.y, 0, 1.2f);
    EXPECT_LT(std::abs(p.x), room()->width / 2);
    game().step(40);
    game().screenshot("building_general_store_inside");

    // Back through the way out: outside again, the room hidden and the town's record cleared.
    ASSERT_TRUE(walkUntil([&] { return !inside(); }, 600, "<Keyboard>/s")) << "the way out never let the player out";
    game().step(20);
    EXPECT_FALSE(ChunkLoader::instance()->inside);
    EXPECT_FALSE(WeatherManager::Instance->IsMyPlayerInside);
    EXPECT_FALSE(room()->room()->activeInHierarchy());
    EXPECT_EQ(EntryExit::savedInside(), ivec2(-1, -1));
    // The player comes out on the doorstep, in the open doorway, without being carried straight back
    // in; a few steps on, the leaf shuts behind them.
    EXPECT_TRUE(leaf()->isOpen) << "the player stands in the doorway";
    walkUntil([] { return false; }, 40, "<Keyboard>/s");
    EXPECT_FALSE(inside());
    game().step(60);
    EXPECT_FALSE(leaf()->isOpen) << "the leaf shuts behind the player";

    // After hours the leaf stays shut with its board up, and walking into the doorway does nothing.
    setHour(20);
    walkUntil([&] { return inside(); }, 240, "<Keyboard>/w");
    EXPECT_FALSE(inside()) << "a closed shop let the player in";
    EXPECT_FALSE(leaf()->isOpen);
    ASSERT_TRUE(leaf()->signToShowOnClose);
    EXPECT_TRUE(leaf()->signToShowOnClose->activeInHierarchy()) << "the closed board shows";
    game().screenshot("building_general_store_closed");

    // At opening time the board comes down for the player standing at the door, and stepping back and
    // into the doorway again takes them in.
    setHour(10);
    EXPECT_TRUE(game().waitFor([&] { return !leaf()->signToShowOnClose->activeSelf(); }, 60));
    walkUntil([] { return false; }, 40, "<Keyboard>/s");
    EXPECT_TRUE(walkUntil([&] { return inside(); }, 240, "<Keyboard>/w"));
}

// The base tent's bench is a crafting table: walking up to it inside the tent and pressing the
// interact key opens the crafting list, as the bench on the island does.
class BaseTentBench : public BuildingDoor {
protected:
    const char* buildingKey() const override { return "baseTent"; }
};

TEST_F(BaseTentBench, TheBenchInsideTheTentOpensTheCraftingList) {
    ASSERT_TRUE(walkUntil([&] { return inside(); }, 600, "<Keyboard>/w")) << "the tent never took the player in";
    game().step(20);
    ASSERT_TRUE(walkUntil([&] { return InteriorWorkTable::ahead(me().object()) != nullptr; }, 600, "<Keyboard>/w"))
        << "the bench stands at the back of the tent";
    EXPECT_FALSE(CraftingManager::manage->craftMenuOpen);
    game().hold("<Keyboard>/f", true);
    game().step(30);
    game().hold("<Keyboard>/f", false);
    ASSERT_TRUE(game().waitFor([] { return CraftingManager::manage->craftMenuOpen; }, 120));
    game().step(20);
    game().screenshot("building_base_tent_bench");
}

// A garden privy's door swings open for the player walking up to it and shuts as they step away.
class GardenPrivy : public BuildingDoor {
protected:
    const char* buildingKey() const override { return "gardenPrivyPlaced"; }
    OpenThunderboxDoor* door() {
        const TileObjectView* view = WorldManager::instance()->findTileObjectInUse(shop.x, shop.y);
        return view ? view->object().getInChildren<OpenThunderboxDoor>(true) : nullptr;
    }
};

TEST_F(GardenPrivy, ItsDoorOpensForThePlayerAtItAndShutsBehindThem) {
    ASSERT_NE(door(), nullptr) << "the privy has no door";
    ASSERT_TRUE(door()->doorToSwing);
    // Lined up with the doorway, a few steps south of it.
    const vec3 doorway = door()->object().position();
    const vec3 from{doorway.x, me().object().position().y, doorway.z - 4};
    me().object().setPosition(from);
    if (Rigidbody* body = me().MyRigidBody.get()) body->teleport(from);
    game().step(10);
    EXPECT_FALSE(door()->isOpen());
    ASSERT_TRUE(walkUntil([&] { return door()->isOpen(); }, 300, "<Keyboard>/w")) << "the door never opened";
    EXPECT_EQ(door()->inCollider.get(), &me().object());
    game().step(30);
    EXPECT_NEAR(door()->doorToSwing->localEulerAngles().y, 360 + OpenThunderboxDoor::kOpenDegrees, 1.0f);
    game().screenshot("town_privy_open");
    ASSERT_TRUE(walkUntil([&] { return !door()->isOpen(); }, 300, "<Keyboard>/s")) << "the door never shut";
    EXPECT_FALSE(door()->inCollider);
}

} // namespace
} // namespace fm::test
