// clipstrip: draws a strip of evenly spaced frames of one clip on a rigged model, seen from the front
// and the side, so that animators can check spacing, arcs, anticipation and follow-through at a glance.
//
//     build/devtools/clipstrip <clip = animations/walk.json> [model = models/figure.json] [frames = 8]
//                             [output = build/shots/clip-<name>.png]
//
// Each cell is labelled with its frame (at 60 a second) and the events that fire up to it.
#include "engine/animation/Clip.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kCell = 220, kLabel = 30;

std::string shortName(const std::string& address) {
    std::string name = address.substr(address.find_last_of('/') + 1);
    return name.ends_with(".json") ? name.substr(0, name.size() - 5) : name;
}

/// A camera drawing into its own picture, looking at the figure from `direction`.
fm::Camera* viewFrom(glm::vec3 direction) {
    auto* camera = fm::Scene::current().create("strip camera")->add<fm::Camera>();
    camera->target = std::make_shared<fm::RenderTarget>(kCell, kCell);
    camera->onDemand = true;
    camera->postEffects = false;
    camera->fieldOfView = 30;
    camera->object().setPosition(glm::vec3(0, 1.1f, 0) + direction * 5.5f);
    camera->object().lookAt({0, 1.0f, 0});
    return camera;
}

std::string eventsUpTo(const fm::Clip& clip, double from, double to) {
    std::string text;
    clip.eventsBetween(from, to, [&](const fm::ClipEvent& e) { text += " " + e.call; });
    return text;
}

} // namespace

int main(int argc, char** argv) {
    std::string clipAddress = argc > 1 ? argv[1] : "animations/walk.json";
    std::string modelAddress = argc > 2 ? argv[2] : "models/figure.json";
    int frames = argc > 3 ? std::clamp(std::atoi(argv[3]), 2, 24) : 8;
    std::string output =
        argc > 4 ? argv[4] : std::string(FENMOOR_SOURCE_DIR) + "/build/shots/clip-" + shortName(clipAddress) + ".png";

    fm::EngineConfig config;
    config.width = 64;
    config.height = 64;
    config.title = "Fenmoor clip strip";
    if (!fm::Engine::init(config)) return 1;
    try {
        auto clip = fm::Clip::load(clipAddress);
        fm::Object* figure = fm::Model::load(modelAddress)->spawn(nullptr, true);
        auto* sun = fm::Scene::current().create("sun")->add<fm::Light>();
        sun->kind = fm::LightKind::Sun;
        sun->object().setEulerAngles({40, 200, 0});
        fm::Camera* views[] = {viewFrom({0, 0.15f, 1}), viewFrom({1, 0.15f, 0})};

        fm::Skeleton skeleton = fm::Skeleton::fromParts(*figure);
        std::vector<int> bones = clip->bind(skeleton);
        fm::Image strip(frames * kCell, 2 * kCell + kLabel, {246, 234, 208, 255});
        double previous = -1e-9;
        for (int i = 0; i < frames; ++i) {
            double time = clip->length * i / (clip->loop ? frames : frames - 1);
            fm::Pose pose = skeleton.bindPose();
            clip->sample(clip->localTime(time), bones, pose);
            skeleton.apply(pose);
            for (int v = 0; v < 2; ++v) {
                fm::Renderer::renderCamera(*views[v]);
                strip.paste(views[v]->target->read(), i * kCell, v * kCell);
            }
            std::string label =
                "f" + std::to_string(static_cast<int>(time * 60 + 0.5)) + eventsUpTo(*clip, previous, time);
            fm::drawLabel(strip, i * kCell + 6, 2 * kCell + 6, label, {43, 35, 32, 255}, 2);
            previous = time;
        }
        fm::saveImage(strip, output);
        std::printf("%s: %d frames of %.2f s: %s\n", clipAddress.c_str(), frames, clip->length, output.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fm::Engine::shutdown();
        return 1;
    }
    fm::Engine::shutdown();
    return 0;
}
