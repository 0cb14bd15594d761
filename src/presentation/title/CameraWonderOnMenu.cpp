#include "presentation/title/CameraWonderOnMenu.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "ui/fades/FadeBlackness.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

CameraWonderOnMenu* CameraWonderOnMenu::wonder = nullptr;

void CameraWonderOnMenu::onCreate() { wonder = this; }

void CameraWonderOnMenu::onDestroy() {
    if (wonder == this) wonder = nullptr;
}

void CameraWonderOnMenu::onEnable() {
    if (menuToHide) menuToHide->setActive(false);
}

void CameraWonderOnMenu::onStart() {
    // Objects later in the scene are enabled after this one, so the menu is hidden again here.
    if (menuToHide && !running_) menuToHide->setActive(false);
    Random::seed(static_cast<std::int32_t>(Time::tickCount()));
    if (quickSlotToHide) quickSlotToHide->setActive(false);
    const float x = Random::range(500.0f, 1500.0f);
    const float z = Random::range(500.0f, 1500.0f);
    object().setPosition({x, 10, z});
}

void CameraWonderOnMenu::onDisable() {
    running_ = false;
    stopAllRoutines();
    // Routines die with a disabled behaviour's object only when it is deactivated; the stop steps
    // must run even then, so they are started on the fade's object when this one is going away.
    if (object().activeInHierarchy())
        startRoutine(cameraStop(), "cameraStop");
    else {
        if (fadeAnimator) fadeAnimator->setIsBlack(false);
        if (quickSlotToHide) quickSlotToHide->setActive(true);
        if (Inventory* pockets = Inventory::instance()) pockets->menuOpen = false;
    }
}

void CameraWonderOnMenu::finishLoading() {
    // Once play has taken the view over (the wander disabled), a finished island moves nothing.
    if (!enabled()) return;
    running_ = true;
    if (menuToHide) menuToHide->setActive(true);
    stopRoutines("cameraWonder");
    startRoutine(cameraWonder(), "cameraWonder");
}

void CameraWonderOnMenu::stopWonder() {
    running_ = false;
    stopRoutines("cameraWonder");
}

ivec2 CameraWonderOnMenu::drawDirection() {
    ivec2 dir{0, 0};
    while (dir == ivec2(0, 0)) {
        dir.x = Random::range(-1, 0);
        dir.y = Random::range(-1, 0);
    }
    return dir;
}

float CameraWonderOnMenu::groundUnder(vec3 at) const {
    const WorldManager* world = WorldManager::instance();
    if (!world) return 0;
    const int x = static_cast<int>(at.x / 2);
    const int y = static_cast<int>(at.z / 2);
    return static_cast<float>(world->heightMap.get(x, y, 0));
}

void CameraWonderOnMenu::setBlack(bool black) {
    if (fadeAnimator) fadeAnimator->setIsBlack(black);
}

void CameraWonderOnMenu::jumpToNewSpot() {
    camPosTimer = 0;
    const ivec2 dir = drawDirection();
    dirToFloatX = dir.x;
    dirToFloatY = dir.y;
    const float x = Random::range(500.0f, 1500.0f);
    const float z = Random::range(500.0f, 1500.0f);
    // Above the ground of the new spot: the old spot's height would leave the view inside a hill.
    showingHeight = groundUnder({x, 0, z}) + 5;
    object().setPosition({x, showingHeight, z});
    setBlack(false);
}

void CameraWonderOnMenu::drift(float frameSeconds) {
    const vec3 at = object().position();
    const float target = groundUnder(at) + 5;
    showingHeight = math::lerp(showingHeight, target, std::clamp(frameSeconds / 5.0f, 0.0f, 1.0f));
    object().setPosition({at.x + static_cast<float>(dirToFloatX) * frameSeconds, showingHeight,
                          at.z + static_cast<float>(dirToFloatY) * frameSeconds});
    if (camPosTimer < camPosMax) {
        camPosTimer += frameSeconds;
        if (camPosTimer > camPosMax - 2) setBlack(true);
    } else {
        jumpToNewSpot();
    }
}

Routine CameraWonderOnMenu::cameraWonder() {
    setBlack(false);
    // Two draws the drift never used; they keep the generator's sequence of the title view as it was.
    Random::range(500.0f, 1500.0f);
    Random::range(500.0f, 1500.0f);
    const ivec2 dir = drawDirection();
    dirToFloatX = dir.x;
    dirToFloatY = dir.y;
    while (true) {
        drift(Time::delta());
        co_await nextFrame();
    }
}

Routine CameraWonderOnMenu::cameraStop() {
    setBlack(false);
    if (quickSlotToHide) quickSlotToHide->setActive(true);
    // Play begins: the pockets take input again, even after a lost connection's screen held them.
    if (Inventory* pockets = Inventory::instance()) pockets->menuOpen = false;
    co_await seconds(0.2);
    if (fadeAnimator) fadeAnimator->object().setActive(false);
    // Play has the view now: the pockets decide which of their windows and bars to show.
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    stopAllRoutines();
}

REGISTER_BEHAVIOUR(CameraWonderOnMenu)

} // namespace fm
