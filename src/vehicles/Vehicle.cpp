#include "vehicles/Vehicle.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

bool Vehicle::hasDriver() const {
    notBuiltYet("tell whether a vehicle has a driver");
    return false;
}

REGISTER_BEHAVIOUR(Vehicle)

} // namespace fm
