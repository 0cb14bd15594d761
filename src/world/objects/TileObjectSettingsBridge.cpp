// Bridges: a multi-tile object whose length is chosen by the water it spans. The origin is always the
// lowest corner, its rotation 3 (running along y) or 4 (along x) and its status the length, so every
// peer rebuilds the same deck from the grids alone.
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

namespace {
// Tiles closer than kMargin to the map edge end a search for the far bank. kNoBank and kOffMargin
// both lie above kLongest, so a single `length > kLongest` test turns down every failed search.
constexpr int kMargin = 5, kLongest = 15, kNoBank = 16, kOffMargin = 20;

bool naturalThing(const TileObjectSettings& rules) {
    return rules.isWood || rules.isHardWood || rules.isSmallPlant || rules.isStone || rules.isHardStone;
}
} // namespace

// The width comes from xSize alone, and rotations 1 and 3 share one shape, as do 2 and 4. Both
// sides are held to at least 1, so a zero status still covers one tile.
Footprint TileObjectSettings::bridgeFootprint(int rotation, int length) const {
    const int width = std::max(xSize, 1);
    const int along = std::max(length, 1);
    if (rotation == 2 || rotation == 4) return {along, width};
    return {width, along};
}

// For a bridge, x and y must be the stored origin: the length is read from the status that
// placeBridgeTiledObject writes on that tile only.
Footprint TileObjectSettings::placedFootprint(int x, int y, int rotation) const {
    const auto* world = WorldManager::instance();
    if (hasBridge && world && WorldManager::isPositionOnMap(x, y))
        return bridgeFootprint(rotation, world->onTileStatusMap(x, y));
    return footprint(rotation);
}

ivec2 TileObjectSettings::bridgeDirection(int rotation) {
    switch (rotation) {
    case 1:
        return {0, -1};
    case 2:
        return {-1, 0};
    case 3:
        return {0, 1};
    case 4:
        return {1, 0};
    default:
        return {0, 0};
    }
}

// Walks from the start until a tile has the start's height again, and counts both ends: a match at
// i = 4 gives length 5. Heights in between are not judged here.
int TileObjectSettings::CheckBridgeLength(int startX, int startY, int xCheck, int yCheck) {
    const auto& world = *WorldManager::instance();
    if (!WorldManager::isPositionOnMap(startX, startY)) return kOffMargin;
    const int startHeight = world.heightMap(startX, startY);
    for (int i = 1; i <= kLongest; ++i) {
        const int x = startX + i * xCheck, y = startY + i * yCheck;
        if (x < kMargin || y < kMargin || x > WorldManager::mapSize - kMargin || y > WorldManager::mapSize - kMargin)
            return kOffMargin;
        // The neighbouring tile is skipped, so the shortest length is 3. A match at i = 15 gives
        // 16, which the caller refuses.
        if (i >= 2 && world.heightMap(x, y) == startHeight) return i + 1;
    }
    return kNoBank;
}

bool TileObjectSettings::checkIfBridgeCanBePlaced(int startingXPos, int startingYPos, int rotation) const {
    const ivec2 dir = bridgeDirection(rotation);
    // A zero direction must stop here: the search would reread the start tile, match it at i = 2
    // and report length 3.
    if (!hasBridge || dir == ivec2(0) || !insideMargin(startingXPos, startingYPos)) return false;
    const auto& world = *WorldManager::instance();
    if (world.waterMap(startingXPos, startingYPos) && world.heightMap(startingXPos, startingYPos) < 0) return false;
    const int length = CheckBridgeLength(startingXPos, startingYPos, dir.x, dir.y);
    if (length > kLongest) return false;
    int x = startingXPos, y = startingYPos;
    // Rotations 1 and 2 run towards lower coordinates, so the origin moves to the far end: from y
    // = 10 with length 5 it becomes y = 6, covering 6 to 10.
    if (rotation == 1) y += 1 - length;
    if (rotation == 2) x += 1 - length;
    const Footprint f = bridgeFootprint(rotation, length);
    // The length search followed a single line of tiles; this also covers the deck's width.
    if (!WorldManager::isPositionOnMap(x, y) || !WorldManager::isPositionOnMap(x + f.xExtent - 1, y + f.yExtent - 1))
        return false;
    // After a shift this is the far bank, whose height CheckBridgeLength has already matched to
    // the start's.
    const int reference = world.heightMap(x, y);
    for (int dx = 0; dx < f.xExtent; ++dx)
        for (int dy = 0; dy < f.yExtent; ++dy) {
            const int cx = x + dx, cy = y + dy;
            // Only higher ground blocks the deck; lower tiles are what it spans.
            if (world.heightMap(cx, cy) > reference) return false;
            const int code = world.onTileMap(cx, cy);
            if (code < -1) return false;
            if (code < 0) continue;
            const TileObjectSettings* rules = world.settingsOf(code);
            if (!rules || !naturalThing(*rules)) return false;
            // A placed thing of its own kind (a planted log) is not cleared away by a bridge.
            if (rules->dropPlacesItself()) return false;
        }
    return true;
}

// Repeats none of the terrain checks, so call checkIfBridgeCanBePlaced first. The returned origin
// can differ from the start, and it comes back even when the deck leaves the map and nothing is
// written.
ivec2 TileObjectSettings::placeBridgeTiledObject(int startingXPos, int startingYPos, int rotation, int length) const {
    int x = startingXPos, y = startingYPos, stored = rotation;
    if (rotation == 1) {
        y += 1 - length;
        stored = 3;
    } else if (rotation == 2) {
        x += 1 - length;
        stored = 4;
    }
    const Footprint f = bridgeFootprint(stored, length);
    if (!WorldManager::isPositionOnMap(x, y) || !WorldManager::isPositionOnMap(x + f.xExtent - 1, y + f.yExtent - 1))
        return {x, y};
    auto& world = *WorldManager::instance();
    world.rotationMap(x, y) = stored;
    world.onTileStatusMap(x, y) = length;
    for (int dx = 0; dx < f.xExtent; ++dx)
        for (int dy = 0; dy < f.yExtent; ++dy) {
            const int cx = x + dx, cy = y + dy;
            // Only the origin carries the object's id; the other tiles hold a code made from their
            // offset to it.
            world.onTileMap(cx, cy) = (dx == 0 && dy == 0) ? tileObjectId : coverCode(dx, dy);
            world.addToChunksToRefreshList(cx, cy);
            world.onTileChunkHasChanged(cx, cy);
        }
    return {x, y};
}

// True only if the whole footprint is water; height plays no part.
bool TileObjectSettings::checkIfMultiTileObjectIsUnderWater(int startingXPos, int startingYPos, int rotation) const {
    if (!insideMargin(startingXPos, startingYPos) || !footprintOnMap(startingXPos, startingYPos, rotation))
        return false;
    const auto& world = *WorldManager::instance();
    const Footprint f = footprint(rotation);
    for (int dx = 0; dx < f.xExtent; ++dx)
        for (int dy = 0; dy < f.yExtent; ++dy)
            if (!world.waterMap(startingXPos + dx, startingYPos + dy)) return false;
    return true;
}

// An empty string means the deed can be placed; otherwise the first obstacle found gives the text.
std::string TileObjectSettings::getWhyCantPlaceDeedText(int startingXPos, int startingYPos, int rotation) const {
    if (!insideMargin(startingXPos, startingYPos) || !footprintOnMap(startingXPos, startingYPos, rotation))
        return "Can't place here";
    if (playerInTheWay(startingXPos, startingYPos, rotation)) return "Someone is in the way";
    const auto& world = *WorldManager::instance();
    const int height = world.heightMap(startingXPos, startingYPos);
    const Footprint f = footprint(rotation);
    for (int dx = 0; dx < f.xExtent; ++dx)
        for (int dy = 0; dy < f.yExtent; ++dy) {
            const int cx = startingXPos + dx, cy = startingYPos + dy;
            if (world.heightMap(cx, cy) != height) return "Not on level ground";
            // Water counts only below height 0, so a tile flagged as water at 0 or above passes.
            if (world.heightMap(cx, cy) < 0 && world.waterMap(cx, cy)) return "Can't be placed in water";
            const int code = world.onTileMap(cx, cy);
            if (code < -1) return "Something in the way";
            if (code < 0) continue;
            const TileObjectSettings* rules = world.settingsOf(code);
            if (!rules || !naturalThing(*rules)) return "Something in the way";
        }
    return "";
}

} // namespace fm
