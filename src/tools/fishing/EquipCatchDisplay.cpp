// A landed fish in the hands: the catch window opens, the fish joins the field guide, and it is held
// up for everyone to see until the window closes; the catch counts toward the fishing skill, the
// day's tally and today's tasks. A fish fetched from a pond gives no experience and no tally.
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "looks/face/EyesScript.h"
#include "player/skills/CharLevelManager.h"
#include "progression/pedia/PediaManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "ui/fishing/BugAndFishCelebration.h"

#include <algorithm>

namespace fm {

namespace {
/// The skill tally of fishing.
constexpr int kFishingTally = 3;

bool talkingToSign() {
    const ConversationManager* talk = ConversationManager::manage;
    return ConversationManager::IsConversationActive() && talk && talk->lastConversationTarget &&
           talk->lastConversationTarget->isSign;
}
} // namespace

int EquipItemToChar::fishingXpFor(int value) {
    return static_cast<int>(std::clamp(static_cast<float>(value) / 200.0f, 1.0f, 30.0f));
}

void EquipItemToChar::catchAndShowFish(int fishId, bool fromPond) {
    if (fishInHandPlaying || !isLocalPlayer()) return;
    Inventory* pockets = Inventory::instance();
    if (!pockets || !pockets->item(fishId)) return;
    if (BugAndFishCelebration* window = BugAndFishCelebration::bugAndFishCel) window->openWindow(fishId);
    PediaManager::addCaughtToList(fishId);
    if (EyesScript* eyes = object().getInChildren<EyesScript>(true)) eyes->happyMouthUntilCelebrationOver();
    fishInHandPlaying = true;
    startRoutine(fishInHand(fishId, fromPond), "fishInHand");
}

Routine EquipItemToChar::fishInHand(int fishId, bool fromPond) {
    Inventory* pockets = Inventory::instance();
    equipNewItem(fishId);
    if (pockets) pockets->quickBarLocked(true);
    if (!fromPond) {
        const InventoryItem* fish = pockets ? pockets->item(fishId) : nullptr;
        CharLevelManager::addXp(CharLevelManager::SkillTypes::Fishing, fishingXpFor(fish ? fish->value : 0));
        CharLevelManager::addToDayTally(fishId, 1, kFishingTally);
    }
    DailyTaskGenerator::doATask(DailyTaskGenerator::CatchFish, 1);
    // Held up until the window is dismissed and any talk with the sign about it is over.
    while (BugAndFishCelebration::isOpen() || talkingToSign()) co_await nextFrame();
    if (pockets) pockets->quickBarLocked(false);
    reequipSelected();
    fishInHandPlaying = false;
}

} // namespace fm
