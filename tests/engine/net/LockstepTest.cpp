// The harness steps peers in rounds that end only when every byte sent has been read: a host and a
// guest exchange bursts of commands, calls and list changes over 600 rounds, once on an idle machine
// and once while another process keeps every core busy, and the log of what each peer received, round
// by round, is the same byte for byte.
#include "NetTestObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fm::test {
namespace {

constexpr int kRounds = 600;
// More runnable threads than any machine here has cores, as a full test run makes them.
constexpr int kBusyThreads = 40;

std::vector<Pawn*> pawns() {
    std::vector<Pawn*> out;
    for (Pawn* p : Scene::current().findObjectsOfType<Pawn>())
        if (p->isSpawned()) out.push_back(p);
    std::sort(out.begin(), out.end(), [](Pawn* a, Pawn* b) { return a->netId() < b->netId(); });
    return out;
}

Pawn* pawnOf(ConnectionId connection) {
    for (Pawn* p : pawns())
        if (p->identity()->playerOf() == connection) return p;
    return nullptr;
}

/// Appends what reached this peer's pawns since the last call, as one line for the round.
class ReceivedLog {
public:
    void round(int number) {
        std::string line = fmt::format("{}:", number);
        for (Pawn* p : pawns()) {
            std::size_t& seen = seen_[p->netId()];
            for (; seen < p->journal.size(); ++seen) line += " " + p->journal[seen];
        }
        text += line + "|";
    }
    std::string text;

private:
    std::map<NetId, std::size_t> seen_;
};

/// How many messages a peer sends in a round: none in most, a few in some, a burst now and then.
int burst(int round, int salt) {
    if ((round + salt) % 97 == 0) return 60;
    return (round * 7 + salt) % 11 < 3 ? (round + salt) % 5 : 0;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    Network::join("127.0.0.1", static_cast<std::uint16_t>(std::stoi(peerSetting("PORT"))));
    ReceivedLog log;
    for (int round = 0; round < kRounds; ++round) {
        if (Pawn* own = pawnOf(Network::localConnection()); own && Network::isClientConnected())
            for (int i = 0; i < burst(round, 3); ++i) own->say(round * 100 + i);
        if (!me.step()) break;
        log.round(round);
    }
    me.report("log", log.text);
    me.finish();
    Network::stop();
}

/// One run: the host here, the guest in a child; the host's log and the guest's.
std::pair<std::string, std::string> runTogether() {
    Network::stop();
    Time::reset();
    setUpNetScene();
    Network::setPlayerTemplate("Pawn");
    EXPECT_TRUE(Network::host(0));
    PeerGroup group([] { Engine::frame(1.0f / 60); });
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("guest");
    ReceivedLog log;
    const std::string big(8000, 'w');
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<ConnectionId> joined = Network::connections();
        if (joined.size() == 2)
            if (Pawn* guest = pawnOf(joined[1])) {
                for (int i = 0; i < burst(round, 0); ++i) {
                    guest->whisper(joined[1], round * 100 + i);
                    // Bursts of large calls fill the sockets' buffers, so a send waits for its reader.
                    if (i % 2 == 0) guest->announce(round, big);
                }
                if (round % 13 == 0) guest->bag.add(round);
            }
        group.round();
        log.round(round);
    }
    EXPECT_TRUE(group.runUntil([&] { return group.reported("guest", "log"); }, 5));
    std::string guestLog = group.value("guest", "log");
    EXPECT_EQ(group.wait("guest", 60), 0);
    Network::stop();
    Network::setPlayerTemplate("");
    Scene::current().clear();
    return {log.text, guestLog};
}

/// A process that keeps every core busy until it is killed.
pid_t startBusyProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::atomic<bool> never{false};
        std::vector<std::thread> spinners;
        for (int i = 0; i < kBusyThreads; ++i)
            spinners.emplace_back([&never] {
                volatile std::uint64_t n = 0;
                while (!never.load(std::memory_order_relaxed)) n = n + 1;
            });
        for (auto& t : spinners) t.join();
        ::_exit(0);
    }
    return pid;
}

TEST(Lockstep, TwoPeersReceiveTheSameMessagesInTheSameRoundsIdleAndUnderFullLoad) {
    FaultWatch faults;
    if (peerRole() == "guest") {
        setUpNetScene();
        Network::setPlayerTemplate("Pawn");
        runGuest();
        return;
    }
    const auto idle = runTogether();
    ASSERT_FALSE(testing::Test::HasFailure());
    const pid_t busy = startBusyProcess();
    ASSERT_GT(busy, 0);
    const auto loaded = runTogether();
    ::kill(busy, SIGKILL);
    ::waitpid(busy, nullptr, 0);

    // The exchange really happened, and in bursts.
    EXPECT_NE(idle.first.find("say:"), std::string::npos);
    EXPECT_NE(idle.second.find("whisper:"), std::string::npos);
    EXPECT_NE(idle.second.find("announce:"), std::string::npos);
    EXPECT_EQ(idle.first, loaded.first) << "what the host received, round by round";
    EXPECT_EQ(idle.second, loaded.second) << "what the guest received, round by round";
}

} // namespace
} // namespace fm::test
