#pragma once
// A bulletin-board post as it travels between peers, with the hunting and photo challenges a post
// may carry. All three are class records; a post whose challenge is absent sends a false flag in its
// place and goes on with the next field.
#include "engine/core/Fields.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace fm {

/// The creature a hunting post asks for and where it was set loose.
struct HuntingChallenge {
    std::vector<std::int32_t> spawnPos;
    std::int32_t challengeAnimalId = 0, spawnChunkX = 0, spawnChunkY = 0;
    FIELDS(spawnPos, challengeAnimalId, spawnChunkX, spawnChunkY)
    bool operator==(const HuntingChallenge&) const = default;
};

/// What a photo post wants in the picture, where and when, and what it pays.
struct PhotoChallenge {
    std::vector<float> photoLocation;
    std::vector<std::int32_t> photoTime;
    std::int32_t subjectType = 0;
    std::vector<std::int32_t> subjectIds;
    std::int32_t requiredAmountOfSubject = 0, reward = 0;
    FIELDS(photoLocation, photoTime, subjectType, subjectIds, requiredAmountOfSubject, reward)
    bool operator==(const PhotoChallenge&) const = default;
};

struct PostOnBoard {
    std::int32_t postTextId = 0, daysToComplete = 0, postTypeId = 0, templateType = 0, postedByNpcId = 0;
    bool hasBeenRead = false, accepted = false, readyForNPC = false, completed = false;
    std::int32_t rewardId = -1, rewardAmount = 0;
    bool isHuntingTask = false;
    std::optional<HuntingChallenge> myHuntingChallenge;
    bool isPhotoTask = false;
    std::optional<PhotoChallenge> myPhotoChallenge;
    bool isTrade = false, isCaptureTask = false;
    std::int32_t animalToCapture = 0, captureVariation = 0, requiredItem = -1, requireItemAmount = 0;
    bool isInvestigation = false;
    std::vector<std::int32_t> location;
    FIELDS(postTextId, daysToComplete, postTypeId, templateType, postedByNpcId, hasBeenRead, accepted, readyForNPC,
           completed, rewardId, rewardAmount, isHuntingTask, myHuntingChallenge, isPhotoTask, myPhotoChallenge, isTrade,
           isCaptureTask, animalToCapture, captureVariation, requiredItem, requireItemAmount, isInvestigation, location)
    bool operator==(const PostOnBoard&) const = default;
};

} // namespace fm
