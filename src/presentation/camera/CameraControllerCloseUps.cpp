// The camera's close-ups: while the local player talks with a resident, sits in the salon chair or
// celebrates a catch, the rig leaves its follow view, swings round and closes in with a shallow focus,
// then eases back to where it was once the moment is over. The pockets close-up turns the camera to
// the player's face while the pockets are open.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "presentation/camera/CameraController.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "trade/give/GiveNPC.h"
#include "trade/salon/HairDresserMenu.h"
#include "ui/fishing/BugAndFishCelebration.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
/// How the pivot leans and where it rises to during every eased close-up.
const vec3 kPivotGoal{0, 1, 0};
constexpr float kPivotPitch = -20;

/// What tells the three eased close-ups apart.
struct CloseUpShape {
    vec3 cameraGoal;
    /// The conversation's camera keeps in front of walls; the others set it straight.
    bool avoidWalls;
    float smootherStart, smootherMax;
    /// Whether the zoom amount moves before the frame's step uses it.
    bool amountFirst;
};

const CloseUpShape& shapeOf(int kind) {
    static const CloseUpShape shapes[] = {
        {{0, 4, -3}, true, 3, 35, true},   // conversation
        {{0, 5, -5}, false, 1, 25, false}, // salon chair
        {{0, 5, -5}, false, 1, 25, false}, // catch
    };
    return shapes[kind];
}

/// A conversation is running whose other side is the sign (beds, machines and notices talk through it).
bool talkingThroughSign() {
    const ConversationManager* talk = ConversationManager::manage;
    if (!ConversationManager::IsConversationActive() || !talk) return false;
    const NPCAI* target = talk->lastConversationTarget.get();
    return target && target->isSign;
}

/// A talk with a resident, not with a sign.
bool talkingToResident() {
    const ConversationManager* talk = ConversationManager::manage;
    if (!ConversationManager::IsConversationActive() || !talk) return false;
    const NPCAI* target = talk->lastConversationTarget.get();
    return target && !target->isSign;
}

bool salonOpen() { return HairDresserMenu::menu && HairDresserMenu::menu->hairMenuOpen; }

/// What a talk close-up keeps its view clear of: the ground, buildings and furniture. People,
/// creatures and things in hand or in flight walk through the shot and never pull the camera in, nor
/// do the unseen walls and floors that only stop feet.
unsigned solidForFraming(unsigned cameraCollisions) {
    const unsigned passing = Layers::mask({"Char", "NPC", "Animal", "Held", "ItemThrow", "CarryItem", "Effects", "UI",
                                           "Camera", "Trigger", "Water", "Ignore Raycast", "SwimFloor"});
    return cameraCollisions & ~passing;
}
} // namespace

bool CameraController::convoCloseUpHolds() const {
    return (ConversationManager::IsConversationActive() || GiveNPC::isOpen()) && !zoomOnChar;
}

bool CameraController::closeUpHolds(CloseUp kind) const {
    switch (kind) {
    case CloseUp::Conversation:
        return convoCloseUpHolds();
    case CloseUp::Chair:
        return salonOpen();
    case CloseUp::Catch:
        return BugAndFishCelebration::isOpen() || talkingThroughSign();
    }
    return false;
}

vec3 CameraController::convoSubject() const {
    const Object* player = followTransform ? followTransform->root() : nullptr;
    if (!player) return object().position();
    const vec3 at = player->position();
    vec3 ahead = player->forward();
    ahead.y = 0;
    ahead = math::isZero(ahead) ? vec3(0, 0, 1) : glm::normalize(ahead);
    // A resident close by is looked at where it stands; with none near (a give window opened from
    // afar), the subject is what the player faces.
    const ConversationManager* talk = ConversationManager::manage;
    const NPCAI* speaker = talkingToResident() && talk ? talk->lastConversationTarget.get() : nullptr;
    if (speaker && glm::distance(speaker->object().position(), at) < 8)
        return speaker->object().position() + vec3(0, 1.2f, 0);
    return at + ahead * 1.3f + vec3(0, 1.0f, 0);
}

vec3 CameraController::convoFacing() const {
    const Object* player = followTransform ? followTransform->root() : nullptr;
    if (!player) return object().forward();
    const vec3 at = player->position();
    const vec3 subject = convoSubject();
    vec3 forward = player->forward(), right = player->right();
    forward.y = right.y = 0;
    // The shot looks from the player toward the one spoken to, wherever it stands: one that walked up
    // from behind or beside is seen in the face over the player's shoulder, never the back of its head.
    if (vec3 toward(subject.x - at.x, 0, subject.z - at.z); glm::length(toward) > 0.3f) {
        forward = glm::normalize(toward) * glm::length(forward);
        right = glm::cross(vec3(0, 1, 0), forward);
    }
    const vec3 camera = cameraTrans ? cameraTrans->position() : object().position();
    // Over one shoulder or the other: the rig's heading, and roughly where the camera then stands.
    const vec3 headings[2] = {forward - right, forward + right};
    const vec3 pivot = at + kPivotGoal;
    const unsigned solid = solidForFraming(cameraCollisions);
    int best = glm::length(at + forward + right - camera) < glm::length(at + forward - right - camera) ? 0 : 1;
    // The side the camera is already nearer wins, unless something solid stands between it and the
    // player or between it and the one spoken to while the other side is clear.
    const auto clear = [&](const vec3& heading) {
        const vec3 spot = pivot - glm::normalize(heading) * 3.0f + vec3(0, 2.5f, 0);
        return !Physics::linecast(pivot, spot, solid, Triggers::Ignore) &&
               !Physics::linecast(spot, subject, solid, Triggers::Ignore);
    };
    if (!clear(headings[best]) && clear(headings[1 - best])) best = 1 - best;
    return headings[best];
}

vec3 CameraController::closeUpFacing(CloseUp kind) const {
    if (kind == CloseUp::Conversation) return convoFacing();
    // The rig turns round so that the camera looks the player in the face.
    const Object* player = followTransform ? followTransform->root() : nullptr;
    vec3 facing = player ? -player->forward() : object().forward();
    facing.y = 0;
    return facing;
}

void CameraController::startConvoCloseUpIfTalking() {
    // A talk with a resident is seen over the player's shoulder. A notice, a bed or a machine speaking
    // through the sign leaves the follow view where the player put it. A scripted view (the arrival's
    // flight, a show-off) keeps its camera until it is over.
    if (conversationCam || lockCameraForTransition || cameraShowingSomething) return;
    if (talkingToResident()) startRoutine(zoomInConvo(), "zoomInConvo");
}

void CameraController::zoomInOnCharForChair() {
    // A chair close-up still easing back takes the salon up again by itself.
    if (!chairRoutine_) chairRoutine_ = startRoutine(ZoomInOnChair(), "ZoomInOnChair");
}

void CameraController::zoomOnCharacterInventory() {
    if (!pocketsRoutine_) pocketsRoutine_ = startRoutine(inventoryCloseUp(), "inventoryCloseUp");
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
    const unsigned solid = solidForFraming(cameraCollisions);
    if (!math::isZero(dir) && Physics::linecast(pivot, pivot + dir * length, hit, solid, Triggers::Ignore)) {
        distance = std::clamp(hit.distance * 0.87f, 0.5f, std::max(length, 0.5f));
        const vec3 inFront = Camera_Y->inverseTransformDirection(dir * distance);
        cameraTrans->setLocalPosition(from + amount * (inFront - from));
    } else {
        cameraTrans->setLocalPosition(goal);
    }
}

void CameraController::beginCloseUp() {
    if (closeUpsRunning_++ > 0) return;
    rest_.camera = cameraTrans->localPosition();
    rest_.rig = object().rotation();
    rest_.pivotPosition = Camera_Y->localPosition();
    rest_.pivotRotation = Camera_Y->localRotation();
    rest_.focus = view;
}

bool CameraController::endCloseUp() {
    closeUpsRunning_ = std::max(0, closeUpsRunning_ - 1);
    if (closeUpsRunning_ > 0) return false;
    closeUpFocus_ = 0;
    return true;
}

Routine CameraController::zoomInConvo() { return easedCloseUp(CloseUp::Conversation); }
Routine CameraController::ZoomInOnChair() { return easedCloseUp(CloseUp::Chair); }
Routine CameraController::zoomInCatch() { return easedCloseUp(CloseUp::Catch); }

Routine CameraController::easedCloseUp(CloseUp kind) {
    if (!Camera_Y || !cameraTrans) co_return;
    const CloseUpShape& shape = shapeOf(static_cast<int>(kind));
    const bool conversation = kind == CloseUp::Conversation;
    bool& flag = conversation ? conversationCam : zoomOnChar;
    flag = true;
    beginCloseUp();

    bool handedOver = false;
    for (;;) {
        const quat heading = math::lookRotation(closeUpFacing(kind));
        if (!freeCam) view.fStops = 32;
        view.depthOfFieldOn = true;
        // The zoom amount rises from 0 toward 1 by a critically damped glide whose smoothing time grows,
        // so the camera leaves its rest without a kick and settles ever more softly.
        float velocity = 0, amount = 0, smoother = shape.smootherStart, closeUpIn = closeUpFocus_;
        const auto glide = [&](float dt) {
            amount = math::smoothDamp(amount, 1, velocity, smoother, dt);
            smoother = std::clamp(smoother + 10 * dt, shape.smootherStart, shape.smootherMax);
        };
        co_await nextFrame();
        while (closeUpHolds(kind) && Camera_Y && cameraTrans) {
            const float dt = Time::delta();
            if (shape.amountFirst) glide(dt);
            const float f = math::clamp01(amount);
            Camera_Y->setLocalRotation(math::slerp(Camera_Y->localRotation(), math::euler(kPivotPitch, 0, 0), f));
            Camera_Y->setLocalPosition(math::lerp(Camera_Y->localPosition(), kPivotGoal, f));
            object().setRotation(math::slerp(object().rotation(), heading, f));
            if (shape.avoidWalls)
                checkCameraForCollisionsZoom(shape.cameraGoal, f);
            else
                cameraTrans->setLocalPosition(math::lerp(cameraTrans->localPosition(), shape.cameraGoal, f));
            view.fStops = math::lerp(view.fStops, 2.9f, f);
            view.nearPlane = math::lerp(view.nearPlane, 4.4f, f);
            view.farPlane = math::lerp(view.farPlane, 14.6f, f);
            closeUpIn += (1 - closeUpIn) * f;
            closeUpFocus_ = std::max(closeUpFocus_, closeUpIn);
            if (!shape.amountFirst) glide(dt);
            co_await nextFrame();
        }

        // Back toward the rest pose by a share that grows each frame until it is all the way; should the
        // moment pick up again on the way, the return is finished at once.
        float returnTo = 0;
        bool reopened = false;
        while (returnTo < 1 && Camera_Y && cameraTrans) {
            if (conversation && zoomOnChar) {
                handedOver = true;
                break;
            }
            if (closeUpHolds(kind)) {
                reopened = true;
                break;
            }
            const float dt = Time::delta();
            if (conversation) returnTo += dt / 1.5f;
            const float r = math::clamp01(returnTo);
            Camera_Y->setLocalRotation(math::slerp(Camera_Y->localRotation(), rest_.pivotRotation, r));
            object().setRotation(math::slerp(object().rotation(), rest_.rig, r));
            Camera_Y->setLocalPosition(math::lerp(Camera_Y->localPosition(), rest_.pivotPosition, r));
            cameraTrans->setLocalPosition(math::lerp(cameraTrans->localPosition(), rest_.camera, r));
            if (freeCam) {
                view.fStops = math::lerp(view.fStops, 5.2f, r);
                view.farPlane = math::lerp(view.farPlane, farPlaneNo, r);
                view.nearPlane = math::lerp(view.nearPlane, 0.05f, r);
            } else {
                view.fStops = math::lerp(view.fStops, 32.0f, r);
                view.farPlane = math::lerp(view.farPlane, rest_.focus.farPlane, r);
                view.nearPlane = math::lerp(view.nearPlane, rest_.focus.nearPlane, r);
            }
            closeUpFocus_ *= 1 - r;
            if (!conversation) returnTo += math::clamp01(2 * dt);
            co_await nextFrame();
        }
        if (handedOver || !Camera_Y) break;
        // The return is over, or cut short by the moment coming back: the pivot stands exactly at rest
        // (by then the growing share has carried it nearly there). A moment that came back (the give
        // window opened as the talk ends, the salon or a catch opened again) closes in once more.
        Camera_Y->setLocalRotation(rest_.pivotRotation);
        Camera_Y->setLocalPosition(rest_.pivotPosition);
        if (!reopened || !closeUpHolds(kind)) break;
    }

    // A close-up on the player took over: it owns the pivot now and brings it back itself.
    if (endCloseUp() && !handedOver && Camera_Y) {
        Camera_Y->setLocalRotation(rest_.pivotRotation);
        Camera_Y->setLocalPosition(rest_.pivotPosition);
        view.fStops = freeCam ? 5.2f : rest_.focus.fStops;
        view.depthOfFieldOn = freeCam ? true : rest_.focus.depthOfFieldOn;
    }
    flag = false;
}

Routine CameraController::inventoryCloseUp() {
    if (!Camera_Y || !cameraTrans) co_return;
    const auto anyOpen = [] {
        const Inventory* pockets = Inventory::instance();
        return (pockets && pockets->invOpen) || salonOpen() || BugAndFishCelebration::isOpen();
    };
    zoomOnChar = true;
    beginCloseUp();
    const quat heading = math::lookRotation(closeUpFacing(CloseUp::Chair));
    const quat leaning = math::euler(kPivotPitch, 0, 0);
    co_await nextFrame();
    while (anyOpen() && Camera_Y && cameraTrans) {
        const float dt = Time::delta();
        Camera_Y->setLocalRotation(math::slerp(Camera_Y->localRotation(), leaning, math::clamp01(4 * dt)));
        Camera_Y->setLocalPosition(math::lerp(Camera_Y->localPosition(), vec3(0, 1, 2), math::clamp01(3 * dt)));
        object().setRotation(math::slerp(object().rotation(), heading, math::clamp01(6 * dt)));
        cameraTrans->setLocalPosition(math::lerp(cameraTrans->localPosition(), vec3(0, 5, -5), math::clamp01(6 * dt)));
        co_await nextFrame();
    }
    // Back over a second, from wherever the window left the view, so closing the pockets early never
    // throws the pivot sideways; opening one of the windows again ends it at once.
    float returnTo = 0;
    const vec3 pivotFrom = Camera_Y ? Camera_Y->localPosition() : vec3(0);
    const quat leanFrom = Camera_Y ? Camera_Y->localRotation() : leaning;
    while (returnTo < 1 && !anyOpen() && Camera_Y && cameraTrans) {
        const float r = math::clamp01(returnTo);
        Camera_Y->setLocalRotation(math::slerp(leanFrom, rest_.pivotRotation, r));
        object().setRotation(math::slerp(object().rotation(), rest_.rig, r));
        cameraTrans->setLocalPosition(math::lerp(cameraTrans->localPosition(), rest_.camera, r));
        Camera_Y->setLocalPosition(math::lerp(pivotFrom, rest_.pivotPosition, r));
        returnTo += Time::delta();
        co_await nextFrame();
    }
    if (endCloseUp() && Camera_Y) {
        Camera_Y->setLocalRotation(rest_.pivotRotation);
        Camera_Y->setLocalPosition(rest_.pivotPosition);
    }
    zoomOnChar = false;
}

} // namespace fm
