// The island's fixed landmarks, placed after the tile pass on every peer alike: the starting dock on
// the east coast of the centre row, four beacons 250 tiles out, and the nests. The dock and beacon
// searches use no random numbers and are bounded: an island with no fitting tile gets a fixed one.
#include "engine/core/Fault.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>
#include <vector>

namespace fm {
namespace {
constexpr int kDock = 215;
constexpr int kSand = 3;
constexpr int kLast = WorldManager::mapSize - 1;
constexpr const char* kFenceKey = "gardenFence";
constexpr const char* kHedgeKey = "clippedHedge";
constexpr const char* kCrateKey = "supplyCrate";
/// How far inland the fences that frame the landing reach from the dock.
constexpr int kLandingFenceLength = 6;
const ivec2 kDockFallback{760, 500};

// Walks east along the centre row to the first sand, then on to sand of height 1 with the sea east
// of it. Both walks wrap to the next row and stop at the last row.
ivec2 findDockTile(const WorldManager& world) {
    int x = 500, y = 500;
    while (y < WorldManager::mapSize && world.tileTypeMap(x, y) != kSand) {
        if (x == kLast) {
            x = 501;
            ++y;
        } else {
            ++x;
        }
    }
    while (y < WorldManager::mapSize) {
        if (x == kLast) {
            x = 500;
            if (++y >= WorldManager::mapSize) break;
        }
        if (world.heightMap(x, y) == 1 && world.tileTypeMap(x, y) == kSand && world.heightMap(x + 1, y) < 1)
            return {x, y};
        ++x;
    }
    return kDockFallback;
}

// A landing fence takes land at the run's own height that is bare or holds a small single-tile thing
// (grass, a shell, a pebble, a bush), cleared as a builder would; never water, trees or landmarks.
bool clearsForFence(const WorldManager& world, int x, int y, int runHeight) {
    if (!TileObjectSettings::insideMargin(x, y) || world.waterMap(x, y) || world.heightMap(x, y) != runHeight)
        return false;
    const int code = world.onTileMap(x, y);
    if (code == -1) return true;
    const auto* rules = code >= 0 ? world.settingsOf(code) : nullptr;
    return rules && !rules->isMultiTileObject && !rules->hasExtensions() && rules->height <= 1.5f &&
           !rules->connect.any();
}

bool clearsForBeacon(const WorldManager& world, int x, int y) {
    const int code = world.onTileMap.get(x, y, -1);
    if (code < 0) return true;
    const auto* rules = world.settingsOf(code);
    return rules && rules->isMaterial();
}

bool beaconFits(const WorldManager& world, int x, int y) {
    const int code = world.onTileMap(x, y);
    if (world.heightMap(x, y) < 1 || code < -1 || code == kDock) return false;
    return clearsForBeacon(world, x, y) && clearsForBeacon(world, x, y + 1) && clearsForBeacon(world, x + 1, y) &&
           clearsForBeacon(world, x + 1, y + 1);
}
} // namespace

void GenerateMap::placeStartingDock() {
    auto& world = *WorldManager::instance();
    const ivec2 tile = findDockTile(world);
    if (const auto* dock = world.settingsOf(kDock)) dock->placeMultiTiledObject(tile.x, tile.y, 2);
    world.onTileStatusMap(tile.x, tile.y) = 0;
    landmarks.startingDockPosition = tile;
    const vec3 spawn{2.0f * tile.x, 4.0f, 2.0f * tile.y + 4.0f};
    world.spawnPos = spawn;
    originalSpawnPoint = spawn;
}

// Two short garden fences run inland from the dock on either side of the landing, each ending in a
// clipped hedge, so the first steps ashore are framed. A run stops at the first tile it cannot take
// and ends in its hedge there; a run of one tile stays a lone post.
void GenerateMap::placeLandingFences() {
    auto& world = *WorldManager::instance();
    const int fence = ObjectTables::objectId(kFenceKey), hedge = ObjectTables::objectId(kHedgeKey);
    const auto* dock = world.settingsOf(kDock);
    if (fence < 0 || hedge < 0 || !dock) return;
    const ivec2 origin = landmarks.startingDockPosition;
    const int across = dock->footprint(2).yExtent;
    for (const int y : {origin.y - 1, origin.y + across}) {
        const int runHeight = world.heightMap.get(origin.x - 1, y, 0);
        if (runHeight < 1) continue;
        int last = 0;
        while (last < kLandingFenceLength + 1 && clearsForFence(world, origin.x - last - 1, y, runHeight)) {
            ++last;
            world.onTileMap(origin.x - last, y) = fence;
            world.onTileStatusMap(origin.x - last, y) = 0;
        }
        if (last > 1) world.onTileMap(origin.x - last, y) = hedge;
    }
}

void GenerateMap::placeLandingCrate() {
    auto& world = *WorldManager::instance();
    const int crate = ObjectTables::objectId(kCrateKey);
    const auto* dock = world.settingsOf(kDock);
    const ivec2 origin = landmarks.startingDockPosition;
    if (crate < 0 || !dock || origin.x < 2) return;
    // Beside the first fence post, inside the landing, leaving its middle free to walk up; where that
    // ground is taken, a little further inland, then beside the far fence.
    const int across = std::max(dock->footprint(2).yExtent, 1);
    std::vector<ivec2> spots;
    for (const int y : {origin.y, origin.y + across - 1})
        for (int dx = 2; dx <= 4; ++dx) spots.push_back({origin.x - dx, y});
    const auto rowHeight = [&](ivec2 tile) { return world.heightMap.get(origin.x - 1, tile.y, 0); };
    const auto put = [&](ivec2 tile) {
        world.onTileMap(tile.x, tile.y) = crate;
        world.onTileStatusMap(tile.x, tile.y) = 0;
        world.rotationMap(tile.x, tile.y) = 2;
    };
    for (const ivec2 tile : spots)
        if (clearsForFence(world, tile.x, tile.y, rowHeight(tile))) return put(tile);
    // Every landing has its crate: where no spot is free, a tree or another single thing standing on
    // one gives way, as a builder would clear it.
    for (const ivec2 tile : spots) {
        if (!TileObjectSettings::insideMargin(tile.x, tile.y) || world.waterMap(tile.x, tile.y) ||
            world.heightMap(tile.x, tile.y) < 1 || world.heightMap(tile.x, tile.y) != rowHeight(tile))
            continue;
        const int code = world.onTileMap(tile.x, tile.y);
        const auto* rules = code >= 0 ? world.settingsOf(code) : nullptr;
        if (rules && !rules->isMultiTileObject && !rules->connect.any()) return put(tile);
    }
    // A landing on a slope has no tile at its own height: the crate stands on the nearest dry ground
    // behind the dock instead, on a free tile or in place of a single thing.
    const auto givesWay = [&](ivec2 tile) {
        if (!TileObjectSettings::insideMargin(tile.x, tile.y) || world.waterMap(tile.x, tile.y) ||
            world.heightMap(tile.x, tile.y) < 1)
            return false;
        const int code = world.onTileMap(tile.x, tile.y);
        if (code == -1) return true;
        const auto* rules = code >= 0 ? world.settingsOf(code) : nullptr;
        return rules && !rules->isMultiTileObject && !rules->connect.any() && code != kDock;
    };
    for (int ring = 2; ring <= 4; ++ring)
        for (int dx = 2; dx <= 2 + ring; ++dx)
            for (int dy = -ring; dy <= ring + across - 1; ++dy) {
                const ivec2 tile{origin.x - dx, origin.y + dy};
                if (givesWay(tile)) return put(tile);
            }
}

void GenerateMap::placeTeleporter(int tileId, int xDir, int yDir) {
    auto& world = *WorldManager::instance();
    const auto* rules = world.settingsOf(tileId);
    ivec2 found{500 + 250 * xDir, 500 + 250 * yDir};
    bool placed = false;
    // Each pass shifts the start one tile sideways; a few hundred passes cover the island's side.
    for (int pass = 0; pass < 400 && !placed; ++pass) {
        int x = 500 + 250 * xDir + (xDir == 0 ? pass : 0);
        int y = 500 + 250 * yDir + (yDir == 0 ? pass : 0);
        for (; x >= 1 && y >= 1 && x < kLast && y < kLast; x += xDir, y += yDir) {
            if (beaconFits(world, x, y)) {
                found = {x, y};
                placed = true;
                break;
            }
        }
    }
    if (rules) {
        rules->placeMultiTiledObject(found.x, found.y, 0);
        rules->flattenPosUnderMultitiledObject(found.x, found.y, std::max(world.heightMap(found.x, found.y), 1), 0);
    }
    world.onTileStatusMap(found.x, found.y) = 1;
    ivec2* slot = yDir > 0   ? &landmarks.northTowerPos
                  : xDir > 0 ? &landmarks.eastTowerPos
                  : yDir < 0 ? &landmarks.southTowerPos
                             : &landmarks.westTowerPos;
    *slot = found;
}

void GenerateMap::placeAnimalDens() {
    auto& world = *WorldManager::instance();
    const auto clampToMap = [](int v) { return std::clamp(v, 0, kLast); };
    for (auto it = possibleDenPositions_.rbegin(); it != possibleDenPositions_.rend(); ++it) {
        const int x = it->x, y = it->y;
        const int biome = checkBiomType(x, y);
        const int nest = biome == CassowaryNest ? cassowaryNestObjects.getBiomObject(mapRand_.get()) : -1;
        bool present = false;
        for (int dy = -5; dy <= 5 && !present; ++dy)
            for (int dx = -5; dx <= 5 && !present; ++dx) {
                const int cx = clampToMap(x + dx), cy = clampToMap(y + dy);
                present = world.onTileMap(cx, cy) == nest && checkBiomType(cx, cy) == biome;
            }
        if (present) continue;
        bool written = false;
        // The entry's own tile is of its biome, so a draw of 2 comes soon; the bound is a net.
        for (int round = 0; round < 10000 && !written; ++round)
            for (int dy = -2; dy <= 1 && !written; ++dy)
                for (int dx = -2; dx <= 1 && !written; ++dx) {
                    const int cx = clampToMap(x + dx), cy = clampToMap(y + dy);
                    if (checkBiomType(cx, cy) != biome || mapRand_->range(0, 25) != 2) continue;
                    world.onTileMap(cx, cy) = nest;
                    written = true;
                }
    }
}

void GenerateMap::searchMapForSpawnPosAndPlace() {
    auto& world = *WorldManager::instance();
    for (int cy = 0; cy < WorldManager::chunksPerSide; ++cy)
        for (int cx = 0; cx < WorldManager::chunksPerSide; ++cx) {
            if (!world.chunkChangedMap(cx, cy)) continue;
            for (int dy = 0; dy < WorldManager::chunkSize; ++dy)
                for (int dx = 0; dx < WorldManager::chunkSize; ++dx) {
                    const int x = cx * 10 + dx, y = cy * 10 + dy;
                    const int id = world.onTileMap(x, y);
                    if (id < 0) continue;
                    if (id != 44) {
                        for (const int building : buildingsToSpawn)
                            if (building == id) tilesToSpawnBuildingsOn.push_back({x, y});
                        continue;
                    }
                    vec3 spawn{2.0f * x, static_cast<float>(world.heightMap(x, y) + 10), 2.0f * y};
                    const int turn = world.rotationMap(x, y);
                    spawn += turn == 1   ? vec3(0, 0, -2)
                             : turn == 2 ? vec3(-2, 0, 0)
                             : turn == 3 ? vec3(0, 0, 2)
                                         : vec3(2, 0, 0);
                    world.spawnPos = spawn;
                    originalSpawnPoint = spawn;
                }
        }
}

} // namespace fm
