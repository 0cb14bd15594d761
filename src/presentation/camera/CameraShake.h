#pragma once
#include "engine/scene/Behaviour.h"

namespace fm {

/// The shake of the rig's camera: hits, blasts, thunder and lifts add trauma (0..1) that drains by
/// half a unit a second, and each frame the camera turns by random angles scaled by trauma squared,
/// around its resting pitch of 50 degrees.
class CameraShake : public Behaviour {
public:
    float xRotMax = 5, yRotMax = 5, zRotMax = 5;
    float shake = 0;
    float trauma = 0;
    FIELDS(xRotMax, yRotMax, zRotMax)

    static constexpr float restingPitch = 50;

    void addToTrauma(float zeroToOne);
    /// Adds only while the trauma is below `max`; the result may pass it.
    void addToTraumaMax(float zeroToOne, float max);
    void onFrame() override;
};

} // namespace fm
