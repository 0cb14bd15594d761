#pragma once
// CharInteract: what a player does to the tiles in front of it. Every player object carries one. The
// local player's copy aims at a tile each frame (the tile 2 units ahead, snapped to the grid), keeps the
// tile highlighter on it, decides at a tool's hit moment what the held item does to that tile and asks
// the host by command; it locks the tile until the host's answer comes back as a call to every peer. The
// host's copy re-checks each tile request against what the host knows of the player (held item and
// height) and the map, and answers through the world-sharing object. Other peers' copies only show the
// hits of that player on their own view of the tile.
//
// Declaration order of the commands and calls below is the wire order.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fm {

class CharMovement;
class DisplayPlayerHouseTiles;
class EquipItemToChar;
class HouseDetails;
class ItemDepositAndChanger;
class Material;
class TileHighlighter;
class TileObjectView;
struct InventoryItem;
struct TileObjectSettings;

class CharInteract : public NetworkBehaviour {
public:
    // --- Authored
    /// The highlighter object under the player template; the local player detaches it, others drop it.
    Ref<Object> tileHighlighter;
    FIELDS(tileHighlighter)

    // --- Looked up when created
    Ref<EquipItemToChar> myEquip;
    Ref<CharMovement> myMove;
    Ref<TileHighlighter> highLighterChange;

    // --- The selection of the local player
    /// The aimed tile, or the origin of the multi-tile object aimed at.
    ivec2 selectedTile{0, 0};
    ivec2 selectedTileBeforeToolUse{0, 0};
    /// The view shown on the selected tile, or empty.
    Ref<TileObjectView> objectAttacking;
    /// The held item may work the selected tile (the rule below).
    bool canAttackSelectedTile = false;
    bool ScheduleForRefreshSelection = false;
    /// Placing mode for multi-tile placeables: the first use previews, the second places.
    bool IsPlacingDeed = false;
    /// Rotation 1..4 used when placing.
    int placingObjectRotation = 1;
    /// The item held when the selection was last refreshed.
    const InventoryItem* lastEquip = nullptr;
    /// Inside a house: the held item the ghost was last made for.
    const InventoryItem* heldInside_ = nullptr;
    /// Other peers: the object id they last saw at `currentlyAttackingPos`.
    int currentlyAttackingId = -1;

    /// The selected tile followed by the tiles around the player that touch it (one local player a peer).
    static std::vector<ivec2> listWaitCheckPos;
    /// The tiles around a player, its own tile first.
    static const std::vector<ivec2> listOffsetDir;

    /// The tile a player works, told to every peer so they show the hits.
    SyncVar<vec2> currentlyAttackingPos{this, vec2(0, 0), &CharInteract::onChangeAttackingPos};

    // --- Inside a house (CharInteractHouse.cpp). The local player keeps its own state; on the host each
    // player's copy holds the house that player last reported, which the host uses for its requests.
    bool _isInsidePlayerHouse = false;
    HouseDetails* InsideHouseDetails = nullptr;
    Ref<DisplayPlayerHouseTiles> insideHouseDisplay;
    /// The world position of the interior's cell (0, 0); valid while `hasHouseOrigin`.
    vec3 playerHouseOrigin{0};
    bool hasHouseOrigin = false;
    /// The player walked into a house (true, its interior) or out of one (false, none).
    void ChangeInsideOut(bool isEntry, HouseDetails* details);
    /// Applies the inside state again, so a guest asks for the interior again (after an upgrade).
    void ForceRequestHouse();
    bool IsInside() const { return _isInsidePlayerHouse; }
    /// The house cell a world point lies over, clamped to the interior.
    ivec2 houseCellOf(vec3 point) const;
    /// The use step inside a house; true when it acted.
    bool useInsideHouse(const InventoryItem& item);
    /// The pick-up step inside a house; true when it asked the host.
    bool pickUpInsideHouse();

    // --- Selection and highlighter (CharInteractSelection.cpp)
    /// World position to the tile it lies on, as the aim uses it (not clamped).
    static ivec2 aimTileOf(vec3 point);
    void UpdateTilePositionOfTileHighlighter();
    bool IsSelectionScheduledForRefresh(int x, int y) const;
    void RefreshTileSelection(int xPos, int yPos);
    void UpdateHighlighterPreview(int x, int y);

    // --- Placement preview and placing mode (CharInteractPreview.cpp)
    /// The ghost of what the held item would put down, or none.
    Ref<Object> previewObject;
    int previewTileObjectId = -1;
    vec3 desiredPreviewPos{0};
    /// The rotation last given to the ghost's model; -1 before the first.
    int previewShowingRot = -1;
    /// The ghost shows green (it can be put down there) rather than red.
    bool previewCanPlace = false;
    /// The place on furniture the ghost stands on, -1 for none; whether it was given a colour yet.
    int previewShowingPlace = -1;
    bool previewColoured = false;
    /// In placing mode: where the aim stands from the player, pushed by the stick.
    vec3 selectPositionOffset{0};
    RoutineHandle placingRoutine;
    static std::shared_ptr<Material> previewYes();
    static std::shared_ptr<Material> previewNo();
    void SetPlacingDeed();
    void SetNotPlacingDeed();
    bool IsStillAttemptingToPlaceDeed() const;
    void RefreshPreview(int xPos, int yPos);
    void LerpObjectPlacedPreview();
    /// Extra aim offset in placing mode: keeps a footprint in front of the player.
    vec3 GetHighlighterPosDifFromHoldingDeed() const;
    /// The pick-up button turns what is being placed; false when there is nothing to turn.
    bool RotateObjectBeingPlacedPreview();
    void RotateObjectBeingPlaced();
    int ReturnPlacingObjectRotation() const;
    /// The rotation the player faces: 1 (+z) .. 4, a bridge half a turn on.
    void GetInitialPlaceableRotation();
    static float GetRotationInEurler(int rot);
    void ChangePreviewColor(bool yes);
    /// A vehicle or a carried thing stands where the held item would go.
    bool IsHighlighterBlockedByVehicleOrCarryItem() const;
    /// The length of a bridge from a tile in a rotation's direction, at least `shortest`, at most 15.
    int bridgeLengthFrom(ivec2 tile, int rotation, int shortest) const;
    /// The held item's placeable tile object id, or -1.
    static int placeableIdOf(const InventoryItem& item);

    // --- The rule of which tiles the held item can work (CharInteractRule.cpp)
    /// May this player's held item work island tile (x, y)? Off-map tiles never pass.
    bool CheckIfCanDamage(ivec2 tile) const;
    /// The held item can be put into the object on the selected tile.
    bool checkIfPlaceableOnSelectedTileObject() const;
    /// True when the selected tile is not locked on this peer.
    bool CheckClientLocked() const;

    // --- The use step at a tool's hit moment (CharInteractUse.cpp)
    void doDamage(bool useStamina);
    void doDamageToolPos(vec3 newToolPos);
    void UseStaminaForTool(bool useStamina);
    void ChangeTile(int newOnTile, int rotation);
    void ChangeTileHeigh(int heightDif);
    /// A resident following this player has broken the object on tile (x, y): the player's own peer
    /// finishes it as if the player had, with the experience and the object it leaves behind.
    void FollowingNPCKillsItem(int x, int y, const TileObjectView& view);

    // --- Interact and pick up on tiles (CharInteractPickUp.cpp)
    /// The placed object in front can be taken back into the pockets.
    bool CanCurrentTileBePickedUp() const;
    /// Takes the placed object on the selected tile back into the pockets.
    void pickUpTileObject();
    /// The interact button on the tiles in front: open or close a gate, or pick a ripe plant.
    bool interactWithTile();
    /// Picks the ripe plant on tile (x, y) by hand; true when it asked the host.
    bool harvestTileByHand(int x, int y);

    // --- What the interact button would do on the tiles in front (CharInteractPrompt.cpp)
    enum class TilePromptType { None = 0, Harvest = 1, ItemName = 2, Open = 3, Close = 4 };
    /// The first tile in front whose object answers the interact button, and what it would do.
    TilePromptType GetTileCloseToMyPosNeedsPrompt(int& xPos, int& yPos) const;
    TilePromptType GetTilePopUp(int x, int y) const;
    /// The prompt's words, in the player's language.
    std::string GetTranslatedStringForTilePromptType(TilePromptType type, int x, int y) const;

    // --- Client to host, in wire order (bodies in CharInteractHost.cpp)
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdChangeOnTile, &CharInteract::hostChangeOnTile);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdPickUpOnTile, &CharInteract::hostPickUpOnTile);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdHarvestOnTileDeath, &CharInteract::hostHarvestOnTileDeath);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdOpenClose, &CharInteract::hostOpenClose);
    Command<std::int32_t, std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdChangeTileHeight,
                                                                              &CharInteract::hostChangeTileHeight);
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdChangeTileType, &CharInteract::hostChangeTileType);
    Command<std::int32_t, std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdPlaceMultiTiledObject,
                                                                              &CharInteract::hostPlaceMultiTiledObject);
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdSetRotation, &CharInteract::hostSetRotation);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdCurrentlyAttackingPos, &CharInteract::hostCurrentlyAttackingPos);
    Command<> FM_REMOTE(CmdPlayPlaceableAnimation, &CharInteract::hostPlayPlaceableAnimation);
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdGiveStatus, &CharInteract::hostGiveStatus);
    /// A free object (a ball) made from the held item's spawn template at a point in front.
    Command<vec3, std::int32_t> FM_REMOTE(CmdSpawnPlaceable, &CharInteract::hostSpawnPlaceable);
    /// A vehicle item put down where its crate's ghost fits: item id, rotation step 1..4, paint colour.
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdSpawnVehicle, &CharInteract::hostSpawnVehicle);
    // --- The vehicle crate's ghost (src/vehicles/VehiclePlacing.cpp), shown while a vehicle item is held.
    Ref<Object> vehiclePreview;
    Ref<class VehiclePreview> canPlaceVehiclePreview;
    /// Shows, moves and turns the crate's ghost 2 ahead of the player, or takes it away when no
    /// vehicle item is held.
    void RefreshPreviewOfVehicle();
    /// The held item puts down a vehicle.
    static bool isVehicleItem(const InventoryItem& item);
    /// The crate's place for a point 2 ahead of a player: on the tile's ground (at least 1), or the
    /// point itself off the map.
    static vec3 vehicleCratePlace(vec3 playerPos, vec3 forward);
    /// The crate's yaw for a rotation step: 1 -> 180, 2 -> 270, 3 -> 0, 4 -> 90 (others 180).
    static float vehicleCrateYaw(int rotation);
    /// A ripe plant picked by hand; `pickedUpAuto`: the picker already put the item in its pockets.
    Command<std::int32_t, std::int32_t, bool> FM_REMOTE(CmdHarvestOnTile, &CharInteract::hostHarvestOnTile);
    /// Puts the item into the machine on an island tile (CharInteractChangers.cpp).
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdDepositItem, &CharInteract::hostDepositItem);
    /// One unit of the silo's feed into the silo on an island tile.
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdAddToSilo, &CharInteract::hostAddToSilo);
    /// A bridge from the aimed tile across the water in the rotation's direction, `length` tiles long.
    Command<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE(CmdPlaceBridgeTileObject, &CharInteract::hostPlaceBridgeTileObject);
    /// The chest trolley sets its one-tile chest down outdoors (host body in carry/CharChestCarrierHost.cpp).
    Command<std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE(CmdPlaceSingleChestOutside, &CharInteract::hostPlaceSingleChestOutside);
    /// The held item set into the object on an island tile (a status the object shows).
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdPlaceItemInToTileObject,
                                                                &CharInteract::hostPlaceItemInToTileObject);
    /// Opens the shut on/off object on an island tile that its key was just used on (the key is spent).
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdFillFood, &CharInteract::hostFillFood);
    /// The held thing set on a place on top of furniture: its tile object, the place, its status (the
    /// item it gives back, or 0), its turn and the furniture's tile (CharInteractOnTop.cpp).
    Command<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE(CmdPlaceItemOnTopOf, &CharInteract::hostPlaceItemOnTopOf);
    /// The same inside the house the player is in (house-grid tile).
    Command<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE(CmdPlaceItemOnTopOfInside, &CharInteract::hostPlaceItemOnTopOfInside);
    /// Takes the thing off a place of the furniture at a tile.
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdPickUpObjectOnTopOf,
                                                                &CharInteract::hostPickUpObjectOnTopOf);
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdPickUpObjectOnTopOfInside,
                                                                &CharInteract::hostPickUpObjectOnTopOfInside);
    /// Takes out what an island object holds by its status (a flower in a pot); `newStatus` is unused.
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdPickUpObjectOnTop,
                                                                &CharInteract::hostPickUpObjectOnTop);
    /// The sender stands inside the house at (houseX, houseY) and wants its interior.
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdisInsidePlayerHouse, &CharInteract::hostIsInsidePlayerHouse);
    Command<> FM_REMOTE(CmdGoOutside, &CharInteract::hostGoOutside);
    /// A wallpaper (flooring) item put up in the sender's house.
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdUpdateHouseWall, &CharInteract::hostUpdateHouseWall);
    Command<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdUpdateHouseFloor,
                                                                &CharInteract::hostUpdateHouseFloor);
    /// An object put down (or -1: removed) on a cell of the sender's house.
    Command<std::int32_t, std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(CmdChangeOnTileInside,
                                                                              &CharInteract::hostChangeOnTileInside);
    /// The object on a cell of the sender's house taken back into the pockets.
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdPickUpOnTileInside, &CharInteract::hostPickUpOnTileInside);
    Command<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE(CmdGiveStatusInside, &CharInteract::hostGiveStatusInside);
    Command<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE(CmdDepositItemInside, &CharInteract::hostDepositItemInside);
    // --- Host to every peer
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE(RpcUnlockClient, &CharInteract::onUnlockClient);
    CallToAll<> FM_REMOTE(RpcPlayPlaceableAnimation, &CharInteract::onPlayPlaceableAnimation);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE(RpcPlaceItemOnTop, &CharInteract::onPlaceItemOnTop);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
              std::int32_t>
        FM_REMOTE(RpcPlaceItemOnTopOfInside, &CharInteract::onPlaceItemOnTopOfInside);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE(RpcRemoveItemOnTop, &CharInteract::onRemoveItemOnTop);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE(RpcRemoveItemOnTopInside, &CharInteract::onRemoveItemOnTopInside);
    // --- Host to the sender
    /// A thing taken off furniture that goes straight into the pockets.
    CallToOne<std::int32_t, std::int32_t> FM_REMOTE(TargetGiveInvItemOnPickUpRequiresEmptyPockets,
                                                    &CharInteract::onGiveInvItemOnPickUpRequiresEmptyPockets);
    /// A pick-up refused because the chest or machine still holds something.
    CallToOne<> FM_REMOTE(TargetSendMustBeEmptyPrompt, &CharInteract::onMustBeEmpty);

    // --- Host bodies of the requests; public so scenarios can run the host's checks directly.
    void hostChangeOnTile(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos);
    void hostPickUpOnTile(std::int32_t xPos, std::int32_t yPos);
    void hostHarvestOnTileDeath(std::int32_t xPos, std::int32_t yPos);
    void hostOpenClose(std::int32_t xPos, std::int32_t yPos);
    void hostChangeTileHeight(std::int32_t newTileHeight, std::int32_t newTileType, std::int32_t xPos,
                              std::int32_t yPos);
    void hostChangeTileType(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos);
    void hostPlaceMultiTiledObject(std::int32_t id, std::int32_t xPos, std::int32_t yPos, std::int32_t rotation);
    void hostSetRotation(std::int32_t xPos, std::int32_t yPos, std::int32_t rotation);
    void hostCurrentlyAttackingPos(std::int32_t xPos, std::int32_t yPos);
    void hostPlayPlaceableAnimation();
    void hostGiveStatus(std::int32_t newStatus, std::int32_t xPos, std::int32_t yPos);
    void hostSpawnPlaceable(vec3 spawnPos, std::int32_t itemId);
    void hostSpawnVehicle(std::int32_t id, std::int32_t rot, std::int32_t variation);
    /// Sends the vehicle's placing when its ghost fits, else the refusal sound.
    void spawnVehicleFromHand(const InventoryItem& item);
    void hostHarvestOnTile(std::int32_t xPos, std::int32_t yPos, bool pickedUpAuto);
    void hostDepositItem(std::int32_t depositItemId, std::int32_t xPos, std::int32_t yPos);
    void hostAddToSilo(std::int32_t xPos, std::int32_t yPos);
    void hostPlaceBridgeTileObject(std::int32_t id, std::int32_t xPos, std::int32_t yPos, std::int32_t rotation,
                                   std::int32_t length);
    void hostPlaceSingleChestOutside(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos,
                                     std::int32_t rotation);
    void hostPlaceItemInToTileObject(std::int32_t newStatus, std::int32_t xPos, std::int32_t yPos);
    void hostFillFood(std::int32_t xPos, std::int32_t yPos);
    void hostPlaceItemOnTopOf(std::int32_t objectId, std::int32_t posId, std::int32_t status, std::int32_t rotation,
                              std::int32_t xPos, std::int32_t yPos);
    void hostPlaceItemOnTopOfInside(std::int32_t objectId, std::int32_t posId, std::int32_t status,
                                    std::int32_t rotation, std::int32_t xPos, std::int32_t yPos);
    void hostPickUpObjectOnTopOf(std::int32_t posId, std::int32_t xPos, std::int32_t yPos);
    void hostPickUpObjectOnTopOfInside(std::int32_t posId, std::int32_t xPos, std::int32_t yPos);
    void hostPickUpObjectOnTop(std::int32_t newStatus, std::int32_t xPos, std::int32_t yPos);
    void hostIsInsidePlayerHouse(std::int32_t houseX, std::int32_t houseY);
    void hostGoOutside();
    void hostUpdateHouseWall(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY);
    void hostUpdateHouseFloor(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY);
    void hostChangeOnTileInside(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos, std::int32_t rotation);
    void hostPickUpOnTileInside(std::int32_t xPos, std::int32_t yPos);
    void hostGiveStatusInside(std::int32_t newStatus, std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                              std::int32_t houseY);
    void hostDepositItemInside(std::int32_t depositItemId, std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                               std::int32_t houseY);

    // --- Things on top of furniture, on the local player (CharInteractOnTop.cpp)
    /// The held item's thing may stand on furniture, and the selected object has places on top.
    bool aimsThingAtFurniture() const;
    /// The point the player aims at, which picks the place on furniture.
    vec3 aimPoint() const;
    /// The place of the selected furniture that the held thing would go on, or -1 when there is none.
    int placeOnFurnitureAimedAt() const;
    /// The use step's first case outdoors: the held thing goes on the furniture aimed at; true when
    /// this case applied (even if the place was taken).
    bool placeOnFurniture(const InventoryItem& item, int x, int y);
    /// The pick-up step's first case: the thing on the furniture aimed at comes off; true when the
    /// furniture carries anything (so nothing else is picked up).
    bool takeOffFurniture(int x, int y);

    // --- Item changers and silos in front (CharInteractChangers.cpp)
    /// The machine shown on the selected tile, or none.
    ItemDepositAndChanger* changerInFront() const;
    /// Puts the held item into the machine: checks it takes the item and the tile is free, counts the
    /// deposit, asks the host and takes the items from the pockets.
    void InsertItemInTo(ItemDepositAndChanger& changer, int itemToInsert);
    /// The use press on a machine or a silo in front; true when it acted.
    bool useOnChangerOrSilo();
    /// The button prompt over a machine, a silo or a locked gate in front: what the use button would do.
    void showChangerPrompt();

    // --- Older operations other systems call
    /// Play the tool-break reaction on a character.
    static void breakToolReact(std::uint32_t netId);
    /// Fill stamina after another player's revival.
    static void staminaFromRevival();
    /// Spawn a carried object's remains.
    static void spawnCarryWorldObject(int carryId, vec3 pos, quat rotation);

    /// The local player's interaction component, or none.
    static CharInteract* local();

    void onCreate() override;
    void onStartClient() override;
    void onStartLocalPlayer() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void onChangeAttackingPos(const vec2& old, const vec2& now);
    /// Things that are put down rather than swung act at the use press.
    void placeOnUse();
    void onUnlockClient(std::int32_t xPos, std::int32_t yPos);
    void onPlayPlaceableAnimation();
    void onPlaceItemOnTop(std::int32_t objectId, std::int32_t posId, std::int32_t status, std::int32_t rotation,
                          std::int32_t xPos, std::int32_t yPos);
    void onPlaceItemOnTopOfInside(std::int32_t objectId, std::int32_t posId, std::int32_t status, std::int32_t rotation,
                                  std::int32_t xPos, std::int32_t yPos, std::int32_t houseX, std::int32_t houseY);
    void onRemoveItemOnTop(std::int32_t posId, std::int32_t xPos, std::int32_t yPos);
    void onRemoveItemOnTopInside(std::int32_t posId, std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                                 std::int32_t houseY);
    void onGiveInvItemOnPickUpRequiresEmptyPockets(ConnectionId self, std::int32_t itemId, std::int32_t stack);
    /// The "Must be empty" notice; a refused pick-up also frees its tile, so the player can try again
    /// once the thing is empty.
    void onMustBeEmpty(ConnectionId self);
    void mustBeEmpty();
    /// The selected object holds something that keeps it from being picked up (what this peer can see).
    bool selectedObjectHoldsSomething() const;
    /// The tile of the last pick-up sent to the host.
    ivec2 pickUpAsked_{-1, -1};
    /// The host's pick-up of an object holding something set into it by its status: that thing comes out
    /// and the object stays, emptied. False when the object holds nothing of the kind.
    bool takeOutFirst(const TileObjectSettings& rules, int x, int y);
    /// Other peers' copies at the hit moment: the hit shown on their view of the tile.
    void showRemoteHit(bool useStamina);
    /// The cases of the use step outside houses; true when one of them acted.
    void groundWork(const InventoryItem& item, int x, int y);
    bool placeSingle(const InventoryItem& item, int x, int y);
    bool placeMulti(const InventoryItem& item, int x, int y);
    /// Items that make a free object: sends the spawn and uses the item up (CharInteractSpawn.cpp).
    void spawnPlaceableObject(const InventoryItem& item);
    void hitObject(const InventoryItem& item, int x, int y);
    /// True when the ground's height was changed (not only a covering lifted).
    bool digTile(const InventoryItem& item, int x, int y);
    /// After a shovel moved the ground: an empty one is filled with the ground it dug (`dugGround`),
    /// a filled one is emptied again.
    void swapShovelAfterDig(const InventoryItem& item, int dugGround);
    /// The held key used on the shut object that it opens: spends the key and asks the host to open it.
    void unlockWithKey(const InventoryItem& item, const TileObjectSettings& rules, int x, int y);
    /// The held item is the key of the on/off object on the selected tile.
    bool holdsKeyForSelectedTile(const InventoryItem& item) const;
    /// Experience and task of a farm plant picked or killed at harvest (CharInteractHarvest.cpp).
    static void giveHarvestXp(const TileObjectSettings& rules);
    void chargeFuel();
    bool showingChangerPrompt_ = false;
    Routine MovePlacingObjectPreview();
    Routine HidePreviewInMenuAndConvo();
    void dropPreview();
    bool previewIsStale(const TileObjectSettings* rules) const;
    void makePreview(const TileObjectSettings& rules);
    void placePreview(const TileObjectSettings& rules, const InventoryItem& item);
    /// The ghost of the held thing on the place of the furniture aimed at, green while it is free.
    void placePreviewOnFurniture(const TileObjectSettings& rules);
    /// Inside a house: whether the held thing shows a ghost (it goes into houses, or it stands on the
    /// furniture aimed at), and the ghost on the aimed cell or on the furniture's nearest place.
    bool wantsPreviewInside(const TileObjectSettings& rules, const InventoryItem& item) const;
    void placePreviewInside(const TileObjectSettings& rules, const InventoryItem& item);
    /// Inside a house: the furniture aimed at can carry the held thing.
    bool aimsThingAtFurnitureInside(const TileObjectSettings& rules) const;
    /// Turns the ghost by a rotation; the offset of its model from the aimed tile.
    vec3 turnPreview(const TileObjectSettings& rules, int rotation);
    /// A bridge placed by the use step.
    bool placeBridge(const InventoryItem& item, int x, int y);
    /// The host's copy: the house this player told it about, or none (and the sender is outside).
    HouseDetails* reportedHouse() const;
    /// A wallpaper or flooring request from this player for its house; the slot refunded goes back.
    void hostUpdateCovering(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY, bool wallpaper);
};

} // namespace fm
