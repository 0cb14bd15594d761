/*
 * Generates one tile at a time: run() clears the tile, works out its distances and island height,
 * and sends it down either the sea or the land path. On land exactly one zone method sets ground,
 * height and objects and returns the percent chance of a buried item, after which rivers and roads
 * are laid. Results go straight into the world grids, while large objects and nest candidates are
 * queued on GenerateMap for later. Every tile shares one random stream, so an added, dropped or
 * reordered draw changes all that follows it.
 */
#include "generation/island/IslandTilePass.h"

#include "engine/math/Maths.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {
namespace {
constexpr int kDesertPlant = 13;
constexpr int kMound = 30;

// The values are stored in tileTypeMap and tested there as plain numbers by other code: the dock
// search looks for 3, and the map cursor's names depend on 3 and 14.
enum Ground {
    Dirt = 0,
    Grass = 1,
    RiverBed = 2,
    Sand = 3,
    TropicalGrass = 4,
    Desert = 5,
    Mud = 14,
    Pine = 15,
    Rough = 18
};

int truncated(float v) { return math::truncate(v); }
} // namespace

IslandTilePass::IslandTilePass(GenerateMap& map, MapRand& rand, WorldManager& world, int x, int y)
    : map_(map), rand_(rand), world_(world), x_(x), y_(y), fx_(static_cast<float>(x)), fy_(static_cast<float>(y)) {}

// Relies on the distance that run() stores, so it means nothing before run() has reached that
// point. The same holds for bushland() and cold().
bool IslandTilePass::tropical() const {
    return tropicalCentre_ < 0.35f || n(map_.tropicalClimate) - tropicalCentre_ > 0.0f;
}
bool IslandTilePass::bushland() const {
    return bushlandCentre_ < 0.35f || n(map_.bushLandClimate) - bushlandCentre_ > 0.0f;
}
bool IslandTilePass::cold() const { return coldDistance_ < 0.45f || n(map_.coldClimate) - coldDistance_ > 0.0f; }

int& IslandTilePass::height() { return world_.heightMap(x_, y_); }
// Only the added part is truncated: 9 * 0.53 = 4.77 raises a tile from 1 to 5.
void IslandTilePass::addHeight(float v) { height() += truncated(v); }
void IslandTilePass::ground(int g) { world_.tileTypeMap(x_, y_) = g; }

void IslandTilePass::run() {
    // Later steps count on this reset: placeWorldObject takes -1 as a free tile, and seaTile only
    // ever sets the water flag, never clears it.
    world_.tileTypeMap(x_, y_) = 0;
    world_.onTileMap(x_, y_) = -1;
    world_.tileTypeStatusMap(x_, y_) = -1;
    world_.onTileStatusMap(x_, y_) = -1;
    world_.waterMap(x_, y_) = false;
    distanceToCenter_ = GenerateMap::getDistanceToCentre(x_, y_, 500, 500);
    const float baseHeight = n(map_.biomHeight);
    const float heightDif = n(map_.biomHeightDif);
    tropicalCentre_ = 2.25f * GenerateMap::getDistanceToCentre(x_, y_, 500, 825);
    bushlandCentre_ = 1.5f * GenerateMap::getDistanceToCentre(x_, y_, 825, 375);
    coldDistance_ = 1.5f * GenerateMap::getDistanceToCentre(x_, y_, 200, 200);
    seaDistance_ = GenerateMap::getDistanceToCentre(x_, y_, 800, 800);
    const float twiceBase = 2.0f * baseHeight;
    const float twiceDif = 2.0f * heightDif;
    const float falloff = 6.5f * distanceToCenter_;
    mapHeight_ = twiceBase + twiceDif - falloff;
    height() = 1;
    if (mapHeight_ <= 0.0f)
        seaTile();
    else
        landTile();
}

// A rock from the rock table when the noise test passes and a one-in-three draw agrees.
void IslandTilePass::rockChance(bool noiseTest) {
    // The draw is taken only when the noise test passes, so changing a caller's noise bound also
    // shifts the random stream.
    if (noiseTest && rand_.range(0, 3) >= 2) placeWorldObject(map_.desertRockBiomObjects);
}

void IslandTilePass::seaTile() {
    rockChance(n(map_.desertCliffs) > 0.65f);
    const int river = getPosRiverHeight();
    int h;
    // The sea floor steps down from the coast: 0, then -1, then a depth from noise. A noise of 0.6
    // gives -2.4, cut to -2, less 1 makes -3.
    if (mapHeight_ > -0.065f)
        h = 0;
    else if (mapHeight_ > -0.15f)
        h = -1;
    else
        h = truncated(-4.0f * n(map_.heightBooshLand)) - 1;
    // A river can only deepen the floor: with river at -3 a floor of -1 drops to -3, but with
    // river at -2 a floor of -3 stays. River values of -4 and -5 are passed over.
    if (river < 0 && river != -5 && river != -4 && h > river) h = river;
    height() = h;

    const float islands = n(map_.heightTropicalClimate);
    if (n(map_.coldClimate) - 3.5f * coldDistance_ > 0.0f) {
        ground(Sand);
        if (islands > 0.65f) {
            height() = 4;
            if (n(map_.heightBooshLand) > 0.25f) {
                ground(Pine);
                if (n(map_.biomGrass) < 0.7f) placeWorldObject(map_.coldObjects);
            } else {
                ground(Dirt);
            }
        }
    } else if (islands - 3.8f * 1.5f * seaDistance_ > 0.0f) {
        if (islands > 0.85f) {
            height() = 2;
            ground(TropicalGrass);
            placeWorldObject(map_.tropicalIslandObjects);
        } else if (islands > 0.65f) {
            // The shore slopes with the noise: 0.8 gives dry sand at 1, 0.72 gives 0, which the
            // last line of this method floods, and 0.68 gives -1.
            height() = islands > 0.75f ? 1 : (islands > 0.7f ? 0 : -1);
            ground(Sand);
        }
    } else if (distanceToCenter_ < 0.2f) {
        getRiverGround(river);
    } else {
        ground(Sand);
    }
    // Tested after the islands have set their heights, so sea objects never land on raised ground.
    if (height() < 0) {
        if (tropical()) {
            if (n(map_.biomGrass) < 0.45f) placeWorldObject(map_.oceanObjects);
        } else if (n(map_.biomGrass) > 0.55f) {
            placeWorldObject(map_.southernOceanObejects);
        }
    }
    // Has to come last, once the height is final; height 0 is under water too.
    if (height() <= 0) world_.waterMap(x_, y_) = true;
}

// The order of the tests settles overlaps: a tile that is both tropical and high enough for desert
// becomes tropical.
void IslandTilePass::landTile() {
    float p;
    if (mapHeight_ < 0.23f)
        p = beachBand();
    else if (tropical())
        p = tropicalZone();
    else if (bushland())
        p = bushlandZone();
    else if (mapHeight_ - distanceToCenter_ > 0.9f)
        p = desertZone();
    else if (cold())
        p = coldZone();
    else
        p = plainsZone();
    placeABurriedItem(p);
    riversAndRoads();
}

// Adds no height, so the beach stays at 1, the height findDockTile requires of its sand.
float IslandTilePass::beachBand() {
    if (distanceToCenter_ > 0.2f) {
        ground(Sand);
        if (mapHeight_ < 0.08f) placeWorldObject(map_.beachObjects);
    }
    rockChance(distanceToCenter_ > 0.21f && n(map_.desertCliffs) < 0.35f);
    return 1.75f;
}

float IslandTilePass::tropicalZone() {
    rockChance(n(map_.desertCliffs) < 0.1f);
    addHeight(9.0f * n(map_.heightTropicalClimate));
    const float nests = n(map_.cassowaryNests);
    if (nests > 0.77f) {
        if (n(map_.biomGrass) < 0.77f) ground(TropicalGrass);
        // The core of a nest area places nothing here; placeAnimalDens later picks tiles from this
        // list, starting at its end. The ring between 0.77 and 0.8 gets the surrounding objects.
        if (nests > 0.8f)
            map_.possibleDenPositions_.push_back({x_, y_});
        else if (n(map_.biomGrass) < 0.77f)
            placeWorldObject(map_.aroundCassowaryNestObjects);
    } else if (n(map_.quarys) > 0.8f) {
        ground(Rough);
        placeWorldObject(map_.oreNodeObjects);
    } else if (n(map_.biomGrass) < 0.77f) {
        ground(TropicalGrass);
        placeWorldObject(map_.tropicalObjects);
    }
    return 0.75f;
}

float IslandTilePass::bushlandZone() {
    rockChance(n(map_.desertCliffs) < 0.25f);
    addHeight(3.0f * n(map_.heightBooshLand));
    // -5 means that there is no pond here. A pond tile skips quarries, dens and plants.
    if (getBillabongHeight() != -5) {
        billabongTile(false);
        return 0.95f;
    }
    const float dens = n(map_.dingoDens);
    if (n(map_.quarys) > 0.8f) {
        ground(Rough);
        placeWorldObject(map_.oreNodeObjects);
    } else if (dens > 0.78f) {
        if (dens > 0.8f) {
            // The den floor sinks by one but never below 1, so it stays above water level: 3
            // becomes 2, and 1 stays 1.
            height() = std::clamp(height() - 1, 1, 4);
            placeWorldObject(map_.boneObjects);
        } else {
            placeWorldObject(map_.denWallObjects);
        }
    } else if (n(map_.biomGrass) < 0.55f) {
        ground(Grass);
        placeWorldObject(map_.bushLandObjects);
    } else {
        placeWorldObject(map_.bushLandObjectsDirt);
    }
    return 0.95f;
}

// A pond tile: each evaluation of the pond rule has its own draws and writes, and their count is
// part of the draw order.
void IslandTilePass::billabongTile(bool plains) {
    // With the caller's own check, a tile below 0 evaluates the rule four times and any other tile
    // three times. Keeping the result in a variable would change the island for every seed.
    if (getBillabongHeight() < 0) getRiverGround(getBillabongHeight());
    height() = getBillabongHeight();
    if (!plains && height() >= 1 && n(map_.biomGrass) < 0.75f) {
        ground(Grass);
        placeWorldObject(map_.billabongObjects);
    }
}

float IslandTilePass::desertZone() {
    addHeight(2.0f * n(map_.heighBiomDesert));
    ground(Desert);
    if (n(map_.quarys) > 0.8f) {
        ground(Rough);
        placeWorldObject(map_.oreNodeObjects);
    } else {
        ground(n(map_.heightBooshLand) < 0.35f ? Dirt : Desert);
    }
    if (n(map_.desertCliffs) > 0.65f) {
        placeWorldObject(map_.desertRockBiomObjects);
    } else {
        const float plants = n(map_.plantBioms);
        if (plants > 0.9f || plants < 0.1f) world_.onTileMap(x_, y_) = kDesertPlant;
    }
    // Fills the tile only if nothing stands there yet, but the table is asked either way.
    placeWorldObject(map_.desertObjects);
    return 3.25f;
}

float IslandTilePass::coldZone() {
    rockChance(n(map_.desertCliffs) > 0.8f);
    const float a = 5.0f * n(map_.heightTropicalClimate);
    const float b = 5.0f * n(map_.heightBooshLand);
    const float c = 3.0f * coldDistance_;
    // The sum is truncated once: 2.5 + 2.0 - 0.9 = 3.6 adds 3, whereas truncating each term would
    // add 4.
    addHeight(a + b - c);
    const double dens = n(map_.bunyipDens);
    if (dens > 0.79) {
        ground(Rough);
        if (dens > 0.82f) {
            height() -= 1;
            placeWorldObject(map_.boneObjects);
        } else {
            placeWorldObject(map_.denWallObjects);
        }
    } else if (n(map_.heightBooshLand) > 0.25f && n(map_.biomGrass) < 0.7f) {
        ground(Pine);
        placeWorldObject(map_.coldObjects);
    }
    return 1.15f;
}

float IslandTilePass::plainsZone() {
    rockChance(n(map_.desertCliffs) > 0.5f);
    if (getBillabongHeight() != -5) {
        billabongTile(true);
        return 1.45f;
    }
    const float grass = n(map_.biomGrass);
    // The halves use opposite ends of the noise: at 0.4 a tile at x = 300 stays dirt, while one at
    // x = 700 gets grass.
    if (grass > 0.5f && x_ < 500) {
        ground(Grass);
        placeWorldObject(map_.plainsObjects);
    } else if (grass < 0.65f && x_ >= 500) {
        ground(Grass);
        placeWorldObject(map_.plainsBottleTreeObjects);
    }
    return 1.45f;
}

void IslandTilePass::placeWorldObject(const BiomSpawnTable& table) {
    // The table is asked before the tile is checked, so an occupied tile uses the stream just as a
    // free one does.
    const int id = table.getBiomObject(&rand_);
    if (id == -1 || world_.onTileMap(x_, y_) != -1) return;
    const auto* rules = world_.settingsOf(id);
    if (!rules) return;
    // Starts the object at its last stage: five stages give status 4.
    if (rules->growthStages > 0) world_.onTileStatusMap(x_, y_) = rules->growthStages - 1;
    if (rules->isMultiTileObject) {
        const int rotation = rand_.range(1, 4);
        // Waits until all tiles are done, since run() on a neighbour would wipe a footprint laid
        // now. The tile itself stays free meanwhile.
        map_.multiTiledObjectsPlaceAfterMap_.push_back({x_, y_, id, rotation});
    } else {
        world_.onTileMap(x_, y_) = id;
    }
}

void IslandTilePass::placeABurriedItem(float percentChance) {
    // Rolled for every land tile, even an occupied one; a chance of 1.75 means 1.75 in 100.
    const float roll = rand_.range(0.0f, 100.0f);
    if (roll < percentChance && world_.onTileMap(x_, y_) == -1) world_.onTileMap(x_, y_) = kMound;
}

} // namespace fm
