// Who simulates a carryable, and its flight: the hand-over of authority, the wake-up sweep around a
// disturbance, the flight and landing checks of the simulating peer, the commands it sends the host,
// and putting an object on the ground after its carrier left.
#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/session/ProximityChecker.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleHitBox.h"
#include "world/grid/WorldManager.h"

#include <cmath>
#include <limits>
#include <set>

namespace fm {

namespace {
constexpr std::size_t kSweepLimit = 1000;

/// The connection of the connected player nearest to a point (the first of equals), or none.
ConnectionId nearestPlayer(vec3 pos) {
    const NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (!nav) return kNoConnection;
    ConnectionId best = kNoConnection;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < nav->charsConnected.size() && i < nav->charNetConn.size(); ++i) {
        const Object* character = nav->charsConnected[i].get();
        const NetworkIdentity* net = nav->charNetConn[i].get();
        if (!character || !net) continue;
        const float d = glm::length(character->position() - pos);
        if (d < bestDistance) {
            bestDistance = d;
            best = net->playerOf();
        }
    }
    return best;
}

/// The tile under a world position, clamped onto the map (players may walk past its edge).
ivec2 tileUnder(vec3 at) {
    const int last = WorldManager::mapSize - 1;
    return {std::clamp(math::roundHalfEven(at.x / 2), 0, last), std::clamp(math::roundHalfEven(at.z / 2), 0, last)};
}
} // namespace

void PickUpAndCarry::ChangeAuthority(ConnectionId connection) {
    if (!isServer() || !identity() || identity()->owner() == connection) return;
    ServerChangeAuthorityOfAllCarryObjectInProximity(object().position());
    ServerChangeAuthority(connection);
}

void PickUpAndCarry::ServerChangeAuthority(ConnectionId connection) {
    if (!isServer() || !identity() || identity()->owner() == connection) return;
    Network::setOwner(object(), connection);
}

void PickUpAndCarry::RemoveAuthorityBeforeBeforeServerDestroy() { ServerChangeAuthority(kHostConnection); }

void PickUpAndCarry::TurnOffKinematicForAuthority() {
    if (isServer()) RpcTurnOffKinematicForAuthority();
}

void PickUpAndCarry::ServerChangeAuthorityOfAllCarryObjectInProximity(vec3 pos) {
    if (!Network::isHost()) return;
    const ConnectionId nearest = nearestPlayer(pos);
    if (nearest == kNoConnection) return;
    const unsigned mask = Layers::mask({"CarryItem", "ItemThrow", "Damageable"});
    std::vector<Collider*> found = Physics::overlapSphere(pos, sweepRadius, mask);
    if (found.size() > kSweepLimit) found.resize(kSweepLimit);
    std::set<PickUpAndCarry*> woken;
    for (Collider* collider : found) {
        if (!collider || collider->object().tag != "CarryObject") continue;
        PickUpAndCarry* carry = collider->object().getInParents<PickUpAndCarry>();
        if (!carry || !carry->isSpawned() || carry->IsCarriedByPlayer() || !woken.insert(carry).second) continue;
        carry->ServerChangeAuthority(nearest);
        const std::uint32_t carrier = carry->beingCarriedBy.get();
        if (carrier == 0 || !Network::find(carrier)) carry->RpcTurnOffKinematicForAuthority();
    }
}

void PickUpAndCarry::ChangeAuthorityOfAllCarryObjectInProximity(int posX, int posY) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(posX, posY)) return;
    ServerChangeAuthorityOfAllCarryObjectInProximity(
        vec3(2.0f * posX, static_cast<float>(world->heightMap(posX, posY)), 2.0f * posY));
}

// --- Gaining and losing the simulation

void PickUpAndCarry::onAuthorityGained() {
    if (ResetAfterPlayerWithAuthorityDisconnected) {
        TeleportToGround();
        ResetAfterPlayerWithAuthorityDisconnected = false;
    }
    stopRoutines("authority");
    startRoutine(authorityRoutine(), "authority");
}

void PickUpAndCarry::onAuthorityLost() {
    stopRoutines("authority");
    if (MyRigidBody) MyRigidBody->kinematic = true;
    if (myNetworkTransform) myNetworkTransform->resetInterpolation();
}

void PickUpAndCarry::TeleportToGround() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    const vec3 at = object().position();
    const ivec2 tile = tileUnder(at);
    if (isServer())
        if (ProximityChecker* proximity = object().get<ProximityChecker>())
            proximity->AddPlayerObservingForOneFrame(kHostConnection);
    const vec3 ground(at.x, static_cast<float>(world->heightMap(tile.x, tile.y)), at.z);
    dropToPosY = ground.y;
    if (myNetworkTransform)
        myNetworkTransform->teleport(ground, object().rotation());
    else
        object().setPosition(ground);
}

Routine PickUpAndCarry::authorityRoutine() {
    while (hasAuthority()) {
        if (beingCarriedBy.get() == 0 && MyRigidBody && !MyRigidBody->kinematic) flightStep();
        co_await nextFrame();
    }
}

bool PickUpAndCarry::IsOutsidePlayerWithAuthorityProximity() const {
    if (!hasAuthority()) return true;
    const CharMovement* me = NetworkMapSharer::Instance ? NetworkMapSharer::Instance->localChar.get() : nullptr;
    return me && glm::length(me->object().position() - object().position()) >= authorityProximity;
}

void PickUpAndCarry::flightStep() {
    const vec3 at = object().position();
    if (IsOutsidePlayerWithAuthorityProximity()) {
        CmdSetKineticOutsidePlayerProximity();
        return;
    }
    // A vehicle under the object: it rides along from now on.
    std::vector<vec3> origins{at};
    for (const Ref<Object>& point : otherVehicleCheckPos)
        if (point) origins.push_back(point->position());
    for (const vec3& from : origins) {
        RaycastHit hit;
        if (!Physics::raycast(from + vec3(0, vehicleSphereCheckRadius, 0), vec3(0, -1, 0), hit, vehicleRayCastLength,
                              vehicleLayer))
            continue;
        const VehicleHitBox* box = hit.object ? hit.object->getInParents<VehicleHitBox>() : nullptr;
        const NetworkIdentity* vehicle =
            box && box->connectedTo ? box->connectedTo->object().get<NetworkIdentity>() : nullptr;
        if (!vehicle || !vehicle->isSpawned()) continue;
        const vec3 local = glm::inverse(hit.object->localToWorld()) * glm::vec4(hit.point, 1);
        CmdStickToVehicle(vec3(at.x, hit.point.y, at.z), local, vehicle->netId());
        return;
    }
    const bool still = std::abs(MyRigidBody->velocity().y) < 8 * std::numeric_limits<float>::denorm_min() ||
                       MyRigidBody->velocity().y == 0;
    if (still && hasBeenThrown && isLandingValid && onGround()) {
        CmdSetLanded();
        hasBeenThrown = false;
    }
}

bool PickUpAndCarry::onGround() const {
    // The landing probe: a sphere of the check radius standing on the object's base point, straight up
    // from it, which meets the ground under an object resting on its base.
    const vec3 at = object().position();
    if (Physics::checkSphere(at + kUp * vehicleSphereCheckRadius, vehicleSphereCheckRadius, groundedLayer,
                             Triggers::Ignore))
        return true;
    // An object that tumbled onto a side or its lid has its base point off the ground, where that probe
    // would never meet it and it would stay in flight for ever: it is probed from its own middle, a
    // little past its faces, instead.
    if (glm::dot(object().up(), kUp) > kUprightCos) return false;
    const vec3 middle = at + object().up() * vehicleSphereCheckRadius;
    return Physics::checkSphere(middle, vehicleSphereCheckRadius + kGroundReach, groundedLayer, Triggers::Ignore);
}

void PickUpAndCarry::onCollision(const Collision&) {
    if (MyRigidBody) MyRigidBody->mass = massAtInit;
    if (hasBeenThrown) isLandingValid = true;
}

void PickUpAndCarry::onPhysicsStep() {
    // Riding on a vehicle: the simulating peer keeps the object on its spot of the bed.
    if (!hasAuthority() || !object().parent() || beingCarriedBy.get() == 0 || CarriedByHoldPos) return;
    const vec3 offset = object().localPosition() - vehicleLocalPos;
    if (glm::dot(offset, offset) >= 1e-10f) object().setLocalPosition(vehicleLocalPos);
}

// --- Commands and calls

void PickUpAndCarry::hostDoDamage(int amount) {
    if (amount <= 0 || amount > 1000) return;
    if (Damageable* health = object().get<Damageable>()) health->attackAndDoDamage(amount, &object(), 2.5f);
}

namespace {
/// The host's copy misses calls to all while its own player is too far off to observe the object;
/// it must still come to rest, or the host's later probes would find it in flight for ever.
bool hostCopyMissesCalls(const PickUpAndCarry& carry) {
    const NetworkIdentity* own = carry.identity();
    return own && own->isServer() && !own->observedBy(kHostConnection);
}
} // namespace

void PickUpAndCarry::hostSetKineticOutsidePlayerProximity() {
    RpcSetKineticOutsidePlayerProximity();
    if (hostCopyMissesCalls(*this)) onSetKineticOutsidePlayerProximity();
}

void PickUpAndCarry::hostStickToVehicle(vec3 transformPos, vec3 localTransformPos, std::uint32_t vehicleId) {
    NetworkIdentity* found = Network::find(vehicleId);
    Vehicle* vehicle = found ? found->object().get<Vehicle>() : nullptr;
    // Only a real vehicle near the object carries it; anything else named by the sender is ignored.
    if (!vehicle || !vehicle->myHitBox || IsCarriedByPlayer()) return;
    // Written so that a place that is not a number fails too.
    if (!(glm::length(transformPos - object().position()) <= 4) || !(glm::length(localTransformPos) <= 50)) return;
    vehicleLocalPos = localTransformPos;
    ServerChangeAuthority(kHostConnection);
    object().setPosition(transformPos);
    ChangeRigidbodyKinematic(true);
    hostSetLanded();
    beingCarriedBy = vehicleId;
}

void PickUpAndCarry::hostSetLanded() {
    RpcSetLanded();
    if (hostCopyMissesCalls(*this)) onSetLanded();
}

void PickUpAndCarry::onTurnOffKinematicForAuthority() {
    if (!hasAuthority()) return;
    hasBeenThrown = true;
    isLandingValid = false;
    ChangeRigidbodyKinematic(false);
}

void PickUpAndCarry::onSetKineticOutsidePlayerProximity() {
    ChangeRigidbodyKinematic(true);
    hasBeenThrown = false;
    SetCollisionLayer(carryItemLayerIndex);
}

void PickUpAndCarry::onSetLanded() {
    SetCollisionLayer(carryItemLayerIndex);
    hasBeenThrown = false;
    ChangeRigidbodyKinematic(true);
    dropToPosY = object().position().y;
}

} // namespace fm
