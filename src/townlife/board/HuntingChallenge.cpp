// The hunting request's target: a strong creature set loose on the island. Its place is drawn in the
// wanted biome and walked off water and off anything it cannot stand on; it comes to life when the
// request is accepted, with the request's days to live.
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/SaveAlphaAnimal.h"
#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/records/BoardRecords.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {

constexpr int kMostBiomeDraws = 100000;
/// A walk that found no footing draws a new tile; after this many the last tile is kept.
constexpr int kMostWalks = 20;

bool canSwim(int animalId) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(animalId) : nullptr;
    const SaveAlphaAnimal* alpha = kind ? kind->get<SaveAlphaAnimal>() : nullptr;
    return alpha && alpha->canSpawnInWater;
}

int biomeOf(int x, int y) {
    const GenerateMap* island = GenerateMap::instance();
    return island ? island->checkBiomType(x, y) : -1;
}

/// A tile of the biome, or the last one drawn when the island has none.
ivec2 drawTileIn(int biome, bool first) {
    ivec2 tile(Random::range(200, 800), first ? Random::range(200, 900) : Random::range(200, 800));
    for (int draw = 0; biomeOf(tile.x, tile.y) != biome; ++draw) {
        if (draw == kMostBiomeDraws) {
            log::info("Tried 100000 times and couldn't find the biome");
            break;
        }
        tile.x = Random::range(200, 800);
        tile.y = Random::range(200, 800);
    }
    return tile;
}

} // namespace

HuntingChallenge HuntingChallenge::make(int spawnInBiomeId, int animalId) {
    HuntingChallenge challenge;
    challenge.challengeAnimalId = animalId;
    challenge.generatePosition(spawnInBiomeId);
    return challenge;
}

void HuntingChallenge::generatePosition(int desiredBiomeId) {
    const WorldManager* world = WorldManager::instance();
    const bool swims = canSwim(challengeAnimalId);
    const auto needsToMove = [world, swims](ivec2 t) {
        const bool water = world && WorldManager::isPositionOnMap(t.x, t.y) && world->waterMap(t.x, t.y);
        return (!swims && water) || !AnimalManager::checkIfTileIsWalkable(t.x, t.y);
    };
    ivec2 drawn = drawTileIn(desiredBiomeId, true), walked = drawn;
    for (int walk = 0; walk < kMostWalks; ++walk) {
        walked = drawn;
        int steps = 0;
        for (; steps < mostWalkSteps && needsToMove(walked); ++steps) {
            walked.x += Random::range(-1, 2);
            walked.y += Random::range(-1, 2);
        }
        if (!needsToMove(walked)) break;
        drawn = drawTileIn(desiredBiomeId, false);
    }
    const int height =
        world && WorldManager::isPositionOnMap(drawn.x, drawn.y) ? world->heightMap(drawn.x, drawn.y) : 0;
    spawnPos = {2 * walked.x, height, 2 * walked.y};
    spawnChunkX = drawn.x / WorldManager::chunkSize * WorldManager::chunkSize;
    spawnChunkY = drawn.y / WorldManager::chunkSize * WorldManager::chunkSize;
}

vec3 HuntingChallenge::getLocation() const {
    if (spawnPos.size() != 3) return vec3(0);
    return vec3(static_cast<float>(spawnPos[0]), static_cast<float>(spawnPos[1]), static_cast<float>(spawnPos[2]));
}

bool HuntingChallenge::isHuntingTargetInThisChunk(int chunkX, int chunkY) const {
    return chunkX == spawnChunkX && chunkY == spawnChunkY;
}

std::string HuntingChallenge::getAnimalName() const {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(challengeAnimalId) : nullptr;
    const AnimalAI* ai = kind ? kind->get<AnimalAI>() : nullptr;
    return ai ? ai->animalName : std::string();
}

void HuntingChallenge::addToChunkOnAccept(int daysRemaining) const {
    AnimalManager* animals = AnimalManager::manage;
    if (!animals || spawnPos.size() != 3) return;
    const int x = math::roundHalfEven(spawnPos[0] / 2.0), y = math::roundHalfEven(spawnPos[2] / 2.0);
    if (!WorldManager::isPositionOnMap(x, y)) return;
    animals->placeHuntingTargetOnMap(challengeAnimalId * 10, x, y, daysRemaining);
}

} // namespace fm
