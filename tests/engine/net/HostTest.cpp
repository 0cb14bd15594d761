// One peer hosting alone: its own commands, queued calls, hooks, lists, spawning and authority.
#include "NetTestObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkState.h"
#include "engine/net/Wire.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fm::test {
namespace {

// Network, Time and Scene are reached through static calls and so outlive a single test. The
// fixture therefore clears them on both sides of each test: a session or object left over from one
// would change the ids, journals and connection counts the next one compares exactly.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Network::stop();
        Time::reset();
        setUpNetScene();
    }
    void TearDown() override {
        Network::stop();
        Network::setPlayerTemplate("");
        Scene::current().clear();
    }
    // Advances the engine n steps of a sixtieth of a second. Queued calls are delivered and dirty
    // variables are sent inside these steps, so a test that checks before calling this sees the
    // state before delivery.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::frame(1.0f / 60);
    }
    // The template has to be set before hosting, because the host's player is looked up straight
    // after host() with no frame in between. Port 0 lets the system pick a free port;
    // Network::port() tells which one it was.
    Pawn& hostPlayer() {
        Network::setPlayerTemplate("Pawn");
        EXPECT_TRUE(Network::host(0));
        Object* player = Network::playerObject(kHostConnection);
        EXPECT_NE(player, nullptr);
        return *player->get<Pawn>();
    }
    FaultWatch faults;
};

TEST_F(HostTest, NothingIsActiveBeforeHosting) {
    EXPECT_FALSE(Network::isHost());
    EXPECT_FALSE(Network::isActive());
    EXPECT_EQ(Network::localConnection(), kNoConnection);
    EXPECT_EQ(Network::find(1), nullptr);
    // Spawned objects are expected to have a nonzero id in the tests below, so looking up 0 must
    // find nothing.
    EXPECT_EQ(Network::find(0), nullptr);
}

TEST_F(HostTest, VariablesOfAnUnspawnedObjectWorkLocally) {
    Object* o = Scene::current().instantiate(*Scene::current().findTemplate("Pawn"));
    auto* pawn = o->get<Pawn>();
    pawn->score = 3;
    pawn->score = 3; // equal: nothing
    pawn->title = "mayor";
    pawn->score = 4;
    pawn->bag.add(8);
    // Three writes to score give two entries, 0>3 and 3>4, since the repeated 3 is no change.
    // Hooks run here although the object was never spawned.
    EXPECT_EQ(pawn->entries(), "score:0>3 title:mayor score:3>4 bag:0:0");
    EXPECT_EQ(pawn->dirtyMask(), 0u) << "nothing to send for an object nobody sees";
}

/// A hook that writes its own variable stores the value without running again.
class Clamp : public NetworkBehaviour {
public:
    SyncVar<int> level{this, 0, &Clamp::levelChanged};
    int hookRuns = 0;
    void levelChanged(const int&, const int& now) {
        ++hookRuns;
        // With 50 written, the hook sees 50 and writes 10 while it is still running; that inner
        // write is stored but starts no second run.
        if (now > 10) level = 10;
    }
};
REGISTER_BEHAVIOUR(Clamp)

TEST_F(HostTest, HooksNeverReenter) {
    Object* o = Scene::current().create("clamp");
    auto* clamp = o->add<Clamp>();
    clamp->level = 50;
    EXPECT_EQ(clamp->level.get(), 10);
    // The value would end at 10 even if the hook did run again, so the run count is what tells the
    // two apart.
    EXPECT_EQ(clamp->hookRuns, 1);
}

TEST_F(HostTest, HostPlayerStartsInOrderAndKnowsItself) {
    Pawn& pawn = hostPlayer();
    EXPECT_EQ(pawn.entries(), "startServer startClient localPlayer authorityGained");
    EXPECT_TRUE(pawn.isServer());
    EXPECT_TRUE(pawn.isClient());
    EXPECT_TRUE(pawn.isLocalPlayer());
    EXPECT_TRUE(pawn.hasAuthority());
    EXPECT_EQ(Network::find(pawn.netId()), pawn.identity());
    EXPECT_TRUE(Network::isHost());
    // The host counts as a connection itself, so a single guest makes the list two long.
    EXPECT_EQ(Network::connections(), std::vector<ConnectionId>{kHostConnection});
}

TEST_F(HostTest, OwnCommandRunsAtOnceButCallsToSelfAreQueued) {
    Pawn& pawn = hostPlayer();
    pawn.journal.clear();
    pawn.say(2);
    EXPECT_EQ(pawn.entries(), "say:2 score:0>2") << "the command ran inside the send, the call did not";
    pawn.whisper(kHostConnection, 7);
    EXPECT_EQ(pawn.entries("whisper"), "");
    frames();
    // The test never calls announce: the say command sent it. It was queued before the whisper and
    // arrives before it.
    EXPECT_EQ(pawn.entries(), "say:2 score:0>2 announce:2 whisper:7@0");
}

TEST_F(HostTest, AHiddenHostCopyGetsNoCallsToAll) {
    Pawn& pawn = hostPlayer();
    pawn.identity()->setObserver(kHostConnection, false);
    pawn.announce(1, "unseen");
    // This frame has to pass while the host copy is still hidden. Showing it first would leave the
    // queued call to be delivered to a visible copy, and the test would no longer cover a hidden
    // one.
    frames();
    pawn.identity()->setObserver(kHostConnection, true);
    pawn.announce(2, "seen");
    frames();
    EXPECT_EQ(pawn.entries("announce"), "announce:2");
}

TEST_F(HostTest, CommandsNeedAuthority) {
    hostPlayer();
    Object* crate = Network::spawnNew("Crate");
    auto* c = crate->get<Crate>();
    EXPECT_EQ(c->entries(), "startServer startClient") << "an unowned object gives the host no authority";
    c->push(1);
    EXPECT_EQ(c->entries("push"), "");
    Network::setOwner(*crate, kHostConnection);
    c->push(4);
    Network::setOwner(*crate, kNoConnection);
    // The journal holds push:4 but no push:1, so the command sent without ownership was dropped
    // rather than kept until ownership came. Gaining and losing authority are both noted without a
    // frame in between.
    EXPECT_EQ(c->entries(), "startServer startClient authorityGained push:4 weight:0>4 authorityLost");
}

TEST_F(HostTest, ChangesMarkDirtyBitsInDeclarationOrderUntilSent) {
    Pawn& pawn = hostPlayer();
    // Lets the first frame after hosting go by, so the masks below show just the changes made
    // here.
    frames();
    pawn.bag.add(1);
    EXPECT_EQ(pawn.dirtyMask(), 0b100u);
    pawn.score = 9;
    // Score holds bit 0 and bag bit 2: adding to the bag gives 0b100, and writing score adds 0b001
    // to make 0b101.
    EXPECT_EQ(pawn.dirtyMask(), 0b101u);
    frames();
    EXPECT_EQ(pawn.dirtyMask(), 0u);
}

TEST_F(HostTest, WithdrawKeepsTheObjectAndRespawnStartsItAgain) {
    hostPlayer();
    Object* crate = Network::spawnNew("Crate");
    auto* c = crate->get<Crate>();
    c->weight = 3;
    NetId first = c->netId();
    Network::unspawn(*crate);
    EXPECT_EQ(Network::find(first), nullptr);
    EXPECT_FALSE(c->isSpawned());
    EXPECT_TRUE(crate->alive());
    Network::spawn(*crate);
    EXPECT_NE(c->netId(), 0u);
    EXPECT_EQ(c->weight.get(), 3) << "fields persist";
    // Spawning again repeats the start entries but adds no weight entry, because the kept 3 is not
    // a change.
    EXPECT_EQ(c->entries(), "startServer startClient weight:0>3 stop startServer startClient");
    NetId second = c->netId();
    // The Ref does not keep the object alive; it turns false once the object is gone. Destroying
    // takes the id away at once, while the object itself is checked after a frame.
    Ref<Object> kept(crate);
    Network::destroy(*crate);
    EXPECT_EQ(Network::find(second), nullptr);
    frames();
    EXPECT_FALSE(kept);
}

TEST_F(HostTest, TemplatesNamingThemselvesAreRegisteredAndOthersRefused) {
    Object* marker = Scene::current().createTemplate("Marker");
    marker->add<NetworkIdentity>()->spawnTemplate = "Marker";
    Object* stray = Scene::current().createTemplate("Stray");
    stray->add<NetworkIdentity>();
    EXPECT_TRUE(Network::isRegisteredTemplate("Marker"));
    EXPECT_FALSE(Network::isRegisteredTemplate("Stray"));
    hostPlayer();
    EXPECT_NE(Network::spawnNew("Marker")->get<NetworkIdentity>()->netId(), 0u);
    EXPECT_THROW(Network::spawnNew("Stray"), Fault);
    // A copy made directly by the scene does not go through spawnNew, so spawn has to refuse an
    // unregistered template as well.
    Object* copy = Scene::current().instantiate(*stray);
    EXPECT_THROW(Network::spawn(*copy), Fault);
}

TEST_F(HostTest, CallsAreRefusedOffTheHostAndBadArgumentsAreNotSent) {
    Object* o = Scene::current().instantiate(*Scene::current().findTemplate("Pawn"));
    auto* pawn = o->get<Pawn>();
    std::vector<std::string> errors;
    log::setListener([&](log::Level level, std::string_view text) {
        if (level == log::Level::Error) errors.emplace_back(text);
    });
    pawn->announce(1, "x");
    // The listener refers to the local errors vector, so it is removed before that goes out of
    // scope, and before hosting could log anything more into it.
    log::setListener(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("only the host"), std::string::npos);

    Pawn& player = hostPlayer();
    // Unlike the call off the host, which is logged, an oversized argument throws. The frame
    // afterwards shows that nothing had been queued before the throw.
    EXPECT_THROW(player.announce(1, std::string(40000, 'x')), Fault);
    frames();
    EXPECT_EQ(player.entries("announce"), "");
}

TEST_F(HostTest, AFloodingPeerIsDroppedAndTheHostGoesOn) {
    Pawn& pawn = hostPlayer();
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(Network::port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The length prefix counts the body alone: a hello is 1 + 4 = 5 bytes, so 9 bytes go out.
    auto frame = [](const WireWriter& body) {
        WireWriter w;
        w.u32(static_cast<std::uint32_t>(body.size()));
        w.raw(body.bytes());
        return w.take();
    };
    auto sendAll = [&](const std::vector<std::uint8_t>& bytes) {
        ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    };
    WireWriter hello;
    hello.u8(static_cast<std::uint8_t>(net::MessageKind::Hello));
    hello.u32(net::kProtocolVersion);
    sendAll(frame(hello));
    // The welcome: its length, kind and connection number, then the token to answer with.
    std::vector<std::uint8_t> welcome(4 + 1 + 4 + 8);
    std::size_t got = 0;
    for (int i = 0; i < 600 && got < welcome.size(); ++i) {
        frames();
        // The host runs on this same thread, so a waiting read would stop the frames that produce
        // the welcome. The reply may come in pieces, so each read appends after the bytes already
        // held.
        ssize_t n = ::recv(fd, welcome.data() + got, welcome.size() - got, MSG_DONTWAIT);
        if (n > 0) got += static_cast<std::size_t>(n);
    }
    ASSERT_EQ(got, welcome.size());
    ASSERT_EQ(welcome[4], static_cast<std::uint8_t>(net::MessageKind::Welcome));
    WireWriter ready;
    ready.u8(static_cast<std::uint8_t>(net::MessageKind::Ready));
    // The token is bytes 9 to 16, after 4 of length, 1 of kind and 4 of connection number. It is
    // sent back as raw bytes, so its byte order never matters here.
    ready.raw(std::vector<std::uint8_t>(welcome.begin() + 9, welcome.end()));
    sendAll(frame(ready));
    for (int i = 0; i < 600 && Network::connections().size() < 2; ++i) frames();
    ASSERT_EQ(Network::connections().size(), 2u);

    // Commands for an object the sender does not own are dropped quietly; here there are far too many.
    WireWriter command;
    command.u8(6);
    command.u32(pawn.netId());
    command.u32(0);
    command.u32(pawn.say.id());
    command.block(std::vector<std::uint8_t>{});
    auto one = frame(command);
    std::vector<std::uint8_t> flood;
    // Lowered after the join, so that 2000 commands are twenty times the limit. The setting is
    // static and is put back once the wait is over.
    Network::setMessageLimit(100);
    for (int i = 0; i < 2000; ++i) flood.insert(flood.end(), one.begin(), one.end());
    // This send may block until the kernel has taken the whole flood, and the host reads only
    // while frames() runs, so the flood has to fit in the socket buffers.
    ASSERT_EQ(::send(fd, flood.data(), flood.size(), MSG_NOSIGNAL), static_cast<ssize_t>(flood.size()));
    for (int i = 0; i < 600 && Network::connections().size() > 1; ++i) frames();
    Network::setMessageLimit(net::kMaxMessagesPerFrame);
    EXPECT_EQ(Network::connections().size(), 1u);
    EXPECT_EQ(pawn.entries("say"), "");
    pawn.say(1);
    // The host's own command runs inside the call, so no frame is needed to see that it still
    // works after the drop.
    EXPECT_EQ(pawn.entries("say"), "say:1");
    ::close(fd);
}

} // namespace
} // namespace fm::test
