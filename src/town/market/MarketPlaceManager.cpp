#include "town/market/MarketPlaceManager.h"

#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/licences/LicenceManager.h"
#include "residents/NPCManager.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "town/houses/HouseManager.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/events/TownEventManager.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>

namespace fm {

MarketPlaceManager* MarketPlaceManager::manage = nullptr;

namespace {
/// Residents the market's rules name by number.
constexpr int kGardener = 0, kGrocer = 1, kCraftsman = 2, kFurnisher = 3, kTailor = 4, kTrapper = 5, kHerder = 7,
              kBarber = 8, kWanderer = 9, kCook = 12, kBugKeeper = 13, kFishKeeper = 14;
/// Counted redraws before a draw is taken as it comes.
constexpr int kMostRedraws = 500;
/// The market building the deed grows into.
constexpr const char* kMarketBuilding = "marketTent";

bool movedIn(int npc) { return NPCManager::hasMovedIn(npc); }
bool askedToMoveIn(int npc) {
    const NPCStatus* s = NPCManager::status(npc);
    return s && s->hasAskedToMoveIn;
}
bool hostsHere() { return !Network::isActive() || Network::isHost(); }
/// The player's house has grown past the tent, so there is a home worth furnishing.
bool houseGrownPastTent() {
    const HouseManager* houses = HouseManager::manage;
    const TownManager* town = TownManager::manage;
    return houses && town && houses->getPlayersHousePos().x >= 0 && town->getCurrentHouseStage() > 0;
}
/// The craftsman holds a finished commission for someone to collect at his stall.
bool craftsmanHolding() { return CraftsmanManager::manage && CraftsmanManager::manage->craftsmanHasItemReady(); }
} // namespace

void MarketPlaceManager::onCreate() {
    manage = this;
    lastVisitor = 0;
    trapperHasSpawned = false;
}

void MarketPlaceManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

bool MarketPlaceManager::findMarket() {
    if (marketPos.size() == 2) return true;
    const WorldManager* world = WorldManager::instance();
    const int market = ObjectTables::objectId(kMarketBuilding);
    if (!world || market < 0 || world->onTileMap.empty()) return false;
    // Buildings are only ever on chunks that differ from the generated island.
    const int chunks = WorldManager::mapSize / WorldManager::chunkSize;
    for (int cx = 0; cx < chunks; ++cx)
        for (int cy = 0; cy < chunks; ++cy) {
            if (!world->chunkChangedMap(cx, cy)) continue;
            for (int x = cx * WorldManager::chunkSize; x < (cx + 1) * WorldManager::chunkSize; ++x)
                for (int y = cy * WorldManager::chunkSize; y < (cy + 1) * WorldManager::chunkSize; ++y)
                    if (world->onTileMap(x, y) == market) {
                        marketPos = {x, y};
                        return true;
                    }
        }
    return false;
}

void MarketPlaceManager::addNPCIfNotMovedIn(int npcId) {
    if (!movedIn(npcId)) randomVisitorNPCs.push_back(npcId);
}

void MarketPlaceManager::generateAvaliableVisitors() {
    randomVisitorNPCs.clear();
    addNPCIfNotMovedIn(kCraftsman);
    addNPCIfNotMovedIn(kTailor);
    if (houseGrownPastTent()) addNPCIfNotMovedIn(kFurnisher);
    if (LicenceManager::currentLevel(static_cast<int>(LicenceTypes::Farming)) >= 1)
        for (int i = 0; i < 4; ++i) addNPCIfNotMovedIn(kGardener);
    if (LicenceManager::currentLevel(static_cast<int>(LicenceTypes::AnimalHandling)) >= 1)
        for (int i = 0; i < 2; ++i) addNPCIfNotMovedIn(kHerder);
    if (NPCManager::movedInCount() > 4) {
        addNPCIfNotMovedIn(kCook);
        addNPCIfNotMovedIn(kBarber);
    }
}

int MarketPlaceManager::getANewVisitor() {
    generateAvaliableVisitors();
    if (randomVisitorNPCs.empty()) return -1;
    const auto draw = [this] {
        return randomVisitorNPCs[static_cast<std::size_t>(
            Random::range(0, static_cast<int>(randomVisitorNPCs.size())))];
    };
    int visitor = draw();
    for (int counted = 0; counted < kMostRedraws;) {
        if (movedIn(visitor)) {
            visitor = draw();
            continue;
        }
        if (visitor != kTrapper && visitor != lastVisitor) return visitor;
        visitor = draw();
        ++counted;
    }
    return draw();
}

int MarketPlaceManager::chooseVisitor() {
    if (!movedIn(kGrocer)) return kGrocer;
    // The craftsman keeps his stall, even on an event day, while a commission waits to be collected.
    if (currentShopId == kCraftsman && !movedIn(kCraftsman) && craftsmanHolding()) return kCraftsman;
    const int day = RealWorldTimeLight::getTomorrowsDay(), week = RealWorldTimeLight::getTomorrowsWeek(),
              month = RealWorldTimeLight::getTomorrowsMonth();
    if (TownEventManager::checkEventDay(day, week, month)) return -1;
    // A competition day brings its keeper to the tent, with the talk of the day's competition.
    const bool bugComp = CatchingCompetitionManager::isBugCompDay(day, week, month);
    if (bugComp || CatchingCompetitionManager::isFishCompDay(day, week, month)) {
        CatchingCompetitionManager::SetCorrectConversation();
        return bugComp ? kBugKeeper : kFishKeeper;
    }
    if (currentShopId >= 0) {
        if ((currentShopId == kWanderer && askedToMoveIn(kWanderer)) || movedIn(currentShopId)) return -1;
        // A visitor stays on only while it has days in the tent; nothing gives it any, so once the grocer
        // lives in town the tent stands empty every other day.
        return TownManager::manage && TownManager::manage->daysInTent != 0 ? currentShopId : -1;
    }
    if (!askedToMoveIn(kWanderer) && !movedIn(kWanderer)) return kWanderer;
    const int drawn = getANewVisitor();
    lastVisitor = std::max(0, drawn);
    return drawn;
}

void MarketPlaceManager::spawnMarketNPC(int shopId) {
    if (shopId >= 0 && NPCManager::manage) NPCManager::manage->setUpNPCAgent(shopId, 0, 0);
}

void MarketPlaceManager::placeMarketStallAndSpawnNPC() {
    MarketPlaceManager* m = manage;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!m || !sharer || !Network::isHost() || !m->findMarket()) return;
    const int visitor = m->chooseVisitor();
    m->spawnMarketNPC(visitor);
    m->currentShopId = visitor;
    sharer->RpcGiveOnTileStatus(visitor + 1, m->marketPos[0], m->marketPos[1]);
    if (visitor >= 0) sharer->RpcShowOffBuilding(m->marketPos[0], m->marketPos[1]);
}

void MarketPlaceManager::getNpcOnLoad() {
    MarketPlaceManager* m = manage;
    const WorldManager* world = WorldManager::instance();
    if (!m || !world || !hostsHere() || !m->findMarket()) return;
    const int status = world->onTileStatusMap(m->marketPos[0], m->marketPos[1]);
    // The stall's status is the visitor's number plus one; anything past the roster is nobody.
    const int visitor = status >= 1 && NPCManager::status(status - 1) ? status - 1 : -1;
    lastVisitor = std::max(0, visitor);
    m->currentShopId = visitor;
    m->spawnMarketNPC(visitor);
    checkForSpecialVisitors(world->day);
}

REGISTER_BEHAVIOUR(MarketPlaceManager)

} // namespace fm
