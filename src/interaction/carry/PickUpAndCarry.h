#pragma once
// PickUpAndCarry: a loose object a player lifts over the head, carries, and puts down or throws: a
// crate, a log, a boulder, an egg. The host owns who carries it and whether it may be picked up; the
// body is simulated by one peer only, the one holding the object's network authority (the carrier's
// peer from the pick-up on, the player nearest to a disturbance otherwise). Everywhere else, and on
// every peer while it rests, the body is kinematic and follows the shared transform.
//
// While a player carries it, every peer draws it above that player's hands. Letting go tosses it
// forward from there, harder after a straight run and always high in a jump; it lands once it has
// touched something and stopped, and turns kinematic again. The object belongs to the level it lies
// on, and the host hides it while the players are on another one.
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Routine.h"
#include "presentation/audio/ASound.h"

#include <cstdint>
#include <vector>

namespace fm {

class HoldPos;
class NetworkTransform;
class Rigidbody;

class PickUpAndCarry : public NetworkBehaviour {
public:
    /// The level an object lies on.
    enum class DroppedLocation { Overworld = 0, Underworld = 1, OffIsland = 2 };

    /// Index of the object's template in the carryable table; a negative value keeps the object out
    /// of the list of carryables, and so out of saves and level changes.
    int prefabId = -1;
    std::vector<Ref<Object>> objectsToEnableOnDelivered;
    Ref<ASound> pickUpSound, putDownSound, balloonFillSound;
    /// Never simulated: it stays where it is put.
    bool investigationItem = false;
    /// Surfaces on which a thrown object counts as landed.
    unsigned groundedLayer = 0;
    /// Optional hitting volume, off for the first half second on each peer.
    Ref<Collider> damageCollider;
    /// The height the object is to come to rest at.
    float dropToPosY = 2;
    bool isFragile = false;
    /// Extra points from which the downward vehicle ray is cast.
    std::vector<Ref<Object>> otherVehicleCheckPos;
    float floatSpeed = 1;
    FIELDS(prefabId, objectsToEnableOnDelivered, pickUpSound, putDownSound, balloonFillSound, investigationItem,
           groundedLayer, damageCollider, dropToPosY, isFragile, otherVehicleCheckPos, floatSpeed)

    // Shared by the host, in this order on the wire.
    SyncVar<std::uint32_t> beingCarriedBy{this, 0, &PickUpAndCarry::OnCarriedChanged};
    SyncVar<bool> delivered{this, false};
    SyncVar<bool> canBePickedUp{this, true};

    static constexpr float throwForceFowards = 5.0f;
    static constexpr float throwForceUpwards = 3.5f;
    static constexpr float throwForceUpwardsExtraForceInJump = 3.0f;
    static constexpr float destroyIfFragileAtMagnitude = 13.5f;
    /// Beyond this distance from the simulating peer's player a flying object freezes where it is.
    static constexpr float authorityProximity = 30;
    /// Objects woken around a disturbance.
    static constexpr float sweepRadius = 10;
    /// Inside buildings: an object this low belongs to every level.
    static constexpr float insideHeight = -12;

    bool HasDoneLocalDamage = false;
    DroppedLocation droppedOnMap = DroppedLocation::Overworld;
    unsigned vehicleLayer = 0;
    float massAtInit = 1;
    std::uint32_t lastCarriedBy = 0;
    bool hasBeenThrown = false;
    bool isLandingValid = false;
    bool pickUpAnimPlayed = false;
    int carryItemLayerIndex = 6;
    int itemThrowLayerIndex = 7;
    float vehicleRayCastLength = 1.2f;
    float vehicleSphereCheckRadius = 0.5f;
    vec3 vehicleLocalPos{0};
    /// Hold point of the carrying player while a player carries it.
    Ref<HoldPos> CarriedByHoldPos;
    Ref<Rigidbody> MyRigidBody;
    Ref<NetworkTransform> myNetworkTransform;
    /// Set by the host when the carrier left; the next peer to take authority puts it on the ground.
    bool ResetAfterPlayerWithAuthorityDisconnected = false;

    // --- Host operations.
    void SetCarriedByPlayerNetId(std::uint32_t networkId);
    /// Wakes what lies around the object, then hands its authority to `connection`.
    void ChangeAuthority(ConnectionId connection);
    void ServerChangeAuthority(ConnectionId connection);
    /// Before the host hides, opens, sells or destroys the object: its own player simulates it.
    void RemoveAuthorityBeforeBeforeServerDestroy();
    void TurnOffKinematicForAuthority();
    void dropAndPlaceAtPos(float dropPos);
    void DropAndPlaceAtDropPos(vec3 dropSpotPos);
    /// The carrier left the game: the object is let go without a throw and put on the ground by
    /// whoever simulates it next.
    void releaseForLeavingCarrier();

    // --- Any peer.
    void MoveToNewDropPos(float newDropToPos);
    void OnLoadCheckForVehicles();
    void ChangeRigidbodyKinematic(bool isKinematic);
    void SetCollisionLayer(int layer);
    bool HasCarriableLayer() const;
    bool IsCarriedByPlayer() const;
    bool IsOutsidePlayerWithAuthorityProximity() const;
    bool IsDropOnCurrentLevel() const;
    /// The level an object at `height` belongs to while this peer is on the level given.
    static DroppedLocation levelFor(float height, DroppedLocation current);
    static DroppedLocation currentLevel();
    /// Authority peer: puts the object on the ground of its tile, on every peer.
    void TeleportToGround();
    /// Where a carried object sits: one unit over the hold point and half a unit behind it.
    static vec3 followPoint(vec3 holdPosition, vec3 holdForward);
    /// The toss on letting go, with mass 1: forward and up, scaled by the throw strength.
    static vec3 throwImpulse(vec3 forward, vec3 up, float strength, bool inJump);

    // --- The whole set of carryables (host).
    /// The wake-up sweep around a point: every uncarried carryable near it falls and settles under
    /// the authority of the player nearest to the point.
    static void ServerChangeAuthorityOfAllCarryObjectInProximity(vec3 pos);
    static void ChangeAuthorityOfAllCarryObjectInProximity(int posX, int posY);
    /// After the host changed level: the other levels' carryables are hidden, this level's shown.
    static void showCarryablesForLevel();
    /// After a tile's height changed: the carryables resting on it follow the ground.
    static void checkAllCarryHeight(int x, int y);

    // Commands, from the peer holding the authority.
    Command<int> FM_REMOTE(CmdDoDamage, &PickUpAndCarry::hostDoDamage);
    Command<> FM_REMOTE(CmdSetKineticOutsidePlayerProximity, &PickUpAndCarry::hostSetKineticOutsidePlayerProximity);
    Command<vec3, vec3, std::uint32_t> FM_REMOTE(CmdStickToVehicle, &PickUpAndCarry::hostStickToVehicle);
    Command<> FM_REMOTE(CmdSetLanded, &PickUpAndCarry::hostSetLanded);
    CallToAll<> FM_REMOTE(RpcTurnOffKinematicForAuthority, &PickUpAndCarry::onTurnOffKinematicForAuthority);
    CallToAll<> FM_REMOTE(RpcSetKineticOutsidePlayerProximity, &PickUpAndCarry::onSetKineticOutsidePlayerProximity);
    CallToAll<> FM_REMOTE(RpcSetLanded, &PickUpAndCarry::onSetLanded);

    void onCreate() override;
    void onDestroy() override;
    void onStartServer() override;
    void onStartClient() override;
    void onAuthorityGained() override;
    void onAuthorityLost() override;
    void onLateFrame() override;
    void onPhysicsStep() override;
    void onCollision(const Collision& contact) override;

private:
    /// How far past a tumbled object's faces the landing probe reaches for the ground.
    static constexpr float kGroundReach = 0.1f;
    /// An object whose own up leans less than 45 degrees from the world's stands on its base.
    static constexpr float kUprightCos = 0.7071f;
    /// Ground (or a building, or another carryable) touches the object, whichever face it rests on.
    bool onGround() const;
    void OnCarriedChanged(const std::uint32_t& oldId, const std::uint32_t& newId);
    void startCarriedBy(std::uint32_t carrierId);
    void endCarry();
    void applyThrow();
    void showColliders(bool on);
    void hostDoDamage(int amount);
    void hostSetKineticOutsidePlayerProximity();
    void hostStickToVehicle(vec3 transformPos, vec3 localTransformPos, std::uint32_t vehicleId);
    void hostSetLanded();
    void onTurnOffKinematicForAuthority();
    void onSetKineticOutsidePlayerProximity();
    void onSetLanded();
    /// The flight and landing checks, one a frame while this peer holds the authority.
    Routine authorityRoutine();
    Routine hostLift();
    Routine clientLift(std::uint32_t carrier);
    Routine dropPointRoutine(vec3 dropSpotPos);
    Routine damageColliderDelay();
    /// The after-load vehicle check, once the vehicles loaded with the object have settled.
    Routine loadVehicleCheck();
    /// The hit box of a vehicle within reach below `from`, tested by a sphere and then a ray down.
    bool vehicleBelow(vec3 from, struct RaycastHit& hit) const;
    /// The flight step of the authority routine; false once nothing more is to be checked this frame.
    void flightStep();
    bool listed_ = false;
    bool jumpAtRelease_ = false;
};

} // namespace fm
