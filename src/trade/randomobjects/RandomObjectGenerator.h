#pragma once
// RandomObjectGenerator: picks random items of a kind from the catalogue: clothes and furniture for
// stalls, gifts and rewards; a newcomer's shirt, trousers, shoes and hair; a cooked dish; a recipe from
// a blueprint; what a visiting resident offers for sale; and the bonus of a sparkling catch. Every pick
// draws from the global seeded generator, so a caller that seeds it first gets the same pick on every
// peer from the same catalogue; a picker asked to reset the seed draws afresh from the clock instead.
// Candidates are listed in catalogue order on each call.
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

struct InventoryItem;

class RandomObjectGenerator : public Behaviour {
public:
    static RandomObjectGenerator* generate;

    /// What a visiting resident may offer for sale, by item key.
    std::vector<std::string> randomFoodToSell, randomOresToSell, randomBarToSell, randomRelicToSell;
    /// Loot tables of the bonus of a sparkling fish, bug, and fish caught below ground.
    std::string sparklingFishRewards, sparklingBugRewards, sparklingUndergroundFishRewards;
    FIELDS(randomFoodToSell, randomOresToSell, randomBarToSell, randomRelicToSell, sparklingFishRewards,
           sparklingBugRewards, sparklingUndergroundFishRewards)

    /// The hair styles given to residents who are not feminine.
    static constexpr int mascHairStyles[10] = {0, 1, 2, 3, 4, 8, 9, 12, 13, 15};
    /// Redrawing pickers give up after this many tries (the data is expected never to need it).
    static constexpr int maxRedraws = 256;

    /// The bonus item of the last sparkling catch, shown by the catch display; -1 none.
    int currentSparklingReward = -1;

    void resetTheRandomSeed(bool reset);

    // --- Stall and gift pickers: one draw over their candidates; none when there are none.
    const InventoryItem* getRandomShirtOrDressForShop(bool resetSeed);
    const InventoryItem* getRandomHat(bool resetSeed);
    const InventoryItem* getRandomPants(bool resetSeed);
    const InventoryItem* getRandomShoes(bool resetSeed);
    const InventoryItem* getRandomFaceItem(bool resetSeed);
    const InventoryItem* getRandomFurniture(bool resetSeed);
    const InventoryItem* getRandomFurnitureForShop(bool resetSeed);
    const InventoryItem* getRandomOnTopFurniture(bool resetSeed);

    /// A face item, hat, shirt, trousers or shoes, by a first draw of the kind; -1 when none.
    int getRandomClothing(bool resetSeed);
    const InventoryItem* getRandomShirtForGender(bool feminine);
    int getRandomHair(bool feminine);
    int getRandomCookedDish();
    /// Gifts a random recipe not yet known through the received-items window; false when none is left.
    bool giveRandomRecipeFromBluePrint();
    void getRandomItemForNPCToSell(int& id, int& amount);
    void GiveRandomFishingReward();
    void GiveRandomBugReward();

    void onCreate() override;
    void onDestroy() override;

private:
    using Filter = bool (*)(const InventoryItem&);
    const InventoryItem* pick(bool resetSeed, Filter filter);
    int drawFromKeys(const std::vector<std::string>& keys) const;
};

} // namespace fm
