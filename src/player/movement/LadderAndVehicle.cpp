// Climbing ladders and riding on vehicles. Both are decided on the local player's copy and reported
// to the host, which tells the other peers; a rider's object becomes a child of the vehicle's hit box
// so it moves along, and other peers then follow it through the parent-relative transform share.
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/movement/MoveRays.h"
#include "vehicles/VehicleHitBox.h"

#include <algorithm>

namespace fm {

// Called by blockedAhead when its ray meets a ladder. The flag is set here at once, so the next
// charMoves turns gravity off and takes ladderBranch without waiting for the host.
void CharMovement::startClimbing() {
    climbingLadder = true;
    if (myEquip) myEquip->setClimbing(true);
    CmdChangeClimbing(true);
}

void CharMovement::stopClimbing() {
    climbingLadder = false;
    if (myEquip) myEquip->setClimbing(false);
    CmdChangeClimbing(false);
}

void CharMovement::ladderBranch(float x, float z) {
    MyRigidBody->setVelocity(vec3(0));
    // The sign is dropped, so pulling back climbs as well as pushing forward, while x 0.5 with z
    // -0.5 cancels to nothing. Full stick at CurrentSpeed 5 gives 0.5 * 5 / 1.25 = 2 units a
    // second.
    const float climb = std::min(std::abs(x + z), 0.5f) * CurrentSpeed / 1.25f;
    moveUpBy(climb * Time::fixedDelta());
    // A jump still on its way up lets go of the ladder. Once jumpFalling is set the grip holds,
    // and jumpFeel clears both flags when it sees climbingLadder.
    if (InJump && !jumpFalling) {
        stopClimbing();
        return;
    }
    const vec3 pos = object().position();
    const float reach = capsuleRadius() + 0.15f;
    RaycastHit hit;
    bool keep = false;
    // The upper ray is cast only when the lower one meets nothing, so a non-ladder hit low down
    // ends the climb even with a ladder above it.
    if (Physics::raycast(pos, object().forward(), hit, reach, jumpLayers, Triggers::Ignore))
        keep = moveRays::isLadder(hit);
    else if (Physics::raycast(pos + kUp, object().forward(), hit, reach, jumpLayers, Triggers::Ignore))
        keep = moveRays::isLadder(hit);
    if (!keep) stopClimbing();
}

namespace {
bool spawned(std::uint32_t id) { return id != 0 && Network::find(id) != nullptr; }
} // namespace

// Zero means standing on nothing. An id that is not spawned here is dropped and the previous one
// kept.
void CharMovement::updateStandingOnLocal(std::uint32_t newStandingOnId) {
    if (newStandingOnId != 0 && !spawned(newStandingOnId)) return;
    localStandingOn = newStandingOnId;
    CmdChangeStandingOn(newStandingOnId);
}

void CharMovement::updateStandingOn(std::uint32_t id) {
    Vehicle* vehicle = nullptr;
    if (id != 0)
        if (NetworkIdentity* found = Network::find(id)) vehicle = found->object().get<Vehicle>();
    if (vehicle && vehicle->myHitBox) {
        // The two network transforms swap roles around the reparenting: the old one goes off
        // before the parent changes and the other comes on after it.
        if (normalNetworkTransform) normalNetworkTransform->setEnabled(false);
        standingOnTrans = vehicle->myHitBox.get();
        object().setParent(standingOnTrans.get(), true);
        if (isLocalPlayer())
            if (auto* box = standingOnTrans->get<VehicleHitBox>()) standingOnVehicle = box->connectedTo;
        if (standingOnNetworkTransform) standingOnNetworkTransform->setEnabled(true);
        return;
    }
    if (standingOnNetworkTransform) standingOnNetworkTransform->setEnabled(false);
    // A parent is removed only if standingOnTrans shows the body was riding.
    if (object().parent() && standingOnTrans) object().setParent(nullptr, true);
    standingOnTrans = nullptr;
    standingOnVehicle = nullptr;
    if (normalNetworkTransform) normalNetworkTransform->setEnabled(true);
}

void CharMovement::standingOnCheck() {
    const vec3 from = object().position() + kUp * 0.25f;
    if (localStandingOn != 0) {
        // The ray starts 0.25 up, so it reaches 0.75 below the body's origin, or 7.75 in a jump,
        // which keeps a rider attached while hopping. Without a parent yet, the ride is not ended
        // here.
        if (object().parent() && !Physics::raycast(from, -kUp, InJump ? 8.0f : 1.0f, vehicleLayers))
            updateStandingOnLocal(0);
    } else if (!InJump) {
        RaycastHit hit;
        if (Physics::raycast(from, -kUp, hit, 0.5f, vehicleLayers))
            if (auto* box = hit.owner<VehicleHitBox>(); box && box->connectedTo)
                if (auto* identity = box->connectedTo->getInParents<NetworkIdentity>())
                    updateStandingOnLocal(identity->netId());
    }
    // Lets go when the vehicle ridden has despawned or its hit box gave no vehicle.
    if (standingOnTrans && localStandingOn != 0 && (!standingOnVehicle || !spawned(localStandingOn)))
        updateStandingOnLocal(0);
}

// Pins only the height, leaving x and z free. After standingOnTrans clears it makes one more pass,
// so the body does not drop in the frame it is detached.
Routine CharMovement::holdAtHeight(vec3 point) {
    bool lastTime = false;
    while (true) {
        vec3 p = MyRigidBody->position();
        MyRigidBody->movePosition(vec3(p.x, point.y, p.z));
        MyRigidBody->setVelocity(vec3(0));
        if (lastTime) co_return;
        if (!standingOnTrans) lastTime = true;
        co_await nextFrame();
    }
}

void CharMovement::forceNoStandingOn(vec3 forceToStandAtPos) {
    if (localStandingOn == 0) return;
    if (MyRigidBody) startRoutine(holdAtHeight(forceToStandAtPos), "holdAtDoor");
    updateStandingOnLocal(0);
}

void CharMovement::getInVehicle(Vehicle* drivingVehicle) {
    if (MyRigidBody) MyRigidBody->kinematic = true;
    driving = drivingVehicle;
    if (localStandingOn != 0) updateStandingOnLocal(0);
}

void CharMovement::getOutVehicle() {
    if (col) col->setEnabled(true);
    // Only the local player's body returns to physics; copies on other peers stay kinematic.
    if (MyRigidBody) MyRigidBody->kinematic = !isLocalPlayer();
    driving = nullptr;
}

void CharMovement::getInVehiclePassenger() {
    if (MyRigidBody) MyRigidBody->kinematic = true;
    if (col) col->setEnabled(false);
    if (localStandingOn != 0) updateStandingOnLocal(0);
}

void CharMovement::getOutVehiclePassenger() {
    if (col) col->setEnabled(true);
    if (MyRigidBody && !isLocalPlayer()) MyRigidBody->kinematic = true;
}

} // namespace fm
