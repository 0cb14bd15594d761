#include "animals/AnimalEyes.h"

#include "animals/AnimalAISleep.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"

#include <array>
#include <cmath>
#include <span>

namespace fm {

namespace {
using Look = AnimalEyes::Look;
struct Step {
    Look look;
    int frames;
};
// Waking eyes open in three steps; a blink shuts quickly, holds, and opens a little slower.
constexpr std::array<Step, 3> kOpening{{{Look::Closed, 3}, {Look::Closing2, 3}, {Look::Closing1, 3}}};
constexpr std::array<Step, 6> kBlink{{{Look::Open, 1},
                                      {Look::Closing1, 2},
                                      {Look::Closing2, 2},
                                      {Look::Closed, 9},
                                      {Look::Closing2, 3},
                                      {Look::Closing1, 3}}};
constexpr int framesIn(std::span<const Step> steps) {
    int n = 0;
    for (const Step& s : steps) n += s.frames;
    return n;
}
constexpr int kOpeningFrames = framesIn(kOpening);
constexpr int kBlinkFrames = framesIn(kBlink);

Look lookAt(std::span<const Step> steps, int frame) {
    for (const Step& s : steps) {
        if (frame < s.frames) return s.look;
        frame -= s.frames;
    }
    return Look::Open;
}
} // namespace

std::int32_t AnimalEyes::nextSeed() {
    // Each pair of eyes keeps its own rhythm, so a herd never blinks as one.
    static std::int32_t made = 0;
    return ++made * 7919;
}

vec2 AnimalEyes::squashFor(Look look) {
    switch (look) {
    case Look::Open:
        return {1, 1};
    case Look::Closing1:
        return {1, 0.65f};
    case Look::Closing2:
        return {1, 0.35f};
    case Look::Closed:
        return {1, 0.12f};
    case Look::Stunned:
        return {0.85f, 0.5f};
    case Look::Dead:
        return {1.45f, 0.06f};
    }
    return {1, 1};
}

bool AnimalEyes::findEyes() {
    if (eyes_) return true;
    // The model's parts are made with the creature; a kind whose model has no eyes simply shows none.
    if (searched_) return false;
    searched_ = true;
    Object* found = object().findDeep(eyePart);
    if (!found) return false;
    eyes_ = Ref<Object>(found);
    restRotation_ = found->localRotation();
    return true;
}

void AnimalEyes::onEnable() {
    sleep_ = Ref<AnimalAI_Sleep>(get<AnimalAI_Sleep>());
    damage_ = Ref<Damageable>(get<Damageable>());
    // A pooled creature comes back alive: its eyes open again, from the start of the cycle.
    dead_ = false;
    searched_ = false;
    eyes_ = {};
    restartBlink();
}

void AnimalEyes::restartBlink() {
    blinkFrame_ = 0;
    openFor_ = -1;
}

void AnimalEyes::deadEyes() {
    dead_ = true;
    show(Look::Dead);
}

void AnimalEyes::stepBlink(float dt) {
    // -1 marks the opening sequence; above 0 the eyes are open and counting down; at 0 a blink runs.
    if (openFor_ < 0) {
        show(lookAt(kOpening, blinkFrame_));
        if (++blinkFrame_ >= kOpeningFrames) openFor_ = blinkDraws_.range(3.f, 7.f), blinkFrame_ = 0;
        return;
    }
    if (openFor_ > 0) {
        show(Look::Open);
        openFor_ = std::max(0.f, openFor_ - dt);
        return;
    }
    show(lookAt(kBlink, blinkFrame_));
    if (++blinkFrame_ >= kBlinkFrames) openFor_ = blinkDraws_.range(3.f, 7.f), blinkFrame_ = 0;
}

void AnimalEyes::onLateFrame() {
    if (!findEyes()) return;
    const float dt = Time::delta();
    // A body that was already dead when this peer first saw it shows dead eyes too.
    if (dead_ || (damage_ && damage_->health.get() <= 0)) return show(Look::Dead);
    if (sleep_ && sleep_->checkIfSleeping()) {
        show(Look::Closed);
        restartBlink();
        return;
    }
    if (damage_ && damage_->stunned.get()) {
        wobble_ += dt;
        show(Look::Stunned);
        restartBlink();
        return;
    }
    wobble_ = 0;
    stepBlink(dt);
}

void AnimalEyes::show(Look look) {
    const bool wasStunned = look_ == Look::Stunned;
    look_ = look;
    if (!eyes_ && !findEyes()) return;
    const vec2 squash = squashFor(look);
    const vec3 scale = sideEyes ? vec3(1, squash.y, squash.x) : vec3(squash.x, squash.y, 1);
    if (eyes_->localScale() != scale) eyes_->setLocalScale(scale);
    // Dizzy eyes roll from side to side and sit level again after; other looks leave the turn alone,
    // so a limp body's eyes go where its head falls.
    if (look == Look::Stunned)
        eyes_->setLocalRotation(restRotation_ * glm::angleAxis(0.3f * std::sin(wobble_ * 11.f), vec3(0, 0, 1)));
    else if (wasStunned)
        eyes_->setLocalRotation(restRotation_);
}

REGISTER_BEHAVIOUR(AnimalEyes)

} // namespace fm
