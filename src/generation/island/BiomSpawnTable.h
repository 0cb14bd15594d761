#pragma once
// BiomSpawnTable: a weighted table of tile objects that generation and regrowth pick from. An empty
// entry (-1) is a real candidate: weighting it heavily keeps most tiles bare. Tables are data
// (data/world/spawnTables.json), referring to objects by key.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fm {

class MapRand;

struct BiomSpawnTable {
    std::string key;
    /// Tile object ids, -1 for an empty entry; parallel to the weights.
    std::vector<int> objectsInBiom;
    std::vector<float> rarityPercentage;

    /// One float draw from the generator (the global one when none) picks an id or -1.
    int getBiomObject(MapRand* useGenerator) const;
    /// Draws with the global generator and writes the pick into the tile (a first growth stage for
    /// growing things); -1 clears the tile.
    void getRandomObjectAndPlaceWithGrowth(int x, int y) const;

    /// Fills each table from the row of the same name in a data file; a missing, empty or broken
    /// table, or one naming an unknown object, is refused with the file and entry.
    static void loadNamed(const std::string& file, std::span<BiomSpawnTable* const> tables,
                          std::span<const char* const> names);
};

} // namespace fm
