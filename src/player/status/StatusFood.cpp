// Eaten food: the stomach's capacity, storing a food in the first free slot, the regeneration bonus
// of everything eaten, the maximums falling back as foods wear off, and emptying it all.
#include "animals/combat/Damageable.h"
#include "items/catalogue/InventoryItem.h"
#include "player/status/StatusManager.h"
#include "player/status/StoredFoodType.h"
#include "presentation/audio/SoundManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "ui/hud/BuffIcon.h"

#include <algorithm>
#include <fmt/format.h>

namespace fm {

namespace {
constexpr int taskUseTheDunny = 99;
}

// Starts at 3 and grows to at most 5: one snag gives 4, while two or ten give 5.
int StatusManager::fullnessCapacity() const { return 3 + std::clamp(snagsEaten, 0, 2); }

// Sickness blocks eating however empty the stomach is.
bool StatusManager::isTooFull() const {
    return getBuffLevel(BuffType::sickness) > 0 || currentFullness >= fullnessCapacity();
}

void StatusManager::addFullness(int dif) { currentFullness = std::clamp(currentFullness + dif, 0, fullnessCapacity()); }

// The first empty slot in list order takes the food. When none is empty, nothing is stored and the
// caller is not told.
void StatusManager::EatFoodAndAddStatus(const InventoryItem& foodToEat) {
    for (auto& slot : eatenFoods) {
        if (slot && slot->CurrentlyEmpty()) {
            slot->AddFood(foodToEat);
            return;
        }
    }
}

void StatusManager::ClearFoodAndBuffs(bool playSound) {
    bool emptied = false;
    for (auto& slot : eatenFoods) {
        if (slot && !slot->CurrentlyEmpty()) {
            slot->ClearFood();
            emptied = true;
        }
    }
    clearBuffs();
    // The delayed call also counts toward a daily task, so it is made only if a slot really held
    // food. Fainting passes false and therefore neither plays the sound nor counts.
    if (emptied && playSound) invoke(1, [this] { PlayFoodGoneSound(); });
}

void StatusManager::PlayFoodGoneSound() {
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.clearFoodAndHunger.get());
    DailyTaskGenerator::doATask(taskUseTheDunny, 1);
}

// Rebuilds both totals from nothing, so it can be called any number of times without adding a
// bonus twice. It has to run after a change to the slots or to wellrested for the totals to
// follow.
void StatusManager::CalculateActiveFoodToRegen() {
    float staminaBonus = 0;
    int healthBonus = 0;
    for (const auto& slot : eatenFoods) {
        if (!slot) continue;
        staminaBonus += slot->GetCurrentStaminaTick();
        healthBonus += slot->GetCurrentHealthTick();
    }
    if (getBuffLevel(BuffType::wellrested) > 0) staminaBonus += 2;
    staminaRegenFromFood = staminaBonus;
    healthRegenFromFood = healthBonus;
    if (foodTickIcon) {
        foodTickIcon->object().setActive(healthBonus != 0);
        foodTickIcon->SetText(fmt::format("{}<b><size=8>/t</size>", healthBonus));
    }
    if (staminaTickIcon) {
        staminaTickIcon->object().setActive(staminaBonus != 0);
        staminaTickIcon->SetText(fmt::format("{:g}<b><size=8>/s</size>", staminaBonus));
    }
}

// Only ever lowers the maximums, down to the base of 50 health and 500 stamina plus what the
// remaining foods grant. One call takes off at most 50 health and 500 stamina.
void StatusManager::AdjustExtraStaminaAndHealthToCurrentFood() {
    int healthKept = 0;
    float staminaKept = 0;
    for (const auto& slot : eatenFoods) {
        if (!slot) continue;
        healthKept += slot->GetTotalExtraHealthGivenFromThisFood();
        staminaKept += slot->GetTotalExtraStaminaGivenFromThisFood();
    }
    // With a maximum of 80 and foods granting 20, the excess is 80 - 50 - 20 = 10, so the change
    // is -10.
    const int healthExcess = maxHealth() - 50 - healthKept;
    const int healthChange = healthExcess > 0 ? -std::min(healthExcess, 50) : 0;
    const float staminaExcess = staminaMax - 500 - 10 * staminaKept;
    // Stamina is handed over in tens: a maximum of 650 with foods granting 5 leaves 650 - 500 - 50
    // = 100 too much, which becomes -10.
    const float staminaChange = staminaExcess > 0 ? -std::min(staminaExcess, 500.0f) / 10 : 0;
    addTempPoints(healthChange, staminaChange);
}

} // namespace fm
