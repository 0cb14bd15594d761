#pragma once
#include "engine/scene/Behaviour.h"
#include "vehicles/Vehicle.h"

namespace fm {

/// Marks the collider of a vehicle that players can stand on, and names the vehicle it belongs to.
class VehicleHitBox : public Behaviour {
public:
    Ref<Vehicle> connectedTo;
    FIELDS(connectedTo)
};

} // namespace fm
