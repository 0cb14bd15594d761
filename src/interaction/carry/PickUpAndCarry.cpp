// The carryable object itself: creation and the list of carryables, being carried (the change hook,
// the lift into the hands and following them), letting go with a throw, and who simulates the body.
#include "interaction/carry/PickUpAndCarry.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/carry/HoldPos.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/session/ProximityChecker.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "time/RealWorldTimeLight.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleHitBox.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {

void playAt(ASound* sound, vec3 at) {
    if (sound && SoundManager::Instance) SoundManager::Instance->playASoundAtPoint(sound, at);
}

// Heading about the vertical axis, measured from +z towards +x: a forward of (1, 0, 0) gives 90.
// Pitch and roll are lost, which keeps a carried object upright when the result goes through
// yawOnly.
float yawOf(quat rotation) {
    const vec3 f = rotation * vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

quat yawOnly(float yawDegrees) { return glm::angleAxis(glm::radians(yawDegrees), vec3(0, 1, 0)); }

/// Thrown objects pass through players: an object tossed from over the head must not shove its
/// thrower. Resting and carried ones (the carry layer) still stand in a player's way.
void throwLayerIgnoresPlayers() {
    // The collision table is shared by all objects, so the first carryable created sets it and
    // later ones return at once.
    static bool done = false;
    if (done) return;
    done = true;
    const int thrown = Layers::byName("ItemThrow"), players = Layers::byName("Char");
    if (thrown >= 0 && players >= 0) Layers::setCollides(thrown, players, false);
}

} // namespace

void PickUpAndCarry::onCreate() {
    throwLayerIgnoresPlayers();
    MyRigidBody = object().get<Rigidbody>();
    // Kept before any throw, because applyThrow overwrites the body's mass with 1.
    if (MyRigidBody) massAtInit = MyRigidBody->mass;
    myNetworkTransform = object().get<NetworkTransform>();
    vehicleLayer = Layers::mask({"VehicleForPlayers"});
    // An object with a negative prefabId stays out of allCarriables, so the level and
    // ground-height passes over that list do not reach it. listed_ lets onDestroy skip the search
    // for such an object.
    if (prefabId >= 0)
        if (WorldManager* world = WorldManager::instance()) {
            world->allCarriables.emplace_back(this);
            listed_ = true;
        }
}

void PickUpAndCarry::onDestroy() {
    if (!listed_) return;
    if (WorldManager* world = WorldManager::instance()) {
        auto& all = world->allCarriables;
        all.erase(
            std::remove_if(all.begin(), all.end(), [this](const Ref<PickUpAndCarry>& c) { return c.get() == this; }),
            all.end());
    }
}

void PickUpAndCarry::onStartServer() { droppedOnMap = levelFor(object().position().y, currentLevel()); }

void PickUpAndCarry::onStartClient() {
    if (!hasAuthority()) {
        // A peer that does not simulate the object keeps its body kinematic, so local gravity and
        // contacts do not pull against the pose that arrives over the network.
        if (MyRigidBody) MyRigidBody->kinematic = true;
    }
    if (damageCollider) startRoutine(damageColliderDelay(), "damageCollider");
}

Routine PickUpAndCarry::damageColliderDelay() {
    damageCollider->setEnabled(false);
    co_await seconds(0.5);
    // Checked again because the collider may have been destroyed during the wait.
    if (damageCollider) damageCollider->setEnabled(true);
}

// --- Carrying

void PickUpAndCarry::SetCarriedByPlayerNetId(std::uint32_t networkId) {
    beingCarriedBy = networkId;
    ChangeRigidbodyKinematic(true);
}

// Runs the change of carrier in a fixed order: the old parent is dropped first, so an object
// leaving a vehicle's bed is back in world space before the new carrier or the throw is handled.
// The level is noted last and only for a release, from the height at which the object was let go.
void PickUpAndCarry::OnCarriedChanged(const std::uint32_t& oldId, const std::uint32_t& newId) {
    lastCarriedBy = oldId;
    object().setParent(nullptr);
    // Only a ride on a vehicle's bed is shared in the bed's own space (below).
    if (myNetworkTransform) myNetworkTransform->localSpace = false;
    if (newId != 0)
        startCarriedBy(newId);
    else
        endCarry();
    if (newId == 0) droppedOnMap = levelFor(object().position().y, currentLevel());
}

// Handles both kinds of carrier. One with EquipItemToChar takes the object to its hold point
// through a lift routine; a vehicle with a hit box becomes its parent. The id alone does not tell
// which it is.
void PickUpAndCarry::startCarriedBy(std::uint32_t carrierId) {
    if (myNetworkTransform) myNetworkTransform->resetInterpolation();
    playAt(pickUpSound.get(), object().position());
    ProximityChecker* proximity = object().get<ProximityChecker>();
    if (isServer() && proximity) proximity->SetAlwaysVisible(true);
    NetworkIdentity* carrier = Network::find(carrierId);
    if (!carrier) return; // a carrier this peer does not show: the next change will place it
    Object& by = carrier->object();
    if (EquipItemToChar* equip = by.get<EquipItemToChar>()) {
        // The object can pass from one pair of hands to another with no release between them, so
        // the old hold point stops measuring before it is replaced.
        if (CarriedByHoldPos) CarriedByHoldPos->StopTrackingDistanceForThrow();
        Object* point = equip->holdPos ? equip->holdPos.get() : &by;
        CarriedByHoldPos = HoldPos::of(*point, by.get<CharMovement>());
        CarriedByHoldPos->StartTrackingDistanceForThrow();
        ChangeRigidbodyKinematic(true);
        // Held over the head it touches nothing, so it cannot shove its own carrier about.
        showColliders(false);
        // Holds back onLateFrame until the lift routine finishes; otherwise the object would jump
        // to the hands in the first frame.
        pickUpAnimPlayed = false;
        if (isServer()) {
            ServerChangeAuthorityOfAllCarryObjectInProximity(object().position());
            // A lift left over from the previous carrier would go on moving the object alongside
            // the new one.
            stopRoutines("lift");
            startRoutine(hostLift(), "lift");
        } else {
            stopRoutines("lift");
            startRoutine(clientLift(carrierId), "lift");
        }
        droppedOnMap = DroppedLocation::Overworld;
        return;
    }
    // Otherwise the carrier is a vehicle: the object rides on its bed.
    if (Vehicle* vehicle = by.get<Vehicle>(); vehicle && vehicle->myHitBox) {
        object().setParent(vehicle->myHitBox.get());
        // Its pose travels in the bed's space: each peer shows the vehicle where it sees it, so a
        // world position sent by the peer keeping the object would drag it off a bed driven elsewhere.
        if (myNetworkTransform) {
            myNetworkTransform->localSpace = true;
            myNetworkTransform->resetInterpolation();
        }
    }
}

// Lets go from the hands or from a vehicle. CarriedByHoldPos tells them apart: it is set only by a
// carrier with hands, and without it there is no throw. It is cleared at the end because the jump
// check and applyThrow still read it.
void PickUpAndCarry::endCarry() {
    const bool fromHands = static_cast<bool>(CarriedByHoldPos);
    stopRoutines("lift");
    if (fromHands) {
        showColliders(true);
        SetCollisionLayer(itemThrowLayerIndex);
        jumpAtRelease_ = CarriedByHoldPos->parentChar && CarriedByHoldPos->parentChar->InJump;
        // Must come before applyThrow, which does nothing to a kinematic body.
        ChangeRigidbodyKinematic(false);
        pickUpAnimPlayed = false;
        hasBeenThrown = true;
        isLandingValid = false;
        if (hasAuthority()) applyThrow();
    }
    playAt(putDownSound.get(), object().position());
    if (fromHands) {
        CarriedByHoldPos->StopTrackingDistanceForThrow();
        CarriedByHoldPos = Ref<HoldPos>();
    }
    if (isServer())
        if (ProximityChecker* proximity = object().get<ProximityChecker>()) proximity->SetAlwaysVisible(false);
}

vec3 PickUpAndCarry::throwImpulse(vec3 forward, vec3 up, float strength, bool inJump) {
    const float upwards = inJump ? throwForceUpwards + throwForceUpwardsExtraForceInJump
                                 : throwForceUpwards + 2 * throwForceUpwards * strength;
    return forward * (throwForceFowards + 2 * throwForceFowards * strength) + up * upwards;
}

// Acts only on a body that is free to move, so an investigationItem, which
// ChangeRigidbodyKinematic keeps kinematic, is let go without a throw.
void PickUpAndCarry::applyThrow() {
    if (!MyRigidBody || !CarriedByHoldPos || MyRigidBody->kinematic) return;
    const float strength = CarriedByHoldPos->GetMagitudeForCharacterMovement();
    const vec3 forward = CarriedByHoldPos->object().forward();
    // With mass 1 the impulse is the change of speed; the mass comes back at the first contact.
    MyRigidBody->mass = 1;
    // Clears what speed the body had, so the throw depends on the impulse alone.
    MyRigidBody->setVelocity(vec3(0));
    MyRigidBody->addForce(throwImpulse(forward, object().up(), strength, jumpAtRelease_), ForceMode::Impulse);
    MyRigidBody->wakeUp();
}

// One unit above the hold point and half a unit back: a hold point at (0, 2, 0) facing (0, 0, 1)
// gives (0, 3, -0.5).
vec3 PickUpAndCarry::followPoint(vec3 holdPosition, vec3 holdForward) {
    return holdPosition + vec3(0, 1, 0) - 0.5f * holdForward;
}

Routine PickUpAndCarry::hostLift() {
    float t = 0;
    while (beingCarriedBy.get() != 0 && t < 0.25f && CarriedByHoldPos) {
        // Time counts double, so the glide lasts about an eighth of a second. With 0.02 s frames t
        // goes 0.04, 0.08 and so on, and the share 0.16, 0.32; the seventh frame reaches 0.28,
        // where the share is capped at 1 and the object is at the follow point.
        t += 2 * Time::delta();
        const Object& hold = CarriedByHoldPos->object();
        const float share = std::min(1.0f, 4 * t);
        const vec3 to = followPoint(hold.position(), hold.forward());
        object().setPosition(object().position() + (to - object().position()) * share);
        const Object* carrier = CarriedByHoldPos->parentChar ? &CarriedByHoldPos->parentChar->object() : &hold;
        object().setRotation(glm::slerp(object().rotation(), yawOnly(yawOf(carrier->rotation())), share));
        co_await nextFrame();
    }
    pickUpAnimPlayed = true;
}

Routine PickUpAndCarry::clientLift(std::uint32_t carrier) {
    // Other peers leave the object where it was for the time the host's glide takes, then it follows.
    for (float t = 0; t < 0.25f; t += 2 * Time::delta()) {
        co_await nextFrame();
        // If the carrier changed during the wait, this lift is out of date and must not switch the
        // following on.
        if (beingCarriedBy.get() != carrier) co_return;
    }
    pickUpAnimPlayed = true;
}

// After the lift, each peer places the object from its own view of the hands, so it stays with the
// carrier as that peer shows them. Without a hold point, as on a vehicle's bed, the pose is left
// alone.
void PickUpAndCarry::onLateFrame() {
    if (!CarriedByHoldPos || !pickUpAnimPlayed) return;
    const Object& hold = CarriedByHoldPos->object();
    object().setPositionAndRotation(followPoint(hold.position(), hold.forward()), yawOnly(yawOf(hold.rotation())));
}

void PickUpAndCarry::showColliders(bool on) {
    std::vector<Collider*> colliders;
    object().getAllInChildren(colliders, true);
    // Triggers and the damage collider keep their state; the latter is switched by
    // damageColliderDelay.
    for (Collider* c : colliders)
        if (c != damageCollider.get() && !c->isTrigger) c->setEnabled(on);
}

// A nonzero beingCarriedBy may also be a vehicle's id, so it is looked up among the connected
// players. Without NetworkNavMesh the answer is false even for a carried object.
bool PickUpAndCarry::IsCarriedByPlayer() const {
    const std::uint32_t carrier = beingCarriedBy.get();
    if (carrier == 0 || !NetworkNavMesh::nav) return false;
    for (const Ref<NetworkIdentity>& player : NetworkNavMesh::nav->charNetConn)
        if (player && player->netId() == carrier) return true;
    return false;
}

// --- Host hand-overs

void PickUpAndCarry::dropAndPlaceAtPos(float dropPos) {
    // Only the resting height and the carrier id change here. The body is not moved; the release
    // itself is done in OnCarriedChanged when the id becomes 0.
    dropToPosY = dropPos;
    beingCarriedBy = 0;
}

void PickUpAndCarry::DropAndPlaceAtDropPos(vec3 dropSpotPos) {
    beingCarriedBy = 0;
    dropToPosY = dropSpotPos.y;
    // An earlier glide would pull the object towards its old spot at the same time.
    stopRoutines("dropPoint");
    startRoutine(dropPointRoutine(dropSpotPos), "dropPoint");
}

Routine PickUpAndCarry::dropPointRoutine(vec3 dropSpotPos) {
    float t = 0;
    while (beingCarriedBy.get() == 0 && !delivered.get()) {
        // The time is capped at 0.25, where the share is 1, so after the glide the loop keeps
        // setting the object on the spot each frame. It ends when someone carries the object again
        // or it is delivered.
        t = std::min(t + Time::delta(), 0.25f);
        const vec3 at = object().position();
        object().setPosition(at + (dropSpotPos - at) * std::min(1.0f, 4 * t));
        const vec3 e = object().eulerAngles();
        // Turns towards the nearest quarter turn: a yaw of 130 gives 90. Exact halves go to the
        // even multiple, so 45 gives 0 and 135 gives 180.
        const float squared = 90.0f * static_cast<float>(math::roundHalfEven(e.y / 90.0f));
        const quat target = glm::quat(glm::radians(vec3(e.x, squared, e.z)));
        object().setRotation(glm::slerp(object().rotation(), target, std::clamp(2 * Time::delta(), 0.0f, 1.0f)));
        co_await nextFrame();
    }
}

// The hold point is cleared before the id, so endCarry finds no hands and neither throws the
// object nor restores it. Colliders and layer are therefore put back here, and the body is left
// kinematic until the flag set at the end is dealt with.
void PickUpAndCarry::releaseForLeavingCarrier() {
    if (CarriedByHoldPos) CarriedByHoldPos->StopTrackingDistanceForThrow();
    CarriedByHoldPos = Ref<HoldPos>();
    beingCarriedBy = 0;
    showColliders(true);
    SetCollisionLayer(carryItemLayerIndex);
    // Written directly, since ChangeRigidbodyKinematic does nothing on a peer without authority.
    if (MyRigidBody) MyRigidBody->kinematic = true;
    ResetAfterPlayerWithAuthorityDisconnected = true;
}

void PickUpAndCarry::MoveToNewDropPos(float newDropToPos) {
    dropToPosY = newDropToPos;
    vec3 at = object().position();
    at.y = newDropToPos;
    object().setPosition(at);
}

void PickUpAndCarry::OnLoadCheckForVehicles() {
    if (Network::isHost()) startRoutine(loadVehicleCheck(), "loadVehicleCheck");
}

// Both tests must pass: the sphere finds a vehicle close to the point, and the ray, twice
// vehicleRayCastLength long, gives the surface straight below. Callers may read hit only when this
// returns true.
bool PickUpAndCarry::vehicleBelow(vec3 from, RaycastHit& hit) const {
    return Physics::checkSphere(from, vehicleSphereCheckRadius, vehicleLayer, Triggers::Ignore) &&
           Physics::raycast(from, -kUp, hit, vehicleRayCastLength * 2, vehicleLayer, Triggers::Ignore);
}

Routine PickUpAndCarry::loadVehicleCheck() {
    // The vehicles were rebuilt just before: their hit boxes take a moment to stand where they belong.
    co_await seconds(1.5);
    // Origins are raised by 0.25 so that a ray from an object resting flush on a bed starts above
    // the surface. The object's own position is tried first, then the extra points, and the first
    // usable vehicle wins.
    std::vector<vec3> origins{object().position() + kUp * 0.25f};
    for (const Ref<Object>& point : otherVehicleCheckPos)
        if (point) origins.push_back(point->position() + kUp * 0.25f);
    for (const vec3& from : origins) {
        RaycastHit hit;
        if (!vehicleBelow(from, hit)) continue;
        const VehicleHitBox* box = hit.owner<VehicleHitBox>();
        Vehicle* vehicle = box ? box->connectedTo.get() : nullptr;
        if (!vehicle || !vehicle->isSpawned() || !hit.object) continue;
        // A loaded carryable has no owner yet, so the host sticks it onto the vehicle itself rather
        // than through a request that only the object's simulating peer may send.
        const vec3 at = object().position();
        // Keeps the object's own x and z and takes only the height from the hit. The second
        // argument is the same hit point in the space of the object that was struck.
        hostStickToVehicle(vec3(at.x, hit.point.y, at.z), hit.object->inverseTransformPoint(hit.point),
                           vehicle->netId());
        co_return;
    }
}

// Only the peer that simulates the object changes its body. An investigationItem stays kinematic
// whatever is asked, and a freed body is woken because a sleeping one would hang where it is.
void PickUpAndCarry::ChangeRigidbodyKinematic(bool isKinematic) {
    if (!hasAuthority() || !MyRigidBody) return;
    MyRigidBody->kinematic = isKinematic || investigationItem;
    if (!MyRigidBody->kinematic) MyRigidBody->wakeUp();
}

void PickUpAndCarry::SetCollisionLayer(int layer) {
    // A root on neither carry layer has a layer of its own that must survive a throw. Below it
    // only direct children follow, and those on layers 15 and 21 keep theirs.
    if (!HasCarriableLayer()) return;
    object().setLayer(layer);
    for (Object* child : object().children())
        if (child->layer() != 15 && child->layer() != 21) child->setLayer(layer);
}

bool PickUpAndCarry::HasCarriableLayer() const {
    return object().layer() == itemThrowLayerIndex || object().layer() == carryItemLayerIndex;
}

// --- Levels

PickUpAndCarry::DroppedLocation PickUpAndCarry::currentLevel() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    // Underground is tested before off the island, so it wins when both are set. With no clock the
    // level counts as Overworld.
    if (clock && clock->underGround) return DroppedLocation::Underworld;
    if (clock && clock->offIsland) return DroppedLocation::OffIsland;
    return DroppedLocation::Overworld;
}

// At or below insideHeight an object belongs to the Overworld whatever level is being played;
// above it, to the current one.
PickUpAndCarry::DroppedLocation PickUpAndCarry::levelFor(float height, DroppedLocation current) {
    return height <= insideHeight ? DroppedLocation::Overworld : current;
}

bool PickUpAndCarry::IsDropOnCurrentLevel() const {
    // Low objects count as present on every level, whatever droppedOnMap says.
    return object().position().y <= insideHeight || droppedOnMap == currentLevel();
}

void PickUpAndCarry::showCarryablesForLevel() {
    WorldManager* world = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!world || !sharer || !Network::isHost()) return;
    // A copy: showing an object again does not change the list, but be safe against hooks that do.
    const std::vector<Ref<PickUpAndCarry>> all = world->allCarriables;
    for (const Ref<PickUpAndCarry>& carry : all) {
        if (!carry || carry->object().destroyPending()) continue;
        Object& shown = carry->object();
        if (shown.position().y <= insideHeight) continue;
        const bool here = carry->IsDropOnCurrentLevel();
        if (!here && shown.activeSelf()) {
            // Authority is taken away while the object is still spawned, then it is unspawned and
            // hidden. Coming back runs the other way round: it is made active first and then
            // spawned.
            carry->RemoveAuthorityBeforeBeforeServerDestroy();
            sharer->unSpawnSharedObject(shown);
            shown.setActive(false);
        } else if (here && !shown.activeSelf()) {
            shown.setActive(true);
            sharer->spawnSharedObject(shown);
        }
    }
}

// Called for a tile to bring the objects resting on it in line with its height. Carried and
// inactive objects are passed over, since the first follow their carrier.
void PickUpAndCarry::checkAllCarryHeight(int x, int y) {
    WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return;
    const float h = static_cast<float>(world->heightMap(x, y));
    const bool bare = world->onTileMap(x, y) < 0;
    for (const Ref<PickUpAndCarry>& carry : world->allCarriables) {
        if (!carry || !carry->object().activeInHierarchy() || carry->beingCarriedBy.get() != 0) continue;
        const vec3 at = carry->object().position();
        // Tiles are two units wide and centred on even coordinates: x = 7.4 gives 3.7 and so tile
        // 4.
        if (math::roundHalfEven(at.x / 2) != x || math::roundHalfEven(at.z / 2) != y) continue;
        const float rest = carry->dropToPosY;
        // With ground at 4, a rest height of 3 is lifted out of the ground and 4.8 snaps to 4. A
        // rest height of 7 comes down only on a bare tile, because elsewhere the object may be
        // lying on what stands there.
        if (rest < h || std::abs(rest - h) <= 1 || (bare && h < rest)) carry->MoveToNewDropPos(h);
    }
}

REGISTER_BEHAVIOUR(PickUpAndCarry)

} // namespace fm
