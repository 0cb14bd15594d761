// The mine's level frame: the noise layers of the day's level, then row by row the rock, the
// caves and their ponds, or the underground forest, and at the end the ruins, the lift's clearing and
// the objects that wait for the terrain.
#include "generation/mine/GenerateUndergroundMap.h"

#include "generation/mine/StoredLevelDraw.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
constexpr int kSize = WorldManager::mapSize;
// Attempts, not rooms: both kinds of mine give up an attempt whose layout would cover certain
// floors already laid, so fewer rooms can stand.
constexpr int kDungeonTries = 450;
} // namespace

void GenerateUndergroundMap::beginLevel(bool forest) {
    generating = true;
    forest_ = forest;
    progress = 0;
    mineRoofLook = forest ? mineRoofVines : mineRoofDefault;
    multiTiledObjectsPlaceAfterMap.clear();
    BiomMap* layers[] = {
        &biomGrass,         &heightBooshLand,         &minesMap,           &minesWalls, &undergroundPonds,
        &undergroundForest, &undergroundForestHeight, &undergroundIronVien};
    // Each layer is replaced, not adjusted, so the pond scale set below for a forest does not
    // carry over to the next plain mine. The list's order is the order in which the layers take
    // the shared generator.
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

    // (-1, -1) means no entrance seen yet. generateRow overwrites it, and finishLevel skips the
    // clearing if it still stands.
    entrance_ = {-1, -1};
    StoredLevel& level = mine();
    for (auto* flags : {&level.changed, &level.waterChanged, &level.heightChanged})
        *flags = Grid<bool>(WorldManager::chunksPerSide, WorldManager::chunksPerSide, false);
}

void GenerateUndergroundMap::generateRow(int y, bool forest) {
    const auto& island = WorldManager::instance()->onTileMap;
    StoredLevel& level = mine();
    for (int x = 0; x < kSize; ++x) {
        // Looks at the surface tile with the same coordinates, so the lift comes out straight
        // below its entrance. Were there several, the last in row order would win.
        if (island.get(x, y, -1) == kIslandEntrance) {
            entrance_ = {x, y};
            entrancePosition = {static_cast<float>(x), static_cast<float>(y)};
        }
        // The tile is emptied before anything is drawn, because the object draw leaves a tile
        // alone unless it holds -1.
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
    // Noise 0.72 gives bare shallow water at height 0; noise 0.8 gives height -1 and an object
    // draw.
    if (ponds > 0.7f) {
        level.water(x, y) = true;
        level.height(x, y) = ponds > 0.75f ? -1 : 0;
        if (level.height(x, y) < 0) placeUnderWorldObject(x, y, undergroundPondBiome);
        return;
    }
    const float vein = undergroundIronVien.getNoise(x, y);
    if (vein > 0.75f) {
        // At 0.78 the tile is on the vein's rim and turns to rock only on a draw of 4 or more. The
        // return below also covers tiles left empty, so the cave noise cannot fill them in.
        if (vein > 0.8f) {
            placeUnderWorldObject(x, y, undergroundIronVienBiom);
        } else if (mapRand->range(0, 5) >= 4) {
            level.onTile(x, y) = kRockWall;
            level.tileType(x, y) = kMineStone;
        }
        return;
    }
    if (caveOrWall(x, y, kRockWall)) return;
    placeUnderWorldObject(x, y, normalUnderGroundBiome);
}

// The rock both kinds of mine share: solid between the caves, with a rim of raised ground along the
// cave walls, built of the level's own wall.
bool GenerateUndergroundMap::caveOrWall(int x, int y, int wall) {
    // True means the tile is settled, even when left empty, and the caller draws nothing more on
    // it. Cave noise 0.3 is solid rock; 0.45 becomes wall only on a draw of 2, which frays the
    // edge.
    StoredLevel& level = mine();
    const float caves = minesMap.getNoise(x, y);
    if (caves < 0.48f) {
        if (caves < 0.4f || mapRand->range(0, 5) == 2) level.onTile(x, y) = wall;
        return true;
    }
    const float walls = minesWalls.getNoise(x, y);
    if (walls > 0.55f && static_cast<double>(walls) < 0.6) {
        level.height(x, y) = 1;
        level.onTile(x, y) = mapRand->range(0, 3) <= 1 ? wall : -1;
        return true;
    }
    return false;
}

void GenerateUndergroundMap::forestTile(int x, int y) {
    StoredLevel& level = mine();
    const float river = undergroundPonds.getNoise(x, y);
    // A band of the noise, not everything above a limit, so the water follows a contour: 0.505 is
    // bank at -1, 0.55 is bed at -2.
    if (river > 0.5f && river < 0.6f) {
        level.water(x, y) = true;
        level.height(x, y) = (river > 0.51f && river < 0.59f) ? -2 : -1;
        placeUnderWorldObject(x, y, undergroundForestRiver);
        return;
    }
    const float vein = undergroundIronVien.getNoise(x, y);
    if (vein > 0.4f) {
        if (vein > 0.55f) {
            // The floor is chosen again with a lower limit than in generateRow: grass noise 0.3
            // made stone there and goes back to forest floor here. The result also picks the spawn
            // table.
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
    if (caveOrWall(x, y, kRootWall)) return;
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

// The order matters: the lift's clearing comes after the rooms so that none covers it, and the
// queue comes last because a fit can only be judged on finished ground.
void GenerateUndergroundMap::finishLevel(bool clientOnConnect) {
    const bool forest = forest_;
    for (int i = 0; i < kDungeonTries; ++i) {
        // x and y are drawn in separate statements because C++ does not fix the order in which
        // function arguments are evaluated, and swapped draws would give another level.
        const int x = mapRand->range(100, kSize - 100);
        const int y = mapRand->range(100, kSize - 100);
        if (forest)
            generateForestDungeon(x, y);
        else
            generateRoundDungeon(x, y);
    }
    if (entrance_.x != -1 && entrance_.y != -1) generateMineEntrance(entrance_.x, entrance_.y);

    placeQueuedObjects(mine(), multiTiledObjectsPlaceAfterMap, static_cast<int>(MapStorer::LoadMapType::Underworld),
                       false);
    if (clientOnConnect) WorldManager::instance()->resetAllChunkChangedMaps();
    progress = 1;
    generating = false;
}

void GenerateUndergroundMap::placeUnderWorldObject(int xPos, int yPos, const BiomSpawnTable& spawnFrom) {
    drawObjectForStoredTile(mine(), *mapRand, spawnFrom, xPos, yPos, multiTiledObjectsPlaceAfterMap);
}

} // namespace fm
