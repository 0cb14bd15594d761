#pragma once
// A fixture on the engine's one scene: each test starts on an empty scene and leaves an empty one
// behind, and fails when the engine reports a fault the test did not declare.
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {

class FreshSceneTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::current().clear(); }
    void TearDown() override { Scene::current().clear(); }

    FaultWatch faults;
};

} // namespace fm::test
