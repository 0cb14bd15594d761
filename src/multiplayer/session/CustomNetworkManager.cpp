#include "multiplayer/session/CustomNetworkManager.h"

#include "engine/core/Fault.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace fm {

CustomNetworkManager* CustomNetworkManager::manage = nullptr;

void CustomNetworkManager::StartUpHost() { notBuiltYet("host a new island: server, local client and discovery"); }

void CustomNetworkManager::openJoinWindow() { notBuiltYet("list local hosts and join one by address"); }

void CustomNetworkManager::onCreate() {}
void CustomNetworkManager::onEnable() { manage = this; }
void CustomNetworkManager::onDisable() {}
void CustomNetworkManager::onDestroy() {
    if (manage == this) manage = nullptr;
}
void CustomNetworkManager::onFrame() {}
void CustomNetworkManager::JoinGame() { notBuiltYet("search the local network for a host"); }
void CustomNetworkManager::RealJoinGame(const DiscoveryAnswer&) {}
void CustomNetworkManager::SetIpAddress() {}
void CustomNetworkManager::disconectionScreenButton() {}
bool CustomNetworkManager::isServerRunning() const { return Network::isHost(); }
void CustomNetworkManager::changeTransport(bool) {}
void CustomNetworkManager::setLobbyTypeButton(int) {}
void CustomNetworkManager::refreshLobbyTypeButtons() {}
void CustomNetworkManager::startHost() {}
void CustomNetworkManager::onConnectedToHost() {}
void CustomNetworkManager::onDisconnectedFromHost(const std::string&) {}
void CustomNetworkManager::onServerLosingClient(ConnectionId) {}
Routine CustomNetworkManager::connectingRoutine() { co_return; }

REGISTER_BEHAVIOUR(CustomNetworkManager)

} // namespace fm
