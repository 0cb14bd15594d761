// The town's first day: the arrival, the journal and map handed over, and the base tent's first
// placement, which brings the guide over to say what comes next.
#include "engine/net/Network.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "town/arrival/FirstConnectAirShip.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/fades/FadeBlackness.h"
#include "ui/hud/CurrencyWindows.h"
#include "ui/loading/LoadingScreen.h"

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

namespace {
FadeBlackness* blackness() {
    SaveLoad* saves = SaveLoad::saveOrLoad;
    LoadingScreen* screen = saves ? saves->loadingScreen.get() : nullptr;
    return screen ? screen->blackness.get() : nullptr;
}
} // namespace

void TownManager::checkIfBaseTentFirstPlace() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (baseTentFirstPlace || !sharer || !sharer->localChar) return;
    baseTentFirstPlace = true;
    startRoutine(baseTentRoutine(), "baseTent");
}

Routine TownManager::baseTentRoutine() {
    if (FadeBlackness* fade = blackness()) {
        fade->fadeTime = 0.5f;
        fade->fadeIn();
    }
    co_await seconds(1);
    if (NPCManager::manage) NPCManager::manage->moveNpcToPlayerAndStartTalking(kGuide, true, nullptr);
    if (FadeBlackness* fade = blackness()) fade->fadeOut();
}

vec3 TownManager::lastSavedPos() { return manage ? manage->lastSavedPosition : vec3(0); }
vec3 TownManager::lastSleptPos() { return manage ? manage->lastSleptPosition : vec3(0); }

} // namespace fm
