// The player's side of carrying: Interact on a free carryable asks the host to lift it; Interact while
// carrying puts it down on the ground in front (or onto a drop point there) unless a wall is in the
// way; fainting puts it down, or lets it fall where the player stands. The host checks each request
// against its own copy of what the player carries before it acts.
#include "animals/farm/AnimalCarryBox.h"
#include "animals/traps/TrappedAnimal.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
/// How far from the player's own position, on the host, a carryable may be lifted.
constexpr float kReach = 7;

PickUpAndCarry* carryableOf(std::uint32_t id) {
    NetworkIdentity* found = id != 0 ? Network::find(id) : nullptr;
    return found ? found->object().get<PickUpAndCarry>() : nullptr;
}

bool finite(float v) { return std::isfinite(v) && std::abs(v) < 1e5f; }
} // namespace

bool CharPickUp::carryingAgreed() const {
    const auto* equip = object().get<EquipItemToChar>();
    return isCarryingSomething() && equip && equip->isCarrying();
}

PickUpAndCarry* CharPickUp::carriedObject() const { return carryableOf(carryingObjectNetId.get()); }

PickUpAndCarry* CharPickUp::carryableInFront() const {
    const Object& body = object();
    const vec3 from = body.position() + body.forward() * 1.5f + vec3(0, 3, 0);
    RaycastHit hit;
    if (!Physics::raycast(from, vec3(0, -1, 0), hit, 3.1f, pickUpLayerMask, Triggers::Ignore) || !hit.object)
        return nullptr;
    PickUpAndCarry* carry = hit.object->getInParents<PickUpAndCarry>();
    if (!carry || !carry->isSpawned() || !carry->canBePickedUp.get() || carry->IsCarriedByPlayer()) return nullptr;
    return carry;
}

bool CharPickUp::pickUpCarryableAhead() {
    PickUpAndCarry* carry = carryableInFront();
    auto* equip = object().get<EquipItemToChar>();
    if (!carry || !equip || isCarryingSomething()) return false;
    CmdPickUpObject(carry->netId());
    equip->setCarrying(true);
    return true;
}

bool CharPickUp::putDownCarried() {
    const CharMovement* movement = object().get<CharMovement>();
    auto* equip = object().get<EquipItemToChar>();
    if (!movement || !equip) return false;
    const Object& body = object();
    const vec3 front = body.position() + body.forward() * 1.6f;
    RaycastHit spot;
    if (Physics::raycast(front + vec3(0, 2, 0), vec3(0, -1, 0), spot, 15, pickUpLayerMask) && spot.object &&
        spot.object->tag == "DropOffSpot") {
        CmdPutDownObjectInDropPoint(spot.object->position());
        equip->setCarrying(false);
        return true;
    }
    RaycastHit ground;
    if (!Physics::raycast(front + vec3(0, 2, 0), vec3(0, -1, 0), ground, 15, movement->jumpLayers, Triggers::Ignore))
        return false;
    RaycastHit wall;
    if (Physics::raycast(front + vec3(0, 15, 0), vec3(0, -1, 0), wall, 30, movement->jumpLayers, Triggers::Ignore) &&
        wall.object && (wall.object->layer() == Layers::byName("Building") || wall.object->tag == "Walls"))
        return false;
    const PickUpAndCarry* carried = carriedObject();
    if (ground.object && ground.object->tag == "DropOffSpot")
        CmdPutDownObjectInDropPoint(ground.object->position());
    else if (carried && carried->get<AnimalCarryBox>())
        CmdDropAndRelase(ground.point.y); // a bought animal's box opens where it is put down
    else
        CmdPutDownObject(ground.point.y);
    equip->setCarrying(false);
    return true;
}

void CharPickUp::dropItemOnPassOut() {
    if (!carryingAgreed() || putDownCarried()) return;
    CmdDropObject();
    if (auto* equip = object().get<EquipItemToChar>()) equip->setCarrying(false);
}

void CharPickUp::onCarryChanged(const std::uint32_t&, const std::uint32_t&) {
    // What the carried object does in the carrier's hands is the object's own change to follow; the
    // animal boxes and traps that change the Use button are not made yet.
}

// --- Host bodies

void CharPickUp::hostPickUpObject(std::uint32_t pickedUpObjectNetId) {
    PickUpAndCarry* carry = carryableOf(pickedUpObjectNetId);
    // Only a free object within reach of a player with empty hands is lifted. A refusal tells the
    // asker to stop carrying, so its hands do not stay full of nothing.
    const bool free = carry && carry->canBePickedUp.get() && carry->beingCarriedBy.get() == 0 &&
                      !carry->delivered.get() && carry->object().activeInHierarchy();
    const bool near = carry && glm::length(carry->object().position() - object().position()) <= kReach;
    if (!free || !near || isCarryingSomething()) {
        RpcDropCarriedItem();
        return;
    }
    carryingObjectNetId = pickedUpObjectNetId;
    carry->SetCarriedByPlayerNetId(netId());
    carry->ChangeAuthority(sender());
}

void CharPickUp::hostPutDownObject(float heightDroppedAt) {
    PickUpAndCarry* carry = carriedObject();
    if (!carry) {
        carryingObjectNetId = 0;
        return;
    }
    carry->dropAndPlaceAtPos(finite(heightDroppedAt) ? heightDroppedAt : carry->object().position().y);
    carryingObjectNetId = 0;
    // A trap crate put down away from the trapper's pen opens once it rests.
    if (TrappedAnimal* crate = carry->get<TrappedAnimal>()) crate->OpenOnServerWhenOnFloor();
}

void CharPickUp::hostPutDownObjectInDropPoint(vec3 dropPos) {
    PickUpAndCarry* carry = carriedObject();
    const bool sound =
        finite(dropPos.x) && finite(dropPos.y) && finite(dropPos.z) && glm::length(dropPos - object().position()) <= 20;
    if (!carry || !sound) {
        if (carry) carry->dropAndPlaceAtPos(carry->object().position().y);
        carryingObjectNetId = 0;
        return;
    }
    carry->DropAndPlaceAtDropPos(dropPos);
    carryingObjectNetId = 0;
}

void CharPickUp::hostDropObject() {
    PickUpAndCarry* carry = carriedObject();
    const WorldManager* world = WorldManager::instance();
    if (!carry || !world) {
        carryingObjectNetId = 0;
        return;
    }
    const vec3 at = object().position();
    const int last = WorldManager::mapSize - 1;
    const int x = std::clamp(math::roundHalfEven(at.x / 2), 0, last);
    const int y = std::clamp(math::roundHalfEven(at.z / 2), 0, last);
    carry->dropAndPlaceAtPos(static_cast<float>(world->heightMap(x, y)));
    carry->stopRoutines("lift");
    carry->stopRoutines("dropPoint");
    if (carry->hasAuthority()) carry->stopRoutines("authority");
    carry->object().setPosition(at);
    carryingObjectNetId = 0;
}

void CharPickUp::hostDropAndRelase(float heightDroppedAt) {
    PickUpAndCarry* carry = carriedObject();
    if (!carry) {
        carryingObjectNetId = 0;
        return;
    }
    carry->dropAndPlaceAtPos(finite(heightDroppedAt) ? heightDroppedAt : carry->object().position().y);
    carry->canBePickedUp = false;
    carryingObjectNetId = 0;
    // A bought animal's box and a trap crate open once they rest.
    if (AnimalCarryBox* box = carry->get<AnimalCarryBox>()) box->OpenOnServerWhenOnFloor();
    if (TrappedAnimal* crate = carry->get<TrappedAnimal>()) crate->OpenOnServerWhenOnFloor();
}

void CharPickUp::onDropCarriedItem() {
    if (isLocalPlayer())
        if (auto* equip = object().get<EquipItemToChar>()) equip->setCarrying(false);
    carryingObjectNetId = 0;
}

void CharPickUp::releaseCarriedOnLeaving() {
    if (!Network::isHost()) return;
    PickUpAndCarry* carry = carriedObject();
    if (carry && carry->beingCarriedBy.get() == netId()) {
        carry->releaseForLeavingCarrier();
        // Already simulated here: no hand-over will come to put it down, so it goes down now.
        if (carry->hasAuthority()) {
            carry->TeleportToGround();
            carry->ResetAfterPlayerWithAuthorityDisconnected = false;
        }
    }
    carryingObjectNetId = 0;
}

void CharPickUp::onStopNetwork() {
    if (!isServer()) return;
    releaseCarriedOnLeaving();
    freeShopSeatOnLeaving();
}

// --- The prompt

void CharPickUp::showCarryPrompt() {
    NotificationManager* notices = NotificationManager::manage;
    if (!notices) return;
    if (isCarryingSomething()) {
        if (showingCarryPrompt_) notices->hideButtonPrompt();
        showingCarryPrompt_ = false;
        return;
    }
    const PickUpAndCarry* carry = carryableInFront();
    if (carry) {
        notices->showButtonPrompt(TransLoaderHalper::ToTrans("Pick Up"), "B", carry->object().position());
        showingCarryPrompt_ = true;
    } else if (showingCarryPrompt_) {
        notices->hideButtonPrompt();
        showingCarryPrompt_ = false;
    }
}

} // namespace fm
