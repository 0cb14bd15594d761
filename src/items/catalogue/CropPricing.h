#pragma once
// CropPricing: what a seed's growth stages tell the catalogue. A tilled crop's harvest is priced from
// the seed's value and how it grows, and a seed describes its growing in words when a resident
// offers it. The facts come from the tile object the seed places.
#include <array>
#include <optional>
#include <string>

namespace fm {

struct InventoryItem;

/// The growth facts of a seed's placed object that pricing and the description need.
struct CropFacts {
    int stages = 0;
    bool needsTilledSoil = false;
    bool diesOnHarvest = false;
    bool buried = false;
    bool walkable = true;
    bool canGrowInTilledWater = false;
    /// The shops' seed stalls may stock it.
    bool canAppearInShops = true;
    /// Summer, autumn, winter, spring.
    std::array<bool, 4> seasons{true, true, true, true};
    int harvestSpots = 0;
    int harvestItem = -1;
    int takeOrAddFromStateOnHarvest = 0;
    /// A spreading crop names the object it spreads into; its stages and harvest.
    bool spreads = false;
    int spreadStages = 0, spreadHarvestSpots = 0, spreadHarvestItem = -1;

    bool growsAllYear() const { return seasons[0] && seasons[1] && seasons[2] && seasons[3]; }
};

class CropPricing {
public:
    /// The harvest item's new value, or none when the crop leaves it as authored (not tilled, or a
    /// non-spreading crop with no harvest spots, which has nothing to divide the price among).
    static std::optional<int> harvestValue(const CropFacts& crop, int seedValue);
    /// The growing description; `cropName` is the display name of the harvest item ("" when none). Food,
    /// and a wild plant that yields no harvest (a sapling), say nothing.
    static std::string describe(const CropFacts& crop, const std::string& cropName, bool isFood);
    /// The facts of the object a seed places, when the world's rules know them.
    static std::optional<CropFacts> factsOf(const InventoryItem& seed);
};

} // namespace fm
