#pragma once
// MultiplayerLoadWindow: the join menu. The player picks who joins, then searches the local network;
// the first island that answers is joined. An address can also be typed, for a host the search does
// not reach. The window tells what it is doing, so a search that finds nothing is not a frozen screen.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "ui/buttons/InvButton.h"

namespace fm {

class MultiplayerLoadWindow : public Behaviour {
public:
    static MultiplayerLoadWindow* load;

    /// The join menu panel, and what hides while it is open (the title's buttons).
    Ref<Object> joinGameMenu, hideWhileOpen;
    Ref<InvButton> joinButton, addressButton, closeButton;
    Ref<Text> statusText;
    bool characterSelectedOnWindow = false;
    bool joiningInvite = false;
    FIELDS(joinGameMenu, hideWhileOpen, joinButton, addressButton, closeButton, statusText, characterSelectedOnWindow,
           joiningInvite)

    void openWindow();
    void closeWindow();
    /// A save slot was chosen as the character that joins.
    void onCharSelectedForMultiplayer(int slotDataToLoad);
    void cancelCharacterSelected();
    void openForInvite();
    /// The join button: search the local network.
    void pressJoin();
    /// The address button: join the typed address.
    void pressJoinAddress();
    /// A connection attempt ended before it opened: the player may try again. `hostSaid` is the
    /// host's reason for turning this player away, when it gave one.
    void searchFailed(const std::string& hostSaid = {});

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void setStatus(const std::string& english);
};

} // namespace fm
