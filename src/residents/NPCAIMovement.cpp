// The live resident's movement on the host (following its agent, the talker and the followed player;
// gates, swimming, pace, the talk guard) and, on every peer, its walk animation and footing.
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Physics.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "residents/NPCAI.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/NPCJob.h"
#include "residents/map/NPCMapAgent.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {

ivec2 truncatedTile(vec3 p) { return {math::truncate(p.x) / 2, math::truncate(p.z) / 2}; }

/// How far apart two points stand across the floor. The walking surface lies a little above a room's
/// authored floor, so a keeper at its counter spot is never within reach of the spot counted in 3-D.
float acrossTheFloor(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

// Asks about the corner tile of the chunk: with a chunk size of 10, tile 27 becomes 20. Without a
// NetworkNavMesh nothing counts as outside, so no resident is handed over on its account.
bool chunkOutsideArea(ivec2 tile) {
    const NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (!nav) return false;
    const int size = nav->chunkSize > 0 ? nav->chunkSize : 10;
    return nav->doesPositionNeedNavChunk(tile.x / size * size, tile.y / size * size);
}

bool awayFromIsland() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    return clock && (clock->underGround.get() || clock->offIsland.get());
}

vec3 directionTo(vec3 from, vec3 to) {
    const vec3 d = to - from;
    return glm::length(d) > 1e-5f ? glm::normalize(d) : vec3(0);
}

} // namespace

void NPCAI::setAgentSpeed(float speed) {
    if (myAgent) myAgent->speed = speed;
}

// Swimming needs a water tile whose ground lies below 0 and a height between -10 and 1, so a
// resident crossing at height 1 or more above the water still walks.
bool NPCAI::swimmingHere(vec3 at) const {
    const WorldManager* world = WorldManager::instance();
    const int x = math::roundHalfEven(at.x * 0.5), y = math::roundHalfEven(at.z * 0.5);
    if (!world || !WorldManager::isPositionOnMap(x, y)) return false;
    return at.y > -10 && at.y < 1 && world->waterMap(x, y) && world->heightMap(x, y) < 0;
}

void NPCAI::onFrame() {
    if (isSign) return;
    if (firstFrame_) {
        firstFrame_ = false;
        const vec3 p = object().position();
        roundedX = math::roundHalfEven(p.x * 0.5);
        roundedY = math::roundHalfEven(p.z * 0.5);
    }
    if (Network::isHost() && startedOnHost_) hostMovementStep();
}

// Runs after hostMovementStep has moved the body, so the animation measures this frame's motion. A
// seated resident skips the ground snap, which would otherwise pull it toward the ground under its
// seat.
void NPCAI::onLateFrame() {
    if (isSign) return;
    animationStep();
    if (!isSitting.get()) groundSnap();
}

void NPCAI::hostMovementStep() {
    const vec3 body = object().position();
    roundedX = math::roundHalfEven(body.x * 0.5);
    roundedY = math::roundHalfEven(body.z * 0.5);
    NavAgent* agent = myAgent.get();
    if (!agent || !agent->enabled()) {
        if (myAnim) myAnim->setBool("Grounded", true);
        return;
    }
    // Follow steering.
    if (talkingTo.get() == 0 && following && !(doesTask && doesTask->hasTask)) {
        const Object& player = *following;
        // Beyond 4 units the agent is sent every frame to a spot 2 units behind the player. On
        // coming within 4 it gets one last destination a step ahead, and isCloseEnoughToFollowing
        // keeps that from being repeated until the player draws away again.
        if (glm::distance(player.position(), body) > 4.f) {
            if (agentReady()) agent->setDestination(player.position() - 2.f * player.forward());
            isCloseEnoughToFollowing = false;
        } else if (!isCloseEnoughToFollowing) {
            isCloseEnoughToFollowing = true;
            if (agentReady()) agent->setDestination(body + object().forward());
        }
    }
    if (!agentReady()) return;
    const WorldManager* world = WorldManager::instance();
    // Gates open for a resident under way.
    if (world && !checkIfHasArrivedAtDestination() && !gateRoutine.running() &&
        WorldManager::isPositionOnMap(roundedX, roundedY)) {
        // A gate counts as shut at status 0. The running gateRoutine in the test above keeps the
        // opening from being sent again each frame while the resident stands on the tile.
        const int id = world->onTileMap(roundedX, roundedY);
        const TileObjectSettings* rules = id >= 1 ? world->settingsOf(id) : nullptr;
        if (rules && rules->isGate && world->onTileStatusMap(roundedX, roundedY) == 0)
            gateRoutine = startRoutine(openGateAndThenClose(roundedX, roundedY), "gate");
    }
    if (!isSitting.get()) {
        vec3 target = agent->object().position();
        if (swimmingHere(target)) {
            target.y = -0.35f;
            if (!inWater) {
                setAgentSpeed(float(baseSpeed) / 1.5f);
                inWater = true;
                if (doesTask) doesTask->inWater = true;
            }
        } else {
            if (inWater) {
                // The pace step further down passes over followers, so their speed has to be
                // restored here: a base of 3 gives 8.4.
                setAgentSpeed(following ? 2.8f * float(baseSpeed) : float(baseSpeed));
                inWater = false;
                if (doesTask) doesTask->inWater = false;
            }
            if (CameraController::control && CameraController::control->IsCloseToCamera(body)) {
                RaycastHit hit;
                if (Physics::raycast(agent->object().position() + vec3(0, 1, 0), vec3(0, -1, 0), hit, 2.f, jumpLayers))
                    target.y = hit.point.y;
            }
        }
        // Facing the talker.
        if (talkingToTransform &&
            (checkIfHasArrivedAtDestination() || glm::distance(body, talkingToTransform->position()) <= 2.5f)) {
            // A destination at the body's own position halts the walk, so the resident stays put
            // while it turns to the talker.
            if (agent->remainingDistance() > 1) agent->setDestination(body);
            characterTurnsToLookAtTalkingTo();
        }
        // The share of the gap closed per frame: a step of 0.02 gives 0.16, so 1 unit shrinks to
        // 0.84. The clamp keeps a long step from overshooting the agent.
        const float k = std::clamp(Time::fixedDelta() * 8.f, 0.f, 1.f);
        object().setPosition(body + (target - body) * k);
        // Skipped during a talk, since the agent's rotation would undo the turn made just above.
        if (!talkingToTransform) object().setRotation(agent->object().rotation());
        // Pace on land (water keeps its own pace).
        if (!following && !inWater) {
            const bool hurry = (myJob && myJob->isRunningLate()) ||
                               (doesTask && (doesTask->isScared.get() || doesTask->IsFlyingKite()));
            setAgentSpeed(hurry ? float(baseSpeed) * 2.8f : float(baseSpeed));
        }
    }
    // Talk guard: a talker who is gone or far away ends the talk, and is told so.
    if (talkingTo.get() != 0) {
        const bool gone = !talkingToTransform;
        if (gone || glm::distance(talkingToTransform->position(), object().position()) > 30.f) {
            if (!gone)
                if (CharMovement* player = talkingToTransform->getInParents<CharMovement>())
                    player->isCurrentlyTalking = false;
            talkingTo = 0;
        }
    }
}

// Speed comes from how far the body moved since the last frame, so a peer without an agent
// animates the same way as the host.
void NPCAI::animationStep() {
    const float dt = Time::delta();
    const vec3 p = object().position();
    float speed = dt > 0 ? glm::distance(p, lastPosAnim) / dt : glm::distance(p, lastPosAnim);
    const float turned = glm::degrees(glm::angle(glm::normalize(object().rotation() * glm::inverse(lastRotation))));
    // A turn of 359 degrees counts as 1. Turning more than 0.2 degrees while moving slower than
    // 0.3 units a second is given a speed of 2.5, so WalkSpeed rises toward 0.83 for a resident
    // turning on the spot.
    if (speed / 6.f * 2.f < 0.1f && std::min(turned, 360.f - turned) > 0.2f) speed = 2.5f;
    // A jump of 4 units or more within a frame is taken as a relocation, not a walk; without this
    // test the huge speed would show as a burst of running.
    if (glm::distance(p, lastPosAnim) >= 4.f)
        travelSpeed = 0;
    else
        travelSpeed += (speed - travelSpeed) * std::clamp(dt * (speed > 0.15f ? 6.f : 3.f), 0.f, 1.f);
    if (myAnim) {
        myAnim->setBool("Swimming", swimmingHere(p));
        myAnim->setFloat("WalkSpeed", travelSpeed / 6.f * 2.f);
    }
    lastPosAnim = p;
    lastRotation = object().rotation();
}

void NPCAI::groundSnap() {
    RaycastHit hit;
    const vec3 p = object().position();
    if (jumpLayers == 0 || swimmingHere(p)) return;
    if (Physics::raycast(p + vec3(0, 1, 0), vec3(0, -1, 0), hit, 2.f, jumpLayers)) {
        vec3 q = p;
        q.y += (hit.point.y - p.y) * std::clamp(2.f * Time::delta(), 0.f, 1.f);
        object().setPosition(q);
    }
}

// Under way means a complete path with more than stoppingDistance + 1 left: with a
// stoppingDistance of 1, 2 units away is already arrived. No path, or one that cannot reach its
// end, also answers true, which frees NpcTask to send the agent somewhere else.
bool NPCAI::checkIfHasArrivedAtDestination() const {
    const NavAgent* agent = myAgent.get();
    if (!agent || !agent->enabled() || !agent->onMesh() || !agent->hasPath()) return true;
    if (agent->stoppingDistance >= agent->remainingDistance() - 1 && agent->pathStatus() != NavPathStatus::Partial)
        return true;
    return agent->pathStatus() != NavPathStatus::Complete;
}

Routine NPCAI::NpcTask() {
    npcWait = Random::range(0.5f, 0.85f);
    int cyclesBeforeRetry = 0;
    co_await seconds(npcWait);
    for (;;) {
        if (!myManager) log::warn("NPC has no Manager");
        if (followingNetId.get() == 0 && talkingTo.get() == 0 && agentReady() && myManager) {
            if (myJob) myJob->atWork = myManager->isAtWork();
            const vec3 wanted = myManager->getPositionForLiveAgent();
            // The zero vector stands for nowhere to be. A resident outdoors that is still walking
            // is left alone for 5 passes, about 2.5 to 4.25 seconds, before the destination is
            // given again.
            if (!sameSpot(wanted, vec3(0)) &&
                (isInside() || checkIfHasArrivedAtDestination() || cyclesBeforeRetry >= 5)) {
                cyclesBeforeRetry = 0;
                NavAgent& agent = *myAgent;
                if (!isInside() && chunkOutsideArea(truncatedTile(wanted))) {
                    agent.setDestination(object().position() + directionTo(object().position(), wanted) * 16.f);
                    const vec3 ahead = agent.object().position() + 3.5f * agent.object().forward();
                    const ivec2 t{math::roundHalfEven(ahead.x * 0.5), math::roundHalfEven(ahead.z * 0.5)};
                    // Once the ground 3.5 units ahead of the agent is outside too, the map agent
                    // is told of that point, and the routine ends so that no further orders reach
                    // the agent from here.
                    if (chunkOutsideArea(t)) {
                        myManager->moveOffNavMesh(ahead);
                        co_return;
                    }
                } else if (acrossTheFloor(agent.object().position(), wanted) > std::max(agent.stoppingDistance, 0.3f)) {
                    agent.setDestination(wanted);
                } else if (myManager->hasDesiredRotation()) {
                    startRoutine(turnToWorkRotation(), "workFacing");
                }
            } else if (sameSpot(wanted, vec3(0)) && checkIfHasArrivedAtDestination() &&
                       !(doesTask && doesTask->hasTask) && Random::range(0, 12) == 0) {
                // With nowhere to be, a resident strolls about where it is.
                myAgent->setDestination(getSureRandomPos());
            }
        }
        // Counts passes spent talking or following too, so a long talk leaves the next order free
        // to go out at once.
        ++cyclesBeforeRetry;
        co_await seconds(npcWait);
    }
}

Routine NPCAI::turnToWorkRotation() {
    while (agentReady() && myManager && myManager->hasDesiredRotation()) {
        const vec3 point = myManager->getPositionForLiveAgent();
        // The extra 0.05 over the reach used by NpcTask keeps a resident at the very edge from
        // starting the turn and dropping it again at once.
        if (acrossTheFloor(myAgent->object().position(), point) > std::max(myAgent->stoppingDistance, 0.3f) + 0.05f)
            break;
        Object& a = myAgent->object();
        a.setRotation(
            glm::slerp(a.rotation(), myManager->getDesiredRotation(), std::clamp(2.f * Time::delta(), 0.f, 1.f)));
        // hostMovementStep does not copy the agent's rotation while the resident sits, so the body
        // is turned here as well.
        object().setRotation(a.rotation());
        co_await nextFrame();
    }
}

Routine NPCAI::NPCWonder() {
    for (;;) {
        // Residents inside a building or at work are spared. The request is repeated each frame
        // for as long as the condition holds, and the continue leaves the agent untouched
        // meanwhile.
        if (awayFromIsland() && !isInside()) {
            if (NetworkNavMesh::nav) NetworkNavMesh::nav->UnSpawnNPCOnTile(*this);
            co_await nextFrame();
            continue;
        }
        if (!isInside() && chunkOutsideArea(truncatedTile(object().position()))) {
            if (NetworkNavMesh::nav) NetworkNavMesh::nav->UnSpawnNPCOnTile(*this);
            co_await nextFrame();
            continue;
        }
        if (NavAgent* agent = myAgent.get()) {
            const ivec2 t{roundedX, roundedY};
            const bool near = NetworkNavMesh::nav && NetworkNavMesh::nav->isCloseEnoughToNavChunk(t.x, t.y);
            // Near a nav chunk the agent moves its own object; elsewhere that is switched off and
            // the object is set to the agent's simulated position by hand.
            agent->updatePosition = near;
            if (!near) agent->object().setPosition(agent->nextPosition());
        }
        co_await nextFrame();
    }
}

Routine NPCAI::openGateAndThenClose(int xPos, int yPos) {
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->RpcNPCOpenGate(xPos, yPos, netId());
    for (;;) {
        const vec3 p = object().position();
        const int x = math::roundHalfEven(p.x) / 2, y = math::roundHalfEven(p.z) / 2;
        if (x != xPos || y != yPos) break;
        co_await nextFrame();
    }
    gateRoutine = {};
}

// Answers with the body's own position for no, which getSureRandomPos tests with sameSpot. The 5
// unit search serves the reachability check, while the answer must lie within 1 unit: a point 3
// units from the mesh passes the first search and fails the last.
vec3 NPCAI::checkDestination(vec3 position) {
    const unsigned mask = myAgent ? myAgent->areaMask : ~0u;
    vec3 hit{0};
    const vec3 body = object().position();
    if (!Navigation::nearestPoint(position, 5.f, hit, mask)) return body;
    if (agentReady()) {
        const NavPath path = Navigation::path(myAgent->object().position(), hit, mask);
        if (path.status == NavPathStatus::Partial) return body;
    }
    vec3 close{0};
    return Navigation::nearestPoint(position, 1.f, close, mask) ? close : body;
}

vec3 NPCAI::getSureRandomPos() {
    const vec3 from = agentObject() ? agentObject()->position() : object().position();
    const float u = Random::range(-15.f, 15.f);
    const float v = Random::range(-15.f, 15.f);
    vec3 candidate = checkDestination(from + vec3(u, 0, v));
    for (int tries = 0; tries < 30 && sameSpot(candidate, object().position()); ++tries) {
        const int i = Random::range(-10, 10);
        const int j = Random::range(-10, 10);
        candidate = checkDestination(from + vec3(float(i), 0, float(j)));
    }
    if (!sameSpot(candidate, object().position())) return candidate;
    const int i = Random::range(-10, 10);
    const int j = Random::range(-10, 10);
    // After 31 refused points one more is returned without going through checkDestination, so the
    // caller still gets a destination and the search cannot run on.
    return from + vec3(float(i), 0, float(j));
}

bool NPCAI::checkPositionIsOnNavmesh(vec3 position) const {
    vec3 hit{0};
    return Navigation::nearestPoint(position, 3.f, hit, myAgent ? myAgent->areaMask : ~0u);
}

vec3 NPCAI::getClosestPosOnNavMesh(vec3 position) const {
    vec3 hit{0};
    return Navigation::nearestPoint(position, 2.5f, hit, myAgent ? myAgent->areaMask : ~0u) ? hit : position;
}

bool NPCAI::canStillReachTaskLocation(vec3 taskPos) const {
    if (!myAgent || !myAgent->isActiveAndEnabled()) return false;
    const NavPath path = Navigation::path(myAgent->object().position(), taskPos, myAgent->areaMask);
    return path.status == NavPathStatus::Complete;
}

void NPCAI::RotateAgentTowards(const Object& target) {
    Object* a = agentObject();
    if (!a) return;
    const vec3 d = directionTo(a->position(), target.position());
    if (glm::length(d) < 1e-5f) return;
    const float angular = myAgent ? myAgent->angularSpeed : 120.f;
    a->setRotation(glm::slerp(a->rotation(), math::lookRotation(d), std::clamp(Time::delta() * angular, 0.f, 1.f)));
}

Routine NPCAI::SolveStuck() {
    for (;;) {
        co_await seconds(1);
        if (!agentReady()) continue;
        const vec3 body = object().position();
        // Stuck means having a path yet moving less than 0.1 units since the last look, about a
        // second ago.
        if (!checkIfHasArrivedAtDestination() && glm::distance(body, lastNavPos) < 0.1f) {
            // Read before the detour overwrites it. The agent then heads for 3 seconds to a point
            // up to 8 units off on each axis and is given its old destination back.
            const vec3 remembered = myAgent->destination();
            const float u = Random::range(-8.f, 8.f);
            const float v = Random::range(-8.f, 8.f);
            myAgent->setDestination(body + object().forward() + vec3(u, 0, v));
            co_await seconds(3);
            if (!myAgent) co_return;
            myAgent->resetPath();
            myAgent->setDestination(remembered);
        }
        lastNavPos = object().position();
    }
}

} // namespace fm
