/*
 * Switches one slot of the player list between its filled and empty looks, and passes a kick on to
 * NetworkPlayersManager. The kick carries the index stored by the last FillSlot, so the slot has
 * to be refilled whenever that list shifts.
 */
#include "multiplayer/session/MultiPlayerButton.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/NetworkPlayersManager.h"

namespace fm {

void MultiPlayerButton::onCreate() {
    if (kickButton) kickButton->onButtonPress.subscribe(this, [this] { PressKick(); });
}

void MultiPlayerButton::FillSlot(const std::string& playerName, int newId) {
    myId = newId;
    if (playerNameText) playerNameText->setText(playerName);
    slotFull = true;
    if (fullSlot) fullSlot->setActive(true);
    if (emptySlot) emptySlot->setActive(false);
}

void MultiPlayerButton::EmptySlot() {
    slotFull = false;
    if (fullSlot) fullSlot->setActive(false);
    if (emptySlot) emptySlot->setActive(true);
    // With no manager the game counts as local too, so an emptied slot then hides its invite
    // button.
    const bool lan = !CustomNetworkManager::manage || CustomNetworkManager::manage->checkIfLanGame();
    if (inviteButton) inviteButton->setActive(!lan);
}

void MultiPlayerButton::PressKick() {
    if (NetworkPlayersManager::manage) NetworkPlayersManager::manage->KickPlayer(myId);
}

void MultiPlayerButton::PressInvite() { log::info("Pressing Invite"); }

REGISTER_BEHAVIOUR(MultiPlayerButton)

} // namespace fm
