// Getting into and out of a vehicle, and painting one: the local player's side, and the host's
// handling of the requests. The host checks that the vehicle exists, is free and within reach, hands
// its authority to the driver's connection, and only then names the driver, so the driver's own peer
// simulates the vehicle from its first step. A start for a vehicle someone already drives is refused
// and the asking player is put out again on every peer.
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "input/InputMaster.h"
#include "interaction/CharPickUp.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleHitBox.h"
#include "vehicles/VehicleMakeParticles.h"
#include "vehicles/VehiclePaints.h"
#include "vehicles/VehicleSecondSeat.h"
#include "vehicles/VehicleStorage.h"

#include <cmath>

namespace fm {

namespace {
/// How far from the vehicle the host accepts a start (a driver in front of the drive box reaches it).
constexpr float kStartReach = 8;
/// How far out from its seat a rider steps when it gets out.
constexpr float kStepOut = 1.6f;

Vehicle* vehicleById(std::uint32_t id) {
    NetworkIdentity* found = id ? Network::find(id) : nullptr;
    return found ? found->object().get<Vehicle>() : nullptr;
}

/// The vehicle a collider belongs to: its own object or a parent, or the hit box's vehicle.
Vehicle* vehicleOfPart(Object* part) {
    if (!part) return nullptr;
    if (Vehicle* v = part->getInParents<Vehicle>()) return v;
    if (const VehicleHitBox* box = part->getInParents<VehicleHitBox>()) return box->connectedTo.get();
    return nullptr;
}

void setTransformSharing(Object& player, bool on, vec3 position) {
    auto* sync = player.get<NetworkTransform>();
    if (sync) {
        if (on) sync->resetInterpolation();
        sync->syncPosition = on;
        sync->syncRotation = on;
    }
    // A place that is no place, or off any island, leaves the body where it stands.
    constexpr float kFarthest = 1e6f;
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(position[i]) <= kFarthest)) return;
    player.setPosition(position);
}
} // namespace

Vehicle* CharPickUp::vehicleAhead(Object** partHit) const {
    const vec3 from = object().position() + object().forward() * 1.5f + kUp * 3.0f;
    RaycastHit hit;
    if (!Physics::raycast(from, -kUp, hit, 3.1f, pickUpLayerMask | vehicleLayerMask, Triggers::Hit)) return nullptr;
    Vehicle* vehicle = vehicleOfPart(hit.object);
    if (vehicle && partHit) *partHit = hit.object;
    return vehicle;
}

bool CharPickUp::driveVehicleAhead() {
    if (drivingVehicle) return false;
    Object* part = nullptr;
    Vehicle* vehicle = vehicleAhead(&part);
    if (!vehicle || !vehicle->isSpawned()) return false;
    // A barrow's tray takes loads, not drivers; storage and the second seat answer for themselves.
    if (part && part->tag == "Wheelbarrow") return false;
    if (part && part->tag == "VehicleStorage" && vehicle->object().get<VehicleStorage>()) {
        CmdOpenVehicleStorage(vehicle->netId());
        return true;
    }
    if (auto* seat = vehicle->object().get<VehicleSecondSeat>(); seat && part && part->tag == "Passenger") {
        if (seat->taken() || vehiclePassengerId != 0) return false;
        getInPassengerSeat(*seat);
        return true;
    }
    // A craft without a driver's seat (the trader's moored boat) is nobody's to drive.
    if (vehicle->hasDriver() || !vehicle->driversPos) return false;
    getInVehicle(*vehicle);
    return true;
}

void CharPickUp::getInVehicle(Vehicle& vehicle) {
    drivingVehicle = true;
    drivingVehicleId = vehicle.netId();
    if (auto* body = get<CharMovement>()) body->getInVehicle(&vehicle);
    CmdStartDriving(vehicle.netId());
    if (InputMaster::input) InputMaster::input->connectRumbleToVehicle(vehicle.object().get<VehicleMakeParticles>());
    if (CameraController::control) CameraController::control->ConnectVehicle(&vehicle);
    if (auto* equip = get<EquipItemToChar>()) equip->setDriving(true);
    currentlyDriving = &vehicle;
}

void CharPickUp::getOutOfVehicle() {
    if (!drivingVehicle) return;
    auto* body = get<CharMovement>();
    Vehicle* vehicle = currentlyDriving.get();
    if (body) body->getOutVehicle();
    // Step down through the driver's own door (the right), clear of the body: across the passenger's seat
    // the rider would start inside the vehicle, metres from the door it got in by.
    if (vehicle && vehicle->driversPos) {
        const vec3 side = vehicle->driversPos->position() + vehicle->object().right() * kStepOut;
        object().setPosition(vec3(side.x, std::max(side.y, vehicle->object().position().y) + 0.2f, side.z));
    }
    drivingVehicle = false;
    CmdStopDriving(drivingVehicleId);
    drivingVehicleId = 0;
    if (CameraController::control) CameraController::control->ConnectVehicle(nullptr);
    if (auto* equip = get<EquipItemToChar>()) equip->setDriving(false);
    if (InputMaster::input) InputMaster::input->stopRumble();
    currentlyDriving = {};
}

void CharPickUp::hostStartDriving(std::uint32_t vehicleToDrive) {
    Vehicle* vehicle = vehicleById(vehicleToDrive);
    const bool inReach = vehicle && glm::length(vehicle->object().position() - object().position()) <= kStartReach;
    if (!vehicle || !inReach || vehicle->hasDriver() || !vehicle->driversPos) {
        // The asker's own peer already sat down: it is put out again everywhere.
        if (!(vehicle && vehicle->driver.get() == netId())) RpcStopDrivingFromServer();
        return;
    }
    drivingVehicle = true;
    drivingVehicleId = vehicleToDrive;
    const NetworkIdentity* id = vehicle->identity();
    if (id && id->owner() != sender()) Network::setOwner(vehicle->object(), sender());
    vehicle->startDriving(netId());
    RpcNetworkTransformOnForVehicle(false, object().position());
}

void CharPickUp::hostStopDriving(std::uint32_t vehicleToDrive) {
    Vehicle* vehicle = vehicleById(vehicleToDrive);
    // Only the vehicle this player drives lets go of it.
    if (vehicle && vehicle->driver.get() == netId()) vehicle->StopDriving();
    drivingVehicle = false;
    drivingVehicleId = 0;
    RpcNetworkTransformOnForVehicle(true, object().position());
}

void CharPickUp::onNetworkTransformOnForVehicle(bool isOn, vec3 position) {
    // The local player keeps its own body where its movement put it.
    if (isLocalPlayer()) {
        if (auto* sync = object().get<NetworkTransform>(); sync && isOn) sync->resetInterpolation();
        return;
    }
    setTransformSharing(object(), isOn, position);
}

void CharPickUp::onStopDrivingFromServer() {
    if (isLocalPlayer()) {
        if (CameraController::control) CameraController::control->ConnectVehicle(nullptr);
        if (InputMaster::input) InputMaster::input->stopRumble();
        currentlyDriving = {};
    }
    if (auto* body = get<CharMovement>()) body->getOutVehicle();
    drivingVehicle = false;
    drivingVehicleId = 0;
    if (auto* equip = get<EquipItemToChar>()) equip->setDriving(false);
    if (auto* sync = object().get<NetworkTransform>()) {
        sync->resetInterpolation();
        sync->syncPosition = true;
        sync->syncRotation = true;
    }
}

void CharPickUp::getInPassengerSeat(VehicleSecondSeat& seat) {
    vehiclePassengerId = seat.netId();
    currentPassengerPos = &seat;
    if (auto* body = get<CharMovement>()) body->getInVehiclePassenger();
    CmdStartPassenger(seat.netId());
    if (auto* equip = get<EquipItemToChar>()) equip->setDriving(true);
}

void CharPickUp::getOutOfPassengerSeat() {
    if (vehiclePassengerId == 0) return;
    auto* body = get<CharMovement>();
    if (body) body->getOutVehiclePassenger();
    if (VehicleSecondSeat* seat = currentPassengerPos.get(); seat && seat->sittingPos) {
        // Through the passenger's own door, the left.
        const vec3 side = seat->sittingPos->position() - seat->object().right() * kStepOut;
        object().setPosition(side + kUp * 0.2f);
    }
    CmdStopPassenger(vehiclePassengerId);
    vehiclePassengerId = 0;
    currentPassengerPos = {};
    if (auto* equip = get<EquipItemToChar>()) equip->setDriving(false);
}

void CharPickUp::hostStartPassenger(std::uint32_t passengerVehicle) {
    Vehicle* vehicle = vehicleById(passengerVehicle);
    auto* seat = vehicle ? vehicle->object().get<VehicleSecondSeat>() : nullptr;
    const bool inReach = seat && glm::length(vehicle->object().position() - object().position()) <= kStartReach;
    if (!seat || !inReach || (seat->taken() && seat->passengerId.get() != netId()) ||
        vehicle->driver.get() == netId()) {
        if (!(seat && seat->passengerId.get() == netId())) RpcStopPassengerFromServer();
        return;
    }
    vehiclePassengerId = passengerVehicle;
    currentPassengerPos = seat;
    seat->passengerId = netId();
    RpcNetworkTransformOnForVehicle(false, object().position());
}

void CharPickUp::hostStopPassenger(std::uint32_t passengerVehicle) {
    Vehicle* vehicle = vehicleById(passengerVehicle);
    auto* seat = vehicle ? vehicle->object().get<VehicleSecondSeat>() : nullptr;
    if (seat && seat->passengerId.get() == netId()) seat->passengerId = 0u;
    vehiclePassengerId = 0;
    currentPassengerPos = {};
    RpcNetworkTransformOnForVehicle(true, object().position());
}

void CharPickUp::onStopPassengerFromServer() {
    if (auto* body = get<CharMovement>()) body->getOutVehiclePassenger();
    vehiclePassengerId = 0;
    currentPassengerPos = {};
    if (auto* equip = get<EquipItemToChar>()) equip->setDriving(false);
    if (auto* sync = object().get<NetworkTransform>()) {
        sync->resetInterpolation();
        sync->syncPosition = true;
        sync->syncRotation = true;
    }
}

void CharPickUp::hostPaintVehicle(std::uint32_t vehicleId, std::int32_t colourId) {
    Vehicle* vehicle = vehicleById(vehicleId);
    if (!vehicle || !vehicle->canBePainted || colourId < 0 || colourId >= Vehicle::colourCount) return;
    vehicle->setVariation(colourId);
    RpcPaintVehicle(vehicleId, colourId);
}

void CharPickUp::onPaintVehicle(std::uint32_t vehicleId, std::int32_t colourId) {
    Vehicle* vehicle = vehicleById(vehicleId);
    if (!vehicle || colourId < 0 || colourId >= Vehicle::colourCount) return;
    if (SoundManager* sounds = SoundManager::Instance)
        sounds->playASoundAtPoint(sounds->find("paintSound"), vehicle->object().position());
    emitPaintBurst(*vehicle, colourId);
}

} // namespace fm
