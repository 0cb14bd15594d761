#include "tools/fishing/BobberScript.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace fm {

REGISTER_BEHAVIOUR(BobberScript)
REGISTER_BEHAVIOUR(LimitBobberDummy)

namespace {
std::vector<BobberScript*>& bobbers() {
    static std::vector<BobberScript*> list;
    return list;
}

/// Height of the water's surface, where bite rings spread.
constexpr float kSurface = 0.61f;

void playNamed(std::string_view name, vec3 at) {
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* s = sounds->find(name)) sounds->playASoundAtPoint(s, at);
}
} // namespace

const std::vector<BobberScript*>& BobberScript::all() { return bobbers(); }

void BobberScript::onEnable() { bobbers().push_back(this); }

void BobberScript::onDisable() { std::erase(bobbers(), this); }

void BobberScript::bobberLandInWater() {
    const vec3 at = object().position();
    if (ParticleManager* particles = ParticleManager::manage) particles->waterSplash(at, 3);
    playNamed(waterBloop, at);
}

void BobberScript::bobberSmallBloop() {
    const vec3 at = object().position();
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.fishBite)
        sounds->playASoundAtPoint(sounds->sounds.fishBite.get(), at);
    if (ParticleManager* particles = ParticleManager::manage) particles->waterSplash(vec3(at.x, kSurface, at.z), 10);
    startRoutine(splashDelay());
}

Routine BobberScript::splashDelay() {
    co_await seconds(0.02);
    const vec3 at = object().position();
    if (ParticleManager* particles = ParticleManager::manage) particles->waterSplash(vec3(at.x, kSurface, at.z), 10);
}

void BobberScript::bobberFakeBloop() {
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.fishFakeBite)
        sounds->playASoundAtPoint(sounds->sounds.fishFakeBite.get(), object().position());
}

bool BobberScript::onAnimationEvent(std::string_view name, int) {
    if (name == "bobberLandInWater")
        bobberLandInWater();
    else if (name == "bobberSmallBloop")
        bobberSmallBloop();
    else if (name == "bobberFakeBloop")
        bobberFakeBloop();
    else
        return name == "fishIsBiting" || name == "fishStopBiting";
    return true;
}

void LimitBobberDummy::onLateFrame() {
    // The dummy swings on its own short line: it falls, and the line holds it within reach of the tip.
    if (!rodsEnd) return;
    const float dt = Time::delta();
    const vec3 tip = rodsEnd->position();
    vec3 at = object().position();
    // Left far behind (the holder was moved at once), it comes back to the tip at rest, still on the
    // side where it hung, rather than swinging in from afar.
    if (glm::length(at - tip) > 20) velocity_ = vec3(0);
    velocity_ += vec3(0, -9.81f, 0) * dt;
    velocity_ *= std::clamp(1 - 2.5f * dt, 0.0f, 1.0f);
    at += velocity_ * dt;
    const vec3 way = at - tip;
    const float length = glm::length(way);
    if (length > reach && length > 1e-5f) {
        const vec3 out = way / length;
        at = tip + out * reach;
        velocity_ -= out * std::max(0.0f, glm::dot(velocity_, out));
    }
    object().setPosition(at);
}

} // namespace fm
