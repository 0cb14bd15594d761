#pragma once
// DeedManager: the town's deeds, one per peer (`manage`). A deed is the item that becomes a town
// building: bought by the host at the town hall (its price goes on the town's debt), placed as a
// construction site, given its materials by everyone through the site's box, and grown into the
// building by the host's next night once every material is in. The list holds, per deed, whether it
// is on offer and how much of each material has been given; the purchase itself is the deed item's
// collected flag in the catalogue. The host's list is saved with the world ("deeds") and every
// donation is relayed by the host to every peer.
//
// A deed is named by its item id (buying), by the tile object id of the site it places (the
// building id on the wire), or by the site's map tile. Spread over DeedManager.cpp (list, offers,
// buying, save), DeedManagerMaterials.cpp (materials, donations, completion) and DeedWindow.cpp.
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

/// One deed's state: whether it is on offer, and its materials with what has been given of each.
struct DeedStatus {
    bool unlocked = false;
    std::vector<std::int32_t> requiredItems, requiredAmount, givenAmounts;
    FIELDS(unlocked, requiredItems, requiredAmount, givenAmounts)
    bool operator==(const DeedStatus&) const = default;
};

/// A deed that comes on offer by itself once the island has seen that many days (counted from the
/// first), for the buildings no resident asks for; a quest may offer it sooner.
struct DeedDayOffer {
    std::string deed;
    int day = 0;
    FIELDS(deed, day)
};

class DeedManager : public Behaviour {
public:
    static DeedManager* manage;

    // --- Authored (item keys and conversation names)
    std::vector<std::string> deedsUnlockedOnStart;
    std::string mineDeed;
    std::vector<DeedDayOffer> deedsOfferedFromDay;
    /// The construction box's conversations: it needs materials, it has them all, and the thanks
    /// after the last of them was given.
    std::string constructionBoxNeedsMatsConvo = "ConstructionBoxNeedsMaterials";
    std::string constructionBoxFullConvo = "ConstructionBoxFull";
    std::string conversationWhenLastItemsDonatedConvo = "ConstructionBoxLastMaterials";
    /// The deed window: its list panel with one row per deed for sale (children "Icon", "Name",
    /// "Desc"), and the confirm panel with the deed's row, price, material rows and two buttons.
    Ref<Object> deedWindow, selectDeedWindow, confirmWindow, confirmWindowHeader, confirmButton, backButton;
    Ref<Object> confirmWindowDeedCost;
    std::vector<Ref<Object>> deedButtons, buildingMaterialsRequired;
    /// Turns the list to its next page when more deeds are for sale than it has rows.
    Ref<Object> moreButton;
    FIELDS(deedsUnlockedOnStart, mineDeed, deedsOfferedFromDay, moreButton, constructionBoxNeedsMatsConvo,
           constructionBoxFullConvo, conversationWhenLastItemsDonatedConvo, deedWindow, selectDeedWindow, confirmWindow,
           confirmWindowHeader, confirmButton, backButton, confirmWindowDeedCost, deedButtons,
           buildingMaterialsRequired)
    bool deedWindowOpen = false;

    /// Item ids of every deed, in catalogue order, and one status per deed by the same index.
    std::vector<int> allDeeds;
    std::vector<DeedStatus> deedDetails;
    /// The deed in the confirm window; the town-hall talk reads its price and name.
    int lookingAtDeed = -1;

    // --- Offers
    static void unlockDeed(int deedItemId);
    static bool isDeedUnlockedAndUnbought(int deedItemId);
    static bool checkIfDeedHasBeenBought(int deedItemId);
    /// Some deed is on offer and not bought yet (the mine deed comes on offer with its licence).
    static bool checkIfDeedsAvaliable();
    /// The deeds on offer and not bought, in list order.
    static std::vector<int> deedsForSale();
    static bool isMineDeedUnlockedAndUnbought();
    static void unlockMineDeed();
    void unlockStartingDeeds();
    /// Puts on offer every deed whose day has come (at start, after a load and each morning).
    void unlockDeedsForToday();
    /// The island's day count: 0 on its first day.
    static int islandDayNumber();
    /// Takes each deed's materials anew from its recipe, keeping what was given.
    void loadDeedIngredients();
    /// Builds the list from the catalogue (at start, and for a new world).
    void buildDeedList();

    // --- Materials (DeedManagerMaterials.cpp)
    /// Every material of the site at (x, y) is in; a mended tower's repair also asks the host to mend it.
    static bool checkIfDeedMaterialsComplete(int x, int y);
    /// Every material of the site at (x, y) is in, and nothing more.
    static bool hasAllMaterials(int x, int y);
    static bool checkIfDeedMaterialsCompleteForDeed(int deedItemId);
    static std::vector<std::int32_t> getRequiredItemsForDeed(int x, int y);
    static std::vector<std::int32_t> getRequiredAmountForDeed(int x, int y);
    static std::vector<std::int32_t> getItemsAlreadyGivenForDeed(int x, int y);
    static std::vector<std::int32_t> getItemsAlreadyGivenForDeedById(int buildingId);
    /// Gives up to `amount` of an item to the site at (x, y); returns what it did not need.
    static int returnStackAndDonateItemToDeed(int itemId, int amount, int xPos, int yPos);
    /// Takes over the amounts the host sent for a site's deed.
    static void fillItemsAlreadyGivenForClient(int buildingId, const std::vector<std::int32_t>& alreadyGiven);
    /// The status of the first deed with a recipe whose site is that building; none otherwise.
    static DeedStatus* statusForBuilding(int buildingId);
    static DeedStatus* statusAt(int x, int y);
    /// A broken teleport tower: its site is the tower itself, mended as soon as its repair is given.
    static bool isTeleporterSite(int tileObjectId);
    /// Host: a donor's amounts made safe: the deed's own length, each within 0..required and never
    /// below what the host holds already.
    static std::vector<std::int32_t> checkedDonation(int buildingId, const std::vector<std::int32_t>& sent);

    // --- Network (every peer / host)
    /// Client: the host's amounts for a site arrived; the build window opens on them.
    static void openBuildWindowForClient(int buildingId, const std::vector<std::int32_t>& alreadyGiven);
    /// Every peer: the host relayed a site's amounts.
    static void refreshDeedIngredients(int buildingId, const std::vector<std::int32_t>& alreadyGiven);

    // --- Buying (DeedWindow.cpp)
    void openDeedWindow();
    void openConfirmDeedWindow(int deedId);
    void closeConfirmWindow();
    void confirmBuyDeedButton();
    void closeDeedWindow();
    int getDeedCost() const;
    std::string getDeedName() const;
    /// The confirm conversation's yes: the deed's price goes on the debt and the deed is handed over.
    void confirmDeedInConvo();
    /// Asks the local player to confirm where the held deed goes; the yes places it.
    static void confirmDeedPlacement(int deedObjectId);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFrame() override;

private:
    bool windowWired_ = false;
    /// The first deed shown in the list, a multiple of its row count.
    std::size_t listStart_ = 0;
    bool iconsPending_ = false;
    void showDeedRows();
    Subscription dayChange_ = 0;
    int indexOf(int deedItemId) const;
};

} // namespace fm
