// NPCDoesTasks, sitting down: a resident that reached a bench takes a free place of it for 45 to 60
// seconds (a seat of the food shop for two to three minutes, where it may chat with a seated
// neighbour) and gives it back when it gets up. Every peer sees the place taken through the
// resident's sitting calls.
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "residents/NPCAI.h"
#include "residents/bubbles/NpcBubbleTalk.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/stopNPCsPushing.h"
#include "residents/map/NPCMapAgent.h"
#include "trade/foodshop/TuckshopManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {

using Task = NPCDoesTasks::typeOfTask;

// Tiles are two units wide: an x of 7.9 is cut to 7, and 7 / 2 gives tile 3.
ivec2 tileUnder(vec3 p) { return {static_cast<int>(p.x) / 2, static_cast<int>(p.z) / 2}; }

/// Glides the seated body onto its place.
void settleOnto(Object& body, vec3 at, quat facing) {
    // The share of the way covered in one frame, capped at 1 so that a long frame lands on the
    // place and not beyond it: 0.02 seconds gives 0.16, while 0.2 seconds would give 1.6 and
    // becomes 1.
    const float k = std::min(1.f, Time::delta() * 8.f);
    body.setPosition(body.position() + (at - body.position()) * k);
    body.setRotation(glm::slerp(body.rotation(), facing, std::clamp(Time::delta() * 8.f, 0.f, 1.f)));
}

} // namespace

// Places are numbered from 1. A status of 0, also used for a tile off the map, draws 1 or 2; a
// status of 1 gives place 2, and other values give place 1. The answer is no promise that the
// place is free, so sitDownInSeat asks isSeatTaken about it afterwards.
int NPCDoesTasks::getRandomSeatPosition(vec3 seatPos) {
    const WorldManager* world = WorldManager::instance();
    const ivec2 tile = tileUnder(seatPos);
    const int status =
        world && WorldManager::isPositionOnMap(tile.x, tile.y) ? world->onTileStatusMap(tile.x, tile.y) : 0;
    if (status == 0) return Random::range(1, 3);
    return status == 1 ? 2 : 1;
}

// Awaited by walkToTask once the bench is within its seat reach, and keeps that walk waiting until
// the resident is up again. Each early way out clears both currentTask and hasTask, which ends the
// walk on its next pass.
Routine NPCDoesTasks::sitDownInSeat() {
    WorldManager* world = WorldManager::instance();
    if (!world || !myAi || world->isSeatTaken(taskPosition, -1)) {
        currentTask = Task::None;
        hasTask = false;
        co_return;
    }
    const ivec2 tile = tileUnder(taskPosition);
    // A seat with fewer than two places uses place 1 without a draw.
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
    // Kept for the whole sitting, as the resident is also put back here when it gets up.
    const vec3 walkToSitDownPos = myAi->getClosestPosOnNavMesh(inFront);
    // A refused destination skips the walk loop and is turned down by the test after it.
    bool madeItToSeat = agentReady() && myAi->myAgent->setDestination(walkToSitDownPos);
    while (madeItToSeat && myAi && glm::distance(object().position(), walkToSitDownPos) > 2 &&
           !world->isSeatTaken(taskPosition, seatSpace)) {
        // Clearing the flag ends the loop at once, without waiting another frame.
        if (!isFree() || !myAi->canStillReachTaskLocation(walkToSitDownPos)) madeItToSeat = false;
        if (madeItToSeat) co_await nextFrame();
    }
    // The walk loop can end by arriving, by giving up or because someone else took the place, so
    // the reasons are told apart here before anything is claimed.
    if (!myAi || !madeItToSeat || world->isSeatTaken(taskPosition, seatSpace) || !isFree()) {
        currentTask = Task::None;
        hasTask = false;
        co_return;
    }
    // Stopped before the sitting loop, where settleOnto moves the body directly and a walking
    // agent would pull against it.
    stopAgent(true);
    if (auto* pushing = get<stopNPCsPushing>()) pushing->stopSelf();
    myAi->SitDownOutside(seatSpace, tile.x, tile.y);
    for (float sittingTime = Random::range(45.f, 60.f); sittingTime > 0 && myAi && isFree();) {
        settleOnto(object(), sittingPosition, sittingRotation);
        // Ends the sitting when an enemy comes near. The rest of this pass still runs, then the
        // resident gets up in the usual way and walkToTask can start the flight.
        if (returnClosestEnemy(1)) sittingTime = 0;
        // Time spent talking does not count, so a conversation prolongs the stay.
        if (!isTalking()) sittingTime -= Time::delta();
        co_await nextFrame();
    }
    if (myAi) {
        // The body was glided onto the seat by hand, so the agent is set back on the walkable spot
        // before it is let go.
        if (NavAgent* agent = myAi->myAgent.get()) agent->warp(walkToSitDownPos);
        myAi->StandUpOutside(seatSpace, tile.x, tile.y);
    }
    stopAgent(false);
    if (auto* pushing = get<stopNPCsPushing>()) pushing->startSelf();
    co_await seconds(taskGap);
    currentTask = Task::None;
    hasTask = false;
}

// Tries one random collider within 5 units. A neighbour is taken only if it sits and talks to
// nobody; another hit sets wantsToTalkTo to nothing. A failed try costs little, as the sitting
// loop calls again later.
void NPCDoesTasks::lookForSomeoneToTalkToWhileSittingDown() {
    const std::vector<Collider*> near = Physics::overlapSphere(object().position(), 5, talkToLayer);
    if (near.empty()) return;
    Collider* pick = near[static_cast<std::size_t>(Random::range(0, static_cast<int>(near.size())))];
    // The sphere is centred on the resident, so the pick can be one of its own colliders.
    if (pick->object().root() == object().root()) return;
    NPCAI* other = pick->object().getInParents<NPCAI>();
    wantsToTalkTo = other && other->talkingTo.get() == 0 && other->isSitting.get() ? other : nullptr;
}

Routine NPCDoesTasks::sitDownOnInsideSeat() {
    // A place inside is sat on only when it is one of the food shop's seats and that seat is free;
    // any other place is left alone.
    InteriorLocationOfInterest* place = interiorPointOfInterest;
    TuckshopManager* shop = TuckshopManager::manage;
    // The -1 for a missing place is not looked up in the shop, because the test below stops at the
    // missing place first.
    const int seatId = place ? place->seatId : -1;
    if (!myAi || !place || !place->position || !shop || shop->isSeatTaken(seatId)) {
        currentTask = Task::None;
        hasTask = false;
        co_return;
    }
    // Held as a reference because the seat point may go away during the walk or the stay.
    const Ref<Object> seatPoint = place->position;
    const vec3 walkToSitDownPos = myAi->getClosestPosOnNavMesh(seatPoint->position());
    bool madeItToSeat = agentReady() && myAi->myAgent->setDestination(walkToSitDownPos);
    while (madeItToSeat && myAi && glm::distance(object().position(), walkToSitDownPos) > 2.5f &&
           !shop->isSeatTaken(seatId)) {
        // A seat it cannot get to is given up, as outdoors, or it would walk on the spot for ever.
        if (!isFree() || !myAi->canStillReachTaskLocation(walkToSitDownPos)) madeItToSeat = false;
        if (madeItToSeat) co_await nextFrame();
    }
    if (!myAi || !seatPoint || !madeItToSeat || shop->isSeatTaken(seatId) || !isFree()) {
        currentTask = Task::None;
        hasTask = false;
        co_return;
    }
    stopAgent(true);
    if (auto* pushing = get<stopNPCsPushing>()) pushing->stopSelf();
    myAi->SitDownInside();
    shop->sitInSeat(seatId);
    // Remembered outside the routine, so that leaveSeat can give the seat back when this routine
    // does not reach its end. A value of -1 means no seat is held.
    heldShopSeat_ = seatId;
    // State of the chat: 0 means nothing is claimed, between 0 and 2 the two are chatting, and
    // from 2 on the next pass lets the claims go and sets it back to 0.
    float talkTimer = 0;
    for (float sittingTime = Random::range(120.f, 180.f); sittingTime > 0 && myAi && isFree();) {
        if (seatPoint) settleOnto(object(), seatPoint->position(), seatPoint->rotation());
        if (!isTalking()) sittingTime -= Time::delta();
        // One chance in 220 on each frame without a partner, about every 3.7 seconds at 60 frames
        // a second.
        if (!wantsToTalkTo && Random::range(0, 220) == 2) lookForSomeoneToTalkToWhileSittingDown();
        NPCAI* partner = wantsToTalkTo.get();
        const bool partnerFree =
            partner && partner->isSitting.get() && partner->myManager && partner->myManager->checkIfNPCIsFree();
        if (partnerFree && talkTimer < 2) {
            // The two claim each other together, and chat a moment in bubbles.
            if (talkTimer == 0) {
                // Both must be unclaimed, and both are claimed with no suspension in between, so
                // no other routine sees half a pair.
                if (!isTalking() && partner->talkingTo.get() == 0) {
                    partner->talkingTo = myAi->netId();
                    myAi->talkingTo = partner->netId();
                    talkTimer += Time::delta();
                }
            } else {
                talkTimer += Time::delta();
                // One chance in 120 a frame to start the bubbles. Setting the timer to 2 then ends
                // the claim on the next pass; without a hit the chat runs out after two seconds.
                if (Random::range(0, 120) == 25) {
                    if (NpcBubbleTalk* bubbles = NpcBubbleTalk::forResident(myAi->NPCNo))
                        bubbles->startRoutine(bubbles->startRandomConvo(myAi, partner), "seatedChat");
                    talkTimer = 2;
                }
            }
        } else if (partner) {
            // Reached when the chat is over or when the partner got up or is no longer free.
            releaseSeatedChat(talkTimer);
        }
        co_await nextFrame();
    }
    // The stay can end in the middle of a chat, and the partner would otherwise remain claimed.
    releaseSeatedChat(talkTimer);
    if (myAi)
        if (NavAgent* agent = myAi->myAgent.get()) agent->warp(walkToSitDownPos);
    shop->getUpFromSeat(seatId);
    heldShopSeat_ = -1;
    if (myAi) myAi->StandUpInside();
    stopAgent(false);
    if (auto* pushing = get<stopNPCsPushing>()) pushing->startSelf();
    co_await seconds(taskGap);
    currentTask = Task::None;
    hasTask = false;
}

// Gets the resident up from outside the sitting routines, using heldShopSeat_ and the seat stored
// on the resident in place of their locals. It does nothing when no seat is held, so it can be
// called again.
void NPCDoesTasks::leaveSeat() {
    const bool seated = heldShopSeat_ >= 0 || (myAi && myAi->isSitting.get());
    if (!seated) return;
    // The sitting routine's own timer is out of reach here; this one merely satisfies the call.
    float talkTimer = 0;
    releaseSeatedChat(talkTimer);
    if (heldShopSeat_ >= 0 && TuckshopManager::manage) TuckshopManager::manage->getUpFromSeat(heldShopSeat_);
    heldShopSeat_ = -1;
    if (myAi && myAi->isSitting.get()) {
        // A stored tile tells a bench outdoors from a seat inside, where the coordinates are -1.
        if (myAi->seatX != -1 && myAi->seatY != -1)
            myAi->StandUpOutside(myAi->seatPos, myAi->seatX, myAi->seatY);
        else
            myAi->StandUpInside();
    }
    if (auto* pushing = get<stopNPCsPushing>()) pushing->startSelf();
    if (holdsAgent_) stopAgent(false);
}

void NPCDoesTasks::releaseSeatedChat(float& talkTimer) {
    // Only the claims that still name the other are let go: either may have been claimed since.
    NPCAI* partner = wantsToTalkTo.get();
    if (partner && myAi && partner->talkingTo.get() == myAi->netId()) partner->talkingTo = 0;
    if (partner && myAi && myAi->talkingTo.get() == partner->netId()) myAi->talkingTo = 0;
    talkTimer = 0;
    wantsToTalkTo = {};
}

} // namespace fm
