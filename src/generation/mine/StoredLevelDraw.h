#pragma once
// The object draw that the mine and the visiting island share for a tile of a level being built in
// the level store: one table draw from the run's generator; a tile already holding something keeps
// it (the draw is spent); growing things come fully grown; a multi-tile object more than ten tiles
// inside the level is queued with a drawn turn (1..3) for placing after the terrain, and dropped nearer
// the edge.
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

/// Visits, row by row, each tile of the square of half-width `reach` round (cx, cy) that lies on the
/// map, with its offset from the centre. A clearing meant to stand well inside the map skips what is
/// off it rather than writing there.
void forEachTileAround(int cx, int cy, int reach, const std::function<void(int x, int y, int dx, int dy)>& visit);

} // namespace fm
