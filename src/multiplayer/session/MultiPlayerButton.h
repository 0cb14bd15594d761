#pragma once
// MultiPlayerButton: one player slot of the host's player list: the player's name and a kick button
// when filled, an empty look otherwise.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "ui/buttons/InvButton.h"

#include <string>

namespace fm {

class MultiPlayerButton : public Behaviour {
public:
    Ref<Text> playerNameText;
    Ref<Object> fullSlot, emptySlot, inviteButton;
    Ref<InvButton> kickButton;
    bool slotFull = false;
    /// The slot's index into the host's list of connected players.
    int myId = 0;
    FIELDS(playerNameText, fullSlot, emptySlot, inviteButton, kickButton, slotFull, myId)

    void FillSlot(const std::string& playerName, int newId);
    void EmptySlot();
    void PressKick();
    void PressInvite();

    void onCreate() override;
};

} // namespace fm
