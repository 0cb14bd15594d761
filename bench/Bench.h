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
    std::function<double()> measure;
};

std::vector<Figure>& figures();
inline bool add(Figure figure) {
    figures().push_back(std::move(figure));
    return true;
}

} // namespace fm::bench
