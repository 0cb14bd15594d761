// The night gives both players a new day: a host and a guest end the day worn out, hurt, fed and under a
// buff, and after the day change each wakes with a full bar of 500, health 50 of 50, an empty stomach
// and no buff, each on their own peer.
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"

#include "animals/combat/Damageable.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// A long day: a fizz eaten (its speed buff on), most of the bar spent.
void wearOut(StatusManager& status) {
    const Inventory& pockets = *Inventory::instance();
    status.EatFoodAndAddStatus(*pockets.item(pockets.idOfKey("zippyFizz")));
    status.changeStamina(-420);
}

std::string health(const StatusManager& status) {
    return fmt::format("health {}/{}", status.health(), status.maxHealth());
}

std::string condition(const StatusManager& status) {
    return fmt::format("stamina {}/{} food {} speed {} {}", status.stamina, status.staminaMax, status.currentFullness,
                       status.getBuffLevel(BuffType::speedBuff), health(status));
}

bool morning() {
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    return sharer.daysChanged == 1 && !sharer.sleeping;
}

const std::string kStamina = "stamina 500/500 food 0 speed 0", kHealth = "health 50/50";

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    StatusManager& status = *StatusManager::manage;
    wearOut(status);
    for (int i = 0; i < 30; ++i) frame();
    me.report("worn", condition(status));
    // Read the moment the night's reset has run: what the player does after it is not the reset's doing.
    std::string afterReset = "no reset";
    NetworkMapSharer::Instance->nightReset.subscribe([&] { afterReset = condition(status); });
    confirmTheNightUntil(frame, morning);
    // Health comes back through the host, a moment after the reset asked for it.
    for (int i = 0; i < 30; ++i) frame();
    me.report("morning", afterReset.substr(0, afterReset.find(" health")) + " " + health(status));
}

TEST(DayResetTogether, TheNightRestoresBothPlayersAndClearsTheirFoodAndBuffs) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    CharMovement& host = *NetworkMapSharer::Instance->localChar;
    StatusManager& status = *StatusManager::manage;
    const ivec2 tile = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(tile, ivec2(-1));
    ASSERT_TRUE(standWestOf(frame, host, tile));

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "worn"); }, 9000));
    const std::string worn = group.value("guest", "worn");
    EXPECT_NE(worn.find("food 1 speed 1"), std::string::npos) << worn;

    // Both are hurt by the host, who owns every player's health.
    wearOut(status);
    for (CharMovement* player : Scene::current().findObjectsOfType<CharMovement>())
        if (Damageable* health = player->get<Damageable>()) health->health = 20;
    group.runUntil([] { return false; }, 30);
    EXPECT_LT(status.stamina, 100);
    EXPECT_EQ(status.health(), 20);
    EXPECT_EQ(status.currentFullness, 1);

    std::string afterReset = "no reset";
    NetworkMapSharer::Instance->nightReset.subscribe([&] { afterReset = condition(status); });
    WorldManager::instance()->nextDay();
    ASSERT_TRUE(confirmTheNightUntil([&] { group.round(); }, morning)) << "the host's day changes";
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 60 * 200)) << "the guest's day changes";
    EXPECT_EQ(afterReset.substr(0, afterReset.find(" health")) + " " + health(status), kStamina + " " + kHealth)
        << "the host";
    EXPECT_EQ(group.value("guest", "morning"), kStamina + " " + kHealth) << "the guest";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
