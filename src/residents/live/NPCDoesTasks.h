#pragma once
// NPCDoesTasks: a live resident's free hours. While its schedule leaves it free, the host gives it
// something to do: water a dry crop, sit on a bench, chat with another resident, look at the sky under
// a meteor shower (and, on festival days, horns, balloons and kites). The same component greets each
// player once a day as they pass, flees a hunting creature with a cry, and, while the resident follows
// a player, helps with what the player holds. Every decision is the host's; the other peers see the
// results through the resident's movement, its held item, the synchronised fright and the calls below.
// Spread over NPCDoesTasks.cpp (choosing a task), NPCDoesTasksWalk.cpp (walking to and doing it),
// NPCDoesTasksGreet.cpp (greetings, fright, emotes), NPCDoesTasksFollow.cpp (helping a player),
// NPCDoesTasksDanger.cpp (creatures) and NPCDoesTasksSeats.cpp (sitting down).
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class AnimalAI;
class CharMovement;
class InteriorLocationOfInterest;
class MetalDetectorUse;
class NPCAI;
class NPCHoldsItems;

class NPCDoesTasks : public NetworkBehaviour {
public:
    enum class typeOfTask : std::int32_t {
        None = 0,
        FindingCrop = 1,
        FindingSeat = 2,
        FindingSomeoneToTalkTo = 3,
        FindingAnimalToPet = 4,
        HavingASnack = 5,
        FollowingAndWatering = 6,
        FollowingAndAttacking = 7,
        FollowingAndDiggingTreasure = 8,
        FollowingAndHarvesting = 9,
        ClappingForPlayer = 10,
        HuntingBugs = 11,
        ClappingAtSky = 12,
        BlowingPartyHorn = 13,
        HoldingBalloon = 14,
        LookAtSkyAndClap = 15,
        HoldingKite = 16,
        LookAtSkyAndGlee = 17,
    };

    /// Fleeing; shared with every peer.
    SyncVar<bool> isScared{this, false, &NPCDoesTasks::OnGetScared};

    CallToAll<std::uint32_t> FM_REMOTE(RpcWave, &NPCDoesTasks::onWave);
    CallToAll<> FM_REMOTE(RpcClap, &NPCDoesTasks::onClap);
    CallToAll<std::int32_t> FM_REMOTE(RpcPlayEmotion, &NPCDoesTasks::onPlayEmotion);
    CallToAll<> FM_REMOTE(RpcPatAnimation, &NPCDoesTasks::onPatAnimation);
    CallToAll<std::int32_t> FM_REMOTE(RpcLookAtSkyAndClap, &NPCDoesTasks::onLookAtSky);
    CallToAll<std::int32_t> FM_REMOTE(RpcLookAtSkyAndGlee, &NPCDoesTasks::onLookAtSky);
    CallToAll<> FM_REMOTE(RpcNpcDoesDamageToTileObject, &NPCDoesTasks::onNpcDoesDamageToTileObject);

    // --- Authored: the resident's own things (catalogue keys) and what it looks for.
    std::string myWaterCan, myWeapon, myAxe, myPickaxe, myShovel, myBugNet;
    std::string metalDetector, partyHorn, balloon, kite;
    /// The snack everyone nibbles at midday on the island's own day.
    std::string snag;
    /// The player's items that a following resident answers with its own tool.
    std::vector<std::string> playerWeapons, playerAxes, playerPickaxes, playerWateringCans;
    unsigned myEnemies = 0, talkToLayer = 0, bugLayer = 0;
    FIELDS(myWaterCan, myWeapon, myAxe, myPickaxe, myShovel, myBugNet, metalDetector, partyHorn, balloon, kite, snag,
           playerWeapons, playerAxes, playerPickaxes, playerWateringCans, myEnemies, talkToLayer, bugLayer)

    // --- Task state (the host's).
    NPCHoldsItems* npcHolds = nullptr;
    NPCAI* myAi = nullptr;
    bool hasTask = false;
    vec3 taskPosition{0};
    /// The player being followed; empty when not following. Kept on every peer.
    Ref<CharMovement> following;
    typeOfTask currentTask = typeOfTask::None;
    int timeSinceLastWonder = 0;
    RoutineHandle myTaskRoutine;
    float waitTime = 0.5f;
    InteriorLocationOfInterest* interiorPointOfInterest = nullptr;
    Ref<NPCAI> wantsToTalkTo;
    Ref<Object> wantsToPet;
    Ref<Object> wantToCatch;
    static constexpr float taskGap = 0.5f;
    /// The step of fleeing and fighting, shared by every resident.
    static constexpr float waitWhileInDanger = 0.05f;
    bool inWater = false;
    Ref<AnimalAI> wantsToAttack;
    float scaredDistance = 26;
    int watchPlayerHoldingId = -1;
    Ref<MetalDetectorUse> watchingDetector;

    // --- Choosing a task (NPCDoesTasks.cpp).
    void randomiseTasks();
    Routine lookForTasks();
    void findATask();
    void findATaskInside();
    void wonderAround();
    /// The day starts: the task state is cleared and the search begins again.
    void npcStartNewDay();
    void clearTask();
    void isInWater(bool in) { inWater = in; }
    /// Whether the resident holds a kite; it walks faster then.
    bool IsFlyingKite() const;
    /// The kite this resident flies: its own festival kite when its definition names a known one.
    int festivalKite() const;
    /// The catalogue id of one of the authored keys, or -1.
    static int idOf(const std::string& key);
    /// Puts an item in the resident's hands (-1 for none); the host only.
    void hold(int itemId);
    void hold(const std::string& key) { hold(idOf(key)); }
    int holdingId() const;

    // --- Walking to and doing a task (NPCDoesTasksWalk.cpp).
    Routine walkToTask();
    Routine walkToTaskInside();
    Routine faceCurrentTask();
    Routine waterPlant();
    Routine talkToOtherNpc();
    Routine petAnimal();
    Routine blowOnPartyHorn();
    Routine holdingBalloon();
    Routine HoldingKite();
    Routine lookAtSkyAndClapServer(int seconds);
    Routine LookAtSkyAndGleeServer(int seconds);
    Routine lookAtSkyForSeconds(int seconds);

    // --- Greetings, fright and emotes (NPCDoesTasksGreet.cpp).
    Routine checkIfShouldGreet();
    Routine faceGreeting(Ref<Object> greeting);
    Routine greetCharacter(Ref<Object> greeting);
    Routine clapForCharacter(Ref<Object> greeting);
    Routine checkIfShouldBeScared();
    Routine animateEmotion(int emotionId);
    Routine clapTimer();
    /// The longest a sky-gazing call may last, in seconds; a longer one from the wire is cut to it.
    static constexpr int maxSkySeconds = 30;
    /// The emotions a resident's face can show.
    static constexpr int emotionCount = 19;

    // --- Helping a followed player (NPCDoesTasksFollow.cpp).
    /// Every peer, from the change hook of the followed player's id.
    void setFollowing(std::uint32_t newFollowing);
    Routine followingRoutine();
    void checkWhatPlayerIsHoldingAndChangeItem();
    Routine digUp();
    /// Puts the shovel down a frame and takes up `newShovelId`: the clean one for the filled one the
    /// dig left it with, and back.
    Routine swapShovel(int newShovelId);
    Routine attackTileForPlayer();
    /// The host, at each hit of the resident's held tool.
    void onToolDoesDamage();

    // --- Creatures (NPCDoesTasksDanger.cpp).
    Object* returnClosestEnemy(float multi);
    vec3 getSureRunPos(const Object& runningFrom);
    Object* checkForEnemies();
    Routine attackEnemy();
    Routine tryAndCatchTheBug();
    static bool attacksCharacters(unsigned checkMask) { return (checkMask | 256u) == checkMask; }

    // --- Seats (NPCDoesTasksSeats.cpp).
    Routine sitDownInSeat();
    Routine sitDownOnInsideSeat();
    int getRandomSeatPosition(vec3 seatPos);
    void lookForSomeoneToTalkToWhileSittingDown();
    /// Ends a seated chat: clears the claims that still name the partner, and the partner.
    void releaseSeatedChat(float& talkTimer);

    void onCreate() override;
    void onStartServer() override;
    void onStartClient() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void OnGetScared(const bool& oldScared, const bool& newScared);
    void onWave(std::uint32_t greetingNetId);
    void onClap();
    void onPlayEmotion(std::int32_t emotionId);
    void onPatAnimation();
    void onLookAtSky(std::int32_t seconds);
    void onNpcDoesDamageToTileObject();
    bool isFree() const;
    bool isTalking() const;
    bool agentReady() const;
    bool agentArrived() const;
    void stopAgent(bool stopped);
    int hour() const;
    ivec2 taskTile() const;
    /// The player characters in the host's list, in order.
    static std::vector<Object*> connectedCharacters();
    /// Turns the agent toward `target` by at most 4 degrees; the angle left, in degrees.
    float turnToward(vec3 target);
    bool listening_ = false;
    bool startedOnHost_ = false;
    bool firstFrame_ = true;
    std::uint64_t taskCheckSub_ = 0;
    /// The resident's first hit of a dig lowers the tile, the next fills it again.
    bool holeDug_ = false;
    /// The filled shovel of the ground at a tile, or -1 when that ground has none.
    static int filledShovelAt(int x, int y);
    /// This component stopped the agent for a task and has not let it go yet.
    bool holdsAgent_ = false;
    /// The food shop's seat this resident sits on, or -1.
    int heldShopSeat_ = -1;
    /// Gives back whatever seat the resident sits on, when its sitting is cut off from outside.
    void leaveSeat();
    /// Takes a free resident near `centre` as the one to talk to, when one is there and willing; no
    /// task when nobody stands within `reach`.
    void pickPartnerNear(vec3 centre, float reach);
};

} // namespace fm
