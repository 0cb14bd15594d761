/*
 * Keeps the list of connections that may observe this object and turns it into observer flags on
 * the server. onStartServer starts a routine that repeats two steps: updateProximityToPlayers
 * refills playersObserving from the lists in NetworkNavMesh::nav, then rebuildObservers switches
 * each connection on or off. AddPlayerObservingForOneFrame adds to the same list between checks,
 * and the next refill drops the addition. onStopNetwork ends the subscription and the routine
 * before it empties the list.
 */
#include "multiplayer/session/ProximityChecker.h"

#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NetworkNavMesh.h"

#include <algorithm>
#include <random>

namespace fm {

namespace {
float drawPeriod() {
    // Spreading checks needs no shared sequence, so the game's seeded generator is left alone.
    static std::minstd_rand random(4144);
    return std::uniform_real_distribution<float>(0.75f, 1.05f)(random);
}
} // namespace

bool ProximityChecker::isNear(vec3 player, vec3 object, float distance) {
    const float dx = player.x - object.x, dz = player.z - object.z;
    // Comparing squares needs no root: offsets of 3 and 4 give 25, which fails at distance 5 (25 <
    // 25) and passes at 6 (25 < 36).
    return dx * dx + dz * dz < distance * distance;
}

void ProximityChecker::onStartServer() {
    waitTime = drawPeriod();
    // A player who joins sees this object only after its next check.
    joined_ = Network::clientJoined().subscribe(this, [this](ConnectionId c) {
        if (identity() && isSpawned()) identity()->setObserver(c, false);
    });
    startRoutine(checkRoutine(), "proximity");
}

Routine ProximityChecker::checkRoutine() {
    for (;;) {
        updateProximityToPlayers();
        if (needsUpdating) {
            rebuildObservers();
            needsUpdating = false;
        }
        co_await seconds(waitTime);
    }
}

void ProximityChecker::updateProximityToPlayers() {
    playersObserving.clear();
    // Set before the early return, so without a nav mesh the routine still rebuilds, and the empty
    // list switches every connection off.
    needsUpdating = true;
    const NetworkNavMesh* players = NetworkNavMesh::nav;
    if (!players) return;
    const float distance = players->animalDistance;
    for (std::size_t i = 0; i < players->charsConnected.size(); ++i) {
        // Entry i of both lists must belong to the same player, so the lists have to stay equally
        // long.
        const Ref<NetworkIdentity>& net = players->charNetConn[i];
        const Ref<Object>& character = players->charsConnected[i];
        if (!net || !character) continue;
        if (isAlwaysVisible || isNear(character->position(), object().position(), distance))
            playersObserving.push_back(net->owner());
    }
}

void ProximityChecker::rebuildObservers() {
    NetworkIdentity* own = identity();
    if (!own || !own->isServer()) return;
    for (ConnectionId c : Network::connections())
        own->setObserver(c, std::find(playersObserving.begin(), playersObserving.end(), c) != playersObserving.end());
}

void ProximityChecker::AddPlayerObservingForOneFrame(ConnectionId connection) {
    if (std::find(playersObserving.begin(), playersObserving.end(), connection) == playersObserving.end()) {
        playersObserving.push_back(connection);
        needsUpdating = true;
    }
    rebuildObservers();
}

void ProximityChecker::onStopNetwork() {
    if (joined_) Network::clientJoined().unsubscribe(joined_);
    joined_ = 0;
    stopRoutines("proximity");
    if (!isServer()) return;
    // Emptying the list first makes the rebuild withdraw the object from every connection.
    playersObserving.clear();
    rebuildObservers();
    needsUpdating = false;
}

REGISTER_BEHAVIOUR(ProximityChecker)

} // namespace fm
