#pragma once
// ControlVehicle: turns the driver's input into the vehicle's motion. Every copy keeps its ground and
// slow-surface flags current for the effects; only the copy on the peer with authority (the driver's)
// reads input and moves the body. The model is deliberately simple and lively rather than a wheel
// simulation: one signed speed along a direction of travel that trails the facing, turning about the
// vehicle's own up axis, levelled every step, with a fixed lift up low ledges, a jump, a boost tank and,
// for flyers, climbing and sinking. Each template tunes its own numbers.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <vector>

namespace fm {

class Vehicle;

class ControlVehicle : public NetworkBehaviour {
public:
    /// Tile object that tilts vehicles onto it and that step climbing leaves alone.
    static constexpr int rampObjectId = 568;
    /// A flyer climbs no higher than this.
    static constexpr float flyCeiling = 28;

    std::vector<Ref<Object>> groundedCheckPos;
    /// The front probe that stops throttle into an obstacle.
    Ref<Object> collisionCheckPos;
    float acceleration = 1;
    float maxSpeed = 8;
    /// Degrees per second at full steer.
    float turnSpeed = 10;
    float slowDownSpeed = 1;
    float slowDownDividedBy = 10;
    bool useSlowDownMask = false;
    bool instantSlowSpeedOnEnter = false;
    unsigned slowDownMask = 0;
    std::vector<Ref<Object>> slowDownGroundedCheck;
    bool canJump = true, canFly = false, canReverse = true;
    bool onlyTurnIfMovingForward = false;
    bool turningReversedWhenBackwards = false;
    /// The lowest throttle: reverse runs at most this share of the top speed.
    float reverseSpeedClamp0to1 = -0.25f;
    /// What counts as ground (also for the front probe and the ramp tilt).
    unsigned canJumpLayer = 0;
    /// The main front probe, also the damage probe; the tractor swaps in its attachment's.
    Ref<Object> wallChecker;
    std::vector<Ref<Object>> wallCheckers, backWallCheckers;
    unsigned wallCheckerLayers = 0;
    bool damagedObjectsOnCollision = false;
    unsigned doesDamageLayer = 0;
    bool hasBoost = false;
    /// The jump's rise speed target.
    float jumpUpHeight = 3;
    /// A boat: the shore ahead is a wall to it and it is never lifted up onto land.
    bool staysOnWater = false;
    FIELDS(groundedCheckPos, collisionCheckPos, acceleration, maxSpeed, turnSpeed, slowDownSpeed, slowDownDividedBy,
           useSlowDownMask, instantSlowSpeedOnEnter, slowDownMask, slowDownGroundedCheck, canJump, canFly, canReverse,
           onlyTurnIfMovingForward, turningReversedWhenBackwards, reverseSpeedClamp0to1, canJumpLayer, wallChecker,
           wallCheckers, backWallCheckers, wallCheckerLayers, damagedObjectsOnCollision, doesDamageLayer, hasBoost,
           jumpUpHeight, staysOnWater)

    SyncVar<bool> currentlyBoosting{this, false};

    Ref<Vehicle> myVehicle;
    bool grounded = true;
    bool isOnSlowDownLayer = false;
    /// Signed speed along forwardDir (negative: reverse).
    float speed = 0;
    float flyingSpeed = 0;
    vec3 forwardDir{0, 0, 1};
    /// The tank, in seconds of boost (0..2), and the time since the boost was let go.
    float boostAmount = 2;
    float boostRecovery = 0.25f;
    float boostAcceleration = 1;
    float topBoostSpeed = 1;
    float vel = 0;
    bool inJump = false;

    Command<bool> FM_REMOTE(CmdSetCurrentlyBoosting, &ControlVehicle::hostSetCurrentlyBoosting);
    /// The front probe touched something with health: 3 at speed, else 0 (a nudge).
    Command<std::uint32_t, std::int32_t> FM_REMOTE(CmdDoDamageWhenHit, &ControlVehicle::hostDoDamageWhenHit);

    bool isGrounded() const { return grounded; }
    bool isGroundedOnSlowSurface() const { return isOnSlowDownLayer; }

    /// The stick's steering after the dead zone: 0 under 0.4, then rising to 1.
    static float steeringFromStick(float x);
    /// Whether a ledge of `ledgeHeight` above the vehicle is climbed at `speed` (top speed `top`).
    static bool climbsLedge(float ledgeHeight, float speed, float top);

    void onCreate() override;
    void onDestroy() override;
    void onStartClient() override;
    void onAuthorityGained() override;
    void onPhysicsStep() override;

private:
    void hostSetCurrentlyBoosting(bool isBoosting);
    void hostDoDamageWhenHit(std::uint32_t netId, std::int32_t damageAmount);
    bool withinCamera(float distance) const;
    bool probe(const std::vector<Ref<Object>>& points, unsigned mask) const;
    void waterDamage();
    void rescueFromBelow();
    void drivenStep(float step);
    void idleStep(float step);
    void boost(float step, float& throttle, float& top, float& accel);
    void setBoosting(bool on);
    void damageProbe();
    void level(float step);
    quat bodyRotation() const;
    void setBodyRotation(quat r);
    /// Turns about the vertical, positive clockwise seen from above.
    void turnBy(float degrees);
    void fly(float step);
    bool ownPart(const struct RaycastHit& hit) const;
    bool wallCheckerTouching() const;
    bool wallCheckerBackTouching() const;
    /// For a boat: the point is over land, which it may not run onto.
    bool shoreAt(vec3 point) const;
    bool beingPushedUp() const;
    float tiltXAxis() const;
    Routine jumpFeel();
};

} // namespace fm
