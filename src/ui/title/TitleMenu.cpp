/*
 * Ties five buttons to member functions once, at creation, and each handler passes straight on to
 * a manager or the engine. The static `menu` pointer is set on creation and cleared on
 * destruction, so code that reads it must allow for null. The version line is written again on
 * each enable.
 */
#include "ui/title/TitleMenu.h"

#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "presentation/title/CutSceneScript.h"
#include "save/SaveLoad.h"
#include "ui/buttons/InvButton.h"
#include "ui/options/OptionsMenu.h"
#include "ui/title/TitleExtras.h"

#include <fmt/format.h>

namespace fm {

TitleMenu* TitleMenu::menu = nullptr;

std::string TitleMenu::versionLine() { return showVersionNumber::versionText(); }

void TitleMenu::onCreate() {
    menu = this;
    bind(newGameButton, &TitleMenu::newGame);
    bind(loadButton, &TitleMenu::loadGame);
    bind(joinButton, &TitleMenu::joinGame);
    bind(optionsButton, &TitleMenu::openOptions);
    bind(quitButton, &TitleMenu::quitGame);
}

void TitleMenu::onDestroy() {
    // Cleared only while it still names this menu, so if a newer menu has registered itself in the
    // meantime, that one stays reachable.
    if (menu == this) menu = nullptr;
}

void TitleMenu::onEnable() {
    if (versionText) versionText->setText(versionLine());
}

void TitleMenu::bind(const Ref<InvButton>& button, void (TitleMenu::*action)()) {
    // A button left unset in the data is skipped, so a title without, say, a join button still
    // works.
    if (!button) return;
    button->onButtonPress.subscribe(this, [this, action] { (this->*action)(); });
}

void TitleMenu::newGame() {
    // A new island always takes a slot of its own; with every slot taken it does not start.
    if (SaveLoad::saveOrLoad && !SaveLoad::saveOrLoad->startNewIsland()) return;
    // The character creator takes over when there is one, and hosting is then not started from
    // here; without one the host starts at once.
    if (CharacterCreatorScript::create)
        CharacterCreatorScript::create->openCharCreator();
    else
        CustomNetworkManager::StartUpHost();
}

void TitleMenu::loadGame() { SaveLoad::openLoadWindow(); }

void TitleMenu::joinGame() { CustomNetworkManager::openJoinWindow(); }

void TitleMenu::openOptions() {
    if (OptionsMenu::options) OptionsMenu::options->openOptionsMenu();
}

void TitleMenu::quitGame() { Engine::quit(); }

REGISTER_BEHAVIOUR(TitleMenu)

} // namespace fm
