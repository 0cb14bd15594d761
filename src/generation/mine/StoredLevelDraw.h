#pragma once
// The object draw that the mine and the visiting island share for a tile of a level being built in
// the level store: one table draw from the run's generator; a tile already holding something keeps
// it (the draw is spent); growing things come fully grown; a multi-tile object more than ten tiles
// inside the level is queued with a drawn turn (1..3) for placing after the terrain, and dropped nearer
// the edge; after the terrain the queue is placed where each object still fits.
#include "engine/scene/Routine.h"

#include <array>
#include <functional>
#include <vector>

namespace fm {

struct StoredLevel;
struct BiomSpawnTable;
class MapRand;

using QueuedObjects = std::vector<std::array<int, 4>>;

void drawObjectForStoredTile(StoredLevel& level, MapRand& rand, const BiomSpawnTable& table, int x, int y,
                             QueuedObjects& queue);

/// Places the queued multi-tile objects into the stored map of `storedMapType` (1 mine, 2 visiting
/// island), each where it still fits the level as built: over single-tile objects too when
/// `overSingleTileObjects`, and only on tiles `onlyWhere` accepts when it is given.
void placeQueuedObjects(StoredLevel& level, const QueuedObjects& queue, int storedMapType, bool overSingleTileObjects,
                        const std::function<bool(int x, int y)>& onlyWhere = nullptr);

/// Builds a level of `rows` rows with `row`, one frame's wait after every 101 rows keeping the loading
/// screen moving; `progress` runs up to 0.9 meanwhile.
Routine buildRowsInSteps(int rows, std::function<void(int y)> row, float* progress);

/// Visits, row by row, each tile of the square of half-width `reach` round (cx, cy) that lies on the
/// map, with its offset from the centre. A clearing meant to stand well inside the map skips what is
/// off it rather than writing there.
void forEachTileAround(int cx, int cy, int reach, const std::function<void(int x, int y, int dx, int dy)>& visit);

} // namespace fm
