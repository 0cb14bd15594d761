#include "tools/MeleeAttacks.h"

#include "engine/core/Fault.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "animals/combat/Damageable.h"
#include "engine/scene/Scene.h"
#include "input/InputMaster.h"
#include "tools/ItemHitBox.h"
#include "ui/hud/TileObjectHealthBar.h"

namespace fm {

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kHuntingBuff = 5;

const Object* swingTemplate(const InventoryItem& item) { return Scene::current().findTemplate("Swing." + item.key); }
} // namespace

void MeleeAttacks::onCreate() {
    if (!myHitBox) myHitBox = getInChildren<ItemHitBox>(true);
    if (myHitBox) myHitBox->myAttacks = Ref<MeleeAttacks>(this);
}

void MeleeAttacks::onStart() {
    // Moved once everything of the held object has been created.
    CharMovement* who = holder();
    if (hitBoxMovesToHoldPos && who && myHitBox) {
        myHitBox->object().setParent(&who->object(), false);
        myHitBox->object().setLocalPosition(holdHitPos);
        myHitBox->object().setLocalRotation(quat(1, 0, 0, 0));
    }
}

void MeleeAttacks::onDestroy() {
    // A hit box moved onto the holder's body no longer goes with the held object by itself.
    if (hitBoxMovesToHoldPos && myHitBox && holder() && &myHitBox->object() != &object() &&
        !myHitBox->object().isDescendantOf(&object()))
        myHitBox->object().destroy();
}

void MeleeAttacks::attachTo(Object& held, const InventoryItem& item) {
    const Object* authored = swingTemplate(item);
    if (!authored) authored = Scene::current().findTemplate("Swing");
    if (!authored) {
        held.add<MeleeAttacks>();
        return;
    }
    Object* swing = Scene::current().instantiate(*authored, &held);
    swing->setLocalPosition(vec3(0));
    swing->setActive(true);
}

const ItemHitBox* MeleeAttacks::authoredHitBox(const InventoryItem& item) {
    const Object* authored = swingTemplate(item);
    return authored ? authored->getInChildren<ItemHitBox>(true) : nullptr;
}

void MeleeAttacks::attackAndDealDamage(Damageable& target) {
    if (!ownedHere() || target.health.get() <= 0) return;
    if (myHitBox && myHitBox->attackDamageAmount > 0 && CameraController::control)
        CameraController::control->shakeScreenMax(0.35f, 0.2f);
    if (TileObjectHealthBar::tile) TileObjectHealthBar::tile->setCurrentlyHitting(&target);
    if (InputMaster::input) InputMaster::input->doRumble(0.25f, 3);
    const int hunting = StatusManager::manage ? StatusManager::manage->getBuffLevel(kHuntingBuff) : 0;
    if (target.isSpawned()) holder()->CmdDealDamage(target.netId(), 1 + static_cast<float>(hunting) / 6);
    if (Inventory* pockets = Inventory::instance()) pockets->useItemWithFuel();
}

CharMovement* MeleeAttacks::holder() const { return object().getInParents<CharMovement>(); }

bool MeleeAttacks::ownedHere() const {
    const CharMovement* who = holder();
    return who && who->isLocalPlayer();
}

void MeleeAttacks::attack() {
    if (!ownedHere()) {
        startRoutine(remoteSwingSound(), "remoteSwing");
        return;
    }
    if (attackPlaying) return; // a swing event during a running swing is dropped
    attackPlaying = true;
    startRoutine(swing(), "swing");
}

Routine MeleeAttacks::remoteSwingSound() {
    if (framesBeforeAttackLocked > 0) co_await seconds(framesBeforeAttackLocked * kFrame);
    playSwordSwingSound();
}

Routine MeleeAttacks::swing() {
    CharMovement* who = holder();
    const int b = framesBeforeAttackLocked, a = framesAfterAttackLocked, l = attackFramesLength;
    if (who && b > 0 && lockedDuringAttack) {
        who->startRoutine(who->charLockedStill((b + a + l) * kFrame), "lockedStill");
        co_await seconds(b * kFrame);
    } else if (who && b > 0) {
        who->startRoutine(who->charLockedStill(b * kFrame), "lockedStill");
        co_await seconds(b * kFrame);
    } else if (who && lockedDuringAttack) {
        who->startRoutine(who->charLockedStill((a + l) * kFrame), "lockedStill");
    }
    if (!playSwingSoundWithPart) playSwordSwingSound();
    if (myHitBox) myHitBox->startAttack();
    const InventoryItem* item = who && who->myEquip ? who->myEquip->itemCurrentlyHolding : nullptr;
    if (consumeFuelOnSwing && item && item->hasFuel)
        if (Inventory* pockets = Inventory::instance()) pockets->useItemWithFuel();
    if (useEnergyOnSwing && item && StatusManager::manage)
        StatusManager::manage->changeStamina(-item->getStaminaCost());
    if (who && forwardSpeed > 0) who->startRoutine(who->charAttacksForward(forwardSpeed, forwardTime), "lunge");
    co_await seconds((l + b) * kFrame);
    if (myHitBox) myHitBox->endAttack();
    if (who && a > 0 && !lockedDuringAttack) {
        who->startRoutine(who->charLockedStill(a * kFrame), "lockedStill");
        co_await seconds(a * kFrame);
    }
    attackPlaying = false;
}

void MeleeAttacks::turnOnLookLockForFramesWithoutUsing(int frames) {
    if (holder()) startRoutine(lookLockFor(frames), "lookLock");
}

Routine MeleeAttacks::lookLockFor(int frames) {
    CharMovement* who = holder();
    if (!who || !who->myEquip) co_return;
    Ref<EquipItemToChar> equip = who->myEquip;
    equip->lookLock = true;
    co_await seconds(frames * kFrame);
    if (equip) equip->lookLock = false;
}

void MeleeAttacks::lockPosForFrames(int frames) {
    if (!ownedHere() || lockingPos) return;
    startRoutine(positionLockFor(frames), "lockPos");
}

Routine MeleeAttacks::positionLockFor(int frames) {
    lockingPos = true;
    if (CharMovement* who = holder()) who->startRoutine(who->charLockedStill(frames * kFrame), "lockedStill");
    co_await seconds(frames * kFrame);
    lockingPos = false;
}

void MeleeAttacks::toolDoesDamageToolPosNo(int noToUse) {
    if (!ownedHere() || noToUse < 0 || noToUse >= static_cast<int>(otherToolPos.size())) return;
    const Ref<Object>& point = otherToolPos[static_cast<std::size_t>(noToUse)];
    CharInteract* interact = holder() ? holder()->object().get<CharInteract>() : nullptr;
    if (point && interact) interact->doDamageToolPos(point->position());
}

void MeleeAttacks::playSwordSwingSound() {
    auto* sounds = SoundManager::Instance;
    if (!sounds || swordSwing.empty()) return;
    if (ASound* sound = sounds->find(swordSwing)) sounds->playASoundAtPoint(sound, object().position());
}

void MeleeAttacks::playSwingPartsForFrames() {
    if (playSwingSoundWithPart) playSwordSwingSound();
    startRoutine(trail(), "trail");
}

Routine MeleeAttacks::trail() {
    auto* particles = ParticleManager::manage;
    for (int i = 0; i < showSwingPartsForFrames && particles; ++i) {
        if (particles->attackParticle)
            particles->emitParticleAtPosition(particles->attackParticle, object().position(), 2);
        co_await nextFrame();
    }
}

REGISTER_BEHAVIOUR(MeleeAttacks)

} // namespace fm
