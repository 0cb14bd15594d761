// Entering and leaving buildings: a live resident near the door of the building it wants is warped
// inside, and near the inside point of one it is done with, out again (or handed back off scene when
// the door has no walkable ground outside); an off-scene resident reaching its building shows up inside.
#include "engine/navigation/NavAgent.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/map/NPCMapAgent.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"

namespace fm {

namespace {

// Without a clock the resident counts as being on the island.
bool awayFromIsland() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    return clock && (clock->underGround.get() || clock->offIsland.get());
}

// The body takes the agent object's position after the warp, not the requested point, so the two
// stay together even if the warp lands slightly elsewhere.
void placeOn(NPCAI& npc, vec3 point) {
    if (NavAgent* agent = npc.myAgent.get()) agent->warp(point);
    npc.object().setPosition(npc.agentObject() ? npc.agentObject()->position() : point);
}

} // namespace

// A null npc means the resident is off scene, so its map agent's position is used; otherwise the
// live body is measured against the doors. At most one door is used per call.
void npcDesire::checkIfComplete(NPCAI* npc) {
    if (!npc) {
        NPCBuildingDoors* wanted = wantToWalkInto.get();
        // Arrival on the map is generous: 5 units from desiredPos or nearer counts, and the
        // resident then appears at the inside point.
        if (wanted && myMapAgent && glm::distance(myMapAgent->currentPosition, desiredPos) <= 5 && wanted->inside) {
            lastWalkedInto = wanted;
            if (NetworkNavMesh::nav)
                NetworkNavMesh::nav->SpawnAnNPCFromMapToPlaceInBuilding(npcId, wanted->inside->position());
            insideCheckTimer = 0;
        }
        return;
    }
    NPCBuildingDoors* last = lastWalkedInto.get();
    // After a reset to 0, ten calls only count up and the eleventh is the first to test height,
    // which gives a warp time to settle. An agent more than 10 units above or below the inside
    // point is no longer in that building, so both doors are forgotten and the door checks wait
    // for the next call.
    if (insideCheckTimer <= 9) {
        ++insideCheckTimer;
    } else if (last && last->inside && npc->agentObject() &&
               std::abs(npc->agentObject()->position().y - last->inside->position().y) > 10) {
        lastWalkedInto = {};
        wantToWalkInto = {};
        return;
    }
    last = lastWalkedInto.get();
    NPCBuildingDoors* wanted = wantToWalkInto.get();
    const vec3 at = npc->object().position();
    // Leaving is tested before entering. The shop floor of the desired location is excepted, so a
    // resident that has reached its goal is not sent out again, and a conversation holds it in
    // place.
    if (last && last != TownManager::shopFloor(index(desiredLocation)) && npc->talkingTo.get() == 0 && last->inside &&
        glm::distance(at, last->inside->position()) < 1.5f) {
        leaveBuilding(*npc);
    } else if (wanted && wanted != last && npc->talkingTo.get() == 0 && wanted->outside &&
               glm::distance(at, wanted->outside->position()) < 2.f) {
        // The test against the last building keeps a resident from entering again the one it is
        // already recorded in.
        enterBuilding(*npc);
    }
}

// Expects lastWalkedInto to be set, as checkIfComplete has made sure.
void npcDesire::leaveBuilding(NPCAI& npc) {
    NPCBuildingDoors* last = lastWalkedInto.get();
    insideCheckTimer = 0;
    // A building with no outside point uses the resident's own position, and the test below then
    // always takes the off-scene branch.
    const vec3 outside = last->outside ? last->outside->position() : npc.object().position();
    if (!awayFromIsland() && last->outside && npc.checkPositionIsOnNavmesh(outside)) {
        if (NPCManager::manage) NPCManager::manage->checkForNPCsInTheWayAndMakeThemMove(*last->outside);
        placeOn(npc, outside);
    } else {
        // The agent is switched off and both objects are moved before the hand-over, so the
        // resident already stands at the outside point when it is taken off scene.
        if (NavAgent* agent = npc.myAgent.get()) agent->setEnabled(false);
        if (Object* agentObject = npc.agentObject()) agentObject->setPosition(outside);
        npc.object().setPosition(outside);
        if (NetworkNavMesh::nav) NetworkNavMesh::nav->UnSpawnNPCOnTile(npc);
    }
    lastWalkedInto = {};
    // Runs last, when lastWalkedInto already says that the resident is in no building.
    setWantToWalkInto();
}

void npcDesire::enterBuilding(NPCAI& npc) {
    NPCBuildingDoors* wanted = wantToWalkInto.get();
    insideCheckTimer = 0;
    // With no inside point both door references stay as they were, so a later call near the door
    // tries again.
    if (!wanted->inside) return;
    // Others are asked to move before the warp, so that the arrival point can clear.
    if (NPCManager::manage) NPCManager::manage->checkForNPCsInTheWayAndMakeThemMove(*wanted->inside);
    placeOn(npc, wanted->inside->position());
    lastWalkedInto = wanted;
    setWantToWalkInto();
}

// Puts the resident inside at once, with no test of distance or conversation.
void npcDesire::warpNpcToDesiredPos(NPCAI* npc) {
    NPCBuildingDoors* wanted = wantToWalkInto.get();
    if (!npc || !wanted || !wanted->inside) return;
    NavAgent* agent = npc->myAgent.get();
    const Object& inside = *wanted->inside;
    if (agent) agent->warp(inside.position());
    // A ready agent walks on 2.5 units in the inside point's forward direction, which takes it off
    // the arrival spot; one that is not ready has its object placed by hand.
    if (agent && npc->agentReady())
        agent->setDestination(inside.position() + inside.forward() * 2.5f);
    else if (Object* agentObject = npc->agentObject())
        agentObject->setPosition(inside.position());
    npc->object().setPosition(npc->agentObject() ? npc->agentObject()->position() : inside.position());
    lastWalkedInto = wanted;
}

} // namespace fm
