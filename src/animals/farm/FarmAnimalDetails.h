#pragma once
// FarmAnimalDetails: the host's record of one animal a player owns. The record outlives the live
// creature: the live animal is made from it whenever the host's level or the shown chunks bring it
// back, and put away again into it; the save stores the records. Once a night each record goes
// through the day check: it ages, eats from a feeder near it if it has not eaten, gains or loses
// hearts, may grow into its adult kind and lays its products.
#include "engine/assets/JsonFields.h"
#include "engine/math/Vec.h"

#include <cstdint>
#include <string>

namespace fm {

class FarmAnimal;

struct FarmAnimalDetails {
    /// Kind: index of the creature template in the animal manager's table.
    std::int32_t animalId = 0;
    std::string animalName = "Bob";
    /// Slot of the live animal in the manager's table; not meaningful in a save.
    std::int32_t agentListId = -1;
    /// Hearts, 0..100.
    std::int32_t animalRelationShip = 0;
    std::int32_t animalAge = 0;
    /// Skin variation of the kind; -1 for none.
    std::int32_t animalVariation = -1;
    bool hasBeenPatted = false, hasEaten = false, ateYesterDay = false, hasDoneDrop = false;
    /// The hand-taken product of the day was taken: it stays taken across a trip away or a reload.
    bool harvestedToday = false;
    /// A product of an earlier fed day is still untaken: it waits through days the animal goes unfed.
    bool productWaiting = false;
    /// Last known world position of the live animal, where it is made again.
    vec3 currentPosition{0};
    /// The animal house it lives in; -1, -1 for none.
    std::int32_t houseX = -1, houseY = -1;
    FIELDS(animalId, animalName, agentListId, animalRelationShip, animalAge, animalVariation, hasBeenPatted, hasEaten,
           ateYesterDay, hasDoneDrop, harvestedToday, productWaiting, currentPosition, houseX, houseY)

    FarmAnimalDetails() = default;
    FarmAnimalDetails(int species, int variation, std::string name)
        : animalId(species), animalName(std::move(name)), animalVariation(variation) {}

    void setPosition(vec3 position) { currentPosition = position; }
    bool hasHouse() const { return !(houseX == -1 && houseY == -1); }
    /// The hand-taken product is there to take: made after yesterday's meal, or left from before.
    bool productReady() const { return (ateYesterDay && !harvestedToday) || productWaiting; }
    /// A player took the product: none is left until the animal has eaten again.
    void takeProduct() {
        harvestedToday = true;
        productWaiting = false;
    }
    /// The record's last position lies in the chunk whose origin tile is (chunkX, chunkY).
    bool isCurrentlyOnChunk(int chunkX, int chunkY) const;
    void moveIntoAnimalHouse(int newHouseX, int newHouseY);
    void clearFromHouse();

    /// The night's check of this record (host).
    void endOfDayCheck();
    /// The animal died: it leaves its slot, its house and the list.
    void onAnimalDeath();
    /// The owner sold it: the live animal is put away unsaved, then as a death.
    void sell();

    /// The live animal in the record's slot, or null (the host is away, or its chunk is not shown).
    FarmAnimal* liveAnimal() const;

    /// The hearts after one night: the change of the day, capped where the day's cap is crossed.
    static int nextRelationship(int old, bool ate, bool patted, bool housed, bool raining);

private:
    /// Looks for a feeder or a food plant round `position`; eats it when found.
    bool eatFoodNear(vec3 position);
    void growUpIfOldEnough();
};

} // namespace fm
