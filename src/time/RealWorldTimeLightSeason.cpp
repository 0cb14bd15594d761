/*
 * Gives the average temperature of the world's current month, or 25 while the season manager or
 * the world is missing.
 */
#include "time/RealWorldTimeLight.h"
#include "time/SeasonManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

float RealWorldTimeLight::seasonAverageTemp() const {
    const WorldManager* world = WorldManager::instance();
    if (!SeasonManager::manage || !world) return 25;
    return float(SeasonManager::manage->averageTemperature(world->month));
}

} // namespace fm
