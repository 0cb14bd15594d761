/*
 * Colours text for the HUD and picks the look of an item's slot. A slot query goes from id to
 * catalogue item to SlotKind, and the kind then selects a picture or a colour from this instance's
 * fields, so the two agree for the same item. The rules in slotKind are ordered and the first
 * match wins. A missing inventory or item ends as Base.
 */
#include "ui/looks/UIAnimationManager.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "vehicles/Vehicle.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace fm {

UIAnimationManager* UIAnimationManager::manage = nullptr;

void UIAnimationManager::onCreate() { manage = this; }

void UIAnimationManager::onDestroy() {
    // Another instance may have taken over the pointer since, so it is cleared only by its current
    // holder.
    if (manage == this) manage = nullptr;
}

std::string UIAnimationManager::wrap(glm::vec4 colour, std::string_view text) {
    // Clamping keeps each channel within two hex digits: 0.184 becomes 46.92, rounds to 47 and
    // prints as 2F.
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", channel(colour.x), channel(colour.y), channel(colour.z),
                       text);
}

namespace {
const InventoryItem* itemOf(int itemId) {
    Inventory* inventory = Inventory::instance();
    return inventory ? inventory->item(itemId) : nullptr;
}

bool spawnsVehicle(const InventoryItem& item) {
    const Object* spawned = Scene::current().findTemplate(item.spawnPlaceable);
    // A name with no template counts as no vehicle, which makes the item a Placeable in slotKind.
    return spawned && spawned->getInChildren<Vehicle>(true);
}

bool placesPath(const InventoryItem& item) {
    WorldManager* world = WorldManager::instance();
    // The order of the tests matters: the id must pass validGroundId before it indexes tileTypes.
    return item.placeableTileType >= 0 && world && world->validGroundId(item.placeableTileType) &&
           world->tileTypes[item.placeableTileType].isPath;
}

/// Something a machine turns this item into is eaten (a crop that becomes a dish).
bool processesIntoFood(const InventoryItem& item) {
    if (!item.itemChange || item.itemChange->changesAndTheirChanger.empty()) return false;
    Inventory* inventory = Inventory::instance();
    if (!inventory) return false;
    // Only the first listed change is followed; later ones have no say in the slot's look.
    const InventoryItem* result =
        inventory->item(inventory->idOfKey(item.itemChange->changesAndTheirChanger[0].changesInto));
    return result && result->consumeable.has_value();
}
} // namespace

SlotKind UIAnimationManager::slotKind(const InventoryItem& item) {
    // An item that spawns something is settled here, even if it is also a tool or food.
    if (!item.spawnPlaceable.empty()) return spawnsVehicle(item) ? SlotKind::Vehicle : SlotKind::Placeable;
    if (item.bug || item.fish || item.underwaterCreature) return SlotKind::BugOrFish;
    if (item.isATool) return SlotKind::Tool;
    if (item.relic) return SlotKind::Relic;
    if (item.equipable && item.equipable->cloths) return SlotKind::Cloth;
    // Tested before placing, so an item that can be both eaten and set down looks Eatable.
    if (item.consumeable) return SlotKind::Eatable;
    // A buried placeable that lays no path falls through to the next test, where a crop can still
    // become Eatable.
    if ((!item.placeable.empty() && !item.burriedPlaceable) || placesPath(item)) return SlotKind::Placeable;
    if (processesIntoFood(item)) return SlotKind::Eatable;
    return SlotKind::Base;
}

SlotKind UIAnimationManager::kindOfId(int itemId) {
    const InventoryItem* item = itemOf(itemId);
    return item ? slotKind(*item) : SlotKind::Base;
}

// The result refers to a string held by this instance, so it must not be kept beyond the
// instance's life.
const std::string& UIAnimationManager::getSlotSprite(int itemId) const {
    switch (kindOfId(itemId)) {
    case SlotKind::Tool:
        return toolSlot;
    case SlotKind::Eatable:
        return eatableSlot;
    case SlotKind::Placeable:
        return placeableSlot;
    case SlotKind::BugOrFish:
        return bugOrFishSlot;
    case SlotKind::Cloth:
        return clothSlot;
    case SlotKind::Vehicle:
        return vehicleSlot;
    case SlotKind::Relic:
        return relicSlot;
    case SlotKind::Base:
        break;
    }
    return baseSlot;
}

glm::vec4 UIAnimationManager::getSlotColour(int itemId) const {
    switch (kindOfId(itemId)) {
    case SlotKind::Tool:
        return colourToolSlot;
    case SlotKind::Eatable:
        return colourEatableSlot;
    case SlotKind::Placeable:
        return colourPlaceableSlot;
    case SlotKind::BugOrFish:
        return colourBugOrFishSlot;
    case SlotKind::Cloth:
        return colourClothSlot;
    case SlotKind::Vehicle:
        return colourVehicleSlot;
    case SlotKind::Relic:
        return colourRelicSlot;
    case SlotKind::Base:
        break;
    }
    return colourBaseSlot;
}

REGISTER_BEHAVIOUR(UIAnimationManager)

} // namespace fm
