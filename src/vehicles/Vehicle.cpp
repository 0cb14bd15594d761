#include "vehicles/Vehicle.h"

#include "engine/scene/Registry.h"

namespace fm {

REGISTER_BEHAVIOUR(Vehicle)

} // namespace fm
