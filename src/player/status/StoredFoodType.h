#pragma once
// StoredFoodType: one eaten-food slot beside the status bars. While it holds a food it counts down
// that food's time once a second, adds the food's share to regeneration and keeps the maximums it
// raised; when it empties, the maximums fall back to what the remaining foods still justify.
#include "engine/scene/Behaviour.h"
#include "ui/windows/HoverToolTipOnButton.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fm {

struct InventoryItem;
class Text;
class UiImage;
struct Consumeable;

class StoredFoodType : public Behaviour {
public:
    Ref<Text> timerText;
    Ref<UiImage> foodIcon;
    Ref<HoverToolTipOnButton> hover;
    FIELDS(timerText, foodIcon, hover)

    /// The stored food, none while empty.
    const Consumeable* currentFood = nullptr;
    int secondsRemaining = 0;

    void AddFood(const InventoryItem& foodItem);
    void ClearFood();
    bool CurrentlyEmpty() const { return currentFood == nullptr; }
    float GetCurrentStaminaTick() const;
    int GetCurrentHealthTick() const;
    float GetTotalExtraStaminaGivenFromThisFood() const;
    int GetTotalExtraHealthGivenFromThisFood() const;
    void SetButtonOn(bool isOn);

private:
    void AddStatus();
    void Tick();
    void SetTimeText();
    Routine countdown(std::uint32_t serial);
    std::uint32_t serial_ = 0;
};

} // namespace fm
