#include "Bench.h"
#include "engine/core/Time.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace fm::bench {
std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}
} // namespace fm::bench

namespace {

/// Runs one figure once in a program of its own (this one started again), so that nothing an earlier
/// figure or run left behind in this one (objects, caches, threads, sockets) weighs on it: each run
/// starts as a player's game does. The value it printed, or NaN when it printed none.
double inOwnProgram(const std::string& name) {
    int fds[2];
    if (pipe(fds) != 0) return NAN;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char self[] = "/proc/self/exe", once[] = "--once";
    std::vector<char> figure(name.begin(), name.end());
    figure.push_back('\0');
    char* argv[] = {self, once, figure.data(), nullptr};
    pid_t child = -1;
    const bool started = posix_spawn(&child, self, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string heard;
    char buffer[256];
    for (ssize_t n; started && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        heard.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return NAN;
    double value = NAN;
    return std::sscanf(heard.c_str(), "%lf", &value) == 1 ? value : NAN;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

// With names given, only those figures run. Each run of a figure is a program of its own; "--once NAME"
// is that program, printing the bare value of one run.
int main(int argc, char** argv) {
    auto& all = fm::bench::figures();
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
        for (const auto& figure : all)
            if (figure.name == argv[2]) {
                std::printf("%.6f\n", figure.measure());
                return 0;
            }
        return 1;
    }
    // The fishing figure's guest is this program too, started with that figure's name: it plays its
    // part where it was started.
    const bool guest = std::getenv("FENMOOR_BENCH_NETTER") != nullptr;
    for (const auto& figure : all) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) wanted = wanted || figure.name == argv[i];
        if (!wanted) continue;
        double value = figure.failed;
        if (guest) {
            // Each figure starts on the wall clock, whatever the one before left set.
            fm::Time::setStepped(false);
            value = figure.measure();
        } else {
            std::vector<double> runs;
            for (int i = 0; i < std::max(figure.runs, 1); ++i) {
                const double run = inOwnProgram(figure.name);
                // A run that failed makes the figure fail: a median must not hide it.
                if (std::isnan(run) || run == figure.failed) {
                    runs.clear();
                    break;
                }
                runs.push_back(run);
            }
            if (!runs.empty()) value = median(runs);
        }
        std::printf("%s %.3f %s\n", figure.name.c_str(), value, figure.unit.c_str());
        std::fflush(stdout);
    }
    return 0;
}
