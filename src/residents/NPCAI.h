#pragma once
// NPCAI: a resident while it is near the players (the live resident), and the sign character. The host
// walks it with a navigation agent on a child object toward where its map agent asks, opens gates,
// swims and keeps its footing; clients get the body's pose through the transform synchroniser and
// animate it from its motion. Whom it talks to, whom it follows and whether it sits are synchronised
// and their hooks turn them into movement and animation on every peer. The same component, with
// isSign, is the sign character through which signs, beds, machines and prompts speak; every
// movement, animation and hook step is skipped for that one. Spread over NPCAI.cpp (start-up and
// hand-over), NPCAIMovement.cpp (the frame's movement and animation) and NPCAITalk.cpp (talking,
// following, sitting).
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "looks/face/AnimateCharFace.h"

#include <cstdint>

namespace fm {

class ConversationObject;
class NPCDoesTasks;
class NPCIdentity;
class NPCJob;
class NPCMapAgent;

class NPCAI : public NetworkBehaviour {
public:
    // --- Synchronised, in wire order.
    SyncVar<std::uint32_t> talkingTo{this, 0, &NPCAI::onTalkingChange};
    SyncVar<std::uint32_t> followingNetId{this, 0, &NPCAI::onFollowChange};
    SyncVar<bool> isSitting{this, false, &NPCAI::OnSittingChanged};

    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(RpcSitDownOutside, &NPCAI::onSitDownOutside);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(RpcGetUp, &NPCAI::onGetUp);

    // --- Authored.
    /// A sign speaks with no name, no hearts and the sign-talk sound instead of a voice.
    bool isSign = false;
    /// The resident number (kept by the identity; -1 for the sign character).
    int NPCNo = -1;
    Ref<AudioSource> myAudio;
    Ref<AnimateCharFace> faceAnim;
    Ref<Animator> myAnim;
    Ref<NavAgent> myAgent;
    unsigned jumpLayers = 0;
    FIELDS(isSign, NPCNo, myAudio, faceAnim, myAnim, myAgent, jumpLayers)

    // --- Local to each peer.
    Ref<Object> talkingToTransform;
    Ref<Object> following;
    NPCMapAgent* myManager = nullptr;
    NPCIdentity* myId = nullptr;
    NPCJob* myJob = nullptr;
    NPCDoesTasks* doesTask = nullptr;
    bool talkingAnimationOn = false;
    int baseSpeed = 3;
    bool inWater = false;
    bool isCloseEnoughToFollowing = false;
    int roundedX = 0, roundedY = 0;
    int seatPos = 0, seatX = -1, seatY = -1;
    float travelSpeed = 0;
    vec3 lastPosAnim{0};
    quat lastRotation{1, 0, 0, 0};
    vec3 lastNavPos{0};
    RoutineHandle gateRoutine;
    /// The pause between two steps of NpcTask, shared by every live resident.
    static float npcWait;

    /// True for the sign character; false while the resident follows someone; otherwise true unless
    /// it talks to a player other than the local one.
    bool IsValidConversationTargetForAnyPlayer() const;
    bool canBeTalkedToFollowing() const;
    void playingTalkingAnimation(bool isTalking);

    // --- Talking (NPCAITalk.cpp).
    /// The local player's talk: a resident within 3 units straight ahead is talked to; true when one was.
    static bool talkToResidentAhead(const Object& player);
    void TalkToNPC(const ConversationObject* forcedConvo = nullptr);
    Routine TalkToNpcWithDelay(float delay, const ConversationObject* forcedConvo);
    const ConversationObject* GetVendorConversation() const;
    void characterTurnsToLookAtTalkingTo();
    Object* getTalkingToTransform() const { return talkingToTransform.get(); }
    bool isSittingDown() const { return isSitting; }
    void SitDownInside() { isSitting = true; }
    void StandUpInside() { isSitting = false; }
    void StandUpAtEndOfDay() { isSitting = false; }
    void SitDownOutside(int sittingInPos, int xPos, int yPos);
    void StandUpOutside(int sittingInPos, int xPos, int yPos);
    /// Host, from a player's command: the player talks to this resident, or stops. False when refused.
    bool hostSetTalkingTo(std::uint32_t playerNetId, bool isTalking);
    /// Host, from a player's command: follow that player (its own id), or stop (0). False when refused.
    bool hostSetFollowing(std::uint32_t playerNetId, std::uint32_t follow);

    // --- Movement and hand-over (NPCAI.cpp, NPCAIMovement.cpp). Host only.
    Routine startNPC();
    void moveSpawnSpot(vec3 newSpawnPos);
    Routine NpcTask();
    Routine NPCWonder();
    Routine SolveStuck();
    Routine openGateAndThenClose(int xPos, int yPos);
    bool checkIfHasArrivedAtDestination() const;
    vec3 getSureRandomPos();
    vec3 checkDestination(vec3 position);
    bool checkPositionIsOnNavmesh(vec3 position) const;
    vec3 getClosestPosOnNavMesh(vec3 position) const;
    bool canStillReachTaskLocation(vec3 taskPos) const;
    void RotateAgentTowards(const Object& target);
    bool isInside() const;
    bool isAtWork() const;
    void despawnOnEvent();
    /// The agent's object (detached from the body on the host).
    Object* agentObject() const;
    bool agentReady() const;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onStartServer() override;
    void onStartClient() override;
    void onFrame() override;
    void onLateFrame() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void onTalkingChange(const std::uint32_t& old, const std::uint32_t& now);
    void onFollowChange(const std::uint32_t& old, const std::uint32_t& now);
    void OnSittingChanged(const bool& old, const bool& now);
    void onSitDownOutside(std::int32_t sittingInPos, std::int32_t xPos, std::int32_t yPos);
    void onGetUp(std::int32_t sittingInPos, std::int32_t xPos, std::int32_t yPos);
    Routine talkToNonLocal();
    Routine turnToWorkRotation();
    void hostMovementStep();
    void animationStep();
    void groundSnap();
    bool swimmingHere(vec3 at) const;
    void setAgentSpeed(float speed);
    bool startedOnHost_ = false;
    bool listening_ = false;
    std::uint64_t returnAgentsSub_ = 0;
    bool firstFrame_ = true;
};

} // namespace fm
