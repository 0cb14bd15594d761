// The evening shows of the festivals: Island Day's fireworks and Sky Fest's aurora. Both are local to
// each peer and ride with the camera rig, so they stand over the town wherever the player looks from.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/particles/Effects.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/SeeThrough.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "presentation/audio/SoundManager.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/events/PaperLantern.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(EventFireworks)
REGISTER_BEHAVIOUR(SkyAurora)

namespace {
bool underground() { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround.get(); }

} // namespace

void EventFireworks::onEnable() {
    if (!flash_) {
        Object* bulb = Scene::current().create("Fireworks flash", &object());
        auto* light = bulb->add<Light>();
        light->kind = LightKind::Point;
        light->range = 400;
        light->intensity = 0;
        light->shadows = false;
        flash_ = light;
    }
    startRoutine(launches(), "launches");
}

Routine EventFireworks::launches() {
    float countdown = 0;
    for (;;) {
        if (!underground()) {
            if (countdown <= 0) {
                // Each rocket goes up from a point well ahead of the camera rig, over the town the view
                // faces, and bursts high above it.
                object().setLocalPosition(vec3(0, 0, static_cast<float>(Random::range(120, 220))));
                const vec3 launch = object().position();
                Effects::emitAt(rocketEffect, launch, 1);
                startRoutine(bangAndFlash(launch + vec3(0, rocketClimb, 0)));
                countdown = Random::range(1.0f, 5.0f);
            } else {
                countdown -= Time::delta();
            }
        }
        co_await nextFrame();
    }
}

Routine EventFireworks::bangAndFlash(vec3 burstAt) {
    co_await seconds(fireworksWaitBeforeExplode);
    if (!burstEffects.empty())
        Effects::emitAt(burstEffects[static_cast<std::size_t>(Random::range(0, static_cast<int>(burstEffects.size())))],
                        burstAt, 160);
    if (SoundManager* sounds = SoundManager::Instance) {
        const Camera* camera = Camera::main();
        if (ASound* bang = sounds->find(fireworksSound))
            sounds->playASoundAtPoint(bang, camera ? camera->object().position() : burstAt, 1, 1);
    }
    Light* light = flash_.get();
    if (!light) co_return;
    light->object().setPosition(burstAt);
    light->intensity = 0;
    if (!lightFlashColours.empty())
        light->colour =
            lightFlashColours[static_cast<std::size_t>(Random::range(0, static_cast<int>(lightFlashColours.size())))];
    // The flash swells for half a second and fades over the next.
    for (float timer = 0; timer < 0.5f; timer += Time::delta()) {
        if (!flash_) co_return;
        light->intensity = std::clamp(2 * timer, 0.0f, 1.0f) * 0.25f;
        co_await nextFrame();
    }
    light->intensity = 0.25f;
    for (float timer = 0; timer < 1;) {
        co_await nextFrame();
        if (!flash_) co_return;
        timer += Time::delta();
        if (timer < 1) light->intensity = 0.25f - std::clamp(timer, 0.0f, 1.0f) * 0.25f;
    }
    light->intensity = 0;
}

// --- Sky Fest's aurora

void SkyAurora::onStart() {
    auto shape = Model::load(model);
    if (!shape) return;
    curtain_ = shape->spawn(&object());
    curtain_->name = "Aurora curtain";
    look_ = seeThroughMaterial("Aurora", {1, 1, 1, 0});
    if (auto* r = curtain_->get<MeshRenderer>()) r->setAllMaterials(look_);
    curtain_->setActive(false);
}

void SkyAurora::onLateFrame() {
    Object* curtain = curtain_.get();
    const Camera* camera = Camera::main();
    if (!curtain || !look_) return;
    const bool shown = alpha > 0.005f && camera;
    if (shown != curtain->activeSelf()) curtain->setActive(shown);
    if (!shown) return;
    if (look_->mainColour().w != alpha) look_->setMainColour({1, 1, 1, alpha});
    // Seen from above, the curtain hangs over the far half of the view, leaning back by the camera's pitch.
    const vec3 eye = camera->object().position();
    vec3 look = camera->object().forward();
    const float pitch = std::asin(std::clamp(-look.y, -1.0f, 1.0f)) / math::kDeg2Rad;
    look.y = 0;
    const float flat = glm::length(look);
    const vec3 out = flat > 1e-5f ? look / flat : vec3(0, 0, 1);
    const float yaw = std::atan2(out.x, out.z) / math::kDeg2Rad;
    curtain->setPosition(vec3(eye.x, eye.y - height, eye.z) + out * distance);
    curtain->setEulerAngles({-pitch, yaw, 0});
    curtain->setLocalScale(vec3(scale));
}

} // namespace fm
