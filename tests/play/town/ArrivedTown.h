#pragma once
// What the town scenarios that start on a new island share: a game that draws only when pictures are
// asked for (FENMOOR_SHOTS), and the managers the island's arrival leaves the player with.
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/Arrival.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "town/TownManager.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {

inline GameOptions townGameOptions() { return {.drawing = std::getenv("FENMOOR_SHOTS") != nullptr}; }

struct ArrivedTown {
    WorldManager& world;
    NetworkMapSharer& sharer;
    Inventory& pockets;
    TownManager& town;
};

/// The island's managers once the arrival is over (hostNewIslandAndArrive has returned true).
inline ArrivedTown arrivedTown() {
    return {*WorldManager::instance(), *NetworkMapSharer::Instance, *Inventory::instance(), *TownManager::manage};
}

/// A scenario on a new island hosted from the title, its arrival played through before the body runs.
class NewTown : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(hostNewIslandAndArrive(game)); }
    FaultWatch faults;
    Game game{townGameOptions()};
};

} // namespace fm::test
