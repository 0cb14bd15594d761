// The creature population by chunk, on the host: a chunk is filled from its level's rules
// (AnimalManagerFill.cpp) the first time the navigation area reaches it, its records come to life while players are
// near and are written back when they leave, and far chunks are filled again after a night.
#include "animals/AnimalManager.h"

#include "animals/AnimalAI.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <ctime>

namespace fm {
namespace {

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
        populateMineChunk(fresh, chunkX, chunkY);
    else
        populateChunk(fresh, chunkX, chunkY);
    list.push_back(std::move(fresh));
    list.back().spawnAnimalsInChunk();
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
