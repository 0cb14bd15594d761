#pragma once
// A clean scene, a stepped clock and an empty navigation mesh, with helpers for floors and walls.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace fm::test {

class NavFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
        NavAreas::reset();
        Navigation::clearSources();
        Navigation::buildNow();
    }
    void TearDown() override {
        Scene::current().clear();
        Navigation::clearSources();
        Navigation::buildNow();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::frame(1.0f / 50);
    }
    /// Lets a build under way finish without time passing in the game (zero-length frames).
    void settle() {
        while (Navigation::building()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Engine::frame(0);
        }
    }
    NavSourceId floor(glm::vec3 center, glm::vec2 size, int area = 0) {
        return Navigation::addSource(TriangleMesh::quad({0, 0, 0}, size), glm::translate(glm::mat4(1), center), area);
    }
    NavSourceId block(glm::vec3 center, glm::vec3 size) {
        return Navigation::addSource(TriangleMesh::box({0, 0, 0}, size), glm::translate(glm::mat4(1), center), 0);
    }
    FaultWatch faults;
};

} // namespace fm::test
