// The competitions' calendar, the log book and keepers' talk, signing up, and the local player's
// banners through the day.
#include "townlife/competitions/CatchingCompetitionManager.h"

#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/music/MusicManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "time/RealWorldTimeLight.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

// Runs a competition day from the local player's side and answers questions about the calendar.
// UpdateCompDetails resets each day: it clears the sign-up, lets the host open competitions and
// start the residents' scoring, and corrects the keepers' talk. Signing up sets inCompetition and
// starts localTimer, which follows the clock through start, last hour and end. The book's and
// keepers' conversations are worked out from the date, the hour and inCompetition, so
// SetCorrectConversation has to be called again whenever one of these changes.
CatchingCompetitionManager* CatchingCompetitionManager::manage = nullptr;
bool CatchingCompetitionManager::inCompetition = false;

REGISTER_BEHAVIOUR(CatchingCompetitionManager)

namespace {

/// Competitions are held once this resident lives in town; these two keep them.
constexpr int kResidentWhoStartsCompetitions = 9, kBugKeeper = 13, kFishKeeper = 14;

// Without a clock the hour reads 0, the same as midnight.
int hourNow() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 0; }

// Also the null guard for the date tests: they call it first and read manage only after it has
// answered true.
bool possible() { return CatchingCompetitionManager::manage && CatchingCompetitionManager::manage->compPossible.get(); }

// The bug months and the fishing months do not overlap, so no day holds both competitions. The
// code that picks between the two with a single test depends on this.
bool bugMonth(int month) { return month == 2 || month == 4; }
bool fishMonth(int month) { return month == 1 || month == 3; }

void banner(const char* title, const char* sub, const std::string& sound) {
    NotificationManager* notices = NotificationManager::manage;
    if (!notices) return;
    SoundManager* sounds = SoundManager::Instance;
    // An empty sound name shows the banner without a sound.
    ASound* whistle = sounds && !sound.empty() ? sounds->find(sound) : nullptr;
    notices->makeTopNotification(TransLoaderHalper::ToTrans(title), TransLoaderHalper::ToTrans(sub), whistle, 5);
}

// Searches the whole scene on each call and returns null while no local player exists, so callers
// test the result.
EquipItemToChar* localEquip() {
    for (EquipItemToChar* equip : Scene::current().findObjectsOfType<EquipItemToChar>())
        if (equip->isLocalPlayer()) return equip;
    return nullptr;
}

} // namespace

void CatchingCompetitionManager::onCreate() {
    manage = this;
    // The flag is static and outlives the object, so a sign-up from an earlier session must be
    // cleared here.
    inCompetition = false;
}

void CatchingCompetitionManager::onDestroy() {
    // Clears the pointer only if it is still this object's, so that a manager created later is not
    // lost when an older one goes.
    if (manage == this) manage = nullptr;
}

void CatchingCompetitionManager::onStartServer() {
    // Emptied first so that a second server start does not double the list. Entries are added in
    // order, which makes an entry's index the resident's number.
    npcScores.clear();
    for (int npc = 0; npc < static_cast<int>(NPCDetails::all().size()); ++npc)
        npcScores.push_back(CompPlayerScore::resident(npc));
}

void CatchingCompetitionManager::onStartClient() { UpdateCompDetails(); }

// --- Dates and hours

bool CatchingCompetitionManager::isBugCompDay(int checkDay, int checkWeek, int checkMonth) {
    // Weeks count from 1, hence the 7 added on the right: day 7 of week 2 gives 7 + 14 = 21, which
    // equals 14 + 7, calendar day 14.
    return possible() && checkDay + 7 * checkWeek == manage->bugCompDay + 7 && bugMonth(checkMonth);
}

bool CatchingCompetitionManager::isFishCompDay(int checkDay, int checkWeek, int checkMonth) {
    // The same sum as for bugs: day 1 of week 4 gives 1 + 28 = 29, which equals 22 + 7.
    return possible() && checkDay + 7 * checkWeek == manage->fishCompDay + 7 && fishMonth(checkMonth);
}

bool CatchingCompetitionManager::IsBugCompToday() {
    const WorldManager* world = WorldManager::instance();
    return world && isBugCompDay(world->day, world->week, world->month);
}

bool CatchingCompetitionManager::IsFishCompToday() {
    const WorldManager* world = WorldManager::instance();
    return world && isFishCompDay(world->day, world->week, world->month);
}

bool CatchingCompetitionManager::isBugCompDay(int dayOfMonth) {
    const WorldManager* world = WorldManager::instance();
    // Takes the day counted through the month, so no week enters the sum; the month is the current
    // one.
    return possible() && world && dayOfMonth == manage->bugCompDay && bugMonth(world->month);
}

bool CatchingCompetitionManager::isFishCompDay(int dayOfMonth) {
    const WorldManager* world = WorldManager::instance();
    return possible() && world && dayOfMonth == manage->fishCompDay && fishMonth(world->month);
}

// Tests the hour alone and not the date, so it is also true on days without a competition. The end
// is exclusive: with 9 and 16, hour 15 is active and hour 16 is not.
bool CatchingCompetitionManager::competitionActive() {
    if (!manage) return false;
    const int hour = hourNow();
    return manage->compStartTime <= hour && hour < manage->compEndTime;
}

std::string CatchingCompetitionManager::getStartTime() {
    return std::to_string(manage ? manage->compStartTime : 9) + ":00 am";
}

std::string CatchingCompetitionManager::getEndTime() {
    // The end is stored on the 24-hour clock, so 16 reads as 4:00 pm. The suffix is fixed, which
    // holds for an end from 13 on.
    return std::to_string((manage ? manage->compEndTime : 16) - 12) + ":00 pm";
}

int CatchingCompetitionManager::desiredFishItem() {
    const Inventory* catalogue = Inventory::instance();
    return manage && catalogue && !manage->desiredFish.empty() ? catalogue->idOfKey(manage->desiredFish) : -1;
}

// Positions count from 0 like currentPlace, so first is 0 and third is 2; the unplaced 5 gives -1.
// A trophy list shorter than three also gives -1 for the places it lacks.
int CatchingCompetitionManager::trophyFor(bool bugComp, int position) {
    const Inventory* catalogue = Inventory::instance();
    if (!manage || !catalogue || position < 0 || position > 2) return -1;
    const auto& trophies = bugComp ? manage->bugCompTrophies : manage->fishCompTrophies;
    return static_cast<std::size_t>(position) < trophies.size()
               ? catalogue->idOfKey(trophies[static_cast<std::size_t>(position)])
               : -1;
}

// --- Talk

const ConversationObject* CatchingCompetitionManager::convo(bool bugComp, Convo which) {
    if (!manage) return nullptr;
    // The Convo value is the index into the list of names, so the enum and the authored lists must
    // keep the same order. A list that is too short gives null.
    const auto& names = bugComp ? manage->bugConvos : manage->fishConvos;
    const auto at = static_cast<std::size_t>(which);
    return at < names.size() ? ConversationAssets::get(names[at]) : nullptr;
}

const ConversationObject* CatchingCompetitionManager::loggedScoreInBookConvo() {
    return manage ? ConversationAssets::get(manage->loggedScoreInBook) : nullptr;
}

const ConversationObject* CatchingCompetitionManager::loggedScoreTooLateConvo() {
    return manage ? ConversationAssets::get(manage->loggedScoreTooLate) : nullptr;
}

const ConversationObject* CatchingCompetitionManager::currentBookConversation() {
    if (!manage) return nullptr;
    const bool bugs = IsBugCompToday();
    if (!bugs && !IsFishCompToday()) return ConversationAssets::get(manage->noCompetitionBook);
    const int hour = hourNow();
    // Hour 0 belongs to the end of the day, so it is caught here; otherwise it would pass as
    // before the start. Closing is tested before sign-up, so no place is offered once the
    // competition is over.
    if (hour == 0 || hour >= manage->compEndTime) return convo(bugs, BookClosed);
    if (!inCompetition) return convo(bugs, BookSignUp);
    if (hour < manage->compStartTime) return convo(bugs, BookNotStarted);
    return convo(bugs, BookSigned);
}

namespace {
// Chooses from sign-up and hour alone; the caller checks that today is the keeper's competition.
// The Convo enum is private to the class, so its values appear here as plain numbers: 0 NotIn, 1
// In, 6 Ended, 7 InNotStarted.
const ConversationObject* keeperConversation(bool bugs) {
    using M = CatchingCompetitionManager;
    if (!M::manage) return nullptr;
    const int hour = hourNow();
    const auto pick = [bugs](int which) {
        const auto& names = bugs ? M::manage->bugConvos : M::manage->fishConvos;
        const auto at = static_cast<std::size_t>(which);
        return at < names.size() ? ConversationAssets::get(names[at]) : nullptr;
    };
    if (M::inCompetition && M::competitionActive()) return pick(1);
    if (M::inCompetition && hour < M::manage->compStartTime) return pick(7);
    // With hours 9 to 16, a player who has not signed up hears talk 0 at 8 and at 12. From 16 on,
    // signed up or not, it is talk 6.
    return M::competitionActive() || hour < M::manage->compEndTime ? pick(0) : pick(6);
}
} // namespace

const ConversationObject* CatchingCompetitionManager::GetBugKeeperConversation() { return keeperConversation(true); }

const ConversationObject* CatchingCompetitionManager::GetFishKeeperConversation() { return keeperConversation(false); }

void CatchingCompetitionManager::SetCorrectConversation() {
    CatchingCompetitionManager* m = manage;
    NPCDetails* bugKeeper = NPCDetails::get(kBugKeeper);
    NPCDetails* fishKeeper = NPCDetails::get(kFishKeeper);
    if (!m || !bugKeeper || !fishKeeper) return;
    // The keepers' own talk is stored once, before the first change. Storing it on later calls
    // could take a competition's talk for their own and never give the real one back.
    if (!m->keepersRemembered_) {
        m->bugKeeperOwnConvo_ = bugKeeper->keeperConvos;
        m->fishKeeperOwnConvo_ = fishKeeper->keeperConvos;
        m->keepersRemembered_ = true;
    }
    const ConversationObject* bugTalk = IsBugCompToday() ? GetBugKeeperConversation() : nullptr;
    const ConversationObject* fishTalk = IsFishCompToday() ? GetFishKeeperConversation() : nullptr;
    // Falls back to the keeper's own talk both on other days and when the competition's
    // conversation is not found.
    bugKeeper->keeperConvos = bugTalk ? bugTalk->name : m->bugKeeperOwnConvo_;
    fishKeeper->keeperConvos = fishTalk ? fishTalk->name : m->fishKeeperOwnConvo_;
}

// --- Taking part

void CatchingCompetitionManager::signUpForComp() {
    // A second sign-up is ignored. The date and hour are not checked here; currentBookConversation
    // shows the sign-up page only on a competition day before closing.
    if (!manage || inCompetition) return;
    inCompetition = true;
    // Stops any timer still running, since two would show each banner twice.
    manage->stopRoutines("localTimer");
    manage->startRoutine(manage->localTimer(), "localTimer");
    SetCorrectConversation();
}

const ConversationObject* CatchingCompetitionManager::logScore() {
    if (!competitionActive()) return loggedScoreTooLateConvo();
    // Sends the whole running score, not what was added since the last log.
    if (EquipItemToChar* mine = localEquip()) mine->CmdSetNewCompScore(mine->localCompScore);
    return loggedScoreInBookConvo();
}

void CatchingCompetitionManager::UpdateCompDetails() {
    CatchingCompetitionManager* m = manage;
    if (!m) return;
    // Must come before SetCorrectConversation, which reads the flag; left set, the keepers would
    // greet yesterday's player as signed up.
    inCompetition = false;
    m->stopRoutines("localTimer");
    if (Network::isHost()) {
        // Set before the date tests below, because they answer false until competitions are
        // possible. The day on which resident 9 is first found moved in can thus already hold one.
        if (!m->compPossible.get() && NPCManager::hasMovedIn(kResidentWhoStartsCompetitions)) m->compPossible = true;
        for (EquipItemToChar* equip : Scene::current().findObjectsOfType<EquipItemToChar>()) equip->compScore = 0;
    }
    SetCorrectConversation();
    // On a day without a competition the reset ends here: no scoring routine starts, and the local
    // running score keeps its old value.
    if (!IsBugCompToday() && !IsFishCompToday()) return;
    if (Network::isHost()) {
        m->stopRoutines("residentsCompete");
        m->startRoutine(m->residentsCompete(), "residentsCompete");
    }
    if (EquipItemToChar* mine = localEquip()) mine->localCompScore = 0;
}

std::string CatchingCompetitionManager::localScoreText() {
    const EquipItemToChar* mine = localEquip();
    // The cast drops the fraction, so 12.9 reads as 12. Without a local player the text is 0.
    return std::to_string(mine ? static_cast<long long>(mine->localCompScore) : 0LL);
}

std::string CatchingCompetitionManager::getHighestScores() {
    return manage ? manage->currentHighScoreHolders.get() : "";
}

// Waits for the start, warns an hour before the end and whistles the end, on this peer only.
Routine CatchingCompetitionManager::localTimer() {
    // Settled once at the start, so the later banners name the same competition. Testing for
    // fishing is enough, as the two never share a day.
    const bool fishing = IsFishCompToday();
    // Holds back the start and end banners while the next day is still being prepared; without a
    // map sharer the day counts as ready.
    const auto dayReady = [] {
        return !NetworkMapSharer::Instance || NetworkMapSharer::Instance->nextDayIsReady.get();
    };
    // A player who signs up during the hours passes this wait without delay: at 11 the start
    // banner still appears.
    co_await until([this] { return hourNow() >= compStartTime; });
    if (dayReady()) {
        banner(fishing ? "Fishing Comp has started!" : "Bug Comp has started!", "Good Luck!", compWhistleSound);
        if (MusicManager::manage) MusicManager::manage->playCompMusic();
    }
    SetCorrectConversation();
    co_await until([this] { return hourNow() >= compEndTime - 1; });
    // Compares the hour exactly, because the wait also passes when the hour is later: with an end
    // at 16 the warning shows at 15 and is left out at 16.
    if (compEndTime == hourNow() + 1) banner("One Hour Remaining!", "Make sure to log your score!", "");
    co_await until([this] { return hourNow() >= compEndTime; });
    if (dayReady())
        banner(fishing ? "Fishing Comp has Ended!" : "Bug Comp has Ended!", "Let's see who won!", compEndsWhistleSound);
    // Not tied to dayReady, so music begun earlier is stopped even when the end banner is held
    // back.
    if (MusicManager::manage) MusicManager::manage->stopCompMusic();
    // The hour has now reached the end, so this call moves the keeper on to the closing talk.
    SetCorrectConversation();
}

} // namespace fm
