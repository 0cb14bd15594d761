// The camera showing a tile: the morning look at the market visitor's stall, the selector that points
// at a tile's object, and the animal-house distance lock.
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharInteract.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/camera/CameraController.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherManager.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseDetails.h"
#include "town/houses/HouseManager.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm {

namespace {
constexpr float kShowSeconds = 4;

// Null until the sharer exists and holds a local character, so callers test the result.
CharMovement* localPlayer() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

/// The banner line for the visitor staying on a tile: the stall's status is the resident's number + 1.
std::string visitorLine(int status) {
    if (status < 1) return TransLoaderHalper::ToTrans("No one is visiting today...");
    // Status 7 gives resident 6. The name appears only if that resident's status exists and is
    // marked as met; otherwise the line stays anonymous.
    const int resident = status - 1;
    const NPCStatus* known = NPCManager::status(resident);
    if (known && known->hasMet)
        return NPCManager::residentName(resident) + TransLoaderHalper::ToTrans(" is visiting the island!");
    return TransLoaderHalper::ToTrans("Someone is visiting the island!");
}
} // namespace

// Prefers the farm menu's selector and otherwise creates one of its own on first need, which later
// calls reuse.
Object* CameraController::selector() {
    if (FarmAnimalMenu* farm = FarmAnimalMenu::menu; farm && farm->selectorTrans) return farm->selectorTrans.get();
    if (!ownSelector_) ownSelector_ = Scene::current().create("CameraSelector");
    return ownSelector_.get();
}

// Turns the rig and places the selector for the object on a tile. An early return moves neither,
// so the selector stays where it last was.
void CameraController::moveCameraPointerToTileObject(int xPos, int yPos) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    const int id = world->onTileMap(xPos, yPos), turn = world->rotationMap(xPos, yPos);
    // The turn indexes the four facings below as turn - 1, so anything outside 1 to 4 has to stop
    // here.
    if (id < 0 || !world->validObjectId(id) || turn < 1 || turn > 4) return;
    const TileObjectSettings& rules = world->allObjectSettings[static_cast<std::size_t>(id)];
    // A size of zero counts as one tile.
    const float xs = static_cast<float>(std::max(1, rules.xSize)), ys = static_cast<float>(std::max(1, rules.ySize));
    const float h = static_cast<float>(world->heightMap(xPos, yPos));
    // A tile is two world units wide: tile 10 starts at 20.
    const float x = 2.0f * static_cast<float>(xPos), z = 2.0f * static_cast<float>(yPos);
    // Each turn of the object puts its front on another side; the selector sits at the front's middle.
    struct Facing {
        float yaw;
        vec3 at;
    };
    const Facing facings[] = {
        {0, {x + 2, h, z + 2}},
        {90, {x, h, z + xs}},
        {-180, {x + xs, h, z + ys}},
        {270, {x + ys + 2, h, z + 2}},
    };
    // Turn 2 on tile (10, 5) at height 1 with an xSize of 4 picks yaw 90 and the point (20, 1,
    // 14).
    const Facing& facing = facings[turn - 1];
    object().setRotation(math::euler(0, facing.yaw, 0));
    selector()->setPosition(facing.at);
}

void CameraController::showOffPos(int xPos, int yPos) {
    // A showing still under way is stopped first, so two routines never steer the camera at once.
    stopRoutine(showOffRoutine_);
    showOffRoutine_ = startRoutine(moveCameraToShowPos(xPos, yPos), "moveCameraToShowPos");
}

Routine CameraController::moveCameraToShowPos(int xpos, int yPos) {
    // The fly camera keeps its view: the showing is dropped before any state has changed.
    if (flyCamOn) co_return;
    while (NetworkMapSharer::Instance && !NetworkMapSharer::Instance->nextDayIsReady.get()) co_await nextFrame();

    cameraShowingSomething = true;
    // The camera crosses the island to the stall behind black, unless the new day's card still covers it.
    const bool fades = blackFadeAnim && blackFadeAnim->isActiveAndEnabled();
    // Only a fade begun here is lifted again further down. At a blackness of 0.95 the screen is
    // left as it is and the half-second wait is skipped.
    const bool fadedHere = fades && blackFadeAnim->shownBlackness() < 0.9f;
    if (fadedHere) {
        blackFadeAnim->fadeTime = 0.5f;
        blackFadeAnim->fadeIn();
        co_await seconds(0.5);
    }
    // The view's state is read before the free camera is swapped off and the pointer turns the
    // rig, so the end of the routine can put it back.
    const bool wasFree = freeCam;
    const quat rigStart = object().rotation();
    const float distanceStart = camDistance;
    if (freeCam) swapFreeCam();
    const WeatherManager* weather = WeatherManager::Instance;
    const bool inside = weather && weather->IsMyPlayerInside;
    if (inside && SkyLighting::sky) SkyLighting::sky->goOutside();
    Ref<CharMovement> player(localPlayer());
    if (player) player->attackLockOn(true);
    // Remembered so that a body that was already kinematic stays so afterwards.
    const bool wasKinematic = player && player->MyRigidBody && player->MyRigidBody->kinematic;
    if (player && player->MyRigidBody) player->MyRigidBody->kinematic = true;
    moveCameraPointerToTileObject(xpos, yPos);
    Object* pointer = selector();
    SetFollowTransform(pointer, 0.15f);
    // The rig jumps to the pointer instead of waiting for the follow to carry it there, and the
    // chunk loader is updated only after that jump.
    object().setPosition(pointer->position());
    if (newChunkLoader) newChunkLoader->forceInstantUpdateAtPos();
    if (fadedHere) {
        blackFadeAnim->fadeTime = 1;
        blackFadeAnim->fadeOut();
    }
    // The countdown runs only in the loop below, so waiting for the level-up window takes nothing
    // from the showing.
    float timer = kShowSeconds;
    camDistance = 12;

    while (CharLevelManager::levelUpWindowOpen()) co_await nextFrame();
    const WorldManager* world = WorldManager::instance();
    // A tile off the map reads as status 0, which gives the line for no visitor.
    const int status = world && WorldManager::isPositionOnMap(xpos, yPos) ? world->onTileStatusMap(xpos, yPos) : 0;
    if (NotificationManager* notes = NotificationManager::manage) notes->makeTopNotification(visitorLine(status));

    // At 60 frames a second this takes about 240 frames, and the distance grows from 12 to about
    // 14.4.
    while (timer > 0) {
        object().rotate({0, 0.05f, 0});
        camDistance += 0.01f;
        timer -= Time::delta();
        co_await nextFrame();
    }

    // The way back is a short fade through black, so the view never jumps across the island.
    if (fades) {
        blackFadeAnim->fadeTime = 0.5f;
        blackFadeAnim->fadeIn();
        co_await seconds(0.5);
    }
    // The lighting goes back inside before the camera follows the player again, matching the
    // switch made on the way out.
    if (inside && SkyLighting::sky) SkyLighting::sky->goInside();
    if (player) {
        SetFollowTransform(&player->object(), 0.15f);
        player->attackLockOn(false);
    }
    // The rig has to be back at the player before the chunk loader updates.
    moveToFollowing(true);
    if (newChunkLoader) newChunkLoader->forceInstantUpdateAtPos();
    co_await nextFrame();

    if (const CharInteract* interact = CharInteract::local(); interact && interact->InsideHouseDetails)
        if (const HouseManager* houses = HouseManager::manage)
            if (DisplayPlayerHouseTiles* display =
                    houses->findHousesOnDisplay(interact->InsideHouseDetails->xPos, interact->InsideHouseDetails->yPos))
                display->refreshHouseTiles(true);
    // The body is released only after the chunks around the player have been updated.
    if (player && player->MyRigidBody) player->MyRigidBody->kinematic = wasKinematic;
    object().setRotation(rigStart);
    camDistance = distanceStart;
    // Places the camera at the restored distance at once, with no glide: 12 gives (0, 12, -12).
    if (cameraTrans) cameraTrans->setLocalPosition({0, camDistance, -camDistance});
    if (wasFree) swapFreeCam();
    cameraShowingSomething = false;
}

void CameraController::zoomInOnAnimalHouse() {
    // Only the first call saves the distance. A repeated call would otherwise save the 6 set
    // below, and the player's own distance would be lost.
    if (!distanceLock) {
        distanceLock = true;
        savedCamDistance = camDistance;
    }
    // The look control glides the camera in to the new distance rather than cutting to it.
    camDistance = 6;
}

void CameraController::stopZoomInOnAnimalHouse() {
    // Without a lock there is no saved distance to return to, so an unmatched stop leaves the
    // camera alone.
    if (!distanceLock) return;
    distanceLock = false;
    camDistance = savedCamDistance;
}

} // namespace fm
