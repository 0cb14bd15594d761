// The vehicle's life on the network: its start on the host and on each peer, authority, the hit box
// that riders stand on, settling after the driver leaves, the level it belongs to and its end. Who
// drives and the paint live in VehicleDriver.cpp.
#include "vehicles/Vehicle.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/map/MapIcon.h"
#include "presentation/map/RenderMap.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "vehicles/VehicleHitBox.h"
#include "vehicles/VehiclePaints.h"
#include "vehicles/VehicleStorage.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
// Chunk width in world units; it turns the loader's chunk counts into the distances the camera
// checks compare.
constexpr int kChunkSize = 10;
/// A vehicle settles this long after its driver leaves, then freezes.
constexpr float kSettleSeconds = 10;

// Counted in chunks, not units. Without a loader the fallback of 4 stands for 40 units.
int viewDistance() {
    const ChunkLoader* loader = ChunkLoader::instance();
    return loader ? loader->getChunkDistance() : 4;
}

/// Takes `vehicle` (and any entry whose vehicle is gone) out of the host's list of vehicles to save.
void leaveSaveList(const Vehicle* vehicle) {
    SaveLoad* save = SaveLoad::saveOrLoad;
    if (!save) return;
    auto& list = save->vehiclesToSave;
    list.erase(
        std::remove_if(list.begin(), list.end(), [vehicle](const Ref<Vehicle>& v) { return !v || v.get() == vehicle; }),
        list.end());
}
} // namespace

// Two world units make one tile, and both steps round toward zero. An x of 7.9 becomes 7, then
// 3.5, then tile 3; an x of -3.5 becomes -3, then -1.5, then tile -1. Tile 0 therefore takes in
// everything between -2 and 2.
ivec2 Vehicle::truncatedTile(vec3 at) {
    return {math::truncate(math::truncate(at.x) / 2.0), math::truncate(math::truncate(at.z) / 2.0)};
}

// Works on its own copy of the point, so the caller must apply the result. Only the height can
// change, and it is never lowered.
vec3 Vehicle::startHeight(vec3 at) {
    const ivec2 tile = truncatedTile(at);
    const WorldManager* world = WorldManager::instance();
    // The height and water maps have no entry for a tile off the map, so this test must come
    // before either is read. Out there the float height is the lowest allowed.
    if (!world || !WorldManager::isPositionOnMap(tile.x, tile.y)) {
        if (at.y < floatHeight) at.y = floatHeight;
        return at;
    }
    const float ground = static_cast<float>(world->heightMap(tile.x, tile.y));
    if (world->waterMap(tile.x, tile.y) && at.y < floatHeight)
        at.y = floatHeight;
    else if (at.y <= ground - 1)
        at.y = ground;
    return at;
}

Vehicle::WorldArea Vehicle::GetCurrentMapLevel() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    // Underground is tested first, so it wins if both flags are set. With no clock the answer is
    // the main island.
    if (clock && clock->underGround.get()) return WorldArea::UNDERGROUND;
    if (clock && clock->offIsland.get()) return WorldArea::OFF_ISLAND;
    return WorldArea::MAIN_ISLAND;
}

int Vehicle::boatLayer() {
    constexpr int layer = 22;
    // The layer's name doubles as the sign that the setup has run: the first call names the layer
    // and sets its collisions, later calls just return the number.
    if (Layers::name(layer) != "Boat") {
        Layers::setName(layer, "Boat");
        // A hull floats on the swimmers' floor just under the surface and, like any vehicle body,
        // never meets its own detached hit box.
        Layers::setCollides(layer, Chunk::swimFloorLayer(), true);
        Layers::setCollides(layer, Layers::byName("VehicleForPlayers"), false);
    }
    return layer;
}

void Vehicle::onCreate() {
    // The detached hit box sits over the vehicle's own body: the two never push each other apart.
    const int body = Layers::byName("Vehicle"), box = Layers::byName("VehicleForPlayers");
    if (Layers::collides(body, box)) Layers::setCollides(body, box, false);
    boatLayer();
    if (!myRig) myRig = object().get<Rigidbody>();
    // The level is stamped once here, and VehicleIsOnThisLevel compares it with the current one
    // later. A vehicle created underground thus counts as away once the island is back.
    WorldAreaLocation = GetCurrentMapLevel();
    // Ridden animals never subscribe, so level changes do not hide them through this path. The
    // flag stops a second subscription and tells onDestroy whether there is one to cancel.
    if (myAi || listening_) return;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) {
        mapChange_ = sharer->onChangeMaps.subscribe(this, [this] { OnUpdateVehicleVisibilityBasedOnWorldArea(); });
        listening_ = true;
    }
}

void Vehicle::onEnable() {
    if (saveId >= 0)
        if (SaveLoad* save = SaveLoad::saveOrLoad) {
            auto& list = save->vehiclesToSave;
            // A vehicle hidden with its level stays in the list, so it may already be there when
            // it is enabled again. Without this check it would be listed twice.
            const bool listed =
                std::any_of(list.begin(), list.end(), [this](const Ref<Vehicle>& v) { return v.get() == this; });
            if (!listed) list.emplace_back(this);
        }
    if (myHitBox) myHitBox->setActive(true);
}

void Vehicle::onStartServer() {
    // The first state already says nobody drives; a respawn after a level change starts free too.
    driver = 0u;
    object().setPosition(startHeight(object().position()));
    if (myHitBox) myHitBox->setActive(true);
    startRoutine(DelaySpawnMapIcon(), "DelaySpawnMapIcon");
    // Things already standing on the anchor are marked as carried by this vehicle's network id. A
    // respawn runs this again, so they follow the id it has then.
    if (hitBoxFollow)
        for (Object* child : hitBoxFollow->children())
            if (auto* carry = child->get<PickUpAndCarry>()) carry->beingCarriedBy = netId();
}

void Vehicle::onStartClient() {
    // The hooks are run by hand with the current values, so a peer that meets a vehicle already
    // driven or painted shows that state without waiting for the next change. Both hooks ignore
    // the old value.
    onDriverChange(driver.get(), driver.get());
    onColourChange(colourVaration.get(), colourVaration.get());
    if (myHitBox) {
        // The start can run again after a respawn, so the component is added only when it is not
        // there yet.
        if (!myHitBox->get<VehicleHitBox>()) myHitBox->add<VehicleHitBox>();
        myHitBox->get<VehicleHitBox>()->connectedTo = this;
        myHitBox->setParent(nullptr, true);
    }
    const vec3 anchor = hitBoxFollow ? hitBoxFollow->position() : object().position();
    // Both ends of the glide begin at the anchor. Left at zero, they would make the first late
    // frames draw the box in from the world's origin.
    previousPosition = currentPosition = anchor;
    changeRigidbodyOnDriverChange();
}

void Vehicle::onStopNetwork() {
    // The sitting flag must be cleared while driverChar is still set; the hook called at the end
    // of this method empties it.
    if (driverChar && !driverSittingAnimationBoolName.empty())
        if (Animator* anim = driverChar->myAnim.get()) anim->setBool(driverSittingAnimationBoolName, false);
    if (isServer() && hasDriver())
        if (NetworkIdentity* id = Network::find(driver.get()))
            if (auto* pickUp = id->object().get<CharPickUp>()) pickUp->RpcStopDrivingFromServer();
    if (hasDriver()) onDriverChange(driver.get(), 0u);
}

void Vehicle::onDestroy() {
    // Without the flag the entry stays behind, and the next leaveSaveList call for any vehicle
    // sweeps it out as dead.
    if (beingDestroyed) leaveSaveList(this);
    if (Network::isHost() && MyMapIcon) Network::destroy(MyMapIcon->object());
    if (listening_)
        if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->onChangeMaps.unsubscribe(mapChange_);
    listening_ = false;
    // The box was detached in onStartClient, so it does not go with the vehicle's own object and
    // has to be destroyed below.
    if (!myHitBox) return;
    // What rides on the box falls when the vehicle goes.
    std::vector<Object*> riders(myHitBox->children().begin(), myHitBox->children().end());
    for (Object* rider : riders) rider->setParent(nullptr, true);
    const vec3 at = object().position();
    myHitBox->destroy();
    if (Network::isHost() && Network::isActive()) PickUpAndCarry::ServerChangeAuthorityOfAllCarryObjectInProximity(at);
}

bool Vehicle::cameraWithinSimulation(float margin) const {
    const CameraController* cam = CameraController::control;
    if (!cam) return true;
    // With a view distance of 4 and a margin of 10 the reach is 4 * 10 - 10 = 30 units. The
    // comparison is strict, so a camera at exactly 30 is already too far. With no camera the
    // vehicle counts as near.
    const float reach = static_cast<float>(viewDistance() * kChunkSize) - margin;
    return glm::length(cam->object().position() - object().position()) < reach;
}

void Vehicle::onAuthorityGained() {
    // Near the camera the body goes live and, if nobody drives, gets its settling time. Farther
    // off it is frozen at once and only lifted out of the ground.
    if (cameraWithinSimulation(static_cast<float>(kChunkSize))) {
        if (myRig) myRig->kinematic = false;
        if (!hasDriver()) startRoutine(noDriverTimer(), "noDriverTimer");
    } else {
        if (myRig) myRig->kinematic = true;
        moveToFloorHeightIfUnder();
    }
}

void Vehicle::onAuthorityLost() {
    if (myRig) myRig->kinematic = true;
}

void Vehicle::changeRigidbodyOnDriverChange() {
    if (!myRig) return;
    // Only the peer with authority may simulate. A live body elsewhere would work against the pose
    // that comes over the network.
    if (!hasAuthority()) {
        myRig->kinematic = true;
        return;
    }
    if (hasDriver()) {
        stopRoutines("noDriverTimer");
        myRig->kinematic = false;
    } else {
        // Stopping the old timer first restarts the full ten seconds and keeps two timers from
        // running side by side. The body is left as it is here; the timer freezes it at the end.
        stopRoutines("noDriverTimer");
        startRoutine(noDriverTimer(), "noDriverTimer");
    }
}

Routine Vehicle::noDriverTimer() {
    if (!hasAuthority()) {
        moveToFloorHeightIfUnder();
        co_return;
    }
    // The same limit as in onAuthorityGained: a view distance of 4 gives 10 * 3 = 30 units, and
    // reaching it ends the settling early.
    const float farAway = static_cast<float>(kChunkSize * (viewDistance() - 1));
    for (float timer = 0; !hasDriver() && timer < kSettleSeconds; timer += Time::delta()) {
        const CameraController* cam = CameraController::control;
        if (cam && glm::length(cam->object().position() - object().position()) >= farAway) break;
        co_await nextFrame();
    }
    // The loop also ends when someone climbs in, so the seat is checked again; otherwise the new
    // driver would get a frozen vehicle.
    if (!hasDriver() && myRig) myRig->kinematic = true;
    moveToFloorHeightIfUnder();
}

// Lifts by any amount, unlike startHeight: with ground at 3, a height of 2.9 becomes 3 here. Water
// is not considered, and off the map nothing moves.
void Vehicle::moveToFloorHeightIfUnder() {
    const ivec2 tile = truncatedTile(object().position());
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(tile.x, tile.y)) return;
    const float ground = static_cast<float>(world->heightMap(tile.x, tile.y));
    vec3 at = object().position();
    if (at.y >= ground) return;
    at.y = ground;
    object().setPosition(at);
}

void Vehicle::stopVehicleFallingOnMapChange() {
    // This ends the settling timer, but also a rider's climb onto the seat and a pending map icon.
    stopAllRoutines();
    if (myRig) myRig->kinematic = true;
}

void Vehicle::destroyServerSelf() {
    if (saveId < 0) return;
    // onDestroy clears the entry only when beingDestroyed is set, so it is taken out here before
    // the object goes.
    leaveSaveList(this);
    Network::destroy(object());
}

void Vehicle::onPhysicsStep() {
    // The old position must be kept before the new one is read, or the glide in onLateFrame would
    // have no distance to cover.
    previousPosition = currentPosition;
    currentPosition = hitBoxFollow ? hitBoxFollow->position() : object().position();
    if (hasAuthority() && myHitBox && hitBoxFollow)
        myHitBox->setPositionAndRotation(hitBoxFollow->position(), hitBoxFollow->rotation());
}

void Vehicle::onFrame() { placeRider(); }

void Vehicle::onLateFrame() {
    // Riders are placed a second time after the frame's other movement. This comes before the
    // early return so that it also runs on the peer with authority, whose box was already set in
    // onPhysicsStep.
    placeRider();
    if (hasAuthority() || !myHitBox || !hitBoxFollow) return;
    // Between physics steps the box glides over the anchor's last two positions, so a rider standing
    // on it moves as smoothly as the vehicle drawn under it.
    const double step = Time::fixedDelta();
    const double phase = step > 0 ? Time::time() / step : 0;
    // The fraction of the current physics step that has passed. With a step of 0.02 and a time of
    // 1.03 the phase is 51.5, so f is 0.5 and the box is drawn halfway, up to one step behind the
    // anchor.
    const float f = std::clamp(static_cast<float>(phase - std::floor(phase)), 0.0f, 1.0f);
    myHitBox->setPosition(previousPosition + (currentPosition - previousPosition) * f);
    myHitBox->setRotation(
        glm::slerp(myHitBox->rotation(), hitBoxFollow->rotation(), std::clamp(Time::delta() * 20, 0.0f, 1.0f)));
}

void Vehicle::InitializeMapIcon() { startRoutine(DelaySpawnMapIcon(), "DelaySpawnMapIcon"); }

Routine Vehicle::DelaySpawnMapIcon() {
    co_await nextFrame();
    co_await nextFrame();
    // Checked after the two frames of waiting, since the vehicle may have left the network or its
    // level may have changed meanwhile.
    if (saveId < 0 || !VehicleIsOnThisLevel() || !isSpawned()) co_return;
    if (!MyMapIcon) {
        mapIcon* icon = RenderMap::CreateMapIconForVehicle(netId(), saveId);
        if (!icon) co_return;
        MyMapIcon = icon;
        icon->VehicleFollowingId = netId();
        Network::spawn(icon->object());
    } else {
        // An icon that is still there is kept and pointed at the current network id instead of
        // being made twice.
        MyMapIcon->VehicleFollowingId = netId();
    }
}

void Vehicle::OnUpdateVehicleVisibilityBasedOnWorldArea() {
    if (!Network::isHost()) return;
    const bool here = VehicleIsOnThisLevel();
    // Each branch also checks the active state, so a map change that leaves the vehicle's level as
    // it was does nothing.
    if (!here && object().activeSelf()) {
        if (MyMapIcon) Network::destroy(MyMapIcon->object());
        // Cleared so that DelaySpawnMapIcon makes a new icon on return rather than reusing the
        // destroyed one.
        MyMapIcon = {};
        Network::unspawn(object());
        object().setActive(false);
        if (hitBoxFollow) hitBoxFollow->setActive(false);
        if (myHitBox) myHitBox->setActive(false);
    } else if (here && !object().activeSelf()) {
        object().setActive(true);
        if (hitBoxFollow) hitBoxFollow->setActive(true);
        if (myHitBox) myHitBox->setActive(false);
        // The previous owner is handed back with the respawn. onStartServer then empties the
        // driver and switches the hit box on.
        Network::spawn(object(), identity() ? identity()->owner() : kNoConnection);
        startRoutine(DelaySpawnMapIcon(), "DelaySpawnMapIcon");
    }
}

int Vehicle::itemId() const {
    const NetworkIdentity* id = identity();
    const Inventory* pockets = Inventory::instance();
    // An empty template must stop here, or it would match the first item that places nothing.
    if (!id || !pockets || id->spawnTemplate.empty()) return -1;
    for (const InventoryItem& item : pockets->allItems)
        if (item.spawnPlaceable == id->spawnTemplate) return item.getItemId();
    return -1;
}

void Vehicle::wreck() {
    // A vehicle already due for destruction is skipped, so a second call before it is gone cannot
    // drop the item twice.
    if (!Network::isHost() || object().destroyPending()) return;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (auto* storage = object().get<VehicleStorage>()) storage->onDeath();
    // The vehicle's own item comes back in its paint (a slot's amount carries the colour plus one).
    if (const int item = itemId(); sharer && item >= 0)
        sharer->spawnAServerDrop(item, getVariation() + 1, object().position(), nullptr, false, -1);
    leaveSaveList(this);
    Network::destroy(object());
}

void Vehicle::dressMapIcon(mapIcon& icon, const Vehicle& vehicle) {
    if (!vehicle.mapIconSprite.empty()) icon.setSprite(vehicle.mapIconSprite);
    icon.setColour(vehiclePaint(vehicle.getVariation()).uiColour);
}

REGISTER_BEHAVIOUR(Vehicle)

} // namespace fm
