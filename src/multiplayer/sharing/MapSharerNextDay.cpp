// The day change, run by every peer alike when the host's call to add a day arrives: behind a black
// fade with the date card, each peer computes the night's changes itself from the shared seed, starts
// the new day in every part of the game, saves, and waits for the host's save before play goes on.
// The steps run in the order below (docs/days.md lists them with who hooks in where). No wait in it
// lasts for ever: each gives up after a limit, so a lost host or a stuck window cannot hold a peer.
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "generation/visit/GenerateVisitingIsland.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/map/RenderMap.h"
#include "presentation/music/MusicManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCManager.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "town/houses/HouseManager.h"
#include "town/market/MarketPlaceManager.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/events/TownEventManager.h"
#include "townlife/mail/MailManager.h"
#include "townlife/wishes/WishManager.h"
#include "trade/bank/BankMenu.h"
#include "ui/fades/FadeBlackness.h"
#include "ui/loading/LoadingScreen.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"

#include <functional>

namespace fm {
namespace {

/// The longest any step waits, in seconds of real time, before the day goes on without it.
constexpr float kLongestWindowWait = 600;
constexpr float kLongestSaveWait = 60;
constexpr float kLongestHostWait = 90;

FadeBlackness* blackness() {
    SaveLoad* saves = SaveLoad::saveOrLoad;
    LoadingScreen* screen = saves ? saves->loadingScreen.get() : nullptr;
    return screen ? screen->blackness.get() : nullptr;
}

/// Waits `duration` seconds of the frames' unscaled time, so that a paused game still moves on.
Routine waitUnscaled(float duration) {
    for (float waited = 0; waited < duration; waited += Time::unscaledDelta()) co_await nextFrame();
}

/// Waits frame by frame while `holding` is true, at most `limit` seconds.
Routine waitWhile(std::function<bool()> holding, float limit) {
    for (float waited = 0; holding() && waited < limit; waited += Time::unscaledDelta()) co_await nextFrame();
}

Routine startChangeDayEffect() {
    if (FadeBlackness* fade = blackness()) fade->fadeIn();
    if (MusicManager::manage) MusicManager::manage->stopMusic();
    co_await waitUnscaled(0.5f);
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* sleep = sounds->find("goToSleep")) sounds->play2DSound(sleep);
}

Routine endChangeDayEffect() {
    if (FadeBlackness* fade = blackness()) co_await fade->fadeOutDateText();
    if (MusicManager::manage) MusicManager::manage->startMusic();
    if (FadeBlackness* fade = blackness()) fade->fadeOut();
}

} // namespace

bool NetworkMapSharer::dayChangeHeld() const {
    for (const auto& holds : dayChangeHolds)
        if (holds && holds()) return true;
    return false;
}

void NetworkMapSharer::nextDayDelay(std::int32_t newMineSeed) { startRoutine(dayChange(newMineSeed), "dayChange"); }

Routine NetworkMapSharer::dayChange(std::int32_t newMineSeed) {
    const bool host = serverActive();
    WorldManager* world = WorldManager::instance();
    RealWorldTimeLight* clock = RealWorldTimeLight::time;
    // 1-2. Black, the date card, and the end-of-day window.
    co_await startChangeDayEffect();
    beforeNight.raise();
    if (FadeBlackness* fade = blackness()) startRoutine(fade->fadeInDateText(), "dateCard");
    // 3. The players' condition is reset for the new day.
    nightReset.raise();
    // 4. The clock stands at 07:00 until the new day is ready.
    if (clock) {
        if (host) {
            clock->currentHour = 7;
            clock->startNewDay();
        } else {
            clock->startNewDayClient();
        }
    }
    // 5-6. Residents' requests and the farm animals' daily check.
    if (NPCManager::manage) NPCManager::manage->resetNPCRequestsForNewDay();
    if (FarmAnimalManager* farm = FarmAnimalManager::manage) farm->newDayCheck();
    // 7. The night's changes to the island, drawn from the new seed alike on every peer.
    if (world) {
        co_await world->nextDayChanges(nightIsRainy, newMineSeed, dayWasRainy);
        world->releaseHeldNightChanges();
    }
    // 8-11. Residents, market, board, town members and bank.
    if (host) {
        if (NPCManager::manage) NPCManager::manage->returnGuestNPCs();
        MarketPlaceManager::placeMarketStallAndSpawnNPC();
        if (NPCManager::manage) NPCManager::manage->StartNewDay(true);
        TownManager::placeRecyclingBox();
    } else
        NPCManager::giveSchedulesForDate(RealWorldTimeLight::getTomorrowsDay(), RealWorldTimeLight::getTomorrowsWeek(),
                                         RealWorldTimeLight::getTomorrowsMonth());
    BulletinBoard::dayChange(host);
    // The residents' share of the town's debt; the host's figure is the one every peer is sent.
    if (host && TownManager::manage) TownManager::manage->townMembersDonate();
    if (BankMenu* bank = BankMenu::menu) bank->addDailyInterest();
    // 12-15. The map repaints; the new seed is today's; the mine and the visiting island are made anew.
    RenderMap::repaintChangedChunks();
    if (host) mineSeed = newMineSeed;
    GenerateUndergroundMap* mine = GenerateUndergroundMap::generate;
    if (host && clock && mine && mine->mineGeneratedToday) clock->mineLevel = -1;
    if (mine) mine->mineGeneratedToday = false;
    if (GenerateVisitingIsland* visit = GenerateVisitingIsland::Instance) visit->offIslandGeneratedToday = false;
    // 16-17. The wish of the day; fences and the creatures of the changed chunks.
    if (host && WishManager::manage) WishManager::manage->CheckWishOnDayChange();
    // The pens are worked out beside the rest of the morning: nothing later in the day change reads them.
    if (host && world) world->startRoutine(world->fenceCheck(), "fenceCheck");
    if (host && AnimalManager::manage) AnimalManager::manage->nextDayAnimalChunks();
    // 18-20. The sun for the new day, tomorrow's market visitors, and the calendar moves on; the host
    // rolls the new day's weather.
    if (clock) clock->setDegreesNewDay();
    if (host) MarketPlaceManager::checkForSpecialVisitors(RealWorldTimeLight::getTomorrowsDay());
    if (clock) clock->nextDay();
    // 21. Everything that follows the date hears of the new day.
    if (world) world->changeDayEvent.raise();
    // 22-25. Daily tasks, mail, furniture, buried items.
    DailyTaskGenerator::generateNewDailyTasks();
    MailManager::sendDailyMail();
    if (HouseManager::manage) HouseManager::manage->updateAllHouseFurniturePos();
    if (host && BuriedManager::manage) {
        BuriedManager::manage->CheckAllBuriedItemsToGrowGiantTree();
        BuriedManager::manage->washUpGlintingSand();
    }
    // 26-28. The end-of-day window, the mine and a running save hold the save back, each for a while.
    co_await waitWhile([this] { return dayChangeHeld(); }, kLongestWindowWait);
    co_await waitWhile([] { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround.get(); },
                       kLongestWindowWait);
    co_await waitWhile([] { return SaveLoad::savingInProgress(); }, kLongestSaveWait);
    // 29. Save; the host's save sets the shared next-day-ready flag when it is written.
    if (SaveLoad* saves = SaveLoad::saveOrLoad) saves->newFileSaver->SaveGame(host, true, true, true);
    // 30. Wait for the host's save (on the host, its own).
    co_await waitWhile([this] { return !nextDayIsReady.get(); }, kLongestHostWait);
    if (host && !nextDayIsReady.get()) nextDayIsReady = true;
    // 31-35. The wish flag, competitions, the town event, the pinned task, the loading screen.
    if (host && WishManager::manage) WishManager::manage->clearWishMadeToday();
    CatchingCompetitionManager::UpdateCompDetails();
    TownEventManager::setUpTownEventForDate();
    afterSave.raise();
    if (SaveLoad* saves = SaveLoad::saveOrLoad)
        if (saves->loadingScreen) saves->loadingScreen->completed();
    // 36-39. The black clears and the players may move again.
    startRoutine(endChangeDayEffect(), "dayChangeEnd");
    if (AnimalManager::manage) AnimalManager::manage->changeOverNight = false;
    sleeping = false;
    ++daysChanged;
    co_await waitUnscaled(2);
    if (SaveLoad* saves = SaveLoad::saveOrLoad)
        if (saves->loadingScreen) saves->loadingScreen->disappear();
}

} // namespace fm
