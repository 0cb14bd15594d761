#pragma once
// What the vehicle scenarios share: a vehicle put down from the quick bar by real input, getting in
// and out with the buttons, and holding keys for a number of frames.
#include "../condition/ToysStage.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "player/CharMovement.h"
#include "vehicles/ControlVehicle.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehiclePreview.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fm::test::vehicles {

inline Vehicle* theVehicle() { return Scene::current().findObjectOfType<Vehicle>(); }

/// The first vehicle of a kind that this peer has spawned and that is not on its way out, or null.
inline Vehicle* vehicleWithSaveId(int saveId) {
    for (Vehicle* v : Scene::current().findObjectsOfType<Vehicle>())
        if (v->saveId == saveId && v->isSpawned() && !v->object().destroyPending()) return v;
    return nullptr;
}

/// The beach nearest the dock with open sea for `reach` tiles east of it, deep past the first: where a
/// boat is put in. (-1, -1) when there is none.
inline ivec2 beachFacingEast(int reach) {
    const WorldManager& w = *WorldManager::instance();
    return toys::nearestTile(GenerateMap::instance()->landmarks.startingDockPosition, [&](ivec2 t) {
        if (w.waterMap(t.x, t.y) || w.heightMap(t.x, t.y) < 1 || w.onTileMap(t.x, t.y) != -1) return false;
        for (int k = 1; k <= reach; ++k) {
            const ivec2 n = t + ivec2(k, 0);
            if (!WorldManager::isPositionOnMap(n.x, n.y) || !w.waterMap(n.x, n.y) || w.onTileMap(n.x, n.y) != -1 ||
                (k > 1 && w.heightMap(n.x, n.y) > -1))
                return false;
        }
        return true;
    });
}

/// Holds a control down for `frames` frames, then lets it go for one.
inline void holdFor(const Frame& frame, const std::string& path, int frames) {
    Input::simulate(path, 1);
    for (int i = 0; i < frames; ++i) frame();
    Input::simulate(path, 0);
    frame();
}

inline void tapKey(const Frame& frame, const std::string& path) { holdFor(frame, path, 1); }

/// With the vehicle item already in hand: waits for the crate's ghost, clicks Use while it is green,
/// and waits for the crate to open into the vehicle. The vehicle, or null.
inline Vehicle* putDownHeldVehicle(const Frame& frame) {
    CharInteract* interact = CharInteract::local();
    const bool green = stepUntil(
        frame, [&] { return interact->canPlaceVehiclePreview && interact->canPlaceVehiclePreview->canBePlaced; }, 120);
    if (!green) return nullptr;
    const std::vector<Vehicle*> before = Scene::current().findObjectsOfType<Vehicle>();
    tapKey(frame, "<Mouse>/leftButton");
    Vehicle* made = nullptr;
    stepUntil(
        frame,
        [&] {
            for (Vehicle* v : Scene::current().findObjectsOfType<Vehicle>())
                if (v->isSpawned() && std::find(before.begin(), before.end(), v) == before.end()) made = v;
            return made != nullptr;
        },
        240);
    // The crate stands over the vehicle until it is taken away.
    stepUntil(
        frame, [] { return Scene::current().findObjectOfType<SpawnVehicleOnOpen>() == nullptr; }, 200);
    return made;
}

/// Stands the player at `at` facing `yaw`, takes `item` in hand and puts it down; the vehicle, or null.
inline Vehicle* putDownAt(const Frame& frame, CharMovement& player, vec3 at, float yaw, const std::string& item) {
    if (!toys::standAt(frame, player, at, yaw)) return nullptr;
    holdItem(item, 1);
    return putDownHeldVehicle(frame);
}

/// The hosted island's own player and the open field near the dock that a scenario plays on.
struct HostOnField {
    CharMovement* host = nullptr;
    ivec2 field{-1};
};
inline HostOnField hostOnField() {
    HostOnField stage{toys::hostIsland()};
    if (stage.host) stage.field = toys::openFieldNearDock();
    return stage;
}

/// Interact at the vehicle in front, until this peer's player drives it and sits on the seat.
/// Interact answers once the key has been held a moment.
inline bool getIn(const Frame& frame, Vehicle& vehicle) {
    holdFor(frame, "<Keyboard>/f", 30);
    return stepUntil(
        frame, [&] { return vehicle.hasDriver() && vehicle.mountingAnimationComplete; }, 120);
}

} // namespace fm::test::vehicles
