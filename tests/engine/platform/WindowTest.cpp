/*
 * Opens a 320 by 200 window through Engine::init(), runs three frames and checks that
 * Engine::shutdown() closes it again; it needs a video driver that works without a display.
 */
#include "engine/platform/Window.h"
#include "engine/core/Engine.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(Window, OpensAGlesContextOffscreenAndRunsFrames) {
    test::FaultWatch faults;
    EngineConfig config;
    config.width = 320;
    config.height = 200;
    ASSERT_TRUE(Engine::init(config)) << "needs SDL_VIDEODRIVER=offscreen (set by scripts/test)";
    EXPECT_TRUE(Window::isOpen());
    EXPECT_EQ(Window::size(), glm::ivec2(320, 200));
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
    Engine::shutdown();
    EXPECT_FALSE(Window::isOpen());
}

} // namespace
} // namespace fm
