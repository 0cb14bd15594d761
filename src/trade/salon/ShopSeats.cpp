// Sitting in the shops' own seats: the salon's chair and the food shop's seats. They are not island
// furniture; each is an object of its shop's interior with a seat point. The local player's Interact
// on one in front sits down there when it is free; the host seats one player per seat, keeps the
// shared taken flags, and ignores any seat id that names no seat. Seated in the salon chair, the
// player is asked about a haircut once the hairdresser is at work.
#include "engine/animation/Animator.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "interaction/CharPickUp.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/schedule/Locations.h"
#include "trade/foodshop/TuckshopManager.h"
#include "trade/foodshop/TuckshopSeat.h"
#include "trade/salon/HairDresserSeat.h"

#include <glm/geometric.hpp>

namespace fm {

namespace {

/// How far in front of the player a shop seat is reached, and how near the host wants the sitter.
constexpr float seatReach = 2.2f, hostReach = 8;

vec3 pointOf(const Ref<Object>& seatPoint, const Object& fallback) {
    return seatPoint ? seatPoint->position() : fallback.position();
}

/// The seat is within reach in front of the player.
bool inFront(const Object& player, vec3 seat) {
    vec3 to = seat - player.position();
    to.y = 0;
    const float d = glm::length(to);
    if (d > seatReach) return false;
    vec3 ahead = player.forward();
    ahead.y = 0;
    return d < 0.6f || glm::dot(to / d, glm::normalize(ahead)) > 0.3f;
}

/// Waits for the hairdresser to be at work and free, then asks about a haircut.
Routine askForHaircut(Ref<CharPickUp> sitter) {
    co_await seconds(0.25f);
    while (sitter && sitter->sittingInHairDresserSeat) {
        NPCManager* roster = NPCManager::manage;
        NPCAI* hairdresser = roster ? roster->getVendorNPC(Locations::Barber) : nullptr;
        ConversationManager* runner = ConversationManager::manage;
        const HairDresserSeat* chair = HairDresserSeat::seat;
        if (hairdresser && hairdresser->isAtWork() && hairdresser->talkingTo.get() == 0 && runner && chair &&
            !ConversationManager::IsConversationActive()) {
            runner->TalkToNPC(hairdresser, ConversationAssets::get(chair->hairDresserConvo), false, true);
            co_return;
        }
        co_await nextFrame();
    }
}

} // namespace

bool CharPickUp::sitInShopSeatAhead() {
    if (sitting || justSat) return false;
    auto* body = get<CharMovement>();
    const auto takeSeat = [&](vec3 seatAt, quat facing) {
        sitting = true;
        sittingPosition = seatAt;
        sittingRotation = facing;
        seatHeld = true;
        positionBeforeSitting = object().position();
        if (body && body->MyRigidBody) body->MyRigidBody->kinematic = true;
        holdJustSat();
    };
    if (HairDresserSeat* chair = HairDresserSeat::seat; chair && !chair->occupied) {
        const vec3 at = pointOf(chair->seatPoint, chair->object());
        if (inFront(object(), at)) {
            takeSeat(at, chair->object().rotation());
            sittingInHairDresserSeat = true;
            CmdSitInHairDresserSeat(at);
            startRoutine(askForHaircut(Ref<CharPickUp>(this)), "askForHaircut");
            return true;
        }
    }
    TuckshopManager* shop = TuckshopManager::manage;
    if (!shop) return false;
    for (TuckshopSeat* seat : shop->seats) {
        if (!seat || shop->isSeatTaken(seat->mySeatId)) continue;
        const vec3 at = pointOf(seat->seatPoint, seat->object());
        if (!inFront(object(), at)) continue;
        takeSeat(at, seat->object().rotation());
        sittingInTuckshopChair = seat->mySeatId;
        CmdSitInTuckshopSeat(at.x, at.y, at.z, seat->mySeatId);
        return true;
    }
    return false;
}

bool CharPickUp::getUpFromShopSeat() {
    if (sittingInHairDresserSeat) {
        CmdGetUpFromHairDresserSeat();
        sittingInHairDresserSeat = false;
        return true;
    }
    if (sittingInTuckshopChair >= 0) {
        CmdGetUpFromTuckshopSeat(sittingInTuckshopChair);
        sittingInTuckshopChair = -1;
        return true;
    }
    return false;
}

void CharPickUp::hostSitInHairDresserSeat(vec3 seatAt) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const HairDresserSeat* chair = HairDresserSeat::seat;
    if (!sharer || sharer->hairDresserSeatOccupied.get() || sittingInTuckshopChair >= 0) return;
    // The chair must be where the sitter says, and the sitter beside it; where the host has no room
    // of the salon open, the seat at least beside the sitter. Asked so that a place that is not a
    // number is refused too.
    const vec3 at = chair ? pointOf(chair->seatPoint, chair->object()) : seatAt;
    if (!(glm::length(at - seatAt) <= 0.5f && glm::length(at - object().position()) <= hostReach)) return;
    sittingInHairDresserSeat = true;
    sitting = true;
    sittingPos = seatAt;
    sharer->hairDresserSeatOccupied = true;
    RpcSittingLayingOrStanding(1);
}

void CharPickUp::hostGetUpFromHairDresserSeat() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // Only the player in the chair frees it.
    if (!sharer || !sittingInHairDresserSeat) return;
    sittingInHairDresserSeat = false;
    sitting = false;
    sittingPos = vec3(0);
    sharer->hairDresserSeatOccupied = false;
    RpcSittingLayingOrStanding(0);
}

void CharPickUp::hostSitInTuckshopSeat(float x, float y, float z, int seatId) {
    TuckshopManager* shop = TuckshopManager::manage;
    const vec3 seatAt{x, y, z};
    if (!shop || sittingInHairDresserSeat || shop->isSeatTaken(seatId)) return;
    if (sittingInTuckshopChair >= 0 && sittingInTuckshopChair != seatId) return;
    if (!(glm::length(seatAt - object().position()) <= hostReach)) return; // a place that is not a number too
    sittingInTuckshopChair = seatId;
    sitting = true;
    sittingPos = seatAt;
    shop->sitInSeat(seatId);
    RpcSittingLayingOrStanding(1);
}

void CharPickUp::hostGetUpFromTuckshopSeat(int seatId) {
    TuckshopManager* shop = TuckshopManager::manage;
    // A player frees only the seat the host has it in; any other id changes nothing.
    if (!shop || seatId < 0 || seatId != sittingInTuckshopChair) return;
    shop->getUpFromSeat(seatId);
    sittingInTuckshopChair = -1;
    sitting = false;
    sittingPos = vec3(0);
    RpcSittingLayingOrStanding(0);
}

void CharPickUp::freeShopSeatOnLeaving() {
    if (sittingInHairDresserSeat) hostGetUpFromHairDresserSeat();
    if (sittingInTuckshopChair >= 0) hostGetUpFromTuckshopSeat(sittingInTuckshopChair);
}

void EquipItemToChar::onCmdMakeHairDresserSpin() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const CharPickUp* sitter = get<CharPickUp>();
    // Only the player in the chair spins it.
    if (sharer && sitter && sitter->sittingInHairDresserSeat) sharer->RpcSpinChair();
}

} // namespace fm
