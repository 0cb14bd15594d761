/*
 * Puts owned animals on the island for the farm tests, finds them again by name, and plays the
 * patting and the night. An animal is both a record in FarmAnimalManager and a spawned object in
 * the scene, and there is one lookup for each. Making an animal ends with the live lookup, so
 * success means it is already in the scene. For a night, the caller reads the count of nights
 * first and passes it in, and frames are run until the count has grown.
 */
#include "FarmStage.h"

#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalAILookForFood.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/input/Input.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/NightWindow.h"
#include "world/grid/WorldManager.h"

namespace fm::test {

FarmAnimal* farmAnimalNamed(const std::string& name) {
    for (FarmAnimal* animal : Scene::current().findObjectsOfType<FarmAnimal>())
        if (animal->isSpawned() && animal->object().activeInHierarchy() && animal->getAnimalName() == name)
            return animal;
    return nullptr;
}

int recordNamed(const std::string& name) {
    const FarmAnimalManager* farm = FarmAnimalManager::manage;
    if (!farm) return -1;
    for (std::size_t i = 0; i < farm->farmAnimalDetails.size(); ++i)
        if (farm->farmAnimalDetails[i].animalName == name) return static_cast<int>(i);
    return -1;
}

bool makeOwnedAnimal(int kind, const std::string& name, int east) {
    const GenerateMap* map = GenerateMap::instance();
    FarmAnimalManager* farm = FarmAnimalManager::manage;
    if (!map || !farm) return false;
    const ivec2 tile = grassWithRoomWest(map->landmarks.startingDockPosition + ivec2(east, 0));
    if (tile == ivec2(-1)) return false;
    const WorldManager& world = *WorldManager::instance();
    // A tile is two world units wide, so tile (10, 20) becomes x 20 and z 40.
    farm->spawnNewFarmAnimalWithDetails(
        kind, -1, name, vec3(2.0f * tile.x, static_cast<float>(world.heightMap(tile.x, tile.y)), 2.0f * tile.y));
    return farmAnimalNamed(name) != nullptr;
}

void holdStill(FarmAnimal& animal) {
    if (!animal.myAi) return;
    animal.myAi->minWaitTime = animal.myAi->maxWaitTime = 1e6f;
    // The long wait governs only the next walk, so the one under way is cancelled too.
    animal.myAi->cancleCurrentDestination();
    if (animal.myAi->looksForFood) animal.myAi->looksForFood->isHungry = false;
}

// Needs canPat to be true at the start, since its turning false is taken as the answer. An animal
// may wander off, so the approach is made again for each of four presses.
bool patByHand(const Frame& frame, CharMovement& player, FarmAnimal& animal) {
    for (int press = 0; press < 4; ++press) {
        if (!standFacingEast(frame, player, animal.object().position() - vec3(1.5f, 0, 0))) continue;
        Input::simulate("<Keyboard>/f", 1);
        bool answered = false;
        for (int i = 0; i < 30 && !answered; ++i) {
            frame();
            answered = !animal.canPat;
        }
        Input::simulate("<Keyboard>/f", 0);
        // One frame with the key up, so that the next press counts as a new one.
        frame();
        if (answered) return true;
    }
    return false;
}

int nightsPassed() { return NetworkMapSharer::Instance ? NetworkMapSharer::Instance->daysChanged : 0; }

bool sleepThroughNight(const std::function<void()>& frame, int nightsBefore, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (nightsPassed() > nightsBefore) return true;
        stepConfirmingTheNight(frame);
    }
    return false;
}

} // namespace fm::test
