/*
 * Lends characters extra jump height while the pad is on and takes the same amount back
 * afterwards. The trigger events change charsOnPad and the boost together, so the list shows who
 * still has a boost to return. padRoutine drives the stages, and trigger events are ignored while
 * padActive is false.
 */
#include "player/movement/PlayerBouncePad.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "player/CharMovement.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(PlayerBouncePad)

void PlayerBouncePad::onEnable() {
    if (myPart) myPart->settings().shape.radius = startSize;
    startRoutine(padRoutine(), "pad");
}

void PlayerBouncePad::onDestroy() { RemoveAllBuffs(); }

bool PlayerBouncePad::onPad(const CharMovement* character) const {
    return std::any_of(charsOnPad.begin(), charsOnPad.end(),
                       [&](const Ref<CharMovement>& c) { return c.get() == character; });
}

void PlayerBouncePad::onTriggerEnter(Collider& other) {
    if (!padActive) return;
    CharMovement* character = other.object().getInParents<CharMovement>();
    // A character with several colliders can enter more than once; the onPad check keeps it to one
    // boost.
    if (!character || onPad(character)) return;
    charsOnPad.emplace_back(character);
    GiveBuff(*character);
}

void PlayerBouncePad::onTriggerExit(Collider& other) {
    if (!padActive) return;
    CharMovement* character = other.object().getInParents<CharMovement>();
    if (!character || !onPad(character)) return;
    std::erase_if(charsOnPad, [&](const Ref<CharMovement>& c) { return c.get() == character; });
    RemoveBuff(*character);
}

// Emptying the list keeps the subtraction to once per character, although padRoutine calls this at
// switch-off and onDestroy calls it again.
void PlayerBouncePad::RemoveAllBuffs() {
    for (auto& character : charsOnPad)
        if (character) RemoveBuff(*character);
    charsOnPad.clear();
}

void PlayerBouncePad::GiveBuff(CharMovement& character) { character.jumpUpHeight += jumpBoost; }
void PlayerBouncePad::RemoveBuff(CharMovement& character) { character.jumpUpHeight -= jumpBoost; }

void PlayerBouncePad::setSize(float size) {
    if (myPart) myPart->settings().shape.radius = size;
    if (jumpCollider) jumpCollider->radius = size * 2;
}

void PlayerBouncePad::emitFor(float size) {
    if (myPart) myPart->emit(math::roundHalfEven(size * 100));
}

Routine PlayerBouncePad::padRoutine() {
    co_await nextFrame();
    // timer falls and size grows at 6.5 a second, so growth takes about 1 / 6.5 = 0.15 seconds and
    // carries size from 0.5 to about 1.5, slightly more when the last frame overshoots.
    float timer = 1, size = startSize;
    padActive = true;
    if (jumpCollider) jumpCollider->setEnabled(true);
    while (timer > 0) {
        emitFor(size);
        timer -= 6.5f * Time::delta();
        size += 6.5f * Time::delta();
        co_await nextFrame();
        setSize(size);
    }
    for (float left = remainingTime; left > 0;) {
        co_await nextFrame();
        left -= Time::delta();
        emitFor(size);
    }
    // padActive goes false first, so an exit event raised by disabling the collider is ignored and
    // RemoveAllBuffs returns the boosts.
    padActive = false;
    if (jumpCollider) jumpCollider->setEnabled(false);
    RemoveAllBuffs();
    co_await seconds(3);
    object().destroy();
}

} // namespace fm
