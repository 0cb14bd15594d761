// Playing by touch: the on-screen controls show once a finger is used in play, the stick walks the
// player, the jump button jumps, and the controls step out of the way of the pockets and the title.
#include "PlayerStage.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "support/FaultWatch.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

glm::vec2 centreOf(Object& o) {
    const auto corners = o.get<UiRect>()->worldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

TEST(PlayerTouch, TheStickWalksTheJumpButtonJumpsAndWindowsHideTheControls) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    CharMovement& player = stage.player();
    Game& game = stage.game();
    ASSERT_TRUE(stage.placeInOpen(6));
    TitleMenu::menu->object().setActive(false); // play has taken over, as hosting does
    game.step(2);
    Object& touch = *game.find("TouchControls");
    const UiGroup& controls = *touch.find("Play")->get<UiGroup>();
    EXPECT_EQ(controls.alpha, 0) << "no touch controls while keys and mouse are in use";

    // A first touch (on a phone, the title's buttons were touched already) brings the controls.
    Object& stick = *touch.find("Play/Stick");
    const glm::vec2 centre = centreOf(stick);
    Input::simulateTouch(1, {640, 360}, true);
    game.step(2);
    Input::simulateTouch(1, {640, 360}, false);
    game.step(2);
    EXPECT_EQ(controls.alpha, 1);
    EXPECT_TRUE(controls.blocksRaycasts);

    // The jump button jumps.
    const glm::vec2 jump = centreOf(*touch.find("Play/Jump"));
    ASSERT_TRUE(player.grounded);
    Input::simulateTouch(2, jump, true);
    game.step(2);
    Input::simulateTouch(2, jump, false);
    const float ground = player.object().position().y;
    float apex = ground;
    for (int i = 0; i < 60; ++i) {
        game.step();
        apex = std::max(apex, player.object().position().y);
    }
    EXPECT_GT(apex - ground, 1.0f) << "the jump button jumps";
    game.screenshot("player_touch_controls");

    // A thumb on the stick, pushed up: the player walks.
    const vec3 start = player.object().position();
    Input::simulateTouch(1, centre, true);
    game.step(2);
    for (int i = 1; i <= 6; ++i) {
        Input::simulateTouch(1, centre + glm::vec2(0, 10.0f * i), true);
        game.step();
    }
    game.step(20);
    Input::simulateTouch(1, centre + glm::vec2(0, 60), false);
    game.step(30);
    const vec3 walked = player.object().position();
    EXPECT_GT(glm::distance(vec2(start.x, start.z), vec2(walked.x, walked.z)), 0.75f) << "the stick walks";

    // The pockets hide the play buttons (the bag's own stay); the title hides them all.
    game.press("i");
    game.step(2);
    EXPECT_EQ(controls.alpha, 0);
    EXPECT_FALSE(controls.blocksRaycasts) << "nothing of the controls catches a finger meant for the pockets";
    game.press("i");
    game.step(20);
    Input::simulateTouch(3, centre, true);
    game.step(2);
    Input::simulateTouch(3, centre, false);
    game.step(2);
    EXPECT_EQ(controls.alpha, 1);
    TitleMenu::menu->object().setActive(true);
    game.step(2);
    EXPECT_EQ(controls.alpha, 0) << "no touch controls over the title";
}

} // namespace
} // namespace fm::test
