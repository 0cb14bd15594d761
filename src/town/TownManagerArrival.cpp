// The town's first arrival: whether it is still to come, and the journal and map it hands over.
#include "engine/net/Network.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "town/arrival/FirstConnectAirShip.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/hud/CurrencyWindows.h"

namespace fm {

namespace {
/// The town guide, who greets every newcomer at the harbour.
constexpr int kGuide = 6;
// A loaded island has long had its arrival; only a new one starts without journal and map.
bool journalUnlocked_ = true;
bool mapUnlocked_ = true;
/// A saved island was loaded: should it have been saved before its airship landed, its guide is owed.
bool loadedIsland_ = false;

void shareFirstConnect() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (sharer && Network::isHost()) sharer->firstConnect.set(TownManager::firstConnect);
}

void showSmallTaskBar() {
    CurrencyWindows* windows = CurrencyWindows::currency;
    if (windows && windows->sideTaskBarSmall && !windows->journalOpen) windows->sideTaskBarSmall->setActive(true);
}

/// Once the received-items window has handed the journal over and closed, the talk it interrupted
/// carries on with whoever was speaking.
Routine resumeTalkAfterGifts() {
    co_await nextFrame();
    co_await until([] { return !GiftedItemWindow::windowOpen(); });
    ConversationManager* runner = ConversationManager::manage;
    if (runner && runner->lastConversationTarget && !ConversationManager::IsConversationActive())
        runner->TalkToNPC(runner->lastConversationTarget.get());
}
} // namespace

bool TownManager::firstConnect = false;

bool TownManager::journalUnlocked() { return journalUnlocked_; }
bool TownManager::mapUnlocked() { return mapUnlocked_; }

void TownManager::startNewIsland() {
    firstConnect = true;
    loadedIsland_ = false;
    journalUnlocked_ = mapUnlocked_ = false;
}

void TownManager::islandAlreadyArrived() {
    firstConnect = false;
    loadedIsland_ = true;
    journalUnlocked_ = mapUnlocked_ = true;
}

void TownManager::finishFirstConnect() {
    firstConnect = false;
    shareFirstConnect();
}

bool TownManager::firstConnectPending() {
    if (Network::isHost() || !Network::isActive()) return firstConnect;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->firstConnect.get();
}

void TownManager::checkIfFirstConnect() {
    if (!Network::isHost()) return;
    if (!firstConnect) {
        // An island saved before its airship landed comes back with the arrival over; its guide,
        // who moves in at the landing, moves in now so the town is never without one.
        NPCStatus* guide = NPCManager::status(kGuide);
        if (loadedIsland_ && NPCManager::manage && guide && !guide->hasMovedIn) {
            guide->hasMet = guide->hasAskedToMoveIn = true;
            NPCManager::manage->moveInNPC(kGuide);
        }
        return;
    }
    shareFirstConnect();
    FirstConnectAirShip::spawnFirstConnectAirShip();
}

void TownManager::placeRecyclingBox() { notBuiltYet("place the day's recycling box"); }

void TownManager::unlockJournalAndMap() {
    journalUnlocked_ = mapUnlocked_ = true;
    showSmallTaskBar();
}

void TownManager::unlockMap() { mapUnlocked_ = true; }

void TownManager::unlockJournalAndStartTime() {
    journalUnlocked_ = true;
    if (MilestoneManager::manage) MilestoneManager::manage->checkIfNeedNotification();
    if (NPCManager::manage) NPCManager::manage->startRoutine(resumeTalkAfterGifts(), "resumeTalkAfterGifts");
    DailyTaskGenerator::generateNewDailyTasks();
    if (RealWorldTimeLight::time) RealWorldTimeLight::time->startTimeOnFirstDay();
    showSmallTaskBar();
}

} // namespace fm
