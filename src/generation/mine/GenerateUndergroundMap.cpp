#include "generation/mine/GenerateUndergroundMap.h"

#include "engine/core/Fault.h"
#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "generation/mine/StoredLevelDraw.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "world/edits/TileEdits.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <chrono>
#include <cmath>

namespace fm {

GenerateUndergroundMap* GenerateUndergroundMap::generate = nullptr;

namespace {
constexpr int kSize = WorldManager::mapSize;
constexpr int kChunk = WorldManager::chunkSize;
constexpr int kDungeonTries = 450;

void mark(Grid<bool>& chunks, int x, int y) { chunks(x / kChunk, y / kChunk) = true; }

/// A day's seed: two draws from -32000 to 31999 of the global source, added.
std::int32_t drawDaySeed() { return Random::range(-32000, 32000) + Random::range(-32000, 32000); }
} // namespace

void GenerateUndergroundMap::onCreate() {
    generate = this;
    loadContent();
}

void GenerateUndergroundMap::onDestroy() {
    if (generate == this) generate = nullptr;
}

void GenerateUndergroundMap::loadContent() {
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
    for (std::size_t i = 0; i < std::size(keys); ++i) *dungeons[i] = DungeonScript::load(keys[i]);
}

// --- The look below

namespace {
bool forestToday() { return RealWorldTimeLight::time && RealWorldTimeLight::time->mineLevel.get() == 1; }
} // namespace

vec3 GenerateUndergroundMap::ambientColourBelow() const {
    return hexColour(forestToday() ? forestAmbientLight : normalAmbientLight);
}

float GenerateUndergroundMap::ambientStrengthBelow() const {
    return forestToday() ? forestLightStrength : normalLightStrength;
}

vec3 GenerateUndergroundMap::roofColourBelow() const {
    const vec3 look = hexColour(mineRoofLook);
    return {std::pow(look.x, 2.2f), std::pow(look.y, 2.2f), std::pow(look.z, 2.2f)};
}

// --- Day seeds

void GenerateUndergroundMap::setUpMineSeedFirstTime() {
    auto* sharer = NetworkMapSharer::Instance;
    if (!sharer || sharer->mineSeed.get() != 0 || sharer->tomorrowsMineSeed != 0) return;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    Random::seed(static_cast<std::int32_t>((ticks / 1000000) & 0x7fffffff));
    sharer->mineSeed = drawDaySeed();
    sharer->tomorrowsMineSeed = drawDaySeed();
}

void GenerateUndergroundMap::generateMineSeedForNewDay() {
    auto* sharer = NetworkMapSharer::Instance;
    if (!sharer) return;
    sharer->mineSeed = sharer->tomorrowsMineSeed;
    sharer->tomorrowsMineSeed = drawDaySeed();
}

// --- Entries

StoredLevel& GenerateUndergroundMap::mine() {
    auto* storer = MapStorer::instance();
    if (!storer) fail("the mine generator has no level store");
    return storer->underWorld;
}

Routine GenerateUndergroundMap::generateNewMinesForDay() {
    auto* clock = RealWorldTimeLight::time;
    if (clock && clock->mineLevel.get() < 0) clock->mineLevel = 0;
    mapRand = std::make_shared<MapRand>(NetworkMapSharer::Instance ? NetworkMapSharer::Instance->mineSeed.get() : 0);
    // Yesterday's crates and chests went with yesterday's mine.
    if (ContainerManager::manage) ContainerManager::manage->forgetLevel(ChestLevel::Mine);
    co_await generateMines(false);
}

Routine GenerateUndergroundMap::generateMineForClient(std::int32_t mineSeedIn) {
    mapRand = std::make_shared<MapRand>(mineSeedIn);
    co_await generateMines(true);
    if (auto* storer = MapStorer::instance()) storer->getStoredMineMapForConnect();
}

Routine GenerateUndergroundMap::generateMines(bool clientOnConnect) {
    if (auto* storer = MapStorer::instance()) storer->createUnderworldMapArrays();
    const auto* clock = RealWorldTimeLight::time;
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
    int counter = 0;
    for (int y = 0; y < kSize; ++y) {
        generateRow(y, forest);
        // One frame's wait after every 101 rows keeps the loading screen moving.
        if (counter > 99) {
            counter = 0;
            progress = static_cast<float>(y) / kSize * 0.9f;
            co_await nextFrame();
        } else {
            ++counter;
        }
    }
    finishLevel(clientOnConnect);
}

void GenerateUndergroundMap::generateNow(std::int32_t mineSeed, int mineLevel, bool clientOnConnect) {
    if (auto* storer = MapStorer::instance()) storer->createUnderworldMapArrays();
    mapRand = std::make_shared<MapRand>(mineSeed);
    const bool forest = mineLevel == 1;
    beginLevel(forest);
    for (int y = 0; y < kSize; ++y) generateRow(y, forest);
    finishLevel(clientOnConnect);
}

// --- The level frame

void GenerateUndergroundMap::beginLevel(bool forest) {
    generating = true;
    forest_ = forest;
    progress = 0;
    mineRoofLook = forest ? mineRoofVines : mineRoofDefault;
    multiTiledObjectsPlaceAfterMap.clear();
    BiomMap* layers[] = {
        &biomGrass,         &heightBooshLand,         &minesMap,           &minesWalls, &undergroundPonds,
        &undergroundForest, &undergroundForestHeight, &undergroundIronVien};
    for (BiomMap* layer : layers) {
        *layer = BiomMap(mapRand.get());
        layer->randomisePosition();
    }
    minesMap.biomWidth = forest ? 18 : 15;
    minesWalls.biomWidth = forest ? 130 : 25;
    biomGrass.biomWidth = forest ? 15 : 4;
    heightBooshLand.biomWidth = forest ? 40 : 20;
    undergroundPonds.biomWidth = forest ? 213.86665f : 25;
    if (forest) undergroundPonds.biomScale = 2.35f;
    undergroundIronVien.biomWidth = forest ? 80 : 10;
    undergroundForestHeight.biomWidth = 4;

    entrance_ = {-1, -1};
    StoredLevel& level = mine();
    for (auto* flags : {&level.changed, &level.waterChanged, &level.heightChanged})
        *flags = Grid<bool>(WorldManager::chunksPerSide, WorldManager::chunksPerSide, false);
}

void GenerateUndergroundMap::generateRow(int y, bool forest) {
    const auto& island = WorldManager::instance()->onTileMap;
    StoredLevel& level = mine();
    for (int x = 0; x < kSize; ++x) {
        if (island.get(x, y, -1) == kIslandEntrance) {
            entrance_ = {x, y};
            entrancePosition = {static_cast<float>(x), static_cast<float>(y)};
        }
        level.onTile(x, y) = -1;
        level.onTileStatus(x, y) = -1;
        level.tileTypeStatus(x, y) = kMineStone;
        level.water(x, y) = false;
        level.height(x, y) = 1;
        level.tileType(x, y) = forest ? kForestFloor : kMineDirt;
        if (biomGrass.getNoise(x, y) < 0.4f) level.tileType(x, y) = kMineStone;
        // The edge wall: six tiles thick at the low sides, five at the high sides.
        if (x < 6 || y < 6 || x >= kSize - 5 || y >= kSize - 5) {
            level.onTile(x, y) = kEdgeWall;
            continue;
        }
        if (forest)
            forestTile(x, y);
        else
            normalTile(x, y);
    }
}

void GenerateUndergroundMap::normalTile(int x, int y) {
    StoredLevel& level = mine();
    const float ponds = undergroundPonds.getNoise(x, y);
    if (ponds > 0.7f) {
        level.water(x, y) = true;
        level.height(x, y) = ponds > 0.75f ? -1 : 0;
        if (level.height(x, y) < 0) placeUnderWorldObject(x, y, undergroundPondBiome);
        return;
    }
    const float vein = undergroundIronVien.getNoise(x, y);
    if (vein > 0.75f) {
        if (vein > 0.8f) {
            placeUnderWorldObject(x, y, undergroundIronVienBiom);
        } else if (mapRand->range(0, 5) >= 4) {
            level.onTile(x, y) = kRockWall;
            level.tileType(x, y) = kMineStone;
        }
        return;
    }
    const float caves = minesMap.getNoise(x, y);
    if (caves < 0.48f) {
        if (caves < 0.4f || mapRand->range(0, 5) == 2) level.onTile(x, y) = kRockWall;
        return;
    }
    const float walls = minesWalls.getNoise(x, y);
    if (walls > 0.55f && static_cast<double>(walls) < 0.6) {
        level.height(x, y) = 1;
        level.onTile(x, y) = mapRand->range(0, 3) <= 1 ? kRockWall : -1;
        return;
    }
    placeUnderWorldObject(x, y, normalUnderGroundBiome);
}

void GenerateUndergroundMap::forestTile(int x, int y) {
    StoredLevel& level = mine();
    const float river = undergroundPonds.getNoise(x, y);
    if (river > 0.5f && river < 0.6f) {
        level.water(x, y) = true;
        level.height(x, y) = (river > 0.51f && river < 0.59f) ? -2 : -1;
        placeUnderWorldObject(x, y, undergroundForestRiver);
        return;
    }
    const float vein = undergroundIronVien.getNoise(x, y);
    if (vein > 0.4f) {
        if (vein > 0.55f) {
            level.tileType(x, y) = biomGrass.getNoise(x, y) < 0.2f ? kMineStone : kForestFloor;
            if (undergroundForestHeight.getNoise(x, y) > 0.7f)
                level.onTile(x, y) = kRootWall;
            else if (level.tileType(x, y) == kForestFloor)
                placeUnderWorldObject(x, y, undergroundIronForestVienBiom_Grass);
            else
                placeUnderWorldObject(x, y, undergroundIronForestVienBiom);
        } else if (mapRand->range(0, 5) >= 4) {
            level.onTile(x, y) = kRootWall;
            level.tileType(x, y) = kMineStone;
        }
        return;
    }
    const float caves = minesMap.getNoise(x, y);
    if (caves < 0.48f) {
        if (caves < 0.4f || mapRand->range(0, 5) == 2) level.onTile(x, y) = kRootWall;
        return;
    }
    const float walls = minesWalls.getNoise(x, y);
    if (walls > 0.55f && static_cast<double>(walls) < 0.6) {
        level.height(x, y) = 1;
        level.onTile(x, y) = mapRand->range(0, 3) <= 1 ? kRootWall : -1;
        return;
    }
    if (level.tileType(x, y) == kMineStone) {
        placeUnderWorldObject(x, y, undergroundForestStoneFloorBiome);
        if (undergroundForestHeight.getNoise(x, y) < 0.25f) {
            level.tileType(x, y) = kLowForest;
            level.tileTypeStatus(x, y) = kMineStone;
        }
    } else if (level.tileType(x, y) == kForestFloor) {
        placeUnderWorldObject(x, y, undergroundForestBiom);
    }
}

void GenerateUndergroundMap::finishLevel(bool clientOnConnect) {
    const bool forest = forest_;
    for (int i = 0; i < kDungeonTries; ++i) {
        const int x = mapRand->range(100, kSize - 100);
        const int y = mapRand->range(100, kSize - 100);
        if (forest)
            generateForestDungeon(x, y);
        else
            generateRoundDungeon(x, y);
    }
    if (entrance_.x != -1 && entrance_.y != -1) generateMineEntrance(entrance_.x, entrance_.y);

    StoredLevel& level = mine();
    const auto& world = *WorldManager::instance();
    for (const auto& [x, y, id, rotation] : multiTiledObjectsPlaceAfterMap) {
        const auto* rules = world.settingsOf(id);
        if (rules && rules->checkIfMultiTileObjectCanBePlacedOnStoredMap(x, y, level.onTile, level.height, rotation,
                                                                         false, false))
            rules->placeMultiTiledObjectOnStoredMap(x, y, static_cast<int>(MapStorer::LoadMapType::Underworld),
                                                    rotation);
    }
    if (clientOnConnect) WorldManager::instance()->resetAllChunkChangedMaps();
    progress = 1;
    generating = false;
}

// --- Steps

void GenerateUndergroundMap::placeUnderWorldObject(int xPos, int yPos, const BiomSpawnTable& spawnFrom) {
    drawObjectForStoredTile(mine(), *mapRand, spawnFrom, xPos, yPos, multiTiledObjectsPlaceAfterMap);
}

void GenerateUndergroundMap::generateMineEntrance(int xPos, int yPos) {
    StoredLevel& level = mine();
    const bool host = edits::actsAsHost();
    forEachTileAround(xPos, yPos, 10, [&](int x, int y, int dx, int dy) {
        if (std::sqrt(static_cast<float>(dx * dx + dy * dy)) / 10.0f < 0.8f) {
            level.onTile(x, y) = -1;
            level.height(x, y) = 1;
        }
        if (host)
            for (auto* flags : {&level.changed, &level.onTileChanged, &level.heightChanged, &level.tileTypeChanged})
                mark(*flags, x, y);
        // A cross four tiles wide through the entrance stays free for the walk out of the lift.
        if (!(dy >= 0 && dy <= 3) && !(dx >= 0 && dx <= 3)) {
            if (mapRand->range(1, 100) == 1) level.onTile(x, y) = kPebbles;
            if (mapRand->range(1, 50) == 1) {
                level.onTile(x, y) = kLiftLantern;
                level.onTileStatus(x, y) = 0;
            }
        }
        level.tileType(x, y) = biomGrass.getNoise(x, y) < 0.4f ? kMineStone : kMineDirt;
    });
    const auto& world = *WorldManager::instance();
    if (const auto* lift = world.settingsOf(kLift))
        lift->placeMultiTiledObjectOnStoredMap(xPos, yPos, static_cast<int>(MapStorer::LoadMapType::Underworld),
                                               world.rotationMap.get(xPos, yPos, 0));
}

Grid<std::int32_t> GenerateUndergroundMap::getRandomDungeonRot(const Grid<std::int32_t>& dungeonArray) {
    if (mapRand->range(1, 4) > 1) return dungeonArray;
    Grid<std::int32_t> turned(dungeonArray.height(), dungeonArray.width(), 0);
    for (int a = 0; a < turned.width(); ++a)
        for (int b = 0; b < turned.height(); ++b) turned(a, b) = dungeonArray(b, a);
    return turned;
}

namespace {
Grid<std::int32_t> floorCells(int width, int height) { return Grid<std::int32_t>(width, height, -1); }
} // namespace

void GenerateUndergroundMap::generateRoundDungeon(int xPos, int yPos) {
    // The draw may land on its upper bound; that counts as the table's last row.
    const int k = mapRand->range(0, 23);
    Grid<std::int32_t> dungeon;
    int floor = kMineDirt;
    switch (k) {
    case 1:
        dungeon = basicDungeon.convertTo2dArray();
        floor = kStoneFloor;
        break;
    case 0:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        dungeon = floorCells(1, 1);
        break;
    case 9:
    case 10:
        dungeon = floorCells(3, 5);
        dungeon(1, 1) = kOreCart;
        dungeon(2, 3) = kOreCart;
        break;
    case 11:
        dungeon = floorCells(3, 5);
        dungeon(0, 3) = kToolBarrel;
        dungeon(1, 3) = kToolBarrel;
        break;
    case 12:
        dungeon = basicDungeon2DoorSide.convertTo2dArray();
        floor = kStoneFloor;
        break;
    case 13:
        dungeon = basicDungeon2DoorUp.convertTo2dArray();
        floor = kStoneFloor;
        break;
    case 14:
        dungeon = woodPathWithBarrels.convertTo2dArray();
        floor = kWoodFloor;
        break;
    case 15:
        dungeon = windingWoodPath.convertTo2dArray();
        floor = kWoodFloor;
        break;
    case 16:
        dungeon = getRandomDungeonRot(barrelRound.convertTo2dArray());
        floor = kWoodFloor;
        break;
    case 18:
        dungeon = floorCells(1, 1);
        dungeon(0, 0) = kGeode;
        break;
    case 19:
        dungeon = getRandomDungeonRot(batDungeon.convertTo2dArray());
        floor = kStoneFloor;
        break;
    case 20:
        dungeon = getRandomDungeonRot(rubyDungeon.convertTo2dArray());
        floor = kStoneFloor;
        break;
    default: // 17, 21, 22 and the bound 23
        dungeon = floorCells(2, 1);
        break;
    }
    StoredLevel& level = mine();
    for (int dx = 0; dx < dungeon.width(); ++dx)
        for (int dy = 0; dy < dungeon.height(); ++dy) {
            const int ground = level.tileType.get(xPos + dx, yPos + dy, -1);
            if (ground == kStoneFloor || ground == kWoodFloor) return;
        }
    stampDungeon(xPos, yPos, dungeon, floor, false);
}

void GenerateUndergroundMap::generateForestDungeon(int xPos, int yPos) {
    // As above: the bound counts as the last row.
    const int k = std::min(mapRand->range(0, 17), 16);
    const DungeonScript* chosen = &strangeForestDungeon;
    int floor = kRootFloor;
    if (k <= 3)
        chosen = &forestDungeon;
    else if (k <= 5) {
        chosen = &torchDungeon;
        floor = kLowForest;
    } else if (k <= 7)
        chosen = &bridgeDungeon;
    else if (k <= 9)
        chosen = &bridgeDungeon2;
    else if (k == 10)
        chosen = &ruins1;
    else if (k == 11)
        chosen = &emeralForestDungeon;
    else if (k <= 13)
        chosen = &ruins2;
    else if (k <= 15)
        chosen = &ruins3;
    const Grid<std::int32_t> dungeon = chosen->convertTo2dArray();
    StoredLevel& level = mine();
    for (int dx = 0; dx < dungeon.width(); ++dx)
        for (int dy = 0; dy < dungeon.height(); ++dy)
            if (level.tileType.get(xPos + dx, yPos + dy, -1) == kRootFloor) return;
    stampDungeon(xPos, yPos, dungeon, floor, true);
}

void GenerateUndergroundMap::stampDungeon(int xPos, int yPos, const Grid<std::int32_t>& dungeon, int floor,
                                          bool forest) {
    StoredLevel& level = mine();
    const bool host = edits::actsAsHost();
    auto* containers = ContainerManager::manage;
    for (int dy = 0; dy < dungeon.height(); ++dy)
        for (int dx = 0; dx < dungeon.width(); ++dx) {
            const int x = xPos + dx, y = yPos + dy;
            if (!WorldManager::isPositionOnMap(x, y)) continue;
            if (host) {
                // The object layer travels too: chests, random turns and litter differ from a client's own.
                mark(level.changed, x, y);
                mark(level.heightChanged, x, y);
                mark(level.onTileChanged, x, y);
            }
            int v = dungeon(dx, dy);
            if (v == -3) continue;
            if (forest && v == -1) v = Random::range(0, 6) == 3 ? kLitter : -1;
            level.height(x, y) = 1;
            // A room laid over a pond is dry floor, not water standing at floor height.
            level.water(x, y) = false;
            level.onTile(x, y) = v;
            if (host && (v == kCrate || (forest && v == kForestChest))) {
                level.onTileStatus(x, y) = 0;
                if (containers)
                    containers->generateUndergroundChest(
                        x, y, v == kCrate ? containers->undergroundCrateTable : containers->undergroundForestChestTable,
                        false);
                level.rotation(x, y) = Random::range(1, 5);
            }
            level.tileType(x, y) = floor;
            level.tileTypeStatus(x, y) = forest ? kMineStone : kMineDirt;
            if (v == kTurnedA || v == kTurnedB) level.rotation(x, y) = Random::range(1, 5);
            if (v == (forest ? kForestGate : kMineGate)) {
                level.onTileStatus(x, y) = 0;
                level.rotation(x, y) = 1;
            }
        }
}

REGISTER_BEHAVIOUR(GenerateUndergroundMap)

} // namespace fm
