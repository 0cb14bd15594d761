// Things on a table are kept with the island: the player sets a vase on a table by real input and a
// tea set beside it, the game is saved and loaded again from the title, and the table shows both as
// they were, turned as they were put down; the pick-up key then takes the nearer one off and it lands
// at the table. Pictures of the laid table before and after go under build/shots/.
#include "../saves/SaveStage.h"
#include "ReshapeStage.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnTop.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

int shownOn(ivec2 t, int place) {
    TileObjectView* table = WorldManager::instance()->findTileObjectInUse(t.x, t.y);
    auto* shows = table ? table->object().get<ShowObjectOnTop>() : nullptr;
    TileObjectView* thing = shows ? shows->shownOn(place) : nullptr;
    return thing ? thing->tileObjectId : -1;
}

TEST(FurnitureTopsSave, ThingsOnATableSurviveASaveAndLoadAndComeOffByThePickUpKey) {
    FaultWatch faults;
    TempFolder home;
    int vase = -1, teaSet = -1;
    ivec2 table{-1};
    std::vector<ItemOnTop> laid;
    {
        Game game({.drawing = true, .home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Wren"));
        vase = ObjectTables::objectId("flowerVasePlaced");
        teaSet = ObjectTables::objectId("teaSetPlaced");
        const Frame frame = [&] { game.step(); };
        CharMovement& player = *NetworkMapSharer::Instance->localChar;
        auto& sharer = *NetworkMapSharer::Instance;
        const ivec2 near = WorldManager::tileOf(player.object().position()) + ivec2(4, 0);
        table = findTile(near, [](ivec2 t) { return openBox(t - ivec2(1, 0), 2, 1); });
        ASSERT_NE(table, ivec2(-1));
        sharer.RpcSetRotation(table.x, table.y, 1);
        sharer.RpcUpdateOnTileObject(ObjectTables::objectId("pineTablePlaced"), table.x, table.y);
        ASSERT_TRUE(standWestOf(frame, player, table));
        ASSERT_TRUE(game.waitFor([&] { return WorldManager::instance()->findTileObjectInUse(table.x, table.y); }));
        // Aimed squarely at the table's middle, both places lie equally near and the smallest nudge picks
        // either: the player stands a little towards one so that every aim below picks the same place.
        ASSERT_TRUE(standFacingEast(frame, player, player.object().position() + vec3(0, 0, 0.3f)));

        holdItem("flowerVase", 1);
        game.step(5);
        CharInteract& interact = *CharInteract::local();
        ASSERT_TRUE(interact.previewObject) << "the vase's ghost stands on the table";
        EXPECT_TRUE(interact.previewCanPlace);
        if (CameraController* cam = CameraController::control) cam->camDistance = 6;
        game.step(60);
        EXPECT_TRUE(game.screenshot("ontop_ghost_on_table"));
        pressUse(frame);
        ASSERT_TRUE(game.waitFor([&] { return ItemOnTopManager::manage->hasItemsOnTop(table.x, table.y); }, 300));
        const int place = ItemOnTopManager::manage->onTopItems.front().onTopPosition;
        // The tea set's ghost stands at the place aimed at, red over the vase that holds it.
        holdItem("teaSet", 1);
        game.step(5);
        ASSERT_TRUE(interact.previewObject);
        EXPECT_FALSE(interact.previewCanPlace);
        const TileObjectSettings& tableRules =
            *WorldManager::instance()->settingsOf(ObjectTables::objectId("pineTablePlaced"));
        const vec3 taken = ItemOnTopManager::placePosition(tableRules, nullptr, table.x, table.y, place);
        EXPECT_LT(glm::length(interact.previewObject->position() - taken), 0.3f);
        game.step(60);
        EXPECT_TRUE(game.screenshot("ontop_ghost_over_vase"));
        interact.CmdPlaceItemOnTopOf(teaSet, 1 - place, 0, 2, table.x, table.y);
        ASSERT_TRUE(game.waitFor([&] { return shownOn(table, 1 - place) == teaSet; }, 120));
        EXPECT_EQ(shownOn(table, place), vase);
        if (CameraController* cam = CameraController::control) cam->camDistance = 6;
        game.step(90);
        EXPECT_TRUE(game.screenshot("ontop_table"));
        laid = ItemOnTopManager::manage->onTopItems;
        ASSERT_EQ(laid.size(), 2u);

        Platform::deliverAppPause(true);
        EXPECT_EQ(SaveLoad::saveOrLoad->newFileSaver->lastResult, SaveAndLoad::Result::Written);
    }
    Game game({.drawing = true, .home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    const Frame frame = [&] { game.step(); };
    EXPECT_EQ(ItemOnTopManager::manage->onTopItems, laid) << "loaded once, as saved";
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    ASSERT_TRUE(standWestOf(frame, player, table));
    ASSERT_TRUE(game.waitFor([&] { return shownOn(table, laid[0].onTopPosition) == vase; }, 300));
    EXPECT_EQ(shownOn(table, laid[1].onTopPosition), teaSet);
    // Close up, once the loading screen has gone.
    if (CameraController* cam = CameraController::control) cam->camDistance = 6;
    game.step(240);
    EXPECT_TRUE(game.screenshot("ontop_loaded"));
    if (CameraController* cam = CameraController::control) cam->camDistance = cam->defaultCamDistance;

    holdItem("emptyShovel");
    game.step(5);
    Input::simulate("<Keyboard>/e", 1);
    game.step();
    Input::simulate("<Keyboard>/e", 0);
    ASSERT_TRUE(game.waitFor([&] { return ItemOnTopManager::manage->onTopItems.size() == 1; }, 300));
    const int offItem = ItemOnTopManager::itemGivenBack(
        ItemOnTopManager::manage->onTopItems.front().itemId == vase ? laid[1] : laid[0]);
    EXPECT_TRUE(game.waitFor(
        [&] {
            for (DroppedItem* d : Scene::current().findObjectsOfType<DroppedItem>())
                if (d->myItemId.get() == offItem) return true;
            return false;
        },
        120))
        << "what comes off is given back";
    EXPECT_EQ(WorldManager::instance()->onTileMap(table.x, table.y), ObjectTables::objectId("pineTablePlaced"));
}

} // namespace
} // namespace fm::test
