/*
 * Fills the item table in two passes and stops at the first broken row by throwing a DataError.
 * The first pass parses every file and puts each row at its own id; ids nobody claimed then become
 * inert. The second pass runs the range and reference checks against the finished table.
 * References to tile objects wait for a separate call, because they need the object tables loaded.
 */
#include "items/catalogue/CatalogueLoading.h"

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFields.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

#include <map>

namespace fm {
namespace {

void refuse(const std::string& file, int line, const std::string& entry, const std::string& message) {
    throw DataError(file, line, entry, message);
}

// Inert rows are skipped, so a filler key such as "unused12" never satisfies a reference.
bool knownKey(const List<InventoryItem>& table, const std::string& key) {
    for (const auto& row : table)
        if (!row.inert && row.key == key) return true;
    return false;
}

void checkRanges(const InventoryItem& item, const std::string& file, int line) {
    const auto& entry = item.key;
    if (item.value < 0) refuse(file, line, entry, fmt::format("value {} is below 0", item.value));
    // fuelMax matters only with hasFuel set; an item without fuel may leave it at 0.
    if (item.hasFuel && item.fuelMax <= 0) refuse(file, line, entry, "a fuel item needs fuelMax above 0");
    if (item.fuelOnUse < 0) refuse(file, line, entry, "fuelOnUse is below 0");
    if (item.requiredLicenceLevel < 1 || item.requiredLicenceLevel > 5)
        refuse(file, line, entry, fmt::format("requiredLicenceLevel {} outside 1..5", item.requiredLicenceLevel));
    // An empty result list passes; otherwise the lists must match in length, so three tile types
    // to place onto need three results.
    if (!item.resultingTileType.empty() && item.resultingTileType.size() != item.canBePlacedOntoTileType.size())
        refuse(file, line, entry, "resultingTileType and canBePlacedOntoTileType differ in length");
    if (item.itemName.empty()) refuse(file, line, entry, "itemName is required");
    if (item.itemDescription.empty()) refuse(file, line, entry, "itemDescription is required");
    // The icon is drawn from a model, so both name model files.
    for (const auto* address : {&item.model, &item.icon})
        if (!address->ends_with(".json") || !Assets::exists(*address))
            refuse(file, line, entry, fmt::format("no model file '{}'", *address));
}

} // namespace

// The table must already be complete, since a key that has not been placed yet would be refused as
// unknown.
void CatalogueLoading::check(const InventoryItem& item, const List<InventoryItem>& table, const std::string& file,
                             int line) {
    checkRanges(item, file, line);
    // An empty key means the field is unused and passes.
    const auto needItem = [&](const std::string& key, const char* field) {
        if (!key.empty() && !knownKey(table, key))
            refuse(file, line, item.key, fmt::format("{} names unknown item '{}'", field, key));
    };
    needItem(item.changeToWhenUsed, "changeToWhenUsed");
    if (item.craftable)
        for (const auto& part : item.craftable->itemsInRecipe) {
            needItem(part.item, "craftable.itemsInRecipe");
            if (part.amount < 1) refuse(file, line, item.key, "a recipe ingredient needs an amount of 1 or more");
        }
    if (item.itemChange)
        for (const auto& rule : item.itemChange->changesAndTheirChanger) {
            needItem(rule.changesInto, "itemChange.changesInto");
        }
}

void CatalogueLoading::load(const std::string& folder, int rows, List<InventoryItem>& table) {
    table.assign(static_cast<std::size_t>(rows), InventoryItem{});
    // Kept beside the table because a default row there does not show whether a file supplied it.
    std::vector<bool> claimed(static_cast<std::size_t>(rows), false);
    // Lives outside the file loop, so keys must be unique across all files, not just within one.
    std::map<std::string, int, std::less<>> keys;
    struct Placed {
        std::string file;
        int line;
        int id;
    };
    // Remembers where each row came from, so an error in the second pass can still name its file
    // and line.
    std::vector<Placed> placed;
    for (const auto& address : Assets::list(folder, ".json")) {
        const DataRows file = dataRows(address);
        for (const auto& [row, entry] : file.rows) {
            InventoryItem item;
            fromJson(*row, item, address, entry,
                     JsonReadOptions{.strict = true, .report = nullptr, .references = nullptr, .ownKeys = {}});
            // Must precede the lookups below, which use the id as an index. With 1609 rows, 0 to
            // 1608 pass.
            if (item.id < 0 || item.id >= rows)
                refuse(address, row->line(), entry, fmt::format("id {} outside 0..{}", item.id, rows - 1));
            if (claimed[static_cast<std::size_t>(item.id)])
                refuse(address, row->line(), entry, fmt::format("duplicate id {}", item.id));
            if (item.key.empty()) refuse(address, row->line(), entry, "a key is required");
            // emplace leaves an existing key alone and reports false, which marks the duplicate.
            if (!keys.emplace(item.key, item.id).second) refuse(address, row->line(), entry, "duplicate key");
            if (item.inert) refuse(address, row->line(), entry, "authored rows are never inert");
            claimed[static_cast<std::size_t>(item.id)] = true;
            placed.push_back({address, row->line(), item.id});
            // The move comes last because the steps above still read the item.
            table[static_cast<std::size_t>(item.id)] = std::move(item);
        }
    }
    for (int id = 0; id < rows; ++id) {
        if (claimed[static_cast<std::size_t>(id)]) continue;
        InventoryItem& gap = table[static_cast<std::size_t>(id)];
        // An unclaimed id 7 becomes an inert, unstackable row with key "unused7", so indexing by
        // id works without holes.
        gap.inert = true;
        gap.id = id;
        gap.key = "unused" + std::to_string(id);
        gap.isStackable = false;
    }
    // References are checked once every row is in, so rows may name rows of later files.
    for (const auto& at : placed) check(table[static_cast<std::size_t>(at.id)], table, at.file, at.line);
}

void CatalogueLoading::checkObjects(const List<InventoryItem>& table) {
    const auto needObject = [](const InventoryItem& item, const std::string& key, const char* field) {
        if (!key.empty() && ObjectTables::objectId(key) < 0)
            refuse("items", 0, item.key, fmt::format("{} names unknown tile object '{}'", field, key));
    };
    for (const auto& item : table) {
        needObject(item, item.placeable, "placeable");
        for (const auto& target : item.canBePlacedOnToTileObject) needObject(item, target, "canBePlacedOnToTileObject");
        if (item.itemChange)
            for (const auto& rule : item.itemChange->changesAndTheirChanger)
                needObject(item, rule.machine, "itemChange.machine");
    }
}

} // namespace fm
