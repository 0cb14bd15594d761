/*
 * Answers questions about creatures by their animalId and about items through fishItem, which
 * gives null unless the id is a real item with a fish part. Species joins the two: a creature of
 * the fish kind is reported as the catalogue's first fish.
 */
#include "tools/fishing/FishCreatures.h"

#include "animals/AnimalAI.h"
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"

namespace fm::fishing {

namespace {
const InventoryItem* fishItem(int itemId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets && pockets->isRealItem(itemId) ? pockets->item(itemId) : nullptr;
    return item && item->fish ? item : nullptr;
}

/// The first fish of the catalogue: what a plain fish creature is until creatures carry a species.
int firstFish() {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return -1;
    // The scan stops at the first id without an item, and -1 is returned if no fish came before
    // it.
    for (int id = 0; pockets->item(id); ++id)
        if (fishItem(id)) return id;
    return -1;
}
} // namespace

int speciesOf(const Object& creature) {
    const AnimalAI* animal = creature.get<AnimalAI>();
    if (!animal || animal->animalId != fishKind) return -1;
    return firstFish();
}

bool isSparkling(const Object&) { return false; }

bool isShark(const Object& creature) {
    const AnimalAI* animal = creature.get<AnimalAI>();
    return animal && animal->animalId == sharkKind;
}

bool isFishItem(int itemId) { return fishItem(itemId) != nullptr; }

int rarityOf(int itemId) {
    const InventoryItem* item = fishItem(itemId);
    return item ? static_cast<int>(item->fish->mySeason.myRarity) : 0;
}

} // namespace fm::fishing
