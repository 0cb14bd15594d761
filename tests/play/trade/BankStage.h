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
#include "residents/schedule/Locations.h"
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

/// On the host: whether resident `keeperNo` stands at the bank's counter, at work.
inline bool keeperAtCounter(int keeperNo) {
    const NPCAI* keeper = NPCManager::manage->getVendorNPC(Locations::Bank);
    return keeper && keeper->NPCNo == keeperNo && keeper->isAtWork();
}

} // namespace fm::test
