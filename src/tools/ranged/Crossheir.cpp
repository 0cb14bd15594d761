#include "tools/ranged/Crossheir.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <fmt/format.h>

namespace fm {

Crossheir* Crossheir::cross = nullptr;

namespace {
/// Whole numbers with thousands grouped: 1250 reads "1,250".
std::string grouped(int amount) {
    std::string digits = std::to_string(amount < 0 ? -static_cast<long long>(amount) : amount);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return amount < 0 ? "-" + out : out;
}
} // namespace

void Crossheir::onCreate() {
    cross = this;
    if (!crossheirRect && crossheirIcon) crossheirRect = &crossheirIcon->rect();
    restAlpha_ = crossheirColour.w;
    object().setActive(false);
}

void Crossheir::onDestroy() {
    if (cross == this) cross = nullptr;
}

void Crossheir::turnOnCrossheir() {
    stopRoutines("fading");
    // A new aim starts from the authored mark, not from the faded end of the last shot.
    crossheirColour.w = restAlpha_;
    applyAlpha(crossheirColour.w);
    object().setActive(true);
}

void Crossheir::turnOffCrossheir() {
    stopRoutines("fading");
    if (crossheirRect) crossheirRect->object().setLocalScale(vec3(1));
    placeCounterBox(1);
    object().setActive(false);
}

void Crossheir::setAmmo(const std::string& sprite, int amount) {
    if (ammoInvIcon) {
        ammoInvIcon->picture = sprite;
        ammoInvIcon->object().setActive(!sprite.empty());
    }
    if (ammoCounter) ammoCounter->setText(grouped(amount));
}

void Crossheir::setPower(float current, float max) {
    if (max <= 0) return; // no charge to show against
    const float share = current / max;
    crossheirColour.w = share / 1.5f - 0.1f;
    applyAlpha(crossheirColour.w);
    const float scale = 1 - share / 1.75f;
    if (crossheirRect) crossheirRect->object().setLocalScale({scale, scale, 1});
    placeCounterBox(scale);
}

void Crossheir::fadeOut() {
    stopRoutines("fading");
    startRoutine(fading(), "fading");
}

Routine Crossheir::fading() {
    for (float t = 0; t < 1; t += 2 * Time::delta()) {
        crossheirColour.w += (0 - crossheirColour.w) * math::clamp01(t);
        applyAlpha(crossheirColour.w);
        co_await nextFrame();
    }
}

/// The mark takes the colour at `alpha`; the ammunition picture and counter show one and a half times
/// as strongly, so the count stays readable while the mark is faint.
void Crossheir::applyAlpha(float alpha) {
    glm::vec4 colour = crossheirColour;
    colour.w = alpha;
    if (crossheirIcon) crossheirIcon->color = colour;
    colour.w = alpha * 1.5f;
    if (ammoInvIcon) ammoInvIcon->color = colour;
    if (ammoCounter) ammoCounter->color = colour;
}

/// The counter box hangs under the mark but keeps its own size while the mark shrinks.
void Crossheir::placeCounterBox(float iconScale) {
    if (!ammoCounterBox || iconScale <= 0) return;
    ammoCounterBox->object().setLocalScale({1 / iconScale, 1 / iconScale, 1});
    ammoCounterBox->setAnchoredPosition(counterOffset);
}

REGISTER_BEHAVIOUR(Crossheir)

} // namespace fm
