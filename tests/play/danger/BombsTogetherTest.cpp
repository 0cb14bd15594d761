// The host sets a blasting charge down against a tree by real input, with a guest looking on: it
// drops, fizzes and goes off; the tree is gone and the ground under and around it sunk a step on both
// peers, the corners two tiles off lose nothing but what stood there, and the host, standing beside
// it, is hurt and set alight. A party popper set down in the same spot bursts and hurts no one.
#include "../condition/ToysStage.h"
#include "../player/PlayerStage.h"
#include "../together/SharedIsland.h"
#include "animals/combat/Damageable.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/hazards/BombExplodes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;

// Searches the scene afresh on each call, so null means no bomb is live. Tests wait for it to turn
// non-null once something is set down, then null again once it has gone; the popper is found the
// same way as the charge.
BombExplodes* aBomb() { return Scene::current().findObjectOfType<BombExplodes>(); }

// The guest's half of the first test. It passes its findings back as the named reports "ready",
// "bombSeen" and "treeTile", and the host waits for or compares them under the same names.
void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    const ivec2 tree = tileFromSetting(peerSetting("TREE"));
    // The guest takes its place eight tiles from the tree before reporting ready, and the host
    // sets nothing down until that report arrives.
    ASSERT_TRUE(standAt(frame, *player, groundOf(tree + ivec2(0, -8)), 0));
    me.report("ready");
    const WorldManager& w = *WorldManager::instance();
    me.report("bombSeen", me.stepUntil([] { return aBomb() != nullptr; }, 1200) ? "yes" : "no");
    // The result is not checked here: if the tile never clears within 600 steps, the report below
    // carries the old tile and the host's comparison fails.
    me.stepUntil([&] { return w.onTileMap(tree.x, tree.y) == -1; }, 600);
    // The wait above watches only the tile, so sixty more frames pass before the height is read
    // along with it.
    for (int i = 0; i < 60; ++i) frame();
    me.report("treeTile", fmt::format("{} {}", w.onTileMap(tree.x, tree.y), w.heightMap(tree.x, tree.y)));
    me.stepUntil([] { return aBomb() == nullptr; }, 600);
    leaveIsland(me);
}

TEST(Bombs, ABlastingChargeClearsSinksAndBurnsAndAPartyPopperHurtsNoOne) {
    FaultWatch faults;
    // The guest process runs this same test body, so the role is checked before anything is
    // hosted.
    if (peerRole() == "guest") return runGuest();
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    const WorldManager& w = *WorldManager::instance();
    const ivec2 tree = treeWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    // A tile of -1, -1 means no suitable tree was found; this must stop the test before the tile
    // is used to index the maps.
    ASSERT_NE(tree, ivec2(-1));
    const int ground = w.heightMap(tree.x, tree.y);

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("TREE", fmt::format("{} {}", tree.x, tree.y));
    group.start("guest");
    // From here the input helpers step through the group, so the guest keeps running while the
    // host walks and presses.
    const Frame round = [&] { group.round(); };
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready"); }, 6000));
    ASSERT_TRUE(standWestOf(round, *host, tree));
    const ivec2 corner = tree + ivec2(2, 2);
    const int cornerHeight = w.heightMap(corner.x, corner.y);

    Damageable& health = *host->get<Damageable>();
    const int before = health.health.get();
    holdItem("blastingCharge", 2);
    pressUse(round);
    ASSERT_TRUE(group.runUntil([] { return aBomb() != nullptr; }, 60)) << "the charge was set down";
    // The bomb no longer exists when the checks run, so its last position is saved on every poll
    // while it lives, for the failure message.
    vec3 blast(0);
    EXPECT_TRUE(group.runUntil(
        [&] {
            if (aBomb()) blast = aBomb()->object().position();
            return aBomb() == nullptr;
        },
        240))
        << "it went off and was cleared away";
    EXPECT_EQ(w.onTileMap(tree.x, tree.y), -1) << "the tree is blown away";
    EXPECT_EQ(w.heightMap(tree.x, tree.y), ground - 1) << "the ground under it sinks a step";
    EXPECT_EQ(w.heightMap(corner.x, corner.y), cornerHeight) << "a corner two tiles off keeps its height";
    EXPECT_LT(health.health.get(), before)
        << "standing beside it hurts; blast at " << blast.x << " " << blast.y << " " << blast.z << ", host at "
        << host->object().position().x << " " << host->object().position().y << " " << host->object().position().z;
    EXPECT_TRUE(health.onFire.get()) << "and sets the host alight";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "treeTile"); }, 600));
    EXPECT_EQ(group.value("guest", "bombSeen"), "yes");
    // The texts are compared whole, so the guest must write the tile, one space, then the height:
    // ground at 3 gives "-1 2".
    EXPECT_EQ(group.value("guest", "treeTile"), fmt::format("-1 {}", ground - 1)) << "the guest sees the same crater";

    // Put out, the host sets a party popper down in the same place.
    health.CmdStopStatusEffects();
    // Ten rounds pass before the new baseline is read, as damage from a fire still burning would
    // otherwise be blamed on the popper.
    for (int i = 0; i < 10; ++i) round();
    const int calm = health.health.get();
    // The popper is measured against the hollow the charge left, not the original ground.
    const int hollow = w.heightMap(tree.x, tree.y);
    holdItem("partyPopper", 1);
    pressUse(round);
    ASSERT_TRUE(group.runUntil([] { return aBomb() != nullptr; }, 60)) << "the popper was set down";
    EXPECT_TRUE(group.runUntil([] { return aBomb() == nullptr; }, 240));
    EXPECT_EQ(health.health.get(), calm) << "a popper hurts no one";
    EXPECT_FALSE(health.onFire.get());
    EXPECT_EQ(w.heightMap(tree.x, tree.y), hollow) << "nor digs";
    // The guest is waited for while the island is still open, and must end with 0.
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

// Runs without a guest and mainly takes screenshots, so the step counts choose the moment each
// picture shows; changing one changes what is in frame.
TEST(Bombs, PicturesOfTheDrawTheDartTheFuseTheBlastAndTheHollow) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld();
    Game& game = stage.game();
    const Frame step = [&] { game.step(); };
    const WorldManager& w = *WorldManager::instance();
    const ivec2 tree = treeWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(tree, ivec2(-1));
    ASSERT_TRUE(standWestOf(step, stage.player(), tree));

    holdItem("brambleBow", 150);
    Inventory& pockets = *Inventory::instance();
    pockets.addItemToInventory(pockets.idOfKey("reedDart"), 5, false);
    game.step(20);
    game.hold("<Mouse>/leftButton", true);
    // The button stays down through the picture of the draw; letting go afterwards looses the
    // dart, pictured 34 steps later.
    game.step(80);
    game.screenshot("danger_bow_draw");
    game.hold("<Mouse>/leftButton", false);
    game.step(34);
    game.screenshot("danger_dart_flight");
    game.step(60);

    const int ground = w.heightMap(tree.x, tree.y);
    holdItem("blastingCharge", 1);
    pressUse(step);
    ASSERT_TRUE(game.waitFor([] { return aBomb() != nullptr; }, 60));
    game.step(40);
    game.screenshot("danger_fuse");
    // This reference holds only while the bomb exists. It serves the next wait, where the hidden
    // part marks the blast before the object itself is gone; the wait for its removal searches
    // again instead.
    BombExplodes& bomb = *aBomb();
    ASSERT_TRUE(game.waitFor([&] { return bomb.hideOnExplode && !bomb.hideOnExplode->activeSelf(); }, 240));
    game.step(4);
    game.screenshot("danger_blast");
    ASSERT_TRUE(game.waitFor([] { return aBomb() == nullptr; }, 240));
    game.step(90);
    EXPECT_EQ(w.heightMap(tree.x, tree.y), ground - 1);
    game.screenshot("danger_hollow");
}

} // namespace
} // namespace fm::test
