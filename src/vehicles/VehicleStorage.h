#pragma once
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace fm {

/// The storage a vehicle carries: 24 slots of item id (-1 empty) and amount, opened and changed
/// through the container manager and shown in the chest window, saved with the vehicle. The host's
/// arrays are the real contents; a client's are the copy it was last sent.
class VehicleStorage : public Behaviour {
public:
    static constexpr int slotCount = 24;
    std::vector<std::int32_t> invSlots = std::vector<std::int32_t>(slotCount, -1);
    std::vector<std::int32_t> invSlotStacks = std::vector<std::int32_t>(slotCount, 0);
    FIELDS(invSlots, invSlotStacks)

    /// Replaces both arrays (a loaded vehicle's contents, already fitted to the slots).
    void loadStorage(const std::vector<std::int32_t>& slots, const std::vector<std::int32_t>& stacks);
    /// Host: the wrecked vehicle leaves each stored stack on the ground where it stood.
    void onDeath();
    /// A chest window showing this storage closes when the vehicle goes.
    void onDisable() override;
};

} // namespace fm
