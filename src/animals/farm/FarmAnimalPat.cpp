// The player's pat. The patting peer shows the animal's hop, call and hearts the moment the button is
// pressed and tells the host, which marks the record and lets every other peer see the pat.
#include "animals/farm/FarmAnimal.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "interaction/CharPickUp.h"
#include "progression/tasks/DailyTaskGenerator.h"

#include <glm/geometric.hpp>

namespace fm {
namespace {

/// The host accepts a pat from a player at most this far from the animal (a little over the reach,
/// for the distance the animal walks while the request travels).
constexpr float kHostPatReach = 5;

} // namespace

bool CharPickUp::patAnimalAhead() {
    FarmAnimal* animal = FarmAnimal::inFront(object());
    if (!animal) return false;
    // During a reaction the press is spent on nothing.
    if (!animal->canPat) return true;
    if (!animal->hasBeenPatted.get()) DailyTaskGenerator::doATask(DailyTaskGenerator::PetAnimals, 1);
    if (!isServer()) animal->showPatAtOnce();
    CmdPetAnimal(animal->netId());
    return true;
}

void CharPickUp::hostPetAnimal(std::uint32_t animalNetId) {
    NetworkIdentity* identity = animalNetId ? Network::find(animalNetId) : nullptr;
    FarmAnimal* animal = identity ? identity->object().get<FarmAnimal>() : nullptr;
    if (!animal || !animal->object().activeInHierarchy()) return;
    if (glm::length(animal->object().position() - object().position()) > kHostPatReach) return;
    animal->checkEffectOnPet(netId());
}

} // namespace fm
