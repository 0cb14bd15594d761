// The fit check between a joining player's tables and the host's, and a kick from the host.
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "input/phone/RefreshBackToOriginalScene.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "save/SaveLoad.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

int NetworkPlayersManager::itemTableSize() {
    const Inventory* pockets = Inventory::instance();
    return pockets ? static_cast<int>(pockets->allItems.size()) : 0;
}

int NetworkPlayersManager::objectTableSize() {
    const WorldManager* world = WorldManager::instance();
    return world ? static_cast<int>(world->allObjectSettings.size()) : 0;
}

void NetworkPlayersManager::sendVersionCheck(CharMovement& character) {
    if (!Network::isHost() || !character.identity()) return;
    const ConnectionId owner = character.identity()->owner();
    if (owner == kNoConnection) return;
    character.TargetCheckVersion(owner, itemTableSize(), objectTableSize());
}

namespace {
int mismatches = 0;
}

int NetworkPlayersManager::versionWarnings() { return mismatches; }

void NetworkPlayersManager::checkVersion(int invItemCount, int worldItemsCount) {
    if (invItemCount == itemTableSize() && worldItemsCount == objectTableSize()) return;
    ++mismatches;
    NotificationManager* notices = NotificationManager::manage;
    if (!notices) return;
    const std::string title = TransLoaderHalper::ToTrans("The host and you are not on the same version.");
    notices->makeTopNotification(title, TransLoaderHalper::ToTrans("Please make sure all players are up to date."));
    notices->makeTopNotification(title, TransLoaderHalper::ToTrans("Some items and objects will not work correctly"));
}

namespace {
// Leaves once no save runs any more: a kick that arrives mid-save is kept, not lost.
Routine leaveAfterSave() {
    // Never inside the message that asked: the rest of that frame's messages still need the game.
    co_await nextFrame();
    while (SaveLoad::savingInProgress()) co_await nextFrame();
    SaveLoad::savePlayerBeforeLeaving();
    Network::stop();
    co_await nextFrame();
    RefreshBackToOriginalScene::enterResetScene();
}
} // namespace

void NetworkPlayersManager::kickedByHost() {
    if (Network::isHost()) return;
    if (CustomNetworkManager::manage) CustomNetworkManager::manage->connected = false; // no lost-host screen
    if (manage)
        manage->startRoutine(leaveAfterSave(), "kicked");
    else
        RefreshBackToOriginalScene::enterResetScene();
}

} // namespace fm
