/*
 * Brings a live resident into play and takes it out again. On the host, onStartServer detaches the
 * navigation agent from the body and starts startNPC, which waits for walkable ground, sets agent
 * and body on it, waits for the map agent and then launches the NPCWonder and NpcTask loops. A
 * peer that is not the host destroys its agent in onStartClient and keeps the body alone.
 * onDisable stops the routines and the subscription of the host start, and onDestroy removes the
 * detached agent.
 */
#include "residents/NPCAI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fault.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/NPCIdentity.h"
#include "residents/live/NPCJob.h"
#include "residents/map/NPCMapAgent.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

// This value stands until the first NpcTask starts; each start draws a new one between 0.5 and
// 0.85 seconds for all residents at once.
float NPCAI::npcWait = 1.f;

void NPCAI::onCreate() {
    if (isSign) NPCManager::sign = this;
    myJob = get<NPCJob>();
    myId = get<NPCIdentity>();
}

void NPCAI::onEnable() {
    if (!isSign && myAnim) myAnim->setBool("Grounded", true);
}

void NPCAI::onStart() {
    const vec3 p = object().position();
    // Tiles are 2 units wide and ties go to the even tile: x = 5 gives 2.5 and tile 2, x = 7 gives
    // 3.5 and tile 4.
    roundedX = math::roundHalfEven(p.x * 0.5);
    roundedY = math::roundHalfEven(p.z * 0.5);
    lastPosAnim = p;
    lastRotation = object().rotation();
}

void NPCAI::onDestroy() {
    if (NPCManager::sign.get() == this) NPCManager::sign = {};
    // The agent lives apart from the body on the host; it goes with it.
    if (Object* agent = agentObject(); agent && agent != &object() && !agent->isDescendantOf(&object()))
        agent->destroy();
}

Object* NPCAI::agentObject() const { return myAgent ? &myAgent->object() : nullptr; }

bool NPCAI::agentReady() const {
    NavAgent* agent = myAgent.get();
    return agent && agent->isActiveAndEnabled() && agent->onMesh();
}

void NPCAI::onStartServer() {
    if (isSign) return;
    startedOnHost_ = true;
    doesTask = get<NPCDoesTasks>();
    // A resident that comes back to life keeps following the player its agent followed off scene.
    const std::uint32_t keepFollowing = myManager ? myManager->getFollowingId() : 0;
    // Cleared here and set again at the end, so a kept player id arrives as a change from 0 once
    // the agent and the task component are in place.
    followingNetId = 0;
    talkingTo = 0;
    if (NavAgent* agent = myAgent.get()) {
        agent->updateRotation = true;
        // Detached because hostMovementStep eases the body toward the agent; as a child, the agent
        // would be carried along by each of those moves.
        agent->object().setParent(nullptr, true);
        startRoutine(startNPC(), "startNPC");
    }
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && !listening_) {
        returnAgentsSub_ = sharer->returnAgents.subscribe(this, [this] { despawnOnEvent(); });
        listening_ = true;
    }
    if (keepFollowing != 0) followingNetId = keepFollowing;
    isSitting = false;
}

void NPCAI::onStartClient() {
    if (isSign) return;
    doesTask = get<NPCDoesTasks>();
    lastRotation = object().rotation();
    if (!Network::isHost()) {
        if (Object* agent = agentObject()) agent->destroy();
        myAgent = {};
    }
    // Run by hand because a resident already seated when this peer starts brings no later change
    // to trigger the hook.
    OnSittingChanged(isSitting.get(), isSitting.get());
}

void NPCAI::onDisable() {
    if (!startedOnHost_ || isSign) return;
    // A resident that goes while seated outside gives its place of the seat back on every peer.
    if (isSitting.get() && seatX != -1 && seatY != -1 && WorldManager::isPositionOnMap(seatX, seatY))
        if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && WorldManager::instance()) {
            const int status = WorldManager::instance()->onTileStatusMap(seatX, seatY);
            // This resident's share of the tile status is seatPos, so status 3 with seatPos 1
            // leaves 2; the clamp keeps a status that is already lower from going negative.
            sharer->RpcGetUp(std::clamp(status - seatPos, 0, 3), seatX, seatY, -1, -1);
        }
    stopAllRoutines();
    if (NavAgent* agent = myAgent.get()) agent->setEnabled(false);
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && listening_)
        sharer->returnAgents.unsubscribe(returnAgentsSub_);
    listening_ = false;
}

Routine NPCAI::startNPC() {
    NavAgent* agent = myAgent.get();
    if (!agent) co_return;
    agent->updateRotation = true;
    co_await seconds(0.1);
    vec3 found{0};
    // Searches again each frame from the body's current position, so the resident waits here for
    // as long as no walkable ground lies within 4 units.
    while (!Navigation::nearestPoint(object().position(), 4.f, found, myAgent ? myAgent->areaMask : ~0u))
        co_await nextFrame();
    if (!myAgent) co_return;
    myAgent->object().setPosition(found);
    myAgent->setEnabled(true);
    myAgent->warp(found);
    while (myAgent && !myAgent->onMesh()) co_await nextFrame();
    if (!myAgent) co_return;
    object().setPositionAndRotation(myAgent->object().position(), myAgent->object().rotation());
    const float dx = Random::range(-12.f, 12.f);
    const float dz = Random::range(-12.f, 12.f);
    myAgent->setDestination(object().position() + vec3(dx, 0, dz));
    myAgent->isStopped = false;
    if (!object().activeInHierarchy()) co_return;
    // Both loops start only after this, since NpcTask takes its destinations from the map agent
    // and isInside answers true without one.
    while (!myManager) {
        myManager = NPCManager::getNPCMapAgentForNPC(NPCNo);
        if (!myManager) co_await nextFrame();
    }
    startRoutine(NPCWonder(), "NPCWonder");
    startRoutine(NpcTask(), "NpcTask");
}

void NPCAI::moveSpawnSpot(vec3 newSpawnPos) {
    // Ends the running NPCWonder and NpcTask, which startNPC would otherwise start a second time.
    stopAllRoutines();
    if (NavAgent* agent = myAgent.get()) {
        agent->setEnabled(false);
        agent->object().setPosition(newSpawnPos);
    }
    object().setPosition(newSpawnPos);
    startRoutine(startNPC(), "startNPC");
}

bool NPCAI::isInside() const { return !myManager || myManager->isAtWork() || myManager->isInsideABuilding(); }

bool NPCAI::isAtWork() const { return myJob && myJob->atWork.get(); }

void NPCAI::despawnOnEvent() {
    if (isActiveAndEnabled() && !isInside() && NetworkNavMesh::nav) NetworkNavMesh::nav->UnSpawnNPCOnTile(*this);
}

bool NPCAI::IsValidConversationTargetForAnyPlayer() const {
    if (isSign) return true;
    if (followingNetId.get() != 0) return false;
    if (talkingTo.get() == 0) return true;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    return local && local->netId() == talkingTo.get();
}

bool NPCAI::canBeTalkedToFollowing() const {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    return local && followingNetId.get() != 0 && local->netId() == followingNetId.get();
}

void NPCAI::playingTalkingAnimation(bool isTalking) {
    if (isSign) return;
    // The typewriter calls this with true for every letter, so the offset is drawn only when
    // talking begins; a draw per call would make the animation jump throughout a line.
    if (isTalking && !talkingAnimationOn && myAnim) myAnim->setFloat("TalkingOffset", Random::range(0.f, 1.f));
    talkingAnimationOn = isTalking;
    if (myAnim) myAnim->setBool("Talking", isTalking);
}

REGISTER_BEHAVIOUR(NPCAI)

} // namespace fm
