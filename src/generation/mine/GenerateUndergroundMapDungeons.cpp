// The mine's set pieces: the clearing round the lift, and the ruins stamped into the rock from the
// dungeon layouts, turned at random.
#include "generation/mine/GenerateUndergroundMap.h"

#include "engine/math/Random.h"
#include "generation/mine/StoredLevelDraw.h"
#include "items/containers/ContainerManager.h"
#include "world/edits/TileEdits.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <array>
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
            // The clearing round the lift is dry floor: a pond raised to floor height would leave its water
            // lying in the floor itself, drawn as a pale sheet and swum in at the lift's door.
            level.water(x, y) = false;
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
using Mine = GenerateUndergroundMap;
using Layout = DungeonScript Mine::*;

/// A room of the round mine: an authored layout on its own floor, turned at random or as it stands,
/// or (with no layout) a patch of open cells on mine dirt with at most two things set in it.
struct RoundRoom {
    Layout layout = nullptr;
    int floor = Mine::kMineDirt;
    bool turned = false;
    ivec2 cells{1, 1};
    struct Piece {
        int x = 0, y = 0, id = -1;
    };
    std::array<Piece, 2> pieces{};
};

const std::array<RoundRoom, 13> kRoundRooms{{
    {},
    {&Mine::basicDungeon, Mine::kStoneFloor},
    {nullptr, Mine::kMineDirt, false, {3, 5}, {{{1, 1, Mine::kOreCart}, {2, 3, Mine::kOreCart}}}},
    {nullptr, Mine::kMineDirt, false, {3, 5}, {{{0, 3, Mine::kToolBarrel}, {1, 3, Mine::kToolBarrel}}}},
    {&Mine::basicDungeon2DoorSide, Mine::kStoneFloor},
    {&Mine::basicDungeon2DoorUp, Mine::kStoneFloor},
    {&Mine::woodPathWithBarrels, Mine::kWoodFloor},
    {&Mine::windingWoodPath, Mine::kWoodFloor},
    {&Mine::barrelRound, Mine::kWoodFloor, true},
    {nullptr, Mine::kMineDirt, false, {1, 1}, {{{0, 0, Mine::kGeode}}}},
    {&Mine::batDungeon, Mine::kStoneFloor, true},
    {&Mine::rubyDungeon, Mine::kStoneFloor, true},
    {nullptr, Mine::kMineDirt, false, {2, 1}},
}};
/// The row of kRoundRooms each draw picks: a single open cell is the likeliest room.
constexpr std::array<int, 24> kRoundRoomOfDraw{0, 1, 0, 0, 0, 0,  0, 0,  0,  2,  2,  3,
                                               4, 5, 6, 7, 8, 12, 9, 10, 11, 12, 12, 12};
/// The two-cell patch, for a draw off the end of the table.
constexpr int kRoundRoomOtherwise = 12;

/// A room of the forest mine: draws up to `upTo` pick this layout on its floor.
struct ForestRoom {
    int upTo;
    Layout layout;
    int floor = Mine::kRootFloor;
};

const std::array<ForestRoom, 9> kForestRooms{{
    {3, &Mine::forestDungeon},
    {5, &Mine::torchDungeon, Mine::kLowForest},
    {7, &Mine::bridgeDungeon},
    {9, &Mine::bridgeDungeon2},
    {10, &Mine::ruins1},
    {11, &Mine::emeralForestDungeon},
    {13, &Mine::ruins2},
    {15, &Mine::ruins3},
    {16, &Mine::strangeForestDungeon},
}};
} // namespace

void GenerateUndergroundMap::generateRoundDungeon(int xPos, int yPos) {
    // The draw may land on its upper bound; that counts as the table's last row.
    const int k = mapRand->range(0, 23);
    const bool inTable = k >= 0 && k < static_cast<int>(kRoundRoomOfDraw.size());
    const RoundRoom& room = kRoundRooms[inTable ? kRoundRoomOfDraw[k] : kRoundRoomOtherwise];
    Grid<std::int32_t> dungeon;
    if (!room.layout) {
        dungeon = Grid<std::int32_t>(room.cells.x, room.cells.y, -1);
        for (const RoundRoom::Piece& piece : room.pieces)
            if (piece.id >= 0) dungeon(piece.x, piece.y) = piece.id;
    } else if (room.turned) {
        dungeon = getRandomDungeonRot((this->*room.layout).convertTo2dArray());
    } else {
        dungeon = (this->*room.layout).convertTo2dArray();
    }
    StoredLevel& level = mine();
    for (int dx = 0; dx < dungeon.width(); ++dx)
        for (int dy = 0; dy < dungeon.height(); ++dy) {
            const int ground = level.tileType.get(xPos + dx, yPos + dy, -1);
            if (ground == kStoneFloor || ground == kWoodFloor) return;
        }
    stampDungeon(xPos, yPos, dungeon, room.floor, false);
}

void GenerateUndergroundMap::generateForestDungeon(int xPos, int yPos) {
    // As above: the bound counts as the last row.
    const int k = std::min(mapRand->range(0, 17), 16);
    const ForestRoom* chosen = &kForestRooms.back();
    for (const ForestRoom& room : kForestRooms)
        if (k <= room.upTo) {
            chosen = &room;
            break;
        }
    const int floor = chosen->floor;
    const Grid<std::int32_t> dungeon = (this->*chosen->layout).convertTo2dArray();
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
    // The room's own draws, the same on every peer and in every run of the day's seed: the global
    // generator is shared with whatever else runs between the frames the level is built over.
    const auto roomSeed = static_cast<std::int32_t>(static_cast<std::uint32_t>(levelSeed) * 2654435761u ^
                                                    static_cast<std::uint32_t>(xPos) * 73856093u ^
                                                    static_cast<std::uint32_t>(yPos) * 19349663u);
    RandomSource looks(roomSeed);
    // The host's chests turn by a source apart, so what both peers draw stays in step.
    RandomSource chestTurns(roomSeed ^ 0x5bd1e995);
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
            if (forest && v == -1) v = looks.range(0, 6) == 3 ? kLitter : -1;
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
                level.rotation(x, y) = chestTurns.range(1, 5);
            }
            level.tileType(x, y) = floor;
            level.tileTypeStatus(x, y) = forest ? kMineStone : kMineDirt;
            if (v == kTurnedA || v == kTurnedB) level.rotation(x, y) = looks.range(1, 5);
            if (v == (forest ? kForestGate : kMineGate)) {
                level.onTileStatus(x, y) = 0;
                level.rotation(x, y) = 1;
            }
        }
}

} // namespace fm
