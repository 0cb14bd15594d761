#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

/// A small lit stage: a sun, a camera looking along +z at the origin from 6 units back.
struct Stage {
    Stage(int w = 320, int h = 200) {
        EngineConfig config;
        config.width = w;
        config.height = h;
        ok = Engine::init(config);
        Scene& s = Scene::current();
        sun = s.create("sun")->add<Light>();
        sun->kind = LightKind::Sun;
        sun->object().setEulerAngles({50, 30, 0});
        camera = s.create("camera")->add<Camera>();
        camera->object().setPosition({0, 0, -6});
    }
    ~Stage() { Engine::shutdown(); }
    MeshRenderer* box(glm::vec3 at, glm::vec4 colour, float size = 1) {
        MeshBuilder b;
        b.bevelBox(glm::mat4(1), glm::vec3(size), 0.1f, {colour, colour});
        auto* r = Scene::current().create("box")->add<MeshRenderer>();
        r->mesh = b.finish("box");
        r->object().setPosition(at);
        return r;
    }
    bool ok = false;
    Light* sun;
    Camera* camera;
};

TEST(Draw, RightOfTheCameraIsPlusX) {
    test::FaultWatch faults;
    Stage stage;
    ASSERT_TRUE(stage.ok);
    stage.box({1.5f, 0, 0}, {1, 0, 0, 1});
    stage.box({-1.5f, 0, 0}, {0, 0, 1, 1});
    Engine::frame(1.0f / 60);
    Image shot = Renderer::readScreen();
    Renderer::screenshot("shots/draw_sides.png");
    ASSERT_FALSE(shot.empty());
    glm::vec4 right = shot.average(200, 80, 60, 40), left = shot.average(60, 80, 60, 40);
    EXPECT_GT(right.x, right.z) << "the +x box (red) shows on the right";
    EXPECT_GT(left.z, left.x) << "the -x box (blue) shows on the left";
}

} // namespace
} // namespace fm
