/*
 * Builds the visited reef island in the off-island part of the level store. beginLevel resets the
 * state and seeds the generator, generateRow shapes the terrain from noise and draws its objects,
 * and finishLevel adds the landing ground, wrecks, coolers and statues; they must run in that
 * order. The routine spreads the rows over frames, while generateNow does the same work in one
 * call. The steps share one generator, so the order of draws is part of what a seed means, and one
 * queue of multi-tile objects that waits for the terrain.
 */
#include "generation/visit/GenerateVisitingIsland.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "generation/island/GenerateMap.h"
#include "generation/mine/StoredLevelDraw.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/edits/TileEdits.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <cmath>

namespace fm {

GenerateVisitingIsland* GenerateVisitingIsland::Instance = nullptr;

namespace {
constexpr int kSize = WorldManager::mapSize;
constexpr int kChunk = WorldManager::chunkSize;
constexpr int kOffIsland = static_cast<int>(MapStorer::LoadMapType::OffIsland);
constexpr int kStatueUsesToQuiet = 20;

// Integer division turns a tile into its chunk, so a single changed tile flags the whole chunk.
// The tile must lie on the map.
void mark(Grid<bool>& chunks, int x, int y) { chunks(x / kChunk, y / kChunk) = true; }
} // namespace

void GenerateVisitingIsland::onCreate() {
    Instance = this;
    // Tables and names pair up by position, so a table added or moved in one list needs the same
    // change in the other.
    BiomSpawnTable* tables[] = {&islandSpawnObjects, &highIslandSpawnObjects, &underWaterReefObjects,
                                &rockyOceanObjects,  &rockyBeachObjects,      &beachObjects};
    // Data keys are unique across the world folder, so the reef's tables carry their own names.
    static const char* const names[] = {"reefIslandObjects",     "reefHighIslandObjects", "reefUnderwaterObjects",
                                        "reefRockyOceanObjects", "reefRockyBeachObjects", "reefBeachObjects"};
    BiomSpawnTable::loadNamed("world/reefSpawnTables.json", tables, names);
}

void GenerateVisitingIsland::onDestroy() {
    // If a newer instance has already taken the pointer, destroying the older one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

int GenerateVisitingIsland::shipWreckId() const { return ObjectTables::objectId(shipWreck); }
int GenerateVisitingIsland::coolerId() const { return ObjectTables::objectId(coolerChest); }
int GenerateVisitingIsland::sharkStatueId() const { return ObjectTables::objectId(sharkStatue); }
int GenerateVisitingIsland::normalSharkStatueId() const { return ObjectTables::objectId(normalSharkStatue); }
int GenerateVisitingIsland::clothesLineId() const { return ObjectTables::objectId(clothesLine); }

// The reference is into the storer's own level, so writes through it change the stored map
// directly. Without a storer there is nothing to build into, hence the hard failure.
StoredLevel& GenerateVisitingIsland::level() {
    auto* storer = MapStorer::instance();
    if (!storer) fail("the visiting island's generator has no level store");
    return storer->offIsland;
}

// --- Entries

Routine GenerateVisitingIsland::GenerateReefIslands(bool clientOnConnect) {
    // The noise follows from the shared mine seed, so peers holding the same seed start from the
    // same generator state. With no sharer the seed is 0.
    beginLevel(NetworkMapSharer::Instance ? NetworkMapSharer::Instance->mineSeed.get() : 0);
    co_await buildRowsInSteps(
        kSize, [this](int y) { generateRow(y); }, &progress);
    finishLevel(clientOnConnect);
}

// The build is awaited in full, so the storer's connect step runs only after finishLevel.
Routine GenerateVisitingIsland::GenerateOffIslandForClient(std::int32_t mineSeedIn) {
    mapRand = std::make_shared<MapRand>(mineSeedIn);
    co_await GenerateReefIslands(true);
    if (auto* storer = MapStorer::instance()) storer->getStoredOffIslandMapForConnect();
}

void GenerateVisitingIsland::generateNow(std::int32_t mineSeed, bool clientOnConnect) {
    beginLevel(mineSeed);
    for (int y = 0; y < kSize; ++y) generateRow(y);
    finishLevel(clientOnConnect);
}

void GenerateVisitingIsland::beginLevel(std::int32_t seed) {
    generating = true;
    progress = 0;
    sharkStatueLocations.clear();
    sharkStatuesUsed = 0;
    // The arrays must be in place before level() is used below and before the first row writes
    // into them.
    if (auto* storer = MapStorer::instance()) storer->createOffIslandMapArrays();
    mapRand = std::make_shared<MapRand>(seed);
    multiTiledObjectsPlaceAfterMap.clear();
    // The cooler chests of an earlier visit went with that visit.
    if (edits::actsAsHost() && ContainerManager::manage)
        ContainerManager::manage->forgetLevel(ChestLevel::VisitingIsland);
    struct Layer {
        BiomMap* map;
        float width, scale;
    };
    // The order of this list is the order in which the layers take the generator, so moving an
    // entry can change the island a seed gives. The two island layers shape the land; the
    // underwater height layer only raises the reef floor.
    const Layer layers[] = {{&islandBiomeMap, 35, 2.55f}, {&secondIslandBiomeMap, 89, 2.55f},
                            {&reefObjectsMap, 4, 1},      {&coralMap, 25, 1},
                            {&underWaterHeight, 25, 1},   {&underWaterCoralHeight, 25, 1}};
    for (const Layer& layer : layers) {
        *layer.map = BiomMap(mapRand.get());
        layer.map->randomisePosition();
        layer.map->biomWidth = layer.width;
        layer.map->biomScale = layer.scale;
    }
    // Stays (-1, -1) unless the sweep meets the departure tile; finishLevel then adds no landing
    // ground, wrecks, statues or queued objects.
    entrance_ = {-1, -1};
    StoredLevel& stored = level();
    for (auto* flags : {&stored.changed, &stored.waterChanged, &stored.heightChanged})
        *flags = Grid<bool>(WorldManager::chunksPerSide, WorldManager::chunksPerSide, false);
}

void GenerateVisitingIsland::generateRow(int y) {
    for (int x = 0; x < kSize; ++x) tile(x, y);
}

// Starts the tile as deep sea floor and lets the two island noises raise it. Either noise can make
// land alone, so the island is the union of both shapes.
void GenerateVisitingIsland::tile(int x, int y) {
    StoredLevel& stored = level();
    const float half = kSize / 2.0f;
    const float d = GenerateMap::getDistanceToCentre(x, y, half, half);
    if (WorldManager::instance()->onTileMap.get(x, y, -1) == kDeparture) {
        entrance_ = {x, y};
        entrancePosition = {static_cast<float>(x), static_cast<float>(y)};
    }
    stored.onTile(x, y) = -1;
    stored.tileType(x, y) = kSand;
    stored.onTileStatus(x, y) = -1;
    stored.tileTypeStatus(x, y) = 0;
    stored.water(x, y) = true;
    // The reef branch adds to this value: underwater noise 0.7 adds 2 and leaves the floor at -2,
    // while 0.5 or less keeps -4.
    stored.height(x, y) = -4;
    const float a = islandBiomeMap.getNoise(x, y) - d;
    const float b = secondIslandBiomeMap.getNoise(x, y) - d;
    const auto either = [&](float t) { return a > t || b > t; };
    if (a <= 0.4f && b <= 0.45f) {
        PlaceWorldObject(x, y, underWaterReefObjects);
        stored.tileType(x, y) = kReefFloor;
        const float u = underWaterHeight.getNoise(x, y);
        stored.height(x, y) += u > 0.85f ? 3 : u > 0.65f ? 2 : u > 0.5f ? 1 : 0;
    } else if (a > 0.68f || b > 0.65f) {
        stored.water(x, y) = false;
        stored.tileType(x, y) = kTropicalGrass;
        // With b low, a at 0.69 gives height 2, 0.75 gives 3 and 0.85 gives 4. Heights 3 and 4
        // draw from the high table, and the first statue attempts look for them.
        stored.height(x, y) = either(0.8f) ? 4 : either(0.7f) ? 3 : 2;
        PlaceWorldObject(x, y, stored.height(x, y) > 2 ? highIslandSpawnObjects : islandSpawnObjects);
    } else if (either(0.6f)) {
        stored.water(x, y) = false;
        // Height 1 is the beach level, and the only height on which PlaceCoolerOnRandomLand sets a
        // chest.
        stored.height(x, y) = 1;
        PlaceWorldObject(x, y, mapRand->range(0, 2) == 1 ? beachObjects : rockyBeachObjects);
    } else if (either(0.55f)) {
        // Height 0 is the wet shore: the water set at the top of the method stays on.
        stored.height(x, y) = 0;
        PlaceWorldObject(x, y, rockyBeachObjects);
    } else {
        // The sea deepens away from the shore: a at 0.5 gives -1 and 0.43 gives -2, while 0.41
        // gives -3 if b is no higher than 0.42.
        stored.height(x, y) = either(0.45f) ? -1 : either(0.42f) ? -2 : -3;
        PlaceWorldObject(x, y, rockyOceanObjects);
    }
    // Comes last so that the frame overrides whatever the noise made and clears any object drawn
    // there. No multi-tile object can be waiting for these tiles, since the draw queues them only
    // more than ten tiles inside.
    if (x < 6 || y < 6 || x >= kSize - 5 || y >= kSize - 5) {
        stored.height(x, y) = -2;
        stored.tileType(x, y) = kSand;
        stored.onTile(x, y) = -1;
    }
}

void GenerateVisitingIsland::finishLevel(bool clientOnConnect) {
    if (entrance_.x != -1 && entrance_.y != -1) {
        // The landing ground comes first because it rewrites heights and clears tiles; anything
        // placed earlier within its reach could be wiped or left at the wrong depth.
        GenerateLandedAirShip(entrance_.x, entrance_.y);
        const int wrecks = mapRand->range(1, 4);
        for (int i = 0; i < wrecks; ++i) PlaceShipWrecksUnderWater();
        const int lines = mapRand->range(1, 3);
        for (int i = 0; i < lines; ++i) PlaceClothesLineUnderWater();
        for (int i = 0; i < 10; ++i) PlaceCoolerOnRandomLand();
        PlaceSharkStatueRandomLand(3, 25000);
        PlaceSharkStatueRandomLand(3, 25000);
        // A fallback for an island with little high ground: if the two attempts at height 3 left
        // fewer than two statues, one more is tried from height 2 up, with twice the tries.
        if (sharkStatueLocations.size() < 2) PlaceSharkStatueRandomLand(2, 50000);
        // What was queued stands only where the ground lies below the water line.
        const StoredLevel& stored = level();
        // The queue also holds what the landing ground drew. It follows the wrecks and clothes
        // lines, so those get the first choice of the sea floor.
        placeQueuedObjects(level(), multiTiledObjectsPlaceAfterMap, kOffIsland, true,
                           [&](int x, int y) { return stored.height(x, y) < 0; });
    }
    // A client's requests of the island's chunks mean nothing on this level: the landing ground must be
    // asked for afresh whether the client flew here or joined here.
    auto& world = *WorldManager::instance();
    // There are three cases: a joining machine resets all the changed maps, a client flying here
    // clears only its chunk requests, and a host does neither.
    if (clientOnConnect)
        world.resetAllChunkChangedMaps();
    else if (!edits::actsAsHost())
        world.clientRequestedMap.fill(false);
    progress = 1;
    generating = false;
}

// --- Steps

void GenerateVisitingIsland::PlaceWorldObject(int xPos, int yPos, const BiomSpawnTable& spawnFrom) {
    drawObjectForStoredTile(level(), *mapRand, spawnFrom, xPos, yPos, multiTiledObjectsPlaceAfterMap);
}

// Shapes rings round the departure tile by distance over 25. Ten tiles out is 0.4, grass at height
// 2; sixteen is 0.64, wet shore at height 0; twenty-four is 0.96, where only the floor turns to
// sand and the height stays.
void GenerateVisitingIsland::GenerateLandedAirShip(int xPos, int yPos) {
    StoredLevel& stored = level();
    const bool host = edits::actsAsHost();
    forEachTileAround(xPos, yPos, 25, [&](int x, int y, int dx, int dy) {
        const float r = std::sqrt(static_cast<float>(dx * dx + dy * dy)) / 25.0f;
        // Marked before the distance test, because the floor type changes on every visited tile,
        // the corners included.
        if (host)
            for (auto* flags : {&stored.changed, &stored.heightChanged, &stored.waterChanged, &stored.onTileChanged,
                                &stored.tileTypeChanged})
                mark(*flags, x, y);
        stored.tileType(x, y) = kSand;
        if (r >= 0.9f) return;
        // Must come before the draws below, which leave an occupied tile as it is.
        stored.onTile(x, y) = -1;
        if (r < 0.5f) {
            stored.height(x, y) = 2;
            stored.tileType(x, y) = kTropicalGrass;
            stored.water(x, y) = false;
            PlaceWorldObject(x, y, islandSpawnObjects);
        } else if (r < 0.6f) {
            stored.height(x, y) = 1;
            stored.water(x, y) = false;
        } else if (r < 0.7f) {
            stored.height(x, y) = 0;
            PlaceWorldObject(x, y, rockyBeachObjects);
            stored.water(x, y) = true;
        } else {
            stored.height(x, y) = r < 0.8f ? -1 : -2;
            stored.water(x, y) = true;
            PlaceWorldObject(x, y, rockyOceanObjects);
        }
    });
    const auto& world = *WorldManager::instance();
    // The ship takes the turn stored for the same tile in the world's rotation map, or 0 if there
    // is none to read.
    if (const auto* ship = world.settingsOf(kLandedAirship))
        ship->placeMultiTiledObjectOnStoredMap(xPos, yPos, kOffIsland, world.rotationMap.get(xPos, yPos, 0));
}

// The margin of 100 tiles keeps the spots well clear of the sea frame that tile() lays along the
// edges.
ivec2 GenerateVisitingIsland::randomPosition() {
    const int x = mapRand->range(100, kSize - 100);
    const int y = mapRand->range(100, kSize - 100);
    return {x, y};
}

void GenerateVisitingIsland::PlaceCoolerOnRandomLand() {
    StoredLevel& stored = level();
    const int cooler = coolerId();
    ivec2 at = randomPosition();
    // Only an empty beach tile will do. If 10000 spots fail, the call ends without a chest and
    // without a message.
    for (int tries = 0; tries < 10000; ++tries) {
        if (stored.height(at.x, at.y) == 1 && stored.onTile(at.x, at.y) == -1) {
            stored.onTile(at.x, at.y) = cooler;
            stored.onTileStatus(at.x, at.y) = 0;
            // The object is set on every peer, but only the host generates the contents.
            if (edits::actsAsHost() && ContainerManager::manage)
                ContainerManager::manage->generateUndergroundChest(at.x, at.y, coolerLootTable, true);
            mark(stored.onTileChanged, at.x, at.y);
            mark(stored.changed, at.x, at.y);
            return;
        }
        at = randomPosition();
    }
}

// Searches for a tile at -3 or deeper. The first one found ends the search even if the object does
// not fit there, so a call places one object at most. rotationFirst decides whether the turn is
// drawn before the search or once a deep tile is found, which changes the order of draws.
void GenerateVisitingIsland::placeUnderwaterMultiTile(int id, int tries, bool rotationFirst) {
    StoredLevel& stored = level();
    const auto* rules = WorldManager::instance()->settingsOf(id);
    ivec2 at = randomPosition();
    int rotation = rotationFirst ? mapRand->range(1, 4) : 1;
    for (int i = 0; i < tries; ++i) {
        if (stored.height(at.x, at.y) >= -2) {
            at = randomPosition();
            continue;
        }
        if (!rotationFirst) rotation = mapRand->range(1, 4);
        if (rules && rules->checkIfMultiTileObjectCanBePlacedOnStoredMap(at.x, at.y, stored.onTile, stored.height,
                                                                         rotation, true, true)) {
            rules->placeMultiTiledObjectOnStoredMap(at.x, at.y, kOffIsland, rotation);
            // Levelling follows the placement, so the fit is judged on the natural sea floor and a
            // refused object leaves the ground untouched.
            LevelTerrainUnderMultitiledObject(stored.height(at.x, at.y), at.x, at.y, rules->xSize);
        }
        return;
    }
}

void GenerateVisitingIsland::PlaceShipWrecksUnderWater() { placeUnderwaterMultiTile(shipWreckId(), 10000, true); }

void GenerateVisitingIsland::PlaceClothesLineUnderWater() { placeUnderwaterMultiTile(clothesLineId(), 100000, false); }

// Works on a square that starts at the given tile and runs towards higher x and y, skipping what
// falls off the map. Each levelled tile flags its chunk, since its height may now differ from the
// noise.
void GenerateVisitingIsland::LevelTerrainUnderMultitiledObject(int heightToLevelTo, int startingX, int startingY,
                                                               int size) {
    StoredLevel& stored = level();
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            const int x = startingX + i, y = startingY + j;
            if (!WorldManager::isPositionOnMap(x, y)) continue;
            stored.height(x, y) = heightToLevelTo;
            mark(stored.heightChanged, x, y);
            mark(stored.changed, x, y);
        }
}

void GenerateVisitingIsland::PlaceSharkStatueRandomLand(int height, int totalTries) {
    StoredLevel& stored = level();
    const auto& world = *WorldManager::instance();
    const int statue = sharkStatueId();
    ivec2 at = randomPosition();
    // At least one spot is tested, even for a count of zero or less.
    const int tries = std::max(totalTries, 1);
    for (int i = 0; i < tries; ++i) {
        if (stored.height(at.x, at.y) >= height) {
            const int there = stored.onTile(at.x, at.y);
            const auto* rules = world.settingsOf(there);
            // A statue may replace a single-tile object but not a multi-tile one; negative ids
            // other than -1 are left as they are too.
            if (there == -1 || (there >= 0 && (!rules || !rules->isMultiTileObject)))
                stored.onTile(at.x, at.y) = statue;
            stored.onTileStatus(at.x, at.y) = -2;
            sharkStatueLocations.push_back({static_cast<float>(at.x), static_cast<float>(at.y)});
            mark(stored.onTileChanged, at.x, at.y);
            mark(stored.changed, at.x, at.y);
            return;
        }
        at = randomPosition();
    }
    log::info("No Shark placed");
}

void GenerateVisitingIsland::UseASharkStatue() {
    ++sharkStatuesUsed;
    // The test is "at least", so the twentieth use and each later one send the request again.
    // beginLevel sets the count back to zero for the next visit.
    if (sharkStatuesUsed >= kStatueUsesToQuiet && NetworkMapSharer::Instance)
        NetworkMapSharer::Instance->TurnOffAllSharkStatues(sharkStatueLocations);
}

REGISTER_BEHAVIOUR(GenerateVisitingIsland)

} // namespace fm
