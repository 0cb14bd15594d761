// Requests of creatures and items. Their effects belong to the creature, drop and farming systems;
// the host checks what each request names against its table first, so a stale or modified client can
// never make every peer index past a table.
#include "animals/bugs/ReleaseBug.h"
#include "animals/combat/AttackEffects.h"
#include "animals/farm/AnimalCarryBox.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "tools/ItemHitBox.h"
#include "tools/MeleeAttacks.h"
#include "trade/weight/AnimalDropOffSpot.h"
#include "trade/weight/SellByWeight.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

using namespace channel;

void CharMovement::hostFireAOE() { RpcFireAOE(); }

void CharMovement::onFireAOE() {
    // Every peer fans out its own three shots from the swing's hit box; only the host's copies hurt.
    const Object* held = myEquip ? myEquip->holdingPrefab.get() : nullptr;
    const MeleeAttacks* swing = held ? held->getInChildren<MeleeAttacks>(true) : nullptr;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!swing || !sharer) return;
    if (swing->fireProjectileAoe) {
        const Object& box = swing->myHitBox ? swing->myHitBox->object() : *held;
        const vec3 at = box.position(), ahead = box.forward(), side = box.right();
        sharer->fireProjectile(swing->projectileId, object(), at, ahead);
        sharer->fireProjectile(swing->projectileId, object(), at + side * 0.5f, ahead + side * 0.25f);
        sharer->fireProjectile(swing->projectileId, object(), at - side * 0.5f, ahead - side * 0.25f);
    } else if (!swing->spawnAOEObjectOnAttack.empty()) {
        // A slam or a burst of spikes where the weapon strikes the ground, flat, whichever way it swung.
        const Object* effect = Scene::current().findTemplate(swing->spawnAOEObjectOnAttack);
        if (!effect) return;
        const Object& box = swing->myHitBox ? swing->myHitBox->object() : *held;
        vec3 at = box.position();
        const ivec2 tile{math::roundHalfEven(at.x / 2), math::roundHalfEven(at.z / 2)};
        if (const WorldManager* world = WorldManager::instance();
            world && WorldManager::isPositionOnMap(tile.x, tile.y))
            at.y = std::max(static_cast<float>(world->heightMap(tile.x, tile.y)), object().position().y - 0.5f);
        Object* made = Scene::current().instantiate(*effect, at, quat(1, 0, 0, 0));
        if (GroundAttack* slam = made->get<GroundAttack>()) slam->attachedToPlayer = Ref<CharMovement>(this);
        made->setActive(true);
        if (EruptionAttack* eruption = made->get<EruptionAttack>()) eruption->fireFromPlayer(*this);
    }
}

void CharMovement::hostDropItem(std::int32_t itemId, std::int32_t stackAmount, vec3 dropPos, vec3 desirePos) {
    if (!validItem(itemId) || stackAmount < 1) return;
    if (!finite(dropPos.x + dropPos.y + dropPos.z) || !finite(desirePos.x + desirePos.y + desirePos.z)) return;
    const InventoryItem* item = Inventory::instance()->item(itemId);
    if (item->bug) {
        RpcReleaseBug(itemId);
    } else if (item->fish) {
        RpcReleaseFish(itemId);
    } else if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) {
        // The dropper is named by its connection, which every peer knows alike, for its pick-up delay.
        sharer->CharDropsAServerDrop(itemId, stackAmount, dropPos, desirePos, nullptr, false,
                                     DroppedItem::tallyForDropper(sender()));
    }
}

void CharMovement::onReleaseBug(std::int32_t bugId) {
    if (!validItem(bugId)) return;
    ReleaseBug::releaseInFrontOf(object(), bugId);
}

void CharMovement::onReleaseFish(std::int32_t fishId) {
    if (!validItem(fishId) || !Inventory::instance()->item(fishId)->fish) return;
    // Every peer makes its own leaping fish, a unit in front of the player, facing the player's way.
    const Object* source = Scene::current().findTemplate("ReleasedFish");
    if (!source) return;
    const Object& body = object();
    Object* made = Scene::current().instantiate(*source, body.position() + body.forward(), body.rotation());
    made->setActive(true);
    if (ReleaseBug* release = made->get<ReleaseBug>()) release->setUpForFish(fishId);
}

void CharMovement::hostPlaceFishInPond(std::int32_t itemId, std::int32_t xPos, std::int32_t yPos) {
    if (!validItem(itemId) || !validTile(xPos, yPos)) return;
    // Only a fish goes in, and only into a pond: the tile named must be a pond's origin.
    ContainerManager* containers = ContainerManager::manage;
    if (!Inventory::instance()->item(itemId)->fish || !containers ||
        !containers->containerKindAt(xPos, yPos, -1, -1).fishPond)
        return;
    // A pond holds five fish. The sender counted from what it last saw and has already let go of the
    // fish, so a sixth is refused here and handed back rather than lost.
    if (!containers->AddFishToPond(itemId, xPos, yPos)) {
        if (CharPickUp* hands = object().get<CharPickUp>()) hands->TargetAddPickupToInv(sender(), itemId, 1);
        return;
    }
    RpcReleaseFish(itemId);
}

void CharMovement::hostCloseChest(std::int32_t xPos, std::int32_t yPos) {
    if (!validTile(xPos, yPos)) return;
    // Players stand outdoors until house interiors can be entered.
    if (ContainerManager::manage) ContainerManager::manage->playerCloseChestBy(sender(), xPos, yPos, -1, -1);
}

void CharMovement::hostSpawnAnimalBox(std::int32_t animalId, std::int32_t variation, std::string animalName,
                                      vec3 position, quat rotation) {
    // The kind, look, name and place are checked by the box itself before anything is made.
    AnimalCarryBox::spawnOnServer(sender(), animalId, variation, animalName, position, rotation);
}

void CharMovement::hostSellByWeight(std::uint32_t itemPlaced) {
    if (itemPlaced == 0) return;
    SellByWeight::hostRemoveSold(*this, itemPlaced);
}

void CharMovement::hostActivateTrap(std::uint32_t animalToTrapId, std::int32_t xPos, std::int32_t yPos) {
    if (animalToTrapId == 0 || !validTile(xPos, yPos)) return;
    // The host feels for creatures on its own traps; a player's word counts only for a creature that
    // stands on the trap.
    NetworkIdentity* creature = Network::find(animalToTrapId);
    if (!creature || WorldManager::tileOf(creature->object().position()) != ivec2(xPos, yPos)) return;
    if (NetworkMapSharer::Instance) NetworkMapSharer::Instance->ActivateTrap(animalToTrapId, xPos, yPos);
}

void CharMovement::hostPlaceAnimalInCollectionPoint(std::uint32_t animalTrapPlaced) {
    if (animalTrapPlaced == 0) return;
    // Delivery is the host's to see at its own drop-off: the request only counts for a crate this player
    // just put down inside one.
    NetworkIdentity* crate = Network::find(animalTrapPlaced);
    PickUpAndCarry* carry = crate ? crate->object().get<PickUpAndCarry>() : nullptr;
    if (!carry || carry->lastCarriedBy != netId() || carry->beingCarriedBy.get() != 0) return;
    for (Collider* c : Physics::overlapSphere(carry->object().position(), 1.5f))
        if (c->object().tag == "DropOffSpot" && c->object().get<AnimalDropOffSpot>()) {
            if (NetworkMapSharer::Instance) NetworkMapSharer::Instance->placeAnimalInCollectionPoint(animalTrapPlaced);
            return;
        }
}

void CharMovement::hostMarkTreasureOnMap() {
    if (NetworkMapSharer::Instance) NetworkMapSharer::Instance->MarkTreasureOnMapAndSpawn();
}

} // namespace fm
