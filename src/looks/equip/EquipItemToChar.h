#pragma once
// EquipItemToChar: what a player character holds and wears, the same on every peer. Every player
// object carries one. The owner's peer decides the held item id (filtered by what the character is
// doing) and asks the host to store it; the host's synchronised variables are the shared value, and
// their change hooks build the held object, the hair, the head and face items and the clothes on each
// peer's copy of the character. The owner never changes a look itself: it sends a command, the host
// checks and stores it, and the hooks do the rest.
#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"
#include "multiplayer/session/NameTag.h"

#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Animator;
class CharMovement;
class Vehicle;
class EyesScript;
class MeshRenderer;
struct InventoryItem;

class EquipItemToChar : public NetworkBehaviour {
public:
    // --- Held ids that are not items
    static constexpr int holdingNothing = -1, holdingCarried = -2, holdingMap = -3, holdingHammer = -4, holdingPan = -5;
    /// Longest player name the host stores, in bytes.
    static constexpr std::size_t maxNameBytes = 64;

    // --- Synchronised variables, in wire order (the dirty bit is the declaration order)
    SyncVar<int> currentlyHoldingItemId{this, -1, &EquipItemToChar::equipNewItemNetwork};
    SyncVar<std::string> playerName{this, std::string{}, &EquipItemToChar::onChangeName};
    SyncVar<bool> usingItem{this, false};
    SyncVar<bool> blocking{this, false};
    SyncVar<int> hairColor{this, 0, &EquipItemToChar::onHairColourChange};
    SyncVar<int> faceId{this, -1, &EquipItemToChar::onFaceChange};
    SyncVar<int> headId{this, -1, &EquipItemToChar::onHeadChange};
    SyncVar<int> hairId{this, -1, &EquipItemToChar::onHairChange};
    SyncVar<int> shirtId{this, -1, &EquipItemToChar::onChangeShirt};
    SyncVar<int> pantsId{this, -1, &EquipItemToChar::onChangePants};
    SyncVar<int> shoeId{this, -1, &EquipItemToChar::onChangeShoes};
    SyncVar<int> eyeId{this, 0, &EquipItemToChar::onChangeEyes};
    SyncVar<int> eyeColor{this, 0, &EquipItemToChar::onChangeEyeColor};
    SyncVar<int> skinId{this, 1, &EquipItemToChar::onChangeSkin};
    SyncVar<int> noseId{this, 1, &EquipItemToChar::onNoseChange};
    SyncVar<int> mouthId{this, 1, &EquipItemToChar::onMouthChange};
    SyncVar<bool> bagOpenEmoteOn{this, false, &EquipItemToChar::changeOpenBag};
    SyncVar<float> compScore{this, 0.f};
    SyncVar<vec3> size{this, vec3(1), &EquipItemToChar::OnSizeChange};

    // --- Commands from the owner; the host checks each value before storing it
    Command<int> FM_REMOTE(CmdEquipNewItem, &EquipItemToChar::onCmdEquipNewItem);
    Command<int> FM_REMOTE(CmdChangeSkin, &EquipItemToChar::onCmdChangeSkin);
    Command<int> FM_REMOTE(CmdChangeHairId, &EquipItemToChar::onCmdChangeHairId);
    Command<std::string> FM_REMOTE(CmdSendName, &EquipItemToChar::onCmdSendName);
    Command<std::vector<int>> FM_REMOTE(CmdSendEquipedClothes, &EquipItemToChar::onCmdSendEquipedClothes);
    Command<int> FM_REMOTE(CmdChangeHairColour, &EquipItemToChar::onCmdChangeHairColour);
    Command<int, int> FM_REMOTE(CmdChangeEyes, &EquipItemToChar::onCmdChangeEyes);
    Command<int> FM_REMOTE(CmdChangeFaceId, &EquipItemToChar::onCmdChangeFaceId);
    Command<int> FM_REMOTE(CmdChangeNose, &EquipItemToChar::onCmdChangeNose);
    Command<int> FM_REMOTE(CmdChangeMouth, &EquipItemToChar::onCmdChangeMouth);
    Command<int, int, int, int, int> FM_REMOTE(CmdUpdateCharAppearence, &EquipItemToChar::onCmdUpdateCharAppearence);
    Command<int> FM_REMOTE(CmdChangeHeadId, &EquipItemToChar::onCmdChangeHeadId);
    Command<int> FM_REMOTE(CmdChangeShirtId, &EquipItemToChar::onCmdChangeShirtId);
    Command<int> FM_REMOTE(CmdChangePantsId, &EquipItemToChar::onCmdChangePantsId);
    Command<int> FM_REMOTE(CmdChangeShoesId, &EquipItemToChar::onCmdChangeShoesId);
    Command<vec3> FM_REMOTE(CmdChangeSize, &EquipItemToChar::onCmdChangeSize);
    /// A step in the haircut window spins the salon chair for everyone (trade/salon/ShopSeats.cpp).
    Command<> FM_REMOTE(CmdMakeHairDresserSpin, &EquipItemToChar::onCmdMakeHairDresserSpin);
    Command<int> FM_REMOTE(CmdChangeEyeColour, &EquipItemToChar::onCmdChangeEyeColour);
    /// From the host to everyone once a joining player's name is known: a welcome for the joiner, a
    /// "has joined" note for the others.
    CallToAll<std::string, std::string> FM_REMOTE(RpcCharacterJoinedPopup, &EquipItemToChar::onRpcCharacterJoinedPopup);

    // --- Authored parts of the player template
    /// Where held objects hang, and the right-hand grip for items that use the right-hand swing.
    Ref<Object> holdPos, rightHandHoldPos;
    /// Where hair, head items and face items are placed.
    Ref<Object> onHeadPosition;
    /// The body's animator (found on the object when empty).
    Ref<Animator> myAnim;
    /// Templates of the map, the crafting hammer and the cooking pan held for ids -3, -4 and -5.
    std::string holdingMapPrefab, craftingHammer, cookingPan;
    /// Key of the item shown while whistling.
    std::string dogWhistleItem;
    FIELDS(holdPos, rightHandHoldPos, onHeadPosition, myAnim, holdingMapPrefab, craftingHammer, cookingPan,
           dogWhistleItem)

    // --- What is held now
    const InventoryItem* itemCurrentlyHolding = nullptr;
    Ref<Object> holdingPrefab;
    Ref<Animator> holdingPrefabAnimator;
    Ref<Object> leftHandPos, rightHandPos, lookable;
    float leftHandWeight = 1;

    // --- Built looks
    Ref<Object> itemOnHead, hairOnHead, itemOnFace;
    /// Worn shirt, dress, trousers, skirt and shoes, each a model rigged onto the body's bones.
    Ref<Object> shirtRen, dressRen, pantsRen, skirtRen, shoeRen;
    bool nameHasBeenUpdated = false;
    /// The floating name over this character on other peers.
    Ref<NameTag> myNameTag;
    bool dressOn = false;

    // --- Character states that filter or replace the held id
    bool IsInsideBuilding = false, IsInsidePlayerHouse = false;
    bool carrying = false, layingDown = false, lookingAtMap = false, lookingAtJournal = false, crafting = false,
         cooking = false, driving = false, petting = false, climbing = false, whistling = false, swimming = false,
         doingEmote = false;

    // --- Held item (owner's peer decides)
    /// Builds what the character holds for the requested id and shares it.
    void equipNewItem(int inventoryItemNo);
    /// Change hook of the held id: rebuilds the held object on peers other than the owner's.
    void equipNewItemNetwork(const int& oldItem, const int& inventoryItemNo);
    void setInsideOrOutside(bool insideOrOut, bool playersHouse);
    void setCarrying(bool v);
    void setLayDown(bool v);
    void setNewLookingAtMap(bool v);
    void setNewLookingAtJournal(bool v);
    void setPetting(bool v);
    void setDriving(bool v);
    void setClimbing(bool v);
    void setSwimming(bool v);
    void setWhistling(bool v);
    void setDoingEmote(bool v);
    /// Held clothes, fish and bugs are put down as a display object that shows them: while one is
    /// held, its definition places that display (on this peer, for every holder of it).
    void clearHandPlaceable();
    void placeHandPlaceable();
    bool usesHandPlaceable() const;
    bool needsHandPlaceable() const;
    /// The key of the display object an item is put down as, or empty: a tank sized to a fish, the
    /// bug tank, or the stand of a garment's kind; the miner's helmets and other wearables have none.
    static std::string handPlaceableOf(const InventoryItem& item);
    /// The item shown in the hand while the journal is open, or -1 when the game has none.
    static int journalItemId();

    // --- Queries
    bool IsCurrentlyHoldingItem() const { return itemCurrentlyHolding != nullptr; }
    bool IsCurrentlyHoldingSinglePlaceableItem() const;
    bool CurrentlyHoldingMultiTiledPlaceableItem() const;
    bool CurrentlyHoldingDeed() const;
    bool CurrentlyHoldingBridge() const;
    bool IsHoldingShovel() const;
    bool isInside() const { return IsInsideBuilding; }
    bool IsInsideNonPlayerHouse() const { return IsInsideBuilding && !IsInsidePlayerHouse; }
    bool isCarrying() const { return carrying; }
    bool getSwimming() const { return swimming; }
    bool IsDriving() const { return driving; }
    bool IsClimbing() const { return climbing; }
    bool isWhistling() const { return whistling; }
    bool checkIfDoingEmote() const { return doingEmote; }

    /// The held id with every state filter and override of the owner applied (step 1-6 of equipping).
    int filteredHeldId(int requested) const;
    /// A held id the host accepts: a special id (-5..-1) or a real catalogue item.
    static bool isValidHeldId(int id);
    /// A worn id the host accepts for a slot: -1, or a real item whose worn part has that kind.
    enum class WornSlot { Head, Face, Shirt, Pants, Shoes };
    static bool isValidWornId(int id, WornSlot slot);

    // --- Looks applied on one peer (also the hooks)
    void onChangeShirt(const int& oldId, const int& newId);
    void onChangePants(const int& oldId, const int& newId);
    void onChangeShoes(const int& oldId, const int& newId);
    void onHeadChange(const int& oldId, const int& newId);
    void onFaceChange(const int& oldId, const int& newId);
    void onHairChange(const int& oldId, const int& newId);
    void onHairColourChange(const int& oldColour, const int& newHairColour);
    void onChangeEyes(const int& oldId, const int& newId);
    void onChangeEyeColor(const int& oldId, const int& newId);
    void onChangeSkin(const int& oldId, const int& newId);
    void onNoseChange(const int& oldId, const int& newId);
    void onMouthChange(const int& oldId, const int& newId);
    void onChangeName(const std::string& oldName, const std::string& newName);
    void OnSizeChange(const vec3& oldSize, const vec3& newSize);
    void changeOpenBag(const bool& oldOpen, const bool& nowOpen);
    /// Rebuilds hair and head item for a head item id (-1 for none).
    void equipHeadItem(int itemNoToEquip);
    void equipHairColour(int colourNo);
    void setNameTagOnOff();
    /// A translated sentence with "{0}" replaced by `value` ("{0} has joined").
    static std::string greeting(const std::string& pattern, const std::string& value);

    // --- Use pose, animation relays, character routines and hands (src/looks/body/EquipItemToChar*.cpp)
    /// The character keeps facing its target while a swing plays.
    bool lookLock = false;
    /// The emote or open-bag routine running now, so that a new one can stop it.
    RoutineHandle doingEmotion;
    /// The vehicle the character drives, and the foot targets it gives.
    Ref<Vehicle> inVehicle;
    Ref<Object> leftFoot, rightFoot;
    /// How strongly the body turns toward `lookable` while the held item is in use.
    float lookingWeight = 0.5f;
    Command<bool> FM_REMOTE(CmdUsingItem, &EquipItemToChar::onCmdUsingItem);
    Command<> FM_REMOTE(CmdOpenBag, &EquipItemToChar::onCmdOpenBag);
    Command<> FM_REMOTE(CmdCloseBag, &EquipItemToChar::onCmdCloseBag);
    Command<> FM_REMOTE(CmdBrokenItem, &EquipItemToChar::onCmdBrokenItem);
    CallToAll<> FM_REMOTE(RpcBreakItem, &EquipItemToChar::onRpcBreakItem);

    // --- Ranged fire (src/tools/ranged/EquipRangedFire.cpp). The holder's weapon asks; the host
    // checks the weapon, the ammunition and the numbers, then every peer flies its own shot or the host
    // throws a shared object.
    Command<vec3, vec3, float, int> FM_REMOTE(CmdFireProjectileAtDir, &EquipItemToChar::onCmdFireProjectileAtDir);
    CallToAll<vec3, vec3, float, int> FM_REMOTE(RpcFireAtAngle, &EquipItemToChar::onRpcFireAtAngle);
    Command<int, vec3, vec3, float, int> FM_REMOTE(CmdSpawnProjectileObject,
                                                   &EquipItemToChar::onCmdSpawnProjectileObject);
    /// The point a ranged weapon's holder aims at, passed on to every peer.
    Command<vec3> FM_REMOTE(CmdChangeLookableForAiming, &EquipItemToChar::onCmdChangeLookableForAiming);
    CallToAll<vec3> FM_REMOTE(RpcMoveLookableForRanged, &EquipItemToChar::onRpcMoveLookableForRanged);
    vec3 aimLookablePos{0};

    // --- The catch in the hand (looks/equip/EquipCatchDisplay.cpp). A landed fish or a netted bug is
    // held up while the catch window is open and credited once; the net that caught a bug shows in
    // the left hand on every peer.
    static constexpr int mostFishXp = 30, mostBugXp = 100;
    /// Highest competition score the host takes from a player.
    static constexpr float mostCompScore = 1000000;
    bool fishInHandPlaying = false, bugInHandPlaying = false;
    /// This peer's running competition score, logged with the host by the competition's book.
    float localCompScore = 0;
    Command<int> FM_REMOTE(CmdCallforBugNet, &EquipItemToChar::onCmdCallforBugNet);
    CallToAll<int> FM_REMOTE(RpcPutBugNetInHand, &EquipItemToChar::onRpcPutBugNetInHand);
    Command<float> FM_REMOTE(CmdSetNewCompScore, &EquipItemToChar::onCmdSetNewCompScore);
    /// Skill experience a catch of this value earns: a two-hundredth of it, held to 1..most.
    static int catchExperience(int itemValue, int most);
    /// The owner landed a fish (`fromPond`: from a fish pond, which earns no experience).
    void catchAndShowFish(int fishId, bool fromPond);
    /// The owner netted a bug with the net it holds.
    void catchAndShowBug(int bugId);
    void addToLocalCompScore(float addAmount) { localCompScore += addAmount; }

    /// Fishing experience for a fish of that value (the catch rule with fishing's most).
    static int fishingXpFor(int value);

    /// Every frame: the in-use pose of the body and of the held object.
    void animateOnUse(bool beingUsed, bool blocking);
    void playPlaceableAnimation();
    void startCrafting();
    void startCooking();
    void CharWhistles();
    /// Plays emote `emotion` (the body's "Emotion" number) for 2.5 seconds.
    void doEmotion(int emotion);
    /// The short dismay when this character's tool breaks.
    void breakItemAnimation();
    void setVehicleHands(Vehicle* drivingVehicle);
    void stopVehicleHands();
    bool isInVehicle() const { return static_cast<bool>(inVehicle); }
    void attachLeftHand();
    void removeLeftHand();
    void setLeftHandWeight(float newWeight);
    void onFrame() override;
    void onIK() override;
    bool onAnimationEvent(std::string_view name, int argument) override;

    void onCreate() override;
    void onStart() override;
    void onStartServer() override;
    void onStartClient() override;
    void onStartLocalPlayer() override;
    void onDisable() override;

private:
    Ref<Object> bodyRoot() const;
    void resolvePoints();
    void listenToNameTagSwitch();
    Routine announceWhenNamed();
    void onRpcCharacterJoinedPopup(std::string name, std::string island);
    bool nameTagListening_ = false;
    void buildHeldObject(int id);
    void dressHeldObject(bool& twoArms, bool checkIgnoreTwoArm);
    void destroyHeld();
    void setBodyBool(const char* name, bool v);
    void setBodyInt(const char* name, int v);
    int bodyInt(const char* name) const;
    void reequipSelected();
    void setStateFlag(bool& flag, bool v);
    void wearModel(Ref<Object>& slot, const std::string& address, const std::string& colour);
    Routine hairBounceRoutine();
    EyesScript* face() const;
    vec4 skinColour() const;

    void onCmdEquipNewItem(int newEquip);
    void onCmdChangeSkin(int v);
    void onCmdChangeHairId(int v);
    void onCmdSendName(std::string name);
    void onCmdSendEquipedClothes(std::vector<int> clothes);
    void onCmdChangeHairColour(int v);
    void onCmdChangeEyes(int eye, int colour);
    void onCmdChangeFaceId(int v);
    void onCmdChangeNose(int v);
    void onCmdChangeMouth(int v);
    void onCmdUpdateCharAppearence(int eyeColour, int eyeStyle, int skin, int nose, int mouth);
    void onCmdChangeHeadId(int v);
    void onCmdChangeShirtId(int v);
    void onCmdChangePantsId(int v);
    void onCmdChangeShoesId(int v);
    void onCmdChangeSize(vec3 v);
    void onCmdMakeHairDresserSpin();
    void onCmdChangeEyeColour(int v);
    void onCmdUsingItem(bool isUsing);
    void onCmdOpenBag();
    void onCmdCloseBag();
    void onCmdBrokenItem();
    void onRpcBreakItem();
    void onCmdFireProjectileAtDir(vec3 spawnPos, vec3 direction, float strength, int projectileId);
    void onRpcFireAtAngle(vec3 spawnPos, vec3 forward, float strength, int projectileId);
    void onCmdSpawnProjectileObject(int itemId, vec3 spawnPos, vec3 direction, float strength, int invId);
    void onCmdChangeLookableForAiming(vec3 newPos);
    void onRpcMoveLookableForRanged(vec3 newPos);
    void onCmdCallforBugNet(int netId);
    void onRpcPutBugNetInHand(int netId);
    void onCmdSetNewCompScore(float newScore);
    Routine fishInHand(int fishId, bool fromPond);
    Routine bugInHand(int bugId, int netId);
    Routine netInLeftHand(int netId);
    /// Waits until the catch window is shut and no sign is talking, then gives the hand back.
    Routine putCatchAway();
    /// The ranged weapon the sender holds, when the shot it asks for fits it; else none.
    const class RangedWeapon* checkedRangedShot(vec3 spawnPos, vec3 direction, float strength) const;
    Routine emoteRoutine(int emotion);
    Routine bagRoutine();
    Routine craftRoutine(bool cook);
    Routine whistleRoutine();
    Routine delayStop();
    void endEmotePose();
    /// Logs a refused look command from a peer, naming what and which value.
    void refuse(std::string_view command, const std::string& value) const;
};

} // namespace fm
