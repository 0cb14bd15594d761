// The host ends the day: tomorrow's mine seed becomes today's, a new one is drawn for the day after,
// the day's shared counters are reset, the day's competition hands out its prizes, the item changers count down a day,
// and every peer is told to run the day change with the new seed.
#include "generation/mine/GenerateUndergroundMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "trade/foodshop/TuckshopManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

void WorldManager::nextDay() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer || !sharer->serverActive()) return;
    GenerateUndergroundMap::generateMineSeedForNewDay();
    sharer->craftsmanWorking = false;
    sharer->syncLicenceLevels();
    sharer->nextDayIsReady = false;
    // The day's competition closes and its prizes go out while the date is still the competition's.
    CatchingCompetitionManager::FinishComp();
    updateAllChangers();
    sharer->RpcAddADay(sharer->mineSeed.get());
    if (TuckshopManager::manage) TuckshopManager::manage->setSpecialItem();
}

const char* WorldManager::GetSleepText() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (clock && clock->underGround) return "BedAsksToSleepUnderground";
    if (clock && clock->offIsland) return "BedAsksToSleepAway";
    if (sharer && sharer->movingBuilding.get() != -1) return "BedAsksToSleepWhileMoving";
    return "BedAsksToSleep";
}

} // namespace fm
