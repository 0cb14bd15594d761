#include "YardScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/WorldLabel.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm {
namespace {

TEST(YardPanel, DrawsARichTextCardAndANameTagOverTheYard) {
    test::FaultWatch faults;
    EngineConfig config;
    ASSERT_TRUE(Engine::init(config));
    yard::Yard yard = yard::build();
    Object* notice = yard::addTextPanel(yard);
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
    ASSERT_TRUE(Renderer::screenshot(yard::shotPath("engine_yard_panel.png")));
    Image shot = Renderer::readScreen();

    // The card is cream in the top right corner, over the sea, with ink letters on it.
    glm::vec4 paper = shot.average(1180, 30, 40, 10);
    EXPECT_GT(paper.x, 0.9f);
    EXPECT_GT(paper.z, 0.8f);
    glm::vec4 writing = shot.average(840, 90, 380, 110);
    EXPECT_LT(writing.x, paper.x - 0.03f) << "letters darken the card";
    EXPECT_NEAR(notice->get<UiRect>()->worldCorners()[2].y, 720 - 24, 0.5f);

    // The tag stands over the cottage, on screen.
    auto* tag = Scene::current().findByName("Cottage tag")->get<WorldLabel>();
    ASSERT_TRUE(tag->showing());
    glm::vec2 expected{0};
    ASSERT_TRUE(WorldLabel::project(yard.house->position() + tag->worldOffset, expected));
    EXPECT_NEAR(glm::distance(tag->get<UiRect>()->worldPosition(), expected), 0, 1.0f);
    Engine::shutdown();
}

// Tests draw a frame only when its picture is read. The one thing the game reads back from drawing, the
// view that labels over the world follow, must come out the same frame by frame either way, and a
// picture read after frames that drew nothing is the picture of the last of them.
TEST(YardPanel, TheTagAndThePictureAreTheSameWhetherEveryFrameDrawsOrOnlyTheOneRead) {
    test::FaultWatch faults;
    struct Run {
        std::vector<glm::vec2> tagPlaces;
        Image picture;
    };
    auto run = [](bool everyFrame) {
        Engine::setDrawOnlyWhenRead(!everyFrame);
        Run out;
        EngineConfig config;
        if (!Engine::init(config)) return out;
        yard::Yard yard = yard::build();
        yard::addTextPanel(yard);
        auto* tag = Scene::current().findByName("Cottage tag")->get<WorldLabel>();
        // The view swings along the shore, so that each frame's tag stands somewhere new.
        const glm::vec3 start = yard.camera->object().position();
        for (int i = 0; i < 16; ++i) {
            yard.camera->object().setPosition(start + glm::vec3(0.3f * float(i), 0, 0));
            Engine::frame(1.0f / 60);
            // The first frame's tag follows whatever view the last run left.
            if (i > 0) out.tagPlaces.push_back(tag->get<UiRect>()->worldPosition());
        }
        out.picture = Renderer::readScreen();
        Engine::shutdown();
        return out;
    };
    const Run drawn = run(true), readOnly = run(false);
    Engine::setDrawOnlyWhenRead(true);
    ASSERT_EQ(drawn.tagPlaces.size(), readOnly.tagPlaces.size());
    for (std::size_t i = 0; i < drawn.tagPlaces.size(); ++i)
        EXPECT_LT(glm::distance(drawn.tagPlaces[i], readOnly.tagPlaces[i]), 0.001f) << "the tag in frame " << i + 1;
    EXPECT_NE(readOnly.tagPlaces.front(), readOnly.tagPlaces.back()) << "the tag followed the view";
    ASSERT_FALSE(readOnly.picture.empty());
    ASSERT_EQ(drawn.picture.width, readOnly.picture.width);
    for (int x = 0; x < 1280; x += 320)
        for (int y = 0; y < 720; y += 240) {
            const glm::vec4 a = drawn.picture.average(x, y, 320, 240), b = readOnly.picture.average(x, y, 320, 240);
            EXPECT_LT(glm::distance(a, b), 0.01f) << "the picture's block at " << x << ", " << y;
        }
}

} // namespace
} // namespace fm
