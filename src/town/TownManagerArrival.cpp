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
#include "trade/received/GiftedItemWindow.h"
#include "ui/fades/FadeBlackness.h"
#include "ui/hud/CurrencyWindows.h"
#include "ui/loading/LoadingScreen.h"

namespace fm {

namespace {
/// The town guide comes over when the base tent first goes up.
constexpr int kGuide = 6;

FadeBlackness* blackness() {
    SaveLoad* saves = SaveLoad::saveOrLoad;
    LoadingScreen* screen = saves ? saves->loadingScreen.get() : nullptr;
    return screen ? screen->blackness.get() : nullptr;
}

void showSmallTaskBar() {
    CurrencyWindows* currency = CurrencyWindows::currency;
    if (currency && currency->sideTaskBarSmall) currency->sideTaskBarSmall->setActive(true);
}
} // namespace

namespace {
/// A world is being shared: the world-sharing object has been spawned in a session. Before that (the
/// title, a stage that plays without sharing) there is no arrival to wait for and nothing is locked.
bool sharingAWorld() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return Network::isActive() && sharer && sharer->isSpawned();
}
} // namespace

bool TownManager::journalUnlocked() { return !manage || manage->journalIsUnlocked || !sharingAWorld(); }
bool TownManager::mapUnlocked() { return !manage || manage->mapIsUnlocked || !sharingAWorld(); }

bool TownManager::firstConnectPending() {
    // Only a host knows whether its world has had its arrival; a client learns the journal and the
    // map on joining.
    return manage && manage->firstConnect && Network::isHost() && sharingAWorld();
}

void TownManager::finishFirstConnect() {
    if (manage) manage->firstConnect = false;
}

void TownManager::checkIfFirstConnect() {
    if (!manage || !manage->firstConnect || !Network::isHost()) return;
    // The flight in is not part of the game yet: a new island's arrival is over at once, with the
    // newcomer on the dock holding journal and map; the clock starts with the host as on any day.
    unlockJournalAndMap();
}

void TownManager::unlockJournalAndMap() {
    if (!manage) return;
    manage->firstConnect = false;
    manage->journalIsUnlocked = true;
    manage->mapIsUnlocked = true;
    showSmallTaskBar();
}

void TownManager::unlockMap() {
    if (manage) manage->mapIsUnlocked = true;
}

void TownManager::unlockJournalAndStartTime() {
    if (!manage) return;
    manage->journalIsUnlocked = true;
    if (MilestoneManager::manage) MilestoneManager::manage->checkIfNeedNotification();
    manage->startRoutine(manage->journalRoutine(), "journal");
    DailyTaskGenerator::generateNewDailyTasks();
    if (RealWorldTimeLight* clock = RealWorldTimeLight::time) clock->startTimeOnFirstDay();
    showSmallTaskBar();
}

Routine TownManager::journalRoutine() {
    while (GiftedItemWindow::windowOpen()) co_await nextFrame();
    // The conversation that handed the journal over carries on where it stopped.
    ConversationManager* talk = ConversationManager::manage;
    if (talk && talk->lastConversationTarget && !talk->IsConversationActive())
        talk->TalkToNPC(talk->lastConversationTarget.get());
}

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
