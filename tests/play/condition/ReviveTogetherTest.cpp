// The host's player faints and a guest revives them by real input: the guest walks up to the body,
// whose revive box every peer shows, and presses Interact. The host's player gets up where they lie
// with full stamina and 5 health, keeping their money, and the revive window closes.
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"

#include "animals/combat/Damageable.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

CharMovement* otherPlayer() {
    CharMovement* me = NetworkMapSharer::Instance->localChar.get();
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        if (c != me) return c;
    return nullptr;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 body = settingTile("BODY");
    ASSERT_TRUE(standWestOf(frame, player, body));
    me.report("ready");
    // The host's player lies fainted: the box shows on this peer too.
    const bool boxShown = me.stepUntil([] {
        CharMovement* host = otherPlayer();
        return host && host->reviveBox && host->reviveBox->activeSelf();
    });
    me.report("boxShown", boxShown ? "yes" : "no");
    // Walk up to where the body lies as this peer sees it.
    const vec3 lying = otherPlayer()->object().position();
    ASSERT_TRUE(standWestOf(frame, player, ivec2(math::roundHalfEven(lying.x / 2), math::roundHalfEven(lying.z / 2))));
    const vec3 gap = otherPlayer()->object().position() - player.object().position();
    me.report("gap", fmt::format("{:.2f} {:.2f} {:.2f} move {}", gap.x, gap.y, gap.z,
                                 Inventory::instance()->CanMoveCharacter()));
    // Interact answers once the key has been held a moment.
    Input::simulate("<Keyboard>/f", 1);
    const bool boxGone = me.stepUntil([] { return !otherPlayer()->reviveBox->activeSelf(); }, 120);
    Input::simulate("<Keyboard>/f", 0);
    me.report("boxGone", boxGone ? "yes" : "no");
    for (int i = 0; i < 120; ++i) frame();
}

TEST(ReviveTogether, AGuestRevivesTheFaintedHostWhereTheyLie) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    CharMovement& host = *NetworkMapSharer::Instance->localChar;
    StatusManager& status = *StatusManager::manage;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 tile = grassWithRoomWest(dock);
    ASSERT_NE(tile, ivec2(-1));
    ASSERT_TRUE(standWestOf(frame, host, tile));

    PeerGroup group(frame);
    group.setSetting("BODY", fmt::format("{} {}", tile.x - 1, tile.y));
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready"); }, 6000));

    Inventory::instance()->wallet = 1234;
    status.connectedDamge->health = 0;
    ASSERT_TRUE(group.runUntil([&] { return status.dead; }, 30));
    const vec3 lying = host.object().position();
    EXPECT_TRUE(status.reviveWindow->activeInHierarchy());

    ASSERT_TRUE(group.runUntil([&] { return !status.dead; }, 1200))
        << "box shown " << group.value("guest", "boxShown") << ", gone " << group.value("guest", "boxGone") << ", gap "
        << group.value("guest", "gap");
    EXPECT_EQ(group.value("guest", "boxShown"), "yes");
    EXPECT_EQ(group.value("guest", "boxGone"), "yes");
    EXPECT_EQ(status.health(), 5);
    EXPECT_EQ(status.stamina, status.staminaMax);
    EXPECT_FALSE(status.reviveWindow->activeInHierarchy());
    EXPECT_EQ(Inventory::instance()->wallet, 1234);
    EXPECT_LT(glm::length(host.object().position() - lying), 0.5f);
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
