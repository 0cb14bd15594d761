// EquipItemToChar, the use side: the in-use pose of the body and held object on every peer, the
// relays from the body's animation events to the held tool, and the short character routines that
// take the hands for a moment (crafting, cooking, whistling, emotes, the open bag, a broken tool).
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "input/InputMaster.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "looks/face/AnimateCharFace.h"
#include "looks/face/Emotes.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/effects/ActivateAnimationParticles.h"
#include "presentation/effects/ParticleManager.h"
#include "tools/MeleeAttacks.h"
#include "tools/ToolDoesDamage.h"

#include <functional>
#include <unordered_map>

namespace fm {

namespace {

// The face component sits on the same object as the body's animator. The result is null while no
// animator is set, so callers test it before use.
AnimateCharFace* faceRelay(const Ref<Animator>& body) { return body ? body->object().get<AnimateCharFace>() : nullptr; }

// Empty hands give false, and a consumable never takes the stance, even when its item data sets
// hasUseAnimationStance.
bool usesStance(const InventoryItem* item) { return item && item->hasUseAnimationStance && !item->consumeable; }

} // namespace

// The local player's copy is skipped here, so this per-frame drive from usingItem serves the other
// characters.
void EquipItemToChar::onFrame() {
    if (!isLocalPlayer()) animateOnUse(usingItem, blocking);
}

// Chooses which animator shows the use. A held object with its own animator plays "Using" itself,
// one without leaves it to the body, and empty hands only clear the stance. The second parameter
// is ignored.
void EquipItemToChar::animateOnUse(bool beingUsed, bool) {
    if (isInVehicle() || !myAnim) return;
    if (holdingPrefabAnimator) {
        holdingPrefabAnimator->setBool("Using", beingUsed);
        // lookLock keeps the stance up after the use has ended: with beingUsed false and lookLock
        // true, a stance item still holds the pose.
        myAnim->setBool("UsingStance", (beingUsed || lookLock) && usesStance(itemCurrentlyHolding));
    } else if (holdingPrefab) {
        myAnim->setBool("Using", beingUsed);
        myAnim->setBool("UsingStance", usesStance(itemCurrentlyHolding) && (lookLock || beingUsed));
    } else {
        myAnim->setBool("UsingStance", false);
    }
}

void EquipItemToChar::onCmdUsingItem(bool isUsing) { usingItem = isUsing; }

void EquipItemToChar::playPlaceableAnimation() {
    if (holdingPrefab && holdingPrefabAnimator) holdingPrefabAnimator->setTrigger("PlaceItemAnimation");
}

// --- Relays of the body's animation events

bool EquipItemToChar::onAnimationEvent(std::string_view name, int argument) {
    // The three components are looked up anew for each event, since the held object can change
    // between events. With empty hands all three are null and each relay that needs one does
    // nothing.
    auto* tool = holdingPrefab ? holdingPrefab->get<ToolDoesDamage>() : nullptr;
    auto* weapon = holdingPrefab ? holdingPrefab->getInChildren<MeleeAttacks>(true) : nullptr;
    auto* effects = holdingPrefab ? holdingPrefab->get<ActivateAnimationParticles>() : nullptr;
    using Relay = std::function<void(EquipItemToChar&, int)>;
    // The lambdas capture the local pointers by reference, so the table must not outlive this
    // call. It is built, searched and used before the method returns.
    const std::unordered_map<std::string_view, Relay> relays = {
        {"doDamageNow",
         [&](auto&, int) {
             if (tool) tool->doDamageNow();
         }},
        {"checkRefill",
         [&](auto&, int) {
             if (tool) tool->checkRefill();
         }},
        {"playToolParticles",
         [&](auto&, int) {
             if (effects) effects->emitParticles(20);
         }},
        {"playToolSound",
         [&](auto&, int) {
             if (effects) effects->playSound();
         }},
        {"lookLockFrames",
         [&](auto&, int f) {
             if (weapon) weapon->turnOnLookLockForFramesWithoutUsing(f);
         }},
        {"startAttack",
         [&](auto&, int) {
             if (weapon) weapon->attack();
         }},
        {"lockPosForFrames",
         [&](auto&, int f) {
             if (weapon) weapon->lockPosForFrames(f);
         }},
        {"toolDoesDamageToolPosNo",
         [&](auto&, int n) {
             if (weapon) weapon->toolDoesDamageToolPosNo(n);
         }},
        {"makeSwingSound",
         [&](auto&, int) {
             if (weapon) weapon->playSwordSwingSound();
         }},
        {"playSwingPartsForFrames",
         [&](auto&, int) {
             if (weapon) weapon->playSwingPartsForFrames();
         }},
        {"checkForClang",
         [&](auto& e, int) {
             // The tool decides first whether the hit clangs. Sound and body trigger then follow
             // on whichever peer runs the event, while the rumble is kept to the local player's
             // own controller.
             if (!tool || !tool->checkIfNeedClang()) return;
             tool->playClangSound();
             if (e.myAnim) e.myAnim->setTrigger("Clang");
             if (e.isLocalPlayer() && InputMaster::input) InputMaster::input->doRumble(0.35f, 1);
         }},
        {"setLookLock", [](auto& e, int locked) { e.lookLock = locked != 0; }},
        {"setLeftHandWeight", [](auto& e, int w) { e.setLeftHandWeight(static_cast<float>(w)); }},
    };
    auto it = relays.find(name);
    // False means that no relay has this name. A known name returns true even when the hands are
    // empty and nothing was played.
    if (it == relays.end()) return false;
    it->second(*this, argument);
    return true;
}

// --- Crafting, cooking and whistling

void EquipItemToChar::startCrafting() { startRoutine(craftRoutine(false), "craft"); }
void EquipItemToChar::startCooking() { startRoutine(craftRoutine(true), "craft"); }

// Shared by crafting and cooking, each guarded by its own flag. A second request of the same kind
// during the 1.5 seconds ends at once, so it cannot cut the first one short. The flag is a
// reference to a member, which stays valid across the wait.
Routine EquipItemToChar::craftRoutine(bool cook) {
    bool& flag = cook ? cooking : crafting;
    if (flag) co_return;
    // Must be set before the equip call below, because the filter reads it to choose the tool.
    flag = true;
    // The held-id filter turns this into the hammer or the pan on every peer.
    equipNewItem(currentlyHoldingItemId);
    co_await seconds(1.5);
    // Cleared before the selected item is equipped again; otherwise the filter would still put the
    // hammer or the pan in the hands.
    flag = false;
    reequipSelected();
}

void EquipItemToChar::CharWhistles() {
    log::info("Calling whistle");
    startRoutine(whistleRoutine(), "whistle");
}

// Ends at once for any character but the local player, so the whistling state is switched on and
// off by its owner alone.
Routine EquipItemToChar::whistleRoutine() {
    if (!isLocalPlayer()) co_return;
    setWhistling(true);
    // Counts one second down in frame time. With frames of 0.25 seconds the timer goes 1, 0.75,
    // 0.5, 0.25, 0, which makes four waits.
    for (float timer = 1; timer > 0; timer -= Time::delta()) co_await nextFrame();
    setWhistling(false);
}

// --- Emotes, the open bag and a broken tool

void EquipItemToChar::doEmotion(int emotion) {
    // The number comes over the network; one the body has no emote for shows nothing.
    if (!isEmote(emotion)) return;
    // The running pose has to stop first, or its own ending would cut off the new one: an emote
    // replaced after one second would clear its successor 1.5 seconds later.
    stopRoutine(doingEmotion);
    doingEmotion = startRoutine(emoteRoutine(emotion), "emote");
}

// The common ending of emoteRoutine and bagRoutine. It locks the face's emotions again, returns
// the body to emotion 0 and drops the handle of the routine that is just finishing.
void EquipItemToChar::endEmotePose() {
    auto* relay = faceRelay(myAnim);
    if (relay) relay->emotionsLocked = true;
    if (myAnim) myAnim->setInt("Emotion", 0);
    if (relay) relay->stopFaceEmotion();
    doingEmotion = {};
    setDoingEmote(false);
}

Routine EquipItemToChar::emoteRoutine(int emotion) {
    setDoingEmote(true);
    // Emotions are unlocked for the length of the pose; endEmotePose locks them again.
    if (auto* relay = faceRelay(myAnim)) relay->emotionsLocked = false;
    if (myAnim) myAnim->setInt("Emotion", emotion);
    co_await seconds(2.5);
    endEmotePose();
}

void EquipItemToChar::onCmdOpenBag() { bagOpenEmoteOn = true; }
void EquipItemToChar::onCmdCloseBag() { bagOpenEmoteOn = false; }

void EquipItemToChar::changeOpenBag(const bool&, const bool& nowOpen) {
    // Closing needs no step here, because bagRoutine watches bagOpenEmoteOn and ends the pose
    // itself.
    if (!nowOpen) return;
    // The bag pose and the emotes share one handle, so starting either replaces the other.
    stopRoutine(doingEmotion);
    doingEmotion = startRoutine(bagRoutine(), "emote");
}

// Holds emotion 5 for as long as the bag is open, with no time limit.
Routine EquipItemToChar::bagRoutine() {
    setDoingEmote(true);
    if (auto* relay = faceRelay(myAnim)) relay->emotionsLocked = false;
    if (myAnim) myAnim->setInt("Emotion", 5);
    while (bagOpenEmoteOn) co_await nextFrame();
    endEmotePose();
}

void EquipItemToChar::onCmdBrokenItem() {
    RpcBreakItem();
    // The world-sharing object's reaction reaches this character on every peer (breakItemAnimation).
    if (auto* sharer = NetworkMapSharer::Instance) sharer->RpcBreakToolReact(netId());
}

void EquipItemToChar::onRpcBreakItem() {
    auto* particles = ParticleManager::manage;
    // Without the particle manager or a hold position there is nowhere to show the pieces, so the
    // effect is skipped.
    if (!particles || !holdPos) return;
    particles->emitBrokenItemPart(holdPos->position() + holdPos->forward(), 10);
}

// Shows emotion 6 for a moment. It leaves doingEmotion and the emote state alone, so delayStop has
// neither of them to put back.
void EquipItemToChar::breakItemAnimation() {
    if (auto* relay = faceRelay(myAnim)) relay->emotionsLocked = false;
    if (myAnim) myAnim->setInt("Emotion", 6);
    startRoutine(delayStop(), "broken");
}

// Undoes the pose after 0.75 seconds with the same face and body steps as endEmotePose.
Routine EquipItemToChar::delayStop() {
    co_await seconds(0.75);
    auto* relay = faceRelay(myAnim);
    if (relay) relay->emotionsLocked = true;
    if (myAnim) myAnim->setInt("Emotion", 0);
    if (relay) relay->stopFaceEmotion();
}

} // namespace fm
