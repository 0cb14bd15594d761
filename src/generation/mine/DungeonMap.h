#pragma once
// DungeonMap: one authored dungeon room, path or ruin of the mine, as a grid of cell codes that the
// mine generator stamps into the level. A room is written in data (data/world/dungeons.json) as
// sixteen rows of sixteen letters and a legend from letter to code, so its plan reads at a glance;
// loading turns it into rows of codes. Row r of the map lies at x offset r from the origin, cell c
// of that row at y offset c.
//
// Cell codes: -3 leaves the tile as the terrain made it; -1 is bare floor; any other value is the
// tile object to stand there (crates, chests, gates and a few turned objects get extra treatment).
#include "engine/core/Fields.h"
#include "engine/core/Grid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

struct DungeonMap {
    struct rowData {
        std::vector<std::int32_t> row;
    };
    std::vector<rowData> rows2 = std::vector<rowData>(16);
};

struct DungeonScript {
    std::string key;
    DungeonMap thisMap;

    /// A new 16 x 16 grid, all 0, with [r, c] = rows2[r].row[c] for the rows the map has.
    Grid<std::int32_t> convertTo2dArray() const;

    /// Reads a dungeon by key from the dungeon data file; a missing, misshapen or unknown-letter
    /// plan is refused with the file and entry.
    static DungeonScript load(const std::string& key);
};

} // namespace fm
