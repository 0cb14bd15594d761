#pragma once
// The steps of the scenarios in which a guest is brought to a town building and walks through its door
// by real input: the building raised beside an open tile near the landing, the guest's game joined with
// the title's drifting view held still, the player stood on a tile looking north and walked by a key.
#include "../items/ChestStage.h"
#include "../player/PlayerStage.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/CharInteract.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <functional>
#include <string>

namespace fm::test {

/// A building's first tile for the open tile its door is walked to from: one west and two north.
inline ivec2 buildingFor(ivec2 open) { return open + ivec2(-1, 2); }

/// An open tile near the hosting stage's crate, and the first tile of the building raised beside it.
struct BuildingSite {
    ivec2 open, building;
};
/// Raises the building of tile object `key` beside an open tile near the crate, shown at once.
inline BuildingSite buildBesideLanding(ChestStage& stage, const char* key) {
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 6);
    const ivec2 at = buildingFor(open);
    WorldManager& world = *WorldManager::instance();
    world.settingsOf(ObjectTables::objectId(key))->placeMultiTiledObject(at.x, at.y, 1);
    world.refreshTileObjectsOnChunksInUse(at.x, at.y, false);
    return {open, at};
}

/// Waits (ten seconds at most) until the building of tile object `key` stands at `at` on this peer's map.
inline bool buildingArrives(ChestStage& stage, ivec2 at, const char* key) {
    const int id = ObjectTables::objectId(key);
    return stage.waitFor([&] { return WorldManager::instance()->onTileMap(at.x, at.y) == id; }, 600);
}

/// The player stands down among the interiors.
inline bool inside(ChestStage& stage) { return stage.player() && stage.player()->object().position().y < -11; }

/// Stands the player above `tile` looking north and lets it settle; walking is along the camera's view,
/// so the camera looks north too. Returns the tile the player faces.
inline ivec2 standFacingNorth(ChestStage& stage, ivec2 tile) {
    CharMovement* me = stage.player();
    const WorldManager& world = *WorldManager::instance();
    const vec3 above{tile.x * 2.0f, static_cast<float>(world.heightMap(tile.x, tile.y)) + 1.0f, tile.y * 2.0f};
    me->object().setPosition(above);
    if (auto* body = me->MyRigidBody.get()) body->teleport(above);
    me->object().setEulerAngles({0, 0, 0});
    CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    stage.step(30);
    const CharInteract* hands = me->object().get<CharInteract>();
    return hands ? hands->selectedTile : ivec2(-1, -1);
}

/// Holds `key` until `done` (ten seconds at most), lets it go and steps `settle` frames; false when
/// `done` never came.
inline bool walk(ChestStage& stage, const char* key, const std::function<bool()>& done, int settle = 5) {
    stage.game().hold(key, true);
    const bool ok = stage.waitFor(done, 600);
    stage.game().hold(key, false);
    if (settle > 0) stage.step(settle);
    return ok;
}

/// The guest's opening: its game joined to the host its settings name, its frames the child's and the
/// title's view held still; false (the failure "join" reported, its part ended) when it did not join.
inline bool joinHost(PeerChild& me, ChestStage& stage) {
    PeerChild* child = &me;
    if (!stage.join([child](const std::function<bool()>& done, int max) { return child->stepUntil(done, max); })) {
        me.report("failed", "join");
        me.finish();
        return false;
    }
    stage.stepWith([child] { child->step(); });
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    return true;
}

/// The host's side of the opening: the guest started with the host's ports and the open tile, every
/// frame from now on one of the group's rounds.
inline void startGuestFrom(ChestStage& stage, PeerGroup& group, int gamePort, int discoveryPort, ivec2 open) {
    PeerGroup* peers = &group;
    stage.stepWith([peers] { peers->round(); });
    shareHostPorts(group, gamePort, discoveryPort);
    shareTile(group, "OPEN", open);
    group.start("guest");
}

} // namespace fm::test
