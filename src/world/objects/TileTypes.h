#pragma once
// TileTypes: one ground type (dirt, grass, sand, tilled soil, paths...), indexed by ground id in
// `WorldManager::tileTypes`. Rows are data (data/grounds/*.json). The surface look is a base colour and
// an atlas cell; the map screen paints `tileColorOnMap`.
#include "engine/core/Fields.h"

#include <glm/glm.hpp>

#include <string>

namespace fm {

struct TileTypes {
    /// The first eighteen ids by name; further rows follow in the table.
    enum Tiles {
        Dirt = 0,
        Grass,
        RockyDirt,
        Sand,
        TropicalGrass,
        RedSand,
        BrickPath,
        TilledDirt,
        WetTilledDirt,
        MineStoneTile,
        MineDirtTile,
        CementPath,
        TilledDirtFertilizer,
        WetTilledDirtFertilizer,
        Mud,
        PineGrass,
        WoodPath,
        BasicRockPath
    };

    int id = 0;
    std::string key;
    bool inert = false;
    std::string name;
    /// Surface colour and map colour as hex ("74b84e"); the map colour defaults to the surface.
    std::string colour = "8a5c3b";
    /// The surface colour in autumn, winter and spring, for grounds that change with the season; empty
    /// keeps `colour`, which is also summer's.
    std::string autumnColour, winterColour, springColour;
    std::string tileColorOnMap;
    bool sideOfTileSame = false;
    bool saveUnderTile = false;
    bool changeTileKeepUnderTile = false;
    bool changeToUnderTileAndChangeHeight = false;
    int changeToOnHeightChange = -1;
    int onChangeParticle = -1;
    int onHeightChangePart = -1;
    int changeParticleAmount = 25;
    int footStepParticle = -1;
    bool isPath = false, isDirt = false, isStone = false, isTilledDirt = false, isWetTilledDirt = false,
         isFertilizedDirt = false, isWetFertilizedDirt = false, isGrassGrowable = false;
    bool canBeSavedUnder = true;
    int wetVersion = -1, dryVersion = -1;
    int mowedVariation = -1;
    bool isMowedGrass = false;
    /// The item this ground gives when it is taken up (a coin out of glinting sand), by key; the ground
    /// kept beneath it comes back. Empty for none.
    std::string dropOnChange;
    /// The filled shovel (item key) that carries this ground: what an empty shovel becomes when it digs
    /// it up or takes it out of a wheelbarrow. Empty for a ground no shovel carries.
    std::string uniqueShovel;

    /// The surface colour in a month of the calendar (1 summer, 2 autumn, 3 winter, 4 spring).
    const std::string& colourInMonth(int month) const {
        const std::string& seasonal = month == 2 ? autumnColour : month == 3 ? winterColour : springColour;
        return month >= 2 && month <= 4 && !seasonal.empty() ? seasonal : colour;
    }

    FIELDS(id, key, inert, name, colour, autumnColour, winterColour, springColour, tileColorOnMap, sideOfTileSame,
           saveUnderTile, changeTileKeepUnderTile, changeToUnderTileAndChangeHeight, changeToOnHeightChange,
           onChangeParticle, onHeightChangePart, changeParticleAmount, footStepParticle, isPath, isDirt, isStone,
           isTilledDirt, isWetTilledDirt, isFertilizedDirt, isWetFertilizedDirt, isGrassGrowable, canBeSavedUnder,
           wetVersion, dryVersion, mowedVariation, isMowedGrass, dropOnChange, uniqueShovel)
};

} // namespace fm
