#include "YardScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

float brightness(glm::vec4 c) { return (c.x + c.y + c.z) / 3; }

/// Regions of the yard picture and what each must show.
struct Region {
    const char* what;
    int x, y, w, h;
    bool (*looksRight)(glm::vec4);
};

TEST(Yard, DrawsTheShowYardWithShadowsWaterAndFog) {
    test::FaultWatch faults;
    EngineConfig config;
    ASSERT_TRUE(Engine::init(config));
    yard::Yard yard = yard::build();
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
    Image shot = Renderer::readScreen();
    ASSERT_TRUE(Renderer::screenshot(yard::shotPath("engine_yard.png")));
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    const Region regions[] = {
        {"grass in the foreground", 420, 560, 200, 100,
         [](glm::vec4 c) { return c.y > c.x * 1.2f && c.y > c.z * 1.5f; }},
        {"sand on the beach", 980, 620, 120, 60, [](glm::vec4 c) { return c.x > c.y && c.y > c.z && c.z > 0.45f; }},
        {"the sea, blue", 1200, 10, 70, 60, [](glm::vec4 c) { return c.z > c.x * 1.3f; }},
        {"the path", 560, 340, 160, 40, [](glm::vec4 c) { return c.x > c.y && c.y > c.z && c.z < 0.6f; }},
    };
    for (auto& r : regions) {
        glm::vec4 c = shot.average(r.x, r.y, r.w, r.h);
        EXPECT_TRUE(r.looksRight(c)) << r.what << " reads " << c.x << " " << c.y << " " << c.z;
    }

    const RenderStats& stats = Renderer::lastFrame();
    EXPECT_GT(stats.triangles, 20000u);
    // Hundreds of tufts, flowers and crops share a handful of meshes: instancing keeps the draws few.
    EXPECT_LT(stats.drawCalls, 120);
    EXPECT_LT(stats.renderersDrawn, stats.renderersConsidered);

    // Shadows darken the picture; without them the same view is brighter.
    float withShadows = brightness(shot.average(0, 0, 1280, 720));
    yard.sun->shadows = false;
    Engine::frame(1.0f / 60);
    float without = brightness(Renderer::readScreen().average(0, 0, 1280, 720));
    EXPECT_GT(without, withShadows + 0.005f);
    Engine::shutdown();
}

TEST(Yard, ShoreWaterRunsFromFoamToDeepBlue) {
    test::FaultWatch faults;
    EngineConfig config;
    ASSERT_TRUE(Engine::init(config));
    yard::Yard yard = yard::build();
    yard.camera->object().setPosition({4, 7, -12});
    yard.camera->object().lookAt({16, -0.5f, 0});
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
    Image shot = Renderer::readScreen();
    ASSERT_TRUE(Renderer::screenshot(yard::shotPath("engine_yard_shore.png")));
    // Clear turquoise over the shelf, deep blue farther out.
    glm::vec4 shallow = shot.average(900, 440, 120, 60), deep = shot.average(1000, 60, 200, 60);
    EXPECT_GT(shallow.y, shallow.x * 1.3f) << shallow.x << " " << shallow.y << " " << shallow.z;
    EXPECT_GT(shallow.y, deep.y + 0.05f);
    EXPECT_GT(deep.z, deep.y * 1.1f) << deep.x << " " << deep.y << " " << deep.z;
    // The water moves: a later frame differs.
    for (int i = 0; i < 6; ++i) Engine::frame(0.1f);
    Image later = Renderer::readScreen();
    float change = glm::length(later.average(1000, 60, 200, 60) - deep) +
                   glm::length(later.average(900, 300, 60, 60) - shot.average(900, 300, 60, 60));
    EXPECT_GT(change, 0.002f);
    Engine::shutdown();
}

} // namespace
} // namespace fm
