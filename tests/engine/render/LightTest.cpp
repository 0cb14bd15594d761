/*
 * Draws a small stage, changes lights, camera or environment settings, and compares mean colours
 * taken from the picture. Each test builds its own Stage and stops if stage.ok is false, then
 * edits Environment::current(), the state it shares with the renderer. middle() asks for a new
 * frame on every call, so a setting shows only in readings taken after it, and the order of
 * assignments and readings matters. Many limits are set against an earlier reading in the same
 * test rather than a fixed colour.
 */
#include "RenderStage.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

/// The mean colour of the middle of the picture, where the stage's box stands.
glm::vec4 middle(test::Stage& stage) { return stage.frame().average(140, 80, 40, 40); }

TEST(Light, GradingChangesTheWholePictureAsAsked) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    stage.box({0, 0, 0}, {0.6f, 0.6f, 0.6f, 1});
    Environment& env = Environment::current();
    env.colourTemperature = 0;
    glm::vec4 neutral = middle(stage);
    env.colourTemperature = 1;
    glm::vec4 warm = middle(stage);
    env.colourTemperature = -1;
    glm::vec4 cool = middle(stage);
    // Red divided by blue measures warmth apart from brightness. It must move by more than a tenth
    // in each direction.
    EXPECT_GT(warm.x / warm.z, neutral.x / neutral.z * 1.1f);
    EXPECT_LT(cool.x / cool.z, neutral.x / neutral.z / 1.1f);

    // Back to neutral, so that the vignette is the only grading at work in the next frame.
    env.colourTemperature = 0;
    env.vignette = 0.8f;
    Image shot = stage.frame();
    // Both patches touch the top edge, and only the first sits in a corner, so the difference
    // between them comes from the distance to the middle.
    EXPECT_LT(shot.average(0, 0, 20, 20).z, shot.average(150, 0, 20, 20).z - 0.05f) << "corners darken";

    env.vignette = 0;
    // The fourth value is how strongly the overlay covers the picture: 0.6 lets some of the scene
    // through, while 1 below leaves nothing but the overlay's black.
    env.overlay = {0, 0.3f, 0.5f, 0.6f}; // under water
    glm::vec4 under = middle(stage);
    EXPECT_GT(under.z, under.x + 0.2f);
    env.overlay = {0, 0, 0, 1}; // a full fade
    EXPECT_LT(glm::length(glm::vec3(middle(stage))), 0.01f);
}

TEST(Light, FogTakesTheHorizonColourWithDistance) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    Environment& env = Environment::current();
    // The fog is pure red and the box pure blue, so the two channels show directly how much of
    // each reaches the picture.
    env.horizon = {1, 0, 0};
    env.fogStart = 20;
    env.fogEnd = 60;
    env.fogStrength = 1;
    stage.camera->clearToSky = false;
    auto* near = stage.box({0, 0, 0}, {0, 0, 1, 1});
    glm::vec4 close = middle(stage);
    // The box goes well beyond fogEnd and grows thirtyfold, so that it still covers the sampled
    // middle despite the distance.
    near->object().setPosition({0, 0, 100});
    near->object().setLocalScale(glm::vec3(30));
    glm::vec4 far = middle(stage);
    EXPECT_GT(close.z, close.x);
    EXPECT_GT(far.x, 0.9f) << "a far box is all fog";
    EXPECT_LT(far.z, 0.1f);
}

TEST(Light, NightIsBlueAndPointLightsLightWhatIsNear) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    Environment& env = Environment::current();
    stage.camera->clearToSky = false;
    stage.box({0, 0, 0});
    // With the sun off and only a faint ambient left, the moon has to supply the brightness
    // checked below.
    stage.sun->intensity = 0;
    env.skyAmbient = {0.05f, 0.07f, 0.15f};
    env.groundAmbient = {0.03f, 0.03f, 0.06f};
    auto* moon = Scene::current().create("moon")->add<Light>();
    moon->kind = LightKind::Moon;
    moon->colour = {0.2f, 0.25f, 0.45f};
    moon->object().setEulerAngles({40, 20, 0});
    glm::vec4 night = middle(stage);
    EXPECT_GT(night.z, night.x * 1.2f) << "moonlight reads blue";
    EXPECT_GT(night.z, 0.15f) << "and bright enough to see by";

    auto* lamp = Scene::current().create("lamp")->add<Light>();
    lamp->kind = LightKind::Point;
    lamp->colour = {1, 0.7f, 0.3f};
    lamp->intensity = 2;
    lamp->range = 3;
    // The lamp is 1.2 units from the box's centre, inside its range of 3. At 40 units it is far
    // outside, and the reading must fall back to the moonlit value.
    lamp->object().setPosition({0, 0, -1.2f});
    glm::vec4 lit = middle(stage);
    // Red is the lamp's strongest channel and the moon's weakest, so the lamp shows most clearly
    // there.
    EXPECT_GT(lit.x, night.x + 0.2f);
    lamp->object().setPosition({0, 0, -40});
    glm::vec4 away = middle(stage);
    EXPECT_NEAR(away.x, night.x, 0.02f) << "out of range, no light";
}

TEST(Light, AStudioLitCameraSeesTheSameBoxAtNoonAndAtNight) {
    test::FaultWatch faults;
    test::Stage stage;
    ASSERT_TRUE(stage.ok);
    Environment& env = Environment::current();
    stage.camera->clearToSky = false;
    stage.camera->studioLight = true;
    stage.box({0, 0, 0});
    // The sun behind the box leaves its face to the camera in shade for an ordinary camera.
    stage.sun->object().setEulerAngles({30, 180, 0});
    const glm::vec4 day = middle(stage);
    // Between the two readings the sun goes out, the ambient drops almost to black and fog is
    // switched on. A studio-lit camera must show none of these changes.
    stage.sun->intensity = 0;
    env.skyAmbient = {0.02f, 0.02f, 0.05f};
    env.groundAmbient = {0.01f, 0.01f, 0.02f};
    env.fog = true;
    const glm::vec4 night = middle(stage);
    EXPECT_GT(day.x, 0.6f) << "the face turned to the camera is lit";
    EXPECT_NEAR(night.x, day.x, 0.02f);
    EXPECT_NEAR(night.z, day.z, 0.02f);
    // Only the flag changes here, so the drop in brightness shows that the studio light made the
    // two readings match.
    stage.camera->studioLight = false;
    EXPECT_LT(middle(stage).x, night.x - 0.3f) << "without it the night is dark";
}

} // namespace
} // namespace fm
