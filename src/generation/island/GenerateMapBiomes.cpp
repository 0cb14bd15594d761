// The questions other systems ask of any tile: its biome, its temperature and the name of its area.
// They recompute from the last generation's noise layers and the current height and water grids.
#include "engine/math/Maths.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/TransLoader.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace fm {

// Divides the distance in tiles by the map's side, so callers compare against fractions of that
// side: a bound of 0.2 means a fifth of the map's width.
float GenerateMap::getDistanceToCentre(int x, int y, float xHalfPoint, float yHalfPoint) {
    const float dx = xHalfPoint - static_cast<float>(x);
    const float dy = yHalfPoint - static_cast<float>(y);
    const float squared = dx * dx + dy * dy;
    return std::sqrt(squared) / static_cast<float>(WorldManager::mapSize);
}

// Repeats the zone tests of IslandTilePass in the same order, and the first match wins. A bound or
// an order changed in one place has to change in the other, or placeAnimalDens and the map screen
// would work with zones that the ground does not show.
int GenerateMap::checkBiomType(int x, int y) const {
    const auto& world = *WorldManager::instance();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const auto n = [&](const BiomMap& layer) { return layer.getNoise(fx, fy); };
    const float d = getDistanceToCentre(x, y, 500, 500);
    const float twiceBase = 2.0f * n(biomHeight);
    const float twiceDif = 2.0f * n(biomHeightDif);
    // The distance term bends the noise into an island. With both layers at 0.5 the centre gives
    // 2, while d = 0.3 gives 2 - 1.95 = 0.05: still land, but under 0.08 and so ShellSpace.
    const float h = twiceBase + twiceDif - 6.5f * d;
    const float t = 2.25f * getDistanceToCentre(x, y, 500, 825);
    const float b = 1.5f * getDistanceToCentre(x, y, 825, 375);
    const float c = 1.5f * getDistanceToCentre(x, y, 200, 200);
    const int height = world.heightMap.get(x, y, 0);
    // Height alone does not make a pond: a tile below 0 that holds no water still counts as the
    // bank.
    const auto billabong = [&] {
        return height >= 0 ? BillabongBank : (world.waterMap.get(x, y, false) ? BillabongWater : BillabongBank);
    };
    if (h <= 0.0f) {
        // c already carries a factor of 1.5, so these islands stay close to (200, 200): at a raw
        // distance of 0.1 the noise must exceed 0.525.
        if (n(coldClimate) - 3.5f * c > 0.0f) return RockyIsland;
        if (height >= 0) return OceanShallows;
        if (t < 0.35f || n(tropicalClimate) - t > 0.0f) return n(biomGrass) < 0.45f ? WarmOcean : OceanShallows;
        return n(biomGrass) > 0.55f ? ColdOcean : OceanShallows;
    }
    if (h < 0.23f) return h < 0.08f && d > 0.2f ? ShellSpace : Beach;
    // Inside t < 0.35 the climate holds whatever the noise says. Further out the noise must exceed
    // t, which makes the border ragged.
    if (t < 0.35f || n(tropicalClimate) - t > 0.0f) {
        if (n(tropicalClimate) > 0.85f) return TropicalIsland;
        if (n(cassowaryNests) > 0.8f) return CassowaryNest;
        return n(quarys) > 0.8f ? Quary : Tropical;
    }
    if (b < 0.35f || n(bushLandClimate) - b > 0.0f) {
        if (n(billabongMap) > 0.65f) return billabong();
        if (n(quarys) > 0.8f) return Quary;
        return n(dingoDens) > 0.78f ? DingoDen : Bushland;
    }
    if (h - d > 0.9f) return n(quarys) > 0.8f ? Quary : Desert;
    if (c < 0.45f || n(coldClimate) - c > 0.0f) return n(bunyipDens) > 0.79f ? BunyipDen : PineForest;
    return n(billabongMap) > 0.65f ? billabong() : Plains;
}

// The two 18s cancel, leaving the season's average plus 18 times the difference of the two
// distances. At 0.2 from the warm point and 0.5 from the cold one, a season of 20 gives 14.4 + 20
// - 9 = 25.4, so 25.
int GenerateMap::getTileTemperature(int x, int y, float seasonAverageTemp) const {
    const float warm = 18.0f - 18.0f * getDistanceToCentre(x, y, 500, 825);
    const float coldPart = 18.0f * getDistanceToCentre(x, y, 200, 200) - 18.0f;
    const float sum = warm + seasonAverageTemp + coldPart;
    return math::truncate(sum);
}

int GenerateMap::getPlaceTemperature(vec3 world, float seasonAverageTemp) const {
    // A tile is two world units wide and world z is the tile's y. The position is cut to whole
    // units before the integer halving: 501.7 becomes 501, then tile 250.
    return getTileTemperature(math::truncate(world.x) / 2, math::truncate(world.z) / 2, seasonAverageTemp);
}

std::string GenerateMap::getBiomeNameForMap(int id) {
    static const char* const names[] = {"Beach",     "Tropics",     "Billabong",  "Billabong",   "Bushlands",
                                        "Desert",    "Pine Forest", "Plains",     "Pine Forest", "Ocean",
                                        "Ocean",     "Ocean",       "Rough Soil", "Tropics",     "Pine Forest",
                                        "Bushlands", "Beach",       "Tropics",    "Unknown"};
    // Ids above 17 read the last entry, "Unknown", but negative ids are clamped to 0 and read
    // "Beach". The entries must stay in the order of BiomNames.
    return names[std::clamp(id, 0, 18)];
}

std::string GenerateMap::splitCamelCase(const std::string& input) {
    std::string out;
    for (char ch : input) {
        if (ch >= 'A' && ch <= 'Z') out += ' ';
        out += ch;
    }
    const auto first = out.find_first_not_of(' ');
    // Without this test an empty or blank input would hand npos to substr, which throws.
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// Translates first and splits afterwards, so it is the translated text that gets the spaces and
// the lower case. An id outside the enum goes through as its number.
std::string GenerateMap::getBiomeNameById(int id) {
    static const char* const members[] = {"Beach",     "Tropical",      "BillabongWater", "BillabongBank", "Bushland",
                                          "Desert",    "PineForest",    "Plains",         "RockyIsland",   "WarmOcean",
                                          "ColdOcean", "OceanShallows", "Quary",          "CassowaryNest", "BunyipDen",
                                          "DingoDen",  "ShellSpace",    "TropicalIsland"};
    std::string name = id >= 0 && id < biomCount ? members[id] : std::to_string(id);
    name = splitCamelCase(TransLoaderHalper::ToTrans(name, true));
    // The cast to unsigned char matters for translated text: tolower is undefined for negative
    // values other than EOF.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}

std::string GenerateMap::getBiomeNameUnderMapCursor(int xPos, int yPos) const {
    const auto* world = WorldManager::instance();
    const bool inMine = RealWorldTimeLight::time && RealWorldTimeLight::time->underGround;
    // The map bounds are tested before any grid is read below.
    if (inMine || !world || !WorldManager::isPositionOnMap(xPos, yPos)) return TransLoaderHalper::ToTrans("???");
    const int biome = std::clamp(checkBiomType(xPos, yPos), 0, biomCount - 1);
    const std::string region = getBiomeNameForMap(biome);
    // Water below sea level on ground other than sand is a river or a mangrove swamp, not its region.
    if (world->waterMap(xPos, yPos) && world->heightMap(xPos, yPos) < 0 && world->tileTypeMap(xPos, yPos) != 3) {
        if (world->tileTypeMap(xPos, yPos) == 14) return TransLoaderHalper::ToTrans("Mangroves");
        // The comparison needs the untranslated name, so region is translated only when it is
        // returned.
        if (region != "Billabong") return TransLoaderHalper::ToTrans("River");
    }
    return TransLoaderHalper::ToTrans(region);
}

} // namespace fm
