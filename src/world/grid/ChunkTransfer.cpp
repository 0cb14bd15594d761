// The arrays in which one chunk of one layer travels to a joining client, and their writing back.
// Index i = dy * 10 + dx stands for tile (chunkX + dx, chunkY + dy). A client trusts nothing it is
// sent: the origin must be an on-map multiple of 10, arrays must hold exactly 100 values, ids must
// be in the tables, and all of it is checked before the first cell is written.
#include "world/grid/WorldManager.h"

namespace fm {
namespace {
constexpr int kCells = WorldManager::chunkSize * WorldManager::chunkSize;

template <class F> void eachTile(int chunkX, int chunkY, F&& fn) {
    for (int dy = 0; dy < WorldManager::chunkSize; ++dy)
        for (int dx = 0; dx < WorldManager::chunkSize; ++dx) fn(chunkX + dx, chunkY + dy, dy * 10 + dx);
}
} // namespace

bool WorldManager::isChunkOrigin(int chunkX, int chunkY) {
    return isPositionOnMap(chunkX, chunkY) && chunkX % chunkSize == 0 && chunkY % chunkSize == 0;
}

bool WorldManager::objectCarriesRotation(int id) const {
    const auto* rules = settingsOf(id);
    return rules && (rules->getRotationFromMap || rules->isMultiTileObject);
}

bool WorldManager::objectCarriesStatus(int id) const {
    const auto* rules = settingsOf(id);
    return rules && rules->hasExtensions();
}

int WorldManager::unsharedStatus(int id) const {
    const auto* rules = settingsOf(id);
    return rules && rules->hasChest ? 0 : -1;
}

void WorldManager::settleUnsharedStatuses() {
    for (int y = 0; y < mapSize; ++y)
        for (int x = 0; x < mapSize; ++x)
            if (const int id = onTileMap(x, y); !objectCarriesStatus(id)) onTileStatusMap(x, y) = unsharedStatus(id);
}

std::optional<std::vector<std::int32_t>> WorldManager::getChunkDetails(int chunkX, int chunkY, MapType fromMap) const {
    const Grid<std::int32_t>* layer = fromMap == MapType::OnTileMap     ? &onTileMap
                                      : fromMap == MapType::TileTypeMap ? &tileTypeMap
                                      : fromMap == MapType::HeightMap   ? &heightMap
                                                                        : nullptr;
    if (!layer || !isChunkOrigin(chunkX, chunkY)) return std::nullopt;
    std::vector<std::int32_t> out(kCells);
    eachTile(chunkX, chunkY, [&](int x, int y, int i) { out[i] = (*layer)(x, y); });
    return out;
}

std::vector<std::int32_t> WorldManager::getChunkStatusDetails(int chunkX, int chunkY) const {
    std::vector<std::int32_t> out;
    if (!isChunkOrigin(chunkX, chunkY)) return out;
    eachTile(chunkX, chunkY, [&](int x, int y, int) {
        const int id = onTileMap(x, y);
        if (id < 0) return;
        if (objectCarriesRotation(id)) out.push_back(rotationMap(x, y));
        if (objectCarriesStatus(id)) out.push_back(onTileStatusMap(x, y));
    });
    return out;
}

std::vector<bool> WorldManager::getWaterChunkDetails(int chunkX, int chunkY) const {
    std::vector<bool> out(kCells, false);
    if (!isChunkOrigin(chunkX, chunkY)) return {};
    eachTile(chunkX, chunkY, [&](int x, int y, int i) { out[i] = waterMap(x, y); });
    return out;
}

bool WorldManager::fillTileTypeChunkDetails(int chunkX, int chunkY, const std::vector<std::int32_t>& details) {
    if (!isChunkOrigin(chunkX, chunkY) || details.size() != kCells) return false;
    for (int id : details)
        if (!validGroundId(id)) return false;
    eachTile(chunkX, chunkY, [&](int x, int y, int i) { tileTypeMap(x, y) = details[i]; });
    return true;
}

bool WorldManager::fillHeightChunkDetails(int chunkX, int chunkY, const std::vector<std::int32_t>& details) {
    if (!isChunkOrigin(chunkX, chunkY) || details.size() != kCells) return false;
    eachTile(chunkX, chunkY, [&](int x, int y, int i) { heightMap(x, y) = details[i]; });
    return true;
}

bool WorldManager::fillWaterChunkDetails(int chunkX, int chunkY, const std::vector<bool>& details) {
    if (!isChunkOrigin(chunkX, chunkY) || details.size() != kCells) return false;
    eachTile(chunkX, chunkY, [&](int x, int y, int i) { waterMap(x, y) = details[i]; });
    return true;
}

bool WorldManager::fillOnTileChunkDetails(int chunkX, int chunkY, const std::vector<std::int32_t>& onTile,
                                          const std::vector<std::int32_t>& other) {
    if (!isChunkOrigin(chunkX, chunkY) || onTile.size() != kCells) return false;
    // Check ids and count the status values the walk will take before writing anything.
    std::size_t needed = 0;
    for (int id : onTile) {
        if (id < -4 || (id >= 0 && !validObjectId(id))) return false;
        if (id >= 0) needed += (objectCarriesRotation(id) ? 1 : 0) + (objectCarriesStatus(id) ? 1 : 0);
    }
    if (needed != other.size()) return false;
    eachTile(chunkX, chunkY, [&](int x, int y, int i) { onTileMap(x, y) = onTile[i]; });
    std::size_t k = 0;
    eachTile(chunkX, chunkY, [&](int x, int y, int i) {
        const int id = onTile[i];
        // A tile whose object keeps no status holds the unshared status on the host: the generator
        // settles every such tile and the object handlers keep it so. The status of whatever this
        // guest's own generated island had there (a plant at stage 0, say) must not stay behind: a
        // thing the night's pass puts there keeps the tile's status.
        if (id < 0 || !objectCarriesStatus(id)) onTileStatusMap(x, y) = unsharedStatus(id);
        if (id < 0) return;
        if (objectCarriesRotation(id)) rotationMap(x, y) = other[k++];
        if (objectCarriesStatus(id)) onTileStatusMap(x, y) = other[k++];
    });
    fillFenceCodesOfChunk(chunkX, chunkY);
    return true;
}

std::vector<std::int32_t> WorldManager::getHouseDetailsArray(const Grid<std::int32_t>& houseGrid) {
    std::vector<std::int32_t> out(houseSize * houseSize, 0);
    for (int y = 0; y < houseSize; ++y)
        for (int x = 0; x < houseSize; ++x) out[y * houseSize + x] = houseGrid.get(x, y, 0);
    return out;
}

std::optional<Grid<std::int32_t>> WorldManager::fillHouseDetailsArray(const std::vector<std::int32_t>& values) {
    if (values.size() != static_cast<std::size_t>(houseSize * houseSize)) return std::nullopt;
    Grid<std::int32_t> grid(houseSize, houseSize, 0);
    for (int y = 0; y < houseSize; ++y)
        for (int x = 0; x < houseSize; ++x) grid(x, y) = values[y * houseSize + x];
    return grid;
}

} // namespace fm
