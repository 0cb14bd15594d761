#pragma once
// TileObjectGrowthStages: the overnight rules of a growing thing, read from its row's growth part; the
// stage itself is the tile's entry in the status layer. It advances the stage once a night, decides
// whether the thing dies with the season, turns a grown thing into what it grows into and lets it
// spread to a neighbouring tile. The next-day pass runs it on every peer with the same seeded draws, so
// every peer grows alike; what only the host decides (a sprout, a finished building site) is written by
// the host and reaches the others as a tile change.
namespace fm {

struct TileObjectSettings;
class WorldManager;

class TileObjectGrowthStages {
public:
    explicit TileObjectGrowthStages(const TileObjectSettings& rules);

    int stageCount() const;
    /// The stage model a status shows: the last one at or past the end, none (-1) below 0.
    static int stageShown(int status, int stages);
    bool canBeHarvested(int stage, bool deathCheck) const;
    bool canTractorHarvest(int stage) const { return stage + 1 == stageCount(); }
    bool growsAllYear() const;

    static bool isTilledTile(int x, int y);
    static bool isFertilisedTile(int x, int y);
    bool isOnNormalTilledDirtInWater(int x, int y) const;
    bool isOnFertilisedTilledDirtInWater(int x, int y) const;

    /// One night of growth for the tile (x, y), which holds this object.
    void checkIfShouldGrow(int x, int y) const;
    /// True when the thing dies tonight: a crop or a seasonal plant out of its season.
    bool checkIfShouldDie(int x, int y) const;
    /// A host step: spreads into a neighbour when the draws allow.
    void tryAndSpoutOut(int x, int y) const;
    int countSprouts(int x, int y) const;
    /// The item a picking yields (its harvest drop), or -1 when it yields none.
    int harvestItem() const;
    /// A host step: the harvest falls at the plant's harvest spots, one item at each.
    void harvest(int x, int y) const;
    static bool checkIfCanSproutToTile(int x, int y, int centreX, int centreY);
    /// A runner grown from a crop: some crop spreads into the object `tileObjectId`.
    static bool isAPlantSproutFromAFarmPlant(int tileObjectId);
    /// The host writes a new object onto a tile in the night: the grids, the chunk's change flags and
    /// its refresh (in shared play the change is sent and every peer applies it after its own pass).
    static void writeObject(int id, int x, int y);

private:
    void advance(int x, int y, int by) const;
    bool spreads() const;
    void growBuildingSite(int x, int y) const;
    void upgradeHouseIfDue(int x, int y) const;
    void becomeGrown(int x, int y) const;
    const TileObjectSettings& rules_;
};

} // namespace fm
