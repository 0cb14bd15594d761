// Peers that misbehave at the transport: one that stops reading while the host has much to send it,
// one that sends garbage as fast as the socket takes it, and one that spams a valid message. None may
// hold up the host's frame or make its memory grow without bound; each is dropped or throttled, and a
// well-behaved guest beside them stays joined. A guest that repeats a request the game grants once
// (sending up its drone) gets it once.
#include "FuzzWorld.h"
#include "SaveStage.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkState.h"
#include "engine/net/NetworkTransform.h"
#include "engine/scene/Object.h"
#include "presentation/drone/Drone.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sys/resource.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::fuzz {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowestFrameSeconds = 3;
#else
constexpr double kSlowestFrameSeconds = 0.75;
#endif

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

/// Processor seconds this process has used: what the host's work costs, however busy the rest of the
/// machine is, where the wall clock would also count the time others held the cores.
double workSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// The host's frames while something misbehaves: the slowest one, and how far memory rose.
struct Watch {
    double slowestSeconds = 0;
    std::size_t startBytes = residentBytes(), peakBytes = startBytes;
    void frame(RawPeer& wellBehaved) {
        const double start = workSeconds();
        fuzz::frame();
        slowestSeconds = std::max(slowestSeconds, workSeconds() - start);
        peakBytes = std::max(peakBytes, residentBytes());
        wellBehaved.drain();
    }
    std::size_t growth() const { return peakBytes - startBytes; }
};

bool joined(ConnectionId c) {
    auto all = Network::connections();
    return std::find(all.begin(), all.end(), c) != all.end();
}

/// A raw peer that says hello, answers the welcome and so joins; its connection number.
ConnectionId welcome(RawPeer& peer) {
    const std::size_t before = Network::connections().size();
    if (!peer.join(Network::port())) return kNoConnection;
    if (!stepUntil([&] { return Network::connections().size() > before; }, 600)) return kNoConnection;
    const ConnectionId c = Network::connections().back();
    stepUntil([&] { return Network::playerObject(c) != nullptr; }, 600);
    return c;
}

class PeerAbuse : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::Game& game = startGame("scenes/boot.json");
        ASSERT_TRUE(test::startNewIsland(game, "Host"));
    }
    static void TearDownTestSuite() { endGame(); }
    void SetUp() override {
        good = welcome(goodPeer);
        ASSERT_NE(good, kNoConnection);
        for (int i = 0; i < 120; ++i) watch.frame(goodPeer); // the join's own traffic settles first
        watch = Watch{};
    }
    void TearDown() override {
        EXPECT_TRUE(Network::isHost());
        EXPECT_TRUE(joined(good)) << "the well-behaved guest was dropped";
        // A host that waited on a peer would hang; one doing unbounded work for it would slow down frame
        // on frame. The debug sanitizer build takes about a second for the 20000 messages one frame may handle.
        std::printf("slowest host frame %.1f ms, resident memory up %.1f MiB\n", watch.slowestSeconds * 1000,
                    static_cast<double>(watch.growth()) / (1 << 20));
        EXPECT_LT(watch.slowestSeconds, kSlowestFrameSeconds);
        EXPECT_LT(watch.growth(), std::size_t{96} << 20);
        goodPeer.close();
        stepUntil([&] { return !joined(good); }, 120);
    }
    /// The median processor time of one host frame over a short run, in seconds.
    double medianFrameSeconds(int count = 60) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            const double start = workSeconds();
            watch.frame(goodPeer);
            times.push_back(workSeconds() - start);
        }
        std::nth_element(times.begin(), times.begin() + count / 2, times.end());
        return times[count / 2];
    }
    /// The host's frames under attack take about as long as before it.
    static void expectFrameTimeKept(double quiet, double attacked) {
        std::printf("host frame: %.2f ms quiet, %.2f ms under attack\n", quiet * 1000, attacked * 1000);
        EXPECT_LT(attacked, quiet * 2 + 0.004);
    }
    RawPeer goodPeer;
    ConnectionId good = kNoConnection;
    Watch watch;
};

TEST_F(PeerAbuse, APeerThatStopsReadingIsDroppedOnceItsQueueIsFull) {
    RawPeer stalled;
    const ConnectionId c = welcome(stalled);
    ASSERT_NE(c, kNoConnection);
    // As a long transfer would: far more than the queue may hold, a quarter MiB a frame, never read.
    std::vector<std::uint8_t> chunk(256 << 10, 0xEE);
    int frames = 0;
    for (; frames < 400 && joined(c); ++frames) {
        Network::sendRaw(c, chunk);
        watch.frame(goodPeer);
    }
    EXPECT_FALSE(joined(c)) << "still joined after " << frames << " frames of unread data";
    EXPECT_GT(frames, 20) << "dropped before its queue could have filled";
}

TEST_F(PeerAbuse, GarbageAtFullRateEndsOnlyTheSendersConnection) {
    RawPeer flooder;
    ASSERT_TRUE(flooder.connect(Network::port()));
    std::mt19937 random(7);
    std::vector<std::uint8_t> stream;
    // Small frames of noise (lengths up to 64 bytes), and then an impossible length.
    while (stream.size() < (8u << 20)) {
        const std::uint32_t length = random() % 64;
        for (int i = 0; i < 4; ++i) stream.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
        for (std::uint32_t i = 0; i < length; ++i) stream.push_back(static_cast<std::uint8_t>(random()));
    }
    std::size_t at = 0;
    std::size_t connectionsDuring = 0;
    for (int frames = 0; frames < 300 && at < stream.size(); ++frames) {
        at += flooder.sendBytes({stream.data() + at, stream.size() - at});
        connectionsDuring = std::max(connectionsDuring, Network::connections().size());
        watch.frame(goodPeer);
    }
    EXPECT_LE(connectionsDuring, 2u) << "a peer that never said hello was welcomed";
    const std::uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
    flooder.sendBytes(huge);
    for (int i = 0; i < 30; ++i) watch.frame(goodPeer);
    EXPECT_FALSE(flooder.drain()) << "the host still keeps the connection that sent an impossible frame";
}

TEST_F(PeerAbuse, ValidSpamIsCutOffAndTheOthersCarryOn) {
    RawPeer spammer;
    const ConnectionId c = welcome(spammer);
    ASSERT_NE(c, kNoConnection);
    Object* player = Network::playerObject(c);
    ASSERT_NE(player, nullptr);
    auto* pose = player->get<NetworkTransform>();
    ASSERT_NE(pose, nullptr);
    // Its own pose with nothing in it, which the host relays to every other guest: as many as it can.
    WireWriter body;
    body.u8(static_cast<std::uint8_t>(net::MessageKind::Transform));
    body.u32(pose->netId());
    body.u32(static_cast<std::uint32_t>(pose->networkIndex()));
    const std::uint8_t noPose[] = {0};
    body.block(noPose);
    std::vector<std::uint8_t> frame;
    for (int n = 0; n < 4096; ++n) {
        const auto length = static_cast<std::uint32_t>(body.size());
        for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
        frame.insert(frame.end(), body.bytes().begin(), body.bytes().end());
    }
    std::size_t at = 0; // where the next send picks up the repeated run, so frames stay whole
    for (int frames = 0; frames < 300 && joined(c); ++frames) {
        for (int burst = 0; burst < 64; ++burst) {
            const std::size_t sent = spammer.sendBytes({frame.data() + at, frame.size() - at});
            at = (at + sent) % frame.size();
            if (sent == 0) break;
        }
        spammer.drain();
        watch.frame(goodPeer);
    }
    EXPECT_FALSE(joined(c)) << "a peer sending far over the message limit was never cut off";
}

TEST_F(PeerAbuse, AHelloCrowdThatNeverReadsGetsNoPlayerAndAFriendJoinsWhileItIsOn) {
    const double quiet = medianFrameSeconds();
    // As from two hundred machines on the network, twenty a frame, each saying hello and never
    // reading a byte; a friend from another machine sets out to join when half of them are in.
    std::vector<std::unique_ptr<RawPeer>> crowd;
    RawPeer friendly;
    std::optional<double> setOut;
    double joinSeconds = -1;
    ConnectionId friendConnection = kNoConnection;
    std::size_t most = 0;
    for (int frames = 0; frames < 300 && (crowd.size() < 200 || joinSeconds < 0); ++frames) {
        for (int i = 0; i < 20 && crowd.size() < 200; ++i) {
            crowd.push_back(std::make_unique<RawPeer>());
            const int n = static_cast<int>(crowd.size()) - 1;
            if (crowd.back()->connect(Network::port(), fmt::format("127.1.{}.{}", n / 200, n % 200 + 1)))
                crowd.back()->sendFrame(helloMessage());
        }
        if (crowd.size() == 100 && !setOut) {
            setOut = workSeconds();
            ASSERT_TRUE(friendly.connect(Network::port(), "127.0.0.5"));
            ASSERT_TRUE(friendly.sendFrame(helloMessage()));
        }
        const std::size_t before = Network::connections().size();
        watch.frame(goodPeer);
        if (setOut && joinSeconds < 0) {
            friendly.answerWelcome();
            if (Network::connections().size() > before) {
                joinSeconds = workSeconds() - *setOut;
                friendConnection = Network::connections().back();
            }
        }
        if (joinSeconds >= 0) friendly.drain();
        if (joinSeconds < 0) most = std::max(most, Network::connections().size());
    }
    EXPECT_EQ(most, 2u) << "one of the crowd became a player beside the host and the guest";
    ASSERT_GE(joinSeconds, 0) << "the friend never joined";
    std::printf("a friend joined in %.0f ms amid the hello crowd\n", joinSeconds * 1000);
    EXPECT_LT(joinSeconds, 1.0);
    EXPECT_NE(Network::playerObject(friendConnection), nullptr);
    // The crowd still holds its connections while the host keeps its pace.
    expectFrameTimeKept(quiet, medianFrameSeconds());
    EXPECT_EQ(Network::connections().size(), 3u);
    EXPECT_LE(net::state().transport->strangerCount(), StrangerLimits{}.maxLinks);
    crowd.clear();
    friendly.close();
    stepUntil([] { return Network::connections().size() <= 2; }, 600);
}

TEST_F(PeerAbuse, ParkedAlmostWholeFramesCostTheHostNoMemoryAndAGuestStillJoins) {
    // A thousand sockets here, and the host's side of those it accepts: raise the open-file limit as
    // far as it may go, and keep room for the game's own files.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    ::setrlimit(RLIMIT_NOFILE, &files);
    ::getrlimit(RLIMIT_NOFILE, &files);
    const int count = std::min(1000, static_cast<int>(files.rlim_cur) - 256);
    // A length that promises almost a megabyte, then all of it but the last byte, as the sockets take it.
    std::vector<std::uint8_t> parked(net::kMaxMessageBytes + 2, 0x5a);
    const auto length = static_cast<std::uint32_t>(net::kMaxMessageBytes - 1);
    for (int i = 0; i < 4; ++i) parked[i] = static_cast<std::uint8_t>(length >> (8 * i));
    std::vector<std::unique_ptr<RawPeer>> crowd;
    std::vector<std::size_t> sent;
    for (int i = 0; i < count; ++i) { // twenty connections from each of fifty machines; a few say hello first
        crowd.push_back(std::make_unique<RawPeer>());
        sent.push_back(0);
        if (!crowd.back()->connect(Network::port(), fmt::format("127.2.0.{}", i % 50 + 1))) continue;
        if (i % 250 == 0) {
            crowd.back()->sendFrame(helloMessage());
            watch.frame(goodPeer);
        }
        sent.back() = crowd.back()->sendBytes(parked);
        if (i % 25 == 24) watch.frame(goodPeer);
    }
    for (int round = 0; round < 30; ++round) {
        for (std::size_t i = 0; i < crowd.size(); ++i)
            if (sent[i] < parked.size())
                sent[i] += crowd[i]->sendBytes({parked.data() + sent[i], parked.size() - sent[i]});
        watch.frame(goodPeer);
    }
    // While the crowd still holds its connections, a friend from another machine joins at once.
    RawPeer late;
    const double start = workSeconds();
    const std::size_t before = Network::connections().size();
    ASSERT_TRUE(late.join(Network::port(), "127.0.0.5"));
    ASSERT_TRUE(stepUntil([&] { return Network::connections().size() > before; }, 600));
    const double joinSeconds = workSeconds() - start;
    std::printf("a guest joined in %.0f ms beside the parked crowd\n", joinSeconds * 1000);
    EXPECT_LT(joinSeconds, 1.0);
    crowd.clear();
    late.close();
    stepUntil([] { return Network::connections().size() <= 2; }, 600);
}

TEST_F(PeerAbuse, ARepeatedDroneLaunchSendsUpOneDrone) {
    const auto drones = [] {
        int n = 0;
        for (auto& [id, ref] : net::state().spawned)
            if (NetworkIdentity* identity = ref.get(); identity && identity->object().get<Drone>()) ++n;
        return n;
    };
    Object* player = Network::playerObject(good);
    ASSERT_NE(player, nullptr);
    const auto methods = spawnedMethods(true, good);
    auto launch = std::find_if(methods.begin(), methods.end(),
                               [](const MethodTarget& m) { return m.name == "DronePilot.CmdLaunchDrone"; });
    ASSERT_NE(launch, methods.end());
    WireWriter args;
    const vec3 at = player->position() + vec3(0, 2, 0);
    for (float v : {at.x, at.y, at.z, 1.0f, 0.0f, 0.0f, 0.0f}) args.f32(v);
    const int before = drones();
    for (int word = 0; word < 3; ++word) {
        goodPeer.sendFrame(methodMessage(static_cast<std::uint8_t>(net::MessageKind::Command), *launch, args.bytes()));
        watch.frame(goodPeer);
    }
    for (int i = 0; i < 10; ++i) watch.frame(goodPeer);
    EXPECT_EQ(drones(), before + 1) << "one drone item went up, so one drone flies";
}

} // namespace
} // namespace fm::fuzz
