#pragma once
// MapStorer: the level store. Besides the island there are the mine and the visiting island, each
// with a full set of grids. Switching levels hands grid references back and forth between the store
// and WorldManager over four frames; nothing is ever copied (a level is about 25 MB).
#include "engine/core/Grid.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace fm {

/// One level's grids: seven layers and five change flag grids.
struct StoredLevel {
    Grid<std::int32_t> height, onTile, tileType, onTileStatus, tileTypeStatus, rotation;
    Grid<bool> water;
    Grid<bool> changed, heightChanged, waterChanged, onTileChanged, tileTypeChanged;
};

class MapStorer : public Behaviour {
public:
    enum class LoadMapType { Overworld = 0, Underworld = 1, OffIsland = 2 };

    static MapStorer* instance();

    StoredLevel overWorld, underWorld, offIsland;
    bool waitingForMapToStore = false;
    bool waitForMapToLoad = false;
    bool underworldMapArraysCreated = false;
    bool offIslandMapArraysCreated = false;

    void createUnderworldMapArrays();
    void createOffIslandMapArrays();
    /// Starts the store routine; returns with `waitingForMapToStore` already set.
    void storeMap(LoadMapType type);
    /// Starts the load routine; returns with `waitForMapToLoad` already set.
    void loadStoredMap(LoadMapType type);
    /// Points WorldManager at the mine's (or visiting island's) grids at once.
    void getStoredMineMapForConnect();
    void getStoredOffIslandMapForConnect();

    /// The grids of a level, or none for an unknown type.
    StoredLevel* level(LoadMapType type);

    void onCreate() override;
    void onDestroy() override;

private:
    Routine storeRoutine(LoadMapType type);
    Routine loadRoutine(LoadMapType type);
    void pointWorldAt(StoredLevel& level);
    void announceLevelChange();
};

} // namespace fm
