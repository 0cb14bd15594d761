// The player seen through the game's own camera rig: after a short run and a jump by the dock the
// rig is behind the player, and the scenario keeps a screenshot for people to look at.
#include "PlayerStage.h"
#include "presentation/camera/CameraController.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(PlayerView, TheCameraRigFollowsTheLocalPlayer) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    CharMovement& player = stage.player();
    Game& game = stage.game();
    ASSERT_TRUE(stage.placeInOpen(4));
    game.hold("<Keyboard>/d", true);
    game.step(40);
    game.hold("<Keyboard>/d", false);
    game.press("space", 1);
    game.step(90);
    ASSERT_NE(CameraController::control, nullptr);
    const vec3 rig = CameraController::control->object().position();
    const vec3 body = player.object().position();
    EXPECT_LT(glm::length(vec2(rig.x - body.x, rig.z - body.z)), 3.0f) << "the rig stands at the player";
    game.screenshot("player_by_the_dock");
}

} // namespace
} // namespace fm::test
