#pragma once
// StatusManager: the local player's condition. One per peer, in the main scene, serving that peer's
// own player only. It keeps stamina (a float that only this peer knows; the others see the whole
// number the player object shares), the limits of stamina and health, their regeneration, exhaustion
// and the late-night cut, the start-of-day reset, the buffs, the eaten food, fainting and revival,
// and draws all of it on the head-up display. Health itself belongs to the player's Damageable, which
// the host owns: the manager reads it and changes it only by request.
//
// The work is spread over files by topic: StatusStamina.cpp (stamina, maximums, the day reset, damage
// feedback), StatusBuffs.cpp, StatusFood.cpp, StatusFaint.cpp, StatusDisplay.cpp (bars, ring, icons).
#include "engine/animation/Animator.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "player/status/Buff.h"
#include "player/status/StoredFoodType.h"
#include "ui/hud/BuffIcon.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class ASound;
class CharMovement;
class Damageable;
struct InventoryItem;
struct Consumeable;

class StatusManager : public Behaviour {
public:
    static StatusManager* manage;

    // --- Authored display parts (the status window of the HUD and the revive window)
    Ref<UiImage> healthBar, staminaBar;
    Ref<UiRect> healthBarRect, staminaBarRect;
    Ref<Object> healthBarToHide, staminaBarToHide, statusWindow;
    Ref<Object> staminaRing;
    Ref<UiImage> staminaRingFill;
    Ref<Animator> healthBubbleBounce, statusBubbleBounce;
    Ref<UiImage> damageVignette;
    Ref<Object> lateTiredStatusIcon;
    Ref<UiRect> fullnessIconRect, healthTickIconRect;
    Ref<UiImage> fullnessIcon, healthTickIcon;
    Ref<Text> healthTickAmount;
    Ref<UiImage> healthTickAmountBack;
    /// One icon per buff kind, in BuffType order.
    std::vector<Ref<BuffIcon>> buffIcons;
    /// Each kind's picture (a cell of the buff sheet), name and description, in BuffType order.
    std::vector<int> buffIconsSprite;
    std::vector<std::string> buffNames, buffDescs;
    Ref<BuffIcon> foodTickIcon, staminaTickIcon;
    /// The eaten-food slots, filled in this order.
    std::vector<Ref<StoredFoodType>> eatenFoods;
    Ref<Object> reviveWindow;
    FIELDS(healthBar, staminaBar, healthBarRect, staminaBarRect, healthBarToHide, staminaBarToHide, statusWindow,
           staminaRing, staminaRingFill, healthBubbleBounce, statusBubbleBounce, damageVignette, lateTiredStatusIcon,
           fullnessIconRect, healthTickIconRect, fullnessIcon, healthTickIcon, healthTickAmount, healthTickAmountBack,
           buffIcons, buffIconsSprite, buffNames, buffDescs, foodTickIcon, staminaTickIcon, eatenFoods, reviveWindow)

    // --- Stamina
    float stamina = 500;
    float staminaMax = 500;
    /// The player is exhausted: slower regeneration, longer pauses, no swing while paused.
    bool staminaPunishment = false;
    /// Copy of staminaPunishment, refreshed after every stamina change; ground movement reads it.
    bool tired = false;
    /// The player has fainted: no input, no movement, menus count as open.
    bool dead = false;
    float stopStaminaRegenTimer = 0.8f;
    float stopStaminaRegenTimerMax = 0.8f;
    /// Drains left before stamina at zero turns into exhaustion.
    int staminaDrainCounter = 2;
    float staminaSignBounceTimer = 0;
    float healthRegenTimer = 0;
    float staminaRegenFromFood = 0;
    int healthRegenFromFood = 0;

    // --- Links to the local player
    Ref<Damageable> connectedDamge;
    Ref<Animator> playerAnim;

    // --- Damage vignette and bar animation
    float damageAmountShown = 0;
    RoutineHandle damageRoutine, fillExtraBarRoutine;
    vec4 staminaDefaultColour{1};

    // --- Buffs
    std::array<std::optional<Buff>, buffTypeCount> currentBuffs{};

    std::uint32_t nextBuffSerial_ = 1;

    // --- Food
    int currentFullness = 0;
    /// Special foods eaten so far; each widens the stomach by one, up to two. Saved with the player.
    int snagsEaten = 0;

    // --- Lifecycle
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFrame() override;
    void onLateFrame() override;

    // --- Stamina and health
    /// Adds to stamina (negative to spend) and shares the new whole value.
    void changeStamina(float takeOrPlus);
    /// Adds to health (through the host) and to stamina.
    void changeStatus(int healthChange, float staminaChange);
    /// False only while exhausted and the pause after a drain runs.
    bool CanSwingWithStamina() const;
    bool IsStaminaAbove(float aboveThis) const { return stamina > aboveThis; }
    /// Raises or lowers the maximums by temporary points (health in points, stamina in tens).
    void addTempPoints(int tempHealthDif, float tempStaminaDif);
    void nextDayReset();
    void connectPlayer(Damageable* mainPlayerDamage);
    void takeDamageUIChanges(int amountTaken);
    void staminaAndHealthBarOn(bool isOn);
    void sweatParticlesNotLocal(vec3 pos);
    /// Stamina and health are not restored from a save; the stored values are taken and dropped.
    void loadStatus(int loadHealth, int loadHealthMax, float loadStamina, float loadStaminaMax);
    void SetTemeratureColourForWeatherEvent(float newTemp) { colourTemperature_ = newTemp; }
    float GetCurrentColourTemperature() const { return colourTemperature_; }

    /// This peer's own player object, or none before it exists.
    static CharMovement* localPlayer();
    /// The health the host last shared for the local player, 0 before one is linked.
    int health() const;
    int maxHealth() const;

    // --- Buffs
    void addBuff(BuffType typeToAdd, int time, int level);
    void addBuff(int typeToAdd, int time, int level) { addBuff(static_cast<BuffType>(typeToAdd), time, level); }
    int getBuffLevel(BuffType buffType) const;
    int getBuffLevel(int buffType) const { return getBuffLevel(static_cast<BuffType>(buffType)); }
    void showBuffLevel(BuffType buffType);
    void checkIfBuffNeedsCommand(BuffType buffType, int level, int timer);
    void ClearWellRested();
    void BuffIconButtonsOn(bool isOn);

    // --- Food
    int fullnessCapacity() const;
    bool isTooFull() const;
    void EatFoodAndAddStatus(const InventoryItem& foodToEat);
    void ClearFoodAndBuffs(bool playSound);
    void CalculateActiveFoodToRegen();
    void AdjustExtraStaminaAndHealthToCurrentFood();
    void PlayFoodGoneSound();
    /// Slot bookkeeping of StoredFoodType: one food more or less in the stomach.
    void addFullness(int dif);

    // --- Fainting and revival
    void die();
    void revive();
    Routine reviveSelfButton();
    Routine reviveDelay();
    void takeMoneyOnRevive();
    void getRevivedByOtherChar();
    /// The host filled this player's stamina after another player revived them.
    void staminaGivenByReviver();

private:
    float colourTemperature_ = 0;
    int framesSinceStart_ = 0;
    float tickLabelAlpha_ = 0;
    int tickLabelPhase_ = 0;

    // StatusStamina.cpp
    void regenerateStamina();
    void regenerateHealthFromFood();
    void hourZeroCap();
    float regenFactor() const;
    void shareStamina();
    Routine fillExtraBars();
    Routine fadeDamageVignette();
    Routine lowHealthWarning();
    void setBarSizesNow();

    // StatusBuffs.cpp
    Routine buffCountdown(BuffType type, std::uint32_t serial);
    void endBuff(BuffType type, bool sendCommand);
    void clearBuffs();

    // StatusDisplay.cpp
    void drawBars();
    void placeIcons();
    void placeStaminaRing();
    void fadeTickLabel();
    void showTickLabel();
    void setUpBuffIcons();
};

} // namespace fm
