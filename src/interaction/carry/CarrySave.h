#pragma once
// CarrySave: the carryables of the island in the save. Each entry is the object's number in the
// carryable table, its position, and the animal inside when it is an animal box or a trap. The
// island's carryables and those inside buildings are kept whichever level the host is on; the mine's
// and the visiting island's are made anew with their levels and never saved.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"

#include <optional>
#include <string>
#include <vector>

namespace fm {

class PickUpAndCarry;

struct CarryableObject {
    int carryablePrefabId = 0;
    bool trappedAnimal = false;
    bool farmAnimalBox = false;
    int animalId = 0;
    int animalVariation = 0;
    /// The boxed animal's name; empty for anything else.
    std::string animalName;
    std::vector<float> position = {0, 0, 0};
    FIELDS(carryablePrefabId, trappedAnimal, farmAnimalBox, animalId, animalVariation, animalName, position)

    CarryableObject() = default;
    explicit CarryableObject(const PickUpAndCarry& myCarry);
    /// Re-creates the entry on the host; none when its number or position is unsound.
    PickUpAndCarry* SpawnTheObject() const;
    /// The height an entry saved far below the world comes back at: the ground of its tile, or 2 off
    /// the map.
    static float heightForLostEntry(float x, float z);
};

struct CarrySave {
    std::optional<std::vector<CarryableObject>> allCarryables;
    FIELDS(allCarryables)

    /// Whether a live carryable belongs in the save.
    static bool belongsInSave(const PickUpAndCarry& carry);
    void saveAllCarryable();
    void loadAllCarryable() const;
    /// Stores the record under "carry" in the player file of the slot.
    static void registerRecord();
    /// The end of the host's start: a new island gets a few carryables washed up near its dock.
    static void afterHostLoad(bool newIsland);
    /// The title's new game is under way: the next host start is a new island's (cleared by a load
    /// that brings carryables, and by the start that uses it).
    static void expectNewIsland() { newIslandExpected_ = true; }
    static bool takeNewIsland();
    /// The places of the starting carryables: open dry ground within a few tiles of `near`.
    static std::vector<ivec2> startingSpots(ivec2 near, int count);

private:
    static inline bool newIslandExpected_ = false;
};

} // namespace fm
