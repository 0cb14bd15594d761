/*
 * Runs one lift: its gate, its shaft lamps and the timed ride that ends with the doors opening.
 * Departure calls closeDoors, and startElevatorTimer runs the ride on the lift of arrival. The
 * door flag and the trip are static, so both lifts see the same state and a lift whose view is
 * enabled again mid-trip can carry on from the seconds already ridden. onEnable therefore decides
 * whether the lift resumes a ride, stays barred or opens.
 */
#include "world/levels/MineEnterExit.h"

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "world/levels/Aboard.h"
#include "world/objects/TileObjectView.h"

namespace fm {

MineEnterExit* MineEnterExit::mineEntrance = nullptr;
MineEnterExit* MineEnterExit::mineExit = nullptr;
bool MineEnterExit::doorsClosed = false;
StandTrip MineEnterExit::trip_;

namespace {
void playSound(std::string_view name, vec3 at) {
    SoundManager* sounds = SoundManager::Instance;
    if (!sounds) return;
    if (ASound* sound = sounds->find(name)) sounds->playASoundAtPoint(sound, at);
}

} // namespace

void MineEnterExit::onCreate() {
    // The arrival point, the gate and the shaft lamps are parts of the lift itself.
    Scene& scene = Scene::current();
    Object* arrival = scene.create("Arrival", &object());
    arrival->setLocalPosition(footprintCentre(object()) + vec3(0, kFloorAbove, 0));
    position.reset(arrival);

    Object* way = scene.create("WayOut", &object());
    // The open side faces -z, the way a model faces.
    way->setLocalPosition(footprintCentre(object()) * vec3(1, 0, 0) + vec3(0, 0, -1));
    exitToLock.reset(way);
    Object* bars = scene.create("Gate", &object());
    bars->setLocalPosition(way->localPosition());
    Model::load("objects/models/lift_gate.json")->attach(*bars);
    gate.reset(bars);

    Object* lamps = scene.create("ShaftLamps", &object());
    lamps->setLocalPosition(footprintCentre(object()) + vec3(0, 3.2f, 0));
    auto* glow = lamps->add<Light>();
    glow->kind = LightKind::Point;
    glow->colour = {1.0f, 0.72f, 0.35f};
    glow->intensity = 1.6f;
    glow->range = 9;
    // The lamps stay dark until ride switches them on.
    lamps->setActive(false);
    lightsAnim.reset(lamps);
    publish();
}

void MineEnterExit::publish() { publishStand(this, isEntrance, mineEntrance, mineExit); }

void MineEnterExit::onEnable() {
    publish();
    if (position) {
        // A pooled view may come back on another tile of another level: the points follow the footprint.
        position->setLocalPosition(footprintCentre(object()) + vec3(0, kFloorAbove, 0));
    }
    // Tested before doorsClosed because ride clears that flag while the gate is still barred; in
    // that gap the flag alone would let the lift open early.
    if (trip_.resumesAt(isEntrance)) {
        setGate(false);
        ride_ = startRoutine(ride(false), "liftRide");
        return;
    }
    if (doorsClosed) {
        setGate(false);
        return;
    }
    startRoutine(openSoon(), "liftOpens");
}

// The statics outlive this lift, so the trip and the published pointers have to let go of it here.
void MineEnterExit::onDestroy() {
    trip_.forget(this);
    forgetStand(this, mineEntrance, mineExit);
}

Routine MineEnterExit::openSoon() {
    co_await seconds(0.01);
    // Asked again after the wait, since the doors may have been closed in the meantime.
    if (!doorsClosed) setGate(true);
}

// The gate stands across the way out while the doors are shut.
void MineEnterExit::setGate(bool open) {
    if (exitToLock) exitToLock->setActive(open);
    if (gate) gate->setActive(!open);
}

bool MineEnterExit::activeInScene() const { return object().activeInHierarchy(); }

// Bars only this lift's gate, but the shared flag also keeps the other lift barred when it is
// enabled.
void MineEnterExit::closeDoors() {
    doorsClosed = true;
    setGate(false);
    playSound("doorClose", object().position());
}

void MineEnterExit::openDoorOnDeath() {
    doorsClosed = false;
    setGate(true);
}

void MineEnterExit::startElevatorTimer() {
    // The trip begins before the routine starts, because ride reads its seconds straight away.
    trip_.begin(isEntrance);
    ride_ = startRoutine(ride(true), "liftRide");
}

// A fresh ride opens with a jolt and a sound; a resumed one skips both and runs only the time
// left, so 3 seconds already ridden leave 2.5 of the 5.5.
Routine MineEnterExit::ride(bool fresh) {
    trip_.runner = this;
    if (fresh) {
        if (CameraController* camera = CameraController::control) camera->shakeScreenMax(0.45f, 0.45f);
        playSound("liftStarts", object().position());
    }
    if (trip_.seconds < kRideSeconds && lightsAnim) lightsAnim->setActive(true);
    while (trip_.seconds < kRideSeconds) {
        co_await nextFrame();
        trip_.seconds += Time::delta();
        // The frame that reaches the full time skips the light shake, leaving the stronger
        // stopping jolt to follow.
        if (trip_.seconds < kRideSeconds && CameraController::control)
            CameraController::control->shakeScreenMax(0.1f, 0.1f);
    }
    // Clearing the flag here keeps the stopping jolt and sound from playing twice if the ride
    // resumes after this point.
    if (doorsClosed) {
        if (CameraController::control) CameraController::control->shakeScreenMax(0.45f, 0.45f);
        playSound("liftStops", object().position());
        doorsClosed = false;
    }
    if (lightsAnim) lightsAnim->setActive(false);
    co_await seconds(1);
    // The gate waits for the new level's chunks, however long they take, so nobody walks out
    // before the level is shown.
    co_await until(levelChunksShown);
    setGate(true);
    playSound("doorOpen", object().position());
    co_await seconds(1);
    // The trip ends one second after the door opens, not at the moment the lift stops.
    trip_.end();
}

// Falls back to the lift's own origin while there is no arrival point.
vec3 MineEnterExit::boxCentre() const { return position ? position->position() : object().position(); }

bool MineEnterExit::holds(vec3 point) const { return insideBox(point, boxCentre(), kRideBox); }

// Uses the same box as holds, 9.4 by 5.5 by 6.2 units in full, so boarding and finding the panel
// agree on who is inside.
bool MineEnterExit::checkIfAllPlayersAreInElevator() const { return everyPlayerInside(boxCentre(), kRideBox); }

REGISTER_BEHAVIOUR(MineEnterExit)

} // namespace fm
