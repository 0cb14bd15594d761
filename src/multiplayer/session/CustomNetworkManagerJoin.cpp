// Joining: the search of the local network, the connection to the first host that answers, the
// connecting screen, and what a client does when it loses its host.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/music/MusicManager.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "save/SaveLoad.h"

namespace fm {

void CustomNetworkManager::JoinGame() {
    bFind = true;
    bHasFind = false;
    Discovery::search();
}

void CustomNetworkManager::RealJoinGame(const DiscoveryAnswer& response) {
    if (!bFind) return; // only the first answer to a search counts
    bFind = false;
    bHasFind = true;
    serverAddress = response.address;
    serverPort = response.port;
}

void CustomNetworkManager::SetIpAddress() {
    address_ = ipAddressField && !ipAddressField->text.empty() ? ipAddressField->text : "localhost";
}

void CustomNetworkManager::joinTypedAddress() {
    SetIpAddress();
    bFind = false;
    serverPort = 0;
    Discovery::stopSearch();
    startClient();
}

void CustomNetworkManager::onFrame() {
    if (!bHasFind) return;
    bHasFind = false;
    Discovery::stopSearch();
    address_ = serverAddress;
    startClient();
}

void CustomNetworkManager::startClient() {
    if (Network::isRegisteredTemplate(playerTemplate)) Network::setPlayerTemplate(playerTemplate);
    const int port = serverPort > 0 ? serverPort : (gamePort > 0 ? gamePort : 7777);
    log::info("joining {}:{}", address_, port);
    Network::join(address_, static_cast<std::uint16_t>(port));
}

void CustomNetworkManager::onConnectedToHost() {
    connected = true;
    if (!hosting) {
        SaveLoad::LoadInvForMultiplayer();
        // A character made on joining never saw the creation screen, and a slot may hold no name:
        // such a player arrives under the name that screen fills in, so the host has one to show.
        if (Inventory* pockets = Inventory::instance(); pockets && pockets->playerName.empty())
            pockets->playerName = CharacterCreatorScript::defaultPlayerName;
        startRoutine(connectingRoutine(), "connecting");
    }
}

namespace {
bool hostLevelBuilt() {
    const GenerateMap* generator = GenerateMap::instance();
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return generator && sharer && !generator->generating && generator->seed == sharer->seed.get() &&
           sharer->levelRebuilt;
}
} // namespace

Routine CustomNetworkManager::connectingRoutine() {
    if (loadingScreen) loadingScreen->appear("Connecting...", false);
    leaveTitle();
    co_await seconds(0.5);
    onClientConnect.raise();
    for (int frame = 0; frame < 600 && !Network::playerObject(Network::localConnection()); ++frame)
        co_await nextFrame();
    // The join routine puts the player on the spawn point of the host's level once this peer has
    // rebuilt it from the shared seeds; the loading screen stays until then.
    for (int frame = 0; frame < 1200 && !hostLevelBuilt(); ++frame) co_await nextFrame();
    if (MusicManager::manage) MusicManager::manage->changeFromMenu();
    for (float elapsed = 0; elapsed < 2; elapsed += Time::delta()) {
        if (loadingScreen) loadingScreen->showPercentage(elapsed * 0.5f);
        co_await nextFrame();
    }
    if (loadingScreen) loadingScreen->completed();
    co_await seconds(0.5);
    if (loadingScreen) loadingScreen->disappear();
}

void CustomNetworkManager::onDisconnectedFromHost(const std::string& reason) {
    log::info("left the host: {}", reason);
    onClientDisconnect.raise();
    stopRoutines("connecting");
    const bool sharerOnServer = NetworkMapSharer::Instance && NetworkMapSharer::Instance->serverActive();
    if (hosting || !connected || sharerOnServer) {
        // A connection that never opened shows nothing but the join menu's status, which says why
        // when the host said so; the join menu may search again.
        if (MultiplayerLoadWindow::load) MultiplayerLoadWindow::load->searchFailed(Network::refusal());
        return;
    }
    if (Inventory* pockets = Inventory::instance()) {
        pockets->menuOpen = true;
        pockets->checkIfWindowIsNeeded();
    }
    if (loadingScreen && loadingScreen->showing()) loadingScreen->disappear();
    if (disconectedScreen) disconectedScreen->setActive(true);
}

} // namespace fm
