/*
 * Turns a held use button into a charged shot, with sights, sound and ammunition around it.
 * onEnable finds the holder and the ammunition id, then starts the firing and left hand routines;
 * for the local player the firing routine also starts those for sights and look target. Every peer
 * follows the holder's use state for the draw and its sounds, but only the local player's peer
 * reaches fire(), which asks the host for the shot. lookingDownSights links the sights, the look
 * target and the clean-up in onDisable.
 */
#include "tools/ranged/RangedWeapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiImage.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/display/ItemIcons.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "tools/ranged/Crossheir.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(RangedWeapon)

namespace {
/// How far the aim ray looks for something to aim at.
constexpr float kAimReach = 25;
} // namespace

float RangedWeapon::chargedStrength(float held, float chargeSpeed, float strengthMax) {
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs bounds in order. Held
    // 2 seconds at speed 1.5 gives 4, or 3 if strengthMax is 3.
    return std::clamp(1 + held * chargeSpeed, 1.0f, std::max(1.0f, strengthMax));
}

// Reads the weapon from the item's held template and not from a live copy, so the host can check a
// shot against the authored values. Null means the item has no ranged weapon.
const RangedWeapon* RangedWeapon::ofItem(const InventoryItem& item) {
    if (item.heldTemplate.empty()) return nullptr;
    const Object* held = Scene::current().findTemplate(item.heldTemplate);
    return held ? held->getInChildren<RangedWeapon>(true) : nullptr;
}

bool RangedWeapon::local() const { return connectedChar && connectedChar->isLocalPlayer(); }

// The local player's own flag answers directly; for others the state comes from the equipment
// component. With neither character found, nobody is using it.
bool RangedWeapon::holderUsing() const {
    if (local()) return connectedChar->localUsing;
    return attachedChar && attachedChar->usingItem.get();
}

// An ammoId of -1, from an empty or unresolved ammunition key, means the weapon cannot fire.
bool RangedWeapon::canFire() const {
    const Inventory* pockets = Inventory::instance();
    return pockets && ammoId >= 0 && pockets->getAmountOfItemInAllSlots(ammoId) > 0;
}

void RangedWeapon::consumeAmmo() {
    Inventory* pockets = Inventory::instance();
    if (!pockets || ammoId < 0) return;
    pockets->removeAmountOfItem(ammoId, 1);
    pockets->equipNewSelectedSlot();
}

void RangedWeapon::updateAmmoCounter() {
    Crossheir* mark = Crossheir::cross;
    const Inventory* pockets = Inventory::instance();
    if (!local() || !mark || !pockets) return;
    mark->setAmmo("", pockets->getAmountOfItemInAllSlots(ammoId));
    if (mark->ammoInvIcon && ammoId >= 0) {
        // The icon comes after setAmmo, which also writes the picture and the active state and
        // would undo it.
        ItemIcons::show(*mark->ammoInvIcon, ammoId);
        mark->ammoInvIcon->object().setActive(true);
    }
}

void RangedWeapon::onEnable() {
    if (Crossheir::cross && Crossheir::cross->crossheirIcon) Crossheir::cross->crossheirIcon->setEnabled(true);
    const Inventory* pockets = Inventory::instance();
    ammoId = pockets && !useAsAmmo.empty() ? pockets->idOfKey(useAsAmmo) : -1;
    attachedChar = Ref<EquipItemToChar>(getInParents<EquipItemToChar>());
    connectedChar = Ref<CharMovement>(getInParents<CharMovement>());
    // Without a holder no routine starts; the code in them relies on attachedChar being set.
    if (!attachedChar) return;
    startRoutine(aimAndFire(), "aimAndFire");
    startRoutine(leftHand(), "leftHand");
}

void RangedWeapon::onDisable() {
    if (stretchSound) stretchSound->pause();
    // The camera mode and the rotation lock belong to the player, not the weapon, and would
    // outlast it if it were put away while aiming.
    if (local() && lookingDownSights) exitSights();
}

void RangedWeapon::exitSights() {
    if (CameraController* camera = CameraController::control) camera->exitAimCamera();
    if (connectedChar) connectedChar->lockRotation(false);
    lookingDownSights = false;
    if (Crossheir::cross) Crossheir::cross->turnOffCrossheir();
}

// Runs on every peer, so others also see the left hand take hold and let go.
Routine RangedWeapon::leftHand() {
    while (attachedChar) {
        if (holderUsing())
            attachedChar->attachLeftHand();
        else
            attachedChar->removeLeftHand();
        co_await nextFrame();
    }
}

// Sights open on use and stay open after release, so several shots can follow without aiming
// afresh. They close when the character may not move, or, with use released, on cancel or on
// interact while the mouse is in use.
Routine RangedWeapon::sights() {
    while (true) {
        InputMaster* in = InputMaster::input;
        const Inventory* pockets = Inventory::instance();
        const bool canMove = pockets && pockets->CanMoveCharacter();
        if (!lookingDownSights) {
            if (canMove && in && in->Use()) {
                lookingDownSights = true;
                if (CameraController* camera = CameraController::control) camera->enterAimCamera(true);
                if (connectedChar) connectedChar->lockRotation(true);
                if (Crossheir::cross) Crossheir::cross->turnOnCrossheir();
                updateAmmoCounter();
            }
        } else if (!canMove) {
            exitSights();
        } else if (in && !in->Use() && (in->UICancel() || (Input::mouseInUse() && in->Interact()))) {
            exitSights();
        }
        co_await nextFrame();
    }
}

Routine RangedWeapon::lookTarget() {
    while (true) {
        if (lookable) {
            const Camera* eye = Camera::main();
            if (holderUsing() && lookingDownSights && faceCam && eye) {
                // The head turns to a point 5 units ahead of the camera, and the look target is
                // set 2 units along that line. Outside the sights it rests 1 unit above its
                // parent's origin.
                faceCam->lookAt(eye->object().position() + eye->object().forward() * 5.0f);
                lookable->setPosition(faceCam->position() + faceCam->forward() * 2.0f);
            } else {
                lookable->setLocalPosition(vec3(0, 1, 0));
            }
        }
        co_await nextFrame();
    }
}

Routine RangedWeapon::aimAndFire() {
    updateAmmoCounter();
    if (local()) {
        startRoutine(sights(), "sights");
        startRoutine(lookTarget(), "lookTarget");
    }
    SoundManager* sounds = SoundManager::Instance;
    while (true) {
        while (!holderUsing()) co_await nextFrame();
        // The draw: stronger the longer use is held, with the creak of the string rising.
        float strength = 1;
        if (stretchSound) {
            stretchSound->volume = 0;
            stretchSound->pitch = 1 + Random::range(-0.1f, 0.1f);
            stretchSound->play();
        }
        while (holderUsing()) {
            const float dt = Time::delta();
            // Adds up frame by frame from 1 and stops at the same ceiling the host enforces in
            // checkedRangedShot. At chargeSpeed 2, a draw of 1.5 seconds reaches 4 if strengthMax
            // allows it.
            strength = std::clamp(strength + dt * chargeSpeed, 1.0f, std::max(1.0f, strengthMax));
            if (local() && Crossheir::cross) Crossheir::cross->setPower(strength, strengthMax);
            if (stretchSound) {
                const float loudest = stretchSoundMax * (sounds ? sounds->GetGlobalSoundVolume() : 1);
                // While the draw grows, volume and pitch climb by one per second up to their
                // limits. At full strength the creak fades five times as fast.
                if (strength < strengthMax) {
                    stretchSound->volume = std::min(loudest, stretchSound->volume + dt);
                    stretchSound->pitch = std::min(strengthMax * 0.5f, stretchSound->pitch + dt);
                } else {
                    stretchSound->volume = std::max(0.0f, stretchSound->volume - 5 * dt);
                }
            }
            co_await nextFrame();
        }
        if (local() && Crossheir::cross) Crossheir::cross->fadeOut();
        if (stretchSound) stretchSound->pause();
        // The strength is settled at release; holding use again during this delay does not add to
        // it.
        co_await seconds(projectileDelay);
        if (sounds)
            if (ASound* shot = sounds->find(fireSound)) sounds->playASoundAtPoint(shot, object().position());
        // Ammunition is counted after the delay, at the moment of firing. The draw and the shot
        // sound above do not depend on it.
        if (local() && canFire()) fire(strength);
        updateAmmoCounter();
        co_await seconds(holdToFireAgainDelay);
        co_await nextFrame();
    }
}

// Aims from the camera but fires from the hand. The direction is worked out from the weapon to the
// aimed point, so the shot heads for what is under the mark despite the offset. The caller has
// checked local(), which guarantees connectedChar.
void RangedWeapon::fire(float strength) {
    const Camera* eye = Camera::main();
    const vec3 camPos = eye ? eye->object().position() : object().position();
    const vec3 camFwd = eye ? eye->object().forward() : connectedChar->object().forward();
    RaycastHit hit;
    // With nothing in reach the aim point lies strength * 5 ahead of the camera, 15 units at
    // strength 3.
    const vec3 aim = Physics::raycast(camPos, camFwd, hit, kAimReach, canHitLayer, Triggers::Ignore)
                         ? hit.point
                         : camPos + camFwd * (strength * 5);
    const vec3 toAim = aim - object().position();
    // Normalising a vector of almost no length would give NaN, which the host refuses; a zero
    // direction passes its length check.
    const vec3 direction = glm::length(toAim) < 1e-5f ? vec3(0) : glm::normalize(toAim);
    const Object* hold = attachedChar->holdPos ? attachedChar->holdPos.get() : &connectedChar->object();
    // One unit ahead of the hand; the host refuses a start more than 4 units from where it sees
    // the sender.
    const vec3 spawnPos = hold->position() + connectedChar->object().forward();
    // The two requests exclude each other: the host accepts a plain projectile only from a weapon
    // with no spawnAndFire, and a thrown object only from one that has it.
    if (!spawnAndFire.empty()) {
        const Inventory* pockets = Inventory::instance();
        attachedChar->CmdSpawnProjectileObject(attachedChar->currentlyHoldingItemId.get(), spawnPos, direction,
                                               strength, pockets ? ammoId : -1);
    } else {
        attachedChar->CmdFireProjectileAtDir(spawnPos, direction, strength, projectileId);
    }
    // Spent on this peer right after the request, without waiting for the host's answer.
    consumeAmmo();
    if (Inventory* pockets = Inventory::instance()) pockets->useItemWithFuel();
}

} // namespace fm
