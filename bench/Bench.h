#pragma once
// Figures that scripts/bench prints. Each file registers its own figures with one line; the program
// runs them all and prints "name value unit" per figure.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace fm::bench {

/// Milliseconds of processor time the calling thread has used: a frame timed this way counts its own
/// work, not other programs busy on the machine or the game's workers sharing its core.
inline double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Figure {
    std::string name;
    std::string unit;
    /// One run of the figure, from a fresh start of the program.
    std::function<double()> measure;
    /// How many runs the printed figure is the median of: a figure whose single run a burst of other
    /// programs on a shared machine can spoil whole is run three times.
    int runs = 1;
    /// The value a run returns when it could not measure; any such run makes the figure print it.
    double failed = 999;
};

std::vector<Figure>& figures();
inline bool add(Figure figure) {
    figures().push_back(std::move(figure));
    return true;
}

} // namespace fm::bench
