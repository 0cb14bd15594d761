// The host ends the day: tomorrow's mine seed becomes today's, a new one is drawn for the day after,
// the day's shared counters are reset, the item changers count down a day, and every peer is told to
// run the day change with the new seed.
#include "engine/core/Fault.h"
#include "generation/island/MapRand.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <chrono>

namespace fm {
namespace {
/// A day's mine seed: the sum of two draws from -32000 to 32000. The host draws it from a generator
/// of its own, so nothing of the shared sequence is used up.
std::int32_t drawTomorrowsSeed(std::int32_t previous) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    MapRand random(static_cast<std::int32_t>((ticks ^ previous) & 0x7fffffff));
    const int first = random.range(-32000, 32001);
    const int second = random.range(-32000, 32001);
    return first + second;
}
} // namespace

void WorldManager::nextDay() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer || !sharer->serverActive()) return;
    sharer->mineSeed = sharer->tomorrowsMineSeed;
    sharer->tomorrowsMineSeed = drawTomorrowsSeed(sharer->tomorrowsMineSeed);
    sharer->craftsmanWorking = false;
    sharer->syncLicenceLevels();
    sharer->nextDayIsReady = false;
    notBuiltYet("finish today's catching competition");
    updateAllChangers();
    sharer->RpcAddADay(sharer->mineSeed.get());
    notBuiltYet("pick the snack shop's special item of the day");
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
