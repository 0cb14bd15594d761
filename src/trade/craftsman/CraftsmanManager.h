#pragma once
// CraftsmanManager: the craftsman (resident 2) and his commissions. In his workshop the player picks
// an item from his recipe list; he names twice its value, and on agreement takes the ingredients and
// the money and works on it for the rest of the day: it arrives by letter next morning. Bringing him
// the humming discs he collects raises his level, and each level teaches him more recipes; a quest can
// give him the special metal some of them need. His level and points live in each player's recipe
// record; whether he is busy today is the host's shared flag. One per peer, published in `manage`.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class InventoryItem;

class CraftsmanManager : public Behaviour {
public:
    static CraftsmanManager* manage;
    /// The craftsman's resident number, and the sender of his letters.
    static constexpr int craftsmanNo = 2;

    // --- Authored
    /// The key of the item the disc donation takes, and whose value turns money into points.
    std::string shinyDiscItem = "hummingDisc";
    std::string hasLearnedANewRecipeIconConvos, canCraftItemConvos, canCraftItemNoMoneyConvos, doesNotHaveLicenceConvos,
        agreeToCraftingConvo, lookingForTechConvo, normalWorkConvo, currentlyCraftingConvo, itemIsCompletedConvo,
        giveItemOnCompleteConvo, itemCompletedNoSpaceConvo, trapperCraftingCompletedConvo;
    FIELDS(shinyDiscItem, hasLearnedANewRecipeIconConvos, canCraftItemConvos, canCraftItemNoMoneyConvos,
           doesNotHaveLicenceConvos, agreeToCraftingConvo, lookingForTechConvo, normalWorkConvo, currentlyCraftingConvo,
           itemIsCompletedConvo, giveItemOnCompleteConvo, itemCompletedNoSpaceConvo, trapperCraftingCompletedConvo)

    // --- State
    int currentPoints = 0;
    int currentLevel = 0;
    bool craftsmanHasBerkonium = false;
    /// The item of the commission being talked about; -1 none.
    int itemAskingAbout = -1;
    /// A finished item waiting to be handed over in person; -1 none.
    int itemCurrentlyCrafting = -1;

    /// The crafting window's commission button: the craftsman answers with his price, or why not.
    void askAboutCraftingItem(int itemId);
    /// Twice the value of the item talked about.
    int getCraftingPrice() const;
    /// The player agreed: ingredients and money are taken and the item is sent for tomorrow.
    void agreeToCrafting();
    /// The disc donation: `moneyOffer` is the give window's offer (the discs' value, with any Commerce
    /// bonus, times six); every disc's worth is a point, and points buy levels.
    void giveCraftsmanXp(int moneyOffer);
    /// Adds points and takes every level they pay for; returns the levels gained.
    int addPoints(int points);
    /// Hands over a finished item left waiting, or says the pockets are full.
    void tryAndGiveCompletedItem();
    /// His opening at work follows what he is doing.
    void switchCrafterConvo();
    bool craftsmanHasItemReady() const { return itemCurrentlyCrafting != -1; }
    /// The special metal's quest is done.
    void craftsmanNowHasBerkonium();
    /// What one commission of the waiting item gives: its full fuel, or one making's yield.
    int getAmountOnCraft() const;
    static int amountOnCraft(int itemId);
    static int getPointsForNextLevel(int levelToCheck);
    /// The trapper's word after making something at his bench.
    void trapperCraftingCompleted();
    /// The host's shared flag changed (or a client joined).
    static void craftsmanWorkingChanged(bool working);
    /// A saved waiting item, checked: an id the catalogue does not know waits as nothing.
    static int checkedWaitingItem(int savedId);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    /// Speaks once the talk on screen has ended.
    Routine sayAfterTalk(std::string conversation, int aboutItem);
    void say(const std::string& conversation, int aboutItem = -1);
    /// Learns every recipe of his list that his level and metal now allow; true when any was new.
    bool learnRecipes() const;
};

} // namespace fm
