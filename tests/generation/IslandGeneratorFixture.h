#pragma once
// A stage for the island generator's steps: the world manager and the generator as the main scene has
// them, with the generator held still so that a test runs its steps one at a time.
#include "generation/island/GenerateMap.h"
#include "support/ManagersScene.h"

namespace fm::test {

class IslandGeneratorTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        generator = root->add<GenerateMap>();
        generator->setEnabled(false);
    }

    GenerateMap* generator = nullptr;
};

} // namespace fm::test
