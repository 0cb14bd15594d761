// The session's own rules, on one peer: who is accepted from a search, the lobby labels, the fit check
// of a joining player's tables, the players list with its sleepers and the day it starts, which
// players observe a nearby object, and the chat's emote lines and ageing.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "multiplayer/chat/ChatBox.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/session/ProximityChecker.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Gives each test a stopped network, a reset clock and a running engine, so that no session or
// elapsed time carries over from the test before.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Network::stop();
        Time::reset();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without an
        // engine.
        ASSERT_TRUE(Engine::init({}));
    }
    // Takes things down in the reverse of their dependence: the network stops while its objects
    // still exist, then the scene is emptied, and the engine goes last.
    void TearDown() override {
        Network::stop();
        Scene::current().clear();
        Engine::shutdown();
    }
    // Each step is a sixtieth of a second whatever the machine's speed, so 70 frames are about
    // 1.17 seconds.
    void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(1.0f / 60);
    }
};

TEST_F(SessionTest, OnlyTheFirstAnswerToASearchIsJoined) {
    FaultWatch faults;
    auto* manager = Scene::current().create("Session")->add<CustomNetworkManager>();
    // Answers are handed to RealJoinGame directly, in place of ones found by a search.
    manager->RealJoinGame({"10.0.0.9", 7777, 1});
    EXPECT_FALSE(manager->bHasFind) << "an answer with no search waiting is ignored";

    manager->JoinGame();
    manager->RealJoinGame({"10.0.0.2", 7001, 2});
    manager->RealJoinGame({"10.0.0.3", 7002, 3}); // a second host, the same frame
    // An accepted answer sets bHasFind and clears bFind, which is why the second host's answer
    // leaves the address and port alone.
    EXPECT_TRUE(manager->bHasFind);
    EXPECT_FALSE(manager->bFind);
    EXPECT_EQ(manager->serverAddress, "10.0.0.2");
    EXPECT_EQ(manager->serverPort, 7001);

    manager->bHasFind = false;
    manager->JoinGame(); // pressing join again re-arms the search
    manager->RealJoinGame({"10.0.0.3", 7002, 3});
    EXPECT_EQ(manager->serverAddress, "10.0.0.3");
    // The fixture's teardown makes no Discovery call of its own, so the test ends the search here.
    Discovery::stop();

    manager->SetIpAddress();
    EXPECT_EQ(manager->networkAddress(), "localhost") << "no address field means this machine";
}

TEST_F(SessionTest, TheLocalNetworkLabelAloneShowsTheTick) {
    FaultWatch faults;
    Object* root = Scene::current().create("Host");
    auto* manager = root->add<CustomNetworkManager>();
    const char* names[] = {"Friends", "Invite", "Public", "Lan"};
    // Pointers to the manager's own label fields let the loop fill them by index. Names, labels
    // and panels share one order, in which 1 is the invite panel and 3 the local network.
    Ref<Text>* labels[] = {&manager->friendGameText, &manager->inviteOnlyText, &manager->publicGameText,
                           &manager->lanGameText};
    for (int i = 0; i < 4; ++i) {
        Text* text = Scene::current().create(names[i], root)->add<Text>();
        // The tick, sprite 17, starts on label 1, so the call has to rewrite two texts: label 1
        // loses it and label 3 gains it.
        text->setText(std::string(i == 1 ? "<sprite=17>" : "<sprite=16>") + " " + names[i]);
        labels[i]->reset(text);
        Object* panel = Scene::current().create(std::string(names[i]) + "Panel", root);
        manager->hostingExplainations.emplace_back(panel);
    }
    manager->setLobbyTypeButton(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((*labels[i])->text, std::string(i == 3 ? "<sprite=17>" : "<sprite=16>") + " " + names[i]);
        // The panel follows the button pressed although the tick does not: button 1 opens panel 1
        // alone.
        EXPECT_EQ(manager->hostingExplainations[i]->activeSelf(), i == 1) << names[i];
    }
}

TEST_F(SessionTest, AGuestWithOtherTableSizesIsWarnedOnce) {
    FaultWatch faults;
    // No catalogue and no object table here: both sizes read 0.
    struct Case {
        int items, objects;
        bool warned;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0, -3, true}, {5, 7, true}};
    for (const Case& c : cases) {
        // The counter runs on across calls, so each row measures the increase. A row where both
        // sizes differ still adds just one, and a size below the host's counts as different too.
        const int before = NetworkPlayersManager::versionWarnings();
        NetworkPlayersManager::checkVersion(c.items, c.objects);
        EXPECT_EQ(NetworkPlayersManager::versionWarnings() - before, c.warned ? 1 : 0) << c.items << " " << c.objects;
    }
}

// Players on the host, with the shared sleeper count.
class SleepTest : public SessionTest {
protected:
    // The order matters: the engine comes up first, the clock and template are ready before
    // hosting starts, and the shared object is spawned once there is a host to spawn it.
    void SetUp() override {
        SessionTest::SetUp();
        RealWorldTimeLight::time = Scene::current().create("Clock")->add<RealWorldTimeLight>();
        Object* shared = Scene::current().createTemplate("SleepShared");
        shared->add<NetworkIdentity>()->spawnTemplate = "SleepShared";
        shared->add<NetworkNavMesh>();
        Network::registerTemplate("SleepShared");
        ASSERT_TRUE(Network::host(0));
        nav = Network::spawnNew("SleepShared")->get<NetworkNavMesh>();
        // Code that reaches the players list through the static pointer must meet the same object
        // the tests hold.
        ASSERT_EQ(NetworkNavMesh::nav, nav);
    }
    // Lists a bare object as a player, without identity or movement, as the sleep rules need only
    // the list entry.
    Object& player(const char* name) {
        Object* p = Scene::current().create(name);
        nav->addAPlayer(*p);
        return *p;
    }
    NetworkNavMesh* nav = nullptr;
};

TEST_F(SleepTest, EveryoneAsleepStartsTheDayUnlessUnderground) {
    FaultWatch faults;
    Object& wren = player("Wren");
    Object& moss = player("Moss");
    nav->addAPlayer(wren); // listed once
    EXPECT_EQ(nav->getPlayerCount(), 2);

    nav->addSleepingChar(wren);
    // The same sleeper added twice counts once; otherwise one player in bed would make up both.
    nav->addSleepingChar(wren);
    EXPECT_EQ(nav->totalCharsSleeping.get(), 1);

    // With Moss asleep too, two sleepers match two players, so being underground is the one thing
    // that holds the day back.
    RealWorldTimeLight::time->underGround = true;
    nav->addSleepingChar(moss);
    EXPECT_EQ(nav->totalCharsSleeping.get(), 2) << "underground the day waits, as the pass does";
    nav->checkSleepingList();
    EXPECT_EQ(nav->sleepingChars.size(), 2u);

    RealWorldTimeLight::time->underGround = false;
    // The pass is called directly, so the result does not wait on its timing. Starting the day
    // empties the sleeper list and sets the count to 0.
    nav->checkSleepingList();
    EXPECT_EQ(nav->totalCharsSleeping.get(), 0) << "above ground the pass starts the day";
    EXPECT_TRUE(nav->sleepingChars.empty());

    // One asleep, the other leaves: nothing counts the change, the next pass starts the day.
    nav->addSleepingChar(wren);
    // Moss leaves the players list before being destroyed, and the reference must not be used
    // after that.
    nav->removeAPlayer(moss);
    moss.destroy();
    EXPECT_EQ(nav->totalCharsSleeping.get(), 1);
    // The pass is not called by hand here: 70 frames are enough for it to come round by itself and
    // find one sleeper among one player.
    frames(70);
    EXPECT_EQ(nav->totalCharsSleeping.get(), 0);
    EXPECT_TRUE(nav->sleepingChars.empty());
}

TEST_F(SleepTest, ConnectedIdsFollowTheListOrder) {
    FaultWatch faults;
    std::vector<CharMovement*> walkers;
    for (const char* name : {"A", "B", "C", "Stranger"}) {
        Object* o = Scene::current().create(name);
        walkers.push_back(o->add<CharMovement>());
        if (std::string(name) != "Stranger") nav->addAPlayer(*o);
    }
    Object& a = walkers[0]->object();
    Object& c = walkers[2]->object();
    struct Case {
        const CharMovement* who;
        int id;
    } cases[] = {{walkers[0], -5}, {walkers[1], -6}, {walkers[2], -7}, {walkers[3], -1}, {nullptr, -1}};
    // The id is -5 minus the place in the list: A at 0 gives -5 and C at 2 gives -7. A walker not
    // in the list and a null one both give -1.
    for (const Case& k : cases) EXPECT_EQ(nav->GetMyConnectedId(k.who), k.id);
    nav->removeAPlayer(a);
    // The second removal must not take another player's entry. C moves from place 2 to 1, and the
    // position and connection lists shrink with the players list so that their indices keep
    // matching.
    nav->removeAPlayer(a); // not listed any more: nothing changes
    EXPECT_EQ(nav->charsConnected.size(), 2u);
    EXPECT_EQ(nav->charsConnected[1].get(), &c);
    EXPECT_EQ(nav->lastCharPos.size(), 2u);
    EXPECT_EQ(nav->charNetConn.size(), 2u);
}

TEST(ProximityCheck, OnlyTheGroundPlaneDistanceCounts) {
    struct Case {
        vec3 player, object;
        bool near;
    } cases[] = {
        {{80, 0, 0}, {0, 0, 0}, false},       // exactly the distance: not observed
        {{79.9f, 0, 0}, {0, 0, 0}, true},     // just inside
        {{10, 500, 10}, {10, -50, 10}, true}, // height plays no part
        {{56.6f, 0, 56.6f}, {0, 0, 0}, false}, {{56.5f, 0, 56.5f}, {0, 0, 0}, true},
    };
    // The last two rows lie on the diagonal, with both axes well under 80: 56.6 each way is about
    // 80.04 and too far, 56.5 about 79.90 and near. The reach is therefore a circle, not a square.
    for (const Case& c : cases)
        EXPECT_EQ(ProximityChecker::isNear(c.player, c.object, 80), c.near) << c.player.x << "," << c.player.z;
}

TEST(ChatLines, WholeLineEmotesAndAgeingSpeeds) {
    struct Emote {
        const char* line;
        int emotion;
    } emotes[] = {{"/laugh", 1}, {"/angry", 2}, {"/cry", 3}, {"/laugh ", 0}, {"/Laugh", 0}, {"hello /cry", 0}};
    // The whole line has to match exactly, so a trailing space, a capital letter or words in front
    // give 0, meaning no emote.
    for (const Emote& e : emotes) EXPECT_EQ(ChatBox::emoteForMessage(e.line), e.emotion) << e.line;
    struct Speed {
        std::size_t entries;
        float speed;
    } speeds[] = {{0, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 4}, {29, 4}, {30, 6}, {39, 6}, {40, 8}, {400, 8}};
    // The rows sit on both sides of each step: speed 1 up to 10 entries, 2 up to 20, 4 up to 29, 6
    // up to 39, and 8 from 40 on, with no further rise at 400.
    for (const Speed& s : speeds) EXPECT_EQ(ChatBox::speedForEntries(s.entries), s.speed) << s.entries;
}

} // namespace
} // namespace fm::test
