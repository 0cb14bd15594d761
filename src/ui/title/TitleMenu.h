#pragma once
// TitleMenu: the menu over the title view: start a new island, load one, join a friend's, change the
// options, or quit. It shows the game's version in a corner. Starting, loading and joining belong to
// the network and save managers; this menu only hands the player over to them.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "ui/buttons/InvButton.h"

#include <string>

namespace fm {

class TitleMenu : public Behaviour {
public:
    static TitleMenu* menu;

    Ref<InvButton> newGameButton, loadButton, joinButton, optionsButton, quitButton;
    Ref<Text> versionText;
    FIELDS(newGameButton, loadButton, joinButton, optionsButton, quitButton, versionText)

    /// The version line shown on the title ("v.0.4.1").
    static std::string versionLine();

    void newGame();
    void loadGame();
    void joinGame();
    void openOptions();
    void quitGame();

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;

private:
    void bind(const Ref<InvButton>& button, void (TitleMenu::*action)());
};

} // namespace fm
