// The status display: the health and stamina bars easing toward their values, the exhausted tint,
// the stamina ring beside the player, the icons at the bars' ends and the health-tick label.
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "progression/quests/QuestTracker.h"
#include "time/RealWorldTimeLight.h"
#include "ui/options/OptionsMenu.h"

#include <algorithm>

namespace fm {

namespace {
/// Moves a shown fill toward its target at 4 a second, never past it.
float easeFill(float fill, float target) {
    // The step follows frame time, so the speed is the same at any frame rate. At 0.02 s a frame
    // it is 0.08: a fill of 0.50 heading for 0.55 stops at 0.55 instead of overshooting to 0.58.
    const float step = 4 * Time::delta();
    return fill < target ? std::clamp(fill + step, 0.0f, target) : std::clamp(fill - step, target, 1.0f);
}

bool ringHidden() { return OptionsMenu::options && OptionsMenu::options->staminaWheelHidden; }

// Moves the icon sideways only. A bar at x 10 with width 200 puts it at x 210, so it follows the
// bar when the maximum changes the bar's width.
void placeAtBarEnd(UiRect* icon, const UiRect* bar) {
    if (!icon || !bar) return;
    icon->setAnchoredPosition(vec2(bar->anchoredPosition.x + bar->sizeDelta.x, icon->anchoredPosition.y));
}
} // namespace

void StatusManager::drawBars() {
    // A maximum of 0, as read when no player is linked, gives an empty bar instead of a division
    // by zero.
    const float healthShare = maxHealth() > 0 ? static_cast<float>(health()) / static_cast<float>(maxHealth()) : 0;
    const float staminaShare = staminaMax > 0 ? stamina / staminaMax : 0;
    if (healthBar) healthBar->fillAmount = easeFill(healthBar->fillAmount, std::clamp(healthShare, 0.0f, 1.0f));
    if (staminaBar) {
        staminaBar->fillAmount = easeFill(staminaBar->fillAmount, std::clamp(staminaShare, 0.0f, 1.0f));
        // The colour is put back every frame before tinting, so the red goes as soon as the
        // exhaustion ends.
        staminaBar->color = staminaDefaultColour;
        if (staminaPunishment) {
            const vec4 red(1, 0, 0, 1);
            // The tint follows the shown fill: pure red at 0, three quarters red at 0.25, and the
            // default colour again at 1.
            staminaBar->color = glm::mix(red, staminaDefaultColour, std::clamp(staminaBar->fillAmount, 0.0f, 1.0f));
        }
    }
    Inventory* pockets = Inventory::instance();
    const bool ringOn = stamina < staminaMax && pockets && pockets->CanMoveCharacter() && !ringHidden();
    // The state is compared first so that setActive is called on a change and not every frame.
    if (staminaRing && staminaRing->activeSelf() != ringOn) staminaRing->setActive(ringOn);
    if (ringOn && staminaRingFill) staminaRingFill->fillAmount = easeFill(staminaRingFill->fillAmount, staminaShare);
}

// Runs from onLateFrame, after drawBars in onFrame has decided whether the ring is on.
void StatusManager::placeStaminaRing() {
    if (!staminaRing || !staminaRing->activeSelf() || ringHidden() || stamina >= staminaMax) return;
    CharMovement* me = localPlayer();
    Camera* camera = Camera::main();
    auto* rect = staminaRing->get<UiRect>();
    if (!me || !camera || !rect) return;
    const Object& body = me->charRendererTransform ? *me->charRendererTransform : me->object();
    // The sideways offset uses the camera's right, not the body's, so the ring stays on the same
    // side of the player on screen whichever way either one turns.
    const vec3 at = body.position() + vec3(0, 2.5f, 0) + camera->object().right() * 1.5f;
    const vec3 screen = camera->worldToScreen(at);
    // A point at or behind the camera plane has no usable screen position, so the ring is left
    // where it was.
    if (screen.z <= 0) return;
    rect->setWorldPosition(vec2(screen.x, screen.y));
}

void StatusManager::placeIcons() {
    placeAtBarEnd(fullnessIconRect.get(), staminaBarRect.get());
    placeAtBarEnd(healthTickIconRect.get(), healthBarRect.get());
    if (fullnessIcon)
        fullnessIcon->fillAmount = static_cast<float>(currentFullness) / static_cast<float>(fullnessCapacity());
}

void StatusManager::showTickLabel() {
    if (!healthTickAmount) return;
    healthTickAmount->setText("+" + std::to_string(healthRegenFromFood));
    // Starts the fade that fadeTickLabel carries out over the next frames. The alpha is not reset,
    // so a tick arriving during a fade-out brightens from the current value without a jump.
    tickLabelPhase_ = 1;
}

// Phase 1 fades in at 2.5 a second (0.4 s from nothing), phase 2 fades out at 2 a second (0.5 s),
// and phase 0 rests. The alpha is written in every phase, which keeps a resting label invisible.
void StatusManager::fadeTickLabel() {
    if (tickLabelPhase_ == 1) {
        tickLabelAlpha_ = std::min(1.0f, tickLabelAlpha_ + 2.5f * Time::delta());
        if (tickLabelAlpha_ >= 1) tickLabelPhase_ = 2;
    } else if (tickLabelPhase_ == 2) {
        tickLabelAlpha_ = std::max(0.0f, tickLabelAlpha_ - 2 * Time::delta());
        if (tickLabelAlpha_ <= 0) tickLabelPhase_ = 0;
    }
    if (healthTickAmount) healthTickAmount->color.w = tickLabelAlpha_;
    if (healthTickAmountBack) healthTickAmountBack->color.w = tickLabelAlpha_ * 0.9f;
}

void StatusManager::staminaAndHealthBarOn(bool isOn) {
    if (healthBarToHide) healthBarToHide->setActive(isOn);
    if (staminaBarToHide) staminaBarToHide->setActive(isOn);
    if (fullnessIconRect) fullnessIconRect->object().setActive(isOn);
    if (healthTickIconRect) healthTickIconRect->object().setActive(isOn);
    // The hour is read at the moment of the call, so this line does not notice midnight passing
    // while the bars simply stay on.
    const bool late =
        RealWorldTimeLight::time && RealWorldTimeLight::time->isSpawned() && RealWorldTimeLight::time->currentHour == 0;
    if (lateTiredStatusIcon) lateTiredStatusIcon->setActive(isOn && late);
    // The pinned task stands beside the bars and goes with them.
    if (QuestTracker* tracker = QuestTracker::track) {
        tracker->pinnedMissionTextOn = isOn;
        tracker->updatePinnedTask();
    }
}

} // namespace fm
