#include "engine/core/Fault.h"
#include "time/RealWorldTimeLight.h"

namespace fm {

float RealWorldTimeLight::seasonAverageTemp() const {
    notBuiltYet("the season's average temperature");
    return 25;
}

} // namespace fm
