#pragma once
// PocketsWindow: draws the pockets on the HUD. The quick bar is always shown in play, with the held
// slot in teal; the bag's rows, the wallet and the hand appear while the pockets are open. A click
// takes or puts down the item on the hand, a right click splits a stack, a shift click moves it
// between quick bar and bag.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <vector>

namespace fm {

class InventorySlot;

class PocketsWindow : public Behaviour {
public:
    /// Parents of the quick-bar and bag slot views (grid layouts), the bag's panel, the wallet figure
    /// and the hand's label that follows the pointer.
    Ref<Object> quickBar, bagPanel, bag, hand;
    Ref<Text> walletText, handText, titleText;
    FIELDS(quickBar, bagPanel, bag, hand, walletText, handText, titleText)

    void onStart() override;
    void onFrame() override;

private:
    struct SlotView {
        InventorySlot* slot = nullptr;
        Object* root = nullptr;
        UiImage* back = nullptr;
        Text* name = nullptr;
        Text* amount = nullptr;
    };
    std::vector<SlotView> views_;
    void makeView(InventorySlot& slot, Object* parent);
    void draw(SlotView& view);
    void clickSlot(InventorySlot& slot);
};

} // namespace fm
