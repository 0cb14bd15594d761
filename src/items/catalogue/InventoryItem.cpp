/*
 * Answers questions about one item definition. Some answers come from its own fields alone; for
 * others it asks the catalogue, the translator, or the licence, character level and daily task
 * systems. The methods are const, so none of them changes the definition, and they need no order
 * of calls.
 */
#include "items/catalogue/InventoryItem.h"

#include "engine/core/Log.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "player/skills/CharLevelManager.h"
#include "progression/licences/LicenceManager.h"
#include "progression/tasks/DailyTaskGenerator.h"

namespace fm {

int InventoryItem::getItemId() const {
    if (id != -1) return id;
    const int found = Inventory::instance() ? Inventory::instance()->itemIdBackUp(this) : -1;
    if (found == -1) log::error("Item Id of -1 was given");
    return found;
}

// The player's language when the translation table has the text; the English fields stand where a
// translation is missing.
std::string InventoryItem::getInvItemName() const { return TransLoaderHalper::ToTrans(itemName); }

std::string InventoryItem::getItemDescription(int) const { return TransLoaderHalper::ToTrans(itemDescription); }

// Level 3 gives "LVL III". The early return also keeps a negative level from being cast to a huge
// length.
std::string InventoryItem::getLicenceLevelText() const {
    if (requiredLicenceLevel < 2) return {};
    return "LVL " + std::string(static_cast<std::size_t>(requiredLicenceLevel), 'I');
}

int InventoryItem::getResultingPlaceableTileType(int placingOnToType) const {
    if (resultingTileType.empty()) return placeableTileType;
    // The two lists pair up by index and the first match wins: from {1, 4} onto {7, 9}, ground
    // type 4 gives 9.
    for (std::size_t i = 0; i < resultingTileType.size() && i < canBePlacedOntoTileType.size(); ++i)
        if (canBePlacedOntoTileType[i] == placingOnToType) return resultingTileType[i];
    return 0;
}

bool InventoryItem::checkIfCanBuy() const {
    if (requiredToBuy == Licence::None) return true;
    return LicenceManager::currentLevel(static_cast<int>(requiredToBuy)) >= requiredLicenceLevel;
}

float InventoryItem::getStaminaCost() const {
    // The enum keeps 0 for None, so Farming (1) asks for skill 0 and None asks for -1.
    return CharLevelManager::getStaminaCost(static_cast<int>(staminaTypeUse) - 1);
}

void InventoryItem::checkForTask() const {
    if (assosiatedTask != 0) DailyTaskGenerator::doATask(assosiatedTask, 1);
}

const SeasonAndTime* InventoryItem::creatureSeason() const {
    if (fish) return &fish->mySeason;
    if (bug) return &bug->mySeason;
    if (underwaterCreature) return &underwaterCreature->mySeason;
    return nullptr;
}

} // namespace fm
