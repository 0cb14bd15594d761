#pragma once
// A world manager with fresh layers and the shipped tables, for tests of the grids and the rules.
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Object* root = Scene::current().create("Managers");
        world = root->add<WorldManager>();
        store = root->add<MapStorer>();
        Engine::frame(1.0f / 60); // the scene start replaces the layers once
        world->onTileMap.fill(-1);
    }
    void TearDown() override { Scene::current().clear(); }

    /// An id of the shipped table with the given properties, for placing in fixtures.
    int findObject(bool multiTile, bool extensions, bool rotation) const {
        for (const auto& rules : world->allObjectSettings)
            if (!rules.inert && rules.isMultiTileObject == multiTile && rules.hasExtensions() == extensions &&
                (rules.getRotationFromMap || rules.isMultiTileObject) == rotation)
                return rules.tileObjectId;
        return -1;
    }

    FaultWatch faults;
    WorldManager* world = nullptr;
    MapStorer* store = nullptr;
};

} // namespace fm::test
