#pragma once
// A stage for the island generator's steps: the world manager and the generator as the main scene has
// them, with the generator held still so that a test runs its steps one at a time.
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {

class IslandGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Object* root = Scene::current().create("Managers");
        world = root->add<WorldManager>();
        generator = root->add<GenerateMap>();
        generator->setEnabled(false);
    }
    void TearDown() override { Scene::current().clear(); }

    FaultWatch faults;
    WorldManager* world = nullptr;
    GenerateMap* generator = nullptr;
};

} // namespace fm::test
