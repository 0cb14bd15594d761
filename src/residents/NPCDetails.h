#pragma once
// NPCDetails: the authored definition of one resident, indexed by its resident number: name,
// birthday, colour, voice, tastes, work place, hourly plan and days off, move-in terms and deed,
// looks, and the conversations it draws from. Definitions are read from data/residents/definitions/,
// one file per resident:
//
//     { "id": 6, "key": "guide", "name": "Zazavu", "colour": "2f8f9d", "birthday": [9, 2],
//       "workLocation": "Harbour_House", "plan": ["NPCHouse1", ... 24 hours ...], "daysOff": [7],
//       "voice": "medVoice", "laugh": "", "favouriteFood": "", "hatedFood": "", "skyFestKite": "",
//       "hates": ["meat"],
//       "spendBeforeMoveIn": 0, "relationshipBeforeMove": 0, "deed": "",
//       "child": false, "villager": false, "specialGuest": false, "randomNames": [],
//       "looks": { ... read by the looks code ... },
//       "conversations": { "introduction": "GuideIntro", "moveInRequest": "", "keeper": "",
//                          "greetings": { "low": [], "medium": [], "high": [], "highest": [] },
//                          "chats": { "0": [], "25": [], "50": [], "75": [] }, "randomChats": [] } }
//
// Conversations are named (data/conversations); a name that is not authored is refused with the
// file and entry. Only the name, the voice, the portrait and the keeper conversation change in play.
#include "engine/assets/Json.h"
#include "residents/schedule/Locations.h"

#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace fm {

class ASound;
class ConversationObject;
class Texture;
class Image;
struct InventoryItem;

class NPCDetails {
public:
    int id = -1;
    std::string key;
    std::string NPCName;
    bool isSpecialGuest = false;
    /// Day of the month 1..28, month 1..4.
    int birthday = 1, birthSeason = 1;
    bool isChild = false;
    /// Sound table names of the voice and the laugh.
    std::string voiceName, laughName;
    Locations workLocation = Locations::Wonder;
    /// The base plan, hour by hour, and the weekdays off (index day - 1).
    std::array<Locations, 24> dailySchedual{};
    std::array<bool, 7> dayOff{};
    int spendBeforeMoveIn = 5000;
    int relationshipBeforeMove = 15;
    glm::vec4 npcColor{0, 0, 1, 1};
    /// Item keys ("" for none).
    std::string favouriteFood, hatedFood, deedOnMoveRequest;
    /// The kite this resident brings to fly at the sky festival, in place of the everyday one.
    std::string skyFestKite;
    bool hatesAnimalProducts = false, hatesMeat = false, hatesFruits = false, hatesVegitables = false;
    bool isAVillager = false;
    std::vector<std::string> randomNames;
    /// The looks as authored, read by the looks code.
    Json looks;

    // Conversations by name.
    std::string introductionConvos, moveInRequestConvos, keeperConvos;
    /// The resident's own thanks for a fulfilled request, and for a present on its birthday; the
    /// first of each is said, and each closes the request and hands its reward over.
    std::vector<std::string> completeRequestConvos, completeBirthdayConvos;
    std::vector<std::string> randomChatConvos;
    std::array<std::vector<std::string>, 4> friendshipConvos;
    /// low, medium, high, highest.
    std::array<std::vector<std::string>, 4> friendshipGreetings;

    /// The face picture of this resident in the current slot, once loaded.
    std::shared_ptr<Texture> portrait;
    /// The resident's face picture for windows that show who asks or offers: loaded from the slot's
    /// folder on first use; without a file a portrait is taken and this call gives none.
    std::shared_ptr<Texture> GetNPCSprite(int npcNo);

    /// A generated villager takes a name from its list; out of range leaves the name.
    void SetRandomName(int nameId);
    /// A generated villager speaks high or middle.
    void SetVoiceGender(bool feminine);
    ASound* voice() const;
    bool CanProvideRandomConversation() const;
    /// Whether this resident can come to live in town: it asks for a deed, and it is no visiting guest.
    bool canMoveIn() const { return !isSpecialGuest && !deedOnMoveRequest.empty(); }
    /// The greeting for the local player's friendship with resident n; null when none.
    const ConversationObject* GetRandomGreeting(int npcNo) const;
    /// A chat of the friendship band, avoiding the resident's three most recent; null when none.
    const ConversationObject* GetRandomChatConversation(int npcNo) const;
    static int GetRandomConversationIndexNotUsedYesterday(const std::array<int, 3>& recent, int min, int max);
    bool IsTodayMyBirthday() const;
    const ConversationObject* introduction() const;
    const ConversationObject* moveInRequest() const;
    const ConversationObject* keeper() const;

    // --- The definitions.
    static constexpr const char* folder = "residents/definitions";
    /// Every definition by resident number; loaded on first use. Numbers must run 0..n-1.
    static std::vector<NPCDetails>& all();
    static NPCDetails* get(int npcNo);
    static int count() { return static_cast<int>(all().size()); }
    /// Reads the folder again (a new scene restores what play changed).
    static void reload();
    /// Reads one definition; throws a DataError naming file and entry.
    static NPCDetails read(const Json& doc, const std::string& address);
};

} // namespace fm
