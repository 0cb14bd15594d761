/*
 * Builds the airship stand's moving parts, then works its gangway and plays the arrival flight on
 * it. A trip calls closeDoors() on the stand being left and StartFlyingAnimation() on the stand of
 * arrival, finding both through the static pointers that publish() keeps. The flight is split in
 * two: flightAt() turns a time into volume, pitch, shake and height, and feel() applies them,
 * while fly() moves the shared clock on between frames. The same box about the deck serves both
 * boarding tests.
 */
#include "world/levels/AirportEntranceExit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "world/levels/Aboard.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>
#include <cmath>

namespace fm {

AirportEntranceExit* AirportEntranceExit::entrance = nullptr;
AirportEntranceExit* AirportEntranceExit::exit = nullptr;
StandTrip AirportEntranceExit::trip_;

void AirportEntranceExit::onCreate() {
    Scene& scene = Scene::current();
    Object* spot = scene.create("ArrivalSpot", &object());
    spot->setLocalPosition(footprintCentre(object()) + vec3(0, kDeckAbove, 0));
    offIslandSpawnPoint.reset(spot);
    Object* plank = scene.create("Gangway", &object());
    // Keeps only the footprint centre's x and sets the gangway at z -1, the near edge of the first
    // row, since tile centres lie 2 apart.
    plank->setLocalPosition(footprintCentre(object()) * vec3(1, 0, 0) + vec3(0, 0, -1));
    Model::load("objects/models/gangway.json")->attach(*plank);
    gangway.reset(plank);
    // Read before anything draws the gangway up: this is the size that setDoor() and moveDoor()
    // return to.
    originalDoorSize = plank->localScale();
    auto* block = plank->add<BoxCollider>();
    block->size = vec3(1.8f, 2.4f, 0.3f);
    block->center = vec3(0, 1.2f, 0);
    doorCollider.reset(block);
    Object* engine = scene.create("Engine", &object());
    engine->setLocalPosition(footprintCentre(object()) + vec3(0, 3, 0));
    auto* hum = engine->add<AudioSource>();
    hum->clipAddress = "sounds/airship_engine.json";
    hum->loop = true;
    hum->volume = 0;
    flyingSound.reset(hum);
    publish();
}

// Run again on each enable, because a pooled view may come back with the other isEntrance.
void AirportEntranceExit::publish() { publishStand(this, isEntrance, entrance, exit); }

// The stand shows itself open unless a trip is under way. If the shared trip was bound for this
// end, fly() starts again from the trip's present second and shuts the gangway itself.
void AirportEntranceExit::onEnable() {
    publish();
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    setDoor(!sharer || !sharer->tripUnderWay);
    if (trip_.resumesAt(isEntrance)) landing_ = startRoutine(fly(), "airshipFlies");
}

// The static pointers are raw, so they must be cleared here. Both calls compare against this
// stand, so the other stand's entry, or a trip it is running, is left alone.
void AirportEntranceExit::onDestroy() {
    trip_.forget(this);
    forgetStand(this, entrance, exit);
}

// The static pointers may name a stand that is hidden, so the trips test this as well before they
// go on.
bool AirportEntranceExit::activeInScene() const { return object().activeInHierarchy(); }

void AirportEntranceExit::setDoor(bool open) {
    // A gangway still moving would overwrite the size set here on its next frame.
    if (door_.running()) door_.stop();
    if (gangway) gangway->setLocalScale(open ? originalDoorSize : kDrawnUpSize);
    if (doorCollider) doorCollider->setEnabled(!open);
}

Routine AirportEntranceExit::moveDoor(bool open) {
    // Shut, the doorway is blocked from the start; open, only once the gangway is all the way down.
    if (!open && doorCollider) doorCollider->setEnabled(true);
    const vec3 from = open ? kDrawnUpSize : originalDoorSize, to = open ? originalDoorSize : kDrawnUpSize;
    for (float elapsed = 0; elapsed < kDoorSeconds; elapsed += Time::delta()) {
        if (gangway) gangway->setLocalScale(glm::mix(from, to, std::min(1.0f, elapsed / kDoorSeconds)));
        co_await nextFrame();
    }
    // The loop ends before the blend reaches 1, so the exact end size is set here.
    if (gangway) gangway->setLocalScale(to);
    if (open && doorCollider) doorCollider->setEnabled(false);
}

void AirportEntranceExit::closeDoors() {
    if (door_.running()) door_.stop();
    door_ = startRoutine(moveDoor(false), "gangwayUp");
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.doorClose)
        sounds->playASoundAtPoint(sounds->sounds.doorClose.get(), object().position());
}

void AirportEntranceExit::StartFlyingAnimation() {
    // Comes before fly(), which reads this clock, and records the end so that onEnable() can
    // resume there.
    trip_.begin(isEntrance);
    landing_ = startRoutine(fly(), "airshipFlies");
}

AirportEntranceExit::FlightMoment AirportEntranceExit::flightAt(float t) {
    FlightMoment m;
    const auto part = [](float into, float length) { return std::clamp(into / length, 0.0f, 1.0f); };
    const auto ease = [](float f) { return f * f * (3 - 2 * f); };
    if (t < kTakeOff) {
        const float f = part(t, kTakeOff);
        m = {f * kEngineVolume, kRestPitch + f * (kFullPitch - kRestPitch), 0.15f, kCruiseHeight};
    } else if (t < kTakeOff + kCruise) {
        m = {kEngineVolume, kFullPitch, 0.05f, kCruiseHeight};
    } else if (t < kTakeOff + kCruise + kSlowDown) {
        const float g = part(t - kTakeOff - kCruise, kSlowDown);
        m = {kEngineVolume, kFullPitch + (kRestPitch - kFullPitch) * g, 0.05f, kCruiseHeight * (1 - ease(g))};
    } else if (t < kTouchDown) {
        m = {kEngineVolume, kRestPitch, 0, 0};
    } else {
        m = {kEngineVolume * (1 - part(t - kTouchDown, kFadeOut)), kRestPitch, 0, 0};
    }
    return m;
}

void AirportEntranceExit::feel(const FlightMoment& moment, vec3 rest) {
    // A gentle sway rides on the height while the airship is up.
    const float sway = moment.height > 0 ? 0.12f * std::sin(trip_.seconds * 1.7f) * (moment.height / kCruiseHeight) : 0;
    // Set from the rest position each frame, so the sway never adds up. It shrinks with height, to
    // at most 0.06 at height 2, and is gone on the ground.
    object().setPosition(rest + vec3(0, moment.height + sway, 0));
    if (CameraController::control && moment.shake > 0)
        CameraController::control->shakeScreenMax(moment.shake, moment.shake);
    if (flyingSound) {
        const SoundManager* sounds = SoundManager::Instance;
        flyingSound->volume = moment.volume * (sounds ? sounds->GetGlobalSoundVolume() : 1.0f);
        flyingSound->pitch = moment.pitch;
    }
}

// The whole flight runs on the trip's clock, which both stands share: a view shown again mid-flight
// picks up where the flight was, its engine and the hull's height with it.
Routine AirportEntranceExit::fly() {
    // Only the runner's own destruction may cancel the trip, through StandTrip::forget().
    trip_.runner = this;
    setDoor(false);
    // A view shown again mid-flight stands where its chunk put it: its rest.
    const vec3 rest = object().position();
    if (flyingSound && !flyingSound->isPlaying()) flyingSound->play();
    // A flight resumed after touch-down must not thump a second time.
    bool touchedDown = trip_.seconds >= kTouchDown;
    while (trip_.seconds < kFlightSeconds) {
        feel(flightAt(trip_.seconds), rest);
        if (!touchedDown && trip_.seconds >= kTouchDown) {
            touchedDown = true;
            if (SoundManager* sounds = SoundManager::Instance)
                if (ASound* thump = sounds->find(airshipLands)) sounds->play2DSound(thump);
            if (CameraController::control) CameraController::control->shakeScreenMax(0.15f, 0.15f);
        }
        co_await nextFrame();
        trip_.seconds += Time::delta();
    }
    object().setPosition(rest);
    if (flyingSound) flyingSound->stop();
    // The hull may be down before the level is fully shown, so the way out stays shut until then.
    // A stand shown again during this wait skips the loop above, as the clock is already past its
    // end.
    co_await until(levelChunksShown);
    if (door_.running()) door_.stop();
    door_ = startRoutine(moveDoor(true), "gangwayDown");
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.doorOpen)
        sounds->playASoundAtPoint(sounds->sounds.doorOpen.get(), object().position());
    // Lets moveDoor() finish and unblock the doorway before the trip ends.
    co_await seconds(kDoorSeconds);
    trip_.end();
}

vec3 AirportEntranceExit::boxCentre() const {
    // The arrival point is a child of the stand, so the box rises and sinks with the hull.
    return offIslandSpawnPoint ? offIslandSpawnPoint->position() : object().position();
}

// Tests a single point, unlike the check below, which counts any overlapping collider.
bool AirportEntranceExit::holds(vec3 point) const { return insideBox(point, boxCentre(), kDeckBox); }

// A player counts as aboard when any part of their body is in the box: one standing half out at the
// rail is still on the deck.
bool AirportEntranceExit::CheckIfAllPlayersAreInAirShip() const {
    const NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (!nav) return false;
    Physics::syncTransforms();
    std::vector<const CharMovement*> aboard;
    for (const Collider* part :
         Physics::overlapBox(boxCentre(), kDeckBox, quat(1, 0, 0, 0), playerLayer, Triggers::Ignore)) {
        // A player may have several colliders in the box, and each must count once: two parts of
        // one player would otherwise pass for two players. Colliders with no CharMovement above
        // them are skipped.
        const CharMovement* who = part->object().getInParents<CharMovement>();
        if (who && std::find(aboard.begin(), aboard.end(), who) == aboard.end()) aboard.push_back(who);
    }
    return static_cast<int>(aboard.size()) == nav->getPlayerCount();
}

REGISTER_BEHAVIOUR(AirportEntranceExit)

} // namespace fm
