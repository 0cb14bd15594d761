#pragma once
// NPCManager: the roster of residents and the looks of the villagers that walk the island.
// Until this part of the game is built, its operations only say so.
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace fm {

class ASound;
class ConversationObject;
class NPCAI;

class NPCManager {
public:
    /// The sign character: the speaker of signs, beds, machines and prompts (an NPCAI with isSign).
    static Ref<NPCAI> sign;
    /// Fill in a resident's looks on its character.
    static void fillVillagerDetails(std::uint32_t netId, int npcId, bool gen, int nameId, int skinId, int hairId,
                                    int hairColourId, int eyeId, int eyeColourId, int shirtId, int pantsId,
                                    int shoesId);
    /// Host: true once for a resident that has met its move-in terms and was not asked yet.
    static bool shouldAskToMoveIn(int npcId);
    /// The resident's move-in request conversation (its deed becomes available as it is read).
    static const ConversationObject* moveInRequestConversation(int npcId);
    /// The resident's introduction when the local player has never met it (marking it met), else null.
    static const ConversationObject* meetForTheFirstTime(int npcId);
    /// A resident's name, colour, voice and the local player's relationship with it (0..105).
    static std::string residentName(int npcId);
    static glm::vec4 residentColour(int npcId);
    static ASound* residentVoice(int npcId);
    static int relationshipLevel(int npcId);
    /// The local player has accepted the resident's request of the day.
    static bool hasAcceptedRequest(int npcId);
    /// Ask the host for every villager's looks.
    static void requestVillagerInventories();
    /// Host, when the navigation area starts: the residents begin their day on the island.
    static void startNPCs();
    /// Give every resident its schedule for a date.
    static void giveSchedulesForDate(int day, int week, int month);
    /// Whether a resident has moved into town, how many have, and whether one is off on a weekday (1..7).
    static bool hasMovedIn(int npcNo);
    static int movedInCount();
    static bool isDayOff(int npcNo, int weekday);
};

} // namespace fm
