#pragma once
// A fresh scene whose "Managers" object holds the world manager, as the main scene's does; a fixture
// adds the other managers its tests need to `root` after this SetUp.
#include "engine/scene/Object.h"
#include "support/FreshScene.h"
#include "world/grid/WorldManager.h"

namespace fm::test {

class ManagersTest : public FreshSceneTest {
protected:
    void SetUp() override {
        FreshSceneTest::SetUp();
        root = Scene::current().create("Managers");
        world = root->add<WorldManager>();
    }

    Object* root = nullptr;
    WorldManager* world = nullptr;
};

} // namespace fm::test
