/*
 * Turns a dungeon written as letters into rows of cell codes, and those rows into a square grid.
 * load finds the entry by key, checks its shape and translates it letter by letter, throwing
 * DataError at the first problem, so a caller never gets a half-read plan. convertTo2dArray does
 * no such checks and copes with short maps by leaving cells at 0.
 */
#include "generation/mine/DungeonMap.h"

#include "engine/assets/JsonFields.h"
#include "engine/core/Fault.h"
#include "world/objects/ObjectTables.h"

namespace fm {
namespace {
const std::string kFile = "world/dungeons.json";
constexpr int kSide = 16;

// A letter of a plan and the tile object it stands for, by key.
struct LegendRow {
    std::string mark;
    std::string object;
    FIELDS(mark, object)
};
// One dungeon as written: sixteen rows of sixteen letters. ' ' leaves the terrain, '.' is bare floor.
struct DungeonRow {
    std::string key;
    std::string comment;
    std::vector<LegendRow> legend;
    std::vector<std::string> plan;
    FIELDS(key, comment, legend, plan)
};
} // namespace

Grid<std::int32_t> DungeonScript::convertTo2dArray() const {
    Grid<std::int32_t> grid(kSide, kSide, 0);
    const std::size_t rows = std::min<std::size_t>(thisMap.rows2.size(), kSide);
    for (std::size_t r = 0; r < rows; ++r) {
        const auto& cells = thisMap.rows2[r].row;
        // Columns are limited by the number of rows too, so a map of 10 rows fills at most 10 by
        // 10 cells.
        for (std::size_t c = 0; c < rows && c < cells.size(); ++c)
            grid(static_cast<int>(r), static_cast<int>(c)) = cells[c];
    }
    return grid;
}

DungeonScript DungeonScript::load(const std::string& key) {
    const DataRows rows = dataRows(kFile);
    for (const auto& [item, entry] : rows.rows) {
        if (entry != key) continue;
        DungeonRow row;
        fromJson(*item, row, kFile, entry, JsonReadOptions{.strict = true});
        const auto refuse = [&](const std::string& why) { throw DataError(kFile, item->line(), key, why); };
        if (row.plan.size() != kSide) refuse("a plan needs 16 rows");
        DungeonScript script;
        script.key = key;
        for (int r = 0; r < kSide; ++r) {
            const std::string& line = row.plan[static_cast<std::size_t>(r)];
            if (line.size() != kSide) refuse("row " + std::to_string(r) + " needs 16 letters");
            auto& cells = script.thisMap.rows2[static_cast<std::size_t>(r)].row;
            for (const char mark : line) {
                // Space and dot are handled before the legend is searched, so a legend entry for
                // either has no effect.
                if (mark == ' ') {
                    cells.push_back(-3);
                    continue;
                }
                if (mark == '.') {
                    cells.push_back(-1);
                    continue;
                }
                // -2 marks a letter not found yet. The search does not stop at a match, so the
                // last legend row for a letter wins, and rows whose mark is not exactly one
                // character are passed over.
                int code = -2;
                for (const auto& legend : row.legend)
                    if (legend.mark.size() == 1 && legend.mark[0] == mark) code = ObjectTables::objectId(legend.object);
                if (code < 0) refuse(std::string("the letter '") + mark + "' names no known object");
                cells.push_back(code);
            }
        }
        return script;
    }
    // Reached only when no entry has the key, so there is no line to report and 0 is given.
    throw DataError(kFile, 0, key, "the dungeon is missing");
}

} // namespace fm
