#pragma once
// GenerateMap: the island generator. Every peer builds the island from one 32-bit seed, cell for cell
// the same, so the island is never sent or saved whole. All decisions are drawn from the run's MapRand
// in a fixed order and read only the seed, the noise layers and the authored spawn tables; the global
// generator may be used by other code meanwhile without changing the island. The run is a routine
// that waits a frame after every 52 rows so the loading screen can show its progress.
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

/// Where the fixed landmarks of the last generation went (origin tiles).
struct IslandLandmarks {
    ivec2 startingDockPosition{-1, -1};
    ivec2 northTowerPos{-1, -1}, eastTowerPos{-1, -1}, southTowerPos{-1, -1}, westTowerPos{-1, -1};
};

class GenerateMap : public Behaviour {
public:
    enum BiomNames {
        Beach = 0,
        Tropical,
        BillabongWater,
        BillabongBank,
        Bushland,
        Desert,
        PineForest,
        Plains,
        RockyIsland,
        WarmOcean,
        ColdOcean,
        OceanShallows,
        Quary,
        CassowaryNest,
        BunyipDen,
        DingoDen,
        ShellSpace,
        TropicalIsland
    };
    static constexpr int biomCount = 18;

    static GenerateMap* instance();

    std::int32_t seed = 0;
    vec3 originalSpawnPoint{500, 2, 500};
    /// Loading progress of the current run, 0..0.5 during the rows, 1 when done.
    float progress = 0;
    bool generating = false;
    /// The chunk loader holds still while this is set.
    bool inside = false;
    IslandLandmarks landmarks;
    /// Building objects (by tile object id) whose tiles need their interiors set up by the host.
    std::vector<std::int32_t> buildingsToSpawn;
    std::vector<ivec2> tilesToSpawnBuildingsOn;
    FIELDS(seed, buildingsToSpawn)

    // --- Noise layers, in the order a generation creates them.
    BiomMap biomHeight, biomHeightDif, biomCreek, biomGrass, biomRiver, biomRoad, heighBiomDesert, heightBooshLand,
        heightTropicalClimate, tropicalClimate, bushLandClimate, coldClimate, billabongMap, quarys, cassowaryNests,
        dingoDens, bunyipDens, plantBioms, desertCliffs;

    // --- Spawn tables (data/world/spawnTables.json).
    BiomSpawnTable beachObjects, bushLandObjects, bushLandObjectsDirt, billabongObjects, desertObjects, tropicalObjects,
        tropicalIslandObjects, oceanObjects, southernOceanObejects, coldObjects, plainsObjects, plainsBottleTreeObjects,
        desertRockBiomObjects, oreNodeObjects, cassowaryNestObjects, aroundCassowaryNestObjects, boneObjects,
        denWallObjects;
    BiomSpawnTable bushLandGrowBack, coldLandGrowBack, tropicalGrowBack, mangroveGrowback, quaryGrowBack0,
        quaryGrowBack1, quaryGrowBack2, beachGrowBack, desertRainGrowBack;

    /// The whole generation as a routine; the caller waits for it to end.
    Routine generateNewMap(std::int32_t inSeed);
    /// Runs a whole generation at once (tools and benchmarks; the game uses the routine).
    void generateNow(std::int32_t inSeed);
    void resetAllBioms();

    // --- Queries any system may ask of a tile.
    static float getDistanceToCentre(int x, int y, float xHalfPoint, float yHalfPoint);
    int checkBiomType(int x, int y) const;
    int getTileTemperature(int x, int y, float seasonAverageTemp) const;
    int getPlaceTemperature(vec3 world, float seasonAverageTemp) const;
    static std::string getBiomeNameForMap(int id);
    static std::string getBiomeNameById(int id);
    static std::string splitCamelCase(const std::string& input);
    /// The translated name of the place under the map screen's cursor: the region, or "River" and
    /// "Mangroves" for water below sea level that is not the sea; "???" off the map and in the mine.
    std::string getBiomeNameUnderMapCursor(int xPos, int yPos) const;

    // --- Start and load (GenerateMapStart.cpp).
    /// Puts the spawn point at the spawn marker and collects building tiles, over changed chunks.
    void searchMapForSpawnPosAndPlace();
    /// After a save's chunks were written over the regenerated island: spawn point, chunks, generator.
    void onFileLoaded();
    /// Lets the camera's chunk loader show the island, and the title wander know loading is over.
    void startChunks();
    void onClientDisconnect();
    /// The host asks for the interior of every building tile found.
    void placeAllBuildings();

    // --- Landmarks, placed after the tile pass (the searches are bounded, with fixed fallback tiles).
    void placeStartingDock();
    /// Frames the dock's landing with garden fences that end in hedges.
    void placeLandingFences();
    /// A supply crate stands at the landing's inland corner, the first place a newcomer can store things.
    void placeLandingCrate();
    void placeTeleporter(int tileId, int xDir, int yDir);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    friend class IslandTilePass;
    void loadSpawnTables();
    void beginRun(std::int32_t inSeed);
    void generateRow(int y);
    void finishRun();
    Routine startDelay();

    void placeQueuedMultiTileObjects();
    void placeAnimalDens();

    std::shared_ptr<MapRand> mapRand_;
    std::vector<std::array<int, 4>> multiTiledObjectsPlaceAfterMap_;
    std::vector<ivec2> possibleDenPositions_;
};

} // namespace fm
