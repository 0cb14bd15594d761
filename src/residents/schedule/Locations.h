#pragma once
// Locations: where a resident's plan sends it in an hour. Every value but Wonder (roam) and Exit
// (leave the building it is in) names a place; the building values index the town's table of
// registered floors (TownManager::allShopFloors). Definitions name them; templates give the number.
#include <array>
#include <optional>
#include <string_view>

namespace fm {

enum class Locations : int {
    Wonder = 0,
    Exit = 1,
    Market_place = 2,
    Johns_Goods = 3,
    Craft_Workshop = 4,
    Post_Office = 5,
    Cloth_Shop = 6,
    Weapon_Shop = 7,
    Museum = 8,
    Animal_Shop = 9,
    Furniture_Shop = 10,
    Plant_Shop = 11,
    Town_Hall = 12,
    Harbour_House = 13,
    Bank = 14,
    Hair_Dresser = 15,
    NPCHouse1 = 16,
    NPCHouse2 = 17,
    NPCHouse3 = 18,
    NPCHouse4 = 19,
    JimmysBoat = 20,
    Telepad = 21,
    Mine = 22,
    Barber = 23,
    Tuckshop = 24,
    BandStand = 25,
    Airport = 26,
    WishingWell = 27,
};

constexpr int kLocationCount = 28;

/// The data names of the locations, by number.
std::string_view locationName(Locations location);
/// The location of a data name; none for an unknown name.
std::optional<Locations> locationNamed(std::string_view name);
inline int index(Locations l) { return static_cast<int>(l); }
inline bool validLocation(int value) { return value >= 0 && value < kLocationCount; }

} // namespace fm
