// The harness's own hands: a tap lands on the named widget through the real pointer path, a key press
// lasts one frame for every reader, and a waited condition is stepped to, not slept for.
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RayTester.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "input/phone/SceneAddresses.h"
#include "support/FaultWatch.h"
#include "support/Game.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

/// A canvas with two buttons side by side, made the way a window's data would make it.
Button* addButton(Object* canvas, const std::string& name, glm::vec2 at) {
    Object* o = Scene::current().create(name, canvas);
    auto* rect = o->add<UiRect>();
    rect->sizeDelta = {200, 80};
    rect->anchoredPosition = at;
    o->add<UiImage>();
    return o->add<Button>();
}

TEST(Harness, TapsReachTheNamedWidgetAndKeysPressForOneFrame) {
    test::FaultWatch faults;
    test::Game game;
    ASSERT_TRUE(game.waitForScene(scenes::main));
    // The title's own screens would sit over the test canvas; this is about the harness alone.
    for (const char* screen : {"TitleMenu", "TitleFade", "Options", "LoadingScreen"})
        if (Object* o = Scene::current().findByName(screen, true)) o->setActive(false);
    Object* canvas = Scene::current().create("TestCanvas");
    canvas->add<UiRect>();
    canvas->add<Canvas>();
    canvas->add<UiRayTester>();
    int left = 0, right = 0;
    addButton(canvas, "LeftButton", {-200, 0})->clicked.subscribe([&] { ++left; });
    addButton(canvas, "RightButton", {200, 0})->clicked.subscribe([&] { ++right; });
    game.step();

    EXPECT_TRUE(game.tap("RightButton"));
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(game.tap("NoSuchButton"));

    int pressedFrames = 0;
    for (int i = 0; i < 3; ++i) {
        if (i == 0) Input::simulate(Input::keyPath("e"), 1);
        game.step();
        pressedFrames += Input::keyPressed("e");
    }
    EXPECT_EQ(pressedFrames, 1);
    game.hold("<Keyboard>/e", false);
    canvas->destroy();
}

} // namespace
} // namespace fm
