// A live resident's talking, following and sitting: the synchronised state's hooks on every peer, the
// talk entry points on the talking player's peer and the host's checked answers to players' commands.
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "looks/face/EyesScript.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/NPCJob.h"
#include "residents/map/NPCMapAgent.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/events/TownEventManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {

// An id of 0 stands for nobody and is never looked up. An id with no spawned identity also gives
// null, so callers test the result before using it.
Object* spawnedObject(std::uint32_t id) {
    NetworkIdentity* identity = id ? Network::find(id) : nullptr;
    return identity ? &identity->object() : nullptr;
}

// Null when there is no sharer or it has no local character yet; onTalkingChange then treats
// whoever is talking as somebody else.
const CharMovement* localPlayer() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

// Adds a change to the tile's seat status instead of setting it, so two sitters can share one
// piece of furniture: 1 with a change of 2 gives 3, and a later change of -2 gives 1 again. The
// clamp keeps the result in 0..3, so -1 on an empty seat stays 0. The status is written first
// because the display call after it gets only the position.
void refreshSeat(int xPos, int yPos, int change) {
    WorldManager* world = WorldManager::instance();
    // Only furniture keeps who sits on it: on any other tile the status is a stage or contents.
    if (!world || !world->holdsSeat(xPos, yPos)) return;
    world->onTileStatusMap(xPos, yPos) = std::clamp(world->onTileStatusMap(xPos, yPos) + change, 0, 3);
    world->showSeatsTaken(xPos, yPos);
}

} // namespace

// Casts a ray from one unit above the player's position, 3 units forward, against the "NPC" layer
// alone, with trigger colliders counting as hits. False means that no resident was asked: a
// conversation is already running, nothing was hit, or the hit belongs to a sign.
bool NPCAI::talkToResidentAhead(const Object& player) {
    // Worked out once, on the first call, so the layer names must be set up before anyone tries to
    // talk.
    static const unsigned residents = 1u << Layers::byName("NPC");
    if (ConversationManager::IsConversationActive()) return false;
    RaycastHit hit;
    if (!Physics::raycast(player.position() + vec3(0, 1, 0), player.forward(), hit, 3.f, residents, Triggers::Hit) ||
        !hit.object)
        return false;
    // The collider may sit on a child object, while the resident component is looked for on the
    // root.
    Object* root = hit.object->root();
    NPCAI* resident = root ? root->get<NPCAI>() : nullptr;
    if (!resident || resident->isSign) return false;
    resident->TalkToNPC();
    return true;
}

// A forced conversation goes straight to the runner and skips the work and hour checks. Otherwise
// the keeper conversation is used when the resident has one and is at work, and in the remaining
// cases the runner gets null as the conversation.
void NPCAI::TalkToNPC(const ConversationObject* forcedConvo) {
    ConversationManager* runner = ConversationManager::manage;
    if (!runner) return;
    if (forcedConvo) {
        runner->TalkToNPC(this, forcedConvo, true, true);
        return;
    }
    const NPCDetails* d = NPCDetails::get(NPCNo);
    const ConversationObject* vendor = GetVendorConversation();
    // Hour 0 also stands in for a missing clock. As the work test below needs a non-zero hour, a
    // resident at work then gets no keeper talk unless it is one of the three numbers that have it
    // at every hour.
    const int hour = RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 0;
    const bool alwaysVendor = NPCNo == 5 || NPCNo == 11 || NPCNo == 16;
    // On a festival day the guide's festival talk (and its gift) comes before any quest talk of its own.
    const bool festivalHost = NPCNo == TownEventManager::kHostResident &&
                              TownEventManager::townEventOn() != TownEventManager::TownEventType::None;
    if (d && vendor && ((isAtWork() && hour != 0) || alwaysVendor))
        runner->TalkToNPC(this, vendor, true, festivalHost);
    else
        runner->TalkToNPC(this, nullptr, true, false);
}

// The body never suspends. The delay is only stored on the runner, and it has to be stored before
// TalkToNPC so that it is in place when the conversation starts.
Routine NPCAI::TalkToNpcWithDelay(float delay, const ConversationObject* forcedConvo) {
    if (ConversationManager::manage) ConversationManager::manage->customStartConversationDelay = delay;
    TalkToNPC(forcedConvo);
    co_return;
}

// Null for a number without a definition and for a resident whose keeper conversation is left
// empty; TalkToNPC treats both as having nothing to sell.
const ConversationObject* NPCAI::GetVendorConversation() const {
    const NPCDetails* d = NPCDetails::get(NPCNo);
    return d ? d->keeper() : nullptr;
}

// One step of the turn, scaled by the frame time, so it has to be called each frame while the talk
// lasts. A seated resident is left as it is, since turning it would twist it off its seat.
void NPCAI::characterTurnsToLookAtTalkingTo() {
    if (!talkingToTransform || isSitting.get()) return;
    vec3 d = talkingToTransform->position() - object().position();
    // Dropping the height keeps the resident upright when the talker stands higher or lower. The
    // length test after it guards the normalise, which has no direction to give for a zero vector.
    d.y = 0;
    if (glm::length(d) < 1e-5f) return;
    const quat look = math::lookRotation(glm::normalize(d));
    // The share of the remaining turn is four times the frame time: 0.08 for a frame of 0.02 s.
    // From 0.25 s upwards the clamp holds it at 1, and the resident faces the talker at once
    // without overshooting.
    object().setRotation(glm::slerp(object().rotation(), look, std::clamp(Time::delta() * 4.f, 0.f, 1.f)));
    if (Object* agent = agentObject()) agent->setRotation(object().rotation());
}

// Returns whether the request was granted. With player 7 talking, a start or an end from player 9
// is refused, a repeated start from 7 is granted again, and an end from 7 sets the value back to
// 0. Writing talkingTo is all that happens here; the reactions to it are in onTalkingChange.
bool NPCAI::hostSetTalkingTo(std::uint32_t playerNetId, bool isTalking) {
    if (isSign || !object().activeInHierarchy()) return false;
    if (isTalking) {
        // A resident already talking to, or followed by, someone else is not taken over.
        if (talkingTo.get() != 0 && talkingTo.get() != playerNetId) return false;
        if (followingNetId.get() != 0 && followingNetId.get() != playerNetId) return false;
        talkingTo = playerNetId;
        return true;
    }
    // Only the one talking may end the talk.
    if (talkingTo.get() != playerNetId) return false;
    talkingTo = 0;
    return true;
}

// A player may ask only for itself or for 0, which ends the following. While the resident follows
// 7, player 9 can neither take it over by sending 9 nor release it by sending 0; only 7 can send
// the 0 that counts.
bool NPCAI::hostSetFollowing(std::uint32_t playerNetId, std::uint32_t follow) {
    if (isSign || !object().activeInHierarchy()) return false;
    if (follow != 0 && follow != playerNetId) return false;
    if (follow != 0 && followingNetId.get() != 0 && followingNetId.get() != playerNetId) return false;
    if (follow == 0 && followingNetId.get() != playerNetId) return false;
    followingNetId = follow;
    return true;
}

void NPCAI::onTalkingChange(const std::uint32_t&, const std::uint32_t& now) {
    if (isSign) return;
    if (now != 0) {
        // The synchronised value is only an id, so the object is looked up here and kept for the
        // turning code and for the test against the local player below.
        if (Object* talker = spawnedObject(now)) talkingToTransform = talker;
        // Movement is decided on the host alone. The target lies 2.5 units in front of the talker,
        // which brings the resident into the talker's view.
        if (talkingToTransform && Network::isHost() && agentReady())
            myAgent->setDestination(talkingToTransform->position() + 2.5f * talkingToTransform->forward());
    } else {
        talkingToTransform = {};
    }
    const CharMovement* local = localPlayer();
    if (now != 0 && talkingToTransform && !(local && &local->object() == talkingToTransform.get())) {
        // Stopping the routine by name first keeps a change from one talker to another from
        // leaving two loops driving the same animation and mouth.
        stopRoutines("talkToNonLocal");
        startRoutine(talkToNonLocal(), "talkToNonLocal");
        return;
    }
    if (now == 0) playingTalkingAnimation(false);
}

// Imitates speech on peers that don't run the conversation themselves. The loop reads the
// synchronised talkingTo, so it ends by itself once the talk is over, at the latest after the
// current pause of up to 0.45 s, and then switches the talking animation off.
Routine NPCAI::talkToNonLocal() {
    while (talkingTo.get() != 0) {
        playingTalkingAnimation(true);
        for (float pause = Random::range(0.25f, 0.45f); pause > 0; pause -= Time::delta()) {
            // One draw in thirty per frame moves the mouth, so the rate follows the frame rate:
            // about two words a second at 60 frames.
            if (Random::range(0, 30) == 10 && faceAnim && faceAnim->eyes) faceAnim->eyes->sayWord();
            co_await nextFrame();
        }
    }
    playingTalkingAnimation(false);
}

// The old value of `following` tells whether the resident was following anyone before this change,
// so it must be read for the water mask before it is replaced. Speed and area mask are touched
// only on the host, while the task and map code are told on every peer.
void NPCAI::onFollowChange(const std::uint32_t&, const std::uint32_t& now) {
    if (isSign) return;
    if (doesTask) doesTask->setFollowing(now);
    const bool host = Network::isHost() && startedOnHost_;
    const unsigned water = NavAreas::bit(NavAreas::byName("Water"));
    if (now != 0) {
        if (host && myAgent) {
            myAgent->speed = float(baseSpeed) * 2.8f;
            if (!following) myAgent->areaMask |= water;
        }
        following = spawnedObject(now);
    } else {
        if (host && myAgent) {
            myAgent->speed = float(baseSpeed);
            if (following) myAgent->areaMask &= ~water;
        }
        following = {};
    }
    if (myManager) myManager->setFollowing(following.get());
}

void NPCAI::OnSittingChanged(const bool&, const bool& now) {
    if (isSign || !myAnim) return;
    // The trigger starts the change of pose, and the flag set after it holds the pose for as long
    // as the resident sits.
    myAnim->setTrigger(now ? "Sitting" : "Standing");
    myAnim->setBool("SittingOrLaying", now);
}

void NPCAI::SitDownOutside(int sittingInPos, int xPos, int yPos) {
    seatPos = sittingInPos;
    seatX = xPos;
    seatY = yPos;
    isSitting = true;
    RpcSitDownOutside(sittingInPos, xPos, yPos);
}

// The seat is passed in by value, so clearing the resident's own fields first doesn't affect what
// the call at the end sends. The peers need the old position to take the right amount off that
// tile.
void NPCAI::StandUpOutside(int sittingInPos, int xPos, int yPos) {
    seatPos = 0;
    seatX = -1;
    seatY = -1;
    isSitting = false;
    RpcGetUp(sittingInPos, xPos, yPos);
}

void NPCAI::onSitDownOutside(std::int32_t sittingInPos, std::int32_t xPos, std::int32_t yPos) {
    seatPos = sittingInPos;
    seatX = xPos;
    seatY = yPos;
    refreshSeat(xPos, yPos, sittingInPos);
}

// Negating the position takes off what onSitDownOutside added, and leaves the share of another
// sitter on the same tile in place.
void NPCAI::onGetUp(std::int32_t sittingInPos, std::int32_t xPos, std::int32_t yPos) {
    refreshSeat(xPos, yPos, -sittingInPos);
}

} // namespace fm
