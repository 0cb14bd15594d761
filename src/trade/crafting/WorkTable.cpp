/*
 * Finds the work table in front of the player and puts it to use, from rows read out of a JSON
 * data file. A lookup goes from a tile to the origin of the object covering it, then to that
 * object's id, then to the row whose object name resolves to the same id. The row found either
 * reads a sign or opens the crafting window. The rows sit in one shared list, filled by an
 * explicit load or by the first lookup.
 */
#include "trade/crafting/WorkTable.h"

#include "engine/assets/JsonFields.h"
#include "engine/core/Fault.h"
#include "interaction/ReachAhead.h"
#include "items/catalogue/Inventory.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/signs/ReadableSign.h"
#include "trade/crafting/CraftingManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

namespace fm {
namespace {

constexpr const char* tableFile = "recipes/work_tables.json";

std::vector<WorkTable>& tables() {
    static std::vector<WorkTable> rows;
    return rows;
}
bool loaded = false;

} // namespace

void WorkTable::load() {
    std::vector<WorkTable> rows;
    const DataRows file = dataRows(tableFile);
    for (const auto& [row, entry] : file.rows) {
        WorkTable table;
        fromJson(*row, table, tableFile, entry,
                 JsonReadOptions{.strict = true, .report = nullptr, .references = nullptr, .ownKeys = {}});
        // Lookups match by id and turn negative ones away, so a row with an unknown object name
        // could never be found.
        if (ObjectTables::objectId(table.tileObject) < 0)
            throw DataError(tableFile, row->line(), entry, fmt::format("no tile object '{}'", table.tileObject));
        rows.push_back(std::move(table));
    }
    // Replaced only once every row has passed, so a throw above keeps the earlier list. Pointers
    // from forObject and at do not survive a reload.
    tables() = std::move(rows);
    loaded = true;
}

const std::vector<WorkTable>& WorkTable::all() {
    if (!loaded) load();
    return tables();
}

const WorkTable* WorkTable::forObject(int tileObjectId) {
    if (tileObjectId < 0) return nullptr;
    for (const auto& table : all())
        if (ObjectTables::objectId(table.tileObject) == tileObjectId) return &table;
    return nullptr;
}

const WorkTable* WorkTable::at(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return nullptr;
    const vec2 origin = world->findMultiTileObjectPos(x, y);
    const int ox = static_cast<int>(origin.x), oy = static_cast<int>(origin.y);
    // The origin is a new position, so it is checked again before it indexes the tile map.
    if (!WorldManager::isPositionOnMap(ox, oy)) return nullptr;
    return forObject(world->onTileMap(ox, oy));
}

bool WorkTable::useAhead(const Object& player) {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty()) return false;
    for (const ivec2 tile : reachAhead(player)) {
        const vec2 origin = world->findMultiTileObjectPos(tile.x, tile.y);
        const int x = static_cast<int>(origin.x), y = static_cast<int>(origin.y);
        // The table is given its origin tile, whichever of its tiles was reached.
        if (const WorkTable* table = at(x, y)) {
            table->use(x, y);
            return true;
        }
    }
    return false;
}

std::string WorkTable::checkForItemAndChangeText() const {
    if (tableText.empty()) return {};
    const Inventory* pockets = Inventory::instance();
    const int needed = pockets ? pockets->idOfKey(itemNeeded) : -1;
    // A missing or unknown key gives -1 and counts as not having the item.
    const bool has = pockets && needed >= 0 && pockets->getAmountOfItemInAllSlots(needed) > 0;
    return has ? hasItemConvo : noItemConvo;
}

void WorkTable::use(int x, int y) const {
    if (!tableText.empty()) {
        // A sign table is read by the sign character; without the two picked conversations the sign
        // speaks its own.
        std::string reading = checkForItemAndChangeText();
        if (reading.empty()) reading = tableText;
        if (const ConversationObject* conversation = ConversationAssets::get(reading))
            ReadableSign::readSign(conversation);
        return;
    }
    if (CraftingManager::manage) CraftingManager::manage->openCloseCraftMenuWithTableCoords(true, x, y, typeOfCrafting);
}

} // namespace fm
