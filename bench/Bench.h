#pragma once
// Figures that scripts/bench prints. Each file registers its own figures with one line; the program
// runs them all and prints "name value unit" per figure.
#include <functional>
#include <string>
#include <vector>

namespace fm::bench {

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
