/*
 * Fills a food slot, applies the food's effects through the StatusManager and takes them back when
 * the time runs out. AddFood stores the food, lets AddStatus raise fullness, maximums,
 * regeneration and buffs, then starts a countdown whose Tick ends in ClearFood. A serial number
 * ties each countdown to one filling of the slot, so a stale one stops by itself.
 */
#include "player/status/StoredFoodType.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/InventoryItem.h"
#include "items/display/ItemIcons.h"
#include "player/status/StatusManager.h"
#include "ui/windows/HoverToolTipOnButton.h"

namespace fm {

REGISTER_BEHAVIOUR(StoredFoodType)

void StoredFoodType::AddFood(const InventoryItem& foodItem) {
    if (!foodItem.consumeable) return;
    if (foodIcon) ItemIcons::show(*foodIcon, foodItem.getItemId());
    // Borrowed from the item, which must outlive its stay in the slot. It is set before AddStatus,
    // which does nothing without a food.
    currentFood = &*foodItem.consumeable;
    AddStatus();
    object().setActive(true);
    if (hover) hover->hoveringText = foodItem.getInvItemName();
    // The countdown runs on the manager, so it outlives the slot being hidden and shown again.
    if (StatusManager* status = StatusManager::manage) {
        const std::uint32_t serial = ++serial_;
        status->startRoutine(countdown(serial), "food");
    }
}

void StoredFoodType::AddStatus() {
    StatusManager* status = StatusManager::manage;
    if (!status || !currentFood) return;
    // Balanced by the -1 in ClearFood.
    status->addFullness(1);
    if (currentFood->givesTempPoints) status->addTempPoints(currentFood->tempHealthGain, currentFood->tempStaminaGain);
    status->CalculateActiveFoodToRegen();
    // Set before the label and the buffs, which both read it.
    secondsRemaining = currentFood->durationSeconds;
    SetTimeText();
    for (const GivesBuff& buff : currentFood->myBuffs)
        status->addBuff(static_cast<BuffType>(buff.myType), secondsRemaining, buff.myLevel);
}

Routine StoredFoodType::countdown(std::uint32_t serial) {
    // Owned by the manager: the slot itself is reached through a reference that reads as empty
    // should the slot go away.
    Ref<StoredFoodType> self(this);
    while (true) {
        co_await seconds(1);
        // The reference is tested first, since the slot may be gone after the wait. A changed
        // serial means the slot was cleared or refilled meanwhile.
        if (!self || self->serial_ != serial || self->CurrentlyEmpty()) co_return;
        self->Tick();
    }
}

void StoredFoodType::Tick() {
    --secondsRemaining;
    SetTimeText();
    if (secondsRemaining < 1) ClearFood();
}

void StoredFoodType::SetTimeText() {
    if (timerText) timerText->setText(status::timeText(secondsRemaining));
}

void StoredFoodType::ClearFood() {
    // Stops a second call from lowering fullness twice.
    if (CurrentlyEmpty()) return;
    StatusManager* status = StatusManager::manage;
    if (status) status->addFullness(-1);
    secondsRemaining = 0;
    ++serial_;
    object().setActive(false);
    // Dropped before the status recalculates, so this slot's getters already report 0.
    currentFood = nullptr;
    if (!status) return;
    status->AdjustExtraStaminaAndHealthToCurrentFood();
    status->CalculateActiveFoodToRegen();
}

float StoredFoodType::GetCurrentStaminaTick() const { return currentFood ? currentFood->staminaGain : 0; }
int StoredFoodType::GetCurrentHealthTick() const { return currentFood ? currentFood->healthGain : 0; }
float StoredFoodType::GetTotalExtraStaminaGivenFromThisFood() const {
    return currentFood ? currentFood->tempStaminaGain : 0;
}
int StoredFoodType::GetTotalExtraHealthGivenFromThisFood() const {
    return currentFood ? currentFood->tempHealthGain : 0;
}

void StoredFoodType::SetButtonOn(bool isOn) {
    if (hover) hover->setEnabled(isOn);
    if (foodIcon) foodIcon->raycastTarget = isOn;
}

} // namespace fm
