// A farm animal's hand-taken product: ready after a fed day, taken with the right tool, better the
// more the animal likes its keeper.
#include "animals/farm/FarmAnimalHarvest.h"

#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalDetails.h"
#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "presentation/audio/SoundManager.h"

namespace fm {

void FarmAnimalHarvest::onCreate() { myAnimal = Ref<FarmAnimal>(get<FarmAnimal>()); }

// Runs the change handler by hand, so the ready marker matches the current value before any change
// arrives.
void FarmAnimalHarvest::onStartClient() { onAnimalHarvest(harvestReady.get(), harvestReady.get()); }

int FarmAnimalHarvest::itemOf(const std::string& key) const {
    const Inventory* catalogue = Inventory::instance();
    // An empty key, or no catalogue yet, gives -1, which callers read as no item.
    return key.empty() || !catalogue ? -1 : catalogue->idOfKey(key);
}

bool FarmAnimalHarvest::checkIfCanHarvest(int itemInHand) const {
    if (!harvestReady.get()) return false;
    // The test for 0 or more matters: an unknown tool key gives -1, which would otherwise match an
    // empty hand of -1.
    return requiredToHarvest.empty() || (itemInHand >= 0 && itemInHand == itemOf(requiredToHarvest));
}

std::string FarmAnimalHarvest::getToolTip(int itemInHand) const {
    if (!checkIfCanHarvest(itemInHand)) return {};
    return TransLoaderHalper::ToTrans(harvestVerb) + " " + (myAnimal ? myAnimal->getAnimalName() : std::string());
}

// Clears only the synced flag; marking the record through takeProduct is a separate step.
void FarmAnimalHarvest::harvestFromServer() { harvestReady = false; }

int FarmAnimalHarvest::getHarvestedItem() const {
    const FarmAnimalDetails* details = myAnimal ? myAnimal->getDetails() : nullptr;
    const int better = itemOf(higherQualityHarvest);
    // Hearts of 59 never win and 84 always do; 72 wins on draws 60 to 72, 13 of 25. Without a
    // record, as on a client, the normal product is given.
    if (details && better >= 0 && betterProduct(details->animalRelationShip, Random::range(60, 85))) return better;
    return itemOf(aquireOnHarvest);
}

void FarmAnimalHarvest::onAnimalHarvest(const bool&, const bool& now) {
    if (!now) {
        if (SoundManager* sounds = SoundManager::Instance; sounds && harvestSound)
            sounds->playASoundAtPoint(harvestSound.get(), object().position());
        if (myAnimal) myAnimal->harvestAnimalAnimation();
    }
    if (showWhenReadyToHarvest) showWhenReadyToHarvest->setActive(now);
}

REGISTER_BEHAVIOUR(FarmAnimalHarvest)

} // namespace fm
