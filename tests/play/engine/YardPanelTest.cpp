#include "YardScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/WorldLabel.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace fm
