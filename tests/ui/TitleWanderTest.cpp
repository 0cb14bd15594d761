// The title view's drift: its direction, the fade before each jump, the jump at 25 s and the height
// that eases toward the ground under the new spot.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/FaultWatch.h"
#include "ui/fades/FadeBlackness.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// Both pointers are borrowed: the scene owns the components, so they hold only from SetUp until
// TearDown clears the scene.
class TitleWander : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
        Object* fadeObject = Scene::current().create("Fade");
        fade = fadeObject->add<FadeBlackness>();
        Object* viewer = Scene::current().create("Viewer");
        wander = viewer->add<CameraWonderOnMenu>();
        // The fade is wired in before the first frame runs, so the view already has it when its
        // components first get a turn.
        wander->fadeAnimator = fade;
        Engine::frame(1.0f / 60);
    }
    void TearDown() override { Scene::current().clear(); }
    test::FaultWatch faults;
    FadeBlackness* fade = nullptr;
    CameraWonderOnMenu* wander = nullptr;
};

// The direction is drawn anew on each call, so one call would prove little. With both parts
// limited to -1 and 0, and the still pair excluded, three results remain: (-1, 0), (0, -1) and
// (-1, -1).
TEST_F(TitleWander, DriftDirectionIsNeverStillAndNeverPositive) {
    for (int i = 0; i < 500; ++i) {
        const ivec2 dir = CameraWonderOnMenu::drawDirection();
        ASSERT_NE(dir, ivec2(0, 0));
        ASSERT_LE(dir.x, 0);
        ASSERT_LE(dir.y, 0);
        ASSERT_GE(dir.x, -1);
        ASSERT_GE(dir.y, -1);
    }
}

TEST_F(TitleWander, StartsInsideTheMapAndFadesBeforeEachJump) {
    const vec3 start = wander->object().position();
    EXPECT_GE(start.x, 500);
    EXPECT_LE(start.x, 1500);
    EXPECT_GE(start.z, 500);
    EXPECT_LE(start.z, 1500);
    // Pinning the direction makes the path predictable: x falls by one unit a second and z stays
    // where it was.
    wander->dirToFloatX = -1;
    wander->dirToFloatY = 0;
    const float step = 0.5f;
    // A half has an exact float value, so the sum gathers no rounding error and the loop makes
    // exactly 45 steps, ending on 22.5 s.
    for (float t = step; t <= 22.5f; t += step) wander->drift(step);
    EXPECT_FALSE(fade->wantsBlack()) << "still clear at 22.5 s";
    EXPECT_NEAR(wander->object().position().x, start.x - 22.5f, 1e-2f) << "one unit a second";
    EXPECT_NEAR(wander->object().position().z, start.z, 1e-3f);
    // Two half steps lead from 22.5 to 23.5 s, which keeps the check clear of the 23 s edge
    // itself.
    wander->drift(step);
    wander->drift(step);
    EXPECT_TRUE(fade->wantsBlack()) << "black after 23 s";
    while (wander->camPosTimer < wander->camPosMax) wander->drift(step);
    // Every spot a jump can land on stands 12 high; the spot left behind is sea.
    WorldManager* world = Scene::current().create("World")->add<WorldManager>();
    // A grid cell is two units wide, so positions from 500 to just under 1500 fall in cells 250 to
    // 749.
    for (int x = 250; x < 750; ++x)
        for (int y = 250; y < 750; ++y) world->heightMap(x, y) = 12;
    // The position is read after the last drift, so the cell set to 0 is the one under the view
    // right before it jumps. A height sampled before the move would miss the expected 12 + 5 = 17.
    const vec3 before = wander->object().position();
    world->heightMap(int(before.x / 2), int(before.z / 2)) = 0;
    // The loop above stopped with the timer at its limit, so this step is the one that jumps and
    // starts the timer again from 0.
    wander->drift(step);
    EXPECT_EQ(wander->camPosTimer, 0);
    EXPECT_FALSE(fade->wantsBlack()) << "the jump clears the fade";
    EXPECT_NE(wander->object().position(), before);
    EXPECT_FLOAT_EQ(wander->showingHeight, 17) << "5 above the ground of the new spot, not of the old";
    EXPECT_FLOAT_EQ(wander->object().position().y, 17);
}

TEST_F(TitleWander, MenuShowsOnlyOnceTheIslandIsReady) {
    Object* menu = Scene::current().create("Menu");
    wander->menuToHide = menu;
    wander->onStart();
    EXPECT_FALSE(menu->activeSelf());
    wander->finishLoading();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(wander->wandering());
    const vec3 at = wander->object().position();
    Engine::frame(1.0f / 60);
    Engine::frame(1.0f / 60);
    EXPECT_NE(wander->object().position(), at) << "the drift routine moves the view";

    wander->setEnabled(false);
    Engine::frame(1.0f / 60);
    EXPECT_FALSE(wander->wandering());
    // The island finishes only after the component is switched off, so finishLoading itself must
    // not start the drift again.
    wander->finishLoading();
    const vec3 stopped = wander->object().position();
    Engine::frame(1.0f / 60);
    EXPECT_EQ(wander->object().position(), stopped) << "a disabled wander stays put when an island finishes";
}

} // namespace
} // namespace fm
