// The town's recycling box on a new island: it stands by the landing and tells the town its tile; the
// night puts one thing somebody threw away into it, and the player opens it with the interact key and
// finds it there.
#include "../residents/ResidentStage.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/containers/Chest.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/Arrival.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/NightWindow.h"
#include "town/TownManager.h"
#include "ui/loading/LoadingScreen.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace fm::test {
namespace {

// Counts slots rather than amounts: an id of -1 marks an empty slot, so a stack of several counts
// as one.
int itemsIn(const Chest& box) {
    return static_cast<int>(std::count_if(box.itemIds.begin(), box.itemIds.end(), [](int id) { return id != -1; }));
}

TEST(TownRecycling, TheBoxByTheLandingGetsSomethingOvernightAndOpensToThePlayer) {
    FaultWatch faults;
    // Only the variable's presence matters, so even an empty value turns drawing and both
    // screenshots on.
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    Game game({.drawing = pictures});
    ASSERT_TRUE(hostNewIslandFromTitle(game));
    ASSERT_TRUE(game.waitFor([] { return localPlayer() != nullptr; }, 1200));
    const auto step = [&] { game.step(); };
    ASSERT_TRUE(playThroughArrival(step));
    TownManager& town = *TownManager::manage;
    WorldManager& world = *WorldManager::instance();
    const int box = ObjectTables::objectId("recyclingBox");
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    // Gathered only for the failure message below, as offsets from the dock, and before the wait,
    // so it shows what stood there at that moment.
    std::string near;
    for (int dx = -10; dx <= 10; ++dx)
        for (int dy = -10; dy <= 10; ++dy)
            if (world.onTileMap(dock.x + dx, dock.y + dy) == box) near += fmt::format(" {},{}", dx, dy);
    // The first coordinate stays negative until the town has been told a tile, so the position
    // must not be read before this passes.
    ASSERT_TRUE(game.waitFor([&] { return town.recyclingBoxPos[0] >= 0; }, 300))
        << "the box tells the town its tile; boxes by the dock at" << near;
    const auto [x, y] = town.recyclingBoxPos;
    EXPECT_EQ(world.onTileMap(x, y), box);
    // The distance is the sum of both offsets: 6 and 4 pass, 6 and 5 fail. This is tighter than
    // the square scanned above, whose corners are 20 away.
    EXPECT_LE(std::abs(x - dock.x) + std::abs(y - dock.y), 10) << "it stands by the landing";

    // The night puts something in it.
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    // Read before the night starts, since morning is recognised by the counter rising above this
    // value.
    const int day = sharer.daysChanged;
    int asked = 0;
    world.nextDay();
    const auto morning = [&] { return sharer.daysChanged > day && !sharer.sleeping; };
    // Gives up after 12000 rounds, so the assertion after the loop tells a finished night from one
    // that ran out.
    for (int i = 0; i < 60 * 200 && !morning(); ++i) stepConfirmingTheNight(step, asked);
    ASSERT_TRUE(morning());
    // The morning's saving card goes before the box is opened.
    game.waitFor(
        [] {
            const LoadingScreen* loading = Scene::current().findObjectOfType<LoadingScreen>();
            return !(loading && loading->showing());
        },
        900);
    ASSERT_NE(world.day, 4) << "the box is only emptied on the fourth day of the week";
    Chest* inBox = ContainerManager::manage->findChest(x, y, -1, -1);
    ASSERT_TRUE(inBox);
    EXPECT_EQ(itemsIn(*inBox), 1);

    // Stood before it, the interact key opens it on that one thing.
    CharMovement& player = *localPlayer();
    const float ground = std::max(static_cast<float>(world.heightMap(x, y)), 1.0f);
    // Tiles are 2 units wide, so this is one tile south of the box: tile (10, 20) at height 1
    // gives (20, 2, 38), and facing +z looks at the box.
    const vec3 front{2.0f * x, ground + 1.0f, 2.0f * y - 2.0f};
    // Object and body are both reset before each step, so neither drifts from the spot before the
    // key is pressed.
    for (int i = 0; i < 30; ++i) {
        player.object().setPosition(front);
        player.object().setRotation(math::lookRotation(vec3(0, 0, 1)));
        if (Rigidbody* body = player.MyRigidBody.get()) {
            body->teleport(front);
            body->moveRotation(math::lookRotation(vec3(0, 0, 1)));
        }
        game.step();
    }
    if (pictures) game.screenshot("town_recycling_box_outside");
    pressInteract(step);
    ChestWindow& window = *ChestWindow::chests;
    ASSERT_TRUE(game.waitFor([&] { return window.chestWindowOpen; }, 120));
    // The same chest object as counted above, so the single item found there is what the window
    // has open.
    EXPECT_EQ(window.currentlyOpenedChest, inBox);
    game.step(20);
    if (pictures) game.screenshot("town_recycling_box");
}

} // namespace
} // namespace fm::test
