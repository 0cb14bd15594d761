// Two figures of the shops, drawing on, with every shop's room made and stocked on a hosted island:
// shop_window_open_ms, the worst frame in which a keeper's offer opens over a stall (the price worked
// out, the conversation and its options shown; budget 16 ms), and shop_restock_ms, the main thread's
// time to restock every stall of every shop at the night's pass (it runs inside next_day_pass_ms,
// whose budget of 100 ms it must leave room in).
#include "Bench.h"
#include "BenchIsland.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/LoadBuildingInsides.h"
#include "trade/ShopManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/ShopBuyDrop.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace {
using namespace fm;

constexpr float kFrame = 1.0f / 60;

const char* const kShops[] = {"InteriorGeneralStore",  "InteriorMarketTent", "InteriorClothesShop",
                              "InteriorFurnitureShop", "InteriorPlantShop",  "InteriorWeaponShop",
                              "InteriorWorkshop",      "InteriorMuseum",     "InteriorFoodShop",
                              "InteriorAirport",       "InteriorAnimalShop", "InteriorTradersBoat"};

bool setUp() {
    if (!bench::bootIsland(true)) return false;
    bool hosting = false;
    for (int offset = 61; offset < 80 && !hosting; ++offset)
        hosting = Network::host(static_cast<std::uint16_t>(net::kDefaultGamePort + offset));
    if (!hosting) return false;
    NetworkMapSharer::startOnHost();
    Engine::frame(kFrame);
    int x = 200;
    for (const char* shop : kShops) {
        BuildingInterior* room = LoadBuildingInsides::interiorFor(x, 200, shop);
        if (room) room->room()->setActive(true);
        x += 20;
    }
    for (int i = 0; i < 60; ++i) Engine::frame(kFrame);
    // Every room has stocked its stalls; as in play, only the room the player stands in stays shown.
    bool first = true;
    for (BuildingInterior* room : Scene::current().findObjectsOfType<BuildingInterior>()) {
        if (room->room()) room->room()->setActive(first);
        first = false;
    }
    for (int i = 0; i < 5; ++i) Engine::frame(kFrame);
    return !ShopBuyDrop::all().empty();
}

void tearDown() {
    Network::stop();
    Scene::current().clear();
    Engine::shutdown();
}

double openOffer() {
    if (!setUp()) return -1;
    double worst = 0;
    ConversationManager& runner = *ConversationManager::manage;
    NPCAI* speaker = NPCManager::sign.get();
    ShopBuyDrop* stall = nullptr;
    for (ShopBuyDrop* s : ShopBuyDrop::all())
        if (!stall && s->myItemId >= 0 && s->stall.gives10 && s->object().activeInHierarchy()) stall = s;
    if (!speaker || !GiveNPC::give || !stall) return -1;
    // The offer of a stall sold by the piece: the price, the line, the options and the amount picker.
    const double before = bench::threadMs();
    GiveNPC::give->askAboutBuyingSomething(*stall, *speaker);
    Engine::frame(kFrame);
    worst = bench::threadMs() - before;
    for (int i = 0; i < 240 && !runner.inOptionScreen; ++i) {
        runner.ready = true;
        const double start = bench::threadMs();
        Engine::frame(kFrame);
        worst = std::max(worst, bench::threadMs() - start);
    }
    for (int i = 0; i < 10; ++i) {
        const double start = bench::threadMs();
        Engine::frame(kFrame);
        worst = std::max(worst, bench::threadMs() - start);
    }
    tearDown();
    return worst;
}

double restock() {
    if (!setUp()) return -1;
    for (ShopBuyDrop* stall : ShopBuyDrop::all()) stall->sold(false);
    const double before = bench::threadMs();
    WorldManager::instance()->changeDayEvent.raise();
    const double took = bench::threadMs() - before;
    tearDown();
    return took;
}

const bool registered = [] {
    fm::bench::add({"shop_window_open_ms", "ms", [] { return openOffer(); }});
    fm::bench::add({"shop_restock_ms", "ms", [] { return restock(); }});
    return true;
}();

} // namespace
