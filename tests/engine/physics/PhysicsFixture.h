/*
 * Resets the scene, the clock, the layer table and gravity before each test, because these are
 * shared by the whole process and one test's changes would otherwise reach the next. Helpers then
 * create objects in the current scene, and step() runs whole engine frames over them.
 */
#pragma once
// A clean scene and a stepped clock for physics tests, with helpers that build small stages.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
        Layers::reset();
        Physics::setGravity({0, -9.81f, 0});
    }
    void TearDown() override { Scene::current().clear(); }
    // A frame passes 1/50 s, so step(150) covers three seconds.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::frame(1.0f / 50);
    }
    BoxCollider* box(const char* name, glm::vec3 position, glm::vec3 size, int layer = 0) {
        Object* o = Scene::current().create(name);
        o->setPosition(position);
        o->setLayer(layer);
        auto* c = o->add<BoxCollider>();
        c->size = size;
        return c;
    }
    Rigidbody* ball(const char* name, glm::vec3 position, float radius = 0.5f) {
        Object* o = Scene::current().create(name);
        o->setPosition(position);
        o->add<SphereCollider>()->radius = radius;
        return o->add<Rigidbody>();
    }
    // The slab is 1 thick and centred at y -0.5, which puts its walkable top at y 0.
    BoxCollider* ground() { return box("ground", {0, -0.5f, 0}, {40, 1, 40}); }
    FaultWatch faults;
};

} // namespace fm::test
