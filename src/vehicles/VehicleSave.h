#pragma once
// VehicleSave: the island's vehicles in the save, one entry per vehicle: its kind, paint, position,
// rotation and storage. The host writes it under "vehicleInfo"; loading rebuilds each vehicle from the
// save manager's table of vehicle templates. Kind 3 is a retired ride that comes back as the farm
// animal that replaced it. Vehicles left in the mine or on the visiting island are gone at the save.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace fm {

class Vehicle;

struct VehicleSavable {
    int vehicleId = 0;
    int colourVaration = 0;
    std::vector<float> position = {0, 0, 0};
    std::vector<float> rotation = {0, 0, 0};
    std::optional<std::vector<std::int32_t>> chestItems;
    std::optional<std::vector<std::int32_t>> chestItemStack;
    FIELDS(vehicleId, colourVaration, position, rotation, chestItems, chestItemStack)

    VehicleSavable() = default;
    explicit VehicleSavable(const Vehicle& toSave);
    vec3 getPosition() const;
    quat getRotation() const;
    /// Rebuilds the entry on the host; none for a kind outside the table (and for the retired kind,
    /// whose animal follows a moment later).
    Vehicle* spawn() const;
};

struct VehicleSave {
    std::vector<VehicleSavable> allVehicles;
    FIELDS(allVehicles)

    /// The retired kind that loads as a ridden farm animal.
    static constexpr int retiredMountKind = 3;
    static constexpr int mountAnimalId = 33;

    /// Host: the island's vehicles, last listed first; those on another level are removed unsaved.
    void saveVehicles();
    /// Host: every entry that names a known kind comes back.
    void loadVehicles() const;
    /// Stores the record under "vehicleInfo" in the player file of the slot.
    static void registerRecord();
    /// Fits stored storage arrays to the 24 slots: unknown ids and bad amounts become empty slots.
    static void fitStorage(std::vector<std::int32_t>& ids, std::vector<std::int32_t>& stacks);
};

} // namespace fm
