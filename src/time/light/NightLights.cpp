/*
 * Runs the lamps and a few other lights that change by themselves. LightTurnsOnAtNight subscribes
 * to the sky's day and night change, swaps materials, and starts a fade for each light whose
 * target comes from that light's StopLightStack. fitLamp assembles such a lamp from its rules. The
 * remaining behaviours work alone, frame by frame: one switches a light by height, one passes two
 * lights to a material, and one pulses a glow.
 */
#include "time/light/NightLights.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "time/RealWorldTimeLight.h"
#include "time/light/SkyLighting.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>
#include <random>

namespace fm {
namespace {

// The lamps' own little generator: their delays are looks only, and must not move any shared sequence.
float lampRandom(float low, float high) {
    // The fixed seed gives the same sequence on each run, shared by all lamps.
    static std::mt19937 gen{0x1a3b5c7du};
    return std::uniform_real_distribution<float>(low, high)(gen);
}

bool inMine() { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround; }
bool isNight() { return SkyLighting::sky && SkyLighting::sky->isNightTime; }

} // namespace

// --- Lamps

// All point lights are lit per vertex by the renderer; there is nothing to switch at creation.
void LightTurnsOnAtNight::onCreate() {}

void LightTurnsOnAtNight::onEnable() { startRoutine(setUpLater(), "setUp"); }

Routine LightTurnsOnAtNight::setUpLater() {
    // The wait lets the code that added the lamp, such as fitLamp, fill in its lists first. The
    // lamp may have been disabled meanwhile, so its state is tested afterwards.
    co_await seconds(1);
    if (!isActiveAndEnabled() || !lightClockExists()) co_return;
    if (!isSetUp()) subscription_ = SkyLighting::sky->onDayNightChange.subscribe(this, [this] { turnOnLight(); });
    // Brightness must be read before turnOnLightsNoDelay, whose fades set it to 0. Once the lists
    // match in size they are kept, so a later enabling does not record a faded value. Empty lights
    // get entries too, which keeps the indexes aligned.
    if (lightStacks.size() < lightsToChange.size()) {
        originalInt.clear();
        lightStacks.clear();
        for (const auto& l : lightsToChange) {
            originalInt.push_back(l ? l->intensity : 0);
            lightStacks.emplace_back(l ? l->object().getInParents<StopLightStack>() : nullptr);
        }
    }
    turnOnLightsNoDelay();
    if (interiorOposite) {
        showRenderers(true);
        facingCheck_ = true;
    }
}

void LightTurnsOnAtNight::onDisable() {
    if (isSetUp() && SkyLighting::sky) SkyLighting::sky->onDayNightChange.unsubscribe(subscription_);
    subscription_ = 0;
    facingCheck_ = false;
}

void LightTurnsOnAtNight::turnOnLight() {
    if (!object().activeInHierarchy()) return;
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    // These cases switch at once; with sunset at 18, the last one applies from 19. Otherwise a
    // random delay of up to 1.8 seconds spreads the lamps out.
    if (interiorOposite || inMine() || (clock && clock->currentHour >= clock->getSunSetTime() + 1)) {
        turnOnLightsNoDelay();
        return;
    }
    // Drops a switch still waiting from an earlier change, so only one is pending.
    stopRoutines("switch");
    startRoutine(switchAfter(lampRandom(0, 1.8f)), "switch");
}

Routine LightTurnsOnAtNight::switchAfter(float delay) {
    co_await seconds(delay);
    turnOnLightsNoDelay();
}

void LightTurnsOnAtNight::turnOnLightsNoDelay() {
    // Underground counts as night at any hour.
    const bool day = !isNight() && !inMine();
    for (const auto& r : materialToChange) {
        if (!r || !r->isActiveAndEnabled()) continue;
        // interiorOposite swaps the looks: by day an ordinary lamp takes dayTimeMat and an
        // opposite one nightTimeMat.
        const auto& look = day != interiorOposite ? dayTimeMat : nightTimeMat;
        if (!look) continue;
        // Without a set number, the second slot is used when there is one, else the first. A
        // negative number leaves the renderer alone.
        const int slot = useMaterialNo ? materialNo : r->sharedMaterials.size() > 1 ? 1 : 0;
        if (slot < 0) continue;
        r->setMaterial(slot, look);
    }
    // Fades from an earlier switch would go on writing intensities beside the new ones.
    stopRoutines("fade");
    for (int i = 0; i < static_cast<int>(lightsToChange.size()); ++i) {
        Light* l = lightsToChange[i].get();
        if (!l) continue;
        if (interiorOposite) {
            l->setEnabled(false);
            continue;
        }
        l->setEnabled(!day);
        if ((!day || inMine()) && object().activeInHierarchy()) startRoutine(fadeIn(i), "fade");
    }
}

float LightTurnsOnAtNight::getDesiredInt(int lightId) const {
    if (lightId < 0) return 0;
    const auto i = static_cast<std::size_t>(lightId);
    // The stack's figure comes first because it allows for close neighbours; the recorded
    // intensity is the fallback.
    if (i < lightStacks.size() && lightStacks[i]) return lightStacks[i]->desiredIntensity;
    return i < originalInt.size() ? originalInt[i] : 0;
}

Routine LightTurnsOnAtNight::fadeIn(int i) {
    if (Light* l = lightsToChange[i].get()) l->intensity = 0;
    // Each light draws its own step length, so neighbouring lights do not brighten in unison.
    const float wait = lampRandom(0.85f, 1.1f);
    while (true) {
        co_await seconds(wait);
        // The light may be destroyed during a wait, so it is looked up again each time.
        Light* l = lightsToChange[i].get();
        if (!l) co_return;
        // Outside the sunset hour the fade ends after one wait and the full value is set below.
        // Within it brightness follows the minute: a target of 0.75 at minute 20 gives 0.25.
        // Passing this test also means the clock exists, which the next line relies on.
        if (!inSunsetHourOnSurface()) break;
        const float v = getDesiredInt(i) * math::clamp01(RealWorldTimeLight::time->currentMinute / 60.0f);
        if (l->intensity != v) l->intensity = v;
    }
    if (Light* l = lightsToChange[i].get()) l->intensity = getDesiredInt(i);
}

void LightTurnsOnAtNight::showRenderers(bool shown) {
    std::vector<MeshRenderer*> all;
    object().getAllInChildren(all, true);
    for (auto* r : all) r->setEnabled(shown);
    hidden_ = !shown;
}

// An interior window shows only from outside: it hides while the camera stands in front of its back.
void LightTurnsOnAtNight::onFrame() {
    if (!facingCheck_) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const vec3 toCamera = camera->object().position() - object().position();
    // A camera at the same spot gives no direction, and normalizing a zero vector would yield NaN.
    if (glm::dot(toCamera, toCamera) < 1e-8f) return;
    const float d = glm::dot(glm::normalize(toCamera), object().forward());
    // Only the sign of d matters. Comparing it with hidden_ means the renderers are walked when
    // the camera changes sides, not every frame.
    if (d > 0 && !hidden_)
        showRenderers(false);
    else if (d <= 0 && hidden_)
        showRenderers(true);
}

void LightTurnsOnAtNight::fitLamp(Object& shown, const LampRules& rules) {
    auto* lamp = shown.add<LightTurnsOnAtNight>();
    if (!rules.glass.empty()) {
        if (auto glass = Model::load(rules.glass)) {
            Object* part = glass->spawn(&shown);
            part->name = "Glass";
            if (auto* r = part->get<MeshRenderer>()) {
                lamp->materialToChange.emplace_back(r);
                lamp->dayTimeMat = glass->material;
                // One lit look per glass and glow, so lit lamps of a kind still draw together.
                static std::map<std::string, std::shared_ptr<Material>> litLooks;
                // This refers to the map's own entry, so a look made below is kept for later lamps
                // with the same key.
                auto& lit = litLooks[rules.glass + "#" + rules.glowColour];
                if (!lit) {
                    // The glow goes on a separate instance because glass->material itself serves
                    // as the day look.
                    lit = glass->material ? glass->material->instance() : std::make_shared<Material>();
                    lit->setColour("_Emission", vec4(srgbToLinear(hexColour(rules.glowColour)) * 0.9f, 1));
                }
                lamp->nightTimeMat = lit;
            }
        }
    }
    Object* bulb = Scene::current().create("Lamp light", &shown);
    bulb->setLocalPosition(rules.lightAt);
    auto* light = bulb->add<Light>();
    light->kind = LightKind::Point;
    light->colour = srgbToLinear(hexColour(rules.lightColour)) * rules.brightness;
    light->range = rules.range;
    light->shadows = false;
    light->setEnabled(false);
    auto* stack = bulb->add<StopLightStack>();
    stack->connectedLight = light;
    // The brightness without close neighbours, from which reevaluate works: 0.8 with two close
    // lights becomes 0.8 / (2 / 1.5) = 0.6.
    stack->origIntensity = rules.intensity;
    stack->lightRange = rules.range;
    lamp->lightsToChange.emplace_back(light);
}

// --- Interior lights

void TurnOffLightInside::onStart() {
    if (!myLight) myLight = get<Light>();
}

void TurnOffLightInside::onFrame() {
    // From the frame after creation on.
    if (!started_) {
        started_ = true;
        return;
    }
    if (!myLight) return;
    const bool inside = object().position().y <= -5;
    // Equality means the light is in the wrong state: at height -6 inside is true, so an enabled
    // light is switched off.
    if (myLight->enabled() == inside) myLight->setEnabled(!inside);
}

// --- A light pair for a material

void SynchronizeLights::onLateFrame() {
    auto* renderer = get<MeshRenderer>();
    if (!renderer) return;
    const Ref<Light>* lights[] = {&light0, &light1};
    for (int i = 0; i < 2; ++i) {
        const Light* l = lights[i]->get();
        // A missing light leaves its material values as they were.
        if (!l) continue;
        const vec3 dir = l->object().rotation() * vec3(0, 0, -1);
        Material& m = renderer->material(0);
        m.setVector(i == 0 ? "_LightDirection0" : "_LightDirection1", vec4(dir, 0));
        m.setColour(i == 0 ? "_MyLightColor0" : "_MyLightColor1", vec4(l->colour, 1));
    }
}

// --- Glowing creatures

void GlowBugLight::onEnable() {
    if (!myLight) myLight = get<Light>();
    if (myLight) myLight->intensity = 0;
    rising_ = true;
    hold_ = 0;
}

void GlowBugLight::onFrame() {
    if (!myLight) return;
    if (hold_ > 0) {
        --hold_;
        return;
    }
    // A frame of 0.02 seconds gives a step of 0.04; the clamp stops a long frame from overshooting
    // the aim.
    const float step = math::clamp01(2 * Time::delta());
    float& v = myLight->intensity;
    if (rising_) {
        // The approach slows near its aim, so maxLight must lie below 4.5, and minLight above
        // -0.5, for the glow to turn round.
        v = math::lerp(v, 4.5f, step);
        // The hold at either end lasts five frames, whatever their length.
        if (v >= maxLight) rising_ = false, hold_ = 5;
    } else {
        v = math::lerp(v, -0.5f, step);
        if (v <= minLight) rising_ = true, hold_ = 5;
    }
}

REGISTER_BEHAVIOUR(LightTurnsOnAtNight)
REGISTER_BEHAVIOUR(TurnOffLightInside)
REGISTER_BEHAVIOUR(SynchronizeLights)
REGISTER_BEHAVIOUR(GlowBugLight)

} // namespace fm
