// The day's sunset and weather as the music and the lighting ask for them.
#include "engine/core/Fault.h"
#include "time/RealWorldTimeLight.h"

namespace fm {

int RealWorldTimeLight::getSunSetTime() const {
    notBuiltYet("give the hour of today's sunset by season");
    return 18;
}

bool RealWorldTimeLight::rainOn() const {
    notBuiltYet("tell whether the rain of the weather shows");
    return false;
}

bool RealWorldTimeLight::windOn() const {
    notBuiltYet("tell whether the wind of the weather shows");
    return false;
}

} // namespace fm
