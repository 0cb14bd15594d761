// One process takes its player into the town hall and is stopped the way the desktop stops it while
// standing inside. A second process loads the island from the title: the town remembers the hall the
// player was in, and a player standing in its room finds the room shown and everything indoors.
#include "../saves/SaveStage.h"
#include "IndoorsStage.h"
#include "engine/physics/Rigidbody.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "time/weather/WeatherManager.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/EntryExit.h"
#include "town/doors/LoadBuildingInsides.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

CharMovement* me() { return NetworkMapSharer::Instance ? NetworkMapSharer::Instance->localChar.get() : nullptr; }

EntryExit* hallDoor(ivec2 hall) {
    for (TileObjectView* view : Scene::current().findObjectsOfType<TileObjectView>())
        if (view->xPos == hall.x && view->yPos == hall.y)
            if (auto* inside = view->object().get<LoadBuildingInsides>(); inside && inside->outsideDoor)
                return inside->outsideDoor->get<EntryExit>();
    return nullptr;
}

void playAndQuit() {
    Game game(firstRunGame());
    if (!startFirstRun(game)) return;
    CharMovement& player = *me();
    const ivec2 hall = placeBuildingBy(game, player, "townHall");
    EntryExit* door = hallDoor(hall);
    if (!door) return failFirstRun("the hall has no door");
    if (!takenInThrough(game, player, *door)) return failFirstRun("the door took nobody in");
    game.step(30);
    PeerChild::get().report("hall", std::to_string(hall.x) + " " + std::to_string(hall.y));
    stopAsTheDesktopDoes(game);
}

TEST(BuildingSave, APlayerSavedInsideTheTownHallIsInsideItAfterLoading) {
    if (peerRole() == "firstRun") return playAndQuit();
    FaultWatch faults;
    TempFolder home;
    std::string where;
    ASSERT_NO_FATAL_FAILURE(playFirstRun(home.path(), "hall", &where));
    ivec2 hall(0);
    ASSERT_EQ(std::sscanf(where.c_str(), "%d %d", &hall.x, &hall.y), 2) << where;

    Game game({.drawing = true, .home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(60);
    EXPECT_EQ(EntryExit::savedInside(), hall) << "the town remembers the building the player was in";
    ASSERT_TRUE(game.waitFor([&] { return hallDoor(hall) != nullptr; }, 300)) << "the hall is not shown";
    BuildingInterior* room = LoadBuildingInsides::interiorFor(hall.x, hall.y, "InteriorTownHall");
    ASSERT_NE(room, nullptr);
    CharMovement& player = *me();
    // The town brings a player back where they saved; standing them in the hall as it will, the hall
    // takes them in.
    const vec3 saved = room->object().position() + vec3(0, 1, 3);
    player.object().setPosition(saved);
    if (auto* body = player.MyRigidBody.get()) body->teleport(saved);
    ASSERT_TRUE(game.waitFor([] { return ChunkLoader::instance()->inside; }, 600))
        << "the player loaded at " << player.object().position().y << " is not indoors";
    EXPECT_TRUE(WeatherManager::Instance->IsMyPlayerInside);
    EXPECT_TRUE(room->room()->activeInHierarchy());
    game.step(30);
    EXPECT_GT(player.object().position().y, room->object().position().y - 1) << "standing on the hall's floor";
    // The loading card has gone by the time the picture is taken.
    game.step(300);
    game.screenshot("building_town_hall_loaded_inside");
}

} // namespace
} // namespace fm::test
