// Item icons drawn from models: the model alone on the icon layer, framed to fit, lit by the scene's sun
// (or a stand-in when there is none), on a transparent background.
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace fm {
namespace {
constexpr int kIconLayer = 30;

bool sceneHasSun() {
    for (auto* l : Light::all())
        if (l->isActiveAndEnabled() && l->kind == LightKind::Sun && l->intensity > 0) return true;
    return false;
}

/// Removes the stand-ins at once, so that nothing of the icon shows in the frame being drawn.
void discard(Object* o) {
    if (!o) return;
    o->setActive(false);
    o->destroy();
}
} // namespace

bool renderModelIconInto(const Model& model, const std::shared_ptr<RenderTarget>& target, glm::vec3 viewAngles) {
    if (!Renderer::ready() || !model.mesh || !target) return false;
    Scene& scene = Scene::current();
    Object* root = scene.create("icon");
    Object* shown = model.spawn(root);
    Object* light = nullptr;
    if (!sceneHasSun()) {
        light = scene.create("icon light");
        auto* sun = light->add<Light>();
        sun->kind = LightKind::Sun;
        sun->shadows = false;
        light->setEulerAngles({50, 150, 0});
    }
    Bounds box = model.bounds();
    shown->setPosition(-box.centre());
    root->setLayer(kIconLayer, true);

    Object* eye = scene.create("icon camera");
    auto* camera = eye->add<Camera>();
    camera->fieldOfView = 30;
    camera->cullingMask = 1u << kIconLayer;
    camera->clearToSky = false;
    camera->clearColour = {0, 0, 0, 0};
    camera->postEffects = false;
    camera->onDemand = true;
    camera->target = target;
    float radius = std::max(glm::length(box.size()) * 0.5f, 0.01f);
    float distance = radius / std::sin(glm::radians(camera->fieldOfView * 0.5f)) * 1.02f;
    glm::quat turn = math::euler(viewAngles);
    eye->setPositionAndRotation(turn * glm::vec3(0, 0, -distance), turn);
    camera->nearClip = std::max(distance - radius * 2, 0.01f);
    camera->farClip = distance + radius * 2;

    Environment& env = Environment::current();
    // Icons are still pictures: no fog, no wind.
    bool fog = env.fog;
    float wind = env.windStrength;
    env.fog = false;
    env.windStrength = 0;
    camera->render();
    env.fog = fog;
    env.windStrength = wind;
    discard(eye);
    discard(root);
    discard(light);
    return true;
}

Image renderModelIcon(const Model& model, int size, glm::vec3 viewAngles) {
    auto target = std::make_shared<RenderTarget>(size, size);
    if (!renderModelIconInto(model, target, viewAngles)) return {};
    return target->read();
}

} // namespace fm
