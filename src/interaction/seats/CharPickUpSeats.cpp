// Sitting on furniture and lying in beds. The local player's Interact on a chair, bench, sofa or bed in
// front takes its first free seat point; the host writes the seat's taken points into the tile status
// (1 + 2 for a bench with both taken) and tells every peer the body's pose. A bed also asks whether to
// sleep; saying yes puts the player on the host's list of sleepers, and standing up takes them off.
#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "interaction/CharPickUp.h"
#include "interaction/seats/SleepQuestion.h"
#include "looks/face/AnimateCharFace.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {
namespace {

const TileObjectSettings* furnitureAt(const WorldManager& world, int x, int y) {
    if (!WorldManager::isPositionOnMap(x, y)) return nullptr;
    const TileObjectSettings* rules = world.settingsOf(world.onTileMap(x, y));
    return rules && rules->hasFurniture && !rules->furniture.seatPoints.empty() ? rules : nullptr;
}

/// The first seat point the tile's status leaves free (1, then 2), or 0 when every point is taken.
int freeSeat(const TileObjectSettings& rules, int status) {
    const int points = static_cast<int>(rules.furniture.seatPoints.size());
    const int taken = std::max(status, 0);
    if ((taken & 1) == 0) return 1;
    if (points >= 2 && (taken & 2) == 0) return 2;
    return 0;
}
} // namespace

ivec2 CharPickUp::seatAhead() const {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty()) return {-1, -1};
    vec3 ahead = object().forward();
    ahead.y = 0;
    for (float reach : {2.0f, 1.0f}) {
        const vec3 point = object().position() + ahead * reach + vec3(1, 0, 1);
        if (!WorldManager::isPositionOnMap(point)) continue;
        const ivec2 tile = WorldManager::tileOf(point);
        if (furnitureAt(*world, tile.x, tile.y)) return tile;
    }
    return {-1, -1};
}

bool CharPickUp::sitDownAhead() {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty() || sitting || justSat) return false;
    const vec3 at = object().position();
    const ivec2 tile = seatAhead();
    if (tile.x < 0) return false;
    const TileObjectSettings* rules = furnitureAt(*world, tile.x, tile.y);
    const int seat = freeSeat(*rules, world->onTileStatusMap(tile.x, tile.y));
    if (seat == 0) return false;
    sittingInSeat = seat;
    sitting = true;
    sittingXpos = tile.x;
    sittingYPos = tile.y;
    sittingPosition = world->seatPointPosition(tile.x, tile.y, seat);
    sittingRotation = world->seatFacing(tile.x, tile.y);
    seatHeld = true;
    positionBeforeSitting = at;
    if (auto* body = get<CharMovement>(); body && body->MyRigidBody) body->MyRigidBody->kinematic = true;
    CmdSitDown(seat, tile.x, tile.y, sittingPosition, -1, -1);
    // A toilet empties the stomach and sends the buffs away, with its sound.
    if (rules->furniture.isSeat && rules->furniture.isToilet && StatusManager::manage)
        StatusManager::manage->ClearFoodAndBuffs(true);
    if (!rules->furniture.isSeat) {
        lastLayedDownPos = at;
        sleepingInside = {-1, -1};
        SleepQuestion::ask();
    }
    holdJustSat();
    return true;
}

void CharPickUp::easeOntoSeat(float step) {
    if (!seatHeld) return;
    const float t = std::clamp(step * 8, 0.0f, 1.0f);
    object().setPosition(math::lerp(object().position(), sittingPosition, t));
    object().setRotation(math::slerp(object().rotation(), sittingRotation, t));
    if (const NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && !sharer->nextDayIsReady.get())
        seatHeld = false;
}

void CharPickUp::getUp() {
    if (!sitting || justSat) return;
    if (!getUpFromShopSeat()) CmdGetUp(sittingInSeat, sittingXpos, sittingYPos);
    sitting = false;
    seatHeld = false;
    auto* body = get<CharMovement>();
    if (body && body->MyRigidBody) body->MyRigidBody->kinematic = false;
    if (body && body->myAnim) {
        body->myAnim->setTrigger("Standing");
        body->myAnim->setBool("SittingOrLaying", false);
    }
    vec3 toward = positionBeforeSitting - object().position();
    toward.y = 0;
    const vec3 look = math::normalized(toward);
    if (look != vec3(0)) object().setRotation(math::lookRotation(look));
    // Back to where the player stood when close; otherwise a step ahead.
    const bool near = glm::length(positionBeforeSitting - object().position()) < 4;
    const vec3 standAt = near ? positionBeforeSitting : object().position() + object().forward();
    if (body && body->MyRigidBody) body->MyRigidBody->teleport(standAt);
    object().setPosition(standAt);
    holdJustSat();
}

void CharPickUp::holdJustSat() {
    justSat = true;
    invoke(0.5, [this] { justSat = false; });
}

void CharPickUp::confirmSleep() {
    if (!sitting) return;
    CmdConfirmSleep();
}

void CharPickUp::SetReadyToSleep(bool ready) {
    NetworkNavMesh* players = NetworkNavMesh::nav;
    if (!players) return;
    if (ready)
        players->addSleepingChar(object());
    else
        players->removeSleepingChar(object());
}

// --- Host

void CharPickUp::hostSitDown(int seatNo, int xPos, int yPos, vec3 newSittingPos, int houseX, int houseY) {
    WorldManager* world = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // Only furniture on the island is sat on, one free point at a time, and only near the sitter.
    if (!world || !sharer || houseX != -1 || houseY != -1) return;
    const TileObjectSettings* rules = furnitureAt(*world, xPos, yPos);
    if (!rules || (seatNo != 1 && seatNo != 2) || seatNo > static_cast<int>(rules->furniture.seatPoints.size())) return;
    const int status = std::max(world->onTileStatusMap(xPos, yPos), 0);
    if (status & seatNo) return;
    const vec3 seat = world->seatPointPosition(xPos, yPos, seatNo);
    if (glm::length(seat - object().position()) > 8 || glm::length(seat - newSittingPos) > 0.5f) return;
    sittingInSeat = seatNo;
    sittingXpos = xPos;
    sittingYPos = yPos;
    sitting = true;
    sittingPos = seat;
    sharer->RpcSitDown(seatNo + status, xPos, yPos, -1, -1);
    RpcSittingLayingOrStanding(rules->furniture.isSeat ? 1 : 2);
}

void CharPickUp::hostGetUp(int seatNo, int xPos, int yPos) {
    WorldManager* world = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    SetReadyToSleep(false);
    sittingPos = vec3(0);
    if (world && sharer && WorldManager::isPositionOnMap(xPos, yPos) && (seatNo == 1 || seatNo == 2) &&
        sittingXpos == xPos && sittingYPos == yPos) {
        // Only the point this player holds is freed, so a stale or repeated request frees nothing else.
        const int status = std::max(world->onTileStatusMap(xPos, yPos), 0);
        sharer->RpcGetUp(std::clamp(status & ~seatNo, 0, 3), xPos, yPos, -1, -1);
    }
    RpcSittingLayingOrStanding(0);
    sitting = false;
    sittingXpos = sittingYPos = -1;
}

void CharPickUp::hostConfirmSleep() {
    // Only a player lying in a bed counts as asleep.
    if (sitting && sittingLayingOrStanding == 2) SetReadyToSleep(true);
}

void CharPickUp::onSittingLayingOrStanding(int stat) {
    auto* body = get<CharMovement>();
    Animator* anim = body ? body->myAnim.get() : nullptr;
    AnimateCharFace* face = object().getInChildren<AnimateCharFace>();
    if (anim) {
        anim->setTrigger(stat == 2 ? "Laying" : stat == 1 ? "Sitting" : "Standing");
        anim->setBool("SittingOrLaying", stat == 1 || stat == 2);
    }
    if (face) {
        if (stat == 2)
            face->setFaceSleeping();
        else
            face->stopFaceSleeping();
    }
    sittingLayingOrStanding = stat;
}

} // namespace fm
