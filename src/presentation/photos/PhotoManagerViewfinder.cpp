// The viewfinder: a second camera that looks from the player's hand, a tripod or a drone, shown on an
// overlay with corner marks, a zoom bar and the button hints. Zoom and tilt glide toward what the
// player asks for; the shot is drawn once in the frame of the press and the flash fades over a second.
#include "animals/AnimalAI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "input/rebind/InputRebind.h"
#include "input/touch/PhoneOptMgr.h"
#include "interaction/TileHighlighter.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/photos/PhotoFiles.h"
#include "presentation/photos/PhotoManager.h"
#include "progression/ProgressUi.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/live/NPCIdentity.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/board/BulletinBoard.h"
#include "world/grid/WorldManager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace fm {

using namespace progressui;

namespace {

constexpr float kMaxZoom = 60, kWidestView = 70, kLeaveDistance = 60;
constexpr float kLowestTilt = -25, kHighestTilt = 45;
constexpr float kFlashSeconds = 1;
/// Degrees of tilt per pixel the mouse moves.
constexpr float kMouseTilt = 0.0625f;
/// Pixels of the picture's far blur per unit of the lens's blur radius.
constexpr float kBlurPixelsPerRadius = 0.3f;

CharMovement* localBody() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

void lockQuickBar(bool locked) {
    if (Inventory* pockets = Inventory::instance()) pockets->quickBarLocked(locked);
}

void setMainCamera(bool on) {
    CameraController* rig = CameraController::control;
    if (rig && rig->mainCamera) rig->mainCamera->setEnabled(on);
}

void setHighlighter(bool on) {
    if (TileHighlighter* h = TileHighlighter::highlight) h->off = !on;
}

/// The white corner marks of the frame: an L in each corner.
void cornerMarks(Object* parent) {
    const glm::vec4 white{1, 1, 1, 0.9f};
    for (int corner = 0; corner < 4; ++corner) {
        const glm::vec2 anchor{corner % 2 ? 1.f : 0.f, corner / 2 ? 1.f : 0.f};
        const glm::vec2 inward{corner % 2 ? -1.f : 1.f, corner / 2 ? -1.f : 1.f};
        const glm::vec2 edge = inward * 26.f;
        card(parent, "MarkAcross", {anchor, anchor, anchor, edge, {70, 7}}, white, 3);
        card(parent, "MarkDown", {anchor, anchor, anchor, edge, {7, 70}}, white, 3);
    }
}

/// A rounded box with a key name and its words, at the bottom of the viewfinder.
Text* hint(Object* parent, const std::string& name, glm::vec2 position) {
    UiImage* back =
        card(parent, name, {{0.5f, 1}, {0.5f, 1}, {0, 1}, position, {200, 46}}, {0.169f, 0.137f, 0.125f, 0.62f}, -1);
    Text* words = label(&back->object(), "Words", fill(8), "", 21, TextAlign::Center, true, cream);
    shrinkToFit(*words, 12);
    return words;
}

std::string keyName(RebindType action, const char* gamepadName) {
    if (!InputMaster::usingMouse()) return gamepadName;
    InputRebind* rebind = InputRebind::rebind;
    return rebind ? rebind->getKeyBindingForInGame(action, 1) : std::string();
}

/// How far the player lifts the view this frame: a finger's drag, the mouse moved up, or the stick.
float tiltLift() {
    if (!InputMaster::usingMouse()) return InputMaster::input ? InputMaster::input->getRightStick().y : 0;
    if (InputMaster::xyMouseDelta.y != 0) return InputMaster::xyMouseDelta.y;
    // The mouse's own movement, as a finger's drag is scaled; screen rows count downward.
    return -Input::mouseDelta().y * kMouseTilt;
}

bool visibleTo(const Camera& camera, Object& root) {
    const MeshRenderer* renderer = root.getInChildren<MeshRenderer>();
    if (!renderer) return false;
    const Bounds bounds = renderer->worldBounds();
    return !bounds.empty() && camera.sees(bounds);
}

} // namespace

// --- Building the overlay

void PhotoManager::buildViewfinder() {
    Object* root = Scene::current().create("Viewfinder", &object());
    UiRect::addTo(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->add<Canvas>()->sortOrder = 2;
    cameraWindow_ = root;
    // Dark matting around a 5:4 picture, as the lens sees it.
    card(root, "Matte", fill(), {0.09f, 0.08f, 0.08f, 1}, 0);
    UiImage* view = node(root, "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 720}})->add<UiImage>();
    view->preserveAspect = true;
    view->raycastTarget = false;
    viewImage_ = view;
    Object* marks = node(&view->object(), "Marks", fill(0));
    cornerMarks(marks);
    // A small cross at the centre to aim with.
    card(marks, "AimAcross", at({0.5f, 0.5f}, {0, 0}, {28, 3}), {1, 1, 1, 0.7f}, 1);
    card(marks, "AimDown", at({0.5f, 0.5f}, {0, 0}, {3, 28}), {1, 1, 1, 0.7f}, 1);
    // The zoom bar inside the frame's right edge, low enough to clear the clock and the weather:
    // it fills upward as the lens closes in.
    UiImage* bar = card(&view->object(), "ZoomBar", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, -60}, {16, 260}},
                        {0.965f, 0.918f, 0.816f, 0.35f}, -1);
    UiImage* barFill = card(&bar->object(), "Fill", fill(3), {0.965f, 0.788f, 0.271f, 0.95f}, -1);
    barFill->fillMethod = FillMethod::Vertical;
    barFill->fillOrigin = 0;
    barFill->fillAmount = 0;
    zoomFill_ = barFill;
    label(&view->object(), "ZoomIn", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-48, 92}, {40, 30}}, "+", 28,
          TextAlign::Center, true, cream);
    label(&view->object(), "ZoomOut", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-48, -212}, {40, 30}}, "-", 28,
          TextAlign::Center, true, cream);
    // The two hints at the top of the frame, clear of the quick bar, the map and the health and
    // energy bars that end just left of the frame's middle.
    closeHint_ = hint(&view->object(), "CloseHint", {-190, -20});
    hideHint_ = hint(&view->object(), "HideHint", {20, -20});
    // The flash covers everything and fades out.
    UiImage* flash = card(root, "Flash", fill(), {1, 1, 1, 0}, 0);
    flashImage_ = flash;
    flash_ = flash->objectPtr();
    flash_->setActive(false);
    root->setActive(false);

    Object* lens = Scene::current().create("PhotoCamera", &object());
    auto* camera = lens->add<Camera>();
    camera->fieldOfView = kWidestView;
    camera->depth = 5;
    // A photo is the scene as it is, with no grading over it; only the lens's own far blur.
    camera->postEffects = false;
    camera->farBlur = farBlurRadius * kBlurPixelsPerRadius;
    photoCamera = camera;
    photoTexture = std::make_shared<RenderTarget>(resWidth, resHeight);
    camera->target = photoTexture;
    view->renderTarget = photoTexture;
    lens->setActive(false);

    Object* motor = Scene::current().create("ZoomMotor", &object());
    auto* source = motor->add<AudioSource>();
    source->clipAddress = "sounds/game/photo_zoom_loop.json";
    source->loop = true;
    source->volume = 0;
    zoomSound_ = motor;
}

void PhotoManager::updateHints() {
    if (closeHint_) closeHint_->setText(keyName(RebindType::Other, "Y") + "  " + TransLoaderHalper::ToTrans("Close"));
    if (hideHint_)
        hideHint_->setText(keyName(RebindType::SwapCameraMode, "R3") + "  " + TransLoaderHalper::ToTrans("Hide Hud"));
}

// --- Opening and closing

void PhotoManager::openViewfinder(Object* source, bool isDrone) {
    if (manage) manage->openCameraView(source, isDrone);
}

void PhotoManager::closeViewfinder() {
    if (manage && manage->cameraViewOpen_) {
        manage->closeCameraView();
        lockQuickBar(false);
    }
}

void PhotoManager::openCameraView(Object* tripodPos, bool isDrone) {
    if (cameraViewOpen_ || !photoCamera) return;
    tripodTransform = tripodPos;
    usingTripod = tripodPos != nullptr;
    if (flash_) flash_->setActive(false);
    cameraViewOpen_ = true;
    canMoveCam_ = true;
    if (cameraWindow_) cameraWindow_->setActive(true);
    photoCamera->object().setActive(true);
    photoCamera->target = photoTexture;
    setMainCamera(false);
    if (viewImage_) viewImage_->object().setActive(true);
    zoom = wantedZoom = 0;
    tilt = 10;
    if (tripodPos) photoCamera->object().setPosition(tripodPos->position());
    placePhotoCamera(isDrone);
    startRoutine(viewfinderRoutine(usingTripod, isDrone), "viewfinder");
    setHighlighter(false);
    if (!isDrone) lockQuickBar(true);
}

void PhotoManager::closeCameraView() {
    if (flash_) flash_->setActive(false);
    if (cameraWindow_) cameraWindow_->setActive(false);
    cameraViewOpen_ = false;
    closedFrame_ = Time::frameCount();
    if (photoCamera) photoCamera->object().setActive(false);
    setMainCamera(true);
    setHighlighter(true);
    if (hidingHud) swapShowingHud();
    if (zoomSound_)
        if (auto* motor = zoomSound_->get<AudioSource>()) motor->stop();
    tripodTransform = nullptr;
    usingTripod = false;
}

void PhotoManager::swapShowingHud() {
    hidingHud = !hidingHud;
    if (hidingHud) {
        // The picture goes straight to the screen and every other interface steps aside.
        if (photoCamera) photoCamera->target = nullptr;
        hiddenCanvases_.clear();
        for (Canvas* canvas : Canvas::ordered()) {
            if (cameraWindow_ && &canvas->object() == cameraWindow_.get()) continue;
            canvas->setEnabled(false);
            hiddenCanvases_.emplace_back(canvas);
        }
        if (cameraWindow_)
            if (auto* own = cameraWindow_->get<Canvas>()) own->setEnabled(false);
        return;
    }
    for (const Ref<Canvas>& canvas : hiddenCanvases_)
        if (canvas) canvas->setEnabled(true);
    hiddenCanvases_.clear();
    if (cameraWindow_)
        if (auto* own = cameraWindow_->get<Canvas>()) own->setEnabled(true);
    if (photoCamera) photoCamera->target = photoTexture;
}

bool PhotoManager::viewfinderTookButtons() {
    return manage && (manage->cameraViewOpen_ || manage->closedFrame_ == Time::frameCount());
}

// --- Every frame while open

void PhotoManager::placePhotoCamera(bool isDrone) {
    if (!photoCamera) return;
    Object& lens = photoCamera->object();
    if (isDrone) {
        if (tripodTransform) lens.setPositionAndRotation(tripodTransform->position(), tripodTransform->rotation());
        return;
    }
    CameraController* rig = CameraController::control;
    if (!rig) return;
    const Object& pivot = rig->object();
    // The lens looks where the rig looks, tipped by the tilt; the tripod keeps its lens where it stands
    // and turns with the rig, the hand-held camera is carried a little ahead of the rig at hand height.
    const glm::quat tipped = pivot.rotation() * glm::angleAxis(glm::radians(tilt), glm::vec3(1, 0, 0));
    if (usingTripod) {
        lens.setRotation(tipped);
        return;
    }
    const glm::vec3 rigAt = pivot.position();
    float holdHeight = rigAt.y;
    if (CharMovement* body = localBody()) {
        holdHeight = body->object().position().y + 1.0f;
        if (const auto* equip = body->object().get<EquipItemToChar>(); equip && equip->holdPos)
            holdHeight = equip->holdPos->position().y;
    }
    const glm::vec3 at = glm::vec3(rigAt.x, holdHeight, rigAt.z) + glm::vec3(0, 0.85f, 0) + pivot.forward() * 1.75f;
    lens.setPositionAndRotation(at, tipped);
}

void PhotoManager::stepFarBlur(float dt) {
    if (!photoCamera) return;
    // Tipped up by more than 10 degrees the lens sees sky, where a soft far distance only looks smeared.
    const glm::vec3 forward = photoCamera->object().forward();
    const float fromUp = glm::degrees(std::acos(std::clamp(forward.y, -1.0f, 1.0f)));
    if (farBlurRadius > 0 && fromUp < 80)
        farBlurRadius = std::clamp(farBlurRadius - 10 * dt, 0.0f, 10.0f);
    else if (farBlurRadius < 10)
        farBlurRadius = std::min(farBlurRadius + 10 * dt, 10.0f);
    photoCamera->farBlur = farBlurRadius * kBlurPixelsPerRadius;
}

void PhotoManager::stepZoom(float dt) {
    InputMaster* in = InputMaster::input;
    if (in && in->RBHeld()) wantedZoom += 50 * dt;
    if (in && in->LBHeld()) wantedZoom -= 50 * dt;
    wantedZoom += PhoneOptMgr::scrollWhell * dt;
    wantedZoom = std::clamp(wantedZoom, 0.0f, kMaxZoom);
    zoom += (wantedZoom - zoom) * std::min(1.0f, 10 * dt);
    if (photoCamera) photoCamera->fieldOfView = kWidestView - zoom;
    if (zoomFill_) zoomFill_->fillAmount = zoom / kMaxZoom;
    // The lens motor whirs while the zoom is still travelling, higher the closer in, and dies away once
    // it settles.
    auto* motor = zoomSound_ ? zoomSound_->get<AudioSource>() : nullptr;
    if (!motor) return;
    const float global = SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1;
    if (std::abs(zoom - wantedZoom) > 1.5f) {
        zoomVolume_ = global / 2 * (1 - std::min(1.0f, 50 * dt));
        motor->pitch = std::clamp(zoom / 30 + 2, 2.0f, 4.0f);
        if (!motor->isPlaying()) motor->play();
    } else {
        zoomVolume_ += (0 - zoomVolume_) * std::min(1.0f, 10 * dt);
        if (zoomVolume_ <= 0.05f && motor->isPlaying()) motor->stop();
    }
    motor->volume = zoomVolume_;
}

Routine PhotoManager::viewfinderRoutine(bool onTripod, bool isDrone) {
    // The press that opened the viewfinder is not also a shot.
    co_await nextFrame();
    while (true) {
        if (!cameraViewOpen_) {
            if (zoomSound_)
                if (auto* motor = zoomSound_->get<AudioSource>()) motor->stop();
            co_return;
        }
        InputMaster* in = InputMaster::input;
        const float dt = Time::delta();
        if (!isDrone && in && in->Use()) {
            if (hidingHud) {
                swapShowingHud();
            } else {
                takePhoto();
                canMoveCam_ = false;
                SoundManager* sounds = SoundManager::Instance;
                if (sounds) sounds->play2DSound(sounds->sounds.cameraSound.get());
                if (CharMovement* body = localBody(); body && photoCamera)
                    body->CmdTakePhotoSound(photoCamera->object().position());
                // The view holds still under the flash: the lens rests until it has faded, so the shot's
                // frame draws the photo once and no live view beside it.
                if (photoCamera) {
                    photoCamera->target = hidingHud ? nullptr : photoTexture;
                    photoCamera->setEnabled(false);
                }
                co_await flashRoutine();
                if (photoCamera) photoCamera->setEnabled(true);
                if (!cameraViewOpen_) continue;
                canMoveCam_ = true;
            }
        }
        updateHints();
        if (in && (in->Other() || in->Journal() || in->OpenInventory() || in->OpenMap())) {
            closeCameraView();
            lockQuickBar(false);
            continue;
        }
        if (onTripod && tripodTransform && photoCamera) {
            CharMovement* body = localBody();
            if (body && glm::distance(body->object().position(), photoCamera->object().position()) > kLeaveDistance) {
                closeCameraView();
                lockQuickBar(false);
                continue;
            }
        }
        if (in && in->SwapCamera()) swapShowingHud();
        if (canMoveCam_) {
            stepFarBlur(dt);
            stepZoom(dt);
            if (!isDrone) {
                tilt = std::clamp(tilt - tiltLift(), kLowestTilt, kHighestTilt);
            }
            placePhotoCamera(isDrone);
        }
        // Holding still, the photographer turns with the view.
        if (!onTripod && !isDrone)
            if (CharMovement* body = localBody();
                body && CameraController::control && in && in->getLeftStick() == glm::vec2(0)) {
                Object& me = body->object();
                const glm::vec3 f = CameraController::control->object().forward();
                const glm::quat wanted = glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
                me.setRotation(glm::slerp(me.rotation(), wanted, std::min(1.0f, 3 * dt)));
            }
        co_await nextFrame();
    }
}

Routine PhotoManager::flashRoutine() {
    if (!flash_ || !flashImage_) co_return;
    flash_->setActive(true);
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* pop = sounds->find("photoFlash")) sounds->play2DSound(pop);
    for (float elapsed = 0; elapsed <= kFlashSeconds; elapsed += Time::delta()) {
        const float v = 1 - elapsed / kFlashSeconds;
        flashImage_->color = glm::vec4(v);
        co_await nextFrame();
    }
    flash_->setActive(false);
}

// --- The shot

std::vector<PhotographedObject> PhotoManager::getPhotosContents() const {
    std::vector<PhotographedObject> found;
    if (!photoCamera) return found;
    const Camera& camera = *photoCamera;
    const Object& lens = camera.object();
    std::vector<const Object*> checked;
    auto check = [&](Object* hit) {
        if (!hit) return;
        Object* root = hit->root();
        if (std::find(checked.begin(), checked.end(), root) != checked.end()) return;
        if (!visibleTo(camera, *root)) return;
        checked.push_back(root);
        if (const auto* creature = root->get<AnimalAI>()) found.emplace_back(*creature);
        if (const auto* resident = root->get<NPCIdentity>()) found.emplace_back(*resident);
        if (const auto* player = root->get<EquipItemToChar>()) found.emplace_back(*player);
        if (const auto* carryable = root->get<PickUpAndCarry>()) found.emplace_back(*carryable);
    };
    RaycastHit hit;
    if (Physics::raycast(lens.position(), lens.forward(), hit, 12)) check(hit.object);
    const std::uint32_t layers = myPhotosInterest ? myPhotosInterest : ~0u;
    for (Collider* collider : Physics::overlapSphere(lens.position() + lens.forward() * 25.5f, 25, layers))
        check(collider ? &collider->object() : nullptr);
    return found;
}

void PhotoManager::takePhoto() {
    if (!photoCamera) return;
    // A fresh target each shot, so the album's picture is never drawn over by the live view.
    auto shot = std::make_shared<RenderTarget>(resWidth, resHeight);
    photoCamera->target = shot;
    photoCamera->render();
    Image picture = shot->read();
    const WorldManager* world = WorldManager::instance();
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    std::vector<PhotographedObject> contents = getPhotosContents();
    const std::string name = photofiles::nameFromClock(
        world ? world->year : 1, world ? world->month : 1, world ? world->week : 1, world ? world->day : 1,
        clock ? clock->currentHour.get() : 7, clock ? clock->currentMinute : 0,
        [this](const std::string& n) { return nameTaken(n); });
    CharMovement* body = localBody();
    savedPhotos.emplace_back(name, std::move(contents), body ? body->object().position() : glm::vec3(0));
    if (picture.empty()) picture = Image(resWidth, resHeight, {40, 40, 40, 255});
    // The picture stays in memory only while its button shows it (an open album); the file holds it.
    const auto inMemory = std::make_shared<Texture>(picture);
    taken_.emplace_back(name, inMemory);
    photofiles::write(slotFolder(), name, std::move(picture));
    if (BulletinBoard* board = BulletinBoard::board) board->checkAllMissionsForPhotosOnChange();
    createNewButtonForPhoto();
    DailyTaskGenerator::doATask(DailyTaskGenerator::Photographer, 1);
}

bool PhotoManager::nameTaken(const std::string& name) const {
    auto same = [&](const PhotoDetails& p) { return p.photoName == name; };
    if (std::any_of(savedPhotos.begin(), savedPhotos.end(), same)) return true;
    if (std::any_of(displayedPhotos.begin(), displayedPhotos.end(), same)) return true;
    for (const auto& [n, picture] : taken_)
        if (n == name) return true;
    // A photo given away leaves its file behind: its name stays taken.
    const std::string path = photofiles::pathOf(slotFolder(), name);
    return !path.empty() && files::exists(path);
}

} // namespace fm
