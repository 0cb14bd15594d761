// The quest book's decisions: which quest conversation a resident plays, accepting a quest with what
// it hands over, and completing one with its rewards, deeds, recipes and follow-up.
#include "progression/quests/QuestManager.h"

#include "engine/assets/Assets.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "progression/ProgressData.h"
#include "progression/quests/QuestText.h"
#include "progression/quests/QuestTracker.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/TownManager.h"
#include "town/deeds/DeedManager.h"
#include "town/moving/BuildingManager.h"
#include "trade/catalogue/CatalogueManager.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

namespace fm {

REGISTER_BEHAVIOUR(QuestManager)

QuestManager* QuestManager::manage = nullptr;

namespace {

// An empty name gives null without asking the conversation assets, so decide can use one null test
// for both a quest that names no conversation and a name that finds none.
const ConversationObject* convo(const std::string& name) {
    return name.empty() ? nullptr : ConversationAssets::get(name);
}

ASound* notificationSound() {
    return SoundManager::Instance ? SoundManager::Instance->sounds.notificationSound.get() : nullptr;
}

void notify(const char* title) {
    if (NotificationManager::manage)
        NotificationManager::manage->makeTopNotification(title, "Talk to Zazavu to apply for deeds.",
                                                         notificationSound(), 5);
}

/// Day of the month, as the calendar counts it.
int dayOfMonth() {
    const WorldManager* world = WorldManager::instance();
    // Week 1 day 3 gives 3 + 7 - 7 = 3, and week 2 day 2 gives 2 + 14 - 7 = 9. Without a world the
    // answer is 1.
    return world ? world->day + 7 * world->week - 7 : 1;
}

int teleportersWorking() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return 0;
    return int(sharer->northOn.get()) + int(sharer->eastOn.get()) + int(sharer->southOn.get()) +
           int(sharer->westOn.get());
}

/// Stage of the player's house: the place of the standing house among the town's house stages.
int playerHouseStage() {
    const TownManager* town = TownManager::manage;
    if (!town) return 0;
    // The search runs from the highest stage down, so the most advanced standing house wins. Stage
    // 0 is never looked for: 0 is the answer both for the first stage and when nothing is found.
    // Each step can scan the whole changed map, so this is not a cheap call.
    for (int stage = static_cast<int>(town->playerHouseStages.size()) - 1; stage >= 1; --stage) {
        const int id = ObjectTables::objectId(town->playerHouseStages[static_cast<std::size_t>(stage)]);
        if (id >= 0 && quests::findOnChangedChunks({id})) return stage;
    }
    return 0;
}

} // namespace

void registerQuestSave();

void QuestManager::onCreate() {
    manage = this;
    // The record's save and load callbacks look up manage when they run, so registering it does
    // not tie the record to this instance. Registration happens once per process, however often a
    // book is created.
    registerQuestSave();
    loadQuests();
}

void QuestManager::onStart() {
    // loadQuests has already resolved the same quests at creation, so Quest::resolve must bear
    // being run twice on one quest.
    for (Quest& q : allQuests) q.resolve();
}

void QuestManager::onDestroy() {
    // Only the current book clears the pointer, so destroying an older one after a newer has taken
    // over leaves the newer in place.
    if (manage == this) manage = nullptr;
}

// Both flag arrays are sized here to match allQuests, and the rest of the class indexes all three
// with one quest number. Reloading wipes progress, so saved flags have to be applied afterwards,
// and it invalidates pointers handed out by quest().
void QuestManager::loadQuests() {
    allQuests = Assets::exists(Quest::file) ? readProgressRows<Quest>(Quest::file) : std::vector<Quest>{};
    for (Quest& q : allQuests) q.resolve();
    isQuestAccepted.assign(allQuests.size(), false);
    isQuestCompleted.assign(allQuests.size(), false);
    lastQuestTalkingAbout = -1;
}

const ConversationObject* QuestManager::questConversationFor(int npcNo) {
    return manage ? manage->checkIfThereIsAQuestToGive(npcNo) : nullptr;
}

// Works on lastQuestTalkingAbout, which decide set when it chose the conversation. With
// completeToo, a quest that was already accepted skips the hand-over but is still completed if it
// is open.
void QuestManager::acceptFromTalk(bool completeToo) {
    if (!manage) return;
    manage->acceptQuestLastTalkedAbout();
    if (completeToo) manage->completeQuestLastTalkedAbout();
}

std::string QuestManager::requiredItemsText() {
    return manage ? manage->listRequiredItemsInQuestLastTalkedAbout() : std::string();
}

bool QuestManager::accepted(int questNo) {
    return manage && questNo >= 0 && questNo < manage->questCount() && manage->isQuestAccepted[std::size_t(questNo)];
}

bool QuestManager::completed(int questNo) {
    return manage && questNo >= 0 && questNo < manage->questCount() && manage->isQuestCompleted[std::size_t(questNo)];
}

const Quest* QuestManager::quest(int questNo) const {
    return questNo >= 0 && questNo < questCount() ? &allQuests[std::size_t(questNo)] : nullptr;
}

void QuestManager::loadFlags(const std::vector<bool>& completedSaved, const std::vector<bool>& acceptedSaved) {
    // A save from a longer quest list, or one whose arrays differ in length, is applied only where
    // every array has the position: nothing is read or written past any of them.
    const std::size_t n = std::min({completedSaved.size(), acceptedSaved.size(), allQuests.size()});
    // With 12 saved flags and 10 quests, the first 10 are applied. With 8 saved and 10 quests, the
    // last two keep the flags they had. Flags go by position, so reordering the quest list would
    // move saved progress to other quests.
    for (std::size_t i = 0; i < n; ++i) {
        isQuestCompleted[i] = completedSaved[i];
        isQuestAccepted[i] = acceptedSaved[i];
    }
}

// This is no mere query: decide may accept or complete a quest on the way. The walk goes in list
// order and ends at the first quest that reaches a decision, so earlier quests of a resident take
// precedence over later ones.
const ConversationObject* QuestManager::checkIfThereIsAQuestToGive(int NPCNo) {
    if (!Network::isHost() || NPCNo < 0) return nullptr;
    if (TownManager::manage) TownManager::manage->calculateTownScore();
    for (int n = 0; n < questCount(); ++n) {
        if (allQuests[std::size_t(n)].offeredByNpc != NPCNo) continue;
        const Decision d = decide(n);
        // A decision may carry a null conversation, which ends the walk and leaves the resident to
        // its ordinary talk.
        if (d.decided) return d.convo;
    }
    return nullptr;
}

// Special quests are tested first and mostly change their flags right here; ordinary ones only
// record themselves in lastQuestTalkingAbout and leave acceptance to the conversation. The order
// of the tests matters, since each branch relies on the earlier ones having returned.
QuestManager::Decision QuestManager::decide(int n) {
    const Quest& q = allQuests[std::size_t(n)];
    const std::size_t i = std::size_t(n);
    const WorldManager* world = WorldManager::instance();
    const int movedIn = NPCManager::movedInCount();
    const Decision skip{};
    // A missing conversation turns into a skip, so the walk goes on to the resident's next quest.
    const auto play = [](const std::string& name) -> Decision {
        const ConversationObject* c = convo(name);
        return c ? Decision{true, c} : Decision{};
    };
    // The quest has changed by the time the conversation is looked up, so the result is decided
    // even if that lookup gives null.
    const auto acceptCompletePlay = [&](const std::string& name) {
        accept(n);
        completeQuest(n);
        return Decision{true, convo(name)};
    };

    // Accepted by itself once the first required item has been collected. After that the quest
    // falls through to the ordinary completion test further down.
    if (q.berkoniumQuest && !isQuestAccepted[i]) {
        if (q.requiredIds.empty() || !CatalogueManager::isCollected(q.requiredIds[0])) return skip;
        accept(n);
        return Decision{true, convo(q.questAcceptedConvo)};
    }
    if (q.bandstandQuest && !isQuestCompleted[i]) return movedIn >= 3 ? acceptCompletePlay(q.questAcceptedConvo) : skip;
    if (q.airportQuest && !isQuestCompleted[i])
        return world && world->year >= 2 && movedIn >= 11 ? acceptCompletePlay(q.questAcceptedConvo) : skip;
    if (q.guestHouseQuest && !isQuestCompleted[i])
        return playerHouseStage() >= 1 ? acceptCompletePlay(q.questAcceptedConvo) : skip;
    if (q.attractResidentsQuest && !isQuestCompleted[i]) {
        // In the first month of year 1 nothing happens before day 9, that is, up to and including
        // week 2 day 1.
        if (world && world->year == 1 && world->month == 1 && dayOfMonth() < 9) return skip;
        // With up to four residents moved in, the quest is accepted once; later talks skip until
        // there are five. If five are there at the first talk, it is completed straight away, and
        // the accept after completeQuest sets the missing flag.
        if (!isQuestAccepted[i] && movedIn <= 4) {
            accept(n);
            return Decision{true, convo(q.questAcceptedConvo)};
        }
        if (movedIn < 5) return skip;
        const int moving = BuildingManager::manage ? BuildingManager::manage->currentlyMoving : -1;
        // While the quest's own building is being moved, the walk stops without a conversation and
        // completion waits for a later talk.
        if (!q.buildingIds.empty() && moving >= 0 && moving == q.buildingIds[0]) return Decision{true, nullptr};
        completeQuest(n);
        accept(n);
        return Decision{true, convo(q.completedConvo)};
    }
    if (isQuestCompleted[i]) return skip;
    if (q.teleporterQuest) {
        // The conversation is checked before acceptCompletePlay, because the quest would otherwise
        // be used up with nothing said.
        if (!NPCManager::hasMovedIn(q.offeredByNpc) || teleportersWorking() < 2 || !convo(q.questConvo)) return skip;
        return acceptCompletePlay(q.questConvo);
    }
    const TownManager* town = TownManager::manage;
    if (q.townBeautyLevelRequired > 0 || q.townEcconnomyLevelRequired > 0) {
        // When both levels are set, only beauty is compared. Without a town the level is 0, which
        // fails because the required level is above 0.
        const bool beauty = q.townBeautyLevelRequired > 0;
        const float level = town ? (beauty ? town->townBeautyLevel : town->townEconomyLevel) : 0;
        if (level < (beauty ? q.townBeautyLevelRequired : q.townEcconnomyLevelRequired) || !convo(q.questConvo))
            return skip;
        return acceptCompletePlay(q.questConvo);
    }
    if (NPCManager::relationshipLevel(q.offeredByNpc) < q.relationshipLevelNeeded) return skip;
    // Set before the conversation is chosen, since acceptFromTalk and requiredItemsText later work
    // on this number.
    lastQuestTalkingAbout = n;
    if (!isQuestAccepted[i]) return play(q.questConvo);
    if (q.checkIfComplete()) {
        if (!convo(q.completedConvo)) return skip;
        completeQuest(n);
        return play(q.completedConvo);
    }
    // Skipping lets the resident's later quests have their turn; other accepted quests repeat
    // their accepted conversation instead, which ends the walk.
    if (q.berkoniumQuest) return skip;
    return play(q.questAcceptedConvo);
}

void QuestManager::handOver(const std::vector<int>& ids, const std::vector<int>& amounts) const {
    GiftedItemWindow* window = GiftedItemWindow::gifted;
    if (!window) return;
    // Negative ids are passed over without shifting k, so each amount stays with its own item.
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (ids[k] >= 0) window->addToListToBeGiven(ids[k], Quest::amountAt(amounts, k));
}

// There is no test for an already completed quest, so callers must check first or the rewards are
// given again.
void QuestManager::completeQuest(int questNo) {
    if (!quest(questNo)) return;
    const Quest& q = allQuests[std::size_t(questNo)];
    if (q.berkoniumQuest && CraftsmanManager::manage) CraftsmanManager::manage->craftsmanNowHasBerkonium();
    isQuestCompleted[std::size_t(questNo)] = true;
    DailyTaskGenerator::doATask(q.doTaskOnComplete, 1);
    if (q.guestHouseQuest) {
        if (NotificationManager::manage)
            NotificationManager::manage->makeTopNotification(
                "Guest House Deeds are available!", "Talk to Zazavu to apply for deeds.", notificationSound(), 5);
        // For this quest giveIds are deeds to unlock, not items to hand over. Their collected
        // marks are cleared as well, for ids the array covers.
        for (int deed : q.giveIds) {
            if (deed < 0) continue;
            DeedManager::unlockDeed(deed);
            if (std::size_t(deed) < CatalogueManager::collectedItem.size())
                CatalogueManager::collectedItem[std::size_t(deed)] = false;
        }
    } else if (q.townHallQuest || q.attractResidentsQuest) {
        // These branches exclude one another, so a deedId on a guest house, town hall or residents
        // quest is not unlocked here.
        q.upgradeBaseTent();
    } else if (q.deedId >= 0) {
        notify("A new deed is available!");
        DeedManager::unlockDeed(q.deedId);
    }
    // Only the follow-up's flag is set; its giveIds and deed are not handled here. The -1 that
    // stands for no follow-up fails the range test.
    if (q.acceptQuestOnComplete >= 0 && q.acceptQuestOnComplete < questCount())
        isQuestAccepted[std::size_t(q.acceptQuestOnComplete)] = true;
    if (!q.guestHouseQuest) {
        handOver(q.rewardIds, q.rewardStacksGiven);
        if (GiftedItemWindow* window = GiftedItemWindow::gifted)
            for (int recipe : q.recipeIds)
                if (recipe >= 0) window->addRecipeToUnlock(recipe);
    }
    if (GiftedItemWindow* window = GiftedItemWindow::gifted) window->openWindowAndGiveItems(0.5f, false);
    // Raised after the flags have changed, so a pinned quest can move on to its follow-up at once.
    QuestTracker::raiseTasksChanged();
}

void QuestManager::acceptQuestLastTalkedAbout() {
    const Quest* q = quest(lastQuestTalkingAbout);
    // Stops a repeated conversation from handing the starting items over twice.
    if (!q || isQuestAccepted[std::size_t(lastQuestTalkingAbout)]) return;
    accept(lastQuestTalkingAbout);
    if (QuestTracker* tracker = QuestTracker::track; tracker && !tracker->hasPinnedMission())
        tracker->pinTheTask(QuestTracker::typeOfTask::Quest, lastQuestTalkingAbout);
    handOver(q->giveIds, q->amountGivenOnAccept);
    if (GiftedItemWindow* window = GiftedItemWindow::gifted) window->openWindowAndGiveItems(0.5f, false);
    if (q->deedId >= 0) DeedManager::unlockDeed(q->deedId);
    QuestTracker::raiseTasksChanged();
}

void QuestManager::completeQuestLastTalkedAbout() {
    if (quest(lastQuestTalkingAbout) && !isQuestCompleted[std::size_t(lastQuestTalkingAbout)])
        completeQuest(lastQuestTalkingAbout);
}

std::string QuestManager::listRequiredItemsInQuestLastTalkedAbout() const {
    const Quest* q = quest(lastQuestTalkingAbout);
    const Inventory* pockets = Inventory::instance();
    if (!q || !pockets) return {};
    std::string text;
    for (std::size_t k = 0; k < q->requiredIds.size(); ++k) {
        const InventoryItem* item = pockets->item(q->requiredIds[k]);
        text +=
            fmt::format("{} {}", Quest::amountAt(q->requiredStacks, k), item ? item->getInvItemName() : std::string());
        // Two items give a comma after the first and a space after the last, so the text ends in a
        // space that the sentence around it can rely on.
        text += k + 1 < q->requiredIds.size() ? ", " : " ";
    }
    return text;
}

} // namespace fm
