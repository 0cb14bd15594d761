/*
 * Gives each input test a cleared scene, reset clock and devices, and preferences read from its
 * own folder, then lets it advance frames itself. Tests change a control with down() or up(), call
 * step() to have it processed, and query master or rebind afterwards.
 */
#pragma once
// A scene with the input facade and rebinding, on a fresh preference folder; steps frames by hand.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "input/InputMaster.h"
#include "input/rebind/InputRebind.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fm::test {

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
        // The folder must be set before the reload, or the preferences would be read from the
        // previous place.
        Platform::setPersistentFolder(home.path());
        Preferences::reload();
        Input::resetDevices();
        Object* o = Scene::current().create("InputManagers");
        master = o->add<InputMaster>();
        rebind = o->add<InputRebind>();
        // One frame runs before the test body, so it meets components that have already been
        // through a frame.
        step();
    }
    void TearDown() override {
        Input::resetDevices();
        Scene::current().clear();
    }
    void step(int frames = 1) {
        // A fixed frame length makes durations countable: 60 steps are one second.
        for (int i = 0; i < frames; ++i) Engine::frame(1.0f / 60);
    }
    void down(const char* path) { Input::simulate(path, 1); }
    void up(const char* path) { Input::simulate(path, 0); }

    TempFolder home;
    InputMaster* master = nullptr;
    InputRebind* rebind = nullptr;
    FaultWatch faults;
};

} // namespace fm::test
