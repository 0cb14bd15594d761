/*
 * Sends simulated keys, touches, mouse and gamepad values through whole engine frames and checks
 * what readers of Input see. Key and touch events wait for the next Engine::frame, which turns
 * them into pressed, held and released states or touch phases that stay put until the frame after.
 * PressReader behaviours count presses from inside the frame and the physics step, while the tests
 * query Input between frames. Each test starts a fresh engine and resets the devices, since held
 * keys would otherwise carry over.
 */
#include "engine/input/Input.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

/// Counts the frames, and the physics steps, in which it saw "e" pressed.
class PressReader : public Behaviour {
public:
    int framesPressed = 0;
    int stepsPressed = 0;
    void onFrame() override { framesPressed += Input::keyPressed("e"); }
    void onPhysicsStep() override { stepsPressed += Input::keyPressed("e"); }
};
REGISTER_BEHAVIOUR(PressReader)

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig config;
        config.drawing = false;
        ASSERT_TRUE(Engine::init(config));
        Input::resetDevices();
    }
    void TearDown() override {
        Scene::current().clear();
        Engine::shutdown();
    }
    test::FaultWatch faults;
};

TEST_F(InputTest, APressLastsOneFrameForEveryReaderAndIsNeverConsumed) {
    auto* first = Scene::current().create("a")->add<PressReader>();
    auto* second = Scene::current().create("b")->add<PressReader>();
    Engine::frame(1.0f / 60);
    // The key stays down until a 0 is sent, so the five frames further on run with it held and
    // must not count as new presses.
    Input::simulate("<Keyboard>/e", 1);
    Engine::frame(1.0f / 60);
    EXPECT_TRUE(Input::keyPressed("e"));
    EXPECT_TRUE(Input::keyHeld("e"));
    for (int i = 0; i < 5; ++i) Engine::frame(1.0f / 60);
    EXPECT_EQ(first->framesPressed, 1);
    // Both readers count the same press: asking for it does not use it up for the next one who
    // asks.
    EXPECT_EQ(second->framesPressed, 1);
    EXPECT_FALSE(Input::keyPressed("e"));
    EXPECT_TRUE(Input::keyHeld("e"));
    Input::simulate("<Keyboard>/e", 0);
    Engine::frame(1.0f / 60);
    EXPECT_TRUE(Input::keyReleased("e"));
    EXPECT_FALSE(Input::keyHeld("e"));
}

// Frames and physics steps run at different rates, so a press has to be kept for the steps apart
// from the frames, or a short frame would swallow it.
TEST_F(InputTest, APressInAFrameWithoutAPhysicsStepReachesTheNextStep) {
    auto* reader = Scene::current().create("a")->add<PressReader>();
    Engine::frame(0.02f); // aligns the step clock: one step
    Input::simulate("<Keyboard>/e", 1);
    Engine::frame(0.005f); // too short for a step
    EXPECT_EQ(reader->framesPressed, 1);
    EXPECT_EQ(reader->stepsPressed, 0);
    // The 0.005 s left over and this 0.03 s make 0.035 s, which holds one step of 0.02 s but not
    // two. The frame count stays at 1, as the press is already old for frames.
    Engine::frame(0.03f); // one step, in which the earlier press still counts
    EXPECT_EQ(reader->stepsPressed, 1);
    Engine::frame(0.02f);
    EXPECT_EQ(reader->stepsPressed, 1);
    EXPECT_EQ(reader->framesPressed, 1);
}

// Several changes between two frames are folded into one state: any rise gives a press, any fall a
// release, and the last value decides whether the key is held. So 1, 0 is pressed and released but
// not held, while 0, 1, 0, 1 is all three.
TEST_F(InputTest, SimulatedValuesWithinOneFrameYieldAPress) {
    struct Case {
        std::vector<float> values;
        bool pressed, held, released;
    };
    const Case cases[] = {
        {{0, 1, 0, 1}, true, true, true},
        {{1}, true, true, false},
        {{1, 0}, true, false, true},
        {{0}, false, false, false},
    };
    for (const auto& c : cases) {
        // The first case leaves the key down; without a reset the 1 of the second case would be no
        // rise and so no press.
        Input::resetDevices();
        Engine::frame(1.0f / 60);
        for (float v : c.values) Input::simulate("<Keyboard>/o", v);
        EXPECT_FALSE(Input::keyPressed("o")) << "seen only from the next frame";
        Engine::frame(1.0f / 60);
        EXPECT_EQ(Input::keyPressed("o"), c.pressed) << c.values.size();
        EXPECT_EQ(Input::keyHeld("o"), c.held) << c.values.size();
        EXPECT_EQ(Input::keyReleased("o"), c.released) << c.values.size();
    }
}

TEST_F(InputTest, DisplayNamesOfBindings) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Mouse>/leftButton", "LMB"}, {"<Mouse>/rightButton", "RMB"}, {"<Mouse>/middleButton", "MMB"},
        {"<Keyboard>/e", "E"},         {"<Keyboard>/space", "Space"},  {"<Keyboard>/leftCtrl", "L Ctrl"},
        {"<Keyboard>/7", "7"},         {"<Gamepad>/buttonSouth", "A"}, {"<Keyboard>/f12", "F12"},
    };
    for (auto [path, shown] : cases) EXPECT_EQ(Input::displayName(path), shown) << path;
}

TEST_F(InputTest, TouchesReportPhasesAndMovementWithYUp) {
    Input::simulateTouch(7, {100, 50}, true);
    Engine::frame(1.0f / 60);
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    Input::simulateTouch(7, {100, 82}, true);
    Engine::frame(1.0f / 60);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
    // From y = 50 to y = 82 is a delta of +32, so moving up the screen counts as positive.
    EXPECT_EQ(Input::touches()[0].delta, glm::vec2(0, 32));
    EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);
    Input::simulateTouch(7, {100, 82}, false);
    Engine::frame(1.0f / 60);
    // A lifted finger stays in the list for one frame as Ended, so readers can see the lift, and
    // is gone in the frame after.
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    Engine::frame(1.0f / 60);
    EXPECT_TRUE(Input::touches().empty());

    // Down and up between two frames: seen down for one frame, then lifted.
    Input::simulateTouch(8, {10, 10}, true);
    Input::simulateTouch(8, {10, 10}, false);
    Engine::frame(1.0f / 60);
    ASSERT_EQ(Input::touches().size(), 1u);
    // Began and Ended cannot share a frame, as a touch has a single phase, so the lift is held
    // back to the next frame and a quick tap is not lost.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    Engine::frame(1.0f / 60);
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    Engine::frame(1.0f / 60);
    EXPECT_TRUE(Input::touches().empty());
}

TEST_F(InputTest, RumblePulseFadesToNothingAndDeviceFlagFollowsUse) {
    Input::rumblePulse(0.5f, 4);
    int frames = 0;
    // The pulse has to die out after 11 to 19 frames, about 0.18 to 0.32 s; the cap of 100 ends
    // the loop if it does not.
    for (; frames < 100 && Input::rumble() != glm::vec2(0); ++frames) Engine::frame(1.0f / 60);
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 20);
    Input::simulate("<Gamepad>/buttonSouth", 1);
    // No frame runs between these calls, so the device flag changes with the event itself and does
    // not wait for the next frame as key states do.
    EXPECT_FALSE(Input::mouseInUse());
    Input::simulateMouse({10, 10});
    EXPECT_TRUE(Input::mouseInUse());
}

} // namespace
} // namespace fm
