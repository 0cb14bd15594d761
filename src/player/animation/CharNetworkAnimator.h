#pragma once
// CharNetworkAnimator: animates every other player's copy without sending anything: from how far the
// copy moved each physics step it sets the body animator's walk speed, and from what it touches its
// ground, swim, underwater and climbing flags. It owns the parameter names every system uses for the
// body, keeps the hair spring loose while moving and settled while still, and shows the copy's
// navigation obstacle while it stands on the ground.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace fm {

class Animator;
class CharMovement;
class SpringBone;

class CharNetworkAnimator : public Behaviour {
public:
    /// Ids of the body animator's parameters "Grounded", "WalkSpeed", "Swimming", "UnderWater",
    /// "Using", "Blocking" and "Climbing"; computed whenever a driver starts.
    static std::uint32_t groundedAnimName, walkingAnimName, swimmingAnimName, underwaterAnimName, usingAnimName,
        blockingAnimName, climbingAnimName;

    Ref<Object> navMeshObsticle;
    FIELDS(navMeshObsticle)

    float travelSpeed = 0;
    float desiredTravelSpeed = 0;
    vec3 lastPos{0}, lastPosVehicle{0};
    Ref<CharMovement> myMovement;
    Ref<Animator> myAnim;
    bool grounded = false, swimming = false, standingOnVehicle = false;
    /// Set by the dressing code when hair with a spring is put on.
    Ref<SpringBone> hairSpring;
    float hairVel = 0;
    bool dressOn = false;

    void SetDressOnOrOff(bool isDressOn) { dressOn = isDressOn; }

    void onStart() override;
    void onPhysicsStep() override;

    /// One driver step of `t` seconds (the physics step), split out so it can be run directly.
    void step(float t);

private:
    void stepLocal(float t);
    void stepRemote(float t);
    void measure(vec3 from, vec3 to, float t, bool moving);
    void smoothHair(float t);
    bool touches(float radius, unsigned layers) const;
};

} // namespace fm
