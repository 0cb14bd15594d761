#pragma once
// GenerateUndergroundMap: the mine under the island, a level of the island's size made anew every
// day from the day's mine seed. It comes in two kinds chosen by the shared mine level: the normal
// mines (rock caves, ponds and ore veins) and the underground forest. The generator writes the level
// store's mine grids, never the world's: level travel swaps them in on the host, and a client's own
// run points the world at them when it ends.
//
// Every peer builds the same grids from the same seed: all shaping draws come from one MapRand in a
// fixed order, and noise sampling draws nothing. What differs between peers (chests, a few random
// turns and litter in the dungeons) comes from the global source or the host alone, and the host
// marks those chunks so that clients receive the host's version.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "generation/island/BiomMap.h"
#include "generation/island/BiomSpawnTable.h"
#include "generation/island/MapRand.h"
#include "generation/mine/DungeonMap.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace fm {

struct StoredLevel;

class GenerateUndergroundMap : public Behaviour {
public:
    static GenerateUndergroundMap* generate;

    // --- Codes the mine relies on.
    static constexpr int kIslandEntrance = 54, kLift = 55, kEdgeWall = 344, kRockWall = 29, kRootWall = 508;
    static constexpr int kPebbles = 2, kLiftLantern = 56;
    static constexpr int kMineStone = 9, kMineDirt = 10, kForestFloor = 36, kLowForest = 39;
    static constexpr int kStoneFloor = 11, kWoodFloor = 16, kRootFloor = 38;
    static constexpr int kCrate = 200, kForestChest = 425, kTurnedA = 364, kTurnedB = 435, kMineGate = 186,
                         kForestGate = 563, kLitter = 503, kOreCart = 57, kToolBarrel = 119, kGeode = 317;

    // --- Noise layers, in the order a generation creates them.
    BiomMap biomGrass, heightBooshLand, minesMap, minesWalls, undergroundPonds, undergroundForest,
        undergroundForestHeight, undergroundIronVien;

    // --- Spawn tables (data/world/mineSpawnTables.json).
    BiomSpawnTable normalUnderGroundBiome, undergroundPondBiome, undergroundIronVienBiom;
    BiomSpawnTable undergroundForestBiom, undergroundForestRiver, undergroundIronForestVienBiom,
        undergroundIronForestVienBiom_Grass, undergroundForestStoneFloorBiome;

    /// Set by level travel on the host when it starts the day's mine; cleared by the day change.
    bool mineGeneratedToday = false;
    /// Multi-tile objects drawn while the terrain is laid, {x, y, tile object id, rotation}.
    std::vector<std::array<int, 4>> multiTiledObjectsPlaceAfterMap;
    std::shared_ptr<MapRand> mapRand = std::make_shared<MapRand>(0);
    /// The seed `mapRand` started from: the stamped rooms draw their litter and turns from sources of
    /// their own made from it, so the level is the same however many frames its building takes.
    std::int32_t levelSeed = 0;

    /// The roof's look in each kind (authored colours) and the one the last generation chose.
    std::string mineRoofDefault = "4a403a", mineRoofVines = "34502c";
    std::string mineRoofLook = mineRoofDefault;
    /// Lighting and ambience of each kind, for the level's lights and sounds while below.
    std::string normalAmbientLight = "5a5670", forestAmbientLight = "4c6a52";
    float normalLightStrength = 0.55f, forestLightStrength = 0.7f;
    std::string normalAmbientSound = "sounds/mine_drips.json", forestAmbientSound = "sounds/forest_hum.json";
    FIELDS(mineRoofDefault, mineRoofVines, normalAmbientLight, forestAmbientLight, normalLightStrength,
           forestLightStrength, normalAmbientSound, forestAmbientSound)
    /// The ambient light below for the day's mine kind (colour, strength), as the sky light uses it.
    vec3 ambientColourBelow() const;
    float ambientStrengthBelow() const;
    /// The roof's colour of the last generation, linear, for what a player sees overhead.
    vec3 roofColourBelow() const;

    /// Tile x and y of the mine entrance found by the last generation on this peer.
    vec2 entrancePosition{-1, -1};
    /// True while a generation runs; progress 0..1 for the loading screen.
    bool generating = false;
    float progress = 0;

    // --- Authored dungeons (data/world/dungeons.json).
    DungeonScript basicDungeon, basicDungeon2DoorUp, basicDungeon2DoorSide, windingWoodPath, woodPathWithBarrels,
        barrelRound, batDungeon, rubyDungeon, forestDungeon, multiRoomForestDunegeon1, multiRoomForestDunegeon2,
        strangeForestDungeon, emeralForestDungeon, bridgeDungeon, bridgeDungeon2, torchDungeon, ruins1, ruins2, ruins3;

    // --- Day seeds (host).
    /// A new world draws today's and tomorrow's seeds once; a loaded world keeps its own.
    static void setUpMineSeedFirstTime();
    /// The day change: tomorrow's seed becomes today's, and a new one is drawn a day ahead.
    static void generateMineSeedForNewDay();

    // --- Entries.
    /// Host: the day's mine from the shared mine seed (an unchosen level gives the normal mines).
    Routine generateNewMinesForDay();
    /// Client: the same mine from the seed it was given; then the world shows the stored mine.
    Routine generateMineForClient(std::int32_t mineSeedIn);
    Routine generateMines(bool clientOnConnect);
    Routine generateUndergroundForest(bool clientOnConnect);
    Routine generateNormalMines(bool clientOnConnect);
    /// A whole generation at once from a seed and a mine level (tools, tests and benchmarks).
    void generateNow(std::int32_t mineSeed, int mineLevel, bool clientOnConnect = false);

    // --- Steps.
    void generateMineEntrance(int xPos, int yPos);
    void placeUnderWorldObject(int xPos, int yPos, const BiomSpawnTable& spawnFrom);
    void generateRoundDungeon(int xPos, int yPos);
    void generateForestDungeon(int xPos, int yPos);
    /// The same grid, or (one draw in three) its transpose.
    Grid<std::int32_t> getRandomDungeonRot(const Grid<std::int32_t>& dungeonArray);

    void onCreate() override;
    void onDestroy() override;

private:
    void loadContent();
    void beginLevel(bool forest);
    void generateRow(int y, bool forest);
    void finishLevel(bool clientOnConnect);
    Routine runLevel(bool forest, bool clientOnConnect);
    void normalTile(int x, int y);
    void forestTile(int x, int y);
    /// Fills a tile that falls in solid rock or on a cave's rim with `wall`; false when it is open cave.
    bool caveOrWall(int x, int y, int wall);
    /// Writes one dungeon grid into the mine with its floor and kept ground.
    void stampDungeon(int xPos, int yPos, const Grid<std::int32_t>& dungeon, int floor, bool forest);
    StoredLevel& mine();

    ivec2 entrance_{-1, -1};
    bool forest_ = false;
};

} // namespace fm
