/*
 * Moves the camera rig from two callbacks: the physics step follows a target without a parent and
 * runs the look control, while the late frame applies the view and follows a target that has a
 * parent. lookControl turns the player while aiming, leaves the camera alone in fly mode, and
 * otherwise reads the look input, yaws the rig and then pitches or zooms. Yaw sits on the rig,
 * free-mode pitch on the pivot and distance in the camera's local position. The rig parts are
 * built in onCreate, and the later steps rely on them.
 */
#include "presentation/camera/CameraController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "presentation/camera/CamerFlys.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/map/RenderMap.h"
#include "presentation/photos/PhotoManager.h"
#include "time/RealWorldTimeLight.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {

CameraController* CameraController::control = nullptr;

namespace {
/// Moves `current` toward `target` by the fraction `f`, component-wise.
vec3 toward(vec3 current, vec3 target, float f) { return current + (target - current) * f; }

// Reuses a child of that name when there is one, so authored parts are kept and not doubled.
Object* childOrNew(Object& parent, const char* name) {
    if (Object* o = parent.find(name)) return o;
    Object* o = parent.scene()->create(name);
    o->setParent(&parent, false);
    return o;
}
} // namespace

void CameraController::onCreate() {
    control = this;
    buildRig();
}

/// Finds the authored rig parts, making any that the scene left out, so the rig always has its pivot,
/// camera, shake, listener and viewing point.
void CameraController::buildRig() {
    if (!object().get<AudioListener>()) object().add<AudioListener>();
    Object* pivot = childOrNew(object(), "Camera_Y");
    Object* cam = childOrNew(*pivot, "Camera");
    Camera_Y = pivot;
    cameraTrans = cam;
    mainCamera = cam->getInChildren<Camera>(true);
    if (!mainCamera) mainCamera = cam->add<Camera>();
    myShake = cam->get<CameraShake>();
    if (!myShake) myShake = cam->add<CameraShake>();
    flyControl = cam->get<camerFlys>();
    if (!flyControl) flyControl = cam->add<camerFlys>();
    // Off until fly mode begins; otherwise it would steer the camera against the rig in every
    // frame.
    flyControl->setEnabled(false);
    Object* viewer = childOrNew(object(), "ChunkViewer");
    newChunkLoader = viewer->get<ChunkLoader>();
    if (!newChunkLoader) newChunkLoader = ChunkLoader::instance();
    pivot->setLocalPosition({0, 0, 0});
    // Equal height and setback put the camera on a 45-degree line. At 12 it is about 17 units from
    // the pivot, and the 50-degree tilt meets the pivot's level roughly 2 units short of it.
    cam->setLocalPosition({0, camDistance, -camDistance});
    cam->setLocalEulerAngles({50, 0, 0});
    buildAmbience();
}

void CameraController::onStart() {
    startRoutine(cameraSwitch(), "cameraSwitch");
    startRoutine(playAmbientSounds(), "ambience");
    int n = newChunkLoader ? newChunkLoader->getChunkDistance() : 4;
    // Four chunks give 20 * 4 - 20 = 60 units, the same as the field's initial value.
    foggyDayRollInDistance = 20.0f * n - 20;
    updateDepthOfFieldAndFog(n);
}

void CameraController::onDestroy() {
    // Another rig may have published itself since, and its pointer must survive this one's end.
    if (control == this) control = nullptr;
    // The fog flags are cleared and applied once more here, because no later frame of this rig
    // will do it.
    view.sceneFogOn = false;
    view.screenFogOn = false;
    applyView();
}

// A null target stops the following and clears followingChar. The under-water routine starts with
// the first character followed and is not started again when the target changes.
void CameraController::SetFollowTransform(Object* followthis, float newFollowSpeed) {
    followTransform = followthis;
    followSpeed = newFollowSpeed;
    followingChar = followthis ? followthis->getInParents<CharMovement>() : nullptr;
    if (followingChar && !underWaterStarted_) {
        underWaterStarted_ = true;
        underWaterRoutine_ = startRoutine(CameraUnderWaterEffects(), "underWater");
    }
}

void CameraController::moveToFollowing(bool slowFade) {
    if (followTransform) object().setPosition(followTransform->position());
    // The overlay lives on the loading screen; while that is put away there is nothing to clear.
    if (!blackFadeAnim || !blackFadeAnim->isActiveAndEnabled()) return;
    // The duration has to be set before fadeOut starts the fade.
    blackFadeAnim->fadeTime = slowFade ? 1.0f : 0.5f;
    blackFadeAnim->fadeOut();
}

// followSpeed arrives here as a smoothing time, so a smaller value follows more tightly. The
// velocity is kept in followVel between calls, which lets the motion carry on smoothly from step
// to step.
void CameraController::follow(vec3 targetPoint, float smoothTime, float dt) {
    object().setPosition(math::smoothDamp(object().position(), targetPoint, followVel, smoothTime, dt));
}

void CameraController::onPhysicsStep() {
    float dt = Time::fixedDelta();
    if (!followTransform || lockCameraForTransition) return;
    // Targets with a parent are left to onLateFrame, so the rig is not moved twice for one target.
    // Aiming divides the smoothing time by ten: 0.15 becomes 0.015, which almost pins the rig to
    // the player.
    if (!followTransform->parent()) follow(followTransform->position(), aimCamOn ? followSpeed / 10 : followSpeed, dt);
    lookControl(dt);
}

void CameraController::onLateFrame() {
    applyView();
    if (!followTransform || !followTransform->parent()) return;
    vec3 target = followTransform->position();
    // Frames the aim over the shoulder: 1.5 units to the target's right and 1 up.
    if (aimCamOn) target += 1.5f * followTransform->right() + vec3(0, 1, 0);
    follow(target, aimCamOn ? followSpeed : followSpeed * 2, Time::delta());
}

/// The look input turns the rig only while the player could walk, no close-up holds the rig and the
/// map is not open.
bool CameraController::inputGateOpen() const {
    const Inventory* pockets = Inventory::instance();
    if (pockets && !pockets->CanMoveCharacter()) return false;
    return !conversationCam && !zoomOnChar && !cameraShowingSomething && !RenderMap::mapOpen();
}

/// The look input: the touch or mouse drag while the look trigger is held (always with toggle look or
/// while aiming), else the look action (the controller's right stick).
vec2 CameraController::rawLook() const {
    InputMaster* in = InputMaster::input;
    bool pointer = Input::mouseInUse();
    vec2 delta = in ? InputMaster::xyMouseDelta : Input::mouseDelta();
    vec2 stick = in ? in->getRightStick() : Input::rightStick();
    vec2 look = pointer && delta != vec2(0) ? vec2(delta.x, -delta.y) : vec2(stick.x, -stick.y);
    bool lookHeld = in ? in->TriggerLookHeld() : Input::mouseHeld(1);
    const bool viewfinder = PhotoManager::cameraViewOpen();
    // With the pointer in use, a look without the trigger, viewfinder, aim or toggle is discarded,
    // stick input included.
    if (pointer && !(lookHeld || viewfinder || aimCamOn || toggle)) look = vec2(0);
    if (viewfinder && !PhotoManager::canMoveCam()) look = vec2(0);
    const Inventory* pockets = Inventory::instance();
    if (!cameraLocked && !(pockets && pockets->invOpen)) look = delta;
    return look;
}

void CameraController::lookControl(float dt) {
    if (aimCamOn && followTransform) {
        Object* player = followTransform->root();
        // Faces the player toward a point 100 units along the camera's view. Dropping the height
        // keeps the player upright, and the zero test below avoids a rotation without a direction.
        vec3 ahead = cameraTrans->position() + cameraTrans->forward() * 100.0f - object().position();
        ahead.y = 0;
        if (!math::isZero(ahead))
            player->setRotation(math::slerp(object().rotation(), math::lookRotation(ahead), 250 * dt));
    }
    // In fly mode the camera leads and the rig only copies its yaw; the early return also skips
    // the close-up check and the blur.
    if (flyCamOn) {
        object().setRotation(math::euler(0, cameraTrans->eulerAngles().y, 0));
        return;
    }
    if (inputGateOpen()) {
        vec2 look = rawLook();
        float v = look.y;
        if (freeCam) {
            // The pull-in and the YMod inversion belong to free mode; in the fixed mode v is a
            // zoom amount and keeps its sign.
            collisionPullIn(dt);
            v *= static_cast<float>(YMod);
        }
        turn(look.x, dt);
        pitchOrZoom(v, dt);
    }
    // These run with the gate closed as well, so the blur is still updated during a close-up.
    startConvoCloseUpIfTalking();
    doDepthOfFieldBlur();
}

void CameraController::turn(float h, float dt) {
    float target = horizontalSpeed * h * static_cast<float>(xMod);
    // Eases toward the wanted speed: at a step of 0.02 s the share is 0.3, so a target of 4 gives
    // 1.2, then 2.04. The result is applied whole in each step, not scaled by dt again.
    turnSpeed += (target - turnSpeed) * math::clamp01(15 * dt);
    // With no look input and a target to face, the rig swings until its forward points away from
    // that target. turnSpeed has already been eased above, so it dies down meanwhile.
    if (target == 0 && targetfacing) {
        vec3 away = object().position() - targetfacing->position();
        away.y = 0;
        if (!math::isZero(away))
            object().setRotation(math::lerp(object().rotation(), math::lookRotation(away), 8 * dt));
        return;
    }
    object().rotate({0, turnSpeed, 0});
}

void CameraController::pitchOrZoom(float v, float dt) {
    if (freeCam) {
        Yrotation += v * dt * (verticleSpeed * 55);
        // Being inside is tested before aiming, so the indoor maximum also limits an aiming player
        // there.
        if (RealWorldTimeLight::IsLocalPlayerInside())
            Yrotation = glm::clamp(Yrotation, float(freeCamYLimitMin), float(freeCamYLimitMaxInsideBuildings));
        else if (aimCamOn)
            Yrotation = glm::clamp(Yrotation, float(aimCamYLimitMin), float(aimCamYLimitMax));
        else
            Yrotation = glm::clamp(Yrotation, float(freeCamYLimitMin), float(freeCamYLimitMax));
        Camera_Y->setLocalEulerAngles({-Yrotation, 0, 0});
        return;
    }
    vec3 goal(0, camDistance, -camDistance);
    // The lock ignores the input and leaves camDistance as it is; the camera drifts to it at a
    // tenth of the zoom's rate.
    if (distanceLock) {
        cameraTrans->setLocalPosition(toward(cameraTrans->localPosition(), goal, math::clamp01(dt)));
        return;
    }
    // A zoom step is dropped when anything lies within a unit along the zoom direction.
    vec3 dir = math::normalized(cameraTrans->forward() * v);
    bool blocked =
        !math::isZero(dir) && Physics::raycast(cameraTrans->position(), dir, 1.0f, cameraCollisions, Triggers::Ignore);
    // A v of 2 takes 12 to 12.4. camDistance changes at once and the camera eases after it; the
    // clamp also brings a distance set elsewhere, such as 18, back to 15.
    if (!blocked) camDistance = glm::clamp(camDistance + v / 5, 5.0f, 15.0f);
    goal = vec3(0, camDistance, -camDistance);
    cameraTrans->setLocalPosition(toward(cameraTrans->localPosition(), goal, math::clamp01(10 * dt)));
}

/// Free mode: pulls the camera in front of whatever lies between the pivot and it.
void CameraController::collisionPullIn(float dt) {
    vec3 f = mainCamera->object().forward();
    vec3 p = Camera_Y->position();
    vec3 goal;
    float rate;
    // The cast reaches 4 units past maxDistance, so a surface just behind the camera's resting
    // place is noticed early.
    if (Physics::linecast(p, p - f * (maxDistance + 4), cameraHit, cameraCollisions, Triggers::Ignore)) {
        // Stopping at 87 percent of the hit keeps the camera in front of the surface: a hit at 10
        // gives 8.7, and one at 15 gives 13.05, cut to 12 by default.
        distance = glm::clamp(cameraHit.distance * 0.87f, 0.5f, maxDistance);
        // The offset is turned into the pivot's space because it becomes the camera's local
        // position.
        goal = Camera_Y->inverseTransformDirection(-f * distance);
        // A normal pointing nearly straight up means level ground, where the goal is raised by one
        // unit.
        if (cameraHit.normal.y > 0.9f && cameraHit.normal.y < 1.1f) goal += vec3(0, 1, 0);
        // Pulling in runs at twice the rate of easing back out: 0.4 against 0.2 for a 0.02 s step
        // and a maxSpeed of 10.
        rate = math::clamp01(2 * maxSpeed * dt);
    } else {
        distance = maxDistance;
        goal = Camera_Y->inverseTransformDirection(-f * maxDistance);
        rate = math::clamp01(maxSpeed * dt);
    }
    cameraTrans->setLocalPosition(toward(cameraTrans->localPosition(), goal, rate));
}

void CameraController::checkCameraForCollisionsOld(float dt) {
    // With a level pivot the direction is two parts up to three back, so a clear cast of 12 puts
    // the goal about 6.7 up and 10 behind.
    vec3 dir = vec3(0, 1, 0) / 1.5f - Camera_Y->forward();
    dir = glm::length(dir) < 0.00001f ? vec3(0) : glm::normalize(dir);
    const vec3 p = Camera_Y->position();
    RaycastHit hit;
    if (!math::isZero(dir) && Physics::raycast(p, dir, hit, maxDistance, cameraCollisions, Triggers::Ignore))
        distance = glm::clamp(hit.distance * 0.87f, 0.5f, maxDistance);
    else
        distance = maxDistance;
    const vec3 goal = Camera_Y->inverseTransformDirection(dir * distance);
    cameraTrans->setLocalPosition(toward(cameraTrans->localPosition(), goal, math::clamp01(15 * dt)));
}

bool CameraController::IsCloseToCamera(vec3 checkPos) const {
    vec3 d = checkPos - object().position();
    // 225 is 15 squared and the test is strict, so a point exactly 15 units away is not close,
    // whereas withinOf accepts its limit.
    return glm::dot(d, d) < 225;
}

bool CameraController::IsCloseToCamera50(vec3 checkPos) const {
    vec3 d = checkPos - object().position();
    return glm::dot(d, d) < 2500;
}

bool CameraController::withinOf(vec3 position, float range) {
    if (!control) return true;
    return glm::distance(control->object().position(), position) <= range;
}

void CameraController::shakeScreen(float trauma0to1) {
    if (myShake) myShake->addToTrauma(trauma0to1);
}

void CameraController::shakeScreenMax(float trauma0to1, float max) {
    if (myShake) myShake->addToTraumaMax(trauma0to1, max);
}

REGISTER_BEHAVIOUR(CameraController)

} // namespace fm
