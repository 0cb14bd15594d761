// The host ends the day: tomorrow's mine seed becomes today's, a new one is drawn for the day after,
// the day's shared counters are reset, the item changers count down a day, and every peer is told to
// run the day change with the new seed.
#include "engine/core/Fault.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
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
    notBuiltYet("finish today's catching competition");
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
