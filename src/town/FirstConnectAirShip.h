#pragma once
// FirstConnectAirShip: the arrival of a new island's first player, flown in by airship over the sea
// and greeted at the harbour. Until the flight exists, the host's player simply begins on the
// starting dock, with the journal open to use and the clock running.
#include "engine/scene/Behaviour.h"

namespace fm {

class FirstConnectAirShip : public Behaviour {
public:
    static FirstConnectAirShip* connect;

    /// Host, a new island: begins the arrival of its first player.
    static void startArrival();
};

} // namespace fm
