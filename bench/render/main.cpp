// render_bench: the cost of one frame of the show yard at 1280x720 (yard_frame_*), as drawn by whatever GL the machine
// has (Mesa's software rasteriser on CI). Prints "name value unit" lines.
#include "YardScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main() {
    fm::EngineConfig config;
    config.width = 1280;
    config.height = 720;
    if (!fm::Engine::init(config)) return 1;
    fm::yard::build();
    for (int i = 0; i < 3; ++i) fm::Engine::frame(1.0f / 60); // uploads and shader warm-up
    fm::Renderer::finish();
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
        auto start = std::chrono::steady_clock::now();
        fm::Engine::frame(1.0f / 60);
        fm::Renderer::finish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const fm::RenderStats& stats = fm::Renderer::lastFrame();
    std::printf("yard_frame_draw_calls %d count\n", stats.drawCalls);
    std::printf("yard_frame_triangles %zu count\n", stats.triangles);
    std::printf("yard_frame_software_ms %.1f ms\n", times[times.size() / 2]);
    fm::Engine::shutdown();
    return 0;
}
