#pragma once
// Vehicle: a networked machine (or a ridden farm animal) that one player drives. It keeps who drives
// (the shared `driver`), which paint colour it shows (the shared `colourVaration`), and its life on the
// network: the host's start puts it above water and ground, the driver's peer gets authority and
// simulates it, the detached hit box gives riders a smooth surface on every peer, an abandoned vehicle
// settles for up to ten seconds and then freezes, and a vehicle of another level hides while that
// level is away. Driving itself is ControlVehicle's; seats, horn and storage join in their own files.
#include "animals/AnimalAI.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"
#include "presentation/audio/ASound.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class CharMovement;
class NetworkTransform;
class Rigidbody;
class mapIcon;

class Vehicle : public NetworkBehaviour {
public:
    /// The paint colours, one index into the paint table of every peer.
    enum class colourVariations { Bases, Black, Blue, Green, Orange, Pink, Purple, Red, White, Yellow, Chrome, Gold };
    static constexpr int colourCount = 12;
    /// The levels a vehicle can belong to.
    enum class WorldArea { MAIN_ISLAND = 0, UNDERGROUND = 1, OFF_ISLAND = 2 };
    /// Water heights: a vehicle started below this over water floats at it.
    static constexpr float floatHeight = 0.6f;

    /// The vehicle kind: its row in the save manager's vehicle table. Negative: never saved, no marker.
    int saveId = -1;
    /// Where the driver sits.
    Ref<Object> driversPos;
    /// The box Interact hits to get in; hidden while someone drives, which keeps a second driver out.
    Ref<Object> driverBoxCollider;
    /// The solid box players stand on and thrown things stick to; detached when the vehicle starts.
    Ref<Object> myHitBox;
    /// The anchor the hit box follows; carried objects on the vehicle are its children.
    Ref<Object> hitBoxFollow;
    /// Destroying the object also takes it off the list of vehicles to save.
    bool beingDestroyed = false;
    /// The rider's animator flag held on while seated; empty: no flag and no climbing-in trigger.
    std::string driverSittingAnimationBoolName = "Sitting";
    /// Where the driver's hands and feet grip, and what the driver looks at (empty: nothing).
    Ref<Object> rightHandle, leftHandle, leftFoot, rightFoot, lookAtPos;
    Ref<ASound> startupSound;
    /// The picture of its map marker.
    std::string mapIconSprite;
    /// The health that water wears down (absent: water does not harm it).
    Ref<Damageable> damageWhenUnderWater;
    /// The vehicle plays the driver's animation itself.
    bool animateCharAsWell = false;
    bool canBePainted = true;
    /// Parts whose renderers take the paint's own material.
    std::vector<Ref<Object>> meshToChangeColours;
    /// The tint of the tinted renderers at colour 0 (Bases).
    vec4 defaultTint{1, 1, 1, 1};
    /// Parts whose renderers share one per-vehicle material whose tint, gloss and metal follow the paint.
    std::vector<Ref<Object>> meshRenderersToTintColours;
    /// Set on a ridden farm animal; empty on machines.
    Ref<AnimalAI> myAi;
    /// The camera keeps its longer vehicle distance for this one.
    bool useCameraVehicleDistance = false;
    FIELDS(saveId, driversPos, driverBoxCollider, myHitBox, hitBoxFollow, beingDestroyed,
           driverSittingAnimationBoolName, rightHandle, leftHandle, leftFoot, rightFoot, lookAtPos, startupSound,
           mapIconSprite, damageWhenUnderWater, animateCharAsWell, canBePainted, meshToChangeColours, defaultTint,
           meshRenderersToTintColours, myAi, useCameraVehicleDistance)

    // --- Shared state, in bit order.
    SyncVar<std::uint32_t> driver{this, 0u, &Vehicle::onDriverChange};
    SyncVar<std::int32_t> colourVaration{this, 0, &Vehicle::onColourChange};

    // --- Local state
    Ref<Rigidbody> myRig;
    Ref<Object> driverTrans;
    Ref<CharMovement> driverChar;
    Ref<NetworkTransform> driversNetworkTransform;
    Ref<mapIcon> MyMapIcon;
    WorldArea WorldAreaLocation = WorldArea::MAIN_ISLAND;
    vec3 previousPosition{0}, currentPosition{0};
    /// The driver has finished climbing onto the seat.
    bool mountingAnimationComplete = false;

    // --- Operations
    /// Host: a player's object takes the wheel; every copy of the pose jumps to where it is now.
    void startDriving(std::uint32_t driverId);
    /// Host: nobody drives any more (a ridden animal goes back to the host at once).
    void StopDriving();
    bool hasDriver() const { return driver.get() != 0; }
    /// The layer of floating hulls: they rest on the sea's surface, which land vehicles sink through.
    static int boatLayer();
    bool currentlyHasDriver() const { return hasDriver(); }
    /// Host: the paint colour (the hook keeps it inside the table).
    void setVariation(int newVariation);
    int getVariation() const { return colourVaration.get(); }
    /// Host: a saved vehicle leaves the save list and the network; one never saved is left alone.
    void destroyServerSelf();
    /// Host: the terrain is being rebuilt under it; hold it where it is.
    void stopVehicleFallingOnMapChange();
    static WorldArea GetCurrentMapLevel();
    bool VehicleIsOnThisLevel() const { return WorldAreaLocation == GetCurrentMapLevel(); }
    /// Lifts a vehicle found below the ground of its tile onto it.
    void moveToFloorHeightIfUnder();
    void InitializeMapIcon();
    /// Host: the vehicle's health ran out: its storage and its own item, in its paint, fall where it
    /// stood, and it is gone.
    void wreck();
    /// The item that puts this vehicle down, or -1.
    int itemId() const;
    /// The map marker of a vehicle takes its picture and paint.
    static void dressMapIcon(mapIcon& icon, const Vehicle& vehicle);
    /// The truncated tile under a world point: each coordinate truncated, then halved toward zero.
    static ivec2 truncatedTile(vec3 at);
    /// Where the host's start puts a vehicle found at `at` (over water below the float height it
    /// floats; a unit or more under its ground it stands on the ground).
    static vec3 startHeight(vec3 at);

    void onCreate() override;
    void onEnable() override;
    void onStartServer() override;
    void onStartClient() override;
    void onStopNetwork() override;
    void onDestroy() override;
    void onAuthorityGained() override;
    void onAuthorityLost() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onLateFrame() override;

    void onDriverChange(const std::uint32_t& old, const std::uint32_t& now);
    void onColourChange(const std::int32_t& old, const std::int32_t& now);

private:
    void changeRigidbodyOnDriverChange();
    void checkForAnimalAnimationOnDriverChange();
    void OnUpdateVehicleVisibilityBasedOnWorldArea();
    void placeRider();
    void applyTint(int colour);
    Routine moveDriverToSeat(std::uint32_t driverId);
    Routine noDriverTimer();
    Routine DelaySpawnMapIcon();
    /// The camera rig is close enough for this peer to simulate the vehicle.
    bool cameraWithinSimulation(float margin) const;
    Subscription mapChange_ = 0;
    bool listening_ = false;
    std::shared_ptr<class Material> tintMat_;
};

} // namespace fm
