// The record of one owned animal and its night: age, a meal from a feeder near it, hearts, growing up
// and the products of the day. The live animal may be absent (the host is in the mine or away, or
// its chunk is not shown): the record then keeps its stored place and the night still counts.
#include "animals/farm/FarmAnimalDetails.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalAILookForFood.h"
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/math/Maths.h"
#include "engine/scene/Scene.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "time/weather/WeatherManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {
namespace {

/// How far round its tile an animal looks for food at night, in tiles.
constexpr int kFoodSearch = 25;

const FarmAnimal* kindPart(int species) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(species) : nullptr;
    return source ? source->get<FarmAnimal>() : nullptr;
}

/// A feeder is full only at status 1; any other food is eaten whole.
bool isFeeder(const TileObjectSettings* rules) { return rules && (rules->hasOnOff || rules->hasStatusLook); }

} // namespace

bool FarmAnimalDetails::isCurrentlyOnChunk(int chunkX, int chunkY) const {
    const int x = math::roundHalfEven(currentPosition.x) / 2, y = math::roundHalfEven(currentPosition.z) / 2;
    constexpr int size = WorldManager::chunkSize;
    return x / size * size == chunkX && y / size * size == chunkY;
}

void FarmAnimalDetails::moveIntoAnimalHouse(int newHouseX, int newHouseY) {
    if (FarmAnimalManager* manager = FarmAnimalManager::manage)
        if (AnimalHouse* house = manager->findHouseById(newHouseX, newHouseY)) house->belongsToAnimal = true;
    houseX = newHouseX;
    houseY = newHouseY;
}

void FarmAnimalDetails::clearFromHouse() {
    if (!hasHouse()) return;
    if (FarmAnimalManager* manager = FarmAnimalManager::manage)
        if (AnimalHouse* house = manager->findHouseById(houseX, houseY)) house->belongsToAnimal = false;
    houseX = houseY = -1;
}

FarmAnimal* FarmAnimalDetails::liveAnimal() const {
    const FarmAnimalManager* manager = FarmAnimalManager::manage;
    FarmAnimal* animal = manager ? manager->agentInSlot(agentListId) : nullptr;
    return animal && animal->object().activeInHierarchy() ? animal : nullptr;
}

int FarmAnimalDetails::nextRelationship(int old, bool ate, bool patted, bool housed, bool raining) {
    const int cap = 50 + (patted ? 25 : 0) + (housed ? 25 : 0);
    int change = 0;
    if (ate) change += 5;
    if (!patted) change -= 2;
    if (raining && !housed) change -= 5;
    int now = old + change;
    if (now > cap && old < cap) now = cap;
    return std::max(std::min(now, 100), 0);
}

bool FarmAnimalDetails::eatFoodNear(vec3 position) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(animalId) : nullptr;
    const AnimalAILookForFood* food = source ? source->get<AnimalAILookForFood>() : nullptr;
    WorldManager* world = WorldManager::instance();
    if (!food || !world || world->onTileMap.empty()) return false;
    // While the host is in the mine or visiting, the world's grids are that level's: the island's feeders
    // are not there to be read, and eating from those grids would take the other level's tiles. The
    // animals go without that night rather than eat what is not theirs.
    if (PickUpAndCarry::currentLevel() != PickUpAndCarry::DroppedLocation::Overworld) return false;
    std::vector<int> wanted;
    for (const std::string& key : food->eatsTiles)
        if (const int id = ObjectTables::objectId(key); id >= 0) wanted.push_back(id);
    if (wanted.empty()) return false;
    // The last matching tile of the scan wins, as the creatures' own search does.
    const int cx = math::truncate(position.x) / 2, cy = math::truncate(position.z) / 2;
    ivec2 found(-1);
    for (int y = cy - kFoodSearch; y < cy + kFoodSearch; ++y)
        for (int x = cx - kFoodSearch; x < cx + kFoodSearch; ++x) {
            if (!WorldManager::isPositionOnMap(x, y)) continue;
            const int id = world->onTileMap(x, y);
            if (std::find(wanted.begin(), wanted.end(), id) == wanted.end()) continue;
            if (isFeeder(world->settingsOf(id)) && world->onTileStatusMap(x, y) != 1) continue;
            found = {x, y};
        }
    if (found == ivec2(-1)) return false;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return false;
    if (isFeeder(world->settingsOf(world->onTileMap(found.x, found.y)))) {
        sharer->RpcOpenCloseTile(found.x, found.y, 0);
        world->onTileStatusMap(found.x, found.y) = 0;
    } else {
        sharer->RpcUpdateOnTileObject(-1, found.x, found.y);
    }
    world->onTileChunkHasChanged(found.x, found.y);
    hasEaten = true;
    DailyTaskGenerator::doATask(DailyTaskGenerator::FeedAnimals, 1);
    return true;
}

void FarmAnimalDetails::growUpIfOldEnough() {
    const FarmAnimal* part = kindPart(animalId);
    AnimalManager* animals = AnimalManager::manage;
    if (!part || part->growsInto.empty() || animalAge < part->growUpAge || !animals) return;
    const auto adult = std::find(animals->allAnimals.begin(), animals->allAnimals.end(), part->growsInto);
    if (adult == animals->allAnimals.end()) return;
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    FarmAnimal* young = liveAnimal();
    if (young && young->myAi && nav) {
        setPosition(young->object().position());
        nav->UnSpawnAnAnimal(*young->myAi, false);
    }
    animalId = static_cast<int>(adult - animals->allAnimals.begin());
    const Object* adultTemplate = animals->templateOf(animalId);
    const AnimalAI* adultAi = adultTemplate ? adultTemplate->get<AnimalAI>() : nullptr;
    animalVariation = adultAi && adultAi->hasVariation ? adultAi->getRandomVariationNo() : -1;
    // Away from the island the adult comes out when the host returns.
    if (young && nav) nav->SpawnFarmAnimal(*this, true);
}

void FarmAnimalDetails::endOfDayCheck() {
    animalAge += 1;
    // A product nobody took today is still there tomorrow, fed or not.
    productWaiting = productReady();
    FarmAnimal* live = liveAnimal();
    if (!hasEaten) {
        if (live) setPosition(live->object().position());
        eatFoodNear(currentPosition);
    }
    ateYesterDay = hasEaten;
    const WeatherManager* weather = WeatherManager::Instance;
    const bool raining = weather && weather->IsRaining();
    animalRelationShip = nextRelationship(animalRelationShip, hasEaten, hasBeenPatted, hasHouse(), raining);
    hasBeenPatted = hasEaten = false;
    harvestedToday = false;
    growUpIfOldEnough();
    if (FarmAnimalManager* manager = FarmAnimalManager::manage) manager->checkLiveAgentAfterFeed(*this);
    if (FarmAnimal* now = liveAnimal()) now->updateAnimalDetails(*this);
    hasDoneDrop = false;
}

void FarmAnimalDetails::onAnimalDeath() {
    FarmAnimalManager* manager = FarmAnimalManager::manage;
    if (!manager) return;
    if (agentListId >= 0 && agentListId < static_cast<int>(manager->activeAnimalAgents.size()))
        manager->activeAnimalAgents[static_cast<std::size_t>(agentListId)] = {};
    clearFromHouse();
    manager->removeRecord(*this);
}

void FarmAnimalDetails::sell() {
    if (FarmAnimal* live = liveAnimal(); live && live->myAi && NetworkNavMesh::nav)
        NetworkNavMesh::nav->UnSpawnAnAnimal(*live->myAi, false);
    onAnimalDeath();
}

} // namespace fm
