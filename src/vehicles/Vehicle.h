#pragma once
#include "engine/scene/Behaviour.h"

namespace fm {

/// A vehicle players drive or ride. Driving, seats and saving join in their own files; the camera
/// reads whether this vehicle wants the longer follow distance.
class Vehicle : public Behaviour {
public:
    bool useCameraVehicleDistance = false;
    /// Where the driver's hands and feet grip, and what the driver looks at (empty: nothing).
    Ref<Object> rightHandle, leftHandle, leftFoot, rightFoot, lookAtPos;
    FIELDS(useCameraVehicleDistance, rightHandle, leftHandle, leftFoot, rightFoot, lookAtPos)
};

} // namespace fm
