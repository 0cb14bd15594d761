/*
 * Runs the making of a mine level and keeps the day seeds it starts from. Host and client entries
 * set levelSeed and a new MapRand, then share generateMines, which picks the kind from the shared
 * mine level and hands over to runLevel. That prepares the level, builds it row by row in steps
 * and finishes it; generateNow does the same in one call. Both ways must start with a newly seeded
 * MapRand and with the store's arrays created, because the rows draw from one running sequence.
 */
#include "generation/mine/GenerateUndergroundMap.h"

#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "generation/mine/StoredLevelDraw.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {

GenerateUndergroundMap* GenerateUndergroundMap::generate = nullptr;

namespace {
constexpr int kSize = WorldManager::mapSize;

/// A day's seed: two draws from -32000 to 31999 of the global source, added.
std::int32_t drawDaySeed() { return Random::range(-32000, 32000) + Random::range(-32000, 32000); }
} // namespace

void GenerateUndergroundMap::onCreate() {
    generate = this;
    loadContent();
}

void GenerateUndergroundMap::onDestroy() {
    // Clears the pointer only if it still names this object, so a generator created later keeps
    // its place.
    if (generate == this) generate = nullptr;
}

void GenerateUndergroundMap::loadContent() {
    // Tables and names are matched by position, so both lists must keep the same order; a swap
    // would load one biome's table into another without an error here.
    BiomSpawnTable* tables[] = {&normalUnderGroundBiome,
                                &undergroundPondBiome,
                                &undergroundIronVienBiom,
                                &undergroundForestBiom,
                                &undergroundForestRiver,
                                &undergroundIronForestVienBiom,
                                &undergroundIronForestVienBiom_Grass,
                                &undergroundForestStoneFloorBiome};
    static const char* const names[] = {"normalUnderGroundBiome",
                                        "undergroundPondBiome",
                                        "undergroundIronVienBiom",
                                        "undergroundForestBiom",
                                        "undergroundForestRiver",
                                        "undergroundIronForestVienBiom",
                                        "undergroundIronForestVienBiom_Grass",
                                        "undergroundForestStoneFloorBiome"};
    BiomSpawnTable::loadNamed("world/mineSpawnTables.json", tables, names);
    DungeonScript* dungeons[] = {&basicDungeon,
                                 &basicDungeon2DoorUp,
                                 &basicDungeon2DoorSide,
                                 &windingWoodPath,
                                 &woodPathWithBarrels,
                                 &barrelRound,
                                 &batDungeon,
                                 &rubyDungeon,
                                 &forestDungeon,
                                 &multiRoomForestDunegeon1,
                                 &multiRoomForestDunegeon2,
                                 &strangeForestDungeon,
                                 &emeralForestDungeon,
                                 &bridgeDungeon,
                                 &bridgeDungeon2,
                                 &torchDungeon,
                                 &ruins1,
                                 &ruins2,
                                 &ruins3};
    static const char* const keys[] = {"basicDungeon",
                                       "basicDungeon2DoorUp",
                                       "basicDungeon2DoorSide",
                                       "windingWoodPath",
                                       "woodPathWithBarrels",
                                       "barrelRound",
                                       "batDungeon",
                                       "rubyDungeon",
                                       "forestDungeon",
                                       "multiRoomForestDunegeon1",
                                       "multiRoomForestDunegeon2",
                                       "strangeForestDungeon",
                                       "emeralForestDungeon",
                                       "bridgeDungeon",
                                       "bridgeDungeon2",
                                       "torchDungeon",
                                       "ruins1",
                                       "ruins2",
                                       "ruins3"};
    // The loop counts the keys and uses the same index for dungeons, so a new room needs an entry
    // at the same place in both lists. A missing or misshapen room throws out of onCreate.
    for (std::size_t i = 0; i < std::size(keys); ++i) *dungeons[i] = DungeonScript::load(keys[i]);
}

// --- The look below

namespace {
// Without a clock the answer is no, so the look falls back to the normal mines.
bool forestToday() { return RealWorldTimeLight::time && RealWorldTimeLight::time->mineLevel.get() == 1; }
} // namespace

// Follows the shared mine level as it is now, while roofColourBelow uses the look stored in
// mineRoofLook; the two can differ until a level is generated for a changed mine level.
vec3 GenerateUndergroundMap::ambientColourBelow() const {
    return hexColour(forestToday() ? forestAmbientLight : normalAmbientLight);
}

float GenerateUndergroundMap::ambientStrengthBelow() const {
    return forestToday() ? forestLightStrength : normalLightStrength;
}

vec3 GenerateUndergroundMap::roofColourBelow() const {
    const vec3 look = hexColour(mineRoofLook);
    // The power 2.2 turns the authored colour into linear light: a channel of 0.5 becomes about
    // 0.22.
    return {std::pow(look.x, 2.2f), std::pow(look.y, 2.2f), std::pow(look.z, 2.2f)};
}

// --- Day seeds

void GenerateUndergroundMap::setUpMineSeedFirstTime() {
    auto* sharer = NetworkMapSharer::Instance;
    // Zero in both seeds means none were drawn yet. One seed other than zero is enough to keep
    // both, so a loaded world's mine is not replaced.
    if (!sharer || sharer->mineSeed.get() != 0 || sharer->tomorrowsMineSeed != 0) return;
    const auto ticks = Time::clockNanoseconds();
    // Nanoseconds become milliseconds, and the mask keeps 31 bits so the seed is never negative.
    // This reseeds the global source, so it has to come before the two draws below.
    Random::seed(static_cast<std::int32_t>((ticks / 1000000) & 0x7fffffff));
    sharer->mineSeed = drawDaySeed();
    sharer->tomorrowsMineSeed = drawDaySeed();
}

void GenerateUndergroundMap::generateMineSeedForNewDay() {
    auto* sharer = NetworkMapSharer::Instance;
    if (!sharer) return;
    // The copy must come before the new draw, or tomorrow's seed would be lost and today's mine
    // would not be the one already decided.
    sharer->mineSeed = sharer->tomorrowsMineSeed;
    sharer->tomorrowsMineSeed = drawDaySeed();
}

// --- Entries

StoredLevel& GenerateUndergroundMap::mine() {
    auto* storer = MapStorer::instance();
    // The return below dereferences the store, so it relies on fail not coming back.
    if (!storer) fail("the mine generator has no level store");
    return storer->underWorld;
}

Routine GenerateUndergroundMap::generateNewMinesForDay() {
    auto* clock = RealWorldTimeLight::time;
    // A negative level means none was chosen. It is set to 0 before generateMines reads it, so the
    // shared value agrees with the normal mines that get built.
    if (clock && clock->mineLevel.get() < 0) clock->mineLevel = 0;
    // Without a sharer the seed is 0, which still gives a complete and repeatable level.
    levelSeed = NetworkMapSharer::Instance ? NetworkMapSharer::Instance->mineSeed.get() : 0;
    mapRand = std::make_shared<MapRand>(levelSeed);
    // Yesterday's crates and chests went with yesterday's mine.
    if (ContainerManager::manage) ContainerManager::manage->forgetLevel(ChestLevel::Mine);
    co_await generateMines(false);
}

Routine GenerateUndergroundMap::generateMineForClient(std::int32_t mineSeedIn) {
    // Only the seed is passed in. The kind is read from the shared mine level in generateMines, so
    // that level must have reached the client before this runs.
    levelSeed = mineSeedIn;
    mapRand = std::make_shared<MapRand>(mineSeedIn);
    co_await generateMines(true);
    // Waits for the whole level, since the world would otherwise be shown grids that are still
    // being filled.
    if (auto* storer = MapStorer::instance()) storer->getStoredMineMapForConnect();
}

Routine GenerateUndergroundMap::generateMines(bool clientOnConnect) {
    if (auto* storer = MapStorer::instance()) storer->createUnderworldMapArrays();
    const auto* clock = RealWorldTimeLight::time;
    // Only level 1 gives the forest; any other level, or no clock at all, gives the normal mines.
    if (clock && clock->mineLevel.get() == 1)
        co_await generateUndergroundForest(clientOnConnect);
    else
        co_await generateNormalMines(clientOnConnect);
}

Routine GenerateUndergroundMap::generateUndergroundForest(bool clientOnConnect) {
    co_await runLevel(true, clientOnConnect);
}

Routine GenerateUndergroundMap::generateNormalMines(bool clientOnConnect) { co_await runLevel(false, clientOnConnect); }

Routine GenerateUndergroundMap::runLevel(bool forest, bool clientOnConnect) {
    beginLevel(forest);
    // The rows are built through this object across several steps, so the generator must stay
    // alive, and nothing else may draw from or replace mapRand, until the routine ends.
    co_await buildRowsInSteps(
        kSize, [this, forest](int y) { generateRow(y, forest); }, &progress);
    finishLevel(clientOnConnect);
}

// The kind comes from the argument and the shared mine level is neither read nor changed here, so
// forestToday can still report the other kind. Stored mine containers are not forgotten, and the
// row loop does not update progress.
void GenerateUndergroundMap::generateNow(std::int32_t mineSeed, int mineLevel, bool clientOnConnect) {
    if (auto* storer = MapStorer::instance()) storer->createUnderworldMapArrays();
    levelSeed = mineSeed;
    mapRand = std::make_shared<MapRand>(mineSeed);
    const bool forest = mineLevel == 1;
    beginLevel(forest);
    for (int y = 0; y < kSize; ++y) generateRow(y, forest);
    finishLevel(clientOnConnect);
}

REGISTER_BEHAVIOUR(GenerateUndergroundMap)

} // namespace fm
