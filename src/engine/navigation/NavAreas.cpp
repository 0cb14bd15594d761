/*
 * Keeps one table of area names and path costs, filled with defaults on first use and shared by
 * the static functions. Renaming or changing a cost lasts until a reset fills the table again.
 */
#include "engine/navigation/Navigation.h"

#include "engine/core/SlotNames.h"

#include <array>

namespace fm {
namespace {
struct AreaTable {
    SlotNames<NavAreas::count> names;
    std::array<float, NavAreas::count> costs;
    AreaTable() { fill(); }
    void fill() {
        names = {};
        // Clears earlier edits too, because a reset runs this on a table already in use.
        costs.fill(1);
        const char* builtIn[] = {"Walkable", "Not Walkable", "Jump",          "Water",  "Path",
                                 "Gate",     "Entrance",     "Small Animals", "Animals"};
        for (int i = 0; i < int(std::size(builtIn)); ++i) names.rename(i, builtIn[i]);
        costs[NavAreas::jump] = 2;
    }
};
AreaTable& table() {
    static AreaTable t;
    return t;
}
bool inRange(int area) { return area >= 0 && area < NavAreas::count; }
} // namespace

int NavAreas::byName(std::string_view name) { return table().names.byName(name); }
std::string_view NavAreas::name(int area) { return table().names.name(area); }
void NavAreas::setName(int area, std::string name) { table().names.rename(area, std::move(name)); }
// An area out of range reads as the default cost 1, and setting its cost does nothing.
float NavAreas::cost(int area) { return inRange(area) ? table().costs[area] : 1; }
void NavAreas::setCost(int area, float cost) {
    // Costs stay at 0.001 or more, so a zero or negative one is raised to that.
    if (inRange(area)) table().costs[area] = cost < 1e-3f ? 1e-3f : cost;
}
unsigned NavAreas::mask(std::initializer_list<std::string_view> names) { return table().names.mask(names); }
void NavAreas::reset() { table().fill(); }

float NavPath::length() const {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

} // namespace fm
