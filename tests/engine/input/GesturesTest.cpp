/*
 * Plays simulated fingers, mouse, wheel, keys and gamepad into Input and checks the taps, drags,
 * pinches and stick that Gestures makes of them. Simulated input takes effect in the next engine
 * frame, so a test sends its events, calls step() and then reads Gestures::current(). The engine
 * is started anew and the devices reset for each test, which keeps a held key or finger from
 * leaking into the next one.
 */
#include "engine/input/Gestures.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

class GesturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig config;
        config.drawing = false;
        ASSERT_TRUE(Engine::init(config));
        Input::resetDevices();
        step();
    }
    void TearDown() override { Engine::shutdown(); }
    void step(float seconds = 0.05f) { Engine::frame(seconds); }
    test::FaultWatch faults;
};

TEST_F(GesturesTest, TapsFromFingersAndMouseAlike) {
    struct Case {
        const char* what;
        float seconds, travel;
        bool tap;
    };
    const Case cases[] = {
        {"short and still", 0.2f, 40, true},
        {"moved 50 pixels", 0.2f, 50, false},
        {"held 0.3 s", 0.3f, 0, false},
    };
    for (bool mouse : {false, true}) {
        for (auto& c : cases) {
            glm::vec2 from{300, 300}, to = from + glm::vec2(c.travel, 0);
            if (mouse) {
                Input::simulateMouse(from);
                Input::simulate("<Mouse>/leftButton", 1);
            } else {
                Input::simulateTouch(1, from, true);
            }
            // A frame of no length registers the press without adding hold time, so the hold lasts
            // exactly c.seconds.
            step(0.0f);
            // 0.2 s takes four steps (t = 0, 0.05, 0.1, 0.15) and 0.3 s takes six; the 1e-4 slack
            // keeps float rounding from dropping the last one.
            for (float t = 0; t + 0.05f <= c.seconds + 1e-4f; t += 0.05f) step();
            if (mouse) {
                Input::simulateMouse(to);
                Input::simulate("<Mouse>/leftButton", 0);
            } else {
                Input::simulateTouch(1, to, true);
                Input::simulateTouch(1, to, false);
            }
            step(0.0f);
            EXPECT_EQ(Gestures::current().tap, c.tap) << c.what << (mouse ? " (mouse)" : " (finger)");
            step();
            EXPECT_FALSE(Gestures::current().tap) << "a tap lasts one frame";
        }
    }
}

TEST_F(GesturesTest, DragPinchAndStickFromEveryDevice) {
    Input::simulateTouch(1, {100, 100}, true);
    step();
    Input::simulateTouch(1, {100, 132}, true);
    step();
    EXPECT_EQ(Gestures::current().drag, glm::vec2(0, 32));
    Input::simulateTouch(2, {200, 132}, true);
    step();
    EXPECT_EQ(Gestures::current().drag, glm::vec2(0)) << "two fingers pinch, they do not drag";
    // Finger 1 still rests at x = 100, so the fingers go from 100 to 120 pixels apart: a pinch of
    // 20.
    Input::simulateTouch(2, {220, 132}, true);
    step();
    EXPECT_FLOAT_EQ(Gestures::current().pinch, 20);
    Input::simulateTouch(1, {0, 0}, false);
    Input::simulateTouch(2, {0, 0}, false);
    step();
    step();

    Input::simulateWheel({0, 2});
    step();
    EXPECT_FLOAT_EQ(Gestures::current().pinch, 60);

    Input::simulate("<Keyboard>/w", 1);
    Input::simulate("<Keyboard>/d", 1);
    step();
    // Two keys at right angles would add up to a length of 1.41; the stick has to stay at 1.
    EXPECT_NEAR(glm::length(Gestures::current().stick), 1, 1e-5f);
    EXPECT_GT(Gestures::current().stick.x, 0);
    // W and D are still held here, so this also covers both devices steering at once.
    Input::simulate("<Gamepad>/leftStick/x", -0.5f);
    step();
    EXPECT_EQ(Gestures::current().stick, glm::vec2(-0.5f, 0)) << "the stick wins over keys";
}

} // namespace
} // namespace fm
