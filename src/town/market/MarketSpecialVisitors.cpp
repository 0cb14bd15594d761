// The market's visitors who come apart from the stall: the trader, whose boat moors in deep water on
// rainy mornings once the town is thriving; the trapper, who may turn up somewhere on the island at
// three in the afternoon; the traveller who waits at the airport at the start of the week; and the
// festive visitor, who sets up somewhere wild in December and is marked on everyone's map. All of it
// is decided by the host.
#include "animals/AnimalManager.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "multiplayer/records/WeatherData.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/licences/LicenceManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/map/NPCMapAgent.h"
#include "residents/schedule/Locations.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "town/market/MarketPlaceManager.h"
#include "town/market/TradersBoat.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/wishes/WishManager.h"
#include "trade/LiveInKeepers.h"
#include "trade/bank/BankMenu.h"
#include "world/grid/WorldManager.h"

#include <cmath>
#include <cstdint>

namespace fm {

namespace {

constexpr int kGrocer = 1, kTrapper = 5, kTrader = 11, kTraveller = 15, kFestiveVisitor = 16;
/// The bank balance a town must hold before the trader thinks it worth calling.
constexpr std::int64_t kTraderBalance = 1'000'000;
/// The boat's chunks lie this far either side of the island's middle chunk; the search gives up after
/// this many draws.
constexpr int kBoatReach = 35, kMiddleChunk = 50, kBoatDraws = 50002;
constexpr float kBoatWaterline = 0.4f;
/// Wishes of the day that bear on the trapper.
constexpr int kPeacefulWish = 1, kDangerousWish = 2;
/// Visitors keep clear of the town and of every other resident by this many world units.
constexpr float kKeepClear = 200;
/// The wild part of the island where visitors may turn up, in tiles.
constexpr int kWildFrom = 200, kWildTo = 800;
constexpr int kFestiveTries = 30000, kTrapperFailures = 8001;
/// The only ground the festive visitor sets up on.
constexpr int kFestiveGround = 3;

bool hostsHere() { return !Network::isActive() || Network::isHost(); }

/// True when no resident with a map agent (its live body where it has one) is within the distance.
bool farAwayFromAllNPCs(vec3 at, float distance) {
    const NPCManager* roster = NPCManager::manage;
    if (!roster) return true;
    for (const auto& agent : roster->npcsOnMap) {
        if (!agent) continue;
        const vec3 where = agent->activeNPC ? agent->activeNPC->object().position() : agent->currentPosition;
        if (glm::distance(where, at) < distance) return false;
    }
    return true;
}

/// A new agent plans its day from today's date, as if it had woken here.
void freshPlanToday(int npcId) {
    if (NPCMapAgent* agent = NPCManager::getNPCMapAgentForNPC(npcId)) agent->setNewDayDesire(false);
}

/// The trader comes aboard with the boat and keeps shop in its cabin all day; one already about
/// keeps the day it has.
void bringTraderAboard() {
    if (!NPCManager::manage || NPCManager::getNPCMapAgentForNPC(kTrader)) return;
    NPCManager::manage->setUpNPCAgent(kTrader, 0, 0);
    freshPlanToday(kTrader);
    if (NPCMapAgent* agent = NPCManager::getNPCMapAgentForNPC(kTrader)) agent->warpNpcInside();
}

int wildDraw() { return Random::range(kWildFrom, kWildTo); }

} // namespace

bool MarketPlaceManager::CheckIfRainingInMorning(int checkDay) {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const WorldManager* world = WorldManager::instance();
    if (!sharer || !world) return false;
    const auto& patterns = checkDay == world->day ? sharer->todaysWeather : sharer->tomorrowsWeather;
    return patterns.size() > 0 && patterns[0].isRainy;
}

void MarketPlaceManager::checkForSpecialVisitors(int checkDay) {
    MarketPlaceManager* m = manage;
    if (!m || !hostsHere()) return;
    const bool rainyMorning = m->CheckIfRainingInMorning(checkDay);
    const bool grocerLivesHere = NPCManager::hasMovedIn(kGrocer);
    const int hunting = LicenceManager::currentLevel(static_cast<int>(LicenceTypes::Hunting));
    const bool dangerous = WishManager::IsWishActive(kDangerousWish);
    const BankMenu* bank = BankMenu::menu;
    if (rainyMorning && grocerLivesHere && bank && bank->accountBalance >= kTraderBalance)
        m->spawnJimmysBoat();
    else
        despawnJimmiesBoat();
    m->trapperCanSpawn = !WishManager::IsWishActive(kPeacefulWish) &&
                         ((checkDay == 7 && hunting > 1) || (dangerous && (checkDay == 1 || checkDay == 4)));

    if (checkDay == 1)
        if (const NPCBuildingDoors* airport = TownManager::shopFloor(static_cast<int>(Locations::Airport));
            airport && NPCManager::manage) {
            const vec3 at = airport->object().position();
            NPCManager::manage->setUpNPCAgent(kTraveller, static_cast<int>(std::nearbyint(at.x / 2)),
                                              static_cast<int>(std::nearbyint(at.z / 2)));
        }
    // The museum's and the bank's keepers come to their desks every day their buildings stand.
    MuseumManager::bringKeeperToWork();
    liveinkeepers::bringToWork(Locations::Bank);
    m->placeFestiveVisitor(grocerLivesHere && !rainyMorning);
}

bool MarketPlaceManager::checkIfChunkCanHaveBoat(int chunkX, int chunkY) {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty()) return false;
    for (int y = 10 * chunkY; y < 10 * chunkY + 10; ++y)
        for (int x = 10 * chunkX; x < 10 * chunkX + 10; ++x)
            if (!WorldManager::isPositionOnMap(x, y) || !world->waterMap(x, y) || world->heightMap(x, y) >= 0)
                return false;
    return true;
}

void MarketPlaceManager::spawnJimmysBoat() {
    if (!hostsHere()) return;
    // A boat kept from the save (or moored yesterday) stays where it lies, with the trader aboard.
    if (TradersBoat::moored()) {
        bringTraderAboard();
        return;
    }
    for (int draw = 0; draw < kBoatDraws; ++draw) {
        const int chunkX = Random::range(-kBoatReach, kBoatReach) + kMiddleChunk;
        const int chunkY = Random::range(-kBoatReach, kBoatReach) + kMiddleChunk;
        if (!checkIfChunkCanHaveBoat(chunkX, chunkY)) continue;
        const float yaw = Random::range(0.0f, 360.0f);
        const vec3 at(20.0f * chunkX, kBoatWaterline, 20.0f * chunkY);
        Network::spawnNew(TradersBoat::kTemplate, at, math::euler(0, yaw, 0));
        bringTraderAboard();
        return;
    }
}

void MarketPlaceManager::despawnJimmiesBoat() {
    if (hostsHere()) TradersBoat::castOffAll();
}

void MarketPlaceManager::placeFestiveVisitor(bool dryMorningInTown) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const WorldManager* world = WorldManager::instance();
    const RealWorldEventChecker* events = RealWorldEventChecker::check;
    const bool december = events && events->getCurrentEvent() == RealWorldEventChecker::TimedEvent::Chrissy;
    if (!sharer) return;
    if (dryMorningInTown && december && world && !world->onTileMap.empty() && AnimalManager::manage) {
        for (int attempt = 0; attempt < kFestiveTries; ++attempt) {
            const int x = wildDraw();
            const int y = wildDraw();
            if (world->waterMap(x, y) || world->tileTypeMap(x, y) != kFestiveGround ||
                !AnimalManager::manage->canSpawnOnTile(x, y))
                continue;
            const vec3 at(2.0f * x, 0, 2.0f * y);
            if (!farAwayFromAllNPCs(at, kKeepClear)) continue;
            if (NPCManager::manage) NPCManager::manage->setUpNPCAgent(kFestiveVisitor, x, y);
            freshPlanToday(kFestiveVisitor);
            sharer->PlaceNickMarker(at);
            return;
        }
    }
    sharer->RemoveNickMarker();
}

void MarketPlaceManager::SpawnZov() {
    MarketPlaceManager* m = manage;
    const WorldManager* world = WorldManager::instance();
    if (!m || !hostsHere() || !m->trapperCanSpawn || !world || world->onTileMap.empty()) return;
    trapperHasSpawned = false;
    // Redraws over water are not failures, yet they too are bounded so that an island all sea ends.
    for (int failures = 0, draws = 0; failures < kTrapperFailures && draws < 4 * kTrapperFailures; ++draws) {
        const int x = wildDraw();
        const int y = wildDraw();
        const vec3 at(2.0f * x, static_cast<float>(world->heightMap(x, y)), 2.0f * y);
        if (farAwayFromAllNPCs(at, kKeepClear) && AnimalManager::checkIfTileIsWalkable(x, y)) {
            // Water is no place to stand, but it is no failure either: the draw is made again.
            if (world->waterMap(x, y)) continue;
            if (NPCManager::manage) NPCManager::manage->setUpNPCAgent(kTrapper, x, y);
            return;
        }
        ++failures;
    }
}

} // namespace fm
