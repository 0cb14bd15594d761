/*
 * Runs a shared ball that one peer simulates while the other copies stay kinematic and follow.
 * Gaining authority starts a check that runs each frame and gives the ball up once the local
 * player is out of range; the host then passes it to a player in range or pops it if there is
 * none. Floating, kicks and bounces change the body only on the peer with authority, while
 * splashes and sounds also play on the others. popped_ keeps each copy to a single burst, however
 * it comes about.
 */
#include "vehicles/toys/NetworkBall.h"

#include "animals/combat/Damageable.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"

#include <cmath>

namespace fm {

namespace {

// Height is left out, so a ball far above or below a player still counts as near.
float groundDistance(vec3 a, vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

void playAt(ASound* sound, vec3 at) {
    if (sound && SoundManager::Instance) SoundManager::Instance->playASoundAtPoint(sound, at);
}

} // namespace

bool NetworkBall::withinAuthorityRange(vec3 ballPos, vec3 playerPos) {
    // The limit itself counts as inside here, but the host's search wants a strictly smaller
    // distance. A player who has just left the range is therefore not picked again while both
    // peers agree on the positions.
    return groundDistance(ballPos, playerPos) <= authorityRange;
}

vec3 NetworkBall::floatVelocity(vec3 velocity, float height, float water) {
    // Sideways speed loses about 2.4% per call. Vertical speed is replaced, not added to: at
    // height 0.5 under water at 1 the ball rises at 0.1, slower the nearer it gets to the surface.
    return {velocity.x / 1.025f, std::abs(height - water) / 5, velocity.z / 1.025f};
}

vec3 NetworkBall::kickImpulse(vec3 dir, float strength, float multiplier) {
    if (dir == vec3(0)) return vec3(0);
    // Adding kUp tips a level unit direction 45 degrees upward, and normalising leaves strength
    // and multiplier to set the size. Direction (0, 0, 1) with strength 4 and multiplier 2 gives
    // about (0, 5.66, 5.66).
    const vec3 tipped = dir + kUp;
    const float length = glm::length(tipped);
    // A direction straight down cancels against kUp; returning zero avoids dividing by almost
    // nothing.
    if (length < 1e-5f) return vec3(0);
    return tipped / length * multiplier * strength;
}

void NetworkBall::onCreate() {
    networkIdentity = object().get<NetworkIdentity>();
    if (!myRig) myRig = object().get<Rigidbody>();
}

void NetworkBall::onStartServer() {
    // A repeated start must not subscribe twice, since onStopNetwork removes just one subscription
    // per event.
    if (listening_) return;
    listening_ = true;
    if (auto* world = WorldManager::instance()) dayChange_ = world->changeDayEvent.subscribe(this, [this] { PopBall(); });
    if (auto* sharer = NetworkMapSharer::Instance) mapChange_ = sharer->onChangeMaps.subscribe(this, [this] { PopBall(); });
}

void NetworkBall::onStartClient() {
    // Until a peer is told it simulates the ball, its copy only follows the shared transform.
    if (myRig && !hasAuthority()) myRig->kinematic = true;
}

void NetworkBall::onStopNetwork() {
    if (listening_) {
        if (auto* world = WorldManager::instance()) world->changeDayEvent.unsubscribe(dayChange_);
        if (auto* sharer = NetworkMapSharer::Instance) sharer->onChangeMaps.unsubscribe(mapChange_);
        listening_ = false;
    }
    // Withdrawn by the host while the game goes on: it burst, so every peer sees the puff.
    if (!popped_ && Network::isActive() && !isServer()) {
        popped_ = true;
        showPop();
    }
}

void NetworkBall::onAuthorityGained() { takeAuthority(); }

void NetworkBall::onAuthorityLost() {
    // The range check stops first, so this peer cannot give away a ball it no longer holds.
    stopRoutines("ballAuthority");
    if (!myRig) return;
    myRig->kinematic = true;
    // Floating switches gravity off, so it is restored here for whenever the body is simulated
    // again.
    myRig->useGravity = true;
}

void NetworkBall::takeAuthority() {
    if (myRig) {
        myRig->kinematic = false;
        myRig->useGravity = true;
        myRig->wakeUp();
    }
    // Stopping any earlier check before starting one keeps a single check running, even if
    // authority is gained twice.
    stopRoutines("ballAuthority");
    startRoutine(authorityCheck(), "ballAuthority");
}

Routine NetworkBall::authorityCheck() {
    while (true) {
        CharMovement* me = NetworkMapSharer::Instance ? NetworkMapSharer::Instance->localChar.get() : nullptr;
        if (me && !withinAuthorityRange(object().position(), me->object().position())) {
            // The body freezes before the request goes out, so this peer stops moving the ball
            // while it waits. The routine then ends, which limits it to one request; takeAuthority
            // starts a fresh one.
            if (myRig) myRig->kinematic = true;
            CmdFindPlayerCloseAndGiveAuthority();
            co_return;
        }
        co_await nextFrame();
    }
}

NetworkIdentity* NetworkBall::FindPlayerCloseEnoughForAuthority() const {
    const NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (!nav) return nullptr;
    const vec3 here = object().position();
    // The two lists are matched by index, so the loop ends with the shorter one. The first
    // character in range wins, not the nearest.
    for (std::size_t i = 0; i < nav->charsConnected.size() && i < nav->charNetConn.size(); ++i) {
        const Object* character = nav->charsConnected[i].get();
        if (character && groundDistance(here, character->position()) < authorityRange)
            return nav->charNetConn[i].get();
    }
    return nullptr;
}

void NetworkBall::hostFindPlayerCloseAndGiveAuthority() {
    // A request can arrive after the ball has burst and must not give it a new owner.
    if (popped_) return;
    // Another peer's ownership is withdrawn before the search, so the ball has no remote owner if
    // it ends up being popped.
    if (networkIdentity && networkIdentity->owner() != kNoConnection && networkIdentity->owner() != kHostConnection)
        Network::setOwner(object(), kNoConnection);
    if (NetworkIdentity* player = FindPlayerCloseEnoughForAuthority()) {
        // The host's own player gets it back after the hand-over above ran its callbacks.
        if (player->playerOf() == kHostConnection) Network::setOwner(object(), kNoConnection);
        Network::setOwner(object(), player->playerOf());
        return;
    }
    PopBall();
}

void NetworkBall::PopBall() {
    if (popped_ || !Network::isHost()) return;
    log::info("Popping ball here");
    // If this damage already leads to a burst, popped_ turns the direct call below into a no-op.
    if (auto* health = object().get<Damageable>()) health->attackAndDoDamage(100, nullptr);
    // Any change of a ball's health bursts it; the burst is the same whichever way it came.
    burst();
}

void NetworkBall::burst() {
    if (popped_) return;
    // Set before anything else, so a client that has burst its copy does not show a second puff in
    // onStopNetwork when the host withdraws the ball.
    popped_ = true;
    showPop();
    if (Network::isHost() && isSpawned()) Network::destroy(object());
}

void NetworkBall::showPop() {
    auto* particles = ParticleManager::manage;
    // An index outside the particle list only skips the puff; the sound still plays.
    if (particles && popEffect >= 0 && popEffect < static_cast<int>(particles->allParts.size()))
        particles->emitParticleAtPosition(particles->allParts[static_cast<std::size_t>(popEffect)],
                                          object().position(), 10);
    playAt(popSound.get(), object().position());
}

void NetworkBall::onKickInDirection(vec3 dir, float strength) {
    if (hasAuthority() && myRig) {
        // A kinematic body does not respond to forces, and authorityCheck may have left it that
        // way.
        myRig->kinematic = false;
        myRig->addForce(kickImpulse(dir, strength, kickMultiplier), ForceMode::Impulse);
    }
    playAt(ballKick.get(), object().position());
}

void NetworkBall::splash() {
    if (auto* particles = ParticleManager::manage) particles->bigSplash(object(), 1, 0.61f);
    if (SoundManager::Instance) playAt(SoundManager::Instance->sounds.waterSplash.get(), object().position());
}

void NetworkBall::onPhysicsStep() {
    const vec3 at = object().position();
    const WorldManager* world = WorldManager::instance();
    const bool authority = hasAuthority();
    if (world && world->isPositionInWater(at) && at.y < waterHeight) {
        if (authority && myRig && !myRig->kinematic) {
            myRig->setVelocity(floatVelocity(myRig->velocity(), at.y, waterHeight));
            // With gravity on, the ball would be pulled down against the rise set just above. The
            // early return below keeps the last line of this method from switching it back on.
            myRig->useGravity = false;
        }
        // landedInWater flips once on the way in and once on the way out, giving one splash for
        // each crossing instead of one per step.
        if (!landedInWater) {
            splash();
            landedInWater = true;
        }
        return;
    }
    if (landedInWater) {
        splash();
        landedInWater = false;
    }
    if (authority && myRig) myRig->useGravity = true;
}

void NetworkBall::onTriggerEnter(Collider& other) {
    CharMovement* player = other.object().getInParents<CharMovement>();
    // Only the peer whose own player touched the ball sends the kick, so other peers seeing the
    // same touch do not repeat it.
    if (!player || !player->isLocalPlayer() || !isSpawned()) return;
    log::info("Sending kick");
    player->KickABall(netId(), player->object().forward(), player->CurrentSpeed);
}

void NetworkBall::onCollision(const Collision& contact) {
    const float speed = contact.relativeSpeed();
    // The body has no springiness of its own: the simulating peer gives back part of the speed it
    // hit the surface with, along the surface's normal.
    if (bounciness > 0 && hasAuthority() && myRig && !myRig->kinematic && !landedInWater) {
        // Positive when the ball moves into the surface: velocity (0, -6, 0) against an upward
        // normal gives 6, and a bounciness of 0.5 adds 3 upward. Hits at or below the threshold
        // get nothing back, so the ball can come to rest.
        const float into = -glm::dot(contact.relativeVelocity, contact.normal);
        if (into > bounceSoundThreshold) myRig->addForce(contact.normal * (into * bounciness), ForceMode::VelocityChange);
    }
    if (!canMakeBounceSound || speed <= bounceSoundThreshold) return;
    // Cleared before the pause starts, so a rattling ball makes at most one bounce sound per tenth
    // of a second.
    canMakeBounceSound = false;
    startRoutine(bounceSoundPause(), "bounceSound");
    playAt(ballBounce.get(), object().position());
}

Routine NetworkBall::bounceSoundPause() {
    co_await seconds(0.1);
    canMakeBounceSound = true;
}

REGISTER_BEHAVIOUR(NetworkBall)

} // namespace fm
