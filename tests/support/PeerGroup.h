#pragma once
// Several peers in one test: the test process starts child processes that re-run the same test with
// a role (FENMOOR_PEER_ROLE) and settings (FENMOOR_PEER_<NAME>) in their environment, and steps them
// together with itself over real loopback sockets. Each round the parent runs its own frame and then
// tells every child to run one; a child answers with what it reports. After each peer's frame the
// round settles: every peer moves bytes between its sockets and its links' buffers, without stepping,
// until each link's recipient has read all that its sender sent. So every run, idle or loaded, steps
// the same frames with the same messages in the same rounds. Tests wait for conditions, counted in
// rounds, never for wall-clock time. A child that stops answering fails once it has done no work for a
// minute or spent minutes of its own processor time without an answer; how busy the machine is never
// counts, and a child waits for the parent for as long as the parent runs.
//
//     if (peerRole() == "client") { PeerChild& me = PeerChild::get(); ...; me.stepUntil(...); return; }
//     PeerGroup group([] { Engine::frame(1.0f / 60); });
//     group.setSetting("PORT", "1234");
//     group.start("client");
//     EXPECT_TRUE(group.runUntil([&] { return group.reported("client", "joined"); }));
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace fm::test {

struct PeerTraffic;

/// Puts this process on the stepped clock, with the device's date and time pinned, before its game
/// boots. A scenario's host boots its island before its group exists: booted on the wall clock, it
/// would seed its island, its mine and every clock-seeded draw from how long the boot really took,
/// and so play a different island on every run. Each peer calls it; the group and a child do too.
/// FENMOOR_PEER_CLOCK_START=<seconds> starts the clock that much later, to try a scenario on other
/// islands and mines.
void useSteppedClock();

/// The role this process was started with, or empty in the parent.
std::string peerRole();
/// A setting the parent passed to its children (empty when absent).
std::string peerSetting(const std::string& name);

/// The child's side: steps on the parent's word and reports back.
class PeerChild {
public:
    static PeerChild& get();
    /// Waits for the parent's next round and runs one frame. False when the parent has finished.
    bool step();
    /// Steps until `done` holds; false when the parent finished or `maxSteps` ran out first.
    bool stepUntil(const std::function<bool()>& done, int maxSteps = 3000);
    /// Sent to the parent with the answer to the current round.
    void report(const std::string& key, const std::string& value = "1");
    /// Tells the parent this child's part is over; it steps no more.
    void finish();
    /// Whether the frames stepped are drawn (they are unless a scenario says otherwise). Under the test
    /// environment a frame draws nothing anyway, and a picture is drawn when it is read.
    void drawFrames(bool on) { draw_ = on; }
    /// The game seconds each step runs (a sixtieth unless a scenario says otherwise). A long scenario
    /// steps coarser frames, as its host does, to spend fewer rounds on the same game time.
    void frameSeconds(float seconds) { frameSeconds_ = seconds; }

private:
    PeerChild();
    /// Reads the parent's word, answering settlings, until the next round; false when the parent is done.
    bool nextRound();
    void answer();
    int in_ = -1, out_ = -1;
    std::string pending_;
    bool finished_ = false, draw_ = true;
    float frameSeconds_ = 1.0f / 60;
};

/// The parent's side.
class PeerGroup {
public:
    /// `frame` runs the parent's own frame each round.
    explicit PeerGroup(std::function<void()> frame);
    ~PeerGroup();
    void setSetting(const std::string& name, const std::string& value);
    /// Starts a child running the current test as `role`.
    void start(const std::string& role);
    /// One round: the parent's frame, then one frame in every child still running.
    void round();
    /// Runs rounds until `done` holds; false when `maxRounds` ran out first.
    bool runUntil(const std::function<bool()>& done, int maxRounds = 3000);
    /// What a child last reported under `key`, and whether it has.
    bool reported(const std::string& role, const std::string& key) const;
    std::string value(const std::string& role, const std::string& key) const;
    /// Whether the child has finished its part.
    bool finished(const std::string& role) const;
    /// Steps until the child has finished and exited; returns its exit status (-1 when it would not).
    int wait(const std::string& role, int maxRounds = 3000);

private:
    struct Child {
        pid_t pid = -1;
        int toChild = -1, fromChild = -1;
        bool finished = false;
        bool exited = false;
        int status = -1;
        std::map<std::string, std::string> reports;
    };
    void stepChild(const std::string& role, Child& child);
    /// Waits, without stepping anyone, until every byte sent so far has been read by its recipient, and
    /// every discovery datagram sent to a port another peer held has been read there.
    void settle();
    bool datagramsArrived(const std::vector<std::string>& roles, const std::vector<PeerTraffic>& peers);
    void reap(Child& child);
    /// Why a child that stopped answering stopped: its exit status or signal, once it can be reaped.
    std::string whyStopped(Child& child);
    std::function<void()> frame_;
    std::map<std::string, std::string> settings_;
    std::map<std::string, Child> children_;
    // Datagram counts by peer ("" for this process) and port, as last read, and what is due and taken.
    std::map<std::string, std::map<std::uint16_t, std::uint64_t>> datagramsSent_, datagramsRead_;
    std::map<std::uint16_t, std::uint64_t> datagramsDue_, datagramsTaken_;
    std::vector<std::pair<std::string, std::uint16_t>> boundPorts_;
    std::map<std::uint16_t, std::string> linkEnds_;
};

} // namespace fm::test
