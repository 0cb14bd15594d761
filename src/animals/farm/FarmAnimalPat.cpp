// The player's pat and the taking of a farm animal's product. The patting peer shows the animal's hop, call and hearts
// the moment the button is pressed and tells the host, which marks the record and lets every other peer see the pat.
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalDetails.h"
#include "animals/farm/FarmAnimalHarvest.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/tasks/DailyTaskGenerator.h"

#include <glm/geometric.hpp>

namespace fm {
namespace {

/// The host accepts a pat from a player at most this far from the animal (a little over the reach,
/// for the distance the animal walks while the request travels).
constexpr float kHostPatReach = 5;

} // namespace

namespace {

/// The farm animal the sender means, spawned, alive and within its reach on the host; or null.
FarmAnimal* animalInReach(const Object& player, std::uint32_t animalNetId) {
    NetworkIdentity* identity = animalNetId ? Network::find(animalNetId) : nullptr;
    FarmAnimal* animal = identity ? identity->object().get<FarmAnimal>() : nullptr;
    if (!animal || !animal->object().activeInHierarchy()) return nullptr;
    return glm::length(animal->object().position() - player.position()) <= kHostPatReach ? animal : nullptr;
}

} // namespace

bool CharPickUp::patAnimalAhead() {
    FarmAnimal* animal = FarmAnimal::inFront(object());
    if (!animal) return false;
    if (const FarmAnimalHarvest* product = animal->get<FarmAnimalHarvest>();
        product && product->checkIfCanHarvest(heldItemId())) {
        if (product->taskWhenHarvested != 0) DailyTaskGenerator::doATask(product->taskWhenHarvested, 1);
        CmdHarvestAnimal(animal->netId());
        return true;
    }
    // During a reaction the press is spent on nothing.
    if (!animal->canPat) return true;
    if (!animal->hasBeenPatted.get()) DailyTaskGenerator::doATask(DailyTaskGenerator::PetAnimals, 1);
    if (!isServer()) animal->showPatAtOnce();
    CmdPetAnimal(animal->netId());
    return true;
}

void CharPickUp::hostPetAnimal(std::uint32_t animalNetId) {
    if (FarmAnimal* animal = animalInReach(object(), animalNetId)) animal->checkEffectOnPet(netId());
}

void CharPickUp::hostHarvestAnimal(std::uint32_t animalNetId) {
    FarmAnimal* animal = animalInReach(object(), animalNetId);
    FarmAnimalHarvest* product = animal ? animal->get<FarmAnimalHarvest>() : nullptr;
    // Ready or not, and whatever is in the hand, is the host's to judge: a product only once, by the tool.
    if (!product || !product->checkIfCanHarvest(heldItemId())) return;
    product->harvestFromServer();
    if (FarmAnimalDetails* details = animal->getDetails()) details->takeProduct();
    const int item = product->getHarvestedItem();
    if (item < 0) return;
    if (product->harvestToInv)
        TargetAddPickupToInv(sender(), item, 1);
    else if (NetworkMapSharer::Instance)
        NetworkMapSharer::Instance->spawnAServerDrop(item, 1, animal->object().position() + vec3(0, 1, 0), nullptr,
                                                     true, -1);
}

} // namespace fm
