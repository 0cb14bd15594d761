/*
 * Drives the game through its title screen by simulated taps, clicks and key presses, so that map
 * scenarios begin from a known state. The three ways in, a new island, a join and a load, first
 * wait for the title to be ready and set the game port before the tap that uses it. Hosting and
 * loading then wait for the same arrival condition, while the join returns as soon as the search
 * is started. Failures come back as false, so callers assert on the result.
 */
#include "MapStage.h"
#include "support/Arrival.h"

#include "engine/input/Input.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextField.h"
#include "items/catalogue/Inventory.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/map/RenderMap.h"
#include "presentation/title/TitleIslandWait.h"
#include "save/LoadGameWindow.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// An object that is not found counts as inactive, so this can be polled before a window exists.
bool active(const Game& game, const char* name) {
    const Object* o = game.find(name);
    return o && o->activeInHierarchy();
}

bool painted() { return RenderMap::Instance && RenderMap::Instance->islandPaintsFinished > 0; }

bool noLoadingScreen() { return Scene::current().findObjectOfType<LoadingScreen>() == nullptr; }

// All three must hold in the same check: a local player object, at least one finished island paint
// and no loading screen.
bool onTheIsland(Game& game) {
    return game.waitFor(
        [] { return Network::playerObject(Network::localConnection()) != nullptr && painted() && noLoadingScreen(); },
        2400);
}

/// The title is up and takes presses: its menu shown, its fade over.
bool titleReady(Game& game, int discoveryPort = 0) {
    // Discovery on loopback, on a port of this scenario's own.
    Discovery::setPort(static_cast<std::uint16_t>(discoveryPort > 0 ? discoveryPort : freeLoopbackPort(true)));
    Discovery::setSearchAddress("127.0.0.1");
    if (!game.waitFor([&] { return TitleIslandWait::islandReady() && active(game, "MenuButtons"); }, 4000))
        return false;
    // The steps come before the check because a loading screen that has not appeared yet would
    // also pass it.
    game.step(90);
    return game.waitFor(noLoadingScreen, 600);
}

/// A click in the middle of an element found by reference rather than by a name others share.
void clickAt(Game& game, const Object& widget) {
    // Corners 0 and 2 are opposite, so their average is the centre: (10, 20) and (50, 40) give
    // (30, 30).
    const auto corners = widget.get<UiRect>()->worldCorners();
    Input::simulateMouse((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    game.step();
    // Press and release each get a step of their own, so the game sees both states.
    for (float button : {1.0f, 0.0f}) {
        Input::simulate("<Mouse>/leftButton", button);
        game.step();
    }
}

} // namespace

// Dereferences the instance unchecked, so call it only once a RenderMap exists.
RenderMap& map() { return *RenderMap::Instance; }

bool startIslandWithMap(Game& game, const std::string& name, int port, int discoveryPort) {
    if (!titleReady(game, discoveryPort)) return false;
    CustomNetworkManager::manage->gamePort = port > 0 ? port : freeLoopbackPort();
    // At most 20 rounds of 20 steps, 400 in all; NewGame is tapped again in each round that still
    // shows it without Confirm.
    for (int i = 0; i < 20 && !active(game, "Confirm"); ++i) {
        if (active(game, "NewGame")) game.tap("NewGame");
        game.step(20);
    }
    // The name is typed in the creation scenarios; here it is only given.
    CharacterCreatorScript* creator = CharacterCreatorScript::create;
    if (!creator || !creator->nameBox) return false;
    creator->nameBox->text = name;
    for (int i = 0; i < 20 && !Network::isHost(); ++i) {
        if (active(game, "Confirm")) game.tap("Confirm");
        game.step(20);
    }
    return onTheIsland(game) && playThroughArrival([&] { game.stepUnseen(); });
}

bool searchForHost(Game& game, int port, int discoveryPort, const std::string& name) {
    if (!titleReady(game, discoveryPort)) return false;
    // Joining with a saved character is not built yet: the guest is given its name here.
    Inventory::instance()->playerName = name;
    CustomNetworkManager::manage->gamePort = port;
    for (int i = 0; i < 20 && !active(game, "Search"); ++i) {
        if (active(game, "JoinGame")) game.tap("JoinGame");
        game.step(20);
    }
    if (!active(game, "Search")) return false;
    game.tap("Search");
    return true;
}

bool loadIslandWithMap(Game& game) {
    if (!titleReady(game)) return false;
    CustomNetworkManager::manage->gamePort = freeLoopbackPort();
    clickAt(game, TitleMenu::menu->loadButton->object());
    if (!game.waitFor([] { return LoadGameWindow::window && LoadGameWindow::window->object().activeInHierarchy(); },
                      60)) {
        ADD_FAILURE() << "the title's list of islands did not open";
        return false;
    }
    game.step(20);
    if (!game.tap("Row0")) {
        ADD_FAILURE() << "the list shows no saved island";
        return false;
    }
    return onTheIsland(game);
}

bool toggleMap(Game& game, bool open) {
    // The key is pressed before the state is first checked, so call this with the map in the
    // opposite state. A press that brings no change within the wait is repeated, up to ten times.
    for (int i = 0; i < 10; ++i) {
        game.press("m");
        if (game.waitFor([&] { return RenderMap::mapOpen() == open; }, 20)) return true;
    }
    return false;
}

bool guestReady() { return noLoadingScreen(); }

std::vector<mapIcon*> playerMarkers() {
    std::vector<mapIcon*> out;
    // Markers already awaiting destruction are skipped, so a removed one stops counting at once.
    for (mapIcon* icon : Scene::current().findObjectsOfType<mapIcon>(true))
        if (icon->CurrentIconType == mapIcon::iconType::PlayerPlaced && !icon->object().destroyPending())
            out.push_back(icon);
    return out;
}

} // namespace fm::test
