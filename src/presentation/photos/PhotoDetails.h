#pragma once
// The record of one photo: the file it lives in, its title, who and what was in front of the lens, and
// where, when and on which island it was taken. The board's photo requests ask these records whether a
// photo shows what they want; the album prints its dates, times and lists of contents from them. One
// album's records, with the photos hung in the museum's frames, make the "photos" save record.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class AnimalAI;
class EquipItemToChar;
class NPCIdentity;
class PickUpAndCarry;

/// The kind of a thing found in a photo.
enum class PhotographedKind : std::int32_t { Animal = 0, NPC = 1, Player = 2, Carryable = 3, Location = 4 };

/// One thing found in a photo.
struct PhotographedObject {
    std::int32_t objectType = 0;
    /// A creature's species, a resident's number, a carryable's template number; 0 for a player.
    std::int32_t id = 0;
    /// A fish's or bug's species item; another creature's colour variation.
    std::int32_t variation = 0;
    std::int32_t animationPlaying = 0;
    /// The tile a creature stood on.
    std::int32_t xPos = 0, yPos = 0;
    /// A player's name.
    std::string otherObjectName;
    FIELDS(objectType, id, variation, animationPlaying, xPos, yPos, otherObjectName)
    bool operator==(const PhotographedObject&) const = default;

    PhotographedObject() = default;
    explicit PhotographedObject(const AnimalAI& creature);
    explicit PhotographedObject(const NPCIdentity& resident);
    explicit PhotographedObject(const EquipItemToChar& player);
    explicit PhotographedObject(const PickUpAndCarry& carryable);
    PhotographedKind kind() const { return static_cast<PhotographedKind>(objectType); }
};

struct PhotoDetails {
    /// The picture's file name in the slot's "Photos" folder; "Dummy" for a blank record, "Uploaded"
    /// for a framed photo whose picture came from the host.
    std::string photoName = "Dummy";
    std::string photoNickname;
    std::vector<PhotographedObject> inThisPhoto;
    /// Day of the month (1..28), season (1..4) and year.
    std::int32_t dayTaken = 0, monthTaken = 0, yearTaken = 0;
    /// Empty in records from before islands were named in photos.
    std::string islandNameTaken;
    /// The photographer's position; missing in the oldest records.
    std::optional<std::vector<float>> locationTaken = std::vector<float>{0, 0, 0};
    std::int32_t hourTaken = 0, minuteTaken = 0;
    bool takenAtHome = true;
    FIELDS(photoName, photoNickname, inThisPhoto, dayTaken, monthTaken, yearTaken, islandNameTaken, locationTaken,
           hourTaken, minuteTaken, takenAtHome)
    bool operator==(const PhotoDetails&) const = default;

    static constexpr const char* blankName = "Dummy";
    static constexpr const char* uploadedName = "Uploaded";

    /// A blank record.
    PhotoDetails() = default;
    /// A photo taken now by this peer's player at `savedFromLocation`, titled "Untitled".
    PhotoDetails(std::string newPhotoName, std::vector<PhotographedObject> objectsInPhoto, vec3 savedFromLocation);

    /// The day, month and year from the calendar.
    void fillDate();
    /// "10 <season>, Year 2".
    std::string getDateString() const;
    /// "Late" at hour 0, else a twelve-hour clock with a small AM or PM ("02:07<size=10>PM</size>").
    std::string getTimeString() const;
    /// The island's name, stored into the record from the current island when it was missing.
    std::string getIslandName();
    /// Residents, players and carryables as found, then creatures counted by name, a line each.
    std::string getListOfPhotoContents() const;
    /// The biome of the tile the photo was taken on; 0 without a location.
    int getBiomeTakenIn() const;
    /// The title, or "Untitled" when it has none.
    std::string title() const;
    bool isBlank() const { return photoName == blankName; }

    bool checkIfNPCIsInPhoto(const std::vector<int>& npcIds) const;
    bool checkIfCarryableIsInPhoto(const std::vector<int>& carryableIds) const;
    /// Every wanted species needs a creature of its own in the photo; an empty list is always met.
    bool checkIfListOfAnimalsIsInPhoto(const std::vector<int>& wantedSpecies) const;
    bool checkIfPhotoWasTakenNearLocation(vec3 checkPosition, float checkDistance) const;
    bool checkIfPhotoIsTakenInBiome(const std::vector<int>& biomeIds) const;

    /// The time string's parts, for the album and for tests.
    static std::string timeText(int hour, int minute);
};

/// One peer's album and, on the host, the photo in each museum frame.
struct PhotoSave {
    std::vector<PhotoDetails> allPhotos;
    std::optional<std::vector<PhotoDetails>> displayedPhotosSave;
    FIELDS(allPhotos, displayedPhotosSave)
};

} // namespace fm
