// One process walks into a cottage, furnishes it and covers its walls by real input, and is stopped the
// way the desktop stops it while standing inside. A second process loads the island from the title:
// the interior is as it was left, and a player standing in the room finds everything switched inside.
#include "../saves/SaveStage.h"
#include "IndoorsStage.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "town/doors/EntryExit.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseManager.h"
#include "world/objects/ObjectTables.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

CharMovement* me() { return NetworkMapSharer::Instance ? NetworkMapSharer::Instance->localChar.get() : nullptr; }

void press(Game& game, const char* path) {
    game.hold(path, true);
    game.step(2);
    game.hold(path, false);
    game.step(20);
}

void playAndQuit() {
    Game game(firstRunGame());
    if (!startFirstRun(game)) return;
    CharMovement& player = *me();
    const ivec2 house = placeBuildingBy(game, player, "guestCottage");
    DisplayPlayerHouseTiles* display = HouseManager::manage->findHousesOnDisplay(house.x, house.y);
    EntryExit* door = display && display->outsideDoor ? display->outsideDoor->get<EntryExit>() : nullptr;
    if (!door) return failFirstRun("the cottage has no door");
    if (!takenInThrough(game, player, *door)) return failFirstRun("the door took nobody in");
    game.step(20);
    Inventory& pockets = *Inventory::instance();
    for (const char* key : {"pineChair", "lagoonWallpaper"}) {
        pockets.invSlots[0].updateSlotContentsAndRefresh(pockets.idOfKey(key), 1);
        pockets.selectedSlot = 0;
        pockets.equipNewSelectedSlot();
        game.step(5);
        press(game, "<Mouse>/leftButton");
    }
    game.step(60);
    const ivec2 chairAt = player.object().get<CharInteract>()->selectedTile;
    PeerChild::get().report("house", std::to_string(house.x) + " " + std::to_string(house.y) + " " +
                                         std::to_string(chairAt.x) + " " + std::to_string(chairAt.y));
    stopAsTheDesktopDoes(game);
}

TEST(HouseSave, AFurnishedHouseAndThePlayerInsideItComeBackFromTheSave) {
    if (peerRole() == "firstRun") return playAndQuit();
    FaultWatch faults;
    TempFolder home;
    std::string where;
    ASSERT_NO_FATAL_FAILURE(playFirstRun(home.path(), "house", &where));
    int hx = 0, hy = 0, cx = 0, cy = 0;
    ASSERT_EQ(std::sscanf(where.c_str(), "%d %d %d %d", &hx, &hy, &cx, &cy), 4) << where;

    Game game({.drawing = true, .home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(60);
    HouseDetails* house = HouseManager::manage->getHouseInfoIfExists(hx, hy);
    ASSERT_NE(house, nullptr) << "the interior came back";
    EXPECT_EQ(house->houseMapOnTile(cx, cy), ObjectTables::objectId("pineChairPlaced"));
    EXPECT_EQ(house->wall, Inventory::instance()->idOfKey("lagoonWallpaper"));
    CharMovement& player = *me();
    // The town brings a player back where they saved; standing them in the room as it will, the room
    // takes them in.
    {
        DisplayPlayerHouseTiles* shown = HouseManager::manage->findHousesOnDisplay(hx, hy);
        ASSERT_NE(shown, nullptr);
        const vec3 saved = shown->cellPosition(2, 2) + vec3(0, 1, 0);
        player.object().setPosition(saved);
        if (auto* body = player.MyRigidBody.get()) body->teleport(saved);
    }
    ASSERT_TRUE(game.waitFor([&] { return player.object().get<CharInteract>()->IsInside(); }, 600))
        << "the player loaded at " << player.object().position().y << " is not inside the house";
    EXPECT_TRUE(ChunkLoader::instance()->inside);
    DisplayPlayerHouseTiles* display = HouseManager::manage->findHousesOnDisplay(hx, hy);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->interior->activeInHierarchy());
    EXPECT_GT(player.object().position().y, DisplayPlayerHouseTiles::kInteriorHeight - 1) << "standing on the floor";
    game.step(30);
    game.screenshot("house_loaded_inside");
}

} // namespace
} // namespace fm::test
