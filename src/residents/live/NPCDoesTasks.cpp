// NPCDoesTasks, choosing a task: the start-up on each peer, the draw of the next kind of task by the
// day's event and the hour, the host's search loop and the choice of each kind's target.
#include "residents/live/NPCDoesTasks.h"

#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/live/NPCHoldsItems.h"
#include "residents/live/stopNPCsPushing.h"
#include "residents/map/NPCMapAgent.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "town/TownManager.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/events/TownEventManager.h"
#include "trade/foodshop/TuckshopManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {

using Task = NPCDoesTasks::typeOfTask;
using TownEvent = TownEventManager::TownEventType;

/// A uniform whole number from 0 to n, both included.
int draw(int n) { return Random::range(0, n + 1); }

/// Residents who keep to their own business all day (the trapper and the winter visitor).
bool neverIdles(int npcNo) { return npcNo == 5 || npcNo == 16; }

/// Search radius of crops and seats, in tiles.
constexpr int kSearchTiles = 20;
/// Distances of the chat-partner search ahead of the resident.
constexpr float kAhead = 25, kPartnerProbe = 23, kPartnerReach = 25;
/// A farm animal farther than this is not sought out for a pat.
constexpr float kPetSearch = 70;

/// The day's draw table while no event is on.
Task plainDayTask(int roll, int hour) {
    // Rolls run from 0 to 19: 3 in 20 look for a crop, 5 for a seat, 4 for a partner and 3 for an
    // animal. An animal roll outside hours 1 to 18 falls through to the sky check. For example,
    // roll 13 at hour 20 with sunset at 18 gives LookAtSkyAndClap under a meteor shower and None
    // otherwise.
    if (roll <= 2) return Task::FindingCrop;
    if (roll <= 7) return Task::FindingSeat;
    if (roll <= 11) return Task::FindingSomeoneToTalkTo;
    if (roll <= 14 && hour >= 1 && hour <= 18) return Task::FindingAnimalToPet;
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    const WeatherManager* weather = WeatherManager::Instance;
    const WeatherData* today = weather ? weather->CurrentWeather() : nullptr;
    if (clock && today && hour >= clock->getSunSetTime() + 1 && today->isMeteorShower) return Task::LookAtSkyAndClap;
    return Task::None;
}

// Hours 15 to 19 are for kites without a draw. Up to noon, 6 rolls in 10 seek a partner and 1 a
// seat, while roll 7 means a kite at hour 12 alone. In the remaining hours 5 rolls in 8 watch the
// sky.
Task skyFestTask(int hour) {
    if (hour >= 15 && hour <= 19) return Task::HoldingKite;
    if (hour <= 12) {
        const int roll = draw(9);
        if (roll == 1) return Task::FindingSeat;
        if (roll == 0 || (roll >= 2 && roll <= 6)) return Task::FindingSomeoneToTalkTo;
        return hour == 12 && roll == 7 ? Task::HoldingKite : Task::None;
    }
    const int roll = draw(7);
    if (roll == 3) return Task::HoldingKite;
    if (roll == 1) return Task::FindingSomeoneToTalkTo;
    if (roll == 0) return Task::FindingSeat;
    return Task::LookAtSkyAndGlee;
}

// Around midday one draw in three seeks a partner and the rest stay idle. From hour 20 on, 6 rolls
// in 8 clap at the sky.
Task islandDayTask(int hour) {
    if (hour >= 12 && hour <= 14) return draw(2) == 2 ? Task::FindingSomeoneToTalkTo : Task::None;
    if (hour >= 20) {
        const int roll = draw(7);
        return roll == 1 ? Task::FindingSomeoneToTalkTo : roll == 0 ? Task::FindingSeat : Task::LookAtSkyAndClap;
    }
    const int roll = draw(12);
    // Roll 1 is taken out before the range below, so partners get 0 and 2 to 6: 6 of 13 rolls,
    // against 2 for horns, 3 for balloons and 1 for nothing.
    if (roll == 1) return Task::FindingSeat;
    if (roll <= 6) return Task::FindingSomeoneToTalkTo;
    if (roll <= 8) return Task::BlowingPartyHorn;
    if (roll <= 11) return Task::HoldingBalloon;
    return Task::None;
}

/// A random collider's resident within `radius` of `centre` on `mask`, other than `self`; null when
/// the pick is the resident itself or nothing is there.
NPCAI* residentNear(vec3 centre, float radius, unsigned mask, Object& self) {
    const std::vector<Collider*> found = Physics::overlapSphere(centre, radius, mask);
    if (found.empty()) return nullptr;
    Collider* pick = found[static_cast<std::size_t>(Random::range(0, static_cast<int>(found.size())))];
    // The search can hit the resident's own collider. That pick is given up, not redrawn, so the
    // caller goes without a partner this time.
    if (pick->object().root() == self.root()) return nullptr;
    return pick->object().getInParents<NPCAI>();
}

} // namespace

int NPCDoesTasks::idOf(const std::string& key) { return NPCHoldsItems::itemId(key); }

void NPCDoesTasks::hold(int itemId) {
    if (npcHolds) npcHolds->changeItemHolding(itemId);
}

// -1 stands for empty hands, and for a resident without an NPCHoldsItems.
int NPCDoesTasks::holdingId() const { return npcHolds ? npcHolds->currentlyHoldingNo.get() : -1; }

int NPCDoesTasks::festivalKite() const {
    const NPCDetails* d = myAi ? NPCDetails::get(myAi->NPCNo) : nullptr;
    const int own = d && !d->skyFestKite.empty() ? idOf(d->skyFestKite) : -1;
    // A resident with no kite of its own, or one whose key gives no item, uses the shared kite.
    return own >= 0 ? own : idOf(kite);
}

bool NPCDoesTasks::IsFlyingKite() const {
    const int held = holdingId();
    // Both kites count, since a resident with its own may still be holding the shared one. The
    // test for held >= 0 keeps empty hands from matching an id of -1.
    return held >= 0 && (held == festivalKite() || held == idOf(kite));
}

void NPCDoesTasks::onCreate() { npcHolds = get<NPCHoldsItems>(); }

void NPCDoesTasks::onStartServer() {
    startedOnHost_ = true;
    hasTask = false;
    taskPosition = vec3(0);
    // Fetched before the draw and the routine start, as lookForTasks ends for good if it finds no
    // NPCAI.
    myAi = get<NPCAI>();
    randomiseTasks();
    myTaskRoutine = startRoutine(lookForTasks(), "lookForTasks");
    // The clock's signal draws a new kind of task for a resident without one. listening_ prevents
    // a second subscription if the start-up runs again.
    if (RealWorldTimeLight* clock = RealWorldTimeLight::time; clock && !listening_) {
        taskCheckSub_ = clock->taskChecker.subscribe(this, [this] { randomiseTasks(); });
        listening_ = true;
    }
}

void NPCDoesTasks::onStartClient() { myAi = get<NPCAI>(); }

void NPCDoesTasks::onEnable() {
    if (myAi && myAi->myAgent) myAi->myAgent->updateRotation = true;
}

void NPCDoesTasks::onDisable() {
    if (RealWorldTimeLight* clock = RealWorldTimeLight::time; clock && listening_)
        clock->taskChecker.unsubscribe(taskCheckSub_);
    listening_ = false;
    // A resident that goes while seated in the food shop gives its seat back (a bench place is given
    // back by the resident itself).
    if (heldShopSeat_ >= 0 && TuckshopManager::manage) TuckshopManager::manage->getUpFromSeat(heldShopSeat_);
    // Cleared so that a second disable does not give the same seat back twice.
    heldShopSeat_ = -1;
}

void NPCDoesTasks::onFrame() {
    // Draws once more on the first frame after a host start; a task already found is left alone by
    // randomiseTasks.
    if (firstFrame_ && startedOnHost_ && Network::isHost()) randomiseTasks();
    firstFrame_ = false;
}

int NPCDoesTasks::hour() const {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    // Without a clock it counts as noon, which also decides the event draws.
    return clock ? clock->currentHour.get() : 12;
}

bool NPCDoesTasks::isFree() const { return myAi && myAi->myManager && myAi->myManager->checkIfNPCIsFree(); }

bool NPCDoesTasks::isTalking() const { return myAi && myAi->talkingTo.get() != 0; }

bool NPCDoesTasks::agentReady() const { return myAi && myAi->agentReady(); }

bool NPCDoesTasks::agentArrived() const {
    const NavAgent* agent = myAi ? myAi->myAgent.get() : nullptr;
    // No agent or no path counts as arrived. Callers that go on to use the agent test agentReady
    // first.
    return !agent || !agent->hasPath() || agent->remainingDistance() <= agent->stoppingDistance;
}

void NPCDoesTasks::stopAgent(bool stopped) {
    NavAgent* agent = myAi ? myAi->myAgent.get() : nullptr;
    // Recorded before the early returns: lookForTasks reads it to tell whether the halt was made
    // here, even if there is no agent or the release is left to stopNPCsPushing.
    holdsAgent_ = stopped;
    if (!agent) return;
    // A resident halted to let another by, or held in its seat, stays halted until that lets it go:
    // a task only ever releases a halt of its own, or the two would walk through each other.
    const stopNPCsPushing* keepApart = get<stopNPCsPushing>();
    if (!stopped && keepApart && keepApart->isStopped) return;
    agent->isStopped = stopped;
}

ivec2 NPCDoesTasks::taskTile() const {
    // A tile is two world units wide. The cast drops the fraction first, so x = 31.7 becomes 31
    // and then tile 15.
    return {static_cast<int>(taskPosition.x) / 2, static_cast<int>(taskPosition.z) / 2};
}

void NPCDoesTasks::randomiseTasks() {
    // A task under way is not replaced, so code that wants a new draw must have hasTask false
    // first.
    if (hasTask) return;
    if (following) {
        hasTask = false;
    } else if (CatchingCompetitionManager::IsBugCompToday() && CatchingCompetitionManager::competitionActive()) {
        // An active bug competition goes before the town event and the plain day's table.
        currentTask = Task::HuntingBugs;
    } else {
        const int h = hour();
        switch (TownEventManager::townEventOn()) {
        case TownEvent::SkyFest:
            currentTask = skyFestTask(h);
            break;
        case TownEvent::IslandDay:
            currentTask = islandDayTask(h);
            // The snag is handed out for the midday hours whatever kind was drawn.
            if (h >= 12 && h <= 14) hold(idOf(snag));
            break;
        case TownEvent::None: {
            const int roll = draw(19);
            currentTask = plainDayTask(roll, h);
            break;
        }
        }
    }
    // Slightly different waits keep residents from searching in step with one another.
    waitTime = Random::range(0.95f, 1.1f);
}

Routine NPCDoesTasks::lookForTasks() {
    co_await nextFrame();
    co_await nextFrame();
    // Ending here leaves residents 5 and 16 without a search loop; their currentTask may still be
    // drawn, but this loop does not act on it.
    if (!myAi || neverIdles(myAi->NPCNo)) co_return;
    for (;;) {
        const NPCMapAgent* agent = myAi->myManager;
        if (!agent || !isFree()) {
            // A task cut short leaves the agent to the resident's own plans again; an agent this
            // component never stopped is the keeper's or the schedule's, and left alone.
            if (agentReady() && holdsAgent_) {
                stopAgent(false);
                myAi->myAgent->updateRotation = true;
                holdsAgent_ = false;
            }
            const int h = hour();
            hold(TownEventManager::townEventOn() == TownEvent::IslandDay && h >= 12 && h <= 14 ? idOf(snag) : -1);
            // A resident that is not free loses its kind of task too. Once free it has None until
            // randomiseTasks draws again.
            currentTask = Task::None;
            hasTask = false;
        } else if (isTalking()) {
        } else if (myAi->following) {
            co_await followingRoutine();
        } else if (agent->isInsideABuilding()) {
            co_await checkIfShouldGreet();
            // Runs after the greeting has finished, so the greeting and the walk to a task do not
            // steer the agent at the same time.
            findATaskInside();
            if (hasTask) {
                co_await walkToTaskInside();
            } else {
                // Counts search passes without a task, not seconds; wonderAround compares it with
                // 15.
                ++timeSinceLastWonder;
                wonderAround();
            }
        } else {
            co_await checkIfShouldBeScared();
            co_await checkIfShouldGreet();
            // Being scared and greeting come first, so the target is chosen from where the
            // resident stands afterwards.
            findATask();
            if (hasTask) {
                co_await walkToTask();
            } else {
                ++timeSinceLastWonder;
                wonderAround();
            }
        }
        co_await seconds(waitTime);
    }
}

void NPCDoesTasks::findATask() {
    // On success a case sets taskPosition and hasTask, which sends lookForTasks into the walk. On
    // failure it either returns with the same kind, to try again next pass, or calls
    // randomiseTasks for another.
    if (hasTask || !myAi) return;
    const vec3 here = object().position();
    const vec3 ahead = here + object().forward() * kAhead;
    WorldManager* world = WorldManager::instance();
    TownManager* town = TownManager::manage;
    switch (currentTask) {
    case Task::FindingCrop: {
        if (!world || !town) return;
        const vec3 crop = world->findClosestTileObjectAround(here, town->allCropsTypes, kSearchTiles, true, false);
        // The zero vector means nothing was found. The kind is kept, so the crop search repeats on
        // the next pass.
        if (crop == vec3(0)) return;
        taskPosition = crop;
        hasTask = true;
        return;
    }
    case Task::FindingSeat: {
        const vec3 seat = world && town
                              ? world->findClosestTileObjectAround(here, town->allTownSeats, kSearchTiles, false, true)
                              : vec3(0);
        hold(-1);
        // A missing world or town yields a zero seat, and the short-circuit then keeps the null
        // world from being used.
        if (seat == vec3(0) || world->isSeatTaken(seat, -1)) {
            hasTask = false;
            randomiseTasks();
            return;
        }
        taskPosition = seat;
        hasTask = true;
        return;
    }
    case Task::FindingSomeoneToTalkTo: {
        // The probe of 23 around a point 25 ahead begins 2 units in front of the resident. The
        // pick with reach 25 touches the resident's own position, which is why residentNear has to
        // rule it out.
        if (!Physics::checkSphere(ahead, kPartnerProbe, talkToLayer)) {
            wantsToTalkTo = {};
            hasTask = false;
            randomiseTasks();
            return;
        }
        pickPartnerNear(ahead, kPartnerReach);
        return;
    }
    case Task::FindingAnimalToPet: {
        // One of the farm animals on the island, drawn at random, taken when it is near enough and the
        // day is not too late for a fuss.
        const FarmAnimalManager* farm = FarmAnimalManager::manage;
        // With no farm animals out the kind stays as it is and is tried again next pass.
        if (!farm || farm->activeAnimalAgents.empty()) {
            wantsToPet = {};
            return;
        }
        const int pick = Random::range(0, static_cast<int>(farm->activeAnimalAgents.size()));
        const FarmAnimal* animal = farm->activeAnimalAgents[static_cast<std::size_t>(pick)].get();
        // One animal is tried per pass; if it is inactive, missing or 70 units away or more, a new
        // kind is drawn instead of another animal. The draw table offers petting up to hour 18,
        // but here it is accepted up to 16.
        if (animal && animal->object().activeInHierarchy() && hour() <= 16 &&
            glm::length(animal->object().position() - here) < kPetSearch) {
            wantsToPet = Ref<Object>(&animal->object());
            taskPosition = animal->object().position();
            hasTask = true;
            return;
        }
        wantsToPet = {};
        hasTask = false;
        randomiseTasks();
        return;
    }
    case Task::BlowingPartyHorn:
        // One pass in 50 blows the horn, so at about a second per pass the wait averages near a
        // minute.
        if (draw(49) == 49) {
            taskPosition = here;
            hasTask = true;
        }
        return;
    case Task::HoldingBalloon:
        // Balloons wait on the same 1 in 50 chance and then share the kite's choice of place;
        // kites start at once.
        if (draw(49) != 49) return;
        [[fallthrough]];
    case Task::HoldingKite: {
        // The upper bound is exclusive: offsets run from -4 to 3 on each axis.
        const int dx = Random::range(-4, 4);
        const int dz = Random::range(-4, 4);
        taskPosition = here + vec3(float(dx), 0, float(dz));
        hasTask = true;
        return;
    }
    case Task::LookAtSkyAndClap:
    case Task::LookAtSkyAndGlee:
        // One pass in three, so sky watchers do not all begin together.
        if (draw(2) == 2) {
            taskPosition = here;
            hasTask = true;
        }
        return;
    case Task::HuntingBugs: {
        // The net is taken in hand while still searching, and the comparison avoids setting it
        // again each pass.
        if (holdingId() != idOf(myBugNet)) hold(myBugNet);
        if (!Physics::checkSphere(ahead, kPartnerProbe, bugLayer)) return;
        const std::vector<Collider*> found = Physics::overlapSphere(ahead, kPartnerReach, bugLayer);
        if (found.empty()) return;
        Collider* pick = found[static_cast<std::size_t>(Random::range(0, static_cast<int>(found.size())))];
        if (pick->object().root() == object().root()) return;
        wantToCatch = pick->object().root();
        // This is where the bug was when picked; wantToCatch keeps the object itself for reading a
        // later position.
        taskPosition = wantToCatch->position();
        hasTask = true;
        return;
    }
    default:
        // Having no task empties the hands, except in the midday hours of IslandDay, when the snag
        // stays.
        hold(TownEventManager::townEventOn() == TownEvent::IslandDay && hour() >= 12 && hour() <= 14 ? idOf(snag) : -1);
        hasTask = false;
        return;
    }
}

void NPCDoesTasks::pickPartnerNear(vec3 centre, float reach) {
    if (Physics::overlapSphere(centre, reach, talkToLayer).empty()) {
        hasTask = false;
        return;
    }
    NPCAI* partner = residentNear(centre, reach, talkToLayer, object());
    // Leaves any earlier wantsToTalkTo as it was; hasTask stays false, so no walk starts from
    // here.
    if (!partner) return;
    // A sign cannot be a partner, nor can someone already in a conversation. The kind of task is
    // kept, so another pass may draw someone else.
    if (partner->isSign || partner->talkingTo.get() != 0 || !isFree()) {
        wantsToTalkTo = {};
        return;
    }
    wantsToTalkTo = partner;
    taskPosition = partner->object().position();
    hasTask = true;
}

void NPCDoesTasks::findATaskInside() {
    if (!myAi) return;
    if (agentReady()) {
        const Object& a = myAi->myAgent->object();
        const float s = Random::range(-2.f, 2.f);
        // Set before the draws below, so a resident that finds nothing to do still shifts about: 2
        // units ahead and up to 2 to either side.
        myAi->myAgent->setDestination(a.position() + a.forward() * 2.f + a.right() * s);
    }
    const NPCBuildingDoors* building = myAi->myManager ? myAi->myManager->getBuildingCurrentlyInside() : nullptr;
    LocationActivities* places = building ? building->locationActivities.get() : nullptr;
    // One pass in three picks a place. Otherwise a second draw gives one in three for a partner,
    // so with places available that is 2/3 x 1/3, about 22 in 100.
    if (draw(2) == 1 && !hasTask && places && !places->placesOfInterest.empty()) {
        hasTask = true;
        currentTask = Task::FindingSeat;
        // Points into the floor's own list, so it stays valid only while that list is not resized
        // and the floor exists.
        interiorPointOfInterest = const_cast<InteriorLocationOfInterest*>(&places->getAPlaceOfInterest());
        // A place without a position object falls back to where the resident stands.
        taskPosition =
            interiorPointOfInterest->position ? interiorPointOfInterest->position->position() : object().position();
        return;
    }
    if (!hasTask && draw(2) == 2) {
        currentTask = Task::FindingSomeoneToTalkTo;
        interiorPointOfInterest = nullptr;
        const vec3 here = object().position();
        if (!Physics::checkSphere(here, 15, talkToLayer)) return;
        // Indoors the search is centred on the resident, so its own collider can easily be the one
        // drawn, and the pass then ends without a partner.
        pickPartnerNear(here, 15);
        return;
    }
    // Dropped so that a place chosen on an earlier pass is not taken for the current target.
    interiorPointOfInterest = nullptr;
    hasTask = false;
}

void NPCDoesTasks::wonderAround() {
    if (hasTask || isTalking() || !isFree() || !myAi) return;
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    const bool sevenOClock = clock && clock->currentHour.get() == 7 && clock->currentMinute < 5;
    const bool justOut = myAi->myManager && myAi->myManager->checkIfNPCHasJustExited();
    // Sets off on a 1 in 75 draw, after 15 idle passes (at least 14 to 16 seconds of waiting), in
    // the first five minutes of hour 7, or on just leaving a building.
    if (!(draw(74) == 5 || timeSinceLastWonder >= 15 || sevenOClock || justOut)) return;
    if (agentReady() && agentArrived()) {
        myAi->myAgent->setDestination(myAi->getSureRandomPos());
        // Reset only when a new destination is set. If the agent is still walking the count keeps
        // growing, and the stroll follows on the first pass after it arrives.
        timeSinceLastWonder = 0;
    }
}

void NPCDoesTasks::npcStartNewDay() {
    // The search stops with whatever it was doing: a seat it sat on is given back now, or the place
    // would stay taken with nobody on it.
    leaveSeat();
    hasTask = false;
    // The targets are cleared by hand because the routine is stopped midway and does not reach its
    // own ending.
    wantsToTalkTo = {};
    wantToCatch = {};
    wantsToPet = {};
    taskPosition = vec3(0);
    currentTask = Task::None;
    // The old loop must stop before the new one starts, or two loops would steer the same agent.
    stopRoutine(myTaskRoutine);
    myTaskRoutine = startRoutine(lookForTasks(), "lookForTasks");
}

void NPCDoesTasks::clearTask() {
    // The search loop keeps running. Outdoors findATask does not draw again for None, so the
    // resident just wanders until randomiseTasks is called, for instance by the clock's signal.
    currentTask = Task::None;
    hasTask = false;
}

REGISTER_BEHAVIOUR(NPCDoesTasks)

} // namespace fm
