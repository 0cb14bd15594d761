#include "town/doors/ConnectToBoatEntrance.h"

#include "engine/math/Maths.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/map/NPCMapAgent.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/EntryExit.h"
#include "town/doors/LoadBuildingInsides.h"

#include <cmath>

namespace fm {

ConnectToBoatEntrance* ConnectToBoatEntrance::connect = nullptr;

namespace {
/// The cabin's key among the town's rooms: no building stands on this tile.
constexpr int kCabinKey = -1;

/// Only the turn about the vertical of a rotation: the cabin stays level however the hull rocks.
quat yawOnly(const quat& rotation) {
    const vec3 forward = rotation * vec3(0, 0, 1);
    if (forward.x * forward.x + forward.z * forward.z < 1e-8f) return quat(1, 0, 0, 0);
    return math::euler(0, glm::degrees(std::atan2(forward.x, forward.z)), 0);
}
} // namespace

ConnectToBoatEntrance* ConnectToBoatEntrance::mainConnector() {
    if (connect) return connect;
    BuildingInterior* cabin = LoadBuildingInsides::interiorFor(kCabinKey, kCabinKey, kCabinTemplate, kCabinAt, true);
    if (!cabin) return nullptr;
    auto* main = cabin->object().get<ConnectToBoatEntrance>();
    if (!main) {
        main = cabin->object().add<ConnectToBoatEntrance>();
        main->isMainConnect = true;
        main->isBoat = false;
        main->isInterior = true;
        main->interiorToHideAndRotate = cabin->room();
        main->myEntryExit = cabin->insideDoor();
        main->interiorEntryExit = cabin->insideDoor();
        main->myDoorAndFloor = cabin->object().get<NPCBuildingDoors>();
        connect = main;
    }
    return connect;
}

void ConnectToBoatEntrance::onCreate() {
    if (isMainConnect) connect = this;
    if (!myEntryExit) myEntryExit = get<EntryExit>();
}

void ConnectToBoatEntrance::onEnable() {
    if (!isMainConnect && isBoat) linkBoatDoor();
}

void ConnectToBoatEntrance::onDestroy() {
    if (connect == this) connect = nullptr;
}

void ConnectToBoatEntrance::setUpBoatFloor() {
    if (!myDoorAndFloor) return;
    myDoorAndFloor->setConnectedToBuildingId(kBoatBuildingId);
    myDoorAndFloor->addMeshesToNavMesh();
}

void ConnectToBoatEntrance::linkBoatDoor() {
    ConnectToBoatEntrance* main = mainConnector();
    EntryExit* door = myEntryExit ? myEntryExit.get() : get<EntryExit>();
    if (!main || !door) return;
    EntryExit* way = main->interiorEntryExit.get();
    main->boatEntry = door;
    door->isEntry = true;
    door->interiorToTurnOnOrOff = main->interiorToHideAndRotate;
    if (way) {
        door->linkedTo = &way->object();
        way->linkedTo = &door->object();
    }
    // The trader comes and goes by the boat's door.
    if (NPCBuildingDoors* floor = main->myDoorAndFloor.get(); floor && floor->outside)
        floor->outside->setPosition(door->object().position() + door->object().rotation() * vec3(0, 0, 1.2f));
    if (auto* room = main->get<BuildingInterior>()) {
        door->myMusic = room->music;
        door->noMusic = room->noMusic;
        door->feedInNPCId(room->keeper);
    }
    // The boat just moored may face anywhere: the cabin follows it from the next frame.
    main->storedRotation = quat(0, 0, 0, 0);
}

void ConnectToBoatEntrance::onFrame() {
    if (isMainConnect) followBoat();
}

void ConnectToBoatEntrance::followBoat() {
    if (!boatEntry) return;
    const quat boat = boatEntry->object().root()->rotation();
    if (std::abs(glm::dot(boat, storedRotation)) > 0.999999f) return;
    // The cabin itself stays square to the camera that looks into every room from the south, so it
    // is always seen through its open front; only walls of its own cut round the door turn with the
    // boat. The trader, who may have been carried off by the boat's swing, is put back inside.
    if (cutOutWalls) cutOutWalls->setRotation(yawOnly(boatEntry->object().rotation()));
    if (Network::isHost()) keepTraderInside();
    storedRotation = boat;
}

void ConnectToBoatEntrance::keepTraderInside() {
    NPCMapAgent* agent = NPCManager::getNPCMapAgentForNPC(kTrader);
    NPCAI* trader = agent ? agent->activeNPC.get() : nullptr;
    Object* inside = myDoorAndFloor ? myDoorAndFloor->inside.get() : nullptr;
    if (!trader || !inside) return;
    const vec3 at = inside->position();
    if (NavAgent* nav = trader->myAgent.get()) {
        nav->resetPath();
        nav->warp(at);
        nav->setDestination(at);
    } else {
        trader->object().setPosition(at);
    }
}

REGISTER_BEHAVIOUR(ConnectToBoatEntrance)

} // namespace fm
