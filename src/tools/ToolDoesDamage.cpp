#include "tools/ToolDoesDamage.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "tools/MetalDetectorUse.h"
#include "tools/TapeMeasure.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
/// A tool that pours water on the ground (a watering can) fills up again from water in front of it.
bool refillsInWater(const WorldManager& world, const InventoryItem& item) {
    if (!item.hasFuel || item.placeableTileType < 0 || !world.validGroundId(item.placeableTileType)) return false;
    const TileTypes& made = world.tileTypes[static_cast<std::size_t>(item.placeableTileType)];
    return made.isWetTilledDirt || made.isWetFertilizedDirt;
}

/// The interaction component of the player holding this tool.
CharInteract* holder(const Object& tool) {
    const Object* root = const_cast<Object&>(tool).root();
    return root ? root->get<CharInteract>() : nullptr;
}
} // namespace

void ToolDoesDamage::doDamageNow() {
    // The detector works every frame of its use and the tape measures: neither strikes the tile.
    if (object().get<MetalDetectorUse>()) return;
    if (auto* tape = object().get<UseTapeMeasure>()) {
        tape->doDamageNow();
        return;
    }
    if (CharInteract* interact = holder(object())) interact->doDamage(true);
}

void ToolDoesDamage::attachHeldParts(Object& held, const InventoryItem& item) {
    if (item.tag == kMetalDetectorTag && !held.get<MetalDetectorUse>()) held.add<MetalDetectorUse>();
    if (item.tag == kTapeMeasureTag && !held.get<UseTapeMeasure>()) held.add<UseTapeMeasure>();
}

void ToolDoesDamage::checkRefill() {
    CharInteract* interact = holder(object());
    auto* world = WorldManager::instance();
    if (!interact || !world || !interact->isLocalPlayer()) return;
    const InventoryItem* item = interact->myEquip ? interact->myEquip->itemCurrentlyHolding : nullptr;
    const ivec2 at = interact->selectedTile;
    if (!item || !refillsInWater(*world, *item) || !WorldManager::isPositionOnMap(at.x, at.y) ||
        !world->waterMap(at.x, at.y) || world->heightMap(at.x, at.y) >= 1)
        return;
    Inventory* pockets = Inventory::instance();
    if (!pockets || pockets->invSlots.empty()) return;
    InventorySlot& slot = pockets->invSlots[static_cast<std::size_t>(pockets->selectedSlot)];
    if (slot.itemNo != item->getItemId()) return;
    slot.updateSlotContentsAndRefresh(slot.itemNo, item->fuelMax);
    if (auto* sounds = SoundManager::Instance; sounds && sounds->sounds.waterSplash)
        sounds->playASoundAtPoint(sounds->sounds.waterSplash.get(), object().position());
    if (auto* particles = ParticleManager::manage)
        particles->waterSplash(interact->object().position() + interact->object().forward() * 1.5f, 15);
}

bool ToolDoesDamage::checkIfNeedClang() {
    CharInteract* interact = holder(object());
    auto* world = WorldManager::instance();
    if (!interact || !world || !interact->myEquip) return false;
    const InventoryItem* item = interact->myEquip->itemCurrentlyHolding;
    const ivec2 at = interact->selectedTile;
    if (!item || !WorldManager::isPositionOnMap(at.x, at.y)) return false;
    // A tool swung at something it cannot break bounces off it.
    const TileObjectSettings* rules = world->getTileObjectSettings(at.x, at.y);
    return rules && rules->isMaterial() && !rules->isGrass && !interact->CheckIfCanDamage(at);
}

void ToolDoesDamage::playClangSound() {
    auto* sounds = SoundManager::Instance;
    if (sounds && sounds->sounds.nonOrganicHitSound)
        sounds->playASoundAtPoint(sounds->sounds.nonOrganicHitSound.get(), object().position());
}

REGISTER_BEHAVIOUR(ToolDoesDamage)

} // namespace fm
