/*
 * Drives one peer's game through its own widgets and simulated input, up to the title or on to a
 * hosted island. Steps are polled frame by frame with `shown` and `tapUntil`. A failed assertion
 * leaves only the helper it fires in, so callers check for a fatal failure before going on.
 */
#include "TogetherFixture.h"
#include "support/Arrival.h"

#include "engine/input/Input.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "player/CharMovement.h"
#include "ui/loading/LoadingScreen.h"

#include <gtest/gtest.h>

namespace fm::test {

void bootToTitle(Game& game, int gamePort, int discoveryPort) {
    Discovery::setPort(static_cast<std::uint16_t>(discoveryPort));
    Discovery::setSearchAddress("127.0.0.1");
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons"); }, 4000)) << "the title did not come up";
    game.step(90); // the menu fades in before it takes presses
    ASSERT_TRUE(game.waitFor([] { return Scene::current().findObjectOfType<LoadingScreen>() == nullptr; }, 600));
    ASSERT_NE(CustomNetworkManager::manage, nullptr);
    // The port is kept on the manager, so it can be set only once that object exists, and a fresh
    // title needs it set again.
    CustomNetworkManager::manage->gamePort = gamePort;
}

bool tapUntil(Game& game, const char* widget, const std::function<bool()>& done, int tries) {
    for (int i = 0; i < tries; ++i) {
        // The drifting title view fades over the menu now and then; a press lost to it is tried again.
        if (shown(game, widget)) game.tap(widget);
        // With the default 30 tries this gives up after about 600 frames. `done` is first looked
        // at after a tap, and an action slower than 20 frames is tapped again while its widget is
        // shown.
        if (game.waitFor(done, 20)) return true;
    }
    return false;
}

void tapObject(Game& game, Object& widget) { ASSERT_TRUE(game.tap(&widget)); }

void createCharacterAndHost(Game& game, const std::string& name) {
    ASSERT_TRUE(tapUntil(game, "NewGame", [&] { return shown(game, "Confirm"); }));
    Object* details = game.find("Details");
    Object* box = details ? details->find("Name/Box") : nullptr;
    ASSERT_NE(box, nullptr) << "the creation window has no name field";
    tapObject(game, *box);
    Input::simulateText(name);
    game.step(2);
    // Hosting alone is not enough: guests find the island through discovery, so that must be
    // advertising too.
    ASSERT_TRUE(tapUntil(game, "Confirm", [] { return Network::isHost() && Discovery::advertising(); }));
    ASSERT_TRUE(game.waitFor([] { return Network::playerObject(Network::localConnection()) != nullptr; }, 1500));
    ASSERT_TRUE(playThroughArrival([&] { game.stepUnseen(); })) << "the arrival's welcome ends";
}

bool shown(const Game& game, const char* name) {
    Object* o = game.find(name);
    // An active object under a hidden parent counts as not shown.
    return o && o->activeInHierarchy();
}

std::vector<CharMovement*> spawnedPlayers() {
    std::vector<CharMovement*> out;
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>(true))
        if (c->isSpawned()) out.push_back(c);
    return out;
}

CharMovement* playerOf(ConnectionId connection) {
    for (CharMovement* c : spawnedPlayers())
        if (c->identity()->playerOf() == connection) return c;
    // Null is the ordinary answer while a join is under way, so callers can poll this.
    return nullptr;
}

} // namespace fm::test
