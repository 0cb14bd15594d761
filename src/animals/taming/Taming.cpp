/*
 * Matches the parts of a held item to creature kinds and swaps a wild creature for an owned one.
 * Part names become kind numbers through the table in AnimalManager, and those numbers are
 * compared with a creature's animalId. On the pressing peer, tameAnimalAhead picks the target and
 * sends only the item and net id. The host's hostPlaceOntoAnimal resolves both again and tests
 * them against its own state before it changes the world.
 */
#include "animals/taming/Taming.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/session/NetworkNavMesh.h"

#include <glm/geometric.hpp>

namespace fm {
namespace {

/// How far in front of the player a creature can be reached with a taming item.
constexpr float kTameReach = 2.2f;
/// The host accepts a request from a little further, for the steps the creature takes meanwhile.
constexpr float kHostTameReach = 5;

// Owned animals carry an AnimalAI too, so the absence of a FarmAnimal component is what marks a
// creature as wild.
bool isLiveWild(const AnimalAI& creature) {
    return creature.isSpawned() && creature.object().activeInHierarchy() && !creature.isDead() &&
           !creature.get<FarmAnimal>();
}

} // namespace

namespace taming {

// The kind number is the index in allAnimals, and the first entry wins if a name appears twice.
int speciesOfTemplate(const std::string& templateName) {
    const AnimalManager* animals = AnimalManager::manage;
    if (!animals || templateName.empty()) return -1;
    for (std::size_t i = 0; i < animals->allAnimals.size(); ++i)
        if (animals->allAnimals[i] == templateName) return static_cast<int>(i);
    return -1;
}

const PlaceOnAnimal* partFor(const InventoryItem& item, const AnimalAI& creature) {
    for (const PlaceOnAnimal& part : item.placeOnAnimal)
        if (speciesOfTemplate(part.toPlaceOn) == creature.animalId) return &part;
    return nullptr;
}

// Each matching part adds one: parts for kinds 3, 3 and 5 used on a creature of kind 3 give 2,
// while partFor returns just the first.
int partsFor(const InventoryItem& item, const AnimalAI& creature) {
    int count = 0;
    for (const PlaceOnAnimal& part : item.placeOnAnimal)
        count += speciesOfTemplate(part.toPlaceOn) == creature.animalId;
    return count;
}

AnimalAI* wildCreatureInFront(const Object& player) {
    vec3 ahead = player.forward();
    ahead.y = 0;
    // A player looking straight up or down has no flat direction, and normalizing a zero vector
    // would give invalid numbers.
    if (glm::length(ahead) < 1e-5f) return nullptr;
    ahead = glm::normalize(ahead);
    AnimalAI* best = nullptr;
    float bestDistance = 1e9f;
    for (AnimalAI* creature : Scene::current().findObjectsOfType<AnimalAI>()) {
        if (!isLiveWild(*creature)) continue;
        vec3 to = creature->object().position() - player.position();
        // Height is tested apart from reach, so a creature more than 2 units above or below is
        // skipped however close it is on the flat.
        if (std::abs(to.y) > 2) continue;
        to.y = 0;
        const float distance = glm::length(to);
        // Large bodies are reachable from further off: an agent radius of 0.5 extends the reach
        // from 2.2 to 3.2.
        const float body = creature->myAgent ? 2 * creature->myAgent->radius : 0;
        if (distance > kTameReach + body || distance >= bestDistance) continue;
        // A cosine of 0.5 accepts 60 degrees to either side. Within 0.3 units the facing test is
        // skipped, which also keeps the division away from zero.
        if (distance > 0.3f && glm::dot(to / distance, ahead) < 0.5f) continue;
        bestDistance = distance;
        best = creature;
    }
    return best;
}

// A part's specialVariation of -1 means the wild look carries over. A look the new kind lacks
// falls back to 0: wild look 3 on a kind with 2 looks becomes 0, and a kind without
// AnimalVariation counts as having one.
int tamedVariation(const PlaceOnAnimal& part, int wildVariation, int newSpecies) {
    const int wanted = part.specialVariation == -1 ? wildVariation : part.specialVariation;
    const Object* source = AnimalManager::manage ? AnimalManager::manage->templateOf(newSpecies) : nullptr;
    const AnimalVariation* looks = source ? source->get<AnimalVariation>() : nullptr;
    const int count = looks ? looks->looks() : 1;
    return wanted >= 0 && wanted < count ? wanted : 0;
}

} // namespace taming

bool CharPickUp::tameAnimalAhead() {
    Inventory* pockets = Inventory::instance();
    const int itemId = heldItemId();
    // Item 0 is never a taming item, so a hand holding it asks nothing.
    if (!pockets || itemId <= 0) return false;
    const InventoryItem* item = pockets->item(itemId);
    if (!item || item->placeOnAnimal.empty()) return false;
    AnimalAI* creature = taming::wildCreatureInFront(object());
    if (!creature) return false;
    const int parts = taming::partsFor(*item, *creature);
    // The wrong kind for this item: the press goes on to whatever else is in front.
    if (parts == 0) return false;
    // The request goes out before the items are spent, because the host refuses one whose item is
    // not in the sender's hand.
    CmdPlaceOntoAnimal(itemId, creature->netId());
    for (int i = 0; i < parts; ++i) pockets->consumeItemInHand();
    return true;
}

void CharPickUp::hostPlaceOntoAnimal(std::int32_t itemPlacingOn, std::uint32_t animalNetId) {
    const Inventory* pockets = Inventory::instance();
    // The host reads the item from the sender's hand, never from the request alone.
    if (!pockets || itemPlacingOn <= 0 || itemPlacingOn != heldItemId()) return;
    const InventoryItem* item = pockets->item(itemPlacingOn);
    NetworkIdentity* identity = animalNetId ? Network::find(animalNetId) : nullptr;
    AnimalAI* creature = identity ? identity->object().get<AnimalAI>() : nullptr;
    if (!item || !creature || !isLiveWild(*creature)) return;
    // This distance includes height, unlike the flat one used in the search.
    if (glm::length(creature->object().position() - object().position()) > kHostTameReach) return;
    // Only a part made for this very kind tames it; any other creature stays wild.
    const PlaceOnAnimal* part = taming::partFor(*item, *creature);
    if (!part) return;
    // Place and look are read while the creature still exists, since the owned animal is made from
    // them after the wild one is gone.
    const vec3 at = creature->object().position();
    const int wildVariation = creature->getVariationNo();
    if (NetworkNavMesh* nav = NetworkNavMesh::nav) nav->UnSpawnAnAnimal(*creature, false);
    const int species = taming::speciesOfTemplate(part->becomePet);
    if (species < 0) return;
    log::info("Tamed a creature into kind {}", species);
    if (FarmAnimalManager* farm = FarmAnimalManager::manage)
        farm->spawnNewFarmAnimalWithDetails(species, taming::tamedVariation(*part, wildVariation, species),
                                            part->defaultName, at);
}

} // namespace fm
