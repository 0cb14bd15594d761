/*
 * Turns the held-item number into a model in the resident's hand and keeps the body's animation in
 * step with it. When the number changes, equipNewItemNetwork tears down the old model, builds the
 * new one and caches its tool, weapon, animator and handles. The per-frame look, the hand reach
 * and the clip receivers work from those caches, so they must be emptied with the model and filled
 * again after each build. On the host, routines and catchBug write the number, and the hooks do
 * the showing.
 */
#include "residents/live/NPCHoldsItems.h"
#include "animals/bugs/BugTypes.h"

#include "animals/AnimalAI.h"
#include "engine/animation/Animator.h"
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/body/CharacterBody.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "presentation/effects/ActivateAnimationParticles.h"
#include "residents/NPCAI.h"
#include "residents/live/NPCDoesTasks.h"
#include "time/RealWorldTimeLight.h"
#include "tools/MeleeAttacks.h"
#include "tools/ToolDoesDamage.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace fm {

namespace {
/// The resident who carries a torch after dark.
constexpr int kTrapper = 5;
/// Particles a held tool throws off at its hit.
constexpr int kToolParticles = 20;

// Checks the id before looking it up, so a number the catalogue does not know gives null, as does
// a catalogue that does not exist yet.
const InventoryItem* catalogueItem(int id) {
    Inventory* inventory = Inventory::instance();
    return inventory && inventory->isRealItem(id) ? inventory->item(id) : nullptr;
}
} // namespace

// An empty key or an absent catalogue also gives -1, the number for empty hands, so the result can
// be written straight to currentlyHoldingNo.
int NPCHoldsItems::itemId(const std::string& key) {
    Inventory* inventory = Inventory::instance();
    return inventory && !key.empty() ? inventory->idOfKey(key) : -1;
}

void NPCHoldsItems::onCreate() {
    if (auto* body = object().getInChildren<CharacterBody>(true)) myAnim = body->object().get<Animator>();
}

void NPCHoldsItems::onStart() {
    // The animator must be found before the two hooks below are called by hand, because both drive
    // it.
    if (auto* body = object().getInChildren<CharacterBody>(true)) myAnim = body->object().get<Animator>();
    // A peer that first sees the resident builds what it already holds.
    if (!holdingModel && currentlyHoldingNo.get() != -1) equipNewItemNetwork(-1, currentlyHoldingNo.get());
    // This comes after the equip because the hook shows the using pose only when currentlyHolding
    // is set.
    OnUsingChange(false, usingItem.get());
}

void NPCHoldsItems::onStartServer() { startRoutine(trapperCarriesTorchAtNight(), "torch"); }

// Falls back to the resident's own object when the body has no right hand, so buildModel has a
// parent to attach to. Points that are already set are kept.
void NPCHoldsItems::findHoldPoints() {
    auto* body = object().getInChildren<CharacterBody>(true);
    Object* hand = body ? body->point(BodyPoint::HandRight) : nullptr;
    if (!holdPos) holdPos = hand ? hand : &object();
    if (!rightHandHoldPos) rightHandHoldPos = hand ? hand : &object();
}

void NPCHoldsItems::changeItemHolding(int newNo) {
    currentlyHoldingNo = newNo;
    // Emptying the hands also ends the use, so the next item does not start out in use. Changing
    // from one item to another leaves usingItem as it was.
    if (newNo == -1) usingItem = false;
}

void NPCHoldsItems::setBodyBool(const char* name, bool v) {
    if (myAnim) myAnim->setBool(name, v);
}

// Drops the model together with what was cached from it. It clears currentlyHolding too, so an
// equip has to call this before it stores the new item.
void NPCHoldsItems::destroyModel() {
    if (holdingModel) holdingModel->destroy();
    holdingModel = {};
    holdingModelAnimator = {};
    leftHandPos = rightHandPos = lookable = {};
    currentlyHolding = nullptr;
    useTool = {};
    toolWeapon = {};
}

// Tries the item's held template first and its plain model second. If neither gives an object,
// holdingModel stays empty and the equip stops after setting the body's pose.
void NPCHoldsItems::buildModel(const InventoryItem& item) {
    findHoldPoints();
    Object* parent = item.useRightHandAnim ? rightHandHoldPos.get() : holdPos.get();
    Object* model = nullptr;
    if (!item.heldTemplate.empty())
        if (const Object* source = Scene::current().findTemplate(item.heldTemplate))
            model = Scene::current().instantiate(*source, parent);
    if (!model && !item.model.empty()) model = Model::load(item.model)->spawn(parent);
    if (!model) return;
    model->setLocalPosition(vec3(0));
    model->setLayer(parent->layer(), true);
    holdingModel = model;
    // The held model works as a player's does: the tool's hit, the weapon's swing.
    if (item.isATool) {
        // The parts are added only when the template did not bring its own, so one clip event does
        // not meet two of them.
        if (!model->get<ToolDoesDamage>()) model->add<ToolDoesDamage>();
        ToolDoesDamage::attachHeldParts(*model, item);
        // An item with a weaponDamage of 1 gets no swing part here; one with 2 does.
        if (item.weaponDamage > 1 && !model->getInChildren<MeleeAttacks>(true)) MeleeAttacks::attachTo(*model, item);
    }
}

void NPCHoldsItems::equipNewItemNetwork(const std::int32_t&, const std::int32_t& now) {
    // What the host sends is checked like any outside value: an unknown item is empty hands.
    const InventoryItem* item = now == -1 ? nullptr : catalogueItem(now);
    // Records what was accepted, not what was sent: for an unknown id holding() answers -1 while
    // currentlyHoldingNo still carries that id.
    shownId_ = item ? now : -1;
    // bugNetWait sets this pose for a caught bug and nothing else here clears it, so each equip
    // has to.
    setBodyBool("TwoArms", false);
    // The weight jumps to 1 at once, and the call below replaces any blend still running, which
    // would otherwise go on pulling the new item's left hand toward the old goal.
    lefthandWeight = 1;
    setLeftHandWeight(1);
    destroyModel();
    if (!item) {
        if (myAnim) myAnim->setInt("HoldingTool", -1);
        return;
    }
    currentlyHolding = item;
    buildModel(*item);
    if (myAnim) {
        if (item->useRightHandAnim) {
            const int anim = static_cast<int>(item->myAnimType);
            // The trigger fires only when the animation type differs, so swapping two items of the
            // same type does not replay the change. The old value has to be read before setInt
            // overwrites it.
            if (myAnim->getInt("HoldingTool") != anim) myAnim->setTrigger("ChangeItem");
            myAnim->setInt("HoldingTool", anim);
        } else {
            // An item not held by the right-hand animation leaves the body in the same HoldingTool
            // state as empty hands.
            myAnim->setInt("HoldingTool", -1);
        }
    }
    // With no model the item still counts as held, but the caches below stay empty and their users
    // skip them.
    if (!holdingModel) return;
    useTool = holdingModel->get<ToolDoesDamage>();
    if (useTool) useTool->npcDoes = get<NPCDoesTasks>();
    toolWeapon = holdingModel->getInChildren<MeleeAttacks>(true);
    holdingModelAnimator = holdingModel->getInChildren<Animator>(true);
    // The three handles are optional. onIK leaves a hand alone when its handle is missing, and
    // onFrame gives no look without a Lookable.
    leftHandPos = holdingModel->find("Animation/LeftHandle");
    rightHandPos = holdingModel->find("Animation/RightHandle");
    lookable = holdingModel->find("Animation/Lookable");
}

// With empty hands, or an item the catalogue rejected, the body does not take the using pose even
// while usingItem is true.
void NPCHoldsItems::OnUsingChange(const bool&, const bool& now) {
    setBodyBool("Using", now && currentlyHolding != nullptr);
}

void NPCHoldsItems::onAttackPosChange(const vec2&, const vec2& now) {
    // setTargetTile stores whole tile numbers as floats, so the cast gets the same numbers back.
    const int x = static_cast<int>(now.x), y = static_cast<int>(now.y);
    // An off-map tile from the wire is no target at all.
    WorldManager* world = WorldManager::instance();
    objectAttacking = world && WorldManager::isPositionOnMap(x, y) ? world->findTileObjectInUse(x, y) : nullptr;
}

void NPCHoldsItems::onFrame() {
    float target = 0, rate = 10;
    if (holdingModelAnimator) {
        holdingModelAnimator->setBool("Using", usingItem.get());
        // The look needs use or lookLock, and also a Lookable point and an item in the hand.
        const bool looking = (usingItem.get() || lookLock) && lookable && currentlyHolding;
        target = looking ? maxLookWeight : 0;
        rate = 5;
    }
    // Moves a share of the remaining gap each frame. At rate 5 and a 0.02 s frame the share is
    // 0.1, so from 0 toward 0.05 the first step is 0.005. The clamp makes a 0.3 s frame land on
    // the target instead of passing it.
    lookingWeight += (target - lookingWeight) * std::clamp(Time::delta() * rate, 0.f, 1.f);
}

// The right hand follows its handle at full weight. The left follows at lefthandWeight, and at 0
// it gets no target at all, which leaves it to the animation.
void NPCHoldsItems::onIK() {
    if (!myAnim) return;
    if (rightHandPos)
        myAnim->setIKTarget(IKGoal::RightHand, {rightHandPos->position() + dif, rightHandPos->rotation(), 1, 1});
    if (leftHandPos && lefthandWeight > 0)
        myAnim->setIKTarget(IKGoal::LeftHand,
                            {leftHandPos->position() + dif, leftHandPos->rotation(), lefthandWeight, lefthandWeight});
}

void NPCHoldsItems::setLeftHandWeight(float weight) {
    // Two blends running together would both write lefthandWeight, so the old one is stopped
    // first.
    stopRoutine(leftHandBlend_);
    leftHandBlend_ = startRoutine(lerpLeftHandWeight(weight), "leftHand");
}

// Runs for about half a second, closing a growing share of the gap. With 0.125 s frames the shares
// are 0, 0.25, 0.5 and 0.75, so a blend from 1 toward 0 goes 1, 0.75, 0.375, 0.09375.
Routine NPCHoldsItems::lerpLeftHandWeight(float weight) {
    for (float timer = 0; timer < 1; timer += 2 * Time::delta()) {
        lefthandWeight += std::clamp(timer, 0.f, 1.f) * (weight - lefthandWeight);
        co_await nextFrame();
    }
}

// A known name counts as handled even when the part it needs is absent, so a tool clip that plays
// on with empty hands is harmless. False is returned for names not listed here.
bool NPCHoldsItems::onAnimationEvent(std::string_view name, int argument) {
    ToolDoesDamage* tool = useTool.get();
    MeleeAttacks* weapon = toolWeapon.get();
    auto* effects = holdingModel ? holdingModel->get<ActivateAnimationParticles>() : nullptr;
    if (name == "doDamageNow") {
        if (tool) tool->doDamageNow();
    } else if (name == "checkRefill") {
        // A resident's can never runs dry.
    } else if (name == "playToolParticles") {
        if (effects) effects->emitParticles(kToolParticles);
    } else if (name == "playToolSound") {
        if (effects) effects->playSound();
    } else if (name == "lookLockFrames") {
        if (weapon) weapon->turnOnLookLockForFramesWithoutUsing(argument);
    } else if (name == "startAttack") {
        if (weapon) weapon->attack();
    } else if (name == "lockPosForFrames") {
        if (weapon) weapon->lockPosForFrames(argument);
    } else if (name == "toolDoesDamageToolPosNo") {
        if (weapon) weapon->toolDoesDamageToolPosNo(argument);
    } else if (name == "makeSwingSound") {
        if (weapon) weapon->playSwordSwingSound();
    } else if (name == "playSwingPartsForFrames") {
        if (weapon) weapon->playSwingPartsForFrames();
    } else if (name == "checkForClang") {
        // A resident aims only at what its tool can work: it never bounces off.
    } else {
        return false;
    }
    return true;
}

// The caught item is read while the bug still exists, and the held number is set before the bug is
// removed. An id with no live bug, or a bug without an item, changes nothing.
void NPCHoldsItems::catchBug(std::uint32_t bugNetId) {
    BugTypes* bug = BugTypes::liveBugOfId(bugNetId, false);
    const InventoryItem* caught = bug ? bug->bugInvItem() : nullptr;
    if (!caught) return;
    // The net keeps the bug as its item: the resident shows it in the hand on every peer.
    currentlyHoldingNo = caught->getItemId();
    if (NetworkNavMesh::nav)
        if (AnimalAI* ai = bug->get<AnimalAI>()) NetworkNavMesh::nav->UnSpawnAnAnimal(*ai, false);
    RpcCatchAndHoldBug();
}

void NPCHoldsItems::onCatchAndHoldBug() {
    const NPCDoesTasks* tasks = get<NPCDoesTasks>();
    const int net = tasks ? itemId(tasks->myBugNet) : -1;
    if (net >= 0) startRoutine(bugNetWait(net), "bugNet");
}

// The call may run before this peer has built the bug's model, so the routine waits frame by frame
// until the held item is a bug and its model has an animator.
Routine NPCHoldsItems::bugNetWait(int netId) {
    while (!currentlyHolding || !currentlyHolding->bug) co_await nextFrame();
    while (!holdingModelAnimator) co_await nextFrame();
    holdingModelAnimator->setTrigger("UseBugNet");
    if (holdingModel)
        if (Object* shown = holdingModel->find(fmt::format("Animation/LeftHandleNet/{}", netId)))
            shown->setActive(true);
    // Replaces the left handle cached by the equip, so the left hand reaches for the net. Both
    // this and the pose below last until the next equip.
    if (holdingModel) leftHandPos = holdingModel->find("Animation/LeftHandleNet");
    setBodyBool("TwoArms", true);
}

Routine NPCHoldsItems::trapperCarriesTorchAtNight() {
    // NPCIdentity::onStartServer is what copies the number into NPCAI, so the wait gives it time
    // to run before the number is tested.
    for (int i = 0; i < 3; ++i) co_await nextFrame();
    const NPCAI* ai = get<NPCAI>();
    if (!ai || ai->NPCNo != kTrapper) co_return;
    for (;;) {
        const RealWorldTimeLight* clock = RealWorldTimeLight::time;
        // The hour must be past sunset, not equal to it. Filling only empty hands keeps the torch
        // from replacing a tool, and this loop does not put the torch away again.
        if (clock && clock->currentHour.get() > clock->getSunSetTime() && currentlyHoldingNo.get() == -1)
            currentlyHoldingNo = itemId(torchItem);
        co_await nextFrame();
    }
}

REGISTER_BEHAVIOUR(NPCHoldsItems)

} // namespace fm
