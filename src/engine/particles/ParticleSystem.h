#pragma once
// ParticleSystem: an emitter of one effect. Particles live in world space: move the emitter, emit,
// move it again, and the earlier particles stay where they were born. It emits at its rate while
// playing, per unit moved (trails and tyre marks, which restart when the object is activated
// again), and on demand with emit(n). The whole system draws as one batch of camera-facing quads.
#include "engine/particles/Effect.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

struct Particle {
    vec3 position{0}, velocity{0};
    vec4 tint{1};
    float age = 0, life = 1, size = 1, rotation = 0, spin = 0;
};

class ParticleSystem : public Behaviour {
public:
    /// The effect's name in data/effects ("dust_puff"); read when the system first runs.
    std::string effectName;
    /// Drawn at all; a hidden system still simulates.
    bool visible = true;
    FIELDS(effectName, visible)

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    /// Uses this effect from now on (a copy: later changes stay local to this system).
    void setEffect(const Effect& effect);
    /// The running settings: shape, rates, sizes and the rest may be changed at any time.
    Effect& settings();
    const Effect& settings() const { return effect_; }

    /// Emits `count` particles at the emitter's current pose, at once.
    void emit(int count);
    void play();
    /// Stops emitting; live particles finish their lives.
    void stop();
    bool emitting() const { return playing_; }
    /// Removes every live particle.
    void clear();
    int liveCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Swaps the look at run time; unknown names are a fault naming the material.
    void setMaterial(std::string name);
    /// Mesh-shaped emission: triangles (three corners each) in the emitter's space.
    void setEmissionMesh(std::vector<vec3> triangles);

    /// Engine: ages, moves and emits for `seconds`.
    void simulate(float seconds);
    static const std::vector<ParticleSystem*>& running();

    void onEnable() override;
    void onDisable() override;

private:
    void ensureEffect();
    void spawn(const mat4& pose, float heading);
    float draw(Range r);
    vec3 draw(vec3 min, vec3 max);
    void shapePoint(vec3& where, vec3& direction);

    Effect effect_;
    bool loaded_ = false, playing_ = false, started_ = false;
    std::vector<Particle> particles_;
    /// Running totals of the mesh shape's triangle areas, rebuilt at each emit.
    std::vector<float> meshAreas_;
    float rateCarry_ = 0, distanceCarry_ = 0;
    vec3 lastPosition_{0};
    std::uint32_t random_;
};

} // namespace fm
