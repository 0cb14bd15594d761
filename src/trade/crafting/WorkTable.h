#pragma once
// WorkTable: the work place a piece of crafting furniture is. The tables are a data table
// (data/recipes/work_tables.json) keyed by the tile object they belong to: the name the prompt shows,
// the crafting list it opens, and optionally a sign it is read as instead, with the conversations that
// sign picks between by whether the pockets hold an item.
#include "engine/core/Fields.h"
#include "engine/scene/Object.h"
#include "trade/crafting/Recipe.h"

#include <string>
#include <vector>

namespace fm {

struct WorkTable {
    /// The tile object this table is.
    std::string tileObject;
    std::string workTableName = "Table";
    CraftingMenuType typeOfCrafting = CraftingMenuType::CraftingTable;
    /// A sign read in place of opening the window: its conversation key, and the two it picks from.
    std::string tableText;
    std::string itemNeeded;
    std::string noItemConvo, hasItemConvo;
    FIELDS(tileObject, workTableName, typeOfCrafting, tableText, itemNeeded, noItemConvo, hasItemConvo)

    /// The conversation a sign table starts now; empty for a table that opens the crafting window.
    std::string checkForItemAndChangeText() const;
    /// Opens the crafting window for this table standing at island tile (x, y), or reads its sign.
    void use(int x, int y) const;

    /// The table of a tile object id, or none.
    static const WorkTable* forObject(int tileObjectId);
    /// The interact button: opens the table a reach in front of the player, or the one just before it.
    /// True when there was one.
    static bool useAhead(const Object& player);
    /// The table standing on an island tile (its object, or the origin of a multi-tile one), or none.
    static const WorkTable* at(int x, int y);
    static const std::vector<WorkTable>& all();
    /// Reads the table again (after the object rows have loaded); throws a DataError on broken rows.
    static void load();
};

} // namespace fm
