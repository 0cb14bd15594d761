// The shipped game from its title: a new island started through the creator, the player on it.
#include "WeatherStage.h"

#include "engine/net/Network.h"
#include "engine/net/SyncList.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/title/TitleIslandWait.h"
#include "support/Arrival.h"
#include "support/Game.h"
#include "support/IslandSpots.h"
#include "time/RealWorldTimeLight.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherManager.h"
#include "ui/buttons/InvButton.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <cstdlib>

namespace fm::test {

namespace {
/// A level grass tile inland, open itself, with grass all round it and trees, bushes or tufts that
/// change with the season in view: where the light and the seasons show best. The dock's inland tile
/// when the island has none.
ivec2 greenSpot() {
    const WorldManager& w = *WorldManager::instance();
    const ivec2 from = inlandTile(30);
    const auto grassy = [&](ivec2 t) {
        return WorldManager::isPositionOnMap(t.x, t.y) && !w.waterMap(t.x, t.y) && w.tileTypeMap(t.x, t.y) == 1;
    };
    const auto fits = [&](ivec2 t) {
        if (!grassy(t) || w.onTileMap(t.x, t.y) >= 0) return false;
        int grass = 0, dressing = 0;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx) {
                const ivec2 n = t + ivec2(dx, dy);
                if (!grassy(n)) continue;
                ++grass;
                if (std::abs(w.heightMap(n.x, n.y) - w.heightMap(t.x, t.y)) > 1) return false;
                const auto* rules = w.settingsOf(w.onTileMap(n.x, n.y));
                if (rules && !rules->seasonLooks.empty()) ++dressing;
            }
        return grass >= 90 && dressing >= 5;
    };
    return nearestWhere(from, 250, fits).value_or(from);
}
} // namespace

HostedIsland::HostedIsland() {
    game = std::make_unique<Game>(GameOptions{.drawing = true});
    if (!game->waitForUnseen(
            [] {
                return TitleIslandWait::islandReady() && TitleMenu::menu &&
                       TitleMenu::menu->object().activeInHierarchy();
            },
            4000))
        return;
    game->stepUnseen(60);
    TitleMenu::menu->newGameButton->press();
    CharacterCreatorScript* creator = CharacterCreatorScript::create;
    if (!game->waitForUnseen([&] { return creator && creator->isOpen; }, 120)) return;
    CustomNetworkManager::manage->gamePort = freeLoopbackPort();
    creator->confirmButton->press();
    if (!game->waitForUnseen([] { return Network::playerObject(Network::localConnection()) != nullptr; }, 2400)) return;
    if (!playThroughArrival([&] { game->stepUnseen(); })) return;
    if (!Scene::current().findObjectOfType<RealWorldTimeLight>()) {
        // The clock object, for a scene that does not carry one yet.
        RealWorldTimeLight::time = Scene::current().create("Clock")->add<RealWorldTimeLight>();
    }
    game->stepUnseen(120);
    // Inland on grass, where the grass and trees show what the light and the seasons do.
    if (auto* player = Scene::current().findObjectOfType<CharMovement>()) {
        const ivec2 tile = greenSpot();
        const WorldManager& world = *WorldManager::instance();
        const vec3 spot{tile.x * 2.0f, float(world.heightMap(tile.x, tile.y)) + 1.5f, tile.y * 2.0f};
        player->object().setPosition(spot);
        if (auto* body = player->MyRigidBody.get()) body->teleport(spot);
    }
    game->stepUnseen(240);
    ok = WeatherManager::Instance && SkyLighting::sky;
}

HostedIsland::~HostedIsland() {
    Network::stop();
    game.reset();
}

void HostedIsland::at(int hour, int minute) {
    RealWorldTimeLight::time->currentHour = hour;
    RealWorldTimeLight::time->currentMinute = minute;
    game->stepUnseen(90);
    // The clock face shows the hour set, not the last minute it ticked.
    RealWorldTimeLight::time->showTimeOnClock();
    game->step(1);
}

void HostedIsland::weather(WeatherData w) {
    auto& today = *WeatherManager::todaysWeather();
    today.clear();
    for (int i = 0; i < 3; ++i) today.add(w);
    game->stepUnseen(60 * 16);
    game->step(2);
}

void HostedIsland::season(int month) {
    WorldManager::instance()->month = month;
    RealWorldTimeLight::setUpDayAndDate();
    game->stepUnseen(30);
}

} // namespace fm::test
