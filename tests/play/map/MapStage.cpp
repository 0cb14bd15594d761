#include "MapStage.h"

#include "engine/input/Input.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextField.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/map/RenderMap.h"
#include "save/LoadGameWindow.h"
#include "support/IslandSpots.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

namespace fm::test {
namespace {

bool active(const Game& game, const char* name) {
    const Object* o = game.find(name);
    return o && o->activeInHierarchy();
}

bool painted() { return RenderMap::Instance && RenderMap::Instance->islandPaintsFinished > 0; }

bool onTheIsland(Game& game) {
    return game.waitFor([] { return Network::playerObject(Network::localConnection()) != nullptr && painted(); },
                        2400);
}

/// The title is up and takes presses: its menu shown, its fade over.
bool titleReady(Game& game, int discoveryPort = 0) {
    // Discovery on loopback, on a port of this scenario's own.
    Discovery::setPort(static_cast<std::uint16_t>(discoveryPort > 0 ? discoveryPort : freeLoopbackPort(true)));
    Discovery::setSearchAddress("127.0.0.1");
    if (!game.waitFor([&] { return active(game, "MenuButtons"); }, 4000)) return false;
    game.step(90);
    return true;
}

} // namespace

RenderMap& map() { return *RenderMap::Instance; }

void clickObject(Game& game, Object& widget) {
    const auto corners = widget.get<UiRect>()->worldCorners();
    Input::simulateMouse((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    game.step();
    Input::simulate("<Mouse>/leftButton", 1);
    game.step();
    Input::simulate("<Mouse>/leftButton", 0);
    game.step(2);
}

bool startIslandWithMap(Game& game, const std::string& name, int port, int discoveryPort) {
    if (!titleReady(game, discoveryPort)) return false;
    CustomNetworkManager::manage->gamePort = port > 0 ? port : freeLoopbackPort();
    for (int i = 0; i < 20 && !active(game, "Confirm"); ++i) {
        if (active(game, "NewGame")) game.tap("NewGame");
        game.step(20);
    }
    Object* details = game.find("Details");
    Object* box = details ? details->find("Name/Box") : nullptr;
    if (!box) return false;
    clickObject(game, *box);
    Input::simulateText(name);
    game.step(2);
    for (int i = 0; i < 20 && !Network::isHost(); ++i) {
        if (active(game, "Confirm")) game.tap("Confirm");
        game.step(20);
    }
    return onTheIsland(game);
}

bool joinIslandWithMap(Game& game, int port, int discoveryPort) {
    if (!titleReady(game, discoveryPort)) return false;
    CustomNetworkManager::manage->gamePort = port;
    for (int i = 0; i < 20 && !active(game, "Search"); ++i) {
        if (active(game, "JoinGame")) game.tap("JoinGame");
        game.step(20);
    }
    for (int i = 0; i < 20 && !Network::isActive(); ++i) {
        if (active(game, "Search")) game.tap("Search");
        game.step(20);
    }
    return onTheIsland(game);
}

bool loadIslandWithMap(Game& game) {
    if (!titleReady(game) || !TitleMenu::menu) return false;
    CustomNetworkManager::manage->gamePort = freeLoopbackPort();
    clickObject(game, TitleMenu::menu->loadButton->object());
    LoadGameWindow* list = LoadGameWindow::window;
    if (!list || !list->object().activeInHierarchy()) return false;
    game.step(20);
    Object* row = list->object().find("Card/Rows/Row0");
    if (!row) return false;
    clickObject(game, *row);
    return onTheIsland(game);
}

bool toggleMap(Game& game, bool open) {
    for (int i = 0; i < 10; ++i) {
        game.press("m");
        if (game.waitFor([&] { return RenderMap::mapOpen() == open; }, 20)) return true;
    }
    return false;
}

std::vector<mapIcon*> playerMarkers() {
    std::vector<mapIcon*> out;
    for (mapIcon* icon : Scene::current().findObjectsOfType<mapIcon>(true))
        if (icon->CurrentIconType == mapIcon::iconType::PlayerPlaced && !icon->object().destroyPending())
            out.push_back(icon);
    return out;
}

void standInland(Game& game) {
    CharMovement* own = NetworkMapSharer::Instance ? NetworkMapSharer::Instance->localChar.get() : nullptr;
    if (!own) return;
    const ivec2 tile = inlandTile();
    const WorldManager& world = *WorldManager::instance();
    const vec3 above{tile.x * 2.0f, std::max(float(world.heightMap(tile.x, tile.y)), 1.0f) + 2, tile.y * 2.0f};
    own->lockClientOnLoad();
    own->object().setPosition(above);
    if (Rigidbody* body = own->MyRigidBody.get()) body->teleport(above);
    if (ChunkLoader* loader = ChunkLoader::instance()) {
        loader->forceInstantUpdateAtPos();
        for (Chunk* chunk : loader->chunksInUse())
            if (chunk->object().activeSelf()) chunk->mergeNow();
    }
    game.waitFor([&] { return Physics::raycast(above, -kUp, 10, own->jumpLayers); }, 120);
    own->unlockClientOnLoad();
    game.step(30);
}

} // namespace fm::test
