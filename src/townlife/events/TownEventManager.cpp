/*
 * Turns the world's date and the presence of a band stand into the festival that is on, and points
 * the guide, the band stand's tile and the festivalDay routine at it. Set-up goes through
 * checkForTownEventAndSetUp, which looks the date up in the authored table and records the outcome
 * in townEventOn_, the value the running routines keep testing. Static queries reach the instance
 * through manage, set in onCreate, and report no festival while it is null. The host searches the
 * map for the band stand; guests rely on the synced eventPossible.
 */
#include "townlife/events/TownEventManager.h"

#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "time/weather/WeatherManager.h"
#include "town/TownManager.h"
#include "townlife/events/PaperLantern.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

REGISTER_BEHAVIOUR(TownEventManager)

TownEventManager* TownEventManager::manage = nullptr;

namespace {

WorldManager* worldOf() { return WorldManager::instance(); }

std::string replaceIslandName(std::string text) {
    constexpr std::string_view token = "<IslandName>";
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const std::string island = sharer ? sharer->islandName.get() : std::string();
    // The search resumes after the inserted name, so an island name that itself held the token
    // could not make this loop forever.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + island.size()))
        text.replace(at, token.size(), island);
    return text;
}

bool hostOrAlone() { return !Network::isActive() || Network::isHost(); }

} // namespace

// --- One festival of the table

bool TownEventManager::TownEvent::isEventToday() const {
    // Compares the date alone; unlike the calendar overload below, it does not ask whether the
    // band stand exists.
    const WorldManager* world = worldOf();
    return world && isEventDay(world->day, world->week, world->month);
}

bool TownEventManager::TownEvent::isEventDay(int checkDay, int checkWeek, int checkMonth) const {
    // Both sides carry one extra week, which avoids a subtraction: day 3 of week 2 gives 3 + 14 =
    // 17, matching an eventDay of 10.
    return checkDay + 7 * checkWeek == eventDay + 7 && checkMonth == eventMonth;
}

bool TownEventManager::TownEvent::isEventDay(int checkCalendarDay) const {
    const WorldManager* world = worldOf();
    return CheckEventPossible() && world && checkCalendarDay == eventDay && world->month == eventMonth;
}

std::string TownEventManager::TownEvent::getEventName() const { return replaceIslandName(eventName); }

// --- Date queries

TownEventManager::TownEventType TownEventManager::townEventOn() {
    return manage ? manage->townEventOn_ : TownEventType::None;
}

bool TownEventManager::CheckEventPossible() {
    if (!manage) return false;
    // The host searches again on each query, so building or removing the band stand shows at the
    // next one. A guest skips this and reads the last synced answer.
    if (hostOrAlone()) manage->eventPossible = manage->findBandStandTile().x >= 0;
    return manage->eventPossible.get();
}

const TownEventManager::TownEvent* TownEventManager::checkEventDay(int day, int week, int month) {
    if (!CheckEventPossible()) return nullptr;
    // The first match in table order wins if two festivals share a date. The pointer returned
    // refers into townEvents, so it must not be kept across a change to that vector.
    for (const TownEvent& event : manage->townEvents)
        if (event.isEventDay(day, week, month)) return &event;
    return nullptr;
}

const TownEventManager::TownEvent* TownEventManager::checkEventForToday(int day) {
    if (!CheckEventPossible()) return nullptr;
    for (const TownEvent& event : manage->townEvents)
        if (event.isEventDay(day)) return &event;
    return nullptr;
}

bool TownEventManager::isEventToday(int checkType) {
    const WorldManager* world = worldOf();
    const TownEvent* today = world ? checkEventDay(world->day, world->week, world->month) : nullptr;
    return today && static_cast<int>(today->myEventType) == checkType;
}

void TownEventManager::PlaceLanterns() {
    WorldManager* world = WorldManager::instance();
    const int lantern = ObjectTables::objectId("groundLantern");
    if (!world || lantern < 0) return;
    for (int y = 200; y < 800; ++y)
        for (int x = 200; x < 800; ++x) {
            if (Random::range(0, 100) != 50) continue;
            const int here = world->onTileMap(x, y);
            const TileObjectSettings* rules = here >= 0 ? world->settingsOf(here) : nullptr;
            // Only -1 counts as empty. Other negative values get no rules from the line above and
            // are left as they are.
            if (here == -1 || (rules && rules->isGrass)) world->onTileMap(x, y) = lantern;
        }
}

bool TownEventManager::IsJohnsAnniversary() {
    const WorldManager* world = worldOf();
    return world && world->year > 1 && world->month == 1 && world->week == 1;
}

bool TownEventManager::IsJohnsAnniversary(int calendarDay) {
    const WorldManager* world = worldOf();
    return world && world->year > 1 && world->month == 1 && calendarDay >= 2 && calendarDay <= 7;
}

std::string TownEventManager::AddOrdinal(int num) {
    if (num < 1) return std::to_string(num);
    const int lastTwo = num % 100;
    const char* suffix = "th";
    // Numbers ending in 11, 12 or 13 keep "th" whatever their last digit: 112 has lastTwo 12 and
    // gives "112th", while 122 has lastTwo 22 and gives "122nd".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (num % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(num) + suffix;
}

int TownEventManager::snag() {
    const Inventory* pockets = Inventory::instance();
    return manage && pockets ? pockets->idOfKey(manage->snagItem) : -1;
}

int TownEventManager::kiteKit() {
    const Inventory* pockets = Inventory::instance();
    return manage && pockets ? pockets->idOfKey(manage->kiteKitItem) : -1;
}

// --- Life

void TownEventManager::onCreate() {
    manage = this;
    allLanterns.clear();
}

void TownEventManager::onDestroy() {
    // Cleared only if it still points here, so destroying an old manager after a new one was
    // created does not lose the new one.
    if (manage == this) manage = nullptr;
    // The flag is static and outlives the instance; left set, it would offer the gift under the
    // next manager.
    snagAvaliable = false;
}

void TownEventManager::onStartServer() {
    // The island's map comes first, and the residents' own start gives them today's plans (a festival's
    // among them); then the host's own day is set up.
    startRoutine(
        [](TownEventManager* self) -> Routine {
            // The manager comes in as a parameter, not a capture: a coroutine copies its
            // parameters into its own frame, while captures would die with the temporary lambda
            // before this wait ends.
            co_await seconds(0.5);
            CheckEventPossible();
            if (const WorldManager* world = worldOf())
                self->checkForTownEventAndSetUp(world->day, world->week, world->month);
        }(this),
        "hostStartEvent");
}

void TownEventManager::setUpTownEventForDate() {
    const WorldManager* world = worldOf();
    if (manage && world) manage->checkForTownEventAndSetUp(world->day, world->week, world->month);
}

void TownEventManager::checkForTownEventAndSetUp(int day, int week, int month) {
    const WorldManager* world = worldOf();
    const int year = world ? world->year : 1;
    // A player joining has the host tell everybody the date again: the day already running here goes
    // on as it was, and its gift is not given a second time.
    const bool sameDate = day == setUpDay_ && week == setUpWeek_ && month == setUpMonth_ && year == setUpYear_;
    // Stored only after the comparison above; storing first would make every call look like a
    // repeat.
    setUpDay_ = day;
    setUpWeek_ = week;
    setUpMonth_ = month;
    setUpYear_ = year;
    const TownEvent* event = checkEventDay(day, week, month);
    if (event) {
        // The same date is not enough to skip. If the first set-up found no band stand,
        // townEventOn_ is still None, and a later set-up of that date can start the festival.
        if (sameDate && townEventOn_ == event->myEventType) return;
        specialEventLocation = Locations::BandStand;
        // Must be set before festivalDay starts, because the routine tests it at once and would
        // otherwise run straight through its steps.
        townEventOn_ = event->myEventType;
        setGuideWork(Locations::BandStand);
        stopRoutines("festivalDay");
        startRoutine(festivalDay(townEventOn_), "festivalDay");
        setBandStandStatus(event->bandStandStatusOnDay);
        return;
    }
    // An ordinary day does not stop festivalDay. Once townEventOn_ becomes None below, the routine
    // falls out of its waits, changes no more conversations, and ends the show and music itself.
    setGuideConvo(defaultZazavuKeeperConvo);
    setGuideWork(Locations::Post_Office);
    specialEventLocation = Locations::Wonder;
    townEventOn_ = TownEventType::None;
    setBandStandStatus(0);
    snagAvaliable = false;
}

void TownEventManager::setGuideConvo(const std::string& convo) const {
    // An empty conversation key leaves the guide's current one in place.
    if (NPCDetails* guide = NPCDetails::get(kHostResident); guide && !convo.empty()) guide->keeperConvos = convo;
}

void TownEventManager::setGuideWork(Locations where) const {
    if (NPCDetails* guide = NPCDetails::get(kHostResident)) guide->workLocation = where;
}

// --- The band stand

ivec2 TownEventManager::findBandStandTile() const {
    const WorldManager* world = worldOf();
    const int id = ObjectTables::objectId(bandStand);
    if (!world || id < 0 || world->onTileMap.empty() || world->chunkChangedMap.empty()) return {-1, -1};
    constexpr int chunks = WorldManager::chunksPerSide, size = WorldManager::chunkSize;
    // The band stand is built by the players, so it stands in a chunk that has changed.
    for (int cy = 0; cy < chunks; ++cy)
        for (int cx = 0; cx < chunks; ++cx) {
            // Skipping unchanged chunks spares a tile-by-tile walk of the whole map, which matters
            // because CheckEventPossible runs this search on every host query.
            if (!world->chunkChangedMap(cx, cy)) continue;
            for (int y = cy * size; y < (cy + 1) * size; ++y)
                for (int x = cx * size; x < (cx + 1) * size; ++x)
                    if (world->onTileMap(x, y) == id) return {x, y};
        }
    return {-1, -1};
}

void TownEventManager::setBandStandStatus(int tileStatus) {
    if (!hostOrAlone()) return;
    WorldManager* world = worldOf();
    const ivec2 at = findBandStandTile();
    if (!world || at.x < 0) return;
    // The residents' plans name the band stand as a place: its stand is the town's place for them,
    // laid now even where no player has been by it yet.
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->requestInterior(at.x, at.y);
    // The interior request comes before this return, so it is made even when the look is already
    // right; only the write and the broadcast are skipped.
    if (world->onTileStatusMap(at.x, at.y) == tileStatus) return;
    world->onTileStatusMap(at.x, at.y) = tileStatus;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->RpcGiveOnTileStatus(tileStatus, at.x, at.y);
}

// --- Lanterns

vec3 TownEventManager::GetRandomLanternLocation() const {
    std::vector<const CharMovement*> players;
    if (const NetworkPlayersManager* people = NetworkPlayersManager::manage)
        for (const auto& c : people->connectedChars)
            if (c) players.push_back(c.get());
    // With nobody in the connected list the local character is used; without that either, the
    // lantern is placed around the world's origin.
    if (players.empty())
        if (const NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && sharer->localChar)
            players.push_back(sharer->localChar.get());
    vec3 at(0);
    if (!players.empty()) {
        const int pick = Random::range(0, static_cast<int>(players.size()));
        const vec3 p = players[static_cast<std::size_t>(pick)]->object().position();
        // The player's height is dropped, so lanternStartHeight counts from zero and not from the
        // ground the player stands on.
        at = vec3(p.x, 0, p.z);
    }
    // Moves the centre 20 times WindDirection against the wind. With a direction of (1, 0, 0), a
    // player at x 300 gives a centre of 280, and the default spread of 100 then puts the lantern
    // between x 180 and 380.
    if (const WeatherManager* weather = WeatherManager::Instance) at -= weather->windMgr.WindDirection * 20.0f;
    const float dx = Random::range(-lanternSpread, lanternSpread);
    const float dz = Random::range(-lanternSpread, lanternSpread);
    return at + vec3(dx, lanternStartHeight, dz);
}

} // namespace fm
