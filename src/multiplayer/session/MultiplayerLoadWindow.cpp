/*
 * Turns the join menu's buttons into calls on CustomNetworkManager and reports progress in one
 * status line. A search only begins here: the manager keeps the first answer and connects on its
 * next frame, while a typed address connects at once. An attempt that ends before it opens comes
 * back through searchFailed, which reaches this window by the static pointer.
 */
#include "multiplayer/session/MultiplayerLoadWindow.h"

#include "engine/core/Fault.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "multiplayer/session/CustomNetworkManager.h"

namespace fm {

MultiplayerLoadWindow* MultiplayerLoadWindow::load = nullptr;

void MultiplayerLoadWindow::onCreate() {
    load = this;
    if (joinButton) joinButton->onButtonPress.subscribe(this, [this] { pressJoin(); });
    if (addressButton) addressButton->onButtonPress.subscribe(this, [this] { pressJoinAddress(); });
    if (closeButton) closeButton->onButtonPress.subscribe(this, [this] { closeWindow(); });
}

void MultiplayerLoadWindow::onEnable() { load = this; }

void MultiplayerLoadWindow::onDestroy() {
    // Another window may have taken the pointer over when it was enabled; only the current holder
    // clears it.
    if (load == this) load = nullptr;
}

void MultiplayerLoadWindow::openWindow() {
    object().setActive(true);
    if (joinGameMenu) joinGameMenu->setActive(true);
    if (hideWhileOpen) hideWhileOpen->setActive(false);
    setStatus("Find an island on your network, or type its address.");
}

void MultiplayerLoadWindow::closeWindow() {
    if (CustomNetworkManager* manager = CustomNetworkManager::manage) {
        if (manager->bFind) Discovery::stopSearch();
        // With the flag down, RealJoinGame drops an answer that still arrives, so a closed menu
        // does not start a connection.
        manager->bFind = false;
    }
    object().setActive(false);
    // The title's buttons return only when no network game is running; otherwise they would show
    // over the island.
    if (hideWhileOpen && !Network::isActive()) hideWhileOpen->setActive(true);
}

void MultiplayerLoadWindow::onCharSelectedForMultiplayer(int) {
    if (joinGameMenu) joinGameMenu->setActive(true);
    characterSelectedOnWindow = true;
    joiningInvite = false;
}

void MultiplayerLoadWindow::cancelCharacterSelected() {
    characterSelectedOnWindow = false;
    joiningInvite = false;
}

void MultiplayerLoadWindow::openForInvite() {
    openWindow();
    joiningInvite = true;
}

void MultiplayerLoadWindow::pressJoin() {
    CustomNetworkManager* manager = CustomNetworkManager::manage;
    if (!manager) fail("there is no network manager in this scene to join with");
    manager->JoinGame();
    setStatus("Looking for islands on your network...");
}

void MultiplayerLoadWindow::pressJoinAddress() {
    CustomNetworkManager* manager = CustomNetworkManager::manage;
    if (!manager) fail("there is no network manager in this scene to join with");
    manager->joinTypedAddress();
    setStatus("Connecting...");
}

void MultiplayerLoadWindow::searchFailed(const std::string& hostSaid) {
    // A host that turned the player away gives its own words, such as "The island is full"; an
    // empty reason means none was given.
    setStatus(hostSaid.empty() ? std::string("No island answered there. Try again?") : hostSaid);
}

void MultiplayerLoadWindow::setStatus(const std::string& english) {
    if (statusText) statusText->setText(TransLoaderHalper::ToTrans(english));
}

REGISTER_BEHAVIOUR(MultiplayerLoadWindow)

} // namespace fm
