#pragma once
// PocketsWindow: draws the pockets on the HUD. The quick bar shows in play, with the held slot in
// teal, and hides behind the title and other menus that cover the game; the bag's rows, the wallet,
// the worn slots and the hover description appear while the pockets are open. The hand's item
// follows the pointer as its icon. Choosing another quick-bar slot names the held item above the bar
// for a few seconds. The slots themselves are SlotViews, which take the pointer.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <vector>

namespace fm {

class InventorySlot;
class SlotView;

class PocketsWindow : public Behaviour {
public:
    /// Parents of the quick-bar and bag slot views (grid layouts), the bag's panel, the wallet figure
    /// and the hand that follows the pointer (its icon and amount).
    Ref<Object> quickBar, bagPanel, bag, hand;
    Ref<Text> walletText, handText, titleText;
    Ref<UiImage> handIcon;
    /// Opens the advert rewards window.
    Ref<Object> giftsButton;
    /// Where the drop slot sits: what is put there goes to the ground in front of the player.
    Ref<Object> dropSlotHolder;
    FIELDS(quickBar, bagPanel, bag, hand, walletText, handText, titleText, handIcon, giftsButton, dropSlotHolder)

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    /// Seconds the held item's name stays up above the quick bar after the selection changes.
    static constexpr float heldNameSeconds = 4;

private:
    std::vector<SlotView*> views_;
    /// The name of the held item, a cream tag above its quick-bar slot.
    Ref<Object> heldName_;
    Ref<Text> heldNameText_;
    int namedSlot_ = -1, namedItem_ = -2;
    float heldNameLeft_ = 0;
    void showSlots();
    void fitGrids();
    void followHand();
    void buildHeldName();
    void showHeldName();
};

} // namespace fm
