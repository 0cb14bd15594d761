/*
 * Gathers growth facts from the tile object a seed places, then derives a harvest price and a
 * spoken description from them. Only the gathering step reads the world and the catalogue; pricing
 * and wording work purely on the facts handed in. A spreading crop takes its own branch in both,
 * using the stages and harvest of the object it spreads into.
 */
#include "items/catalogue/CropPricing.h"

#include "engine/math/Maths.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace fm {
namespace {

std::string highlight(const std::string& text) { return "<color=#2f8f9d>" + text + "</color>"; }
std::string itemColour(const std::string& text) { return "<color=#e8654f>" + text + "</color>"; }

std::string seasonPhrase(const CropFacts& crop) {
    if (crop.growsAllYear()) return highlight("all year");
    // Same order as CropFacts::seasons; summer and winter alone give "during Summer & Winter",
    // with each name coloured.
    static const char* names[] = {"Summer", "Autumn", "Winter", "Spring"};
    std::string out;
    for (int s = 0; s < 4; ++s) {
        if (!crop.seasons[static_cast<std::size_t>(s)]) continue;
        if (!out.empty()) out += " & ";
        out += highlight(names[s]);
    }
    return "during " + out;
}

// Three of "Tomato" become "Tomatoes" and three of "Carrot" become "Carrots"; a count of 0 or 1
// keeps the name.
std::string plural(const std::string& name, int count) {
    if (count <= 1 || name.empty()) return name;
    return name + (name.back() == 'o' ? "es" : "s");
}

} // namespace

std::optional<int> CropPricing::harvestValue(const CropFacts& crop, int seedValue) {
    if (!crop.needsTilledSoil || crop.stages <= 0) return std::nullopt;
    const float v = static_cast<float>(seedValue);
    if (crop.spreads) {
        // Whole-number halving: 6 and 5 stages give 5, so a seed worth 20 yields (5 + 2) * 20 =
        // 140. This returns before the all-year reduction, which spreading crops therefore never
        // get.
        const int half = (crop.stages + crop.spreadStages) / 2;
        return math::roundHalfEven((static_cast<float>(half) + 2.0f) * v);
    }
    // Also guards the divisions by h below.
    if (crop.harvestSpots <= 0) return std::nullopt;
    const float h = static_cast<float>(crop.harvestSpots);
    int value = 0;
    if (crop.diesOnHarvest) {
        // The stage factor is rounded before it multiplies the price: 6 stages give 4.46, so 4,
        // and a seed worth 50 with 2 harvest spots gives 4 * 50 / 2 = 100.
        const float perStage = static_cast<float>(math::roundHalfEven(static_cast<float>(crop.stages) / 2.3f + 1.85f));
        value = math::roundHalfEven(perStage * v / h);
    } else {
        // Growing time plays no part for a crop that survives its harvest: a seed worth 100 with 3
        // spots gives 43.
        value = math::roundHalfEven(v * 1.3f / h);
    }
    // Applied to the already rounded price, so 100 becomes 40.
    if (crop.growsAllYear()) value = math::roundHalfEven(static_cast<float>(value) / 2.5f);
    return value;
}

std::string CropPricing::describe(const CropFacts& crop, const std::string& cropName, bool isFood) {
    if (crop.stages <= 0 || isFood) return {};
    // A sapling that only grows into a tree yields no harvest: "They produce 0 ???" would be nonsense.
    if (!crop.needsTilledSoil && !crop.buried && !crop.spreads && crop.harvestSpots <= 0) return {};
    std::string out = crop.needsTilledSoil ? "These grow " + seasonPhrase(crop) + ". " : "";
    const int spots = crop.harvestSpots > 0 ? crop.harvestSpots : (crop.spreads ? crop.spreadHarvestSpots : 0);
    const std::string name = spots > 0 && !cropName.empty() ? itemColour(plural(cropName, spots)) : "???";
    // Returns on its own, dropping any season sentence built above.
    if (crop.buried)
        return fmt::format("You'll have to bury it in the ground. After that, it will grow over {} days.", crop.stages);
    if (crop.spreads)
        out += fmt::format("These need a bit of room around them because they will spread to nearby spaces producing "
                           "{} {}. There is a chance the plant can have up to 4 offshoots! ",
                           crop.spreadHarvestSpots, name);
    else
        out += fmt::format("They grow over {} days. They produce {} {}.", crop.stages, crop.harvestSpots, name);
    // The state change may be negative, so its size is shown as the days: -3 reads "every 3 days".
    if (!crop.diesOnHarvest && !crop.spreads)
        out += fmt::format(" They continue to produce {} {} every {} days.", crop.harvestSpots, name,
                           std::abs(crop.takeOrAddFromStateOnHarvest));
    if (!crop.walkable) out += " Oh, and these come with a " + itemColour("plant stake.");
    if (crop.canGrowInTilledWater) out += " Oh, and if you plant them in shallow water, you won't need to water them!";
    return out;
}

// Gives none for a seed that places nothing, an object without rules or growth stages, or when no
// world exists yet.
std::optional<CropFacts> CropPricing::factsOf(const InventoryItem& seed) {
    if (seed.placeable.empty()) return std::nullopt;
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(ObjectTables::objectId(seed.placeable)) : nullptr;
    if (!rules || rules->growthStages <= 0) return std::nullopt;
    const GrowthRules& g = rules->growth;
    const Inventory* catalogue = Inventory::instance();
    // An empty key or an absent catalogue gives -1, the same as an unknown key.
    const auto itemOf = [&](const std::string& key) {
        return catalogue && !key.empty() ? catalogue->idOfKey(key) : -1;
    };
    CropFacts crop;
    crop.stages = rules->growthStages;
    crop.needsTilledSoil = g.needsTilledSoil;
    crop.diesOnHarvest = g.diesOnHarvest;
    crop.buried = seed.burriedPlaceable;
    crop.walkable = rules->walkable;
    crop.canGrowInTilledWater = g.canGrowInTilledWater;
    crop.canAppearInShops = g.canAppearInShops;
    crop.seasons = {g.growsInSummer, g.growsInAutum, g.growsInWinter, g.growsInSpring};
    // Negative counts become 0, so later tests need only ask whether there are spots.
    crop.harvestSpots = std::max(g.harvestSpots, 0);
    crop.harvestItem = itemOf(g.harvestDrop);
    crop.takeOrAddFromStateOnHarvest = g.takeOrAddFromStateOnHarvest;
    // A crop that spreads is priced and described by what it spreads into.
    if (const auto* into = world->settingsOf(ObjectTables::objectId(g.steamsOutInto)); into && into->growthStages > 0) {
        // Reached only when the target object has growth stages itself. The crop's own harvest
        // fields stay filled beside the spread ones.
        crop.spreads = true;
        crop.spreadStages = into->growthStages;
        crop.spreadHarvestSpots = std::max(into->growth.harvestSpots, 0);
        crop.spreadHarvestItem = itemOf(into->growth.harvestDrop);
    }
    return crop;
}

} // namespace fm
