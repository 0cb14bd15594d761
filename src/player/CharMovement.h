#pragma once
// CharMovement: the networked behaviour every player object carries. It holds the character's
// movement state, the five synchronised values other peers see of the body, the locks other systems
// use to stop or restrict movement, the speed, swim and jump bonuses, and the general request channel
// between a player's client and the host (its commands and calls are declared below and their bodies
// live in src/player/channel/). Only the local player's copy reads input and moves the body; the host's
// copy runs the commands; the other copies follow the synchronised pose and values.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkTransform.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "multiplayer/records/TownRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class Animator;
class CapsuleCollider;
class EquipItemToChar;
class Rigidbody;
class Vehicle;

class CharMovement : public NetworkBehaviour {
public:
    CharMovement() = default;
    CharMovement(const CharMovement& other) = default;

    // --- Authored parts of the template
    /// The visible body under the object; smoothed toward the object's position.
    Ref<Object> charRendererTransform;
    /// Ground and obstacles: ground test, jump end, wall and ladder rays.
    unsigned jumpLayers = 0;
    /// Low obstacles the player steps up onto by itself.
    unsigned autoWalkLayer = 0;
    /// Water volumes.
    unsigned swimLayers = 0;
    /// Vehicle hit boxes that can be stood on.
    unsigned vehicleLayers = 0;
    /// Creatures the player may turn to face.
    unsigned myEnemies = 0;
    /// An extra hit volume, active while under water.
    Ref<Object> underWaterHit;
    /// Shown while the player lies fainted.
    Ref<Object> reviveBox;
    /// Two children whose forward directions give the two wall rays.
    Ref<Object> wallCheck1, wallCheck2;
    /// Catalogue id of the hat that lets the player walk under water (-1 for none). When not authored
    /// it is looked up by `divingHelmetKey` once the copy starts.
    int divingHelmet = -1;
    std::string divingHelmetKey = "divingHelmet";
    Ref<NetworkTransform> normalNetworkTransform, standingOnNetworkTransform;
    vec3 rendererOffset{0, 0.18f, 0};
    float lerpRendererTransformSpeed = 0.1f;
    float maxLerpRendererTransformSpeed = 100;
    /// Jump height parameter; bounce pads add to it.
    float jumpUpHeight = 3;
    FIELDS(charRendererTransform, jumpLayers, autoWalkLayer, swimLayers, vehicleLayers, myEnemies, underWaterHit,
           reviveBox, wallCheck1, wallCheck2, divingHelmet, divingHelmetKey, normalNetworkTransform,
           standingOnNetworkTransform, rendererOffset, lerpRendererTransformSpeed, maxLerpRendererTransformSpeed,
           jumpUpHeight)

    // --- Synchronised values, in their bit order (1, 2, 4, 8, 16).
    SyncVar<bool> underWater{this, false, &CharMovement::onChangeUnderWater};
    SyncVar<std::int32_t> stamina{this, 50, &CharMovement::onChangeStamina};
    SyncVar<std::uint32_t> standingOn{this, 0};
    SyncVar<std::int32_t> beingTargetedBy{this, 0};
    SyncVar<bool> climbing{this, false};

    // --- Looked up on the object when it is created
    Ref<Animator> myAnim;
    /// The held item and looks of this player.
    Ref<EquipItemToChar> myEquip;
    Ref<CapsuleCollider> col;
    Ref<Rigidbody> MyRigidBody;
    /// The camera rig; the stick is turned into a direction relative to it.
    Ref<Object> cameraContainer;

    // --- Movement state
    float runningMultipier = 0, animSpeed = 0;
    bool grounded = false, swimming = false, lastSwimming = false;
    float pickUpTimer = 0;
    bool attackLock = false, moveLockRotateSlow = false, rotationLock = false, sneaking = false;
    bool localUsing = false;
    Ref<Vehicle> driving, standingOnVehicle;
    Ref<Object> standingOnTrans;
    std::uint32_t localStandingOn = 0;
    int followedBy = -1;
    bool usingHangGlider = false, usingBoogieBoard = false;
    vec3 followVel{1, 1, 1};
    vec3 clerpedPos{0};
    bool climbingLadder = false;
    bool canClimb = true;
    float jumpDif = 0;
    float swimDif = 1, swimBuff = 0, swimSpeedItem = 0;
    /// Swim bonus of worn idols, kept apart so buffs and held items never drop it.
    float swimIdol = 0;
    float runDif = 0;
    /// Run bonus of the speed buff, kept apart from the idols' share.
    float runBuff = 0;
    float runIdol = 0;
    bool jumpFalling = false;
    bool isCurrentlyTalking = false;
    bool animatedTired = false;
    bool beingKnockedBack = false;
    bool landedInWater = false;
    bool canKick = true;
    float CurrentSpeed = 0;
    bool InJump = false;

    // --- Start and stop
    void onCreate() override;
    void onStartServer() override;
    void onStartClient() override;
    void onStartLocalPlayer() override;
    void onStopNetwork() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onLateFrame() override { followSeat(); }

    // --- Hooks of the synchronised values
    void onChangeUnderWater(const bool& old, const bool& now);
    void onChangeStamina(const std::int32_t& old, const std::int32_t& now);

    // --- Locks
    void attackLockOn(bool isOn);
    void moveLockRotateSlowOn(bool isOn);
    void lockRotation(bool isLocked);
    void isSneaking(bool isSneaking);
    void unlockAll();
    void lockClientOnLoad();
    void unlockClientOnLoad();
    /// Holds the character still and hidden while the fly camera roams, and lets it go again.
    void lockCharOnFreeCam();
    void unlocklockCharOnFreeCam();

    // --- Bonuses
    void giveIdolStats(int idolId);
    void removeIdolStatus(int idolId);
    void setSpeedDif(float dif);
    /// The speed buff's share of the run bonus (buff level x 0.5).
    void setRunBuff(float dif);
    void setSwimBuff(float dif);
    void changeSwimSpeedItem(float dif);
    void addOrRemoveJumpDif(int dif);

    // --- Queries
    vec3 GetClerpPos() const { return clerpedPos; }
    bool isInDanger() const { return beingTargetedBy.get() > 0; }
    /// True when the hat slot holds this player's diving helmet.
    bool wearingDivingHelmet() const;
    bool CanClimbLadder() const { return !InJump || jumpFalling; }
    float capsuleRadius() const;

    // --- Ground movement and jumping
    void charMoves(float xSpeed, float zSpeed);
    void rotateCharToDir(float x, float y, float rotSpeed);
    Routine jumpFeel();
    void startAttackSpeed(float newSpeed);
    void charMovesForward();
    void UpdateMeshRendererOffset();

    // --- Water
    void changeToUnderWater();
    void changeToAboveWater();
    Routine swimmingAndDivingStamina();
    Routine landInWaterTimer();

    // --- Ladders and vehicles
    void updateStandingOnLocal(std::uint32_t newStandingOnId);
    void updateStandingOn(std::uint32_t standingOnForRPC);
    void forceNoStandingOn(vec3 forceToStandAtPos);
    void getInVehicle(Vehicle* drivingVehicle);
    void getOutVehicle();
    void getInVehiclePassenger();
    void getOutVehiclePassenger();
    void startClimbing();
    void stopClimbing();

    // --- Short routines that take the body over
    void faceClosestTarget();
    Routine findClosestTargetAndFace();
    Routine charAttacksForward(float forwardSpeed, float forwardTime);
    Routine charLockedStill(float time);
    /// Pushes the body along `dir` at `knockBackAmount` units a second for `kKnockBackSeconds`.
    Routine knockBack(vec3 dir, float knockBackAmount);
    static constexpr float kKnockBackSeconds = 0.35f;
    Routine teleportCharToPos(std::vector<int> pos);
    Routine ResetCanKick();
    /// Sends the kick when the cooldown allows, then starts it.
    void KickABall(std::uint32_t ballId, vec3 kickDir, float power);

    // --- Commands (client to host), in catalogue order
    Command<bool> FM_REMOTE(CmdChangeUnderWater, &CharMovement::hostChangeUnderWater);
    Command<bool> FM_REMOTE(CmdChangeClimbing, &CharMovement::hostChangeClimbing);
    Command<std::uint32_t> FM_REMOTE(CmdChangeStandingOn, &CharMovement::hostChangeStandingOn);
    Command<std::int32_t> FM_REMOTE(CmdSetNewStamina, &CharMovement::hostSetNewStamina);
    Command<bool> FM_REMOTE(CmdChangeBlocking, &CharMovement::hostChangeBlocking);
    Command<> FM_REMOTE(CmdCharFaints, &CharMovement::hostCharFaints);
    Command<> FM_REMOTE(CmdReviveSelf, &CharMovement::hostReviveSelf);
    Command<float> FM_REMOTE(CmdSetDefenceBuff, &CharMovement::hostSetDefenceBuff);
    Command<float, std::int32_t> FM_REMOTE(CmdSetHealthRegen, &CharMovement::hostSetHealthRegen);
    Command<std::int32_t> FM_REMOTE(CmdGiveHealthBack, &CharMovement::hostGiveHealthBack);
    Command<std::int32_t> FM_REMOTE(CmdTakeDamage, &CharMovement::hostTakeDamage);
    Command<std::uint32_t, float> FM_REMOTE(CmdDealDamage, &CharMovement::hostDealDamage);
    Command<std::uint32_t, std::int32_t> FM_REMOTE(CmdDealDirectDamage, &CharMovement::hostDealDirectDamage);
    Command<std::uint32_t> FM_REMOTE(CmdSetOnFire, &CharMovement::hostSetOnFire);
    Command<> FM_REMOTE(CmdFireAOE, &CharMovement::hostFireAOE);
    Command<std::uint32_t> FM_REMOTE(CmdCatchBug, &CharMovement::hostCatchBug);
    Command<std::int32_t, std::int32_t, vec3, vec3> FM_REMOTE(CmdDropItem, &CharMovement::hostDropItem);
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdPlaceFishInPond, &CharMovement::hostPlaceFishInPond);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdCloseChest, &CharMovement::hostCloseChest);
    Command<std::int32_t, std::int32_t, std::string, vec3, quat> FM_REMOTE(CmdSpawnAnimalBox,
                                                                           &CharMovement::hostSpawnAnimalBox);
    Command<std::uint32_t> FM_REMOTE(CmdSellByWeight, &CharMovement::hostSellByWeight);
    Command<std::uint32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdActivateTrap, &CharMovement::hostActivateTrap);
    Command<std::uint32_t> FM_REMOTE(CmdPlaceAnimalInCollectionPoint, &CharMovement::hostPlaceAnimalInCollectionPoint);
    Command<std::uint32_t, vec3, float> FM_REMOTE(CmdKickABall, &CharMovement::hostKickABall);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdUseInstaGrow, &CharMovement::hostUseInstaGrow);
    Command<> FM_REMOTE(CmdMarkTreasureOnMap, &CharMovement::hostMarkTreasureOnMap);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdRequestMapChunk, &CharMovement::hostRequestMapChunk);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdRequestItemOnTopForChunk,
                                                  &CharMovement::hostRequestItemOnTopForChunk);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdRequestTileRotation, &CharMovement::hostRequestTileRotation);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdRequestOnTileStatus, &CharMovement::hostRequestOnTileStatus);
    Command<std::uint32_t, bool> FM_REMOTE(CmdChangeTalkTo, &CharMovement::hostChangeTalkTo);
    Command<std::uint32_t, std::uint32_t> FM_REMOTE(CmdNPCStartFollow, &CharMovement::hostNPCStartFollow);
    Command<std::uint32_t> FM_REMOTE(CmdTakeItemFromNPC, &CharMovement::hostTakeItemFromNPC);
    Command<std::int32_t> FM_REMOTE(CmdRequestNPCInv, &CharMovement::hostRequestNPCInv);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdBuyItemFromStall, &CharMovement::hostBuyItemFromStall);
    Command<> FM_REMOTE(CmdRequestShopStatus, &CharMovement::hostRequestShopStatus);
    Command<> FM_REMOTE(CmdAgreeToCraftsmanCrafting, &CharMovement::hostAgreeToCraftsmanCrafting);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdRequestInterior, &CharMovement::hostRequestInterior);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdRequestHouseInterior, &CharMovement::hostRequestHouseInterior);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdRequestHouseExterior, &CharMovement::hostRequestHouseExterior);
    Command<std::optional<HouseExterior>> FM_REMOTE(CmdUpdateHouseExterior, &CharMovement::hostUpdateHouseExterior);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdUpgradeGuestHouse, &CharMovement::hostUpgradeGuestHouse);
    Command<std::int32_t> FM_REMOTE(CmdPayTownDebt, &CharMovement::hostPayTownDebt);
    Command<std::int32_t> FM_REMOTE(CmdGetDeedIngredients, &CharMovement::hostGetDeedIngredients);
    Command<std::int32_t, std::vector<std::int32_t>> FM_REMOTE(CmdDonateDeedIngredients,
                                                               &CharMovement::hostDonateDeedIngredients);
    Command<std::string> FM_REMOTE(CmdTeleport, &CharMovement::hostTeleport);
    Command<std::string> FM_REMOTE(CmdFixTeleport, &CharMovement::hostFixTeleport);
    Command<std::int32_t, std::string> FM_REMOTE(CmdDonateItemToMuseum, &CharMovement::hostDonateItemToMuseum);
    Command<> FM_REMOTE(CmdRequestMuseumInterior, &CharMovement::hostRequestMuseumInterior);
    Command<std::int32_t> FM_REMOTE(CmdAcceptBulletinBoardPost, &CharMovement::hostAcceptBulletinBoardPost);
    Command<std::int32_t> FM_REMOTE(CmdCompleteBulletinBoardPost, &CharMovement::hostCompleteBulletinBoardPost);
    Command<std::int32_t> FM_REMOTE(CmdMakeAWish, &CharMovement::hostMakeAWish);
    Command<> FM_REMOTE(CmdRainMaker, &CharMovement::hostRainMaker);
    Command<> FM_REMOTE(CmdCupOfSunshine, &CharMovement::hostCupOfSunshine);
    Command<float> FM_REMOTE(CmdChangeClockTickSpeed, &CharMovement::hostChangeClockTickSpeed);
    Command<std::int32_t> FM_REMOTE(CmdSetMinelayer, &CharMovement::hostSetMinelayer);
    Command<vec2, std::int32_t> FM_REMOTE(CmdPlacePlayerPlacedIconOnMap, &CharMovement::hostPlacePlayerPlacedIconOnMap);
    Command<std::uint32_t, bool> FM_REMOTE(CmdSetPlayerPlacedMapIconHighlightValue,
                                           &CharMovement::hostSetPlayerPlacedMapIconHighlightValue);
    Command<std::uint32_t> FM_REMOTE(CommandRemovePlayerPlacedMapIcon, &CharMovement::hostRemovePlayerPlacedMapIcon);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdToggleHighlightForAutomaticallySetMapIcon,
                                                  &CharMovement::hostToggleHighlightForAutomaticallySetMapIcon);
    Command<> FM_REMOTE(CmdRequestEntranceMapIcon, &CharMovement::hostRequestEntranceMapIcon);
    Command<std::string> FM_REMOTE(CmdSendChatMessage, &CharMovement::hostSendChatMessage);
    Command<std::int32_t> FM_REMOTE(CmdSendEmote, &CharMovement::hostSendEmote);
    Command<vec3> FM_REMOTE(CmdTakePhotoSound, &CharMovement::hostTakePhotoSound);
    Command<> FM_REMOTE(CmdCloseCamera, &CharMovement::hostCloseCamera);

    // --- Calls from the host to every peer
    CallToAll<std::uint32_t> FM_REMOTE(RpcUpdateStandOn, &CharMovement::onUpdateStandOn);
    CallToAll<std::int32_t> FM_REMOTE(RpcReleaseBug, &CharMovement::onReleaseBug);
    CallToAll<std::int32_t> FM_REMOTE(RpcReleaseFish, &CharMovement::onReleaseFish);
    CallToAll<> FM_REMOTE(RpcCloseCamera, &CharMovement::onCloseCamera);
    CallToAll<vec3, float> FM_REMOTE(RpcTakeKnockback, &CharMovement::onTakeKnockback);
    CallToAll<float> FM_REMOTE(RpcChangeWorldSpeed, &CharMovement::onChangeWorldSpeed);
    CallToAll<bool> FM_REMOTE(RpcSetCharFaints, &CharMovement::onSetCharFaints);
    CallToAll<std::int32_t> FM_REMOTE(RpcAcceptBulletinBoardPost, &CharMovement::onAcceptBulletinBoardPost);
    CallToAll<std::int32_t> FM_REMOTE(RpcCompleteBulletinBoardPost, &CharMovement::onCompleteBulletinBoardPost);
    CallToAll<> FM_REMOTE(RpcFireAOE, &CharMovement::onFireAOE);
    CallToAll<std::vector<std::int32_t>> FM_REMOTE(RpcTeleportChar, &CharMovement::onTeleportChar);
    CallToAll<vec3> FM_REMOTE(RpcCameraEffectSound, &CharMovement::onCameraEffectSound);

    // --- Calls from the host to the owning client
    CallToOne<> FM_REMOTE(TargetKick, &CharMovement::onKick);
    CallToOne<std::int32_t, std::int32_t> FM_REMOTE(TargetCheckVersion, &CharMovement::onCheckVersion);
    CallToOne<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(TargetScanMapIconAtPosition,
                                                                  &CharMovement::onScanMapIconAtPosition);

private:
    // Branches and helpers of the movement step.
    float targetSpeed(bool moving) const;
    void groundBranch(vec3 d, vec3 v);
    void underWaterBranch(vec3 d, vec3 v);
    void swimBranch(vec3 v);
    void ladderBranch(float x, float z);
    void animateWalk(float x, float z, bool moving);
    bool stepUp(vec3 d, vec3 v);
    bool blockedAhead(vec3 d);
    void moveBy(vec3 worldDelta);
    vec3 slideAlongWalls(vec3 delta) const;
    /// The part of a blocked move that runs along the face in the way, or zero when the way is shut
    /// square on (or nothing the sweep meets explains the block).
    vec3 slideAlongBlock(vec3 delta) const;
    /// A body caught inside a solid thing that appeared where it stands (a gate swung shut, a rock put
    /// down, a chest that arrived) is moved out of it, a little each step; true while it is.
    bool easeOutOfSolids();
    void moveUpBy(float a);
    bool landingFound() const;
    void standingOnCheck();
    Routine holdAtHeight(vec3 point);
    // Frame work of the local player.
    void detectWater();
    void animateToolUse();
    void fallReset();
    void groundRescue();
    void faintedFrame();
    void followSeat();
    void stopUsing();
    void dispatchActions();
    void checkUseItemButton();

    void recomputeSwimDif() { swimDif = 1 + swimBuff + swimSpeedItem + swimIdol; }
    void recomputeRunDif() { runDif = runBuff + runIdol; }

    // Host bodies of the commands (src/player/channel/).
    void hostChangeUnderWater(bool newUnderWater);
    void hostChangeClimbing(bool newClimb);
    void hostChangeStandingOn(std::uint32_t newStandOn);
    void hostSetNewStamina(std::int32_t newStam);
    void hostChangeBlocking(bool isBlocking);
    void hostCharFaints();
    void hostReviveSelf();
    void hostSetDefenceBuff(float newDefence);
    void hostSetHealthRegen(float timer, std::int32_t level);
    void hostGiveHealthBack(std::int32_t amount);
    void hostTakeDamage(std::int32_t damageAmount);
    void hostDealDamage(std::uint32_t netId, float multiplier);
    void hostDealDirectDamage(std::uint32_t netId, std::int32_t damageAmount);
    void hostSetOnFire(std::uint32_t damageableId);
    void hostFireAOE();
    void hostCatchBug(std::uint32_t bugToCatch);
    void hostDropItem(std::int32_t itemId, std::int32_t stackAmount, vec3 dropPos, vec3 desirePos);
    void hostPlaceFishInPond(std::int32_t itemId, std::int32_t xPos, std::int32_t yPos);
    void hostCloseChest(std::int32_t xPos, std::int32_t yPos);
    void hostSpawnAnimalBox(std::int32_t animalId, std::int32_t variation, std::string animalName, vec3 position,
                            quat rotation);
    void hostSellByWeight(std::uint32_t itemPlaced);
    void hostActivateTrap(std::uint32_t animalToTrapId, std::int32_t xPos, std::int32_t yPos);
    void hostPlaceAnimalInCollectionPoint(std::uint32_t animalTrapPlaced);
    void hostKickABall(std::uint32_t ballId, vec3 kickDir, float power);
    void hostUseInstaGrow(std::int32_t xPos, std::int32_t yPos);
    void hostMarkTreasureOnMap();
    void hostRequestMapChunk(std::int32_t chunkPosX, std::int32_t chunkPosY);
    void hostRequestItemOnTopForChunk(std::int32_t chunkX, std::int32_t chunkY);
    void hostRequestTileRotation(std::int32_t xPos, std::int32_t yPos);
    void hostRequestOnTileStatus(std::int32_t xPos, std::int32_t yPos);
    void hostChangeTalkTo(std::uint32_t npcToTalkTo, bool isTalking);
    void hostNPCStartFollow(std::uint32_t tellNPCtoFollow, std::uint32_t transformToFollow);
    void hostTakeItemFromNPC(std::uint32_t netId);
    void hostRequestNPCInv(std::int32_t npcId);
    void hostBuyItemFromStall(std::int32_t stallType, std::int32_t shopStallNo);
    void hostRequestShopStatus();
    void hostAgreeToCraftsmanCrafting();
    void hostRequestInterior(std::int32_t xPos, std::int32_t yPos);
    void hostRequestHouseInterior(std::int32_t xPos, std::int32_t yPos);
    void hostRequestHouseExterior(std::int32_t xPos, std::int32_t yPos);
    void hostUpdateHouseExterior(std::optional<HouseExterior> exterior);
    void hostUpgradeGuestHouse(std::int32_t xPos, std::int32_t yPos);
    void hostPayTownDebt(std::int32_t payment);
    void hostGetDeedIngredients(std::int32_t buildingId);
    void hostDonateDeedIngredients(std::int32_t buildingId, std::vector<std::int32_t> alreadyGiven);
    void hostTeleport(std::string teledir);
    void hostFixTeleport(std::string direction);
    void hostDonateItemToMuseum(std::int32_t itemId, std::string playerName);
    void hostRequestMuseumInterior();
    void hostAcceptBulletinBoardPost(std::int32_t id);
    void hostCompleteBulletinBoardPost(std::int32_t id);
    void hostMakeAWish(std::int32_t wishType);
    void hostRainMaker();
    void hostCupOfSunshine();
    void hostChangeClockTickSpeed(float newWorldSpeed);
    void hostSetMinelayer(std::int32_t newLayerNo);
    void hostPlacePlayerPlacedIconOnMap(vec2 position, std::int32_t iconSpriteIndex);
    void hostSetPlayerPlacedMapIconHighlightValue(std::uint32_t netId, bool value);
    void hostRemovePlayerPlacedMapIcon(std::uint32_t netId);
    void hostToggleHighlightForAutomaticallySetMapIcon(std::int32_t tileX, std::int32_t tileY);
    void hostRequestEntranceMapIcon();
    void hostSendChatMessage(std::string newMessage);
    void hostSendEmote(std::int32_t newEmote);
    void hostTakePhotoSound(vec3 position);
    void hostCloseCamera();

    // Bodies of the calls.
    void onUpdateStandOn(std::uint32_t standingOnForRPC);
    void onReleaseBug(std::int32_t bugId);
    void onReleaseFish(std::int32_t fishId);
    void onCloseCamera();
    void onTakeKnockback(vec3 knockBackDir, float knockBackAmount);
    void onChangeWorldSpeed(float newWorldSpeed);
    void onSetCharFaints(bool isFainted);
    void onAcceptBulletinBoardPost(std::int32_t id);
    void onCompleteBulletinBoardPost(std::int32_t id);
    void onFireAOE();
    void onTeleportChar(std::vector<std::int32_t> pos);
    void onCameraEffectSound(vec3 position);
    void onKick(ConnectionId self);
    void onCheckVersion(ConnectionId self, std::int32_t invItemCount, std::int32_t worldItemsCount);
    void onScanMapIconAtPosition(ConnectionId self, std::int32_t tileId, std::int32_t xPos, std::int32_t yPos);
};

} // namespace fm
