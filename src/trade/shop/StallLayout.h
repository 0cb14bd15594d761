#pragma once
// StallLayout: what a shop stall is, as authored: its kind and slot, what it may sell (a fixed item,
// a weighted table or a filter over the catalogue), how it sells (by the piece, five for one, for
// permit points, at a multiple of the value) and where in an interior it stands. The layouts of all
// interiors are data of the ShopManager (data/trade/shops.json).
#include "engine/core/Fields.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

/// The twelve kinds of stall; each has its own array of slots.
enum class StallType : std::int32_t {
    JohnsGoods = 0,
    Clothing,
    Furniture,
    Weapon,
    Animal,
    Plants,
    Crafting,
    Museum,
    Jimmy,
    Tuckshop,
    Marketplace,
    Airport,
};
constexpr int kStallKinds = 12;

struct StallRules {
    StallType myStallType = StallType::JohnsGoods;
    /// The slot within the kind's array; -1 for a stall that is not shared between peers.
    int shopStallNo = -1;
    /// A fixed item offered every day (by key).
    std::string onlySells;
    /// A table the day's item is drawn from: item keys and their weights, index for index.
    std::vector<std::string> canSell;
    std::vector<float> canSellWeights;
    /// The buyer picks an amount and pays per piece; or one purchase gives five pieces.
    bool gives10 = false, gives5 = false;
    bool disapearwhenBuy = true;
    bool hatsOnly = false, faceAccessoriesOnly = false, shirtOnly = false, pantsOnly = false, shoesOnly = false,
         furnitureOnly = false, furnitureOnTop = false, flooringOnly = false, wallPaperOnly = false,
         recipesOnly = false, sellsSeasonsCrops = false;
    bool usesPermitPoints = false;
    int priceMultiplier = 1;
    /// A stall's own buying conversation, and what the sign says while its keeper is away.
    std::string uniqueConvo, closedConvo;
    /// On a market stand: the visiting resident whose stand this is (-1 for any).
    int onlyForVisitor = -1;
    /// An animal stall: the farm animal's template, shown standing on the stall and sold in its box.
    std::string sellsAnimal;
    /// The floating picture (a template) shown for goods that have no display of their own, such as
    /// recipes, wallpaper and flooring; empty shows the item's model.
    std::string spriteDrop;
    /// A clothes stall's second copy of its display, such as a standing mirror behind it (a template).
    std::string copyTo;
    /// Where that copy stands and how it is turned, in the stall's own space.
    glm::vec3 copyToAt{0, 0, 0.55f};
    float copyToYaw = 0;
    FIELDS(myStallType, shopStallNo, onlySells, canSell, canSellWeights, gives10, gives5, disapearwhenBuy, hatsOnly,
           faceAccessoriesOnly, shirtOnly, pantsOnly, shoesOnly, furnitureOnly, furnitureOnTop, flooringOnly,
           wallPaperOnly, recipesOnly, sellsSeasonsCrops, usesPermitPoints, priceMultiplier, uniqueConvo, closedConvo,
           onlyForVisitor, sellsAnimal, spriteDrop, copyTo, copyToAt, copyToYaw)

    bool sellsClothing() const { return hatsOnly || faceAccessoriesOnly || shirtOnly || pantsOnly || shoesOnly; }
    bool filtered() const { return sellsClothing() || furnitureOnly; }
};

/// One stall in a room: where it stands (in the room's own space) and what it is.
struct StallPlacement {
    glm::vec3 position{0};
    float yaw = 0;
    StallRules stall;
    FIELDS(position, yaw, stall)
};

/// The stalls of one interior, by the work place (`Locations`) the interior is for.
struct InteriorStalls {
    int location = 0;
    /// The display stand each stall stands on (a template name).
    std::string stand = "StallStand";
    std::vector<StallPlacement> stalls;
    FIELDS(location, stand, stalls)
};

} // namespace fm
