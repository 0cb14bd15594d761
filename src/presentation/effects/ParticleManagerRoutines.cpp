// The particle service's effects that last a while: big splashes in steps, teleport sparkles at both
// ends for two seconds, and the stars over a stunned creature.
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "presentation/effects/ParticleManager.h"

namespace fm {

void ParticleManager::bigSplash(const Object& splashPos, int emitAmount, float height) {
    vec3 p = splashPos.position();
    startRoutine(bigSplashRoutine(p.x, p.z, emitAmount, height));
}

Routine ParticleManager::bigSplashRoutine(float x, float z, int n, float height) {
    vec3 at{x, height, z};
    while (n >= 1) {
        bigSplashPart->object().setPosition(at);
        bigSplashPart->emit(2);
        waterMist->object().setPosition(at);
        waterMist->emit(5);
        waterWakePart(at, 4);
        co_await seconds(0.01);
        --n;
    }
}

void ParticleManager::startTeleportParticles(ivec2 startPos, ivec2 teleportToPos) {
    auto world = [](ivec2 tile) { return vec3(tile.x * 2 + 1, tileHeight(tile.x, tile.y) + 0.61f, tile.y * 2 + 1.5f); };
    startRoutine(teleportRoutine(world(startPos), world(teleportToPos)));
}

Routine ParticleManager::teleportRoutine(vec3 from, vec3 to) {
    for (float timer = 0; timer < 2; timer += Time::delta()) {
        emitParticleAtPosition(teleportParticles, from, 5);
        emitParticleAtPosition(teleportParticles, to, 5);
        co_await nextFrame();
    }
}

void ParticleManager::spawnStunnedParticle(Object& belongsTo, Object* headPos, std::function<bool()> stillStunned) {
    Object* follow = headPos ? headPos : &belongsTo;
    vec3 offset = headPos ? vec3(0, 1, 0) : vec3(0, 2.5f, 0);
    Object* stars = Scene::current().create("Stunned stars");
    auto* system = stars->add<ParticleSystem>();
    system->setEffect(stunnedStars->settings());
    system->play();
    startRoutine(stunnedRoutine(stars, follow, offset, std::move(stillStunned)));
}

/// The stars go with the stun, and with the creature if it is removed while still stunned.
Routine ParticleManager::stunnedRoutine(Ref<Object> stars, Ref<Object> follow, vec3 offset,
                                        std::function<bool()> stillStunned) {
    while (true) {
        if (!stars) co_return;
        if (!follow || !stillStunned()) {
            stars->destroy();
            co_return;
        }
        stars->setPosition(follow->position() + offset);
        co_await nextFrame();
    }
}

} // namespace fm
