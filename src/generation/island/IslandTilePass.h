#pragma once
// IslandTilePass: the island generator's work on one tile, in the exact order of its tests and draws.
// The order of draws is part of the save format: a test that draws only when the noise test before it
// passes keeps that order, and nothing here may be reordered or cached in a way that changes it.
#include "generation/island/GenerateMap.h"

namespace fm {

class WorldManager;

class IslandTilePass {
public:
    IslandTilePass(GenerateMap& map, MapRand& rand, WorldManager& world, int x, int y);
    void run();

private:
    float n(const BiomMap& layer) const { return layer.getNoise(fx_, fy_); }
    bool tropical() const;
    bool bushland() const;
    bool cold() const;
    int& height();
    void addHeight(float v);
    void ground(int g);

    void seaTile();
    void landTile();
    float beachBand();
    float tropicalZone();
    float bushlandZone();
    float desertZone();
    float coldZone();
    float plainsZone();
    void billabongTile(bool plains);
    void riversAndRoads();
    void rockChance(bool noiseTest);

    void placeWorldObject(const BiomSpawnTable& table);
    void placeABurriedItem(float percentChance);
    int getPosRiverHeight() const;
    int getBillabongHeight();
    void getRiverGround(int riverHeight);

    GenerateMap& map_;
    MapRand& rand_;
    WorldManager& world_;
    int x_, y_;
    float fx_, fy_;
    float distanceToCenter_ = 0, mapHeight_ = 0, tropicalCentre_ = 0, bushlandCentre_ = 0, coldDistance_ = 0,
          seaDistance_ = 0;
};

} // namespace fm
