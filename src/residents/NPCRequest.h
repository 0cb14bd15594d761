#pragma once
// NPCRequest: the one job a resident has for the local player today. It is drawn the first time that
// day the player asks the resident for work, taken or turned down in the talk, ended through the talk
// (a sale either way) or the give window, and lapses at the day change, where a job taken and left
// undone costs friendship. Each peer keeps its own requests for its own player; they are never saved.
//
// RequestItemGenerator holds the lists the draws pick wanted things from: meats, animal products,
// fruit and cooked dishes found in the catalogue, and the authored logs, planks and bars.
#include <string>
#include <vector>

namespace fm {

struct InventoryItem;

class NPCRequest {
public:
    enum class requestType {
        None = 0,
        BugRequest,
        FishRequest,
        FoodRequest,
        WoodRequest,
        PlankRequest,
        OreBarRequest,
        CookingTableRequest,
        FurnitureRequest,
        ClothingRequest,
        InventoryItemRequest,
        SellItemRequest,
        Birthday,
    };

    /// The wanted (or sold) item; -1 when any item of the kind will do.
    int specificDesiredItem = -1;
    int desiredAmount = 1;
    requestType myRequestType = requestType::None;
    bool generatedToday = false;
    /// Where a wanted bug or fish is found, translated.
    std::string itemFoundInLocation;
    int myNPCId = -1;
    bool acceptedToday = false, completedToday = false;
    /// What the resident pays for an item from the player's pockets.
    int priceToPayFor = 0;
    /// What the player pays for the item the resident sells.
    int sellPrice = 0;

    /// The request of resident `npcId` on this peer, or null.
    static NPCRequest* of(int npcId);

    void GetNewRequest(int newNPCId, bool loadingForSave);
    void acceptRequest(int npcId);
    void completeRequest(int npcId);
    void failRequest(int npcId);
    /// The trade a sale or a purchase from the pockets carries out as it completes.
    void CheckForOtherActionsOnComplete();
    bool checkIfItemMatchesRequest(int itemGivenId) const;
    bool checkIfNPCAccepts(int itemId) const;
    void clearRequest(int npcId, bool loadingFromSave);
    void RandomiseRequest(int npcId);
    void setRandomFishNoAndLocation();
    void setRandomBugNoAndLocation();
    void getRandomItemToSell();

    bool wantsCertainFishOrBug() const;
    bool wantsSomethingToEat() const { return myRequestType == requestType::FoodRequest; }
    bool wantToSellSomething() const { return myRequestType == requestType::SellItemRequest; }
    bool wantsSomeLogging() const {
        return myRequestType == requestType::WoodRequest || myRequestType == requestType::PlankRequest;
    }
    bool wantsSomeMining() const { return myRequestType == requestType::OreBarRequest; }
    bool wantsSomeFurniture() const { return myRequestType == requestType::FurnitureRequest; }
    bool wantsSomeClothing() const { return myRequestType == requestType::ClothingRequest; }
    bool isMyBirthday() const { return myRequestType == requestType::Birthday; }
    /// For a purchase from the pockets: picks the item anew each time it is asked; false otherwise, or
    /// (turning the request into another kind) when nothing in the pockets will do.
    bool wantsAnItemInYourInv();

    std::string getDesiredItemName() const;
    static std::string getDesiredItemNameByNumber(int invId, int amount);
    std::string getMissionText(int npcId) const;
    int checkAmountOfItemsInInv() const;
    int getDesiredPriceToPay() const { return priceToPayFor; }
    int getSellPrice() const { return sellPrice; }
    bool CheckIfIDidARequestToday() const { return completedToday; }
    bool CheckIfUnfinishedRequestToday() const { return acceptedToday && !completedToday; }
    void RefreshAcceptedAndCompletedOnNewDay() { acceptedToday = completedToday = false; }
    /// The day change: the day's flags go; the kind, item and amount stay until the next draw.
    void endOfDay() {
        generatedToday = false;
        RefreshAcceptedAndCompletedOnNewDay();
    }

private:
    void drawFoodRequest(int npcId);
};

class RequestItemGenerator {
public:
    std::vector<const InventoryItem*> allMeat, animalProduct, allFruit, cookedRecipe;
    /// Item keys of the logs, planks and bars a resident may ask for.
    std::vector<std::string> woodLogs{"softLog", "hardLog"}, woodPlanks{"woodPlank", "hardPlank"},
        oreBars{"copperBar", "tinBar", "ironBar", "goldBar"};

    /// The generator, with its tables filled from the catalogue on first use.
    static RequestItemGenerator& request();
    void fillRandomTables();
    int getRandomMeatInt() const;
    int getRandomAnimalProduct() const;
    int getRandomFruit() const;
    int getRandomCookedDish() const;
    int getRandomWood() const;
    int getRandomPlank() const;
    int getRandomOreBar() const;

private:
    bool filled_ = false;
};

} // namespace fm
