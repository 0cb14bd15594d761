// The weather as the host shares it: the storm's sounds and strikes, and the day's patterns applied.
#include "time/RealWorldTimeLight.h"

#include "engine/core/Fault.h"

namespace fm {

void RealWorldTimeLight::thunderSound() { notBuiltYet("play a thunder sound"); }
void RealWorldTimeLight::thunderStrike(vec2) { notBuiltYet("strike lightning at a ground position"); }

void RealWorldTimeLight::reapplyWeather() { notBuiltYet("apply the shared weather"); }
void RealWorldTimeLight::setDayTint() { notBuiltYet("tint the sky for the time of day"); }

void RealWorldTimeLight::setDegreesNewDay() { notBuiltYet("set the sun's angles for the new day"); }

} // namespace fm
