#include "engine/navigation/Navigation.h"

#include <array>

namespace fm {
namespace {
struct AreaTable {
    std::array<std::string, NavAreas::count> names;
    std::array<float, NavAreas::count> costs;
    AreaTable() { fill(); }
    void fill() {
        names = {};
        costs.fill(1);
        const char* builtIn[] = {"Walkable", "Not Walkable", "Jump",          "Water",  "Path",
                                 "Gate",     "Entrance",     "Small Animals", "Animals"};
        for (int i = 0; i < int(std::size(builtIn)); ++i) names[i] = builtIn[i];
        costs[NavAreas::jump] = 2;
    }
};
AreaTable& table() {
    static AreaTable t;
    return t;
}
bool inRange(int area) { return area >= 0 && area < NavAreas::count; }
} // namespace

int NavAreas::byName(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (table().names[i] == name) return i;
    return -1;
}
std::string_view NavAreas::name(int area) { return inRange(area) ? std::string_view(table().names[area]) : ""; }
void NavAreas::setName(int area, std::string name) {
    if (inRange(area)) table().names[area] = std::move(name);
}
float NavAreas::cost(int area) { return inRange(area) ? table().costs[area] : 1; }
void NavAreas::setCost(int area, float cost) {
    if (inRange(area)) table().costs[area] = cost < 1e-3f ? 1e-3f : cost;
}
unsigned NavAreas::mask(std::initializer_list<std::string_view> names) {
    unsigned m = 0;
    for (auto n : names) m |= bit(byName(n));
    return m;
}
void NavAreas::reset() { table().fill(); }

float NavPath::length() const {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

} // namespace fm
