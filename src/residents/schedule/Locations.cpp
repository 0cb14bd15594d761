/*
 * Translates between location numbers and their data names through one table, read by index in one
 * direction and searched in the other.
 */
#include "residents/schedule/Locations.h"

namespace fm {

namespace {
// The position in the table is the enum value, so both must keep the same order; Museum is entry
// 8.
constexpr std::array<std::string_view, kLocationCount> names = {
    "Wonder",      "Exit",         "Market_place", "Johns_Goods",    "Craft_Workshop", "Post_Office", "Cloth_Shop",
    "Weapon_Shop", "Museum",       "Animal_Shop",  "Furniture_Shop", "Plant_Shop",     "Town_Hall",   "Harbour_House",
    "Bank",        "Hair_Dresser", "NPCHouse1",    "NPCHouse2",      "NPCHouse3",      "NPCHouse4",   "JimmysBoat",
    "Telepad",     "Mine",         "Barber",       "Tuckshop",       "BandStand",      "Airport",     "WishingWell",
};
} // namespace

std::string_view locationName(Locations location) {
    const int i = index(location);
    return validLocation(i) ? names[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<Locations> locationNamed(std::string_view name) {
    // The match is exact, including case and underscores.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<Locations>(i);
    return std::nullopt;
}

} // namespace fm
