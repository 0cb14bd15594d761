#include "generation/island/BiomSpawnTable.h"

#include "engine/math/Random.h"
#include "generation/island/MapRand.h"
#include "world/grid/WorldManager.h"

namespace fm {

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
    const int id = getBiomObject(nullptr);
    world.onTileMap(x, y) = id;
    const auto* rules = world.settingsOf(id);
    if (rules && rules->growthStages > 0) world.onTileStatusMap(x, y) = 0;
}

} // namespace fm
