#pragma once
// What the photo scenarios share: a camera in the hand, a stage of subjects in front of the player,
// and the viewfinder raised, shot and closed by the keys a player presses.
#include "../items/ChestStage.h"
#include "../player/PlayerStage.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimal.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/photos/PhotoManager.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCAI.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

namespace fm::test {

/// A guest's stage joins the host whose ports were shared and steps through its peer from then on,
/// the title's wandering camera stopped.
inline bool joinAsGuest(ChestStage& stage, PeerChild& me) {
    if (!stage.join([&](const std::function<bool()>& done, int max) { return me.stepUntil(done, max); })) return false;
    stage.stepWith([&] { me.step(); });
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    return true;
}

/// The camera in the first pocket slot, held.
inline bool holdCamera(ChestStage& stage) {
    Inventory& pockets = *Inventory::instance();
    pockets.selectedSlot = 0;
    pockets.invSlots[0].updateSlotContentsAndRefresh(pockets.idOfKey("photoCamera"), 1);
    pockets.equipNewSelectedSlot();
    return stage.waitFor(
        [&] {
            const EquipItemToChar* hand = pockets.localChar.get();
            return hand && hand->itemCurrentlyHolding && hand->itemCurrentlyHolding->key == "photoCamera";
        },
        120);
}

/// The player on open land, facing north with the camera rig behind it.
inline void faceNorthInTheOpen(ChestStage& stage, ivec2 open) {
    CharMovement* player = stage.player();
    const WorldManager& world = *WorldManager::instance();
    const vec3 at{open.x * 2.0f, static_cast<float>(world.heightMap(open.x, open.y)) + 0.2f, open.y * 2.0f};
    player->object().setPosition(at);
    if (auto* body = player->MyRigidBody.get()) body->teleport(at);
    player->object().setEulerAngles({0, 0, 0});
    CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    stage.step(30);
}

/// The mildest wild creature of the land.
inline int calmLandCreature() {
    const AnimalManager& animals = *AnimalManager::manage;
    int best = -1, mildest = 1 << 30;
    for (int id = 3; id < static_cast<int>(animals.allAnimals.size()); ++id) {
        const Object* kind = animals.templateOf(id);
        const AnimalAI* ai = kind ? kind->get<AnimalAI>() : nullptr;
        if (!ai || ai->waterOnly || ai->flyingAnimal || kind->get<FarmAnimal>() || ai->dangerValue >= mildest) continue;
        best = id;
        mildest = ai->dangerValue;
    }
    return best;
}

/// Brings a wandering resident to stand on the ground at `spot`: its body and its walking agent both
/// move, as the game moves a resident it brings to the player.
inline bool callResidentTo(ChestStage& stage, NPCAI& resident, vec3 spot) {
    if (!resident.myAgent) return false;
    spot.y = static_cast<float>(WorldManager::instance()->heightMap(static_cast<int>(std::lround(spot.x / 2)),
                                                                    static_cast<int>(std::lround(spot.z / 2))));
    if (!resident.myAgent->warp(spot)) return false;
    resident.object().setPosition(spot);
    stage.step(2);
    return glm::distance(resident.object().position(), spot) < 1;
}

/// A resident wanders while the lens is tried out; for the shot it is called back `distance` ahead of
/// the raised lens, where the player points it.
inline bool callInFrontOfLens(ChestStage& stage, NPCAI& resident, float distance) {
    const Camera* lens = PhotoManager::manage ? PhotoManager::manage->photoCamera.get() : nullptr;
    if (!lens) return false;
    vec3 ahead = lens->object().forward();
    ahead.y = 0;
    return callResidentTo(stage, resident, lens->object().position() + glm::normalize(ahead) * distance);
}

/// Presses a key by name for a frame and lets it go.
inline void tapKey(ChestStage& stage, const std::string& key) {
    Input::simulate("<Keyboard>/" + key, 1);
    stage.step(1);
    Input::simulate("<Keyboard>/" + key, 0);
    stage.step(1);
}

/// Raises the held camera with Use and waits for the viewfinder.
inline bool raiseCamera(ChestStage& stage) {
    tapKey(stage, "o");
    return stage.waitFor([] { return PhotoManager::cameraViewOpen(); }, 120);
}

/// Takes a photo with Use and waits for its flash to fade.
inline bool shoot(ChestStage& stage) {
    const int before = PhotoManager::savedPhotoCount();
    tapKey(stage, "o");
    return PhotoManager::savedPhotoCount() == before + 1 &&
           stage.waitFor([] { return PhotoManager::canMoveCam(); }, 120);
}

} // namespace fm::test
