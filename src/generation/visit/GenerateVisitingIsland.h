#pragma once
// GenerateVisitingIsland: the reef islands the airship flies to, a level of the island's size in
// open sea, made anew every day from the day's mine seed with a generator of its own. Islands and
// reef come from two noise layers less the distance from the centre; around the airship's landing
// lie the landing ground, wrecks and a sunken clothes line, cooler chests on the beaches and up to
// three tide idols on high ground. The generator writes only the level store's visiting-island
// grids; level travel (or a joining client's own run) puts them in the world.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "generation/island/BiomMap.h"
#include "generation/island/BiomSpawnTable.h"
#include "generation/island/MapRand.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace fm {

struct StoredLevel;

class GenerateVisitingIsland : public Behaviour {
public:
    static GenerateVisitingIsland* Instance;

    static constexpr int kDeparture = 43, kLandedAirship = 664;
    static constexpr int kSand = 3, kTropicalGrass = 4, kReefFloor = 41;

    /// Set by level travel on the host when it starts the day's visiting island; cleared by the day change.
    bool offIslandGeneratedToday = false;

    // --- Noise layers, in the order a generation creates them.
    BiomMap islandBiomeMap, secondIslandBiomeMap, reefObjectsMap, coralMap, underWaterCoralHeight, underWaterHeight;

    // --- Spawn tables (data/world/reefSpawnTables.json).
    BiomSpawnTable islandSpawnObjects, highIslandSpawnObjects, underWaterReefObjects, rockyOceanObjects,
        rockyBeachObjects, beachObjects;

    std::vector<std::array<int, 4>> multiTiledObjectsPlaceAfterMap;
    std::shared_ptr<MapRand> mapRand = std::make_shared<MapRand>(0);

    /// The objects the generator places by key (authored), and the cooler's loot table.
    std::string shipWreck = "sunkenSkiff", coolerChest = "beachCooler", sharkStatue = "tideIdolAwake",
                normalSharkStatue = "tideIdol", clothesLine = "sunkenWashLine";
    std::string coolerLootTable = "coolerLoot";
    FIELDS(shipWreck, coolerChest, sharkStatue, normalSharkStatue, clothesLine, coolerLootTable)

    /// Where the airship landed in the last generation on this peer.
    vec2 entrancePosition{-1, -1};
    std::vector<vec2> sharkStatueLocations;
    /// Finished idol uses since the last generation (only the host's count matters).
    int sharkStatuesUsed = 0;
    bool generating = false;
    float progress = 0;

    /// The level. The host runs it when it flies out; a client flying out runs it too.
    Routine GenerateReefIslands(bool clientOnConnect);
    /// A client joining while the host is away: generate from the given seed, then show the level.
    Routine GenerateOffIslandForClient(std::int32_t mineSeedIn);
    /// A whole generation at once from a seed (tools, tests and benchmarks).
    void generateNow(std::int32_t mineSeed, bool clientOnConnect = false);

    void GenerateLandedAirShip(int xPos, int yPos);
    void PlaceWorldObject(int xPos, int yPos, const BiomSpawnTable& spawnFrom);
    void PlaceCoolerOnRandomLand();
    void PlaceShipWrecksUnderWater();
    void PlaceClothesLineUnderWater();
    void LevelTerrainUnderMultitiledObject(int heightToLevelTo, int startingX, int startingY, int size);
    void PlaceSharkStatueRandomLand(int height, int totalTries);
    /// Host: one finished use of an idol; from the 20th on, every idol left goes quiet on all peers.
    void UseASharkStatue();

    /// Tile object ids of the authored objects (-1 when a key names none).
    int shipWreckId() const;
    int coolerId() const;
    int sharkStatueId() const;
    int normalSharkStatueId() const;
    int clothesLineId() const;

    void onCreate() override;
    void onDestroy() override;

private:
    void beginLevel(std::int32_t seed);
    void generateRow(int y);
    void finishLevel(bool clientOnConnect);
    void tile(int x, int y);
    void placeUnderwaterMultiTile(int id, int tries, bool rotationFirst);
    ivec2 randomPosition();
    StoredLevel& level();

    ivec2 entrance_{-1, -1};
};

} // namespace fm
