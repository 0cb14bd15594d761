#pragma once
// NetworkNavMesh: every peer's list of the players in the game, kept as four parallel lists (the
// character object, its movement, its network identity and the navigation area's last corner) that
// grow and shrink as player objects start and stop on this peer. Much of the game asks it who is here
// and where. On the host it also keeps who is ready to sleep and shares their number; when everyone
// present is asleep, the host starts the next day. The creatures' navigation area around players
// joins this class in its own files.
#include "engine/math/Vec.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/SyncVar.h"
#include "player/CharMovement.h"

#include <vector>

namespace fm {

class NetworkNavMesh : public NetworkBehaviour {
public:
    static NetworkNavMesh* nav;

    /// How near (on the ground plane) a player must be for creatures and shared objects to live.
    float animalDistance = 80;
    FIELDS(animalDistance)

    std::vector<vec2> lastCharPos;
    std::vector<Ref<Object>> charsConnected;
    std::vector<Ref<CharMovement>> charMovementConnected;
    std::vector<Ref<NetworkIdentity>> charNetConn;
    /// Host: the players who confirmed going to sleep, each once.
    std::vector<Ref<Object>> sleepingChars;

    SyncVar<std::int32_t> totalCharsSleeping{this, 0, &NetworkNavMesh::onSleepingAmountChange};

    void addAPlayer(Object& character);
    void removeAPlayer(Object& character);
    /// Players whose character object still exists.
    int getPlayerCount() const;
    /// -(i + 5) for the i-th listed player, -1 for one not listed.
    int GetMyConnectedId(const CharMovement* character) const;
    /// A walkable spot of the navigation area near a position for a drop, or the zero vector.
    vec3 checkIfPlaceOnNavMeshForDrop(vec3 position) const;
    /// Shows "<name> has joined" once the player's name has arrived.
    Routine waitForNameToChange(Ref<Object> character);

    void addSleepingChar(Object& character);
    void removeSleepingChar(Object& character);
    bool isCharSleeping(const Object& character) const;
    /// Host, each navigation pass: starts the day when everyone still here sleeps.
    void checkSleepingList();
    /// Whether the day may not start now: underground, off the island, or in a building being moved.
    static bool dayChangeHeldBack();
    /// Whether the local player, or another within 25 of the camera rig, is in danger (the music asks).
    static bool isPlayerInDangerNearCamera();

    void onCreate() override;
    void onDestroy() override;
    void onStartServer() override;
    void onStartClient() override;

private:
    /// Host: the pass that looks at the sleepers once a second (the navigation area's rhythm).
    Routine sleepPass();
    void onSleepingAmountChange(const std::int32_t& old, const std::int32_t& now);
    int indexOf(const Object& character) const;
    void startNextDay();
};

} // namespace fm
