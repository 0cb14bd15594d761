// A game saved on the island's very first day, once the journal is open, loads at the hour it was
// saved and its clock runs: only a fresh island waits at 10:00 for the journal.
#include "../saves/SaveStage.h"

#include "multiplayer/session/NetworkPlayersManager.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

RealWorldTimeLight& clock() { return *RealWorldTimeLight::time; }

TEST(FirstDay, ASaveOfTheFirstDayLoadsAtItsHourAndTheClockRuns) {
    FaultWatch faults;
    TempFolder home;
    {
        Game game({.drawing = false, .home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Wren"));
        const WorldManager& w = *WorldManager::instance();
        ASSERT_EQ((std::array{w.day, w.week, w.month, w.year}), (std::array{1, 1, 1, 1}));
        ASSERT_TRUE(TownManager::journalUnlocked());
        clock().currentHour = 15;
        SaveAndLoad& saver = *SaveLoad::saveOrLoad->newFileSaver;
        const auto before = saver.savesWritten;
        NetworkPlayersManager::manage->saveButton();
        ASSERT_TRUE(game.waitFor([&] { return saver.savesWritten > before; }, 60 * 30));
    }
    Game game({.drawing = false, .home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    EXPECT_EQ(clock().currentHour.get(), 15) << "the saved hour, not the fresh island's 10:00";
    EXPECT_TRUE(clock().clockRunning());
    const int minute = clock().currentMinute;
    ASSERT_TRUE(game.waitFor([&] { return clock().currentMinute != minute; }, 60 * 5)) << "and the minutes pass";
}

} // namespace
} // namespace fm::test
