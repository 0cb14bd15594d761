/*
 * Builds an island from a seed: it prepares noise layers and a seeded generator, runs a tile pass
 * over every tile row by row, then places landmarks and queued large objects. Creation loads the
 * spawn tables, and the start routine picks a seed, generates, and finally enables the chunk
 * loader. The routine and the immediate version share beginRun, generateRow and finishRun, which
 * must run in that order, and differ only in yielding frames. All layers and tile passes of a run
 * share one generator, so the order of draws is part of the result.
 */
#include "generation/island/GenerateMap.h"

#include "world/terrain/ChunkLoader.h"

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Fault.h"
#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "generation/island/IslandTilePass.h"
#include "world/grid/WorldManager.h"
#include "world/levels/IslandTravelPoints.h"
#include "world/objects/ObjectTables.h"

namespace fm {
namespace {
GenerateMap* published = nullptr;
constexpr int kRowsPerWait = 52;

} // namespace

GenerateMap* GenerateMap::instance() { return published; }

void GenerateMap::onCreate() {
    published = this;
    loadSpawnTables();
}

void GenerateMap::onDestroy() {
    // The check keeps an older object's destruction from clearing a pointer that a newer one has
    // since published.
    if (published == this) published = nullptr;
}

void GenerateMap::onStart() {
    originalSpawnPoint = {500, 2, 500};
    startRoutine(startDelay());
}

void GenerateMap::loadSpawnTables() {
    BiomSpawnTable* tables[] = {
        &beachObjects,          &bushLandObjects,  &bushLandObjectsDirt,   &billabongObjects,
        &desertObjects,         &tropicalObjects,  &tropicalIslandObjects, &oceanObjects,
        &southernOceanObejects, &coldObjects,      &plainsObjects,         &plainsBottleTreeObjects,
        &desertRockBiomObjects, &oreNodeObjects,   &cassowaryNestObjects,  &aroundCassowaryNestObjects,
        &boneObjects,           &denWallObjects,   &bushLandGrowBack,      &coldLandGrowBack,
        &tropicalGrowBack,      &mangroveGrowback, &quaryGrowBack0,        &quaryGrowBack1,
        &quaryGrowBack2,        &beachGrowBack,    &desertRainGrowBack};
    // Runs parallel to the list above, position by position, so an entry must be added, removed or
    // moved in both. The spelling has to match the data file exactly, odd names included, or
    // loading throws.
    static const char* const names[] = {
        "beachObjects",          "bushLandObjects",  "bushLandObjectsDirt",   "billabongObjects",
        "desertObjects",         "tropicalObjects",  "tropicalIslandObjects", "oceanObjects",
        "southernOceanObejects", "coldObjects",      "plainsObjects",         "plainsBottleTreeObjects",
        "desertRockBiomObjects", "oreNodeObjects",   "cassowaryNestObjects",  "aroundCassowaryNestObjects",
        "boneObjects",           "denWallObjects",   "bushLandGrowBack",      "coldLandGrowBack",
        "tropicalGrowBack",      "mangroveGrowback", "quaryGrowBack0",        "quaryGrowBack1",
        "quaryGrowBack2",        "beachGrowBack",    "desertRainGrowBack"};
    BiomSpawnTable::loadNamed("world/spawnTables.json", tables, names);
}

void GenerateMap::resetAllBioms() {
    // The order here decides which draws each layer gets: swapping two layers or inserting one
    // changes the islands that existing seeds produce.
    BiomMap* layers[] = {&biomHeight,      &biomHeightDif,   &biomCreek,
                         &biomGrass,       &biomRiver,       &biomRoad,
                         &heighBiomDesert, &heightBooshLand, &heightTropicalClimate,
                         &tropicalClimate, &bushLandClimate, &coldClimate,
                         &billabongMap,    &quarys,          &cassowaryNests,
                         &dingoDens,       &bunyipDens,      &plantBioms,
                         &desertCliffs};
    for (BiomMap* layer : layers) {
        *layer = BiomMap(mapRand_.get());
        // Assigning a fresh BiomMap first zeroes the offsets; otherwise randomisePosition() would
        // keep those of the previous run.
        layer->randomisePosition();
    }
    // Matched to the layers by position: biomHeight gets 115.35, biomHeightDif 50.1, biomCreek
    // 123.3. A new layer needs a width at the same place, or the loop would shift widths or read
    // past the end.
    const float widths[] = {115.35f, 50.1f, 123.3f, 4.0f,  213.86665f, 213.86665f, 15.0f, 20.0f, 25.0f, 35.4f,
                            44.6f,   38.0f, 44.2f,  20.3f, 30.0f,      19.5f,      19.5f, 6.3f,  15.0f};
    for (std::size_t i = 0; i < std::size(layers); ++i) layers[i]->biomWidth = widths[i];
    biomRiver.biomScale = 2.35f;
    biomRoad.biomScale = 2.35f;
}

void GenerateMap::beginRun(std::int32_t inSeed) {
    // The island remembers the seed it is built from: saving writes it and hosting shares it, so a
    // loaded island saved again, or rebuilt by a joining peer, comes out the same.
    seed = inSeed;
    generating = true;
    inside = true;
    progress = 0;
    // Must come before resetAllBioms(): the layers hold plain pointers to this generator, and
    // replacing it leaves the old ones dangling until they are reset.
    mapRand_ = std::make_shared<MapRand>(inSeed);
    // Both lists belong to a single run; leftovers would carry positions from the previous island
    // into this one.
    multiTiledObjectsPlaceAfterMap_.clear();
    possibleDenPositions_.clear();
    resetAllBioms();
}

void GenerateMap::generateRow(int y) {
    auto& world = *WorldManager::instance();
    // Each pass gets the same generator, so visiting tiles in another order could change what a
    // seed yields.
    for (int x = 0; x < WorldManager::mapSize; ++x) IslandTilePass(*this, *mapRand_, world, x, y).run();
}

// Runs once after the last row, since it works on the finished tiles. Queued large objects come
// after the dock, fences, crate and teleporters, and the animal dens come last.
void GenerateMap::finishRun() {
    placeStartingDock();
    placeLandingFences();
    placeLandingCrate();
    placeIslandTravelPoints(landmarks.startingDockPosition);
    placeTeleporter(288, 0, 1);
    placeTeleporter(289, 1, 0);
    placeTeleporter(290, 0, -1);
    placeTeleporter(291, -1, 0);
    placeQueuedMultiTileObjects();
    placeAnimalDens();
    auto& world = *WorldManager::instance();
    // Passes above leave stages behind on tiles whose object went or never came; a joining guest
    // could not know them.
    world.settleUnsharedStatuses();
    world.chunksToRefresh.clear();
    inside = false;
    world.resetAllChunkChangedMaps();
    // Gives the global generator a new seed, so that random draws after generation do not continue
    // from the state it was left in.
    Random::seedFromClock();
    progress = 1;
    generating = false;
}

Routine GenerateMap::generateNewMap(std::int32_t inSeed) {
    beginRun(inSeed);
    co_await nextFrame();
    int counter = 0;
    for (int y = 0; y < WorldManager::mapSize; ++y) {
        generateRow(y);
        // The counter is 51 on the 52nd row, so 52 rows are generated between waits. The first
        // wait comes after y = 51 and reports 51 / 1000 * 0.5, about 0.026; the row loop covers
        // only the first half of the scale, and finishRun() then sets 1.
        if (counter > kRowsPerWait - 2) {
            progress = static_cast<float>(y) / 1000.0f * 0.5f;
            counter = 0;
            co_await nextFrame();
        } else {
            ++counter;
        }
    }
    finishRun();
}

// Blocks until the island is complete and leaves progress at 0 until the end. It takes the same
// steps as the routine, so both follow the same sequence for a seed.
void GenerateMap::generateNow(std::int32_t inSeed) {
    beginRun(inSeed);
    for (int y = 0; y < WorldManager::mapSize; ++y) generateRow(y);
    finishRun();
}

void GenerateMap::placeQueuedMultiTileObjects() {
    auto& world = *WorldManager::instance();
    for (const auto& [x, y, id, rotation] : multiTiledObjectsPlaceAfterMap_) {
        const auto* rules = world.settingsOf(id);
        // Tested just before placing, so each object is judged against a map that already holds
        // the earlier ones in the queue. An id without settings is skipped.
        if (rules && rules->checkIfMultiTileObjectCanBePlacedMapGenerationOnly(x, y, rotation))
            rules->placeMultiTiledObject(x, y, rotation);
    }
}

Routine GenerateMap::startDelay() {
    for (int i = 0; i < 3; ++i) co_await nextFrame();
    Random::seedFromClock();
    const int a = Random::range(-20000, 20000);
    const int b = Random::range(-20000, 20000);
    // The sum of two draws lies within -40000 to 40000, with values near 0 more likely than the
    // extremes.
    seed = a + b;
    co_await generateNewMap(seed);
    for (int i = 0; i < 3; ++i) co_await nextFrame();
    // Enabled only after generation has finished and three more frames have passed, and skipped
    // when there is no loader.
    if (auto* loader = ChunkLoader::instance()) loader->setEnabled(true);
}

REGISTER_BEHAVIOUR(GenerateMap)

} // namespace fm
