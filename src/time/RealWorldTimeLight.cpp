#include "time/RealWorldTimeLight.h"

#include "engine/core/Fault.h"

namespace fm {

RealWorldTimeLight* RealWorldTimeLight::time = nullptr;

bool RealWorldTimeLight::IsLocalPlayerInside() {
    notBuiltYet("tell whether the local player is inside a building");
    return false;
}

} // namespace fm
