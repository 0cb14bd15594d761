// The creature population by chunk, on the host: a chunk is filled from its level's rules the first
// time the navigation area reaches it, its records come to life while players are near and are
// written back when they leave, and far chunks are filled again after a night.
#include "animals/AnimalManager.h"

#include "animals/AnimalAI.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/wishes/WishManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileTypes.h"

#include <ctime>

namespace fm {
namespace {

constexpr int kBountifulWish = 3;
constexpr int kSpotlessWish = 4;
constexpr int kFish = 10, kBug = 20, kHerd = 40, kSeaShoal = 180, kSeaFloor = 230;

bool raining() { return RealWorldTimeLight::time && RealWorldTimeLight::time->rainOn(); }

/// The main thread's own time in milliseconds: a fill is timed by its work, not by what else shares the machine.
double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

// --- Records

void AnimalsSaved::spawnAnimal() const {
    if (NetworkNavMesh* nav = NetworkNavMesh::nav) nav->queueAnimalSpawn(*this);
}

void AnimalChunk::addAnimalToChunk(int code, int x, int y) { addAnimalToChunkWithSleepPos(code, x, y, vec3(0), 1); }

void AnimalChunk::addAnimalToChunkWithSleepPos(int code, int x, int y, vec3 sleepPos, int days) {
    if (code == -1) return;
    thisChunk.push_back(AnimalsSaved{code, x, y, sleepPos, days});
}

int AnimalChunk::checkAmountAlreadyInChunk(int code) const {
    int count = 0;
    for (const AnimalsSaved& a : thisChunk)
        if (a.animalId >= code && a.animalId <= code + 9) ++count;
    return count;
}

void AnimalChunk::spawnAnimalsInChunk() {
    // The list is handed over first: a creature spawned here may be written back into this chunk.
    std::vector<AnimalsSaved> waiting;
    waiting.swap(thisChunk);
    for (const AnimalsSaved& a : waiting) a.spawnAnimal();
}

int AnimalBiomeTable::getBiomeAnimal(GenerateMap*) const {
    float total = 0;
    for (float w : rarityPercentage) total += w;
    if (animalsInBiome.empty() || total <= 0) return -1;
    // Population draws come from the global source; the generator's own is for the island's making.
    const float draw = Random::range(0.0f, total);
    if (draw >= total) return -1;
    float running = 0;
    for (std::size_t i = 0; i < animalsInBiome.size() && i < rarityPercentage.size(); ++i) {
        running += rarityPercentage[i];
        if (running <= draw) continue;
        if (animalsInBiome[i].empty() || !AnimalManager::manage) return -1;
        const Object* source = Scene::current().findTemplate(animalsInBiome[i]);
        const AnimalAI* kind = source ? source->get<AnimalAI>() : nullptr;
        if (!kind) return -1;
        return kind->animalId * 10 + kind->getRandomVariationNo();
    }
    return -1;
}

// --- Chunks

std::vector<AnimalChunk>& AnimalManager::levelChunks() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (clock && clock->offIsland.get()) return loadedOffIslandChunks;
    if (clock && clock->underGround.get()) return loadedUndergroundChunks;
    return loadedChunks;
}

AnimalChunk* AnimalManager::findChunk(std::vector<AnimalChunk>& list, int chunkX, int chunkY) {
    for (AnimalChunk& c : list)
        if (c.chunkX == chunkX && c.chunkY == chunkY) return &c;
    return nullptr;
}

void AnimalManager::saveAnimalToChunk(int code, int x, int y, vec3 sleepPos, int days) {
    const int size = WorldManager::chunkSize;
    const int cx = x / size * size, cy = y / size * size;
    std::vector<AnimalChunk>& list = levelChunks();
    if (AnimalChunk* chunk = findChunk(list, cx, cy)) {
        chunk->addAnimalToChunkWithSleepPos(code, x, y, sleepPos, days);
        return;
    }
    AnimalChunk fresh{cx, cy};
    populateChunk(fresh, cx, cy);
    fresh.addAnimalToChunkWithSleepPos(code, x, y, sleepPos, days);
    list.push_back(std::move(fresh));
}

void AnimalManager::checkChunkForAnimals(int chunkX, int chunkY) {
    const double start = threadMilliseconds();
    std::vector<AnimalChunk>& list = levelChunks();
    if (AnimalChunk* chunk = findChunk(list, chunkX, chunkY)) {
        if (&list == &loadedChunks && chunk->needsNewDayRefresh) {
            populateChunk(*chunk, chunkX, chunkY);
            chunk->needsNewDayRefresh = false;
        }
        chunk->spawnAnimalsInChunk();
    } else {
        createNewChunkAndPopulateAndSpawn(chunkX, chunkY);
    }
    lastChunkFillMilliseconds = threadMilliseconds() - start;
    ++chunkFills;
}

void AnimalManager::createNewChunkAndPopulateAndSpawn(int chunkX, int chunkY) {
    std::vector<AnimalChunk>& list = levelChunks();
    AnimalChunk fresh{chunkX, chunkY};
    if (&list == &loadedOffIslandChunks)
        populateChunkOffIsland(fresh, chunkX, chunkY);
    else if (&list == &loadedUndergroundChunks)
        populateChunkNormalUnderground(fresh, chunkX, chunkY);
    else
        populateChunk(fresh, chunkX, chunkY);
    list.push_back(std::move(fresh));
    list.back().spawnAnimalsInChunk();
}

bool AnimalManager::checkIfTileIsWalkable(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return false;
    const int id = world->onTileMap(x, y);
    if (id == -1) return true;
    const TileObjectSettings* rules = id >= 0 ? world->settingsOf(id) : nullptr;
    return rules && rules->walkable;
}

bool AnimalManager::canSpawnOnTile(int x, int y) const {
    const WorldManager& world = *WorldManager::instance();
    if (!WorldManager::isPositionOnMap(x, y)) return false;
    if (world.fencedOffMap(x, y) >= 1) return false;
    if (WishManager::IsWishActive(kSpotlessWish)) {
        const int ground = world.tileTypeMap(x, y);
        if (world.validGroundId(ground) && (world.tileTypes[ground].isPath || world.tileTypes[ground].isMowedGrass))
            return false;
    }
    return checkIfTileIsWalkable(x, y);
}

void AnimalManager::populateChunk(AnimalChunk& chunk, int chunkX, int chunkY) {
    const bool bountiful = WishManager::IsWishActive(kBountifulWish);
    const int fishLevel = (bountiful ? 2 : 1) + (raining() ? 1 : 0);
    const WorldManager& world = *WorldManager::instance();
    const int bugLevel = (bountiful ? 1 : 0) + (world.month == 4 ? 1 : 0);
    const int size = WorldManager::chunkSize;
    for (int y = chunkY; y < chunkY + size; ++y)
        for (int x = chunkX; x < chunkX + size; ++x) populateTile(chunk, x, y, fishLevel, bugLevel);
}

void AnimalManager::populateTile(AnimalChunk& chunk, int x, int y, int fishLevel, int bugLevel) {
    if (!canSpawnOnTile(x, y)) return;
    const WorldManager& world = *WorldManager::instance();
    const int height = world.heightMap(x, y);
    if (world.waterMap(x, y) && height < 0) {
        const int f = Random::range(0, 100);
        if (world.tileTypeMap(x, y) == 2) {
            if (f <= fishLevel) chunk.addAnimalToChunk(kFish, x, y);
            if (Random::range(0, 250) <= 1) chunk.addAnimalToChunk(kSeaFloor, x, y);
        } else {
            if (f <= fishLevel / 2) chunk.addAnimalToChunk(kFish, x, y);
            if (Random::range(0, 600) < 2) chunk.addAnimalToChunk(kSeaFloor, x, y);
            if (Random::range(0, 260) == 1) {
                chunk.addAnimalToChunk(kSeaShoal, x, y);
                if (Random::range(0, 2) == 1) chunk.addAnimalToChunk(kSeaShoal, x, y);
                if (Random::range(0, 4) == 3) chunk.addAnimalToChunk(kSeaShoal, x, y);
            }
        }
        return;
    }
    const GenerateMap* generator = GenerateMap::instance();
    const int biome = generator ? generator->checkBiomType(x, y) : -1;
    const AnimalBiomeTable* table = nullptr;
    switch (biome) {
    case GenerateMap::Tropical:
        table = &tropicalAnimals;
        break;
    case GenerateMap::BillabongWater:
    case GenerateMap::BillabongBank:
        table = &billabongAnimals;
        break;
    case GenerateMap::Bushland:
        table = &bushlandAnimals;
        break;
    case GenerateMap::Desert:
        table = &desertAnimals;
        break;
    case GenerateMap::PineForest:
    case GenerateMap::RockyIsland:
        table = &pineForestAnimals;
        break;
    case GenerateMap::Plains:
        table = &plainsAnimals;
        break;
    default:
        break;
    }
    if (table) chunk.addAnimalToChunk(table->getBiomeAnimal(), x, y);
    if (biome == GenerateMap::Bushland && Random::range(0, 2000) == 2) {
        // The bushland herd keeps together: one, and up to three more beside it.
        chunk.addAnimalToChunk(kHerd, x, y);
        if (Random::range(0, 2) == 1) chunk.addAnimalToChunk(kHerd, x, y);
        if (Random::range(0, 5) == 3) chunk.addAnimalToChunk(kHerd, x, y);
        if (Random::range(0, 9) == 7) chunk.addAnimalToChunk(kHerd, x, y);
    }
    if (height > 0 && Random::range(0, 500) <= bugLevel) chunk.addAnimalToChunk(kBug, x, y);
}

void AnimalManager::populateChunkOffIsland(AnimalChunk& chunk, int chunkX, int chunkY) {
    const WorldManager& world = *WorldManager::instance();
    const int size = WorldManager::chunkSize;
    for (int y = chunkY; y < chunkY + size; ++y)
        for (int x = chunkX; x < chunkX + size; ++x) {
            const int height = world.heightMap(x, y);
            if (world.waterMap(x, y) && height < 0 && Random::range(0, 100) == 1) {
                chunk.addAnimalToChunk(kFish, x, y);
                if (Random::range(0, 2) == 1) chunk.addAnimalToChunk(kSeaFloor, x, y);
            }
            if (height > 0 && Random::range(0, 100) == 1) chunk.addAnimalToChunk(kBug, x, y);
        }
}

void AnimalManager::populateChunkNormalUnderground(AnimalChunk& chunk, int chunkX, int chunkY) {
    const WorldManager& world = *WorldManager::instance();
    const int size = WorldManager::chunkSize;
    for (int y = chunkY; y < chunkY + size; ++y)
        for (int x = chunkX; x < chunkX + size; ++x) {
            if (world.onTileMap(x, y) != -1) continue;
            const int height = world.heightMap(x, y);
            if (height > 0 && Random::range(0, 200) == 2) {
                if (Random::range(0, 2) == 1) chunk.addAnimalToChunk(kBug, x, y);
                if (Random::range(0, 5) == 3) chunk.addAnimalToChunk(kBug, x, y);
                if (Random::range(0, 9) == 7) chunk.addAnimalToChunk(kBug, x, y);
            }
            if (height < 0 && Random::range(0, 600) == 1) chunk.addAnimalToChunk(kFish, x, y);
        }
}

// --- The day change

void AnimalManager::nextDayAnimalChunks() {
    getAllFencedOffAnimals();
    refreshNonActiveChunksOnNewDay();
    addEggsToNests();
    // Alphas waiting in far chunks count their days here: the save that ends the day change keeps this list.
    for (FencedOffAnimal& alpha : alphaAnimals) --alpha.daysRemaining;
    std::erase_if(alphaAnimals, [](const FencedOffAnimal& alpha) { return alpha.daysRemaining < 0; });
    gatheredForDayChange = true;
    // The mine and the visiting island are made anew each day: their chunks fill again on the next visit.
    loadedUndergroundChunks.clear();
    loadedOffIslandChunks.clear();
}

void AnimalManager::refreshNonActiveChunksOnNewDay() {
    for (AnimalChunk& chunk : loadedChunks) chunk.clearNonActiveChunk();
}

} // namespace fm
