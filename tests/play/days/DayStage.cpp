/*
 * Starts a game through its title screen and finds or clears ground for a scenario to use. The
 * constructor walks the whole path from title to island in order and returns at the first step
 * that times out, which leaves `player_` null and `ready()` false, so callers check that before
 * anything else. `openLand` then picks a tile, and `standWestOf` puts the player beside one. Both
 * work directly on the shared world maps.
 */
#include "DayStage.h"

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Rect.h"
#include "generation/island/GenerateMap.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "player/CharMovement.h"
#include "presentation/title/TitleIslandWait.h"
#include "support/Arrival.h"
#include "support/ChunkViews.h"
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <array>

namespace fm::test {

DayStage::DayStage(bool drawing) {
    game_ = std::make_unique<Game>(GameOptions{.drawing = drawing});
    if (!game_->waitForUnseen([] { return TitleIslandWait::islandReady(); }, 4000)) return;
    game_->step(30);
    // A port of its own, so that scenarios running side by side do not meet.
    CustomNetworkManager::manage->gamePort = freeLoopbackPort();
    if (!game_->tap("NewGame")) return;
    // Read once: if it is null here, the wait below can only run out.
    CharacterCreatorScript* creator = CharacterCreatorScript::create;
    if (!game_->waitForUnseen([&] { return creator && creator->isOpen; }, 120)) return;
    if (creator->nameBox) creator->nameBox->text = "Tamsin";
    // The creator's own confirm button, clicked where it shows.
    const std::array<vec3, 4> corners = creator->confirmButton->object().get<UiRect>()->worldCorners();
    // Corners 0 and 2 lie diagonally, so their mean is the centre: (100, 40) and (300, 80) give
    // (200, 60).
    Input::simulateMouse((vec2(corners[0]) + vec2(corners[2])) * 0.5f);
    // The frame before each change lets the pointer arrive before the press, and the press be seen
    // before the release.
    for (int down : {1, 0}) {
        game_->step();
        Input::simulate("<Mouse>/leftButton", down);
    }
    if (!game_->waitForUnseen([] { return Network::playerObject(Network::localConnection()) != nullptr; }, 1500))
        return;
    if (!playThroughArrival([this] { game_->stepUnseen(); })) return;
    player_ = Network::playerObject(Network::localConnection())->get<CharMovement>();
    game_->stepUnseen(120);
}

DayStage::~DayStage() {
    // Stopped first, while the game still exists.
    Network::stop();
    game_.reset();
}

// Although const, this can change the world: the second pass empties the tiles it returns.
ivec2 DayStage::openLand(int room) const {
    WorldManager& w = *WorldManager::instance();
    const ivec2 from = GenerateMap::instance()->landmarks.startingDockPosition;
    // `clearing` also takes level dry land under small single-tile things (grass, stones, bushes),
    // which are then cleared: a dense island need have no bare patch that large near its dock.
    const auto open = [&](ivec2 c, bool clearing) {
        const int h = w.heightMap(c.x, c.y);
        if (h < 1) return false;
        // A `room` of 3 checks 7 by 7 tiles, all dry and at the centre's height.
        for (int dy = -room; dy <= room; ++dy)
            for (int dx = -room; dx <= room; ++dx) {
                const ivec2 t = c + ivec2(dx, dy);
                if (!WorldManager::isPositionOnMap(t.x, t.y) || w.waterMap(t.x, t.y) || w.heightMap(t.x, t.y) != h)
                    return false;
                const int id = w.onTileMap(t.x, t.y);
                const auto* rules = id >= 0 ? w.settingsOf(id) : nullptr;
                // -1 is an empty tile. Another negative id has no rules, so it is refused in both
                // passes.
                if (id != -1 && !(clearing && rules && !rules->isMultiTileObject)) return false;
            }
        return true;
    };
    for (const bool clearing : {false, true}) {
        // The map check comes first because `open` reads the centre's height before checking any
        // bounds.
        const auto c = nearestWhere(
            from, 150, [&](ivec2 t) { return WorldManager::isPositionOnMap(t.x, t.y) && open(t, clearing); }, 3);
        if (!c) continue;
        for (int dy = -room; clearing && dy <= room; ++dy)
            for (int dx = -room; dx <= room; ++dx) {
                w.onTileMap(c->x + dx, c->y + dy) = -1;
                w.onTileChunkHasChanged(c->x + dx, c->y + dy);
                w.addToChunksToRefreshList(c->x + dx, c->y + dy);
            }
        return *c;
    }
    return ivec2(-1);
}

bool DayStage::standWestOf(ivec2 tile) {
    const WorldManager& w = *WorldManager::instance();
    // Tiles are 2 units wide: tile (10, 20) with height 3 to its west gives (18, 3.5, 40).
    const vec3 at{(tile.x - 1) * 2.0f, w.heightMap(tile.x - 1, tile.y) + 0.5f, tile.y * 2.0f};
    player_->object().setPosition(at);
    player_->object().setRotation(math::euler(0, 90, 0));
    if (auto* body = player_->MyRigidBody.get()) body->teleport(at);
    showChunksNow();
    game_->stepUnseen(60);
    // Height is ignored, so settling downwards does not count as having moved away.
    return glm::length(vec2(player_->object().position().x, player_->object().position().z) - vec2(at.x, at.z)) < 1;
}

} // namespace fm::test
