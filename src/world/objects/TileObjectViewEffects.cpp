// What a hit, a death and a placing look like on the peer that shows them: sounds, particles, a shake
// that settles on a spring, a squash and the grow-in of a newly placed thing.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {
// Rows that name no effect of their own use their material's (effects table numbers).
constexpr int kLeafBurst = 1, kWoodChips = 2, kStoneChips = 5, kRockDust = 9;

// Null when there is no world, and callers then leave without any effect.
const TileObjectSettings* rulesOf(const TileObjectView& view) {
    const auto* world = WorldManager::instance();
    return world ? world->settingsOf(view.tileObjectId) : nullptr;
}
bool isWoody(const TileObjectSettings& r) { return r.isWood || r.isHardWood; }
bool isStony(const TileObjectSettings& r) { return r.isStone || r.isHardStone; }

// A row's own number wins and -1 means it names none. Wood is asked before stone, so a row flagged
// as both throws wood chips.
int hitEffect(const TileObjectSettings& r) {
    if (r.damageParticle != -1) return r.damageParticle;
    return isWoody(r) ? kWoodChips : isStony(r) ? kStoneChips : kLeafBurst;
}
int deathEffect(const TileObjectSettings& r) {
    if (r.deathParticle != -1) return r.deathParticle;
    return isStony(r) ? kRockDust : kLeafBurst;
}

// A number outside the effects table is dropped here, so callers pass what the row holds
// unchecked.
void emit(int effect, vec3 at, int amount) {
    auto* particles = ParticleManager::manage;
    if (!particles || effect < 0 || effect >= static_cast<int>(particles->allParts.size())) return;
    particles->emitParticleAtPosition(particles->allParts[static_cast<std::size_t>(effect)], at, amount);
}

void play(const std::string& sound, vec3 at) {
    auto* sounds = SoundManager::Instance;
    if (!sounds || sound.empty()) return;
    if (ASound* found = sounds->find(sound)) sounds->playASoundAtPoint(found, at);
}

/// A whole-number shake of -2, -1 or 1 degrees.
int drawShake() {
    // Zero is drawn again, because an axis that starts at zero with no velocity would never move.
    int shake = 0;
    while (shake == 0) shake = Random::range(-2, 2);
    return shake;
}
} // namespace

void TileObjectView::damage(bool damageWithSound, bool damageParticleOn) {
    const auto* rules = rulesOf(*this);
    if (!rules) return;
    const vec3 at = object().position();
    if (damageWithSound)
        play(!rules->damageSound.empty() ? rules->damageSound : isStony(*rules) ? "stone_hit" : "chop", at);
    const Camera* camera = Camera::main();
    // Squared distances are compared, so 2500 means 50 units: a camera 30 off along one axis and
    // 40 along another is exactly at the limit and no longer near.
    const bool near = camera && glm::dot(camera->object().position() - at, camera->object().position() - at) < 2500.0f;
    if (near && object().activeInHierarchy()) {
        // A hit during a running shake or squash does not restart it. The two have separate flags,
        // since one writes only rotation and the other only scale.
        if (!damageAnimPlaying) startRoutine(damageNoAnim(), "shake");
        if (!bounceAnimPlaying) {
            const float amount = rules->isGrass ? 0.03f : isWoody(*rules) || isStony(*rules) ? 0.01f : 0.02f;
            startRoutine(damageBounce(amount), "squash");
        }
    }
    if (!damageParticleOn) return;
    const int amount = std::max(rules->particlesPerPositon, 1);
    if (damageParticlePositions.empty()) emit(hitEffect(*rules), at + vec3(0, 1, 0), amount);
    // An emptied reference is skipped, and the fallback above the object's position serves only an
    // empty list.
    for (const Ref<Object>& point : damageParticlePositions)
        if (point) emit(hitEffect(*rules), point->position(), amount);
}

void TileObjectView::onDeath() {
    const auto* rules = rulesOf(*this);
    if (!rules) return;
    const vec3 at = object().position();
    if (particlePositions.empty()) emit(deathEffect(*rules), at + vec3(0, 0.5f, 0), rules->particlesPerPositon);
    for (const Ref<Object>& point : particlePositions)
        if (point) emit(deathEffect(*rules), point->position(), rules->particlesPerPositon);
    // Only woody things taller than 2 fall back to the tree's sound; for others the name stays
    // empty and play does nothing.
    play(!rules->deathSound.empty() ? rules->deathSound : isWoody(*rules) && rules->height > 2 ? "tree_fall" : "", at);
}

void TileObjectView::placeDown() {
    // The grow-in shares its flag with the squash because both write the local scale; whichever
    // runs first keeps the other from starting.
    if (!bounceAnimPlaying && object().activeInHierarchy()) startRoutine(animateAppear(), "appear");
}

// The velocity is updated first and the new one moves the shake. With a fixed step of 0.02 the
// damping is 0.95, so a shake of 2 at rest gets velocity -2 and becomes 1.96. Inputs come by
// value, so a caller may pass the same variables as outputs.
void TileObjectView::calcSpring(float shake, float velocity, float& outShake, float& outVelocity) {
    const float dt = Time::fixedDelta();
    const float damping = std::max(0.0f, 1.0f - 0.05f * 50.0f * dt);
    outVelocity = -shake * dt * 50.0f + damping * velocity;
    outShake = shake + dt * outVelocity;
    // Snaps to exact zero once both are tiny; damageNoAnim compares with zero to know that the
    // spring has settled.
    if (std::abs(outShake) < 0.01f && std::abs(outVelocity) < 0.01f) outShake = outVelocity = 0;
}

// Each frame turns the view part of the way towards the spring's present angles, then moves the
// spring on by one step. The flag is also the loop's condition, so clearing it from outside, as
// onDisable does, ends the shake.
Routine TileObjectView::damageNoAnim() {
    float shakeX = static_cast<float>(drawShake());
    const float firstY = static_cast<float>(drawShake());
    float shakeY = firstY, velocityX = 0, velocityY = 0;
    damageAnimPlaying = true;
    quat shaken{1, 0, 0, 0};
    while (damageAnimPlaying) {
        // A frame of 0.02 seconds or longer goes the whole way to the target, one of 0.01 half the
        // way.
        const float blend = std::min(Time::delta() * 50.0f, 1.0f);
        shaken = glm::normalize(glm::lerp(shaken, math::euler(shakeX, 0, shakeY), blend));
        object().setLocalRotation(restRotation_ * shaken);
        co_await nextFrame();
        if (shakeX == 0 && shakeY == 0 && velocityX == 0 && velocityY == 0) {
            if (std::abs(shaken.x) < 0.15f && std::abs(shaken.z) < 0.15f) {
                // Writes the exact rest turn, so no leftover tilt stays or adds up over many hits.
                object().setLocalRotation(restRotation_);
                damageAnimPlaying = false;
            }
        } else {
            calcSpring(shakeX, velocityX, shakeX, velocityX);
            calcSpring(shakeY, velocityY, shakeY, velocityY);
        }
    }
}

Routine TileObjectView::damageBounce(float amount) {
    bounceAnimPlaying = true;
    // Sign -1 shrinks and 1 swells, a little more across than upward: t 0.02 with -1 gives 0.978
    // across and 0.98 in height. It scales the rest size, so a view with its own drawn scale keeps
    // its proportions.
    const auto squash = [&](float t, float sign) {
        object().setLocalScale(restScale_ * vec3(1 + sign * 1.1f * t, 1 + sign * t, 1 + sign * 1.1f * t));
    };
    // Down quickly, back slowly, then up past rest and down again more slowly still.
    float t = 0;
    // The four loops share t, each starting where the last one stopped. For an amount of 0.02 they
    // take roughly 0.08, 0.1, 0.16 and 0.2 seconds.
    for (; t < amount; t += Time::delta() * 0.25f) {
        co_await nextFrame();
        squash(t, -1);
    }
    for (; t > 0; t -= Time::delta() / 5) {
        co_await nextFrame();
        squash(t, -1);
    }
    for (; t < amount; t += Time::delta() * 0.125f) {
        co_await nextFrame();
        squash(t, 1);
    }
    for (; t > 0; t -= Time::delta() / 10) {
        co_await nextFrame();
        squash(t, 1);
    }
    // The last step was drawn with t still above zero, so the rest scale is set outright.
    object().setLocalScale(restScale_);
    bounceAnimPlaying = false;
}

Routine TileObjectView::animateAppear() {
    bounceAnimPlaying = true;
    constexpr float duration = 0.25f;
    for (float journey = 0; journey <= duration;) {
        journey += Time::delta();
        const float t = std::clamp(journey / duration, 0.0f, 1.0f);
        // Across it overshoots a little before settling; upward it eases out.
        const float across = t + 0.15f * std::sin(t * 3.14159f), up = t * (2.0f - t);
        // Starts near a quarter of the width and a tenth of the height. Halfway, at t 0.5, it is
        // about 0.74 wide and 0.78 high, and at t 1 both reach the rest scale.
        object().setLocalScale(restScale_ * vec3(0.25f + 0.75f * across, 0.1f + 0.9f * up, 0.25f + 0.75f * across));
        co_await nextFrame();
    }
    object().setLocalScale(restScale_);
    bounceAnimPlaying = false;
}

void TileObjectView::onDisable() {
    // Hidden mid-shake or mid-squash, the view comes back at rest.
    if (damageAnimPlaying || bounceAnimPlaying) {
        object().setLocalRotation(restRotation_);
        object().setLocalScale(restScale_);
    }
    // A flag left set would keep damage and placeDown from starting their routines when the pooled
    // view is shown again.
    damageAnimPlaying = bounceAnimPlaying = false;
}

} // namespace fm
