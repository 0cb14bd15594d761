#pragma once
// A fixture for scenarios played by one host on the drawn, shipped main scene: the island of seed 2026
// generated, this peer hosting, and its player stood on open, level land near the dock, facing -z
// (toward the camera), so what it drops or faces is the tile one lower in y.
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace fm::test {

/// Open, level, dry land near the dock with `room` free tiles all round; the dock's tile when none.
inline ivec2 openLandNearDock(int room) {
    const WorldManager& world = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    for (int r = 0; r < 200; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const ivec2 t = dock + ivec2(dx, dy);
                bool open = true;
                for (int y = -room; y <= room && open; ++y)
                    for (int x = -room; x <= room && open; ++x) {
                        const ivec2 n = t + ivec2(x, y);
                        open = WorldManager::isPositionOnMap(n.x, n.y) && !world.waterMap(n.x, n.y) &&
                               world.onTileMap(n.x, n.y) == -1 &&
                               world.heightMap(n.x, n.y) == world.heightMap(t.x, t.y) && world.heightMap(t.x, t.y) >= 1;
                    }
                if (open) return t;
            }
    return dock;
}

class HostOnOpenLand : public ::testing::Test {
protected:
    /// `room`: how many free tiles the player's tile has all round.
    explicit HostOnOpenLand(int room) : room_(room) {}

    void SetUp() override {
        GameOptions options;
        options.drawing = true;
        options.scene = "scenes/main.json";
        game = std::make_unique<Game>(options);
        ASSERT_TRUE(game->waitForScene("scenes/main.json"));
        game->step(5);
        ASSERT_TRUE(game->waitFor([] { return !GenerateMap::instance()->generating; }, 3600));
        GenerateMap::instance()->generateNow(2026);
        // Play takes the view over from the title, as hosting from the title menu does.
        if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
        if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
        Network::setPlayerTemplate("Player");
        ASSERT_TRUE(Network::host(static_cast<std::uint16_t>(freeLoopbackPort())));
        NetworkMapSharer::startOnHost();
        ASSERT_TRUE(game->waitFor([] { return static_cast<bool>(NetworkMapSharer::Instance->localChar); }, 120));
        player = NetworkMapSharer::Instance->localChar.get();
        tile = openLandNearDock(room_);
        const WorldManager& world = *WorldManager::instance();
        const vec3 above{tile.x * 2.0f, world.heightMap(tile.x, tile.y) + 2.0f, tile.y * 2.0f};
        player->object().setPosition(above);
        player->object().setEulerAngles({0, 180, 0}); // facing the camera, so what is in front shows
        if (auto* body = player->MyRigidBody.get()) body->teleport(above);
        showChunksNow();
        game->step(90);
        pockets = Inventory::instance();
        pockets->selectedSlot = 0;
    }
    void TearDown() override {
        Network::stop();
        game.reset();
    }

    FaultWatch faults;
    std::unique_ptr<Game> game;
    CharMovement* player = nullptr;
    Inventory* pockets = nullptr;
    ivec2 tile{0, 0};

private:
    int room_;
};

} // namespace fm::test
