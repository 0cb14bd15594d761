// Stamina: spending and regaining it, exhaustion, the late-night cut, the temporary maximums that
// food raises, the start-of-day reset and the feedback of taking damage.
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "time/RealWorldTimeLight.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
constexpr int taskTakeDamage = 44;

// Midnight on the island's running clock. A clock not yet shared (the title, a game still starting) reads
// hour 0 without it being late.
bool lateHour() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    return clock && clock->isSpawned() && clock->currentHour == 0;
}

// With no map sharer there is no day change to wait for, so the day counts as ready.
bool nextDayReady() { return !NetworkMapSharer::Instance || NetworkMapSharer::Instance->nextDayIsReady.get(); }

void emitSweat(vec3 at) {
    ParticleManager* particles = ParticleManager::manage;
    if (!particles || !particles->sweatParticles) return;
    const int amount = Random::range(5, 10);
    particles->emitParticleAtPosition(particles->sweatParticles, at + vec3(0, 1.5f, 0), amount);
}

// Both bars carry 20 units of fixed width. The start-of-day maximums give bars of equal length: 50
// health is 50 * 2 + 20 = 120, and 500 stamina is 500 * 0.2 + 20 = 120.
float healthBarWidth(int maxHealth) { return static_cast<float>(maxHealth) * 2 + 20; }
float staminaBarWidth(float staminaMax) { return staminaMax * 0.2f + 20; }
} // namespace

// Applies a signed change, clamped to 0..staminaMax. Spending also restarts the regeneration
// pause. A change of 0 is still useful: it shares the value again and refreshes the tired flag.
void StatusManager::changeStamina(float takeOrPlus) {
    const float old = stamina;
    if (takeOrPlus < 0) {
        // Counts spends that reach zero; a spend that leaves something resets the count to 2. From
        // 2, with stamina at 5, a cost of 10 gives 1 and another cost at zero gives 0, which
        // regenerateStamina takes as exhaustion.
        staminaDrainCounter = old + takeOrPlus <= 0 ? staminaDrainCounter - 1 : 2;
        const float pause = staminaPunishment ? stopStaminaRegenTimerMax * 2 : stopStaminaRegenTimerMax;
        // Dearer actions pause regeneration longer: a cost of 15 adds 0.1 to the base pause, which
        // is doubled while exhausted.
        stopStaminaRegenTimer = std::abs(takeOrPlus) / 150 + pause;
    } else if (old == staminaMax) {
        staminaDrainCounter = 2;
    }
    const float next = std::clamp(old + takeOrPlus, 0.0f, staminaMax);
    if (staminaSignBounceTimer >= 0.5f && next != old) {
        if (statusBubbleBounce) statusBubbleBounce->setTrigger("Bounce");
        staminaSignBounceTimer = 0;
    }
    stamina = next;
    shareStamina();
    // Sharing comes before this check, so the new value goes out even when the player is dead.
    if (dead) return;
    if (takeOrPlus < 0 && stamina > 0 && stamina < 10)
        if (CharMovement* me = localPlayer()) emitSweat(me->object().position());
    tired = staminaPunishment;
}

void StatusManager::shareStamina() {
    CharMovement* me = localPlayer();
    if (!me) return;
    // 0 is reserved for exhaustion, so other values go out one higher: 37.9 is shared as 38 and an
    // empty bar as 1. Sharing whole numbers also avoids a command for each fractional change.
    const std::int32_t shared = staminaPunishment ? 0 : math::truncate(stamina) + 1;
    if (shared != me->stamina.get()) me->CmdSetNewStamina(shared);
}

void StatusManager::changeStatus(int healthChange, float staminaChange) {
    changeStamina(staminaChange);
    if (healthChange != 0 && connectedDamge) connectedDamge->CmdChangeHealth(healthChange);
}

// Exhaustion blocks swings only while the pause runs, not until the bar is full again.
bool StatusManager::CanSwingWithStamina() const { return !(staminaPunishment && stopStaminaRegenTimer > 0); }

// With a food share of 1 this gives 1.5 normally and 1.0 while exhausted. Exhaustion is tested
// first, so sickness has no effect during it. The late-hour 2 is cut down again by the divisions
// in regenerateStamina.
float StatusManager::regenFactor() const {
    const float food = staminaRegenFromFood;
    const bool sleepless = getBuffLevel(BuffType::sleepless) > 0;
    if (staminaPunishment) return lateHour() && !sleepless ? 2 : (food + 0.5f) / 1.5f;
    if (getBuffLevel(BuffType::sickness) > 0) return 0.1f;
    return food + 0.5f;
}

void StatusManager::regenerateStamina() {
    const float start = stamina;
    // Decided before regenFactor is read, so the exhausted rate applies from this very call.
    if (stamina == 0 && staminaDrainCounter <= 0) staminaPunishment = true;
    const float r = regenFactor();
    // Exhaustion lifts only once the bar has filled. The zero change then shares the normal value
    // again and, with the bar exactly full, puts the drain counter back to 2.
    if (staminaPunishment && stamina >= staminaMax) {
        staminaPunishment = false;
        changeStamina(0);
    }
    if (stopStaminaRegenTimer > 0) {
        stopStaminaRegenTimer -= Time::delta();
    } else if (stamina < staminaMax) {
        // An emptier bar refills faster: the middle term falls from 2 at empty to 1 at full. At
        // 250 of 500 without food, 1.5 * 0.5 * 20 gives 15 points a second. Exhausted and empty in
        // the late hour without sleepless, 2 * 2 / 2 / 5 * 20 gives 8.
        float g = Time::delta() * (2 - start / staminaMax) * r;
        if (staminaPunishment) g /= 2;
        if (lateHour() && getBuffLevel(BuffType::sleepless) <= 0) g /= staminaPunishment ? 5 : 2;
        changeStamina(g * 20);
    }
    // This buff works through the pause and the late hour alike: level 2 adds 10 points a second.
    const int boost = getBuffLevel(BuffType::staminaRegen);
    if (boost > 0 && stamina < staminaMax) changeStamina(Time::delta() * static_cast<float>(boost) * 5);
}

void StatusManager::regenerateHealthFromFood() {
    const int h = health();
    // Partial progress is thrown away here, not paused, so the wait starts over once healing is
    // possible again.
    if (h == 0 || h >= maxHealth() || healthRegenFromFood < 1) {
        healthRegenTimer = 0;
        if (healthTickIcon) healthTickIcon->fillAmount = 0;
        return;
    }
    if (healthRegenTimer > 20) {
        if (CharMovement* me = localPlayer()) me->CmdGiveHealthBack(healthRegenFromFood);
        showTickLabel();
        healthRegenTimer = 0;
        if (healthTickIcon) healthTickIcon->fillAmount = 1;
        return;
    }
    // A heal needs just over 20 units of progress: about 20 seconds unbuffed, or 10 with a level 2
    // speed buff. Sitting adds 4 units a second, which brings the unbuffed wait down to about 4
    // seconds.
    healthRegenTimer +=
        Time::delta() * (1 + 0.5f * static_cast<float>(getBuffLevel(BuffType::healthTickSpeedIncrease)));
    CharMovement* me = localPlayer();
    CharPickUp* pickUp = me ? me->get<CharPickUp>() : nullptr;
    // A zero sittingPos means not seated. The short buff is renewed on each call, so it runs out
    // soon after the player stands up.
    if (pickUp && pickUp->sittingPos.get() != vec3(0)) {
        addBuff(BuffType::sitting, 2, 1);
        healthRegenTimer += 4 * Time::delta();
    }
    if (healthTickIcon) healthTickIcon->fillAmount = healthRegenTimer / 20;
}

void StatusManager::addTempPoints(int tempHealthDif, float tempStaminaDif) {
    // Each food point is worth ten of maximum: 500 with a gain of 20 becomes 700. In the late hour
    // the gain is ignored and the maximum is fixed, but only once the next day is ready; until
    // then it stays as it was.
    if (!lateHour()) {
        staminaMax = std::clamp(staminaMax + 10 * tempStaminaDif, 50.0f, 1000.0f);
    } else if (nextDayReady()) {
        staminaMax = getBuffLevel(BuffType::sleepless) > 0 ? 300 : 100;
        stamina = std::min(stamina, staminaMax);
    }
    if (tempHealthDif != 0 && connectedDamge) {
        connectedDamge->maxHealth = std::clamp(maxHealth() + tempHealthDif, 50, 100);
        connectedDamge->CmdChangeMaxHealth(maxHealth());
    }
    // The positive amount looks like a gain, but the clamp in changeStamina pulls the value down:
    // 600 over a maximum of 500 asks for 700 and ends at 500. A negative amount would restart the
    // regeneration pause.
    if (stamina > staminaMax) changeStamina(stamina - staminaMax);
    if (health() > maxHealth()) changeStatus(health() - maxHealth(), 0);
    // A running glide still aims at the old widths, so it is replaced by one that starts from the
    // size now on screen.
    if (fillExtraBarRoutine.running()) stopRoutine(fillExtraBarRoutine);
    fillExtraBarRoutine = startRoutine(fillExtraBars(), "fillBars");
}

void StatusManager::hourZeroCap() {
    if (!lateHour() || !nextDayReady()) {
        if (lateTiredStatusIcon && lateTiredStatusIcon->activeSelf()) lateTiredStatusIcon->setActive(false);
        return;
    }
    if (lateTiredStatusIcon && staminaBarRect) {
        lateTiredStatusIcon->setActive(true);
        if (auto* rect = lateTiredStatusIcon->get<UiRect>()) {
            // Worked out on each call, so the icon follows the bar while it glides to its new
            // width.
            const float x = staminaBarRect->anchoredPosition.x + staminaBarRect->sizeDelta.x + 25;
            rect->setAnchoredPosition(vec2(x, rect->anchoredPosition.y));
        }
    }
    const float cap = getBuffLevel(BuffType::sleepless) > 0 ? 300.0f : 100.0f;
    // Called only on a mismatch, because addTempPoints restarts the bar glide. This also catches
    // sleepless starting or ending, which moves the cap between 100 and 300.
    if (staminaMax != cap) addTempPoints(0, 0);
    if (stamina > cap) changeStamina(-0.05f);
}

// Glides both bars to their new widths in half a second. The targets are fixed at the start, so a
// later change of maximum needs a new run. A maximum health of 0 is drawn as 50.
Routine StatusManager::fillExtraBars() {
    const vec2 healthFrom = healthBarRect ? healthBarRect->sizeDelta : vec2(0);
    const vec2 staminaFrom = staminaBarRect ? staminaBarRect->sizeDelta : vec2(0);
    const vec2 healthTo(healthBarWidth(maxHealth() > 0 ? maxHealth() : 50), 18);
    const vec2 staminaTo(staminaBarWidth(staminaMax), 18);
    for (float progress = 0; progress < 1;) {
        progress = std::min(1.0f, progress + 2 * Time::delta());
        if (healthBarRect) healthBarRect->sizeDelta = glm::mix(healthFrom, healthTo, progress);
        if (staminaBarRect) staminaBarRect->sizeDelta = glm::mix(staminaFrom, staminaTo, progress);
        co_await nextFrame();
    }
    if (healthBarRect) healthBarRect->sizeDelta = healthTo;
    if (staminaBarRect) staminaBarRect->sizeDelta = staminaTo;
}

void StatusManager::setBarSizesNow() {
    if (healthBarRect) healthBarRect->sizeDelta = vec2(healthBarWidth(maxHealth() > 0 ? maxHealth() : 50), 18);
    if (staminaBarRect) staminaBarRect->sizeDelta = vec2(staminaBarWidth(staminaMax), 18);
}

void StatusManager::nextDayReset() {
    // Must come before changeStamina, which clamps to this maximum.
    staminaMax = 500;
    if (connectedDamge) {
        connectedDamge->CmdChangeMaxHealth(50);
        connectedDamge->maxHealth = 50;
    }
    changeStamina(500);
    if (connectedDamge) connectedDamge->CmdChangeHealthTo(50);
    // A glide left running would overwrite the sizes set directly below.
    if (fillExtraBarRoutine.running()) stopRoutine(fillExtraBarRoutine);
    setBarSizesNow();
    CharMovement* me = localPlayer();
    if (me) me->followedBy = -1;
    ClearFoodAndBuffs(false);
    ClearWellRested();
    EquipItemToChar* equip = me ? me->myEquip.get() : nullptr;
    // Granted after ClearWellRested, so that the new buff is not cleared along with the old one.
    if (equip && equip->IsInsidePlayerHouse) addBuff(BuffType::wellrested, 600, 1);
}

void StatusManager::takeDamageUIChanges(int amountTaken) {
    if (healthBubbleBounce) healthBubbleBounce->setTrigger("Bounce");
    if (health() != maxHealth()) {
        DailyTaskGenerator::doATask(taskTakeDamage, amountTaken);
        // 10 damage adds 30, which shows as alpha 0.3 and fades at 25 a second in 1.2 seconds.
        // Further hits add to the same amount, so a single routine serves them all.
        damageAmountShown += static_cast<float>(amountTaken) * 3;
        if (!damageRoutine.running()) damageRoutine = startRoutine(fadeDamageVignette(), "vignette");
        if (InputMaster::input)
            InputMaster::input->doRumble(std::clamp(static_cast<float>(amountTaken) / 10, 0.0f, 0.75f), 3);
    }
    // A hit makes the wait for the next food heal start over.
    healthRegenTimer = 0;
}

Routine StatusManager::fadeDamageVignette() {
    if (damageVignette) damageVignette->object().setActive(true);
    while (damageAmountShown > 0) {
        damageAmountShown = std::clamp(damageAmountShown - 25 * Time::delta(), 0.0f, 100.0f);
        if (damageVignette) damageVignette->color.w = damageAmountShown / 100;
        co_await nextFrame();
    }
    if (damageVignette) damageVignette->object().setActive(false);
}

// Loops without end. It checks every frame while there is nothing to warn of, so the first warning
// comes promptly, then repeats every 2 seconds while health is 10 or less.
Routine StatusManager::lowHealthWarning() {
    while (true) {
        if (connectedDamge && health() <= 10 && !dead) {
            if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->find("lowHealth"));
            if (healthBubbleBounce) healthBubbleBounce->setTrigger("Bounce");
            co_await seconds(2);
        } else {
            co_await nextFrame();
        }
    }
}

void StatusManager::sweatParticlesNotLocal(vec3 pos) { emitSweat(pos); }

} // namespace fm
