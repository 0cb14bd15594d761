// The conversation close-up: while the local player talks with a resident the rig leaves its follow
// view, swings round beside the player and closes in, with a shallow focus, then eases back to where
// it was once the talk is over.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "presentation/camera/CameraController.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"

#include <algorithm>

namespace fm {

namespace {
/// Where the camera sits under the pivot during the talk, and how the pivot leans.
const vec3 kConvoCameraGoal{0, 4, -3};
const vec3 kConvoPivotGoal{0, 1, 0};
constexpr float kConvoPitch = -20;
constexpr float kSmootherStart = 3, kSmootherMax = 35;

/// A talk with a resident, not with a sign (beds, machines and notices talk through the sign).
bool talkingToResident() {
    const ConversationManager* talk = ConversationManager::manage;
    if (!ConversationManager::IsConversationActive() || !talk) return false;
    const NPCAI* target = talk->lastConversationTarget.get();
    return target && !target->isSign;
}
} // namespace

bool CameraController::convoCloseUpHolds() const { return ConversationManager::IsConversationActive() && !zoomOnChar; }

vec3 CameraController::convoFacing() const {
    const Object* player = followTransform ? followTransform->root() : nullptr;
    if (!player) return object().forward();
    const vec3 forward = player->forward(), right = player->right(), at = player->position();
    const vec3 camera = cameraTrans ? cameraTrans->position() : object().position();
    // The camera swings to whichever side of the player it is already nearer.
    const float toRight = glm::length(at + forward + right - camera);
    const float toLeft = glm::length(at + forward - right - camera);
    vec3 facing = toRight < toLeft ? forward - right : forward + right;
    facing.y = 0;
    return facing;
}

void CameraController::startConvoCloseUpIfTalking() {
    if (!conversationCam && talkingToResident()) startRoutine(zoomInConvo(), "zoomInConvo");
}

void CameraController::checkCameraForCollisionsZoom(vec3 desiredLocalPosition, float amount) {
    if (!cameraTrans || !Camera_Y) return;
    amount = math::clamp01(amount);
    const vec3 from = cameraTrans->localPosition();
    const vec3 goal = from + amount * (desiredLocalPosition - from);
    const vec3 pivot = Camera_Y->position();
    const vec3 world = Camera_Y->transformPoint(goal);
    const vec3 dir = math::normalized(world - pivot);
    const float length = glm::length(world - pivot);
    RaycastHit hit;
    if (!math::isZero(dir) && Physics::linecast(pivot, pivot + dir * length, hit, cameraCollisions, Triggers::Ignore)) {
        distance = std::clamp(hit.distance * 0.87f, 0.5f, std::max(length, 0.5f));
        const vec3 inFront = Camera_Y->inverseTransformDirection(dir * distance);
        cameraTrans->setLocalPosition(from + amount * (inFront - from));
    } else {
        cameraTrans->setLocalPosition(goal);
    }
}

Routine CameraController::zoomInConvo() {
    Object* pivot = Camera_Y.get();
    if (!pivot || !cameraTrans) co_return;
    conversationCam = true;
    const vec3 cameraStart = cameraTrans->localPosition();
    const quat rigStart = object().rotation();
    const vec3 pivotStartPosition = pivot->localPosition();
    const quat pivotStartRotation = pivot->localRotation();
    const bool focusBefore = view.depthOfFieldOn;
    const View focusStart = view;
    const quat heading = math::lookRotation(convoFacing());
    view.depthOfFieldOn = true;
    float velocity = 0, amount = 0, smoother = kSmootherStart;
    co_await nextFrame();

    while (convoCloseUpHolds() && Camera_Y && cameraTrans) {
        const float dt = Time::delta();
        amount = math::smoothDamp(amount, 1, velocity, smoother, dt);
        smoother = std::clamp(smoother + 10 * dt, kSmootherStart, kSmootherMax);
        const float a = math::clamp01(amount);
        Camera_Y->setLocalRotation(math::lerp(Camera_Y->localRotation(), math::euler(kConvoPitch, 0, 0), a));
        Camera_Y->setLocalPosition(math::lerp(Camera_Y->localPosition(), kConvoPivotGoal, a));
        object().setRotation(math::lerp(object().rotation(), heading, a));
        checkCameraForCollisionsZoom(kConvoCameraGoal, a);
        view.fStops = math::lerp(view.fStops, 2.9f, a);
        view.nearPlane = math::lerp(view.nearPlane, 4.4f, a);
        view.farPlane = math::lerp(view.farPlane, 14.6f, a);
        co_await nextFrame();
    }

    // Back to the follow view, unless the talk picks up again or a close-up on the player takes over.
    float returnTo = 0;
    while (returnTo < 1 && !convoCloseUpHolds() && !zoomOnChar && Camera_Y && cameraTrans) {
        returnTo += Time::delta() / 1.5f;
        const float r = math::clamp01(returnTo);
        Camera_Y->setLocalRotation(math::lerp(Camera_Y->localRotation(), pivotStartRotation, r));
        object().setRotation(math::lerp(object().rotation(), rigStart, r));
        Camera_Y->setLocalPosition(math::lerp(Camera_Y->localPosition(), pivotStartPosition, r));
        cameraTrans->setLocalPosition(math::lerp(cameraTrans->localPosition(), cameraStart, r));
        view.fStops = math::lerp(view.fStops, freeCam ? 5.2f : focusStart.fStops, r);
        view.farPlane = math::lerp(view.farPlane, freeCam ? farPlaneNo : focusStart.farPlane, r);
        view.nearPlane = math::lerp(view.nearPlane, freeCam ? 0.05f : focusStart.nearPlane, r);
        co_await nextFrame();
    }
    if (Camera_Y) {
        Camera_Y->setLocalRotation(pivotStartRotation);
        Camera_Y->setLocalPosition(pivotStartPosition);
    }
    view.depthOfFieldOn = focusBefore;
    conversationCam = false;
}

} // namespace fm
