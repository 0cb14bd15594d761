// Items that put a free object into the world rather than onto a tile (a ball blown up and set down):
// the local player sends where, the host makes the item's spawn template there and shares it. The
// object belongs to the player who made it when it follows its owner's movement, so that player's peer
// simulates it from the first frame.
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkTransform.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "interaction/TileHighlighter.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "presentation/audio/SoundManager.h"
#include "vehicles/Vehicle.h"

namespace fm {

namespace {
/// How far above the player a spawn may be aimed.
constexpr float kHighestAim = 2;
/// Height over the player's feet at which the object appears.
constexpr float kSpawnLift = 1.4f;
/// How far from the sender (as the host sees it) the host accepts a spawn point.
constexpr float kSpawnReach = 8;

const Object* spawnTemplateOf(const InventoryItem& item) {
    const Object* made = Scene::current().findTemplate(item.spawnPlaceable);
    // Vehicles come in their crate by their own request.
    if (!made || made->getInChildren<Vehicle>(true)) return nullptr;
    return made;
}
} // namespace

void CharInteract::spawnPlaceableObject(const InventoryItem& item) {
    if (isVehicleItem(item)) {
        spawnVehicleFromHand(item);
        return;
    }
    if (!spawnTemplateOf(item) || !myMove) return;
    const vec3 feet = myMove->object().position();
    const vec3 aim =
        highLighterChange ? highLighterChange->object().position() : feet + myMove->object().forward() * 2.0f;
    if (aim.y > feet.y + kHighestAim) {
        if (SoundManager::Instance)
            SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.buttonCantPressSound.get());
        return;
    }
    CmdSpawnPlaceable(vec3(aim.x, feet.y + kSpawnLift, aim.z), item.getItemId());
    if (Inventory* pockets = Inventory::instance()) pockets->consumeItemInHand();
}

void CharInteract::hostSpawnPlaceable(vec3 spawnPos, std::int32_t itemId) {
    using namespace channel;
    if (!validItem(itemId) || !finite(spawnPos.x + spawnPos.y + spawnPos.z)) return;
    // The sender must be holding what it spawns, and point near itself.
    if (!myEquip || myEquip->currentlyHoldingItemId.get() != itemId) return;
    if (glm::length(spawnPos - object().position()) > kSpawnReach) return;
    const InventoryItem& item = *Inventory::instance()->item(itemId);
    const Object* source = spawnTemplateOf(item);
    if (!source || !Network::isRegisteredTemplate(item.spawnPlaceable)) {
        log::warn("interaction: item '{}' spawns '{}', which is no shared template", item.key, item.spawnPlaceable);
        return;
    }
    const bool followsOwner = source->getInChildren<NetworkTransform>(true) != nullptr;
    Network::spawnNew(item.spawnPlaceable, spawnPos, quat(1, 0, 0, 0), followsOwner ? sender() : kNoConnection);
}

} // namespace fm
