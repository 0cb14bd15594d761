#pragma once
// The scenarios in a town building begin alike: the building (the bank, a shop) goes up beside the
// landing, a player walks in through its door by the forward key, and its keeper comes to the counter.
#include "../items/ChestStage.h"
#include "../player/PlayerStage.h"
#include "engine/physics/Rigidbody.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/map/NPCMapAgent.h"
#include "residents/schedule/Locations.h"
#include "residents/schedule/NPCSchedual.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

namespace fm::test {

/// The open tile a player walks from; the building stands just north of it.
inline ivec2 bankFor(ivec2 open) { return open + ivec2(-1, 2); }

/// On the host: an open tile near the landing, with the building of tile object `key` put up beside it.
inline ivec2 raiseBuilding(ChestStage& stage, const char* key) {
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 6);
    const ivec2 at = bankFor(open);
    WorldManager& world = *WorldManager::instance();
    world.settingsOf(ObjectTables::objectId(key))->placeMultiTiledObject(at.x, at.y, 1);
    world.refreshTileObjectsOnChunksInUse(at.x, at.y, false);
    stage.step(10);
    return open;
}

inline ivec2 raiseBank(ChestStage& stage) { return raiseBuilding(stage, "bank"); }

/// Stands this peer's player on `open` facing the building's door and holds the forward key until the
/// door takes it in; the key is let go either way. Whether it came inside.
inline bool walkIntoBank(ChestStage& stage, ivec2 open) {
    CharMovement& player = *stage.player();
    const WorldManager& world = *WorldManager::instance();
    const vec3 above{open.x * 2.0f, static_cast<float>(world.heightMap(open.x, open.y)) + 1.0f, open.y * 2.0f};
    player.object().setPosition(above);
    if (auto* body = player.MyRigidBody.get()) body->teleport(above);
    player.object().setEulerAngles({0, 0, 0});
    CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    stage.step(30);
    stage.game().hold("<Keyboard>/w", true);
    const bool in = stage.waitFor([&] { return player.object().position().y < -11; }, 600);
    stage.game().hold("<Keyboard>/w", false);
    return in;
}

/// Stands this peer's player just inside the shop's door, facing in, and holds the forward key until
/// the counter stops it; the key is let go either way.
inline void walkUpToCounter(ChestStage& stage, vec3 inside) {
    CharMovement& player = *stage.player();
    player.object().setPosition(inside + vec3(0, 0.3f, 0));
    if (auto* body = player.MyRigidBody.get()) body->teleport(inside + vec3(0, 0.3f, 0));
    player.object().setEulerAngles({0, 0, 0});
    stage.step(30);
    stage.game().hold("<Keyboard>/w", true);
    float last = -1e9f;
    for (int f = 0; f < 600; f += 20) {
        stage.step(20);
        const float z = player.object().position().z;
        if (z - last < 0.02f) break;
        last = z;
    }
    stage.game().hold("<Keyboard>/w", false);
    stage.step(20);
}

/// On the host: whether resident `keeperNo` stands at the bank's counter, at work.
inline bool keeperAtCounter(int keeperNo) {
    const NPCAI* keeper = NPCManager::manage->getVendorNPC(Locations::Bank);
    return keeper && keeper->NPCNo == keeperNo && keeper->isAtWork();
}

/// On the host: the shop of tile object `building` put up beside the landing in the first hour of
/// today that its keeper `keeperNo` works, the keeper moved in just outside its door and this peer's
/// player walked in. The shop's doors once the keeper stands at work behind the counter, else null.
inline const NPCBuildingDoors* keeperAtWorkIn(ChestStage& stage, const char* building, Locations location,
                                              int keeperNo) {
    int hour = 9;
    while (hour < 20 && !NPCSchedual::checkIfShopIsOpen(keeperNo, hour, WorldManager::instance()->day)) ++hour;
    if (hour >= 20) return nullptr;
    RealWorldTimeLight::time->currentHour = hour;
    RealWorldTimeLight::time->currentMinute = 0;
    const ivec2 open = raiseBuilding(stage, building);
    if (!stage.waitFor([&] { return TownManager::shopFloor(index(location)) != nullptr; }, 600)) return nullptr;
    const NPCBuildingDoors* doors = TownManager::shopFloor(index(location));
    NPCManager& roster = *NPCManager::manage;
    roster.moveInNPC(keeperNo);
    roster.getMapAgentForNPC(keeperNo)->currentPosition = doors->outside->position();
    if (!walkIntoBank(stage, open)) return nullptr;
    const bool atWork = stage.waitFor(
        [&] {
            const NPCAI* keeper = roster.getVendorNPC(location);
            return keeper && keeper->NPCNo == keeperNo && keeper->isAtWork();
        },
        60 * 120);
    return atWork ? doors : nullptr;
}

} // namespace fm::test
