// Pictures of each level as a player reaches it: the island's lift, the mine at the foot of its lift,
// its far edge and its map, the airship at its mast, the visiting island where the airship lands with
// its map, and a later trip's underground forest. Written under build/shots/ for a person to look at.
#include "../player/PlayerStage.h"
#include "LevelStage.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Environment.h"
#include "engine/ui/Text.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"
#include "presentation/map/RenderMap.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/levels/MineEnterExit.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(LevelShots, TheLiftTheMineTheAirshipAndTheVisitingIsland) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    shareAlone(stage);
    // Waits step unseen: only the pictures are drawn.
    const Frame frame = [&] { stage.game().stepUnseen(); };
    CharMovement& player = stage.player();
    CharPickUp& hands = *player.get<CharPickUp>();
    // Long enough for the airship's flight of over half a minute.
    const auto until = [&](int level) {
        return stepUntil(
            frame, [level] { return arrivedOn(level); }, 6000);
    };
    /// The map page open over the level, then closed again.
    const auto mapShot = [&](const std::string& name) {
        for (int i = 0; i < 10 && !RenderMap::mapOpen(); ++i) {
            stage.game().press("m");
            stage.game().step(20);
        }
        EXPECT_TRUE(RenderMap::mapOpen());
        EXPECT_EQ(RenderMap::Instance->biomeName->text, "???") << "no island region is named away from it";
        EXPECT_TRUE(stage.game().screenshot(name));
        for (int i = 0; i < 10 && RenderMap::mapOpen(); ++i) {
            stage.game().press("m");
            stage.game().step(20);
        }
    };

    const ivec2 lift = findObject("mineEntrance");
    ASSERT_NE(lift, ivec2(-1));
    ASSERT_TRUE(standInside(frame, player, lift));
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("level_island_lift"));
    givePockets("minePass", 1);
    hands.ConfirmUseMineElevator();
    // On the way in, the island is never seen under the mine's dark and black fog: from the moment the
    // look below applies until the view shows the mine, the view is covered.
    int covered = 0, islandInTheDark = 0;
    for (int i = 0; i < 3000 && !arrivedOn(1); ++i) {
        frame();
        const bool lookBelow = Environment::current().effectiveFogColour() == vec3(0);
        const bool trip = NetworkMapSharer::Instance->tripUnderWay || !WorldManager::instance()->chunkRefreshCompleted;
        if (lookBelow && trip) (Environment::current().overlay.w >= 1 ? covered : islandInTheDark) += 1;
    }
    ASSERT_TRUE(arrivedOn(1));
    EXPECT_GT(covered, 0);
    EXPECT_EQ(islandInTheDark, 0);
    stage.game().stepUnseen(5);
    EXPECT_TRUE(WorldManager::instance()->chunkRefreshCompleted);
    EXPECT_EQ(Environment::current().overlay.w, 0) << "the mine shows once it is all there";
    keepViewOnPlayer(frame);
    stage.game().step(60);
    EXPECT_TRUE(stage.game().screenshot("level_mine"));
    // Below it is dark from the first moment: the mine's own dim light and black fog, and its drips
    // in place of the island's birds (the underground forest hums instead).
    const GenerateUndergroundMap& mine = *GenerateUndergroundMap::generate;
    const CameraController& rig = *CameraController::control;
    EXPECT_EQ(Environment::current().effectiveFogColour(), vec3(0));
    EXPECT_FLOAT_EQ(Environment::current().ambientIntensity, mine.ambientStrengthBelow());
    ASSERT_TRUE(rig.mineAmbientAudio && rig.landAmbientAudio);
    EXPECT_EQ(rig.mineAmbientAudio->clipAddress, mine.normalAmbientSound);
    EXPECT_GT(rig.mineAmbientAudio->volume, 0.1f);
    EXPECT_LT(rig.landAmbientAudio->volume, 0.05f);
    RealWorldTimeLight::time->mineLevel = 1;
    EXPECT_EQ(CameraController::mineAmbienceClip(), mine.forestAmbientSound);
    RealWorldTimeLight::time->mineLevel = 0;
    // A guest plays in the free camera, which looks out level: overhead is the mine's dim roof.
    CameraController& freeRig = *CameraController::control;
    freeRig.swapFreeCam();
    freeRig.Yrotation = 35;
    freeRig.Camera_Y->setLocalEulerAngles({-35, 0, 0});
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("level_mine_free_camera"));
    EXPECT_EQ(Environment::current().skyTint, GenerateUndergroundMap::generate->roofColourBelow());
    EXPECT_EQ(Environment::current().starAlpha, 0);
    freeRig.swapFreeCam();
    stage.game().step(10);
    // The mine as a map, and its edge, where the level's wall meets nothing but the dark.
    mapShot("level_mine_map");
    const ivec2 mineLift = findObject("mineLift");
    const WorldManager& world = *WorldManager::instance();
    // The west side, just inside the wall: the wall and the level's end fill the left of the view.
    const ivec2 edge = findTile({7, mineLift.y}, [&](ivec2 t) {
        return t.x <= 8 && world.onTileMap(t.x, t.y) == -1 && !world.waterMap(t.x, t.y);
    });
    ASSERT_NE(edge, ivec2(-1));
    player.object().setPosition(vec3(2.0f * edge.x, float(world.heightMap(edge.x, edge.y)), 2.0f * edge.y));
    keepViewOnPlayer(frame);
    stage.game().step(60);
    EXPECT_TRUE(stage.game().screenshot("level_mine_edge"));
    ASSERT_TRUE(travelFrom(frame, player, "mineLift", 0));

    const ivec2 mast = findObject("airshipMast");
    ASSERT_NE(mast, ivec2(-1));
    ASSERT_TRUE(standInside(frame, player, mast));
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("level_island_airship"));
    EXPECT_NE(Environment::current().effectiveFogColour(), vec3(0)) << "the island's sky is back";
    EXPECT_LT(rig.mineAmbientAudio->volume, 0.05f);
    givePockets("boardingPass", 1);
    hands.ConfirmUseAirshipTakeOff();
    ASSERT_TRUE(until(2));
    keepViewOnPlayer(frame);
    stage.game().step(60);
    EXPECT_TRUE(stage.game().screenshot("level_visiting_island"));
    mapShot("level_visiting_island_map");
    ASSERT_TRUE(travelFrom(frame, player, "landedAirship", 0));

    // Another day's mine, chosen as the underground forest: its greener light and its hum.
    RealWorldTimeLight::time->mineLevel = 1;
    GenerateUndergroundMap::generate->mineGeneratedToday = false;
    ASSERT_TRUE(travelFrom(frame, player, "mineEntrance", 1));
    keepViewOnPlayer(frame);
    stage.game().step(60);
    EXPECT_TRUE(stage.game().screenshot("level_forest"));
    EXPECT_FLOAT_EQ(Environment::current().ambientIntensity, mine.forestLightStrength);
    EXPECT_EQ(mine.mineRoofLook, mine.mineRoofVines) << "the forest's roof is hung with vines";
    EXPECT_EQ(rig.mineAmbientAudio->clipAddress, mine.forestAmbientSound);
}

} // namespace
} // namespace fm::test
