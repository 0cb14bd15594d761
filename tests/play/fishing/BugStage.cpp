/*
 * Puts single creatures into the world for the scenarios and picks species ids out of the
 * catalogue, so an Inventory has to exist before either kind of species is asked for.
 */
#include "BugStage.h"

#include "animals/AnimalManager.h"
#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"

namespace fm::test {

BugTypes* letOut(int itemId, vec3 at, bool underwater) {
    if (!underwater) return BugTypes::spawnSpecificBug(itemId, at);
    AnimalManager* animals = AnimalManager::manage;
    AnimalAI* creature = animals ? animals->spawnFreeAnimal(23, at) : nullptr;
    // A missing manager, animal or BugTypes component ends in null here, before anything is
    // spawned on the network.
    BugTypes* sea = creature ? creature->get<BugTypes>() : nullptr;
    if (!sea) return nullptr;
    Network::spawn(creature->object());
    sea->bugType = itemId;
    return sea;
}

std::vector<int> shippedSpecies(bool underwater) {
    std::vector<int> out;
    const Inventory& catalogue = *Inventory::instance();
    // Inert items are skipped, and an item that is both bug and fish is left out of the bugs.
    for (const InventoryItem& item : catalogue.allItems)
        if (!item.inert && (underwater ? item.underwaterCreature.has_value() : item.bug && !item.fish))
            out.push_back(item.id);
    return out;
}

int calmFlier() {
    int species = -1;
    for (int id : shippedSpecies(false))
        if (Inventory::instance()->item(id)->bug->isFlyingBug &&
            !Inventory::instance()->item(id)->bug->attacksWhenClose)
            species = id;
    return species;
}

} // namespace fm::test
