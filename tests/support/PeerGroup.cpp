#include "support/PeerGroup.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fm::test {
namespace {
// Generous: a child booting the game on a machine busy with a full test run can take minutes over one answer.
constexpr int kAnswerTimeoutMs = 240000;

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

/// Reads one line; false at end of file or when nothing comes within the timeout.
bool readLine(int fd, std::string& line, int timeoutMs) {
    line.clear();
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char c;
        ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (c == '\n') return true;
        line += c;
    }
}
} // namespace

std::string peerRole() { return envOr("FENMOOR_PEER_ROLE"); }
std::string peerSetting(const std::string& name) { return envOr(("FENMOOR_PEER_" + name).c_str()); }

// --- Child

PeerChild& PeerChild::get() {
    static PeerChild child;
    return child;
}

PeerChild::PeerChild() {
    in_ = std::atoi(envOr("FENMOOR_PEER_IN_FD").c_str());
    out_ = std::atoi(envOr("FENMOOR_PEER_OUT_FD").c_str());
}

bool PeerChild::step() {
    if (finished_) return false;
    std::string line;
    if (!readLine(in_, line, kAnswerTimeoutMs) || line != "step") {
        finished_ = true;
        return false;
    }
    Engine::frame(1.0f / 60, draw_);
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
    std::string line;
    if (readLine(in_, line, kAnswerTimeoutMs)) writeAll(out_, pending_ + "end\n");
    pending_.clear();
    finished_ = true;
}

// --- Parent

PeerGroup::PeerGroup(std::function<void()> frame) : frame_(std::move(frame)) {}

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
    for (;;) {
        if (!readLine(child.fromChild, line, kAnswerTimeoutMs)) {
            ADD_FAILURE() << "peer " << role << " stopped answering";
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

void PeerGroup::round() {
    frame_();
    for (auto& [role, child] : children_) stepChild(role, child);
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
