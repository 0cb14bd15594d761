// The camera rig's modes: fixed-angle and free, aim, fly, the stored fly pose and the mode hint.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/chat/ChatBox.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CamerFlys.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraHudHint.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/map/RenderMap.h"
#include "presentation/photos/PhotoManager.h"
#include "residents/ConversationManager.h"
#include "save/SaveLoad.h"
#include "tools/ranged/Crossheir.h"
#include "town/TownManager.h"
#include "ui/journal/MenuButtonsTop.h"
#include "vehicles/Vehicle.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>

namespace fm {

void CameraController::swapFreeCam() {
    freeCam = !freeCam;
    Object* viewer = newChunkLoader ? &newChunkLoader->object() : nullptr;
    bool viewerOnRig = viewer && viewer->parent() == &object();
    if (freeCam) {
        cameraTrans->setLocalPosition({0, 8, -8});
        Camera_Y->setLocalRotation(quat(1, 0, 0, 0));
        Camera_Y->setLocalPosition({0, 1, 0});
        view.fStops = 5.2f;
        view.farPlane = farPlaneNo;
        view.nearPlane = 0.05f;
        view.farBlurRadius = 10;
        if (viewerOnRig) viewer->setLocalPosition({0, 0, 20});
        view.screenFogOn = true;
    } else {
        Camera_Y->setLocalPosition({0, 0, 0});
        Camera_Y->setLocalRotation(quat(1, 0, 0, 0));
        if (viewerOnRig) viewer->setLocalPosition({0, 0, 0});
    }
    // A close-up running across the swap (the arrival hands the free view over during the guide's
    // talk) eases back to the new mode's pose, never to the old one's pivot at the player's feet.
    if (closeUpsRunning_ > 0) {
        rest_.camera = cameraTrans->localPosition();
        rest_.pivotPosition = Camera_Y->localPosition();
        rest_.pivotRotation = Camera_Y->localRotation();
    }
}

float CameraController::getCurrentCamMaxDistance() const {
    if (followingVehicle && followingVehicle->useCameraVehicleDistance) return vehicleFollowCamDistance;
    return aimCamOn ? aimCamDistance : defaultCamDistance;
}

void CameraController::ConnectVehicle(Vehicle* newVehicle) {
    followingVehicle = newVehicle;
    maxDistance = getCurrentCamMaxDistance();
}

void CameraController::enterAimCamera(bool turnOnCrossHeir) {
    if (!aimCamOn) {
        inFreeViewBeforeAim = freeCam;
        if (!freeCam) swapFreeCam();
        if (Crossheir* mark = Crossheir::cross) {
            if (turnOnCrossHeir)
                mark->turnOnCrossheir();
            else
                mark->turnOffCrossheir();
        }
        maxDistance = aimCamDistance;
    }
    aimCamOn = true;
}

void CameraController::exitAimCamera() {
    if (!aimCamOn) return;
    if (Crossheir::cross) Crossheir::cross->turnOffCrossheir();
    aimCamOn = false;
    if (freeCam != inFreeViewBeforeAim) swapFreeCam();
    startRoutine(zoomOutOfAim(), "zoomOutOfAim");
}

/// Eases the distance limit back out over a quarter second after aiming; a new aim stops it untouched.
Routine CameraController::zoomOutOfAim() {
    float start = maxDistance;
    float timer = 0;
    while (timer < 0.25f) {
        if (aimCamOn) co_return;
        timer += Time::delta();
        maxDistance = start + (getCurrentCamMaxDistance() - start) * math::clamp01(timer);
        co_await nextFrame();
    }
    if (!aimCamOn) maxDistance = getCurrentCamMaxDistance();
}

void CameraController::swapFlyCam(bool followCam) {
    if (flyCamOn)
        stopFlyCam();
    else
        startFlyCam(followCam);
}

void CameraController::startFlyCam(bool follow) {
    flyCamOn = true;
    cameraLocalPosition = cameraTrans->localPosition();
    cameraTrans->setParent(nullptr, true);
    if (flyControl) {
        flyControl->charFollows = follow;
        flyControl->setEnabled(true);
    }
    view.depthOfFieldOn = false;
    if (myShake) myShake->setEnabled(false);
    // The player is remembered apart: the rig follows the camera itself from here on.
    flyPlayer_ = followingChar;
    if (follow && flyPlayer_) flyPlayer_->lockCharOnFreeCam();
    SetFollowTransform(cameraTrans.get(), 0.15f);
}

void CameraController::stopFlyCam() {
    flyCamOn = false;
    if (myShake) myShake->setEnabled(true);
    cameraTrans->setParent(Camera_Y.get(), false);
    cameraTrans->setLocalEulerAngles({50, 0, 0});
    cameraTrans->setLocalPosition(cameraLocalPosition);
    if (flyControl) flyControl->setEnabled(false);
    CharMovement* player = flyPlayer_.get();
    flyPlayer_ = nullptr;
    if (player) {
        SetFollowTransform(&player->object(), 0.15f);
        player->unlocklockCharOnFreeCam();
    }
}

CharMovement* CameraController::playerWhileFlying() const { return flyPlayer_.get(); }

void CameraController::flyKeys() {
    // Only a player in play may take off: over the title the rig belongs to the title's wander.
    if (Input::keyPressed("f5") && !aimCamOn && (flyCamOn || followingChar)) swapFlyCam(true);
    if (Input::keyPressed("f6") && flyCamOn) saveFreeCam();
    if (Input::keyPressed("f7")) loadFreeCam();
    // F8 belongs to the developer item menu, so the stored pose is forgotten with F4.
    if (Input::keyPressed("f4")) clearFreeCam();
}

namespace {
/// The stored pose belongs to the save slot in play: "3freeCamPosX" for slot 3.
std::string freeCamKey(const char* suffix) {
    const int slot = SaveLoad::saveOrLoad ? SaveLoad::saveOrLoad->saveSlotToLoad : 0;
    return fmt::format("{}{}", slot, suffix);
}
} // namespace

void CameraController::saveFreeCam() {
    vec3 p = cameraTrans->position(), r = cameraTrans->eulerAngles();
    Preferences::setFloat(freeCamKey("freeCamPosX"), p.x);
    Preferences::setFloat(freeCamKey("freeCamPosY"), p.y);
    Preferences::setFloat(freeCamKey("freeCamPosZ"), p.z);
    Preferences::setFloat(freeCamKey("freeCamRotX"), r.x);
    Preferences::setFloat(freeCamKey("freeCamRotY"), r.y);
    Preferences::setFloat(freeCamKey("freeCamRotZ"), r.z);
}

void CameraController::loadFreeCam() {
    freePosition = {Preferences::getFloat(freeCamKey("freeCamPosX")), Preferences::getFloat(freeCamKey("freeCamPosY")),
                    Preferences::getFloat(freeCamKey("freeCamPosZ"))};
    freeRotation =
        math::euler(Preferences::getFloat(freeCamKey("freeCamRotX")), Preferences::getFloat(freeCamKey("freeCamRotY")),
                    Preferences::getFloat(freeCamKey("freeCamRotZ")));
    if (flyCamOn) cameraTrans->setPositionAndRotation(freePosition, freeRotation);
}

void CameraController::updateCameraSwitchPrompt() {
    if (cameraHint) cameraHint->updateIcon(freeCam);
}

namespace {
bool chatOpen() { return ChatBox::chat && ChatBox::chat->chatOpen; }
bool anyMenuOpen() {
    const Inventory* pockets = Inventory::instance();
    return pockets && pockets->isMenuOpen();
}
// The journal and the map cover the corner the hint sits in.
bool journalOrMapOpen() { return (MenuButtonsTop::menu && MenuButtonsTop::menu->subMenuOpen) || RenderMap::mapOpen(); }
} // namespace

/// Swaps the camera mode on the swap-camera key or button, with a click and the hint updated; the
/// hint stands aside while the chat or a menu covers the game.
Routine CameraController::cameraSwitch() {
    co_await nextFrame();
    while ((Inventory::instance() && Inventory::instance()->menuOpen) || TownManager::firstConnectPending())
        co_await nextFrame();
    updateCameraSwitchPrompt();
    while (true) {
        const bool covered = chatOpen() || anyMenuOpen();
        if (cameraHint) cameraHint->object().setActive(!covered && !journalOrMapOpen());
        if (!covered) {
            InputMaster* in = InputMaster::input;
            const bool swap = in ? in->SwapCamera() : Input::keyPressed("c");
            if (swap && !ConversationManager::IsConversationActive() && !PhotoManager::cameraViewOpen()) {
                if (SoundManager::Instance)
                    SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.cameraSwitch.get());
                swapFreeCam();
                updateCameraSwitchPrompt();
            }
            if (!ConversationManager::IsConversationActive()) flyKeys();
        }
        co_await nextFrame();
    }
}

} // namespace fm
