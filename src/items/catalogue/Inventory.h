#pragma once
// Inventory: the pockets manager of one peer. This part of it is the item catalogue: every item
// definition of data/items/*.json in id order (`allItems`), loaded when the manager is created and
// refused with a message naming file and entry when broken; the start-up pass that fixes ids, icons
// and crop prices; and the lookups every other system uses to turn definitions and keys into ids.
// The pockets themselves join this class in their own files.
#include "engine/core/List.h"
#include "engine/scene/Behaviour.h"
#include "items/catalogue/InventoryItem.h"
#include "items/pockets/InventorySlot.h"

#include <cstdint>
#include <vector>

#include <string>
#include <string_view>

namespace fm {

class EquipItemToChar;

class Inventory : public Behaviour {
public:
    /// The catalogue's length: every id the game fixes lies below it; unclaimed ids are inert rows.
    static constexpr int catalogueRows = 1609;

    static Inventory* instance();

    List<InventoryItem> allItems;
    /// Keys of the items other systems reach by reference, resolved to ids after loading.
    int moneyItem = -1, minePass = -1, boardingPass = -1;
    FIELDS(moneyItem, minePass, boardingPass)

    /// The local player's record: name, island and the looks chosen at creation (indices into the
    /// creator's look tables).
    std::string playerName, islandName;
    int playerHair = 1, playerEyes = 0, playerEyeColor = 0, playerHairColour = 0, skinTone = 1, nose = 1, mouth = 1;
    /// The local player's appearance component, published when the local player starts.
    Ref<EquipItemToChar> localChar;

    /// Reads the catalogue from data/items/; throws a DataError naming file and entry.
    void loadCatalogue();
    /// The start-up pass: ids, furniture and clothing icon numbers, crop prices.
    void setUpItemOnStart();

    /// -1 for no item, else the definition's id.
    int getInvItemId(const InventoryItem* item) const;
    /// The index of this very definition in the catalogue, or -1.
    int itemIdBackUp(const InventoryItem* item) const;
    /// The id of the item with this key, or -1.
    int idOfKey(std::string_view key) const;
    /// The definition of an id, or nullptr outside the catalogue (ids arrive from peers and saves).
    const InventoryItem* item(int id) const;
    /// A real, offerable item: inside the catalogue and not an inert gap.
    bool isRealItem(int id) const;
    /// The growing description of a seed (empty for anything else).
    std::string getExtraDetails(int itemId) const;

    // --- The pockets' window state, asked by the journal bar and the HUD (InventoryWindows.cpp).
    /// The pocket inventory window is open.
    bool invOpen = false;
    /// The local player's money, mirrored from the wallet slot; never below 0.
    int wallet = 250;
    /// Opens or closes the pocket window to match `invOpen`.
    void openAndCloseInv();
    /// Re-checks which windows are open: shows the pointer while any menu is, hides the bars with it.
    void checkIfWindowIsNeeded();
    /// Any menu counts as open (pockets, chests, conversations, shops...).
    bool isMenuOpen() const;
    /// The player may walk and act: no window open and none closed within the last moment.
    bool CanMoveCharacter() const;
    /// The item held in the drag slot of an item window, or -1.
    int draggedItemId() const;
    /// Lets the catalogue learn of items that arrived in the pockets.
    void scanPocketsForCatalogueUpdate();
    /// A menu covers the game (the title, or a lost connection's screen): the pockets take no input.
    bool menuOpen = false;
    /// The pockets follow the pointer (true) or the controller's selection.
    bool usingMouse = true;

    // --- Pockets and quick bar (items/pockets/).
    int numberOfSlots = 44, slotPerRow = 11;
    /// 0..10 the quick bar, 11..43 the bag.
    std::vector<InventorySlot> invSlots;
    int selectedSlot = 0;
    /// The wallet, the hand (the item on the cursor) and the drop slot, outside the pockets.
    InventorySlot walletSlot, dragSlot, weaponSlot;
    /// The wall and floor coverings of the house the local player is in (shown, never dragged).
    InventorySlot wallSlot, floorSlot;
    /// The pocket slot the hand last took from; the hand's item returns there on closing.
    int lastSlotClicked = -1;
    bool quickBarIsLocked = false;
    /// Raised when what the selected quick-bar slot holds may have changed.
    Event<> pocketsChanged;

    /// Makes the 44 slots and applies the licences; run at start and by tests.
    void createSlots();
    /// Gives items to the player; false when nothing fits, and then nothing changed.
    bool addItemToInventory(int itemNo, int stackAmount, bool showNotification);
    bool checkIfItemCanFit(int itemNo, int stackAmount) const;
    bool CheckIfFishOrBugCanFit() const;
    int getAmountOfItemInAllSlots(int itemId) const;
    void removeAmountOfItem(int itemId, int amountToRemove);
    /// Holds the selected slot's item, wrapping the selection round the usable quick bar.
    void equipNewSelectedSlot();
    /// Number keys, bumpers and the wheel move the selection while no menu is open.
    void quickSwitch();
    void quickBarLocked(bool isLocked) { quickBarIsLocked = isLocked; }
    bool IsQuickBarLocked() const { return quickBarIsLocked; }
    /// Which pocket slots are usable under the tool belt and cargo licences.
    void setSlotsUnlocked(bool updateBelt);
    int usableQuickSlots() const;
    int usableBagSlots() const;
    void consumeItemInHand();
    /// The held item turns into another (an emptied shovel filled, a filled one emptied), with a
    /// fresh charge when the new item runs on fuel.
    void changeItemInHand(int newItemId);
    /// One use of the held item's fuel; at none left the item turns into its used form or breaks.
    void useItemWithFuel();
    bool checkIfToolNearlyBroken() const;
    void damageAllTools();

    // --- Hand moves (items/window/).
    /// Exchanges two slots' contents; the hand remembers the pocket slot it took from. A worn slot
    /// that does not take the other's item refuses, and nothing changes.
    void swapSlots(InventorySlot& firstSlot, InventorySlot& secondSlot);
    /// A press on a slot with the hand: the same stackable item joins the slot, anything else swaps.
    void clickSlot(InventorySlot& slot);
    /// Selects a quick-bar slot for holding (a tap on the bar in play).
    void selectQuickSlot(int index);
    /// Takes one or half a stack into the hand, or puts one back.
    void splitSlot(InventorySlot& slotToSplit, bool takeOne);
    /// Moves a slot's item between quick bar and bag; the slot empties only when the item found room.
    void quickMoveSlot(InventorySlot& slot);
    /// Pad and key shortcuts of the open windows: the shoulder button stacks into an open chest, and
    /// the other-action button quick-moves the selected slot.
    void windowButtons();
    /// Puts the hand's item back: its slot of origin, any free slot, else it stays in hand.
    void returnItemInHand();
    /// With every window shut: the hand's item back into the pockets, else down in front of the player.
    void putDownHandItem();
    int indexOfSlot(const InventorySlot& slot) const;

    // --- Wallet (items/wallet/).
    int shownWalletAmount = 250;
    /// Every purchase, sale, fee and reward; sums in 64 bits, the excess above the pocket's limit
    /// goes to the bank, a negative result shows as 0.
    void changeWallet(std::int64_t dif, bool addToTownEconomy);
    void changeWalletToLoad(int loadAmount);
    bool isWalletTotalShown() const { return shownWalletAmount == wallet; }
    /// One step of the counting figure toward `wallet`.
    void dealWithWallet(float deltaSeconds);
    static constexpr int walletLimit = 1'000'000'000;

private:
    /// The daily task counted each time a tool breaks.
    static constexpr int breakAToolTask = 52;
    float walletCountT_ = 0;
    bool walletCounting_ = false;
    /// The hand's item waits for the host's answer to a storage move before it may go to the ground.
    bool handWaitsForHost_ = false;
    void onFrame() override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void priceCrops();
};

} // namespace fm
