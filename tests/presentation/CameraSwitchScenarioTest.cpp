// The shipped main scene: the camera key swaps the rig between its two everyday modes, with the
// mode's camera placement, and the effect services are up for everything that plays through them.
#include "engine/scene/Object.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "support/FaultWatch.h"
#include "support/Game.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(CameraSwitch, TheCameraKeySwapsModesInTheMainScene) {
    FaultWatch faults;
    Game game(GameOptions{.scene = "scenes/main.json"});
    ASSERT_TRUE(game.waitFor([] { return CameraController::control != nullptr; }, 60));
    game.step(5);
    CameraController& rig = *CameraController::control;
    ASSERT_TRUE(SoundManager::Instance);
    ASSERT_TRUE(ParticleManager::manage);
    EXPECT_FALSE(rig.freeCam) << "the fixed-angle view comes first";
    game.press("c");
    game.step();
    EXPECT_TRUE(rig.freeCam);
    EXPECT_FLOAT_EQ(rig.Camera_Y->localPosition().y, 1);
    game.press("c");
    game.step();
    EXPECT_FALSE(rig.freeCam);
    EXPECT_FLOAT_EQ(rig.Camera_Y->localPosition().y, 0);
    game.press("f5");
    game.step();
    EXPECT_FALSE(rig.flyCamOn) << "no flying off over the title";
}

} // namespace
} // namespace fm::test
