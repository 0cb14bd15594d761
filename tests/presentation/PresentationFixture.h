#pragma once
// A small stage for the camera, sound and particle services: the engine without devices, one camera
// rig at a known point, and the two effect managers built from the shipped tables.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
        EngineConfig config;
        config.drawing = false;
        ASSERT_TRUE(Engine::init(config));
        Object* managers = Scene::current().create("Presentation");
        sounds = managers->add<SoundManager>();
        particles = managers->add<ParticleManager>();
        rigObject = Scene::current().create("CameraRig");
        rig = rigObject->add<CameraController>();
        step();
    }
    void TearDown() override {
        Scene::current().clear();
        Engine::shutdown();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::frame(1.0f / 60);
    }

    FaultWatch faults;
    SoundManager* sounds = nullptr;
    ParticleManager* particles = nullptr;
    Object* rigObject = nullptr;
    CameraController* rig = nullptr;
};

} // namespace fm::test
