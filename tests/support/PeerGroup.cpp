#include "support/PeerGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/net/Transport.h"
#include "engine/platform/Platform.h"
#include "support/FrameTrace.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fm::test {

/// One peer's counters, as its traffic line tells them.
struct PeerTraffic {
    std::uint16_t listening = 0;
    std::vector<LinkTraffic> links;
    DiscoveryTraffic datagrams;
};

namespace {
// Fault detectors for a child that should answer. Both count the child's own work, not the wall clock,
// so a busy machine that gives the child a small share of its cores never trips them: a child answers a
// round in a fraction of a second of its own processor time and boots an island in seconds of it.
// Stuck in a loop: this much processor time spent without an answer.
constexpr double kAnswerCpuSeconds = 180;
// Stuck waiting: this long with no processor time spent at all.
constexpr double kIdleSeconds = 60;
// The same for a settling: the bytes of one round are on their way for milliseconds.
constexpr auto kSettleCap = std::chrono::seconds(20);

std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void writeAll(int fd, const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

/// Processor seconds a process (all its threads) has used, or a negative value once it is gone.
double cpuSeconds(pid_t pid) {
    std::FILE* f = std::fopen(fmt::format("/proc/{}/stat", pid).c_str(), "r");
    if (!f) return -1;
    char buffer[1024];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[n] = 0;
    // The fields after the command name, which is in parentheses and may hold spaces.
    const char* rest = std::strrchr(buffer, ')');
    if (!rest) return -1;
    char state = 0;
    unsigned long long user = 0, system = 0;
    if (std::sscanf(rest + 1, " %c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &state, &user, &system) != 3 ||
        state == 'Z')
        return -1;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

/// Whether a peer that has not answered yet should still be waited for: as long as it works and has not
/// spent more of its own processor time than any answer takes, however long that takes on the wall clock.
class Patience {
public:
    explicit Patience(pid_t peer) : peer_(peer), start_(cpuSeconds(peer)), last_(start_) {}
    bool keepWaiting() {
        const double now = cpuSeconds(peer_);
        if (now < 0) return false;
        const auto wall = std::chrono::steady_clock::now();
        if (now > last_) {
            last_ = now;
            lastWork_ = wall;
        }
        if (now - start_ > kAnswerCpuSeconds) {
            why_ = fmt::format(" (it spent {:.0f} s of processor time without answering)", now - start_);
            return false;
        }
        if (std::chrono::duration<double>(wall - lastWork_).count() > kIdleSeconds) {
            why_ = fmt::format(" (it did no work for {:.0f} s)", kIdleSeconds);
            return false;
        }
        return true;
    }
    const std::string& why() const { return why_; }

private:
    pid_t peer_;
    double start_, last_;
    std::chrono::steady_clock::time_point lastWork_ = std::chrono::steady_clock::now();
    std::string why_;
};

/// Reads one line; false at end of file, or when `patience` gives up on the writer (with no patience,
/// the writer is waited for until it ends).
bool readLine(int fd, std::string& line, Patience* patience = nullptr) {
    line.clear();
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, patience ? 500 : -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return false;
        if (ready == 0) {
            if (patience->keepWaiting()) continue;
            return false;
        }
        char c;
        ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (c == '\n') return true;
        line += c;
    }
}

/// This process's traffic as one line: its listening port, then each link's ports and counters, then
/// its discovery datagrams sent (s) and read (r) by port and the ports its discovery sockets hold (b).
std::string trafficLine() {
    std::string line = "traffic " + std::to_string(Network::port());
    for (const LinkTraffic& t : Network::traffic())
        line += " " + std::to_string(t.localPort) + ":" + std::to_string(t.remotePort) + ":" +
                std::to_string(t.queued) + ":" + std::to_string(t.read) + ":" + std::to_string(int(t.connecting)) +
                ":" + std::to_string(int(t.closing));
    const DiscoveryTraffic d = Discovery::traffic();
    for (auto [port, n] : d.sentTo) line += " s" + std::to_string(port) + "=" + std::to_string(n);
    for (auto [port, n] : d.readOn) line += " r" + std::to_string(port) + "=" + std::to_string(n);
    for (std::uint16_t port : d.bound) line += " b" + std::to_string(port);
    return line;
}

void pumpAll() {
    Network::pumpTraffic();
    Discovery::pump();
}

PeerTraffic parseTraffic(const std::string& line) {
    PeerTraffic out;
    std::istringstream in(line);
    std::string word;
    in >> word >> out.listening;
    while (in >> word) {
        unsigned port = 0;
        unsigned long long n = 0;
        if (word[0] == 's' || word[0] == 'r') {
            if (std::sscanf(word.c_str() + 1, "%u=%llu", &port, &n) == 2)
                (word[0] == 's' ? out.datagrams.sentTo : out.datagrams.readOn)[static_cast<std::uint16_t>(port)] = n;
            continue;
        }
        if (word[0] == 'b') {
            if (std::sscanf(word.c_str() + 1, "%u", &port) == 1)
                out.datagrams.bound.push_back(static_cast<std::uint16_t>(port));
            continue;
        }
        LinkTraffic t;
        unsigned local = 0, remote = 0;
        int connecting = 0, closing = 0;
        unsigned long long queued = 0, read = 0;
        if (std::sscanf(word.c_str(), "%u:%u:%llu:%llu:%d:%d", &local, &remote, &queued, &read, &connecting,
                        &closing) != 6)
            continue;
        t.localPort = static_cast<std::uint16_t>(local);
        t.remotePort = static_cast<std::uint16_t>(remote);
        t.queued = queued;
        t.read = read;
        t.connecting = connecting != 0;
        t.closing = closing != 0;
        out.links.push_back(t);
    }
    return out;
}

/// Whether every byte any peer has sent has been read by its recipient. A link whose other end no peer
/// reports is settled, unless it leads to a peer's listener (a join the host has yet to accept), or its
/// other end belonged to a peer still stepping (which closed it: the close has yet to arrive), or it is
/// still connecting; a closing link has nothing more to wait for. `ends` names, by port, the peer
/// whose link last had that port at its end.
bool linksAgreed(const std::vector<std::string>& roles, const std::vector<PeerTraffic>& peers,
                 const std::map<std::uint16_t, std::string>& ends) {
    std::set<std::uint16_t> listeners;
    for (const PeerTraffic& p : peers)
        if (p.listening) listeners.insert(p.listening);
    for (std::size_t i = 0; i < peers.size(); ++i)
        for (const LinkTraffic& link : peers[i].links) {
            if (link.closing) continue;
            if (link.connecting) return false;
            const LinkTraffic* other = nullptr;
            for (std::size_t j = 0; j < peers.size() && !other; ++j)
                for (const LinkTraffic& candidate : peers[j].links)
                    if (j != i && candidate.localPort == link.remotePort && candidate.remotePort == link.localPort) {
                        other = &candidate;
                        break;
                    }
            if (!other) {
                if (listeners.count(link.remotePort)) return false;
                const auto end = ends.find(link.remotePort);
                if (end != ends.end() && std::find(roles.begin(), roles.end(), end->second) != roles.end())
                    return false;
                continue;
            }
            if (!other->closing && other->read != link.queued) return false;
        }
    return true;
}

} // namespace

void useSteppedClock() {
    Time::setStepped(true);
    // The same date as a single-peer game's, on every peer.
    Platform::setLocalTime(2026, 6, 15, 9);
    static bool started = false;
    if (started) return;
    started = true;
    if (const double later = std::atof(envOr("FENMOOR_PEER_CLOCK_START").c_str()); later > 0)
        Time::beginFrame(static_cast<float>(later));
}

std::string peerRole() { return envOr("FENMOOR_PEER_ROLE"); }
std::string peerSetting(const std::string& name) { return envOr(("FENMOOR_PEER_" + name).c_str()); }

// --- Child

PeerChild& PeerChild::get() {
    static PeerChild child;
    return child;
}

PeerChild::PeerChild() {
    useSteppedClock();
    in_ = std::atoi(envOr("FENMOOR_PEER_IN_FD").c_str());
    out_ = std::atoi(envOr("FENMOOR_PEER_OUT_FD").c_str());
}

bool PeerChild::nextRound() {
    std::string line;
    // The parent may be busy for long with its own game or another peer; it is waited for until it ends.
    while (readLine(in_, line)) {
        if (line == "step") return true;
        if (line != "settle") return false;
        pumpAll();
        writeAll(out_, trafficLine() + "\n");
    }
    return false;
}

bool PeerChild::step() {
    if (finished_) return false;
    if (!nextRound()) {
        finished_ = true;
        return false;
    }
    Engine::frame(frameSeconds_, draw_);
    traceFrame();
    answer();
    return true;
}

bool PeerChild::stepUntil(const std::function<bool()>& done, int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
        if (done()) return true;
        if (!step()) return false;
    }
    return done();
}

void PeerChild::report(const std::string& key, const std::string& value) { pending_ += key + "=" + value + "\n"; }

void PeerChild::answer() {
    writeAll(out_, pending_ + "done\n");
    pending_.clear();
}

void PeerChild::finish() {
    if (finished_) return;
    // Wait for the round in progress so the reports and the end travel together.
    if (nextRound()) writeAll(out_, pending_ + "end\n");
    pending_.clear();
    finished_ = true;
}

// --- Parent

PeerGroup::PeerGroup(std::function<void()> frame) : frame_(std::move(frame)) { useSteppedClock(); }

PeerGroup::~PeerGroup() {
    for (auto& [role, child] : children_) {
        if (child.toChild >= 0) ::close(child.toChild);
        if (child.fromChild >= 0) ::close(child.fromChild);
        if (!child.exited && child.pid > 0) {
            ::kill(child.pid, SIGTERM);
            ::waitpid(child.pid, nullptr, 0);
        }
    }
}

void PeerGroup::setSetting(const std::string& name, const std::string& value) { settings_[name] = value; }

void PeerGroup::start(const std::string& role) {
    int down[2], up[2];
    // Close-on-exec, so no child inherits another's pipes; each child clears it on its own two ends.
    ASSERT_EQ(::pipe2(down, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(up, O_CLOEXEC), 0);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::fcntl(down[0], F_SETFD, 0);
        ::fcntl(up[1], F_SETFD, 0);
        ::setenv("FENMOOR_PEER_ROLE", role.c_str(), 1);
        ::setenv("FENMOOR_PEER_IN_FD", std::to_string(down[0]).c_str(), 1);
        ::setenv("FENMOOR_PEER_OUT_FD", std::to_string(up[1]).c_str(), 1);
        for (auto& [name, value] : settings_) ::setenv(("FENMOOR_PEER_" + name).c_str(), value.c_str(), 1);
        char self[4096];
        ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) ::_exit(127);
        self[n] = 0;
        ::execl(self, self, filter.c_str(), "--gtest_brief=1", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(down[0]);
    ::close(up[1]);
    Child& child = children_[role];
    child.pid = pid;
    child.toChild = down[1];
    child.fromChild = up[0];
}

void PeerGroup::stepChild(const std::string& role, Child& child) {
    if (child.finished) return;
    writeAll(child.toChild, "step\n");
    std::string line;
    Patience patience(child.pid);
    for (;;) {
        if (!readLine(child.fromChild, line, &patience)) {
            ADD_FAILURE() << "peer " << role << " stopped answering" << patience.why() << whyStopped(child);
            child.finished = true;
            return;
        }
        if (line == "done") return;
        if (line == "end") {
            child.finished = true;
            return;
        }
        auto eq = line.find('=');
        if (eq != std::string::npos) child.reports[line.substr(0, eq)] = line.substr(eq + 1);
    }
}

void PeerGroup::settle() {
    const auto cap = std::chrono::steady_clock::now() + kSettleCap;
    for (int attempt = 0;; ++attempt) {
        std::vector<PeerTraffic> peers;
        std::vector<std::string> roles;
        pumpAll();
        peers.push_back(parseTraffic(trafficLine()));
        roles.emplace_back();
        for (auto& [role, child] : children_) {
            if (child.finished) continue;
            writeAll(child.toChild, "settle\n");
            std::string line;
            Patience patience(child.pid);
            if (!readLine(child.fromChild, line, &patience) || line.rfind("traffic ", 0) != 0) {
                ADD_FAILURE() << "peer " << role << " stopped answering while the round settled" << patience.why()
                              << whyStopped(child);
                child.finished = true;
                continue;
            }
            peers.push_back(parseTraffic(line));
            roles.push_back(role);
        }
        const bool done = datagramsArrived(roles, peers) && linksAgreed(roles, peers, linkEnds_);
        for (std::size_t i = 0; i < peers.size(); ++i)
            for (const LinkTraffic& link : peers[i].links)
                if (link.localPort) linkEnds_[link.localPort] = roles[i];
        if (done) return;
        if (std::chrono::steady_clock::now() > cap) {
            ADD_FAILURE() << "the peers' bytes of a round were not all read within "
                          << std::chrono::duration_cast<std::chrono::seconds>(kSettleCap).count() << " s";
            return;
        }
        // The bytes are in flight between two processes: let the machine carry them.
        if (attempt > 4) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool PeerGroup::datagramsArrived(const std::vector<std::string>& roles, const std::vector<PeerTraffic>& peers) {
    // A datagram counts as due when a peer other than its sender held its port at the last settling:
    // nobody else has run since, so it was there to be received. One sent to a port nobody held is lost,
    // as it would be on a real network.
    for (std::size_t i = 0; i < peers.size(); ++i) {
        const std::string& role = roles[i];
        for (auto [port, n] : peers[i].datagrams.sentTo) {
            std::uint64_t& last = datagramsSent_[role][port];
            const std::uint64_t sent = n - std::min(n, last);
            last = n;
            const bool heldByAnother = std::any_of(boundPorts_.begin(), boundPorts_.end(), [&](const auto& held) {
                return held.second == port && held.first != role;
            });
            if (heldByAnother) datagramsDue_[port] += sent;
        }
        for (auto [port, n] : peers[i].datagrams.readOn) {
            std::uint64_t& last = datagramsRead_[role][port];
            datagramsTaken_[port] += n - std::min(n, last);
            last = n;
        }
    }
    for (auto [port, due] : datagramsDue_)
        if (datagramsTaken_[port] < due) return false;
    boundPorts_.clear();
    for (std::size_t i = 0; i < peers.size(); ++i)
        for (std::uint16_t port : peers[i].datagrams.bound) boundPorts_.emplace_back(roles[i], port);
    return true;
}

void PeerGroup::round() {
    // Every peer's frame starts with everything sent before it already read, whatever the load: the
    // same messages reach the same frames in every run.
    frame_();
    traceFrame();
    settle();
    for (auto& [role, child] : children_) {
        if (child.finished) continue;
        stepChild(role, child);
        settle();
    }
}

bool PeerGroup::runUntil(const std::function<bool()>& done, int maxRounds) {
    for (int i = 0; i < maxRounds; ++i) {
        if (done()) return true;
        round();
    }
    return done();
}

bool PeerGroup::reported(const std::string& role, const std::string& key) const {
    auto it = children_.find(role);
    return it != children_.end() && it->second.reports.count(key) > 0;
}

std::string PeerGroup::value(const std::string& role, const std::string& key) const {
    auto it = children_.find(role);
    if (it == children_.end()) return {};
    auto r = it->second.reports.find(key);
    return r == it->second.reports.end() ? std::string() : r->second;
}

bool PeerGroup::finished(const std::string& role) const {
    auto it = children_.find(role);
    return it == children_.end() || it->second.finished;
}

void PeerGroup::reap(Child& child) {
    if (child.exited) return;
    int status = 0;
    if (::waitpid(child.pid, &status, WNOHANG) == child.pid) {
        child.exited = true;
        child.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
}

std::string PeerGroup::whyStopped(Child& child) {
    // A child whose pipe closed has usually just exited: give it a moment to be reaped, so a crash
    // names its signal instead of leaving only a silent end of file.
    for (int i = 0; i < 50 && !child.exited; ++i) {
        reap(child);
        if (!child.exited) ::usleep(100 * 1000);
    }
    if (!child.exited) return " (it is still running, but sent nothing)";
    if (child.status >= 128) {
        const int signal = child.status - 128;
        const char* name = ::strsignal(signal);
        return " (it was ended by signal " + std::to_string(signal) + (name ? std::string(": ") + name : "") + ")";
    }
    return " (it exited with status " + std::to_string(child.status) + ")";
}

int PeerGroup::wait(const std::string& role, int maxRounds) {
    auto it = children_.find(role);
    if (it == children_.end()) return -1;
    Child& child = it->second;
    // Keep stepping everyone (the parent included) while the child winds down.
    for (int i = 0; i < maxRounds && !child.exited; ++i) {
        if (child.finished) {
            int status = 0;
            if (::waitpid(child.pid, &status, 0) == child.pid) {
                child.exited = true;
                child.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            break;
        }
        round();
        reap(child);
    }
    return child.exited ? child.status : -1;
}

} // namespace fm::test
