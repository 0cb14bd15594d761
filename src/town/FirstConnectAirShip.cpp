#include "town/FirstConnectAirShip.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

FirstConnectAirShip* FirstConnectAirShip::connect = nullptr;

void FirstConnectAirShip::startArrival() {
    notBuiltYet("fly the first player in by airship, greet them at the harbour, then unlock the journal "
                "and start the clock; until then the player begins on the starting dock");
}

REGISTER_BEHAVIOUR(FirstConnectAirShip)

} // namespace fm
