// One process plays an island, marks something of every kind the save keeps, and is stopped the way
// the desktop stops it (SIGTERM: the app paused, then quit). A second process, started afresh on the
// same home folder, loads the island from the title and finds it all as it was: the tile layers,
// the pockets and wallet, a container's contents, a kept drop, a busy machine, the skills, the date
// and the weather.
#include "SaveStage.h"

#include "engine/net/Network.h"
#include "engine/net/SyncList.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "world/changers/CurrentChanger.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

constexpr int kChestX = 322, kChestY = 412;
constexpr int kMachineX = 325, kMachineY = 412;
constexpr int kDropX = 328, kDropY = 412;
constexpr int kState = 6;

/// The first tile object of the catalogue with the part asked for.
int objectWith(bool TileObjectSettings::*part) {
    const WorldManager& world = *WorldManager::instance();
    for (int id = 2; id < static_cast<int>(world.allObjectSettings.size()); ++id)
        if (const TileObjectSettings* rules = world.settingsOf(id); rules && rules->*part && !rules->isMultiTileObject)
            return id;
    return -1;
}

void placeObject(int x, int y, int id, int status) {
    WorldManager& world = *WorldManager::instance();
    world.onTileMap(x, y) = id;
    world.onTileStatusMap(x, y) = status;
    world.rotationMap(x, y) = 0;
    world.onTileChunkHasChanged(x, y);
}

/// A day's weather no roll is likely to make: rain with fog, then a storm, then a heat wave.
std::vector<WeatherData> markedWeather() {
    std::vector<WeatherData> days(WeatherManager::slotsPerDay);
    days[0].isRainy = days[0].isFoggy = true;
    days[0].windDirection = {3, -2};
    days[1].isStormy = days[1].isOvercast = true;
    days[2].isHeatWave = true;
    days[2].windDirection = {-1, 4};
    return days;
}

std::vector<WeatherData> weatherOf(const SyncList<WeatherData>& list) {
    std::vector<WeatherData> out;
    for (int i = 0; i < list.size(); ++i) out.push_back(list[i]);
    return out;
}

/// The first process: play, mark, and be stopped by the desktop.
void playAndQuit() {
    PeerChild& me = PeerChild::get();
    Game game(firstRunGame());
    if (!startNewIsland(game, "Pell")) return me.report("failed", "no island");
    game.step(10);
    markState(kState);
    WorldManager& world = *WorldManager::instance();
    const int item = firstRealItem();

    placeObject(kChestX, kChestY, objectWith(&TileObjectSettings::hasChest), 0);
    Chest chest(kChestX, kChestY);
    chest.setSlot(5, item, 17);
    ContainerManager::manage->activeChests.push_back(chest);

    placeObject(kMachineX, kMachineY, objectWith(&TileObjectSettings::hasChanger), item);
    CurrentChanger busy(kMachineX, kMachineY);
    busy.cycles = 4;
    busy.timePerCycles = 45;
    busy.counterDays = 3;
    world.loadCountDownForTile(busy);

    NetworkMapSharer::Instance->spawnAServerDropToSave(
        item, 11, vec3(2.0f * kDropX, static_cast<float>(world.heightMap(kDropX, kDropY)), 2.0f * kDropY), nullptr,
        false, -1);

    CharLevelManager::currentXp = {11, 22, 33, 44, 55, 66};
    CharLevelManager::currentLevels = {1, 2, 3, 4, 5, 6};
    world.week = 3;
    world.month = 2;
    world.year = 5;
    RealWorldTimeLight::time->currentHour = 16;
    RealWorldTimeLight::time->currentMinute = 0;
    const std::vector<WeatherData> weather = markedWeather();
    for (int i = 0; i < WeatherManager::slotsPerDay; ++i) {
        WeatherManager::todaysWeather()->set(i, weather[static_cast<std::size_t>(i)]);
        WeatherManager::tomorrowsWeather()->set(i, weather[static_cast<std::size_t>(2 - i)]);
    }
    // Let the drop come to rest and an autosave or two pass, then stop as the desktop does.
    game.step(120);
    stopAsTheDesktopDoes(game);
}

const DroppedItem* keptDropNear(int x, int y, int item) {
    for (const DroppedItem* drop : WorldManager::instance()->getDropsToSave()) {
        const vec3 at = drop->desiredPos.get();
        if (drop->myItemId.get() == item && std::abs(at.x - 2.0f * x) <= 2 && std::abs(at.z - 2.0f * y) <= 2)
            return drop;
    }
    return nullptr;
}

TEST(Saves, AnIslandStoppedInOneProcessLoadsWholeInTheNext) {
    if (peerRole() == "firstRun") return playAndQuit();
    FaultWatch faults;
    TempFolder home;
    ASSERT_NO_FATAL_FAILURE(playFirstRun(home.path()));

    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(30);
    EXPECT_EQ(liveState(), kState) << "tile layers, pockets, wallet and day";
    EXPECT_EQ(Inventory::instance()->playerName, "Pell");
    const int item = firstRealItem();

    const Chest* chest = nullptr;
    for (const Chest& c : ContainerManager::manage->activeChests)
        if (c.isAt(kChestX, kChestY, -1, -1)) chest = &c;
    ASSERT_NE(chest, nullptr) << "the container came back";
    EXPECT_EQ(chest->idAt(5), item);
    EXPECT_EQ(chest->stackAt(5), 17);

    const DroppedItem* drop = keptDropNear(kDropX, kDropY, item);
    ASSERT_NE(drop, nullptr) << "the kept drop lies where it rested";
    EXPECT_EQ(drop->stackAmount.get(), 11);

    const CurrentChanger* machine = WorldManager::instance()->changerAt(kMachineX, kMachineY);
    ASSERT_NE(machine, nullptr) << "the machine is still at work";
    EXPECT_EQ(machine->cycles, 4);
    EXPECT_EQ(machine->timePerCycles, 45);
    EXPECT_EQ(machine->counterDays, 3);
    EXPECT_EQ(WorldManager::instance()->onTileStatusMap(kMachineX, kMachineY), item) << "with its deposit";

    EXPECT_EQ(CharLevelManager::currentXp, (std::array<int, 6>{11, 22, 33, 44, 55, 66}));
    EXPECT_EQ(CharLevelManager::currentLevels, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));

    const WorldManager& world = *WorldManager::instance();
    EXPECT_EQ(world.week, 3);
    EXPECT_EQ(world.month, 2);
    EXPECT_EQ(world.year, 5);
    EXPECT_EQ(RealWorldTimeLight::time->currentHour.get(), 16);

    const std::vector<WeatherData> weather = markedWeather();
    EXPECT_EQ(weatherOf(*WeatherManager::todaysWeather()), weather);
    EXPECT_EQ(weatherOf(*WeatherManager::tomorrowsWeather()),
              (std::vector<WeatherData>{weather[2], weather[1], weather[0]}));
}

} // namespace
} // namespace fm::test
