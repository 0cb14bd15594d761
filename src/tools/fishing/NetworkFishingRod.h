#pragma once
// NetworkFishingRod: a player's share of fishing, on every player object whether or not a rod is held.
// The host decides what happens in the water (a fish that bites, a shark that hooks itself, the
// struggle of whatever is on the line and its drift away from the bank) and owns the shared values
// below; the holder's own peer runs the controls (the charge, the cast point, each reel step, the
// reaction to a bite, the line's health and the outcome) and sends commands; every peer shows the
// cast, the bobber, the line, the fish on it and the landing from the calls. The rod in the hand
// (FishingRodCastAndReel) connects itself here when it is built.
//
// The host checks what each command names before it acts: points must be finite, a pond tile must
// hold a pond, and a landed shark is made once for each shark that was hooked.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <string>

namespace fm {

class AnimalAI;
class AudioSource;
class CharMovement;
class EquipItemToChar;
class FishingRodCastAndReel;
class NetworkIdentity;

class NetworkFishingRod : public NetworkBehaviour {
public:
    /// What `fishOnLine` holds when nothing, or a shark, is on the line.
    static constexpr int nothingOnLine = -1, sharkOnLine = -2;
    /// Seconds a bite stays open on the host, and the holder's window to strike.
    static constexpr float biteSeconds = 0.25f, strikeWindow = 0.45f;
    /// Seconds the bobber scares nibbling fish after a reel step and after a missed or taken bite.
    static constexpr float dragScareSeconds = 1, missScareSeconds = 5;

    // --- Shared by the host, in wire order
    /// Network id of the creature that bit or is hooked; 0 none.
    SyncVar<std::uint32_t> fishId{this, 0};
    /// The world point the bobber moves to.
    SyncVar<vec3> reelPosition{this, vec3(0)};
    /// -1 nothing, -2 a shark, otherwise the item id of the hooked fish.
    SyncVar<std::int32_t> fishOnLine{this, nothingOnLine};
    /// True for the short moment of a bite.
    SyncVar<bool> bitten{this, false, &NetworkFishingRod::onBitten};
    /// True while the hooked fish pulls.
    SyncVar<bool> pulling{this, false};

    // --- Authored
    /// Named sounds of the hook taking and of a line snapping.
    std::string fishLatch = "fishLatch", fishBloop = "lineSnap";
    /// What hangs on the line while a shark is hooked.
    std::string sharkDummy = "SharkDummy";
    /// The layers the pond test looks at.
    unsigned waterLayer = 16;
    FIELDS(fishLatch, fishBloop, sharkDummy, waterLayer)

    // --- Each peer's own
    Ref<EquipItemToChar> myEquip;
    Ref<CharMovement> myChar;
    Ref<FishingRodCastAndReel> connectedFishingRod;
    /// Holder: a cast is under way, from the release of the charge until it is landed, cancelled or broken.
    bool lineIsCasted = false;
    /// Host: the hooked creature, whose agent's areas bound the drift.
    Ref<AnimalAI> fishConnectedAi;
    /// Holder: the cast call has arrived since the controls last looked.
    bool castRpcCalled = false;
    /// Host and holder, each its own: the line is fetching a fish from a pond.
    bool pullingFromPond = false;
    /// The fish on the line sparkles and brings a reward.
    bool pullingSparklingFish = false;
    RoutineHandle rodControlRoutine;
    /// Holder: a cast is being charged.
    bool charging = false;
    /// Holder: what is left of the line, and what it had at the start of the cast.
    float currentLineHealth = 1;
    int fullLineHealth = 1;
    /// Host: a shark has been hooked and not yet landed; only then may one shark be made at the bank.
    bool sharkAwaitingLanding = false;
    /// Host: the struggle values of the fish on the line (see fishStruggle).
    float restIncrement = 0, pullExtension = 0, restExtension = 0;

    // --- Commands (the holder's peer to the host)
    Command<vec3> FM_REMOTE(CmdCastLine, &NetworkFishingRod::hostCastLine);
    Command<vec3> FM_REMOTE(CmdChangeReelPos, &NetworkFishingRod::hostChangeReelPos);
    Command<> FM_REMOTE(CmdHookFish, &NetworkFishingRod::hostHookFish);
    Command<> FM_REMOTE(CmdScareFish, &NetworkFishingRod::hostScareFish);
    Command<> FM_REMOTE(CmdCompleteReel, &NetworkFishingRod::hostCompleteReel);
    Command<> FM_REMOTE(CmdCancleCast, &NetworkFishingRod::hostCancleCast);
    Command<> FM_REMOTE(CmdBreakLine, &NetworkFishingRod::hostBreakLine);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdReelInFishFromPond, &NetworkFishingRod::hostReelInFishFromPond);
    Command<float> FM_REMOTE(CmdSpawnSharkAtPos, &NetworkFishingRod::hostSpawnSharkAtPos);

    // --- Calls (the host to every peer)
    CallToAll<> FM_REMOTE(RpcDoCast, &NetworkFishingRod::onDoCast);
    CallToAll<quat, std::int32_t> FM_REMOTE(RpcFishBiteOnToLine, &NetworkFishingRod::onFishBiteOnToLine);
    CallToAll<> FM_REMOTE(RpcSetSparkling, &NetworkFishingRod::onSetSparkling);
    CallToAll<> FM_REMOTE(RpcFishBreaksLine, &NetworkFishingRod::onFishBreaksLine);
    CallToAll<> FM_REMOTE(RpcCompleteReel, &NetworkFishingRod::onCompleteReel);
    CallToAll<> FM_REMOTE(RpcFakeBite, &NetworkFishingRod::onFakeBite);

    // --- Without traffic
    /// Host, from the fish that bites: opens a bite unless one is open.
    void biteLine(std::uint32_t fishBitingId);
    /// Every peer, for a nibble: the bobber twitches.
    void fakeBitLine();
    /// Host, from a shark that takes the bait.
    void HookShark(std::uint32_t sharkId);
    /// Holder: (re)starts the control routine; a no-op elsewhere.
    void startControls();
    void stopControls();
    /// Holder: a cast begins (the first press of use with the rod in hand and no line out).
    void startCastCharge();
    bool isCastCompleted() const;
    /// The bobber rests over a pond: its origin tile.
    bool BobberInFishPond(ivec2& pond) const;
    /// Holder: a landed shark reaches the bank.
    void spawnFakeShark(float rotationY);
    /// The rod is held by this peer's own player.
    bool holderIsLocal() const;
    /// The holder reels (its own press on its peer, the shared flag elsewhere).
    bool holderUsing() const;
    /// Host: the bobber scares nibbling fish now.
    bool bobberScaresFish() const { return scareTimer_ > 0; }
    /// The rarity (0..4) of a fish item, and what the line loses each second reeled against it.
    static int rarityOf(int fishItem);
    static float strainPerSecond(int onLine, float scaleLength);
    /// The first pull's length for a line `distance` units out.
    static float firstPullSeconds(float distance);
    /// The first pull's extension for a fish item of that value.
    static float firstPullExtension(int value);

    void onCreate() override;
    void onFrame() override;
    void onStartClient() override;
    void onStopNetwork() override;

    // The hook of `bitten`.
    void onBitten(const bool& was, const bool& now);

private:
    void hostCastLine(vec3 castPos);
    void hostChangeReelPos(vec3 newPos);
    void hostHookFish();
    void hostScareFish();
    void hostCompleteReel();
    void hostCancleCast();
    void hostBreakLine();
    void hostReelInFishFromPond(std::int32_t xPos, std::int32_t yPos);
    void hostSpawnSharkAtPos(float rotationY);
    void onDoCast();
    void onFishBiteOnToLine(quat dummyRotation, std::int32_t newFishId);
    void onSetSparkling();
    void onFishBreaksLine();
    void onCompleteReel();
    void onFakeBite();

    /// Host: takes a hooked creature out of the water and starts its fight.
    void hookCreature(NetworkIdentity& creature, std::int32_t onLine);
    /// Host: lets whatever is on the line go free at the bobber.
    void releaseFishOnLine();
    void scareFor(float seconds);
    vec3 bobberPosition() const;
    void playAtBobber(const std::string& sound) const;

    Routine biteTimer();
    Routine reactToBite();
    Routine stunAfterAFrame(Ref<Object> shark);
    // Host's fight and drift (NetworkFishingRodFight.cpp)
    Routine fishStruggle();
    void hostDrift(float dt);
    // Holder's controls (NetworkFishingRodControls.cpp)
    Routine controllRod();
    Routine chargePhase();
    Routine linePhase();
    /// One frame of the line phase; false once the frame must end early (pond steps).
    bool lineFrame(float dt, float& reelTimer, float& pullGrace, float& slackGrace, float& pondTimer);
    void strain(float amount, float rumble);

    RoutineHandle biteRoutine_, struggleRoutine_;
    float scareTimer_ = 0;
};

} // namespace fm
