/*
 * Drives the local player's condition through the behaviour callbacks and gives other code access
 * to it through the static manage pointer. onStart prepares the display and the nightly reset, but
 * the per-frame work waits until connectPlayer links a Damageable. From then on each frame checks
 * for fainting first, then draws the bars, regenerates, and places the icons. The ring is placed
 * in the late pass.
 */
#include "player/status/StatusManager.h"

#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiImage.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "save/SaveRecordRegistry.h"

namespace fm {

REGISTER_BEHAVIOUR(StatusManager)

StatusManager* StatusManager::manage = nullptr;

void StatusManager::onCreate() { manage = this; }

void StatusManager::onDestroy() {
    // The pointer is cleared only if it still refers to this object, so a manager created in the
    // meantime stays reachable.
    if (manage == this) manage = nullptr;
}

void StatusManager::onStart() {
    currentBuffs = {};
    // Taken before the first drawBars, which may tint the bar red; that tint is mixed from this
    // colour.
    if (staminaBar) staminaDefaultColour = staminaBar->color;
    setUpBuffIcons();
    if (foodTickIcon) foodTickIcon->SetUpBuffIcon(21, "Food mending", "Health your food gives back at each tick.");
    if (staminaTickIcon)
        staminaTickIcon->SetUpBuffIcon(22, "Food energy", "Extra stamina your food brings back every second.");
    BuffIconButtonsOn(false);
    setBarSizesNow();
    // A player may already be linked when this runs, and then the window that connectPlayer opened
    // must stay open.
    if (statusWindow && !connectedDamge) statusWindow->setActive(false);
    if (damageVignette) damageVignette->object().setActive(false);
    // Every night starts the player's new day: full bars, the food and buffs gone.
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance)
        sharer->nightReset.subscribe(this, [this] {
            if (connectedDamge) nextDayReset();
        });
}

void StatusManager::connectPlayer(Damageable* mainPlayerDamage) {
    connectedDamge = mainPlayerDamage;
    // Passing null unlinks the player: health then reads 0, but onFrame returns before its faint
    // check, so nobody faints from it.
    if (!mainPlayerDamage) return;
    playerAnim = mainPlayerDamage->getInChildren<Animator>();
    startRoutine(lowHealthWarning(), "lowHealth");
    if (statusWindow) statusWindow->setActive(true);
    setBarSizesNow();
}

CharMovement* StatusManager::localPlayer() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

int StatusManager::health() const { return connectedDamge ? static_cast<int>(connectedDamge->health) : 0; }
int StatusManager::maxHealth() const { return connectedDamge ? static_cast<int>(connectedDamge->maxHealth) : 0; }

void StatusManager::onFrame() {
    if (staminaSignBounceTimer < 0.5f) staminaSignBounceTimer += Time::delta();
    if (!connectedDamge) return;
    // Health stays below 1 while the player lies fainted; the dead flag, set inside die(), keeps
    // this from firing again every frame.
    if (!dead && health() < 1) die();
    drawBars();
    regenerateStamina();
    regenerateHealthFromFood();
    fadeTickLabel();
    // Frames are counted only while a player is linked, so the cap is skipped on the first such
    // frame and applied from the second.
    if (++framesSinceStart_ >= 2) hourZeroCap();
    placeIcons();
}

void StatusManager::onLateFrame() {
    if (connectedDamge) placeStaminaRing();
}

void StatusManager::loadStatus(int, int, float, float) {}

} // namespace fm
