/*
 * Binds three things for each remote call: its name, the argument types it carries and the
 * NetworkMapSharer handler that receives them. The template's type list fixes the order of the
 * arguments, so the sending function, the entry here and the handler have to change together.
 * CallToOne entries, whose names begin with Target, address one connection; CallToAll entries
 * address all of them. As a call's number comes from its place, adding, removing or moving an
 * entry renumbers those after it, and peers can only understand each other with the same table.
 */
#pragma once
// The world-sharing object's call objects, each declared by its own name. NetworkMapSharer shows every
// call as a plain member function, so the many files that only read the shared variables or send a
// call do not build the call machinery of all of them; only the file that makes the objects
// (MapSharerCalls.cpp) and the files of their handlers, which name a refused call through its object,
// include this. The objects are made in the order listed here, the order in which every peer numbers
// them; a new call goes at the end of its topic's block, as in the topic's .inl.
#include "engine/net/RemoteCall.h"
#include "multiplayer/records/TownRecords.h"
#include "multiplayer/sharing/NetworkMapSharer.h"

namespace fm {

// Being nested in NetworkMapSharer, the struct may take the address of handlers that are not
// public. The type lists stand outside the macro because the preprocessor splits macro arguments
// at commas, even between angle brackets.
struct NetworkMapSharer::Calls {
    // Explicit, so a pointer to a sharer is never silently converted into a whole new set of
    // calls.
    explicit Calls(NetworkMapSharer* owner);
    // Must stay above the calls: C++ initialises members in the order of declaration, and each
    // call below is handed this pointer. It is a bare pointer that the struct does not delete, so
    // the sharer has to outlive its calls.
    NetworkMapSharer* owner;
    // Each layer of a chunk travels in its own call: tile type, on-tile, height and water. These
    // are the four layers that ChunkUpdateDelay keeps a flag for. A fifth layer would need a flag
    // there as well, or satisfied() could turn true before that layer arrived.
    CallToOne<std::int32_t, std::int32_t, IntArray> FM_REMOTE_OF(owner, TargetGiveChunkTileTypeDetails,
                                                                 &NetworkMapSharer::onGiveChunkTileTypeDetails);
    // The one layer call with two arrays. Both are IntArray, so passing them in the wrong order
    // still compiles.
    CallToOne<std::int32_t, std::int32_t, IntArray, IntArray> FM_REMOTE_OF(owner, TargetGiveChunkOnTileDetails,
                                                                           &NetworkMapSharer::onGiveChunkOnTileDetails);
    // No chunk numbers go with this list, so the message itself does not name its chunk, and an
    // empty list names no place at all. ChunkUpdateDelay has no flag for signs, so satisfied()
    // does not wait for them. Both points hold for TargetGiveChunkOnTopDetails too.
    CallToOne<std::vector<SignDetails>> FM_REMOTE_OF(owner, TargetGiveSignDetailsForChunk,
                                                     &NetworkMapSharer::onGiveSignDetailsForChunk);
    CallToOne<std::int32_t, std::int32_t, IntArray> FM_REMOTE_OF(owner, TargetGiveChunkHeightDetails,
                                                                 &NetworkMapSharer::onGiveChunkHeightDetails);
    CallToOne<std::int32_t, std::int32_t, BoolArray> FM_REMOTE_OF(owner, TargetGiveChunkWaterDetails,
                                                                  &NetworkMapSharer::onGiveChunkWaterDetails);
    // Two numbers and four flags, the same shape as ChunkUpdateDelay. The flags share one type, so
    // a different order in sender and handler compiles but marks the wrong layer. One flag left
    // true is enough to hold a chunk back: with only needsHeight set, satisfied() stays false
    // until it is cleared.
    CallToOne<std::int32_t, std::int32_t, bool, bool, bool, bool>
        FM_REMOTE_OF(owner, TargetRefreshChunkAfterSent, &NetworkMapSharer::onRefreshChunkAfterSent);
    CallToOne<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, TargetRefreshNotNeeded,
                                                       &NetworkMapSharer::onRefreshNotNeeded);
    CallToOne<std::vector<ItemOnTop>> FM_REMOTE_OF(owner, TargetGiveChunkOnTopDetails,
                                                   &NetworkMapSharer::onGiveChunkOnTopDetails);
    // An empty type list: the arrival is the whole message. The handler gets nothing to check and
    // must take whatever else it needs from state its peer already holds.
    CallToAll<> FM_REMOTE_OF(owner, RpcMoveUnderGround, &NetworkMapSharer::onMoveUnderGround);
    CallToAll<> FM_REMOTE_OF(owner, RpcMoveAboveGround, &NetworkMapSharer::onMoveAboveGround);
    CallToAll<> FM_REMOTE_OF(owner, RpcMoveOffIsland, &NetworkMapSharer::onMoveOffIsland);
    CallToAll<> FM_REMOTE_OF(owner, RpcReturnHomeFromOffIsland, &NetworkMapSharer::onReturnHomeFromOffIsland);
    // The NetId comes last here and in RpcMakeChatBubble, but first in RpcDeliverAnimal,
    // RpcSellByWeight and RpcFillVillagerDetails, so look up the order before adding a sender. An
    // id of 0 names no object, and callcheck::netId refuses it.
    CallToAll<std::int32_t, NetId> FM_REMOTE_OF(owner, RpcCharEmotes, &NetworkMapSharer::onCharEmotes);
    CallToAll<std::string, NetId> FM_REMOTE_OF(owner, RpcMakeChatBubble, &NetworkMapSharer::onMakeChatBubble);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcSyncDate,
                                                                                   &NetworkMapSharer::onSyncDate);
    CallToAll<std::int32_t> FM_REMOTE_OF(owner, RpcAddADay, &NetworkMapSharer::onAddADay);
    // This call and RpcSendFinalChunk have the same types, a number and a block of bytes. No
    // argument is a flag for the last block; the choice of call tells the receiver. The two Target
    // calls below repeat the pair for a single connection, so a change of format concerns all
    // four.
    CallToAll<std::int32_t, ByteBlock> FM_REMOTE_OF(owner, RpcSendPhotoDetails, &NetworkMapSharer::onSendPhotoDetails);
    CallToAll<std::int32_t, ByteBlock> FM_REMOTE_OF(owner, RpcSendFinalChunk, &NetworkMapSharer::onSendFinalChunk);
    // The handler keeps the Target prefix, as do those of the later Target calls, while the chunk
    // calls above drop it. Here it is needed: onSendPhotoDetails is already the handler of the Rpc
    // call with the same argument types.
    CallToOne<std::int32_t, ByteBlock> FM_REMOTE_OF(owner, TargetSendPhotoDetails,
                                                    &NetworkMapSharer::onTargetSendPhotoDetails);
    CallToOne<std::int32_t, ByteBlock> FM_REMOTE_OF(owner, TargetSendFinalChunk,
                                                    &NetworkMapSharer::onTargetSendFinalChunk);
    // A float from the wire can be NaN or infinite. callcheck::finite has an overload for each
    // such type used in this table: vec2, vec3 and quat.
    CallToAll<vec3> FM_REMOTE_OF(owner, RpcPlayTrapperSound, &NetworkMapSharer::onPlayTrapperSound);
    CallToAll<vec3> FM_REMOTE_OF(owner, RpcFeedFishSound, &NetworkMapSharer::onFeedFishSound);
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcActivateTrap, &NetworkMapSharer::onActivateTrap);
    CallToOne<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, TargetGiveHuntingXp,
                                                       &NetworkMapSharer::onTargetGiveHuntingXp);
    CallToAll<std::int32_t, vec3> FM_REMOTE_OF(owner, RpcCheckHuntingTaskCompletion,
                                               &NetworkMapSharer::onCheckHuntingTaskCompletion);
    CallToAll<NetId, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcDeliverAnimal, &NetworkMapSharer::onDeliverAnimal);
    // Named a request, but it brings data: the flags go to the one connection addressed.
    // TargetRequestHouse, TargetRequestExterior and TargetRequestMuseum run the same way.
    CallToOne<BoolArray> FM_REMOTE_OF(owner, TargetRequestShopStall, &NetworkMapSharer::onTargetRequestShopStall);
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcStallSold, &NetworkMapSharer::onStallSold);
    CallToAll<NetId, NetId, std::int32_t> FM_REMOTE_OF(owner, RpcSellByWeight, &NetworkMapSharer::onSellByWeight);
    CallToAll<> FM_REMOTE_OF(owner, RpcSpinChair, &NetworkMapSharer::onSpinChair);
    CallToAll<NetId> FM_REMOTE_OF(owner, RpcBreakToolReact, &NetworkMapSharer::onBreakToolReact);
    CallToOne<> FM_REMOTE_OF(owner, TargetGiveStamina, &NetworkMapSharer::onTargetGiveStamina);
    CallToAll<std::int32_t, vec3, quat> FM_REMOTE_OF(owner, RpcSpawnCarryWorldObject,
                                                     &NetworkMapSharer::onSpawnCarryWorldObject);
    CallToOne<std::int32_t> FM_REMOTE_OF(owner, TargetGiveDigUpTreasureMilestone,
                                         &NetworkMapSharer::onTargetGiveDigUpTreasureMilestone);
    CallToOne<std::int32_t> FM_REMOTE_OF(owner, TargetGiveBuryItemMilestone,
                                         &NetworkMapSharer::onTargetGiveBuryItemMilestone);
    CallToOne<std::int32_t> FM_REMOTE_OF(owner, TargetGiveHarvestMilestone,
                                         &NetworkMapSharer::onTargetGiveHarvestMilestone);
    CallToAll<> FM_REMOTE_OF(owner, RpcThunderSound, &NetworkMapSharer::onThunderSound);
    CallToAll<vec2> FM_REMOTE_OF(owner, RpcThunderStrike, &NetworkMapSharer::onThunderStrike);
    // Twelve arguments: a NetId, a number, a bool and then nine numbers in a row. The compiler
    // cannot tell those nine apart, so a value added or moved here needs the same place in the
    // sender and in onFillVillagerDetails.
    CallToAll<NetId, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
              std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcFillVillagerDetails, &NetworkMapSharer::onFillVillagerDetails);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcMoveHouseExterior, &NetworkMapSharer::onMoveHouseExterior);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcMoveHouseInterior, &NetworkMapSharer::onMoveHouseInterior);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcUpdateHouseWall,
                                                                     &NetworkMapSharer::onUpdateHouseWall);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcUpdateHouseFloor,
                                                                     &NetworkMapSharer::onUpdateHouseFloor);
    CallToAll<HouseExterior> FM_REMOTE_OF(owner, RpcUpdateHouseExterior, &NetworkMapSharer::onUpdateHouseExterior);
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcClearHouseForMove,
                                                       &NetworkMapSharer::onClearHouseForMove);
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcShowOffBuilding, &NetworkMapSharer::onShowOffBuilding);
    // Three arrays, four numbers and the items on top share one message, so there is no partly
    // arrived house to wait for, unlike a chunk with its separate layers.
    CallToOne<std::int32_t, std::int32_t, IntArray, IntArray, IntArray, std::int32_t, std::int32_t,
              std::vector<ItemOnTop>>
        FM_REMOTE_OF(owner, TargetRequestHouse, &NetworkMapSharer::onTargetRequestHouse);
    // RpcUpdateHouseExterior sends one HouseExterior; this call spells out fourteen values
    // instead. Seven numbers come first, then four strings with a number between each two. Leaving
    // out one value of that tail fails to compile, since a string does not convert to a number,
    // but a swap among the first seven goes unnoticed.
    CallToOne<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
              std::string, std::int32_t, std::string, std::int32_t, std::string, std::int32_t, std::string>
        FM_REMOTE_OF(owner, TargetRequestExterior, &NetworkMapSharer::onTargetRequestExterior);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcUpgradeHouse,
                                                                     &NetworkMapSharer::onUpgradeHouse);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcChangeHouseOnTile, &NetworkMapSharer::onChangeHouseOnTile);
    // Goes to one client, while RpcRefreshDeedIngredients sends a number and an array of the same
    // types to all.
    CallToOne<std::int32_t, IntArray> FM_REMOTE_OF(owner, TargetOpenBuildWindowForClient,
                                                   &NetworkMapSharer::onTargetOpenBuildWindowForClient);
    CallToAll<std::int32_t, IntArray> FM_REMOTE_OF(owner, RpcRefreshDeedIngredients,
                                                   &NetworkMapSharer::onRefreshDeedIngredients);
    CallToAll<std::int32_t, NetId> FM_REMOTE_OF(owner, RpcPayTownDebt, &NetworkMapSharer::onPayTownDebt);
    CallToAll<std::int32_t, std::string> FM_REMOTE_OF(owner, RpcAddToMuseum, &NetworkMapSharer::onAddToMuseum);
    // Three arrays of one type in a row: only their order tells them apart, so sender and handler
    // must agree on it.
    CallToOne<BoolArray, BoolArray, BoolArray> FM_REMOTE_OF(owner, TargetRequestMuseum,
                                                            &NetworkMapSharer::onTargetRequestMuseum);
    // One connection gets a whole list of posts here. RpcAddNewTaskToClientBoard sends a single
    // post to all, so an addition does not need the list sent again.
    CallToOne<std::vector<PostOnBoard>> FM_REMOTE_OF(owner, TargetSyncBulletinBoardPosts,
                                                     &NetworkMapSharer::onTargetSyncBulletinBoardPosts);
    CallToAll<PostOnBoard> FM_REMOTE_OF(owner, RpcAddNewTaskToClientBoard,
                                        &NetworkMapSharer::onAddNewTaskToClientBoard);
    CallToAll<std::int32_t> FM_REMOTE_OF(owner, RpcCompleteBulletinBoard, &NetworkMapSharer::onCompleteBulletinBoard);
    CallToOne<std::int32_t> FM_REMOTE_OF(owner, TargetSendBugCompLetter, &NetworkMapSharer::onTargetSendBugCompLetter);
    CallToOne<std::int32_t> FM_REMOTE_OF(owner, TargetSendFishingCompLetter,
                                         &NetworkMapSharer::onTargetSendFishingCompLetter);
    CallToAll<std::string, std::int32_t, vec3> FM_REMOTE_OF(owner, RpcMakeAWish, &NetworkMapSharer::onMakeAWish);
    // This call and the next two share one type list, three numbers. A handler paired with the
    // wrong name could therefore compile, so compare name and handler by eye when editing.
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcUpdateOnTileObject,
                                                                     &NetworkMapSharer::onUpdateOnTileObject);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcUpdateTileType,
                                                                     &NetworkMapSharer::onUpdateTileType);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcUpdateTileHeight,
                                                                     &NetworkMapSharer::onUpdateTileHeight);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcSpawnATileObjectDrop, &NetworkMapSharer::onSpawnATileObjectDrop);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcDepositItemIntoChanger,
                                                                     &NetworkMapSharer::onDepositItemIntoChanger);
    // An Inside call takes exactly two numbers more than its plain form: five against three here,
    // four against two for ejecting. A plain call cannot stand in for its Inside twin.
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcDepositItemIntoChangerInside, &NetworkMapSharer::onDepositItemIntoChangerInside);
    // Placing on top, sitting down and getting up have no Inside twin; each has a single form with
    // five numbers.
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcPlaceOnTop, &NetworkMapSharer::onPlaceOnTop);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcSitDown, &NetworkMapSharer::onSitDown);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcGetUp, &NetworkMapSharer::onGetUp);
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcEjectItemFromChanger,
                                                       &NetworkMapSharer::onEjectItemFromChanger);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcEjectItemFromChangerInside, &NetworkMapSharer::onEjectItemFromChangerInside);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcOpenCloseTile,
                                                                     &NetworkMapSharer::onOpenCloseTile);
    CallToAll<std::int32_t, std::int32_t, NetId> FM_REMOTE_OF(owner, RpcNPCOpenGate, &NetworkMapSharer::onNPCOpenGate);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, bool> FM_REMOTE_OF(owner, RpcHarvestObject,
                                                                           &NetworkMapSharer::onHarvestObject);
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcDigUpBuriedItemNoise,
                                                       &NetworkMapSharer::onDigUpBuriedItemNoise);
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcClearOnTileObjectNoDrop,
                                                       &NetworkMapSharer::onClearOnTileObjectNoDrop);
    // The name starts with Rp, and the macro is given that spelling, so a search for the Rpc
    // prefix misses this call.
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpChangeOnTileObjectNoDrop,
                                                                     &NetworkMapSharer::onChangeOnTileObjectNoDrop);
    // Carries one number more than RpcUpdateOnTileObject, so the two cannot be exchanged at a call
    // site.
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcUpdateOnTileObjectForDesync, &NetworkMapSharer::onUpdateOnTileObjectForDesync);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcPlaceMultiTiledObject, &NetworkMapSharer::onPlaceMultiTiledObject);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcPlaceBridgeTiledObject, &NetworkMapSharer::onPlaceBridgeTiledObject);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcSetRotation,
                                                                     &NetworkMapSharer::onSetRotation);
    // The same three numbers as RpcSetRotation, but for one connection. callcheck::rotation
    // accepts 0 to 4 for a rotation.
    CallToOne<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, TargetGetRotationForTile,
                                                                     &NetworkMapSharer::onTargetGetRotationForTile);
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcPickUpContainerObject,
                                                       &NetworkMapSharer::onPickUpContainerObject);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcPickUpContainerObjectInside, &NetworkMapSharer::onPickUpContainerObjectInside);
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcRemoveMultiTiledObject, &NetworkMapSharer::onRemoveMultiTiledObject);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcPlaceItemOnToTileObject,
                                                                     &NetworkMapSharer::onPlaceItemOnToTileObject);
    CallToAll<std::int32_t, std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcGiveOnTileStatus,
                                                                     &NetworkMapSharer::onGiveOnTileStatus);
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcUseInstagrow, &NetworkMapSharer::onUseInstagrow);
    // Again two numbers more than the plain form, RpcGiveOnTileStatus: five against three.
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcGiveOnTileStatusInside, &NetworkMapSharer::onGiveOnTileStatusInside);
    CallToAll<std::int32_t, std::int32_t> FM_REMOTE_OF(owner, RpcFillWithWater, &NetworkMapSharer::onFillWithWater);
    // Being last, this call has the highest number, and any entry added higher up moves it. Its
    // six numbers share one type, so their order is again a matter between sender and handler.
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE_OF(owner, RpcChangeTileObjectToColourVarient, &NetworkMapSharer::onChangeTileObjectToColourVarient);
};

} // namespace fm
