/*
 * Reads the loot rows into a map by table key, then links tile objects to those tables in a second
 * step. load must run first, since it fills the map that checkObjects walks, and until
 * checkObjects has run dropsOf finds nothing for any object. Both maps are static state shared by
 * all calls. A drop goes from object id to table key to table, and then draws.
 */
#include "items/loot/LootTables.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "items/catalogue/Inventory.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

namespace fm {
namespace {

// dropsFor stays as text because object ids are resolved only later, in checkObjects; file is kept
// so that errors found then can still name their source.
struct Loaded {
    InventoryItemLootTable table;
    std::vector<std::string> dropsFor;
    std::string file;
};
// std::less<> lets table() search with a string_view without building a string. Map nodes do not
// move, so a pointer handed out by table() stays valid until load clears the map.
std::map<std::string, Loaded, std::less<>>& tables() {
    static std::map<std::string, Loaded, std::less<>> all;
    return all;
}
std::map<int, std::string>& objectTables() {
    static std::map<int, std::string> byObject;
    return byObject;
}

// A missing list gives an empty result, so a row without dropsFor is accepted, while a missing
// itemsInLootTable is caught by the empty check in readRow.
std::vector<std::string> texts(const Json& row, const char* name, const std::string& file, const std::string& entry) {
    std::vector<std::string> out;
    const Json* list = row.find(name);
    if (!list) return out;
    if (!list->isArray()) throw DataError(file, list->line(), entry, fmt::format("{} must be a list", name));
    for (const auto& v : list->items()) {
        if (!v.isString()) throw DataError(file, v.line(), entry, fmt::format("{} holds texts", name));
        out.push_back(v.asString());
    }
    return out;
}

Loaded readRow(const Json& row, const std::string& file, const std::string& entry, const Inventory& catalogue) {
    for (const auto& member : row.keys())
        if (member != "key" && member != "dropsFor" && member != "itemsInLootTable" && member != "rarityPercentage")
            throw DataError(file, row.line(), entry, fmt::format("unknown field '{}'", member));
    Loaded out;
    out.file = file;
    out.table.name = entry;
    out.dropsFor = texts(row, "dropsFor", file, entry);
    for (const auto& key : texts(row, "itemsInLootTable", file, entry)) {
        const int id = catalogue.idOfKey(key);
        if (id < 0) throw DataError(file, row.line(), entry, fmt::format("unknown item '{}'", key));
        out.table.itemsInLootTable.push_back(id);
    }
    const Json* weights = row.find("rarityPercentage");
    if (!weights || !weights->isArray()) throw DataError(file, row.line(), entry, "rarityPercentage must be a list");
    for (const auto& w : weights->items()) {
        if (!w.isNumber() || w.asNumber() < 0)
            throw DataError(file, w.line(), entry, "a weight must be a number of 0 or more");
        out.table.rarityPercentage.push_back(static_cast<float>(w.asNumber()));
    }
    if (out.table.itemsInLootTable.empty()) throw DataError(file, row.line(), entry, "an empty loot table");
    if (out.table.rarityPercentage.size() != out.table.itemsInLootTable.size())
        throw DataError(file, row.line(), entry, "itemsInLootTable and rarityPercentage differ in length");
    // A draw picks the first running sum above its number, so at least one weight must be
    // positive: [0, 5] passes and [0, 0] does not.
    if (out.table.getTotal() <= 0) throw DataError(file, row.line(), entry, "every weight is 0");
    return out;
}

} // namespace

void LootTables::load(const Inventory& catalogue) {
    tables().clear();
    objectTables().clear();
    for (const auto& address : Assets::list("loot", ".json")) {
        const DataRows file = dataRows(address);
        for (const auto& [row, entry] : file.rows) {
            if (!row->find("key")) throw DataError(address, row->line(), entry, "a key is required");
            // emplace keeps an existing entry and reports false, so a key repeated in the same or
            // another file stops the load instead of replacing the earlier table.
            if (!tables().emplace(entry, readRow(*row, address, entry, catalogue)).second)
                throw DataError(address, row->line(), entry, "duplicate key");
        }
    }
}

void LootTables::checkObjects() {
    objectTables().clear();
    for (const auto& [key, loaded] : tables())
        for (const auto& object : loaded.dropsFor) {
            const int id = ObjectTables::objectId(object);
            if (id < 0) throw DataError(loaded.file, 0, key, fmt::format("dropsFor names unknown object '{}'", object));
            // An object id can lead to one table only, because dropsOf follows a single key.
            if (!objectTables().emplace(id, key).second)
                throw DataError(loaded.file, 0, key, fmt::format("'{}' already drops from another table", object));
        }
}

InventoryItemLootTable* LootTables::table(std::string_view key) {
    const auto found = tables().find(key);
    return found == tables().end() ? nullptr : &found->second.table;
}

InventoryItemLootTable* LootTables::dropsOf(int tileObjectId) {
    const auto found = objectTables().find(tileObjectId);
    return found == objectTables().end() ? nullptr : table(found->second);
}

int LootTables::dropFor(int tileObjectId) {
    InventoryItemLootTable* drops = dropsOf(tileObjectId);
    return drops ? drops->getRandomDropFromTable() : -1;
}

} // namespace fm
