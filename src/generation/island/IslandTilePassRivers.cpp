// Rivers, ponds and flat bands of the island's tile pass: the river and pond rules that set a tile's
// height, water, ground and plants, each with its own draws in a fixed order.
#include "engine/math/Maths.h"
#include "generation/island/IslandTilePass.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {
namespace {
constexpr int kPondPlant = 121;
constexpr int kMangroveSapling = 130, kMangroveRoots = 131, kRiverWeed = 133, kRiverPebbles = 2;
constexpr int kSand = 3, kRiverBed = 2, kMud = 14;
} // namespace

// Rivers only cut down: a bank caps the tile at 1 and a bed caps it at its own height, so ground
// that is already lower stays. A bed at 1 is dry, while beds at 0, -1 and -2 are marked as water.
void IslandTilePass::riversAndRoads() {
    const int river = getPosRiverHeight();
    if (river != -5) {
        if (river == -4) {
            if (height() > 1) height() = 1;
        } else {
            if (height() > river) height() = river;
            if (river < 1) world_.waterMap(x_, y_) = true;
            getRiverGround(river);
        }
        // getRiverGround clears the tile's object before it plants, so on a tropical bed this
        // second call replaces the plant of the first and takes its own draws. A tropical bank
        // gets only this call.
        if (!bushland() && tropical()) getRiverGround(river);
        placeABurriedItem(12.5f);
    }
    const double road = n(map_.biomRoad);
    if (road > 0.47 && road < 0.53) height() = std::clamp(height(), -5, 1);
}

// -5 no river, -4 bank, else the river bed's height; rivers widen toward the coast.
int IslandTilePass::getPosRiverHeight() const {
    const double v = n(map_.biomRiver);
    // The bands nest, so the tests run from the narrowest to the widest. At distance 0, a is
    // 0.014: noise 0.52 gives -2, 0.49 gives 1, and 0.48 passes only the outer test and gives -4.
    const double a = static_cast<double>(distanceToCenter_ / 35.5f + 0.014f);
    if (!(0.49 - a < v && v < 0.56 + a)) return -5;
    if (0.515 - a < v && v < 0.535 + a) return -2;
    if (0.51 - a < v && v < 0.54 + a) return -1;
    if (0.505 - a < v && v < 0.545 + a) return 0;
    if (0.5 - a < v && v < 0.55 + a) return 1;
    return -4;
}

int IslandTilePass::getBillabongHeight() {
    const float v = n(map_.billabongMap);
    const int h = height();
    if (v <= 0.65f) return -5;
    if (v < 0.7f) {
        // The result is unused, but the draw moves the generator on; without it every later draw
        // of the run would shift.
        rand_.range(0, 8);
        return std::clamp(h - 1, 1, 4);
    }
    if (static_cast<double>(v) < 0.73) return std::clamp(h - 1, 1, 4);
    if (static_cast<double>(v) < 0.76) return std::clamp(h - 2, 1, 4);
    // With height 6, noise 0.78 gives a dry 2, noise 0.80 gives 0 and marks water, and noise 0.85
    // gives -2, where a pond plant may grow.
    const int c = v < 0.79f ? std::max(h - 4, 0) : (v < 0.81f ? std::max(h - 6, -1) : std::max(h - 8, -2));
    if (c > 4) return 4;
    if (c > 0) return c;
    world_.waterMap(x_, y_) = true;
    if (c >= 0) return 0;
    if (map_.biomGrass.getNoise(fx_ + 1000.0f, fy_ + 1000.0f) > 0.65f && rand_.range(0, 5) <= 2)
        world_.onTileMap(x_, y_) = kPondPlant;
    return c;
}

void IslandTilePass::getRiverGround(int riverHeight) {
    int& object = world_.onTileMap(x_, y_);
    if (distanceToCenter_ > 0.2f && mapHeight_ < 0.35f) {
        object = -1;
        ground(kSand);
        return;
    }
    if (tropicalCentre_ < 0.65f) {
        ground(kMud);
        object = -1;
        if (riverHeight >= -1 || riverHeight == -4) {
            // A roll happens only after the one before it fails, so a tile uses one to three
            // draws. The weed's roll comes before its noise test and is spent even where the noise
            // fails.
            if (rand_.range(0, 18) < 2)
                object = kMangroveSapling;
            else if (rand_.range(0, 10) < 2)
                object = kMangroveRoots;
            else if (rand_.range(0, 8) <= 2 && n(map_.biomGrass) < 0.35f)
                object = kRiverWeed;
        } else if (riverHeight == -2 && n(map_.biomGrass) < 0.35f) {
            object = kRiverWeed;
        }
        return;
    }
    ground(kRiverBed);
    object = -1;
    if (riverHeight == -2 && n(map_.biomGrass) < 0.35f) {
        if (rand_.range(0, 4) <= 2) object = kRiverWeed;
    } else if (rand_.range(0, 25) < 1) {
        object = kRiverPebbles;
    }
}

} // namespace fm
