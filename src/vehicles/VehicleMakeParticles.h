#pragma once
// VehicleMakeParticles: what a vehicle gives off on every peer as it moves: its engine hum, rising in
// pitch with speed, the dust its wheels (or feet) kick up on the ground, and the vehicle's own animator
// told how fast it goes. Every peer measures the speed from the pose it shows, so a vehicle driven
// elsewhere sounds and looks the same as one driven here.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class VehicleMakeParticles : public Behaviour {
public:
    /// The looping engine sound (absent: a silent vehicle, such as a barrow).
    Ref<AudioSource> engineSource;
    float idlePitch = 0.8f, topPitch = 1.5f;
    float idleVolume = 0.25f, topVolume = 0.6f;
    /// The speed at which the engine sings at its top pitch.
    float topSpeed = 12;
    /// Points at the wheels where dust rises, and how often while moving on the ground.
    std::vector<Ref<Object>> dustPoints;
    float dustEverySeconds = 0.18f;
    /// The vehicle's own animator ("MoveSpeed", "Grounded"); may be absent.
    Ref<Animator> vehicleAnimator;
    /// The driver's gamepad hums with the throttle.
    bool hasRumble = true;
    FIELDS(engineSource, idlePitch, topPitch, idleVolume, topVolume, topSpeed, dustPoints, dustEverySeconds,
           vehicleAnimator, hasRumble)

    /// The vehicle has ground under it (always, for one that does not check).
    bool getGrounded() const;

    /// The rider's animator while mounted (its "VehicleDir" follows the steering).
    Ref<Animator> riderAnimator;
    /// Ground speed this frame, as seen on this peer.
    float shownSpeed = 0;

    void onCreate() override;
    void onFrame() override;

private:
    vec3 lastPosition_{0};
    float dustTimer_ = 0;
    bool seen_ = false;
};

} // namespace fm
