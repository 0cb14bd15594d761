/*
 * Keeps one bar over the current target, with a creature taking precedence over a tile object. The
 * setters choose the target and start the fill at its present health; onFrame then places the bar,
 * works out the new health share and eases the drawn fill toward it. currentlyShowingHealth is the
 * share to reach and lerpedHealth the one drawn, both running from 0 to 1. Two switches hide the
 * display: the setters and canBeShown work on the object that holds `win`, while the follow
 * methods work on toHide.
 */
#include "ui/hud/TileObjectHealthBar.h"

#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "presentation/camera/CameraController.h"
#include "ui/windows/WindowAnimator.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <cmath>

namespace fm {

TileObjectHealthBar* TileObjectHealthBar::tile = nullptr;

void TileObjectHealthBar::onCreate() { tile = this; }

void TileObjectHealthBar::onDestroy() {
    if (tile == this) tile = nullptr;
}

Object* TileObjectHealthBar::barObject() const { return win ? &win->object() : nullptr; }

void TileObjectHealthBar::showBar(bool on) {
    if (toHide) toHide->setActive(on);
}

float TileObjectHealthBar::fullHealthOf(const TileObjectView& view) {
    WorldManager* world = WorldManager::instance();
    // An unknown object id gives 0, which callers must check before dividing by it.
    if (!world || !world->validObjectId(view.tileObjectId)) return 0;
    return world->allObjectSettings[view.tileObjectId].fullHealth;
}

void TileObjectHealthBar::canBeShown(bool show) {
    currentlyCanShow = show;
    // Only hiding acts at once. Allowing the bar again leaves it off until a setter is given a
    // target.
    if (!show && barObject()) barObject()->setActive(false);
}

void TileObjectHealthBar::setCurrentlyAttacking(TileObjectView* attacking) {
    // The same target again changes nothing, so repeated calls do not cut short the easing of the
    // fill.
    if (!currentlyCanShow || attacking == currentlyTracking.get()) return;
    // Stored before the creature test, so that onFrame can go over to this object once the
    // creature is let go.
    currentlyTracking = Ref<TileObjectView>(attacking);
    if (toHide && toHide->activeSelf() && win) win->openAgain();
    if (currentlyHitting) return;
    if (!attacking) {
        if (barObject()) barObject()->setActive(false);
        return;
    }
    const float full = fullHealthOf(*attacking);
    // Both shares are set together, so the bar opens at the new target's health instead of sliding
    // there from the last one's.
    currentlyShowingHealth = lerpedHealth = full > 0 ? attacking->currentHealth() / full : 0;
    if (nameText) nameText->setText(attacking->object().name);
    if (barObject()) barObject()->setActive(true);
}

void TileObjectHealthBar::setCurrentlyHitting(Damageable* hitting) {
    if (!currentlyCanShow) return;
    currentlyHitting = Ref<Damageable>(hitting);
    if (!hitting) {
        if (barObject()) barObject()->setActive(false);
        return;
    }
    currentlyShowingHealth = lerpedHealth =
        hitting->maxHealth > 0 ? static_cast<float>(hitting->health) / static_cast<float>(hitting->maxHealth) : 0;
    if (nameText) nameText->setText(hitting->object().name);
    if (barObject()) barObject()->setActive(true);
}

void TileObjectHealthBar::onFrame() {
    if (!currentlyCanShow) {
        if (barObject()) barObject()->setActive(false);
        return;
    }
    if (currentlyHitting)
        followCreature();
    else if (currentlyTracking)
        followTileObject();
    else
        showBar(false);
    if (healthBar) healthBar->fillAmount = lerpedHealth;
}

void TileObjectHealthBar::placeOver(vec3 world) {
    Camera* camera = Camera::main();
    UiRect* rect = barObject() ? barObject()->get<UiRect>() : nullptr;
    if (!camera || !rect) return;
    const vec3 screen = camera->worldToScreen(world);
    rect->setWorldPosition(vec2(screen.x, screen.y));
}

bool TileObjectHealthBar::easeFill() {
    lerpedHealth = math::smoothDamp(lerpedHealth, currentlyShowingHealth, speed, 0.15f, Time::delta());
    // Damping slows as it nears its goal, so the last hundredth is skipped: with 0.5 to reach,
    // 0.505 becomes exactly 0.5.
    if (std::abs(lerpedHealth - currentlyShowingHealth) >= 0.01f) return false;
    lerpedHealth = currentlyShowingHealth;
    return true;
}

void TileObjectHealthBar::followCreature() {
    Damageable& target = *currentlyHitting;
    placeOver(target.object().position() + vec3(0, 4, 0));
    // An unhurt creature hides the bar but stays the target, so the bar appears as soon as it
    // loses health.
    if (target.health >= target.maxHealth && target.maxHealth >= 1) {
        showBar(false);
    } else if (target.health < 1) {
        // A dead creature is released here, and the next frame turns to the tracked tile object if
        // there is one.
        currentlyHitting = {};
        showBar(false);
        return;
    } else {
        currentlyShowingHealth = static_cast<float>(target.health) / static_cast<float>(target.maxHealth);
        if (easeFill() && win) win->bounceOnDamage();
        showBar(true);
    }
    const CameraController* rig = CameraController::control;
    const bool gone = !target.isActiveAndEnabled();
    bool tooFar = false;
    if (rig) {
        const float distance = glm::distance(rig->object().position(), target.object().position());
        // A creature 12 away from the rig is dropped in normal play but kept while aiming, where
        // the limit is 50.
        tooFar = distance > (rig->aimCamOn ? dropDistanceAiming : dropDistance);
    }
    if (gone || tooFar) currentlyHitting = {};
    if (tooFar) showBar(false);
}

void TileObjectHealthBar::followTileObject() {
    TileObjectView& target = *currentlyTracking;
    placeOver(target.object().position() + vec3(0, 2, 0));
    const float full = fullHealthOf(target);
    const float health = target.currentHealth();
    // Also guards the division below: with a full health of 0, any health is either <= 0 or >=
    // full. The object stays tracked, so the bar shows once its health falls between the two.
    if (health <= 0 || health >= full) {
        showBar(false);
        return;
    }
    const float before = currentlyShowingHealth;
    currentlyShowingHealth = health / full;
    // Compares health shares, not the eased fill, so the bounce comes on the frame the damage is
    // seen: 40 to 30 of 40 takes the share from 1 to 0.75.
    if (currentlyShowingHealth != before && win) win->bounceOnDamage();
    easeFill();
    showBar(true);
}

REGISTER_BEHAVIOUR(TileObjectHealthBar)

} // namespace fm
