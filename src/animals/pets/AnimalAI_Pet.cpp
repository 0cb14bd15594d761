/*
 * Makes a pet follow one player, on the host, through a single long routine. Each round it sets
 * the pet's speed by distance, sends it after the player, and waits for jumpCheck(), which leaps
 * ledges and then chooses between running to a distant player, attacking an enemy and tracking
 * objects. followingId is the synced source of whom to follow; its change callback fills the
 * object references the routine reads. Waits can change anything, so player and agent are fetched
 * and tested again after them. Remote calls and the synced tracking flag carry the animations to
 * the peers.
 */
#include "animals/pets/AnimalAI_Pet.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalAISleep.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/Damageable.h"
#include "animals/farm/FarmAnimal.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/Navigation.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(AnimalAI_Pet)

namespace {

constexpr double kFollowWait = 0.1;
/// Beyond this the pet runs to catch up; beyond the far reach it runs straight at its player.
constexpr float kCatchUp = 8, kFarReach = 12;
/// Height differences that make a ledge and a jump.
constexpr float kLedge = 1.85f, kHighestLeap = 3.25f;
// Seconds one call of jumpCheck() keeps trying at a ledge before it goes on to the ordinary
// choices.
constexpr float kGiveUpJumpAfter = 3;
// The physics search is wider than the reach: a creature 12 units away can be found by it but is
// not chosen.
constexpr float kDefendSearch = 15, kDefendReach = 9;
constexpr float kSignalReach = 2.5f;
// Degrees per second; callers multiply it by the frame time.
constexpr float kTurnRate = 200;

/// The ground-plane direction from one point to another, normalised (zero when they meet).
vec3 flatToward(vec3 from, vec3 to) {
    vec3 d = to - from;
    d.y = 0;
    const float length = glm::length(d);
    // Points that nearly meet would mean dividing by almost nothing, so they give no direction at
    // all.
    return length < 1e-5f ? vec3(0) : d / length;
}

/// A tile by truncation (the whole part of each coordinate, halved), as the creature lookups take it.
ivec2 truncTile(vec3 at) { return {static_cast<int>(std::trunc(at.x)) / 2, static_cast<int>(std::trunc(at.z)) / 2}; }

/// The ground's height under a point by truncation; false off the map.
bool groundHeight(vec3 at, float& height) {
    const WorldManager* world = WorldManager::instance();
    const ivec2 t = truncTile(at);
    // The signs are tested apart from the tile because truncation goes toward zero: x = -1.5
    // becomes -1, then tile 0, which would pass for a place on the map. On failure the height is
    // left untouched, and callers count on keeping their own value.
    if (!world || at.x < 0 || at.z < 0 || !WorldManager::isPositionOnMap(t.x, t.y)) return false;
    height = static_cast<float>(world->heightMap(t.x, t.y));
    return true;
}

/// The followed player stands on the ground. The host knows its own player's body; another player's
/// copy is judged by its height over the ground under it.
bool standsOnGround(const CharMovement& player) {
    if (player.isLocalPlayer()) return player.grounded;
    float ground = 0;
    // A copy whose ground cannot be found, off the map for instance, counts as not standing.
    return groundHeight(player.object().position(), ground) && std::abs(player.object().position().y - ground) < 0.4f;
}

/// Whether the creature is fighting the player, or was last hit by them.
bool fightsWith(const AnimalAI& creature, const Object& player) {
    return creature.currentlyAttacking() == &player || creature.lastAttackedBy.get() == &player;
}

} // namespace

void AnimalAI_Pet::onStartServer() {
    attacks = get<AnimalAI_Attack>();
    myAi = get<AnimalAI>();
    startRoutine(setUp(), "petSetUp");
}

// Calls the change callback by hand with the present value, so the animator of a newly met pet
// agrees with the synced flag.
void AnimalAI_Pet::onStartClient() { onTrackingChange(tracking.get(), tracking.get()); }

// The follow routine is not started until the agent runs and is on the mesh, so the priority below
// is set on a live agent. The tests run from left to right, which keeps a missing AI from being
// used.
Routine AnimalAI_Pet::setUp() {
    while (!myAi || !myAi->agentRunning() || !myAi->myAgent->onMesh()) co_await nextFrame();
    myAi->myAgent->avoidancePriority = Random::range(96, 99);
    startRoutine(followRoutine(), "petFollow");
}

// --- Following and staying

void AnimalAI_Pet::setNewFollowTo(std::uint32_t netId) {
    // Works as a switch: the player being followed releases the pet, and a free pet takes the
    // caller. A request from a third player changes nothing while someone else is followed.
    if (!isServer()) return;
    if (followingId.get() == 0)
        followingId = netId;
    else if (followingId.get() == netId)
        followingId = 0;
}

void AnimalAI_Pet::askToFollowOrStayThroughPat(std::uint32_t netId) {
    if (!isServer()) return;
    // Same switch as setNewFollowTo(), except that an id of 0 is never taken as someone to follow.
    if (followingId.get() != 0 && followingId.get() == netId)
        followingId = 0;
    else if (followingId.get() == 0 && netId != 0)
        followingId = netId;
}

void AnimalAI_Pet::onFollowChange(const std::uint32_t&, const std::uint32_t& now) {
    // The object references are kept on the host alone, where the follow routine runs.
    if (!isServer()) return;
    if (now == 0) {
        followingTransform = {};
        connectedChar = {};
        return;
    }
    NetworkIdentity* identity = Network::find(now);
    // An id that cannot be found leaves both references empty, and the follow routine then idles
    // as if nobody were followed.
    followingTransform = identity ? Ref<Object>(&identity->object()) : Ref<Object>();
    connectedChar = identity ? Ref<CharMovement>(identity->object().get<CharMovement>()) : Ref<CharMovement>();
    // The pet sets off at once, without waiting for the player to get far enough away.
    headBehindPlayer();
}

void AnimalAI_Pet::headBehindPlayer() {
    Object* player = followed();
    if (!player || !myAi || !myAi->agentRunning()) return;
    // Whole steps from -4 to 3 on each axis. With the player at (10, 0, 10) facing +z, the point
    // behind is (10, 0, 8), and offsets of -4 and 3 give (6, 0, 11), so the pet can also end up
    // beside or a little ahead of the player.
    const int offX = Random::range(-4, 4);
    const int offZ = Random::range(-4, 4);
    const vec3 behind = player->position() - 2.0f * player->forward();
    myAi->myAgent->setDestination(behind + vec3(offX, 0, offZ));
}

// --- The follow routine

Routine AnimalAI_Pet::followRoutine() {
    // Runs for as long as the pet does. With nobody to follow, or a dead pet, it waits a tenth of
    // a second and looks again rather than ending, so a later order to follow needs no new start.
    for (;;) {
        Object* player = followed();
        if (!player || !myAi || myAi->isDead()) {
            co_await seconds(kFollowWait);
            continue;
        }
        if (!myAi->agentRunning() || !myAi->myAgent->onMesh()) {
            // Cut off from the mesh: pulled a unit toward the player, on the ground, until back on it.
            vec3 at = object().position() + flatToward(object().position(), player->position());
            float ground = 0;
            // Off the map there is no ground to read, so the point keeps the pet's own height.
            if (groundHeight(at, ground)) at.y = ground;
            object().setPosition(at);
            // Without the mesh the pet can walk to neither an enemy nor a find, so both are
            // dropped.
            if (attacks) attacks->setNewCurrentlyAttacking(nullptr);
            stopAllTracking();
            co_await seconds(kFollowWait);
            continue;
        }
        NavAgent& agent = *myAi->myAgent;
        const float distance = glm::distance(object().position(), player->position());
        const bool hasTarget = attacks && attacks->hasTarget();
        // With a base speed of 4 the pet tracks at 2, catches up at 10 and otherwise walks at 4.
        // While it has a target and is not tracking, no branch applies and the speed set elsewhere
        // stays.
        if (tracking.get())
            agent.speed = myAi->getBaseSpeed() * 0.5f;
        else if (distance >= kCatchUp && !hasTarget)
            agent.speed = myAi->getBaseSpeed() * 2.5f;
        else if (!hasTarget)
            agent.speed = myAi->getBaseSpeed();
        if (distance > kCatchUp && !hasTarget && !tracking.get()) headBehindPlayer();
        // Reset each round, so the time limit counts one stay at a ledge and not the whole walk.
        jumpTimer_ = 0;
        // Waiting here holds the next round back until a jump is over; the distance passed on is
        // the one from before the jump.
        co_await jumpCheck(distance);
        co_await seconds(kFollowWait);
    }
}

bool AnimalAI_Pet::landingPoint(vec3 from, vec3 toward, vec3& landing) {
    // The landing lies six units toward the player, not at the player, and takes its height from
    // the ground there. False means the point is off the map.
    landing = from + 6.0f * flatToward(from, toward);
    return groundHeight(landing, landing.y);
}

bool AnimalAI_Pet::jumpFits(float petHeight, float landingHeight) {
    // From height 1, a landing at 3 is 2 up and fits, while one at 5 is 4 up and does not.
    // Downward there is a least drop but no greatest: a landing at -1 fits, and so would one far
    // lower.
    const float up = landingHeight - petHeight;
    return (up >= kLedge && up <= kHighestLeap) || -up >= kLedge;
}

Routine AnimalAI_Pet::jumpCheck(float distance) {
    for (;;) {
        // Fetched anew on each turn, because the loop waits for frames and jumps in which the
        // player may leave or the agent stop.
        Object* player = followed();
        if (!player || !myAi || !myAi->agentRunning() || !myAi->myAgent->onMesh()) co_return;
        NavAgent& agent = *myAi->myAgent;
        // Heights are the ground's: the mesh the pet walks rides a little above the tiles.
        float petHeight = object().position().y;
        // Off the map the call changes nothing, and the pet's own height stands in.
        groundHeight(object().position(), petHeight);
        // A ledge counts only if the player stands on it, so a player in mid-jump sets nothing
        // off. The path search comes after the height and footing tests and is skipped when either
        // fails.
        const bool ledge = std::abs(player->position().y - petHeight) >= kLedge && connectedChar &&
                           standsOnGround(*connectedChar) && !boolCheckIfCanRunToChar() &&
                           jumpTimer_ < kGiveUpJumpAfter;
        if (!ledge) break;
        // Adds one frame's time per turn, so the second and a half a jump takes is not counted.
        jumpTimer_ += static_cast<float>(Time::delta());
        stopAllTracking();
        // Walks the pet up to the ledge, 1.5 units at a time, so that the landing six units ahead
        // comes to lie on the player's level.
        vec3 step = object().position() + 1.5f * flatToward(object().position(), player->position());
        if (groundHeight(step, step.y)) agent.setDestination(step);
        vec3 landing;
        // Off the map there is no ground to land on, and so no jump.
        if (landingPoint(object().position(), player->position(), landing) && jumpFits(petHeight, landing.y)) {
            // After a landing the loop tests again, which lets the pet take several ledges in a
            // row.
            co_await jumpTo(landing);
            continue;
        }
        co_await nextFrame();
    }
    Object* player = followed();
    if (!player || !myAi->agentRunning() || !myAi->myAgent->onMesh()) co_return;
    NavAgent& agent = *myAi->myAgent;
    // Beyond 12 units keeping up matters more than anything else: the target and the tracking are
    // dropped, and the return below skips the look for enemies and objects.
    if (distance > kFarReach) {
        if (attacks) {
            attacks->setNewCurrentlyAttacking(nullptr);
            agent.speed = myAi->getBaseSpeed() * 2;
        }
        stopAllTracking();
        const vec3 goal = myAi->checkDestination(player->position());
        // A checked destination equal to the pet's own place is treated as no way there. The pet
        // then heads for the ground ten units ahead in the player's direction.
        if (glm::distance(goal, object().position()) < 1e-3f) {
            vec3 ahead = agent.nextPosition() + 10.0f * flatToward(object().position(), player->position());
            if (groundHeight(ahead, ahead.y)) agent.setDestination(ahead);
        } else {
            agent.setDestination(player->position());
        }
        co_return;
    }
    if (attacks && !attacks->hasTarget()) {
        if (AnimalAI* enemy = checkForEnemies()) {
            attacks->setNewCurrentlyAttacking(&enemy->object());
            agent.setDestination(enemy->object().position());
            stopAllTracking();
        }
    }
    // The target is tested again because an enemy may have been taken just above; defending comes
    // before searching.
    if (!findTileObject.empty() && attacks && !attacks->hasTarget()) checkForTileObjects();
}

Routine AnimalAI_Pet::jumpTo(vec3 landing) {
    NavAgent& agent = *myAi->myAgent;
    jumping_ = true;
    // The agent must neither turn nor move the pet while this routine does so; both are given back
    // after the landing.
    agent.updateRotation = false;
    agent.isStopped = true;
    const vec3 turnTo = flatToward(object().position(), landing);
    // Worked out once for the whole turn: with a frame of 0.02 seconds the pet turns at most 4
    // degrees per frame.
    const float rate = kTurnRate * static_cast<float>(Time::delta());
    // Angles are measured from +z toward +x, so +z is 0 and +x is 90 degrees.
    const float wanted = glm::degrees(std::atan2(turnTo.x, turnTo.z));
    // The frame limit ends the turn even if the pet never comes to face the landing.
    for (int frames = 0; frames < 120; ++frames) {
        const vec3 facing = flatToward(vec3(0), object().forward());
        const float now = glm::degrees(std::atan2(facing.x, facing.z));
        // Takes the shorter way round: from -150 to 150 the plain difference is 300, which becomes
        // -60, so the pet turns through 180 degrees.
        float off = std::remainder(wanted - now, 360.0f);
        if (std::abs(off) <= 20) break;
        off = std::clamp(off, -rate, rate);
        object().setRotation(glm::angleAxis(glm::radians(now + off), vec3(0, 1, 0)));
        co_await nextFrame();
    }
    // The loop stops within 20 degrees, and this closes the rest in one step.
    object().setRotation(glm::angleAxis(glm::radians(wanted), vec3(0, 1, 0)));
    RpcPlayJump();
    // The animation gets a head start of 0.45 seconds before the pet is moved; the agent is tested
    // again because it may have gone in the meantime.
    co_await seconds(0.45);
    if (myAi && myAi->myAgent) {
        myAi->myAgent->warp(landing);
        // The object takes the place the agent reports after the warp, so the two do not drift
        // apart.
        object().setPosition(myAi->myAgent->nextPosition());
    }
    co_await seconds(1);
    if (myAi && myAi->myAgent) {
        myAi->myAgent->updateRotation = true;
        myAi->myAgent->isStopped = false;
    }
    jumping_ = false;
    co_await nextFrame();
}

bool AnimalAI_Pet::boolCheckIfCanRunToChar() const {
    Object* player = followed();
    if (!player || !myAi || !myAi->agentRunning() || !myAi->myAgent->onMesh()) return false;
    vec3 found;
    const unsigned mask = myAi->myAgent->areaMask;
    // The player may stand slightly off the mesh, so a point within 1.5 units will do; none at all
    // means the pet cannot run there.
    if (!Navigation::nearestPoint(player->position(), 1.5f, found, mask)) return false;
    // Anything but a complete path is refused, since a path that stops short at the foot of a
    // ledge calls for a jump.
    return Navigation::path(myAi->myAgent->nextPosition(), found, mask).status == NavPathStatus::Complete;
}

// --- Defending

AnimalAI* AnimalAI_Pet::checkForEnemies() const {
    Object* player = followed();
    if (!player) return nullptr;
    AnimalAI* nearest = nullptr;
    // Serves both as the limit and as the best so far, so a creature at exactly 9 units is not
    // taken.
    float best = kDefendReach;
    for (Collider* c : Physics::overlapSphere(object().position(), kDefendSearch, myEnemies)) {
        AnimalAI* creature = c->getInParents<AnimalAI>();
        // The pet itself, other pets and the dead are passed over before the costlier question of
        // whom the creature fights.
        if (!creature || creature == myAi.get() || creature->get<AnimalAI_Pet>() || creature->isDead()) continue;
        // Creatures at height 0 or below are left alone, as are those that have no quarrel with
        // the followed player.
        if (creature->object().position().y <= 0 || !fightsWith(*creature, *player)) continue;
        const float d = glm::distance(object().position(), creature->object().position());
        if (d < best) {
            best = d;
            nearest = creature;
        }
    }
    return nearest;
}

// --- Tracking

void AnimalAI_Pet::stopAllTracking() {
    // A zero position stands for no find throughout the tracking code.
    currentlyLookingForPos = vec3(0);
    tracking = false;
    // This method runs again and again while the pet is at a ledge, so the stop call is sent to
    // the peers only when a signal is on.
    if (signalling) {
        RpcStopSignal();
        signalling = false;
    }
}

void AnimalAI_Pet::checkForTileObjects() {
    const WorldManager* world = WorldManager::instance();
    if (!world || !myAi || !myAi->agentRunning()) return;
    std::vector<int> kinds;
    for (const std::string& key : findTileObject)
        if (const int id = ObjectTables::objectId(key); id >= 0) kinds.push_back(id);
    // Names that match no object are skipped above; with none left there is nothing to search for.
    if (kinds.empty()) return;
    if (glm::dot(currentlyLookingForPos, currentlyLookingForPos) < 1e-10f) {
        stopAllTracking();
        // One chance in 250 per round. At ten rounds a second or a little fewer, a search comes
        // about every 25 seconds or more.
        if (Random::range(0, 250) == 1)
            currentlyLookingForPos = world->findTileObjectAround(object().position(), kinds, 5, false);
    }
    if (glm::dot(currentlyLookingForPos, currentlyLookingForPos) < 1e-10f) return;
    const ivec2 rounded = WorldManager::tileOf(currentlyLookingForPos);
    // A find in water or off the map is given up, as the pet could not stand by it.
    if (!WorldManager::isPositionOnMap(rounded.x, rounded.y) || world->waterMap(rounded.x, rounded.y)) {
        stopAllTracking();
        return;
    }
    tracking = true;
    NavAgent& agent = *myAi->myAgent;
    if (glm::distance(object().position(), currentlyLookingForPos) <= kSignalReach) {
        faceTracking();
        // The pet's own place as destination keeps it standing by its find.
        agent.setDestination(object().position());
        // The start call goes out once per find, not on every round.
        if (!signalling) {
            signalling = true;
            RpcStartSignal();
        }
        // One chance in 125 per round ends the signal, so the pet tires of an untouched find after
        // some 12 seconds on average.
        if (Random::range(0, 125) == 2) {
            stopAllTracking();
            return;
        }
    } else {
        vec3 goal = currentlyLookingForPos;
        if (groundHeight(goal, goal.y)) agent.setDestination(goal);
    }
    const ivec2 t = truncTile(currentlyLookingForPos);
    if (!WorldManager::isPositionOnMap(t.x, t.y) || world->onTileMap(t.x, t.y) != kinds.front()) stopAllTracking();
}

void AnimalAI_Pet::faceTracking() {
    const vec3 to = flatToward(object().position(), currentlyLookingForPos);
    // Standing right on the find gives no direction, and the pet keeps facing as it does.
    if (glm::dot(to, to) < 1e-10f) return;
    const vec3 facing = flatToward(vec3(0), object().forward());
    const float now = glm::degrees(std::atan2(facing.x, facing.z));
    const float wanted = glm::degrees(std::atan2(to.x, to.z));
    const float rate = kTurnRate * static_cast<float>(Time::delta());
    const float off = std::clamp(std::remainder(wanted - now, 360.0f), -rate, rate);
    object().setRotation(glm::angleAxis(glm::radians(now + off), vec3(0, 1, 0)));
}

// --- What every peer shows

void AnimalAI_Pet::setAnimBool(const char* name, bool on) {
    const AnimateAnimalAI* looks = get<AnimateAnimalAI>();
    if (looks && looks->myAnim) looks->myAnim->setBool(name, on);
}

void AnimalAI_Pet::onTrackingChange(const bool&, const bool& now) {
    // A pet with nothing to look for leaves this animator flag alone.
    if (!findTileObject.empty()) setAnimBool("Tracking", now);
}

void AnimalAI_Pet::onStartSignal() { setAnimBool("Signal", true); }
void AnimalAI_Pet::onStopSignal() { setAnimBool("Signal", false); }

void AnimalAI_Pet::onPlayJump() {
    const AnimateAnimalAI* looks = get<AnimateAnimalAI>();
    if (looks && looks->myAnim) looks->myAnim->setTrigger("Jump");
}

void AnimalAI_Pet::onPetDeath() {
    const vec3 at = object().position();
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.animalDiesSound)
        sounds->playASoundAtPoint(sounds->sounds.animalDiesSound.get(), at);
    // The size test covers the fixed index 3 used below.
    if (ParticleManager* particles = ParticleManager::manage; particles && particles->allParts.size() > 3)
        particles->emitParticleAtPosition(particles->allParts[3], at, 20);
    const FarmAnimal* owned = get<FarmAnimal>();
    if (NotificationManager* notices = NotificationManager::manage; notices && owned)
        notices->createChatNotification(owned->getAnimalName() +
                                        TransLoaderHalper::ToTrans(" fainted and returned home"));
    // The sound, particles and notice above are for every peer; what follows changes the pet's
    // state and belongs to the host.
    if (!isServer()) return;
    followingId = 0;
    stopAllTracking();
    if (attacks) attacks->setNewCurrentlyAttacking(nullptr);
    // A pet is never lost to a fall: a moment later it is home, rested, keeping its record. (Health is
    // not set from inside its own change.)
    invoke(1.0, [this] { goHomeRested(); });
}

void AnimalAI_Pet::goHomeRested() {
    // Health comes first, so it is restored even when the pet has no AI to send home.
    if (Damageable* body = get<Damageable>()) body->health = body->maxHealth;
    if (!myAi) return;
    // A pet with a house is put to bed in it, as at the day change; one without goes to its sleeping place.
    if (AnimalAI_Sleep* sleeps = myAi->doesSleep.get()) {
        sleeps->sendAnimalToSleep();
        // Being told to sleep is not enough: without both a spot and actual sleep, the pet is
        // moved by the lines further down.
        if (sleeps->sleepSpot() && sleeps->checkIfSleeping()) {
            myAi->cancleCurrentDestination();
            return;
        }
    }
    const vec3 home = myAi->getSleepPos();
    // A zero sleeping place means none is set, and the pet then recovers where it fell.
    const vec3 bed = glm::dot(home, home) > 1e-10f ? home : object().position();
    // The agent is moved along with the object; left behind, it would still hold the place where
    // the pet fell.
    if (myAi->myAgent && myAi->agentRunning()) myAi->myAgent->warp(bed);
    object().setPosition(bed);
    // Drops the goal from before the fall, so the pet does not set off for it again from its bed.
    myAi->cancleCurrentDestination();
}

} // namespace fm
