// The trader's boat is one of the island's craft, kept in the save like the others. One process moors
// it on a rainy morning in a thriving town and is stopped the way the desktop stops it. A second loads
// the island from the title: the one boat lies where it was moored, the next wet morning keeps it there
// with the trader aboard and adds no second boat, and a guest who joins finds it moored in the same
// place. A dry morning sends it away, and the next save keeps no boat.
#include "VehicleStage.h"

#include "../saves/SaveStage.h"
#include "engine/net/Network.h"
#include "multiplayer/records/WeatherData.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/TitleIslandWait.h"
#include "residents/NPCManager.h"
#include "save/SaveLoad.h"
#include "save/SaveRecordRegistry.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "town/market/MarketPlaceManager.h"
#include "town/market/TradersBoat.h"
#include "trade/bank/BankMenu.h"
#include "ui/title/TitleMenu.h"
#include "vehicles/VehicleSave.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fm::test {
namespace {

constexpr int kGrocer = 1, kTrader = 11;

/// The morning of today, the first of its weather patterns, turns wet or dry; the rest of the day stays.
void setMorning(bool rainy) {
    auto& today = NetworkMapSharer::Instance->todaysWeather;
    WeatherData morning = today.size() > 0 ? today[0] : WeatherData{};
    morning.isRainy = rainy;
    if (today.size() > 0)
        today.set(0, morning);
    else
        today.add(morning);
}

/// The town the boat calls at: the grocer lives in it, the bank holds a million, and it rains.
void thrivingWetTown() {
    NPCManager::status(kGrocer)->hasMovedIn = true;
    BankMenu::menu->accountBalance = 1'000'000;
    setMorning(true);
}

std::vector<TradersBoat*> liveBoats() {
    std::vector<TradersBoat*> out;
    for (TradersBoat* boat : Scene::current().findObjectsOfType<TradersBoat>())
        if (!boat->object().destroyPending()) out.push_back(boat);
    return out;
}

/// Where a boat lies and which way it points, as "x z forwardX forwardZ".
std::string placeOf(const TradersBoat& boat) {
    const vec3 at = boat.object().position(), ahead = boat.object().forward();
    return fmt::format("{:.2f} {:.2f} {:.4f} {:.4f}", at.x, at.z, ahead.x, ahead.z);
}

/// How far apart two places are: the larger of the distance and the turn between them in degrees.
float apart(const std::string& a, const std::string& b) {
    vec2 at[2], ahead[2];
    for (int i = 0; i < 2; ++i)
        if (std::sscanf((i ? b : a).c_str(), "%f %f %f %f", &at[i].x, &at[i].y, &ahead[i].x, &ahead[i].y) != 4)
            return 1e9f;
    const float turn = std::acos(std::clamp(glm::dot(glm::normalize(ahead[0]), glm::normalize(ahead[1])), -1.0f, 1.0f));
    return std::max(glm::length(at[0] - at[1]), glm::degrees(turn));
}

void moorAndQuit() {
    PeerChild& me = PeerChild::get();
    Game game(firstRunGame());
    if (!startNewIsland(game, "Pell")) return reportFailed(me, "no island");
    game.step(30);
    thrivingWetTown();
    MarketPlaceManager::checkForSpecialVisitors(WorldManager::instance()->day);
    game.step(10);
    const TradersBoat* boat = TradersBoat::moored();
    if (!boat) return reportFailed(me, "the boat did not come");
    me.report("boat", placeOf(*boat));
    stopAsTheDesktopDoes(game);
}

void joinAndLook() {
    PeerChild& me = PeerChild::get();
    Game game({.frame = [](bool drawn) {
        PeerChild& child = PeerChild::get();
        child.drawFrames(drawn);
        child.step();
    }});
    if (!game.waitFor([] { return TitleIslandWait::islandReady() && TitleMenu::menu; }, 3000))
        return reportFailed(me, "no title");
    clickWidget(game, "JoinGame");
    joinTypedAddress(game, std::stoi(peerSetting("PORT")));
    if (!game.waitFor(onIslandAsGuest, 3000)) return reportFailed(me, "the guest did not join");
    game.waitFor([] { return TradersBoat::moored() != nullptr; }, 600);
    game.step(30);
    me.report("boats", std::to_string(liveBoats().size()));
    if (const TradersBoat* boat = TradersBoat::moored()) me.report("boat", placeOf(*boat));
    me.finish();
}

TEST(VehicleBoatSave, TheTradersBoatIsKeptInTheSaveAndFoundWhereItLayByHostAndGuest) {
    if (peerRole() == "firstRun") return moorAndQuit();
    if (peerRole() == "guest") return joinAndLook();
    FaultWatch faults;
    TempFolder home;
    std::string moored;
    ASSERT_NO_FATAL_FAILURE(playFirstRun(home.path(), "boat", &moored));
    ASSERT_FALSE(moored.empty());

    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(60);
    ASSERT_EQ(liveBoats().size(), 1u) << "the saved boat comes back, once";
    EXPECT_LT(apart(placeOf(*liveBoats().front()), moored), 0.3f) << "the boat lies where it was moored";

    // The next wet morning keeps the one boat where it lies, and the trader comes aboard.
    thrivingWetTown();
    MarketPlaceManager::checkForSpecialVisitors(WorldManager::instance()->day);
    game.step(10);
    ASSERT_EQ(liveBoats().size(), 1u) << "the morning's mooring added a second boat";
    EXPECT_LT(apart(placeOf(*liveBoats().front()), moored), 0.3f);
    EXPECT_NE(NPCManager::getNPCMapAgentForNPC(kTrader), nullptr) << "the trader is not aboard";

    // A guest who joins finds the boat moored in the same place.
    PeerGroup group([&] { game.step(); });
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest") || group.reported("guest", "failed"); }, 8000));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    EXPECT_EQ(group.value("guest", "boats"), "1");
    EXPECT_LT(apart(group.value("guest", "boat"), moored), 0.3f) << "the guest sees the boat elsewhere";
    EXPECT_EQ(group.wait("guest"), 0);

    // A dry morning sends it away, and the save keeps no boat.
    setMorning(false);
    MarketPlaceManager::checkForSpecialVisitors(WorldManager::instance()->day);
    game.step(5);
    EXPECT_TRUE(liveBoats().empty());
    const auto& records = SaveRecordRegistry::all();
    const auto vehicles =
        std::find_if(records.begin(), records.end(), [](const SaveRecordEntry& e) { return e.key == "vehicleInfo"; });
    ASSERT_NE(vehicles, records.end());
    VehicleSave kept;
    fromJson(vehicles->write(), kept, "test", "vehicleInfo");
    EXPECT_TRUE(std::none_of(kept.allVehicles.begin(), kept.allVehicles.end(),
                             [](const VehicleSavable& v) { return v.vehicleId == TradersBoat::kSaveId; }));
}

} // namespace
} // namespace fm::test
