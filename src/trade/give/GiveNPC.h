#pragma once
// GiveNPC: the give window, through which the local player hands items over: to a resident's request,
// to a keeper or a special buyer for money, to the museum, to the craftsman, in a swap for a catch that
// did not fit, or to a construction site. A conversation opens it in one of its modes; the pockets
// open with it, the slots the mode cannot take are greyed out, and the player picks slots (and, with
// a right click, part of a stack). The button closes the window and makes the offer, which the
// buyer's follow-up conversation completes or returns.
//
// Opened by a construction site's box, the window builds: a panel above the pockets shows the site's
// materials with what has been given of each, only the materials still lacking can be picked, and the
// button places the picked stacks, the site taking what it lacks and the rest staying in the pockets.
// A client's window opens once the host has sent the site's amounts, so it never shows a stale copy.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "trade/shop/SaleValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

enum class CONVERSATION_SPECIAL_ACTION : std::int32_t;
class InventoryItem;
class InventorySlot;
class SellByWeight;
class NPCAI;
class OptionAmount;
struct PostOnBoard;
class ShopBuyDrop;

class GiveNPC : public Behaviour {
public:
    static GiveNPC* give;

    enum class GiveMenuType : int {
        Give = 0,
        Sell = 1,
        SellToTrapper = 2,
        Museum = 3,
        Tech = 4,
        Swapping = 5,
        BulletinBoard = 6,
        Build = 7,
        SellToJimmy = 8,
        SellToTuckshop = 9,
        SellToBugComp = 10,
        SellToFishingComp = 11,
    };
    /// The special buyers among the residents: the trapper, the boat, the food shop and the two
    /// competition hosts each open their own selling mode.
    static GiveMenuType sellModeFor(int npcNo);
    /// The smallest part of a stack the boat takes.
    static constexpr int jimmyLeastStack = 50;

    // --- Authored
    /// The materials panel of a building site, its heading (the site's name) and the button that gives
    /// all the site lacks after an advert (shown in building mode only).
    Ref<Object> window, freeGiveButton;
    Ref<Object> titleText;
    /// One row per material: children "Icon", "Name", "Amount" (given / needed) and "Have" (see
    /// showPickedMaterials).
    std::vector<Ref<Object>> materialRows;
    /// The offer bar shown above the pockets in every mode: its title, the offer's worth, the action
    /// button with its caption, and the close button.
    Ref<Object> offerBar, offerTitle, offerWorth, offerButton, offerCaption, offerClose;
    FIELDS(window, freeGiveButton, titleText, materialRows, offerBar, offerTitle, offerWorth, offerButton, offerCaption,
           offerClose)

    // --- The conversations the offers lead to (data/conversations/give.json).
    std::string nothingToGiveConversation = "GiveNothingToSell", somethingToGiveConversation = "GiveSellOffer",
                somethingToGiveWithRaffleConversation = "GiveSellOfferWithTickets",
                totalEqualsZeroConversation = "GiveSellWorthNothing",
                nothingToGiveTrapperConversation = "GiveTrapperNothing",
                somethingToGiveTrapperConversation = "GiveTrapperOffer",
                nothingToGiveJimmyConversation = "GiveBoatNothing", somethingToGiveJimmyConversation = "GiveBoatOffer",
                nothingToGiveTuckshopConversation = "GiveFoodShopNothing",
                somethingToGiveTuckshopConversation = "GiveFoodShopOffer",
                nothingToGiveToBugCompConversation = "GiveBugCompNothing",
                somethingToGiveToBugCompConversation = "GiveBugCompOffer",
                nothingToGiveToFishingCompConversation = "GiveFishCompNothing",
                somethingToGiveToFishingCompConversation = "GiveFishCompOffer", noTechToGiveConversation = "GiveNoTech",
                donateTechItemsConversation = "GiveTechOffer", noItemToGiveConversation = "GiveNoItem",
                noBirthdayGiftGivenConversation = "GiveNoBirthdayGift",
                giveItemToSellByWeightConversation = "WeighOnScale";
    /// The museum's answer to one catch, to several, and to several with some given twice.
    std::string museumOneConversation = "MuseumDonateOne", museumManyConversation = "MuseumDonateMany",
                museumManyWithDoublesConversation = "MuseumDonateManyDoubles";
    /// The catch a swap puts into the pockets: the one the pockets-full talk is about; -1 none.
    static int swapCatchItem();
    /// The board request being handed in to the partner, found when the window opens: its place on
    /// the board, -1 none. Only requests for items and trades are handed in here.
    int givingPost = -1;
    /// Random picks for a wrong item and for a right one.
    std::vector<std::string> givenItemIncorrectConversation = {"GiveWrongItem_1", "GiveWrongItem_2", "GiveWrongItem_3"},
                             givenCorrectItemConversation = {"GiveRightItem_1", "GiveRightItem_2", "GiveRightItem_3"};

    // --- The offer (GiveNPCOffer.cpp).
    /// Opens the window in a mode; building mode gives to the site at `buildingX`, `buildingY`.
    void OpenGiveWindow(GiveMenuType giveMenuType);
    /// Whether the mode takes this item from a slot holding `stack` of it.
    bool accepts(GiveMenuType mode, int itemId, int stack) const;
    /// Greys out the pocket slots the open mode cannot take.
    void blackOutNonGiveableObjects();
    /// A click on a pocket slot while the window is open: left selects or deselects the slot (in the
    /// one-slot modes the others let go), right chooses one more of the stack (at least the boat's
    /// least in its mode), wrapping back to the whole stack.
    void clickSlotForGive(InventorySlot& slot, int button);
    /// The action button: the window closes and the mode resolves the offer.
    void CloseAndMakeOffer();
    /// The close buttons: nothing selected, then the mode's empty offer.
    void CloseAndCancel();
    void clearAllSelectedSlots();
    void clearAllDisabled();
    /// The reward base of a request fulfilled with this item.
    void storeRewardValue(const InventoryItem* given);
    int getRewardAmount() const { return storedReward; }
    /// The museum's acceptance of the offer: one of each different item goes, for permit points.
    void donateItemToMuseum();
    int getMuseumRewardOffer() const { return museumDonateReward * 100; }
    std::string getDonationName() const;
    /// The window is open for an offer: pocket clicks select for giving.
    static bool takesSlotClicks();

    // --- Valuation and sale (GiveNPCSelling.cpp).
    int moneyOffer = 0, raffleTicketAmount = 0, museumDonateReward = 0;
    /// The ticket a keeper adds to a sale of fish during the town's anniversary week (by key).
    std::string raffleTicketItem = "raffleTicket";
    /// Values the selected slots into `moneyOffer` and `raffleTicketAmount`; true when a slot holding
    /// something is selected.
    bool getDollarValueOfGiveSlots();
    /// Who pays for an offer made in a mode: the keeper for plain selling, else the special buyer.
    static SaleValue::Buyer buyerOf(GiveMenuType mode);
    void sellItemsAndEmptyGiveSlots();
    void returnItemsAndEmptyGiveSlots();
    void donateTechItems();
    void checkSellSlotForTask(const InventorySlot& slot, int amount);
    int getRaffleTicketAmount() const { return raffleTicketAmount; }

    // --- Selling by weight.
    Ref<SellByWeight> sellingByWeight;
    void setSellingByWeight(SellByWeight* selling);
    std::string getSellByWeightName() const;
    std::string getItemWeight() const;
    int getSellByWeightMoneyValue() const;
    /// The keeper's offer was accepted: paid, and the thing leaves the scale on every peer.
    void sellSellingByWeight();

    /// The conversation actions of the give window, the scale and the salon; false for any other.
    /// Window-opening actions run once the lines have gone (`delayed`), the others as they are read.
    static bool runConversationAction(CONVERSATION_SPECIAL_ACTION action, bool delayed);
    /// The give window's words in conversation lines ("<$>", "<donationName>", the weighed thing...).
    static void replaceTokens(std::string& line);

    GiveMenuType giveMenuTypeOpen = GiveMenuType::Give;
    bool giveWindowOpen = false;
    /// The site the window gives to.
    int buildingX = -1, buildingY = -1;

    /// Opens the building side for the site at a tile: at once on the host, after the host's answer on
    /// a client.
    void openBuildingGiveMenu(int xPos, int yPos);
    /// The host's answer arrived on a client: opens when it is for the site asked about.
    static void openForHostAnswer(int buildingId);
    /// New amounts for a site arrived: the rows show them when the window is open on it.
    static void updateDeedGive(int buildingId);
    /// Money put aside toward the reward of a resident's finished job.
    int storedReward = 0;
    /// The give window's part of finishing a resident's job (its slots emptied, its request let go).
    void completeRequest();
    /// The advert's reward: the site gets all it lacks without the pockets giving anything.
    void FreeGive();
    void OnFreeGiveAdComp();
    static bool isOpen() { return give && give->giveWindowOpen; }

    // --- Buying at a shop stall (GiveNPCBuying.cpp).
    /// The stall being bought from; empty after a completed purchase.
    Ref<ShopBuyDrop> dropToBuy;
    bool optionWindowOpen = false;
    /// The player asks the keeper for a stall's item, or for its recipe.
    void askAboutBuyingSomething(ShopBuyDrop& myDrop, NPCAI& npcTalkTo);
    void askAboutBuyingRecipe(ShopBuyDrop& myDrop, NPCAI& npcTalkTo);
    /// The player asks for the animal of an animal stall: the licence, a box still waiting in the
    /// shop, the money and whether this peer hosts decide what the keeper says.
    void askAboutBuyingAnimal(ShopBuyDrop& myDrop, NPCAI& npcTalkTo);
    /// The kind of the pups the animal keeper offers.
    static constexpr int pupKind = 19;
    /// The player asks the keeper for a pup: without the kind's licence, or with a bought box still
    /// waiting in the shop, the keeper says so and true is returned; otherwise the offer may go ahead.
    bool refusePupOffer(NPCAI& npcTalkTo);
    /// The purchase the keeper's conversation agreed on: checked, paid and handed over, or refused.
    void tryToBuy();
    void openOptionAmountWindow();
    void closeOptionAmountWindow();
    /// The amount picker shown beside a conversation's options.
    static OptionAmount* optionAmountWindow();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFrame() override;

private:
    void showOfferButton();
    void makeGiveOffer(InventorySlot* first);
    /// The offer to a board request: right items or a fair trade lead to the poster's thanks, whose
    /// reward action hands the request in.
    void makePostOffer(InventorySlot& first);
    /// The post `givingPost` names, while it is still on the board.
    PostOnBoard* postBeingGiven() const;
    void makeSwap(InventorySlot* first);
    void makeMuseumOffer();
    void makeSaleOffer();
    void talk(const std::string& conversation);
    InventorySlot* firstSelected() const;
    int giveAmountOf(const InventorySlot& slot) const;
    void fillMaterialRows();
    /// Each row's last column: a tick when done, what the picked slots would place, or the pockets' count.
    void showPickedMaterials();
    /// The picked slots go to the site, each keeping what the site did not need.
    void makeBuildOffer();
    /// After a donation: tell the host, and thank the player when the site has all it needs.
    void afterDonation();
    /// The window and the pockets close as the button does.
    void hideWindowAndPockets();
    int siteId() const;
};

} // namespace fm
