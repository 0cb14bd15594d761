/*
 * Puts objects on a level in the store in two stages. During the sweep over the tiles, single-tile
 * objects are written at once while multi-tile ones go to a queue; once the terrain is built, the
 * queue is checked against it and placed. Two helpers run the sweep in steps and visit the tiles
 * round a centre.
 */
#include "generation/mine/StoredLevelDraw.h"

#include "generation/island/BiomSpawnTable.h"
#include "generation/island/MapRand.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

namespace fm {

void drawObjectForStoredTile(StoredLevel& level, MapRand& rand, const BiomSpawnTable& table, int x, int y,
                             QueuedObjects& queue) {
    constexpr int size = WorldManager::mapSize;
    int id = table.getBiomObject(&rand);
    if (id == -1 || level.onTile(x, y) != -1) return;
    const auto* rules = WorldManager::instance()->settingsOf(id);
    // Stages count from zero: four stages give status 3, the last.
    if (rules && rules->growthStages > 0) level.onTileStatus(x, y) = rules->growthStages - 1;
    if (rules && rules->isMultiTileObject) {
        if (x > 10 && x < size - 10 && y > 10 && y < size - 10) {
            const int rotation = rand.range(1, 4);
            queue.push_back({x, y, id, rotation});
            return;
        }
        id = -1;
    }
    level.onTile(x, y) = id;
}

void placeQueuedObjects(StoredLevel& level, const QueuedObjects& queue, int storedMapType, bool overSingleTileObjects,
                        const std::function<bool(int x, int y)>& onlyWhere) {
    const auto& world = *WorldManager::instance();
    for (const auto& [x, y, id, rotation] : queue) {
        const auto* rules = world.settingsOf(id);
        if (rules && (!onlyWhere || onlyWhere(x, y)) &&
            rules->checkIfMultiTileObjectCanBePlacedOnStoredMap(x, y, level.onTile, level.height, rotation,
                                                                overSingleTileObjects, false))
            rules->placeMultiTiledObjectOnStoredMap(x, y, storedMapType, rotation);
    }
}

Routine buildRowsInSteps(int rows, std::function<void(int y)> row, float* progress) {
    int counter = 0;
    for (int y = 0; y < rows; ++y) {
        row(y);
        // Counting starts at zero, so of 1000 rows the first wait follows y = 100 and reports
        // 0.09.
        if (counter > 99) {
            counter = 0;
            *progress = static_cast<float>(y) / rows * 0.9f;
            co_await nextFrame();
        } else {
            ++counter;
        }
    }
}

// Both ranges leave out +reach: a reach of 10 covers offsets -10 to 9, which is 20 by 20 tiles at
// most.
void forEachTileAround(int cx, int cy, int reach, const std::function<void(int x, int y, int dx, int dy)>& visit) {
    for (int dy = -reach; dy < reach; ++dy)
        for (int dx = -reach; dx < reach; ++dx)
            if (WorldManager::isPositionOnMap(cx + dx, cy + dy)) visit(cx + dx, cy + dy, dx, dy);
}

} // namespace fm
