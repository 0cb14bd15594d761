#pragma once
// AnimalAI_Pet: the part of a creature that makes it a pet that keeps one player company. A pat or
// the pet whistle makes it follow or stay. While it follows, the host's follow routine keeps it near
// its player: it runs to catch up, leaps up and down ledges the player has climbed, defends its
// player against creatures that attack them or that they attack, and a tracking pet sniffs out dig
// mounds nearby and signals at them. Two shared values and three calls show it on every screen.
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class AnimalAI;
class AnimalAI_Attack;
class CharMovement;

class AnimalAI_Pet : public NetworkBehaviour {
public:
    /// Physics layers of the creatures the pet defends its player against.
    unsigned myEnemies = 1u << 14;
    /// Keys of the tile objects a tracking pet sniffs out; empty for a pet that does not track.
    std::vector<std::string> findTileObject;
    FIELDS(myEnemies, findTileObject)

    /// Network id of the followed player; 0 when following nobody.
    SyncVar<std::uint32_t> followingId{this, 0, &AnimalAI_Pet::onFollowChange};
    /// The pet is on a scent.
    SyncVar<bool> tracking{this, false, &AnimalAI_Pet::onTrackingChange};
    CallToAll<> FM_REMOTE(RpcStartSignal, &AnimalAI_Pet::onStartSignal);
    CallToAll<> FM_REMOTE(RpcStopSignal, &AnimalAI_Pet::onStopSignal);
    CallToAll<> FM_REMOTE(RpcPlayJump, &AnimalAI_Pet::onPlayJump);

    /// Host: the pet whistle of a player. Following nobody, it follows them; following them, it stays;
    /// following someone else, nothing changes.
    void setNewFollowTo(std::uint32_t netId);
    /// Host: a pat. The player it follows makes it stay; while it follows nobody, the patter makes it
    /// follow; otherwise nothing.
    void askToFollowOrStayThroughPat(std::uint32_t netId);
    /// Host: forget the scent and end any signal.
    void stopAllTracking();
    /// Host: the creature to defend the followed player against, or null.
    AnimalAI* checkForEnemies() const;
    /// Host: the mesh has a point near the followed player, and a complete path leads there.
    bool boolCheckIfCanRunToChar() const;
    /// Host: the tracking pass (a scent found, followed, signalled or lost).
    void checkForTileObjects();
    /// The pet fainted: it is sent home to bed, keeping its record.
    void onPetDeath();

    /// The followed player's object on the host, or null.
    Object* followed() const { return followingTransform.get(); }
    bool isSignalling() const { return signalling; }
    vec3 scent() const { return currentlyLookingForPos; }
    /// Where a jump toward the player would land: 6 units toward them at the ground's height there;
    /// false off the map, where there is no ground to land on.
    static bool landingPoint(vec3 from, vec3 toward, vec3& landing);
    /// Whether a jump over this height gap starts: up by 1.85 to 3.25, or down by 1.85 or more.
    static bool jumpFits(float petHeight, float landingHeight);

    void onStartServer() override;
    void onStartClient() override;

private:
    void onFollowChange(const std::uint32_t& old, const std::uint32_t& now);
    void onTrackingChange(const bool& old, const bool& now);
    void onStartSignal();
    void onStopSignal();
    void onPlayJump();
    void setAnimBool(const char* name, bool on);
    void headBehindPlayer();
    void goHomeRested();
    void faceTracking();
    Routine setUp();
    Routine followRoutine();
    Routine jumpCheck(float distance);
    Routine jumpTo(vec3 landing);

    Ref<Object> followingTransform;
    Ref<CharMovement> connectedChar;
    Ref<AnimalAI_Attack> attacks;
    Ref<AnimalAI> myAi;
    vec3 currentlyLookingForPos{0};
    bool signalling = false;
    bool jumping_ = false;
    float jumpTimer_ = 0;
};

} // namespace fm
