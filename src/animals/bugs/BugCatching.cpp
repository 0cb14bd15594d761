// Netting a bug: the swing's hit box meets a bug, the holder's own peer takes it into the hand and
// asks the host to take the bug out of the world; the host checks that what it is asked to take is a
// live bug. Every peer then sees the net that caught it gripped in the catcher's left hand.
#include "animals/AnimalAI.h"
#include "animals/bugs/BugTypes.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/drops/PocketsDrops.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/pedia/PediaManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/live/NPCHoldsItems.h"
#include "tools/MeleeAttacks.h"
#include "trade/randomobjects/RandomObjectGenerator.h"

#include <algorithm>

namespace fm {

namespace {
/// How far from its catcher the host still believes a bug was netted (a net reaches about two units;
/// the rest is the movement of both while the request travels).
constexpr float kNetReach = 8;
/// Seconds a netted bug is shown in the hand before the hand takes its quick-bar item back.
constexpr float kShowCatchSeconds = 2.5f;
constexpr int kBugCatchingSkill = 4;

/// The live bug of a network id, or none: an id of anything else, a bug already caught or pooled, a
/// sea creature, all read as none.
BugTypes* liveCatch(std::uint32_t netId, bool underwater) {
    NetworkIdentity* identity = netId ? Network::find(netId) : nullptr;
    BugTypes* bug = identity ? identity->object().get<BugTypes>() : nullptr;
    if (!bug || bug->isUnderwaterCreature != underwater || !bug->object().activeInHierarchy()) return nullptr;
    const AnimalAI* ai = bug->get<AnimalAI>();
    return ai && !ai->isDead() && !bug->object().destroyPending() ? bug : nullptr;
}
} // namespace

BugTypes* BugTypes::liveBugOfId(std::uint32_t netId, bool underwater) { return liveCatch(netId, underwater); }

void MeleeAttacks::catchBug(BugTypes& bug) {
    if (hasCaughtBug || bug.isUnderwaterCreature) return;
    const InventoryItem* caught = bug.bugInvItem();
    if (!caught) return;
    if (NPCHoldsItems* resident = object().getInParents<NPCHoldsItems>()) {
        if (!Network::isHost()) return;
        hasCaughtBug = true;
        resident->catchBug(bug.netId());
        return;
    }
    if (!ownedHere()) return;
    CharMovement* catcher = holder();
    EquipItemToChar* equip = holderEquip();
    if (!catcher || !equip) return;
    hasCaughtBug = true;
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.pickUpItem.get());
    if (ParticleManager* particles = ParticleManager::manage)
        particles->emitAttackParticle(myHitBox ? myHitBox->object().position() : object().position(), 5);
    catcher->CmdCatchBug(bug.netId());
    if (Inventory* pockets = Inventory::instance(); pockets && consumeFuelOnSwing) pockets->useItemWithFuel();
    if (bug.IsSparkling() && RandomObjectGenerator::generate) RandomObjectGenerator::generate->GiveRandomBugReward();
    equip->catchAndShowBug(caught->getItemId());
    // A guest sees its catch gone at once, before the host's word comes back.
    if (!Network::isHost()) bug.object().setActive(false);
}

void CharMovement::hostCatchBug(std::uint32_t bugToCatch) {
    BugTypes* bug = liveCatch(bugToCatch, false);
    if (!bug || glm::distance(bug->object().position(), object().position()) > kNetReach) return;
    if (NetworkNavMesh::nav)
        if (AnimalAI* ai = bug->get<AnimalAI>()) NetworkNavMesh::nav->UnSpawnAnAnimal(*ai, false);
}

void EquipItemToChar::catchAndShowBug(int bugId) {
    if (bugInHandPlaying) return;
    Inventory* pockets = Inventory::instance();
    if (!pockets || !pockets->isRealItem(bugId)) return;
    const int net = currentlyHoldingItemId.get();
    // The catch is kept: in the pockets, or on the ground in front when they are full.
    if (!pockets->addItemToInventory(bugId, 1, true)) pockets::dropInFrontOfLocalPlayer(bugId, 1);
    PediaManager::addCaughtToList(bugId);
    bugInHandPlaying = true;
    startRoutine(bugInHand(bugId, net), "bugInHand");
}

Routine EquipItemToChar::bugInHand(int bugId, int netId) {
    Inventory* pockets = Inventory::instance();
    equipNewItem(bugId);
    CmdCallforBugNet(netId);
    startRoutine(bugNetInLeftHand(netId), "bugNet");
    if (pockets) pockets->quickBarLocked(true);
    const InventoryItem* bug = pockets ? pockets->item(bugId) : nullptr;
    const int xp = bug ? std::clamp(bug->value / 200, 1, 100) : 1;
    CharLevelManager::addXp(CharLevelManager::SkillTypes::BugCatching, xp);
    CharLevelManager::addToDayTally(bugId, 1, kBugCatchingSkill);
    DailyTaskGenerator::doATask(DailyTaskGenerator::CatchBugs, 1);
    co_await seconds(kShowCatchSeconds);
    while (ConversationManager::IsConversationActive()) co_await nextFrame();
    if (pockets) {
        pockets->quickBarLocked(false);
        pockets->equipNewSelectedSlot();
    }
    bugInHandPlaying = false;
}

void EquipItemToChar::onCmdCallforBugNet(int netId) {
    // Only a net can be shown in the hand.
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* net = catalogue && catalogue->isRealItem(netId) ? catalogue->item(netId) : nullptr;
    if (!net || net->myAnimType != InventoryItem::AnimType::BugNet) return;
    RpcPutBugNetInHand(netId);
}

void EquipItemToChar::onRpcPutBugNetInHand(int netId) {
    if (isLocalPlayer()) return;
    stopRoutines("bugNet");
    startRoutine(bugNetInLeftHand(netId), "bugNet");
}

Routine EquipItemToChar::bugNetInLeftHand(int netId) {
    while (!itemCurrentlyHolding || !itemCurrentlyHolding->bug) co_await nextFrame();
    while (!holdingPrefab) co_await nextFrame();
    Object* handle = holdingPrefab->find("Animation/LeftHandleNet");
    if (!handle) {
        // A held bug without an authored handle gets one: the net's own model, beside the bug.
        const Inventory* catalogue = Inventory::instance();
        const InventoryItem* net = catalogue ? catalogue->item(netId) : nullptr;
        Object* animation = holdingPrefab->find("Animation");
        if (!animation) animation = Scene::current().create("Animation", holdingPrefab.get());
        handle = Scene::current().create("LeftHandleNet", animation);
        handle->setLocalPosition(vec3(-0.35f, -0.1f, 0.15f));
        if (net && !net->model.empty()) {
            Object* shown = Model::load(net->model)->spawn(handle);
            shown->name = std::to_string(netId);
            shown->setLayer(holdingPrefab->layer(), true);
        }
    }
    if (holdingPrefabAnimator) holdingPrefabAnimator->setTrigger("UseBugNet");
    if (Object* shown = handle->find(std::to_string(netId))) shown->setActive(true);
    leftHandPos = Ref<Object>(handle);
    setBodyBool("TwoArms", true);
}

} // namespace fm
