#include "tools/fishing/FishCreatures.h"

#include "animals/AnimalAI.h"
#include "animals/fish/FishType.h"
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

} // namespace

int speciesOf(const Object& creature) {
    const AnimalAI* animal = creature.get<AnimalAI>();
    const FishType* fish = creature.get<FishType>();
    if (!animal || animal->animalId != fishKind || !fish) return -1;
    return isFishItem(fish->getFishTypeId()) ? fish->getFishTypeId() : -1;
}

bool isSparkling(const Object& creature) {
    const FishType* fish = creature.get<FishType>();
    return fish && fish->IsSparkling();
}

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
