#pragma once
// A bulletin-board post as it travels between peers, with the hunting and photo challenges a post
// may carry. All three are class records; a post whose challenge is absent sends a false flag in its
// place and goes on with the next field.
#include "engine/core/Fields.h"

#include "engine/math/Vec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fm {

/// The creature a hunting post asks for and where it was set loose.
struct HuntingChallenge {
    std::vector<std::int32_t> spawnPos = {0, 0, 0};
    std::int32_t challengeAnimalId = 0, spawnChunkX = 0, spawnChunkY = 0;
    FIELDS(spawnPos, challengeAnimalId, spawnChunkX, spawnChunkY)
    bool operator==(const HuntingChallenge&) const = default;

    // Operations (townlife/board/HuntingChallenge.cpp).
    /// The creature and its place on land of the wanted biome, found from the drawn tile.
    static HuntingChallenge make(int spawnInBiomeId, int animalId);
    void generatePosition(int desiredBiomeId);
    vec3 getLocation() const;
    bool isHuntingTargetInThisChunk(int chunkX, int chunkY) const;
    std::string getAnimalName() const;
    int getAnimalId() const { return challengeAnimalId; }
    /// Sets the creature loose on its tile for the request's days.
    void addToChunkOnAccept(int daysRemaining) const;
    /// The hunt's walk off water gives up after this many steps and draws a new tile.
    static constexpr int mostWalkSteps = 200;
};

/// What a photo post wants in the picture, where and when, and what it pays.
struct PhotoChallenge {
    enum photoSubject : std::int32_t { Npc = 0, Animal = 1, Carryable = 2, Location = 3, Biome = 4 };
    std::vector<float> photoLocation = {0, 0, 0};
    std::vector<std::int32_t> photoTime = std::vector<std::int32_t>(6, 0);
    std::int32_t subjectType = 0;
    std::vector<std::int32_t> subjectIds = {0};
    std::int32_t requiredAmountOfSubject = 1, reward = 1000;
    FIELDS(photoLocation, photoTime, subjectType, subjectIds, requiredAmountOfSubject, reward)
    bool operator==(const PhotoChallenge&) const = default;

    // Operations (townlife/board/PhotoChallenge.cpp).
    /// A requirement of a subject type, drawn; none when nothing of the kind can be asked for.
    static std::optional<PhotoChallenge> make(photoSubject setSubjectType);
    /// Draws what the photo must show and what it pays; false when nothing of the kind can be asked for.
    bool randomiseRequirements();
    int getReward() const { return reward; }
    int getSubjectType() const { return subjectType; }
    vec3 getRequiredLocation() const;
    std::string returnRequiredLocationBiomeName() const;
};

struct PostOnBoard {
    std::int32_t postTextId = 1, daysToComplete = 1, postTypeId = 0, templateType = 0, postedByNpcId = 0;
    bool hasBeenRead = false, accepted = false, readyForNPC = false, completed = false;
    std::int32_t rewardId = -1, rewardAmount = 1;
    bool isHuntingTask = false;
    std::optional<HuntingChallenge> myHuntingChallenge;
    bool isPhotoTask = false;
    std::optional<PhotoChallenge> myPhotoChallenge;
    bool isTrade = false, isCaptureTask = false;
    std::int32_t animalToCapture = 0, captureVariation = 0, requiredItem = -1, requireItemAmount = 1;
    bool isInvestigation = false;
    std::vector<std::int32_t> location = {0, 0, 0};
    FIELDS(postTextId, daysToComplete, postTypeId, templateType, postedByNpcId, hasBeenRead, accepted, readyForNPC,
           completed, rewardId, rewardAmount, isHuntingTask, myHuntingChallenge, isPhotoTask, myPhotoChallenge, isTrade,
           isCaptureTask, animalToCapture, captureVariation, requiredItem, requireItemAmount, isInvestigation, location)
    bool operator==(const PostOnBoard&) const = default;

    // Operations (townlife/board/PostOnBoard.cpp); a post is named by its place on the board.
    /// A new post of a type built from its seed on the host; announcements last two days.
    static PostOnBoard make(int newPostTextId, int newPostedByNPC, int postType);
    bool checkIfExpired() const { return daysToComplete < 0; }
    int getDaysUntilExpired() const { return daysToComplete; }
    bool checkIfCanBeAccepted() const { return postTypeId == 0 && daysToComplete >= 0; }
    bool checkIfAccepted() const { return accepted; }
    int getPostTypeId() const { return postTypeId; }
    /// Where this post is on the local board; -1 when it is not there.
    int getPostIdOnBoard() const;
    void acceptTask(const std::string& acceptedBy, bool byLocalPlayer);
    void completeTask(const std::string& completedBy, bool byLocalPlayer);
    void checkIfHasEnoughItems();
    int checkAmountOfItemsInInv() const;
    bool checkIfTradeItemIsOk(int itemToTrade) const;
    bool checkIfTradeItemIsDifferent(int itemId) const { return itemId != rewardId; }
    bool checkIfAnimalCapturedQuest(int animalId, int variation) const;
    bool checkIfHuntingQuestAndHasSameAnimalId(int animalId) const;
    float returnDistanceFromKilledPos(vec3 locationKilled) const;
    vec3 getRequiredLocation() const;
    /// Whether every id and list of a received or loaded post names something that exists.
    bool isSound() const;
};

} // namespace fm
