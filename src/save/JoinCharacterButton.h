#pragma once
// JoinCharacterButton: the join menu's choice of who joins. It opens the slot list for joining and
// names the character picked, or a new one; a character picked here brings its own pockets, money and
// looks to whichever island it joins, and goes back into its own slot.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "ui/buttons/InvButton.h"

namespace fm {

class JoinCharacterButton : public Behaviour {
public:
    Ref<InvButton> button;
    Ref<Text> label;
    FIELDS(button, label)

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    void refresh();
    int shownSlot_ = -2;
};

} // namespace fm
