#pragma once
// CustomNetworkManager: starts and ends network play for this peer. Every game is hosted: starting a
// new island or loading one makes this peer the host (a server plus its own client) and answers
// searches on the local network. Joining searches the local network and connects to the first host
// that answers. When a client loses its host it shows the disconnection screen, whose button brings
// back a fresh title; when the host loses a client it takes over what that player carried or drove.
#include "engine/core/Event.h"
#include "engine/net/NetTypes.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "ui/buttons/InvButton.h"
#include "ui/loading/LoadingScreen.h"

#include <array>
#include <string>
#include <vector>

namespace fm {

struct DiscoveryAnswer;

class CustomNetworkManager : public Behaviour {
public:
    /// The kinds of game the host menu offers. Every kind hosts on the local network; the choice
    /// only picks the explanation shown beside the buttons.
    enum class lobbyType { Friends = 0, Invite = 1, Public = 2, Lan = 3 };

    static CustomNetworkManager* manage;

    /// A typed address to join, when the player knows it.
    Ref<TextField> ipAddressField;
    /// The screen shown when a client loses its host.
    Ref<Object> disconectedScreen;
    /// The labels of the four lobby-type buttons and one explanation panel per lobby type.
    Ref<Text> friendGameText, inviteOnlyText, publicGameText, lanGameText;
    std::vector<Ref<Object>> hostingExplainations;
    /// The button of the disconnection screen.
    Ref<InvButton> disconnectionButton;
    /// The loading screen that covers connecting to a host.
    Ref<LoadingScreen> loadingScreen;
    /// The game port hosts listen on; 0 for the engine's default.
    int gamePort = 0;
    FIELDS(ipAddressField, disconectedScreen, friendGameText, inviteOnlyText, publicGameText, lanGameText,
           hostingExplainations, disconnectionButton, loadingScreen, gamePort)

    /// The object every peer spawns as each connection's player.
    static constexpr const char* playerTemplate = "Player";

    /// Raised when this peer's client connects to a host and when it loses it.
    Event<> onClientConnect;
    Event<> onClientDisconnect;

    /// This peer's client has connected; cleared only by the disconnection screen's button.
    bool connected = false;
    /// This peer started a host.
    bool hosting = false;
    /// A search waits for its first answer / an answer was accepted and the connection is still to start.
    bool bFind = false;
    bool bHasFind = false;
    std::string serverAddress;
    int serverPort = 0;

    /// Starts hosting: a server with this peer's own client, answering discovery on the local network.
    /// When the game port cannot be opened, the player is told so on the disconnection screen, whose
    /// button brings back a fresh title.
    static void StartUpHost();
    static constexpr const char* hostFailedTitle = "The island couldn't open";
    static constexpr const char* hostFailedWords =
        "Another program, or another copy of the game, is using the network port. Close it and try again.";
    /// The host setting of how many players, the host included, may be on the island at once; kept
    /// with the other settings. A guest beyond it is told `islandFullWords` and not let in.
    static constexpr const char* maxPlayersKey = "maxPlayers";
    static constexpr int fewestPlayersAllowed = 1, mostPlayersAllowed = 16; // 1: the host alone
    static constexpr const char* islandFullWords = "The island is full";
    static int maxPlayersSetting();
    /// Keeps the setting and, while hosting, applies it at once; players already in stay.
    static void setMaxPlayersSetting(int players);
    /// Opens the join menu, where the player picks who joins and searches for a host.
    static void openJoinWindow();

    /// Starts searching the local network; the first host that answers is joined.
    void JoinGame();
    /// An answer from a host: accepted only while a search waits for its first answer.
    void RealJoinGame(const DiscoveryAnswer& response);
    /// Sets the address to join from the typed field ("localhost" when empty); does not connect.
    void SetIpAddress();
    /// The address the next connection goes to.
    const std::string& networkAddress() const { return address_; }
    /// Joins the address typed in the field, without searching.
    void joinTypedAddress();
    /// The disconnection screen's button: forgets the connection and brings back a fresh title.
    void disconectionScreenButton();
    bool isServerRunning() const;
    /// Every game is a local-network game.
    bool checkIfLanGame() const { return true; }
    void changeTransport(bool flag);
    void setLobbyTypeButton(int newType);
    void swapBackToHostButton() { setLobbyTypeButton(static_cast<int>(lobbyType::Lan)); }
    void refreshLobbyTypeButtons();
    /// Kept for the save slots, which call it before hosting a slot opened for a multiplayer game.
    void createLobbyBeforeConnection() {}
    void SetPort() {}
    void disconectClient() {}
    void leaveLobbyOnPressMultiplayer() {}

    /// The game begins on this peer: the title menu and its drifting view give way to the island.
    static void leaveTitle();
    /// Puts this peer's own player on the island's spawn point, the starting dock.
    static void placeLocalPlayerOnSpawn();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onFrame() override;

private:
    void showHostFailure();
    void onConnectedToHost();
    void onDisconnectedFromHost(const std::string& reason);
    void onServerLosingClient(ConnectionId connection);
    Routine connectingRoutine();
    void startClient();
    std::string address_ = "localhost";
};

} // namespace fm
