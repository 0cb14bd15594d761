/*
 * Takes the game from the title screen into a hosted session and back. On creation it subscribes
 * to the network's connection events and to discovery answers. Hosting sets the character template
 * and player limit, opens the port, and only on success leaves the title, starts the shared world,
 * places the local player and advertises the island. A failed start shows the disconnection screen
 * with its own words, and that screen's button stops the network and resets the scene. Much of the
 * code reaches the current instance through the static pointer.
 */
#include "multiplayer/session/CustomNetworkManager.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "input/phone/RefreshBackToOriginalScene.h"
#include "input/phone/TransLoader.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/music/MusicManager.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "ui/title/TitleMenu.h"

#include <algorithm>
#include <string>
#include <utility>

namespace fm {

CustomNetworkManager* CustomNetworkManager::manage = nullptr;

namespace {
// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one matches everywhere
// and the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

void CustomNetworkManager::onCreate() {
    manage = this;
    Network::connectedToHost().subscribe(this, [this] { onConnectedToHost(); });
    Network::disconnectedFromHost().subscribe(this, [this](const std::string& why) { onDisconnectedFromHost(why); });
    Network::clientLeaving().subscribe(this, [this](ConnectionId c) { onServerLosingClient(c); });
    Discovery::found().subscribe(this, [this](const DiscoveryAnswer& answer) { RealJoinGame(answer); });
    if (disconnectionButton) disconnectionButton->onButtonPress.subscribe(this, [this] { disconectionScreenButton(); });
    changeTransport(true);
}

void CustomNetworkManager::onEnable() {
    manage = this;
    refreshLobbyTypeButtons();
}

// Listeners are dropped on disabling, so whoever needs these events must subscribe again after the
// manager is enabled once more.
void CustomNetworkManager::onDisable() {
    onClientConnect.clear();
    onClientDisconnect.clear();
}

void CustomNetworkManager::onDestroy() {
    // Only the current holder clears the pointer: an older manager destroyed after a newer one
    // took over leaves the newer one in place.
    if (manage == this) manage = nullptr;
}

void CustomNetworkManager::StartUpHost() {
    CustomNetworkManager* self = manage;
    if (!self) fail("there is no network manager in this scene to host with");
    // Set before the port opens, so code that runs during the start already sees a host. The
    // failure branch below takes it back.
    self->hosting = true;
    if (Network::isRegisteredTemplate(playerTemplate))
        Network::setPlayerTemplate(playerTemplate);
    else
        log::warn("no '{}' template: the host plays without a character", playerTemplate);
    // The limit and the refusal words are in place before the port opens, so they already hold for
    // the first player to connect.
    Network::setMaxPlayers(maxPlayersSetting(), islandFullWords);
    // A gamePort of zero or less falls back to 7777.
    if (!Network::host(static_cast<std::uint16_t>(self->gamePort > 0 ? self->gamePort : 7777))) {
        self->hosting = false;
        self->showHostFailure();
        return;
    }
    self->connected = true;
    leaveTitle();
    if (MusicManager::manage) MusicManager::manage->changeFromMenu();
    NetworkMapSharer::startOnHost();
    if (NetworkNavMesh::nav) Network::spawn(NetworkNavMesh::nav->object());
    // A new island's first player is flown in by the arrival airship once the residents have started;
    // until it lands the character waits on the dock.
    placeLocalPlayerOnSpawn();
    // Advertised last, with the port the network reports, so the island is announced only after
    // the world and the local player have been set up.
    Discovery::advertise(Network::port());
}

int CustomNetworkManager::maxPlayersSetting() {
    // Clamped on reading as well as on saving, so a stored number outside the allowed range still
    // gives a usable limit.
    return std::clamp(Preferences::getInt(maxPlayersKey, net::kDefaultMaxPlayers), fewestPlayersAllowed,
                      mostPlayersAllowed);
}

void CustomNetworkManager::setMaxPlayersSetting(int players) {
    players = std::clamp(players, fewestPlayersAllowed, mostPlayersAllowed);
    Preferences::setInt(maxPlayersKey, players);
    Preferences::flush();
    // Also handed to the network at once, so the new limit does not wait for the next hosting.
    Network::setMaxPlayers(players, islandFullWords);
}

void CustomNetworkManager::showHostFailure() {
    // Friends type this machine's address without a port, so hosting stays on the one port they
    // expect; when it is taken the player is told and goes back to the title to try again.
    if (loadingScreen && loadingScreen->showing()) loadingScreen->disappear();
    // Without this screen the player would get no word of the failure, so its absence is treated
    // as fatal.
    if (!disconectedScreen) fail("the island could not be hosted and there is no screen to say so");
    const std::pair<const char*, const char*> texts[] = {{"Card/Title", hostFailedTitle},
                                                         {"Card/Words", hostFailedWords}};
    for (const auto& [path, english] : texts) {
        Object* line = disconectedScreen->find(path);
        Text* text = line ? line->get<Text>() : nullptr;
        // A missing line or label is passed over, and the screen still opens with the rest.
        if (!text) continue;
        // The label translates what it holds the first time the screen shows.
        text->setText(line->activeInHierarchy() ? TransLoaderHalper::ToTrans(english) : std::string(english));
    }
    disconectedScreen->setActive(true);
}

void CustomNetworkManager::leaveTitle() {
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->stopWonder();
    if (MultiplayerLoadWindow::load) MultiplayerLoadWindow::load->object().setActive(false);
}

bool CustomNetworkManager::isServerRunning() const { return Network::isHost(); }

void CustomNetworkManager::changeTransport(bool) {
    // One transport serves every lobby kind: the local network over TCP, found by UDP broadcast.
}

void CustomNetworkManager::setLobbyTypeButton(int newType) {
    refreshLobbyTypeButtons();
    // Shows the explanation whose index equals newType and hides the others; a number outside the
    // list hides them all.
    for (std::size_t i = 0; i < hostingExplainations.size(); ++i)
        if (hostingExplainations[i]) hostingExplainations[i]->setActive(static_cast<int>(i) == newType);
    changeTransport(true);
}

void CustomNetworkManager::refreshLobbyTypeButtons() {
    for (const Ref<Text>& label : {friendGameText, inviteOnlyText, publicGameText, lanGameText}) {
        if (!label) continue;
        std::string text = label->text;
        // Each label is first brought to sprite 16, then the local network's alone is switched to
        // 17. Starting from a known state makes repeated calls give the same result, whichever
        // sprite a label held before.
        replaceAll(text, "<sprite=17>", "<sprite=16>");
        if (label == lanGameText) replaceAll(text, "<sprite=16>", "<sprite=17>");
        label->setText(text);
    }
}

void CustomNetworkManager::disconectionScreenButton() {
    // Cleared before the network stops, so anything that runs during the stop already reads the
    // session as over. The scene is reset only after that.
    connected = false;
    Network::stop();
    RefreshBackToOriginalScene::enterResetScene();
}

void CustomNetworkManager::openJoinWindow() {
    // The menu starts hidden, so it may not have published itself yet.
    MultiplayerLoadWindow* menu = MultiplayerLoadWindow::load;
    if (!menu) menu = Scene::current().findObjectOfType<MultiplayerLoadWindow>(true);
    if (!menu) fail("there is no join menu in this scene");
    menu->openWindow();
}

REGISTER_BEHAVIOUR(CustomNetworkManager)

} // namespace fm
