// A host and two client processes over real loopback sockets: commands, calls, variables, lists,
// spawns, a moving player, an authority transfer, bad messages and a client leaving.
#include "NetTestObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkState.h"
#include "engine/net/NetworkTransform.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace fm::test {
namespace {

constexpr int kRandomMessages = 20;

template <class T> std::vector<T*> spawnedOfType() {
    std::vector<T*> out;
    for (T* t : Scene::current().findObjectsOfType<T>())
        if (t->isSpawned()) out.push_back(t);
    return out;
}

Pawn* pawnOf(ConnectionId connection) {
    for (Pawn* p : spawnedOfType<Pawn>())
        if (p->identity()->playerOf() == connection) return p;
    return nullptr;
}

Crate* theCrate() {
    auto crates = spawnedOfType<Crate>();
    return crates.empty() ? nullptr : crates.front();
}

// --- Bad messages, sent by client "a" through its own connection

std::vector<std::vector<std::uint8_t>> badMessages(Pawn& own) {
    std::vector<std::vector<std::uint8_t>> out;
    WireWriter truncated; // a command whose argument block is two bytes short of its int
    truncated.u8(static_cast<std::uint8_t>(net::MessageKind::Command));
    truncated.u32(own.netId());
    truncated.u32(0);
    truncated.u32(own.say.id());
    truncated.block(std::vector<std::uint8_t>{1, 2});
    out.push_back(truncated.take());
    WireWriter forged; // a command naming a call, which only the host may make
    forged.u8(static_cast<std::uint8_t>(net::MessageKind::Command));
    forged.u32(own.netId());
    forged.u32(0);
    forged.u32(own.announce.id());
    WireWriter args;
    args.i32(77);
    args.text("forged");
    forged.block(args.bytes());
    out.push_back(forged.take());
    out.push_back({0xee, 1, 2, 3}); // no such kind
    std::mt19937 random(1234);
    for (int i = 0; i < kRandomMessages; ++i) {
        std::vector<std::uint8_t> body(1 + random() % 40);
        for (auto& b : body) b = static_cast<std::uint8_t>(random());
        body[0] = static_cast<std::uint8_t>(1 + random() % 9);
        out.push_back(body);
    }
    return out;
}

// --- The clients' script

void runClient(const std::string& role) {
    PeerChild& me = PeerChild::get();
    Network::join("127.0.0.1", static_cast<std::uint16_t>(std::stoi(peerSetting("PORT"))));
    ASSERT_TRUE(me.stepUntil([] { return pawnOf(Network::localConnection()) && pawnOf(kHostConnection); }));
    Pawn& own = *pawnOf(Network::localConnection());
    me.report("joined", std::to_string(Network::localConnection()));
    me.report("ownStart", own.entries());
    if (role == "a") own.title = "diver"; // a client's own write stays local

    // Commands: each says on its own player; "b" also tries to speak for the host's player.
    if (role == "a")
        for (int n : {1, 2, 3}) own.say(n);
    else
        own.say(5);
    if (role == "b") pawnOf(kHostConnection)->say(9);
    int expected = role == "a" ? 6 : 5;
    ASSERT_TRUE(me.stepUntil([&] { return own.score.get() == expected && !own.entries("announce").empty(); }));
    ASSERT_TRUE(me.stepUntil(
        [&] { return own.entries("announce") == (role == "a" ? "announce:1 announce:2 announce:3" : "announce:5"); }));
    me.report("said", own.entries("announce"));
    if (role == "a") {
        // The host sends "diver" (equal here: nothing fires), then "mayor".
        ASSERT_TRUE(me.stepUntil([&] { return own.title.get() == "mayor"; }));
        me.report("titles", own.entries("title"));
    }

    // The host's list work, its whisper, and a crate that had its weight before it was spawned.
    ASSERT_TRUE(me.stepUntil([] {
        return theCrate() && pawnOf(kHostConnection)->bag.size() == 1 &&
               pawnOf(kHostConnection)->entries("bag").size() >= 23;
    }));
    Pawn& host = *pawnOf(kHostConnection);
    me.report("hostBag", host.entries("bag") + " =" + std::to_string(host.bag[0]));
    me.report("crate", theCrate()->entries());
    if (role == "a") {
        // The host hides the crate from "a" for a while, then shows it again.
        ASSERT_TRUE(me.stepUntil([] { return theCrate() == nullptr; }));
        me.report("crateHidden");
        ASSERT_TRUE(me.stepUntil([] { return theCrate() != nullptr; }));
        me.report("crateShown", theCrate()->entries() + " creates=" + std::to_string(theCrate()->creates));
    }

    // Authority: the host hands the crate to "b", whose push counts; "a" pushing does nothing.
    ASSERT_TRUE(me.stepUntil([&] { return theCrate()->identity()->owner() != kNoConnection; }));
    Crate& crate = *theCrate();
    crate.push(3);
    ASSERT_TRUE(me.stepUntil([&] { return crate.weight.get() == 10; }));
    me.report("crateAfterPush", crate.entries());

    if (role == "a") {
        // The owner moves its player, then teleports it.
        own.object().setPosition({1, 2, 3});
        for (int i = 0; i < 5; ++i) me.step();
        own.object().get<NetworkTransform>()->teleport({10, 0, 0}, glm::quat(1, 0, 0, 0));
        me.report("moved");
        // Broken messages through a real connection, then a good command: the connection lives on.
        for (auto& body : badMessages(own)) Network::sendRaw(kHostConnection, body);
        own.say(100);
        ASSERT_TRUE(me.stepUntil([&] { return own.score.get() == 106; }));
        me.report("survived");
        // "b" leaves; its player goes (saying goodbye first), the crate stays.
        ASSERT_TRUE(me.stepUntil([] { return spawnedOfType<Pawn>().size() == 2; }));
        ASSERT_TRUE(me.stepUntil([] { return theCrate() && theCrate()->identity()->owner() == kHostConnection; }));
        std::string goodbye;
        for (auto& o : Journalled::obituaries()) goodbye += o + "|";
        me.report("obituaries", goodbye);
    } else {
        ASSERT_TRUE(me.stepUntil([&] { return !own.entries("whisper").empty(); }));
        me.report("whisper", own.entries("whisper"));
        // Leave, holding the crate, once "a" has shown that its connection outlived the broken messages.
        ASSERT_TRUE(me.stepUntil([] {
            for (Pawn* p : spawnedOfType<Pawn>())
                if (p->score.get() == 106) return true;
            return false;
        }));
        Network::stop();
    }
    me.finish();
}

// --- Raw sockets from outside the game

int rawConnect(std::uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

void rawSend(int fd, const std::vector<std::uint8_t>& bytes) {
    EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

bool closedByHost(int fd) {
    std::uint8_t byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

TEST(MultiPeer, HostAndTwoClientsShareOneWorld) {
    FaultWatch faults;
    Network::stop();
    Time::reset();
    setUpNetScene();
    Network::setPlayerTemplate("Pawn");
    if (!peerRole().empty()) {
        runClient(peerRole());
        return;
    }

    ASSERT_TRUE(Network::host(0));
    PeerGroup group([] { Engine::frame(1.0f / 60); });
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("a");
    group.start("b");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("a", "joined") && group.reported("b", "joined"); }));
    ConnectionId a = std::stoi(group.value("a", "joined"));
    ConnectionId b = std::stoi(group.value("b", "joined"));
    EXPECT_EQ(Network::connections().size(), 3u);
    EXPECT_EQ(group.value("a", "ownStart"), "startClient localPlayer authorityGained");

    // Commands, from the owners only, each answered by a call to all.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("a", "said") && group.reported("b", "said"); }));
    Pawn& pawnA = *pawnOf(a);
    EXPECT_EQ(pawnA.entries("say"), "say:1 say:2 say:3");
    EXPECT_EQ(pawnA.entries("score"), "score:0>1 score:1>3 score:3>6") << "hooks run inside the host's setter";
    EXPECT_EQ(pawnA.entries("announce"), "announce:1 announce:2 announce:3") << "the host's copy gets them queued";
    Pawn& hostPawn = *pawnOf(kHostConnection);
    EXPECT_EQ(hostPawn.entries("say"), "") << "a non-owner's command does nothing";

    // A client's local write never reached the host; an equal value arriving later fires nothing there.
    EXPECT_EQ(pawnA.title.get(), "");
    pawnA.title = "diver";
    group.round();
    pawnA.title = "mayor";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("a", "titles"); }));
    EXPECT_EQ(group.value("a", "titles"), "title:mayor");
    EXPECT_EQ(pawnA.entries("title"), "title:diver title:mayor");

    // A list and a targeted call on the host, and a crate weighed before it is spawned.
    hostPawn.bag.add(1);
    hostPawn.bag.add(2);
    hostPawn.bag.set(0, 5);
    hostPawn.bag.removeAt(1);
    EXPECT_EQ(hostPawn.entries("bag"), "bag:0:0 bag:0:1 bag:2:0 bag:3:1") << "the host is told too";
    pawnOf(b)->whisper(b, 42);
    Object* crateObject = Scene::current().instantiate(*Scene::current().findTemplate("Crate"));
    Crate& crate = *crateObject->get<Crate>();
    crate.weight = 7;
    Network::spawn(*crateObject);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("a", "crate") && group.reported("b", "crate"); }));
    for (const char* role : {"a", "b"}) {
        EXPECT_EQ(group.value(role, "hostBag"), "bag:0:0 bag:0:1 bag:2:0 bag:3:1 =5") << role;
        EXPECT_EQ(group.value(role, "crate"), "weight:0>7 startClient") << "first state's hook before start";
    }

    // Observers: hidden from "a", its copy goes; shown again, it comes back with its state.
    crate.identity()->setObserver(a, false);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("a", "crateHidden"); }));
    crate.identity()->setObserver(a, true);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("a", "crateShown"); }));
    EXPECT_EQ(group.value("a", "crateShown"), "weight:0>7 startClient stop startClient creates=1")
        << "the withdrawn copy comes back with its fields, and is not created again";

    // Authority over the crate goes to "b"; only its push counts.
    Network::setOwner(*crateObject, b);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("b", "crateAfterPush"); }));
    EXPECT_EQ(crate.entries("push"), "push:3");
    EXPECT_EQ(Network::ownedBy(b).size(), 2u) << "its player and the crate";
    EXPECT_EQ(group.value("b", "crateAfterPush"), "weight:0>7 startClient authorityGained weight:7>10");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("b", "whisper"); }));
    EXPECT_EQ(group.value("b", "whisper"), "whisper:42@" + std::to_string(b));

    // The owner's transform reaches the host; a teleport lands exactly.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("a", "moved"); }));
    ASSERT_TRUE(group.runUntil([&] { return pawnA.object().position() == glm::vec3(10, 0, 0); }));

    // Broken messages abort only their handlers; the connection carries on.
    faults.expect(3 + kRandomMessages);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("a", "survived"); }));
    EXPECT_EQ(pawnA.entries("say"), "say:1 say:2 say:3 say:100");
    EXPECT_EQ(pawnA.entries("announce").find("announce:77"), std::string::npos) << "a guest ran a call on the host";
    // From outside: a message before hello (aborted), an oversized frame and a cut-off frame (dropped).
    faults.expect(1);
    int early = rawConnect(Network::port());
    rawSend(early, {5, 0, 0, 0, static_cast<std::uint8_t>(net::MessageKind::Command), 0, 0, 0, 0});
    rawSend(early, {0, 0, 0x20, 0});
    int cut = rawConnect(Network::port());
    rawSend(cut, {100, 0, 0, 0, 1, 2, 3});
    ::close(cut);
    ASSERT_TRUE(group.runUntil([&] { return closedByHost(early); }, 600));
    ::close(early);
    auto joined = Network::connections();
    EXPECT_NE(std::find(joined.begin(), joined.end(), a), joined.end()) << "the good client stays";

    // "b" leaves holding the crate: its player says goodbye and goes, the host takes the crate back.
    ASSERT_EQ(group.wait("b"), 0);
    ASSERT_TRUE(group.runUntil([&] { return Network::connections().size() == 2; }));
    EXPECT_EQ(pawnOf(b), nullptr);
    EXPECT_EQ(crate.identity()->owner(), kHostConnection);
    EXPECT_EQ(crate.entries("authority"), "authorityGained");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("a", "obituaries"); }));
    EXPECT_NE(group.value("a", "obituaries").find("announce:-5 stop"), std::string::npos)
        << group.value("a", "obituaries");
    EXPECT_EQ(group.wait("a"), 0);
    Network::stop();
    Network::setPlayerTemplate("");
    Scene::current().clear();
}

} // namespace
} // namespace fm::test
