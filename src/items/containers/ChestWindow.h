#pragma once
// ChestWindow: the window that shows the 24 slots of a container, of the player's own stash or of a
// vehicle's storage, above the open pockets. Items move between it and the pockets with the hand, by
// a shift click (quick move) and by the quick-stack button, which tops up the stacks the container
// already holds. Every change of a container slot goes to the host, which applies it only over the
// content this window showed; a refused change is taken back here, so nothing is doubled or lost
// when two players reach for the same stack. A stash never leaves this peer.
//
// A fish pond opens in pond mode (ChestWindowPond.cpp): in place of the grid, a food place that takes
// a sea creature and a nursery from which the roe is taken, with a note on how the fish are doing.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/pockets/InventorySlot.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace fm {

struct Chest;
class VehicleStorage;

class ChestWindow : public Behaviour {
public:
    static ChestWindow* chests;

    // --- Authored
    /// The window's root (shown while open), the parent of the 24 slot views, the title and the buttons.
    Ref<Object> chestWindow, slotWindow;
    Ref<Text> titleText;
    Ref<Button> quickStackButton, closeButton;
    /// The pond panel: where the food slot (22) and the roe slot (23) go, and its four notes.
    Ref<Object> pondScreen, fishRequestArea, fishNurseryArea, noEggsMessage, fishHungryMessage, fishHappyMessage,
        pondEmptyMessage;
    FIELDS(chestWindow, slotWindow, titleText, quickStackButton, closeButton, pondScreen, fishRequestArea,
           fishNurseryArea, noEggsMessage, fishHungryMessage, fishHappyMessage, pondEmptyMessage)

    std::array<InventorySlot, 24> chestSlots;
    /// The record shown: the host's own on the host, the copy on a client, or a stash. None for
    /// vehicle storage.
    Chest* currentlyOpenedChest = nullptr;
    int shownX = 0, shownY = 0;
    bool chestWindowOpen = false;
    /// False only while the host's changes are drawn, so drawing sends nothing back.
    bool localChangeMade = true;
    bool isStash = false;
    int stashShown = -1;
    VehicleStorage* isVehicleStorage = nullptr;
    std::uint32_t vehicleShown = 0;

    void openChestInWindow(int x, int y);
    void openStashInWindow(int stashId);
    void openVehicleStorage(VehicleStorage* storage);
    /// The host changed a slot of a container: redraw if it is the one shown.
    void refreshOpenWindow(int x, int y, int houseX, int houseY);
    void refreshOpenWindow(std::uint32_t vehicleNetId);
    /// The host refused a change of this peer's: show the real content, give back what the move took
    /// and take back what it gave.
    void takeBackRefusedChange(int x, int y, int slot, int seenId, int seenAmount, int wroteId, int wroteAmount);
    /// Tops up every stack the shown storage holds with the same items from the pockets.
    void autoStackIntoChest();
    void PressQuickStackButtonWithControl();
    /// Moves a pocket slot's item into the first stack of the same item shown, else the first empty slot.
    void quickMoveIntoChest(InventorySlot& pocketSlot);
    void closeChestInWindow();
    /// Pond mode on and off.
    bool pondMode = false;
    void OpenFishPond();
    void SetUpForFishPond() { OpenFishPond(); }
    void CloseFishPond();
    /// Changes of this peer's that the host has not answered yet; slots are not handed out meanwhile.
    bool waitingForHost() const { return !sent_.empty(); }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFrame() override;

private:
    struct Sent {
        int slot, id, amount;
    };
    struct Owed {
        int id, amount;
    };
    /// What each slot showed before the player's latest change: the content the host must still hold.
    std::array<std::pair<int, int>, 24> shown_{};
    std::deque<Sent> sent_;
    /// The host's echo of one of this peer's own changes to a slot answers it.
    void answerEcho(const Chest& record, int slot);
    std::deque<Owed> owed_;
    bool built_ = false;
    std::array<Ref<Object>, 24> slotViews_;
    /// The pond was fed when its window opened, or has been seen fed since.
    bool fedNote_ = false;
    /// Once a frame in pond mode: the notes, and which slots the item in the hand may go to.
    void ShowAppropriateFishPondInfo();
    void LockSlotsForFishPondContainer();

    void build();
    void fillFrom(const std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& stacks);
    void setQuietly(int slot, int id, int amount);
    void showWindow(const std::string& title);
    void makeALocalChange(int slotNo);
    void lockBugsAndFishFromChest();
    void unlockAllSlots();
    /// Gives items to the pockets, else the hand; what fits nowhere is owed and given when room comes.
    void giveBack(int id, int amount);
    /// Takes items out of the hand and the pockets; returns how many were missing.
    int takeOut(int id, int amount);
    static bool forbiddenInStorage(int itemId);
};

} // namespace fm
