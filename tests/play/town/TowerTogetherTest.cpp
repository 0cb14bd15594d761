// A guest mends a teleport tower of the host's island by real input: the guest reads the broken
// tower's box, gives the repair through the give window, and the host mends the tower for everyone.
// The guest then steps onto its pad, where the pad's sign reads to the guest alone. A guest that asks
// the host to mend a tower nobody has repaired, or names no tower at all, changes nothing.
#include "../residents/ResidentStage.h"
#include "../together/SharedIsland.h"
#include "GiveMaterials.h"
#include "SettleAt.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Rect.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationObject.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "town/deeds/DeedManager.h"
#include "trade/give/GiveNPC.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kBrokenNorth = 288, kWorkingTower = 292;

/// Stands the guest at a point facing north until the body has settled there.
void standFacingNorth(PeerChild& me, CharMovement& player, vec3 at) {
    settleAt(player, at, vec3(0, 0, 1), [&] { me.step(); });
}

std::string talkName() {
    const ConversationObject* convo = ConversationManager::manage->conversationToReadThrough;
    return convo ? convo->name : std::string();
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto step = [&] { me.step(); };
    ASSERT_TRUE(joinHostAsGuest(me));
    CharMovement& player = *localPlayer();
    WorldManager& world = *WorldManager::instance();
    Inventory& pockets = *Inventory::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const ivec2 north = GenerateMap::instance()->landmarks.northTowerPos;
    const float ground = std::max(static_cast<float>(world.heightMap(north.x, north.y)), 1.0f);
    const vec3 front{2.0f * north.x + 1, ground + 1.0f, 2.0f * north.y - 1.6f};
    standFacingNorth(me, player, front);

    // Asking to mend towers that nobody repaired, or a tower that does not exist, does nothing.
    player.CmdFixTeleport("south");
    player.CmdFixTeleport(std::string(4096, 'n'));
    player.CmdTeleport("west");

    const auto needs = DeedManager::getRequiredItemsForDeed(north.x, north.y);
    const auto amounts = DeedManager::getRequiredAmountForDeed(north.x, north.y);
    ASSERT_EQ(needs.size(), 3u);
    for (std::size_t i = 0; i < needs.size(); ++i) ASSERT_TRUE(pockets.addItemToInventory(needs[i], amounts[i], false));
    pressInteract(step);
    ConversationManager& talk = *ConversationManager::manage;
    ASSERT_TRUE(me.stepUntil([&] { return talk.inOptionScreen && !talk.optionButtons.empty(); }, 900));
    for (int i = 0; i < 45; ++i) me.step();
    ASSERT_TRUE(clickByPointer(step, &talk.optionButtons[0]->object()));
    ASSERT_TRUE(me.stepUntil([] { return GiveNPC::isOpen(); }, 900)) << "the window opens on the host's answer";
    for (int i = 0; i < 20; ++i) me.step();
    for (const int need : needs) ASSERT_TRUE(pickForGive(need, 0, step));
    ASSERT_TRUE(pressPlace(step));
    ASSERT_TRUE(me.stepUntil([] { return !GiveNPC::isOpen(); }, 120));
    ASSERT_TRUE(
        me.stepUntil([&] { return world.onTileMap(north.x, north.y) == kWorkingTower && sharer.northOn.get(); }, 600))
        << "the guest sees the tower mended";
    me.report("mended");
    ASSERT_TRUE(me.stepUntil([] { return talkName() == "ConstructionBoxLastMaterials"; }, 300)) << talkName();
    ASSERT_TRUE(readThrough(step));

    // On the pad, with no other tower working, the sign reads to the guest.
    standFacingNorth(me, player, front + vec3(0, 0, -2));
    const float padMiddle = 2.0f * north.y + 1;
    Input::simulate("<Keyboard>/w", 1);
    me.stepUntil([&] { return player.object().position().z > padMiddle - 0.5f; }, 240);
    Input::simulate("<Keyboard>/w", 0);
    const bool read = me.stepUntil([&] { return talkName() == "TeleportPadAlone"; }, 300);
    const vec3 at = player.object().position();
    me.report("padSign", read ? "read"
                              : fmt::format("{} at {:.1f},{:.1f} tower {},{} talking {}", talkName(), at.x, at.z,
                                            north.x, north.y, ConversationManager::IsConversationActive()));
    for (int i = 0; i < 60; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(TownTowersTogether, AGuestMendsATowerForEveryoneAndItsPadSpeaksToTheGuest) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostWithItsPlayer());
    WorldManager& world = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const IslandLandmarks& marks = GenerateMap::instance()->landmarks;
    ASSERT_EQ(world.onTileMap(marks.northTowerPos.x, marks.northTowerPos.y), kBrokenNorth);
    const vec3 before = localPlayer()->object().position();

    PeerGroup group([] { frame(); });
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "mended"); }, 9000));
    EXPECT_EQ(world.onTileMap(marks.northTowerPos.x, marks.northTowerPos.y), kWorkingTower);
    EXPECT_TRUE(sharer.northOn.get());
    EXPECT_FALSE(sharer.southOn.get()) << "a tower nobody repaired stays broken";
    EXPECT_EQ(world.onTileMap(marks.southTowerPos.x, marks.southTowerPos.y), 290);
    EXPECT_FALSE(sharer.westOn.get());
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "padSign"); }, 3000));
    EXPECT_EQ(group.value("guest", "padSign"), "read");
    EXPECT_LT(glm::distance(localPlayer()->object().position(), before), 3.0f) << "the host stayed where it was";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
