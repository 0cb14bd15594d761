#include "world/levels/AirportEntranceExit.h"

#include "engine/core/Time.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "world/levels/Aboard.h"
#include "world/objects/TileObjectView.h"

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
    plank->setLocalPosition(footprintCentre(object()) * vec3(1, 0, 0) + vec3(0, 0, -1));
    Model::load("objects/models/gangway.json")->attach(*plank);
    gangway.reset(plank);
    publish();
}

void AirportEntranceExit::publish() { publishStand(this, isEntrance, entrance, exit); }

void AirportEntranceExit::onEnable() {
    publish();
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (gangway) gangway->setActive(!sharer || !sharer->tripUnderWay);
    if (trip_.resumesAt(isEntrance)) landing_ = startRoutine(land(), "airshipLands");
}

void AirportEntranceExit::onDestroy() {
    trip_.forget(this);
    forgetStand(this, entrance, exit);
}

bool AirportEntranceExit::activeInScene() const { return object().activeInHierarchy(); }

void AirportEntranceExit::closeDoors() {
    if (gangway) gangway->setActive(false);
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.doorClose)
        sounds->playASoundAtPoint(sounds->sounds.doorClose.get(), object().position());
}

void AirportEntranceExit::startLandingAnimation() {
    trip_.begin(isEntrance);
    landing_ = startRoutine(land(), "airshipLands");
}

// The hull drops the last few units onto its stand with a gentle sway, then the gangway comes down.
Routine AirportEntranceExit::land() {
    trip_.runner = this;
    if (gangway) gangway->setActive(false);
    // A view shown again mid-landing stands where its chunk put it: its rest.
    const vec3 rest = object().position();
    while (trip_.seconds < kLandingSeconds) {
        const float left = 1 - trip_.seconds / kLandingSeconds;
        object().setPosition(rest + vec3(0, 4.0f * left * left, 0));
        if (CameraController::control) CameraController::control->shakeScreenMax(0.05f * left, 0.08f);
        co_await nextFrame();
        trip_.seconds += Time::delta();
    }
    object().setPosition(rest);
    co_await until(levelChunksShown);
    if (gangway) gangway->setActive(true);
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.doorOpen)
        sounds->playASoundAtPoint(sounds->sounds.doorOpen.get(), object().position());
    co_await seconds(1);
    trip_.end();
}

vec3 AirportEntranceExit::boxCentre() const {
    return offIslandSpawnPoint ? offIslandSpawnPoint->position() : object().position();
}

bool AirportEntranceExit::holds(vec3 point) const { return insideBox(point, boxCentre(), kDeckBox); }

bool AirportEntranceExit::CheckIfAllPlayersAreInAirShip() const { return everyPlayerInside(boxCentre(), kDeckBox); }

REGISTER_BEHAVIOUR(AirportEntranceExit)

} // namespace fm
