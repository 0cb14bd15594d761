// Display stands, sounding objects and a bunting line, put down and used by hand on the host's
// island: a dress form wearing a shirt, a catch case holding a fish, a music box opened to play, a
// grandfather clock and a fish tank that keep their sounds going, and a bunting string between its
// posts. Pictures of each are written under build/shots/ for a person to look at.
#include "../player/PlayerStage.h"
#include "ReshapeStage.h"

#include "engine/math/Maths.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(StandsShots, ADressFormACatchCaseAMusicBoxAClockATankAndBuntingByHand) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    NetworkMapSharer::startOnHost();
    if (Object* menu = stage.game().find("TitleMenu")) menu->setActive(false);
    auto& w = *WorldManager::instance();
    const Inventory& catalogue = *Inventory::instance();
    const Frame frame = [&] { stage.game().step(); };
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const auto at = [&](ivec2 t) { return w.onTileMap(t.x, t.y); };
    const auto status = [&](ivec2 t) { return w.onTileStatusMap(t.x, t.y); };
    // Stood south of a tile facing north: what is put down there faces the camera.
    const auto standSouthOf = [&](ivec2 t) {
        ASSERT_TRUE(standWestOf(frame, stage.player(), t + ivec2(1, -1)));
        stage.player().object().setRotation(math::euler({0, 0, 0}));
        stage.game().step(10);
    };
    const auto put = [&](ivec2 t, const char* item, const char* object) {
        standSouthOf(t);
        holdItem(item, 1);
        pressUse(frame);
        ASSERT_TRUE(stepUntil(
            frame, [&] { return at(t) == ObjectTables::objectId(object); }, 120))
            << item;
        stage.game().step(20);
    };
    const auto lookAt = [&](ivec2 t) {
        TileObjectView* view = w.findTileObjectInUse(t.x, t.y);
        auto* look = view ? view->object().get<ShowObjectOnStatusChange>() : nullptr;
        return look ? look->isClothing.get() : nullptr;
    };
    // A close picture of a tile, the player stepped aside so as not to stand in front of it.
    const auto shoot = [&](ivec2 t, const char* name) {
        ASSERT_TRUE(standWestOf(frame, stage.player(), t + ivec2(3, -1)));
        stage.player().object().setRotation(math::euler({0, 270, 0}));
        CameraController::control->camDistance = 6;
        stage.game().step(45);
        EXPECT_TRUE(stage.game().screenshot(name));
        CameraController::control->camDistance = CameraController::control->defaultCamDistance;
    };
    const auto sounding = [&](ivec2 t) {
        TileObjectView* view = w.findTileObjectInUse(t.x, t.y);
        const Object* loop = view ? view->object().find("LoopSound") : nullptr;
        return loop && loop->activeInHierarchy();
    };

    const ivec2 first = grassWithRoomWest(dock + ivec2(3, 0));
    ASSERT_NE(first, ivec2(-1));
    for (int dy = -8; dy < 10; ++dy)
        for (int dx = -6; dx < 22; ++dx) {
            const ivec2 t = first + ivec2(dx, dy);
            const TileObjectSettings* rules = w.settingsOf(at(t));
            if (!rules || !rules->isMaterial()) continue;
            w.onTileMap(t.x, t.y) = -1;
            w.onTileChunkHasChanged(t.x, t.y);
            w.addToChunksToRefreshList(t.x, t.y);
        }
    stage.game().step(3);
    std::vector<ivec2> used;
    const auto next = [&](ivec2 from) {
        const ivec2 t = grassWithRoomWest(from, used);
        used.push_back(t);
        return t;
    };

    // A dress form, wearing the shirt held up to it, then the straw hat.
    const ivec2 form = next(first);
    ASSERT_NE(form, ivec2(-1));
    put(form, "dressForm", "dressFormPlaced");
    holdItem("loudIslandShirt", 1);
    stage.game().press("f", 30);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return status(form) == catalogue.idOfKey("loudIslandShirt"); }, 120));
    stage.game().step(20);
    const ClothingDisplay* stand = lookAt(form);
    ASSERT_TRUE(stand && stand->wearing("shirt"));
    shoot(form, "looks_dress_form_shirt");
    standSouthOf(form);
    holdItem("strawHat", 1);
    stage.game().press("f", 30);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return status(form) == catalogue.idOfKey("strawHat"); }, 120));
    stage.game().step(20);
    EXPECT_TRUE(lookAt(form)->wearing("head"));
    shoot(form, "looks_dress_form_hat");

    // A catch case with a perch held up to it.
    const ivec2 cabinet = next(form + ivec2(3, 0));
    ASSERT_NE(cabinet, ivec2(-1));
    put(cabinet, "catchCase", "catchCasePlaced");
    holdItem("mudPerch", 1);
    stage.game().press("f", 30);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return status(cabinet) == catalogue.idOfKey("mudPerch"); }, 120));
    stage.game().step(20);
    EXPECT_TRUE(lookAt(cabinet) && lookAt(cabinet)->fishShown);
    shoot(cabinet, "looks_catch_case_fish");
    standSouthOf(cabinet);
    holdItem("emberMoth", 1);
    stage.game().press("f", 30);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return status(cabinet) == catalogue.idOfKey("emberMoth"); }, 120));
    stage.game().step(20);
    shoot(cabinet, "looks_catch_case_bug");

    // A music box, shut and silent, then opened by hand and playing.
    const ivec2 box = next(cabinet + ivec2(3, 0));
    ASSERT_NE(box, ivec2(-1));
    put(box, "musicBox", "musicBoxPlaced");
    EXPECT_FALSE(sounding(box));
    shoot(box, "looks_music_box_shut");
    standSouthOf(box);
    holdItem("emberLilyFlower", 1);
    stage.game().press("f", 30);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return status(box) == 1; }, 120));
    stage.game().step(30);
    EXPECT_TRUE(sounding(box));
    shoot(box, "looks_music_box_open");

    // A clock and a fish tank beside a bunting line.
    const ivec2 clock = next(box + ivec2(3, 0));
    ASSERT_NE(clock, ivec2(-1));
    put(clock, "grandClock", "grandClockPlaced");
    EXPECT_TRUE(sounding(clock));
    const ivec2 tank = next(clock + ivec2(2, 0));
    ASSERT_NE(tank, ivec2(-1));
    put(tank, "fishTank", "fishTankPlaced");
    EXPECT_TRUE(sounding(tank));
    const ivec2 bunting = next(tank + ivec2(2, 0));
    ASSERT_NE(bunting, ivec2(-1));
    put(bunting, "buntingLine", "buntingLinePlaced");
    stage.game().step(400); // long enough for the tank to let up its bubbles
    shoot(tank, "looks_clock_and_tank");
    shoot(bunting, "looks_bunting");
}

} // namespace
} // namespace fm::test
