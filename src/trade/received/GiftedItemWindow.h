#pragma once
// GiftedItemWindow: the pop-up through which everything the game hands the local player outside a
// shop passes: rewards, gifts, recipes learnt and licences gained. Callers queue entries and then ask
// the window to open; it shows one pop-up per entry, waits for the player to confirm each and hands it
// over at that moment: items into the pockets (or, when they do not fit, into the mailbox or onto the
// ground), recipes into the unlocked set. Licences are only announced. One per peer, local player only.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace fm {

class ASound;

class GiftedItemWindow : public Behaviour {
public:
    static GiftedItemWindow* gifted;

    // --- Authored
    /// Keys of the items that unlock the map and the journal instead of entering the pockets.
    std::string mapItem, journalItem;
    glm::vec4 textColor{0.239f, 0.180f, 0.129f, 1}, recipeTextColor{0.161f, 0.447f, 0.588f, 1};
    Ref<Object> window, nextArrow, blueprintIcon, giftBox, licenceStamp, overflowWindow;
    Ref<Text> recipeOrReceivedText, titleText, descText, amountText;
    Ref<UiImage> itemIcon;
    FIELDS(mapItem, journalItem, textColor, recipeTextColor, window, nextArrow, blueprintIcon, giftBox, licenceStamp,
           overflowWindow, recipeOrReceivedText, titleText, descText, amountText, itemIcon)

    // --- Queues: item ids with their amounts, recipes one per pop-up or a page of twelve, licences.
    std::vector<int> itemsToBeGiven, amountToBeGiven, recipeLearnt, recipeOverflow, licenceToBeGiven;

    /// True from the call to open until the run has handed everything over.
    static bool windowOpen();

    void addToListToBeGiven(int itemId, int stackAmount);
    void addRecipeToUnlock(int itemId);
    void addLicenceToBeGiven(int licenceId);
    /// Starts the hand-over after `delay` seconds, unless a run is going; `bDrop` puts what does not fit
    /// on the ground instead of in the mailbox.
    void openWindowAndGiveItems(float delay, bool bDrop);
    void setTextColor(glm::vec4 newColor);

    void onCreate() override;
    void onDestroy() override;

private:
    bool open_ = false;
    bool somethingWasMailed_ = false;
    /// The item whose icon the card shows; -1 none.
    int shownItem_ = -1;

    /// Runs on the window's own object, which stays active while the card is hidden.
    Routine handOver(float delay, bool bDrop);
    Routine showPopUp(ASound* kindSound);
    Routine waitForConfirm();
    Routine playSoundWithDelay(ASound* soundToPlay, float delay);
    void hide();
    void showItem(int itemId, int amount);
    void giveItem(int itemId, int amount, bool bDrop);
    void showRecipe(int itemId);
    void showOverflowPage(std::size_t first);
};

} // namespace fm
