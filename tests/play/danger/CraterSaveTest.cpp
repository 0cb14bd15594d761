// What a blast and a meteor leave behind outlasts the session: on a new island the host blows a tree
// away with a blasting charge and lifts a meteorite, the app goes to the background (which saves) and
// the game is started again from the title. The crater is still sunk and the rock still lies there,
// and a guest who joins only now sees both.
#include "../reshape/ReshapeStage.h"
#include "../saves/SaveStage.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/title/TitleIslandWait.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/hazards/BombExplodes.h"
#include "world/hazards/MeteorMoves.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace fm::test {
namespace {

/// The heights and objects of the blast's tile and the eight round it, as one line.
std::string craterAt(ivec2 centre) {
    const WorldManager& w = *WorldManager::instance();
    std::string out;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            out += fmt::format("{}:{} ", w.heightMap(centre.x + dx, centre.y + dy),
                               w.onTileMap(centre.x + dx, centre.y + dy));
    return out;
}

bool meteoriteAround() {
    for (PickUpAndCarry* c : Scene::current().findObjectsOfType<PickUpAndCarry>())
        if (c->prefabId == MeteorMoves::meteoriteCarryable && c->isSpawned()) return true;
    return false;
}

void runLateJoiner() {
    PeerChild& me = PeerChild::get();
    TempFolder home;
    Game game({.home = home.path(), .frame = [](bool drawn) {
                   PeerChild& child = PeerChild::get();
                   child.drawFrames(drawn);
                   child.step();
               }});
    ivec2 blast;
    std::sscanf(peerSetting("BLAST").c_str(), "%d %d", &blast.x, &blast.y);
    ASSERT_TRUE(game.waitFor([] { return TitleIslandWait::islandReady() && TitleMenu::menu; }, 3000));
    clickWidget(game, "JoinGame");
    joinTypedAddress(game, std::stoi(peerSetting("PORT")));
    ASSERT_TRUE(game.waitFor(onIslandAsGuest, 3000));
    ASSERT_TRUE(
        game.waitFor([&] { return WorldManager::instance()->clientHasRequestedChunk(blast.x, blast.y); }, 1200));
    game.waitFor(meteoriteAround, 600);
    game.step(10);
    me.report("crater", craterAt(blast));
    me.report("rock", meteoriteAround() ? "yes" : "no");
    me.finish();
}

TEST(CraterSave, TheCraterAndTheCarriedRockOutlastASaveAndALateJoinerSeesBoth) {
    if (peerRole() == "guest") return runLateJoiner();
    FaultWatch faults;
    TempFolder home;
    ivec2 tree{-1};
    std::string crater;
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Wren"));
        const Frame step = [&] { game.step(); };
        CharMovement& host = *NetworkMapSharer::Instance->localChar;
        tree = treeWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
        ASSERT_NE(tree, ivec2(-1));
        const int ground = WorldManager::instance()->heightMap(tree.x, tree.y);
        ASSERT_TRUE(standWestOf(step, host, tree));
        holdItem("blastingCharge", 1);
        pressUse(step);
        ASSERT_TRUE(game.waitFor([] { return Scene::current().findObjectOfType<BombExplodes>() != nullptr; }, 60));
        ASSERT_TRUE(game.waitFor([] { return Scene::current().findObjectOfType<BombExplodes>() == nullptr; }, 300));
        ASSERT_EQ(WorldManager::instance()->heightMap(tree.x, tree.y), ground - 1) << "the blast sinks the ground";
        crater = craterAt(tree);

        // A meteorite set down beside the host, lifted by the interact key and held when the game saves.
        PickUpAndCarry* rock = NetworkMapSharer::Instance->spawnACarryable(
            MeteorMoves::meteoriteCarryable, host.object().position() + host.object().forward() * 1.6f);
        ASSERT_TRUE(rock);
        game.step(10);
        Input::simulate("<Keyboard>/f", 1);
        game.step(30);
        Input::simulate("<Keyboard>/f", 0);
        ASSERT_TRUE(game.waitFor([&] { return rock->beingCarriedBy.get() == host.netId(); }, 300)) << "lifted";
        game.step(10);
        Platform::deliverAppPause(true);
    }

    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(20);
    EXPECT_EQ(craterAt(tree), crater) << "the crater is kept";
    EXPECT_TRUE(meteoriteAround()) << "and so is the rock";

    PeerGroup group([&] { game.step(); });
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("BLAST", fmt::format("{} {}", tree.x, tree.y));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "rock"); }, 9000));
    EXPECT_EQ(group.value("guest", "crater"), crater) << "the late joiner sees the crater";
    EXPECT_EQ(group.value("guest", "rock"), "yes") << "and the rock";
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
