#pragma once
// GiveNPC: the give window, through which the local player hands items over. This is its building
// side: opened by a construction site's box, it shows the site's materials with what has been given
// and what the pockets hold, and its button gives every needed material from the pockets (taking only
// what the site still lacks). A client's window opens once the host has sent the site's amounts, so
// it never shows a stale copy.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace fm {

class NPCAI;
class OptionAmount;
class ShopBuyDrop;

class GiveNPC : public Behaviour {
public:
    static GiveNPC* give;

    enum class GiveMenuType : int { Give = 0, Build = 7 };

    // --- Authored
    Ref<Object> window, placeButton, freeGiveButton, closeButton;
    Ref<Object> titleText;
    /// One row per material: children "Icon", "Name" and "Amount".
    std::vector<Ref<Object>> materialRows;
    FIELDS(window, placeButton, freeGiveButton, closeButton, titleText, materialRows)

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
    /// Gives every needed material from the pockets; returns whether anything was given.
    bool giveMaterialsFromPockets();
    /// After an advert: the site gets all it lacks without the pockets giving anything.
    void onFreeGiveAdComp();
    void closeWindow();
    static bool isOpen() { return give && give->giveWindowOpen; }

    // --- Buying at a shop stall (GiveNPCBuying.cpp).
    /// The stall being bought from; empty after a completed purchase.
    Ref<ShopBuyDrop> dropToBuy;
    bool optionWindowOpen = false;
    /// The player asks the keeper for a stall's item, or for its recipe.
    void askAboutBuyingSomething(ShopBuyDrop& myDrop, NPCAI& npcTalkTo);
    void askAboutBuyingRecipe(ShopBuyDrop& myDrop, NPCAI& npcTalkTo);
    /// The purchase the keeper's conversation agreed on: checked, paid and handed over, or refused.
    void tryToBuy();
    void openOptionAmountWindow();
    void closeOptionAmountWindow();
    /// The amount picker shown beside a conversation's options.
    static OptionAmount* optionAmountWindow();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void openBuild();
    void fillMaterialRows();
    /// After a donation: tell the host, and thank the player when the site has all it needs.
    void afterDonation();
    int siteId() const;
};

} // namespace fm
