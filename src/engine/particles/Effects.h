#pragma once
// Effects: the shared emitters, one per effect, that the game moves and fires: "a puff here, ten
// chips there". Each lives on its own object of the scene, made on first use, so changes made in play
// end with the scene. Earlier particles stay where they were born, so one emitter serves every place.
#include "engine/math/Vec.h"

#include <string_view>

namespace fm {

class ParticleSystem;

class Effects {
public:
    /// The shared emitter of an effect, by name or by number; created on first use. Faults name an
    /// unknown effect.
    static ParticleSystem& shared(std::string_view name);
    static ParticleSystem& shared(int id);
    /// Moves the shared emitter to `position` (and `rotation`) and emits `count` particles.
    static void emitAt(std::string_view name, vec3 position, int count);
    static void emitAt(int id, vec3 position, int count);
    static void emitAt(int id, vec3 position, quat rotation, int count);
    /// Live particles over every system.
    static int liveCount();
};

} // namespace fm
