/*
 * Keeps the things standing on furniture as one flat list of records, which the lookups, copies,
 * removals and house moves walk from front to back. Tile and house coordinates together say where
 * a record belongs, with house (-1, -1) meaning outdoors. The static helpers leave the list alone:
 * they judge a single record, work out where a place stands in the world, choose the place nearest
 * a cursor and find the item a thing gives back. For those they read the world's grids, the tile
 * object rules and the item catalogue.
 */
#include "world/grid/ItemOnTopManager.h"

#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "save/ItemOnTopSave.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

#include <fmt/format.h>

namespace fm {

ItemOnTopManager* ItemOnTopManager::manage = nullptr;

void ItemOnTopManager::onCreate() {
    manage = this;
    ItemOnTopSave::registerRecord();
}

void ItemOnTopManager::onDestroy() {
    // Cleared only while it still points here, so destroying an old manager after a new one was
    // created leaves the new one published.
    if (manage == this) manage = nullptr;
}

void ItemOnTopManager::placeItemOnTop(int itemId, int onTopPos, int status, int rotation, int x, int y, int houseX,
                                      int houseY) {
    // No check for an occupied place is made here; addOnTopObject is the variant that makes one.
    onTopItems.push_back(ItemOnTop::make(itemId, onTopPos, status, rotation, x, y, houseX, houseY));
}

bool ItemOnTopManager::hasItemsOnTop(int x, int y, int houseX, int houseY) const {
    return std::any_of(onTopItems.begin(), onTopItems.end(),
                       [&](const ItemOnTop& r) { return r.isSittingOnObject(x, y, houseX, houseY); });
}

ItemOnTop* ItemOnTopManager::getItemOnTopInPosition(int onTopPos, int x, int y, int houseX, int houseY) {
    // Turned away before the search, so a negative result of sittingOnTopPosition can never count
    // as a match.
    if (onTopPos < 0) return nullptr;
    // The pointer handed out leads into the vector: adding or removing a record can invalidate it,
    // so use it before the list changes.
    for (ItemOnTop& r : onTopItems)
        if (r.sittingOnTopPosition(x, y, houseX, houseY) == onTopPos) return &r;
    return nullptr;
}

const ItemOnTop* ItemOnTopManager::getItemOnTopInPosition(int onTopPos, int x, int y, int houseX, int houseY) const {
    return const_cast<ItemOnTopManager*>(this)->getItemOnTopInPosition(onTopPos, x, y, houseX, houseY);
}

std::vector<ItemOnTop> ItemOnTopManager::getAllItemsOnTop(int x, int y, int houseX, int houseY) const {
    std::vector<ItemOnTop> out;
    for (const ItemOnTop& r : onTopItems)
        if (r.isSittingOnObject(x, y, houseX, houseY)) out.push_back(r);
    return out;
}

std::vector<ItemOnTop> ItemOnTopManager::getAllItemsOnTopInHouse(int houseX, int houseY) const {
    std::vector<ItemOnTop> out;
    // Outdoor records carry (-1, -1) as their house, so without this they would all be returned as
    // the contents of one.
    if (houseX == -1 && houseY == -1) return out;
    for (const ItemOnTop& r : onTopItems)
        if (r.houseX == houseX && r.houseY == houseY) out.push_back(r);
    return out;
}

void ItemOnTopManager::removeItemOnTop(const ItemOnTop* record) {
    if (!record) return;
    // Matched by address, not by value: a copy, such as one from getAllItemsOnTop, removes
    // nothing.
    const auto at =
        std::find_if(onTopItems.begin(), onTopItems.end(), [&](const ItemOnTop& r) { return &r == record; });
    if (at != onTopItems.end()) onTopItems.erase(at);
}

bool ItemOnTopManager::addOnTopObject(const ItemOnTop& record) {
    if (std::any_of(onTopItems.begin(), onTopItems.end(),
                    [&](const ItemOnTop& r) { return r.isAlreadyInList(record); }))
        return false;
    onTopItems.push_back(record);
    return true;
}

void ItemOnTopManager::moveItemsOnTopHouse(int oldHouseX, int oldHouseY, int newHouseX, int newHouseY) {
    // Without this, every outdoor record would be moved into the new house.
    if (oldHouseX == -1 && oldHouseY == -1) return;
    for (ItemOnTop& r : onTopItems)
        if (r.houseX == oldHouseX && r.houseY == oldHouseY) {
            r.houseX = newHouseX;
            r.houseY = newHouseY;
        }
}

std::string ItemOnTopManager::whyCannotStand(const ItemOnTop& record, bool furnitureKnown) {
    const WorldManager* world = WorldManager::instance();
    if (!world) return "there is no map";
    if (record.outdoors()) {
        if (!WorldManager::isPositionOnMap(record.sittingOnX, record.sittingOnY))
            return fmt::format("({}, {}) is off the map", record.sittingOnX, record.sittingOnY);
    } else if (!WorldManager::isPositionOnMap(record.houseX, record.houseY) ||
               !WorldManager::checkIfOnMap(record.sittingOnX, true) ||
               !WorldManager::checkIfOnMap(record.sittingOnY, true)) {
        return fmt::format("({}, {}) of the house at ({}, {}) is not a tile inside a house", record.sittingOnX,
                           record.sittingOnY, record.houseX, record.houseY);
    }
    const TileObjectSettings* thing = world->settingsOf(record.itemId);
    if (!thing || !thing->canBePlacedOntoFurniture())
        return fmt::format("object {} cannot stand on furniture", record.itemId);
    if (record.itemRotation < 0 || record.itemRotation > 4) return fmt::format("turn {}", record.itemRotation);
    const Inventory* catalogue = Inventory::instance();
    // Status 0 passes, and without a catalogue any status does.
    if (record.itemStatus != 0 && catalogue && !catalogue->isRealItem(record.itemStatus))
        return fmt::format("status {} names no item", record.itemStatus);
    // This general limit holds for every record; the furniture's own count is tested below only
    // outdoors, so inside a house this is the only bound.
    if (record.onTopPosition < 0 || record.onTopPosition >= TileObjectSettings::kMostPlacesOnTop)
        return fmt::format("place {} on top", record.onTopPosition);
    if (record.outdoors() && furnitureKnown) {
        // Reading the grid here relies on the on-map check at the top.
        const TileObjectSettings* under = world->settingsOf(world->onTileMap(record.sittingOnX, record.sittingOnY));
        // Places count from 0, so furniture with 2 places accepts 0 and 1 and refuses 2.
        if (!under || record.onTopPosition >= under->placedPositionCount())
            return fmt::format("nothing at ({}, {}) has place {} on top", record.sittingOnX, record.sittingOnY,
                               record.onTopPosition);
    }
    return {};
}

vec3 ItemOnTopManager::placePosition(const TileObjectSettings& rules, const Object* shown, int x, int y, int slot) {
    // A slot the furniture lacks falls back to the view's own position, or to the world origin
    // without a view.
    if (slot < 0 || slot >= rules.placedPositionCount()) return shown ? shown->position() : vec3(0);
    const vec3 offset = rules.placedPositions[static_cast<std::size_t>(slot)];
    if (shown) return shown->transformPoint(offset);
    // As a view stands there: at the tile, turned by the map (multi-tile things shifted to their
    // turned origin corner), unturned otherwise.
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return offset;
    // Tiles are 2 units apart: tile (5, 3) at height 1 stands at (10, 1, 6).
    vec3 at(2.0f * x, static_cast<float>(world->heightMap(x, y)), 2.0f * y);
    const int turn = world->rotationMap(x, y);
    quat yaw(1, 0, 0, 0);
    if ((rules.getRotationFromMap || rules.isMultiTileObject) && turn >= 1 && turn <= 4) {
        // Turns 1 to 4 stand for 0, 90, 180 and 270 degrees.
        yaw = math::euler(0, 90.0f * static_cast<float>(turn - 1), 0);
        if (rules.isMultiTileObject) {
            // For a size of 2 by 3, along is 2 and across is 4, so turn 2 shifts by (0, 0, 2),
            // turn 3 by (2, 0, 4) and turn 4 by (4, 0, 0). A side of one tile adds no shift.
            const float along = 2.0f * rules.xSize - 2.0f, across = 2.0f * rules.ySize - 2.0f;
            at += turn == 2   ? vec3(0, 0, along)
                  : turn == 3 ? vec3(along, 0, across)
                  : turn == 4 ? vec3(across, 0, 0)
                              : vec3(0);
        }
    }
    return at + yaw * offset;
}

int ItemOnTopManager::closestPlace(const TileObjectSettings& rules, const Object* shown, int x, int y, vec3 cursor,
                                   const std::function<bool(int)>& counts) {
    // Returned without asking counts, so a caller must still check that place 0 is acceptable.
    if (rules.placedPositionCount() <= 1) return 0;
    int best = 0;
    float nearest = 10;
    for (int slot = 0; slot < rules.placedPositionCount(); ++slot) {
        if (counts && !counts(slot)) continue;
        const vec3 at = placePosition(rules, shown, x, y, slot);
        const float d = glm::length(vec2(at.x - cursor.x, at.z - cursor.z));
        if (d < nearest) {
            nearest = d;
            best = slot;
        }
    }
    return best;
}

int ItemOnTopManager::itemGivenBack(const ItemOnTop& record) {
    const WorldManager* world = WorldManager::instance();
    const Inventory* catalogue = Inventory::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(record.itemId) : nullptr;
    if (!rules || !catalogue) return -1;
    // A status that names no real item ends the search with -1; the death drop and the placing
    // item are not tried.
    if (rules->death.dropsStatusNumberOnDeath) return catalogue->isRealItem(record.itemStatus) ? record.itemStatus : -1;
    if (!rules->death.dropsItemOnDeath.empty()) return catalogue->idOfKey(rules->death.dropsItemOnDeath);
    // The first match in catalogue order wins, and inert items are passed over.
    for (const InventoryItem& item : catalogue->allItems)
        if (!item.inert && item.placeable == rules->key) return item.getItemId();
    return -1;
}

REGISTER_BEHAVIOUR(ItemOnTopManager)

} // namespace fm
