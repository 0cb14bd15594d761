#pragma once
// A canvas at the reference size, with shortcuts to add elements, for the interface tests.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Events.h"
#include "engine/ui/RayTester.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig config;
        config.drawing = drawing();
        ASSERT_TRUE(Engine::init(config));
        Canvas::overrideScreenSize(drawing() ? glm::vec2(0) : glm::vec2(1280, 720));
        Input::resetDevices();
        canvas = makeCanvas("Canvas", 0);
    }
    void TearDown() override {
        Scene::current().clear();
        Engine::shutdown();
        Canvas::overrideScreenSize({0, 0});
    }
    virtual bool drawing() const { return false; }

    Canvas* makeCanvas(const char* name, int order) {
        Object* o = Scene::current().create(name);
        auto* c = o->add<Canvas>();
        c->sortOrder = order;
        o->add<UiRayTester>();
        c->refresh();
        return c;
    }

    /// An element of `size` centred at `at` (canvas units from the parent's centre).
    UiRect* element(const char* name, Object* parent, glm::vec2 at, glm::vec2 size) {
        Object* o = Scene::current().create(name, parent);
        auto* r = o->add<UiRect>();
        r->sizeDelta = size;
        r->anchoredPosition = at;
        r->sync();
        return r;
    }
    UiImage* panel(const char* name, Object* parent, glm::vec2 at, glm::vec2 size) {
        return element(name, parent, at, size)->object().add<UiImage>();
    }
    Object& root() { return canvas->object(); }

    /// Moves the mouse to a canvas point and runs a frame (with the left button as given).
    void pointer(glm::vec2 at, int leftButton = -1) {
        Input::simulateMouse(at * canvas->scaleFactor());
        if (leftButton >= 0) Input::simulate("<Mouse>/leftButton", float(leftButton));
        Engine::frame(1.0f / 60);
    }

    FaultWatch faults;
    Canvas* canvas = nullptr;
};

} // namespace fm::test
