/*
 * Registers the behaviour that links a collider to its vehicle.
 */
#include "vehicles/VehicleHitBox.h"

#include "engine/scene/Registry.h"

namespace fm {

REGISTER_BEHAVIOUR(VehicleHitBox)

} // namespace fm
