#pragma once
// OptionAmount: the small number picker beside a conversation's options: how many pieces to buy at a
// stall that sells by the piece, with the total price, or how many items to put into a tile object
// that fills up. Up and down wrap at the ends; holding the select action on a button repeats the step,
// faster and faster and then in bigger steps, without wrapping.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

#include <string>

namespace fm {

struct InventoryItem;

class OptionAmount : public Behaviour {
public:
    static OptionAmount* amount;

    // --- Authored.
    Ref<Object> window, moneyBox, upButton, downButton;
    Ref<Text> selectedAmountText, moneyAmount;
    FIELDS(window, moneyBox, upButton, downButton, selectedAmountText, moneyAmount)

    int selectedAmount = 1;
    int maxSelectAmount = 999;
    /// The stall's price multiplier; 0 while filling a tile object.
    int valueMultiplier = 1;
    int itemIdBeingShown = -1;
    bool fillingTileObject = false;
    int fillingXPos = -1, fillingYPos = -1;
    const InventoryItem* inventoryItemFillingWith = nullptr;

    /// The first repeat waits this long; holding takes it down toward `kFastestRepeat`.
    static constexpr float kFirstRepeat = 0.15f, kFastestRepeat = 0.01f;

    void fillItemDetails(int itemId, int newMultiplier);
    void SetToBuyingItem() { fillingTileObject = false; }
    void FillItemDetailsForTileObjectFill(const InventoryItem& fillingWith, int xPos, int yPos);
    /// Puts the chosen amount into the tile object; a fill that has nothing to put in is refused.
    void ConfirmFillTileObject();
    void selectedAmountUp();
    void selectedAmountDown();
    int getSelectedAmount() const { return selectedAmount; }
    bool IsFillingTileObject() const { return fillingTileObject; }
    /// The price line: the amount times the item's value, the multiplier and two; empty when filling.
    std::string priceText() const;
    void show(bool shown);

    /// One frame of holding a button: advances the repeat state and steps when it is due. Returns the
    /// step it took (0 for none).
    struct Hold {
        float t = 0, h = 0;
        int k = 0, m = 1;
    };
    int holdStep(Hold& hold, int direction, float frameTime);

    /// Left and right (arrow keys, pad or stick) step the number while the window shows; held, they
    /// repeat as a held button does. Returns the direction now held (0 for none).
    int navigate(float horizontal, float frameTime);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFrame() override;

private:
    Hold keyHold_;
    int keyDirection_ = 0;
    Routine holdRoutine(int direction);
    void refresh();
    void playTick();
};

} // namespace fm
