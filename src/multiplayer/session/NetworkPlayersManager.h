#pragma once
// NetworkPlayersManager: the host's list of the players who joined (never its own), and the player
// window with a slot and a kick button per player and the host's local address for friends to type.
// It also holds the single-player pause and the save button, and the fit check of a joining player's
// tables against the host's: a client whose item or object tables differ is warned, not refused.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "multiplayer/session/MultiPlayerButton.h"
#include "player/CharMovement.h"

#include <string>
#include <vector>

namespace fm {

class NetworkPlayersManager : public Behaviour {
public:
    static NetworkPlayersManager* manage;

    std::vector<Ref<MultiPlayerButton>> playerButttons;
    Ref<Object> multiplayerWindow, singlePlayerOptions, gamePausedScreen, LANIPField;
    Ref<Text> localIp;
    /// The host's way to the player window, shown while it hosts a game in play.
    Ref<InvButton> closeButton, openButton;
    /// Pauses the game from the player window, offered while nobody else is on the island; the paused
    /// screen's button carries on.
    Ref<InvButton> pauseGameButton, resumeButton;
    /// The host setting of how many players may be on the island: its number and the buttons that
    /// lower and raise it.
    Ref<Text> maxPlayersText;
    Ref<InvButton> fewerPlayersButton, morePlayersButton;
    FIELDS(playerButttons, multiplayerWindow, singlePlayerOptions, gamePausedScreen, LANIPField, localIp, closeButton,
           openButton, pauseGameButton, resumeButton, maxPlayersText, fewerPlayersButton, morePlayersButton)

    /// Host: the remote players' characters, in the order they started here.
    std::vector<Ref<CharMovement>> connectedChars;
    bool isGamePaused = false;
    bool IsPlayingSinglePlayer = false;

    void refreshButtons();
    void addPlayer(CharMovement& newChar);
    void removePlayer(CharMovement& newChar);
    /// The first IPv4 address of this device, or empty.
    static std::string GetLocalIPAddress();
    /// Host: sends the player at `id` back to its title.
    void KickPlayer(int id);
    void openMultiplayerOptions();
    void openSinglePlayerOptions();
    void pauseButton();
    void saveButton();
    /// Lowers or raises the most players allowed on the island by `step`, within what the game offers.
    void changeMaxPlayers(int step);

    // The fit check, run when the host starts a player object.
    /// Host: tells the object's client the sizes of this peer's item and object tables.
    static void sendVersionCheck(CharMovement& character);
    /// Client: compares the host's sizes with its own and warns when either differs.
    static void checkVersion(int invItemCount, int worldItemsCount);
    /// Client: the host asked this player to leave.
    static void kickedByHost();
    /// How many times this peer found its tables unlike its host's.
    static int versionWarnings();
    static int itemTableSize();
    static int objectTableSize();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFrame() override;

private:
    Routine refreshWhenNamed(Ref<CharMovement> character);
    Routine pauseRoutine();
};

} // namespace fm
