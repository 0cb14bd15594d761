#pragma once
// Quest: one authored main quest of data/progression/quests.json. Its place in the list is its
// number. A resident offers it, takes it back when it is done and hands out the rewards; a few kinds
// complete themselves once the town reaches a stage. Items, tile objects and deeds are named by key
// in the file and resolved to ids once the catalogue is loaded.
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace fm {

struct Quest {
    bool canBeCompletedInMultiplayer = true;
    std::string QuestName, QuestDescription;
    int offeredByNpc = 6;
    bool townHallQuest = false, guestHouseQuest = false, bandstandQuest = false, berkoniumQuest = false,
         airportQuest = false, attractResidentsQuest = false;
    int relationshipLevelNeeded = 0;
    float townBeautyLevelRequired = 0, townEcconnomyLevelRequired = 0;
    /// Conversation names: the offer, the in-progress talk and the completion.
    std::string questConvo, questAcceptedConvo, completedConvo;
    std::vector<std::string> giveItemsOnAccept;
    std::vector<int> amountGivenOnAccept;
    std::string deedUnlockedOnAccept;
    std::vector<std::string> rewardOnComplete;
    std::vector<int> rewardStacksGiven;
    std::vector<std::string> unlockRecipeOnComplete;
    /// Tile object keys; one of them standing on the map counts.
    std::vector<std::string> requiredBuilding;
    std::string placeableToPlace;
    std::vector<std::string> requiredItems;
    std::vector<int> requiredStacks;
    /// Resident number who must move in; -1 for none.
    int npcToConvinceToMoveAIn = -1;
    int doTaskOnComplete = 0;
    bool questForFood = false;
    /// Tile object key of the machine whose results count as food.
    std::string changerItem;
    int acceptQuestOnComplete = -1;
    bool questToUseChanger = false, autoCompletesOnDate = false, placeOrHaveItem = false, teleporterQuest = false;
    std::vector<int> dateCompleted{0, 0, 0, 0};
    std::string deedToApplyFor;
    FIELDS(canBeCompletedInMultiplayer, QuestName, QuestDescription, offeredByNpc, townHallQuest, guestHouseQuest,
           bandstandQuest, berkoniumQuest, airportQuest, attractResidentsQuest, relationshipLevelNeeded,
           townBeautyLevelRequired, townEcconnomyLevelRequired, questConvo, questAcceptedConvo, completedConvo,
           giveItemsOnAccept, amountGivenOnAccept, deedUnlockedOnAccept, rewardOnComplete, rewardStacksGiven,
           unlockRecipeOnComplete, requiredBuilding, placeableToPlace, requiredItems, requiredStacks,
           npcToConvinceToMoveAIn, doTaskOnComplete, questForFood, changerItem, acceptQuestOnComplete,
           questToUseChanger, autoCompletesOnDate, placeOrHaveItem, teleporterQuest, dateCompleted, deedToApplyFor)

    static constexpr const char* file = "progression/quests.json";

    // Resolved ids (-1 where a key is empty or unknown), filled by `resolve`.
    std::vector<int> giveIds, rewardIds, recipeIds, requiredIds, buildingIds;
    int deedId = -1, placeableId = -1, changerId = -1, deedToApplyForId = -1;
    void resolve();

    /// The amount of the n-th entry of an amounts list; a missing entry means 1.
    static int amountAt(const std::vector<int>& amounts, std::size_t n);

    bool checkIfComplete() const;
    std::string getMissionObjText() const;
    bool isPastDate() const;
    bool checkIfHasAllRequiredItems() const;
    bool checkIfHasBeenPlaced() const;
    bool checkIfHasInInvOrHasBeenPlaced() const;
    bool checkIfFoodInInv() const;
    /// Finds the base tent on a changed chunk and marks it to be upgraded overnight on every peer.
    bool upgradeBaseTent() const;
};

} // namespace fm
