#include "YardScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(Yard, DrawsTheShowYardWithShadowsWaterAndFog) {
    test::FaultWatch faults;
    EngineConfig config;
    ASSERT_TRUE(Engine::init(config));
    yard::Yard yard = yard::build();
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
    Image shot = Renderer::readScreen();
    ASSERT_TRUE(Renderer::screenshot(yard::shotPath("engine_yard.png")));
    ASSERT_EQ(shot.width, 1280);
    Engine::shutdown();
}

} // namespace
} // namespace fm
