// The owned-animal book on the host: the night's pass over the records, new owned animals, the
// table of live animals by slot, and bringing the live animals back or putting them away as the
// host's level and the shown chunks change.
#include "animals/farm/FarmAnimalManager.h"

#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalHarvest.h"
#include "animals/farm/RandomDropFromAnimator.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/NetworkTransform.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "time/RealWorldTimeLight.h"
#include "vehicles/Vehicle.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace fm {

// Set in onCreate and cleared in onDestroy, so it is null outside that span and other code has to
// test it before use.
FarmAnimalManager* FarmAnimalManager::manage = nullptr;

namespace {

// Upper limit, in seconds, on how long callAnimalToPosAfterTeleport waits for an agent to start
// running.
constexpr float kFindFeetSeconds = 3;

// Either flag alone counts as away. With no clock object the answer is false, so animals may still
// be made.
bool awayFromIsland() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    return clock && (clock->underGround.get() || clock->offIsland.get());
}

} // namespace

void FarmAnimalManager::onCreate() {
    manage = this;
    registerSaves();
}

void FarmAnimalManager::onDestroy() {
    // The test keeps a manager that is destroyed late from wiping the pointer of one created after
    // it.
    if (manage == this) manage = nullptr;
}

void FarmAnimalManager::onStartServer() {
    // A nonzero returnAgents_ means the handler is already subscribed, so a second server start
    // does not make it run twice per event.
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && !returnAgents_)
        returnAgents_ = sharer->returnAgents.subscribe(this, [this] { onReturnAgents(); });
    // Has to be set before the next call, which returns at once while the flag is false.
    loadedAgents_ = true;
    loadAgentsForAllFarmAnimals();
}

void FarmAnimalManager::newDayCheck() {
    if (!Network::isHost()) return;
    // By index: a record's check never adds or removes records.
    for (std::size_t i = 0; i < farmAnimalDetails.size(); ++i) farmAnimalDetails[i].endOfDayCheck();
}

void FarmAnimalManager::spawnNewFarmAnimalWithDetails(int animalId, int variation, const std::string& animalName,
                                                      vec3 position) {
    if (!Network::isHost()) return;
    FarmAnimalDetails record(animalId, variation, animalName);
    record.setPosition(position);
    // Growing the vector may move its elements, so pointers and references to records taken before
    // this call must not be used after it.
    farmAnimalDetails.push_back(record);
    // The list's own element is passed, not the local copy, so whatever the spawn writes reaches
    // the kept record. When the host is away the record simply waits without a live animal until
    // loadAgentsForAllFarmAnimals or bringBackChunk makes one.
    if (NetworkNavMesh* nav = NetworkNavMesh::nav; nav && !awayFromIsland())
        nav->SpawnFarmAnimal(farmAnimalDetails.back(), false);
}

bool FarmAnimalManager::isThereAtleastOneActiveAgent() const {
    // Emptied slots stay in the table, so its size alone does not tell whether an animal is live.
    return std::any_of(activeAnimalAgents.begin(), activeAnimalAgents.end(),
                       [](const Ref<FarmAnimal>& a) { return static_cast<bool>(a); });
}

void FarmAnimalManager::checkLiveAgentAfterFeed(FarmAnimalDetails& details) {
    if (!details.ateYesterDay) return;
    FarmAnimal* live = details.liveAnimal();
    if (!live) return;
    // hasDoneDrop holds back only the dropped product; the harvest below becomes ready whether or
    // not the drop was made.
    if (RandomDropFromAnimator* dropper = live->get<RandomDropFromAnimator>(); dropper && !details.hasDoneDrop)
        dropper->dropTheDrop();
    if (FarmAnimalHarvest* product = live->get<FarmAnimalHarvest>()) product->harvestReady = true;
}

// Reuses the first empty slot so that the other animals keep their numbers: with slots 0 and 2
// taken it returns 1, with 0 and 1 taken in a table of two it appends and returns 2. Storing the
// number in the animal and its record is left to the caller.
int FarmAnimalManager::addActiveAgentAndReturnIndexId(FarmAnimal& animal) {
    for (std::size_t i = 0; i < activeAnimalAgents.size(); ++i)
        if (!activeAnimalAgents[i]) {
            activeAnimalAgents[i] = Ref<FarmAnimal>(&animal);
            return static_cast<int>(i);
        }
    activeAnimalAgents.emplace_back(&animal);
    return static_cast<int>(activeAnimalAgents.size()) - 1;
}

FarmAnimal* FarmAnimalManager::agentInSlot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(activeAnimalAgents.size())) return nullptr;
    return activeAnimalAgents[static_cast<std::size_t>(slot)].get();
}

FarmAnimalDetails* FarmAnimalManager::recordOf(const FarmAnimal& animal) {
    // The slot must lead back to this same animal; a number left over from a slot since given to
    // another would otherwise yield the wrong record.
    if (animal.slot < 0 || agentInSlot(animal.slot) != &animal) return nullptr;
    for (FarmAnimalDetails& record : farmAnimalDetails)
        if (record.agentListId == animal.slot) return &record;
    return nullptr;
}

int FarmAnimalManager::indexOf(const FarmAnimalDetails& record) const {
    // Compares addresses, not contents, so a copy of a record gives -1 even when its fields are
    // equal.
    for (std::size_t i = 0; i < farmAnimalDetails.size(); ++i)
        if (&farmAnimalDetails[i] == &record) return static_cast<int>(i);
    return -1;
}

void FarmAnimalManager::removeRecord(const FarmAnimalDetails& record) {
    const int at = indexOf(record);
    // Later records move down one place, so indexes and pointers to them held elsewhere no longer
    // fit.
    if (at >= 0) farmAnimalDetails.erase(farmAnimalDetails.begin() + at);
}

void FarmAnimalManager::bringBackChunk(int chunkX, int chunkY) {
    if (!Network::isHost() || awayFromIsland() || !NetworkNavMesh::nav) return;
    for (FarmAnimalDetails& record : farmAnimalDetails)
        if (!record.liveAnimal() && record.isCurrentlyOnChunk(chunkX, chunkY)) bringBackAtKeptSpot(record);
}

void FarmAnimalManager::loadAgentsForAllFarmAnimals() {
    // Calls made before onStartServer has run do nothing. Repeated calls make no doubles, because
    // records with a live animal are passed over.
    if (!Network::isHost() || !loadedAgents_ || awayFromIsland() || !NetworkNavMesh::nav) return;
    for (FarmAnimalDetails& record : farmAnimalDetails)
        if (!record.liveAnimal()) bringBackAtKeptSpot(record);
}

void FarmAnimalManager::bringBackAtKeptSpot(FarmAnimalDetails& record) {
    // Back where it was left, it grazes there a while rather than setting off at once.
    if (AnimalAI* animal = NetworkNavMesh::nav->SpawnFarmAnimal(record, false)) animal->standsOnKeptSpot = true;
}

void FarmAnimalManager::refreshPositions() {
    // A record without a live animal keeps the position it already had.
    for (FarmAnimalDetails& record : farmAnimalDetails)
        if (const FarmAnimal* live = record.liveAnimal()) record.setPosition(live->object().position());
}

void FarmAnimalManager::returnAllAgents() {
    // Must come first: once the slots are emptied below, the records can no longer reach their
    // animals to read the positions.
    refreshPositions();
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    for (std::size_t i = 0; i < activeAnimalAgents.size(); ++i) {
        FarmAnimal* live = activeAnimalAgents[i].get();
        activeAnimalAgents[i] = {};
        if (!live) continue;
        // From here recordOf gives null for this animal, even while it is being put away.
        live->slot = -1;
        if (live->myAi && nav) nav->UnSpawnAnAnimal(*live->myAi, false);
    }
    // Without this an old number could point at a different animal that later takes the same slot.
    for (FarmAnimalDetails& record : farmAnimalDetails) record.agentListId = -1;
}

void FarmAnimalManager::onReturnAgents() {
    // The event comes before the level's flags change: away now means the host is coming home.
    if (awayFromIsland())
        startRoutine(bringBackOnceHome());
    else
        returnAllAgents();
}

Routine FarmAnimalManager::bringBackOnceHome() {
    while (awayFromIsland()) co_await nextFrame();
    // Should the host leave again during this extra frame, the load below checks the flags itself
    // and does nothing.
    co_await nextFrame();
    loadAgentsForAllFarmAnimals();
}

void FarmAnimalManager::specialCallFarmAnimalToYou(int animalId, vec3 position) {
    if (!Network::isHost() || (RealWorldTimeLight::time && RealWorldTimeLight::time->underGround.get())) return;
    FarmAnimal* nearest = nullptr;
    // Also the reach of the call, since an animal at this distance or beyond is not picked. The
    // strict comparison lets the earlier record win a tie: distances 12, 7 and 7 choose the
    // second.
    float best = 100000;
    for (const FarmAnimalDetails& record : farmAnimalDetails) {
        if (record.animalId != animalId) continue;
        FarmAnimal* live = record.liveAnimal();
        if (!live || !live->myAi) continue;
        // An animal with a driver is passed over, so it is not pulled away from its rider.
        if (const Vehicle* ridden = live->get<Vehicle>(); ridden && ridden->hasDriver()) continue;
        const float distance = glm::length(live->object().position() - position);
        if (distance < best) {
            best = distance;
            nearest = live;
        }
    }
    if (!nearest) return;
    AnimalAI& ai = *nearest->myAi;
    // A walking animal comes on foot; one whose agent is not running is first moved near the
    // caller, then called by the routine below.
    if (ai.agentRunning()) {
        ai.callAnimalToPos(position);
        return;
    }
    const vec3 spot = ai.getSureRandomSpawnPos(position);
    // Agent, object and network transform are each given the same spot, so none of them keeps the
    // old place.
    if (ai.myAgent) ai.myAgent->warp(spot);
    ai.object().setPosition(spot);
    if (NetworkTransform* moves = ai.get<NetworkTransform>()) moves->teleport(spot, ai.object().rotation());
    RpcEmitParticlesAtAnimalPosition(spot);
    startRoutine(callAnimalToPosAfterTeleport(Ref<FarmAnimal>(nearest), position));
}

// Both parameters are taken by value because the routine outlives the call that started it. The
// Ref is tested again after each wait, as the animal may be gone by then.
Routine FarmAnimalManager::callAnimalToPosAfterTeleport(Ref<FarmAnimal> animal, vec3 position) {
    co_await seconds(0.25);
    // One whose agent is still finding its feet on the mesh (a mount just got down from) would not hear
    // the call: it is made once the agent walks, or after a few seconds at most.
    for (float waited = 0; animal && animal->myAi && !animal->myAi->agentRunning() && waited < kFindFeetSeconds;
         waited += Time::delta())
        co_await nextFrame();
    if (animal && animal->myAi) animal->myAi->callAnimalToPos(position);
}

void FarmAnimalManager::onEmitParticlesAtAnimalPosition(vec3 position) {
    // Entry 3 is used below, so the list needs at least four.
    if (ParticleManager* particles = ParticleManager::manage; particles && particles->allParts.size() > 3) {
        // Five bursts of 25, 125 particles in all: one at the centre and one a unit away on each
        // side along x and z.
        for (const vec3 offset : {vec3(0), vec3(0, 0, 1), vec3(0, 0, -1), vec3(-1, 0, 0), vec3(1, 0, 0)})
            particles->emitParticleAtPosition(particles->allParts[3], position + offset, 25);
    }
    if (SoundManager* sounds = SoundManager::Instance)
        sounds->playASoundAtPoint(sounds->sounds.animalDiesSound.get(), position);
}

AnimalHouse* FarmAnimalManager::findHouseById(int x, int y) {
    // The pointer leads into the vector, so it holds only until houses are added or removed.
    for (AnimalHouse& house : animalHouses)
        if (house.isAtPos(x, y)) return &house;
    return nullptr;
}

REGISTER_BEHAVIOUR(FarmAnimalManager)

} // namespace fm
