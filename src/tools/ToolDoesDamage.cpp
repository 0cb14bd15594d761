#include "tools/ToolDoesDamage.h"

#include "engine/core/Fault.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "presentation/audio/SoundManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
/// The interaction component of the player holding this tool.
CharInteract* holder(const Object& tool) {
    const Object* root = const_cast<Object&>(tool).root();
    return root ? root->get<CharInteract>() : nullptr;
}
} // namespace

void ToolDoesDamage::doDamageNow() {
    if (CharInteract* interact = holder(object())) interact->doDamage(true);
}

void ToolDoesDamage::checkRefill() {
    CharInteract* interact = holder(object());
    auto* world = WorldManager::instance();
    if (!interact || !world || !interact->isLocalPlayer()) return;
    const ivec2 at = interact->selectedTile;
    if (WorldManager::isPositionOnMap(at.x, at.y) && world->waterMap(at.x, at.y))
        notBuiltYet("refill the held watering can from the water in front");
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
