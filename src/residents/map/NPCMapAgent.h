#pragma once
// NPCMapAgent: a resident who is on the island today, as the host keeps it while nobody is near: where
// it is, where this hour's plan sends it and which building it is in. Once a second the roster ticks
// it: a live resident is followed; off scene the agent steps over the tile grid (8 units every fourth
// tick, or a short roam) and asks the navigation area for a live resident as soon as its spot is
// covered. The live resident asks it where to walk and whether it is at work.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "residents/schedule/Locations.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace fm {

class NPCAI;
class NPCBuildingDoors;
class NPCMapAgent;
class Object;

/// What a resident wants this hour, and which building it is in.
class npcDesire {
public:
    Locations desiredLocation = Locations::Wonder;
    NPCMapAgent* myMapAgent = nullptr;
    int npcId = -1;
    Ref<NPCBuildingDoors> lastWalkedInto;
    Ref<NPCBuildingDoors> wantToWalkInto;
    Ref<Object> following;
    vec3 desiredPos{0};
    int insideCheckTimer = 0;

    npcDesire(int newNpcId, NPCMapAgent* newMapAgent) : myMapAgent(newMapAgent), npcId(newNpcId) {}
    void checkDesire(NPCAI* npc);
    void checkDesire(NPCAI* npc, int hour, int dayToCheck);
    void setWantToWalkInto();
    void checkIfComplete(NPCAI* npc);
    void warpNpcToDesiredPos(NPCAI* npc);

private:
    void leaveBuilding(NPCAI& npc);
    void enterBuilding(NPCAI& npc);
};

class NPCMapAgent {
public:
    int npcId = 0;
    Ref<NPCAI> activeNPC;
    npcDesire desire;
    float mapMoveTimer = 0;
    vec3 currentPosition{0};
    vec3 currentlyMovingTo{0};

    NPCMapAgent(int npcNo, int startingX, int startingY);

    void movePosition();
    void getNewTarget();
    void moveTowardsDesiredPos();
    static vec3 getWalkableTileForMapNpc(vec3 checkPos, int currentFencePos);
    static bool isSpaceStandable(int xPos, int yPos, int currentFencePos);
    vec3 getPositionForLiveAgent();
    void saveNpcToMap(vec3 currentPos);
    void pullNpcFromMap(NPCAI& myNPC);
    void removeSelf();
    void setNewDayDesire(bool useTomorrowsDate);
    void warpNpcInside();
    void setFollowing(Object* newFollowing) { desire.following = newFollowing; }
    std::uint32_t getFollowingId() const;
    bool isAtWork() const;
    bool hasDesiredRotation() const;
    quat getDesiredRotation() const;
    void moveOffNavMesh(vec3 positionToMoveTo);
    bool checkIfNPCHasJustExited() const;
    NPCBuildingDoors* getBuildingCurrentlyInside() const;
    void setBuildingCurrentlyIn(Locations locationToSet);
    void clearLastWalkedIntoAndWantToWalkInto(const NPCBuildingDoors* location);
    /// Parts of the live resident's side: inside a building other than its work place; free for a task.
    bool isInsideABuilding() const;
    bool checkIfNPCIsFree() const;

private:
    void roam();
    void headForTarget();
};

/// The engine's vector equality: the squared distance is below 1e-10.
inline bool sameSpot(vec3 a, vec3 b) {
    const vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 9.9999994e-11f;
}

} // namespace fm
