/*
 * Hands out one emitter per effect, creating it in the current scene when it is first asked for.
 * The emitAt calls look up the effect, fetch its emitter, move that emitter's object and then fire
 * it. The emitters are remembered in one map shared by name and number lookups, so both routes to
 * an effect reach the same system.
 */
#include "engine/particles/Effects.h"

#include "engine/core/Fault.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <map>

namespace fm {

namespace {
// Keyed by the effect's address, which works because the library never moves or frees its effects.
std::map<const Effect*, Ref<ParticleSystem>>& emitters() {
    static std::map<const Effect*, Ref<ParticleSystem>> map;
    return map;
}

ParticleSystem& emitterFor(const Effect& effect) {
    // A new key gets an empty Ref. Holding it by reference lets the system made below go into the
    // same slot.
    Ref<ParticleSystem>& ref = emitters()[&effect];
    if (!ref.get()) {
        Scene& scene = Scene::current();
        // Belongs to the scene: a new scene starts every shared emitter afresh from its data.
        Object* o = scene.create("Effect " + effect.name);
        ParticleSystem* system = o->add<ParticleSystem>();
        system->setEffect(effect);
        // A shared emitter fires only when told to, even for effects that play on their own.
        system->stop();
        ref = system;
    }
    return *ref;
}
} // namespace

ParticleSystem& Effects::shared(std::string_view name) {
    const Effect* e = EffectLibrary::find(name);
    if (!e) fail("no particle effect named \"{}\" in effects/", name);
    return emitterFor(*e);
}

ParticleSystem& Effects::shared(int id) {
    const Effect* e = EffectLibrary::find(id);
    if (!e) fail("no particle effect number {} in effects/", id);
    return emitterFor(*e);
}

void Effects::emitAt(std::string_view name, vec3 position, int count) {
    ParticleSystem& s = shared(name);
    // The move must come before emit(), as the particles are born where the emitter stands at that
    // moment.
    s.object().setPosition(position);
    s.emit(count);
}

// Rotation is left alone, so the emitter keeps the one it has, perhaps from an earlier call that
// set it.
void Effects::emitAt(int id, vec3 position, int count) {
    ParticleSystem& s = shared(id);
    s.object().setPosition(position);
    s.emit(count);
}

void Effects::emitAt(int id, vec3 position, quat rotation, int count) {
    ParticleSystem& s = shared(id);
    s.object().setPositionAndRotation(position, rotation);
    s.emit(count);
}

int Effects::liveCount() {
    int n = 0;
    // Goes through the running systems, not the map above, so emitters the game made itself count
    // too.
    for (auto* s : ParticleSystem::running()) n += s->liveCount();
    return n;
}

} // namespace fm
