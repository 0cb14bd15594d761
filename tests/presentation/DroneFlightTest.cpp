// The drone's flight step on its own: the pace it settles to, P's slow mode and right Shift's spur,
// the climb that fades when the key is let go, and moves along its own axes after it turns.
#include "PresentationFixture.h"

#include "engine/math/Maths.h"
#include "presentation/drone/Drone.h"

namespace fm::test {
namespace {

class DroneFlightTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        drone = Scene::current().create("Drone")->add<Drone>();
    }
    void flySteps(const Drone::Controls& input, int steps) {
        for (int i = 0; i < steps; ++i) drone->fly(input);
    }
    Drone* drone = nullptr;
};

TEST_F(DroneFlightTest, PSlowsItRightShiftSpursItOnAndTheClimbFades) {
    Drone::Controls still;
    Drone::Controls toggle;
    toggle.slowToggle = true;
    Drone::Controls spur;
    spur.boost = true;

    flySteps(still, 100);
    EXPECT_NEAR(drone->speedMultiplyer, 1, 1e-3f);
    flySteps(toggle, 1);
    EXPECT_EQ(drone->slowSpeedMax, 0.45f);
    flySteps(still, 100);
    EXPECT_NEAR(drone->speedMultiplyer, 0.45f, 1e-3f) << "the slow mode settles at 0.45";
    flySteps(spur, 100);
    // Held, the spur and the settling meet well above the usual pace, under the cap of 4.
    EXPECT_NEAR(drone->speedMultiplyer, 2.45f, 1e-2f) << "the spur does not lift the slow mode";
    EXPECT_LE(drone->speedMultiplyer, drone->SpeedMultiplyerOnShiftPressed);
    flySteps(still, 100);
    EXPECT_NEAR(drone->speedMultiplyer, 0.45f, 1e-3f);
    flySteps(toggle, 1);
    EXPECT_EQ(drone->slowSpeedMax, 1) << "a second P gives the full pace back";

    Drone::Controls up;
    up.up = true;
    flySteps(up, 200);
    const float climbing = drone->moveUpDown;
    EXPECT_NEAR(climbing, 0.15f, 1e-3f) << "the climb settles where the push and its fading meet";
    flySteps(still, 60);
    EXPECT_LT(drone->moveUpDown, climbing * 0.01f);
}

TEST_F(DroneFlightTest, ItTurnsThenMovesAlongItsOwnAxes) {
    drone->speedMultiplyer = 1;
    Drone::Controls turn;
    turn.turn = {90, 0};
    drone->fly(turn);
    EXPECT_NEAR(drone->object().eulerAngles().y, 90, 0.01f);
    const vec3 from = drone->object().position();
    Drone::Controls ahead;
    ahead.move = {0, 1};
    drone->fly(ahead);
    EXPECT_LT(glm::distance(drone->object().position(), from + vec3(0.1f, 0, 0)), 1e-4f)
        << "forward is +x after the turn";
}

} // namespace
} // namespace fm::test
