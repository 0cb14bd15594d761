/*
 * Drives simulated devices through InputMaster and checks what its queries answer frame by frame.
 * A simulated control changes only device state; the queries are read after step() has run a
 * frame. Control mode is shared state: the device used last decides whether InputMaster counts as
 * using the mouse, and both selecting by click and rumble depend on it.
 */
#include "InputFixture.h"

namespace fm::test {
namespace {

using Facade = InputFixture;

TEST_F(Facade, PressLastsOneFrameHeldLastsUntilRelease) {
    down("<Keyboard>/space");
    step();
    EXPECT_TRUE(master->Jump());
    EXPECT_TRUE(master->JumpHeld());
    step();
    EXPECT_FALSE(master->Jump());
    EXPECT_TRUE(master->JumpHeld());
    up("<Keyboard>/space");
    step();
    EXPECT_FALSE(master->Jump());
    EXPECT_FALSE(master->JumpHeld());
}

// Interact is performed by holding, so the press passes through a started phase first.
// InteractHeld covers just that phase and is already false in the frame where Interact turns true.
TEST_F(Facade, InteractHeldIsTheStartedPhaseBeforeTheHoldPerforms) {
    down("<Mouse>/rightButton");
    step();
    EXPECT_TRUE(master->InteractHeld());
    EXPECT_FALSE(master->Interact());
    bool performed = false;
    // The limit of 60 frames, one second at the fixture's frame length, keeps the loop finite if
    // the hold never performs.
    for (int i = 0; i < 60 && !performed; ++i) {
        step();
        performed = master->Interact();
    }
    ASSERT_TRUE(performed);
    EXPECT_FALSE(master->InteractHeld()) << "not in the frame it performs";
    step();
    EXPECT_FALSE(master->InteractHeld()) << "nor afterwards while still down";
    up("<Mouse>/rightButton");
    step();
    EXPECT_FALSE(master->InteractHeld());
}

TEST_F(Facade, NumberKeysGiveQuickBarSlots) {
    // Without a number key down the slot is -1, because 0 is a real slot.
    EXPECT_EQ(master->getInvSlotNumber(), -1);
    struct Case {
        const char* path;
        int slot;
    } cases[] = {{"<Keyboard>/1", 0}, {"<Keyboard>/9", 8}, {"<Keyboard>/0", 9}, {"<Keyboard>/minus", 10}};
    for (auto& c : cases) {
        down(c.path);
        step();
        EXPECT_TRUE(master->invSlotNumberPressed()) << c.path;
        EXPECT_EQ(master->getInvSlotNumber(), c.slot) << c.path;
        // The key is let go and a frame run before the next case, so two number keys are never
        // down together.
        up(c.path);
        step();
    }
    EXPECT_EQ(master->getInvSlotNumber(), -1);
}

TEST_F(Facade, MoveVectorFollowsKeysAndGamepadAndThrottleSnaps) {
    down("<Keyboard>/w");
    down("<Keyboard>/d");
    step();
    glm::vec2 v = master->getLeftStick();
    // Two full directions would give (1, 1) with length 1.414; the vector is scaled to length 1,
    // so each part is 0.7071.
    EXPECT_NEAR(v.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(v.y, 0.7071f, 1e-3f);
    EXPECT_EQ(master->VehicleAccelerate(), 1);
    up("<Keyboard>/w");
    up("<Keyboard>/d");
    struct Case {
        float y, throttle;
    } cases[] = {{0.01f, 0}, {-0.01f, 0}, {0.0101f, 1}, {-0.6f, -1}, {0, 0}};
    // Throttle is only -1, 0 or 1. A stick at exactly 0.01 either way still counts as rest, 0.0101
    // is already full forward and -0.6 is full reverse.
    for (auto& c : cases) {
        Input::simulate("<Gamepad>/leftStick/y", c.y);
        step();
        EXPECT_EQ(master->VehicleAccelerate(), c.throttle) << c.y;
    }
}

TEST_F(Facade, ClickCountsAsSelectOnlyInPointerMode) {
    Input::simulateMouse({10, 10});
    down("<Mouse>/leftButton");
    step();
    EXPECT_TRUE(InputMaster::usingMouse());
    EXPECT_TRUE(master->UISelect());
    EXPECT_TRUE(master->ChangeToKeyboard());
    up("<Mouse>/leftButton");
    down("<Gamepad>/buttonNorth");
    step();
    EXPECT_FALSE(InputMaster::usingMouse()) << "a gamepad ends pointer mode";
    EXPECT_TRUE(master->ChangeToController());
    down("<Mouse>/leftButton");
    Input::simulate("<Gamepad>/buttonNorth", 0);
    step();
    // The click itself makes the mouse the device in use again, and then it selects.
    EXPECT_EQ(master->UISelect(), InputMaster::usingMouse());
}

TEST_F(Facade, OtherKeyboardNeedsSelectInTheSameFrame) {
    down("<Keyboard>/leftShift");
    step();
    EXPECT_TRUE(master->SprintHeld());
    EXPECT_FALSE(master->OtherKeyboard());
    // Shift stays down from the frame before, so Enter is the only new input here.
    down("<Keyboard>/enter");
    step();
    EXPECT_TRUE(master->OtherKeyboard());
}

TEST_F(Facade, RumblePulseFadesOutAndIsSkippedInPointerModeOrWhenSwitchedOff) {
    down("<Gamepad>/buttonSouth"); // controller mode
    step();
    ASSERT_FALSE(InputMaster::usingMouse());
    master->harvestRumble();
    EXPECT_TRUE(master->rumbling());
    int frames = 0;
    while (master->rumbling() && frames < 100) step(), ++frames;
    // At 60 frames a second, 14 to 17 frames put the pulse at roughly a quarter of a second.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 17);

    Preferences::setInt(InputMaster::rumbleKey, 0);
    master->doRumble(0.5f, 4);
    EXPECT_FALSE(master->rumbling());
    Preferences::setInt(InputMaster::rumbleKey, 1);
    // This pulse has to start while the gamepad is still in use, because the mouse click below
    // switches to pointer mode.
    master->doRumble(0.5f, 4);
    Input::simulateMouse({5, 5});
    down("<Mouse>/leftButton");
    step();
    ASSERT_TRUE(InputMaster::usingMouse());
    master->doRumble(0.9f, 1);
    EXPECT_TRUE(master->rumbling()) << "a running pulse goes on untouched";
}

} // namespace
} // namespace fm::test
