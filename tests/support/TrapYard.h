#pragma once
// The trapping steps a player takes, for the scenarios about caught creatures on the host or a guest:
// the crate that holds a kind, the chat line that tells of a delivery, Interact held as a press, a crate
// lifted by Interact from beside it, the trapper's pen put up at a spot, and a carried crate set down
// in front of the player.
#include "play/reshape/ReshapeStage.h"

#include "animals/traps/TrappedAnimal.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "player/CharMovement.h"
#include "trade/weight/AnimalDropOffSpot.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/PickUpNotification.h"
#include "world/grid/WorldManager.h"

#include <string>

namespace fm::test {

/// The spawned crate on this peer that holds a creature of `species`, or null.
inline TrappedAnimal* crateHolding(int species) {
    for (TrappedAnimal* crate : Scene::current().findObjectsOfType<TrappedAnimal>())
        if (crate->isSpawned() && crate->trappedAnimalId.get() == species && !crate->object().destroyPending())
            return crate;
    return nullptr;
}

/// True when a line of this peer's chat notifications holds `words`.
inline bool chatSays(const std::string& words) {
    const NotificationManager* notes = NotificationManager::manage;
    if (!notes) return false;
    for (const Ref<PickUpNotification>& line : notes->notifications)
        if (line && line->itemText && line->itemText->text.find(words) != std::string::npos) return true;
    return false;
}

/// Interact held long enough to count as a press, then let go.
inline void pressInteractKey(const Frame& frame) {
    Input::simulate("<Keyboard>/f", 1);
    for (int i = 0; i < 30; ++i) frame();
    Input::simulate("<Keyboard>/f", 0);
    for (int i = 0; i < 10; ++i) frame();
}

/// Steps up to the crate from its west and presses Interact until the player holds it (a few tries, as
/// the crate may settle meanwhile); true once it is in the player's hands.
inline bool liftCrate(const Frame& frame, CharMovement& player, TrappedAnimal& crate) {
    const PickUpAndCarry& carry = *crate.get<PickUpAndCarry>();
    const auto held = [&] { return carry.beingCarriedBy.get() == player.netId() && carry.pickUpAnimPlayed; };
    for (int tries = 0; tries < 4 && !held(); ++tries) {
        standFacingEast(frame, player, crate.object().position() - vec3(1.6f, 0, 0));
        pressInteractKey(frame);
        stepUntil(frame, held, 120);
    }
    for (int i = 0; i < 30; ++i) frame();
    return held();
}

/// The trapper's pen put up on the ground of this peer at a tile.
inline void putUpTrapperPen(ivec2 tile) {
    const WorldManager& w = *WorldManager::instance();
    AnimalDropOffSpot::placeTrapDropOff(
        nullptr, vec3(2.0f * tile.x, static_cast<float>(w.heightMap(tile.x, tile.y)), 2.0f * tile.y), quat(1, 0, 0, 0));
}

/// Carrying a crate, the player stands at `spot` facing east and presses Interact: the crate goes down
/// in front of it.
inline void setCrateDown(const Frame& frame, CharMovement& player, vec3 spot) {
    standFacingEast(frame, player, spot);
    for (int i = 0; i < 20; ++i) frame();
    pressInteractKey(frame);
}

} // namespace fm::test
