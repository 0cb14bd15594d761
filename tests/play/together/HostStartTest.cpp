// The host's start of the shared world in the shipped main scene: the island's seed is shared, mine
// seeds are drawn only for a new world, and only towers standing whole on their tiles are switched on.
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/SceneAddresses.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kWorkingTower = 292;

struct SeedCase {
    const char* world;
    std::int32_t mineSeed, tomorrowsMineSeed;
    bool drawsNew;
};

TEST(HostStart, SharesTheIslandSeedDrawsMineSeedsOnlyForANewWorldAndFindsWorkingTowers) {
    FaultWatch faults;
    EngineConfig config;
    config.width = 320;
    config.height = 180;
    ASSERT_TRUE(Engine::init(config));
    SceneLoader::loadNow(scenes::main);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    auto& generator = *GenerateMap::instance();
    for (int frames = 0; frames < 30 || generator.generating; ++frames) {
        Engine::frame(1.0f / 60);
        ASSERT_LT(frames, 600);
    }
    auto& world = *WorldManager::instance();
    // North stands whole; east is some other object; south's tile is off the map; west is empty.
    generator.landmarks.northTowerPos = {120, 130};
    generator.landmarks.eastTowerPos = {140, 150};
    generator.landmarks.southTowerPos = {-1, -1};
    generator.landmarks.westTowerPos = {160, 170};
    world.onTileMap(120, 130) = kWorkingTower;
    world.onTileMap(140, 150) = kWorkingTower - 1;
    world.onTileMap(160, 170) = -1;

    Inventory::instance()->islandName = "Brackwater";
    const SeedCase cases[] = {
        {"new world", 0, 0, true},
        {"saved world with today's seed", 1234, 0, false},
        {"saved world with tomorrow's seed", 0, -77, false},
    };
    for (const auto& c : cases) {
        auto& sharer = *NetworkMapSharer::Instance;
        sharer.northOn = false;
        sharer.islandName = std::string(NetworkMapSharer::kDefaultIslandName);
        sharer.mineSeed = c.mineSeed;
        sharer.tomorrowsMineSeed = c.tomorrowsMineSeed;
        ASSERT_TRUE(Network::host(0)) << c.world;
        NetworkMapSharer::startOnHost();
        Engine::frame(1.0f / 60);
        EXPECT_TRUE(sharer.isSpawned()) << c.world;
        EXPECT_EQ(sharer.seed.get(), generator.seed) << c.world;
        if (c.drawsNew) {
            EXPECT_FALSE(sharer.mineSeed.get() == 0 && sharer.tomorrowsMineSeed == 0) << c.world;
            for (int s : {sharer.mineSeed.get(), sharer.tomorrowsMineSeed}) EXPECT_LE(std::abs(s), 64000) << c.world;
        } else {
            EXPECT_EQ(sharer.mineSeed.get(), c.mineSeed) << c.world;
            EXPECT_EQ(sharer.tomorrowsMineSeed, c.tomorrowsMineSeed) << c.world;
        }
        EXPECT_TRUE(sharer.northOn.get()) << c.world;
        EXPECT_FALSE(sharer.eastOn.get() || sharer.southOn.get() || sharer.westOn.get()) << c.world;
        // The island's own name follows half a second after the start.
        EXPECT_EQ(sharer.islandName.get(), NetworkMapSharer::kDefaultIslandName) << c.world;
        for (int i = 0; i < 40; ++i) Engine::frame(1.0f / 60);
        EXPECT_EQ(sharer.islandName.get(), "Brackwater") << c.world;
        Network::stop();
        Engine::frame(1.0f / 60);
    }
    Scene::current().clear();
    Engine::shutdown();
}

} // namespace
} // namespace fm::test
