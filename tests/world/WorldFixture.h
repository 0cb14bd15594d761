#pragma once
// A world manager with fresh layers and the shipped tables, for tests of the grids and the rules.
#include "engine/core/Engine.h"
#include "support/ManagersScene.h"
#include "world/grid/MapStorer.h"

namespace fm::test {

class WorldTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        store = root->add<MapStorer>();
        Engine::frame(1.0f / 60); // the scene start replaces the layers once
        world->onTileMap.fill(-1);
    }

    /// An id of the shipped table with the given properties, for placing in fixtures.
    int findObject(bool multiTile, bool extensions, bool rotation) const {
        for (const auto& rules : world->allObjectSettings)
            if (!rules.inert && rules.isMultiTileObject == multiTile && rules.hasExtensions() == extensions &&
                (rules.getRotationFromMap || rules.isMultiTileObject) == rotation)
                return rules.tileObjectId;
        return -1;
    }

    MapStorer* store = nullptr;
};

} // namespace fm::test
