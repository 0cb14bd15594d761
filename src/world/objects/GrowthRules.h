#pragma once
// GrowthRules: how a growing thing (a crop, a wild plant, a water plant, a building site) advances its
// stage overnight, when it dies with the season and what it spreads into. They are the data of an
// object row's growth part; objects named here are given by key so that rows can refer forward.
#include "engine/core/Fields.h"

#include <string>

namespace fm {

struct GrowthRules {
    /// A crop: grows only on wet tilled or wet fertilised ground and dies out of season.
    bool needsTilledSoil = false;
    bool mustBeInWater = false;
    bool canGrowInTilledWater = false;
    /// Stages from 0 up to this value - 1 do not grow.
    int onlyGrowIfAboveStage = 0;
    /// A building site: it advances only when its materials are complete.
    bool isADeed = false;
    bool diesOutOfSeason = false;
    bool growsInSummer = true, growsInAutum = true, growsInWinter = true, growsInSpring = true;
    /// Its seeds may be stocked by the shops' seed stalls.
    bool canAppearInShops = true;
    bool harvestableByHand = true;
    /// A hand harvest goes straight into the picker's pockets (when one fits) instead of falling.
    bool autoPickUpOnHarvest = false;
    /// Keys of the objects it becomes at its last stage, when it dies of the season, and spreads into.
    std::string changeToWhenGrown, changeToWhenDead, steamsOutInto;
    /// The harvest: how many of the item (by key) one picking yields, whether the plant goes with it, and
    /// the stages a plant that stays steps back by (its absolute value is the days until it bears again).
    int harvestSpots = 0;
    std::string harvestDrop;
    bool diesOnHarvest = false;
    int takeOrAddFromStateOnHarvest = -1;
    /// The task kind a harvest of it counts toward (0 none).
    int milestoneOnHarvest = 0;
    /// A building site: the residents (by number) who move into town the night it is finished.
    std::vector<int> npcMovesInWhenBuilt;
    FIELDS(needsTilledSoil, mustBeInWater, canGrowInTilledWater, onlyGrowIfAboveStage, isADeed, diesOutOfSeason,
           growsInSummer, growsInAutum, growsInWinter, growsInSpring, harvestableByHand, autoPickUpOnHarvest,
           changeToWhenGrown, changeToWhenDead, steamsOutInto, harvestSpots, harvestDrop, diesOnHarvest,
           npcMovesInWhenBuilt, takeOrAddFromStateOnHarvest, milestoneOnHarvest, canAppearInShops)
};

} // namespace fm
