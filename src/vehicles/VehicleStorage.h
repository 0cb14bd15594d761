#pragma once
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace fm {

/// The storage a vehicle carries: 24 slots of item id (-1 empty) and amount, opened and changed
/// through the container manager and shown in the chest window, saved with the vehicle.
class VehicleStorage : public Behaviour {
public:
    std::vector<std::int32_t> invSlots = std::vector<std::int32_t>(24, -1);
    std::vector<std::int32_t> invSlotStacks = std::vector<std::int32_t>(24, 0);
    FIELDS(invSlots, invSlotStacks)
};

} // namespace fm
