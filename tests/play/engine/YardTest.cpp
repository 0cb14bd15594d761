/*
 * Renders the yard and judges it by colours averaged over parts of the picture, not by comparing
 * with a stored image. Each test starts the engine, builds the yard, draws a few frames, reads the
 * screen back, saves a screenshot and shuts the engine down. Changes to camera, sun or environment
 * come after yard::build(), which sets them itself.
 */
#include "YardScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Environment.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// Plain mean of red, green and blue; alpha is left out.
float brightness(glm::vec4 c) { return (c.x + c.y + c.z) / 3; }

/// Regions of the yard picture and what each must show.
struct Region {
    const char* what;
    // Pixels of the 1280 by 720 picture, with y counted down from the top.
    int x, y, w, h;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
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
    // The regions below are fixed pixel rectangles, so a picture of another size ends the test
    // here.
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    // Most limits compare channels with each other, so they test hue more than brightness: grass
    // of (0.35, 0.50, 0.25) passes, as 0.50 exceeds both 0.42 and 0.375.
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

    // Read before the next frame is drawn, so the numbers belong to the picture just checked.
    const RenderStats& stats = Renderer::lastFrame();
    EXPECT_GT(stats.triangles, 20000u);
    // Hundreds of tufts, flowers and crops share a handful of meshes: instancing keeps the draws few.
    EXPECT_LT(stats.drawCalls, 120);
    EXPECT_LT(stats.renderersDrawn, stats.renderersConsidered);

    // Shadows darken the picture; without them the same view is brighter.
    float withShadows = brightness(shot.average(0, 0, 1280, 720));
    // The shadowed brightness is already measured; one more frame is needed before the change
    // shows on screen.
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
    // Looks from above the beach edge across the waterline, so the shelf lies low in the picture
    // and open sea near the top.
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
    int moved = 0, seen = 0;
    for (int y = 20; y < 400; y += 2)
        for (int x = 700; x < 1270; x += 2, ++seen) {
            // Converted to signed integers before subtracting, since a channel may have become
            // darker as well as brighter.
            glm::ivec4 d = glm::abs(glm::ivec4(later.at(x, y)) - glm::ivec4(shot.at(x, y)));
            // Adds 1 when the three channel differences sum to more than 24; a sum of exactly 24
            // does not count.
            moved += d.x + d.y + d.z > 24;
        }
    // The loops sample 190 rows of 285 pixels, 54150 in all, so more than 541 must have changed.
    EXPECT_GT(moved, seen / 100) << "glints and foam drift";
    Engine::shutdown();
}

TEST(Yard, NightIsBlueAndReadableWithALampLit) {
    test::FaultWatch faults;
    EngineConfig config;
    ASSERT_TRUE(Engine::init(config));
    yard::Yard yard = yard::build();
    // Must follow build(), which resets the environment and would wipe these night values.
    Environment& night = Environment::current();
    night.skyAmbient = {0.10f, 0.14f, 0.30f};
    night.groundAmbient = {0.05f, 0.06f, 0.12f};
    night.skyTint = {0.02f, 0.04f, 0.12f};
    night.horizon = {0.08f, 0.12f, 0.25f};
    night.waterDarkness = 1;
    night.colourTemperature = -0.4f;
    yard.sun->kind = LightKind::Moon;
    yard.sun->colour = {0.25f, 0.32f, 0.55f};
    auto* lamp = Scene::current().create("porch lamp")->add<Light>();
    lamp->colour = {1.0f, 0.7f, 0.35f};
    lamp->intensity = 2.5f;
    lamp->range = 7;
    // The house stands at (-11, 0, 8.5), so the lamp hangs at (-11, 1.5, 5.3), on the side facing
    // the camera.
    lamp->object().setPosition(yard.house->position() + glm::vec3(0, 1.5f, -3.2f));
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
    Image shot = Renderer::readScreen();
    ASSERT_TRUE(Renderer::screenshot(yard::shotPath("engine_yard_night.png")));
    glm::vec4 all = shot.average(0, 0, 1280, 720);
    EXPECT_GT(all.z, all.x) << "night reads blue";
    EXPECT_GT(brightness(all), 0.12f) << "and stays readable";
    // Takes the lamp's height off again to get the ground point beneath it.
    glm::vec3 porch = yard.camera->worldToScreen(lamp->object().position() - glm::vec3(0, 1.5f, 0));
    // Screen y runs up from the bottom while image rows run down, hence 720 minus y. The 40 by 20
    // box is centred on the point.
    glm::vec4 lit = shot.average(int(porch.x) - 20, 720 - int(porch.y) - 10, 40, 20);
    // Measured against the whole picture's red, so a scene that is reddish all over would not
    // pass.
    EXPECT_GT(lit.x, all.x + 0.1f) << "the lamp warms the ground before the door";
    Engine::shutdown();
}

} // namespace
} // namespace fm
