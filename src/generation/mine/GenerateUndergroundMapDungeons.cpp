// The mine's set pieces: the clearing round the lift, and the ruins stamped into the rock from the
// dungeon layouts, turned at random.
#include "generation/mine/GenerateUndergroundMap.h"

#include "engine/math/Random.h"
#include "generation/mine/StoredLevelDraw.h"
#include "items/containers/ContainerManager.h"
#include "world/edits/TileEdits.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

#include <cmath>

namespace fm {

namespace {
constexpr int kChunk = WorldManager::chunkSize;

void mark(Grid<bool>& chunks, int x, int y) { chunks(x / kChunk, y / kChunk) = true; }
} // namespace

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

} // namespace fm
