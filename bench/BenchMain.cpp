#include "Bench.h"

#include <cstdio>

namespace fm::bench {
std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}
} // namespace fm::bench

int main() {
    for (const auto& figure : fm::bench::figures())
        std::printf("%s %.3f %s\n", figure.name.c_str(), figure.measure(), figure.unit.c_str());
    return 0;
}
