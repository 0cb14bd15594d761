#pragma once
// What the field guide, book, display and pond scenarios start from: the shipped main scene with a
// generated island, this peer hosting and its player stood on open, level land near the dock, facing
// -z (toward the camera), so what it drops or faces is the tile one lower in y.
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
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

#include <memory>

namespace fm::test::guide {

/// Open, level, dry land near the dock with `room` free tiles all round.
inline ivec2 openLand(int room) {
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

class GuideStage : public ::testing::Test {
protected:
    void SetUp() override {
        GameOptions options;
        options.drawing = true;
        options.scene = "scenes/main.json";
        game = std::make_unique<Game>(options);
        ASSERT_TRUE(game->waitForScene("scenes/main.json"));
        game->step(5);
        ASSERT_TRUE(game->waitFor([] { return !GenerateMap::instance()->generating; }, 3600));
        GenerateMap::instance()->generateNow(2026);
        if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
        if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
        Network::setPlayerTemplate("Player");
        ASSERT_TRUE(Network::host(static_cast<std::uint16_t>(freeLoopbackPort())));
        NetworkMapSharer::startOnHost();
        ASSERT_TRUE(game->waitFor([] { return static_cast<bool>(NetworkMapSharer::Instance->localChar); }, 120));
        player = NetworkMapSharer::Instance->localChar.get();
        tile = openLand(3);
        const WorldManager& world = *WorldManager::instance();
        const vec3 above{tile.x * 2.0f, world.heightMap(tile.x, tile.y) + 2.0f, tile.y * 2.0f};
        player->object().setPosition(above);
        player->object().setEulerAngles({0, 180, 0});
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

    int id(const char* key) const { return pockets->idOfKey(key); }
    InventorySlot& hand() { return pockets->invSlots[0]; }
    void hold(const char* key, int amount = 1) {
        hand().updateSlotContentsAndRefresh(id(key), amount);
        pockets->equipNewSelectedSlot();
        game->step(3);
    }
    /// Stands an object on a tile with a status, as the host's world keeps it, and shows it.
    TileObjectView* standObject(ivec2 at, const char* key, int status) {
        WorldManager& world = *WorldManager::instance();
        world.onTileMap(at.x, at.y) = ObjectTables::objectId(key);
        world.onTileStatusMap(at.x, at.y) = status;
        world.rotationMap(at.x, at.y) = 1;
        world.onTileChunkHasChanged(at.x, at.y);
        world.addToChunksToRefreshList(at.x, at.y);
        game->step(5);
        showChunksNow();
        game->step(5);
        return world.findTileObjectInUse(at.x, at.y);
    }

    FaultWatch faults;
    std::unique_ptr<Game> game;
    CharMovement* player = nullptr;
    Inventory* pockets = nullptr;
    ivec2 tile{0, 0};
};

} // namespace fm::test::guide
