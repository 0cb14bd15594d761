#pragma once
// TradersBoat: the trader's boat, moored in deep water off the island on the mornings the trader calls.
// It is one networked object, spawned by the host for every peer (a guest joining later finds it
// moored); its cabin door at the water's edge takes a swimmer into the trader's cabin and back out.
// The boat is known by its save number; it is not kept in the save, and the host moors it again
// after loading whenever the day still brings the trader.
#include "engine/scene/Behaviour.h"

namespace fm {

class TradersBoat : public Behaviour {
public:
    /// The boat's save number among the island's craft.
    static constexpr int kSaveId = 10;
    static constexpr const char* kTemplate = "TradersBoat";
    /// How far the hull's model stands above the boat's mooring height.
    static constexpr float kFreeboard = 0.9f;
    int saveId = kSaveId;
    FIELDS(saveId)

    /// The cabin door, at the boat's side facing its local -z.
    Ref<Object> door;

    /// The moored boat of this peer, or none.
    static TradersBoat* moored();

    void onCreate() override;
};

} // namespace fm
