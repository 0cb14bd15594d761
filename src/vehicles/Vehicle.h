#pragma once
#include "engine/scene/Behaviour.h"

namespace fm {

/// A vehicle players drive or ride. Driving, seats and saving join in their own files; the camera
/// reads whether this vehicle wants the longer follow distance, and players standing on it ride along
/// under its hit box.
class Vehicle : public Behaviour {
public:
    bool useCameraVehicleDistance = false;
    /// The solid box players stand on; a rider's object becomes its child.
    Ref<Object> myHitBox;
    /// Where the driver sits.
    Ref<Object> driversPos;
    /// The vehicle plays the driver's animation itself.
    bool animateCharAsWell = false;
    /// Where the driver's hands and feet grip, and what the driver looks at (empty: nothing).
    Ref<Object> rightHandle, leftHandle, leftFoot, rightFoot, lookAtPos;
    FIELDS(useCameraVehicleDistance, myHitBox, driversPos, animateCharAsWell, rightHandle, leftHandle, leftFoot,
           rightFoot, lookAtPos)

    /// The driver has finished climbing in.
    bool mountingAnimationComplete = false;

    /// Someone is driving it.
    bool hasDriver() const;
};

} // namespace fm
