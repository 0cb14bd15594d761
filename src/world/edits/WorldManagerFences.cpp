// Pens. Every peer keeps a blocking code per tile as objects come and go (`placeFenceInChunk`); the host
// then works out, over the chunks that hold blocking tiles, which open tiles are shut in and gives each
// shut-in area a label of its own. Creatures do not spawn on blocking or shut-in tiles, farm animals in
// a pen count as fenced in, and residents keep out of pens.
//
// Codes: 0 open ground reachable from outside; 1 blocking; 2 a special fenced object, or after the
// check a shut-in tile the labels did not reach; 4 and above the label of one shut-in area.
#include "engine/math/Maths.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {
constexpr int kOpen = 0, kBlocking = 1, kShutIn = 2;
constexpr int kCheckedPerFrame = 100, kSkippedPerFrame = 500;
} // namespace

void WorldManager::placeFenceInChunk(int x, int y) {
    if (!isPositionOnMap(x, y)) return;
    const int id = onTileMap(x, y);
    std::int32_t& code = fencedOffMap(x, y);
    const TileObjectSettings* rules = settingsOf(id);
    if (id <= -2) {
        code = kBlocking;
    } else if (id == -1 || !rules || rules->walkable) {
        // An emptied tile, or one that now holds something walkable, stops blocking at once; a pen's
        // label on it stays until the next check.
        if (code == kBlocking) code = kOpen;
        return;
    } else if (rules->isSpecialFencedObject) {
        if (code == kOpen || code == kBlocking) code = kShutIn;
    } else {
        code = kBlocking;
    }
    chunkWithFenceInIt(x / chunkSize, y / chunkSize) = true;
}

bool WorldManager::isAFence(int xPos, int yPos) const {
    return isPositionOnMap(xPos, yPos) && fencedOffMap(xPos, yPos) == kBlocking;
}

bool WorldManager::isPositionInSameFencedArea(vec3 pos1, vec3 pos2) const {
    // The tile read is the tile tested: rounding decides both.
    const ivec2 a(math::roundHalfEven(pos1.x / 2), math::roundHalfEven(pos1.z / 2));
    const ivec2 b(math::roundHalfEven(pos2.x / 2), math::roundHalfEven(pos2.z / 2));
    if (!isPositionOnMap(a.x, a.y) || !isPositionOnMap(b.x, b.y)) return false;
    return fencedOffMap(a.x, a.y) == fencedOffMap(b.x, b.y);
}

// Clears provisionally shut-in tiles (code 2 or more) from (x, y) one step at a time along (dx, dy),
// stopping at the first open or blocking tile or the map's edge.
void WorldManager::clearShutInRun(int x, int y, int dx, int dy) {
    while (isPositionOnMap(x, y) && fencedOffMap(x, y) >= kShutIn) {
        fencedOffMap(x, y) = kOpen;
        x += dx;
        y += dy;
    }
}

// An open tile opens the shut-in tiles it touches on its left and below, and the runs across them.
void WorldManager::spreadOpening(int tx, int ty) {
    for (int x = tx - 1; x >= 0 && fencedOffMap(x, ty) >= kShutIn; --x) {
        fencedOffMap(x, ty) = kOpen;
        clearShutInRun(x, ty + 1, 0, 1);
        clearShutInRun(x, ty - 1, 0, -1);
    }
    for (int y = ty - 1; y >= 0 && fencedOffMap(tx, y) >= kShutIn; --y) {
        fencedOffMap(tx, y) = kOpen;
        clearShutInRun(tx + 1, y, 1, 0);
        clearShutInRun(tx - 1, y, -1, 0);
    }
}

void WorldManager::sweepChunkForFences(int chunkX, int chunkY) {
    for (int ty = chunkY * chunkSize; ty < (chunkY + 1) * chunkSize; ++ty)
        for (int tx = chunkX * chunkSize; tx < (chunkX + 1) * chunkSize; ++tx) {
            if (fencedOffMap(tx, ty) == kBlocking) continue;
            if (fencedOffMap(tx - 1, ty) >= kBlocking && fencedOffMap(tx, ty - 1) >= kBlocking) {
                fencedOffMap(tx, ty) = kShutIn;
                continue;
            }
            fencedOffMap(tx, ty) = kOpen;
            spreadOpening(tx, ty);
        }
}

Routine WorldManager::fenceCheck() {
    constexpr int size = chunksPerSide;
    Grid<bool> hadMapCheck(size, size, false);
    int yieldAmount = 0;
    for (int cy = 1; cy < size; ++cy)
        for (int cx = 1; cx < size; ++cx) {
            const bool needs = chunkNeedsFenceCheck(hadMapCheck, cx, cy);
            if (!chunkWithFenceInIt(cx, cy) && !needs) {
                if (++yieldAmount >= kSkippedPerFrame) {
                    yieldAmount = 0;
                    co_await nextFrame();
                }
                continue;
            }
            if (!changedMapOnTile(cx, cy) && !needs) continue;
            hadMapCheck(cx, cy) = true;
            sweepChunkForFences(cx, cy);
            if (++yieldAmount >= kCheckedPerFrame) {
                yieldAmount = 0;
                co_await nextFrame();
            }
        }
    co_await labelFencedOffAreas();
}

void WorldManager::labelChunkAreas(int chunkX, int chunkY) {
    const auto labelled = [&](int x, int y) { return isPositionOnMap(x, y) && fencedOffMap(x, y) > kShutIn; };
    for (int ty = chunkY * chunkSize; ty < (chunkY + 1) * chunkSize; ++ty)
        for (int tx = chunkX * chunkSize; tx < (chunkX + 1) * chunkSize; ++tx) {
            if (fencedOffMap(tx, ty) != kShutIn) continue;
            int c = 0;
            for (const ivec2 n : {ivec2(tx, ty - 1), ivec2(tx, ty + 1), ivec2(tx - 1, ty), ivec2(tx + 1, ty)})
                if (labelled(n.x, n.y)) {
                    c = fencedOffMap(n.x, n.y);
                    break;
                }
            // A new area takes a number never given before in this pass, so two pens never share one.
            if (c == 0) c = fenceGroup + 1;
            fenceGroup = std::max(fenceGroup, c);
            fencedOffMap(tx, ty) = c;
            for (int x = tx - 1; x >= 0 && fencedOffMap(x, ty) >= kShutIn && fencedOffMap(x, ty) != c; --x)
                fencedOffMap(x, ty) = c;
        }
}

Routine WorldManager::labelFencedOffAreas() {
    fenceGroup = 3;
    int yieldAmount = 0;
    for (int cy = 0; cy < chunksPerSide; ++cy)
        for (int cx = 0; cx < chunksPerSide; ++cx) {
            if (!chunkWithFenceInIt(cx, cy)) {
                if (++yieldAmount >= kSkippedPerFrame) {
                    yieldAmount = 0;
                    co_await nextFrame();
                }
                continue;
            }
            if (!changedMapOnTile(cx, cy)) continue;
            labelChunkAreas(cx, cy);
            if (++yieldAmount >= kCheckedPerFrame) {
                yieldAmount = 0;
                co_await nextFrame();
            }
        }
}

void WorldManager::fillFenceCodesOfChunk(int chunkX, int chunkY) {
    for (int y = chunkY; y < chunkY + chunkSize; ++y)
        for (int x = chunkX; x < chunkX + chunkSize; ++x) placeFenceInChunk(x, y);
}

} // namespace fm
