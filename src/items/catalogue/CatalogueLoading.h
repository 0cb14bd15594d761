#pragma once
// Reading the item catalogue from data: rows of every file under data/items/ land at their id, each
// row is checked for ranges and references, and unclaimed ids become inert rows.
#include "engine/core/List.h"
#include "items/catalogue/InventoryItem.h"

#include <string>

namespace fm {

class CatalogueLoading {
public:
    /// Fills `table` with `rows` rows from the files of `folder`; throws the first DataError.
    static void load(const std::string& folder, int rows, List<InventoryItem>& table);
    /// Checks one row against the whole table (references by key, paired arrays, ranges).
    /// Checks the tile objects rows name; run once the object tables are loaded (scene start).
    static void checkObjects(const List<InventoryItem>& table);
    static void check(const InventoryItem& item, const List<InventoryItem>& table, const std::string& file, int line);
};

} // namespace fm
