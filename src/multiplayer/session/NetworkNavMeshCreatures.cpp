// The host's creature hooks of the navigation area: a chunk's creatures come to life once the chunk
// is laid, a creature is brought to life on a tile from its code, and one leaves the world again.
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/SaveAlphaAnimal.h"
#include "animals/combat/Damageable.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "animals/fish/FishScript.h"
#include "animals/fish/FishType.h"
#include "engine/core/Fault.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "world/grid/WorldManager.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace fm {

Routine NetworkNavMesh::fillChunkWhenLaid(int x, int y) {
    while (doesPositionNeedNavChunk(x, y)) co_await nextFrame();
    if (AnimalManager* animals = AnimalManager::manage) animals->checkChunkForAnimals(x, y);
    if (FarmAnimalManager* farm = FarmAnimalManager::manage) farm->bringBackChunk(x, y);
}

void NetworkNavMesh::queueAnimalSpawn(const AnimalsSaved& record) { animalsToSpawn_.push_back(record); }

void NetworkNavMesh::spawnOneWaitingAnimal() {
    if (animalsToSpawn_.empty() || !startedOnHost_) return;
    const AnimalsSaved record = animalsToSpawn_.front();
    animalsToSpawn_.erase(animalsToSpawn_.begin());
    SpawnAnAnimalOnTile(record.animalId, record.xPos, record.yPos, &record);
}

AnimalAI* NetworkNavMesh::SpawnAnAnimalOnTile(int code, int x, int y, const AnimalsSaved* save, int damage,
                                              std::uint32_t carrier) {
    AnimalManager* animals = AnimalManager::manage;
    // A tile off the map has no ground to stand a creature on.
    if (!animals || code < 0 || !WorldManager::isPositionOnMap(x, y)) return nullptr;
    const int kind = code / 10, variation = code - kind * 10;
    const vec3 at(2.0f * x, static_cast<float>(WorldManager::instance()->heightMap(x, y)), 2.0f * y);
    AnimalAI* animal = animals->spawnFreeAnimal(kind, at);
    if (!animal) return nullptr;
    animal->setVariation(variation);
    if (damage != 0 && animal->myDamageable) startRoutine(delayHealthSet(animal->myDamageable, damage, carrier));
    const bool hasSleepPos = save && glm::dot(save->sleepPos, save->sleepPos) >= 1e-10f;
    animal->setSleepPos(hasSleepPos ? save->sleepPos : at);
    if (save && animal->saveAsAlpha) animal->saveAsAlpha->daysRemaining = save->daysRemaining;
    // A fish learns which fish it is before any peer sees it.
    if (FishType* fish = animal->get<FishType>()) fish->generateFishForEnviroment();
    Network::spawn(animal->object());
    return animal;
}

Routine NetworkNavMesh::delayHealthSet(Ref<Damageable> damageable, int damage, std::uint32_t carrier) {
    co_await nextFrame();
    if (!damageable) co_return;
    // A carrier who has left since hits with no attacker.
    NetworkIdentity* by = carrier ? Network::find(carrier) : nullptr;
    damageable->attackAndDoDamage(damage, by ? &by->object() : nullptr, 0);
}

void NetworkNavMesh::UnSpawnAnAnimal(AnimalAI& animal, bool saveToMap) {
    // An owned animal is never written into a chunk: its record keeps it.
    if (saveToMap && animal.get<FarmAnimal>()) {
        UnSpawnFarmAnimal(animal);
        return;
    }
    if (AnimalManager* animals = AnimalManager::manage) {
        if (saveToMap)
            animals->returnAnimalAndSaveToMap(animal);
        else
            animals->returnAnimalAndDoNotSaveToMap(animal);
    }
    Network::unspawn(animal.object());
    animal.object().setActive(false);
}

void NetworkNavMesh::spawnAFishBreakFree(int fishOnLine, vec3 position) {
    AnimalManager* animals = AnimalManager::manage;
    if (!animals || !std::isfinite(position.x + position.y + position.z)) return;
    constexpr int kFish = 1, kShark = 5;
    AnimalAI* animal = animals->spawnFreeAnimal(fishOnLine == -2 ? kShark : kFish, vec3(position.x, 0, position.z));
    if (!animal) return;
    animal->setSleepPos(animal->object().position());
    // The fish that got away is the fish that was on the line, and it is wary of bobbers for a while.
    if (FishType* fish = animal->get<FishType>(); fish && FishType::isFishItem(fishOnLine))
        fish->myFishType = fishOnLine;
    Network::spawn(animal->object());
    if (FishScript* wary = animal->get<FishScript>()) wary->fishStartScared();
}

AnimalAI* NetworkNavMesh::SpawnFarmAnimal(FarmAnimalDetails& details, bool animalGrew) {
    AnimalManager* animals = AnimalManager::manage;
    if (!animals || !FarmAnimalManager::manage) return nullptr;
    AnimalAI* animal = animals->spawnFreeAnimal(details.animalId, details.currentPosition);
    FarmAnimal* farm = animal ? animal->get<FarmAnimal>() : nullptr;
    if (!farm) {
        if (animal) animal->object().setActive(false);
        return nullptr;
    }
    animal->setVariation(std::max(details.animalVariation, 0));
    animal->setSleepPos(details.currentPosition);
    farm->setUpAnimalServer(details, animalGrew);
    Network::spawn(animal->object());
    return animal;
}

void NetworkNavMesh::UnSpawnFarmAnimal(AnimalAI& animal) {
    if (FarmAnimal* farm = animal.get<FarmAnimal>()) {
        FarmAnimalDetails* details = farm->getDetails();
        if (details) details->setPosition(animal.object().position());
        if (FarmAnimalManager* manager = FarmAnimalManager::manage;
            manager && farm->slot >= 0 && manager->agentInSlot(farm->slot) == farm)
            manager->activeAnimalAgents[static_cast<std::size_t>(farm->slot)] = {};
        // The freed slot goes to the next animal brought to life; a record still naming it would take
        // that animal for its own.
        if (details) details->agentListId = -1;
        farm->slot = -1;
    }
    if (AnimalManager* animals = AnimalManager::manage) animals->returnAnimalAndDoNotSaveToMap(animal);
    Network::unspawn(animal.object());
    animal.object().setActive(false);
}

} // namespace fm
