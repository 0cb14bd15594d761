// The creature's start on host and clients, its delayed placing on the navigation mesh, the agent
// switched on and off by the players' distance, and the small queries other parts of the game ask.
#include "animals/AnimalAI.h"

#include "animals/AnimalAILookForFood.h"
#include "animals/AnimalAISleep.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalPrefersArea.h"
#include "animals/AnimalVariation.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/SaveAlphaAnimal.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/Damageable.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/pets/AnimalAI_Pet.h"
#include "animals/traps/TrapActivate.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace {

ivec2 truncatedTile(vec3 p) { return {math::truncate(p.x) / 2, math::truncate(p.z) / 2}; }
ivec2 roundedTile(vec3 p) { return {math::roundHalfEven(p.x / 2), math::roundHalfEven(p.z / 2)}; }

} // namespace

void AnimalAI::setUp() {
    myDamageable = Ref<Damageable>(get<Damageable>());
    myAnimation = Ref<AnimateAnimalAI>(get<AnimateAnimalAI>());
    doesSleep = Ref<AnimalAI_Sleep>(get<AnimalAI_Sleep>());
    looksForFood = Ref<AnimalAILookForFood>(get<AnimalAILookForFood>());
    prefersArea = Ref<AnimalPrefersArea>(get<AnimalPrefersArea>());
    saveAsAlpha = Ref<SaveAlphaAnimal>(get<SaveAlphaAnimal>());
    attacks = Ref<AnimalAI_Attack>(get<AnimalAI_Attack>());
    if (!hasVariation) hasVariation = Ref<AnimalVariation>(get<AnimalVariation>());
    if (!myAgent) myAgent = Ref<NavAgent>(get<NavAgent>());
    if (myAgent) myAgent->autoTraverseOffMeshLink = false;
}

void AnimalAI::onStartClient() {
    if (!isServer() && myAgent) baseSpeed = myAgent->speed;
    setUp();
}

void AnimalAI::onStartServer() {
    setUp();
    lastAttackedBy = {};
    currentlyRunningFrom = {};
    // A creature pooled in the middle of a push, a call or a wider search starts its next life afresh.
    inKnockback = false;
    beingCalled = false;
    clearRangeExtention();
    if (prefersArea) prefersArea->startLife();
    // A hunter starts with the prey of the day: no players while the peaceful wish holds.
    if (AnimalManager* animals = AnimalManager::manage; attacks && animals)
        attacks->myPrey = animals->GetCurrentDifficultyLayer(animalId);
    if (myAgent) {
        baseSpeed = myAgent->speed;
        myAgent->avoidancePriority = Random::range(55, 70);
    }
    hostStarted_ = true;
    forceSetUp();
}

void AnimalAI::subscribeAll() {
    // One of each: whatever was subscribed before goes first.
    unsubscribeAll();
    if (WorldManager* world = WorldManager::instance())
        dayChange_ = world->changeDayEvent.subscribe(this, [this] { startNewDay(); });
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance)
        levelChange_ = sharer->returnAgents.subscribe(this, [this] { returnOnLevelChange(); });
    if (AnimalManager* animals = AnimalManager::manage; animals && (saveFencedOffAnimalsEvent || saveAsAlpha))
        keptGather_ = animals->saveFencedOffAnimalsEvent.subscribe(this, [this] { onSaveFencedOffAnimals(); });
}

void AnimalAI::forceSetUp() {
    // A mount's mind rests while it is ridden, and its subscriptions with it: they come back with the
    // set-up after the rider gets off, so it still hears the night, the level change and the gathering.
    if (hostStarted_) subscribeAll();
    // One loop and one distance check, whoever asks for the set-up again.
    stopRoutines("behave");
    stopRoutines("distanceCheck");
    stopRoutines("setUpNavMeshForAnimal");
    startRoutine(setUpNavMeshForAnimal(), "setUpNavMeshForAnimal");
}

void AnimalAI::onStopNetwork() {
    if (myAgent) myAgent->speed = baseSpeed;
    clearRangeExtention();
}

void AnimalAI::onDisable() {
    if (hostStarted_) unsubscribeAll();
}

void AnimalAI::unsubscribeAll() {
    if (WorldManager* world = WorldManager::instance(); world && dayChange_)
        world->changeDayEvent.unsubscribe(dayChange_);
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && levelChange_)
        sharer->returnAgents.unsubscribe(levelChange_);
    if (NetworkNavMesh* nav = NetworkNavMesh::nav; nav && navCheck_) nav->checkNavMeshEvent.unsubscribe(navCheck_);
    if (AnimalManager* animals = AnimalManager::manage; animals && keptGather_)
        animals->saveFencedOffAnimalsEvent.unsubscribe(keptGather_);
    dayChange_ = levelChange_ = navCheck_ = keptGather_ = 0;
}

Routine AnimalAI::setUpNavMeshForAnimal() {
    if (!myAgent) co_return;
    NavAgent& agent = *myAgent;
    agent.setEnabled(false);
    co_await seconds(0.1);
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    for (;;) {
        nav = NetworkNavMesh::nav;
        const ivec2 tile = roundedTile(object().position());
        if (nav && nav->doesPositionHaveNavChunk(tile.x, tile.y)) break;
        co_await nextFrame();
    }
    const WorldManager& world = *WorldManager::instance();
    vec3 ground = object().position();
    const ivec2 under = truncatedTile(ground);
    // Off the map there is no height to read: the creature's own height stands.
    if (WorldManager::isPositionOnMap(under.x, under.y)) {
        ground.y = static_cast<float>(world.heightMap(under.x, under.y));
        if (ground.y < 0 && world.waterMap(under.x, under.y)) ground.y = -0.2f;
    }
    vec3 found{0};
    while (!Navigation::nearestPoint(object().position(), 2, found, agent.areaMask) &&
           !Navigation::nearestPoint(ground, 2, found, agent.areaMask))
        co_await nextFrame();
    object().setPosition(found);
    agent.setEnabled(true);
    agent.warp(found);
    while (!agent.onMesh()) {
        co_await nextFrame();
        if (!agent.enabled()) agent.setEnabled(true);
        agent.warp(object().position());
    }
    agent.isStopped = false;
    agent.updateRotation = true;
    startRoutine(behave(), "behave");
    startRoutine(distanceCheck(), "distanceCheck");
    if (nav && !navCheck_) navCheck_ = nav->checkNavMeshEvent.subscribe(this, [this] { checkOnNavmeshRebuild(); });
}

Routine AnimalAI::distanceCheck() {
    co_await seconds(0.1);
    for (;;) {
        co_await seconds(0.1);
        checkDistanceToPlayerAndReturn();
        // Set traps are felt here, on the host, so one far from the host's own view springs too.
        TrapActivate::feelUnder(*this);
    }
}

void AnimalAI::checkDistanceToPlayerAndReturn() {
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (!nav || !myAgent) return;
    // A switched-off agent keeps no place of its own: the creature's body stands where it stopped.
    const vec3 at = agentRunning() ? myAgent->nextPosition() : object().position();
    const ivec2 tile = truncatedTile(at);
    vec3 found;
    if (!nav->doesPositionHaveNavChunk(tile.x, tile.y) && !Navigation::nearestPoint(at, 1, found))
        nav->UnSpawnAnAnimal(*this, true);
}

void AnimalAI::checkOnNavmeshRebuild() {
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (!nav || !myAgent || !object().activeInHierarchy()) return;
    const ivec2 tile = truncatedTile(object().position());
    if (nav->isCloseEnoughToNavChunk(tile.x, tile.y)) {
        if (agentRunning()) return;
        vec3 found;
        if (!isDead() && Navigation::nearestPoint(object().position(), 1.5f, found, myAgent->areaMask))
            myAgent->setEnabled(true);
    } else if (agentRunning()) {
        myAgent->setEnabled(false);
    }
}

void AnimalAI::startNewDay() {
    // A new day, a new appetite.
    if (looksForFood) looksForFood->isHungry = true;
    // An owned animal starts the day in its house, and walks out when it wakes.
    if (doesSleep && get<FarmAnimal>()) doesSleep->sendAnimalToSleep();
    // A pet wakes at home and follows no one until it is whistled for again.
    if (AnimalAI_Pet* pet = get<AnimalAI_Pet>()) pet->followingId = 0;
    // The peaceful wish came or went overnight: hunters take the prey mask of the new day.
    if (AnimalManager* animals = AnimalManager::manage; attacks && animals && animals->changeOverNight)
        SetDifficultyLayer(animals->GetCurrentDifficultyLayer(animalId));
}

void AnimalAI::returnOnLevelChange() {
    if (NetworkNavMesh* nav = NetworkNavMesh::nav) nav->UnSpawnAnAnimal(*this, true);
}

void AnimalAI::onSaveFencedOffAnimals() {
    AnimalManager& animals = *AnimalManager::manage;
    const ivec2 tile = roundedTile(object().position());
    if (saveAsAlpha) {
        // An alpha out of days leaves the island for good, unrecorded.
        if (saveAsAlpha->daysRemaining <= 0) {
            if (NetworkNavMesh* nav = NetworkNavMesh::nav) nav->UnSpawnAnAnimal(*this, false);
            return;
        }
        animals.alphaAnimals.push_back({creatureCode(), tile.x, tile.y, saveAsAlpha->daysRemaining});
        return;
    }
    if (AnimalChunk::isFencedOff(creatureCode(), tile.x, tile.y))
        animals.fencedOffAnimals.push_back({creatureCode(), tile.x, tile.y, 0});
}

// --- Queries

int AnimalAI::getVariationNo() const { return hasVariation ? hasVariation->getVaritationNo() : 0; }

void AnimalAI::setVariation(int variation) {
    if (hasVariation) hasVariation->setVariation(variation);
}

int AnimalAI::getRandomVariationNo() const { return hasVariation ? hasVariation->randomVariation() : 0; }

int AnimalAI::getHealth() const { return myDamageable ? myDamageable->health.get() : 0; }
int AnimalAI::getMaxHealth() const { return myDamageable ? myDamageable->maxHealth : 0; }
bool AnimalAI::isDead() const { return myDamageable && myDamageable->health.get() < 1; }
bool AnimalAI::isStunned() const { return myDamageable && myDamageable->stunned.get(); }
bool AnimalAI::agentRunning() const { return myAgent && myAgent->enabled() && myAgent->object().activeInHierarchy(); }
bool AnimalAI::checkIfShouldContinue() const { return !isStunned() && myAgent && myAgent->enabled(); }
bool AnimalAI::isSleeping() const { return doesSleep && doesSleep->checkIfSleeping(); }

void AnimalAI::wakeUpAnimal() {
    if (isSleeping()) doesSleep->wakeUpNow();
}

void AnimalAI::setSleepPos(vec3 position) {
    if (doesSleep) doesSleep->setDesiredSleepPos(position);
}

vec3 AnimalAI::getSleepPos() const { return doesSleep ? doesSleep->getSleepPos() : vec3(0); }

void AnimalAI::setRunningFrom(Object* from) { currentlyRunningFrom = Ref<Object>(from); }

void AnimalAI::setBaseSpeed(float speed) {
    baseSpeed = speed;
    if (myAgent) myAgent->speed = speed;
}

void AnimalAI::holdStill(bool still) {
    if (myAgent && myAgent->enabled()) myAgent->isStopped = still;
}

REGISTER_BEHAVIOUR(AnimalAI)

} // namespace fm
