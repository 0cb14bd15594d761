// NPCDoesTasks, sitting down: a resident that reached a bench takes a free place of it for 45 to 60
// seconds (a seat inside a building's floor for longer, where it may chat with a seated neighbour) and
// gives it back when it gets up. Every peer sees the place taken through the resident's sitting calls.
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "residents/NPCAI.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/stopNPCsPushing.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {

using Task = NPCDoesTasks::typeOfTask;

ivec2 tileUnder(vec3 p) { return {static_cast<int>(p.x) / 2, static_cast<int>(p.z) / 2}; }

/// Glides the seated body onto its place.
void settleOnto(Object& body, vec3 at, quat facing) {
    const float k = std::min(1.f, Time::delta() * 8.f);
    body.setPosition(body.position() + (at - body.position()) * k);
    body.setRotation(glm::slerp(body.rotation(), facing, std::clamp(Time::delta() * 8.f, 0.f, 1.f)));
}

} // namespace

int NPCDoesTasks::getRandomSeatPosition(vec3 seatPos) {
    const WorldManager* world = WorldManager::instance();
    const ivec2 tile = tileUnder(seatPos);
    const int status =
        world && WorldManager::isPositionOnMap(tile.x, tile.y) ? world->onTileStatusMap(tile.x, tile.y) : 0;
    if (status == 0) return Random::range(1, 3);
    return status == 1 ? 2 : 1;
}

Routine NPCDoesTasks::sitDownInSeat() {
    WorldManager* world = WorldManager::instance();
    if (!world || !myAi || world->isSeatTaken(taskPosition, -1)) {
        currentTask = Task::None;
        hasTask = false;
        co_return;
    }
    const ivec2 tile = tileUnder(taskPosition);
    const int seatSpace = world->seatPlaces(tile.x, tile.y) >= 2 ? getRandomSeatPosition(taskPosition) : 1;
    const vec3 sittingPosition = world->seatPointPosition(tile.x, tile.y, seatSpace);
    const quat sittingRotation = world->seatFacing(tile.x, tile.y);
    if (world->isSeatTaken(taskPosition, seatSpace)) {
        currentTask = Task::None;
        hasTask = false;
        co_return;
    }
    // The spot in front of the place, where the resident turns to sit.
    const vec3 inFront = sittingPosition + (sittingRotation * vec3(0, 0, 1)) * 2.f;
    const vec3 walkToSitDownPos = myAi->getClosestPosOnNavMesh(inFront);
    bool madeItToSeat = agentReady() && myAi->myAgent->setDestination(walkToSitDownPos);
    while (madeItToSeat && myAi && glm::distance(object().position(), walkToSitDownPos) > 2 &&
           !world->isSeatTaken(taskPosition, seatSpace)) {
        if (!isFree() || !myAi->canStillReachTaskLocation(walkToSitDownPos)) madeItToSeat = false;
        if (madeItToSeat) co_await nextFrame();
    }
    if (!myAi || !madeItToSeat || world->isSeatTaken(taskPosition, seatSpace) || !isFree()) {
        currentTask = Task::None;
        hasTask = false;
        co_return;
    }
    stopAgent(true);
    if (auto* pushing = get<stopNPCsPushing>()) pushing->stopSelf();
    myAi->SitDownOutside(seatSpace, tile.x, tile.y);
    for (float sittingTime = Random::range(45.f, 60.f); sittingTime > 0 && myAi && isFree();) {
        settleOnto(object(), sittingPosition, sittingRotation);
        if (returnClosestEnemy(1)) sittingTime = 0;
        if (!isTalking()) sittingTime -= Time::delta();
        co_await nextFrame();
    }
    if (myAi) {
        if (NavAgent* agent = myAi->myAgent.get()) agent->warp(walkToSitDownPos);
        myAi->StandUpOutside(seatSpace, tile.x, tile.y);
    }
    stopAgent(false);
    if (auto* pushing = get<stopNPCsPushing>()) pushing->startSelf();
    co_await seconds(taskGap);
    currentTask = Task::None;
    hasTask = false;
}

void NPCDoesTasks::lookForSomeoneToTalkToWhileSittingDown() {
    const std::vector<Collider*> near = Physics::overlapSphere(object().position(), 5, talkToLayer);
    if (near.empty()) return;
    Collider* pick = near[static_cast<std::size_t>(Random::range(0, static_cast<int>(near.size())))];
    if (pick->object().root() == object().root()) return;
    NPCAI* other = pick->object().getInParents<NPCAI>();
    wantsToTalkTo = other && other->talkingTo.get() == 0 && other->isSitting.get() ? other : nullptr;
}

Routine NPCDoesTasks::sitDownOnInsideSeat() {
    // The food shop's seats and their taken flags come with the shop itself; until then a resident
    // inside takes an indoor place as a spot to stand a while, never a seat.
    InteriorLocationOfInterest* place = interiorPointOfInterest;
    if (!myAi || !place || !place->position || place->seatId >= 0) {
        currentTask = Task::None;
        hasTask = false;
        co_return;
    }
    const vec3 walkToSitDownPos = myAi->getClosestPosOnNavMesh(place->position->position());
    bool madeIt = agentReady() && myAi->myAgent->setDestination(walkToSitDownPos);
    while (madeIt && myAi && glm::distance(object().position(), walkToSitDownPos) > 2.5f) {
        if (!isFree()) madeIt = false;
        if (madeIt) co_await nextFrame();
    }
    co_await seconds(taskGap);
    currentTask = Task::None;
    hasTask = false;
}

} // namespace fm
