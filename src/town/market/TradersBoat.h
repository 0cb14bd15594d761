#pragma once
// TradersBoat: the trader's boat, moored in deep water off the island on the mornings the trader calls.
// It is one of the island's craft (a Vehicle of kind 10 without a driver's seat, so nobody sails it
// away), spawned by the host for every peer; a guest joining later finds it moored. Being a craft it
// is kept in the save with the others, so a loaded game finds it where it lay, and the morning's
// mooring never adds a second one. Its cabin door at the water's edge takes a swimmer into the
// trader's cabin and back out.
#include "engine/scene/Behaviour.h"

namespace fm {

class TradersBoat : public Behaviour {
public:
    /// The boat's save number among the island's craft.
    static constexpr int kSaveId = 10;
    static constexpr const char* kTemplate = "TradersBoat";
    /// How far the hull's model stands above the boat, which floats at the craft's water height.
    static constexpr float kFreeboard = 0.7f;

    /// The cabin door, at the boat's side facing its local -z.
    Ref<Object> door;

    /// The moored boat of this peer (the live craft of the boat's kind), or none.
    static TradersBoat* moored();
    /// Host: every moored boat leaves the save and the network.
    static void castOffAll();

    void onCreate() override;
};

} // namespace fm
