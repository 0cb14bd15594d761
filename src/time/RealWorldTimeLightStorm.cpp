// The storm's sounds and strikes, as the host tells every peer.
#include "time/RealWorldTimeLight.h"

#include "engine/core/Fault.h"

namespace fm {

void RealWorldTimeLight::thunderSound() { notBuiltYet("play a thunder sound"); }
void RealWorldTimeLight::thunderStrike(vec2) { notBuiltYet("strike lightning at a ground position"); }

} // namespace fm
