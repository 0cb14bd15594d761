/*
 * Loads weighted object tables from data and picks from them. Loading resolves object keys to ids
 * and fills two parallel vectors; a pick draws one number across the summed weights and walks them
 * until the running sum passes it. Placement writes such a pick into the world grid.
 */
#include "generation/island/BiomSpawnTable.h"

#include "engine/assets/JsonFields.h"
#include "engine/core/Fault.h"
#include "engine/math/Random.h"
#include "generation/island/MapRand.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {
namespace {
// One spawn table as written in data: entries name objects by key, "" for the empty entry.
struct SpawnEntryRow {
    std::string object;
    float weight = 0;
    FIELDS(object, weight)
};
struct SpawnTableRow {
    std::string key;
    std::vector<SpawnEntryRow> entries;
    FIELDS(key, entries)
};
} // namespace

// Tables and names pair up by position, and the first row with a matching name is used. A throw
// stops the loading midway: tables already handled keep their new contents.
void BiomSpawnTable::loadNamed(const std::string& file, std::span<BiomSpawnTable* const> tables,
                               std::span<const char* const> names) {
    const DataRows rows = dataRows(file);
    for (std::size_t t = 0; t < names.size() && t < tables.size(); ++t) {
        bool found = false;
        for (const auto& [item, entry] : rows.rows) {
            if (entry != names[t]) continue;
            SpawnTableRow row;
            fromJson(*item, row, file, entry, JsonReadOptions{.strict = true});
            found = true;
            BiomSpawnTable& table = *tables[t];
            table = {row.key, {}, {}};
            for (const auto& candidate : row.entries) {
                const int id = candidate.object.empty() ? -1 : ObjectTables::objectId(candidate.object);
                // An empty key is a deliberate -1, so only a non-empty key with a negative id
                // counts as unknown.
                if (!candidate.object.empty() && id < 0)
                    throw DataError(file, item->line(), row.key, "unknown object \"" + candidate.object + "\"");
                table.objectsInBiom.push_back(id);
                table.rarityPercentage.push_back(candidate.weight);
            }
            if (table.objectsInBiom.empty()) throw DataError(file, item->line(), row.key, "an empty table");
            break;
        }
        if (!found) throw DataError(file, 0, names[t], "the table is missing");
    }
}

// With weights 5, 3, 2 the total is 10; a draw of 6 is not below 5 but is below 8, so the second
// entry wins. An entry of weight 0 is never picked. An empty table, or a draw that reaches the
// total, gives -1.
int BiomSpawnTable::getBiomObject(MapRand* useGenerator) const {
    float total = 0;
    for (std::size_t i = 0; i < objectsInBiom.size(); ++i) total += rarityPercentage[i];
    const float a = useGenerator ? useGenerator->range(0.0f, total) : Random::range(0.0f, total);
    float running = 0;
    for (std::size_t i = 0; i < objectsInBiom.size(); ++i) {
        running += rarityPercentage[i];
        if (a < running) return objectsInBiom[i];
    }
    return -1;
}

void BiomSpawnTable::getRandomObjectAndPlaceWithGrowth(int x, int y) const {
    auto& world = *WorldManager::instance();
    // Passing no generator leaves a run's seeded sequence untouched.
    const int id = getBiomObject(nullptr);
    world.onTileMap(x, y) = id;
    const auto* rules = world.settingsOf(id);
    // Only growing objects have their status reset; for the rest the tile's old status stays.
    if (rules && rules->growthStages > 0) world.onTileStatusMap(x, y) = 0;
}

} // namespace fm
