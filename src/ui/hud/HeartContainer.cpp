/*
 * Turns a row's shared value into the fill of one heart, and skips the work when neither the value
 * nor the fill has changed.
 */
#include "ui/hud/HeartContainer.h"

#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiImage.h"

namespace fm {

float HeartContainer::fillFor(int value, int from) {
    if (value < from) return 0;
    if (value > from + 20) return 1;
    // Rounds to the nearest quarter: 47 in the heart from 40 is 7 / 20 * 4 = 1.4 quarters, so
    // 0.25.
    const float quarters = static_cast<float>(value - from) / 20.0f * 4.0f;
    return math::roundHalfEven(quarters) * 0.25f;
}

void HeartContainer::updateHealth(int newHealth) {
    if (newHealth == showingHealth) return;
    showingHealth = newHealth;
    if (!heartCentre) return;
    const float fill = fillFor(newHealth, showing20From);
    if (fill == heartCentre->fillAmount) return;
    heartCentre->fillAmount = fill;
    if (heartAnim && !heartAnim->enabled()) heartAnim->setTrigger("Bounce");
}

REGISTER_BEHAVIOUR(HeartContainer)

} // namespace fm
