#include "time/RealWorldTimeLight.h"

#include "engine/core/Fault.h"

namespace fm {

RealWorldTimeLight* RealWorldTimeLight::time = nullptr;

} // namespace fm
