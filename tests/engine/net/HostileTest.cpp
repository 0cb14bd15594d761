// A host under attack over loopback by connections that do not play by the rules: hello-only
// crowds that never read, silent strangers, and connections parking almost a megabyte each. In each
// the host keeps its frame time and memory, and a real guest still joins in well under a second. A
// connection is a player only once it has answered the welcome with the welcome's own token, and
// until then it is held to the places and deadline of a stranger. Every attack is bounded in count
// and time and closes its own sockets.
#include "NetTestObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkState.h"
#include "engine/net/Transport.h"
#include "engine/net/Wire.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <netinet/in.h>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fm::test {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// Processor seconds this process has used: what a frame or a join costs the host, however busy the
/// rest of the machine is, where the wall clock would also count the time others held the cores.
double workSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// How many connections a crowd of `wanted` may open here: the open-file limit is raised as far as
/// it may be, and room is kept for the host's side of each accepted connection and the rest.
int crowdSize(int wanted) {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    ::setrlimit(RLIMIT_NOFILE, &files);
    ::getrlimit(RLIMIT_NOFILE, &files);
    return std::min(wanted, static_cast<int>(files.rlim_cur) - 256);
}

/// Resident memory of this process, in bytes.
std::size_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::vector<std::uint8_t> framed(const std::vector<std::uint8_t>& body) {
    WireWriter w;
    w.u32(static_cast<std::uint32_t>(body.size()));
    w.raw(body);
    return w.take();
}

std::vector<std::uint8_t> helloFrame() {
    WireWriter hello;
    hello.u8(static_cast<std::uint8_t>(net::MessageKind::Hello));
    hello.u32(net::kProtocolVersion);
    return framed(hello.take());
}

/// A loopback address of its own for the n-th attacking machine; the real guest uses 127.0.0.2.
std::string attacker(int n) { return fmt::format("127.1.{}.{}", n / 200, n % 200 + 1); }

/// One raw loopback connection to the host from the given loopback address, written and read
/// without ever waiting.
class RawPeer {
public:
    explicit RawPeer(std::uint16_t port, const std::string& from = "127.0.0.2") {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &source.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Loopback connects complete in the kernel's backlog, whether or not the host accepts yet.
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~RawPeer() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connected() const { return fd_ >= 0; }
    /// Sends what the socket takes now; the bytes it took.
    std::size_t send(const std::vector<std::uint8_t>& bytes, std::size_t from = 0) {
        std::size_t sent = from;
        while (fd_ >= 0 && sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        return sent - from;
    }
    /// Reads what has arrived; the frames it completed. `closed` turns true once the host hung up.
    std::vector<std::vector<std::uint8_t>> read() {
        std::uint8_t chunk[65536];
        for (;;) {
            ssize_t n = fd_ >= 0 ? ::recv(fd_, chunk, sizeof chunk, 0) : 0;
            if (n == 0) closed = true;
            if (n <= 0) break;
            in_.insert(in_.end(), chunk, chunk + n);
        }
        std::vector<std::vector<std::uint8_t>> frames;
        while (in_.size() >= 4) {
            std::uint32_t length = in_[0] | (in_[1] << 8) | (in_[2] << 16) | (static_cast<std::uint32_t>(in_[3]) << 24);
            if (in_.size() < 4 + length) break;
            frames.emplace_back(in_.begin() + 4, in_.begin() + 4 + length);
            in_.erase(in_.begin(), in_.begin() + 4 + length);
        }
        return frames;
    }
    bool closed = false;

private:
    int fd_ = -1;
    std::vector<std::uint8_t> in_;
};

/// A crowd of attacking connections, closed together when the attack ends.
using Crowd = std::vector<std::unique_ptr<RawPeer>>;

/// The body a client answers the welcome with.
std::vector<std::uint8_t> readyFrame(std::uint64_t token) {
    WireWriter ready;
    ready.u8(static_cast<std::uint8_t>(net::MessageKind::Ready));
    ready.u64(token);
    return framed(ready.take());
}

bool listed(ConnectionId connection) {
    auto all = Network::connections();
    return connection != kNoConnection && std::find(all.begin(), all.end(), connection) != all.end();
}

/// A guest's side of joining, one host frame at a time: it says hello and, as the real client does,
/// answers the welcome at once with its token (or, told to, with another or not at all). It is in
/// once the host lists it among the players.
class Joiner {
public:
    enum class Answer { Token, WrongToken, None };
    explicit Joiner(std::uint16_t port, const std::string& from = "127.0.0.2", Answer answer = Answer::Token)
        : peer(port, from), answer_(answer) {
        peer.send(helloFrame());
    }
    /// Reads what the host sent since the last frame.
    void step() {
        for (auto& body : peer.read()) {
            WireReader r(body);
            auto kind = static_cast<net::MessageKind>(r.u8());
            if (kind == net::MessageKind::Refuse) refusal = r.text();
            if (kind != net::MessageKind::Welcome) continue;
            connection = r.i32();
            token = r.u64();
            if (answer_ != Answer::None) peer.send(readyFrame(answer_ == Answer::Token ? token : token + 1));
        }
    }
    /// Answers a welcome held back until now.
    void answerNow() { peer.send(readyFrame(token)); }
    bool welcomed() const { return connection != kNoConnection; }
    bool joined() const { return listed(connection); }
    bool answered() const { return joined() || !refusal.empty() || peer.closed; }
    RawPeer peer;
    ConnectionId connection = kNoConnection;
    std::uint64_t token = 0;
    std::string refusal;

private:
    Answer answer_;
};

/// What a real guest learnt from the host, and how long that took.
struct GuestAnswer {
    bool joined = false;
    std::string refusal;
    double seconds = 0;
    int frames = 0;
};

class HostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Network::stop();
        Time::reset();
        setUpNetScene();
        Network::setPlayerTemplate("Pawn");
        ASSERT_TRUE(Network::host(0));
    }
    void TearDown() override {
        Network::stop();
        Network::setMaxPlayers(net::kDefaultMaxPlayers);
        Network::setPlayerTemplate("");
        Scene::current().clear();
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::frame(1.0f / 60);
    }
    /// The median processor time of one host frame over a short run, in seconds.
    double medianFrameSeconds(int count = 90) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            const double start = workSeconds();
            frames();
            times.push_back(workSeconds() - start);
        }
        std::nth_element(times.begin(), times.begin() + count / 2, times.end());
        return times[count / 2];
    }
    /// A real guest joins while `attack` runs each frame, and waits frame by frame until it is in or
    /// turned away.
    template <class Attack> GuestAnswer realGuestJoins(Attack attack) {
        GuestAnswer answer;
        const double start = workSeconds();
        Joiner guest(Network::port());
        for (; answer.frames < 600 && !guest.answered(); ++answer.frames) {
            attack();
            frames();
            guest.step();
        }
        answer.joined = guest.joined();
        answer.refusal = guest.refusal;
        answer.seconds = workSeconds() - start;
        return answer;
    }
    GuestAnswer realGuestJoins() {
        return realGuestJoins([] {});
    }
    /// The host's frame time stays near what it was before the attack.
    static void expectMemoryKept(std::size_t before, std::size_t limit) {
        const std::size_t after = residentBytes();
        const double grew = after > before ? static_cast<double>(after - before) / (1 << 20) : 0.0;
        std::printf("host memory grew %.1f MiB under attack\n", grew);
        EXPECT_LT(after, before + limit);
    }
    static void expectFrameTimeKept(double quiet, double attacked) {
        std::printf("host frame: %.3f ms quiet, %.3f ms under attack\n", quiet * 1000, attacked * 1000);
        EXPECT_LT(attacked, quiet * 4 + 0.002);
    }
    FaultWatch faults;
};

TEST_F(HostileTest, AHelloCrowdThatNeverReadsGetsNoPlayerAndARealGuestJoinsWhileItIsOn) {
    Network::setMaxPlayers(8, "The island is full");
    const double quiet = medianFrameSeconds();
    const std::size_t memoryBefore = residentBytes();
    Crowd crowd;
    // As from 200 machines, so no rate per machine holds them back: twenty arrive each frame, each
    // saying hello and never reading a byte.
    auto arrive = [&] {
        for (int i = 0; i < 20 && crowd.size() < 200; ++i) {
            crowd.push_back(std::make_unique<RawPeer>(Network::port(), attacker(static_cast<int>(crowd.size()))));
            ASSERT_TRUE(crowd.back()->connected());
            crowd.back()->send(helloFrame());
        }
    };
    for (int i = 0; i < 5; ++i) {
        arrive();
        frames();
    }
    // Halfway through the crowd, a real guest joins as fast as on a quiet island (and leaves).
    GuestAnswer guest = realGuestJoins(arrive);
    EXPECT_TRUE(guest.joined) << guest.refusal;
    EXPECT_LT(guest.seconds, 1.0);
    EXPECT_LT(guest.frames, 10);
    while (crowd.size() < 200) {
        arrive();
        frames();
    }
    frames(60);
    // The guest has left again; none of the crowd plays.
    EXPECT_EQ(Network::connections().size(), 1u);
    EXPECT_EQ(Scene::current().findObjectsOfType<Pawn>().size(), 1u);
    EXPECT_LE(net::state().transport->strangerCount(), StrangerLimits{}.maxLinks);
    expectFrameTimeKept(quiet, medianFrameSeconds());
    expectMemoryKept(memoryBefore, 64u << 20);

    // Another joins with the whole crowd still holding its connections.
    GuestAnswer late = realGuestJoins();
    EXPECT_TRUE(late.joined) << late.refusal;
    EXPECT_LT(late.seconds, 1.0);
    EXPECT_LT(late.frames, 10);
}

TEST_F(HostileTest, OnlyAnsweredWelcomesCountAsPlayersAndTheCapHoldsAtTheAnswer) {
    Network::setMaxPlayers(3, "The island is full");
    auto framesUntil = [&](auto done, std::vector<Joiner*> joiners) {
        for (int i = 0; i < 600 && !done(); ++i) {
            frames();
            for (Joiner* j : joiners) j->step();
        }
        return done();
    };
    // Two are welcomed but hold back their answers: the island still has room for two more.
    Joiner wrong(Network::port(), "127.0.0.3", Joiner::Answer::None);
    Joiner slow(Network::port(), "127.0.0.4", Joiner::Answer::None);
    ASSERT_TRUE(framesUntil([&] { return wrong.welcomed() && slow.welcomed(); }, {&wrong, &slow}));
    EXPECT_EQ(Network::connections().size(), 1u);
    EXPECT_EQ(Scene::current().findObjectsOfType<Pawn>().size(), 1u) << "a player for a mere hello";
    Joiner first(Network::port(), "127.0.0.5");
    ASSERT_TRUE(framesUntil([&] { return first.answered(); }, {&first}));
    EXPECT_TRUE(first.joined());

    // An answer that is not the welcome's token shows the welcome was never read: the connection ends.
    wrong.token ^= 1;
    wrong.answerNow();
    ASSERT_TRUE(framesUntil([&] { return wrong.peer.closed; }, {&wrong}));
    EXPECT_FALSE(wrong.joined());
    Joiner second(Network::port(), "127.0.0.6");
    ASSERT_TRUE(framesUntil([&] { return second.answered(); }, {&second}));
    EXPECT_TRUE(second.joined());

    // The island is full: a newcomer is told so at its hello, and the one welcomed while there was
    // room is told so at its answer.
    Joiner full(Network::port(), "127.0.0.7");
    ASSERT_TRUE(framesUntil([&] { return full.answered(); }, {&full}));
    EXPECT_FALSE(full.welcomed());
    EXPECT_EQ(full.refusal, "The island is full");
    slow.answerNow();
    ASSERT_TRUE(framesUntil([&] { return slow.answered(); }, {&slow}));
    EXPECT_FALSE(slow.joined());
    EXPECT_EQ(slow.refusal, "The island is full");
    EXPECT_EQ(Network::connections().size(), 3u);
    EXPECT_EQ(Scene::current().findObjectsOfType<Pawn>().size(), 3u);
}

TEST_F(HostileTest, WelcomedConnectionsThatNeverAnswerAreHeldAsStrangersAndGoInTime) {
    StrangerLimits limits;
    limits.trustSeconds = 0.3;
    net::state().transport->guardStrangers(limits);
    // More from one machine than it may hold at once, each reading its welcome and never answering.
    std::vector<std::unique_ptr<Joiner>> silent;
    for (int i = 0; i < 12; ++i) {
        silent.push_back(std::make_unique<Joiner>(Network::port(), "127.0.0.3", Joiner::Answer::None));
        frames();
        for (auto& j : silent) j->step();
        EXPECT_LE(net::state().transport->strangerCount(), limits.maxLinksPerAddress);
    }
    EXPECT_GE(std::count_if(silent.begin(), silent.end(), [](auto& j) { return j->welcomed(); }), 8);
    auto allGone = [&] { return std::all_of(silent.begin(), silent.end(), [](auto& j) { return j->peer.closed; }); };
    for (auto start = Clock::now(); !allGone() && secondsSince(start) < 5;) {
        frames();
        for (auto& j : silent) j->step();
    }
    EXPECT_TRUE(allGone()) << "a welcome left unanswered keeps its connection";
    EXPECT_EQ(net::state().transport->strangerCount(), 0u);
    EXPECT_EQ(Network::connections().size(), 1u);
    EXPECT_EQ(Scene::current().findObjectsOfType<Pawn>().size(), 1u);
}

TEST_F(HostileTest, SilentStrangersAreFewAndGiveWayToARealGuest) {
    const double quiet = medianFrameSeconds();
    Crowd crowd;
    for (int i = 0; i < 300; ++i) { // thirty connections from each of ten machines
        crowd.push_back(std::make_unique<RawPeer>(Network::port(), attacker(i % 10)));
        ASSERT_TRUE(crowd.back()->connected());
        if (i % 10 == 9) frames();
    }
    frames(10);
    ASSERT_NE(net::state().transport, nullptr);
    EXPECT_GT(net::state().transport->strangerCount(), 0u);
    EXPECT_LE(net::state().transport->strangerCount(), 10 * StrangerLimits{}.maxLinksPerAddress);
    EXPECT_EQ(Network::connections().size(), 1u);
    expectFrameTimeKept(quiet, medianFrameSeconds());
    GuestAnswer guest = realGuestJoins();
    EXPECT_TRUE(guest.joined) << guest.refusal;
    EXPECT_LT(guest.seconds, 1.0);
}

TEST_F(HostileTest, ParkedAlmostWholeFramesCostTheHostNoMemory) {
    const double quiet = medianFrameSeconds();
    frames(30);
    const std::size_t memoryBefore = residentBytes();
    // A length that promises almost a megabyte, and as much of it as the sockets take.
    std::vector<std::uint8_t> parked(net::kMaxMessageBytes + 2, 0x5a); // all but its last byte
    const auto length = static_cast<std::uint32_t>(net::kMaxMessageBytes - 1);
    for (int i = 0; i < 4; ++i) parked[i] = static_cast<std::uint8_t>(length >> (8 * i));
    Crowd crowd;
    std::vector<std::size_t> sent;
    const int count = crowdSize(1000);
    for (int i = 0; i < count; ++i) { // twenty connections from each of fifty machines
        crowd.push_back(std::make_unique<RawPeer>(Network::port(), attacker(i % 50)));
        ASSERT_TRUE(crowd.back()->connected());
        // A few say hello first, which lets none of them in, then park the frame all the same.
        if (i % 200 == 0) {
            crowd.back()->send(helloFrame());
            frames();
        }
        sent.push_back(crowd.back()->send(parked));
        if (i % 25 == 24) frames();
    }
    for (int round = 0; round < 30; ++round) {
        for (std::size_t i = 0; i < crowd.size(); ++i) sent[i] += crowd[i]->send(parked, sent[i]);
        frames();
    }
    EXPECT_LE(net::state().transport->strangerCount(), StrangerLimits{}.maxLinks);
    EXPECT_EQ(Network::connections().size(), 1u);
    // Strangers, welcomed or not, hold only a hello's worth.
    expectMemoryKept(memoryBefore, 48u << 20);
    expectFrameTimeKept(quiet, medianFrameSeconds());
    GuestAnswer guest = realGuestJoins();
    EXPECT_TRUE(guest.joined) << guest.refusal;
    EXPECT_LT(guest.seconds, 1.0);
}

/// A guarded listener and a link to it, for the deadlines, with short ones.
struct Guarded {
    Transport server;
    std::vector<LinkId> accepted;
    std::vector<ReceivedFrame> frames;
    std::vector<ClosedLink> closed;
    explicit Guarded(double trustSeconds, double frameSeconds) {
        std::string error;
        EXPECT_TRUE(server.listen(0, error)) << error;
        StrangerLimits limits;
        limits.trustSeconds = trustSeconds;
        server.guardStrangers(limits);
        server.setFrameDeadline(frameSeconds);
    }
    void pollFor(double seconds) {
        auto start = Clock::now();
        while (secondsSince(start) < seconds) {
            server.poll(accepted, frames, closed);
            server.flush();
        }
    }
    std::string reasonFor(LinkId link) const {
        for (auto& c : closed)
            if (c.link == link) return c.reason;
        return "";
    }
};

TEST(HostileTransport, StrangersMustBeTrustedAndFramesFinishedInTime) {
    Guarded g(0.2, 0.3);
    RawPeer silent(g.server.listeningPort());
    RawPeer trusted(g.server.listeningPort());
    g.pollFor(0.05);
    ASSERT_EQ(g.accepted.size(), 2u);
    g.server.trust(g.accepted[1]);
    // The trusted peer begins a frame and never ends it.
    trusted.send({10, 0, 0, 0, 1, 2});
    g.pollFor(0.5);
    EXPECT_EQ(g.reasonFor(g.accepted[0]), "did not finish joining within 0.2 s");
    EXPECT_EQ(g.reasonFor(g.accepted[1]), "left a message unfinished for over 0.3 s");
}

TEST(HostileTransport, UnderASteppedClockTheDeadlinesCountTheFramesTime) {
    // Peers stepped in rounds take longer over each round on a busy machine: a joining guest must get
    // the same frames to finish joining however long they take on the wall clock.
    Time::reset();
    Time::setStepped(true);
    Guarded g(0.2, 0.3);
    RawPeer silent(g.server.listeningPort());
    g.pollFor(0.5);
    ASSERT_EQ(g.accepted.size(), 1u);
    EXPECT_EQ(g.reasonFor(g.accepted[0]), "") << "wall-clock time passed, the frames' did not";
    int frames = 0;
    for (; frames < 60 && g.reasonFor(g.accepted[0]).empty(); ++frames) {
        Time::beginFrame(1.0f / 60);
        g.pollFor(0.002);
    }
    EXPECT_EQ(g.reasonFor(g.accepted[0]), "did not finish joining within 0.2 s");
    EXPECT_NEAR(frames, 13, 1) << "0.2 s of sixtieths";
    Time::setStepped(false);
}

TEST(HostileTransport, AStrangersOversizedFrameClosesItAtOnce) {
    Guarded g(5, 30);
    RawPeer big(g.server.listeningPort());
    big.send({0, 0, 1, 0});
    g.pollFor(0.05);
    ASSERT_EQ(g.accepted.size(), 1u);
    EXPECT_EQ(g.reasonFor(g.accepted[0]),
              "sent a frame of 65536 bytes, over the limit of 256 before it finished joining");
}

/// A fake host that answers the hello with a refusal: the joining client is told why it left.
TEST(HostileClient, ARefusedClientLearnsWhy) {
    Network::stop();
    setUpNetScene();
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    std::string reason;
    auto listening = Network::disconnectedFromHost().subscribe([&](const std::string& why) { reason = why; });
    Network::join("127.0.0.1", ntohs(address.sin_port));
    for (int i = 0; i < 20; ++i) Engine::frame(1.0f / 60); // the connect completes and the hello leaves
    int host = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(host, 0);
    WireWriter refuse;
    refuse.u8(static_cast<std::uint8_t>(net::MessageKind::Refuse));
    refuse.text("The island is full");
    auto bytes = framed(refuse.take());
    ASSERT_EQ(::send(host, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    for (int i = 0; i < 600 && reason.empty(); ++i) Engine::frame(1.0f / 60);
    EXPECT_EQ(reason, "The island is full");
    EXPECT_EQ(Network::refusal(), "The island is full");
    EXPECT_FALSE(Network::isActive());
    Network::disconnectedFromHost().unsubscribe(listening);
    ::close(host);
    ::close(listener);
    Scene::current().clear();
}

} // namespace
} // namespace fm::test
