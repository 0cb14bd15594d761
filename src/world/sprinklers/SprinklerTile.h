#pragma once
// SprinklerTile: the part shared by sprinklers, water tanks and silos. Each night the overnight pass
// lets every sprinkler and silo act once (`waterTiles`): a sprinkler with a tank in reach waters its
// square, a silo tops up the feeders around it. Through the morning (01:00 to 08:59) the host keeps a
// watering sprinkler's square wet, and every peer that shows it sprays. Tanks only supply.
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

struct SprinklerRules;

class SprinklerTile : public Behaviour {
public:
    /// The spraying routine runs on this view.
    bool routineRunning = false;

    /// The view was placed on a tile: it sprays when its morning has come.
    void setTile(int xPos, int yPos);
    /// Starts the spraying unless this is a tank or a silo, or it already sprays.
    void startSprinkler();

    /// The night's action of the sprinkler or silo on (x, y), with the tanks the pass found, in order.
    /// Every peer runs it; the random regrowth and the calls are the host's.
    static void waterTiles(int xPos, int yPos, const std::vector<ivec2>& waterTanks);
    /// The tank at (tx, ty) reaches a sprinkler at (x, y).
    static bool tankReaches(const SprinklerRules& tank, int tx, int ty, int xPos, int yPos);
    /// The morning hours in which sprinklers work.
    static bool morningHour(int hour) { return hour >= 1 && hour <= 8; }

    void onEnable() override;
    void onDisable() override;

private:
    Routine sprinklerAnim();
    void sprayOnce();
    bool bound_ = false;
    int x_ = 0, y_ = 0;
    float sprayClock_ = 0;
    Subscription dayChange_ = 0;
};

} // namespace fm
