#pragma once
// NPCManager: the roster of the island's residents, one per peer (`manage`). For every resident number
// it keeps this peer's status with that resident (saved in the player's slot under "npc") and, on the
// host, the map agents of the residents who are on the island today: ticked once a second, moved over
// the tile grid while nobody is near, and embodied by a live resident whenever players come close.
// Moving in, the start of each day and the day's request reset run here too. Spread over
// NPCManager.cpp (roster and statuses), NPCManagerDay.cpp (start-up, days, moving in),
// NPCManagerLive.cpp (live residents on demand) and NPCManagerSave.cpp (the save record).
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "residents/NPCRequest.h"
#include "residents/NPCStatus.h"
#include "residents/schedule/Locations.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fm {

class ASound;
class ConversationObject;
class NPCAI;
class NPCMapAgent;

class NPCManager : public Behaviour {
public:
    static NPCManager* manage;
    /// The sign character: the speaker of signs, beds, machines and prompts (an NPCAI with isSign).
    static Ref<NPCAI> sign;

    /// The live-resident template's name.
    std::string liveResidentTemplate = "LiveResident";
    FIELDS(liveResidentTemplate)

    /// Host: the map agents of the residents on the island today, in order of creation.
    std::vector<std::shared_ptr<NPCMapAgent>> npcsOnMap;
    /// One status per resident definition, by resident number.
    std::vector<NPCStatus> npcStatus;
    /// The local player's request of the day from each resident, by resident number (never saved).
    std::vector<NPCRequest> NPCRequests;
    /// The keeper registered at each work place.
    std::array<Ref<NPCAI>, kLocationCount> vendorNPCs;
    /// The plan of every visitor who has not moved in: market from 6 to 15, gone at 16, else roaming.
    std::array<Locations, 24> visitingSchedual{};

    // --- Statuses (any peer). Out-of-range numbers answer as for a stranger.
    static NPCStatus* status(int npcId);
    /// Fill in a resident's looks on its character (the host's answer to a looks request).
    static void fillVillagerDetails(std::uint32_t netId, int npcId, bool gen, int nameId, int skinId, int hairId,
                                    int hairColourId, int eyeId, int eyeColourId, int shirtId, int pantsId,
                                    int shoesId);
    /// Host: true once for a resident that has met its move-in terms and was not asked yet.
    static bool shouldAskToMoveIn(int npcId);
    /// The resident's move-in request conversation.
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
    /// Client: ask the host for every generated villager's looks.
    static void requestVillagerInventories();
    /// Host, when the navigation area starts: the residents begin their day on the island.
    static void startNPCs();
    /// Give every resident its plans for a date.
    static void giveSchedulesForDate(int day, int week, int month);
    /// Whether a resident has moved into town, how many have, and whether one is off on a weekday (1..7).
    static bool hasMovedIn(int npcNo);
    static int movedInCount();
    static int getNoOfNPCsMovedIn() { return movedInCount(); }
    static bool isDayOff(int npcNo, int weekday);

    // --- Map agents and live residents (host).
    NPCMapAgent* getMapAgentForNPC(int npcId) const;
    static NPCMapAgent* getNPCMapAgentForNPC(int npcId);
    void setUpNPCAgent(int npcId, int xPos, int yPos);
    void setNPCInSideBuilding(int npcId, Locations location);
    NPCAI* spawnFreeNPC(int NPCId, int xPos, int yPos);
    NPCAI* spawnFreeNPCAtPos(int NPCId, vec3 spawnPos);
    void giveBackNpcDontSave(NPCAI& npcToReturn);
    void returnGuestNPCs();
    NPCAI* returnLiveAgentWithNPCId(int NPCId) const;
    /// The walkable point within 5 units, or the zero vector.
    static vec3 checkPositionIsOnNavmesh(vec3 destinationToCheck);
    void checkForNPCsInTheWayAndMakeThemMove(const Object& door);
    /// Brings the resident to the local player and has it say `sayThis`, turning the player to it when asked.
    void moveNpcToPlayerAndStartTalking(int npcId, bool turnplayer, const ConversationObject* sayThis);
    /// Host: the resident moves into town.
    void moveInNPC(int NPCId);
    void StartNewDay(bool useTomorrowsDate);
    /// Every peer, early in the day change: unmet accepted requests and neglect cost friendship.
    void resetNPCRequestsForNewDay();
    void clearAllActiveNPCWantToWalkIntoForBandStand();
    NPCAI* getVendorNPC(Locations worksAt) const;

    /// The one-second tick's cost of its last pass, for the bench.
    double lastTickMilliseconds = 0;
    /// One pass of every map agent (the tick's body).
    void tickAgents();

    void onCreate() override;
    void onDestroy() override;

private:
    Routine startUpDelay();
    Routine agentTick();
    Routine turnPlayerTowards(Ref<NPCAI> resident);
    Routine talkWhenLive(int npcId, const ConversationObject* sayThis, bool turnPlayer);
    RoutineHandle tick_;
    void createStatuses();
};

} // namespace fm
