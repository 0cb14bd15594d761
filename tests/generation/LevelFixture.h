#pragma once
// A stage for the mine and visiting-island generators: the world manager (holding an empty island),
// the level store and both generators, as the main scene has them; plus a fingerprint of a stored level.
#include "engine/core/Engine.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "generation/visit/GenerateVisitingIsland.h"
#include "support/ManagersScene.h"
#include "support/Print.h"
#include "world/grid/MapStorer.h"

#include <cstdint>

namespace fm::test {

class LevelTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        storer = root->add<MapStorer>();
        mine = root->add<GenerateUndergroundMap>();
        visit = root->add<GenerateVisitingIsland>();
        Engine::frame(1.0f / 60);
        world->onTileMap.fill(-1);
        world->rotationMap.fill(1);
        storer->createUnderworldMapArrays();
        storer->createOffIslandMapArrays();
    }

    /// FNV-1a over the layers of a stored level (the chunk marks aside). The rotation layer may be left
    /// out: the dungeons turn a few objects by the global random source, which differs between peers.
    static std::uint64_t checksum(const StoredLevel& level, bool withRotation = true) {
        Print print;
        const auto mix = [&](std::uint32_t v) { print.foldBytes(v); };
        for (int x = 0; x < WorldManager::mapSize; ++x)
            for (int y = 0; y < WorldManager::mapSize; ++y) {
                for (const auto* layer :
                     {&level.height, &level.onTile, &level.tileType, &level.onTileStatus, &level.tileTypeStatus})
                    mix(static_cast<std::uint32_t>((*layer)(x, y)));
                if (withRotation) mix(static_cast<std::uint32_t>(level.rotation(x, y)));
                mix(level.water(x, y) ? 1u : 0u);
            }
        return print.value();
    }
    static int count(const Grid<std::int32_t>& layer, int value) {
        int n = 0;
        for (int x = 0; x < layer.width(); ++x)
            for (int y = 0; y < layer.height(); ++y) n += layer(x, y) == value;
        return n;
    }

    MapStorer* storer = nullptr;
    GenerateUndergroundMap* mine = nullptr;
    GenerateVisitingIsland* visit = nullptr;
};

} // namespace fm::test
