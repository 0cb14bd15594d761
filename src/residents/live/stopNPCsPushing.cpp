/*
 * Decides on the host which of two residents facing each other waits and which walks on. A halt
 * stops the agent and raises the obstacle object together, and a countdown or a change in the
 * situation ends it. A halt asked for through stopSelf is kept apart by stoppedSelf, so the checks
 * do not end it.
 */
#include "residents/live/stopNPCsPushing.h"

#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/net/Network.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "residents/NPCAI.h"
#include "residents/live/NPCDoesTasks.h"

namespace fm {

void stopNPCsPushing::onEnable() {
    if (!Network::isHost()) return;
    stoppingFor = {};
    isStopped = false;
    stoppedSelf = false;
    // The obstacle raised while waiting is for the others to go round, not for this resident to flee.
    if (myAgent && myObsticles) myAgent->ownObstacle.reset(myObsticles->get<NavObstacle>());
    startRoutine(checkLoop(), "keepApart");
}

Routine stopNPCsPushing::checkLoop() {
    for (;;) {
        co_await seconds(1);
        check();
    }
}

// The agent is touched only while it is enabled and on the mesh, but the obstacle is switched
// either way.
void stopNPCsPushing::halt(bool on) {
    NavAgent* agent = myAgent.get();
    if (agent && agent->isActiveAndEnabled() && agent->onMesh()) agent->isStopped = on;
    if (myObsticles) myObsticles->setActive(on);
}

void stopNPCsPushing::stopNPC(stopNPCsPushing& stoppedfor) {
    stoppingFor = &stoppedfor;
    // Counts checks, which come a second apart: a draw of 7 releases the resident at the seventh
    // check at the latest.
    checkCount = Random::range(7, 10);
    isStopped = true;
    halt(true);
}

void stopNPCsPushing::startNPC() {
    stoppingFor = {};
    isStopped = false;
    halt(false);
}

void stopNPCsPushing::stopSelf() {
    stoppingFor = {};
    stoppedSelf = true;
    isStopped = true;
    halt(true);
}

void stopNPCsPushing::startSelf() {
    stoppingFor = {};
    stoppedSelf = false;
    isStopped = false;
    halt(false);
}

void stopNPCsPushing::recalculatePath() {
    NavAgent* agent = myAgent.get();
    if (!agent || !agent->isActiveAndEnabled() || !agent->isStopped || !agent->onMesh()) return;
    const vec3 destination = agent->destination();
    agent->resetPath();
    agent->setDestination(destination);
}

bool stopNPCsPushing::hasTask() const { return myAi && myAi->doesTask && myAi->doesTask->hasTask; }

bool stopNPCsPushing::agentHasPath() const { return myAgent && myAgent->hasPath(); }

// The ray starts one unit above the resident's position. The hit may be on a child object, so the
// component is looked up on its root; hitting this resident itself counts as nobody.
stopNPCsPushing* stopNPCsPushing::residentAhead() const {
    RaycastHit hit;
    const Object& me = object();
    if (!Physics::raycast(me.position() + vec3(0, 1, 0), me.forward(), hit, 2.5f, npcLayer, Triggers::Hit))
        return nullptr;
    if (!hit.object) return nullptr;
    Object* root = hit.object->root();
    stopNPCsPushing* other = root ? root->get<stopNPCsPushing>() : nullptr;
    return other == this ? nullptr : other;
}

void stopNPCsPushing::check() {
    if (stoppedSelf) return;
    if (isStopped) {
        --checkCount;
        const stopNPCsPushing* other = stoppingFor.get();
        const bool scared = myAi && myAi->doesTask && myAi->doesTask->isScared.get();
        // Waiting ends early when this resident is scared, or when the other is gone, has halted
        // itself or is no longer straight ahead.
        if (checkCount < 1 || scared || !other || other->isStopped || residentAhead() != other) startNPC();
        return;
    }
    stopNPCsPushing* other = residentAhead();
    // A resident that has already halted is an obstacle to walk round, so halting here as well
    // would block both.
    if (!other || other->isStopped) return;
    // The one with a task walks on. If both or neither have one, this resident goes first only
    // when it has a path and the other has none; otherwise it waits. Two residents with tasks and
    // paths therefore halt the one whose check ran first.
    const bool mine = hasTask(), theirs = other->hasTask();
    if (mine && !theirs) {
        other->stopNPC(*this);
        recalculatePath();
    } else if (!mine && theirs) {
        stopNPC(*other);
        other->recalculatePath();
    } else if (agentHasPath() && !other->agentHasPath()) {
        other->stopNPC(*this);
        recalculatePath();
    } else {
        stopNPC(*other);
        other->recalculatePath();
    }
}

REGISTER_BEHAVIOUR(stopNPCsPushing)

} // namespace fm
