/*
 * Keeps a pool of world-space particles, placing each new one from the effect's shape and the
 * emitter's pose at birth. A step first ages and moves the live particles, then turns elapsed time
 * and distance travelled into a whole number of births. Unless an effect was set directly, it is
 * looked up by name and copied in on first need, so emitting, playing and changing settings load
 * it first. Enabled systems sit in a shared list of raw pointers, which disabling and destruction
 * must clear.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Fault.h"
#include "engine/math/Maths.h"
#include "engine/particles/Effects.h"
#include "engine/particles/ParticleMaterials.h"
#include "engine/scene/Registry.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(ParticleSystem)

namespace {
std::vector<ParticleSystem*>& runningList() {
    // Never destroyed: objects kept across loads may outlive every other static at exit.
    static auto* list = new std::vector<ParticleSystem*>;
    return *list;
}
// Gives each system a different start for its random sequence. The low bit is forced on because
// the xorshift in draw would stay at zero forever from a zero state.
std::uint32_t nextSeed() {
    static std::uint32_t seed = 0x2545f491u;
    seed = seed * 1664525u + 1013904223u;
    return seed | 1u;
}
} // namespace

ParticleSystem::ParticleSystem() : random_(nextSeed()) {}
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other), effectName(other.effectName), visible(other.visible), effect_(other.effect_),
      loaded_(other.loaded_), random_(nextSeed()) {}
ParticleSystem::~ParticleSystem() { std::erase(runningList(), this); }

const std::vector<ParticleSystem*>& ParticleSystem::running() { return runningList(); }

void ParticleSystem::onEnable() {
    if (std::find(runningList().begin(), runningList().end(), this) == runningList().end())
        runningList().push_back(this);
    // A trail starts afresh where the object reappears, with no streak from where it vanished.
    if (started_ && effect_.ratePerUnit > 0) clear();
    // Travel is measured from here, so the distance covered while disabled emits nothing.
    lastPosition_ = object().position();
    distanceCarry_ = 0;
    started_ = true;
}
void ParticleSystem::onDisable() { std::erase(runningList(), this); }

void ParticleSystem::ensureEffect() {
    if (loaded_ || effectName.empty()) return;
    const Effect* e = EffectLibrary::find(effectName);
    if (!e) fail("no particle effect named \"{}\" in effects/", effectName);
    setEffect(*e);
}

void ParticleSystem::setEffect(const Effect& effect) {
    effect_ = effect;
    effectName = effect.name;
    // Only the first load can start playback; a later effect change keeps the current playing or
    // stopped state, and live particles stay.
    if (!loaded_ && effect_.playOnStart) playing_ = true;
    loaded_ = true;
    if (particles_.capacity() < static_cast<std::size_t>(effect_.maxParticles))
        particles_.reserve(effect_.maxParticles);
}

Effect& ParticleSystem::settings() {
    ensureEffect();
    return effect_;
}

void ParticleSystem::play() { ensureEffect(), playing_ = true; }
void ParticleSystem::stop() { playing_ = false; }
void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::setMaterial(std::string name) {
    if (!findParticleMaterial(name)) fail("no particle material named \"{}\"", name);
    // settings() loads the named effect first; a load after this assignment would overwrite the
    // material.
    settings().material = std::move(name);
}

void ParticleSystem::setEmissionMesh(std::vector<vec3> triangles) {
    if (triangles.empty() || triangles.size() % 3) fail("an emission mesh needs triangles, three corners each");
    Effect& e = settings();
    e.shape.kind = ShapeKind::Mesh;
    e.shape.triangles = std::move(triangles);
}

float ParticleSystem::draw(Range r) {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so unit runs from 0 to 1
    // with both ends possible.
    float unit = static_cast<float>(random_ >> 8) / 16777215.0f;
    return r.min + (r.max - r.min) * unit;
}

vec3 ParticleSystem::draw(vec3 min, vec3 max) {
    // Separate statements fix the order of the draws; as constructor arguments their order would
    // be unspecified.
    float x = draw(Range{min.x, max.x});
    float y = draw(Range{min.y, max.y});
    float z = draw(Range{min.z, max.z});
    return {x, y, z};
}

void ParticleSystem::emit(int count) {
    ensureEffect();
    const mat4& pose = object().localToWorld();
    vec3 forward = object().forward();
    float heading = std::atan2(forward.x, forward.z);
    meshAreas_.clear();
    if (effect_.shape.kind == ShapeKind::Mesh) {
        const auto& t = effect_.shape.triangles;
        float total = 0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
            meshAreas_.push_back(total += glm::length(glm::cross(t[i + 1] - t[i], t[i + 2] - t[i])));
    }
    for (int i = 0; i < count; ++i) spawn(pose, heading);
}

void ParticleSystem::spawn(const mat4& pose, float heading) {
    if (static_cast<int>(particles_.size()) >= effect_.maxParticles) return;
    vec3 where, direction;
    shapePoint(where, direction);
    Particle p;
    p.position = vec3(pose * vec4(where * effect_.shape.scale, 1));
    // The zero w keeps the emitter's translation out of the direction, and normalizing removes its
    // scale from the speed.
    vec3 outward = math::normalized(vec3(pose * vec4(direction, 0)));
    float speed = draw(effect_.speed);
    p.velocity = outward * speed + draw(effect_.velocityMin, effect_.velocityMax);
    p.life = std::max(draw(effect_.lifetime), 1e-3f);
    p.size = draw(effect_.size);
    p.rotation = draw(effect_.rotation) * math::kDeg2Rad + (effect_.alignToEmitter ? heading : 0);
    p.spin = draw(effect_.spin) * math::kDeg2Rad;
    float mix = draw(Range{0, 1});
    p.tint = effect_.tintA + (effect_.tintB - effect_.tintA) * mix;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float seconds) {
    if (!loaded_) ensureEffect();
    // Ageing and motion; the dead are swapped out.
    const vec3 fall{0, -effect_.gravity * seconds, 0};
    // Clamped so strong drag stops a particle rather than reversing it: drag 5 over 0.5 s gives 0,
    // not -1.5.
    const float keep = std::max(0.0f, 1 - effect_.drag * seconds);
    static std::vector<vec3> landings;
    landings.clear();
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * seconds;
        p.rotation += p.spin * seconds;
        bool dead = p.age >= p.life;
        if (!dead && effect_.collide && p.position.y < effect_.groundHeight) {
            p.position.y = effect_.groundHeight;
            // Bounce scales all three axes: at 0.5, velocity (2, -4, 0) becomes (1, 2, 0).
            p.velocity = vec3(p.velocity.x, -p.velocity.y, p.velocity.z) * effect_.bounce;
            dead = effect_.bounce <= 0;
            if (dead && !effect_.landing.empty()) landings.push_back(p.position);
        }
        if (dead) {
            // The last particle fills the gap and i stays put, so the moved one is still stepped
            // in this pass. Particle order is not kept.
            p = particles_.back();
            particles_.pop_back();
        } else {
            ++i;
        }
    }
    for (vec3 at : landings) Effects::emitAt(effect_.landing, at, 1);
    // Emission over time and over distance.
    vec3 now = object().position();
    float moved = glm::distance(now, lastPosition_);
    // Updated even while stopped, so playing again does not emit for the distance moved in
    // between.
    lastPosition_ = now;
    if (!playing_) return;
    // A jump too far to measure is no travel; and one step never emits more than the system holds.
    if (!std::isfinite(moved)) moved = 0;
    // Fractions carry over between steps: rate 30 at 1/60 s adds 0.5, giving one particle every
    // second step.
    rateCarry_ += effect_.rate * seconds;
    if (effect_.ratePerUnit > 0) distanceCarry_ += effect_.ratePerUnit * moved;
    const float due = std::floor(rateCarry_) + std::floor(distanceCarry_);
    rateCarry_ -= std::floor(rateCarry_);
    distanceCarry_ -= std::floor(distanceCarry_);
    // The limit is applied as a float, before a huge value could overflow the int. Births above it
    // are dropped, since the carries have already given up their whole parts.
    const int count = static_cast<int>(std::min(due, static_cast<float>(std::max(effect_.maxParticles, 0))));
    if (count > 0) emit(count);
}

} // namespace fm
