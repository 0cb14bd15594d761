// The held chest trolley: rolling in front of its holder on every peer, and the Use button on the
// holder's own peer.
#include "interaction/carry/ChestCarrierObject.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "interaction/carry/CharChestCarrier.h"
#include "items/catalogue/Inventory.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

// Nothing starts unless a CharChestCarrier stands above it in the scene tree: no routine, so
// neither the rolling nor the button reading runs. A body detached by an earlier enable is no
// longer a child and has to be shown by hand.
void ChestCarrierObject::onEnable() {
    myChar = object().getInParents<CharChestCarrier>();
    if (!myChar) return;
    if (detached_ && trolleyTransform) trolleyTransform->setActive(true);
    myChar->SetCarrierInPlayerHands(this);
    startRoutine(rolling(), "rolling");
}

// Undoes what onEnable and the routine set up. The detached body would stay in view without its
// own hide call, and a slot still greyed by this trolley is freed here because greyOutSlot stops
// running with the routine.
void ChestCarrierObject::onDisable() {
    if (detached_ && trolleyTransform) trolleyTransform->setActive(false);
    if (slotDisabled) {
        if (Inventory* pockets = Inventory::instance();
            pockets && pockets->selectedSlot < static_cast<int>(pockets->invSlots.size())) {
            InventorySlot& slot = pockets->invSlots[static_cast<std::size_t>(pockets->selectedSlot)];
            slot.disabledForGive = false;
            slot.changed.raise();
        }
        slotDisabled = false;
    }
    // Cleared only while the entry still names this trolley, so one that has since taken its place
    // in the player's hands stays registered.
    if (myChar && myChar->carrierInPlayerHands.get() == this) myChar->SetCarrierInPlayerHands(nullptr);
}

void ChestCarrierObject::onDestroy() {
    // The body left the hand; it goes with the trolley.
    if (detached_ && trolleyTransform) trolleyTransform->destroy();
}

Routine ChestCarrierObject::rolling() {
    // Enabled while the held object is still being built: its parts are all made only after this frame.
    co_await nextFrame();
    followTransform = myChar ? Ref<Object>(&myChar->object()) : Ref<Object>();
    // Happens once: detached_ stays true, so a later enable finds the body already free and leaves
    // its parent and scale alone.
    if (trolleyTransform && !detached_) {
        trolleyTransform->setParent(nullptr, true);
        trolleyTransform->setLocalScale(vec3(1));
        detached_ = true;
    }
    // Seeds the position compared by roll; otherwise the first frame would measure from a stale
    // point and spin the wheels of a standing player.
    if (followTransform) lastPos = followTransform->position();
    for (;;) {
        if (myChar && myChar->isLocalPlayer()) {
            controls();
            greyOutSlot();
        }
        roll(Time::delta());
        co_await nextFrame();
    }
}

void ChestCarrierObject::roll(float frameTime) {
    if (!followTransform) return;
    const vec3 at = followTransform->position();
    if (trolleyTransform) {
        // Only the yaw is taken from the player, so the tip stays at kTilt however the player
        // leans. A player at (10, 0, 10) facing (0, 0, 1) has the body at (10, 0, 11.5).
        const float yaw = followTransform->eulerAngles().y;
        trolleyTransform->setPositionAndRotation(at + followTransform->forward() * kAhead, math::euler(kTilt, yaw, 0));
    }
    // The hand targets are read after the body has been placed, so targets that ride on it give
    // this frame's pose and the hands do not trail behind.
    if (leftHandle && moveLeftHandTo)
        leftHandle->setPositionAndRotation(moveLeftHandTo->position(), moveLeftHandTo->rotation());
    if (rightHandle && moveRightHandTo)
        rightHandle->setPositionAndRotation(moveRightHandTo->position(), moveRightHandTo->rotation());
    // Any move above 0.001 in a frame gives full spin at once. Standing still fades it: with a
    // 0.02 s frame the share is 0.08, so -220 becomes -202.4. The clamp stops a frame longer than
    // a quarter second from swinging past zero.
    if (glm::length(at - lastPos) > 0.001f)
        rotationSpeed = kRollingSpin;
    else
        rotationSpeed = glm::mix(rotationSpeed, 0.0f, std::clamp(4 * frameTime, 0.0f, 1.0f));
    if (wheelsRotate) wheelsRotate->rotate(vec3(rotationSpeed * frameTime, 0, 0), false);
    lastPos = at;
}

void ChestCarrierObject::controls() {
    InputMaster* in = InputMaster::input;
    Inventory* pockets = Inventory::instance();
    CharChestCarrier* carrier = myChar.get();
    if (!pockets || !carrier) return;
    // Runs before the button is read, so a lift that times out this frame does not hold up a press
    // made in the same frame.
    giveUpUnansweredLift(Time::delta());
    if (in && in->Use() && pockets->CanMoveCharacter()) {
        if (carrier->IsHoldingChest()) {
            if (carrier->NeedsToEnterPlacementMode())
                carrier->EnterPlacementMode();
            else
                carrier->PutDownChestAtCurrentPos();
        } else if (carrier->CheckIfChestIsOnSelectedTileForButtonPress()) {
            carrier->PickUpChestAtCurrentPos();
            // Zero starts the wait; a negative value means no lift is pending. The tile is stored
            // because the player may have selected another one by the time the wait ends.
            liftWaited_ = 0;
            if (carrier->myInteract) liftTile_ = carrier->myInteract->selectedTile;
        }
    }
    // The trolley stays in hand from the lift until the host has taken the chest off it again.
    const bool keep = carrier->IsHoldingChest() || liftWaited_ >= 0;
    // The flag records that the trolley itself set the lock. A quick bar already locked by
    // something else is left as it is and is not unlocked from here later.
    if (keep && !pockets->quickBarIsLocked) {
        pockets->quickBarLocked(true);
        carrier->quickBarLockedByTrolley = true;
    } else if (!keep && carrier->quickBarLockedByTrolley) {
        pockets->quickBarLocked(false);
        carrier->quickBarLockedByTrolley = false;
    }
}

// Ends the wait in one of two ways: the chest arrives in the hands, or kPickUpWait runs out.
// Relies on controls having checked that myChar is set.
void ChestCarrierObject::giveUpUnansweredLift(float frameTime) {
    if (liftWaited_ < 0) return;
    if (myChar->IsHoldingChest()) {
        liftWaited_ = -1;
        return;
    }
    liftWaited_ += frameTime;
    if (liftWaited_ < kPickUpWait) return;
    // The host turned the lift down (someone opened the chest meanwhile): the next press tries again.
    liftWaited_ = -1;
    if (WorldManager* world = WorldManager::instance();
        world && WorldManager::isPositionOnMap(liftTile_.x, liftTile_.y))
        world->unlockClientTile(liftTile_.x, liftTile_.y);
}

void ChestCarrierObject::greyOutSlot() {
    Inventory* pockets = Inventory::instance();
    if (!pockets || pockets->selectedSlot < 0 || pockets->selectedSlot >= static_cast<int>(pockets->invSlots.size()))
        return;
    InventorySlot& slot = pockets->invSlots[static_cast<std::size_t>(pockets->selectedSlot)];
    const bool locked = pockets->quickBarIsLocked, canMove = pockets->CanMoveCharacter();
    // slotDisabled makes both branches act on a change of state only, so listeners of the slot are
    // not raised every frame.
    if (locked && !slotDisabled && !canMove) {
        slot.disabledForGive = true;
        slot.changed.raise();
        slotDisabled = true;
    } else if (slotDisabled && (!locked || canMove)) {
        slot.disabledForGive = false;
        slot.changed.raise();
        slotDisabled = false;
    }
}

REGISTER_BEHAVIOUR(ChestCarrierObject)

} // namespace fm
