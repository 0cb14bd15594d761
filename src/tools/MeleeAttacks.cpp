#include "tools/MeleeAttacks.h"

#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "residents/live/NPCHoldsItems.h"
#include "tools/ItemHitBox.h"
#include "ui/hud/TileObjectHealthBar.h"

#include <algorithm>
#include <fmt/format.h>

namespace fm {

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kHuntingBuff = 5;

const Object* swingTemplate(const InventoryItem& item) { return Scene::current().findTemplate("Swing." + item.key); }

void makeUnder(Object& held, const Object& authored) {
    Object* swing = Scene::current().instantiate(authored, &held);
    swing->setLocalPosition(vec3(0));
    swing->setActive(true);
}
} // namespace

void MeleeAttacks::onCreate() {
    if (!myHitBox) myHitBox = getInChildren<ItemHitBox>(true);
    if (myHitBox) myHitBox->myAttacks = Ref<MeleeAttacks>(this);
}

void MeleeAttacks::onStart() {
    // Done once everything of the held object has been created.
    CharMovement* who = holder();
    if (hitBoxMovesToHoldPos && who && myHitBox) moveOntoHolder(myHitBox->object(), holdHitPos);
    if (toolPosMovesToHoldPos && who && toolPos) moveOntoHolder(*toolPos, holdToolPos);
    startToolAnimation();
    if (who && who->isLocalPlayer() && (slowWalkWhileUsing || cantClimbWhileUsing))
        startRoutine(useWatcher(), "useWatcher");
}

void MeleeAttacks::moveOntoHolder(Object& part, vec3 localPosition) {
    part.setParent(&holder()->object(), false);
    part.setLocalPosition(localPosition);
    part.setLocalRotation(quat(1, 0, 0, 0));
}

void MeleeAttacks::startToolAnimation() {
    // The tool's own animator sits on the held object itself, so its clip can move the tool in the
    // hand; it is added after the held-item component has looked the object over, which keeps driving
    // the body's swing as for any tool.
    Object* held = object().parent() ? object().parent() : &object();
    if (!myAnim) myAnim = held->getInChildren<Animator>(true);
    if (myAnim || toolAnimator.empty()) return;
    myAnim = held->add<Animator>();
    myAnim->setController(toolAnimator);
}

void MeleeAttacks::onDestroy() {
    CharMovement* who = holder();
    if (who && who->isLocalPlayer()) {
        who->unlockAll();
        who->isSneaking(false);
        who->canClimb = true;
    }
    if (EquipItemToChar* equip = holderEquip()) equip->lookLock = false;
    // Parts moved onto the holder's body no longer go with the held object by themselves.
    const auto dropMoved = [&](Object* part) {
        if (part && who && part != &object() && !part->isDescendantOf(&object())) part->destroy();
    };
    if (hitBoxMovesToHoldPos && myHitBox) dropMoved(&myHitBox->object());
    if (toolPosMovesToHoldPos) dropMoved(toolPos.get());
}

void MeleeAttacks::attachTo(Object& held, const InventoryItem& item) {
    const Object* authored = swingTemplate(item);
    if (!authored) authored = Scene::current().findTemplate("Swing");
    if (!authored) {
        held.add<MeleeAttacks>();
        return;
    }
    makeUnder(held, *authored);
}

bool MeleeAttacks::attachToolSwing(Object& held, const InventoryItem& item) {
    if (held.getInChildren<MeleeAttacks>(true)) return true;
    const Object* authored =
        Scene::current().findTemplate(fmt::format("ToolSwing.{}", static_cast<int>(item.myAnimType)));
    if (!authored) return false;
    makeUnder(held, *authored);
    return true;
}

const ItemHitBox* MeleeAttacks::authoredHitBox(const InventoryItem& item) {
    const Object* authored = swingTemplate(item);
    return authored ? authored->getInChildren<ItemHitBox>(true) : nullptr;
}

void MeleeAttacks::attackAndDealDamage(Damageable& target) {
    // A resident's swing is struck by the host, at creatures only, with the held weapon's own damage
    // and knock-back, as a player's is.
    if (const NPCHoldsItems* resident = object().getInParents<NPCHoldsItems>()) {
        const InventoryItem* weapon = resident->currentlyHolding;
        if (Network::isHost() && weapon && target.health.get() > 0 && !target.object().getInParents<CharMovement>())
            target.attackAndDoDamage(math::roundHalfEven(weapon->weaponDamage), &resident->object(),
                                     weapon->weaponKnockback);
        return;
    }
    if (!ownedHere() || target.health.get() <= 0) return;
    if (myHitBox && myHitBox->attackDamageAmount > 0 && CameraController::control)
        CameraController::control->shakeScreenMax(0.35f, 0.2f);
    if (TileObjectHealthBar::tile) TileObjectHealthBar::tile->setCurrentlyHitting(&target);
    if (InputMaster::input) InputMaster::input->doRumble(0.25f, 3);
    const int hunting = StatusManager::manage ? StatusManager::manage->getBuffLevel(kHuntingBuff) : 0;
    if (target.isSpawned()) holder()->CmdDealDamage(target.netId(), 1 + static_cast<float>(hunting) / 6);
    if (Inventory* pockets = Inventory::instance()) pockets->useItemWithFuel();
}

void MeleeAttacks::UseStaminaOnAttackForLocalPlayer() {
    if (ownedHere() && consumeFuelOnSwing)
        if (Inventory* pockets = Inventory::instance()) pockets->useItemWithFuel();
}

CharMovement* MeleeAttacks::holder() const { return object().getInParents<CharMovement>(); }

EquipItemToChar* MeleeAttacks::holderEquip() const {
    const CharMovement* who = holder();
    return who ? who->myEquip.get() : nullptr;
}

CharInteract* MeleeAttacks::holderInteract() const {
    const CharMovement* who = holder();
    return who ? who->object().get<CharInteract>() : nullptr;
}

bool MeleeAttacks::ownedHere() const {
    const CharMovement* who = holder();
    return who && who->isLocalPlayer();
}

bool MeleeAttacks::holderUsing() const {
    const CharMovement* who = holder();
    if (!who) return false;
    if (who->isLocalPlayer()) return who->localUsing;
    const EquipItemToChar* equip = holderEquip();
    return equip && equip->usingItem.get();
}

void MeleeAttacks::spendSwing(bool stamina, bool durability) {
    if (!ownedHere()) return;
    const EquipItemToChar* equip = holderEquip();
    const InventoryItem* item = equip ? equip->itemCurrentlyHolding : nullptr;
    if (durability && consumeFuelOnSwing && item && item->hasFuel)
        if (Inventory* pockets = Inventory::instance()) pockets->useItemWithFuel();
    if (stamina && useEnergyOnSwing && item && StatusManager::manage)
        StatusManager::manage->changeStamina(-item->getStaminaCost());
}

void MeleeAttacks::openHitBox() {
    if (myHitBox) myHitBox->startAttack();
}

void MeleeAttacks::closeHitBox() {
    if (myHitBox) myHitBox->endAttack();
}

void MeleeAttacks::attack() {
    // Every copy plays the tool's own swing clip from here, so its trail, strike and pause keep time
    // with the body's swing wherever the swing is seen.
    if (myAnim) myAnim->setTrigger("Swing");
    // A player's swing strikes on its own peer; a resident's on the host.
    const bool residentOnHost = Network::isHost() && object().getInParents<NPCHoldsItems>();
    if (!ownedHere() && !residentOnHost) {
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
    if (who && faceTargetsWhenAttacking) who->faceClosestTarget();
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
    openHitBox();
    if (who && (fireProjectileAoe || !spawnAOEObjectOnAttack.empty())) who->CmdFireAOE();
    spendSwing(true, true);
    startRoutine(endOfSwing(), "endOfSwing");
    if (who && forwardSpeed > 0) who->startRoutine(who->charAttacksForward(forwardSpeed, forwardTime), "lunge");
}

Routine MeleeAttacks::endOfSwing() {
    // The box stays open for the hit and the wait before it again: a longer reach than the hit alone.
    co_await seconds((attackFramesLength + framesBeforeAttackLocked) * kFrame);
    closeHitBox();
    CharMovement* who = holder();
    if (who && framesAfterAttackLocked > 0 && !lockedDuringAttack) {
        who->startRoutine(who->charLockedStill(framesAfterAttackLocked * kFrame), "lockedStill");
        co_await seconds(framesAfterAttackLocked * kFrame);
    }
    attackPlaying = false;
}

Routine MeleeAttacks::useWatcher() {
    // The held item's walk follows the use button for as long as this object is held.
    Ref<CharMovement> who(holder());
    for (;;) {
        if (!who) co_return;
        const bool using_ = who->localUsing;
        if (slowWalkWhileUsing) who->isSneaking(using_);
        if (cantClimbWhileUsing) {
            who->isSneaking(using_);
            who->canClimb = !using_;
        }
        co_await nextFrame();
    }
}

REGISTER_BEHAVIOUR(MeleeAttacks)

} // namespace fm
