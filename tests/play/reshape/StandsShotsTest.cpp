// Display stands, sounding objects and a bunting line, put down and used by hand on the host's
// island: a dress form wearing a shirt, a catch case holding a fish, a music box opened to play, a
// grandfather clock and a fish tank that keep their sounds going, and a bunting string between its
// posts. Pictures of each are written under build/shots/ for a person to look at.
#include "WorkStage.h"

#include "engine/math/Maths.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(StandsShots, ADressFormACatchCaseAMusicBoxAClockATankAndBuntingByHand) {
    FaultWatch faults;
    WorkStage stage(true);
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const Inventory& catalogue = *Inventory::instance();
    const Frame& frame = stage.frame;
    const ivec2 dock = WorkStage::dock();
    const auto standSouthOf = [&](ivec2 t) { ASSERT_TRUE(fm::test::standSouthOf(frame, stage.player(), t)); };
    const auto put = [&](ivec2 t, const char* item, const char* object) {
        ASSERT_TRUE(putByHand(frame, stage.player(), t, item, object)) << item;
    };
    // An item held up to the stand on a tile, which takes it to show.
    const auto holdUp = [&](ivec2 t, const char* item) {
        ASSERT_TRUE(holdUpTo(frame, t, item, catalogue.idOfKey(item))) << item;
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
    clearMaterials(first + ivec2(-6, -8), first + ivec2(21, 9));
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
    holdUp(form, "loudIslandShirt");
    const ClothingDisplay* stand = lookAt(form);
    ASSERT_TRUE(stand && stand->wearing("shirt"));
    shoot(form, "looks_dress_form_shirt");
    standSouthOf(form);
    holdUp(form, "strawHat");
    EXPECT_TRUE(lookAt(form)->wearing("head"));
    shoot(form, "looks_dress_form_hat");

    // A catch case with a perch held up to it.
    const ivec2 cabinet = next(form + ivec2(3, 0));
    ASSERT_NE(cabinet, ivec2(-1));
    put(cabinet, "catchCase", "catchCasePlaced");
    holdUp(cabinet, "mudPerch");
    EXPECT_TRUE(lookAt(cabinet) && lookAt(cabinet)->fishShown);
    shoot(cabinet, "looks_catch_case_fish");
    standSouthOf(cabinet);
    holdUp(cabinet, "emberMoth");
    shoot(cabinet, "looks_catch_case_bug");

    // A music box, shut and silent, then opened by hand and playing.
    const ivec2 box = next(cabinet + ivec2(3, 0));
    ASSERT_NE(box, ivec2(-1));
    put(box, "musicBox", "musicBoxPlaced");
    EXPECT_FALSE(sounding(box));
    shoot(box, "looks_music_box_shut");
    standSouthOf(box);
    ASSERT_TRUE(holdUpTo(frame, box, "emberLilyFlower", 1));
    stage.game().step(10);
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
