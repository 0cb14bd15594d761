// A host and a guest with the versus switch on: the host swings the Smoulder Stick at the guest by real
// input; the guest is hurt, knocked back and set alight, and sees its own floating numbers. Then the
// guest walks into the sea by real input and every peer sees the fire go out. A guest whose switch is
// off is never hurt, and a hit with an empty hand does nothing.
#include "CombatStage.h"
#include "engine/core/SourceDir.h"

#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/combat/DamageNumberPop.h"
#include "animals/combat/Damageable.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/CharNetworkOptions.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {

namespace {

/// The guest's player as the host sees it.
CharMovement* guestOnHost() {
    for (CharMovement* p : Scene::current().findObjectsOfType<CharMovement>())
        if (p != NetworkMapSharer::Instance->localChar.get() && p->isSpawned()) return p;
    return nullptr;
}

void emptyHand() {
    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)].updateSlotContentsAndRefresh(-1, 0);
    pockets.equipNewSelectedSlot();
}

void shot(const std::string& name) {
    const std::string folder = files::join(FENMOOR_SOURCE_DIR, "build/shots");
    files::makeFolder(folder);
    Renderer::screenshot(files::join(folder, name + ".png"));
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    Damageable& health = *player.get<Damageable>();
    const ivec2 spot = settingTile("SPOT");
    // Standing on the shore tile, facing the sea.
    ASSERT_TRUE(standWestOf(frame, player, spot + ivec2(1, 0)));
    me.report("standing");
    ASSERT_TRUE(me.stepUntil([&] { return health.onFire.get(); }, 3000));
    me.report("burningHere");
    me.stepUntil([] { return !Scene::current().findObjectsOfType<DamageNumberPop>().empty(); }, 120);
    me.report("numbersHere", std::to_string(Scene::current().findObjectsOfType<DamageNumberPop>().size()));
    shot("combat_guest_burning");
    const std::string key = keyToward(vec3(1, 0, 0));
    Input::simulate(key, 1);
    const bool doused = me.stepUntil([&] { return !health.onFire.get(); }, 600);
    Input::simulate(key, 0);
    me.report("dousedHere", doused ? "yes" : "no");
    for (int i = 0; i < 10; ++i) me.step();
    shot("combat_guest_doused");
    // Still here while the host looks on.
    for (int i = 0; i < 200; ++i) me.step();
}

TEST(CombatTogether, TheHostSetsAVersusGuestAlightAndTheSeaPutsItOut) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    const ivec2 spot = shoreFacingEast(GenerateMap::instance()->landmarks.startingDockPosition);
    PeerGroup group(frame);
    startGuest(group, {{"SPOT", spot}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "standing"); }, 6000));
    CharMovement* guest = guestOnHost();
    ASSERT_NE(guest, nullptr);
    Damageable& target = *guest->get<Damageable>();
    CharMovement& me = *NetworkMapSharer::Instance->localChar;
    const Frame step = [&] { group.round(); };
    ASSERT_TRUE(standWestOf(step, me, spot));
    for (int i = 0; i < 30; ++i) group.round();
    const int full = target.health.get();

    // Versus switch off: the guest is friendly and the swing passes it by. An empty hand is no weapon.
    holdItem("smoulderStick", 150);
    swingUntil(
        step, [] { return false; }, 60);
    EXPECT_EQ(target.health.get(), full) << "a friendly player is never hurt";
    emptyHand();
    me.CmdDealDamage(guest->netId(), 1);
    EXPECT_EQ(target.health.get(), full) << "nothing in hand, nothing dealt";

    // Switch on, and the swing lands: hurt, alight, numbers on the guest's screen too.
    guest->get<CharNetworkOptions>()->pvpOn = true;
    for (int i = 0; i < 5; ++i) group.round();
    holdItem("smoulderStick", 150);
    const bool lit = swingUntil(
        step, [&] { return target.onFire.get(); }, 600);
    ASSERT_TRUE(lit);
    EXPECT_LT(target.health.get(), full - 2) << "the club's 3 and a point of fire at once";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "burningHere"); }, 300));
    EXPECT_NE(group.value("guest", "numbersHere"), "0");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "dousedHere"); }, 900));
    EXPECT_EQ(group.value("guest", "dousedHere"), "yes");
    EXPECT_FALSE(target.onFire.get()) << "out on the host as well";
    const int left = target.health.get();
    EXPECT_GT(left, 0);
    for (int i = 0; i < 90; ++i) group.round();
    EXPECT_EQ(target.health.get(), left) << "no burning after the sea";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
