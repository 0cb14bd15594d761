#include "presentation/camera/CamerFlys.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/chat/ChatBox.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
/// Angles measured as -180..180, so a pitch of 350 reads as -10.
float signedAngle(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

bool inputIsForSomethingElse() {
    if (ChatBox::chat && ChatBox::chat->chatOpen) return true;
    const Inventory* pockets = Inventory::instance();
    return pockets && pockets->isMenuOpen();
}
} // namespace

void camerFlys::onEnable() {
    // Start from where the camera looks now, so taking off does not jerk the view.
    const vec3 e = object().eulerAngles();
    x = mouseX = e.y;
    y = mouseY = std::clamp(signedAngle(e.x), -89.0f, 89.0f);
    moveUpDown = 0;
}

void camerFlys::CheckForModeChange() {
    if (Input::keyHeld("1")) smoothMode = 1;
    if (Input::keyHeld("2")) smoothMode = 2;
    if (Input::keyHeld("3")) smoothMode = 3;
}

float camerFlys::easeShare(float dt) const {
    switch (smoothMode) {
    case 1:
        return math::clamp01(12 * dt);
    case 2:
        return math::clamp01(2.5f * dt);
    default:
        return 1;
    }
}

void camerFlys::onFrame() {
    const float dt = Time::delta();
    CheckForModeChange();
    vec2 look(0), move(0);
    float climb = 0, factor = 1;
    if (!inputIsForSomethingElse()) {
        InputMaster* in = InputMaster::input;
        const bool pointer = Input::mouseInUse();
        // The drag turns the view while the look button is held, as on foot; a stick always does.
        const bool lookHeld = in ? in->TriggerLookHeld() : Input::mouseHeld(1);
        if (pointer && lookHeld) look = Input::mouseDelta() * vec2(1, -1);
        vec2 stick = in ? in->getRightStick() : Input::rightStick();
        look += stick * (60 * dt) * 10.0f;
        move = in ? in->getLeftStick() : Input::leftStick();
        if (Input::keyHeld("space")) climb += 1;
        if (Input::keyHeld("leftCtrl")) climb -= 1;
        const float wheel = Input::wheel().y;
        if (wheel != 0) speedMultiplyer = std::clamp(speedMultiplyer * std::pow(1.25f, wheel), 0.25f, 8.0f);
        if (Input::keyHeld("leftShift")) factor = SpeedMultiplyerOnShiftPressed;
        if (Input::keyHeld("leftAlt")) factor = -1; // a creep at the slow speed
    }
    fly(look, move, climb, factor, dt);
}

void camerFlys::fly(vec2 look, vec2 move, float climb, float speedFactor, float dt) {
    mouseX += look.x * HorizontalVerticalSensitivity;
    const float pitchSign = InvertedY ? -inversion : inversion;
    mouseY = std::clamp(mouseY + look.y * HorizontalVerticalSensitivity * pitchSign, -89.0f, 89.0f);
    const float share = easeShare(dt);
    x += (mouseX - x) * share;
    y += (mouseY - y) * share;
    object().setRotation(math::euler(y, x, 0));

    // The climb builds up and dies away instead of starting and stopping dead.
    const float rate = UpDownSensitivity * 60 * dt;
    moveUpDown += std::clamp(climb - moveUpDown, -rate, rate);

    const float speed = speedFactor < 0 ? slowSpeedMax : baseSpeed * speedMultiplyer * speedFactor;
    vec3 step = object().forward() * move.y + object().right() * move.x;
    if (glm::length(step) > 1) step = glm::normalize(step);
    step += vec3(0, moveUpDown, 0);
    object().setPosition(object().position() + step * speed * dt);
    keepAboveGround();
    if (charFollows) carryPlayer();
}

/// Over the island the camera stays clear of the ground; over the sea, above the water.
void camerFlys::keepAboveGround() {
    vec3 p = object().position();
    float floor = lowestOverSea;
    const ivec2 tile = WorldManager::tileOf(p);
    const auto* world = WorldManager::instance();
    if (world && WorldManager::isPositionOnMap(tile.x, tile.y))
        floor = std::max(floor, static_cast<float>(world->heightMap(tile.x, tile.y)) + clearanceOverGround);
    if (p.y < floor) object().setPosition({p.x, floor, p.z});
}

/// The hidden player stands on the land under the camera; over water or off the map it waits at the
/// last dry tile, so that ending the flight never drops it into the sea.
void camerFlys::carryPlayer() {
    CameraController* rig = CameraController::control;
    CharMovement* player = rig ? rig->playerWhileFlying() : nullptr;
    const auto* world = WorldManager::instance();
    if (!player || !world) return;
    const vec3 p = object().position();
    const ivec2 tile = WorldManager::tileOf(p);
    if (!WorldManager::isPositionOnMap(tile.x, tile.y) || world->waterMap(tile.x, tile.y) ||
        world->heightMap(tile.x, tile.y) < 0)
        return;
    player->object().setPosition({p.x, static_cast<float>(world->heightMap(tile.x, tile.y)) + 0.1f, p.z});
}

REGISTER_BEHAVIOUR(camerFlys)

} // namespace fm
