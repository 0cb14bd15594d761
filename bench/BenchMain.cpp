#include "Bench.h"
#include "engine/core/Time.h"

#include <cstdio>

namespace fm::bench {
std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}
} // namespace fm::bench

// With names given, only those figures run.
int main(int argc, char** argv) {
    for (const auto& figure : fm::bench::figures()) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) wanted = wanted || figure.name == argv[i];
        if (!wanted) continue;
        // Each figure starts on the wall clock, whatever the one before left set.
        fm::Time::setStepped(false);
        std::printf("%s %.3f %s\n", figure.name.c_str(), figure.measure(), figure.unit.c_str());
    }
    return 0;
}
