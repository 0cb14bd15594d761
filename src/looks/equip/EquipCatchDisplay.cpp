// The catch in the hand. A landed fish or a netted bug is held up for everyone to see while the catch
// window is open, and credited once: the field guide, the skill's experience, the day's tally, the
// day's tasks and, in a competition, its points. A bug's net moves to the left hand on every peer. The
// host passes on the aim point of a ranged weapon and takes the score a player logs, each only when
// the numbers are sound.
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "looks/face/EyesScript.h"
#include "player/channel/ChannelChecks.h"
#include "player/skills/CharLevelManager.h"
#include "progression/pedia/PediaManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "ui/fishing/BugAndFishCelebration.h"

#include <algorithm>
#include <fmt/format.h>

namespace fm {

namespace {
/// How far from the holder, as the host sees it, an aim point may lie: past the weapon's aim ray.
constexpr float kAimReach = 40;
/// Tally kinds of the catches: the skill they train.
constexpr int kFishingTally = 3, kBugTally = 4;

BugAndFishCelebration* window() { return BugAndFishCelebration::bugAndFishCel; }

/// A sign (a board, a machine, a prompt) is speaking: the catch waits in the hand until it is done.
bool signIsTalking() {
    const ConversationManager* talk = ConversationManager::manage;
    return ConversationManager::IsConversationActive() && talk && talk->lastConversationTarget &&
           talk->lastConversationTarget->isSign;
}

int valueOf(int itemId) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(itemId) : nullptr;
    return item ? item->value : 0;
}
} // namespace

int EquipItemToChar::catchExperience(int itemValue, int most) {
    return std::clamp(itemValue / 200, 1, std::max(1, most));
}

int EquipItemToChar::fishingXpFor(int value) { return catchExperience(value, mostFishXp); }

void EquipItemToChar::catchAndShowFish(int fishId, bool fromPond) {
    if (fishInHandPlaying || !isLocalPlayer()) return;
    const Inventory* catalogue = Inventory::instance();
    if (!catalogue || !catalogue->item(fishId)) return;
    if (window()) window()->openWindow(fishId);
    PediaManager::addCaughtToList(fishId);
    if (EyesScript* eyes = object().getInChildren<EyesScript>(true)) eyes->happyMouthUntilCelebrationOver();
    fishInHandPlaying = true;
    startRoutine(fishInHand(fishId, fromPond), "fishInHand");
}

void EquipItemToChar::catchAndShowBug(int bugId) {
    if (bugInHandPlaying) return;
    const Inventory* catalogue = Inventory::instance();
    if (!catalogue || !catalogue->isRealItem(bugId)) return;
    if (window()) window()->openWindow(bugId);
    PediaManager::addCaughtToList(bugId);
    const int net = currentlyHoldingItemId.get();
    bugInHandPlaying = true;
    startRoutine(bugInHand(bugId, net), "bugInHand");
}

Routine EquipItemToChar::fishInHand(int fishId, bool fromPond) {
    equipNewItem(fishId);
    if (Inventory* pockets = Inventory::instance()) pockets->quickBarLocked(true);
    // A pond's fish was the player's already: it counts for the day's task and nothing more.
    if (!fromPond) {
        CharLevelManager::addXp(CharLevelManager::SkillTypes::Fishing, catchExperience(valueOf(fishId), mostFishXp));
        CharLevelManager::addToDayTally(fishId, 1, kFishingTally);
    }
    DailyTaskGenerator::doATask(DailyTaskGenerator::CatchFish, 1);
    if (CatchingCompetitionManager::inCompetition && CatchingCompetitionManager::competitionActive() &&
        CatchingCompetitionManager::IsFishCompToday()) {
        const float score = CatchingCompetitionManager::getScoreForFish(fishId);
        if (score != 0) {
            if (!fromPond) addToLocalCompScore(score);
            if (window()) window()->openCompPoints(fromPond ? 0 : score);
        }
    }
    co_await putCatchAway();
    fishInHandPlaying = false;
}

Routine EquipItemToChar::bugInHand(int bugId, int netId) {
    equipNewItem(bugId);
    CmdCallforBugNet(netId);
    startRoutine(netInLeftHand(netId), "netInLeftHand");
    if (Inventory* pockets = Inventory::instance()) pockets->quickBarLocked(true);
    CharLevelManager::addXp(CharLevelManager::SkillTypes::BugCatching, catchExperience(valueOf(bugId), mostBugXp));
    CharLevelManager::addToDayTally(bugId, 1, kBugTally);
    DailyTaskGenerator::doATask(DailyTaskGenerator::CatchBugs, 1);
    // In a bug competition every bug shows its points, nought included.
    if (CatchingCompetitionManager::inCompetition && CatchingCompetitionManager::competitionActive() &&
        CatchingCompetitionManager::IsBugCompToday()) {
        const float score = CatchingCompetitionManager::getScoreForBug(bugId);
        addToLocalCompScore(score);
        if (window()) window()->openCompPoints(score);
    }
    co_await putCatchAway();
    bugInHandPlaying = false;
}

Routine EquipItemToChar::putCatchAway() {
    while ((window() && window()->celebrationWindowOpen) || signIsTalking()) co_await nextFrame();
    Inventory* pockets = Inventory::instance();
    if (pockets) pockets->quickBarLocked(false);
    const bool slotOk =
        pockets && pockets->selectedSlot >= 0 && pockets->selectedSlot < static_cast<int>(pockets->invSlots.size());
    equipNewItem(slotOk ? pockets->invSlots[static_cast<std::size_t>(pockets->selectedSlot)].itemNo : -1);
}

Routine EquipItemToChar::netInLeftHand(int netId) {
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
        if (net && !net->model.empty())
            if (auto model = Model::load(net->model)) {
                Object* shown = model->spawn(handle);
                shown->name = fmt::format("{}", netId);
                shown->setLayer(holdingPrefab->layer(), true);
            }
    }
    if (holdingPrefabAnimator) holdingPrefabAnimator->setTrigger("UseBugNet");
    if (Object* shown = handle->find(fmt::format("{}", netId))) shown->setActive(true);
    leftHandPos = Ref<Object>(handle);
    setBodyBool("TwoArms", true);
}

void EquipItemToChar::onCmdCallforBugNet(int netId) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* net = channel::validItem(netId) && catalogue ? catalogue->item(netId) : nullptr;
    if (!net || net->myAnimType != InventoryItem::AnimType::BugNet) {
        log::warn("{} from connection {} refused: {} is no bug net", CmdCallforBugNet.name(), sender(), netId);
        return;
    }
    RpcPutBugNetInHand(netId);
}

void EquipItemToChar::onRpcPutBugNetInHand(int netId) {
    // The owner started its own net routine with the catch.
    if (isLocalPlayer()) return;
    startRoutine(netInLeftHand(netId), "netInLeftHand");
}

void EquipItemToChar::onCmdSetNewCompScore(float newScore) {
    if (!channel::finite(newScore) || newScore < 0 || newScore > mostCompScore) {
        log::warn("{} from connection {} refused: a score of {}", CmdSetNewCompScore.name(), sender(), newScore);
        return;
    }
    compScore = newScore;
    CatchingCompetitionManager::updateCurrentLeader();
}

void EquipItemToChar::onCmdChangeLookableForAiming(vec3 newPos) {
    const bool finite = channel::finite(newPos.x) && channel::finite(newPos.y) && channel::finite(newPos.z);
    if (!finite || glm::length(newPos - object().position()) > kAimReach) return;
    RpcMoveLookableForRanged(newPos);
}

void EquipItemToChar::onRpcMoveLookableForRanged(vec3 newPos) { aimLookablePos = newPos; }

} // namespace fm
